// The drifting smoke of planet row 110 on the built packs (skipped while the media build has
// not written them): the sprites made for the quality, their spread, their fading and rebirth,
// their drift along the orbit with the clock stopped, and their removal.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/timing.h"
#include "platform/engine/vecmat.h"
#include "stars/state.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kRow = 110, kStar = 6450;

class SmokeCloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks(), "no built packs");
    plat::Init({plat::Renderer::Null});
    Load("meob");
  }
  void TearDown() override { plat::Shutdown(); }

  static void Load(const char* quality) {
    CreateEngineRegisters();
    StartupPhase = 0;
    LanguageFlag = 0;
    for (int r = 0; r < kSettingsRecordCount; ++r)
      std::snprintf(SettingsRecords[r], 6, "%s\n", DefaultSettingsRecords[r]);
    std::snprintf(SettingsRecords[3], 6, "%s\n", quality);
    LoadStartupData();
    InitOrbitalElements();
    LoadPlanets();
    ItemCursor = EnteredSystemStar = kStar;
    PlanetHostStar[kRow] = kStar;
    SceneScale = 100000;
    BodyScale = BodyScaleAt(SceneScale);
    DayNumber = 1000;
    SolvePlanetOrbit(kRow);
    eng::Randomize(7);
  }
  static int Sprite(int i) { return SmokePuffObject(kStar, i); }
  static int Texture(int n) { return SmokePuffObject(kStar, 0) - n; }
  static const plat::ObjectState& Object(int i) { return *plat::Object(Sprite(i)); }

  testing_support::TempWorkdir dir_;
};

TEST_F(SmokeCloudTest, SpriteCountFollowsTheObjectQuality) {
  struct Case {
    const char* quality;
    int sprites;
  };
  for (const Case& c : {Case{"meob", 20}, Case{"loob", 10}}) {
    Load(c.quality);
    LoadSmokeCloud();
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(eng::ObjectExists(Sprite(i)) != 0, i <= c.sprites) << c.quality << i;
    // Shown and drawn, although the plane they are instances of stays hidden.
    ASSERT_FALSE(eng::ObjectVisible(CoronaLayerMaster));
    for (int i = 1; i <= c.sprites; ++i) {
      EXPECT_TRUE(eng::ObjectVisible(Sprite(i))) << c.quality << i;
      EXPECT_TRUE(Object(i).included) << c.quality << i;
    }
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(eng::ImageExists(Texture(n))) << n;
    RemoveSmokeCloud();
  }
}

TEST_F(SmokeCloudTest, SpritesBornOnTheNegativeSideOfTheBodyAndNeverBeyond) {
  LoadSmokeCloud();
  const int m = int(PlanetCatalog.radius[kRow] * BodyScale * 100 * 11.20891 / 5);
  ASSERT_GT(m, 0);
  bool someBelow = false;
  for (int frame = 0; frame < 250; ++frame) {
    UpdateSmokeCloud();
    for (int i = 1; i <= 20; ++i) {
      const SmokeParticle& p = SmokeParticles[i];
      for (double s : {p.spreadX, p.spreadY, p.spreadZ}) {
        EXPECT_LE(s, 0);
        EXPECT_GE(s, -m);
        EXPECT_EQ(s, std::floor(s));
        someBelow = someBelow || s < 0;
      }
    }
  }
  EXPECT_TRUE(someBelow);
  // With no reach every sprite starts on the body.
  RemoveSmokeCloud();
  PlanetCatalog.radius[kRow] = 1e-6;
  LoadSmokeCloud();
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(SmokeParticles[i].spreadX, 0);
    EXPECT_EQ(SmokeParticles[i].spreadZ, 0);
    EXPECT_NEAR(Object(i).x, PlanetPosX[kRow], 1e-2 * std::abs(PlanetPosX[kRow]) + 1e-3);
  }
}

// Each sprite's face turns to the camera at the origin, at birth and as it drifts (turned a
// quarter about x before it was pointed, the plane stood edge-on and the cloud never showed).
TEST_F(SmokeCloudTest, SpritesFaceTheCamera) {
  LoadSmokeCloud();
  for (int frame = 0; frame <= 3; ++frame) {
    for (int i = 1; i <= 20; ++i) {
      const plat::ObjectState& o = Object(i);
      const plat::Vec3 n = plat::TransformCoord({0, 0, -1}, plat::Multiply(o.pivot, o.rotation));
      const double l = std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z);
      ASSERT_GT(l, 0);
      EXPECT_NEAR(std::fabs((n.x * o.x + n.y * o.y + n.z * o.z) / l), 1, 1e-4) << "sprite " << i << " frame " << frame;
    }
    UpdateSmokeCloud();
  }
}

TEST_F(SmokeCloudTest, SpriteFadesAFrameAtATimeAndIsBornAgainWhenFadedOut) {
  LoadSmokeCloud();
  for (int i = 1; i <= 20; ++i) {
    EXPECT_GE(SmokeParticles[i].life, 100);
    EXPECT_LE(SmokeParticles[i].life, 200);
  }
  SmokeParticles[1].life = 0;
  SmokeParticles[2].life = 50;
  SmokeParticles[1].distance = PlanetCatalog.orbitRadius[kRow] * 3;
  UpdateSmokeCloud();
  EXPECT_EQ(Object(2).material.fade, 49);
  // Faded to -1 in this frame and born again: a new life, orbit and texture among the five.
  EXPECT_EQ(Object(1).material.fade, -1);
  EXPECT_GE(SmokeParticles[1].life, 100);
  EXPECT_EQ(SmokeParticles[1].distance, PlanetCatalog.orbitRadius[kRow]);
  EXPECT_EQ(SmokeParticles[1].clock, DayNumber);
  std::set<int> textures;
  for (int frame = 0; frame < 400; ++frame) {
    UpdateSmokeCloud();
    for (int i = 1; i <= 20; ++i) textures.insert(plat::Object(Sprite(i))->limbs.empty() ? 0 : plat::Object(Sprite(i))->limbs[0].stages[0].imageNumber);
  }
  EXPECT_EQ(textures, (std::set<int>{Texture(1), Texture(2), Texture(3), Texture(4), Texture(5)}));
}

TEST_F(SmokeCloudTest, SpritesDriftBackAlongTheOrbitWithTheClockStopped) {
  LoadSmokeCloud();
  SmokeParticles[3].life = 150;
  const double clock = SmokeParticles[3].clock, step = SmokeParticles[3].clockStep;
  const double x = Object(3).x, z = Object(3).z;
  for (int frame = 0; frame < 40; ++frame) UpdateSmokeCloud();
  EXPECT_NEAR(SmokeParticles[3].clock, clock - 40 * step, 1e-9);
  EXPECT_GT(std::hypot(Object(3).x - x, Object(3).z - z), 0.01);
  EXPECT_EQ(DayNumber, 1000);
  // Its orbit point with the body's own distance and day is the body's own.
  SmokeParticles[4].distance = PlanetCatalog.orbitRadius[kRow];
  SmokeParticles[4].clock = DayNumber;
  double px = 0, py = 0, pz = 0;
  SolveSmokeParticleOrbit(4, px, py, pz);
  SolvePlanetOrbit(kRow);
  EXPECT_DOUBLE_EQ(px, PlanetPosX[kRow]);
  EXPECT_DOUBLE_EQ(py, PlanetPosY[kRow]);
  EXPECT_DOUBLE_EQ(pz, PlanetPosZ[kRow]);
}

TEST_F(SmokeCloudTest, RemovedTwiceAndNeverMadeUnderAnotherStar) {
  LoadSmokeCloud();
  RemoveSmokeCloud();
  RemoveSmokeCloud();
  for (int i = 1; i <= 20; ++i) EXPECT_FALSE(eng::ObjectExists(Sprite(i)));
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(eng::ImageExists(Texture(n)));
  // Row 110 under another star: its numbers would leave the plan, so no cloud at all.
  EnteredSystemStar = PlanetHostStar[kRow] = 12;
  LoadSmokeCloud();
  UpdateSmokeCloud();
  RemoveSmokeCloud();
  for (int i = 1; i <= 20; ++i) EXPECT_FALSE(eng::ObjectExists(SmokePuffObject(12, i)));
}

TEST_F(SmokeCloudTest, MissingPackReportedOnceAndNoCloud) {
  std::filesystem::remove("dat0001/dat00686.orv");
  SmokePackMissingReported = 0;
  LoadSmokeCloud();
  LoadSmokeCloud();
  UpdateSmokeCloud();
  EXPECT_FALSE(eng::ObjectExists(Sprite(1)));
  const std::string log = dir_.Read("bootlog.txt");
  const size_t first = log.find("dat00686.orv");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("dat00686.orv", first + 1), std::string::npos);
}

}  // namespace
