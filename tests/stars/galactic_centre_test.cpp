// The galactic centre's scene on the null renderer, seeded, with a fake clock: the rogue
// star's spawn by chance and by delay, its kind, its fall through the tide into the flare and
// its removal, the flare's decay and the next delay, the jets, and the rogue star's particle
// cloud and surface.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "spaceship/state.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/audio_files.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kS = kGalacticCentre, kRow = kCataloguePlanetRows;

const plat::ObjectState& Obj(int o) { return *plat::Object(o); }

class GalacticCentreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    eng::Randomize(113);
    eng::MakeObjectSphere(SphereMasterObject, 100, 8, 8);
    eng::MakeObjectPlain(CoronaLayerMaster, 100, 100);
    eng::MakeObjectPlain(FlarePlaneObject, 100, 100);
    eng::MakeObjectPlain(FlareElementObject(0, 0), 100, 100);
    for (int k = 1; k <= 25; ++k) eng::MakeObjectPlain(kS + k, 100, 100);
    eng::MakeVector3(9133);
    eng::SetVector3(9133, 0, 1, 0);
    BodyScale = 0.001;
    SceneScale = 10;
    SphereUnitScale = 1;
    StarColumns& c = StarCatalog;
    c.x[kS] = 0, c.y[kS] = 0, c.z[kS] = 1e6;
    c.radius[kS] = 5;
    c.colourClass[kS] = 2;
    EnteredSystemStar = ItemCursor = kS;
    FrameTime = 1000000;
    DayNumber = PreviousDayNumber = 0;
    TimeMode = LastStepTimeMode = 11;
    SolarParticlesOn = 1;
    StarParticleCount = 100;
    // The sphere's rest table: every vertex linked, so the surface moves.
    VertexOscillationTable& t = OscillationVertices;
    eng::LockVertexDataForLimbMode(SphereMasterObject, 0, 1);
    t.count = eng::GetVertexDataVertexCount();
    for (int i = 0; i < t.count; ++i) {
      t.x[i] = eng::GetVertexDataPositionX(i), t.y[i] = eng::GetVertexDataPositionY(i), t.z[i] = eng::GetVertexDataPositionZ(i);
      t.phase[i] = float(i * 7);
      t.seamLink[i] = i % 2 == 0 ? -1 : 0;
      t.twin[i] = 0;
    }
    eng::UnlockVertexData();
  }
  void TearDown() override { plat::Shutdown(); }
  // Frames of the scene with the clock stepping; the rogue star's update as the frame loop
  // runs it.
  static void Frames(int n, double dayStep = 0) {
    for (int i = 0; i < n; ++i) {
      FrameTime += 16;
      PreviousDayNumber = DayNumber;
      DayNumber += dayStep;
      UpdateGalacticCentre();
      if (GalacticCentreActive && StarCatalog.planetCount[kS] > 0) UpdateInfallingStar(RogueStarObject);
    }
  }
  testing_support::TempWorkdir dir_;
};

float VertexY(int object, int i) {
  eng::LockVertexDataForLimbMode(object, 0, 1);
  const float y = eng::GetVertexDataPositionY(i);
  eng::UnlockVertexData();
  return y;
}

}  // namespace

// ---- Spawn ----

TEST_F(GalacticCentreTest, ARogueStarComesByChanceAboutOnceIn851FramesAtRealRateAndAtTheLatestAfterTheDelay) {
  int spawns = 0;
  const int frames = 851 * 30;
  for (int i = 0; i < frames; ++i) {
    LastGalacticEvent = FrameTime;  // the delay never runs out
    GalacticEventDelay = 50000;
    UpdateGalacticCentre();
    if (GalacticCentreActive) {
      ++spawns;
      RemoveInfallingStar(RogueStarObject);
      RemoveStarParticles();
      GalacticCentreActive = 0;
    }
  }
  EXPECT_GE(spawns, 15);
  EXPECT_LE(spawns, 48);
  // Forced once the drawn delay has passed, and a new delay of 20 to 50 s is drawn.
  eng::Randomize(7);
  LastGalacticEvent = FrameTime - 30001;
  GalacticEventDelay = 30000;
  UpdateGalacticCentre();
  EXPECT_EQ(GalacticCentreActive, 1);
  EXPECT_GE(GalacticEventDelay, 20000);
  EXPECT_LE(GalacticEventDelay, 50000);
  EXPECT_TRUE(eng::ObjectExists(RogueStarObject));
  EXPECT_EQ(StarCatalog.firstPlanet[kS], kRow);
  EXPECT_EQ(StarCatalog.planetCount[kS], 1);
  EXPECT_EQ(PlanetHostStar[kRow], kS);
  EXPECT_EQ(PlanetCatalog.kind[kRow], 50);
}

TEST_F(GalacticCentreTest, TheRogueStarsKindFollowsItsDraws) {
  int count[8] = {};
  for (int seed = 0; seed < 3000; ++seed) {
    eng::Randomize(uint64_t(seed));
    SpawnInfallingStar(RogueStarObject);
    const int c = PlanetCatalog.colourClass[kRow];
    ASSERT_TRUE(c == 2 || c == 3 || c == 5) << c;
    ++count[c];
    const float r = PlanetCatalog.radius[kRow], t = TidalDistance, a = PlanetCatalog.orbitRadius[kRow];
    if (c == 3) {
      EXPECT_TRUE(r >= 10 && r <= 13 && t >= 20 && t <= 30) << r << " " << t;
    } else if (c == 5) {
      EXPECT_TRUE(r >= 25 && r <= 30 && t >= 14 && t <= 21) << r << " " << t;
    } else {
      EXPECT_TRUE(r >= 40 && r <= 50 && t >= 10 && t <= 15) << r << " " << t;
    }
    EXPECT_TRUE(a >= 350 && a <= 600);
    RemoveInfallingStar(RogueStarObject);
    RemoveStarParticles();
  }
  // Class 3 for Random(100) of 0 or 1 (2 in 101); class 5 for 3 in 6 of the rest.
  EXPECT_NEAR(count[3] / 3000.0, 2 / 101.0, 0.01);
  EXPECT_NEAR(count[5] / 3000.0, 99 / 101.0 * 0.5, 0.03);
}

// ---- The fall ----

TEST_F(GalacticCentreTest, TheRogueStarIsStretchedTornSwallowedAndRemovedAndLeavesTheSphereAtRest) {
  SpawnInfallingStar(RogueStarObject);
  float& a = PlanetCatalog.orbitRadius[kRow];
  const float T = TidalDistance;
  // Above the tidal distance: round.
  a = T + 1;
  UpdateInfallingStar(RogueStarObject);
  EXPECT_NEAR(Obj(RogueStarObject).sy / Obj(RogueStarObject).sx, 0.985, 1e-3);
  // Below it: drawn out along y and thinned across.
  a = T * 0.8f;
  UpdateInfallingStar(RogueStarObject);
  EXPECT_GT(Obj(RogueStarObject).sy, Obj(RogueStarObject).sx);
  EXPECT_EQ(InfallStretched, 0);
  EXPECT_GT(SurfaceWobble, 0);
  // At half of it: torn, a ghost, the cloud grows to 150.
  a = T / 2.2f;
  UpdateInfallingStar(RogueStarObject);
  EXPECT_EQ(InfallStretched, 1);
  EXPECT_TRUE(Obj(RogueStarObject).ghost);
  EXPECT_EQ(StarParticleCount, 150);
  for (int i = 0; i < 20; ++i) UpdateInfallingStar(RogueStarObject);
  // The wobble moves the shared sphere's vertices.
  EXPECT_NE(VertexY(RogueStarObject, 1), OscillationVertices.y[1]);
  // Below 0.2: the flare starts.
  a = 0.19f;
  UpdateInfallingStar(RogueStarObject);
  EXPECT_EQ(InfallActive, 1);
  EXPECT_EQ(SceneGlowOwner, 50);
  // At 0.1 or less: removed while torn, the sphere back at rest.
  a = 0.1f;
  UpdateInfallingStar(RogueStarObject);
  EXPECT_EQ(GalacticCentreActive, 0);
  EXPECT_FALSE(eng::ObjectExists(RogueStarObject));
  EXPECT_EQ(StarCatalog.planetCount[kS], 0);
  for (int i = 1; i < OscillationVertices.count; i += 2) ASSERT_EQ(VertexY(SphereMasterObject, i), OscillationVertices.y[i]) << i;
}

TEST_F(GalacticCentreTest, TheFlareDecaysAfterFifteenSecondsEndsAndDrawsTheNextDelayWithNoJetsOrSpawnMeanwhile) {
  InfallActive = 1;
  FlareLevel = 0.02f;
  FlareStartTime = FrameTime - 15000;
  GalacticEventDelay = 0;  // a spawn would be forced were no flare running
  JetActive = 0;
  for (int i = 0; i < 20 && InfallActive; ++i) {
    Frames(1);
    EXPECT_EQ(JetActive, 0);
    if (InfallActive) {
      EXPECT_EQ(GalacticCentreActive, 0);
    }
  }
  EXPECT_EQ(InfallActive, 0);
  EXPECT_EQ(FlareLevel, 0);
  EXPECT_EQ(BackgroundGlow, 0);
  EXPECT_EQ(LastGalacticEvent, FrameTime);
  EXPECT_GE(GalacticEventDelay, 20000);
  EXPECT_LE(GalacticEventDelay, 50000);
  // While the flare runs and grows no jet event starts.
  InfallActive = 1;
  FlareStartTime = FrameTime;
  FlareLevel = 0;
  for (int i = 0; i < 3000; ++i) {
    FrameTime += 1;
    UpdateGalacticCentre();
    ASSERT_EQ(JetActive, 0) << i;
  }
  EXPECT_NEAR(FlareLevel, 11, 0.06);
}

TEST_F(GalacticCentreTest, AJetEndsAtPhaseTwentyAndItsSetsAreDeleted) {
  JetActive = 1;
  JetPhase = 0;
  JetFlash = 0;
  while (JetActive && JetPhase < 19.9f) UpdateBlackHoleJets();
  EXPECT_GT(JetPhase, 19.9f);
  EXPECT_TRUE(eng::ParticlesExist(BlackHoleJetEmitters.Number(0)));
  for (int i = 0; i < 10 && JetActive; ++i) UpdateBlackHoleJets();
  EXPECT_EQ(JetActive, 0);
  EXPECT_EQ(JetPhase, 20);
  EXPECT_FALSE(eng::ParticlesExist(BlackHoleJetEmitters.Number(0)));
  EXPECT_FALSE(eng::ParticlesExist(BlackHoleJetEmitters.Number(1)));
  EXPECT_EQ(JetExtraEmission, 0);
}

TEST_F(GalacticCentreTest, WithFlareEffectsOffTheRogueStarShowsItsOneBillboard) {
  FlareEffectsOff = 1;
  SpawnInfallingStar(RogueStarObject);
  EXPECT_TRUE(eng::ObjectExists(MarkerGlowObject(kRow)));
  EXPECT_EQ(MarkerGlowObject(kRow), 63030);
  FlareEffectsOff = 0;
  LensFlareOn = 1;
  eng::DeleteObject(MarkerGlowObject(kRow));
  SpawnInfallingStar(RogueStarObject);
  // With them on, the billboard is the flare set's own marker, made with its central glow
  // from the masters, at half the master's size rather than fifty times.
  ASSERT_TRUE(eng::ObjectExists(MarkerGlowObject(kRow)));
  EXPECT_FLOAT_EQ(Obj(MarkerGlowObject(kRow)).sx, 0.5f);
  EXPECT_TRUE(eng::ObjectExists(FlareElementObject(kRow, 0)));
}

// ---- The particle cloud ----

TEST_F(GalacticCentreTest, AtACountOf100TheLastFiftyParticlesExistHiddenAndUnscaled) {
  SpawnInfallingStar(RogueStarObject);
  for (int i = 0; i < 5; ++i) UpdateStarParticles();
  for (int i = 1; i <= 150; ++i) {
    const int o = StarParticleObject(kS, i);
    ASSERT_TRUE(eng::ObjectExists(o)) << i;
    if (i > 100) {
      EXPECT_FALSE(Obj(o).shown) << i;
      EXPECT_EQ(Obj(o).sx, 0) << i;
    } else {
      EXPECT_TRUE(Obj(o).shown) << i;
    }
  }
  RemoveStarParticles();
  for (int i = 1; i <= 150; ++i) ASSERT_FALSE(eng::ObjectExists(StarParticleObject(kS, i))) << i;
}

TEST_F(GalacticCentreTest, AParticleReachingTheHoleLosesLifeAndHitsStartJetsOnlyWhileNoneRun) {
  SpawnInfallingStar(RogueStarObject);
  UpdateStarParticles();  // every particle born
  InfallParticleSet& s = InfallParticles;
  // Particle 10 overshoots below 0: clamped, then at the hole it loses 25 from at most 100.
  s.distance[9] = 0.00001;
  InfallSpeed = 1;
  StepStarParticle(10);
  EXPECT_EQ(s.distance[9], 0);
  s.life[9] = 300;
  const int hitsBefore = ParticleHoleHits;
  JetActive = 1;
  UpdateStarParticles();
  EXPECT_EQ(s.life[9], 100 - 25 - 1);
  EXPECT_GE(ParticleHoleHits, hitsBefore + 1);
  // Counted while the jets run, compared and cleared only once they stop.
  ParticleHoleHits = 100;
  UpdateStarParticles();
  EXPECT_GE(ParticleHoleHits, 100);
  JetActive = 0;
  UpdateStarParticles();
  EXPECT_EQ(JetActive, 1);
  EXPECT_EQ(JetExtraEmission, 4);
  EXPECT_LT(ParticleHoleHits, 5);
  // Periods stop at 10 days, even when a step would overshoot.
  s.period[20] = 10.5;
  s.distance[20] = 50;
  InfallSpeed = 30;
  StepStarParticle(21);
  EXPECT_EQ(s.period[20], 10);
  StepStarParticle(21);
  EXPECT_EQ(s.period[20], 10);
  EXPECT_TRUE(std::isfinite(s.x[20] + s.y[20] + s.z[20]));
}

TEST_F(GalacticCentreTest, TheSurfaceOscillatesLinkedVerticesOnlyAndARadiusAbove1000As1000) {
  eng::InstanceObject(RogueStarObject, SphereMasterObject);
  auto moved = [&](float radius, float amplitude) {
    for (int i = 0; i < OscillationVertices.count; ++i) OscillationVertices.phase[i] = 45;
    RestStarMesh(RogueStarObject);
    OscillateStarSurface(amplitude, RogueStarObject, radius);
    return VertexY(RogueStarObject, 1) - OscillationVertices.y[1];
  };
  EXPECT_FLOAT_EQ(moved(1200, 3), moved(1000, 3));
  EXPECT_NE(moved(500, 3), moved(1000, 3));
  // Amplitude 0 is the base breathing, not rest.
  EXPECT_NE(moved(100, 0), 0);
  EXPECT_GT(std::fabs(moved(100, 5)), std::fabs(moved(100, 0)));
  // An unlinked vertex off the poles keeps its rest place.
  for (int i = 0; i < OscillationVertices.count; i += 2)
    if (OscillationVertices.y[i] != 50 && OscillationVertices.y[i] != -50) {
      ASSERT_EQ(VertexY(RogueStarObject, i), OscillationVertices.y[i]) << i;
    }
}

// A star picture setting changed at the galactic centre: the hole's sphere keeps its pictures,
// the rogue star is taken down and made again, a torn one whole.
TEST_F(GalacticCentreTest, TheStarReloadRemovesAndSpawnsTheRogueStarAndLeavesTheHolesSphere) {
  SpawnInfallingStar(RogueStarObject);
  PlanetCatalog.orbitRadius[kRow] = TidalDistance / 2.2f;
  UpdateInfallingStar(RogueStarObject);
  ASSERT_EQ(InfallStretched, 1);
  const int hole = StarObjects.Number(kS);
  plat::CreateImage(BluePointImage, 1, 1);
  plat::CreateImage(StarPointImage, 1, 1);
  eng::TextureObject(hole, StarPointImage);
  LoadSunShader();
  EXPECT_EQ(Obj(hole).limbs[0].stages[0].imageNumber, StarPointImage);
  EXPECT_TRUE(eng::ObjectExists(RogueStarObject));
  EXPECT_EQ(InfallStretched, 0);
  EXPECT_EQ(GalacticCentreActive, 1);
  EXPECT_EQ(StarCatalog.planetCount[kS], 1);
}

// ---- The follow camera, the sound and the ship's lights ----

// The orbital camera arrived at the rogue star holds it at minus its offsets, the hole moved
// round it; any other camera leaves the hole where it is and the star on its orbit.
TEST_F(GalacticCentreTest, TheOrbitalCameraArrivedAtTheRogueStarHoldsItInFront) {
  SpawnInfallingStar(RogueStarObject);
  struct Case {
    int16_t mode;
    int arrived, selected, kind;
    bool follows;
  } cases[] = {
      {2, RogueStarObject, RogueStarObject, kTargetPlanet, true},
      {0, RogueStarObject, RogueStarObject, kTargetPlanet, false},  // the free camera
      {2, -1, RogueStarObject, kTargetPlanet, false},               // still travelling
      {2, kS, kS, kTargetStar, false},                              // the hole itself
  };
  OrbitDistance = 40;
  OrbitElevation = 200;
  OrbitAzimuth = 30;
  const double e = 200 * std::acos(-1.0) / 180, z = 30 * std::acos(-1.0) / 180;
  const double fx = std::cos(e) * std::sin(z) * 40, fy = std::sin(e) * 40, fz = std::cos(e) * std::cos(z) * 40;
  for (const Case& c : cases) {
    StarColumns& t = StarCatalog;
    t.x[kS] = 0, t.y[kS] = 0, t.z[kS] = 1e6;
    CameraMode = c.mode;
    ArrivedTarget = c.arrived;
    SelectedObject.index = c.selected;
    SelectedObject.kind = c.kind;
    for (int frame = 0; frame < 3; ++frame) {
      PreviousDayNumber = DayNumber;
      DayNumber += 0.5;
      UpdateInfallingStar(RogueStarObject);
      const double x = eng::ObjectPositionX(RogueStarObject), y = eng::ObjectPositionY(RogueStarObject),
                   w = eng::ObjectPositionZ(RogueStarObject);
      // The star keeps its orbit's distance from the hole either way.
      const double orbit = PlanetCatalog.orbitRadius[kRow] * SceneScale;
      EXPECT_NEAR(std::hypot(x - t.x[kS], y - t.y[kS], w - t.z[kS]), orbit, orbit * 1e-5) << c.mode << " " << frame;
      if (c.follows) {
        EXPECT_NEAR(x, -fx, 1e-3);
        EXPECT_NEAR(y, -fy, 1e-3);
        EXPECT_NEAR(w, -fz, 1e-3);
        EXPECT_NEAR(CameraFollowOffsets.x, fx, 1e-9);
        EXPECT_NEAR(PlanetPosZ[kRow], -fz, 1e-9);
      } else {
        EXPECT_EQ(t.z[kS], 1e6) << c.mode << " " << c.arrived;
        EXPECT_GT(w, 1e6 - orbit - 1);
      }
    }
  }
}

// The star sound rises a step a frame towards its level, and not while the star sounds fade.
TEST_F(GalacticCentreTest, TheRogueStarsSoundRisesUnlessTheStarSoundsFadeOut) {
  const std::string tone = testing_support::WavTone(44100, 1, 0.1);
  const int sound = StarLoopCopySounds.Number(2);
  ASSERT_TRUE(plat::LoadSoundFromMemory(std::vector<uint8_t>(tone.begin(), tone.end()), sound, true));
  StarSound3D = 1;
  MusicActive = 1;
  MasterVolume = 1.0f;
  SpawnInfallingStar(RogueStarObject);
  struct Case {
    uint8_t fading;
    int volume, after;
  } cases[] = {{0, 10, 11}, {1, 10, 10}, {0, 100, 100}, {1, 40, 40}};
  for (const Case& c : cases) {
    StarSoundFading = c.fading;
    eng::SetSoundVolume(sound, c.volume);
    UpdateInfallingStar(RogueStarObject);
    EXPECT_EQ(eng::SoundVolume(sound), c.after) << int(c.fading) << " " << c.volume;
  }
}

// In spaceship mode a jet event lights the ship from the hole and, with three lights or more,
// from each jet by the two lights below the last; a flare only from the hole.
TEST_F(GalacticCentreTest, AJetLightsTheShipFromTheHoleAndFromBothJets) {
  const std::string text =
      "//@effect\n//@param vec4 lightDir 7 7 7 7\n//@param vec4 lightColor 7 7 7 7\n"
      "//@param vec4 lightDir_2 7 7 7 7\n//@param vec4 lightColor_2 7 7 7 7\n"
      "//@param vec4 lightDir_3 7 7 7 7\n//@param vec4 lightColor_3 7 7 7 7\n"
      "//@technique t\n//@pass\n//@fragment\nvoid main() { fx_FragColour = vec4(1.0); }\n";
  ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), 63000));
  auto value = [](const char* name) {
    const auto& values = plat::Effect(63000)->values;
    const auto it = values.find(name);
    return it == values.end() ? std::array<float, 4>{7, 7, 7, 7}
                              : std::array<float, 4>{it->second.v[0], it->second.v[1], it->second.v[2], it->second.v[3]};
  };
  SpaceshipModeActive = 1;
  SpaceshipOptions.advancedLighting = 1;
  ShipLightCount = 3;
  ShipSize = 1;
  ShipPosition = {0, 0, 0};
  StarCatalog.x[kS] = 0, StarCatalog.y[kS] = 0, StarCatalog.z[kS] = 1e6;
  JetActive = 1;
  InfallActive = 0;
  JetPhase = 4;  // the jets 4000 along the disc's axis (0, 1, 0), either way
  GalacticShipLighting();
  const float grey = (20 - 4) * 12.75f / 255;
  EXPECT_NEAR(value("lightDir_3")[2], -1, 1e-6);  // from the hole, far along +z
  EXPECT_NEAR(value("lightColor_3")[0], grey, 1e-6);
  const double l = std::hypot(4000.0, 1e6);
  EXPECT_NEAR(value("lightDir_2")[1], -4000 / l, 1e-6);  // from the jet above
  EXPECT_NEAR(value("lightDir_2")[2], -1e6 / l, 1e-6);
  EXPECT_NEAR(value("lightDir")[1], 4000 / l, 1e-6);  // from the jet below
  EXPECT_NEAR(value("lightColor")[1], grey, 1e-6);
  EXPECT_NEAR(value("lightColor_2")[2], grey, 1e-6);
  // A flare: the hole's light alone, its grey from the flare level.
  const std::string effect(text);
  ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(effect.data()), effect.size(), 63000));
  InfallActive = 1;
  FlareLevel = 5;
  GalacticShipLighting();
  EXPECT_NEAR(value("lightColor_3")[0], 5 * 23.182f / 255, 1e-5);
  EXPECT_EQ(value("lightColor_2")[0], 7);
  EXPECT_EQ(value("lightDir")[0], 7);
  // Two lights: no jet lights, the hole's under "_2".
  ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(effect.data()), effect.size(), 63000));
  InfallActive = 0;
  ShipLightCount = 2;
  GalacticShipLighting();
  EXPECT_NEAR(value("lightDir_2")[2], -1, 1e-6);
  EXPECT_EQ(value("lightDir")[0], 7);
}
