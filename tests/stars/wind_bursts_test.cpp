// Pool 3 of the near star's wind on the null renderer: a burst's fate and its followers, the
// leader closing its own burst, the pulls inside and outside the star, the particle that falls
// back, and hiding the pool.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "stars/stellar_wind.h"
#include "support/temp_workdir.h"
#include "support/wind_packs.h"

namespace {

constexpr int kStar = 90;
constexpr float kR = 1101.29f;

class WindBurstsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteWindPacks(dir_.path());
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    eng::Randomize(17);
    BodyScale = 0.1;
    SceneScale = SystemScale[0] = 236711.099;
    StarColumns& c = StarCatalog;
    c.x[kStar] = -3000, c.y[kStar] = 200, c.z[kStar] = 15000;
    c.radius[kStar] = 1;
    c.oblateness[kStar] = 100;
    c.colourClass[kStar] = 3;
    StarObjectRadius[kStar] = kR;
    VariableStarRadius[kStar] = 1;
    ItemCursor = kStar;
    StarParticleLife = 5;
    ParticleAmount[2] = 50;
  }
  void TearDown() override { plat::Shutdown(); }
  // A boosted star whose burst chance is trunc(40 v).
  static void Boost(float v) {
    std::snprintf(StarCatalog.spectralType[kStar], sizeof StarCatalog.spectralType[kStar], "W");
    StarCatalog.variableFactor[kStar] = v;
  }
  // The share of fresh leaders over many seeds whose burst is thrown out.
  static double ThrownOutShare(int seeds) {
    int out = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
      eng::Randomize(uint64_t(seed));
      ResetStarWind3();
      SpawnStarWind3(kStar, 0);
      out += StarWind3Push[0] < 0;
    }
    return double(out) / seeds;
  }
  testing_support::TempWorkdir dir_;
};

float Length(const WindParticle& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z); }

}  // namespace

TEST_F(WindBurstsTest, ABurstIsThrownOutFor55Of101DrawsAndAlwaysFromAChanceOf46) {
  int out0 = 0, out46 = 0;
  for (int c = 0; c <= 100; ++c) {
    out0 += wind::BurstThrownOut(c, 0);
    out46 += wind::BurstThrownOut(c, 46);
  }
  EXPECT_EQ(out0, 55);
  EXPECT_EQ(out46, 101);
  // The leaders a spawn opens: about 55 in 101 without a boost, all with trunc(40 x 1.16) = 46.
  const double plain = ThrownOutShare(2000);
  EXPECT_GT(plain, 0.51);
  EXPECT_LT(plain, 0.58);
  Boost(1.16f);
  ResetStarWind3();
  EXPECT_EQ(BurstChance, 46);
  EXPECT_EQ(ThrownOutShare(500), 1.0);
  // A thrown-out follower's spread divisor draws from Random(40) at 46, and a bound below 0
  // (a chance of 60) draws 0.
  EXPECT_EQ(wind::FollowerSpreadBound(46), 40);
  EXPECT_EQ(wind::FollowerSpreadBound(60), -100);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(eng::Random(wind::FollowerSpreadBound(60)), 0);
}

TEST_F(WindBurstsTest, AfterInitSlotZeroLeadsAndEveryOtherSlotFollowsFromBesideItsStart) {
  InitStarWind3(kStar);
  EXPECT_EQ(BurstLeaderSlot, 0);
  EXPECT_EQ(StarWindStarted[2], 1);
  const StarWindPoolRecord& w = StarWindPool[2];
  const float leader = std::fabs(StarWind3Push[0]);
  for (int slot = 1; slot < 50; ++slot) {
    const WindParticle& q = w.particle[slot];
    EXPECT_NEAR(q.x, BurstPosition[0], 0.05f * kR + 0.01f) << slot;
    EXPECT_NEAR(q.y, BurstPosition[1], 0.05f * kR + 0.01f) << slot;
    EXPECT_NEAR(q.z, BurstPosition[2], 0.05f * kR + 0.01f) << slot;
    // The leader's push, turned back or made half as strong again at most.
    const float p = std::fabs(StarWind3Push[slot]);
    EXPECT_TRUE(std::fabs(p - leader) < 1e-3f * leader || std::fabs(p - 1.5f * leader) < 1e-3f * leader) << slot;
  }
  // The leader's own next spawn still follows and closes the burst; the next one opens another.
  SpawnStarWind3(kStar, 0);
  EXPECT_EQ(BurstLeaderSlot, -1);
  EXPECT_NEAR(w.particle[0].x, BurstPosition[0], 0.05f * kR + 0.01f);
  SpawnStarWind3(kStar, 7);
  EXPECT_EQ(BurstLeaderSlot, 7);
  // Every slot was made: a spawn of one shows it again and puts the pool on show.
  EXPECT_EQ(StarWind3Shown, 1);
}

TEST_F(WindBurstsTest, ThePullActsOutsideTheStarOrOnAPushAndAFallenParticleIsRespawned) {
  InitStarWind3(kStar);
  StarWindPoolRecord& w = StarWindPool[2];
  const float push = 5e6f;
  struct Case {
    const char* name;
    float at;  // of R, on the y axis
    float push;
    uint8_t crossed;
    bool pulled, respawned;
    uint8_t crossedAfter;
  };
  const Case cases[] = {
      {"inside, pulled back, never out: drifts", 0.5f, push, 0, false, false, 0},
      {"inside, pulled back, out before, below 0.6 R: fallen back", 0.5f, push, 1, false, true, 0},
      {"inside, pulled back, out before, above 0.6 R: drifts", 0.8f, push, 1, false, false, 1},
      {"inside, pushed out", 0.5f, -push, 0, true, false, 1},
      {"outside, pulled back", 1.5f, push, 0, true, false, 1},
  };
  const int slot = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float v0 = 0.001f * kR, d = c.at * kR;
    w.particle[slot] = {0, d - v0, 0, 0, v0, 0};
    StarWind3Push[slot] = c.push;
    StarWind3Crossed[slot] = c.crossed;
    MoveStarWind3();
    const WindParticle& q = w.particle[slot];
    EXPECT_EQ(StarWind3Crossed[slot], c.crossedAfter);
    if (c.respawned) {
      EXPECT_FALSE(q.x == 0 && q.z == 0 && q.y == d) << "a new start";
      continue;
    }
    EXPECT_FLOAT_EQ(q.y, d) << "moved on by its velocity";
    // Outwards for a push below 0, inwards for one above, by the inverse square.
    const float g = c.push / (d * d);
    EXPECT_NEAR(q.vy, v0 - (c.pulled ? g : 0), 1e-4f * (v0 + std::fabs(g)));
  }
  // The reach follows the particle life, so a particle beyond it is respawned.
  StarParticleLife = 1.2f;
  w.particle[slot] = {0, 1.3f * kR, 0, 0, 0, 0};
  MoveStarWind3();
  EXPECT_FLOAT_EQ(w.outerFactor, 1.2f);
  EXPECT_LT(Length(w.particle[slot]), 1.25f * kR);
}

TEST_F(WindBurstsTest, ABurstingStarsStreaksStretchByItsVariability) {
  Boost(0.5f);
  ComplexParticleObjects = 1;
  InitStarWind3(kStar);
  StarWindPoolRecord& w = StarWindPool[2];
  ASSERT_EQ(BurstChance, 20);
  w.particle[4] = {0, 2 * kR, 0, 0, w.speed, 0};
  StarWind3Push[4] = 0;
  MoveStarWind3();
  const plat::ObjectState* streak = plat::Object(StarWindStreak(2, 50, 4));
  ASSERT_TRUE(streak);
  EXPECT_NEAR(streak->sy, 1.5f * streak->sx, 1e-3f * std::fabs(streak->sx));
}

TEST_F(WindBurstsTest, HidingThePoolHidesWhatWasMadeAndOtherwiseOnlyClearsItsFlags) {
  BurstLeaderSlot = 4;
  StarWind3Crossed[3] = StarWind3Crossed[200] = 1;
  StarWind3Shown = 1;
  HideStarWind3();
  EXPECT_EQ(BurstLeaderSlot, -1);
  EXPECT_EQ(StarWind3Crossed[3] + StarWind3Crossed[200], 0);
  EXPECT_EQ(StarWind3Shown, 0);
  EXPECT_EQ(plat::ObjectCount(), 0u);
  ComplexParticleObjects = 1;
  InitStarWind3(kStar);
  MoveStarWind3();
  HideStarWind3();
  for (int slot = 0; slot < 50; ++slot) {
    EXPECT_FALSE(plat::Object(StarWindSprite(2, slot))->shown) << slot;
    EXPECT_FALSE(plat::Object(StarWindStreak(2, 50, slot))->shown) << slot;
  }
  // A delete leaves nothing on show either.
  SpawnStarWind3(kStar, 1);
  EXPECT_EQ(StarWind3Shown, 1);
  DeleteStarWind3();
  EXPECT_EQ(StarWind3Shown, 0);
}
