// The atmosphere helpers both planet loaders and their per-frame updates use.
#include "effects/atmosphere_common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/state.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "stars/state.h"

using namespace body_maps;

namespace atmosphere {

namespace {

constexpr int kSphereRows = 100;
// SetMoonShadows gathers the product in the first matrix and builds each further factor in the
// second. Both are overwritten for every moon, so neither keeps a value between calls.
constexpr int kWorkMatrix = 999, kSecondMatrix = 995;
constexpr int kAxisVector = 11;
// The moon-shadow picture is clear from 0.3 of its width off its centre (a soft disc); 0.36
// leaves room for its filtering, also of a smaller copy at a lower texture quality.
constexpr double kShadowPictureClear = 0.36;

void EnsureMatrix(int m) {
  if (!eng::MatrixExists(m)) eng::MakeMatrix4(m);
}

}  // namespace

// ---- Loading ----

void NoteMissing(int number) {
  // A second missing resource overwrites the number of the first, so after CheckEffects the last
  // missing effect is the one reported. The flag is raised here and not lowered.
  VideoMemoryLow = 1;
  VideoMemoryReading = number;
}

void CheckEffects(int n, int count) {
  for (int k = 0; k < count; ++k) {
    const int effect = BodyShaderEffects.Number(6 * n + k);
    if (!eng::EffectExists(effect)) NoteMissing(effect);
  }
}

void LoadMoonShadowImage() {
  if (!eng::ImageExists(MoonShadowImage))
    LoadPackedMap(kMoonShadowPack, "dat0001\\bitmap13.bmp", "dat0001\\MoonShadow.dds", MoonShadowImage);
}

// Spheres left from an earlier load of the same body are deleted first, so a reload can reuse
// their numbers. Sizes are diameters: inner 100, outer 110 and skyFactor 1 give 200 for the ground
// and -220 for the sky.
void MakeSpheres(int n, float inner, float outer, float skyFactor, float at, float skyPercent,
                 float innerSkyFactor) {
  const int sky = SkyShell(n), ground = GroundSphereObject(n), innerSky = InnerSkyShell(n);
  for (int o : {sky, ground, innerSky})
    if (eng::ObjectExists(o)) eng::DeleteObject(o);
  eng::MakeObjectSphere(sky, -2 * outer * skyFactor, kSphereRows, kSphereRows);
  eng::MakeObjectSphere(ground, 2 * inner, kSphereRows, kSphereRows);
  eng::MakeObjectSphere(innerSky, -2 * outer * innerSkyFactor, kSphereRows, kSphereRows);
  for (int o : {sky, ground, innerSky}) eng::PositionObject(o, at, at, at);
  // The quarter turn is fixed into the pivot because PlaceSpheres later sets the shells' rotation
  // by pointing them, which would otherwise replace it.
  for (int o : {innerSky, sky}) {
    eng::RotateObject(o, 90, 0, 0);
    eng::FixObjectPivot(o);
  }
  if (skyPercent > 0) eng::ScaleObject(sky, skyPercent, skyPercent, skyPercent);
  eng::SetObjectTransparency(sky, 2);
  eng::SetObjectTransparency(innerSky, 2);
  eng::HideObject(ground);
  eng::ExcludeObject(ground);
}

// Offset 0, the planet's own effect, is not loaded here, while CheckEffects starts at that offset.
// A count of 4 therefore covers the planet's effect and these three.
void LoadShellEffects(int n) {
  LoadPackedEffects(kShellEffectPack, "dat0001\\media14.png",
                    {BodyShaderEffects.Number(6 * n + 1), BodyShaderEffects.Number(6 * n + 2),
                     BodyShaderEffects.Number(6 * n + 3)});
}

// ---- Constants ----

float InnerDivOuter(float inner, float outer) { return outer > 0 ? inner / outer : 0; }
float OuterDivInner(float inner, float outer) { return inner > 0 ? outer / inner : 0; }

// With inner 100 and outer 110 the ratio is about 0.909, outDivOutSubIn is 11 and
// oneSubInnerDivOuter about 0.091. An outer radius of 0 gives ratio 0, so the last constant
// becomes 1.
void SetRadiusGroup(int effect, float inner, float outer, bool radii) {
  if (radii) {
    eng::SetEffectConstantFloat(effect, "innerRadius", inner);
    eng::SetEffectConstantFloat(effect, "outerRadius", outer);
  }
  // These two belong together: the second is the reciprocal of the first, so a change of one needs
  // the other.
  eng::SetEffectConstantInteger(effect, "samples", 10);
  eng::SetEffectConstantFloat(effect, "oneDivSamples", 0.1f);
  const float ratio = InnerDivOuter(inner, outer);
  eng::SetEffectConstantFloat(effect, "innerDivOuter", ratio);
  eng::SetEffectConstantFloat(effect, "outDivOutSubIn", outer > inner ? outer / (outer - inner) : 0);
  eng::SetEffectConstantFloat(effect, "oneSubInnerDivOuter", 1 - ratio);
}

// Inner 100 and outer 110 give a thin part of about 0.091 and a result near 3.10; the thinner the
// air, the closer the result comes to pi.
float NormalToDepth(float inner, float outer) {
  const double thin = 1 - double(InnerDivOuter(inner, outer));
  // Both tests are needed: an outer radius of 0 gives ratio 0 and a thin part of 1, which passes
  // the first and is stopped by the second. The negated form also turns NaN into 0.
  if (!(thin > 0) || !(outer > inner)) return 0;
  return float(std::sin(thin * std::numbers::pi) / thin);
}

// Vector 23 is shared scratch space, overwritten by each call, and the doubles are narrowed to
// float on the way.
void SetVector(int effect, const char* name, double x, double y, double z, double w) {
  eng::SetVector4(23, float(x), float(y), float(z), float(w));
  eng::SetEffectConstantVector(effect, name, 23);
}

// A star index out of range yields the origin, so the distances and directions worked out from it
// are then measured from there.
Direction StarPosition() {
  const int s = EnteredSystemStar;
  if (s < 0 || s >= kStarCount) return {};
  return {StarCatalog.x[s], StarCatalog.y[s], StarCatalog.z[s]};
}

Direction LightFromStar(double px, double py, double pz) {
  const Direction star = StarPosition();
  const double dx = px - star.x, dy = py - star.y, dz = pz - star.z;
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Coinciding, infinite or NaN positions end here with a zero vector, before the division.
  // Otherwise a star at the origin and a planet at (3, 0, 4) give (0.6, 0, 0.8).
  if (!(length > 0) || !std::isfinite(length)) return {};
  return {dx / length, dy / length, dz / length};
}

void SetScatterConstants(int n, int row, float inner, float outer, float power) {
  const int planet = BodyEffect(n);
  const double px = PlanetPosX[row], py = PlanetPosY[row], pz = PlanetPosZ[row];
  const Direction light = LightFromStar(px, py, pz);
  // The flag changes just the order of the two particle calls, not their values.
  auto group = [&](int effect, bool densityFirst) {
    SetRadiusGroup(effect, inner, outer, true);
    const float density = effect == planet && row == 125 ? 0.25f : 0.3f;
    if (densityFirst) eng::SetEffectConstantFloat(effect, "particleDensity", density);
    eng::SetEffectConstantFloat(effect, "particlePower", power);
    if (!densityFirst) eng::SetEffectConstantFloat(effect, "particleDensity", density);
    SetVector(effect, "planetPosition", px, py, pz, 0);
    // Half length at load; BeginTrueSizeUpdate overwrites it with the full unit vector while the
    // body is scaled.
    SetVector(effect, "lightDirection", 0.5 * light.x, 0.5 * light.y, 0.5 * light.z, 0);
  };
  for (int effect : {SkyEffect(n), GroundSphereEffect(n), InnerSkyEffect(n)}) group(effect, true);
  group(planet, false);
  // This has to come after the groups: it replaces the density of 0.3 they wrote on both sky
  // shells, while the ground sphere keeps its own.
  SetScatterFinish(n, inner, outer);
}

void SetScatterFinish(int n, float inner, float outer) {
  const int planet = BodyEffect(n);
  for (int effect : {SkyEffect(n), InnerSkyEffect(n)}) {
    eng::SetEffectConstantFloat(effect, "particleDensity", 0.06f);
    eng::SetEffectConstantFloat(effect, "depthMul", 2.0f);
  }
  eng::SetEffectConstantFloat(InnerSkyEffect(n), "maxSkyAlpha", 0.8f);
  for (int effect : {planet, GroundSphereEffect(n)})
    eng::SetEffectConstantFloat(effect, "outerDivInner", OuterDivInner(inner, outer));
  // A starting value, as is the sky's scale1 below: SetEnlargedDepth rewrites both for a body
  // shown enlarged.
  eng::SetEffectConstantFloat(planet, "normalToDepth", NormalToDepth(inner, outer));
  eng::SetEffectConstantFloat(SkyEffect(n), "scale1", 1);
  eng::SetEffectConstantFloat(planet, "scale1", 2);
  const double a = AmbientLight / 255.0;
  SetVector(planet, "ambiColor", a, a, a, 0);
}

// Each resource is tested before deletion, so a partly loaded set, or a second call, passes
// through without deleting a number that does not exist.
void DeleteAtmosphereSet(int n) {
  for (int k = 0; k < 3; ++k) {
    const int object = BodyEffectObjects.Number(6 * n + k), image = BodyEffectImages.Number(6 * n + k);
    if (eng::ObjectExists(object)) eng::DeleteObject(object);
    if (eng::ImageExists(image)) eng::DeleteImage(image);
  }
  for (int k = 0; k < 4; ++k)
    if (eng::EffectExists(BodyShaderEffects.Number(6 * n + k))) eng::DeleteEffect(BodyShaderEffects.Number(6 * n + k));
}

// ---- Per frame ----

bool MoonShadowReaches(int matrix, double cx, double cy, double cz, double radius) {
  const plat::Mat4* m = plat::Matrix(matrix);
  if (!m) return true;
  // The programs take the picture's place as (x, y, z, 1) times the matrix and read it from
  // the first two.
  const double u = cx * m->m[0][0] + cy * m->m[1][0] + cz * m->m[2][0] + m->m[3][0] - 0.5;
  // The third column is ignored, since depth has no place in the picture. Taking off 0.5 puts the
  // picture's centre at zero, so the length of (u, v) is the distance from it.
  const double v = cx * m->m[0][1] + cy * m->m[1][1] + cz * m->m[2][1] + m->m[3][1] - 0.5;
  // The largest stretch of the linear part: the larger eigenvalue of its 2 x 2 Gram matrix.
  double a = 0, b = 0, c = 0;
  // a and c are the squared lengths of the two columns used, and b is their dot product.
  for (int r = 0; r < 3; ++r) {
    a += double(m->m[r][0]) * m->m[r][0];
    b += double(m->m[r][0]) * m->m[r][1];
    c += double(m->m[r][1]) * m->m[r][1];
  }
  // Perpendicular columns of equal length 0.25 give a = c = 0.0625 and b = 0, hence a stretch of
  // 0.25.
  const double stretch = std::sqrt(0.5 * (a + c) + std::hypot(0.5 * (a - c), b));
  // With stretch 0.25 a ball of radius 2 spans 0.5 around its centre. A centre 0.9 away comes as
  // near as 0.4 and is missed; one 0.8 away comes to 0.3 and is reached.
  const double nearest = std::hypot(u, v) - radius * stretch;
  return !(nearest >= kShadowPictureClear);
}

// Every doubtful case answers true, which keeps the shadow: an invalid row, no object with a size,
// or no body object to compare with.
bool MoonShadowFallsOnPlanet(int matrix, int row, double s) {
  if (!ValidPlanetRow(row)) return true;
  double radius = 0;
  for (int o : {PlanetBodyObject(row), PlanetLayerObject(row)})
    if (eng::ObjectExists(o)) radius = std::max(radius, double(eng::ObjectSizeActual(o, 1)));
  if (!(radius > 0)) return true;
  // Concentric bodies, and a scale one frame old, stay inside the margin.
  radius *= 1.05;
  const int body = PlanetBodyObject(row);
  // The scaled catalogue position and the object's own position may differ, so reaching either one
  // is enough.
  return MoonShadowReaches(matrix, PlanetPosX[row] * s, PlanetPosY[row] * s, PlanetPosZ[row] * s, radius) ||
         !eng::ObjectExists(body) ||
         MoonShadowReaches(matrix, eng::ObjectPositionX(body), eng::ObjectPositionY(body), eng::ObjectPositionZ(body),
                           radius);
}

void SetMoonShadows(int effect, int row, double s, double (*f)(int row, int moonRow)) {
  if (!ValidPlanetRow(row)) return;
  EnsureMatrix(kWorkMatrix);
  EnsureMatrix(kSecondMatrix);
  const Direction star = StarPosition();
  const double px = PlanetPosX[row], py = PlanetPosY[row], pz = PlanetPosZ[row];
  const double dP = std::hypot(px - star.x, py - star.y, pz - star.z);
  const int moons = std::min(PlanetCatalog.moonCount[row], kMaxShadowMoons);
  for (int i = 1; i <= moons; ++i) {
    const int mr = PlanetCatalog.firstMoon[row] + i - 1;
    // Stopping here leaves the matrices of the remaining moons on the effect unchanged.
    if (!ValidMoonRow(mr)) break;
    const double mx = MoonPosX[mr], my = MoonPosY[mr], mz = MoonPosZ[mr];
    const double dM = std::hypot(mx - star.x, my - star.y, mz - star.z);
    const double radius = MoonObjectRadius[mr];
    // A moon farther from the star than the planet cannot shade it. The radius test also protects
    // the division for the picture's scale below.
    if (dM < dP && radius > 0) {
      const double k = f(row, mr);
      // The moon's place is moved to the origin, shifted by k times the star's position; the turn
      // and scale that follow act about that point, so the order of the products matters.
      eng::TranslateMatrix(kWorkMatrix, float((k * star.x - mx) * s), float((k * star.y - my) * s),
                           float((k * star.z - mz) * s));
      const float* normal = PlanetOrbitNormal[row];
      eng::SetVector3(kAxisVector, -normal[0], -normal[1], -normal[2]);
      const float turn = -eng::ATan2Deg(float(mx - star.x), float(mz - star.z));
      eng::BuildRotationAxisMatrix(kSecondMatrix, kAxisVector, float(turn * std::numbers::pi / 180));
      eng::MultiplyMatrix(kWorkMatrix, kWorkMatrix, kSecondMatrix);
      // The moon's diameter takes half of the picture: radius 1 at s = 1 gives 0.25, which puts
      // the limb 0.25 from the centre.
      const float across = float(0.5 / (2 * radius * s));
      // Zero on the third axis flattens depth, so the shadow has the same width however far behind
      // the moon it falls.
      eng::ScaleMatrix(kSecondMatrix, across, across, 0);
      eng::MultiplyMatrix(kWorkMatrix, kWorkMatrix, kSecondMatrix);
      eng::TranslateMatrix(kSecondMatrix, 0.5f, 0.5f, 0);
      eng::MultiplyMatrix(kWorkMatrix, kWorkMatrix, kSecondMatrix);
    }
    // The first test must come first: when it holds, the work matrix was not built for this moon
    // and must not be measured.
    if (!(dM < dP && radius > 0) || !MoonShadowFallsOnPlanet(kWorkMatrix, row, s)) {
      // The matrix is still sent for a moon without a shadow, so that it replaces the one from an
      // earlier frame.
      const float far = float(SceneScale * 10000);
      eng::TranslateMatrix(kWorkMatrix, far, far, far);
    }
    char name[32];
    if (i == 1)
      std::snprintf(name, sizeof name, "moonInvProjection");
    else
      std::snprintf(name, sizeof name, "moonInvProjection_%d", i);
    eng::SetEffectConstantMatrix(effect, name, kWorkMatrix);
  }
}

// The planet's position and squared distance are read from shared arrays, so they must be up to
// date before the call. When scaled stays false, the effects keep the constants they had.
TrueSizeFrame BeginTrueSizeUpdate(int n, int row) {
  TrueSizeFrame f;
  f.inner = AtmosphereRadii.inner[n], f.outer = AtmosphereRadii.outer[n];
  f.px = PlanetPosX[row], f.py = PlanetPosY[row], f.pz = PlanetPosZ[row];
  f.d = std::sqrt(PlanetDistanceSq[row]), f.a = f.d - f.inner;
  // Floored at the near range: a camera at the centre would divide by zero.
  const double reach = std::max(f.d, double(std::max(CameraNearRange, 1e-6f)));
  f.ratio = PlanetCatalog.radius[row] * 10000 * BodyScale * 100 * 11.20891 * 100 / reach;
  // A ratio of 200 gives k = 2.2, and the position is then divided by 2.2. The k > 0 test below
  // guards that division, for instance for a catalogue radius of 0.
  f.k = f.ratio / 100 * 1.1;
  f.light = LightFromStar(f.px, f.py, f.pz);
  f.scaled = !BodyShownEnlarged[row] && f.k > 0;
  if (f.scaled)
    for (int e = 0; e < 4; ++e) {
      const int effect = BodyShaderEffects.Number(6 * n + e);
      SetVector(effect, "planetPosition", f.px / f.k, f.py / f.k, f.pz / f.k, 0);
      SetVector(effect, "lightDirection", f.light.x, f.light.y, f.light.z, 0);
    }
  return f;
}

void PlaceSpheres(int n, double px, double py, double pz) {
  for (int o : {SkyShell(n), GroundSphereObject(n), InnerSkyShell(n)}) eng::PositionObject(o, float(px), float(py), float(pz));
  // Pointing follows the move, because the direction to the origin depends on where the shell
  // stands.
  eng::PointObject(InnerSkyShell(n), 0, 0, 0);
  eng::PointObject(SkyShell(n), 0, 0, 0);
}

bool CameraInAir(int n, int row, double altitude, float inner, float outer) {
  const int s = EnteredSystemStar;
  const double starDistance = s >= 0 && s < kStarCount ? std::sqrt(StarDistanceSq[s]) : 0;
  const double radius = BodyObjectRadius[row];
  // The reach is positive when the star is nearer than it is to the body, and negative on the far
  // side, where the level clamps to 0. Without a radius, NaN leaves the level alone.
  const double reach = radius > 0 ? (StarDistanceOfBody[row] - starDistance) / radius : NAN;
  return CameraInAirWithReach(n, altitude, inner, outer, reach);
}

bool CameraInAirWithReach(int n, double altitude, float inner, float outer, double reach) {
  const int innerSky = InnerSkyShell(n);
  const double thickness = double(outer) - inner;
  // The negated test sends a NaN altitude outside too. InsideAtmosphere is not cleared here, so a
  // body the camera is outside of does not undo what another body set.
  if (!(altitude <= thickness)) {
    eng::ExcludeObject(innerSky);
    return false;
  }
  eng::IncludeObject(innerSky);
  eng::GhostObjectOn(innerSky);
  if (BrightnessCompensationOn && thickness > 0 && !std::isnan(reach)) {
    // Altitude 5 in air 10 thick with reach 0.5 gives 2 x 0.5 x 0.5 = 0.5. An infinite level
    // becomes 0 rather than 1.
    const double level = 2 * (1 - altitude / thickness) * reach;
    InsideAtmosphereFactor = float(std::clamp(std::isfinite(level) ? level : 0.0, 0.0, 1.0));
  }
  InsideAtmosphere = 1;
  return true;
}

void AdjustNearRange(double altitude) {
  if (altitude < 1.0) {
    // The absolute value keeps the range positive below the surface: altitudes 0.25 and -0.25 both
    // give 1.5, and 0 gives 0.5.
    CameraNearRange = float(std::fabs(altitude) * 4 + 0.5);
    eng::SetCameraRangeCur(CameraNearRange, CameraFarRange);
  } else if (CameraNearRange < NormalNearRange && !InsideAtmosphere) {
    // Restoring depends on InsideAtmosphere, so the air tests of the pass have to run before this.
    CameraNearRange = NormalNearRange;
    eng::SetCameraRangeCur(CameraNearRange, CameraFarRange);
  }
}

void SetEnlargedDepth(int n, float inner, float outer, double a, double s) {
  const int planet = BodyEffect(n);
  // The altitude below which the depth is strengthened; without a system scale it is 0, and any
  // positive altitude takes the far branch.
  const double T = SystemScale[0] > 0 ? SceneScale * 10 / SystemScale[0] : 0;
  const double depth = NormalToDepth(inner, outer);
  if (a <= T) {
    // The scale can only shrink while the camera stays below the threshold, whereas the altitude
    // follows the current one, floored so that the division stays finite. At a = T a first visit
    // gives depth / s, the same as the far branch; at T / 2 it doubles.
    AtmosphereRadii.minScale[n] = float(std::min(double(AtmosphereRadii.minScale[n]), s));
    AtmosphereRadii.nearAltitude[n] = float(std::max(a, 1e-8));
    eng::SetEffectConstantFloat(planet, "normalToDepth",
                                float(depth * T / AtmosphereRadii.nearAltitude[n] / AtmosphereRadii.minScale[n]));
  } else {
    eng::SetEffectConstantFloat(planet, "normalToDepth", float(depth / s));
    // The large values make the next approach start afresh, since any ordinary scale is smaller.
    AtmosphereRadii.minScale[n] = AtmosphereRadii.nearAltitude[n] = 9999999.0f;
  }
  // s = 1 gives 1, the value set at load, and s = 3 gives 0.5.
  eng::SetEffectConstantFloat(SkyEffect(n), "scale1", float(2 / (s + 1)));
}

}  // namespace atmosphere
