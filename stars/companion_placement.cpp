// The shown star listed as a body of its own multiple system (kind 100): the body row moves
// on its orbit about the centre of mass while the star field knows the star by its catalogue
// entry. Once a frame the star's object, heat haze, lights and sound go to the body's place,
// and the close-star machinery runs with the star's place, screen point, depth, distance and
// apparent size taken from the body; on the way out the star's own values come back, so the
// star field keeps seeing the catalogue star.
//
// Contents
//   The body's place and screen point
//   PlaceCompanionStar, PlaceMoonCompanionStar
#include <cmath>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/lights.h"
#include "platform/engine/sound.h"
#include "platform/engine/vecmat.h"
#include "stars/star_projection.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr int kPlanetTable = 1, kMoonTable = 2;

// ---- The body's place and screen point ----

// What the placement borrows of the star and gives back. The squared distance is kept in
// single precision, as the star field's own copy of it is.
struct StarValues {
  float screenX, screenY, onScreen, apparentSize;
  double x, y, z;
  float distanceSq;
};

StarValues Save(int s) {
  const StarColumns& c = StarCatalog;
  return {StarScreenX[s], StarScreenY[s], StarOnScreen[s], StarApparentSize[s],
          c.x[s],         c.y[s],         c.z[s],          float(StarDistanceSq[s])};
}

void Restore(int s, const StarValues& v) {
  StarColumns& c = StarCatalog;
  StarScreenX[s] = v.screenX, StarScreenY[s] = v.screenY, StarOnScreen[s] = v.onScreen;
  StarApparentSize[s] = v.apparentSize;
  c.x[s] = v.x, c.y[s] = v.y, c.z[s] = v.z;
  StarDistanceSq[s] = v.distanceSq;
}

// The orbital camera is on its way to this body (selected, not arrived, no travel turning
// it): the body is drawn at the view centre.
bool ApproachingBody(int object) {
  return SelectedObject.index == object && TravelActive == 0 && CameraMode == 2 && ArrivedTarget != SelectedObject.index;
}

// The orbital camera has arrived at the selected body of kind 100 in this table.
bool CameraOnStarBodyOf(int table) {
  if (!(CameraMode == 2 && ArrivedTarget == SelectedObject.index)) return false;
  const int star = SelectedObject.hostStar;
  if (star < 0 || star >= kStarCount) return false;
  const int planet = StarCatalog.firstPlanet[star] + SelectedObject.planetOrdinal - 1;
  if (planet < 0 || planet >= kPlanetRows) return false;
  if (table == kPlanetTable) return SelectedObject.kind == kTargetPlanet && PlanetCatalog.kind[planet] == kSystemStarKind;
  const int moon = PlanetCatalog.firstMoon[planet] + SelectedObject.moonOrdinal - 1;
  return SelectedObject.kind == kTargetMoon && moon >= 0 && moon < kMoonRows && MoonCatalog.kind[moon] == kSystemStarKind;
}

void PlaceStarAtBody(int table, int row) {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  const bool planet = table == kPlanetTable;
  if (row < 0 || row >= (planet ? kPlanetRows : kMoonRows)) return;
  const double X = planet ? PlanetPosX[row] : MoonPosX[row];
  const double Y = planet ? PlanetPosY[row] : MoonPosY[row];
  const double Z = planet ? PlanetPosZ[row] : MoonPosZ[row];
  // A body without a place leaves the star where it stands.
  if (!std::isfinite(X + Y + Z)) return;
  const float x = float(X), y = float(Y), z = float(Z);
  eng::PositionObject(StarObjects.Number(s), x, y, z);
  if (HeatHazeOn) {
    eng::PositionObject(StarHeatHazeObjects.Number(0), x, y, z);
    eng::PositionObject(StarHeatHazeObjects.Number(1), x, y, z);
  }

  const int own = planet ? BodyObjects.Number(EnteredSystemStar + row) : MoonObjects.Number(row);
  if (ApproachingBody(own)) {
    ProjectedX = ViewCentreX;
    ProjectedY = ViewCentreY;
  } else {
    eng::SetVector3(2, x, y, z);
    eng::ProjectVector3(1, 2, 3, 4, 5);
    ProjectedX = TruncatePixel(eng::GetXVector3(1));
    ProjectedY = TruncatePixel(eng::GetYVector3(1));
  }
  (planet ? PlanetScreenX : MoonScreenX)[row] = ProjectedX;
  (planet ? PlanetScreenY : MoonScreenY)[row] = ProjectedY;

  const StarValues saved = Save(s);
  StarColumns& c = StarCatalog;
  StarScreenX[s] = float(ProjectedX), StarScreenY[s] = float(ProjectedY);
  c.x[s] = X, c.y[s] = Y, c.z[s] = Z;
  eng::SetVector3(9, -x, -y, -z);
  const float depth = eng::DotProductVector3(9, 8);
  StarOnScreen[s] = depth;
  StarDistanceSq[s] = planet ? PlanetDistanceSq[row] : MoonDistanceSq[row];
  // The size of the row the star names as its own, as the star field takes it.
  const int named = planet ? StarPlanetRow[s] : StarMoonRow[s];
  if (named >= 0 && named < (planet ? kPlanetRows : kMoonRows))
    StarApparentSize[s] = planet ? PlanetApparentSize[named] : MoonApparentSize[named];
  (planet ? PlanetOnScreen : MoonOnScreen)[row] = depth;

  if (CameraOnStarBodyOf(table)) CameraOnStarBody = 1;
  ApproachStar();
  CameraOnStarBody = 0;
  ItemCursor = s;
  if (OrdinaryBodyCount[s] > 0) {
    eng::PositionLight(DefaultLight, x, y, z);
    eng::PositionLight(SystemLights.Number(s), x, y, z);
  }
  if (c.variableType[s] > 0) {
    AnimateVariableStar();
    ItemCursor = s;
  }
  if (!planet && SolarParticlesOn && BodyParticleFlag[row] && !SystemGalleryOn)
    UpdateBodyParticles(MoonCatalog.planetRow[row] + 1, row, row + 1);
  if (StarSound3D && MusicActive == 1) {
    PlaceSound3D(StarLoopSound, float(c.x[s]), float(c.y[s]), float(c.z[s]), StarObjectRadius[s]);
    eng::RotateListener(eng::CameraAngleXCur(), eng::CameraAngleYCur(), eng::CameraAngleZCur());
  }

  Restore(s, saved);
  ProjectedX = TruncatePixel(StarScreenX[s]);
  ProjectedY = TruncatePixel(StarScreenY[s]);
  ItemCursor = s;
}

}  // namespace

// ---- PlaceCompanionStar, PlaceMoonCompanionStar ----

void PlaceCompanionStar(int row) { PlaceStarAtBody(kPlanetTable, row); }
void PlaceMoonCompanionStar(int moonRow) { PlaceStarAtBody(kMoonTable, moonRow); }
