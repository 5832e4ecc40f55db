// PlaceStar: the star of the entered system (or the star field's close star) shown at a size
// percent, with its heat haze, shell, flare plane, lights, particles and corona layers. A
// percent above 100 is first turned into the one applied: a hundredth of it in real orbit
// sizes (the star stays small beside its enlarged bodies), 1.1 times it otherwise.
// ScaleStarParts applies a variable star's deformation at that percent.
//
// Contents
//   The star's representation
//   Steps of PlaceStar
//   PlaceStar, ScaleStarParts
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/state.h"
#include "planets/placement.h"
#include "planets/planets.h"
#include "platform/engine/camera.h"
#include "platform/engine/lights.h"
#include "platform/engine/particles.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

using namespace placement;

namespace {

// ---- The star's representation ----

bool RealOrbits() { return OrbitSizeMode == 0 && !SystemGalleryOn; }

// The radius the star is drawn at: the planet or moon row that stands for it, else its own.
double RepresentedRadius(int x) {
  // Row 0 means no row, and a planet row wins over a moon row when both are set.
  if (StarPlanetRow[x] > 0 && StarPlanetRow[x] < kCataloguePlanetRows) return PlanetCatalog.radius[StarPlanetRow[x]];
  if (StarMoonRow[x] > 0 && StarMoonRow[x] < kMoonRows) return MoonCatalog.radius[StarMoonRow[x]];
  return StarCatalog.radius[x];
}

// The shell's size factor and its depth term for the star's oblateness.
struct ShellShape {
  // A multiplies all three shell axes; z takes the place of the 90 used on the other two.
  double A, z;
};
ShellShape ShellOf(int x) {
  const StarColumns& c = StarCatalog;
  double obl = c.oblateness[x];
  bool flat = obl < 98.5 || (c.variableType[x] == 4 && c.variablePeriod[x] == 0);
  // The depth term is 90 at oblateness 98.5 whatever the view. At oblateness 80 it falls to 71.5
  // when StarViewAxisDot is 0 and returns to 90 when it is 1 or -1.
  return {flat ? 7500.0 : 115.0, (98.5 - obl) * (std::fabs(StarViewAxisDot) - 1) + 90};
}

// While the call lasts, a star that is a body of its system stands at that body.
struct StandIn {
  // A star of -1 means nothing was replaced, and PutBack then does nothing.
  int star = -1;
  double x = 0, y = 0, z = 0;
  float size = 0;
};

// Overwrites the star's catalogue position and apparent size and returns the old values, so the
// caller must pass the result to PutBack. The row comes from the entered system's star: its moon
// row if the system has no ordinary bodies, else its planet row.
StandIn StandAtBodyRow(int x) {
  StandIn kept;
  const int s = EnteredSystemStar;
  if (s <= 0 || x < 0 || x >= kStarCount) return kept;
  const bool moonRow = OrdinaryBodyCount[s] < 1;
  int row = moonRow ? StarMoonRow[s] : StarPlanetRow[s];
  if (row <= 0 || row >= (moonRow ? kMoonRows : kCataloguePlanetRows)) return kept;
  StarColumns& c = StarCatalog;
  kept = {x, c.x[x], c.y[x], c.z[x], StarApparentSize[x]};
  Point at = moonRow ? MoonPoint(row) : PlanetPoint(row);
  c.x[x] = at.x;
  c.y[x] = at.y;
  c.z[x] = at.z;
  StarApparentSize[x] = moonRow ? MoonApparentSize[row] : PlanetApparentSize[row];
  return kept;
}

void PutBack(const StandIn& kept) {
  if (kept.star < 0) return;
  StarColumns& c = StarCatalog;
  c.x[kept.star] = kept.x;
  c.y[kept.star] = kept.y;
  c.z[kept.star] = kept.z;
  StarApparentSize[kept.star] = kept.size;
}

// ---- Steps of PlaceStar ----

void PlaceLight(int light, Point at, double range) {
  eng::PositionLight(light, float(at.x), float(at.y), float(at.z));
  eng::SetLightRange(light, float(range));
}

void PlaceLights(int x, float p, float& pf) {
  const int s = EnteredSystemStar, own = SystemLights.Number(s);
  const bool real = RealOrbits();
  if (MoonStarPercent <= 0) {
    // The factor 110 undoes the hundredth applied in real orbit sizes. A requested 200 becomes p =
    // 2 there: position 0.02 x 110 = 2.2, range 0.02 x 55000 = 1100 scene scales. Elsewhere p is
    // 220, which gives the same 2.2 and 500 x 2.2 = 1100.
    Point at = Work() * (real ? 110.0 : 1.0);
    double range = real ? p / 100.0 * SceneScale * 55000 : SceneScale * 500 * p / 100;
    if (ShadowsOn == 1) {
      PlaceLight(DefaultLight, at, range);
      PlaceLight(own, at, range);
    } else {
      PlaceLight(own, at, range);
      PlaceLight(DefaultLight, at, range);
    }
    return;
  }
  if (MoonStarPercent > 100) {
    // pf is a reference because this change must reach PlaceStar, which sizes the shell with it
    // after the lights.
    pf = 1.1f;
    MoonStarPercent *= real ? 0.01f : 1.1f;
  }
  Point v11 = StarPoint(x) * (MoonStarPercent / 100.0);
  eng::SetVector3(11, float(v11.x), float(v11.y), float(v11.z));
  Point at = Point{eng::GetXVector3(11), eng::GetYVector3(11), eng::GetZVector3(11)} * (real ? 110.0 : 1.0);
  double range = real ? MoonStarPercent / 100.0 * SceneScale * 55000 : SceneScale * 500 * MoonStarPercent / 100;
  // With a moon-star percent one light is moved, chosen by the shadow setting; the branch above
  // moves both.
  PlaceLight(ShadowsOn == 1 ? DefaultLight : own, at, range);
}

void PlaceParticles(int x, float p) {
  if (!SolarParticlesOn || !(StarApparentSize[x] > 20)) return;
  // Work() must still hold the scaled star position that PlaceStar stored.
  const Point v12 = Work();
  for (int emitter = CloseStarEmitters.first; emitter <= CloseStarEmitters.last; ++emitter)
    eng::PositionParticles(emitter, float(v12.x), float(v12.y), float(v12.z));
  // Flames and wind keep their full-size numbers and are multiplied by k afresh here, so repeated
  // calls do not add up.
  const double k = p / 100.0;
  const CloseStarFlameState& flames = CloseStarWindObjects;
  for (int i = 0; i < 2; ++i) {
    int o = i == 0 ? FlameObjectA : FlameObjectB;
    PositionAt(o, Point{flames.position[i][0], flames.position[i][1], flames.position[i][2]} * k);
    Scale(o, flames.scale[i][0] * k, flames.scale[i][1] * k, flames.scale[i][2] * k);
  }
  const Point star = StarPoint(x);
  for (int pool = 0; pool < 3; ++pool) {
    const StarWindPoolRecord& w = StarWindPool[pool];
    // The pool may report more particles than its arrays have slots, so the count is limited
    // before indexing.
    const int count = w.particleCount < kWindSlots ? w.particleCount : kWindSlots;
    for (int slot = 0; slot < count; ++slot) {
      if (!w.created[slot]) continue;
      const WindParticle& d = w.particle[slot];
      const int sprite = StarWindSprite(pool, slot);
      // The particle is taken one velocity step ahead of its stored offset, relative to the star,
      // and then the sum is shrunk towards the origin with the star.
      Point at = (star + Point{d.x + d.vx, d.y + d.vy, d.z + d.vz}) * k;
      PositionAt(sprite, at);
      Scale(sprite, w.scale[slot][0] * k, w.scale[slot][1] * k, w.scale[slot][2] * k);
      if (w.streaks) {
        const int streak = StarWindStreak(pool, w.particleCount, slot);
        Scale(streak, w.streakScale[slot][0] * k, w.streakScale[slot][1] * k, w.streakScale[slot][2] * k);
        PositionAt(streak, at);
      }
    }
  }
}

// The brightening factor of a corona layer: 1 + (radius x 115)^2 / squared distance.
double CoronaNearness(int x, double& radius) {
  // Also returns the radius it used. A variable star keeps its varying radius and takes just the
  // distance from its body row; other stars take both from the row. When radius x 115 equals the
  // distance the result is 2, at half the distance 1.25, and 1 if the distance is not above 0.
  const StarColumns& c = StarCatalog;
  const double B = BodyScale;
  double d = StarDistanceSq[x];
  radius = c.radius[x];
  int planet = StarPlanetRow[x], moon = StarMoonRow[x];
  bool planetRow = planet > 0 && planet < kCataloguePlanetRows, moonRow = moon > 0 && moon < kMoonRows;
  if (c.variableType[x] > 0) {
    radius = VariableStarRadius[x];
    if (planetRow)
      d = PlanetDistanceSq[planet];
    else if (moonRow)
      d = MoonDistanceSq[moon];
  } else if (planetRow) {
    radius = PlanetCatalog.radius[planet];
    d = PlanetDistanceSq[planet];
  } else if (moonRow) {
    radius = MoonCatalog.radius[moon];
    d = MoonDistanceSq[moon];
  }
  double g = radius * 115 * B * kSolarRadii;
  return d > 0 ? g * g / d + 1 : 1;
}

bool CoronaLooksLarge(int x) {
  const StarColumns& c = StarCatalog;
  int type = c.variableType[x];
  if (type <= 0 || type == 2 || type == 3) return StarApparentSize[x] > 200;
  double d = std::sqrt(StarDistanceSq[x]);
  if (!(d > 0)) return true;
  // Angular diameter in degrees over the field of view, in pixels. With a view 1080 high and a
  // field of 60 degrees, a diameter of 0.2 of the distance gives about 206 and passes; 0.1 gives
  // 103 and fails.
  return ViewHeight * (c.radius[x] * 2.0 * BodyScale * 100 * kSolarRadii / d) * 57.3 / CameraFov > 200;
}

void PlaceCoronaLayers(int x, float p, int slot) {
  const StarColumns& c = StarCatalog;
  const double g = CoronaEffectLevel == 2 ? 2.0 : 1.1, B = BodyScale, k = p / 100.0;
  const double r = c.radius[x];
  const int record = slot < 0 ? 0 : CoronaMemberRecord(slot);
  // The layer count is held to the size of the tables read below; layer objects themselves count
  // from 1, hence i + 1.
  const int layers = CoronaLayerCount < kCoronaLayerSlots ? CoronaLayerCount : kCoronaLayerSlots;
  for (int i = 0; i < layers; ++i) {
    const int layer = CoronaLayerObject(x, slot, i + 1);
    // The layer is put back on the star and turned to the origin before the move, so the negative
    // step always starts from the same place and pushes it behind the star.
    if (StarShownEnlarged[x]) {
      PositionAt(layer, StarPoint(x));
      eng::PointObject(layer, 0, 0, 0);
      eng::MoveObject(layer, float(-r * kSolarRadii * B / 1000 * k));
    }
    double radius = 0, n = CoronaNearness(x, radius);
    if (n > 1 && CoronaEffectLevel == 2) {
      eng::RotateObject(layer, eng::CameraAngleXCur(), eng::CameraAngleYCur(), eng::CameraAngleZCur());
      eng::TurnObjectLeft(layer, 180);
      // After the half turn the layer faces against the view, so a negative move carries it
      // farther along the view direction, by more the nearer the star is.
      eng::MoveObject(layer, float(n * -50 * radius * kSolarRadii * B));
    }
    const double L = CoronaLayerSizes[record][i], Q = CoronaLayerRates[record][i];
    const double base = 100 * L * r * B;
    // The pulse adds to the base size and never goes below it. With Q = 9 the divisor is 2, so a
    // layer swells by up to half; layer 3 swings three times as fast as layer 1.
    double size = base + std::fabs(std::sin((i + 1) * DayNumber * DegToRad)) * base / ((Q + 1) / 20 + 1.5);
    ScaleAll(layer, size * SolarAtmosphereFade * g * k * n * SphereUnitScale);
    // k and g scale both size and distance, so seen from the origin they leave the apparent size
    // alone, while n and the fade change it.
    PositionAt(layer, ObjectPoint(layer) * (k * g));
  }
}

// Each place the star holds: its own numbers, or each member slot of the shown multiple star.
void PlaceCorona(int x, float p) {
  if (CoronaEffectLevel <= 0 || !CoronaLooksLarge(x)) return;
  ForEachMemberSlot(x, [&](int slot) { PlaceCoronaLayers(x, p, slot); });
}

}  // namespace

// ---- PlaceStar, ScaleStarParts ----

void PlaceStar(int x, float percent) {
  // A percent that is not finite is refused here, before it could spread into positions and
  // scales.
  if (x < 0 || x >= kStarCount || !std::isfinite(percent)) return;
  const StarColumns& c = StarCatalog;
  float pf = 2.0f, p = percent;
  // This must come before the first StarPoint, and PutBack must stay the last step: a return
  // between them would leave the catalogue star at the body's place.
  const StandIn kept = StandAtBodyRow(x);
  if (p > 100) {
    pf = 1.1f;
    // 250 becomes 2.5 in real orbit sizes and 275 otherwise; entered star 21 takes the 1.1 rule in
    // both modes. Exactly 100 is left as it is.
    p *= RealOrbits() && EnteredSystemStar != 21 ? 0.01f : 1.1f;
  }
  const double k = p / 100.0;
  // Position and size are multiplied by the same k, so from the scene origin the star looks
  // equally large at any percent, just nearer or farther.
  SetWork(StarPoint(x) * k);
  const Point v12 = Work();
  const int shell = StarShellObjects.Number(x);
  PositionAt(StarObjects.Number(x), v12);
  if (HeatHazeOn)
    for (int haze : {StarHeatHazeObjects.Number(0), StarHeatHazeObjects.Number(1)}) PositionAt(haze, v12);
  // The shell stands pf times as far as the star and is sized by pf below, which keeps it behind
  // the star without making it look smaller.
  PositionAt(shell, v12 * pf);
  PositionAt(FlarePlaneObject, v12 * pf);
  PlaceLights(x, p, pf);

  const double u = SphereUnitScale, base = k * u * RepresentedRadius(x) * BodyScale, obl = c.oblateness[x];
  // Oblateness is the height in percent of the width: 90 draws the second axis at nine tenths of
  // the others.
  Scale(StarObjects.Number(x), 100 * kSolarRadii * base, obl * kSolarRadii * base, 100 * kSolarRadii * base);
  if (HeatHazeOn)
    for (int haze : {StarHeatHazeObjects.Number(0), StarHeatHazeObjects.Number(1)})
      ScaleAll(haze, u * k * 10 * 100 * kSolarRadii * c.radius[x] * BodyScale);
  ShellShape sh = ShellOf(x);
  Scale(shell, sh.A * 90 * pf * base, sh.A * 90 * pf * base, sh.A * sh.z * pf * base);
  // Must follow the plain scaling, because it replaces the scales of star and shell just set.
  if (c.variableType[x] > 0) ScaleStarParts(x, p, pf);
  PlaceParticles(x, p);
  PlaceCorona(x, p);
  // Stores the percent applied, not the one asked for: 2.5 or 275 for a request of 250.
  StarShownSizePercent[x] = p;
  PutBack(kept);
}

// Expects a percent already converted as in PlaceStar. Types other than 1, 4 and 5 keep the scales
// they have.
void ScaleStarParts(int x, float percent, float partFactor) {
  if (x < 0 || x >= kStarCount) return;
  const StarColumns& c = StarCatalog;
  const int type = c.variableType[x];
  if (type != 1 && type != 4 && type != 5) return;
  const double pp = OrbitLineScale != 0 ? percent / OrbitLineScale : 0;
  const double base = pp / 100 * SphereUnitScale * RepresentedRadius(x) * BodyScale, obl = c.oblateness[x];
  const double A = VariableSizeFactor, Bv = PulseEquatorFactor, Cv = PulseDepthFactor;
  const double v = std::fabs(c.variableFactor[x]);
  // The a factors deform the star's three axes and the b factors the shell's. Types 1 and 5 also
  // take cut off the star's height, in final scale units. For type 4 with period 0, v = 0.3 gives
  // the star A, Bv, A and v = 0.7 gives Bv, A, Cv; with another period all stay A.
  double a1 = A, a2 = A, cut = 0, a3 = A, b1 = A, b2 = A, b3 = A;
  if (type == 1 || type == 5) {
    cut = v;
    b1 = b2 = b3 = std::fabs(A);
  } else if (c.variablePeriod[x] == 0 && v <= 0.5) {
    a2 = b2 = Bv;
  } else if (c.variablePeriod[x] == 0) {
    a1 = b1 = Bv;
    a3 = b3 = Cv;
  }
  ShellShape sh = ShellOf(x);
  StarShellObjectNumber = StarShellObjects.Number(x);
  Scale(StarObjects.Number(x), 100 * kSolarRadii * base * a1, obl * kSolarRadii * base * a2 - cut,
        100 * kSolarRadii * base * a3);
  Scale(StarShellObjectNumber, sh.A * 90 * partFactor * base * b1, sh.A * 90 * partFactor * base * b2,
        sh.A * sh.z * partFactor * base * b3);
}
