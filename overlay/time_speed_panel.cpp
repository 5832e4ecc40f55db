// The time speed: the one setter of a speed from a value, and the slider at the bottom centre
// of the view on which the user reads the speed, drags it, or double-clicks it back to normal.
//
// Contents
//   SetTimeSpeedStep
//   The slider's scale
//   DrawTimeSpeedPanel
#include <cmath>
#include <cstdlib>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "spaceship/state.h"

namespace {

// The single-precision 10.8 and 0.1, compared with the double speed.
const double kFastest = double(10.8f);
const double kTenth = double(0.1f);
constexpr int kTimeMessageKind = 4, kStatusFontSlot = 3;
constexpr int64_t kClickPauseMs = 500;
// The slider's hover alpha reaches the on-screen controls' fade above this.
constexpr int kGrabAlpha = 90;

}  // namespace

// ---- SetTimeSpeedStep ----

void SetTimeSpeedStep(float value) {
  if (!std::isfinite(value)) return;
  TimeSpeed = value;
  // Cut to tenths towards zero in single precision, where 0.3f * 10 is exactly 3.
  const float tenths = float(TimeSpeed * 10);
  TimeSpeed = double(tenths >= 0 ? std::floor(tenths) : std::ceil(tenths)) / 10;
  if (TimeSpeed > kFastest)
    TimeSpeed = kFastest;
  else if (TimeSpeed < -kFastest)
    TimeSpeed = -kFastest;
  BuildTimeSpeedArrows();
  TimeMode = int32_t(std::trunc(float(TimeSpeed)));
  // Within a tenth of 0 (also 0.1 and -0.1) the clock runs at the normal rate.
  if (TimeMode == 0 && std::fabs(TimeSpeed) < kTenth) TimeMode = 11;
  if (SystemMessagesOff) return;
  char text[256];
  ComposeTimeSpeedMessage(text, sizeof text);
  PostStatusMessage(text, kTimeMessageKind, kStatusFontSlot);
}

// ---- The slider's scale ----

namespace {

struct Rgb {
  int r, g, b;
};
constexpr Rgb kLight{125, 125, 255}, kBright{100, 100, 255}, kMid{75, 75, 255}, kDark{50, 50, 255};

// The two forms of the slider: from -10.8 to 10.8 about the view's centre, or in spaceship
// mode from 0 to 10.8, twice as wide a step, starting 100 pixels left of it.
struct Scale {
  int zero;       // the pixel of speed 0
  int step;       // pixels per speed step
  int steps;      // the ticks' last step number (from 0)
  int firstTick;  // the pixel of the first tick
  int firstMark;  // the speed it marks
  int left, right;            // the base line
  int grabLeft, grabRight;    // where the pointer takes the marker
  int resetLeft, resetRight;  // where a double click resets the speed (inclusive)
  bool leftStop;
  int fontSlot;
};

Scale ScaleNow(int cx) {
  // The base line runs 0.8 of a step past the last tick (0.8 as float32), cut towards zero.
  const double overrun = double(0.8f);
  if (SpaceshipModeActive) {
    const int x0 = cx - 100;
    const int right = int(std::trunc(double(x0 + 200) + 20 * overrun));
    return {.zero = x0, .step = 20, .steps = 10, .firstTick = x0, .firstMark = 0, .left = x0, .right = right,
            .grabLeft = x0 + 1, .grabRight = x0 + 216, .resetLeft = cx + 1, .resetRight = cx + 108,
            .leftStop = false, .fontSlot = 12};
  }
  const int left = int(std::trunc(double(cx - 100) - 10 * overrun));
  const int right = int(std::trunc(double(cx + 100) + 10 * overrun));
  return {.zero = cx, .step = 10, .steps = 20, .firstTick = cx - 100, .firstMark = -10, .left = left, .right = right,
          .grabLeft = cx - 108, .grabRight = cx + 108, .resetLeft = cx - 108, .resetRight = cx + 108,
          .leftStop = true, .fontSlot = 9};
}

// Ticks by the speed they mark: 0 and 10 reach 8 pixels up and down, 5 reaches 7, the
// others 5.
int TickReach(int mark) {
  mark = std::abs(mark);
  return mark == 0 || mark == 10 ? 8 : mark == 5 ? 7 : 5;
}

void DrawScale(const Scale& s, int y, int alpha) {
  DrawLine2D(alpha, s.left, y, s.right, y, kBright.r, kBright.g, kBright.b);
  DrawLine2D(alpha, s.left, y + 1, s.right, y + 1, kMid.r, kMid.g, kMid.b);
  DrawLine2D(alpha, s.left, y + 2, s.right, y + 2, kDark.r, kDark.g, kDark.b);
  for (int i = 0; i <= s.steps; ++i) {
    const int x = s.firstTick + i * s.step, reach = TickReach(s.firstMark + i);
    DrawLine2D(alpha, x, y - reach, x, y + reach, kMid.r, kMid.g, kMid.b);
  }
  if (s.leftStop) DrawLine2D(alpha, s.left, y - 10, s.left, y + 10, kMid.r, kMid.g, kMid.b);
  DrawLine2D(alpha, s.right, y - 10, s.right, y + 10, kMid.r, kMid.g, kMid.b);
}

// Five lines from y - 10 to y + 10 about x: the middle three in one colour, the left one
// lighter, the right one darker.
void DrawMarker(int x, int y, int alpha, Rgb left, Rgb middle, Rgb right) {
  DrawLine2D(alpha, x - 2, y - 10, x - 2, y + 10, left.r, left.g, left.b);
  for (int dx = -1; dx <= 1; ++dx) DrawLine2D(alpha, x + dx, y - 10, x + dx, y + 10, middle.r, middle.g, middle.b);
  DrawLine2D(alpha, x + 2, y - 10, x + 2, y + 10, right.r, right.g, right.b);
}

void DrawLitMarker(int x, int y) {
  // The colour picker lifts OverlayAlpha past 255.
  const int alpha = OverlayAlpha < 0 ? 0 : OverlayAlpha > 255 ? 255 : OverlayAlpha;
  DrawMarker(x, y, alpha, kLight, kBright, kMid);
}

void Drag(const Scale& s, int x) { SetTimeSpeedStep(float(x - s.zero) / float(s.step)); }

void DrawLabels(const Scale& s, int cx, int alpha) {
  SetTextColour(kMid.r, kMid.g, kMid.b, alpha);
  BeginTextSprite();
  const int labelY = ViewHeight - 23;
  DrawScreenText(LanguageFlag == 0 ? "Time speed" : "Velocidad de tiempo", cx, s.fontSlot, ViewHeight - 64, 1);
  if (SpaceshipModeActive) {
    DrawScreenText("N", s.zero, s.fontSlot, labelY, 1);
    DrawScreenText("10", s.zero + 200, s.fontSlot, labelY, 1);
  } else {
    DrawScreenText("-10", cx - 100, s.fontSlot, labelY, 1);
    DrawScreenText("10", cx + 100, s.fontSlot, labelY, 1);
    DrawScreenText("Normal", cx, s.fontSlot, labelY, 1);
  }
  EndTextSprite();
}

}  // namespace

// ---- DrawTimeSpeedPanel ----

void DrawTimeSpeedPanel() {
  const int cx = ViewWidth / 2, y = ViewHeight - 38;
  const Scale s = ScaleNow(cx);
  const int alpha = GuiSpriteAlpha * 2;
  const int px = MousePosition.x, py = MousePosition.y;
  const bool onRow = y - 10 < py && py < y + 10;

  if (LeftDoubleClicked || LeftDoublePressed) {
    PanelClickAge = FrameTime - PanelClickTime;
    if (PanelClickAge > kClickPauseMs) {
      if (onRow && s.resetLeft <= px && px <= s.resetRight) {
        SetTimeSpeedStep(0);
        ClickTransition = 0;
      }
      PanelClickTime = FrameTime;
    }
  }
  PanelClickAge = FrameTime - PanelClickTime;
  const bool held = ClickTransition == 2 && PanelClickAge > kClickPauseMs;

  // With the controls faded out (alpha 0) only a marker under way at the readout's fade shows:
  // the rest is not sent to the renderer at all.
  const bool shown = alpha > 0;
  if (shown) DrawScale(s, y, alpha);
  const int marker = int(std::trunc(TimeSpeed * s.step + s.zero));
  bool atRest = false;
  if (SpeedPanelDragging) {
    if (held) {
      // The pointer is kept on the base line while the drag lasts; it may leave the row.
      int x = px < s.grabLeft ? s.left : px > s.right ? s.right : px;
      MousePosition.x = x;
      DrawLitMarker(x, y);
      Drag(s, x);
    } else {
      SpeedPanelDragging = 0;
      atRest = true;
    }
  } else {
    const bool hovered = GuiSpriteAlpha > kGrabAlpha && s.grabLeft <= px && px <= s.grabRight && onRow;
    if (hovered && held) {
      DrawLitMarker(px, y);
      SpeedPanelDragging = 1;
      Drag(s, px);
    } else if (hovered) {
      DrawLitMarker(marker, y);
    } else {
      atRest = true;
    }
  }
  if (!shown) return;
  if (atRest) DrawMarker(marker, y, alpha, kBright, kMid, kDark);
  DrawLabels(s, cx, alpha);
}
