// The galactic centre close up: the black hole's disc turns and scrolls layer by layer, jets
// fire now and then, and from time to time a rogue star spirals in, is stretched and torn by
// the tide, and sets off an accretion flare that lights the sky.
//
// Contents
//   Shared helpers
//   UpdateGalacticCentre
//   SpawnInfallingStar
//   UpdateInfallingStar, RemoveInfallingStar
//   GrowAccretionFlare, UpdateBlackHoleJets
//   GalacticShipLighting
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "core/services/scene_formulas.h"
#include "deepsky/state.h"
#include "effects/state.h"
#include "effects/effects.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr int kS = kGalacticCentre;
// Planet arrays are indexed with this row throughout, so each needs room for kRow + 1 entries.
constexpr int kRow = kCataloguePlanetRows;  // the rogue star's row, one past the catalogue
// This ordinal selects the rogue star's glow effect, surface effect and looping sound. It is also
// written to PlanetStellarBodyOrdinal, so both must stay the same number.
constexpr int kOrdinal = 2;
constexpr double kC = 109.12272;
constexpr double kDeg = std::numbers::pi / 180.0;
// The jets travel along this engine vector, one in each direction, so it has to be filled before a
// jet starts.
constexpr int kDiskAxisVector = 9133;

bool Finite(double v) { return std::isfinite(v); }
int Part(int k) { return kS + k; }
// The number depends on EnteredSystemStar. RemoveInfallingStar derives it from the row's host star
// instead, and the two agree while the galactic centre is the entered system.
int Shell() { return HaloBodyObjects.Number(EnteredSystemStar + kRow); }
int JetSet(int k) { return BlackHoleJetEmitters.Number(k); }
int CloseSet(int k) { return CloseStarEmitters.Number(k); }
double CentreRadius() { return StarCatalog.radius[kS]; }
// The step is signed: it turns negative when DayNumber falls, which runs the disc and the infall
// backwards. A non-finite difference counts as no time passed.
double ClockStep() { return Finite(DayNumber - PreviousDayNumber) ? DayNumber - PreviousDayNumber : 0; }

// One NaN or infinity makes the sum non-finite, so a single test covers all three factors. The
// object then keeps its previous scale.
void ScaleXyz(int o, double x, double y, double z) {
  if (eng::ObjectExists(o) && Finite(x + y + z)) eng::ScaleObject(o, float(x), float(y), float(z));
}
void ScaleAll(int o, double s) { ScaleXyz(o, s, s, s); }
void Fade(int o, double percent) {
  if (eng::ObjectExists(o) && Finite(percent)) eng::FadeObject(o, float(percent));
}

void SetLife(int set, int life) {
  if (eng::ParticlesExist(set)) eng::SetParticleLife(set, life);
}

// The scene's background: effect 1999's colour, the glow of the ambient and scene passes,
// the ambient light once the level reaches the setting's, the near range drawn in.
void LightTheSky(int level) {
  eng::SetVector4(23, level / 255.0f, level / 255.0f, level / 255.0f, 0);
  if (eng::EffectExists(ScreenColourQuadEffect)) eng::SetEffectConstantVector(ScreenColourQuadEffect, "BackgroundColor", 23);
  BackgroundGlow = level / 255.0f;
  // The flash may raise the ambient light but not push it below the setting: with AmbientLight at
  // 50, a level of 30 leaves the ambient as it is.
  if (level >= AmbientLight) SetAmbientLevel(level);
  if (CameraNearRange > 1.4f) {
    CameraNearRange = 1.4f;
    eng::SetCameraRange(0, CameraNearRange, CameraFarRange);
  }
}

// Clearing SceneGlowLevel also makes the callers' SceneGlowLevel > 0 tests false, so a finished
// flash darkens the sky once rather than on each update.
void DarkenTheSky() {
  eng::SetVector4(23, 0, 0, 0, 0);
  if (eng::EffectExists(ScreenColourQuadEffect)) eng::SetEffectConstantVector(ScreenColourQuadEffect, "BackgroundColor", 23);
  BackgroundGlow = 0;
  ApplyAmbientLight();
  SceneGlowLevel = 0;
  SkyGlare = 0;
}

// The direction is copied from part 1's current angles, and part 1 rolls with the disc, so the aim
// has to be renewed on each update. Paired emitters pass 0 and 180 for turnZ.
void AimAtDisc(int set, float turnZ) {
  if (!eng::ParticlesExist(set) || !eng::ObjectExists(Part(1))) return;
  eng::SetParticleEmitterDirection(set, eng::ObjectAngleX(Part(1)) + 90, eng::ObjectAngleY(Part(1)),
                                   eng::ObjectAngleZ(Part(1)) + turnZ);
}

void ScrollAndRoll(int o, float u, double factor, double c, bool left) {
  if (!eng::ObjectExists(o)) return;
  if (u != 0) eng::ScrollObjectTexture(o, u, 0);
  // The angle is normalised because the inner layers can cover several turns in one step: a factor
  // of -1638.4 over one day is more than four and a half turns.
  const float angle = float(NormalizeAngle(factor * c));
  if (left)
    eng::RollObjectLeft(o, angle);
  else
    eng::RollObjectRight(o, angle);
}

// The disc's layers: texture scroll (times c) and roll factor, as the disc turns faster
// towards the hole.
struct DiscLayer {
  int part;
  float scroll;
  double roll;
};
// From part 5 inwards to part 20, leaving out part 6, each roll factor doubles the one before:
// -0.1, -0.2, -0.4 and so on to -1638.4. Parts 3, 4 and 22 are absent because TurnTheDisc handles
// them separately.
constexpr DiscLayer kDisc[] = {
    {1, 0, -0.001},      {5, -0.005f, -0.1},   {6, 0, -0.001},        {7, -0.005f, -0.2},     {8, -0.005f, -0.4},
    {9, -0.005f, -0.8},  {10, -0.005f, -1.6},  {11, -0.005f, -3.2},   {12, -0.005f, -6.4},    {13, -0.005f, -12.8},
    {14, -0.0055f, -25.6}, {15, -0.006f, -51.2}, {16, -0.007f, -102.4}, {17, -0.008f, -204.8}, {18, -0.009f, -409.6},
    {19, -0.01f, -819.2}, {20, -0.015f, -1638.4}, {21, 0, -0.1},       {25, -0.015f, -1638.4},
};

void TurnTheDisc() {
  // The small constant keeps the disc moving while the clock stands still. With a step of 0, part
  // 20 still rolls 1638.4 x 0.0005 = 0.82 degrees per call.
  const double c = ClockStep() + 0.0005;
  for (int k : {3, 4}) {
    if (!eng::ObjectExists(Part(k))) continue;
    // This scroll is a fixed amount per call and ignores the clock, unlike the layers in kDisc,
    // whose scroll is multiplied by c.
    eng::ScrollObjectTexture(Part(k), 0.5f, 0.05f);
    eng::RollObjectRight(Part(k), float(NormalizeAngle(-0.1 * c)));
  }
  for (const DiscLayer& d : kDisc) ScrollAndRoll(Part(d.part), float(d.scroll * c), d.roll, c, false);
  ScrollAndRoll(Part(22), 0, -0.1, c, true);
}

// The delay is an upper limit on the wait, not the wait itself: UpdateGalacticCentre may spawn a
// star earlier by chance. It is drawn again on approach, at each spawn and when a flare ends.
void NewEventDelay() {
  LastGalacticEvent = FrameTime;
  GalacticEventDelay = eng::Random(30000) + 20000;
}

// The flare's scales of the exhausts and the cone from the level.
void ScaleFlareParts(double level, bool alsoCone22) {
  const double CRB = kC * CentreRadius() * BodyScale;
  ScaleAll(Part(3), level * CRB);
  ScaleAll(Part(4), level * CRB);
  // The cone size is level / 11 x 100 / (22.6 - level). At level 11 that is 100 / 11.6, the same
  // as in GrowAccretionFlare, so the change from growing to fading shows no jump. At 5.5 it is 50
  // / 17.1, and it reaches nothing at 0. The test below keeps the division away from zero.
  const double d = 22.6 - level;
  if (d == 0) return;
  const double k = level / 11;
  ScaleXyz(Part(21), k * 100 / d * CRB, k * 98.5 / d * CRB, k * 100 / d * CRB);
  if (alsoCone22) ScaleXyz(Part(22), k * 100 / d * CRB, k * 98.5 / d * CRB, k * 100 / d * CRB);
  Fade(Part(21), level * 100);
  if (alsoCone22) Fade(Part(22), level * 100);
}

// Clearing InfallActive is what lets UpdateGalacticCentre spawn another star or start a separate
// jet. The new delay begins here, so the time spent on the flare does not count towards the next
// event.
void EndTheFlare() {
  FlareLevel = 0;
  InfallActive = 0;
  FlashFalling = 0;
  FlashLevel = 0;
  FlareStartTime = 0;
  DarkenTheSky();
  for (int set : {CloseSet(3), CloseSet(4), JetSet(0), JetSet(1)})
    if (eng::ParticlesExist(set)) eng::SetParticleEmission(set, 0);
  for (int k : {21, 22}) {
    Fade(Part(k), 0);
    ScaleAll(Part(k), 0);
  }
  ScaleAll(Part(3), 0);
  ScaleAll(Part(4), 0);
  NewEventDelay();
}

}  // namespace

// ---- UpdateGalacticCentre ----

void UpdateGalacticCentre() {
  const StarColumns& t = StarCatalog;
  CloseStarSphere = kS + 1;
  // The close-star setup is shared with other stars. When it was last built for another sphere,
  // the tracked flag is dropped so that the block below builds it again for the centre.
  if (ShellBuiltFor != CloseStarSphere) {
    CloseStarTracked = 0;
    ShellBuiltFor = CloseStarSphere;
  }
  StarDistanceSq[kS] = t.x[kS] * t.x[kS] + t.y[kS] * t.y[kS] + t.z[kS] * t.z[kS];
  const double range = CentreRadius() * 1e7 * BodyScale * 100 * kC;
  // The negated comparison also sends a NaN distance to the out-of-range branch. Only the disc and
  // its two emitters depend on the range; the events further down run at any distance.
  if (!(range * range > StarDistanceSq[kS])) {
    for (int k : {3, 4})
      if (eng::ParticlesExist(CloseSet(k))) eng::HideParticles(CloseSet(k));
  } else {
    if (!CloseStarTracked.flag) {
      StarColumns& w = StarCatalog;
      const float radius = w.radius[kS];
      // LightingRadius stands in for the catalogue radius only during the setup call. It must be
      // put back before the flare sizes below, because CentreRadius reads the same field.
      w.radius[kS] = LightingRadius;
      SetupCloseStarParticles();
      w.radius[kS] = radius;
      CloseStarTracked = 1;
      CloseStarActive = 0;
      StarFlareSize1 = StarFlareSize2 = float(CentreRadius() * kC * 2 * BodyScale);
      for (int k : {3, 4})
        if (eng::ParticlesExist(CloseSet(k))) eng::HideParticles(CloseSet(k));
      for (int o : {int(FlameObjectA), int(FlameObjectB)})
        if (eng::ObjectExists(o)) {
          eng::HideObject(o);
          eng::ExcludeObject(o);
        }
      NewEventDelay();
    }
    for (int k : {3, 4}) {
      if (!eng::ParticlesExist(CloseSet(k))) continue;
      eng::PositionParticles(CloseSet(k), float(t.x[kS]), float(t.y[kS]), float(t.z[kS]));
      eng::ShowParticles(CloseSet(k));
      AimAtDisc(CloseSet(k), k == 3 ? 0.0f : 180.0f);
    }
    TurnTheDisc();
  }
  // A rogue star: by chance, or at the latest once the drawn delay has passed.
  if (!GalacticCentreActive && !InfallActive) {
    // A larger time mode shrinks the bound and makes a spawn likelier on each update: 2500 at mode
    // 0, 1000 at mode 10 or -10.
    const int bound = int(std::trunc(2500 - 150 * std::abs(double(LastStepTimeMode))));
    if (eng::Random(bound) == 1 || FrameTime - LastGalacticEvent > GalacticEventDelay) SpawnInfallingStar(RogueStarObject);
  }
  // FlareStartTime is renewed while the star is inside 0.2, so these 15000 count from its last
  // moments. GrowAccretionFlare raises the level only before that limit and this block lowers it
  // only after, so they do not work against each other. Falling from 11 at 0.005 takes about 2200
  // updates, against about 220 for the rise.
  if (InfallActive && FrameTime - FlareStartTime >= 15000) {
    if (FlareLevel > 0) {
      FlareLevel -= 0.005f;
      // Below a level of 1 the cast would give a lifetime of 0, so the emitters keep their last
      // value until EndTheFlare stops them.
      if (FlareLevel > 1)
        for (int set : {CloseSet(3), CloseSet(4), JetSet(0), JetSet(1)}) SetLife(set, int(FlareLevel));
      ScaleFlareParts(FlareLevel, FlashLevel > 300);
    } else {
      EndTheFlare();
    }
  }
  // FlashLevel climbs no higher than 255 by steps and is then set to 500 as a mark that the flash
  // is over, so a value above 300 means finished. The same convention holds for JetFlash.
  if (FlashLevel > 300 && SceneGlowLevel > 0) DarkenTheSky();
  if (InfallActive) GrowAccretionFlare();
  if (eng::LightExists(BlackHoleLight)) eng::PositionLight(BlackHoleLight, float(t.x[kS]), float(t.y[kS]), float(t.z[kS]));
  if (JetActive) {
    // During an infall GrowAccretionFlare drives the jets itself. Calling UpdateBlackHoleJets here
    // as well would run it twice per update.
    if (!InfallActive) {
      UpdateBlackHoleJets();
      if (JetFlash > 300 && SceneGlowLevel > 0) DarkenTheSky();
    }
  } else if (!InfallActive) {
    const int bound = int(std::trunc(500 - 40 * std::abs(double(LastStepTimeMode))));
    if (eng::Random(bound) == 1) {
      JetActive = 1;
      JetPhase = 0;
      JetFlash = 0;
      JetFalling = 0;
      // Besides starting the glow, this arms the DarkenTheSky call that follows the end of the
      // jet's flash.
      SceneGlowLevel = 1;
      SceneGlowOwner = 50;
    }
  }
  if (SpaceshipModeActive && (JetActive || InfallActive)) GalacticShipLighting();
}

// ---- SpawnInfallingStar ----

namespace {

// ± dn: (Random(n) + 1) x (Random(2) - 1).
int Spread(int n) { return (eng::Random(n) + 1) * (eng::Random(2) - 1); }

// The star is written into the planet table as an ordinary row, so functions that take a row can
// serve it. Its orbit starts at 350 or more while the tidal distance is only some tens, so it
// begins whole and unstretched.
void DrawTheRogueStar() {
  PlanetColumns& p = PlanetCatalog;
  p.orbitRadius[kRow] = float(eng::Random(250) + 350);
  p.period[kRow] = p.orbitRadius[kRow] + 50 + float(eng::Random(50));
  p.eccentricity[kRow] = 0;
  p.inclination[kRow] = -80;
  p.perihelionArg[kRow] = 0;
  p.perihelionDate[kRow] = 0;
  p.polarScale[kRow] = 100;
  InfallSurfacePhase = float(180 + (eng::Random(90) + 1) * (eng::Random(2) - 1));
  p.kind[kRow] = 50;
  PlanetHostStar[kRow] = kS;
  PlanetStellarBodyOrdinal[kRow] = kOrdinal;
  int cls, r, g, b = 255;
  float radius, tidal;
  // The tests are nested: the second draw is made only when the first fails, and class 2 takes the
  // rest. The larger the star, the smaller its base tidal distance: base radii 10, 25 and 40 go
  // with 20, 14 and 10.
  if (eng::Random(100) <= 1) {
    cls = 3, r = 202 + Spread(15), g = 215 + Spread(15);
    radius = float(eng::Random(3) + 10), tidal = float(eng::Random(10) + 20);
  } else if (eng::Random(5) <= 2) {
    cls = 5, r = 164 + Spread(5), g = 184 + Spread(5);
    radius = float(eng::Random(5) + 25), tidal = float(eng::Random(7) + 14);
  } else {
    cls = 2, r = 155 + Spread(5), g = 176 + Spread(5);
    radius = float(eng::Random(10) + 40), tidal = float(eng::Random(5) + 10);
  }
  p.colourClass[kRow] = cls;
  p.colourR[kRow] = r, p.colourG[kRow] = g, p.colourB[kRow] = b;
  p.radius[kRow] = radius;
  TidalDistance = tidal;
}

// The star object as a lit-free sphere in its surface map (the spawn's form).
void MakeRogueSphere(int object) {
  const PlanetColumns& p = PlanetCatalog;
  const double r = p.radius[kRow], B = BodyScale;
  if (eng::ObjectExists(object)) eng::DeleteObject(object);
  eng::InstanceObject(object, SphereMasterObject);
  eng::TextureObject(object, SurfaceMapImages.Number(ColourClassOf(p.colourClass[kRow])));
  // The sphere is 1.5 percent flatter in y than in x and z. UpdateInfallingStar repeats the ratio
  // each time it rescales the star, so a change has to be made in both.
  ScaleXyz(object, 100 * kC * r * B, 98.5 * kC * r * B, 100 * kC * r * B);
  eng::SetObjectEmissive(object, eng::Rgb(190, 190, 190));
  eng::FadeObject(object, 10000);
  eng::SetObjectAmbient(object, 0);
  eng::SetObjectLight(object, 0);
  eng::SetObjectSpecular(object, 0);
  eng::SetObjectSpecularPower(object, 0);
}

// The first term rises towards 20 as r grows, and the other two add little for small stars. For r
// = 20 it is 8400 / 460 + 0.02 + 0.13 = 18.4; for r = 0 it is 6.7, which the clamp lifts to 7.5.
double ParticleScale(double r) {
  double f = (r + 1) * 400 / ((r + 1) * 20 + 40) + r / 1000 + 100 * r / (3 * r + 15000);
  return std::clamp(f, 7.5, 30.0);
}

}  // namespace

// The row has to be drawn first, since every later step reads its radius, colour or orbit.
// GalacticCentreActive then blocks a second spawn until UpdateInfallingStar clears it.
void SpawnInfallingStar(int object) {
  DrawTheRogueStar();
  PlanetColumns& p = PlanetCatalog;
  const int cls = ColourClassOf(p.colourClass[kRow]);
  const double r = p.radius[kRow], B = BodyScale;
  SurfaceWobble = 0;
  GalacticCentreActive = 1;
  InfallStretched = InfallDissolved = 0;
  // This makes the rogue star the centre's one planet. RemoveInfallingStar sets the count back to
  // 0.
  StarCatalog.firstPlanet[kS] = kRow;
  StarCatalog.planetCount[kS] = 1;
  MakeRogueSphere(object);
  // The flame shell.
  const int shell = Shell();
  if (eng::ObjectExists(shell)) eng::DeleteObject(shell);
  if (eng::ObjectExists(FlarePlaneObject)) {
    eng::InstanceObject(shell, FlarePlaneObject);
    eng::SetObjectRenderFlagsFull(shell, 1, 1, 1, 1, 0, 0, 0);
    eng::GhostObjectOn(shell);
    eng::DisableObjectZWrite(shell);
    eng::SetObjectAmbient(shell, 0);
    if (TextureQualityHigh)
      eng::ScrollObjectTexture(shell, 0.0005f, -0.001f);
    else
      eng::ScrollObjectTexture(shell, 0.003f, -0.003f);
    const bool flare = LensFlareOn && !FlareEffectsOff;
    eng::TextureObject(shell, flare ? StarDiscFlareImages.Number(cls) : StarDiscPlainImages.Number(cls));
    ScaleAll(shell, 675000 * r * B);
    if (RealStarColours) {
      const int effect = GlowColourEffects.Number(kOrdinal);
      LoadPackEffect("dat0001\\dat13000.orv", "dat0001\\bitmap1.bmp", effect);
      if (eng::EffectExists(effect)) {
        const float f = SolarFilterOn ? 0.95f : 1.0f;
        // Engine vector 23 is a scratch slot that many steps overwrite, so it is filled
        // immediately before each effect constant that reads it.
        eng::SetVector4(23, p.colourR[kRow] / 255.0f * f, p.colourG[kRow] / 255.0f * f, p.colourB[kRow] / 255.0f * f, 0);
        eng::SetEffectConstantVector(effect, "colour", 23);
        eng::SetObjectEffect(shell, effect);
      }
    }
  }
  // Particle sets of the row and row + 10.
  const double f = ParticleScale(r), k = SceneScale / ((10 * r + 236701.0994) / r);
  const int image = StarDiscPlainImages.Number(cls);
  struct SetSpec {
    int set;
    double size, life, particle, gravity;
  };
  // The second set is a wider, finer trail: twice the emitter size, particles a sixth as large and
  // a lifetime shorter by 25. For r = 20, f is 18.4 and the lifetimes are 96 and 71.
  const SetSpec sets[] = {{StellarBodyEmitters.Number(kRow), (25 * f + 25) * k, std::trunc(2.5 * f + 50), 0.003 * f, -0.5},
                          {StellarBodyTrailEmitters.Number(kRow), (50 * f + 50) * k, std::trunc(2.5 * f + 25), 0.0005 * f, -0.6}};
  for (const SetSpec& s : sets) {
    if (eng::ParticlesExist(s.set)) eng::DeleteParticles(s.set);
    eng::MakeParticles(s.set, image, 1, float(s.size));
    eng::SetParticleLife(s.set, int(s.life));
    eng::SetParticleSize(s.set, float(s.particle));
    eng::SetParticleGravity(s.set, float(s.gravity));
    eng::SetParticleChaos(s.set, 0);
    eng::SetParticleVelocity(s.set, 0);
    eng::SetParticleEmission(s.set, 1);
    eng::GhostParticlesOn(s.set, 2);
  }
  // Glow.
  const int billboard = MarkerGlowObject(kRow);
  if ((LensFlareOn || StarFlaresOn) && !FlareEffectsOff) {
    CreateGlowSprites(kRow, 1);
  } else if (eng::ObjectExists(FlareElementObject(0, 0))) {
    if (eng::ObjectExists(billboard)) eng::DeleteObject(billboard);
    eng::InstanceObject(billboard, FlareElementObject(0, 0));
    eng::TextureObject(billboard, StarPointImage);
    eng::ScaleObject(billboard, 50, 50, 50);
  }
  if (eng::EffectExists(1) && !RealStarColours) {
    eng::TextureObjectStage(object, 1, StarShaderMapImage);
    eng::SetObjectEffect(object, 1);
  } else if (RealStarColours && !EffectsMinimum) {
    // The effect number follows the detail level: level 3 gives 2 and level 4 gives 4.
    // UpdateInfallingStar computes it the same way to feed the shader, so the two expressions must
    // match.
    const int effect = LavaEffects.Number(2 * (EffectDetailLevel - 3) + kOrdinal);
    eng::TextureObjectStage(object, 1, StarShaderMapImage);
    // With real colours the map of class 3 is used for every star, because the tint comes from the
    // colours handed to the effect.
    eng::TextureObjectStage(object, 0, SurfaceMapImages.Number(3));
    if (!eng::EffectExists(effect)) LoadLavaEffect(effect);
    if (eng::EffectExists(effect)) {
      SetStarShaderColours(effect, p.colourR[kRow], p.colourG[kRow], p.colourB[kRow], 1, 100);
      eng::SetObjectEffect(object, effect);
    }
  }
  if (!eng::ObjectExists(StarParticleObject(EnteredSystemStar, 1))) {
    StarParticleCount = 100;
    // One update runs before the particles are loaded, so that the row already has a position and
    // a distance by then.
    UpdateInfallingStar(object);
    LoadStarParticles();
  }
  NewEventDelay();
  // An orbit of 400 gives 0.0005 / 400 = 0.00000125. The speed stays at that value until the star
  // crosses the tidal distance.
  InfallSpeed = float(50 * 0.00001 / p.orbitRadius[kRow]);
  const int sound = StarLoopCopySounds.Number(kOrdinal);
  if (StarSound3D && MusicActive == 1) {
    if (!eng::SoundExists(sound)) LoadStarSound(kOrdinal);
    if (eng::SoundExists(sound)) {
      // A larger star sounds deeper: radius 10 plays at 33070, and the rate falls with the eighth
      // root of the radius.
      eng::SetSoundSpeed(sound, int(44100 / std::pow(r, 1.0 / 8)));
      eng::LoopSound(sound);
    }
  }
  if (HeatHazeOn)
    for (int k2 : {4, 5}) ScaleAll(StarHeatHazeObjects.Number(k2), SphereUnitScale * 10 * 100 * kC * r * B);
  if (!SystemMessagesOff) PostNoticeMessage(MessageTexts[132], 4, NoticeLineY);
}

// ---- UpdateInfallingStar, RemoveInfallingStar ----

namespace {

// The spawn's whole form back after the torn one.
void RebuildWholeStar(int object) {
  InfallStretched = 0;
  // The count goes back to 100 before the loop, which then runs to 150, the most that the torn
  // star uses. Hiding therefore reaches every particle it may have shown.
  StarParticleCount = 100;
  InfallDissolved = 0;
  MakeRogueSphere(object);
  const int h = EnteredSystemStar;
  for (int i = 1; i <= StarParticleCount + 50; ++i) {
    const int o = StarParticleObject(h, i);
    if (eng::ObjectExists(o) && eng::ObjectVisible(o)) eng::HideObject(o);
  }
}

// The solid sphere is replaced by a ghosted one drawn from both sides. It starts at a fade of 100,
// which UpdateInfallingStar then lowers as StretchAngle grows.
void TearIntoGhost(int object) {
  const PlanetColumns& p = PlanetCatalog;
  if (eng::ObjectExists(object)) eng::DeleteObject(object);
  eng::InstanceObject(object, SphereMasterObject);
  eng::TextureObject(object, SurfaceMapImages.Number(ColourClassOf(p.colourClass[kRow])));
  eng::GhostObjectOn(object);
  eng::SetObjectCull(object, 0);
  eng::SetObjectLight(object, 1);
  eng::DisableObjectZWrite(object);
  eng::FadeObject(object, 100);
}

void Wobble(int object, float grow, float most) {
  SurfaceWobble = std::min(SurfaceWobble + grow, most);
  OscillateStarSurface(SurfaceWobble, object, PlanetCatalog.radius[kRow]);
}

}  // namespace

void UpdateInfallingStar(int object) {
  PlanetColumns& p = PlanetCatalog;
  // These references point into the catalogue row, so shrinking the orbit or the radius here is
  // lasting and is seen by every function that reads the row.
  float& a = p.orbitRadius[kRow];
  float& r = p.radius[kRow];
  const double B = BodyScale, step = ClockStep();
  const int sound = StarLoopCopySounds.Number(kOrdinal);
  // The orbital camera that has arrived at the star follows it: the star is held in front.
  const bool follow = a > 0.1f && CameraMode == 2 && ArrivedTarget == object && SelectedObject.index == object &&
                      SelectedObject.kind == kTargetPlanet;
  if (follow) {
    const double e = OrbitElevation * kDeg, z = OrbitAzimuth * kDeg;
    // These are spherical coordinates around the star: elevation 0 and azimuth 0 give (0, 0,
    // OrbitDistance). The star is placed at minus this offset further down.
    CameraFollowOffsets = {std::cos(e) * std::sin(z) * OrbitDistance, std::sin(e) * OrbitDistance,
                           std::cos(e) * std::cos(z) * OrbitDistance};
  }
  // The fall ends at 0.1, and a NaN orbit ends it too. InfallActive is left set, so the flare goes
  // on after the star has gone, while clearing GalacticCentreActive ends the star's own phase.
  if (!(a > 0.1f)) {
    RemoveInfallingStar(object);
    InfallSpeed = 0;
    GalacticCentreActive = 0;
    RemoveStarParticles();
  } else {
    a -= float(InfallSpeed / 5 + step);
    // The period shrinks by the same amount as the orbit, so the star circles faster as it falls,
    // and it stops at 10.
    if (p.period[kRow] > 10) p.period[kRow] = std::max(10.0f, float(p.period[kRow] - (InfallSpeed / 5 + step)));
    ScaleXyz(object, 100 * kC * r * B, 98.5 * kC * r * B, 100 * kC * r * B);
    ScaleAll(Shell(), 675000 * r * B);
    if (a < 0.2f) {
      // FlareLevel is reset only on first entry and keeps growing from then on. The flash and the
      // start time below are reset on every update while the star is between 0.2 and 0.1, so the
      // full flash comes once the star is removed.
      if (!InfallActive) {
        FlareLevel = 0;
        InfallActive = 1;
      }
      SceneGlowLevel = 1;
      FlashLevel = 0;
      SceneGlowOwner = 50;
      FlareStartTime = FrameTime;
      for (int k : {21, 22}) Fade(Part(k), a > 0 ? 1.0 / a : 0);
      if (a > 0) a = std::max(0.0f, float(a - (InfallSpeed + step)));
    }
    // The orbit.
    StarColumns& t = StarCatalog;
    const double P = p.period[kRow] > 0 ? p.period[kRow] : 10;
    const double M = (DayNumber - p.perihelionDate[kRow]) * 360 / P, e = p.eccentricity[kRow];
    const double i = p.inclination[kRow] * kDeg, w = p.perihelionArg[kRow];
    // The rogue star's eccentricity is 0, which reduces this to a x SceneScale: a circle that
    // tightens as a falls.
    const double d = a * SceneScale * (1 - e * e) / (1 - e * std::cos(M * kDeg));
    const double ox = std::cos(i) * d * std::cos((M + w) * kDeg), oy = std::sin(i) * d * std::cos((180 - M) * kDeg),
                 oz = d * std::sin((M + w) * kDeg);
    const Vector3d& f = CameraFollowOffsets;
    if (follow && Finite(ox + oy + oz + f.x + f.y + f.z)) {
      // The hole moves so that its star stays where the camera looks.
      t.x[kS] = -ox - f.x, t.y[kS] = -oy - f.y, t.z[kS] = -oz - f.z;
      // The star minus the hole still equals (ox, oy, oz), so the orbit keeps its shape and only
      // the frame of reference changes.
      PlanetPosX[kRow] = -f.x, PlanetPosY[kRow] = -f.y, PlanetPosZ[kRow] = -f.z;
    } else {
      PlanetPosX[kRow] = ox + t.x[kS], PlanetPosY[kRow] = oy + t.y[kS], PlanetPosZ[kRow] = oz + t.z[kS];
    }
    const double x = PlanetPosX[kRow], y = PlanetPosY[kRow], z = PlanetPosZ[kRow];
    PlanetDistanceSq[kRow] = x * x + y * y + z * z;
    // The star takes the nearest place only if it beats the current holder. The stored radius is
    // half its width plus one percent and the camera's near range.
    if (PlanetDistanceSq[kRow] < NearestObject.distanceSq && eng::ObjectExists(object)) {
      NearestObject.distanceSq = PlanetDistanceSq[kRow];
      NearestObject.kind = 1;
      NearestObject.index = kRow;
      NearestObject.radius = CameraNearRange + 1.01f * eng::ObjectSizeX(object, 1) / 2;
    }
    if (Finite(x + y + z)) {
      if (eng::ObjectExists(object)) eng::PositionObject(object, float(x), float(y), float(z));
      if (eng::ObjectExists(Shell())) {
        eng::PositionObject(Shell(), float(x), float(y), float(z));
        eng::PointObject(Shell(), 0, 0, 0);
      }
    }
    UpdateGlowSprites(kRow, object, 1);
    const int billboard = MarkerGlowObject(kRow);
    if (FlareEffectsOff && eng::ObjectExists(billboard)) {
      const int sx = eng::ObjectScreenX(object), sy = eng::ObjectScreenY(object);
      if (eng::ObjectInScreen(object) && sx > 2 && sy > 2 && sx < ViewWidth - 2 && sy < ViewHeight - 2) {
        PlaceAtScreenPoint(billboard, sx, sy, 7);
        eng::ShowObject(billboard);
      } else {
        eng::HideObject(billboard);
      }
    }
    const double near = r * 10000 * B * kC;
    for (int set : {StellarBodyEmitters.Number(kRow), StellarBodyTrailEmitters.Number(kRow)}) {
      if (!eng::ParticlesExist(set)) continue;
      if (SolarParticlesOn && PlanetDistanceSq[kRow] < near * near) {
        eng::PositionParticles(set, float(x), float(y), float(z));
        if (eng::ObjectExists(Shell()))
          eng::SetParticleEmitterDirection(set, eng::ObjectAngleX(Shell()) + 90, eng::ObjectAngleY(Shell()), eng::ObjectAngleZ(Shell()));
        eng::ShowParticles(set);
      } else {
        eng::HideParticles(set);
      }
    }
    // The tide.
    const double T = TidalDistance;
    // Three zones follow from T / a. With T = 20, the star is whole at 20 and beyond, drawn out
    // between 20 and 10, and torn at 10 or less. The orbit can widen again when the clock runs
    // back, so the outer zones rebuild a star that was torn.
    if (a >= T) {
      if (InfallStretched) RebuildWholeStar(object);
      if (SurfaceWobble != 0) {
        SurfaceWobble = 0;
        OscillateStarSurface(0, object, r);
      }
    } else if (a > 0) {
      // This compounds on each update until the speed reaches 0.001. At a = 20 the factor is 2.5,
      // so 0.00000125 passes that limit after five updates.
      if (InfallSpeed < 0.001f) InfallSpeed = float((InfallSpeed + 0.00001) * 50 / a);
      // The radius is reduced only when it exceeds the loss, which keeps it above zero for the
      // scales and the sound rate.
      if (InfallSpeed + step < r) r -= float(InfallSpeed + step);
      UpdateStarParticles();
      const double ratio = T / a, CRB = kC * r * B;
      if (ratio < 2) {
        // The star narrows by a / T and lengthens by T / a: for T = 20 and a = 16 that is 0.8
        // across and 1.25 along.
        ScaleXyz(object, a / T * 100 * CRB, T / a * 98.5 * CRB, a / T * 100 * CRB);
        StretchAngle = 0;
        Wobble(object, 0.001f, 5);
        InfallSpeed *= 1.00001f;
        if (InfallSpeed + step < r) r -= float(InfallSpeed + step);
        if (InfallStretched) RebuildWholeStar(object);
      } else {
        if (!InfallStretched) {
          TearIntoGhost(object);
          InfallStretched = 1;
          StarParticleCount = 150;
        } else if (StretchAngle < 100) {
          Fade(object, 100 - StretchAngle);
        } else {
          InfallDissolved = 1;
        }
        const double th = StretchAngle * kDeg;
        // At angle 0 the ghost is four times as long as it is wide, and at 90 degrees the two are
        // equal. With a / T = 0.25 the factors go from 0.25 across and 1 along to 0.5 and 0.5.
        const double xz = a / T * (1 + std::fabs(std::sin(th))) * 100 * CRB;
        ScaleXyz(object, xz, a / T * (0.5 + 0.5 * std::fabs(std::cos(th))) * 4 * 98.5 * CRB, xz);
        StarParticleCount = std::min(StarParticleCount + 5, 150);
        StretchAngle += 0.1f;
        Wobble(object, 0.1f, 10);
        InfallSpeed *= 1.0001f;
        if (1.0000001 * InfallSpeed + step < r) r -= float(1.0000001 * InfallSpeed + step);
      }
      // At a = T this equals the 675000 x r x B set earlier, as 90 x 7500 is 675000, so the shell
      // shrinks from the tidal distance without a jump.
      ScaleAll(Shell(), a / T * 90 * 7500 * r * B);
    }
    if (eng::ObjectExists(object))
      eng::RotateObject(object, -90, float(NormalizeAngle(360 / P * DayNumber)), -100);
    // The surface effect.
    const int effect = LavaEffects.Number(2 * (EffectDetailLevel - 3) + kOrdinal);
    if (!EffectsMinimum && RealStarColours && eng::EffectExists(effect)) {
      const double tt = SunShaderPhase, phase = InfallSurfacePhase;
      eng::SetEffectConstantFloat(effect, "sunRand1",
                                  float(std::fabs(std::sin((NormalizeAngle(tt / 2) + phase) * kDeg) / 50000 - 0.00001)));
      // The value swings by 1 / 400 around 0.1144, between 0.1119 and 0.1169. The phase drawn at
      // the spawn shifts where in that swing this star begins.
      eng::SetEffectConstantFloat(effect, "sunRand2", float(std::cos((NormalizeAngle(20 * tt) + phase) * kDeg) / 400 + 0.1144));
    }
    if (HeatHazeOn) {
      // The haze weakens with the square of the distance and is capped at 0.75. At twice the
      // reference distance it is 0.25, and a distance of 0 takes the cap.
      const double alpha = PlanetDistanceSq[kRow] > 0 ? std::pow(r * 300 * B * kC, 2) / PlanetDistanceSq[kRow] : 0.75;
      for (int k : {4, 5})
        if (eng::ObjectExists(StarHeatHazeObjects.Number(k)) && Finite(x + y + z))
          eng::PositionObject(StarHeatHazeObjects.Number(k), float(x), float(y), float(z));
      const int haze = StarHeatHazeEffects.Number(3);
      if (eng::EffectExists(haze)) eng::SetEffectConstantFloat(haze, "Alpha", float(std::min(0.75, alpha)));
    }
    if (DataLabelMode > 0) {
      const int sx = eng::ObjectScreenX(object), sy = eng::ObjectScreenY(object);
      if (eng::ObjectInScreen(object) && sx > 0 && sx < ViewWidth && sy > 0 && sy < ViewHeight) {
        BodyDataLabelRequest.flag = 1;
        BodyDataLabelRequest.row = kRow;
      }
    }
  }
  if (StarSound3D && MusicActive == 1) {
    // Loading is tried here too, so that sound switched on during the fall still starts.
    if (!eng::SoundExists(sound)) {
      LoadStarSound(kOrdinal);
      if (eng::SoundExists(sound) && r > 0) {
        eng::SetSoundSpeed(sound, int(44100 / std::pow(r, 1.0 / 8)));
        eng::LoopSound(sound);
      }
    }
    if (eng::SoundExists(sound)) {
      PlaceSound3D(sound, float(PlanetPosX[kRow]), float(PlanetPosY[kRow]), float(PlanetPosZ[kRow]), 1);
      // Below radius 1 the goal falls with the star but not under 75 percent: radius 0.9 gives 90
      // percent, 0.5 gives 75. The volume climbs towards it by one per update and is not lowered
      // here.
      const double goal = r > 1 ? 100 * MasterVolume : std::max(double(r) * 100 * MasterVolume, 75.0 * MasterVolume);
      // While the star sounds fade out the rogue star's fades with them.
      const int v = eng::SoundVolume(sound);
      if (!StarSoundFading && v < goal) eng::SetSoundVolume(sound, v + 1);
    }
  }
}

// GalacticCentreActive and InfallSpeed are left alone, so the caller has to clear them, as
// UpdateInfallingStar does. While the flag stays set no new star is spawned.
void RemoveInfallingStar(int object) {
  const int host = PlanetHostStar[kRow];
  // The rogue star shares the sphere's vertices with every body: leave them at rest.
  if (eng::ObjectExists(object)) {
    RestStarMesh(object);
    eng::DeleteObject(object);
  }
  const int shell = HaloBodyObjects.Number((host >= 0 && host < kStarCount ? host : kS) + kRow);
  if (eng::ObjectExists(shell)) eng::DeleteObject(shell);
  for (int set : {StellarBodyEmitters.Number(kRow), StellarBodyTrailEmitters.Number(kRow)})
    if (eng::ParticlesExist(set)) eng::DeleteParticles(set);
  RemoveGlowSprites(kRow, 1);
  BodyParticleFirstSlot = 0;
  StarCatalog.planetCount[kS] = 0;
  // The selection would otherwise point at a row that no longer has a body, so it moves to the
  // hole itself.
  if (EnteredSystemStar == kS && SelectedObject.kind == 1) {
    SelectedObject.index = kS;
    SelectedObject.kind = 0;
    SelectedObject.planetOrdinal = 0;
  }
}

// ---- GrowAccretionFlare, UpdateBlackHoleJets ----

void GrowAccretionFlare() {
  const double CRB = kC * CentreRadius() * BodyScale;
  if (FlareLevel < 11 && FrameTime - FlareStartTime < 15000) {
    FlareLevel += 0.05f;
    for (int set : {CloseSet(3), CloseSet(4), JetSet(0), JetSet(1)}) SetLife(set, int(FlareLevel));
    ScaleAll(Part(3), FlareLevel * CRB);
    ScaleAll(Part(4), FlareLevel * CRB);
    const double d = 22.6 - FlareLevel;
    ScaleXyz(Part(21), 100 / d * CRB, 98.5 / d * CRB, 100 / d * CRB);
    Fade(Part(21), 10 * FlareLevel);
    Fade(Part(22), 10 * FlareLevel);
  }
  // The flash rises by 15 for 17 updates to 255, then falls by 1 per update. FlashFalling keeps it
  // from climbing again once it is back under 254.
  if (FlashLevel < 254 && !FlashFalling) {
    FlashLevel += 15;
    LightTheSky(FlashLevel);
    // While the flash rises, cone 22 swells to 17 / 11.6 x 100 = 146.6 times CRB. Once it falls,
    // the cone takes the smaller size that cone 21 has.
    const double k = FlashLevel / 15.0 / 11.6;
    ScaleXyz(Part(22), k * 100 * CRB, k * 98.5 * CRB, k * 100 * CRB);
    Fade(Part(22), 1000);
  } else if (FlashLevel > 0 && FlashLevel < 300) {
    FlashLevel -= 1;
    LightTheSky(FlashLevel);
    const double d = 22.6 - FlareLevel;
    ScaleXyz(Part(22), 100 / d * CRB, 98.5 / d * CRB, 100 / d * CRB);
    FlashFalling = 1;
  } else {
    FlashFalling = 0;
    FlashLevel = 500;
    UpdateBlackHoleJets();
    // Returning here skips the glare line below, where the mark of 500 would read as full glare.
    return;
  }
  SkyGlare = std::min(1.0f, FlashLevel / 32.0f);
  UpdateBlackHoleJets();
}

void UpdateBlackHoleJets() {
  const StarColumns& t = StarCatalog;
  for (int k : {0, 1})
    if (!eng::ParticlesExist(JetSet(k))) {
      eng::MakeParticles(JetSet(k), StarDiscPlainImages.Number(ColourClassOf(t.colourClass[kS])), 1, 1500);
      eng::GhostParticlesOn(JetSet(k), 2);
    }
  // Outside an infall the jets follow JetPhase, which runs from 0 to 20 in about 400 updates. In
  // an infall they stay at the hole, and their lifetime comes from FlareLevel in
  // GrowAccretionFlare.
  if (!InfallActive) {
    for (int k : {0, 1}) {
      const int set = JetSet(k);
      eng::SetParticleVelocity(set, 0);
      eng::SetParticleSize(set, 0.005f);
      // Lifetime and emission thin out as the jet travels: at phase 4 the lifetime is 15 / 5 = 3
      // and the emission 2 plus any extra.
      eng::SetParticleLife(set, int(15 / (JetPhase + 1)));
      eng::SetParticleChaos(set, 0);
      eng::SetParticleEmission(set, float(int(10 / (JetPhase + 1) + JetExtraEmission)));
      eng::SetParticleGravity(set, float(std::sin(4.5 * JetPhase * kDeg) * JetPhase));
    }
    const float ax = eng::GetXVector3(kDiskAxisVector), ay = eng::GetYVector3(kDiskAxisVector),
                az = eng::GetZVector3(kDiskAxisVector);
    const double reach = 1000.0 * JetPhase;
    eng::PositionParticles(JetSet(0), float(t.x[kS] + reach * ax), float(t.y[kS] + reach * ay), float(t.z[kS] + reach * az));
    eng::PositionParticles(JetSet(1), float(t.x[kS] - reach * ax), float(t.y[kS] - reach * ay), float(t.z[kS] - reach * az));
    // Deleting the emitters at the end is harmless to the next jet, since the top of this function
    // makes any that do not exist.
    if (JetPhase >= 20) {
      JetPhase = 20;
      JetActive = 0;
      for (int k : {0, 1}) {
        eng::SetParticleEmission(JetSet(k), 0);
        eng::HideParticles(JetSet(k));
        eng::DeleteParticles(JetSet(k));
      }
      JetExtraEmission = 0;
      return;
    }
    JetPhase += 0.05f;
    for (int k : {0, 1}) eng::ShowParticles(JetSet(k));
    if (JetFlash < 64 && !JetFalling) {
      JetFlash += 5;
    } else {
      JetFlash -= 5;
      JetFalling = 1;
    }
    // The flash climbs by 5 to 65 and falls back to 0, where it becomes 500. Later updates step it
    // to 495 and this branch restores 500, so the sky is not lit again during this jet.
    if (!(JetFlash >= 1 && JetFlash <= 299)) {
      JetFlash = 500;
      JetFalling = 0;
    } else {
      LightTheSky(JetFlash);
      SkyGlare = std::min(1.0f, JetFlash / 16.0f);
    }
  } else {
    for (int set : {JetSet(0), JetSet(1), CloseSet(3), CloseSet(4)}) {
      if (!eng::ParticlesExist(set)) continue;
      eng::PositionParticles(set, float(t.x[kS]), float(t.y[kS]), float(t.z[kS]));
      eng::SetParticleVelocity(set, 50);
      eng::SetParticleGravity(set, -200);
      eng::SetParticleChaos(set, 0);
      eng::SetParticleSize(set, 0.001f);
      eng::SetParticleEmission(set, 1);
      eng::ShowParticles(set);
    }
  }
  AimAtDisc(JetSet(0), 0);
  AimAtDisc(JetSet(1), 180);
  // This comes last because both branches above show the emitters.
  if (!SolarParticlesOn)
    for (int k : {0, 1})
      if (eng::ParticlesExist(JetSet(k))) eng::HideParticles(JetSet(k));
}

// ---- GalacticShipLighting ----

void GalacticShipLighting() {
  const StarColumns& t = StarCatalog;
  const int s = EnteredSystemStar;
  if (s < 0 || s >= kStarCount) return;
  auto unit = [](double& x, double& y, double& z) {
    const double l = std::sqrt(x * x + y * y + z * z);
    // A zero vector is left as it is, which avoids a division by zero.
    if (l > 0) x /= l, y /= l, z /= l;
  };
  double sx = t.x[s], sy = t.y[s], sz = t.z[s], px = ShipPosition.x, py = ShipPosition.y, pz = ShipPosition.z;
  unit(sx, sy, sz);
  unit(px, py, pz);
  double dx = 10 * ShipSize * sx - px, dy = 10 * ShipSize * sy - py, dz = 10 * ShipSize * sz - pz;
  unit(dx, dy, dz);
  const bool advanced = SpaceshipOptions.advancedLighting && ShipLightCount >= 2;
  const std::string suffix = advanced ? "_" + std::to_string(ShipLightCount) : "";
  // Both events reach full white at their peak: a flare level of 11 x 23.182 is 255, and a jet
  // gives 20 x 12.75 = 255 at phase 0 and half of that at phase 10.
  const double grey = std::clamp(InfallActive ? FlareLevel * 23.182 : (20 - JetPhase) * 12.75, 0.0, 255.0) / 255;
  // A jet event lights the ship from both jets too, with its two lights below the last.
  struct Light {
    std::string suffix;
    double x, y, z;
  };
  std::vector<Light> lights = {{suffix, -dx, -dy, -dz}};
  // The last light belongs to the hole, so two jet lights need at least three in all. With three,
  // the jets take "_2" and the unnumbered first light.
  if (JetActive && !InfallActive && advanced && ShipLightCount >= 3) {
    const double ax = eng::GetXVector3(kDiskAxisVector), ay = eng::GetYVector3(kDiskAxisVector),
                 az = eng::GetZVector3(kDiskAxisVector), reach = 1000.0 * JetPhase;
    for (int k : {1, 2}) {
      const double sign = k == 1 ? 1 : -1;
      // Written as the ship effects take "lightDir": the way the light goes, from the jet.
      double jx = t.x[kS] + sign * reach * ax - ShipPosition.x, jy = t.y[kS] + sign * reach * ay - ShipPosition.y,
             jz = t.z[kS] + sign * reach * az - ShipPosition.z;
      unit(jx, jy, jz);
      // The ship effects name their first light without a number.
      const int n = ShipLightCount - k;
      lights.push_back({n > 1 ? "_" + std::to_string(n) : "", -jx, -jy, -jz});
    }
  }
  for (int effect : {63000, 63001, 63005, 63230}) {
    if (!eng::EffectExists(effect)) continue;
    for (const Light& l : lights) {
      if (!Finite(l.x + l.y + l.z)) continue;
      eng::SetVector4(23, float(l.x), float(l.y), float(l.z), 0);
      eng::SetEffectConstantVector(effect, ("lightDir" + l.suffix).c_str(), 23);
      eng::SetVector4(23, float(grey), float(grey), float(grey), 1);
      eng::SetEffectConstantVector(effect, ("lightColor" + l.suffix).c_str(), 23);
    }
  }
}
