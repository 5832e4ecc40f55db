// The close star's update, every frame while it is in range: its shell turned to its rotation
// axis as seen from the camera, its lights and flattened object, the flames and particle sets
// set up once and animated, the surface oscillation, the glare plane sized by distance, its
// dot, the visibility test and the lens-flare elements on the line through the view centre.
// Scene units about the camera at the origin; angles in degrees.
//
// Contents
//   Shell and axis (stages 1 to 5)
//   First frame for a star (stage 7)
//   Particles, wind and flames (stage 8 a to c)
//   Surface and glare (stage 8 d)
//   Lens flare (stages 9 to 12)
//   UpdateCloseStar
#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/lights.h"
#include "platform/engine/objects.h"
#include "platform/engine/particles.h"
#include "platform/engine/timing.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr double kSolarRadii = 109.12272;
constexpr int kFirstStellarBodyRow = 132;
constexpr int kFlames[2] = {FlameObjectA, FlameObjectB};  // 77700, 77800
constexpr int kStarPointBillboard = MarkerGlowObjects.Number(0);  // 50016
constexpr int kWhiteDisc = 3;  // the A class's pictures are the white ones the colour effects tint
// Below this squared distance the camera is at the star's centre: nothing divides by it.
constexpr double kNearZeroSq = 1e-12;

struct CloseStar {
  int s;
  double x, y, z;
  int sphere, shell;
  float oblateness;
  double radius;  // solar radii (the catalogue's)
};

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
double SinDeg(double a) { return std::sin(a * std::numbers::pi / 180); }
double CosDeg(double a) { return std::cos(a * std::numbers::pi / 180); }

bool IrregularPulse(int s) { return StarCatalog.variablePeriod[s] == 0 && StarCatalog.variableType[s] == 4; }
bool FlatShell(const CloseStar& c) { return c.oblateness < 98.5f || IrregularPulse(c.s); }
void At(int object, const CloseStar& c) { eng::PositionObject(object, float(c.x), float(c.y), float(c.z)); }
void ScaleAll(int object, float k) { eng::ScaleObject(object, k, k, k); }

// The flames' base scales and positions: a star shown at another size percent has its
// flames re-placed at these times the percent, beside nothing but its own scaled sphere.
void ScaleFlame(int k, float x, float y, float z) {
  eng::ScaleObject(kFlames[k], x, y, z);
  float* kept = CloseStarWindObjects.scale[k];
  kept[0] = x, kept[1] = y, kept[2] = z;
}
void KeepFlamePosition(int k) {
  float* kept = CloseStarWindObjects.position[k];
  kept[0] = eng::ObjectPositionX(kFlames[k]);
  kept[1] = eng::ObjectPositionY(kFlames[k]);
  kept[2] = eng::ObjectPositionZ(kFlames[k]);
}

// ---- Shell and axis (stages 1 to 5) ----

// An angle folded into [-90, 90).
float Fold(float a) {
  if (a >= 270) a -= 360;
  if (a >= 90) a -= 180;
  return a;
}

void Roll(int object, bool left, double by) {
  if (left)
    eng::RollObjectLeft(object, float(by));
  else
    eng::RollObjectRight(object, float(by));
}

// The shell rolled so that its ring follows the star's axis; the view vector (unit, towards
// the camera) gives how much each of the sphere's folded x and z angles shows.
void RollShell(const CloseStar& c, float ax, float az, const double view[3]) {
  const double cx = std::fabs(view[0]), cy = std::fabs(view[1]), cz = std::fabs(view[2]);
  const double V = eng::CameraAngleYCur(), w = cy - cz - cx;
  const bool extra = cz + cx <= cy;
  const double Y = c.y;
  if (ax != 0) {
    const double q = Degrees(std::atan2(-c.z, -c.x));
    const bool first = q >= 0 && q <= 90, second = q > 90, third = q <= -90;
    bool left;
    double by;
    if (Y <= 0) {
      left = !first && !third;
      by = first || second ? -ax * cx : ax * cx;
    } else {
      left = first || (!second && !third);
      by = ax * cx;
    }
    Roll(c.shell, left, by);
    if (extra) {
      if (Y <= 0)
        V >= 180 ? Roll(c.shell, true, w * (360 - V)) : Roll(c.shell, false, V * w);
      else
        V >= 180 ? Roll(c.shell, false, w * (180 - V)) : Roll(c.shell, true, w * (V - 180));
    }
  }
  if (az != 0) {
    const double q = Degrees(std::atan2(c.z, c.x));
    const bool left = (q >= 0 && q <= 90) || (q > -90 && q < 0);
    const double by = q >= 0 && q <= 90 ? -az * cz : q > 90 ? az * cz : q <= -90 ? -az * cz : az * cz;
    Roll(c.shell, left, by);
    if (extra) {
      if (Y < 0)
        V >= 180 ? Roll(c.shell, true, w * (270 - V)) : Roll(c.shell, false, w * (V - 90));
      else
        V >= 180 ? Roll(c.shell, false, w * (90 - V)) : Roll(c.shell, true, w * (V - 90));
    }
  }
}

void ShellAndAxis(const CloseStar& c) {
  At(c.shell, c);
  eng::PointObject(c.shell, 0, 0, 0);
  At(FlarePlaneObject, c);
  eng::PointObject(FlarePlaneObject, 0, 0, 0);
  eng::HideObject(FlarePlaneObject);
  const float ax = Fold(eng::ObjectAngleX(c.sphere)), az = Fold(eng::ObjectAngleZ(c.sphere));
  // The sphere's local right axis: where one unit along it takes the sphere, less the star.
  double axis[3] = {1, 0, 0};
  if (const plat::ObjectState* o = plat::Object(c.sphere))
    for (int k = 0; k < 3; ++k) axis[k] = o->rotation.m[0][k];
  const double al = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  const double d = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
  double view[3] = {0, 0, 0};
  if (d > 0) view[0] = -c.x / d, view[1] = -c.y / d, view[2] = -c.z / d;
  if (al > 0) StarAxisVector = {axis[0] / al, axis[1] / al, axis[2] / al};
  StarViewAxisDot = float(StarAxisVector.x * view[0] + StarAxisVector.y * view[1] + StarAxisVector.z * view[2]);

  // Stage 2: the flattened star's two lights along its axis, without the shader.
  if (c.oblateness < 90) {
    const int lights[2] = {StarPointLights.Number(c.s), StarPointLights.Number(c.s + 1)};
    if (EngineStatistic != 0) {
      for (int light : lights) eng::HideLight(light);
    } else {
      const double reach = c.radius * 21824.54 * BodyScale;
      for (int k = 0; k < 2; ++k) {
        const double sign = k == 0 ? 1 : -1;
        eng::PositionLight(lights[k], float(c.x + sign * StarAxisVector.x * reach),
                           float(c.y + sign * StarAxisVector.y * reach), float(c.z + sign * StarAxisVector.z * reach));
        eng::PointLight(lights[k], float(c.x), float(c.y), float(c.z));
      }
    }
  }

  // Stage 3: the shell flattened by how far the axis turns from the view.
  const double r = StarBodyRadius(c.s), k = FlatShell(c) ? 7500 : 115;
  const double unit = k * SphereUnitScale * r * BodyScale;
  const double depth = (std::fabs(double(StarViewAxisDot)) - 1) * (98.5 - c.oblateness) + 90;
  eng::ScaleObject(c.shell, float(90 * unit), float(90 * unit), float(depth * unit));
  RollShell(c, ax, az, view);

  // Stage 5: the flattened object turns with the sphere (and, for a body, by its own spin).
  if (c.oblateness < 90) {
    const int flat = FlattenedStarObjects.Number(c.s);
    if (StarCatalog.multipleCode[c.s] > 0) eng::ShowObject(flat);
    At(flat, c);
    if (!RealStarColours) eng::ScrollObjectTexture(flat, 0.005f, 0);
    eng::RotateObject(flat, eng::ObjectAngleX(c.sphere), eng::ObjectAngleY(c.sphere), eng::ObjectAngleZ(c.sphere));
    const double period = StarCatalog.rotationPeriod[c.s];
    if ((StarBodyLink[c.s] >= 1 || IsListedAsBody(c.s)) && period != 0) {
      const double turn = DayNumber * 360 / period + double(StarCatalog.variableFactor[c.s]);
      if (std::isfinite(turn)) eng::TurnObjectLeft(flat, float(NormalizeAngle(turn)));
    }
  }
}

// ---- First frame for a star (stage 7) ----

void SetUpCloseStar(const CloseStar& c) {
  const float flame = float(SphereUnitScale * kSolarRadii * c.radius * 20 * BodyScale);
  for (int k = 0; k < 2; ++k) ScaleFlame(k, flame, flame, flame);
  if (SolarParticlesOn) SetupParticlesAtLightingRadius(c.s);
  TextureStarGlare(FlareElementObjects.Number(0), c.s);
  CloseStarTracked.star = c.s;
  CloseStarTracked.flag = 1;
  CloseStarActive = 0;
  StarFlareSize1 = StarFlareSize2 = float(c.radius * kSolarRadii * 20 * BodyScale);
  for (int k = 0; k < 2; ++k) {
    At(kFlames[k], c);
    KeepFlamePosition(k);
  }
  if (!RealStarColours) return;
  ShadeStarFlames(EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount ? EnteredSystemStar : c.s);
}

}  // namespace

void SetupParticlesAtLightingRadius(int s) {
  // The particle sizes follow the lighting radius, not the star's own.
  const float radius = StarCatalog.radius[s];
  StarCatalog.radius[s] = LightingRadius;
  ItemCursor = s;
  SetupCloseStarParticles();
  StarCatalog.radius[s] = radius;
  ItemCursor = s;
}

void ShadeStarFlames(int s) {
  const int effects[2] = {StarFlameEffects.Number(EffectDetailLevel), StarFlameMoreEffects.Number(EffectDetailLevel)};
  const int images[2] = {FlameImages.Number(kWhiteDisc), FlameMoreImages.Number(kWhiteDisc)};  // 20017, 20024
  const float scroll[2] = {0.1f, 0.05f};
  for (int k = 0; k < 2; ++k) {
    LoadPackEffect("dat0001\\dat13001.orv", "dat0001\\bitmap2.bmp", effects[k]);
    eng::TextureObject(kFlames[k], images[k]);
    SetStarColourConstant(effects[k], s, 0);
    eng::SetEffectConstantFloat(effects[k], "fade", 0);
    eng::SetEffectConstantFloat(effects[k], "offset_UV", scroll[k]);
    eng::SetObjectEffect(kFlames[k], effects[k]);
  }
}

namespace {

// ---- Particles, wind and flames (stage 8 a to c) ----

bool ScaledUpSystem() { return EnteredSystemStar == 0 && OrbitSizeMode == 2; }
bool WindAttracts(int s) { return GravitatoryParticles && EmitterGravity && StarCatalog.planetCount[s] == 0; }

void StartWindPool(int pool, int s) {
  if (StarWindStarted[pool]) return;
  StarWindStarted[pool] = 1;
  const bool init = ScaledUpSystem();
  if (pool == 0) init ? InitStarWind1(s) : ResetStarWind1();
  if (pool == 1) init ? InitStarWind2(s) : ResetStarWind2();
  if (pool == 2) init ? InitStarWind3(s) : ResetStarWind3();
}

void DeleteRunningWind() {
  void (*const remove[3])() = {DeleteStarWind1, DeleteStarWind2, DeleteStarWind3};
  for (int pool = 0; pool < 3; ++pool)
    if (StarWindStarted[pool]) {
      remove[pool]();
      StarWindStarted[pool] = 0;
    }
}

void AimAlongGlarePlane(int set) {
  eng::SetParticleEmitterDirection(set, eng::ObjectAngleX(FlarePlaneObject) + 90, eng::ObjectAngleY(FlarePlaneObject),
                                   eng::ObjectAngleZ(FlarePlaneObject));
}

// A flattened star blows its jet (set 4) along its own axis; a star listed as a body along
// its orbit plane's normal turned by its spin.
void AimJet(const CloseStar& c) {
  if (c.oblateness >= 90) {
    AimAlongGlarePlane(4);
    return;
  }
  const int p = StarPlanetRow[c.s], m = StarMoonRow[c.s];
  const double(*points)[3] = p > 0 && p < kPlanetRows ? PlanetOrbitPoints[p] : m > 0 && m < kMoonRows ? MoonOrbitPoints[m] : nullptr;
  if (!points) {
    eng::SetParticleEmitterDirection(4, eng::ObjectAngleX(c.sphere), eng::ObjectAngleY(c.sphere),
                                     eng::ObjectAngleZ(c.sphere));
    return;
  }
  auto point = [&](int k) { return plat::Vec3{float(points[k][0]), float(points[k][1]), float(points[k][2])}; };
  const double period = StarCatalog.rotationPeriod[c.s];
  double spin = period != 0 ? DayNumber * 360 / period + double(StarCatalog.variableFactor[c.s]) : 0;
  if (!std::isfinite(spin)) spin = 0;
  const plat::Vec3 e = MatrixToEulerDegrees(BuildBasisFromVector(NormalizeAngle(spin), TriangleNormal(point(0), point(1), point(2))));
  eng::SetParticleEmitterDirection(4, e.x, e.y, e.z);
}

void ParticlesAndWind(const CloseStar& c) {
  if (!SolarParticlesOn) return;
  for (int set = 2; set <= 4; ++set) {
    eng::PositionParticles(set, float(c.x), float(c.y), float(c.z));
    eng::ShowParticles(set);
  }
  for (int f : kFlames) At(f, c);
  StartWindPool(0, c.s);
  StartWindPool(1, c.s);
  MoveStarWind1();
  if (StarParticleLife > 0.9f) {
    StartWindPool(2, c.s);
    MoveStarWind3();
    if (WindAttracts(c.s)) AttractStarWind3();
  } else if (StarWind3Shown) {
    ScaledUpSystem() ? InitStarWind3(c.s) : ResetStarWind3();
    HideStarWind3();
  }
  for (int f : kFlames) eng::ShowObject(f);
  if (StarCatalog.variableType[c.s] != 3) {
    AimJet(c);
    MoveStarWind2();
    if (WindAttracts(c.s)) AttractStarWind2();
  }
  AimAlongGlarePlane(3);
}

void AnimateParticles(const CloseStar& c) {
  if (++FlameCycle > 36000) FlameCycle = 0;
  StarParticleVelocity = float(SinDeg(NormalizeAngle(FlameCycle)) * 4 + StarParticleVelocityBase);
  StarParticleLife += (0 - StarParticleLife) / float(std::fabs(double(StarCatalog.variableFactor[c.s])) * 10 + 1000);
  if (StarParticleLife < 0.8f) {
    eng::SetParticleEmitterDirection(2, float(eng::Random(360)), float(eng::Random(360)), float(eng::Random(360)));
    StarParticleLife = StarParticleLifeBonus + 10;
  }
  StarParticleTimer += (0 - StarParticleTimer) / 1000;
  if (StarParticleTimer < 10) StarParticleTimer = 100;
  StarParticleSize = StarParticleTimer * 5e-6f;
  StarParticleEmission = StarParticleLife < float(ParticleEmissionFloor + 10) || LowObjectQuality ? 0.0f : 1.0f;
  eng::SetParticleVelocity(2, StarParticleVelocity);
  eng::SetParticleLife(2, int(StarParticleLife));
  eng::SetParticleSize(2, StarParticleSize);
  eng::SetParticleEmission(2, StarParticleEmission);
  for (int set : {3, 4}) eng::PositionParticles(set, float(c.x), float(c.y), float(c.z));
  for (int f : kFlames) At(f, c);
}

// Each flame drifts out along its own direction and fades out to be born again at the star
// with new angles and size once it has drifted past a third of its and the sphere's size.
void AnimateFlames(const CloseStar& c) {
  const double placement = StarPlacementScale[c.s] > 0 ? StarPlacementScale[c.s] : 1;
  const double sphere = eng::ObjectSize(c.sphere, 1);
  const int cycle = FlameCycle / 5;
  const double wave[2] = {std::fabs(SinDeg(NormalizeAngle(cycle))), std::fabs(CosDeg(NormalizeAngle(cycle)))};
  const float flare[2] = {StarFlareSize2, StarFlareSize1};
  const float scroll[2] = {0.01f, 0.005f};
  const int effects[2] = {StarFlameEffects.Number(EffectDetailLevel), StarFlameMoreEffects.Number(EffectDetailLevel)};
  for (int k = 0; k < 2; ++k) {
    const int f = kFlames[k];
    const double size = eng::ObjectSize(f, 1);
    const double drift = wave[k] * (FlameDriftFactor[k] * size + sphere / 2) * 100 / placement;
    FlameOffset[k] = float(drift);
    At(f, c);
    eng::RotateObject(f, float(FlameAngles[0]), float(FlameAngles[1]), float(FlameAngles[2]));
    eng::MoveObject(f, float(drift));
    if (size / 3 + sphere / 3 > drift) {
      if (FlameFade[k] > 0) --FlameFade[k];
      if (FlameFade[k] <= 0) {
        eng::HideObject(f);
        At(f, c);
        for (int32_t& a : FlameAngles) a = eng::Random(360);
        const int whole = int(std::fmin(sphere, 2e9));
        auto axis = [&](double divisor) {
          return float((eng::Random(whole) / divisor + flare[k]) * SphereUnitScale * 100 / placement);
        };
        const float sx = axis(10), sy = axis(10), sz = axis(k == 0 ? 100 : 10);
        ScaleFlame(k, sx, sy, sz);
      }
    } else {
      if (FlameFade[k] < 100) ++FlameFade[k];
      eng::ShowObject(f);
    }
    if (RealStarColours) eng::SetEffectConstantFloat(effects[k], "fade", FlameFade[k] / 100.0f);
    if (!RealStarColours) eng::ScrollObjectTexture(f, scroll[k], 0);
    KeepFlamePosition(k);
  }
}

// ---- Surface and glare (stage 8 d) ----

bool VariableOrBody(int s) { return StarCatalog.variableType[s] >= 1 || IsListedAsBody(s); }

// Half the sphere's size in whole units (measured from its mesh when that is 0).
double SurfaceRadius(int sphere) {
  double S = std::trunc(eng::ObjectSizeX(sphere, 1) / 2);
  if (S < 0.01) S = std::trunc(MeasureBodyRadius(sphere));
  return S;
}

// The glare factor grows steeply as the camera nears the surface; never below 1, and the last
// value kept while the camera is at the star's centre.
void RecomputeGlare(const CloseStar& c, double S) {
  const double D = StarDistanceSq[c.s];
  if (!(D > kNearZeroSq)) return;
  double g;
  if (VariableOrBody(c.s)) {
    g = (4 * S) * (4 * S) / D * 7;
    static const double steps[5][2] = {{1.22, 0.00015}, {1.11, 0.0001}, {1.08, 0.0002}, {1.05, 0.0006}, {1.03, 0.003}};
    for (const auto& kw : steps) {
      const double r2 = (kw[0] * S) * (kw[0] * S);
      if (r2 > D) g += (r2 - D) * kw[1];
    }
  } else {
    auto R = [&](double k) { return c.radius * k * BodyScale * kSolarRadii; };
    g = R(115) * R(115) / D;
    static const double steps[4][2] = {{115, 0.001}, {103, 0.005}, {102, 0.004}, {101, 0.005}};
    for (const auto& kw : steps) {
      const double r2 = R(kw[0]) * R(kw[0]);
      if (r2 > D) g += (r2 - D) * kw[1];
    }
  }
  if (!std::isfinite(g)) return;
  GlareFactor = float(std::max(g, 1.0));
}

void ScaleGlarePlane(const CloseStar& c, double S) {
  const double K = SphereUnitScale, dot = std::fabs(double(StarViewAxisDot));
  double X, Z;
  if (VariableOrBody(c.s)) {
    X = GlareFactor * K * S;
    Z = c.oblateness < 98.5f ? (dot - 1) * X : X;
  } else {
    const double unit = K * 7500 * StarBodyRadius(c.s) * BodyScale;
    X = (GlareFactor + 20) * unit;
    Z = c.oblateness < 98.5f ? ((dot - 1) * (98.5 - c.oblateness) + GlareFactor + 20) * unit : X;
  }
  if (std::isfinite(X) && std::isfinite(Z)) eng::ScaleObject(FlarePlaneObject, float(X), float(X), float(Z));
}

void Oscillate(const CloseStar& c) {
  if (!StarSurfaceOscillationOn) return;
  const int link = StarBodyLink[c.s];
  const bool model = link >= 1 && link < kMoonRows && c.oblateness >= 90 && VariableOrBody(c.s);
  if (model) {
    const int cls = ColourClassOf(MoonCatalog.colourClass[link]);
    OscillateStarModelMesh(c.sphere, MoonCatalog.radius[link], ClassReferenceRadius[cls]);
  } else {
    const int cls = StarCatalog.colourClass[c.s];
    // A class outside 1 to 7 has no reference radius: the surface stays still.
    OscillateStarMesh(c.sphere, float(c.radius), cls >= 1 && cls <= 7 ? ClassReferenceRadius[cls] : 0.0f);
  }
}

void SurfaceAndGlare(const CloseStar& c) {
  const double S = VariableOrBody(c.s) ? SurfaceRadius(c.sphere) : 0;
  const float size = StarApparentSize[c.s];
  if (c.radius > 0 && 300 / c.radius + 15 < size) {
    Oscillate(c);
    if (size > 1900) {
      TextureShellVariant(FlarePlaneObject, c.s, HasStellarBodies[c.s] && LensFlareOn);
      At(FlarePlaneObject, c);
      ScaleGlarePlane(c, S);
      eng::PointObject(FlarePlaneObject, 0, 0, 0);
      RecomputeGlare(c, S);
      eng::ShowObject(FlarePlaneObject);
      return;
    }
    if (GlareFactor > 0) ScaleGlarePlane(c, S);
  }
  if (GlareFactor > 1) {
    eng::ShowObject(FlarePlaneObject);
    RecomputeGlare(c, S);
  } else {
    eng::HideObject(FlarePlaneObject);
  }
}

// ---- Lens flare (stages 9 to 12) ----

bool HasOuterBodies(int s) {
  return StarCatalog.planetCount[s] > 0 && StarCatalog.firstPlanet[s] >= kFirstStellarBodyRow;
}

bool CameraSitsOn(int s) {
  const bool orbiting = SelectedObject.kind == kTargetStar && SelectedObject.index == s && CameraMode == 2 &&
                        ArrivedTarget == s && !HasOuterBodies(s);
  return orbiting || CameraOnStarBody;
}

void CountElements(int s) {
  if (!CameraSitsOn(s)) {
    LensFlareElementCount = 15;
    return;
  }
  for (int object = FlareTempObjects.Number(0); object <= FlareElementObjects.Number(0) + LensFlareElementCount; ++object)
    if (eng::ObjectExists(object)) eng::HideObject(object);
  LensFlareElementCount = 1;
}

int ElementCount() { return std::clamp(LensFlareElementCount, 0, 15); }

// Elements 2 .. count shrink towards 0 along the flare line, hidden below a scale of 0.1.
void ShrinkElements(int x, int y) {
  for (int k = 2; k <= ElementCount(); ++k) {
    const int object = FlareElementObjects.Number(k - 1);
    float& scale = FlareElementScale[k - 1];
    scale += (0 - scale) / 5;
    if (scale < 0.1f) {
      eng::HideObject(object);
    } else {
      PlaceFlareElement(object, x, y, LensFlareElements[k - 1].distanceFactor);
      ScaleAll(object, scale);
    }
  }
}

void GrowElements(int x, int y) {
  for (int k = 2; k <= ElementCount(); ++k) {
    const int object = FlareElementObjects.Number(k - 1);
    const LensFlareElement& e = LensFlareElements[k - 1];
    PlaceFlareElement(object, x, y, e.distanceFactor);
    eng::ShowObject(object);
    float& scale = FlareElementScale[k - 1];
    scale += (float(e.size) / 30.0f - scale) / 5;
    ScaleAll(object, scale);
  }
}

void StarDisc(int x, int y) {
  const int disc = FlareElementObjects.Number(0);
  PlaceAtScreenPoint(disc, x, y, 7.0f);
  if (StarFlaresOn) eng::ShowObject(disc);
}

// Behind a body of its system the star is hidden whatever last frame's pixel showed (its own
// glare, drawn over the body, would read as the star): its glare disc, point billboard and
// glow sprites go as well, since they are drawn over everything.
void HiddenByBody(const CloseStar& c, int x, int y) {
  StarVisibilityRatio = 0;
  ShrinkElements(x, y);
  eng::HideObject(FlareElementObjects.Number(0));
  if (CloseStarActive == 1 && !HasStellarBodies[c.s]) TextureShellVariant(c.shell, c.s, false);
  CloseStarActive = 0;
  eng::HideObject(kStarPointBillboard);
  FreeStarGlow(c.s);
}

void LensFlare(const CloseStar& c) {
  const int s = c.s;
  const int x = int(StarScreenX[s]), y = int(StarScreenY[s]);
  if (SceneGlowLevel < 1) PlotCloseStarDot(s, x, y, true);
  MeasureStarVisibility(s, x, y, !CameraOnStarBody);
  if (HidingBodies.count > 0 && BodyHidesPoint(c.x, c.y, c.z)) {
    HiddenByBody(c, x, y);
    return;
  }
  if (StarVisibilityRatio < 0.7f) {
    ShrinkElements(x, y);
    StarDisc(x, y);
    if (CloseStarActive == 1 && !HasStellarBodies[s]) TextureShellVariant(c.shell, s, false);
    CloseStarActive = 0;
  } else {
    const bool offCentre = std::abs(x - ViewCentreX) > 2 || std::abs(y - ViewCentreY) > 2;
    if (LensFlareOn && offCentre && ElementCount() >= 2)
      GrowElements(x, y);
    else
      ShrinkElements(x, y);
    if (CloseStarActive == 0) {
      if (!HasStellarBodies[s] && LensFlareOn) TextureShellVariant(c.shell, s, true);
      CloseStarActive = 1;
    }
    StarDisc(x, y);
  }
  PlaceAtScreenPoint(kStarPointBillboard, x, y, 7.0f);
  eng::ShowObject(kStarPointBillboard);
  ItemCursor = s;
  UpdateStarGlow(FlareElementObjects.Number(0));
}

// Without flare effects only the star-point billboard shows, and the magnitude is measured here.
void PlainStarPoint(const CloseStar& c) {
  const int s = c.s;
  if (eng::ObjectInScreen(c.sphere)) {
    PlaceAtScreenPoint(kStarPointBillboard, int(StarScreenX[s]), int(StarScreenY[s]), 7.0f);
    eng::ShowObject(kStarPointBillboard);
  } else {
    eng::HideObject(kStarPointBillboard);
  }
  if (BrightnessCompensationOn) return;
  if (StarCatalog.variableType[s] > 0) ApplyVariableToMagnitude();
  const double D = StarDistanceSq[s];
  StarApparentMagnitude[s] = D > kNearZeroSq && SceneScale > 0
                                 ? StarAbsoluteMagnitude[s] + 5 * (std::log10(std::sqrt(D) / (SceneScale * 63240) / 3.2616) - 1)
                                 : 99;
}

}  // namespace

// ---- UpdateCloseStar ----

void UpdateCloseStar() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  const StarColumns& cat = StarCatalog;
  const CloseStar c{s, cat.x[s], cat.y[s], cat.z[s], StarObjects.Number(s), StarShellObject(s), cat.oblateness[s],
                    cat.radius[s]};
  ShellAndAxis(c);
  StarDistanceSq[s] = c.x * c.x + c.y * c.y + c.z * c.z;
  if (!CloseStarTracked.flag || CloseStarTracked.star != s) SetUpCloseStar(c);
  if (StarApparentSize[s] > 20) {
    ParticlesAndWind(c);
    AnimateParticles(c);
    AnimateFlames(c);
    SurfaceAndGlare(c);
  } else {
    for (int f : kFlames) eng::HideObject(f);
    DeleteRunningWind();
  }
  ItemCursor = s;
  CountElements(s);
  if (FlareEffectsOff) {
    PlainStarPoint(c);
    return;
  }
  if (StarOnScreen[s] > 0) {
    LensFlare(c);
    return;
  }
  for (int k = 0; k < ElementCount(); ++k) eng::HideObject(FlareElementObjects.Number(k));
  eng::HideObject(kStarPointBillboard);
  FreeStarGlow(s);
}
