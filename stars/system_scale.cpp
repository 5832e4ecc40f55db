// Entering and leaving a star's system: the whole scene is magnified by the system scale so
// that bodies can be shown at useful sizes while float32 engine coordinates stay accurate near
// the camera, and shrunk back on leaving.
//
// Contents
//   Rescaling through vector 10
//   Deep-sky objects
//   Camera, menu and sound
//   EnterStarSystem
//   LeaveStarSystem
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/lights.h"
#include "platform/os/window.h"
#include "spaceship/state.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr int kSystemMenuItems[] = {40002, 40060, 40062, 40063, 40064};

// ---- Rescaling through vector 10 ----

// Every rescaled position passes through the engine's float32 scratch vector.
enum class Rescale { kMultiply, kDivide };

template <class T>
void RescalePoint(T& x, T& y, T& z, double factor, Rescale how) {
  eng::SetVector3(10, float(x), float(y), float(z));
  if (how == Rescale::kMultiply)
    eng::MultiplyVector3(10, float(factor));
  else
    eng::DivideVector3(10, float(factor));
  x = eng::GetXVector3(10);
  y = eng::GetYVector3(10);
  z = eng::GetZVector3(10);
}

double Rescaled(double value, double factor, Rescale how) {
  return how == Rescale::kMultiply ? value * factor : value / factor;
}

void RescaleStars(double factor, Rescale how) {
  StarColumns& c = StarCatalog;
  for (int i = 0; i < kStarCount; ++i) {
    RescalePoint(c.x[i], c.y[i], c.z[i], factor, how);
    StarDistanceSq[i] = c.x[i] * c.x[i] + c.y[i] * c.y[i] + c.z[i] * c.z[i];
  }
}

template <class Table>
double PlaceAt(Table& t, int n, double factor, Rescale how) {
  RescalePoint(t.x[n], t.y[n], t.z[n], factor, how);
  return t.x[n] * t.x[n] + t.y[n] * t.y[n] + t.z[n] * t.z[n];
}

template <class Table>
void PositionAt(int object, const Table& t, int n) {
  eng::PositionObject(object, float(t.x[n]), float(t.y[n]), float(t.z[n]));
}

// ---- Deep-sky objects ----

void RescaleNebulae(double factor, Rescale how) {
  NebulaWorkTable& w = NebulaWork;
  for (int n = 0; n < kNebulaCount; ++n) {
    w.distanceSq[n] = PlaceAt(NebulaCatalog, n, factor, how);
    w.sizeScale[n] = float(Rescaled(w.sizeScale[n], factor, how));
    for (float& slice : w.sliceScale[n]) slice = float(Rescaled(slice, factor, how));
    const float size = w.sizeScale[n];
    const float v = w.depthFactor[n];
    for (int k = 0; k < NebulaSliceCount && k < 10; ++k) {
      int object = NebulaSliceObject(n, k);
      PositionAt(object, NebulaCatalog, n);
      float s = size * 100;
      if (EngineStatistic >= 2.0f && v >= 1)
        s = std::fabs(v - 2) * size * 100 + float(100 - 2 * k) * w.sliceScale[n][k] * (v - 1);
      eng::ScaleObject(object, s, s, s);
    }
  }
}

void RescaleClusters(double factor, Rescale how) {
  ClusterWorkTable& w = ClusterWork;
  for (int n = 0; n < kClusterCount; ++n) {
    w.distanceSq[n] = PlaceAt(ClusterCatalog, n, factor, how);
    w.sizeScale[n] = float(Rescaled(w.sizeScale[n], factor, how));
    const float s = w.sizeScale[n] * 100;
    PositionAt(ClusterObjects.Number(n), ClusterCatalog, n);
    eng::ScaleObject(ClusterObjects.Number(n), s, s, s);
    for (int e = ClusterMemberRun[n]; e >= 0 && e < ClusterMemberCount && ClusterMemberCluster[e] == n; ++e) {
      PositionAt(ClusterMemberObject[e], ClusterCatalog, n);
      eng::ScaleObject(ClusterMemberObject[e], s, s, s);
    }
  }
}

void RescaleGalaxies(double factor, Rescale how) {
  GalaxyWorkTable& w = GalaxyWork;
  const int layerStep = GalaxyLayerStep > 0 ? GalaxyLayerStep : 1;
  for (int n = 0; n < kGalaxyCount; ++n) {
    w.distanceSq[n] = PlaceAt(GalaxyCatalog, n, factor, how);
    w.sizeScale[n] = Rescaled(w.sizeScale[n], factor, how);
    const double size = w.sizeScale[n];
    const bool cloud = n == 2 || n == 4;  // the Magellanic Clouds
    PositionAt(GalaxyObjects.Number(n), GalaxyCatalog, n);
    double disc = cloud ? 166 : 133;
    eng::ScaleObject(GalaxyObjects.Number(n), float(disc * size), float(disc * size), float(100 * size));
    for (int k = 3; k <= GalaxyPartCount; ++k) {
      int object = GalaxyLayerObject(n, k);
      PositionAt(object, GalaxyCatalog, n);
      float s = float(133 * size);
      eng::ScaleObject(object, s, s, s);
    }
    // The Milky Way's inner set (every 15) with the regular layers.
    for (int j = 10; j < 101; j += 5) {
      const bool regular = (j - 10) % layerStep == 0, inner = n == 5 && (j - 10) % 15 == 0;
      if (!regular && !inner) continue;
      int object = GalaxyLayerObject(n, j);
      if (!eng::ObjectExists(object)) continue;
      PositionAt(object, GalaxyCatalog, n);
      if (cloud) {
        eng::ScaleObject(object, float(j * size), float(j * size), float((75 - j) * size));
      } else {
        eng::ScaleObject(object, float((148 - j) * size), float((148 - j) * size), float((193 - j) * size));
      }
    }
  }
  const double milkyWay = w.sizeScale[5];
  eng::ScaleObject(GalaxyObjects.Number(5), float((133 + 2.019819f) * milkyWay), float((133 + 11.19f) * milkyWay), float(100 * milkyWay));
}

void RescaleScene(double factor, Rescale how) {
  RescaleStars(factor, how);
  if (ShowNebulae == 1) RescaleNebulae(factor, how);
  if (ShowClusters == 1) RescaleClusters(factor, how);
  if (ShowGalaxies == 1) RescaleGalaxies(factor, how);
  RescalePoint(OrbitCentre.x, OrbitCentre.y, OrbitCentre.z, factor, how);
  RescalePoint(CatalogueOrigin.x, CatalogueOrigin.y, CatalogueOrigin.z, factor, how);
}

// ---- Camera, menu and sound ----

void RescaleCameraDistances(double factor, Rescale how) {
  CameraOffsetDistance = Rescaled(CameraOffsetDistance, factor, how);
  LastMoveTime = 0;
  if (SpaceshipModeActive) return;
  OrbitDistance = Rescaled(OrbitDistance, factor, how);
  DistanceShortcutGoal = Rescaled(DistanceShortcutGoal, factor, how);
  OrbitDistanceGoal = Rescaled(OrbitDistanceGoal, factor, how);
}

void SetMenuItems(const int* ids, int count, unsigned flags) {
  for (int k = 0; k < count; ++k) win::EnableMenuItem(MainMenu, unsigned(ids[k]), flags);
}

void StartStarSound(int s) {
  if (int hz = StarLoopSpeed(StarCatalog.radius[s])) eng::SetSoundSpeed(StarLoopSound, hz);
  eng::LoopSound(StarLoopSound);
  if (StarObjectRadius[0] != 0) eng::SetSoundRangeAll(StarObjectRadius[s] * 100 / StarObjectRadius[0]);
}

// The star's radius compressed into 7.5 ... 30 for its lighting.
float CompressedLightingRadius(int s) {
  double r = StarCatalog.radius[s];
  if (StarCatalog.variableType[s] == 4 && StarCatalog.variableFactor[s] > 1) r *= StarCatalog.variableFactor[s];
  double g = (r + 1) * 400 / ((r + 1) * 20 + 40) + r / 1000 + r * 100 / (r * 3 + 15000);
  if (g < 7.5) g = 7.5;
  if (g > 30) g = 30;
  return float(g);
}

double SystemScaleOf(int s) {
  if (s == 6039 || StarCatalog.multipleCode[s] > 0) return SystemScale[s];
  return SystemScaleOfRadius(StarCatalog.radius[s]);
}

}  // namespace

namespace {

// Every point of the trail becomes the ship's place against the star: the negated star position.
void RefillTrail(TrailPoint (&trail)[kTrailPoints], int star) {
  const TrailPoint start{float(-StarCatalog.x[star]), float(-StarCatalog.y[star]), float(-StarCatalog.z[star])};
  for (TrailPoint& p : trail) p = start;
}

}  // namespace

void ResetShipTrails(TrailReset event) {
  const int entered = EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount ? EnteredSystemStar : 0;
  if (event != TrailReset::kSystemEntered) RefillTrail(InterstellarTrail, 0);
  if (event != TrailReset::kSystemLeft) {
    RefillTrail(SystemTrail, entered);
    for (BodyTrailPoint& p : BodyTrail) p = {};
  }
  InterstellarTrailCursor = 1;
  SystemTrailCursor = 1;
  BodyTrailCursor = event == TrailReset::kSystemLeft ? 1 : 0;
}

// ---- EnterStarSystem ----

void EnterStarSystem() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  const double scale = SystemScaleOf(s);
  EnteredSystemStar = s;
  SceneScale = scale;
  if (s != 0) HideSunBodiesLeftShown();
  if (s == 6039 && EngineStatistic >= 2.0f && ShowGalaxies > 0) {
    eng::HideObject(MilkyWaySideViewObject);
    eng::ExcludeObject(MilkyWaySideViewObject);
  }
  LightingRadius = CompressedLightingRadius(s);
  BodyScale = BodyScaleAt(scale);
  RescaleCameraDistances(scale, Rescale::kMultiply);
  if (s == 0) {
    OrbitScale = scale;
    InitOrbitalElements();
  }
  const bool hasBodies = StarCatalog.planetCount[s] > 0;
  if (!SpaceshipModeActive) {
    CameraFarRange = float(6324000 * scale);
    float nearRange = 5.0f;
    if (s == kGalacticCentre) nearRange = 2.0f;
    if (hasBodies && scale < 3000) nearRange = 1.0f;
    CameraNearRange = nearRange;
    eng::SetCameraRangeCur(nearRange, CameraFarRange);
  }
  RescaleScene(scale, Rescale::kMultiply);
  if (MenuBarShown) {
    if (hasBodies)
      SetMenuItems(kSystemMenuItems, 2, win::MF_ENABLED);
    else
      SetMenuItems(kSystemMenuItems, 5, win::MF_GRAYED);
  }
  CloseStarTracked = 0;
  if (OrdinaryBodyCount[s] > 0) eng::SetAmbientLight(AmbientLight);
  if (StarSound3D && MusicActive == 1) StartStarSound(s);
  // Star points dim strongly near the galactic centre.
  if (s == kGalacticCentre) StarPointThreshold = 232;
  if (SpaceshipModeActive) {
    ResetShipTrails(TrailReset::kSystemEntered);
  }
}

// ---- LeaveStarSystem ----

void LeaveStarSystem() {
  if (ShownSizeOn) {
    ResetEnlargedBodies(EnteredSystemStar);
    ShownSizePercent = 100;
    LargestSizePercent = 100;
    ShownSizeOn = 0;
    OrbitLineScale = 1.0f;
  }
  if (EnteredSystemStar == 6039 && EngineStatistic >= 2.0f && ShowGalaxies > 0 && !EffectsMinimum) {
    eng::IncludeObject(MilkyWaySideViewObject);
    eng::ShowObject(MilkyWaySideViewObject);
    RemoveMilkyWaySideView();
    BuildMilkyWaySideView();
  }
  if (EnteredSystemStar == kGalacticCentre) StarPointThreshold = 1;
  const double oldScale = SceneScale;
  PreviousSceneScale = oldScale;
  EnteredSystemStar = -1;
  SceneScale = 1.0;
  BodyScale = BodyScaleAt(1.0);
  RescaleCameraDistances(oldScale, Rescale::kDivide);
  if (!SpaceshipModeActive) {
    CameraFarRange = 139128000;
    CameraNearRange = 5.0f;
    eng::SetCameraRangeCur(5.0f, 139128000);
  }
  RescaleScene(oldScale, Rescale::kDivide);
  if (MenuBarShown) SetMenuItems(kSystemMenuItems, 5, win::MF_GRAYED);
  CloseStarActive = 0;
  eng::SetAmbientLight(0);
  if (SkyGlare > 0 && (GlareSource < 0 || (ShowNebulae <= 0 && GlareSource == 0))) SkyGlare = 0;
  if (SpaceshipModeActive) {
    ResetShipTrails(TrailReset::kSystemLeft);
    if (AsteroidsGameActive) RemoveAsteroidsGame();
  }
  const int asteroidItems[] = {40253, 40254};
  SetMenuItems(asteroidItems, 2, win::MF_GRAYED);
  if (BodyOccludersInUse) ClearBodyOccluders();
}
