// The label queues the scene passes fill are drawn and emptied at the start of the next pass,
// while the objects' screen points of that pass still hold: each queued object gets its name
// centred under it with a black copy one pixel right and down, and the data labels of the
// queued stars and the selected object follow.
//
// Contents
//   Screen points and the common drawer
//   The six name drawers
//   DrawQueuedLabels
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

// ---- Screen points and the common drawer ----

// "(Center of mass)" / "(Centro de masas)".
constexpr int kCentreOfMassText = 95;
// Two labels closer than this in both x and y lie on each other (pixels).
constexpr float kNearPixels = 25.0f;

struct ScreenPoint {
  int x, y;
};

ScreenPoint ProjectBody(double x, double y, double z) {
  ScreenPoint p;
  ProjectBodyToScreen(x, y, z, p.x, p.y);
  return p;
}

ScreenPoint ObjectPoint(int object) { return {eng::ObjectScreenX(object), eng::ObjectScreenY(object)}; }

bool Near(float ax, float ay, float bx, float by) {
  float dx = ax - bx, dy = ay - by;
  return (dx < 0 ? -dx : dx) < kNearPixels && (dy < 0 ? -dy : dy) < kNearPixels;
}

// The fade of the name labels: the in-scene dialogs dim them with LabelDimming.
int LabelFade() {
  int a = LabelAlpha - LabelDimming;
  return a < 1 ? 0 : a;
}

// What a drawer knows of its family: the catalogue's size, the screen point and the name of an
// entry, whether to leave an entry out, and what to draw under the name.
struct Family {
  const LabelQueue* queue;
  const PaletteColour* colour;
  int count;
  ScreenPoint (*point)(int entry);
  const char* (*name)(int entry);
  bool (*hidden)(int entry, ScreenPoint p) = nullptr;
  void (*after)(int entry, ScreenPoint p) = nullptr;
};

bool SeenBefore(const LabelQueue& q, int i) {
  for (int k = 0; k < i; ++k)
    if (q.entries[k] == q.entries[i]) return true;
  return false;
}

void DrawNames(const Family& f) {
  const LabelQueue& q = *f.queue;
  SetTextColour(f.colour->r, f.colour->g, f.colour->b, LabelFade());
  BeginTextSprite();
  for (int i = 0; i < q.count && i < kLabelQueueLength; ++i) {
    int entry = q.entries[i];
    if (SeenBefore(q, i)) continue;
    if (entry < 0 || entry >= f.count) continue;  // not an entry of this catalogue
    ScreenPoint p = f.point(entry);
    ProjectedX = p.x;
    ProjectedY = p.y;
    ItemCursor = entry;
    if (f.hidden && f.hidden(entry, p)) continue;
    // Centred on the object's column, its top one label line below the object; the black
    // copy one pixel right and down goes first.
    DrawScreenText(f.name(entry), p.x, 1, p.y + LabelLineHeight, 1);
    if (f.after) f.after(entry, p);
  }
  EndTextSprite();
}

// ---- The six name drawers ----

ScreenPoint StarPoint(int s) { return {int(StarScreenX[s]), int(StarScreenY[s])}; }
const char* StarName(int s) { return StarCatalog.name[s]; }

ScreenPoint NebulaPoint(int n) { return ObjectPoint(NebulaSliceObjects.Number(n)); }
const char* NebulaName(int n) { return NebulaCatalog.name[n]; }
ScreenPoint ClusterPoint(int n) { return ObjectPoint(ClusterObjects.Number(n)); }
const char* ClusterName(int n) { return ClusterCatalog.name[n]; }
ScreenPoint GalaxyPoint(int n) { return ObjectPoint(GalaxyObjects.Number(n)); }
const char* GalaxyName(int n) { return GalaxyCatalog.name[n]; }

ScreenPoint PlanetPoint(int row) { return ProjectBody(PlanetPosX[row], PlanetPosY[row], PlanetPosZ[row]); }
const char* PlanetName(int row) { return PlanetCatalog.name[row]; }
ScreenPoint MoonPoint(int row) { return ProjectBody(MoonPosX[row], MoonPosY[row], MoonPosZ[row]); }
const char* MoonName(int row) { return MoonCatalog.name[row]; }

bool InCatalogue(int row, int count) { return row >= 0 && row < count; }

// A planet's label gives way to the shown system's star, to the selected planet's and, with
// the orbital camera on a moon, to the selected moon's.
bool PlanetLabelCovered(int row, ScreenPoint p) {
  float x = float(p.x), y = float(p.y);
  int star = EnteredSystemStar;
  if (star != -1 && InCatalogue(star, kStarCount) && Near(x, y, StarScreenX[star], StarScreenY[star])) return true;
  int kind = SelectedObject.kind;
  int planet = LabelQueues.planetDataRow;
  if (kind == kTargetPlanet && row != planet && InCatalogue(planet, kPlanetRows)) {
    ScreenPoint s = PlanetPoint(planet);
    if (Near(x, y, float(s.x), float(s.y))) return true;
  }
  int moon = LabelQueues.moonDataRow;
  if (kind == kTargetMoon && CameraMode == 2 && InCatalogue(moon, kMoonRows)) {
    ScreenPoint s = MoonPoint(moon);
    if (Near(x, y, float(s.x), float(s.y))) return true;
  }
  return false;
}

// The centre of mass of a multiple system says so on the line under its name.
void CentreOfMassLine(int row, ScreenPoint p) {
  if (PlanetCatalog.kind[row] == 0) DrawScreenText(MessageTexts[kCentreOfMassText], p.x, 1, p.y + 2 * LabelLineHeight, 1);
}

void DrawAndEmpty(LabelQueue& q, void (*drawer)()) {
  if (q.count > 0) drawer();
  q.count = 0;
}

// A data flag is cleared only when the target is of its kind.
void DrawDataLabelOfKind(int kind, uint8_t& flag, void (*drawer)()) {
  if (SelectedObject.kind != kind) return;
  if (flag == 1) drawer();
  flag = 0;
}

}  // namespace

// Through engine vector 2 into vector 1 with the camera's matrices 3, 4, 5.
void ProjectBodyToScreen(double x, double y, double z, int& screenX, int& screenY) {
  eng::SetVector3(2, float(x), float(y), float(z));
  eng::ProjectVector3(1, 2, 3, 4, 5);
  screenX = int(eng::GetXVector3(1));
  screenY = int(eng::GetYVector3(1));
}

void DrawStarLabels() { DrawNames({&LabelQueues.starNames, &LabelColour, kStarCount, StarPoint, StarName}); }
void DrawNebulaLabels() { DrawNames({&LabelQueues.nebulaNames, &FrameColour, kNebulaCount, NebulaPoint, NebulaName}); }
void DrawClusterLabels() { DrawNames({&LabelQueues.clusterNames, &FrameColour, kClusterCount, ClusterPoint, ClusterName}); }
void DrawGalaxyLabels() { DrawNames({&LabelQueues.galaxyNames, &FrameColour, kGalaxyCount, GalaxyPoint, GalaxyName}); }
void DrawPlanetLabels() {
  DrawNames({&LabelQueues.planetNames, &DataTextColour, kPlanetRows, PlanetPoint, PlanetName, PlanetLabelCovered,
             CentreOfMassLine});
}
void DrawMoonLabels() { DrawNames({&LabelQueues.moonNames, &DataTextColour, kMoonRows, MoonPoint, MoonName}); }

// ---- DrawQueuedLabels ----

void DrawQueuedLabels() {
  LabelQueueTable& q = LabelQueues;
  DrawAndEmpty(q.galaxyNames, DrawGalaxyLabels);
  DrawAndEmpty(q.clusterNames, DrawClusterLabels);
  DrawAndEmpty(q.nebulaNames, DrawNebulaLabels);
  DrawAndEmpty(q.starNames, DrawStarLabels);
  DrawDataLabelOfKind(kTargetGalaxy, q.galaxyData, DrawGalaxyDataLabel);
  DrawDataLabelOfKind(kTargetCluster, q.clusterData, DrawClusterDataLabel);
  DrawDataLabelOfKind(kTargetNebula, q.nebulaData, DrawNebulaDataLabel);
  DrawAndEmpty(q.starData, DrawStarDataLabels);
  DrawAndEmpty(q.planetNames, DrawPlanetLabels);
  DrawAndEmpty(q.moonNames, DrawMoonLabels);
  DrawDataLabelOfKind(kTargetPlanet, q.planetData, DrawPlanetDataLabel);
  DrawDataLabelOfKind(kTargetMoon, q.moonData, DrawMoonDataLabel);
}
