// FaceAwayFromLight: a ring (or other shadow caster) keeps its lit face towards its light.
// After the frame's spin the object is turned round when its face (local y, the axis its mesh
// is lit along) points away from the light, and that face as it was before the turn goes to
// the caster-axis table, where the atmosphere shaders read it as the ring plane's normal: the
// x axis lies in the ring's plane, and read as its normal it cast no shadow on the planet. A
// pitch never changes the x axis, so the turn is decided by the face: deciding it by the x
// axis left the ring unlit for half of each turn of its planet.
#include <cmath>

#include "catalogue/catalogue.h"
#include "planets/placement.h"
#include "planets/planets.h"

using namespace placement;

void FaceAwayFromLight(int kind, int object, int row, int slot) {
  const Point before = ObjectPoint(object);
  eng::MoveObjectRight(object, 1000);
  const Point axis = ObjectPoint(object) - before;
  eng::MoveObjectLeft(object, 1000);
  eng::MoveObjectUp(object, 1000);
  const Point face = ObjectPoint(object) - before;
  eng::MoveObjectDown(object, 1000);
  eng::SetVector3(12, float(axis.x), float(axis.y), float(axis.z));
  eng::SetVector3(13, float(face.x), float(face.y), float(face.z));
  const int s = EnteredSystemStar;
  Point light, body;
  if (kind == 1) {
    if (row < 0 || row >= kPlanetRows || s < 0 || s >= kStarCount) return;
    light = StarPoint(s);
    body = PlanetPoint(row);
  } else {
    if (row < 0 || row >= kMoonRows || s < 0 || s >= kStarCount) return;
    const int stellar = StarPlanetRow[s];
    light = stellar > 0 && stellar < kPlanetRows ? PlanetPoint(stellar) : StarPoint(s);
    body = MoonPoint(row);
  }
  const Point towardsLight = light - body;
  eng::SetVector3(11, float(towardsLight.x), float(towardsLight.y), float(towardsLight.z));
  if (eng::DotProductVector3(11, 13) < 0) {
    const PlanetColumns& p = PlanetCatalog;
    if (kind == 1 && p.spinFlag[row] == 0 && s != 0) {
      eng::RotateObject(object, p.spinX[row] + 180, 0, 0);
      double r = std::sqrt(double(p.radius[row]));
      eng::TurnObjectRight(object, float(NormalizeAngle(r > 0 ? DayNumber * 359.9 / r : 0)));
    } else {
      eng::PitchObjectDown(object, 180);
    }
  }
  if (slot < 0 || slot >= kCasterSlots) return;
  eng::NormalizeVector3(13, 13);
  CasterAxis.x[slot] = eng::GetXVector3(13);
  CasterAxis.y[slot] = eng::GetYVector3(13);
  CasterAxis.z[slot] = eng::GetZVector3(13);
}
