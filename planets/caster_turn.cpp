// FaceAwayFromLight: a ring (or other shadow caster) keeps its local x axis on the side of its
// light. After the frame's spin the object is turned round when its x axis points away from
// the light, and the axis as it was before the turn goes to the caster-axis table, where the
// ring and atmosphere shaders read it.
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
  eng::SetVector3(12, float(axis.x), float(axis.y), float(axis.z));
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
  if (eng::DotProductVector3(11, 12) < 0) {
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
  eng::NormalizeVector3(12, 12);
  CasterAxis.x[slot] = eng::GetXVector3(12);
  CasterAxis.y[slot] = eng::GetYVector3(12);
  CasterAxis.z[slot] = eng::GetZVector3(12);
}
