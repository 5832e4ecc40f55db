// An asteroid replaced by its fragments: they take its place, motion and spin, shifted to where
// the pieces sit in the turned fragment model, and pushed apart by the lasers' power or by the
// blow of a collision.
//
// Contents
//   TurnedFragmentModel
//   SplitAsteroid
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/objects.h"
#include "platform/engine/timing.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kFragmentsPerAsteroid = 4, kModelVariants = 5, kMaxLasers = 6;
constexpr double kMetresPerAu = 149597870691.0;
constexpr double kLaserPush = 150000;

int Rows(int count, int limit) { return count < 0 ? 0 : count > limit ? limit : count; }

// The work object as the asteroid's fragment model, sized and turned as the asteroid stands
// now; false when there is no model to copy.
bool TurnedFragmentModel(const AsteroidRecord& a, int t) {
  const int w = FragmentWorkObject, model = FragmentModelObjects.Number(t % kModelVariants);
  if (eng::ObjectExists(w)) eng::DeleteObject(w);
  if (!eng::ObjectExists(model)) return false;
  eng::InstanceObject(w, model);
  if (!eng::ObjectExists(w)) return false;
  eng::PositionObject(w, 0, 0, 0);
  const double f = 0.25 * BodyMeshFactor * BodyScale;
  eng::ScaleObject(w, float(f * a.scaleX), float(f * a.scaleY), float(f * a.scaleZ));
  eng::RotateObject(w, float(a.angleX), float(a.angleY), float(a.angleZ));
  eng::TurnObjectLeft(w, float(NormalizeAngle(a.spinX * DayNumber)));
  eng::PitchObjectUp(w, float(NormalizeAngle(a.spinY * DayNumber)));
  eng::RollObjectLeft(w, float(NormalizeAngle(a.spinZ * DayNumber)));
  return true;
}

// The lasers' push on one axis of a fragment standing at coordinate c; none at 0, where it
// has no direction.
double LaserPush(double strength, double metres, double c) {
  const double r = eng::Random(4);
  return c != 0 ? r * kLaserPush * strength / (metres * c) : 0;
}

}  // namespace

void SplitAsteroid() {
  const int t = DestroyTarget;
  if (t < 0 || t >= Rows(AsteroidCount, PlanAsteroids)) return;
  AsteroidRecord& a = AsteroidTable[t];
  // Split or blown up already: its fragments (some perhaps scored) stay as they are.
  if (a.broken) return;
  const int first = kFragmentsPerAsteroid * t, rows = Rows(FragmentCount, kFragmentsPerAsteroid * PlanAsteroids);
  // Rows its model had no limb for were made broken and never take part.
  bool whole[kFragmentsPerAsteroid] = {};
  for (int k = 0; k < kFragmentsPerAsteroid && first + k < rows; ++k) {
    FragmentRecord& f = FragmentTable[first + k];
    if (f.parent != t || f.broken) continue;
    whole[k] = true;
    f.x = a.x, f.y = a.y, f.z = a.z;
    f.vx = a.vx, f.vy = a.vy, f.vz = a.vz;
    f.angleX = a.angleX, f.angleY = a.angleY, f.angleZ = a.angleZ;
    f.spinX = a.spinX, f.spinY = a.spinY, f.spinZ = a.spinZ;
  }
  a.broken = a.split = 1;

  const int w = FragmentWorkObject;
  const bool model = TurnedFragmentModel(a, t);
  const float ox = model ? eng::LimbPositionX(w, 1) : 0, oy = model ? eng::LimbPositionY(w, 1) : 0,
              oz = model ? eng::LimbPositionZ(w, 1) : 0;
  const float size = model ? eng::ObjectSizeActual(w, 1) : 0;

  // The lasers' strength: the power and the widths of the lasers the ship has.
  double strength = SpaceshipDefinition.LaserPower;
  const int lasers = Rows(SpaceshipDefinition.LaserCount, kMaxLasers);
  for (int i = 0; i < lasers; ++i) strength += SpaceshipDefinition.LaserSize[i];
  const int s = EnteredSystemStar;
  const double scale = s >= 0 && s < kStarCount ? SystemScale[s] : SceneScale;
  const bool pushable = scale > 0;
  const double metres = pushable ? kMetresPerAu / scale : 0;

  for (int k = 0; k < kFragmentsPerAsteroid; ++k) {
    if (!whole[k]) continue;
    FragmentRecord& f = FragmentTable[first + k];
    f.x += ox, f.y += oy, f.z += oz;
    const int limb = k + 1;
    if (!a.crashed) {
      if (!pushable) continue;
      f.vx += LaserPush(strength, metres, f.x);
      f.vy += LaserPush(strength, metres, f.y);
      f.vz += LaserPush(strength, metres, f.z);
      f.angleX += LaserPush(strength, metres, f.x);
      f.angleY += LaserPush(strength, metres, f.y);
      f.angleZ += LaserPush(strength, metres, f.z);
    } else {
      const float lx = model ? eng::LimbPositionX(w, limb) : 0, ly = model ? eng::LimbPositionY(w, limb) : 0,
                  lz = model ? eng::LimbPositionZ(w, limb) : 0;
      f.vx += double(size) * lx * (eng::Random(4) / 4.0) * 0.25;
      f.vy += double(size) * ly * (eng::Random(4) / 4.0) * 0.25;
      f.vz += double(size) * lz * (eng::Random(4) / 4.0) * 0.25;
    }
  }
  UpdateAsteroidsGame();
  if (eng::ObjectExists(w)) eng::DeleteObject(w);
}
