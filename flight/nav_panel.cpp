// The navigator's panel: the two navigation displays' centres, the nearest-object vector
// between the stars, and the blocks of the ship's target, the nearest object and the
// constellation, with the automatic pilot's box.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/services/device_state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/seat_panels.h"
#include "flight/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/vecmat.h"
#include "platform/os/rect.h"
#include "stars/state.h"
#include "spaceship/state.h"

namespace {

constexpr int kFont = 12;
constexpr int kVelocityCone = ShipGaugeObjects.Number(0);
constexpr int kMarkerA = ShipGaugeObjects.Number(20), kMarkerB = ShipGaugeObjects.Number(21);
// The same mark is read by MapsShown in the navigation displays' driver: 1 hides the displays in
// this seat along with the panel.
uint8_t& OffScreen() { return HudPanelsStale[1]; }

const char* Text(const char* english, const char* spanish) { return LanguageFlag == 0 ? english : spanish; }

template <size_t N>
std::string Bounded(const char (&text)[N]) {
  // The length stops at the array's size, so a name that fills it without a terminator is not read
  // past its end.
  return std::string(text, strnlen(text, N));
}

// A marker placed from the ship point by the seat's mount and moved off it; its position read
// back into the centre.
void PlaceMarker(int n, const Vector3d& ship, float down, float right, float forward, float (&centre)[3]) {
  // A missing marker leaves the centre at its last value. The orientation is set before the moves,
  // which follow the marker's own axes.
  if (!eng::ObjectExists(n)) return;
  eng::PositionObject(n, float(ship.x), float(ship.y), float(ship.z));
  if (eng::ObjectExists(ShipObject)) eng::SetObjectToObjectOrientation(n, ShipObject);
  eng::MoveObjectDown(n, down);
  eng::MoveObjectRight(n, right);
  eng::MoveObject(n, forward);
  centre[0] = eng::ObjectPositionX(n), centre[1] = eng::ObjectPositionY(n), centre[2] = eng::ObjectPositionZ(n);
}

void PlaceDisplayCentres(const Vector3d& ship) {
  const int t = ShipCameraView;
  // The view indexes the table of mounts, so one outside it leaves both centres as they were.
  if (t < 0 || t >= kShipCameraPlaces) return;
  const ShipPlace& m = SpaceshipDefinition.HudPlace[t];
  // The first display ignores the mount's drop, and the second takes it with the sign reversed. A
  // mount 0.5 down, 1 right and 2 forward puts the first at 0.6 right and 2.2 forward, and the
  // second 0.5 up, 1 right and 2 forward.
  PlaceMarker(kMarkerA, ship, 0, m.right - 0.4f, m.forward + 0.2f, OverlayAnchorA);
  PlaceMarker(kMarkerB, ship, -m.down, m.right, m.forward, OverlayAnchorB);
}

// ---- Drawing ----

void DrawFrom(d3d::Font* font, const std::string& text, int left, int top, uint32_t colour) {
  win::RECT r;
  // The rectangle has no real extent; drawing without clipping makes only its top left corner
  // matter.
  win::SetRect(&r, left, top, 0, 0);
  eng::SetSpriteDrawOrderFlag();
  font->DrawTextA(TextSprite, text.c_str(), -1, &r, d3d::DT_NOCLIP, colour);
}

int TextWidth(d3d::Font* font, const std::string& text, int x, int top) {
  win::RECT r;
  win::SetRect(&r, x, top, 0, 0);
  // This flag measures without drawing and sets the rectangle's right edge, from which the width
  // follows.
  font->DrawTextA(TextSprite, text.c_str(), -1, &r, d3d::DT_CALCRECT, 0);
  return r.right - x;
}

// A label ending at x and its value starting there, each over a black copy a pixel lower (the
// label's also a pixel right when asked).
void DrawLabelled(d3d::Font* font, const std::string& label, const std::string& value, int x, int top,
                  bool labelShadowRight) {
  const TextColourState c = TextColour;
  // The black takes the text's alpha, so the shadow fades along with it.
  const uint32_t colour = PackArgb(c.a, c.r, c.g, c.b), black = PackArgb(c.a, 0, 0, 0);
  const int left = x - TextWidth(font, label, x, top);
  DrawFrom(font, label, left + (labelShadowRight ? 1 : 0), top + 1, black);
  DrawFrom(font, label, left, top, colour);
  DrawFrom(font, value, x, top + 1, black);
  DrawFrom(font, value, x, top, colour);
}

void Underline(int x, int y, int half, int f) {
  // The half length counts characters, each taken as half the font height on either side: half 10
  // at height 16 gives 80 pixels each way.
  const PaletteColour& c = DataTextColour;
  DrawLine2D(128, x - f * half / 2, y, x + f * half / 2, y, c.r, c.g, c.b);
}

// Rows are multiples of the font height below the anchor and must stay within DrawBlockBox's span.
// Without a font the type and distance rows are left out.
void DrawBlockTexts(const NavBlockTexts& b, SeatPanelAnchor at, d3d::Font* font) {
  const int f = SeatFontHeight();
  DrawScreenText(b.title.c_str(), at.x, kFont, at.y - f / 2, 1);
  DrawScreenText(b.name.c_str(), at.x, kFont, at.y + 2 * f, 1);
  if (font) {
    DrawLabelled(font, b.typeLabel, b.typeValue, at.x, at.y + 3 * f, false);
    DrawLabelled(font, b.distanceLabel, b.distanceValue, at.x, at.y + 4 * f, true);
  }
}

int BlockHalfLength(const NavBlockTexts& b) {
  return std::max({HalfLength(b.title), HalfLength(b.typeLabel + b.typeValue),
                   HalfLength(b.distanceLabel + b.distanceValue), HalfLength(b.name)});
}

void DrawBlockBox(const NavBlockTexts& b, SeatPanelAnchor at) {
  // The widest row sets the width, with 4 added as a margin. Half 10 at height 16 reaches 14 * 16
  // / 2 = 112 pixels each side, from 16 above the anchor to 96 below.
  const int f = SeatFontHeight(), m = BlockHalfLength(b);
  DrawHudPanelBox(at.x - (m + 4) * f / 2, at.y - f, at.x + (m + 4) * f / 2, at.y + 6 * f);
}

}  // namespace

NavBlockTexts NavTargetBlock() {
  // Filled by position, so the order here must follow the struct's fields.
  return {Text("Current Target: ", "Objetivo Actual: "), " " + Bounded(ShipTarget.name), Text("Type: ", "Tipo: "),
          " " + Bounded(ShipTarget.typeText), Text("Distance: ", "Distancia: "),
          SeatDistanceText(ShipTarget.originDistance, 2)};
}

NavBlockTexts NavNearestBlock() {
  return {Text("Nearest Object: ", "Objeto Cercano: "), " " + Bounded(NearestObjectName), Text("Type: ", "Tipo: "),
          " " + Bounded(NearestObjectType), Text("Distance: ", "Distancia: "),
          SeatDistanceText(NearestObjectOriginDistance, 0)};
}

// The menu bar lifts the block by 60 pixels: at height 1080 the base is 1060, or 1000 with the
// bar.
int NavConstellationBase() { return ViewHeight - (MenuBarShown ? 80 : 20); }

// Finds where the seat's mount falls on the screen and sets both anchors from it. The stale mark
// is left at 1 when that cannot be done, so DrawNavDisplayPanel draws nothing and tries again.
void LayoutNavDisplayPanel() {
  const int t = ShipCameraView;
  if (!eng::ObjectExists(kVelocityCone) || t < 0 || t >= kShipCameraPlaces) {
    OffScreen() = 1;
    return;
  }
  // The velocity cone probes the point one unit left of the seat's HUD anchor (the HUD places
  // it again every frame).
  const ShipPlace& m = SpaceshipDefinition.HudPlace[t];
  const int n = kVelocityCone;
  eng::PositionObject(n, float(ShipPosition.x), float(ShipPosition.y), float(ShipPosition.z));
  if (eng::ObjectExists(ShipObject)) eng::SetObjectToObjectOrientation(n, ShipObject);
  eng::MoveObjectDown(n, m.down);
  eng::MoveObjectRight(n, m.right);
  eng::MoveObject(n, m.forward);
  eng::MoveObjectRight(n, -1);
  eng::SetVector3(2, eng::ObjectPositionX(n), eng::ObjectPositionY(n), eng::ObjectPositionZ(n));
  // Vector 1 receives the screen point. Arguments 3, 4 and 5 are not set here, so they must
  // already hold what the projection needs.
  eng::ProjectVector3(1, 2, 3, 4, 5);
  // Undoes the one-unit step, leaving the cone at the mount.
  eng::MoveObjectRight(n, 1);
  const float px = eng::GetXVector3(1), py = eng::GetYVector3(1);
  const int w = ViewWidth, h = ViewHeight, cy = ViewCentreY;
  // A point the projection cannot place counts as off the screen.
  const bool finite = px > -1e9f && px < 1e9f && py > -1e9f && py < 1e9f;
  // Checked before the cast because converting a float too large for the integer is undefined.
  NavPanelLeftAnchor = {finite ? int32_t(px) : -1, finite ? int32_t(py) : -1};
  // The right anchor mirrors the left: 500 on a width of 1920 gives 1420.
  NavPanelRightAnchor = {w - NavPanelLeftAnchor.x, NavPanelLeftAnchor.y};
  PlaceDisplayCentres(ShipPosition);
  const SeatPanelAnchor l = NavPanelLeftAnchor, r = NavPanelRightAnchor;
  // Both anchors must lie in the lower half of the screen.
  const bool inside = finite && r.x >= 0 && r.x <= w && r.y >= cy && r.y <= h && l.x >= 0 && l.x <= w &&
                      l.y >= cy && l.y <= h;
  OffScreen() = inside ? 0 : 1;
}

void DrawNavDisplayPanel() {
  if (OffScreen()) {
    // Only lays the panel out; the drawing starts with the next call, if the anchors were found on
    // the screen.
    if (SeatViewStraight()) LayoutNavDisplayPanel();
    return;
  }
  // Inside a system the head-up display hides the vector in this seat.
  if (EnteredSystemStar < 0) PointNearestVector();
  // The free view's offset is added here and not in the layout, so the centres are placed anew on
  // every drawn frame.
  const Vector3d ship = {ShipPosition.x + ShipFreeViewOffset.x, ShipPosition.y + ShipFreeViewOffset.y,
                         ShipPosition.z + ShipFreeViewOffset.z};
  PlaceDisplayCentres(ship);

  const NavBlockTexts target = NavTargetBlock(), nearest = NavNearestBlock();
  const std::string constellationTitle = Text("Current Constellation: ", "Constelaci\xF3n Actual: ");
  const std::string constellation = Bounded(NearestObjectConstellation);
  const int f = SeatFontHeight(), l = HudLineHeight, cx = ViewCentreX, b = NavConstellationBase();
  const SeatPanelAnchor left = NavPanelLeftAnchor, right = NavPanelRightAnchor;
  d3d::Font* font = ScreenFonts[kFont].font;

  const PaletteColour& c = DataTextColour;
  // Set before the blocks, since DrawLabelled uses the current text colour.
  SetTextColour(c.r, c.g, c.b, 255);
  BeginTextSprite();
  DrawBlockTexts(nearest, right, font);
  Underline(right.x, right.y + f, HalfLength(nearest.title), f);
  DrawBlockTexts(target, left, font);
  Underline(left.x, left.y + f, HalfLength(target.title), f);
  DrawScreenText(constellationTitle.c_str(), cx, kFont, b - 3 * f, 1);
  DrawScreenText(constellation.c_str(), cx, kFont, b - f, 1);
  // This mark is spaced by the HUD line height, not the seat font's. At a line of 16 the letter
  // stands 72 above the anchor, inside a box from 80 to 44 above.
  if (AutopilotOn) DrawScreenText("A", left.x, kFont, left.y - 9 * l / 2, 1);
  EndTextSprite();

  DrawBlockBox(target, left);
  DrawBlockBox(nearest, right);
  const int m = std::max(HalfLength(constellationTitle), HalfLength(constellation));
  // Sits between title and name. With base 1060 and font height 16 the title is at 1012, the line
  // at 1036, the name at 1044 and the box from 1004 to 1068.
  Underline(cx, int(b - 1.5 * f), m, f);
  DrawHudPanelBox(cx - (m + 4) * f / 2, int(b - 3.5 * f), cx + (m + 4) * f / 2, int(b + 0.5 * f));
  if (AutopilotOn) DrawHudPanelBox(left.x - l, left.y - 5 * l, left.x + l, int(left.y - 2.75 * l));
}
