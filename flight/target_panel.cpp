// The scientific officer's panel: the vectors to the nearest object and the Earth, the full
// information panels of the ship's target and of the nearest object, the distance to the
// Earth with the mission time, and the automatic pilot's box.
#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/seat_panels.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/objects.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kFont = 12;
constexpr int kNearestVector = ShipGaugeObjects.Number(18), kEarthVector = ShipGaugeObjects.Number(19);
uint8_t& LayoutStale() { return HudPanelsStale[2]; }

const char* Text(const char* english, const char* spanish) { return LanguageFlag == 0 ? english : spanish; }

void PointEarthVector() {
  const int n = kEarthVector, t = ShipCameraView;
  if (!eng::ObjectExists(n) || t < 0 || t >= kShipCameraPlaces) return;
  eng::ShowObject(n);
  eng::PositionObject(n, float(ShipPosition.x + ShipFreeViewOffset.x), float(ShipPosition.y + ShipFreeViewOffset.y),
                      float(ShipPosition.z + ShipFreeViewOffset.z));
  if (eng::ObjectExists(ShipObject)) eng::SetObjectToObjectOrientation(n, ShipObject);
  eng::MoveObject(n, SpaceshipDefinition.HudPlace[t].forward);
  Vector3d at;
  // Outside the Solar System it points at the Sun.
  if (EnteredSystemStar == 0) CataloguePosition(kTargetPlanet, kEarthRow, at);
  else CataloguePosition(kTargetStar, 0, at);
  eng::PointObject(n, float(eng::ObjectPositionX(n) + at.x), float(eng::ObjectPositionY(n) + at.y),
                   float(eng::ObjectPositionZ(n) + at.z));
}

void Hide(int n) {
  if (eng::ObjectExists(n)) eng::HideObject(n);
}

// The information panel of that kind for the row at the anchor; nothing for another kind.
void DrawInfoPanelOf(int kind, int index, int x, int y) {
  void (*panel)(int, int, int, int, int) = nullptr;
  switch (kind) {
    case kTargetStar: panel = DrawStarInfoPanel; break;
    case kTargetPlanet: panel = DrawPlanetInfoPanel; break;
    case kTargetNebula: panel = DrawNebulaInfoPanel; break;
    case kTargetCluster: panel = DrawClusterInfoPanel; break;
    case kTargetGalaxy: panel = DrawGalaxyInfoPanel; break;
    case kTargetMoon: panel = DrawMoonInfoPanel; break;
    default: return;
  }
  ItemCursor = index;
  ProjectedX = x;
  ProjectedY = y;
  const PaletteColour& c = DataTextColour;
  panel(c.r, c.g, c.b, kFont, HudLineHeight);
}

void DataColourText() {
  const PaletteColour& c = DataTextColour;
  SetTextColour(c.r, c.g, c.b, 255);
}

// A title centred at (x, y) with its underline at lineY.
void DrawTitle(const char* title, int x, int y, int lineY) {
  const int f = SeatFontHeight(), n = HalfLength(title);
  DataColourText();
  BeginTextSprite();
  DrawScreenText(title, x, kFont, y, 1);
  EndTextSprite();
  const PaletteColour& c = DataTextColour;
  DrawLine2D(128, x - f * n / 2, lineY, x + f * n / 2, lineY, c.r, c.g, c.b);
}

// The two information panels at full data and opacity, whatever the user chose for labels.
void DrawInfoBlocks() {
  const int32_t mode = DataLabelMode, alpha = LabelAlpha, dimming = LabelDimming, dim = PanelDim;
  const uint8_t scientific = ScientificDataShown, raDec = RaDecShown;
  DataLabelMode = 2, ScientificDataShown = 1, RaDecShown = 1, LabelAlpha = 255, LabelDimming = 0, PanelDim = 0;
  const int f = SeatFontHeight(), u = HudLineHeightTight;

  ShipPanelShiftLeft = 1;
  const SeatPanelAnchor target = TargetPanelAnchor;
  DrawInfoPanelOf(ShipTargetKind, ShipTargetIndex, target.x, target.y);
  int hw = PanelWidth;
  DrawTitle(Text("Target Data: ", "Datos Objetivo: "), target.x - hw, target.y - 2 * f, target.y - f + 2);
  DrawHudPanelBox(target.x - 2 * (u + hw), target.y - 3 * u, target.x + 2 * u, target.y + 21 * u);

  ShipPanelShiftRight = 1;
  const SeatPanelAnchor near = NearObjectPanelAnchor;
  DrawInfoPanelOf(NearestObject.kind, NearestObject.index, near.x, near.y);
  hw = PanelWidth;
  DrawTitle(Text("Near Object Data: ", "Datos Objeto Cercano: "), near.x + hw, near.y - 2 * f, near.y - f + 2);
  DrawHudPanelBox(near.x - 2 * u, near.y - 3 * u, near.x + 2 * (hw + u), near.y + 21 * u);

  // A kind without a panel leaves its shift set: it must not reach a later panel.
  ShipPanelShiftLeft = ShipPanelShiftRight = 0;
  DataLabelMode = mode, ScientificDataShown = scientific, RaDecShown = raDec;
  LabelAlpha = alpha, LabelDimming = dimming, PanelDim = dim;
}

void DrawMiddleBlock() {
  const int f = SeatFontHeight(), cx = ViewCentreX;
  // A narrow view takes the block to the top.
  const int y = ViewWidth < 800 ? 5 + f : TargetPanelAnchor.y;
  const std::string title = Text("Distance to Earth: ", "Distancia Tierra: ");
  const std::string timeTitle = Text("Mission Time: ", "Tiempo de Misi\xF3n: ");
  const std::string distance = EarthDistanceText(), time = MissionTimeText(DayNumber - ShipMissionStartDay);
  DataColourText();
  BeginTextSprite();
  DrawScreenText(title.c_str(), cx, kFont, y - f / 2, 1);
  DrawScreenText(distance.c_str(), cx, kFont, y + 2 * f, 1);
  DrawScreenText(timeTitle.c_str(), cx, kFont, y + 4 * f, 1);
  DrawScreenText(time.c_str(), cx, kFont, y + 6 * f, 1);
  EndTextSprite();
  const PaletteColour& c = DataTextColour;
  int n = HalfLength(title);
  DrawLine2D(128, cx - f * n / 2, y + f, cx + f * n / 2, y + f, c.r, c.g, c.b);
  n = HalfLength(timeTitle);
  const int timeLine = int(y + 5.5 * f);
  DrawLine2D(128, cx - f * n / 2, timeLine, cx + f * n / 2, timeLine, c.r, c.g, c.b);
  const int m = std::max({HalfLength(title), HalfLength(distance), HalfLength(timeTitle), HalfLength(time)});
  DrawHudPanelBox(cx - (m + 4) * f / 2, y - f, cx + (m + 4) * f / 2, int(y + 8.0 * f));
}

void DrawAutopilotBox() {
  const int l = HudLineHeight, cx = ViewCentreX, y = TargetPanelAnchor.y;
  DataColourText();
  BeginTextSprite();
  DrawScreenText("A", cx, kFont, int(y + 10.75 * l), 1);
  EndTextSprite();
  DrawHudPanelBox(cx - l, int(y + 10.25 * l), cx + l, y + 25 * l / 2);
}

}  // namespace

std::string EarthDistanceText() {
  // Inside another star's system, or between the stars, the Sun stands for the Earth.
  if (EnteredSystemStar == 0) return SeatDistanceText(std::sqrt(PlanetDistanceSq[kEarthRow]), 0);
  const double s = SceneScale;
  const double ly = s != 0 ? std::sqrt(StarDistanceSq[0]) / s / kAuPerLightYear : NAN;
  if (!std::isfinite(ly)) return "";
  return std::string(" ") + FormatLocaleNumber(2, ly) + Text(" ly", " a.l.");
}

void LayoutTargetPanel() {
  const int w = ViewWidth, h = ViewHeight, k = GuiButtonSize, l = HudLineHeight;
  int y;
  if (CockpitGaugeInset == 0) {
    NearObjectPanelAnchor.x = 4 * k;
    TargetPanelAnchor.x = w - 4 * k;
    y = h - 2 * k - 18 * l;
  } else {
    NearObjectPanelAnchor.x = k;
    TargetPanelAnchor.x = w - k;
    y = int(h - 3.5 * k - 18.0 * l);
  }
  // On a short view the formula lands above the centre: the blocks then start on the centre line.
  y = std::max(y, ViewCentreY);
  NearObjectPanelAnchor.y = TargetPanelAnchor.y = y;
  const int tx = TargetPanelAnchor.x, nx = NearObjectPanelAnchor.x;
  const bool inside = tx >= 0 && tx <= w && nx >= 0 && nx <= w && y >= ViewCentreY && y <= h;
  LayoutStale() = inside ? 0 : 1;
}

void DrawShipTargetPanel() {
  if (LayoutStale()) {
    // Drawing starts the frame after a layout.
    if (SeatViewStraight()) LayoutTargetPanel();
    return;
  }
  const bool small = CockpitGaugeInset > 0 && ViewWidth < 1280;
  if (!(small && SmallScreenConesHidden)) {
    PointNearestVector();
    PointEarthVector();
  }
  bool blocks = true;
  if (small) {
    if (SmallScreenConesHidden) {
      Hide(kNearestVector);
      Hide(kEarthVector);
    } else {
      blocks = false;  // the direction cones stand in for the blocks
    }
  }
  if (blocks) {
    DrawInfoBlocks();
    DrawMiddleBlock();
  }
  if (AutopilotOn) DrawAutopilotBox();
}
