// The ring shader of ringed planets and moons, the protoplanetary disc and the galactic
// centre's accretion ring: its variant, detail pictures and static constants at load, and every
// frame its light and, with soft shadows, the spheres whose shadows darken it.
#include <cmath>
#include <cstdio>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/atmosphere_common.h"
#include "effects/body_maps.h"
#include "effects/effects.h"
#include "effects/ring_light.h"
#include "effects/state.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "stars/state.h"

using namespace body_maps;
using atmosphere::SetVector;

namespace ring_light {

int SecondLightRow(int host) {
  if (!ValidPlanetRow(host)) return -1;
  const RowRange rows = StarRows(EnteredSystemStar);
  const int next = host + 1;
  // The host may belong to another star, so the next row is tested against both ends of the
  // entered star's range, whose end is excluded. The last row of a system therefore has no second
  // light.
  return next >= rows.first && next < rows.end && ValidPlanetRow(next) ? next : -1;
}

Point HostPosition(int moonRow) {
  const int host = ValidMoonRow(moonRow) ? MoonCatalog.planetRow[moonRow] : -1;
  if (!ValidPlanetRow(host)) return {};
  return {PlanetPosX[host], PlanetPosY[host], PlanetPosZ[host]};
}

Point SecondLightPosition(int moonRow) {
  const int host = ValidMoonRow(moonRow) ? MoonCatalog.planetRow[moonRow] : -1;
  const int second = SecondLightRow(host);
  // Falling back to the host makes both unit vectors in MoonRingFacing equal, so a system without
  // a second light gets the full 1.1.
  if (second < 0) return HostPosition(moonRow);
  return {PlanetPosX[second], PlanetPosY[second], PlanetPosZ[second]};
}

Point Unit(double x, double y, double z) {
  const double l = std::sqrt(x * x + y * y + z * z);
  // Written as !(l > 0) so that a NaN length is caught along with zero; the second test catches an
  // overflow to infinity. The zero vector makes later dot products 0 instead of spreading NaN.
  if (!(l > 0) || !std::isfinite(l)) return {};
  return {x / l, y / l, z / l};
}

double MoonRingFacing(int moonRow) {
  if (!ValidMoonRow(moonRow)) return 1.1;
  const double mx = MoonPosX[moonRow], my = MoonPosY[moonRow], mz = MoonPosZ[moonRow];
  const Point h = HostPosition(moonRow), h2 = SecondLightPosition(moonRow);
  const Point u1 = Unit(mx - h.x, my - h.y, mz - h.z), u2 = Unit(mx - h2.x, my - h2.y, mz - h2.z);
  // Lights 60 degrees apart as seen from the moon give 0.5 + 0.1 = 0.6; at a right angle 0.1 is
  // raised to 0.4. The floor matters because the ring colours are divided by this factor.
  return std::fmax(0.4, u1.x * u2.x + u1.y * u2.y + u1.z * u2.z + 0.1);
}

}  // namespace ring_light

namespace {

constexpr int kGalacticCentre = 9132;
constexpr int kMoonRole = 5;

bool AtGalacticCentre() { return EnteredSystemStar == kGalacticCentre; }

// Both ends are included here, unlike RowRange, whose end lies one past the last row.
bool HasIndex(const ResourceRange& range, int i) { return i >= range.first && i <= range.last; }

struct Variant {
  int pack;
  const char* firstMember;
};
// The order of the tests decides. The galactic centre wins over everything, and a negative n (the
// disc) gets its pack whether or not soft shadows are on. With shadows off, moons and planets
// share one pack; the split by role and system matters only with them on.
Variant ChooseVariant(int n, int role) {
  if (AtGalacticCentre()) return {13035, "dat0001\\bitmap14.bmp"};
  if (n < 0) return {13036, "dat0001\\bitmap17.bmp"};
  if (!SoftShaderShadowsOn) return {13037, "dat0001\\bitmap11.bmp"};
  if (role >= kMoonRole) return {60056, "dat0001\\bitmap17.bmp"};
  if (InSolarSystem()) return {60054, "dat0001\\bitmap17.bmp"};
  return {60055, "dat0001\\bitmap17.bmp"};
}

// The detail pictures: low quality the 512 forms, otherwise the 1024 ones (high quality has no
// pictures of its own and reads the medium ones, as the body maps do).
void LoadDetailPictures() {
  const bool low = LowTextures();
  // A picture already held by the image number is kept, whatever texture quality it was loaded at.
  if (!eng::ImageExists(RingDetailImage))
    LoadPackedMap(low ? 13038 : 13039, low ? "dat0001\\bitmap1.bmp" : "dat0001\\bitmap5.bmp",
                  low ? "dat0001\\Pebbles512-2-plus2-mod1.dds" : "dat0001\\Pebbles1024-2-plus2-mod1.dds", RingDetailImage);
  if (AtGalacticCentre() && !eng::ImageExists(GalacticRingGlowImage))
    LoadPackedMap(low ? 13041 : 13042, "dat0001\\bitmap9.bmp",
                  low ? "dat0001\\Cooled lava-gradient3-bw-br-glow-512.dds"
                      : "dat0001\\Cooled lava-gradient3-bw-br-glow-1024.dds",
                  GalacticRingGlowImage);
}

struct Colour {
  double r = 0, g = 0, b = 0;
};
// Brings the catalogue's 0 to 255 channels to 0 to 1; an invalid row gives black.
Colour PlanetColour(int row) {
  if (!ValidPlanetRow(row)) return {};
  return {PlanetCatalog.colourR[row] / 255.0, PlanetCatalog.colourG[row] / 255.0, PlanetCatalog.colourB[row] / 255.0};
}

int RingEffect(int n) {
  if (AtGalacticCentre()) return GalacticRingEffects.Number(n);
  return RingEffects.Number(n);
}

// The escala of a ring drawn at true size.
void SetTrueSizeScale(int effect) {
  eng::SetEffectConstantFloat(effect, "escala", float(SceneScale / 75000 * LargestSizePercent));
}

// Writes one shadowing sphere and its light under constant names ending in suffix. A negative
// inner skips the radii and penumbra values and writes the vectors alone, for spheres whose radii
// are set elsewhere or already set.
void SetSphere(int effect, const char* suffix, double inner, double outer, double innerRecip, double x, double y,
               double z, const ring_light::Point& light) {
  char name[40];
  // Each call overwrites the same buffer, so a returned name must be used before the next call and
  // two cannot appear in one statement.
  auto named = [&](const char* base) {
    std::snprintf(name, sizeof name, "%s%s", base, suffix);
    return name;
  };
  if (inner >= 0) {
    eng::SetEffectConstantFloat(effect, named("innerRadius"), float(inner));
    eng::SetEffectConstantFloat(effect, named("outerRadius"), float(outer));
    eng::SetEffectConstantFloat(effect, named("innerPenumbraRecip"), float(innerRecip));
    eng::SetEffectConstantFloat(effect, named("outerPenumbraRecip"), 0.5f);
  }
  const double vx = x - light.x, vy = y - light.y, vz = z - light.z;
  // The vector runs from the light to the sphere's centre and is not normalised; its length goes
  // to the shader separately.
  SetVector(effect, named("lightToPlanet"), vx, vy, vz, 0);
  eng::SetEffectConstantFloat(effect, named("lenLightToPlanet"), float(std::sqrt(vx * vx + vy * vy + vz * vz)));
  SetVector(effect, named("lightPosition"), light.x, light.y, light.z, 0);
}

}  // namespace

void LoadRingEffect(int object, int n, int role, int row) {
  // Uses the same galactic-centre test as RingEffect, so the range checked is the one the effect
  // number is taken from.
  if (AtGalacticCentre() ? !HasIndex(GalacticRingEffects, n) : !HasIndex(RingEffects, n)) return;
  const int effect = RingEffect(n);
  RingEffectNumber = effect;
  // The number is freed first because the variant depends on the place entered and the shadow
  // setting, which may have changed since the last load.
  if (eng::EffectExists(effect)) eng::DeleteEffect(effect);
  const Variant v = ChooseVariant(n, role);
  LoadPackedEffect(v.pack, v.firstMember, effect);
  LoadDetailPictures();
  const bool moon = role >= kMoonRole;
  // From here on the catalogue is read by row. An invalid row leaves the effect and pictures
  // loaded, but the object without them.
  if (moon ? !ValidMoonRow(row) : !ValidPlanetRow(row)) return;
  const double r = moon ? MoonCatalog.colourR[row] : PlanetCatalog.colourR[row];
  const double g = moon ? MoonCatalog.colourG[row] : PlanetCatalog.colourG[row];
  const double b = moon ? MoonCatalog.colourB[row] : PlanetCatalog.colourB[row];
  const double omega = moon ? MoonCatalog.perihelionArg[row] : PlanetCatalog.perihelionArg[row];
  const double e = moon ? MoonCatalog.eccentricity[row] : PlanetCatalog.eccentricity[row];
  SetVector(effect, "LightDirection", 0, 0, 0, 0);
  // The small additions keep a zero angle or eccentricity from cancelling the product, though a
  // red channel of 0 still gives 0. With red 255 and eccentricity 0.1, an angle of 200 gives about
  // 5.0 and an angle of 100 about -2.5.
  const double sign = omega > 180 ? 1 : -1;
  eng::SetEffectConstantFloat(effect, "variety", float(sign * (r / 255) * (omega + 0.0001) * (e + 0.0001) / 4));
  SetVector(effect, "SpecularColor", r / 255, g / 255, b / 255, 0);
  eng::SetEffectConstantFloat(effect, "specLevel", 0.5f);
  eng::SetEffectConstantFloat(effect, "specExpon", 2.0f);
  const double a = AmbientLight / 255.0;
  if (!AtGalacticCentre()) SetVector(effect, "ambiColor", a, a, a, 0);
  eng::SetEffectConstantFloat(effect, "object_size", AtGalacticCentre() ? 50.0f : 10.0f);
  eng::TextureObjectStage(object, 1, RingDetailImage);
  if (n < 0) eng::TextureObjectStage(object, 2, DiskGlowImage);
  eng::SetObjectEffect(object, effect);
  // Numbered rings start at 1. The per-frame updates replace this with the true-size scale unless
  // the body is shown enlarged.
  float scale = 1.0f;
  if (AtGalacticCentre()) scale = float(SceneScale * 200);
  else if (n < 0) scale = float(SceneScale * 50);
  eng::SetEffectConstantFloat(effect, "escala", scale);
  const bool otherSystem = !InSolarSystem() && !AtGalacticCentre();
  eng::SetEffectConstantFloat(effect, "self_shadow_factor", n >= 0 && otherSystem ? 0.8f : 1.0f);
  if (n < 0) {
    // The factor falls as the ring type grows and as the star's first planet row lies closer in.
    // Type 2 with a first orbit of 4 gives 1.6 - 0.2 - 0.5 = 0.9. A star without rows takes the
    // same path as an orbit of 0.
    const double t = PlanetCatalog.ringType[row];
    const RowRange rows = StarRows(EnteredSystemStar);
    const double d = rows.end > rows.first ? PlanetCatalog.orbitRadius[rows.first] : 0;
    // A first row at orbit radius 0 would divide by zero: that term is 0.
    const double term = d != 0 && std::isfinite(t / d) ? t / d : 0;
    eng::SetEffectConstantFloat(effect, "Detail_tex_coord_factor", float(1.6 - t / 10 - term));
    eng::SetEffectConstantFloat(effect, "Detail_mix_factor", 1.8f);
  }
}

void UpdateRingEffect(int row, int n, float x, float y, float z) {
  if (!ValidPlanetRow(row) || !HasIndex(RingEffects, n)) return;
  const int effect = RingEffects.Number(n);
  RingEffectNumber = effect;
  const atmosphere::Direction S = atmosphere::StarPosition();
  const float sx = float(S.x), sy = float(S.y), sz = float(S.z);
  // This points from the ring towards the star, the opposite sense to the lightToPlanet vector
  // written by SetSphere.
  SetVector(effect, "LightDirection", sx - x, sy - y, sz - z, 0);
  // The row's own flag: bodies placed enlarged earlier in the pass set the system's.
  const bool enlarged = BodyShownEnlarged[row] != 0;
  if (!enlarged) SetTrueSizeScale(effect);
  if (!SoftShaderShadowsOn) return;
  const ring_light::Point star{sx, sy, sz};
  if (!enlarged) SetSphere(effect, "", BodyObjectRadius[row], BodyObjectRadius[row] * 1.03, 0.5, x, y, z, star);
  const int s0 = EnteredSystemStar;
  if (s0 >= 0 && s0 < kStarCount)
    SetVector(effect, "lightColour", StarCatalog.colourR[s0] / 255.0, StarCatalog.colourG[s0] / 255.0,
              StarCatalog.colourB[s0] / 255.0, 0);
  const Colour c = PlanetColour(row);
  SetVector(effect, "atmoColour", c.r, c.g, c.b, 0);
  // Moon occluders are written only in the solar system, where ChooseVariant picks a pack of its
  // own for planets; elsewhere the planet is the one sphere.
  if (!InSolarSystem() || enlarged) return;
  // The planet is occluder 1, its moon i occluder i + 1.
  const ring_light::Point light = row == 127 && OrbitSizeMode == 0 ? ring_light::Point{sx / 5, sy / 5, sz / 5} : star;
  const int moons = PlanetCatalog.moonCount[row];
  for (int i = 1; i <= moons; ++i) {
    const int m = PlanetCatalog.firstMoon[row] + i - 1;
    // A planet's moons are read as consecutive rows from firstMoon, so the first invalid row ends
    // the list.
    if (!ValidMoonRow(m)) break;
    char name[40], suffix[16];
    // Two numberings meet here: moon 1 writes outerRadius_moon1, but its light vectors end in _2,
    // because the planet is the first occluder.
    std::snprintf(name, sizeof name, "outerRadius_moon%d", i);
    eng::SetEffectConstantFloat(effect, name, MoonObjectRadius[m] * 1.03f);
    std::snprintf(suffix, sizeof suffix, "_%d", i + 1);
    SetSphere(effect, suffix, -1, 0, 0, MoonPosX[m], MoonPosY[m], MoonPosZ[m], light);
  }
}

// For a moon's ring the host planet takes the star's part: its position gives the light direction
// and its catalogue colour the light colour. The row after the host, when there is one, acts as a
// second light.
void UpdateRingEffectForMoon(int n, int m, double x, double y, double z) {
  if (!ValidMoonRow(m) || !HasIndex(RingEffects, n)) return;
  const int effect = RingEffects.Number(n);
  RingEffectNumber = effect;
  const ring_light::Point H = ring_light::HostPosition(m), H2 = ring_light::SecondLightPosition(m);
  SetVector(effect, "LightDirection", H.x - x, H.y - y, H.z - z, 0);
  const bool enlarged = MoonShownEnlarged[m] != 0;
  if (!enlarged) SetTrueSizeScale(effect);
  if (!SoftShaderShadowsOn) return;
  const ring_light::Point u1 = ring_light::Unit(x - H.x, y - H.y, z - H.z);
  const ring_light::Point u2 = ring_light::Unit(x - H2.x, y - H2.y, z - H2.z);
  // The same formula as MoonRingFacing, but from the position passed in rather than the moon
  // position table; a change to one belongs in the other.
  const double f = std::fmax(0.4, u1.x * u2.x + u1.y * u2.y + u1.z * u2.z + 0.1);
  const MoonColumns& mc = MoonCatalog;
  const double a = AmbientLight;
  // Dividing by f brightens the colour as the lights move to opposite sides. Red 200 with ambient
  // 10 gives (125 + 10) / 255 at f = 0.4, but about (45 + 10) / 255 at f = 1.1. The constant
  // without _2 leaves the ambient part out.
  SetVector(effect, "atmoColour_2", (mc.colourR[m] * 0.25 / f + a) / 255, (mc.colourG[m] * 0.25 / f + a) / 255,
            (mc.colourB[m] * 0.25 / f + a) / 255, 0);
  SetVector(effect, "atmoColour", mc.colourR[m] * 0.25 / f / 255, mc.colourG[m] * 0.25 / f / 255,
            mc.colourB[m] * 0.25 / f / 255, 0);
  const double radius = MoonObjectRadius[m];
  // The fifth power makes the inner penumbra value fall steeply: about 0.08 at f = 1.1 and 0.0005
  // at f = 0.4.
  if (!enlarged) SetSphere(effect, "", radius, radius * 1.03, std::pow(f, 5) / 20, x, y, z, H);
  const Colour c = PlanetColour(mc.planetRow[m]);
  SetVector(effect, "lightColour", c.r, c.g, c.b, 0);
  // The same sphere seen from the second light, so its radii are not written again. Without a
  // second light H2 equals H and these vectors repeat the first set.
  if (!enlarged) SetSphere(effect, "_2", -1, 0, 0, x, y, z, H2);
}
