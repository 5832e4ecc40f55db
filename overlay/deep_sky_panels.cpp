// The information panels and data labels of nebulae, star clusters and galaxies: one design,
// the same lines in the same order, each family with a type line of its own and the clusters
// with their member stars.
//
// Contents
//   One object's fields
//   The panel's lines
//   Panels and data labels
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/panel_lines.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

// ---- One object's fields ----

enum Text {
  kConstellation = 11,
  kDistanceToSun = 14,
  kObservingDistance = 15,
  kNebula = 20,
  kDiameter = 21,
  kCluster = 22,
  kStars = 23,
  kGalaxy = 24,
  kLightYears = 29,
  kAstronomicalUnits = 30,
  kParsecs = 130,
};

constexpr double kAuPerLy = 63240;
constexpr double kParsecsPerLightYear = 0.306601394;
// From half a light-year on, distances are given in light-years.
constexpr double kLightYearTier = 31620;

// What a panel reads of one object, whatever its family.
struct DeepSkyObject {
  PanelText name, base, note, constellation, type;
  int typeLabel = kNebula;
  double size = 0;         // light-years
  double distance = 0;     // light-years from the Sun
  double distanceSq = 0;   // from the camera, scene units
  int stars = -1;          // member stars, -1 for a family without
  void (*raDec)() = nullptr;
  int anchor = 0;          // engine object of the data label
};

template <class Catalogue>
void ReadCommon(DeepSkyObject& o, const Catalogue& c, int n) {
  o.name.Field(c.name[n]);
  o.base.Field(c.nameBase[n]);
  o.note.Field(c.nameNote[n]);
  o.constellation.Field(c.constellation[n]);
  o.size = double(c.size[n]);
  o.distance = c.distance[n];
}

DeepSkyObject Nebula(int n) {
  DeepSkyObject o;
  ReadCommon(o, NebulaCatalog, n);
  o.type.Message(NebulaTypeMessage[n]);
  o.typeLabel = kNebula;
  o.distanceSq = NebulaWork.distanceSq[n];
  o.raDec = ComputeNebulaRaDec;
  o.anchor = NebulaSliceObject(n, 0);
  return o;
}

DeepSkyObject Cluster(int n) {
  DeepSkyObject o;
  ReadCommon(o, ClusterCatalog, n);
  o.type.Message(ClusterTypeMessage[n]);
  o.typeLabel = kCluster;
  o.distanceSq = ClusterWork.distanceSq[n];
  o.stars = ClusterStarCount[n];
  o.raDec = ComputeClusterRaDec;
  o.anchor = ClusterObjects.Number(n);
  return o;
}

DeepSkyObject Galaxy(int n) {
  DeepSkyObject o;
  ReadCommon(o, GalaxyCatalog, n);
  o.type.Field(GalaxyCatalog.type[n]);
  o.typeLabel = kGalaxy;
  o.distanceSq = GalaxyWork.distanceSq[n];
  o.raDec = ComputeGalaxyRaDec;
  o.anchor = GalaxyObjects.Number(n);
  return o;
}

struct Family {
  int count;
  DeepSkyObject (*read)(int n);
};
constexpr Family kNebulae{kNebulaCount, Nebula};
constexpr Family kClusters{kClusterCount, Cluster};
constexpr Family kGalaxies{kGalaxyCount, Galaxy};

// ---- The panel's lines ----

// AU within half a light-year, then light-years; inside another star's system, far from the
// Sun's place, the catalogue distance from the Sun. No kilometre tier for these families.
PanelText ObservingDistance(const DeepSkyObject& o) {
  const double S = SceneScale, d2 = o.distanceSq, d = std::sqrt(d2);
  PanelText v;
  if (d2 < (kLightYearTier * S) * (kLightYearTier * S)) return v.Data(2, d / S).Message(kAstronomicalUnits);
  const double x = StarCatalog.x[0], y = StarCatalog.y[0], z = StarCatalog.z[0];
  StarDistanceSq[0] = x * x + y * y + z * z;
  if (StarDistanceSq[0] >= (1000 * S) * (1000 * S) || S <= 4.0) return v.Data(2, d / S / kAuPerLy).Message(kLightYears);
  return v.Locale(0, o.distance).Message(kLightYears);
}

// The name only, or the panel's lines and their drawing.
void DrawObject(const DeepSkyObject& o, int slot, int h) {
  if (DataLabelMode < 2) {
    DrawPanelName(o.name.text, nullptr, slot, h);
    return;
  }
  AddNameLines(o.base, o.note, h);
  AddPanelLine(kConstellation, o.constellation, h);
  AddPanelLine(o.typeLabel, o.type, h);
  AddPanelLine(kDiameter, PanelText().Locale(0, o.size).Message(kLightYears), h);
  PanelText sun;
  if (ScientificDataShown)
    sun.Data(1, o.distance * kParsecsPerLightYear).Message(kParsecs);
  else
    sun.Locale(0, o.distance).Message(kLightYears);
  AddPanelLine(kDistanceToSun, sun, h);
  AddPanelLine(kObservingDistance, ObservingDistance(o), h);
  if (o.stars >= 0) AddPanelLine(kStars, PanelText().Locale(0, o.stars), h);
  if (RaDecShown) AddRaDecLines(o.raDec, h);
  DrawInfoPanelText(slot, h);
}

// ---- Panels and data labels ----

void DrawPanel(const Family& f, int r, int g, int b, int slot, int h) {
  const int n = ItemCursor;
  if (n < 0 || n >= f.count) return;
  StartPanel(r, g, b, LabelAlpha - PanelDim);
  DrawObject(f.read(n), slot, h);
}

// The selected object's panel in the data colour: at its object while the camera travels, at
// the view's centre once the orbital camera faces it.
void DrawDataLabel(const Family& f) {
  PanelLineCount = 0;
  PanelWidth = 0;
  const int n = SelectedObject.index;
  ItemCursor = n;
  if (n < 0 || n >= f.count) return;
  const DeepSkyObject o = f.read(n);
  if (TravelActive == 0 && CameraMode == 2) {
    ProjectedX = ViewCentreX;
    ProjectedY = ViewCentreY;
  } else {
    ProjectedX = eng::ObjectScreenX(o.anchor);
    ProjectedY = eng::ObjectScreenY(o.anchor);
  }
  const PaletteColour c = DataTextColour;
  StartPanel(c.r, c.g, c.b, LabelAlpha - PanelDim);
  DrawObject(o, 1, LabelLineHeight);
}

}  // namespace

void DrawNebulaInfoPanel(int r, int g, int b, int slot, int h) { DrawPanel(kNebulae, r, g, b, slot, h); }
void DrawClusterInfoPanel(int r, int g, int b, int slot, int h) { DrawPanel(kClusters, r, g, b, slot, h); }
void DrawGalaxyInfoPanel(int r, int g, int b, int slot, int h) { DrawPanel(kGalaxies, r, g, b, slot, h); }

void DrawNebulaDataLabel() { DrawDataLabel(kNebulae); }
void DrawClusterDataLabel() { DrawDataLabel(kClusters); }
void DrawGalaxyDataLabel() { DrawDataLabel(kGalaxies); }
