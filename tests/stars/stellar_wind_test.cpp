// The near star's wind pools 1 and 2 and the machinery all three share, on the null renderer:
// the objects a start makes at their numbers and a delete leaves none of, the parameter sets
// and their boost, a reset pool that fills itself, the visibility band and the size by the
// shell, the emission points of pool 2, and bad packs and numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "stars/stellar_wind.h"
#include "support/temp_workdir.h"
#include "support/wind_packs.h"

namespace {

constexpr int kStar = 90;
constexpr float kR = 1101.29f;  // the Sun's object radius inside its system
constexpr int kFirst = 599998, kLast = 605249;

void (*const kInit[3])(int) = {InitStarWind1, InitStarWind2, InitStarWind3};
void (*const kReset[3])() = {ResetStarWind1, ResetStarWind2, ResetStarWind3};
void (*const kMove[3])() = {MoveStarWind1, MoveStarWind2, MoveStarWind3};
void (*const kDelete[3])() = {DeleteStarWind1, DeleteStarWind2, DeleteStarWind3};
void (*const kSpawn[3])(int, int) = {SpawnStarWind1, SpawnStarWind2, SpawnStarWind3};

int ObjectsInWindRange() {
  int n = 0;
  plat::ForEachObject([&](int number, const plat::ObjectState&) { n += number >= kFirst && number <= kLast; });
  return n;
}

// Every wind object's place and scale are numbers.
bool WindObjectsFinite() {
  bool finite = true;
  plat::ForEachObject([&](int number, const plat::ObjectState& o) {
    if (number < kFirst || number > kLast) return;
    finite = finite && std::isfinite(o.x + o.y + o.z) && std::isfinite(o.sx + o.sy + o.sz);
  });
  return finite;
}

class StellarWindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteWindPacks(dir_.path());
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    eng::Randomize(53);
    // The Sun's scales inside its system: the push is not weakened (SceneScale / SystemScale = 1).
    BodyScale = 0.1;
    SceneScale = SystemScale[0] = 236711.099;
    StarColumns& c = StarCatalog;
    c.x[kStar] = 1000, c.y[kStar] = -500, c.z[kStar] = 20000;
    c.radius[kStar] = 1;
    c.oblateness[kStar] = 100;
    c.colourClass[kStar] = 1;
    StarObjectRadius[kStar] = kR;
    VariableStarRadius[kStar] = 1;
    EnteredSystemStar = kStar;
    ItemCursor = kStar;
    StarParticleLife = 5;
  }
  void TearDown() override { plat::Shutdown(); }
  static void Amount(int n) { ParticleAmount[0] = ParticleAmount[1] = ParticleAmount[2] = n; }
  static bool Shown(int object) { return plat::Object(object) && plat::Object(object)->shown; }
  static bool Included(int object) { return plat::Object(object) && plat::Object(object)->included; }
  testing_support::TempWorkdir dir_;
};

}  // namespace

// ---- Objects at their numbers ----

TEST_F(StellarWindTest, AStartMakesOneSpriteAndStreakASlotAtItsNumbersAndADeleteLeavesNothing) {
  for (int pool = 0; pool < 3; ++pool)
    for (int n : {100, 250})
      for (int streaks : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "pool " << pool + 1 << ", N " << n << ", streaks " << streaks);
        Amount(n);
        ComplexParticleObjects = uint8_t(streaks);
        // Something else at a streak's number is left alone by a pool without streaks.
        const int bystander = StarWindStreak(pool, n, 0);
        if (!streaks) {
          plat::test::MakeBareObject(bystander);
          eng::PositionObject(bystander, 7, 8, 9);
        }
        kInit[pool](kStar);
        EXPECT_EQ(StarWindStarted[pool], 1);
        EXPECT_EQ(StarWindActive[pool], 1);
        for (int slot = 0; slot < kWindSlots; ++slot) {
          ASSERT_EQ(eng::ObjectExists(StarWindSprite(pool, slot)), slot < n ? 1 : 0) << slot;
          if (streaks && slot < n) {
            ASSERT_TRUE(eng::ObjectExists(StarWindStreak(pool, n, slot))) << slot;
          }
        }
        EXPECT_TRUE(eng::ObjectExists(StarWindSpriteMaster(pool)));
        EXPECT_EQ(eng::ObjectExists(StarWindStreakMaster(pool)), streaks);
        // The slots, the masters, and the bystander: nothing else.
        EXPECT_EQ(ObjectsInWindRange(), n * (1 + streaks) + 1 + streaks + (streaks ? 0 : 1));
        for (int pass = 0; pass < 3; ++pass) kMove[pool]();
        kDelete[pool]();
        EXPECT_EQ(StarWindStarted[pool], 0);
        EXPECT_EQ(StarWindActive[pool], 0);
        if (!streaks) {
          ASSERT_TRUE(eng::ObjectExists(bystander));
          EXPECT_EQ(plat::Object(bystander)->x, 7);
          EXPECT_EQ(plat::Object(bystander)->sx, 100);
          eng::DeleteObject(bystander);
        }
        EXPECT_EQ(ObjectsInWindRange(), 0);
      }
}

TEST_F(StellarWindTest, APoolKeepsItsCountAndStreaksUntilItIsDeleted) {
  // The particle-amount dialog and the settings pass change the count and the streak switch
  // before they delete the wind: the pools still delete what they made.
  Amount(100);
  ComplexParticleObjects = 1;
  for (int pool = 0; pool < 3; ++pool) kInit[pool](kStar);
  Amount(150);
  ComplexParticleObjects = 0;
  for (int pool = 0; pool < 3; ++pool) kMove[pool]();
  EXPECT_EQ(StarWindPool[0].particleCount, 100);
  DeleteAllStellarWind();
  EXPECT_EQ(ObjectsInWindRange(), 0);
  // Outside any system nothing is deleted.
  Amount(50);
  InitStarWind1(kStar);
  EnteredSystemStar = -1;
  DeleteAllStellarWind();
  EXPECT_EQ(ObjectsInWindRange(), 51);
}

// ---- Parameters ----

TEST_F(StellarWindTest, EruptiveAndCataclysmicVariablesAndStarsOfTypeWAreBoosted) {
  // r 2, B 0.1, v 0.5: pool 1's full speed 0.1 r B + 100 = 100.02, plus 10 v when boosted;
  // its push -0.05 - 0.05 r B = -0.06, minus 10 v; pool 3's burst chance trunc(40 v).
  struct Case {
    const char* spectral;
    int variableType;
    bool boosted;
  };
  const Case cases[] = {{"W", 0, true},     {"WN", 0, false},   {"w", 0, false},
                        {"G2V", 1, true},   {"G2V", 5, true},   {"G2V", 2, false}};
  StarCatalog.radius[kStar] = 2;
  StarCatalog.variableFactor[kStar] = -0.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spectral << ", type " << c.variableType);
    std::snprintf(StarCatalog.spectralType[kStar], sizeof StarCatalog.spectralType[kStar], "%s", c.spectral);
    StarCatalog.variableType[kStar] = c.variableType;
    ResetStarWind1();
    ResetStarWind3();
    EXPECT_NEAR(StarWindPool[0].speed, c.boosted ? 105.02f : 100.02f, 1e-4);
    EXPECT_NEAR(StarWindPool[0].push, c.boosted ? -5.06f : -0.06f, 1e-6);
    EXPECT_EQ(BurstChance, c.boosted ? 20 : 0);
  }
}

TEST_F(StellarWindTest, TheStartSetScalesTheBaseValuesAndAddsTheBoostUnscaled) {
  // A star of type "W", r 2, B 0.1, v 0.5, not variable: the start set stays as Init gave it.
  StarCatalog.radius[kStar] = 2;
  StarCatalog.variableFactor[kStar] = 0.5f;
  std::snprintf(StarCatalog.spectralType[kStar], sizeof StarCatalog.spectralType[kStar], "W");
  Amount(50);
  struct Case {
    float size, outer, spread, speed, push;
  };
  const Case expected[3] = {
      {(1.5e-5f * 2 + 0.1f) * 0.4f, 1.504f, 50.01f, 100.02f * 0.05f + 5, -0.06f * 0.05f - 5},
      {(1.5e-5f * 2 + 0.101f) * 0.4f, 2.504f, 20.01f, 20.02f * 0.005f + 5, 0.1f * -10002 * 0.005f - 50},
      {(1.5e-4f * 2 + 0.052f) * 0.8f, 3.504f, 20.01f, 5.02f * 0.001f + 1, 99999.95f * 0.001f + 5000},
  };
  for (int pool = 0; pool < 3; ++pool) {
    SCOPED_TRACE(pool + 1);
    kInit[pool](kStar);
    const StarWindPoolRecord& w = StarWindPool[pool];
    const Case& e = expected[pool];
    EXPECT_NEAR(w.sizeFactor, e.size, 1e-6);
    EXPECT_NEAR(w.outerFactor, e.outer, 1e-5);
    EXPECT_NEAR(w.spreadDivisor, e.spread, 1e-4);
    EXPECT_NEAR(w.speed, e.speed, 1e-4);
    // Pool 3 keeps its push per slot; its leader, slot 0, only takes the burst's sign.
    EXPECT_NEAR(pool < 2 ? w.push : std::fabs(StarWind3Push[0]), e.push, 1e-2);
  }
  // The gravity on the wind for a start, and the Sun's system entered in the scaled-up sizes.
  EXPECT_FLOAT_EQ(WindGravity2, 1.5e-8f);
  EXPECT_FLOAT_EQ(WindGravity3, 1.5e-9f);
  EXPECT_EQ(WindGravityOffset, 0);
  EXPECT_EQ(EmitterGravityDivisor, 1000);
  SceneScale = 150;
  EnteredSystemStar = 1473;
  ResetStarWind1();
  EXPECT_EQ(WindGravityOffset, 500000);
  EXPECT_EQ(EmitterGravityDivisor, 1);
  EnteredSystemStar = 3480;
  EmitterGravity = 1;
  ResetStarWind1();
  EXPECT_EQ(WindGravityOffset, -500);
  EnteredSystemStar = 12;
  ResetStarWind1();
  EXPECT_EQ(WindGravityOffset, 35000);  // a small scene scale
}

TEST_F(StellarWindTest, AVariableStarsWindFollowsItsRadiusAtEachSpawn) {
  StarCatalog.variableType[kStar] = 4;
  VariableStarRadius[kStar] = 300;
  InitStarWind1(kStar);
  EXPECT_NEAR(StarWindPool[0].outerFactor, 0.002f * 300 + 1.5f, 1e-5);
  EXPECT_NEAR(StarWindPool[0].speed, 0.1f * 300 * 0.1f + 100, 1e-3);  // the full set, not the start set
  VariableStarRadius[kStar] = 100;
  SpawnStarWind1(kStar, 3);
  EXPECT_NEAR(StarWindPool[0].outerFactor, 1.7f, 1e-5);
}

// ---- Moves ----

TEST_F(StellarWindTest, AResetPoolFillsWithinTwoPassesAndStaysFinite) {
  Amount(250);
  ComplexParticleObjects = 1;
  for (int pool = 0; pool < 3; ++pool) {
    SCOPED_TRACE(pool + 1);
    kReset[pool]();
    EXPECT_EQ(ObjectsInWindRange(), 0) << "a reset spawns nothing";
    kMove[pool]();
    kMove[pool]();
    int created = 0;
    for (int slot = 0; slot < kWindSlots; ++slot) created += StarWindPool[pool].created[slot];
    EXPECT_EQ(created, 250);
    for (int pass = 0; pass < 200; ++pass) kMove[pool]();
    EXPECT_TRUE(WindObjectsFinite());
    kDelete[pool]();
  }
}

TEST_F(StellarWindTest, InsideEightTenthsOfTheStarAParticleIsHiddenAndShownAgainByNineTenths) {
  Amount(50);
  ComplexParticleObjects = 1;
  InitStarWind1(kStar);
  StarWindPool[0].push = 0;
  WindParticle& q = StarWindPool[0].particle[0];
  const int sprite = StarWindSprite(0, 0), streak = StarWindStreak(0, 50, 0);
  struct Case {
    float at;  // of R
    bool shownBefore, shownAfter;
  };
  const Case cases[] = {{0.7f, true, false}, {0.85f, false, true}, {0.95f, false, false}, {0.5f, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    q = {c.at * kR, 0, 0, 0, 0, 0};
    for (int object : {sprite, streak}) {
      c.shownBefore ? eng::ShowObject(object) : eng::HideObject(object);
      c.shownBefore ? eng::IncludeObject(object) : eng::ExcludeObject(object);
    }
    MoveStarWind1();
    for (int object : {sprite, streak}) {
      EXPECT_EQ(Shown(object), c.shownAfter);
      EXPECT_EQ(Included(object), c.shownAfter);
    }
  }
}

TEST_F(StellarWindTest, AParticleIsAsLargeAsItsSpawnAtTheInnerRadiusAndShrinksToNothingAtTheShell) {
  Amount(50);
  ComplexParticleObjects = 1;
  InitStarWind1(kStar);
  StarWindPoolRecord& w = StarWindPool[0];
  w.push = 0;
  const float L = kR * w.outerFactor, I = 0.8f * L;
  struct Case {
    float at;
    float f;
  };
  // f = 1 - (d - I) / (L - I): 1 at I, 0 at L, 1 + I / (L - I) = 5 at the centre.
  const Case cases[] = {{I, 1}, {0.9f * L, 0.5f}, {0.9999f * L, 0.0005f}, {0.001f * kR, 5 - 0.001f * kR / (L - I)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at / L);
    w.particle[0] = {0, c.at, 0, 0, 0, 0};
    MoveStarWind1();
    const plat::ObjectState* sprite = plat::Object(StarWindSprite(0, 0));
    EXPECT_NEAR(sprite->sx, c.f * w.sizeFactor * kR, 1e-3 * w.sizeFactor * kR);
    EXPECT_EQ(w.scale[0][1], sprite->sy);
    const plat::ObjectState* streak = plat::Object(StarWindStreak(0, 50, 0));
    EXPECT_NEAR(streak->sx, c.f * w.sizeFactor * -0.0134f * kR, 1e-3 * w.sizeFactor * kR);
    EXPECT_EQ(streak->sy, 0) << "at rest the streak has no length";
  }
  // Moving at the pool's speed the streak is as long as it is wide.
  w.particle[0] = {0, I, 0, 0, w.speed, 0};
  MoveStarWind1();
  const plat::ObjectState* streak = plat::Object(StarWindStreak(0, 50, 0));
  EXPECT_NEAR(streak->sy, streak->sx, 1e-3 * std::fabs(streak->sx));
}

TEST_F(StellarWindTest, AParticleLeavingTheShellIsRespawnedAndDrawnAtItsNewPlaceInThatPass) {
  Amount(50);
  InitStarWind1(kStar);
  StarWindPoolRecord& w = StarWindPool[0];
  const float L = kR * w.outerFactor;
  w.particle[0] = {0.99f * L, 0, 0, 0.05f * L, 0, 0};
  MoveStarWind1();
  const WindParticle& q = w.particle[0];
  const float spawnReach = 0.25f * kR * 50 / w.spreadDivisor * 1.8f;
  EXPECT_LT(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z), spawnReach);
  const plat::ObjectState* sprite = plat::Object(StarWindSprite(0, 0));
  const StarColumns& c = StarCatalog;
  EXPECT_NEAR(sprite->x, c.x[kStar] + q.x + q.vx, 0.01);
  EXPECT_NEAR(sprite->y, c.y[kStar] + q.y + q.vy, 0.01);
  EXPECT_NEAR(sprite->z, c.z[kStar] + q.z + q.vz, 0.01);
  const float d = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z), I = 0.8f * L;
  EXPECT_NEAR(sprite->sx, (1 - (d - I) / (L - I)) * w.sizeFactor * kR, 0.01);
}

TEST_F(StellarWindTest, ThePushWeakensWithTheSceneAgainstTheSunsSystem) {
  Amount(50);
  InitStarWind1(kStar);
  StarWindPoolRecord& w = StarWindPool[0];
  w.push = -2000;
  for (double scale : {SystemScale[0], SystemScale[0] * 4}) {
    SceneScale = scale;
    w.particle[0] = {0, 0, kR, 0, 0, 0};
    MoveStarWind1();
    EXPECT_NEAR(w.particle[0].vz, 2000 / (kR * kR * (scale / SystemScale[0])), 1e-9);
  }
}

// ---- Pool 2's emission ----

TEST_F(StellarWindTest, ARotatingVariableBlowsItsJetFromOppositeTheHelperCone) {
  StarColumns& c = StarCatalog;
  c.variableType[kStar] = 3;
  c.variableFactor[kStar] = 0.3f;
  VariableStarRadius[kStar] = 1;
  const int cone = HelperConeObject;
  eng::MakeObjectCone(cone, 10);
  eng::MakeParticles(4, 0, 1, 1);
  eng::SetParticleEmitterDirection(4, 30, 40, 0);
  Amount(50);
  InitStarWind2(kStar);
  // Back at the star after the spawn.
  EXPECT_NEAR(eng::ObjectPositionX(cone), c.x[kStar], 1e-2);
  EXPECT_NEAR(eng::ObjectPositionZ(cone), c.z[kStar], 1e-2);
  const float d = (1.5f * 0.3f + 0.1f) * kR;
  eng::MoveObject(cone, d);
  const float ex = float(c.x[kStar] - eng::ObjectPositionX(cone)), ey = float(c.y[kStar] - eng::ObjectPositionY(cone)),
              ez = float(c.z[kStar] - eng::ObjectPositionZ(cone));
  eng::MoveObject(cone, -d);
  EXPECT_NEAR(WindEmissionOffset[0], ex, 0.05);
  EXPECT_NEAR(WindEmissionOffset[1], ey, 0.05);
  EXPECT_NEAR(WindEmissionOffset[2], ez, 0.05);
  EXPECT_NEAR(std::sqrt(ex * ex + ey * ey + ez * ez), d, 0.05);
  EXPECT_FLOAT_EQ(WindBeamWeight, 1.3f);
  // Every particle starts about the emission point and leaves along offset + 2 W E.
  const StarWindPoolRecord& w = StarWindPool[1];
  EXPECT_NEAR(w.push, 0.1f * -10001 - 25000 * 1.3f - 50000 * 0.3f, 0.05);  // the jet added
  for (int slot = 0; slot < 50; ++slot) {
    const WindParticle& q = w.particle[slot];
    const float o[3] = {q.x - ex, q.y - ey, q.z - ez};
    for (float a : o) EXPECT_LE(std::fabs(a), 0.25f * kR * 50 / w.spreadDivisor + 0.05f);
    const float dir[3] = {q.x + 2.6f * ex, q.y + 2.6f * ey, q.z + 2.6f * ez};
    const float cross = std::fabs(dir[0] * q.vy - dir[1] * q.vx) + std::fabs(dir[1] * q.vz - dir[2] * q.vy);
    EXPECT_LT(cross, 1e-3 * std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]) * w.speed);
  }
  // v 0.4 makes Q = 1000 - 2500 (W - 1) zero: no drift, and nothing divides by it.
  c.variableFactor[kStar] = 0.4f;
  SpawnStarWind2(kStar, 0);
  StarWindPool[1].particle[1] = {0, kR * 1.2f, 0, 0, 0, 0};
  MoveStarWind2();
  EXPECT_TRUE(std::isfinite(StarWindPool[1].particle[1].vx));
  EXPECT_TRUE(WindObjectsFinite());
}

TEST_F(StellarWindTest, AFlattenedStarBlowsFromARingAroundItsEquatorAndDriftsTowardsIt) {
  StarCatalog.oblateness[kStar] = 50;
  eng::SetVector3(12, 0, 0, 0);  // the helper cone keeps its axis: the equator is the x-z plane
  Amount(50);
  InitStarWind2(kStar);
  ASSERT_TRUE(eng::ObjectExists(HelperConeObject));
  float firstX = WindEmissionOffset[0];
  bool moved = false;
  for (int slot = 0; slot < 20; ++slot) {
    SpawnStarWind2(kStar, slot);
    const float* e = WindEmissionOffset;
    EXPECT_NEAR(std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]), 0.3f * kR, 0.05);
    EXPECT_NEAR(e[1], 0, 0.05);
    moved = moved || std::fabs(e[0] - firstX) > 1;
    const WindParticle& q = StarWindPool[1].particle[slot];
    const float spread = 0.05f * kR * 50 / (41 * StarWindPool[1].spreadDivisor) + 0.05f;
    EXPECT_NEAR(q.x, e[0], spread);
    EXPECT_NEAR(q.y, e[1], spread);
    EXPECT_NEAR(q.z, e[2], spread);
  }
  EXPECT_TRUE(moved) << "the ring's point is drawn anew at each spawn";
  // Without a rotating variable's weight, Q is 3500: the drift is E / 3500 a pass.
  StarWindPoolRecord& w = StarWindPool[1];
  w.push = 0;
  const float e0 = WindEmissionOffset[0];
  w.particle[5] = {0, kR * 1.2f, 0, 0, 0, 0};
  MoveStarWind2();
  EXPECT_NEAR(w.particle[5].vx, e0 / 3500, 1e-5);
}

TEST_F(StellarWindTest, ARoundStarsPoolTwoLeavesFromTheCentreStraightOut) {
  StarCatalog.oblateness[kStar] = 90;  // not flattened from 90 on
  Amount(50);
  InitStarWind2(kStar);
  EXPECT_EQ(WindEmissionOffset[0], 0);
  EXPECT_EQ(WindEmissionOffset[1], 0);
  EXPECT_EQ(WindEmissionOffset[2], 0);
  EXPECT_EQ(WindBeamWeight, 0);
  const StarWindPoolRecord& w = StarWindPool[1];
  for (int slot = 0; slot < 50; ++slot) {
    const WindParticle& q = w.particle[slot];
    for (float a : {q.x, q.y, q.z}) EXPECT_LE(std::fabs(a), 0.25f * kR * 50 / w.spreadDivisor + 0.01f);
    // Radial: the velocity is the offset scaled.
    const float o = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z), v = std::sqrt(q.vx * q.vx + q.vy * q.vy + q.vz * q.vz);
    if (o > 0) {
      EXPECT_NEAR((q.x * q.vx + q.y * q.vy + q.z * q.vz) / (o * v), 1, 1e-4);
    }
  }
}

// ---- Bad packs and numbers ----

namespace {

int ReportLines(const std::string& word) {
  std::ifstream in("bootlog.txt");
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line.find(word) != std::string::npos;
  return n;
}

}  // namespace

TEST_F(StellarWindTest, AMasterThatCannotBeLoadedIsReportedOnceAndThePoolRunsOnWithoutIt) {
  struct Case {
    const char* name;
    bool spritePack, spriteModel, streakPack;
    const char* reported;
    bool sprites, streaks;
  };
  const Case cases[] = {
      {"no sprite pack", false, true, true, "dat06925", false, true},
      {"a sprite member that is no model", true, false, true, "plano.dbo", false, true},
      {"no streak pack", true, true, false, "dat13049", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("bootlog.txt");
    std::filesystem::remove_all("dat0001");
    testing_support::WriteWindPacks(dir_.path(), c.spriteModel ? testing_support::TinyModel() : "not a model");
    if (!c.spritePack) std::filesystem::remove("dat0001/dat06925.orv");
    if (!c.streakPack) std::filesystem::remove("dat0001/dat13049.orv");
    WindMasterFailed[0] = WindMasterFailed[1] = 0;
    Amount(50);
    ComplexParticleObjects = 1;
    for (int round = 0; round < 2; ++round) {
      for (int pool = 0; pool < 3; ++pool) kInit[pool](kStar);
      for (int pass = 0; pass < 5; ++pass)
        for (int pool = 0; pool < 3; ++pool) kMove[pool]();
      EXPECT_EQ(eng::ObjectExists(StarWindSprite(0, 3)), c.sprites ? 1 : 0);
      EXPECT_EQ(eng::ObjectExists(StarWindStreak(2, 50, 3)), c.streaks ? 1 : 0);
      EXPECT_EQ(StarWindStarted[2], 1) << "the pool runs on";
      DeleteAllStellarWind();
    }
    EXPECT_EQ(ReportLines(c.reported), 1);
    EXPECT_EQ(ObjectsInWindRange(), 0);
  }
}

TEST_F(StellarWindTest, AStarWithoutAUsableRadiusStartsNoPoolAndNoNonNumberReachesAnObject) {
  const float nan = std::nanf(""), inf = INFINITY;
  Amount(50);
  for (float radius : {0.0f, -3.0f, nan, inf}) {
    SCOPED_TRACE(radius);
    StarObjectRadius[kStar] = radius;
    for (int pool = 0; pool < 3; ++pool) {
      kInit[pool](kStar);
      kReset[pool]();
      kMove[pool]();
      EXPECT_EQ(StarWindStarted[pool], 0);
    }
    EXPECT_EQ(ObjectsInWindRange(), 0);
  }
  // Damaged values of a usable star: its catalogue radius, variability or pulsating radius.
  StarObjectRadius[kStar] = kR;
  ComplexParticleObjects = 1;
  struct Case {
    const char* name;
    float radius, variableFactor, variableRadius;
    int variableType;
  };
  const Case cases[] = {{"radius", nan, 0, 1, 0},
                        {"infinite radius", inf, 0, 1, 0},
                        {"variability", 1, nan, 1, 1},
                        {"huge variability", 1, 1e30f, 1, 5},
                        {"pulsating radius", 1, 0.2f, nan, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StarColumns& s = StarCatalog;
    s.radius[kStar] = c.radius;
    s.variableFactor[kStar] = c.variableFactor;
    s.variableType[kStar] = c.variableType;
    VariableStarRadius[kStar] = c.variableRadius;
    for (int pool = 0; pool < 3; ++pool) {
      kInit[pool](kStar);
      for (int pass = 0; pass < 30; ++pass) kMove[pool]();
    }
    EXPECT_TRUE(WindObjectsFinite());
    for (int pool = 0; pool < 3; ++pool) kDelete[pool]();
  }
  // A slot or star outside the tables is ignored.
  for (int pool = 0; pool < 3; ++pool) {
    kSpawn[pool](kStar, kWindSlots);
    kSpawn[pool](kStar, -1);
    kSpawn[pool](kStarCount, 0);
    kInit[pool](-1);
  }
  ItemCursor = kStarCount;
  for (int pool = 0; pool < 3; ++pool) kMove[pool]();
  EXPECT_EQ(ObjectsInWindRange(), 0);
}
