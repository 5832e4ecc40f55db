// Relief effects: the normal-map shader of the bodies marked as having relief, lit from the
// entered system's star; Io (moon row 3) also glows on its night side with night lights on.
//
// Contents
//   Constants and maps
//   Loading and attaching one body's relief
//   The light direction
//   Removing one body's relief
//   The whole system
#include <cmath>
#include <cstdio>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/body_maps.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "stars/state.h"

using namespace body_maps;

namespace {

// ---- Constants and maps ----

constexpr int kReliefEffectPack = 13021;       // "GGbump04c.fx"
constexpr int kNightLightsEffectPack = 60027;  // "GGbump04-nightlights_V13.fx"

bool IoWithNightLights(int moonRow) { return moonRow == kIoRow && NightLightsOn; }

// lightDir zero (ambient only until the next light update), the ambient and light colours,
// and the specular level and exponent (Europa, moon row 4, and Triton, row 11, their own).
void SetReliefConstants(int effect, bool moon, int row) {
  float level = 0.2f, exponent = 0;
  if (moon && row == 4) level = 0.4f, exponent = 1;
  if (moon && row == 11) level = 0.1f, exponent = 0;
  eng::SetVector4(23, 0, 0, 0, 0);
  eng::SetEffectConstantVector(effect, "lightDir", 23);
  float a = float(AmbientLight / 255.0);
  eng::SetVector4(23, a, a, a, 0);
  eng::SetEffectConstantVector(effect, "ambiColor", 23);
  eng::SetVector4(23, 1, 1, 1, 0);
  eng::SetEffectConstantVector(effect, "lightColor", 23);
  eng::SetEffectConstantFloat(effect, "specLevel", level);
  eng::SetEffectConstantFloat(effect, "specExpon", exponent);
}

void NoteFailedResource(int number) {
  VideoMemoryLow = 1;
  VideoMemoryReading = number;
}

// The relief normal map of a planet or moon row into image 85002 + 6 n.
void LoadReliefNormalMap(bool moon, int row, int n) {
  const int image = ReliefNormalImage(n);
  const bool medium = moon ? MediumMapsAvailable.moon[row] : MediumMapsAvailable.body[row];
  if (moon)
    LoadDetailMap(MoonNormalPacks(row), ReliefSize(medium), "dat0001\\media5.png", "moon_normalmap_", row, image);
  else
    LoadDetailMap(PlanetNormalPacks(row), ReliefSize(medium), "dat0001\\media10.png", "planet_normalmap_", row,
                  image);
  if (StartupPhase > 0 && !eng::ImageExists(image)) NoteFailedResource(image);
}

void LoadReliefEffect(int pack, const char* firstMember, int effect) {
  LoadPackedEffect(pack, firstMember, effect);
  if (!eng::EffectExists(effect)) NoteFailedResource(effect);
}

}  // namespace

// ---- Loading and attaching one body's relief ----

void LoadPlanetRelief(int row, int n) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n)) return;
  const int body = PlanetBodyObject(row), effect = BodyEffect(n);
  eng::TextureObjectStage(body, 0, body);
  LoadReliefNormalMap(false, row, n);
  eng::TextureObjectStage(body, 1, ReliefNormalImage(n));
  LoadReliefEffect(kReliefEffectPack, "dat0001\\bitmap2.bmp", effect);
  SetReliefConstants(effect, false, row);
  eng::SetObjectEffect(body, effect);
  PlanetEffectLoaded[row] = 1;
}

void LoadMoonRelief(int moonRow, int n, int ordinal) {
  if (!ValidMoonRow(moonRow) || !ValidBodyNumber(n)) return;
  const int moon = MoonObjects.Number(MoonOfOrdinal(moonRow, ordinal)), effect = BodyEffect(n);
  eng::TextureObjectStage(moon, 0, moon);
  LoadReliefNormalMap(true, moonRow, n);
  eng::TextureObjectStage(moon, 1, ReliefNormalImage(n));
  if (IoWithNightLights(moonRow)) {
    const int night = MoonNightImage(n), ramp = NightOrRampImage(n);
    LoadIlluminationRamp(ramp);
    eng::TextureObjectStage(moon, 2, ramp);
    LoadDetailMap(kIoNightPacks, ReliefSize(MediumMapsAvailable.moon[kIoRow]), "dat0001\\media1.png",
                  "moon_nightmap_", kIoRow, night);
    eng::TextureObjectStage(moon, 3, night);
    LoadReliefEffect(kNightLightsEffectPack, "dat0001\\bitmap10.bmp", effect);
  } else {
    LoadReliefEffect(kReliefEffectPack, "dat0001\\bitmap2.bmp", effect);
  }
  SetReliefConstants(effect, true, moonRow);
  eng::SetObjectEffect(moon, effect);
  MoonEffectLoaded[moonRow] = 1;
}

void ApplyPlanetReliefEffect(int n, int row) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n)) return;
  const int body = PlanetBodyObject(row), effect = BodyEffect(n);
  eng::TextureObjectStage(body, 0, body);
  eng::TextureObjectStage(body, 1, ReliefNormalImage(n));
  SetReliefConstants(effect, false, row);
  eng::SetObjectEffect(body, effect);
  PlanetEffectLoaded[row] = 1;
}

// The rebuilt moon gets Mimas's half-turn shift from its builder; shifting it here as well
// would add up to a whole turn and undo it.
void ApplyMoonReliefEffect(int n, int moonRow, int ordinal) {
  if (!ValidMoonRow(moonRow) || !ValidBodyNumber(n)) return;
  const int moon = MoonObjects.Number(MoonOfOrdinal(moonRow, ordinal)), effect = BodyEffect(n);
  eng::TextureObjectStage(moon, 0, moon);
  eng::TextureObjectStage(moon, 1, ReliefNormalImage(n));
  if (IoWithNightLights(moonRow)) {
    eng::TextureObjectStage(moon, 2, NightOrRampImage(n));
    eng::TextureObjectStage(moon, 3, MoonNightImage(n));
  }
  SetReliefConstants(effect, true, moonRow);
  eng::SetObjectEffect(moon, effect);
  MoonEffectLoaded[moonRow] = 1;
}

// ---- The light direction ----

namespace {

// lightDir: the unit vector from the star towards the body (vector 12 as the 3-vector, 23 as
// the 4-vector). A body at the star's own position, or at no position, gets none (zero).
void SetLightDirection(int n, double x, double y, double z) {
  const int star = EnteredSystemStar;
  if (!ValidBodyNumber(n) || star < 0 || star >= kStarCount) return;
  float dx = float(StarCatalog.x[star] - x), dy = float(StarCatalog.y[star] - y), dz = float(StarCatalog.z[star] - z);
  if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz)) dx = dy = dz = 0;
  eng::SetVector3(12, dx, dy, dz);
  eng::NormalizeVector3(12, 12);
  eng::MultiplyVector3(12, -1);
  eng::SetVector4(23, eng::GetXVector3(12), eng::GetYVector3(12), eng::GetZVector3(12), 0);
  eng::SetEffectConstantVector(BodyEffect(n), "lightDir", 23);
}

}  // namespace

void UpdatePlanetReliefLight(int row, int n) {
  if (ValidPlanetRow(row)) SetLightDirection(n, PlanetPosX[row], PlanetPosY[row], PlanetPosZ[row]);
}

void UpdateMoonReliefLight(int moonRow, int n) {
  if (ValidMoonRow(moonRow)) SetLightDirection(n, MoonPosX[moonRow], MoonPosY[moonRow], MoonPosZ[moonRow]);
}

// ---- Removing one body's relief ----

namespace {

void DetachRelief(int object) {
  if (!eng::ObjectExists(object)) return;
  eng::SetObjectEffect(object, 0);
  eng::TextureObjectStage(object, 1, BlackDotImage);
  eng::TextureObjectStage(object, 2, BlackDotImage);
}

void FreeRelief(int n) {
  if (eng::ImageExists(ReliefNormalImage(n))) eng::DeleteImage(ReliefNormalImage(n));
  if (eng::EffectExists(BodyEffect(n))) eng::DeleteEffect(BodyEffect(n));
}

}  // namespace

void RemovePlanetRelief(int n, int row) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n)) return;
  FreeRelief(n);
  // The body of the row's own star: the system may be being left.
  DetachRelief(BodyObjects.Number(PlanetHostStar[row] + row));
  PlanetEffectLoaded[row] = 0;
}

void RemoveMoonRelief(int n, int ordinal, int moonRow) {
  if (!ValidMoonRow(moonRow) || !ValidBodyNumber(n)) return;
  FreeRelief(n);
  DetachRelief(MoonObjects.Number(MoonOfOrdinal(moonRow, ordinal)));
  MoonEffectLoaded[moonRow] = 0;
}

// ---- The whole system ----

namespace {

bool EnteredSystem(RowRange& rows) {
  if (EnteredSystemStar < 0 || EnteredSystemStar >= kStarCount) return false;
  rows = StarRows(EnteredSystemStar);
  return true;
}

}  // namespace

void LoadSystemReliefEffects() {
  RowRange rows;
  if (!EnteredSystem(rows)) return;
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s",
                LanguageFlag == 0 ? "Loading effects..." : "Cargando efectos...");
  for (int r = rows.first; r < rows.end; ++r) {
    ShowRowProgress(rows, r);
    if (PlanetCatalog.hasRelief[r] && !PlanetEffectLoaded[r]) LoadPlanetRelief(r, PlanetStellarBodyOrdinal[r]);
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m)
      if (MoonCatalog.hasRelief[m] && !MoonEffectLoaded[m]) LoadMoonRelief(m, MoonStellarBodyOrdinal[m], m - moons.first + 1);
  }
}

void RemoveSystemReliefEffects() {
  RowRange rows;
  if (!EnteredSystem(rows)) return;
  ReloadPlanetObjects(EnteredSystemStar);
  for (int r = rows.first; r < rows.end; ++r) {
    if (PlanetCatalog.hasRelief[r]) {
      RemovePlanetRelief(PlanetStellarBodyOrdinal[r], r);
      PlanetEffectLoaded[r] = 0;
    }
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m)
      if (MoonCatalog.hasRelief[m]) {
        RemoveMoonRelief(MoonStellarBodyOrdinal[m], m - moons.first + 1, m);
        MoonEffectLoaded[m] = 0;
      }
  }
}
