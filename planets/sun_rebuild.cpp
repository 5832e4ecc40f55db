// The Sun's object set built again after an orbit-size change has deleted its sphere: the
// sphere at the Sun's present radius, its shader, flames, glow, shell, wind and corona.
#include <algorithm>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "planets/placement.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/objects.h"
#include "platform/engine/particles.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

using namespace placement;

namespace {

// A dark star's channel less 65 stays at black rather than wrapping round.
int Dimmed(int channel) { return std::max(0, channel - 65); }

// Each wind is deleted whatever the orbit size, but made again only in mode 2, the smallest; in
// modes 0 and 1 the Sun is left without the three winds.
void RestartStarWinds() {
  const bool restart = OrbitSizeMode == 2;
  DeleteStarWind1();
  if (restart) InitStarWind1(0);
  DeleteStarWind2();
  if (restart) InitStarWind2(0);
  DeleteStarWind3();
  if (restart) InitStarWind3(0);
}

}  // namespace

// Works on star 0 with ItemCursor held at 0 meanwhile; a return added before the end must put the
// kept value back.
void CreateCurrentStarObject() {
  const int kept = ItemCursor;
  ItemCursor = 0;
  const StarColumns& c = StarCatalog;
  const int sun = StarObjects.Number(0);
  // k turns the radius into a scale percent: if SphereUnitScale is 2 (bounding radius 50) and the
  // wanted radius is 300 units, 100 * k is 600 percent.
  const double r = c.radius[0], k = kSolarRadii * r * BodyScale * SphereUnitScale;
  const float x = float(c.x[0]), y = float(c.y[0]), z = float(c.z[0]);
  eng::InstanceObject(sun, SphereMasterObject);
  eng::TextureObjectStage(sun, 0, SurfaceMapImages.Number(ColourClassOf(c.colourClass[0])));
  // Oblateness is itself a percent: 100 gives a round sphere, 90 a y axis nine tenths as long.
  eng::ScaleObject(sun, float(100 * k), float(c.oblateness[0] * k), float(100 * k));
  eng::SetObjectEmissive(sun, eng::Rgb(Dimmed(c.colourR[0]), Dimmed(c.colourG[0]), Dimmed(c.colourB[0])));
  eng::FadeObject(sun, 10000);
  eng::SetObjectAmbient(sun, 0);
  eng::SetObjectLight(sun, 0);
  eng::SetObjectSpecular(sun, 0);
  eng::SetObjectSpecularPower(sun, 0);
  eng::PositionObject(sun, x, y, z);
  if (eng::EffectExists(SunShaderEffect)) {
    ShadeStarSphere(0);
    StarCloseModelFlag[0] = 1;
  }
  const float flame = float(20 * k);
  eng::ScaleObject(FlameObjectA, flame, flame, flame);
  eng::ScaleObject(FlameObjectB, flame, flame, flame);
  StarObjectRadius[0] = float(r * BodyScale * 100 * kSolarRadii);
  if (SolarParticlesOn) RestartStarWinds();
  // The shell is sized from the radius the near-star code shapes it by.
  TextureStarGlare(FlareElementObjects.Number(0), 0);
  const int shell = StarShellObjects.Number(0);
  // This doesn't use k, so a change to k leaves the shell's size alone.
  const float s = float(115 * 90 * StarBodyRadius(0) * BodyScale * SphereUnitScale);
  eng::ScaleObject(shell, s, s, s);
  eng::PositionObject(shell, x, y, z);
  // The camera is at the origin, so the shell faces it; it has to be placed first.
  eng::PointObject(shell, 0, 0, 0);
  CloseStarTracked.star = 0;
  CloseStarTracked.flag = 1;
  StarFlareSize1 = StarFlareSize2 = float(20 * kSolarRadii * r * BodyScale);
  CloseStarActive = 0;
  if (SolarParticlesOn) {
    for (int e = CloseStarEmitters.Lowest(); e <= CloseStarEmitters.Highest(); ++e) eng::PositionParticles(e, x, y, z);
    eng::PositionObject(FlameObjectA, x, y, z);
    eng::PositionObject(FlameObjectB, x, y, z);
    eng::ShowObject(FlameObjectA);
    eng::ShowObject(FlameObjectB);
  }
  // A level that is only requested also rebuilds the corona; with both at 0 it isn't touched.
  if (CoronaEffectLevel > 0 || CoronaLevelRequest > 0) {
    DeleteStarCorona();
    LoadStarCorona();
  }
  ItemCursor = kept;
}
