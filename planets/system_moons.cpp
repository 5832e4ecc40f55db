// The moons of another star's system (kinds below 50): the sphere with its surface map and the
// night-side maps of the kinds that have them, the atmosphere shell, ring and halo billboard,
// its rest orientation and the radii and orbit values the frame reads; and their removal.
//
// Contents
//   Maps from their packs
//   CreateMoonObject
//   RemovePlanetObjects
#include <cmath>
#include <cstdio>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/placement.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"

using namespace placement;

// The size term (nearer and hotter lit moons are brighter) and the orbit's extremes.
void ComputeMoonOrbitGeometry(int m) {
  if (m < 0 || m >= kMoonRows) return;
  const MoonColumns& mc = MoonCatalog;
  const double a = mc.orbitRadius[m], e = UsableEccentricity(mc.eccentricity[m]);
  // The focal offset uses the catalogue eccentricity as it stands, while the two extremes use the
  // value UsableEccentricity returns.
  MoonOrbitFocalOffset[m] = a * mc.eccentricity[m] * SceneScale;
  MoonOrbitApoapsis[m] = float(a * (1 + e) * SceneScale);
  // This is a * (1 - e) written through the semi-latus rectum. With a = 10 and e = 0.2 the
  // apoapsis is 12 and the periapsis 10 * 0.96 / 1.2 = 8, both before SceneScale.
  MoonOrbitPeriapsis[m] = float(a * (1 - e * e) * SceneScale / (1 + e));
  const int kind = mc.kind[m], planet = mc.planetRow[m];
  // The star is reached through the moon's planet, so planetRow must be set first; BuildMoons
  // writes it just before it calls CreateMoonObject. A row or star out of range gives a light of
  // 0.
  const int h = planet >= 0 && planet < kPlanetRows ? PlanetHostStar[planet] : -1;
  // Kinds 6, 7 and 14 fall off as 4 / a. The others peak at 100 where a = 1 and drop on both
  // sides: a = 3 gives 100 / 3, about 33.3. The added 1 keeps that divisor from reaching zero.
  const double f = kind == 6 || kind == 7 || kind == 14 ? Quotient(4, a) : 100 / (std::fabs(1 - a) + 1);
  const double light = h >= 0 && h < kStarCount ? StarLightFactor[h] * StarCatalog.radius[h] : 0;
  MoonOrbitShade[m] = float(Quotient(f, light));
}

namespace {

// ---- Maps from their packs ----

// A moon's maps: pack dat + (base + moon row) in five digits, a placeholder, then the map.
enum MoonMap { kSurface, kShell, kLava, kHalo };
// The pack number is base plus moon row; file is a printf format that takes the row as its one %d.
struct MoonMapPack {
  int base;
  const char* placeholder;
  const char* file;  // the shell is read under the surface map's name
};
// Indexed by MoonMap, so the entries must keep the order of that enum. Lava for moon row 7 is 6926
// + 7 = 6933, read from dat06933.orv as moon_lava-map-7.jpg. The bases lie 1500 apart, so rows
// from 1500 up would run into the next map's packs.
constexpr MoonMapPack kMoonMapPacks[4] = {{8426, "dat0001\\media15.png", "dat0001\\moon_map-%d.jpg"},
                                          {9926, "dat0001\\media2.png", "dat0001\\moon_map-%d.jpg"},
                                          {6926, "dat0001\\media3.png", "dat0001\\moon_lava-map-%d.jpg"},
                                          {11426, "dat0001\\media2.png", "dat0001\\moon_halo-map-%d.jpg"}};

// A pack that is missing or damaged is reported once; the image is left as it was.
void LoadMoonMap(MoonMap kind, int m, int image) {
  if (MoonMapPackFailed[kind][m]) return;
  const MoonMapPack& k = kMoonMapPacks[kind];
  char pack[40], file[48];
  std::snprintf(pack, sizeof pack, "dat0001\\dat%05d.orv", k.base + m);
  std::snprintf(file, sizeof file, k.file, m);
  if (!(DataFileExists(pack) & 1)) {
    MoonMapPackFailed[kind][m] = 1;
    ReportDataFault("Media pack " + std::string(pack) + " is missing: moon row " + std::to_string(m) +
                        " is shown without that map.",
                    "Falta el paquete de datos " + std::string(pack) + ": la luna de la fila " + std::to_string(m) +
                        " se muestra sin ese mapa.");
    return;
  }
  // The pack is read in sequence: the placeholder has to be passed before the map can be loaded. A
  // failed read only sets the flag, so the file is closed on either outcome.
  OpenPack(pack, 1);
  PackSkip(k.placeholder);
  PackLoadImage(file, image, TextureFlag);
  if (PackReads[1].failed) MoonMapPackFailed[kind][m] = 1;
  eng::CloseFile(1);
}

// RemovePlanetObjects tests these same kinds in its own branches; a kind added here must be added
// there too.
bool LavaKind(int kind) { return kind == 3 || kind == 7 || kind == 8 || kind == 14; }

void Texture(int O, int m, int kind) {
  const int surface = MoonSurfaceImages.Number(m);
  if (NightLightsOn && kind == 6) {
    eng::TextureObjectStage(O, 0, NightStageImages.Number(0));
    eng::SetObjectTextureStageBlend(O, 1, NightStageImages.Number(1), 3, 6);
    eng::SetObjectTextureStageBlend(O, 2, StarGlowImage, 3, 7);
    eng::SetObjectTextureStageBlend(O, 3, NightStageImages.Number(2), 3, 7);
  } else if (NightLightsOn && LavaKind(kind)) {
    // One lava number for every such moon: an object keeps the picture it was given, so each
    // moon goes on showing its own after the next one reloads the number.
    const int lava = LavaImages.Number(kind == 3 ? 1 : 0);
    // LoadMoonMap leaves the image alone when it fails, so without this delete a moon lacking a
    // lava pack would take the previous moon's lava.
    if (eng::ImageExists(lava)) eng::DeleteImage(lava);
    LoadMoonMap(kLava, m, lava);
    LoadMoonMap(kSurface, m, surface);
    // Kind 3 has the lava as its base picture with the surface blended over it; the other lava
    // kinds have it the other way round.
    eng::TextureObject(O, kind == 3 ? lava : surface);
    eng::SetObjectStage1Blend(O, kind == 3 ? surface : lava);
  } else {
    LoadMoonMap(kSurface, m, surface);
    eng::TextureObject(O, surface);
  }
}

// BuildMoonRing makes the same choice for the ring, so both must change together or a ring would
// leave its moon's equator.
const float* RestAngles(int m) {
  return MoonCatalog.inclination[m] == 0 ? SystemOrientation : MoonTiltAngles[m];
}

void Orient(int object, int m) {
  const float* a = RestAngles(m);
  eng::RotateObject(object, a[0], a[1], a[2]);
}

// The polar scale stands where the other two axes have 100, so it acts as a percentage: 95 makes
// the shell 5 percent flatter than it is wide.
void BuildShell(int m, double F) {
  const MoonColumns& mc = MoonCatalog;
  const int A = MoonShellObjects.Number(m), image = MoonShellImages.Number(m);
  const double U = SphereUnitScale, K = BodyScale, t = mc.atmosphereRadius[m];
  eng::InstanceObject(A, VenusShellMasterObject);
  Scale(A, 100 * U * F * t * K, mc.polarScale[m] * U * F * t * K, 100 * U * F * t * K);
  LoadMoonMap(kShell, m, image);
  eng::TextureObject(A, image);
  Orient(A, m);
  eng::SetObjectSpecular(A, 0);
  eng::SetObjectSpecularPower(A, 0);
  eng::SetAlphaMappingOnInt(A, 180);
  eng::SetObjectEmissive(A, 0);
  eng::SetObjectRenderFlags(A, 1, 0, 1);
  eng::SetObjectTransparency(A, 2);
  eng::SetObjectAlphaInt(A, 50);
  eng::DisableObjectZWrite(A);
  // Half the measured width, so it has to follow the scaling above.
  MoonShellRadius[m] = eng::ObjectSizeX(A, 1) / 2;
}

void BuildHalo(int m, double F) {
  const MoonColumns& mc = MoonCatalog;
  const int H = MoonHaloObjects.Number(m), image = MoonHaloImages.Number(m);
  if (eng::ObjectExists(H)) eng::DeleteObject(H);
  eng::InstanceObject(H, CoronaLayerMaster);
  LoadMoonMap(kHalo, m, image);
  eng::TextureObject(H, StarFlaresOn && !FlareEffectsOff ? image : int(StarGlowImage));
  const int kind = mc.kind[m];
  const double r = mc.radius[m];
  // For light moons of kinds 6, 7 and 14 the size becomes 81 * (r + 0.05), a fixed margin that
  // matters most on small bodies: r = 0.05 gives 8.1 instead of 4.05. The r > 0 test guards the
  // division.
  double g = 81 * r;
  if (kind == 3)
    g = 96 * r;
  else if ((kind == 6 || kind == 7 || kind == 14) && mc.mass[m] < 1 && r > 0)
    g = 81 * r * (1 + 0.05 / r);
  ScaleAll(H, 14 * SphereUnitScale * F * BodyScale * g);
  eng::GhostObjectOnMode(H, 0);
  eng::DisableObjectZWrite(H);
  eng::FadeObject(H, 50);
  // The quarter turn is made part of the mesh by the pivot call that follows, so later rotations
  // start from the turned billboard.
  eng::XRotateObject(H, 90);
  eng::FixObjectPivot(H);
  eng::SetObjectAmbient(H, 0);
  eng::SetObjectLight(H, 0);
}

}  // namespace

// ---- CreateMoonObject ----

void CreateMoonObject(int O, int P) {
  // The object number carries the moon row; a number outside the moon rows is ignored.
  const int m = O - MoonObjects.base;
  if (m < MoonShellObjects.first || m >= kMoonRows || P < 0 || P >= kPlanetRows) return;
  MoonColumns& mc = MoonCatalog;
  const int kind = mc.kind[m];
  const double F = kJupiterRadii, U = SphereUnitScale, K = BodyScale, r = mc.radius[m], q = mc.polarScale[m];
  eng::InstanceObject(O, SphereMasterObject);
  Scale(O, 100 * U * F * r * K, q * U * F * r * K, 100 * U * F * r * K);
  const int k = MoonStellarBodyOrdinal[m];
  if (k >= 0 && k < kMoonRows) MoonShadowRadius[k] = eng::ObjectSizeX(O, 1) / 3.5f;
  Texture(O, m, kind);
  // The sum is wrapped into one turn: 400 becomes 40 and -30 becomes 330. trunc keeps the sign,
  // hence the added 360, and a sum that is not finite starts at 0.
  double start = double(mc.period[m]) + mc.inclination[m] + mc.perihelionArg[m];
  start = std::isfinite(start) ? start - 360 * std::trunc(start / 360) : 0;
  if (start < 0) start += 360;
  mc.startAngle[m] = float(start);
  Orient(O, m);
  ComputeMoonOrbitGeometry(m);
  if (kind == 3) {
    eng::SetObjectEmissive(O, eng::Rgb(128, 128, 128));
    if (NightLightsOn) {
      eng::FadeObjectInt(O, 25);
    } else {
      eng::SetObjectLight(O, 0);
      eng::SetObjectAmbient(O, 0);
    }
  } else {
    eng::SetObjectEmissive(O, 0);
    ResetBodyMaterial(O);
  }
  if (kind != 3 && kind != 4)
    BuildShell(m, F);
  else
    MoonShellRadius[m] = 0;  // no shell is made for them
  if (AtmosphereShaderOn) {
    MoonObjectRadius[m] = eng::ObjectSizeX(O, 1) / 2;
    // A measured size of zero falls back to MeasureBodyRadius, and the radius is stored before the
    // atmosphere is loaded.
    if (MoonObjectRadius[m] == 0) MoonObjectRadius[m] = MeasureBodyRadius(O);
    if (mc.hasAtmosphere[m]) LoadMoonAtmosphere(m, k);
  }
  if (mc.ringType[m] > 0) BuildMoonRing(m);
  if (mc.mapNumber[m] > 0) BuildHalo(m, F);
}

// ---- RemovePlanetObjects ----

void RemovePlanetObjects(int O) {
  const int m = O - MoonObjects.base;
  if (m < MoonShellObjects.first || m >= kMoonRows) return;
  // What gets deleted is worked out again from the catalogue row and NightLightsOn, so both must
  // still be as they were when the moon was built, or images are left behind.
  const MoonColumns& mc = MoonCatalog;
  const int kind = mc.kind[m];
  if (eng::ObjectExists(O)) eng::DeleteObject(O);
  const auto drop = [](int image) {
    if (eng::ImageExists(image)) eng::DeleteImage(image);
  };
  if (NightLightsOn && (kind == 7 || kind == 8 || kind == 14)) {
    drop(LavaImages.Number(0));
    drop(MoonSurfaceImages.Number(m));
  } else if (NightLightsOn && kind == 3) {
    drop(LavaImages.Number(1));
    drop(MoonSurfaceImages.Number(m));
  } else if (!(NightLightsOn && kind == 6)) {
    // Kind 6 with night lights on is left out because Texture gave it only shared pictures and
    // loaded no surface map.
    drop(MoonSurfaceImages.Number(m));
  }
  if (kind != 3 && kind != 4) {
    if (eng::ObjectExists(MoonShellObjects.Number(m))) eng::DeleteObject(MoonShellObjects.Number(m));
    drop(MoonShellImages.Number(m));
  }
  // Only the moon's own halo number is dropped; StarGlowImage, which the halo may be showing
  // instead, is shared and stays.
  if (mc.mapNumber[m] > 0) {
    if (eng::ObjectExists(MoonHaloObjects.Number(m))) eng::DeleteObject(MoonHaloObjects.Number(m));
    drop(MoonHaloImages.Number(m));
  }
  // The ring picture is shared by its type and stays.
  if (mc.ringType[m] > 0 && eng::ObjectExists(MoonRingObjects.Number(m))) eng::DeleteObject(MoonRingObjects.Number(m));
}
