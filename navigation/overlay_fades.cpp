// The command handler's fades: a display being switched off fades out by 5 a frame and goes
// off at 0; otherwise its alpha rises by 5 a frame to its maximum. The message lines fade
// out while shown and are drawn with their alpha. Then the user tips.
//
// Contents
//   Displays
//   Message lines
//   FadeOverlays
//   User tips
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/command_frame.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/os/menu.h"

namespace {

// One step for displays, message lines and the tips' recovery, so a change here alters them all: a
// fade from 255 takes 51 frames to reach 0, and a rise from 0 takes as many to reach the top.
constexpr int kFadeStep = 5;
constexpr int kMenuConstellations = 40023, kMenuBoundaries = 40024, kMenuGrid = 40081;

void Uncheck(int id) { win::CheckMenuItem(MainMenu, unsigned(id), win::MF_BYCOMMAND | win::MF_UNCHECKED); }

// ---- Displays ----

struct DisplayFade {
  // The entries hold addresses of globals and plain functions, not copies, so a changed alpha,
  // flag or maximum counts from the next call on.
  int32_t* alpha;
  uint8_t* fadingOut;
  bool (*on)();
  void (*off)();
  const int32_t* maximum;  // nullptr: 254
};

const int32_t kTopAlpha = 254;

// Call it once per display and frame. From 254 the alpha falls 249, 244 ... 4, 0 in 51 frames; the
// frame after that switches the display off. A flag set while the display is already off matches
// neither branch, so flag and alpha stay as they are.
void Fade(const DisplayFade& f) {
  int32_t& alpha = *f.alpha;
  if (*f.fadingOut && f.on()) {
    if (alpha > 0) {
      // An alpha of 5 or less goes straight to 0, so it never turns negative.
      alpha = alpha > kFadeStep ? alpha - kFadeStep : 0;
      return;
    }
    f.off();
    *f.fadingOut = 0;
  }
  // The frame that switches a display off falls through to here, so its alpha is 5 at once and
  // climbs back while nothing is shown, ready for the next time it is switched on.
  if (!*f.fadingOut && alpha < 255) {
    int32_t top = f.maximum ? *f.maximum : kTopAlpha;
    alpha += kFadeStep;
    // Also pulls the alpha down at once when the maximum has been lowered below it.
    if (alpha > top) alpha = top;
  }
}

const DisplayFade kLabels{&LabelAlpha, &FadingOut.labels, [] { return DataLabelMode != 0; },
                          [] { DataLabelMode = 0; }, nullptr};
const DisplayFade kConstellations{&ConstellationNameAlpha, &FadingOut.constellations,
                                  [] { return ConstellationMode != 0; },
                                  [] {
                                    ConstellationMode = 0;
                                    // With ConstellationMode at 0 a boundaries flag left set would
                                    // stop ConstellationLineAlpha from rising. The boundaries come
                                    // later in FadeOverlays, so their recovery starts in the same
                                    // frame.
                                    FadingOut.boundaries = 0;
                                  },
                                  &LabelAlphaMax};
const DisplayFade kDateReadout{&OverlayAlpha, &DateDisplayFadingOut, [] { return DateReadoutShown != 0; },
                               [] { DateReadoutShown = 0; }, nullptr};
const DisplayFade kOrbits{&OrbitLineAlpha, &FadingOut.orbits, [] { return OrbitLinesMode != 0; },
                          [] {
                            OrbitLinesMode = 0;
                            OrbitLinesFade = 0;
                          },
                          &LineAlphaMax};
const DisplayFade kStatistics{&StatsPanelAlpha, &FadingOut.statistics, [] { return StatsPanelShown != 0; },
                              [] { StatsPanelShown = 0; }, nullptr};
// Labels and lines fade by their own flags and alphas but share GridMode: whichever reaches 0
// first switches the whole grid off.
const DisplayFade kGridLabels{&GridLabelAlpha, &FadingOut.grid[0], [] { return GridMode > 0; },
                              [] {
                                GridMode = 0;
                                Uncheck(kMenuGrid);
                              },
                              &LabelAlphaMax};
const DisplayFade kGridLines{&GridLineAlpha, &FadingOut.grid[1], [] { return GridMode > 0; },
                             [] {
                               GridMode = 0;
                               Uncheck(kMenuGrid);
                             },
                             &LineAlphaMax};
const DisplayFade kBoundaries{&ConstellationLineAlpha, &FadingOut.boundaries, [] { return ConstellationMode != 0; },
                              [] {
                                ConstellationMode = 0;
                                Uncheck(kMenuConstellations);
                                Uncheck(kMenuBoundaries);
                              },
                              &LineAlphaMax};

// ---- Message lines ----

struct LineFade {
  MessageLine* line;
  bool whileTravelling;  // the target's name fades only once the camera faces its target
  bool silencedByOff;    // system messages off hold it
  bool topClears;        // at the top the alpha is 255 and the text is cleared (else 254)
  void (*draw)(const MessageLine& line);
};

void DrawLine(const MessageLine& line, int slot, int x, int y, PaletteColour colour) {
  // A report posted above 255 (to stay longer) is drawn at full strength.
  SetTextColour(colour.r, colour.g, colour.b, line.alpha < 255 ? line.alpha : 255);
  BeginTextSprite();
  DrawScreenText(line.text, x, slot, y, 1);
  EndTextSprite();
}

constexpr PaletteColour kRed{255, 0, 0};

void FadeLine(const LineFade& f) {
  MessageLine& line = *f.line;
  bool allowed = (!f.silencedByOff || !SystemMessagesOff) && (f.whileTravelling || TravelActive == 0);
  // A line held back here keeps its text and alpha and is not drawn by this pass; the fade resumes
  // where it stopped.
  if (line.shown && line.kind != 0 && allowed) {
    if (line.alpha > 0) {
      line.alpha = line.alpha > kFadeStep ? line.alpha - kFadeStep : 0;
      // Drawn after the step, so a line posted at 255 appears first at 250 and last at 0, and is
      // emptied one frame later.
      f.draw(line);
      return;
    }
    line.text[0] = 0;
    line.kind = 0;
    line.shown = 0;
  }
  // A hidden line's alpha recovers for its next use. With topClears it rests at 255, where this
  // test stops it; otherwise it is set back to 254 each frame.
  if (!line.shown && line.alpha < 255) {
    line.alpha += kFadeStep;
    if (f.topClears) {
      if (line.alpha > 254) {
        line.alpha = 255;
        line.text[0] = 0;
      }
    } else if (line.alpha > 254) {
      line.alpha = 254;
    }
  }
}

const LineFade kNotice{&NoticeMessage, true, true, true,
                       [](const MessageLine& l) { DrawLine(l, 3, ViewCentreX, NoticeLineY, kRed); }};
const LineFade kTravel{&TravelMessage, true, true, false,
                       [](const MessageLine& l) { DrawLine(l, 5, ViewCentreX, int(0.85 * ViewHeight), kRed); }};
const LineFade kTargetName{&TargetNameMessage, false, false, false, [](const MessageLine& l) {
                             // One label line below the anchor stored with the message.
                             DrawLine(l, 6, l.anchorX, l.anchorY + LabelLineHeight, DataTextColour);
                           }};
const LineFade kStatus{&StatusMessage, true, true, true,
                       [](const MessageLine& l) { DrawLine(l, 7, ViewCentreX, StatusLineY, kRed); }};

}  // namespace

// ---- FadeOverlays ----

void FadeOverlays() {
  Fade(kLabels);
  Fade(kConstellations);
  FadeLine(kNotice);
  Fade(kDateReadout);
  Fade(kOrbits);
  FadeLine(kTravel);
  FadeLine(kTargetName);
  FadeLine(kStatus);
  Fade(kStatistics);
  Fade(kGridLabels);
  Fade(kGridLines);
  Fade(kBoundaries);
}

// ---- User tips ----

void ShowUserTip() {
  if (!UserTipsOn) return;
  int current = -1;
  // The lowest visible index wins; other visible tips wait until it has run out.
  for (int i = 0; i < kHintCount && current < 0; ++i)
    if (TipVisible[i]) current = i;
  if (current < 0) {
    // No tip on screen: the buttons may start theirs.
    VisibleTipIndex = kHintCount;
    TipShowing = 0;
    TipAlpha = TipAlpha + kFadeStep > 254 ? 254 : TipAlpha + kFadeStep;
    return;
  }
  VisibleTipIndex = current;
  // TipShowing at 0 restarts the tip at full strength, which is how CountMouseMovesForTip brings
  // its tip up afresh.
  if (!TipShowing) {
    TipAlpha = 255;
    TipShowing = 1;
  } else {
    // The hints of the on-screen buttons (4 to 10) go twice as fast.
    TipAlpha -= current >= 4 && current <= 10 ? 2 : 1;
    // At 1 a frame a tip is drawn 255 times, at 2 a frame 128 times (255, 253 ... 1); the next
    // step would give -1, hence the reset to 0.
    if (TipAlpha <= 0) {
      TipAlpha = 0;
      TipVisible[current] = 0;
      TipShowing = 0;
      return;
    }
  }
  SetTextColour(0, 255, 0, TipAlpha);
  BeginTextSprite();
  DrawScreenText(HintTexts[current], ViewCentreX, 11, int(0.35 * ViewHeight) + LabelLineHeight, 1);
  EndTextSprite();
}
