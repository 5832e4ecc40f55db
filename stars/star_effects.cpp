// The effect objects every close star shares, made once at start-up: the fifteen lens-flare
// element masters, the star-point billboard, the three particle sets, the two flame models and
// the sun shader; and the particle sets remade for each new close star.
//
// Contents
//   Lens-flare elements and their distance factors
//   LoadStarEffects
//   SetupCloseStarParticles
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/particles.h"
#include "platform/os/window.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// ---- Lens-flare elements and their distance factors ----

// The width the factors are tuned for: the desktop's, in four buckets, for the desktop mode
// (record 1 "XXXX"), else the view's.
int FlareWidth() {
  if (!RecordIs(1, "XXXX")) return ViewWidth;
  const int desktop = win::GetSystemMetrics(win::SM_CXSCREEN);
  // Each bucket answers with a width below the desktop's own: 1366 gives 1024, and 1920 gives
  // 1280. The 1600 and 1680 cases of WidthCorrection are therefore reached only through ViewWidth.
  if (desktop <= 848) return 640;
  if (desktop <= 1024) return 800;
  if (desktop <= 1600) return 1024;
  return 1280;
}

float WidthCorrection(int width) {
  switch (width) {
    case 640: return -5;
    case 1024: return 4;
    case 1280: return 8;
    case 1600:
    case 1680: return 10;
    // Zero covers 800 and also every width not named above, such as 1920.
    default: return 0;
  }
}

void PrepareElement(int object, int size) {
  eng::SetObjectRenderFlagsFull(object, 1, 1, 1, 1, 0, 0, 0);
  eng::XRotateObject(object, 90);
  // Fixing the pivot makes the 90 degree turn part of the object's rest position, so later
  // rotations start from there; it has to follow the turn.
  eng::FixObjectPivot(object);
  // The size is a percentage scale with 30 as its unit: a size of 45 gives 1.5.
  const float s = float(size) / 30.0f;
  eng::ScaleObject(object, s, s, s);
  eng::GhostObjectOn(object);
  eng::DisableObjectZWrite(object);
  eng::SetObjectAmbient(object, 0);
  eng::HideObject(object);
  eng::FadeObject(object, 60000);
  eng::SetObjectEmissive(object, eng::Rgb(255, 255, 255));
}

// Element 0, the star's own flare disc, is built again as an instance of itself so that its
// mesh is shared with every halo and glow; it is drawn over everything, blended.
constexpr int kFlareTempObject = FlareTempObjects.Number(0);  // 50000
constexpr int kFirstElementImage = GuiButtonMoreImages.base + 12;  // 19029

// Two instancing steps are needed because the element must keep its number: the temporary object
// holds the mesh while that number is freed and taken again. Run it after PrepareElement, since
// the new object needs its flags, picture and fade set anew.
void RebuildFirstElement() {
  const int first = FlareElementObjects.Number(0);
  eng::InstanceObject(kFlareTempObject, first);
  eng::DeleteObject(first);
  eng::InstanceObject(first, kFlareTempObject);
  eng::DeleteObject(kFlareTempObject);
  eng::SetObjectRenderFlagsFull(first, 1, 1, 1, 1, 0, 0, 0);
  eng::TextureObject(first, kFirstElementImage);
  eng::FadeObject(first, 5);
  eng::DisableObjectZRead(first);
  eng::SetObjectTransparency(first, 1);
}

// Needs the pack opened by LoadStarEffects. For each element the model is read first and then its
// picture, and the factor is adjusted in place.
void LoadFlareElements() {
  const int width = FlareWidth();
  for (int i = 0; i < LensFlareElementCount && i < 15; ++i) {
    LensFlareElement& e = LensFlareElements[i];
    const int object = FlareElementObjects.Number(i);
    PackLoadObject((std::string(e.name) + ".dbo").c_str(), object);
    PackLoadImage((std::string(e.name) + ".jpg").c_str(), FlareElementImages.Number(i), 1);
    eng::TextureObject(object, FlareElementImages.Number(i));
    PrepareElement(object, e.size);
    // The stored factor is overwritten, so a second run would correct and scale it again. A factor
    // of 2 at width 1024 with an aspect of 1.5 becomes (2 + 4) * 1.5 * 10 = 90.
    e.distanceFactor = (e.distanceFactor + WidthCorrection(width)) * DisplayAspect * 10;
    if (i == 0) RebuildFirstElement();
  }
  // The real view's width, whatever the desktop.
  if (ViewWidth == 1024 || ViewWidth == 1280) LensFlareElements[0].distanceFactor += 0.4f;
  // Together with the line above, width 1280 nets +0.3 and width 1024 keeps +0.4. These are added
  // after the scaling, so the aspect does not enlarge them.
  if (ViewWidth == 1280) LensFlareElements[0].distanceFactor -= 0.1f;
  if (ViewWidth == 1600) LensFlareElements[2].distanceFactor += 1;
  // This is the fade that stays for element 0, replacing the 60000 from PrepareElement and the 5
  // from RebuildFirstElement.
  eng::FadeObject(FlareElementObjects.Number(0), 50);
}

// Leaves the set at the origin with no gravity, chaos or velocity; a caller that wants movement
// sets it afterwards, as LoadStarEffects does for set 2.
void MakeParticleSet(int set, int frequency, float radius, int life, float size) {
  eng::MakeParticles(set, FlameTextureImage, frequency, radius);
  eng::SetParticleLife(set, life);
  eng::SetParticleSize(set, size);
  eng::SetParticleGravity(set, 0);
  eng::SetParticleChaos(set, 0);
  eng::SetParticleVelocity(set, 0);
  eng::SetParticleEmission(set, 1);
  eng::PositionParticles(set, 0, 0, 0);
}

// The set continues to exist with its picture and size, but it needs life and emission again, as
// well as showing, before it can be seen.
void QuietParticleSet(int set) {
  eng::SetParticleLife(set, 0);
  eng::SetParticleEmission(set, 0);
  eng::HideParticles(set);
}

// The flame is left hidden at the origin, in a neutral state: SetupCloseStarParticles later gives
// it the picture of the star's colour class without loading the model again.
void PrepareFlame(int object) {
  eng::SetObjectRenderFlags(object, 1, 1, 0);  // wireframe, transparency, no culling
  eng::GhostObjectOn(object);
  eng::DisableObjectZWrite(object);
  eng::SetObjectEmissive(object, eng::Rgb(255, 255, 255));
  eng::SetAlphaMappingOn(object, 100);
  eng::PositionObject(object, 0, 0, 0);
  const float s = float(BodyScale * 20);
  eng::ScaleObject(object, s, s, s);
  eng::SetObjectAmbient(object, 0);
  eng::HideObject(object);
  eng::SetObjectLight(object, 1);
}

void LoadSunShaderEffect() {
  // Below 2.0 the pack is not opened and the effect is not made, so users of SunShaderEffect must
  // test that it exists.
  if (EngineStatistic < 2.0f) {
    LogStartupTag("Lsfx");
    return;
  }
  // Lsse is logged only on success and Lssv in both cases, so a start-up log with Lssv but no Lsse
  // shows that the effect did not load.
  if (ReadSunShaderPack()) LogStartupTag("Lsse");
  LogStartupTag("Lssv");
}

}  // namespace

bool ReadSunShaderPack() {
  // The pack uses file 1, so no other pack may be open under that number; LoadStarEffects closes
  // its own first.
  OpenPack("dat0001\\dat00706.orv", 1);
  PackSkip("dat0001\\music11.wav");
  std::vector<uint8_t> bytes;
  if (TakePackMember(1, bytes)) eng::LoadEffectFromMemory(bytes.data(), bytes.size(), SunShaderEffect);
  // The result comes from the effect's existence, not from the read, so an effect already present
  // from an earlier call also counts as loaded.
  const bool loaded = eng::EffectExists(SunShaderEffect);
  // The map is read only for a working effect, and a picture already there is kept.
  if (loaded && !eng::ImageExists(StarShaderMapImage))
    PackLoadImage("dat0001\\SUNMAPbw11.jpg", StarShaderMapImage, TextureFlag);
  eng::CloseFile(1);
  return loaded;
}

// ---- LoadStarEffects ----

void LoadStarEffects() {
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s", LanguageFlag == 0 ? "Loading effects..." : "Cargando efectos...");
  ShowLoadingProgress(0);
  LogStartupTag("Lsol");
  OpenPack("dat0001\\dat00705.orv", 1);
  PackSkip("dat0001\\music9.wav");
  // Members are taken in the pack's order: the skipped one, the flare elements, the flame picture,
  // then the two flame models. Moving a load means changing that order too.
  LoadFlareElements();
  ShowLoadingProgress(15);
  LogStartupTag("Lsol");

  PackLoadImage("dat0001\\llama3difu.jpg", FlameTextureImage, TextureFlag);
  MakeParticleSet(2, 1, float(BodyScale * 400), int(StarParticleLife), 0.0001f);
  eng::SetParticleVelocity(2, 2);
  MakeParticleSet(3, 10, float(BodyScale * 50), 100, 0.005f);
  MakeParticleSet(4, 10, float(BodyScale * 100), 40, 0.0005f);
  for (int set = 2; set <= 4; ++set) QuietParticleSet(set);

  PackLoadObject("dat0001\\LLAMA vertical3.dbo", FlameObjectA);
  PackLoadObject("dat0001\\LLAMA torus knot3.dbo", FlameObjectB);
  eng::CloseFile(1);
  PrepareFlame(FlameObjectA);
  PrepareFlame(FlameObjectB);
  ShowLoadingProgress(30);
  LogStartupTag("Lsfx");

  LoadSunShaderEffect();
  ShowLoadingProgress(50);
  const int billboard = MarkerGlowObjects.Number(0);  // 50016, the star-point billboard
  // The billboard is an instance of element 0, so it must come after LoadFlareElements; its own
  // picture and scale are then set.
  eng::InstanceObject(billboard, FlareElementObjects.Number(0));
  eng::TextureObject(billboard, StarPointImage);
  eng::ScaleObject(billboard, 0.5f, 0.5f, 0.5f);
  LogStartupTag("Lsof");
}

// ---- SetupCloseStarParticles ----

namespace {

// Life values are whole numbers of the engine's steps.
int Life(double value) { return int(value); }

}  // namespace

// Builds sets 2 to 4 for the star at ItemCursor from its radius R and variability V, then corrects
// them for active stars and for the galactic centre. The order matters, as the later steps
// overwrite values set by the earlier ones. An index out of range leaves the old sets untouched.
void SetupCloseStarParticles() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  const StarColumns& c = StarCatalog;
  const double R = c.radius[s];
  const bool small = OrbitSizeMode < 2;
  const double V = std::fabs(double(c.variableFactor[s]));
  // These shared values are the inputs of the formulas below, so they are reset first; otherwise
  // the 0 left in StarParticleLife by the last run would remove the life terms.
  StarParticleLife = 5;
  StarParticleSize = 0.0001f;
  StarParticleGravity = 0;
  StarParticleVelocity = 2;
  StarParticleEmission = 1;
  StarParticleTimer = 100;
  for (int set = 2; set <= 4; ++set) eng::DeleteParticles(set);
  // Types 1 and 5 and a spectral type of exactly "W" count as active; a longer type that merely
  // starts with W does not.
  const bool plain = !(c.variableType[s] == 1 || c.variableType[s] == 5 || std::string(c.spectralType[s]) == "W");
  const int cls = ColourClassOf(c.colourClass[s]);
  const int disc = StarDiscPlainImages.Number(cls);

  // Set 2: the star's flares.
  const double plainLife = small ? StarParticleLife * R * 0.5 + 25 : StarParticleLife * R * 0.5;
  double size2, life2, particle2, velocity2;
  if (plain) {
    size2 = small ? R * 75 + 100 : R * 4.5;
    StarParticleLifeBonus = small ? 0 : -3;
    life2 = plainLife;
    particle2 = StarParticleSize * R * 0.1;
    velocity2 = StarParticleVelocity;
    StarParticleVelocityBase = 0;
  } else {
    // For R = 1 and V = 0.2 in a small mode the size is 50 + 175 = 225, the life 27.5 + 20 = 47.5,
    // cut to 47, and the velocity 20 + 2 = 22.
    size2 = small ? V * 250 + (R * 75 + 100) : V * 250 + R * 4.5;
    StarParticleLifeBonus = small ? 10 : 5;
    life2 = plainLife + V * 100;
    particle2 = (V * 100 + 1) * R * StarParticleSize * 0.15;
    velocity2 = V * 100 + StarParticleVelocity;
    StarParticleVelocityBase = float(V + 5 + c.variableType[s]);
  }
  eng::MakeParticles(2, disc, 1, float(size2));
  eng::SetParticleLife(2, Life(life2));
  eng::SetParticleSize(2, float(particle2));
  eng::SetParticleVelocity(2, float(velocity2));
  if (c.variableType[s] == 3) {
    StarShaderPhaseShift = -0.005f;
    // V = 0.5 gives a sway of 0.005, which the gravity call below turns into -0.005 because the
    // base gravity is 0.
    StarParticleGravitySway = float(V / 100);
  } else {
    StarShaderPhaseShift = 0;
    StarParticleGravitySway = 0;
  }
  eng::SetParticleGravity(2, StarParticleGravity - StarParticleGravitySway);
  eng::SetParticleChaos(2, StarParticleGravity);
  eng::SetParticleEmission(2, StarParticleEmission);
  eng::GhostParticlesOn(2, 2);

  // Sets 3 and 4: the glow about the star (the galactic centre's with its own class and radius).
  const bool centre = s == kGalacticCentre;
  const double size3 = centre ? (small ? R * 75 + 2500 : R * 7.5) : (small ? 25 + R * 25 : R * 1.5);
  // For R = 2 this is 55 in a small mode and 7 otherwise; an active star adds V * 100 below.
  double life3 = small ? R * StarParticleLife * 0.5 + 50 : R * StarParticleLife * 0.7;
  const double size4 = centre ? (small ? R * 75 + 2500 : R * 7.5) : (small ? R * 50 + 50 : R * 2.5);
  double life4 = small ? R * StarParticleLife * 0.5 + 25 : R * StarParticleLife * 0.4;
  if (!plain) {
    life3 += V * 100;
    life4 += V * 100;
  }
  const struct {
    int set;
    double size, life, particle;
  } glows[2] = {{3, size3, life3, R * 0.003}, {4, size4, life4, R * 0.0005}};
  for (const auto& g : glows) {
    eng::MakeParticles(g.set, disc, 10, float(g.size));
    eng::SetParticleLife(g.set, Life(g.life));
    eng::SetParticleSize(g.set, float(g.particle));
    eng::SetParticleGravity(g.set, 0);
    eng::SetParticleChaos(g.set, 0);
    eng::SetParticleVelocity(g.set, 0);
    eng::SetParticleEmission(g.set, 1);
    eng::GhostParticlesOn(g.set, 2);
  }

  // The flames, and how far they drift.
  eng::TextureObject(FlameObjectA, FlameImages.Number(cls));
  eng::TextureObject(FlameObjectB, FlameMoreImages.Number(cls));
  if (plain) {
    FlameDriftFactor[0] = 3.5f;
    FlameDriftFactor[1] = 2.5f;
  } else {
    // This must follow the loop, which set the emission of both sets to 1.
    eng::SetParticleEmission(3, 2);
    eng::SetParticleEmission(4, 2);
    FlameDriftFactor[0] = FlameDriftFactor[1] = c.variableType[s] == 1 ? 1.0f : 0.5f;
  }
  // The centre's values replace those of the loop and of the active-star branch. All three sets
  // end with zero emission, but sets 3 and 4 are not hidden and keep their life.
  if (centre) {
    for (int set : {3, 4}) {
      eng::SetParticleVelocity(set, 2);
      eng::SetParticleGravity(set, -10);
    }
    eng::HideParticles(2);
    eng::SetParticleEmission(2, 0);
    eng::SetParticleLife(4, 50);
    eng::SetParticleSize(4, float(R * 0.003));
    eng::SetParticleChaos(4, 0);
    eng::SetParticleEmission(3, 0);
    eng::SetParticleEmission(4, 0);
  }
  // Cleared only now, since the life formulas above needed the 5. The sets of other stars are then
  // silenced, so they are built here but not yet shown.
  StarParticleLife = 0;
  if (!centre)
    for (int set = 2; set <= 4; ++set) QuietParticleSet(set);
}
