// The look of every star rebuilt after a setting that chooses star pictures or shaders changed
// while the simulator runs: the entered system's stars taken down, the sun shader, the surface
// maps and star discs read again, every halo re-textured, and the entered star, its shell,
// flare master, particles and flames, stellar bodies and multiple-system members rebuilt.
//
// Contents
//   Entered system's stars
//   Take down
//   Halos
//   Rebuild
//   LoadSunShader
#include <vector>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr int kWhiteClass = 3;  // the A class's pictures are the white ones the colour effects tint

// ---- Entered system's stars ----

// The stellar bodies of the entered star, found before the take-down: the galactic centre's
// removal clears its body count, and its star is spawned again from this list.
struct StellarRows {
  std::vector<int> planets, moons;
};

StellarRows StellarRowsOf(int s) {
  StellarRows rows;
  // The galactic centre's one body is the rogue star, in the row after the catalogue's.
  if (s == kGalacticCentre) {
    if (StarCatalog.planetCount[s] > 0 && PlanetCatalog.kind[kCataloguePlanetRows] == kStellarBodyKind)
      rows.planets.push_back(kCataloguePlanetRows);
    return rows;
  }
  const RowRange range = StarRows(s);
  for (int r = range.first; r < range.end; ++r) {
    if (PlanetCatalog.kind[r] == kStellarBodyKind) rows.planets.push_back(r);
    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m)
      if (MoonCatalog.kind[m] == kStellarBodyKind) rows.moons.push_back(m);
  }
  return rows;
}

// The listed members of the shown multiple star; the -1 that ends the list is no star.
std::vector<int> ListedMembers(int s) {
  std::vector<int> members;
  if (StarCatalog.multipleCode[s] != 1) return members;
  for (int k = 0; k <= CompanionCount && k <= kCompanionListLength; ++k)
    if (CompanionList[k] >= 0 && CompanionList[k] < kStarCount) members.push_back(CompanionList[k]);
  return members;
}

// A sphere is re-textured only by a colour class the pictures have.
bool HasColourClass(int star) { return StarCatalog.colourClass[star] >= 1 && StarCatalog.colourClass[star] <= 7; }

// ---- Take down ----

void TakeDown(int s, const StellarRows& rows, const std::vector<int>& members) {
  if (s != kGalacticCentre && HasColourClass(s)) eng::TextureObjectStage(StarObjects.Number(s), 0, BluePointImage);
  if (eng::ObjectExists(StarShellObject(s))) eng::TextureObject(StarShellObject(s), BluePointImage);
  for (int r : rows.planets) {
    if (s == kGalacticCentre) {
      RemoveInfallingStar(RogueStarObject);
      RemoveStarParticles();
      GalacticCentreActive = 1;
    } else {
      RemoveStarBody(BodyObjects.Number(s + r), r, 1);
    }
  }
  for (int m : rows.moons) RemoveStarBody(MoonObjects.Number(m), m, 2);
  for (int c : members)
    if (HasColourClass(c)) eng::TextureObjectStage(StarObjects.Number(c), 0, BluePointImage);
  DeleteAllStellarWind();
}

// ---- Halos ----

void RetextureHalos() {
  for (int s = 0; s < kStarCount; ++s) {
    const int slot = StarHaloSlot[s];
    if (slot < 0 || slot >= kHaloSlots) continue;
    const int halo = HaloObjects.Number(slot);
    if (!RealStarColours) {
      eng::TextureObject(halo, LensFlareImages.Number(ColourClassOf(StarCatalog.colourClass[s])));
      eng::SetObjectEffect(halo, 0);  // a colour effect left on would tint the class's picture again
      HaloSlotWhite[slot] = 0;
      continue;
    }
    eng::TextureObject(halo, LensFlareImages.Number(kWhiteClass));
    HaloSlotWhite[slot] = 1;
    const int effect = HaloEffects.Number(slot);
    if (!eng::EffectExists(effect)) LoadStarEffect(effect);
    HaloSlotEffect[slot] = 1;
    SetStarColourConstant(effect, s, 0);
    eng::SetObjectEffect(halo, effect);
  }
}

// ---- Rebuild ----

// The shell's plain variant when the lens flare or the flare effects are off, else its flare.
void RebuildShell(int star) {
  const int shell = StarShellObject(star);
  if (!eng::ObjectExists(shell)) return;
  TextureShellVariant(shell, star, LensFlareOn && !FlareEffectsOff);
  if (RealStarColours)
    SetDistantStarColour(star);
  else
    eng::SetObjectEffect(shell, 0);
}

// A sphere in its class's map, under the sun shader (or its lava shader) when there is one.
void RebuildSphere(int star) {
  if (!HasColourClass(star)) return;
  eng::TextureObjectStage(StarObjects.Number(star), 0, SurfaceMapImages.Number(StarCatalog.colourClass[star]));
  if (eng::EffectExists(SunShaderEffect)) ShadeStarSphere(star);
}

void Rebuild(int s, const StellarRows& rows, const std::vector<int>& members) {
  if (s != kGalacticCentre) RebuildSphere(s);
  RebuildShell(s);
  const int master = FlareElementObjects.Number(0);
  TextureStarGlare(master, s);
  if (RealStarColours)
    SetDistantStarColour(s);
  else
    eng::SetObjectEffect(master, 0);
  if (SolarParticlesOn) {
    SetupParticlesAtLightingRadius(s);
    if (RealStarColours) {
      ShadeStarFlames(s);
    } else {
      eng::SetObjectEffect(FlameObjectA, 0);
      eng::SetObjectEffect(FlameObjectB, 0);
    }
  }
  for (int r : rows.planets) {
    if (s == kGalacticCentre)
      SpawnInfallingStar(RogueStarObject);
    else
      CreateBodyObject(r, BodyObjects.Number(s + r), 1);
  }
  for (int m : rows.moons) CreateBodyObject(m, MoonObjects.Number(m), 2);
  for (int c : members) {
    RebuildSphere(c);
    RebuildShell(c);
  }
}

}  // namespace

// ---- LoadSunShader ----

void LoadSunShader() {
  const int s = EnteredSystemStar;
  const bool entered = SceneScale > 4 && s >= 0 && s < kStarCount;
  StellarRows rows;
  std::vector<int> members;
  if (entered) {
    rows = StellarRowsOf(s);
    members = ListedMembers(s);
    TakeDown(s, rows, members);
  }
  if (EngineStatistic >= 2.0f || eng::EffectExists(SunShaderEffect)) {
    if (eng::EffectExists(SunShaderEffect)) eng::DeleteEffect(SunShaderEffect);
    if (eng::ImageExists(StarShaderMapImage)) eng::DeleteImage(StarShaderMapImage);
    ReadSunShaderPack();
  }
  ReloadStarMapsAndDiscs();
  RetextureHalos();
  if (entered) Rebuild(s, rows, members);
}
