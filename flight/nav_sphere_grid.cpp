// The navigation displays' wire sphere of equatorial coordinates: circles of declination every
// 10 degrees and meridians every 15 degrees of right ascension, made with the sky grid's point
// formula, and in the navigator's view hour and degree labels when the camera looks ahead.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"

namespace {

constexpr int kAlphaSteps = 25;  // 0, 15 ... 360 degrees
constexpr int kDeltaSteps = 19;  // -90, -80 ... 90 degrees
constexpr int kHudFont = 12;
constexpr int kNavigatorView = 1;

// The cosines and sines of the grid's angles, worked out again only if the degree unit changes.
struct GridAngles {
  double unit = std::nan("");
  double cosA[kAlphaSteps], sinA[kAlphaSteps], cosD[kDeltaSteps], sinD[kDeltaSteps];
};

const GridAngles& Angles() {
  static GridAngles a;
  if (!(a.unit == DegToRad)) {
    a.unit = DegToRad;
    for (int i = 0; i < kAlphaSteps; ++i) {
      double r = 15 * i * DegToRad;
      a.cosA[i] = std::cos(r), a.sinA[i] = std::sin(r);
    }
    for (int j = 0; j < kDeltaSteps; ++j) {
      double r = (10 * j - 90) * DegToRad;
      a.cosD[j] = std::cos(r), a.sinD[j] = std::sin(r);
    }
  }
  return a;
}

struct Vertex {
  float x, y, z;
};

// The projected point into ProjectedX, ProjectedY; false when it has no pixel.
bool Project(const Vertex& p) {
  eng::SetVector3(2, p.x, p.y, p.z);
  eng::ProjectVector3(1, 2, 3, 4, 5);
  float sx = eng::GetXVector3(1), sy = eng::GetYVector3(1);
  constexpr float kLimit = 2e9f;
  if (!(std::fabs(sx) < kLimit) || !(std::fabs(sy) < kLimit)) return false;
  ProjectedX = int32_t(sx), ProjectedY = int32_t(sy);
  return true;
}

// The grid's label texts, formatted once: the same 43 are drawn every frame.
struct LabelTexts {
  char hours[kAlphaSteps - 1][8];
  char degrees[kDeltaSteps][8];
};

const LabelTexts& Labels() {
  static const LabelTexts texts = [] {
    LabelTexts t;
    for (int i = 0; i < kAlphaSteps - 1; ++i) std::snprintf(t.hours[i], sizeof t.hours[i], "%dh", i);
    for (int j = 0; j < kDeltaSteps; ++j) std::snprintf(t.degrees[j], sizeof t.degrees[j], "%d\xBA", 10 * j - 90);
    return t;
  }();
  return texts;
}

void DrawGridLabel(const char* text, int x, int y) {
  SetTextColour(ContrastColour.r, ContrastColour.g, ContrastColour.b, 255);
  BeginTextSprite();
  DrawScreenText(text, x, kHudFont, y, 1);
  EndTextSprite();
}

}  // namespace

void DrawNavSphereGrid(float s, float cx, float cy, float cz) {
  const GridAngles& a = Angles();
  Vertex grid[kAlphaSteps][kDeltaSteps];
  for (int i = 0; i < kAlphaSteps; ++i) {
    for (int j = 0; j < kDeltaSteps; ++j) {
      GridOffset o = CelestialGridOffset(s, a.cosA[i], a.sinA[i], a.cosD[j], a.sinD[j]);
      grid[i][j] = {float(cx + o.x), float(cy + o.y), float(cz + o.z)};
    }
  }
  const uint32_t colour = eng::Rgb(ContrastColour.r, ContrastColour.g, ContrastColour.b);
  const bool labels = ShipCameraView == kNavigatorView;
  auto segment = [&](const Vertex& from, const Vertex& to) {
    AddNavLine(colour, from.x, from.y, from.z, to.x, to.y, to.z);
  };
  // Declination circles -80 to 80; each step joins the point to the previous one, the first
  // step to itself and the last back to the first point.
  for (int j = 1; j < kDeltaSteps - 1; ++j) {
    Vertex current = grid[0][j];
    for (int i = 0; i < kAlphaSteps; ++i) {
      Vertex previous = current;
      current = i == kAlphaSteps - 1 ? grid[0][j] : grid[i][j];
      segment(current, previous);
      if (labels && j == kDeltaSteps / 2 && i < kAlphaSteps - 1 && Project(current) && ShipViewAlignment > 0)
        DrawNavGridHourLabel(i);
    }
  }
  // Meridians every hour of right ascension from pole to pole (the last on the first), the first step joining the pole to itself.
  for (int i = 0; i < kAlphaSteps; ++i) {
    Vertex current = grid[i][0];
    for (int j = 0; j < kDeltaSteps; ++j) {
      Vertex previous = current;
      current = grid[i][j];
      segment(current, previous);
      if (labels && i == 0 && Project(current) && ShipViewAlignment > 0) DrawNavGridDegreeLabel(10 * j - 90);
    }
  }
}

// Up and to the right of the projected point.
void DrawNavGridHourLabel(int hour) {
  char text[16];
  const char* label = text;
  if (hour >= 0 && hour < kAlphaSteps - 1) label = Labels().hours[hour];
  else std::snprintf(text, sizeof text, "%dh", hour);
  DrawGridLabel(label, ProjectedX + HudLineHeight, ProjectedY - HudLineHeight);
}

// To the left of the projected point; 0xBA is the degree sign of Windows-1252.
void DrawNavGridDegreeLabel(int degrees) {
  char text[16];
  const char* label = text;
  if (degrees >= -90 && degrees <= 90 && degrees % 10 == 0) label = Labels().degrees[(degrees + 90) / 10];
  else std::snprintf(text, sizeof text, "%d\xBA", degrees);
  DrawGridLabel(label, ProjectedX - HudLineHeight / 2, ProjectedY);
}
