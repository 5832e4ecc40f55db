// The objects of one planet row of another star's system, built in the first frame after the
// star becomes current (and again for any row whose objects were removed): the body with its
// surface or lava map, its cloud shell, ring and halo, the point billboards of the body and
// its moons, the moons themselves, and the orbit geometry and radii the frame reads.
//
// Contents
//   Maps from their packs
//   Planets (every kind but 0, 9, 50 and 100)
//   Centre-of-mass marker, the star as a body, companion star
//   Moons and radii
//   BuildSystemRow
#include <cstdio>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/placement.h"
#include "planets/planets.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/lights.h"

using namespace placement;

// The body's size term of its shade: nearer and hotter lit bodies are brighter.
void SetBaseShade(int row) {
  const PlanetColumns& p = PlanetCatalog;
  const int kind = p.kind[row], host = PlanetHostStar[row];
  const double a = p.orbitRadius[row];
  double t = kind == 6 || kind == 7 || kind == 14 ? Quotient(4, a) : 100 / (std::fabs(1 - a) + 1);
  double light = host >= 0 && host < kStarCount ? StarLightFactor[host] * StarCatalog.radius[host] : 0;
  BodyBaseShade[row] = float(Quotient(t, light));
}

namespace {

// ---- Maps from their packs ----

// The four maps of a row: its pack is dat + (base + row) in five digits; the map is the second
// member, after a placeholder.
enum MapKind { kSurfaceMap, kAtmosphereMap, kLavaMap, kHaloMap };
struct MapPack {
  int base;
  const char* placeholder;
  const char* file;
};
constexpr MapPack kMapPacks[4] = {{937, "dat0001\\media7.png", "dat0001\\map-%d.jpg"},
                                  {2057, "dat0001\\media8.png", "dat0001\\atm-map-%d.png"},
                                  {4297, "dat0001\\media4.png", "dat0001\\lava-map-%d.jpg"},
                                  {3177, "dat0001\\media6.png", "dat0001\\halo-map-%d.jpg"}};

// Loads the row's map into the image; a pack that is missing or damaged is reported once and
// the image is left as it was (the body stays untextured).
void LoadMap(MapKind kind, int row, int image) {
  if (MapPackFailed[kind][row]) return;
  const MapPack& m = kMapPacks[kind];
  char pack[40], file[48];
  std::snprintf(pack, sizeof pack, "dat0001\\dat%05d.orv", m.base + row);
  std::snprintf(file, sizeof file, m.file, row);
  if (!(DataFileExists(pack) & 1)) {
    MapPackFailed[kind][row] = 1;
    ReportDataFault("Media pack " + std::string(pack) + " is missing: body row " + std::to_string(row) +
                        " is shown without that map.",
                    "Falta el paquete de datos " + std::string(pack) + ": el cuerpo de la fila " +
                        std::to_string(row) + " se muestra sin ese mapa.");
    return;
  }
  OpenPack(pack, 1);
  PackSkip(m.placeholder);
  PackLoadImage(file, image, TextureFlag);
  if (PackReads[1].failed) MapPackFailed[kind][row] = 1;
  eng::CloseFile(1);
}

// ---- Planets ----

struct RowObjects {
  int s, r, body, shell, ring, halo;
};

void BuildSurface(const RowObjects& o, int kind) {
  if (NightLightsOn && kind == 6) {
    eng::TextureObjectStage(o.body, 0, NightStageImages.Number(0));
    eng::SetObjectTextureStageBlend(o.body, 1, NightStageImages.Number(1), 3, 6);
    eng::SetObjectTextureStageBlend(o.body, 2, StarGlowImage, 3, 7);
    eng::SetObjectTextureStageBlend(o.body, 3, NightStageImages.Number(2), 3, 7);
  } else if (NightLightsOn && (kind == 7 || kind == 8 || kind == 14 || kind == 3)) {
    // The lava numbers are shared by every lava world: an object keeps the picture it was
    // given, so each body goes on showing its own after the next one reloads the number.
    const int lava = LavaImages.Number(kind == 3 ? 1 : 0);
    if (eng::ImageExists(lava)) eng::DeleteImage(lava);
    LoadMap(kLavaMap, o.r, lava);
    LoadMap(kSurfaceMap, o.r, o.body);
    if (kind == 3) {
      eng::TextureObject(o.body, lava);
      eng::SetObjectStage1Blend(o.body, o.body);
    } else {
      eng::TextureObject(o.body, o.body);
      eng::SetObjectStage1Blend(o.body, lava);
    }
  } else {
    LoadMap(kSurfaceMap, o.r, o.body);
    eng::TextureObject(o.body, o.body);
  }
}

void BuildShell(const RowObjects& o, double F) {
  const PlanetColumns& p = PlanetCatalog;
  const double U = SphereUnitScale, K = BodyScale, a = p.atmosphereRadius[o.r];
  eng::InstanceObject(o.shell, VenusShellMasterObject);
  Scale(o.shell, U * 100 * F * a * K, U * p.polarScale[o.r] * F * a * K, U * 100 * F * a * K);
  LoadMap(kAtmosphereMap, o.r, o.shell);
  eng::TextureObject(o.shell, o.shell);
  BodyRestOrientation(o.shell, o.r);
  ResetBodyMaterial(o.shell);
  eng::SetObjectRenderFlags(o.shell, 1, 0, 1);
  eng::SetObjectAlphaInt(o.shell, 50);
  eng::DisableObjectZWrite(o.shell);
  AtmosphereShellRadius[o.r] = GetObjectSizeX(o.shell) / 2;
  if (AtmosphereShellRadius[o.r] == 0) AtmosphereShellRadius[o.r] = MeasureBodyRadius(o.shell);
}

void BuildHalo(const RowObjects& o, double F) {
  const PlanetColumns& p = PlanetCatalog;
  if (p.haloClass[o.r] <= 0) return;
  const int kind = p.kind[o.r];
  const double U = SphereUnitScale, K = BodyScale, x = p.radius[o.r];
  if (eng::ObjectExists(o.halo)) eng::DeleteObject(o.halo);
  eng::InstanceObject(o.halo, CoronaLayerMaster);
  LoadMap(kHaloMap, o.r, o.halo);
  eng::TextureObject(o.halo, StarFlaresOn && !FlareEffectsOff ? o.halo : StarGlowImage);
  double size = 81 * x * 14 * U * F * K;
  if (kind == 3) {
    size = 96 * x * 14 * U * F * K;
  } else if ((kind == 6 || kind == 7 || kind == 14) && p.mass[o.r] < 1) {
    size = 81 * x * 14 * U * F * K * (Quotient(0.05, x) + 1);
    if (o.r == 110) LoadSmokeCloud();
  }
  ScaleAll(o.halo, size);
  eng::GhostObjectOnMode(o.halo, 0);
  eng::DisableObjectZWrite(o.halo);
  eng::FadeObject(o.halo, 50);
  eng::XRotateObject(o.halo, 90);
  eng::FixObjectPivot(o.halo);
  eng::SetObjectAmbient(o.halo, 0);
  eng::SetObjectLight(o.halo, 0);
}

void BuildPlanet(const RowObjects& o) {
  PlanetColumns& p = PlanetCatalog;
  const int kind = p.kind[o.r];
  const double U = SphereUnitScale, F = kJupiterRadii, K = BodyScale, x = p.radius[o.r];
  eng::InstanceObject(o.body, SphereMasterObject);
  Scale(o.body, U * 100 * F * x * K, U * p.polarScale[o.r] * F * x * K, U * 100 * F * x * K);
  BuildSurface(o, kind);
  BodyRestOrientation(o.body, o.r);
  ComputeOrbitGeometry(o.r);
  SetBaseShade(o.r);
  if (kind == 3) {
    eng::SetObjectEmissive(o.body, eng::Rgb(128, 128, 128));
    if (NightLightsOn) {
      eng::FadeObjectInt(o.body, 25);
    } else {
      eng::SetObjectLight(o.body, 0);
      eng::SetObjectAmbient(o.body, 0);
    }
  } else {
    eng::SetObjectEmissive(o.body, 0);
  }
  ResetBodyMaterial(o.body);
  if (kind != 3 && kind != 4) BuildShell(o, F);
  if (AtmosphereShaderOn) {
    BodyObjectRadius[o.r] = GetObjectSizeX(o.body) / 2;
    if (BodyObjectRadius[o.r] == 0) BodyObjectRadius[o.r] = MeasureBodyRadius(o.body);
    if (p.hasAtmosphere[o.r]) LoadPlanetAtmosphere(o.r, PlanetStellarBodyOrdinal[o.r]);
  }
  BuildPlanetRing(o.s, o.r);
  BuildHalo(o, F);
  PointBillboard(FarBodyObject(o.r, 0));
  RowRange moons = MoonRowsOf(o.r);
  for (int m = moons.first; m < moons.end; ++m) PointBillboard(FarBodyObject(o.r, m - moons.first + 1));
}

// ---- Centre-of-mass marker, the star as a body, companion star ----

void StartAngle(int row) {
  PlanetColumns& p = PlanetCatalog;
  p.startAngle[row] = float(NormalizeAngle(double(p.period[row] + p.inclination[row] + p.perihelionArg[row])));
}

void BuildMarker(const RowObjects& o) {
  PlanetColumns& p = PlanetCatalog;
  const double F = kJupiterRadii, K = BodyScale;
  eng::MakeObjectSphere(o.body, 110, 2, 4);
  ScaleAll(o.body, 100 * F * p.radius[o.r] * K);
  eng::SetObjectWireframe(o.body, 1);
  eng::SetObjectCull(o.body, 0);
  eng::GhostObjectOn(o.body);
  eng::DisableObjectZWrite(o.body);
  eng::SetObjectEmissive(o.body, eng::Rgb(255, 255, 255));
  eng::SetObjectAmbient(o.body, 0);
  eng::TextureObject(o.body, BluePointImage);
  const int light = BodyLights.Number(o.s + o.r);
  eng::MakeLight(light);
  eng::SetPointLight(light, float(PlanetPosX[o.r]), float(PlanetPosY[o.r]), float(PlanetPosZ[o.r]));
  eng::ColorLightRgb(light, 255, 255, 255);
  eng::SetLightRange(light, float(StarCatalog.radius[o.s] * 110 * kSolarRadii * K));
  PlanetHostStar[o.r] = o.s;
  ComputeOrbitGeometry(o.r);
  StartAngle(o.r);
  MarkerFade = 1000;
}

// The star's own object takes the size of the row (or moon row) that stands for it.
void ScaleStarObject(int s, double radius) {
  const double U = SphereUnitScale, G = kSolarRadii, K = BodyScale;
  Scale(StarObjects.Number(s), U * 100 * G * radius * K, StarCatalog.oblateness[s] * U * G * radius * K,
        U * 100 * G * radius * K);
}

void BuildStarBody(const RowObjects& o) {
  PlanetColumns& p = PlanetCatalog;
  const double U = SphereUnitScale, G = kSolarRadii, K = BodyScale, x = p.radius[o.r];
  eng::InstanceObject(o.body, SphereMasterObject);
  eng::HideObject(o.body);
  Scale(o.body, U * 100 * G * x * K, U * 98.5 * G * x * K, U * 100 * G * x * K);
  PlanetHostStar[o.r] = o.s;
  OrbitFocalOffset[o.r] = double(p.orbitRadius[o.r]) * p.eccentricity[o.r] * SceneScale;
  StartAngle(o.r);
  ScaleStarObject(o.s, x);
}

// ---- Moons and radii ----

void BuildMoons(const RowObjects& o) {
  MoonColumns& mc = MoonCatalog;
  RowRange moons = MoonRowsOf(o.r);
  for (int m = moons.first; m < moons.end; ++m) {
    const int moon = MoonObjects.Number(m);
    mc.planetRow[m] = o.r;
    MoonOrbitFocalOffset[m] = double(mc.eccentricity[m]) * mc.orbitRadius[m] * SceneScale;
    if (mc.kind[m] == kStellarBodyKind) {
      CreateBodyObject(m, moon, 2);
    } else if (mc.kind[m] == kSystemStarKind) {
      const double U = SphereUnitScale, G = kSolarRadii, K = BodyScale, y = mc.radius[m];
      eng::InstanceObject(moon, SphereMasterObject);
      Scale(moon, U * 100 * G * y * K, U * 98.5 * G * y * K, U * 100 * G * y * K);
      eng::HideObject(moon);
      ScaleStarObject(o.s, y);
    } else {
      CreateMoonObject(moon, o.r);
      PointBillboard(FarBodyObject(o.r, m - moons.first + 1));
    }
  }
}

void MeasureRadii(const RowObjects& o) {
  if (!DetailedBody[o.r]) {
    BodyObjectRadius[o.r] = eng::ObjectSizeX(o.body, 1) / 2;
    if (BodyObjectRadius[o.r] == 0) BodyObjectRadius[o.r] = MeasureBodyRadius(o.body);
  }
  RowRange moons = MoonRowsOf(o.r);
  for (int m = moons.first; m < moons.end; ++m) {
    if (DetailedMoon[m]) continue;
    const int moon = MoonObjects.Number(m);
    MoonObjectRadius[m] = eng::ObjectSizeX(moon, 1) / 2;
    if (MoonObjectRadius[m] == 0) MoonObjectRadius[m] = MeasureBodyRadius(moon);
  }
}

}  // namespace

// ---- BuildSystemRow ----

void BuildSystemRow(int star, int row) {
  if (star < 0 || star >= kStarCount || row < 0 || row >= kCataloguePlanetRows) return;
  const int kept = ItemCursor;
  ItemCursor = star;
  ComputeOrbitPlanes();
  ItemCursor = kept;
  const RowObjects o{star, row, BodyObjects.Number(star + row), CloudShellObjects.Number(star + row),
                     RingObjects.Number(star + row), HaloBodyObjects.Number(star + row)};
  switch (PlanetCatalog.kind[row]) {
    case kCentreOfMassKind: BuildMarker(o); break;
    case kSystemStarKind: BuildStarBody(o); break;
    case kStellarBodyKind:
      CreateBodyObject(row, o.body, 1);
      PlanetHostStar[row] = star;
      OrbitFocalOffset[row] = double(PlanetCatalog.orbitRadius[row]) * PlanetCatalog.eccentricity[row] * SceneScale;
      StartAngle(row);
      break;
    case kBeltKind:
      ItemCursor = star;
      BuildDiscBody(row);
      ItemCursor = kept;
      break;
    default: BuildPlanet(o); break;
  }
  if (PlanetCatalog.kind[row] != kBeltKind) BuildMoons(o);
  MeasureRadii(o);
  // The planet's objects copy hidden masters: shown here, so the visibility pass starts from
  // shown flags and hides what is too small.
  const int kind = PlanetCatalog.kind[row];
  if (kind != kCentreOfMassKind && kind != kSystemStarKind && kind != kStellarBodyKind && kind != kBeltKind)
    ShowSystemRow(star, row);
  else
    MarkRowShown(row);
}

void placement::BodyRestOrientation(int object, int row) {
  const PlanetColumns& p = PlanetCatalog;
  if (p.spinFlag[row]) {
    eng::RotateObject(object, p.spinX[row], p.spinY[row], p.spinZ[row]);
  } else {
    eng::SetObjectRotationZyx(object);
    eng::XRotateObject(object, p.spinX[row]);
  }
}

void placement::PointBillboard(int object) {
  if (eng::ObjectExists(object)) return;
  eng::InstanceObject(object, FlareElementObject(0, 0));
  eng::TextureObject(object, StarPointImage);
  eng::ScaleObject(object, 0.5f, 0.5f, 0.5f);
  eng::HideObject(object);
}
