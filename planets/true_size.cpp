// The camera kept outside the nearest body, and a whole system put back to true size.
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "planets/placement.h"
#include "planets/planets.h"
#include "spaceship/state.h"

using namespace placement;

namespace {

bool StellarRow(int kind, uint8_t whiteDwarf) { return kind >= kStellarBodyKind && !whiteDwarf; }

// Every planet and moon of the entered system moved by the camera offset in force.
void MoveSystemByCameraOffset() {
  RowRange rows = StarRows(EnteredSystemStar);
  const Vector3d& d = CameraStep;
  for (int r = rows.first; r < rows.end; ++r) {
    PlanetPosX[r] += d.x;
    PlanetPosY[r] += d.y;
    PlanetPosZ[r] += d.z;
    PlanetDistanceSq[r] = PlanetPosX[r] * PlanetPosX[r] + PlanetPosY[r] * PlanetPosY[r] + PlanetPosZ[r] * PlanetPosZ[r];
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      MoonPosX[m] += d.x;
      MoonPosY[m] += d.y;
      MoonPosZ[m] += d.z;
      MoonDistanceSq[m] = MoonPosX[m] * MoonPosX[m] + MoonPosY[m] * MoonPosY[m] + MoonPosZ[m] * MoonPosZ[m];
    }
  }
}

}  // namespace

void KeepCameraOutsideBodies() {
  if (SpaceshipModeActive) return;
  const NearestObjectState& near = NearestObject;
  const int kind = near.kind, index = near.index;
  const bool planet = kind == kTargetPlanet && index >= 0 && index < kCataloguePlanetRows;
  const bool moon = kind == kTargetMoon && index >= 0 && index < kMoonRows;
  const bool star = kind == kTargetStar && index >= 0 && index < kStarCount;
  if (!planet && !moon && !star) return;
  const double k = planet && index == kEarthRow ? 0.9999 : 1.0;
  double depth = near.radius * k - std::sqrt(near.distanceSq);
  if (star || (planet && StellarRow(PlanetCatalog.kind[index], PlanetWhiteDwarfBody[index])) ||
      (moon && StellarRow(MoonCatalog.kind[index], MoonWhiteDwarfBody[index])))
    depth += CameraNearRange;
  if (!(depth > 0)) return;
  if (star) {
    // The catalogue is re-based at once; the reference goes back afterwards, so that the
    // push is taken only once.
    const StarColumns& c = StarCatalog;
    eng::SetVector3(12, float(c.x[index]), float(c.y[index]), float(c.z[index]));
    if (eng::GetLengthVector3(12) == 0) return;  // a star exactly at the camera has no direction
    eng::NormalizeVector3(12, 12);
    eng::MultiplyVector3(12, float(depth));
    const Vector3d kept = CameraStepStart;
    CameraStepStart = {eng::GetXVector3(12), eng::GetYVector3(12), eng::GetZVector3(12)};
    RebaseOrigin();
    CameraStepStart = kept;
  } else {
    Point at = planet ? PlanetPoint(index) : MoonPoint(index);
    double length = Length(at);
    if (!(length > 0)) return;
    Point push = at * (depth / length);
    CameraStep = {push.x, push.y, push.z};
  }
  MoveSystemByCameraOffset();
  // The nearest body now lies on the surface: later placements of this frame push no more.
  double d = std::sqrt(near.distanceSq) + depth;
  NearestObject.distanceSq = d * d;
}

void ResetEnlargedBodies(int star) {
  if (star < 0 || star >= kStarCount) return;
  if (StarShownEnlarged[star]) {
    PlaceStar(star, 100);
    StarShownEnlarged[star] = 0;
  }
  if (!(OrdinaryBodyCount[star] > 0 || HasStellarBodies[star])) return;
  RowRange rows = StarRows(star);
  for (int i = rows.first; i < rows.end; ++i) {
    if (BodyShownEnlarged[i]) {
      PlacePlanet(i, 100);
      BodyShownEnlarged[i] = 0;
    }
    BodyShownSizePercent[i] = 100;
    RowRange moons = MoonRowsOf(i);
    for (int m = moons.first; m < moons.end; ++m) {
      if (!(MoonCatalog.kind[m] < 49 || MoonWhiteDwarfBody[m])) continue;
      if (MoonShownEnlarged[m]) {
        PlaceMoon(m, 100, m - moons.first + 1);
        MoonShownEnlarged[m] = 0;
      }
      MoonShownSizePercent[m] = 100;
    }
  }
}
