// The remnants of destroyed planets and moons: a glowing cone and a flare where the body was,
// flashing up while the scene brightens, then fading as the cone widens and the body's rings,
// layers and air are removed.
//
// Contents
//   Making the remnant's objects
//   The companions a fading body loses
//   BuildBodyRemnant
//   UpdateBodyRemnants
#include <algorithm>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "spaceship/state.h"
#include "stars/near_star.h"
#include "stars/state.h"

namespace {

// Converts between the two units of the catalogue: moons of the Sun's planets have their radius in
// Earth radii, planets and other stars' moons in Jupiter radii.
constexpr double kJupiterInEarthRadii = 11.20891;
constexpr int kKindPlanet = 1, kKindMoon = 5;
// The camera's near plane while a remnant runs, so the flare close to the camera is drawn.
constexpr float kRemnantNearRange = 1.4f;
constexpr int kPackFile = 1;

// Cone and flare numbers run outward from one middle entry, so slot 0 would give both the same
// object; ValidSlot therefore starts at 1.
int Cone(int slot) { return RemnantObjects.Number(100 + slot); }   // 535000 + slot
int Flare(int slot) { return RemnantObjects.Number(100 - slot); }  // 535000 - slot
// One cone effect and one flare effect serve all slots, so BuildBodyRemnant sets colour and fade
// again at each step.
int ConeEffect() { return RemnantEffects.Number(0); }
int FlareEffect() { return RemnantEffects.Number(1); }

// ---- Making the remnant's objects ----

// Drawn unlit and additive, over what lies behind, never hiding it; stood up along y.
void RemnantRenderSetup(int o) {
  eng::SetObjectCull(o, 0);
  eng::SetObjectLight(o, 0);
  eng::SetObjectAmbient(o, 0);
  eng::GhostObjectOn(o);
  eng::DisableObjectZWrite(o);
  // The pivot is fixed after the turn, which makes the turned pose the rest pose; the angles set
  // later in BuildBodyRemnant then count from there.
  eng::XRotateObject(o, 90);
  eng::FixObjectPivot(o);
}

// A pack that gave nothing was reported by the pack reader; it is not read again.
bool PackGave(RemnantPart part, bool gave) {
  if (!gave) RemnantPackFailed[part] = 1;
  return gave;
}

// Both effects come from the same pack under different numbers and share one failure flag, so once
// one load fails the other is not tried.
void LoadFadeEffect(int effect) {
  if (eng::EffectExists(effect) || RemnantPackFailed[kRemnantFadeEffect]) return;
  LoadPackEffect("dat0001\\dat13015.orv", "dat0001\\bitmap5.bmp", effect);
  if (!PackGave(kRemnantFadeEffect, eng::EffectExists(effect))) return;
  eng::SetVector4(ColourVector, 1, 1, 1, 0);
  eng::SetEffectConstantVector(effect, "colour", ColourVector);
  eng::SetEffectConstantFloat(effect, "fade", 0);
}

// The pack is read in sequence: the three entries ahead of the cone have to be skipped in this
// order before it can be loaded.
void LoadCone(int a) {
  if (RemnantPackFailed[kRemnantCone]) return;
  OpenPack("dat0001\\dat05417.orv", kPackFile);
  PackSkip("dat0001\\object17.3ds");
  PackSkip("dat0001\\bh-disco-superior1.dbo");
  PackSkip("dat0001\\bh-disco-inferior1.dbo");
  PackLoadObject("dat0001\\bh-ConoCentral1.dbo", a);
  eng::CloseFile(kPackFile);
  PackGave(kRemnantCone, eng::ObjectExists(a));
}

// The image is shared by all remnants and loaded once; the 17 names are the entries that precede
// it in the pack, so their order matters.
void LoadFlareImage() {
  if (eng::ImageExists(RemnantFlareImage) || RemnantPackFailed[kRemnantFlare]) return;
  static const char* const kSkipped[] = {
      "dat0001\\bitmap17.bmp",   "dat0001\\llama3G.jpg", "dat0001\\llama3O.jpg", "dat0001\\llama3A.jpg",
      "dat0001\\llama3.jpg",     "dat0001\\llama3B.jpg", "dat0001\\llama3K.jpg", "dat0001\\llama3M.jpg",
      "dat0001\\llama4G.jpg",    "dat0001\\llama4O.jpg", "dat0001\\llama4A.jpg", "dat0001\\llama4.jpg",
      "dat0001\\llama4B.jpg",    "dat0001\\llama4K.jpg", "dat0001\\llama4M.jpg", "dat0001\\l_flare9G_128v12.jpg",
      "dat0001\\l_flare9O_128v12.jpg"};
  OpenPack("dat0001\\dat009.orv", kPackFile);
  for (const char* name : kSkipped) PackSkip(name);
  PackLoadImage("dat0001\\L_Flare9A_128v12.jpg", RemnantFlareImage, TextureFlag);
  eng::CloseFile(kPackFile);
  PackGave(kRemnantFlare, eng::ImageExists(RemnantFlareImage));
}

// The slot counts as made even when a load failed. A missing cone then does not cause a new
// attempt each frame, and the progress still runs to its end.
void MakeRemnant(int slot) {
  const int a = Cone(slot), b = Flare(slot);
  LoadCone(a);
  if (eng::ObjectExists(a)) RemnantRenderSetup(a);
  LoadFadeEffect(ConeEffect());
  if (eng::ObjectExists(a)) {
    eng::TextureObject(a, BlackHoleImage);
    if (eng::EffectExists(ConeEffect())) eng::SetObjectEffect(a, ConeEffect());
  }
  // A finished remnant leaves its progress at 500, so a slot used again has to start from 0 here.
  RemnantProgress[slot] = 0;
  RemnantDone[slot] = 0;
  RemnantMade[slot] = 1;
  // The flare is an instance of the corona layer master; an object left under its number is
  // deleted first. Without the master the remnant has no new flare.
  if (eng::ObjectExists(CoronaLayerMaster)) {
    if (eng::ObjectExists(b)) eng::DeleteObject(b);
    eng::InstanceObject(b, CoronaLayerMaster);
    RemnantRenderSetup(b);
  }
  LoadFadeEffect(FlareEffect());
  LoadFlareImage();
  if (eng::ObjectExists(b)) {
    if (eng::ImageExists(RemnantFlareImage)) eng::TextureObject(b, RemnantFlareImage);
    if (eng::EffectExists(FlareEffect())) eng::SetObjectEffect(b, FlareEffect());
  }
}

// Harmless to repeat: the fade asks for the same removals at each step, and after the first there
// is nothing left to delete.
void DeleteIfThere(int o) {
  if (o > 0 && eng::ObjectExists(o)) eng::DeleteObject(o);
}

void SetColour(int effect, float r, float g, float b) {
  if (!eng::EffectExists(effect)) return;
  eng::SetVector4(ColourVector, r, g, b, 0);
  eng::SetEffectConstantVector(effect, "colour", ColourVector);
}

// The whole scene brightened to a level of the 0 to 255 scale.
void Brighten(float level, bool atAmbient) {
  // Level 51, for example, gives 51 / 255 = 0.2 for each colour channel and for the heat haze.
  if (eng::EffectExists(ScreenColourQuadEffect)) {
    const float c = level / 255;
    eng::SetVector4(ColourVector, c, c, c, 0);
    eng::SetEffectConstantVector(ScreenColourQuadEffect, "BackgroundColor", ColourVector);
  }
  HeatHazeLevel = level / 255;
  if (atAmbient) SetAmbientLevel(int(level));
}

// ---- The companions a fading body loses ----

void RemovePlanetCompanions(int r) {
  const int s = EnteredSystemStar;
  const int kind = PlanetCatalog.kind[r];
  if (s == 0) {
    // In the Sun's system only kinds 16 to 18 lose a shell here; around other stars every kind
    // except 3 and 4 loses its cloud shell, numbered like the body by star plus row.
    if (kind >= 16 && kind <= 18) DeleteIfThere(AtmosphereShellObjects.Number(r));
  } else if (kind != 3 && kind != 4) {
    DeleteIfThere(CloudShellObjects.Number(s + r));
  }
  if (PlanetCatalog.haloClass[r] > 0)
    DeleteIfThere(s == 0 ? SolarHaloObjects.Number(r) : HaloBodyObjects.Number(s + r));
  else if (PlanetCatalog.spectralLetter[r][0] == 'D')
    DeleteIfThere(HaloBodyObjects.Number(s + r));
  if (PlanetCatalog.hasAtmosphere[r]) {
    const int n = PlanetStellarBodyOrdinal[r];
    // These rows are among the Sun's planets and have their own atmosphere routine, as they do
    // when DressExplodingBody applies the effect.
    if (r >= 122 && r <= 124)
      RemoveInnerPlanetAtmosphere(r, n);
    else
      RemovePlanetAtmosphere(r, n);
  }
}

void RemoveMoonCompanions(int m) {
  const int s = EnteredSystemStar;
  const int q = MoonCatalog.planetRow[m];
  const int kind = MoonCatalog.kind[m];
  if (s == 0 && m == 8)
    DeleteIfThere(MoonAtmosphereObject);
  else if (s > 0 && kind != 3 && kind != 4)
    DeleteIfThere(MoonShellObjects.Number(m));
  if (MoonCatalog.mapNumber[m] > 0 && q >= 0 && q < kPlanetRows) {
    // j is the moon's place among its planet's moons. Each solar planet has six entries: the
    // planet two rows after the first, with j = 3, gives 6 * 2 + 3 = 15. A j of 6 or more would
    // reach into the next planet's entries.
    const int j = m - PlanetCatalog.firstMoon[q];
    if (s != 0)
      DeleteIfThere(MoonHaloObjects.Number(m));
    else if (q >= PlanSolarFirstRow && j >= 0 && j < 6)
      DeleteIfThere(SolarMoonExtraObjects.Number(6 * (q - PlanSolarFirstRow) + j));
  }
  // Its own atmosphere, by its own row and body number.
  if (MoonCatalog.hasAtmosphere[m]) RemoveMoonAtmosphere(m, MoonStellarBodyOrdinal[m]);
}

bool ValidSlot(int slot) { return slot >= 1 && slot < kRemnantSlots; }

}  // namespace

// ---- BuildBodyRemnant ----

void BuildBodyRemnant(int slot, int row, int kind) {
  // Each call is one step. Progress grows by 15 from 0 to 255 in 17 calls, then falls by 1 per
  // call; the call that finds it at 0 deletes the objects and clears the shown flag, which stops
  // further calls for this body.
  const bool moon = kind == kKindMoon;
  if (!ValidSlot(slot) || (moon ? row < 0 || row >= kMoonRows : row < 0 || row >= kPlanetRows)) return;
  const int a = Cone(slot), b = Flare(slot);
  const bool solarMoon = moon && EnteredSystemStar == 0;
  const double R = moon ? MoonCatalog.radius[row] : PlanetCatalog.radius[row];

  if (CameraNearRange > kRemnantNearRange) {
    CameraNearRange = NormalNearRange = kRemnantNearRange;
    eng::SetCameraRange(0, kRemnantNearRange, CameraFarRange);
  }
  if (!RemnantMade[slot] && !eng::ObjectExists(a)) MakeRemnant(slot);
  // A reference, so the changes below carry over to the next call.
  float& p = RemnantProgress[slot];

  const float x = float(moon ? MoonPosX[row] : PlanetPosX[row]);
  const float y = float(moon ? MoonPosY[row] : PlanetPosY[row]);
  const float z = float(moon ? MoonPosZ[row] : PlanetPosZ[row]);
  const int body = moon ? MoonObjects.Number(row) : BodyObjects.Number(EnteredSystemStar + row);
  const int cr = moon ? MoonCatalog.colourR[row] : PlanetCatalog.colourR[row];
  const int cg = moon ? MoonCatalog.colourG[row] : PlanetCatalog.colourG[row];
  const int cb = moon ? MoonCatalog.colourB[row] : PlanetCatalog.colourB[row];
  if (eng::ObjectExists(a)) {
    eng::PositionObject(a, x, y, z);
    eng::RotateObject(a, eng::ObjectAngleX(body), eng::ObjectAngleY(body), eng::ObjectAngleZ(body));
  }
  SetColour(ConeEffect(), cr / 255.0f, cg / 255.0f, cb / 255.0f);
  if (eng::ObjectExists(b)) {
    eng::PositionObject(b, x, y, z);
    eng::PointObject(b, 0, 0, 0);
  }
  // The progress is added to the red alone, before this call's step: a catalogue red of 100 at
  // progress 150 gives 250 / 255, about 0.98.
  SetColour(FlareEffect(), (cr + p) / 255.0f, cg / 255.0f, cb / 255.0f);

  const double coneRadius = solarMoon ? R / kJupiterInEarthRadii : R;
  // The done flag keeps a fading remnant out of this branch once its progress is below 254 again.
  if (p < 254 && !RemnantDone[slot]) {
    p += 15;
    // The maximum is shared by all slots, so a young remnant does not darken a scene that an older
    // one has already brightened.
    RemnantMaxProgress = std::max(RemnantMaxProgress, p);
    const float M = RemnantMaxProgress;
    Brighten(M, AmbientLight < M);
    const float cone = float(2 * coneRadius * p);
    if (eng::ObjectExists(a)) eng::ScaleObject(a, cone, cone, cone);
    // The factor matches the unit of R: a solar moon's radius is already in Earth radii and takes
    // no Jupiter conversion.
    const double F = !moon ? SphereUnitScale * kJupiterInEarthRadii
                     : solarMoon ? BodyMeshFactor
                                 : BodyMeshFactor * kJupiterInEarthRadii;
    // Grows linearly with progress: the first step, 15 / 255, shows one seventeenth of the full
    // size.
    const float flare = float(p * 101 * R * 14 * BodyScale * F / 255);
    if (eng::ObjectExists(b)) eng::ScaleObject(b, flare, flare, flare);
  } else {
    if (p <= 0 || p >= 300) {
      p = 500;
      RemnantDone[slot] = 0;
      RemnantMade[slot] = 0;
      DeleteIfThere(a);
      DeleteIfThere(b);
      (moon ? MoonRemnantShown[row] : PlanetRemnantShown[row]) = 0;
      return;
    }
    RemnantDone[slot] = 1;
    p -= 1;
    // Only one remnant lowers the shared maximum per round. With two at 200, the first goes to 199
    // and takes the maximum to 199; the second also reaches 199, no longer matches 198, and is set
    // to the maximum, 199.
    if (RemnantMaxProgress - 1 == p) {
      RemnantMaxProgress -= 1;
      Brighten(p, AmbientLight <= p);
    } else {
      // Every fading remnant follows the brightest.
      p = RemnantMaxProgress;
    }
    // The cone starts again small and widens as progress falls: a factor of 1 at 254, of 255 at 0.
    const float cone = float(2 * coneRadius * (255 - p));
    if (eng::ObjectExists(a)) eng::ScaleObject(a, cone, cone, cone);
    if (moon)
      RemoveMoonCompanions(row);
    else
      RemovePlanetCompanions(row);
  }
  if (eng::EffectExists(ConeEffect())) eng::SetEffectConstantFloat(ConeEffect(), "fade", p / 255);
  if (eng::EffectExists(FlareEffect())) eng::SetEffectConstantFloat(FlareEffect(), "fade", p / 255);
  // Full from progress 32 upwards, so the background dims only over the last 32 steps of the fade.
  BackgroundColourLevel = std::min(p / 32, 1.0f);
}

// ---- UpdateBodyRemnants ----

void UpdateBodyRemnants() {
  bool ran = false;
  const int s = EnteredSystemStar;
  if (s >= 0 && s < kStarCount) {
    const int first = StarCatalog.firstPlanet[s], count = StarCatalog.planetCount[s];
    for (int p = std::max(first, 0); p < first + count && p < kPlanetRows; ++p) {
      if (PlanetDestroyed[p] && PlanetRemnantShown[p]) {
        // The body number is raised by one because slot 0 is not valid.
        BuildBodyRemnant(PlanetStellarBodyOrdinal[p] + 1, p, kKindPlanet);
        ran = true;
      }
      // Moons are checked whether or not their planet was destroyed.
      const int firstMoon = PlanetCatalog.firstMoon[p], moons = PlanetCatalog.moonCount[p];
      for (int m = std::max(firstMoon, 0); m < firstMoon + moons && m < kMoonRows; ++m) {
        if (MoonDestroyed[m] && MoonRemnantShown[m]) {
          BuildBodyRemnant(MoonStellarBodyOrdinal[m] + 1, m, kKindMoon);
          ran = true;
        }
      }
    }
  }
  // A remnant that ends in this call still counts as run, so the reset comes with the next one.
  // Clearing the maximum lets a later burst brighten from its own level, even when the system was
  // left in mid-fade.
  if (!ran) {
    RemnantEffectActive = 0;
    RemnantMaxProgress = 0;
    ApplyAmbientLight();
  }
}
