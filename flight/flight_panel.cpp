// The pilot's flight panel: the crosshair, the gyroscope and the six bars in front of the seat,
// their readouts beside the bars' ends, the target block, and the gravity cone with its
// reading in Earth gravities; and the layout that finds the bars' ends on the screen.
#include <cmath>
#include <cstring>
#include <string>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/hud.h"
#include "flight/state.h"
#include "overlay/overlay.h"
#include "platform/engine/d3d.h"
#include "platform/engine/effects.h"
#include "platform/engine/objects.h"
#include "platform/engine/sprites.h"
#include "platform/engine/vecmat.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// Draws the pilot's instruments as objects hung on the ship and their readouts as flat text beside
// them. DrawShipFlightPanel is the way in: while the stale flag is set it draws nothing and lets
// LayoutFlightPanel project the bars' ends and the gravity cone into FlightPanelAnchors. Once that
// layout fits the view, later calls place the objects, then write texts and boxes at positions
// taken from those anchors. Place sets objects from the ship's position, turn and pilot's mount,
// so layout and drawing agree on where an instrument belongs.
constexpr int kHudFont = 12;
constexpr double kMetresPerAu = 149597870691.0, kEarthGravity = 9.8;
enum Label : int {
  kYawLabel = 139,
  kPitchLabel = 140,
  kRollLabel = 141,
  kTargetLabel = 142,
  kTypeLabel = 143,
  kDistanceLabel = 144,
  kSpeedLabel = 145,
  kEngineLabel = 146,
  kFuelLabel = 147,
  kAltitudeLabel = 169,
  kUnitsText = 31,
};

const char* Message(int n) { return n >= 0 && n < kMessageCount ? MessageTexts[n] : ""; }
int Length(const std::string& s) { return int(s.size()); }

// An instrument's offset from the pilot's HUD anchor along the ship's axes.
struct Offset {
  float down, right, forward;
};
constexpr float kRateRow = 0.91f, kBarsForward = -2.53f;
constexpr float kBarRight[3] = {-0.6f, -0.75f, -0.9f};
constexpr Offset kGyroscope = {4, -1, 6}, kGravity = {-4, -1, 6};

// The bar or frame k (0 yaw, 1 pitch, 2 roll, 3 speed, 4 engine, 5 fuel).
Offset BarOffset(int k) {
  // Bars 0 to 2 take one column and 3 to 5 the other, and k % 3 picks the row. Bar 4 gets -0.91
  // and the middle row, -0.75 plus the inset, level with bar 1.
  return {k < 3 ? kRateRow : -kRateRow, kBarRight[k % 3] + CockpitGaugeInset, kBarsForward};
}

// Placed at the point, turned as the ship and moved by the pilot's mount plus the offset.
void Place(int member, const Vector3d& at, const Offset& o) {
  const int n = HudObjectNumber(member);
  const ShipPlace& m = SpaceshipDefinition.HudPlace[0];
  eng::PositionObject(n, float(at.x), float(at.y), float(at.z));
  // The turn must be copied before the moves, which run along the object's own axes.
  eng::SetObjectToObjectOrientation(n, ShipObject);
  eng::MoveObjectDown(n, m.down);
  eng::MoveObjectRight(n, m.right);
  eng::MoveObject(n, m.forward + o.forward);
  // The panel's offsets stack the bars in two columns either side of the view: its "down"
  // runs along the ship's left and its "right" along the ship's up, and a bar grows along it.
  eng::MoveObjectLeft(n, o.down);
  eng::MoveObjectUp(n, o.right);
}

void Reveal(int member) {
  eng::ShowObject(HudObjectNumber(member));
  eng::IncludeObject(HudObjectNumber(member));
}

void Lookup(int effect, double value) {
  eng::SetEffectConstantFloat(HudEffectNumber(effect), "look_up_coordinate", float(value));
}

Vector3d DrawnShipPoint() {
  return {ShipPosition.x + ShipFreeViewOffset.x, ShipPosition.y + ShipFreeViewOffset.y,
          ShipPosition.z + ShipFreeViewOffset.z};
}

// ---- Step 3: the gyroscope and the bars ----

void PlaceInstruments() {
  // Includes the free view's offset, unlike LayoutFlightPanel, which works from the bare ship
  // position.
  const Vector3d at = DrawnShipPoint();
  const float rates[3] = {ShipYawRate, ShipPitchRate, ShipRollRate};
  for (int k = 0; k < 3; ++k) {
    const int ring = kYawRing + k;
    Reveal(ring);
    Place(ring, at, kGyroscope);
    // Zeroed only after Place, whose moves need the ship's turn: the ring keeps its spot in the
    // cockpit but stands square to the world's axes.
    eng::RotateObject(HudObjectNumber(ring), 0, 0, 0);
    Lookup(kYawEffect + k, GaugeFraction(std::fabs(rates[k]), 180));
  }
  const SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  // Forward and reverse thrust have their own maxima, and reverse is negated to give a positive
  // fill: a thrust of -2 against a MaxReversePower of 8 fills 0.25.
  const double engine = ShipThrust > 0 ? GaugeFraction(ShipThrust, d.MaxEnginePower)
                                       : GaugeFraction(-ShipThrust, d.MaxReversePower);
  const double fills[6] = {GaugeFraction(std::fabs(rates[0]), 180), GaugeFraction(std::fabs(rates[1]), 180),
                           GaugeFraction(std::fabs(rates[2]), 180), GaugeFraction(ShipSpeed, d.SpeedGaugeMax),
                           engine,                                 GaugeFraction(ShipFuel, d.FuelCapacity)};
  const float h = CockpitGaugeLength / 2;
  for (int k = 0; k < 6; ++k) {
    const int bar = kYawBar + k, frame = kYawFrame + k;
    const float v = float(fills[k]);
    Reveal(bar);
    Place(bar, at, BarOffset(k));
    eng::ScaleObject(HudObjectNumber(bar), v * 100, 100, 100);
    // Scaling shrinks the bar about its centre, so it is shifted left to keep its left end on the
    // frame's. With h = 1 and v = 0.25 the centre moves 0.75 and the half-length is 0.25, which
    // again ends at 1, the end LayoutFlightPanel projects.
    eng::MoveObjectLeft(HudObjectNumber(bar), h - h * v);
    Reveal(frame);
    Place(frame, at, BarOffset(k));
  }
  Lookup(kEngineEffect, engine);
  Lookup(kFuelEffect, fills[5]);
}

// ---- Step 4: the texts ----

uint32_t Argb(int a, int r, int g, int b) {
  // Each channel is cut to eight bits, so 256 wraps to 0. The casts come before the shifts to keep
  // a high alpha out of a sign bit.
  return uint32_t(a & 255) << 24 | uint32_t(r & 255) << 16 | uint32_t(g & 255) << 8 | uint32_t(b & 255);
}

// Can be null. DrawAt and DrawEndingAt use it unchecked and rely on LabelAndValue having tested
// it.
d3d::Font* HudFont() { return ScreenFonts[kHudFont].font; }

void DrawAt(const std::string& text, int x, int y, uint32_t colour) {
  win::RECT r;
  // The rectangle is empty and only gives the starting corner; DT_NOCLIP lets the text run past
  // it.
  win::SetRect(&r, x, y, 0, 0);
  eng::SetSpriteDrawOrderFlag();
  HudFont()->DrawTextA(TextSprite, text.c_str(), -1, &r, d3d::DT_NOCLIP, colour);
}

// Measured first, then drawn so that it ends at x.
void DrawEndingAt(const std::string& text, int x, int y, uint32_t colour) {
  win::RECT r;
  win::SetRect(&r, x, y, 0, 0);
  HudFont()->DrawTextA(TextSprite, text.c_str(), -1, &r, d3d::DT_CALCRECT, colour);
  // DT_CALCRECT has set right to x plus the text's width without drawing. For x = 500 and a width
  // of 80, right is 580, so left becomes 420 and the text ends at 500.
  r.left = 2 * x - r.right;
  r.right = x;
  eng::SetSpriteDrawOrderFlag();
  HudFont()->DrawTextA(TextSprite, text.c_str(), -1, &r, d3d::DT_NOCLIP, colour);
}

// A label ending at x over its black copy (one pixel right and down, or only down), and its
// value from x over a copy one pixel lower.
void LabelAndValue(const std::string& label, const std::string& value, int labelEnd, int x, int top,
                   bool copyBelowOnly = false) {
  if (!HudFont()) return;
  const TextColourState c = TextColour;
  const uint32_t colour = Argb(c.a, c.r, c.g, c.b), black = Argb(c.a, 0, 0, 0);
  // The black copies go first so that the coloured text lies over them.
  DrawEndingAt(label, labelEnd + (copyBelowOnly ? 0 : 1), top + 1, black);
  DrawEndingAt(label, labelEnd, top, colour);
  DrawAt(value, x, top + 1, black);
  DrawAt(value, x, top, colour);
}

// The leading space is the gap between a label and its value, which may meet at the same x.
std::string Blank(const std::string& s) { return " " + s; }

std::string Rate(double value) {
  if (!std::isfinite(value)) return " ";
  return Blank(std::string(FormatLocaleNumber(3, value)) + " \xBA/s");
}

std::string EngineText() {
  const double scale = SystemScale[0];
  // Scene units become metres through the scale, taken as scene units per AU, then Earth
  // gravities. Reverse thrust reads negative, and a zero scale reads 0 instead of dividing.
  const double g = scale != 0 ? ShipThrust * kMetresPerAu / scale / kEarthGravity : 0;
  if (!std::isfinite(g)) return " ";
  return Blank(std::string(FormatLocaleNumber(3, g)) + " g");
}

std::string FuelText() {
  if (!std::isfinite(ShipFuel)) return " ";
  return Blank(std::string(FormatLocaleNumber(3, ShipFuel)) + Message(kUnitsText));
}

// Here f is the letter height in pixels and W the view's width; the offsets below are multiples of
// them.
void DrawReadouts(int f, int W) {
  const HudPoint* A = FlightPanelAnchors;
  const int indent = FlightPanelWidth;
  // The right edge mirrors the left about the view's middle: with A[0].x = 500, indent 10 and f =
  // 12 the box runs from 380 to W - 380.
  DrawHudPanelBox(A[0].x - indent * f, A[0].y - W * 40 / 1680, W - A[0].x + indent * f, A[5].y + W * 46 / 1680);
  // Must precede the texts, because LabelAndValue and the title's underline read TextColour.
  SetTextColour(DataTextColour.r, DataTextColour.g, DataTextColour.b, 255);
  BeginTextSprite();
  // Yaw and roll are shown with their signs reversed, while the bars and rings use only the size
  // of the raw rates.
  const std::string values[6] = {Rate(-double(ShipYawRate) * ShipYawFactor * ShipStepFactor),
                                 Rate(double(ShipPitchRate) * ShipPitchFactor * ShipStepFactor),
                                 Rate(-double(ShipRollRate) * ShipRollFactor * ShipStepFactor),
                                 Blank(PanelSpeedText(ShipSpeed)),
                                 EngineText(),
                                 FuelText()};
  const int labels[6] = {kYawLabel, kPitchLabel, kRollLabel, kSpeedLabel, kEngineLabel, kFuelLabel};
  for (int k = 0; k < 6; ++k) {
    const int end = A[k].x - (k < 3 ? f / 2 : f / 4);
    LabelAndValue(Message(labels[k]), values[k], end, A[k].x, A[k].y - f / 2);
  }

  // The target block, centred under A1's row.
  const int CX = ViewCentreX, top = A[0].y;
  const std::string title = Message(kTargetLabel);
  DrawScreenText(title.c_str(), CX, kHudFont, top - f / 2, 1);
  const int n = Length(title) / 2;
  const TextColourState c = TextColour;
  DrawLine2D(128, CX - n * f / 2, top + f, CX + n * f / 2, top + f, c.r, c.g, c.b);
  const std::string name = Blank(ShipTarget.name);
  DrawScreenText(name.c_str(), CX, kHudFont, top + 2 * f, 1);
  const std::string typeLabel = Message(kTypeLabel), type = Blank(ShipTarget.typeText);
  LabelAndValue(typeLabel, type, CX, CX, top + 3 * f, true);
  // Closer to the surface than the body's own size, label and value switch together from the
  // distance to its origin to the altitude. A negative altitude is set to 0 in ShipTarget itself,
  // so other readers see the change.
  const bool altitude = ShipTarget.surfaceDistance < ShipTarget.size;
  if (altitude && ShipTarget.surfaceDistance < 0) ShipTarget.surfaceDistance = 0;
  const std::string distanceLabel = Message(altitude ? kAltitudeLabel : kDistanceLabel);
  const std::string distance =
      Blank(PanelDistanceText(altitude ? ShipTarget.surfaceDistance : ShipTarget.originDistance, SceneScale));
  LabelAndValue(distanceLabel, distance, CX, CX, top + 4 * f);
  if (AutopilotOn) DrawScreenText("A", CX, kHudFont, A[3].y - 5 * HudLineHeight, 1);
  EndTextSprite();

  // Half the longest row in letters, widened by four letters on each side: a longest row of 20 at
  // f = 12 gives (10 + 4) * 12 / 2 = 84 pixels either way.
  int m = Length(title) / 2;
  m = std::max(m, (Length(typeLabel) + Length(type)) / 2);
  m = std::max(m, (Length(distanceLabel) + Length(distance)) / 2);
  m = std::max(m, Length(name) / 2);
  DrawFrameRect(CX - (m + 4) * f / 2, top - f, CX + (m + 4) * f / 2, top + 6 * f, DataTextColour.r,
                DataTextColour.g, DataTextColour.b);
}

// ---- Step 5: the gravity cone ----

void DrawGravity() {
  const int n = HudObjectNumber(kGravityCone);
  Reveal(kGravityCone);
  Place(kGravityCone, DrawnShipPoint(), kGravity);
  // Only the direction matters to PointObject. The factor is kept at 100000 or more because a tiny
  // gravity vector added to a large float coordinate would be rounded away.
  const double k = SceneScale < 100000 ? 100000 : SceneScale;
  eng::PointObject(n, eng::ObjectPositionX(n) + float(ShipGravity[0] * k), eng::ObjectPositionY(n) + float(ShipGravity[1] * k),
                   eng::ObjectPositionZ(n) + float(ShipGravity[2] * k));
  const double length = std::sqrt(double(ShipGravity[0]) * ShipGravity[0] + double(ShipGravity[1]) * ShipGravity[1] +
                                  double(ShipGravity[2]) * ShipGravity[2]);
  const int e = EnteredSystemStar;
  double G = 0;
  // Outside an entered system, or with no scale for its star, G stays 0 and the cone is drawn dim
  // at its smallest size.
  if (length > 0 && e > -1 && e < kStarCount && SystemScale[e] != 0)
    G = length * kMetresPerAu / SystemScale[e] / kEarthGravity;
  if (!std::isfinite(G)) G = 0;
  // The cone dims at the same limit below which GravityText writes "< 0.00001 g".
  const float c = G < 0.00001 ? 0.25f : 1.0f;
  eng::SetVector4(23, c, c, c, 0);
  eng::SetEffectConstantVector(HudEffectNumber(kGravityEffect), "colour", 23);
  const std::string text = GravityText(G);
  const int L = HudLineHeight, y = FlightPanelAnchors[3].y - 5 * L, x = FlightPanelAnchors[6].x;
  BeginTextSprite();
  DrawScreenText(text.c_str(), x, kHudFont, y, 1);
  EndTextSprite();
  // Not clamped here: 5 g gives a coordinate of 1 and stronger gravity goes beyond it.
  Lookup(kGravityEffect, G / 5);
  const float s = GravityConeScale(G);
  eng::ScaleObject(n, s, s, s);
  // The text row lies 5 lines above the anchor and the box spans 5.5 to 3.25 lines above it; for L
  // = 16 that is 88 to 52 pixels.
  const int top = FlightPanelAnchors[3].y - 11 * L / 2, bottom = int(FlightPanelAnchors[3].y - 3.25 * L);
  if (AutopilotOn) DrawHudPanelBox(ViewCentreX - L, top, ViewCentreX + L, bottom);
  const int w = (Length(text) / 2 + 2) * L / 2;
  DrawHudPanelBox(x - w, top, x + w, bottom);
}

// Overwrites vectors 1 and 2. The fractions are cut towards zero, so -0.4 becomes 0 and passes the
// layout's edge test.
void Project(int object, HudPoint& a) {
  eng::SetVector3(2, eng::ObjectPositionX(object), eng::ObjectPositionY(object), eng::ObjectPositionZ(object));
  eng::ProjectVector3(1, 2, 3, 4, 5);
  a.x = int(eng::GetXVector3(1));
  a.y = int(eng::GetYVector3(1));
}

}  // namespace

void DrawShipFlightPanel() {
  if (HudPanelsStale[kFlightPanelStale]) {
    // A successful layout still draws nothing in this call; the panel appears from the next one.
    if (HudViewStraight(0)) LayoutFlightPanel();
    return;
  }
  const int CX = ViewCentreX, CY = ViewCentreY;
  const PaletteColour& c = DataTextColour;
  DrawLine2D(255, CX + 20, CY, CX + 40, CY, c.r, c.g, c.b);
  DrawLine2D(255, CX - 20, CY, CX - 40, CY, c.r, c.g, c.b);
  DrawLine2D(255, CX, CY + 20, CX, CY + 40, c.r, c.g, c.b);
  DrawLine2D(255, CX, CY - 20, CX, CY - 40, c.r, c.g, c.b);
  PlaceInstruments();
  // The stored height is negated because DrawReadouts needs a positive letter height.
  DrawReadouts(-ScreenFonts[kHudFont].height, ViewWidth);
  DrawGravity();
}

void LayoutFlightPanel() {
  const float h = CockpitGaugeLength / 2;
  bool inside = true;
  for (int k = 0; k < 6; ++k) {
    const int frame = kYawFrame + k;
    Place(frame, ShipPosition, BarOffset(k));
    eng::MoveObjectLeft(HudObjectNumber(frame), h);
    HudPoint& a = FlightPanelAnchors[k];
    Project(HudObjectNumber(frame), a);
    // Each bar's end must fall in the lower half of the view, edges included. Projection comes
    // before this test, so all six anchors are rewritten even after one has failed.
    inside = inside && a.x >= 0 && a.x <= ViewWidth && a.y >= ViewCentreY && a.y <= ViewHeight;
  }
  Place(kGravityCone, ShipPosition, kGravity);
  Project(HudObjectNumber(kGravityCone), FlightPanelAnchors[6]);
  // The cone's anchor has no part in the test. If a bar's end fell outside, the flag stays set and
  // the layout is tried again on a later call with a straight view.
  HudPanelsStale[kFlightPanelStale] = inside ? 0 : 1;
}
