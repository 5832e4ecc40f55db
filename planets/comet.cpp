// The Sun's comet each frame: its nucleus enlarged near the camera and spun, its tail turned
// away from the Sun, and its particle stream growing as it nears the Sun.
#include <cmath>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/placement.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/particles.h"
#include "planets/solar_system.h"

using namespace placement;

namespace {

constexpr int kRow = solar::kCometRow;

// One turn in about 2.17 days, kept within [0, 360).
float SpinAngle(double day) {
  double a = day * 166.1538;
  a = (a / 360 - std::trunc(a / 360)) * 360;
  if (a < 0) a += 360;
  return float(a);
}

void ShowAtSize(int comet, const Point& at) {
  // Never nearer than the near range: a comet at the camera gets no infinite percent.
  double d = std::sqrt(PlanetDistanceSq[kRow]);
  if (!(d > CameraNearRange)) d = CameraNearRange;
  const float s = float(PlanetCatalog.radius[kRow] * 10000 * BodyScale * 100 * kJupiterRadii * 100 / d);
  CurrentShownPercent = s;
  if (s > 100) {
    PlacePlanet(kRow, s);
    BodyShownSizePercent[kRow] = s;
    BodyShownEnlarged[kRow] = 1;
    return;
  }
  if (BodyShownEnlarged[kRow]) {
    PlacePlanet(kRow, 100);
    BodyShownEnlarged[kRow] = 0;
  }
  BodyShownSizePercent[kRow] = 100;
  PositionAt(comet, at);
}

void FeedStream(int tail, float activity) {
  const int stream = CometTailEmitter;
  eng::ShowParticles(stream);
  eng::SetParticleLife(stream, int(activity / 3));
  eng::SetParticleSize(stream, (activity / 2 + 5) / 1000);
  if (activity / 3 > 1) {
    if (CometEmissionRamp < 4) {
      eng::SetParticleEmission(stream, float(CometEmissionRamp));
      ++CometEmissionRamp;
    } else {
      eng::SetParticleEmission(stream, float(int(activity / 4 + 5)));
    }
    const float back = float(25 * BodyScale);
    eng::MoveObject(tail, -back);
    eng::SetVector3(CometNucleusObject, eng::ObjectPositionX(tail), eng::ObjectPositionY(tail),
                    eng::ObjectPositionZ(tail));
    eng::MoveObject(tail, back);
    eng::PositionParticlesAtVector(stream, CometNucleusObject);
  } else {
    if (OrbitScale < 10000)
      eng::SetParticleEmission(stream, 0);
    else
      eng::HideParticles(stream);
    CometEmissionRamp = 0;
  }
}

}  // namespace

void UpdateSpecialObjects() {
  const int comet = CometNucleusObject, tail = CometEnvelopeObject;
  const Point at = PlanetPoint(kRow), sun = StarPoint(0);
  ShowAtSize(comet, at);
  PositionAt(tail, at);
  eng::PointObject(tail, float(sun.x), float(sun.y), float(sun.z));
  eng::TurnObjectLeft(comet, SpinAngle(DayNumber));
  const float dx = float(sun.x - at.x), dy = float(sun.y - at.y), dz = float(sun.z - at.z);
  float fromSun = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Never nearer the Sun than one scene unit: no infinite activity.
  if (!(fromSun > 1)) fromSun = 1;
  if (at.x * at.x + at.y * at.y + at.z * at.z >= SceneScale * SceneScale / 4) {
    eng::HideParticles(CometTailEmitter);
    return;
  }
  FeedStream(tail, float(OrbitScale * 10 / fromSun));
  eng::SetParticleEmitterDirection(CometTailEmitter, eng::ObjectAngleX(tail) + 90, eng::ObjectAngleY(tail),
                                   eng::ObjectAngleZ(tail));
  if (CameraMode == 2 && ArrivedTarget == SelectedObject.index && SelectedObject.index == comet + ItemCursor)
    MarkExplored();
}
