// The scene seen from the ship through camera 5: the targets projected into its forward view
// for the lasers, and the light sources a nearer body covers taken off the ship's lights, so a
// ship in a planet's shadow loses that star's light.
//
// Contents
//   Projection pass
//   ProjectTargetsToShipView
//   IsLightSourceVisible
//   CullOccludedShipLights
#include <cmath>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "flight/state.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "spaceship/lighting.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kPoint = 9, kLook = 12, kProjected = 1;
constexpr int kProjection = 63000, kView = 63001, kWorld = 63002;
// A body this small on the screen (pixels) never covers a light.
constexpr float kCoverSize = 3;

bool SystemEntered() { return EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount; }
bool IsSystemBodyStar(int s) { return StarPlanetRow[s] > 0 || StarMoonRow[s] > 0; }
bool ValidSlot(int n) { return n >= 0 && n < PlanBodySlots; }

bool ProjectedPlanet(int row) {
  const int k = PlanetCatalog.kind[row];
  return k != 0 && k != 9 && k < 49;
}
bool ProjectedMoon(int m) {
  const int k = MoonCatalog.kind[m];
  return (k >= 1 && k <= 48 && k != 9) || (k == 0 && EnteredSystemStar == 0);
}

struct Rows {
  int first = 0, end = 0;
};
Rows PlanetRows() {
  if (!SystemEntered()) return {};
  const int s = EnteredSystemStar, first = StarCatalog.firstPlanet[s], count = StarCatalog.planetCount[s];
  if (first < 0 || count <= 0 || first >= kPlanetRows) return {};
  return {first, first + count < kPlanetRows ? first + count : kPlanetRows};
}
Rows MoonRows(int planet) {
  const RowRange r = MoonRowsOf(planet);
  const int first = r.first < 0 ? 0 : r.first, end = r.end > kMoonRows ? kMoonRows : r.end;
  return {first, end > first ? end : first};
}

bool RockTakesPart(int j) {
  const FragmentRecord& f = FragmentTable[j];
  const int p = f.parent;
  return !f.broken && p >= 0 && p < PlanAsteroids && AsteroidTable[p].broken && AsteroidTable[p].split;
}
int AsteroidMaximum() { return AsteroidCount < PlanAsteroids ? AsteroidCount : PlanAsteroids; }
int FragmentMaximum() { return 4 * AsteroidMaximum(); }

// ---- Projection pass ----

void Project(double x, double y, double z, float& dot, float& sx, float& sy) {
  eng::SetVector3(kPoint, float(x), float(y), float(z));
  dot = eng::DotProductVector3(kPoint, kLook);
  eng::ProjectVector3(kProjected, kPoint, kProjection, kView, kWorld);
  sx = eng::GetXVector3(kProjected);
  sy = eng::GetYVector3(kProjected);
}

// Step 1: camera 5 at the origin, turned as the ship, its matrices taken.
void OpenShipView() {
  if (!ShipViewCameraMade) {
    eng::MakeCamera(ShipViewCamera);
    ShipViewCameraMade = 1;
  }
  eng::SetCurrentCamera(ShipViewCamera);
  eng::PositionCamera(ShipViewCamera, 0, 0, 0);
  if (eng::ObjectExists(ShipObject)) {
    eng::SetCameraToObjectOrientation(ShipViewCamera, ShipObject);
    eng::RotateCamera(ShipViewCamera, eng::ObjectAngleX(ShipObject), eng::ObjectAngleY(ShipObject),
                      eng::ObjectAngleZ(ShipObject));
  }
  eng::GetProjectionMatrix(kProjection);
  eng::GetViewMatrix(kView);
  eng::GetWorldMatrix(kWorld);
}

void CloseShipView() {
  eng::SetCurrentCamera(0);
  eng::DeleteCamera(ShipViewCamera);
  ShipViewCameraMade = 0;
}

void TakeLook() {
  eng::SetVector3(kLook, eng::CameraLookX(ShipViewCamera), eng::CameraLookY(ShipViewCamera),
                  eng::CameraLookZ(ShipViewCamera));
}

// Steps 2 and 3: the entered system's star and bodies, and the game's rocks.
void ProjectScene() {
  TakeLook();
  if (SystemEntered()) {
    const int s = EnteredSystemStar;
    if (!IsSystemBodyStar(s))
      Project(StarCatalog.x[s], StarCatalog.y[s], StarCatalog.z[s], ShipViewStarDot, ShipViewStarX, ShipViewStarY);
    const Rows planets = PlanetRows();
    for (int r = planets.first; r < planets.end; ++r) {
      const int n = PlanetStellarBodyOrdinal[r];
      if (ProjectedPlanet(r) && ValidSlot(n))
        Project(PlanetPosX[r], PlanetPosY[r], PlanetPosZ[r], ShipViewBodyDot[n], ShipViewBodyX[n], ShipViewBodyY[n]);
      const Rows moons = MoonRows(r);
      for (int m = moons.first; m < moons.end; ++m) {
        const int k = MoonStellarBodyOrdinal[m];
        if (ProjectedMoon(m) && ValidSlot(k))
          Project(MoonPosX[m], MoonPosY[m], MoonPosZ[m], ShipViewBodyDot[k], ShipViewBodyX[k], ShipViewBodyY[k]);
      }
    }
  }
  if (!AsteroidsGameActive) return;
  for (int i = 0; i < AsteroidMaximum(); ++i) {
    AsteroidRecord& a = AsteroidTable[i];
    if (!a.broken) Project(a.x, a.y, a.z, a.viewDot, a.screenX, a.screenY);
  }
  for (int j = 0; j < FragmentMaximum(); ++j) {
    FragmentRecord& f = FragmentTable[j];
    if (RockTakesPart(j)) Project(f.x, f.y, f.z, f.viewDot, f.screenX, f.screenY);
  }
}

// ---- IsLightSourceVisible ----

struct Source {
  int kind, index;
  double x, y, z, distanceSq;
  float cx, cy;
};

// O covers the source: big enough, round the view centre, nearer and on the source's side.
bool Covers(const Source& s, double x, double y, double z, float size, float sx, float sy) {
  if (!(size > kCoverSize)) return false;
  const float half = size / 2;
  if (!(std::fabs(s.cx - sx) < half && std::fabs(s.cy - sy) < half)) return false;
  if (!(x * x + y * y + z * z < s.distanceSq)) return false;
  return x * s.x + y * s.y + z * s.z > 0;
}

bool RocksCover(const Source& s) {
  if (!AsteroidsGameActive) return false;
  for (int i = 0; i < AsteroidMaximum(); ++i) {
    const AsteroidRecord& a = AsteroidTable[i];
    if (!a.broken && Covers(s, a.x, a.y, a.z, a.screenSize, a.screenX, a.screenY)) return true;
  }
  for (int j = 0; j < FragmentMaximum(); ++j) {
    const FragmentRecord& f = FragmentTable[j];
    if (RockTakesPart(j) && Covers(s, f.x, f.y, f.z, f.screenSize, f.screenX, f.screenY)) return true;
  }
  return false;
}

bool PlanetCovers(const Source& s, int r) {
  const int n = PlanetStellarBodyOrdinal[r];
  return ProjectedPlanet(r) && ValidSlot(n) && !PlanetDestroyed[r] &&
         Covers(s, PlanetPosX[r], PlanetPosY[r], PlanetPosZ[r], PlanetApparentSize[r], ShipViewBodyX[n], ShipViewBodyY[n]);
}
bool MoonCovers(const Source& s, int m) {
  const int n = MoonStellarBodyOrdinal[m];
  return ProjectedMoon(m) && ValidSlot(n) && !MoonDestroyed[m] &&
         Covers(s, MoonPosX[m], MoonPosY[m], MoonPosZ[m], MoonApparentSize[m], ShipViewBodyX[n], ShipViewBodyY[n]);
}

bool SystemCovers(const Source& s) {
  const int star = EnteredSystemStar;
  const Rows planets = PlanetRows();
  if (s.kind == kTargetStar) {
    if (s.index != star) return false;
    for (int r = planets.first; r < planets.end; ++r) {
      if (r != StarPlanetRow[star] && PlanetCovers(s, r)) return true;
      const Rows moons = MoonRows(r);
      for (int m = moons.first; m < moons.end; ++m)
        if ((star == 0 || m != StarMoonRow[star]) && MoonCovers(s, m)) return true;
    }
    return false;
  }
  if (!IsSystemBodyStar(star) &&
      Covers(s, StarCatalog.x[star], StarCatalog.y[star], StarCatalog.z[star], StarApparentSize[star], ShipViewStarX,
             ShipViewStarY))
    return true;
  for (int r = planets.first; r < planets.end; ++r) {
    if (!(s.kind == kTargetPlanet && r == s.index) && PlanetCovers(s, r)) return true;
    const Rows moons = MoonRows(r);
    for (int m = moons.first; m < moons.end; ++m)
      if (!(s.kind == kTargetMoon && m == s.index) && MoonCovers(s, m)) return true;
  }
  return false;
}

bool SourcePlace(int kind, int i, double& x, double& y, double& z) {
  switch (kind) {
    case kTargetStar:
      if (i < 0 || i >= kStarCount) return false;
      x = StarCatalog.x[i], y = StarCatalog.y[i], z = StarCatalog.z[i];
      return true;
    case kTargetPlanet:
      if (i < 0 || i >= kPlanetRows) return false;
      x = PlanetPosX[i], y = PlanetPosY[i], z = PlanetPosZ[i];
      return true;
    case kTargetCluster:
      if (i < 0 || i >= kClusterCount) return false;
      x = ClusterCatalog.x[i], y = ClusterCatalog.y[i], z = ClusterCatalog.z[i];
      return true;
    case kTargetGalaxy:
      if (i < 0 || i >= kGalaxyCount) return false;
      x = GalaxyCatalog.x[i], y = GalaxyCatalog.y[i], z = GalaxyCatalog.z[i];
      return true;
    case kTargetMoon:
      if (i < 0 || i >= kMoonRows) return false;
      x = MoonPosX[i], y = MoonPosY[i], z = MoonPosZ[i];
      return true;
    default: return false;
  }
}

double CameraDistanceSq(int kind, int i) {
  switch (kind) {
    case kTargetStar: return StarDistanceSq[i];
    case kTargetPlanet: return PlanetDistanceSq[i];
    case kTargetMoon: return MoonDistanceSq[i];
    default: return 0;
  }
}

}  // namespace

// ---- ProjectTargetsToShipView ----

void ProjectTargetsToShipView() {
  OpenShipView();
  ProjectScene();
  CloseShipView();
}

int IsLightSourceVisible(int kind, int source, float distanceSq, float centreX, float centreY) {
  Source s{kind, source, 0, 0, 0, double(distanceSq), centreX, centreY};
  if (!SourcePlace(kind, source, s.x, s.y, s.z)) return 1;
  if (kind != kTargetStar && kind != kTargetPlanet && kind != kTargetMoon) return 1;
  if (SystemEntered() && SystemCovers(s)) return 0;
  return RocksCover(s) ? 0 : 1;
}

// ---- CullOccludedShipLights ----

void CullOccludedShipLights() {
  OpenShipView();
  const float cx = float(ViewCentreX), cy = float(ViewCentreY);
  // A removal moves the next entry into place k, and it is tested in its turn: a ship in
  // shadow keeps no hidden light.
  int k = 0, tests = 0;
  while (k < kBrightListLength && tests < 2 * kBrightListLength) {
    ++tests;
    const BrightEntry e = BrightList[k];
    if (e.magnitude >= kNoLightMagnitude) break;
    bool visible = true;
    if (e.kind == kTargetNebula) {
      visible = false;
    } else if (e.kind == kTargetStar || e.kind == kTargetPlanet || e.kind == kTargetMoon) {
      double x = 0, y = 0, z = 0;
      if (SourcePlace(e.kind, e.index, x, y, z)) {
        eng::PointCamera(ShipViewCamera, float(x), float(y), float(z));
        eng::GetViewMatrix(kView);
        ProjectScene();
        visible = IsLightSourceVisible(e.kind, e.index, float(CameraDistanceSq(e.kind, e.index)), cx, cy) != 0;
      }
    }
    if (visible) {
      ++k;
      continue;
    }
    for (int j = k; j + 1 < kBrightListLength; ++j) BrightList[j] = BrightList[j + 1];
    BrightList[kBrightListLength - 1] = {double(99.9f), e.index, e.kind};
  }
  BrightRanked = BrightList[0];
  CloseShipView();
}
