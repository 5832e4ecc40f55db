// The wind of the stellar bodies of a shown system on the null renderer: the three pools of
// a planet-table and a moon-table companion at their numbers with the full set times the
// scene's share, the burst pair each family shares, the moves where they differ from the near
// star's, the body's wind steps (started, moved, pool 3 in its window, deleted), and rows that
// cannot blow a wind.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/stellar_bodies.h"
#include "support/temp_workdir.h"
#include "support/wind_packs.h"

namespace {

using testing_support::StellarBodies;
constexpr int kPlanetRow = StellarBodies::kCompanion1, kMoonRow = StellarBodies::kMoonCompanion;
constexpr int kFirst = 605998, kLast = 665249;

struct Family {
  const char* name;
  int row, companion, table;
  void (*init[3])(int);
  void (*spawn[3])(int, int);
  void (*move[3])(int);
  void (*remove[3])(int);
  void (*hide)(int);
};
const Family kPlanet = {"planet table", kPlanetRow, 1, 1,
                        {InitCompanionWind1, InitCompanionWind2, InitCompanionWind3},
                        {SpawnCompanionWind1, SpawnCompanionWind2, SpawnCompanionWind3},
                        {MoveCompanionWind1, MoveCompanionWind2, MoveCompanionWind3},
                        {DeleteCompanionWind1, DeleteCompanionWind2, DeleteCompanionWind3},
                        HideCompanionWind3};
const Family kMoon = {"moon table", kMoonRow, 3, 2,
                      {InitMoonCompanionWind1, InitMoonCompanionWind2, InitMoonCompanionWind3},
                      {SpawnMoonCompanionWind1, SpawnMoonCompanionWind2, SpawnMoonCompanionWind3},
                      {MoveMoonCompanionWind1, MoveMoonCompanionWind2, MoveMoonCompanionWind3},
                      {DeleteMoonCompanionWind1, DeleteMoonCompanionWind2, DeleteMoonCompanionWind3},
                      HideMoonCompanionWind3};

int ObjectsIn(int first, int last) {
  int n = 0;
  plat::ForEachObject([&](int number, const plat::ObjectState&) { n += number >= first && number <= last; });
  return n;
}

int ReportLines(const std::string& word) {
  std::ifstream in("bootlog.txt");
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line.find(word) != std::string::npos;
  return n;
}

float Length(const WindParticle& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z); }

double Radius(const Family& f) { return f.table == 1 ? PlanetCatalog.radius[f.row] : MoonCatalog.radius[f.row]; }
// S = SceneScale / D, D the scale of a system about a star of the row's radius.
double Share(const Family& f) { return SceneScale / SystemScaleOfRadius(Radius(f)); }

class CompanionWindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteWindPacks(dir_.path());
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    eng::Randomize(54);
    testing_support::BuildStellarBodies();
    SystemScale[0] = 236711.099;
    SolarParticlesOn = 1;
    Amount(100);
  }
  void TearDown() override { plat::Shutdown(); }
  static void Amount(int n) { ParticleAmount[0] = ParticleAmount[1] = ParticleAmount[2] = n; }
  static bool Shown(int object) { return plat::Object(object) && plat::Object(object)->shown; }
  testing_support::TempWorkdir dir_;
};

}  // namespace

// ---- The pools at their numbers, with their parameters ----

TEST_F(CompanionWindTest, APoolTakesTheFullSetTimesTheScenesShareAtItsCompanionsNumbers) {
  for (const Family* f : {&kPlanet, &kMoon})
    for (int pool = 0; pool < 3; ++pool)
      for (int streaks : {0, 1}) {
        SCOPED_TRACE(testing::Message() << f->name << ", pool " << pool + 1 << ", streaks " << streaks);
        Amount(250);
        ComplexParticleObjects = uint8_t(streaks);
        // A boosted star's wind is no companion's: the host's variability adds nothing.
        StarCatalog.variableType[StellarBodies::kStar] = 1;
        StarCatalog.variableFactor[StellarBodies::kStar] = 0.8f;
        eng::Randomize(9);
        const double r = Radius(*f), B = BodyScale, S = Share(*f);
        const int reachDraw = eng::Random(int(r));
        eng::Randomize(9);
        f->init[pool](f->row);
        const StarWindPoolRecord& w = CompanionWindPool[f->companion][pool];
        const double size[3] = {1.5e-5 * r + 0.1, 1.5e-5 * r + 0.101, 1.5e-4 * r + 0.102};
        const double outer[3] = {0.002 * r + 1.5, 0.002 * r + 2.5, 11 + 0.002 * r + reachDraw};
        const double spread[3] = {0.05 * r * B + 50, 0.05 * r * B + 20, 0.05 * r * B + 20};
        const double speed[3] = {(0.1 * r * B + 100) * S, (0.1 * r * B + 20) * S, (0.1 * r * B + 5) * S};
        const double push[3] = {(-0.05 - 0.05 * r * B) * S, B * (-10000 - r) * S, (500000 * r * B - 0.05) * S};
        EXPECT_FLOAT_EQ(w.sizeFactor, float(size[pool]));
        EXPECT_FLOAT_EQ(w.outerFactor, float(outer[pool]));
        EXPECT_FLOAT_EQ(w.spreadDivisor, float(spread[pool]));
        EXPECT_FLOAT_EQ(w.speed, float(speed[pool]));
        if (pool < 2)
          EXPECT_FLOAT_EQ(w.push, float(push[pool]));
        else  // the burst's leader keeps its size of push, its fate its sign
          EXPECT_FLOAT_EQ(std::fabs(CompanionWind3Push[f->companion][0]), float(push[2]));
        EXPECT_EQ(CompanionWindActive[f->companion][pool], 1);
        for (int slot = 0; slot < 250; ++slot) {
          ASSERT_TRUE(eng::ObjectExists(CompanionWindSprite(f->companion, pool, slot))) << slot;
          ASSERT_EQ(eng::ObjectExists(CompanionWindStreak(f->companion, pool, 250, slot)), streaks) << slot;
        }
        EXPECT_EQ(ObjectsIn(kFirst, kLast), 250 * (1 + streaks) + 1 + streaks);
        EXPECT_EQ(ObjectsIn(599998, 605249), 0) << "nothing of the near star's";
        // Nothing is recomputed at a spawn: a new scene scale changes no parameter.
        const StarWindPoolRecord before = w;
        SceneScale *= 2;
        BodyScale *= 2;
        for (int slot = 0; slot < 250; ++slot) f->spawn[pool](slot, f->row);
        EXPECT_EQ(w.speed, before.speed);
        EXPECT_EQ(w.sizeFactor, before.sizeFactor);
        EXPECT_EQ(w.outerFactor, before.outerFactor);
        SceneScale /= 2;
        BodyScale /= 2;
        for (int pass = 0; pass < 3; ++pass) f->move[pool](f->row);
        f->remove[pool](f->row);
        EXPECT_EQ(CompanionWindActive[f->companion][pool], 0);
        EXPECT_EQ(ObjectsIn(kFirst, kLast), 0);
      }
}

// ---- Bursts ----

TEST_F(CompanionWindTest, PlanetTableCompanionsShareOneBurstPairAndTheMoonTableItsOwn) {
  const int c1 = 1, c2 = 2;
  const float R1 = BodyObjectRadius[StellarBodies::kCompanion1];
  InitCompanionWind3(StellarBodies::kCompanion1);
  const float first[3] = {CompanionBurstPosition[0], CompanionBurstPosition[1], CompanionBurstPosition[2]};
  InitCompanionWind3(StellarBodies::kCompanion2);
  ASSERT_EQ(CompanionBurstLeaderSlot[c1], 0);
  ASSERT_EQ(CompanionBurstLeaderSlot[c2], 0);
  const float* pair = CompanionBurstPosition;
  ASSERT_GT(std::fabs(pair[0] - first[0]) + std::fabs(pair[1] - first[1]) + std::fabs(pair[2] - first[2]), 0.2f * R1)
      << "the second companion's leader wrote the pair";
  // A follower of the first companion starts beside the second's burst, measured from its own body.
  SpawnCompanionWind3(7, StellarBodies::kCompanion1);
  const WindParticle& q = CompanionWindPool[c1][2].particle[7];
  EXPECT_NEAR(q.x, pair[0], 0.05f * R1 + 1e-3f);
  EXPECT_NEAR(q.y, pair[1], 0.05f * R1 + 1e-3f);
  EXPECT_NEAR(q.z, pair[2], 0.05f * R1 + 1e-3f);
  MoveCompanionWind3(StellarBodies::kCompanion1);
  const plat::ObjectState* sprite = plat::Object(CompanionWindSprite(c1, 2, 7));
  ASSERT_TRUE(sprite);
  EXPECT_NEAR(sprite->x, PlanetPosX[StellarBodies::kCompanion1] + q.x + q.vx, 1);
  EXPECT_NEAR(sprite->z, PlanetPosZ[StellarBodies::kCompanion1] + q.z + q.vz, 1);
  // The moon table's companion keeps a pair and a leader of its own; only BurstChance and
  // the slot counts are shared.
  const float planetPair[3] = {pair[0], pair[1], pair[2]};
  InitMoonCompanionWind3(kMoonRow);
  EXPECT_EQ(CompanionBurstLeaderSlot[3], 0);
  EXPECT_EQ(CompanionBurstPosition[0], planetPair[0]);
  EXPECT_EQ(CompanionBurstPosition[2], planetPair[2]);
  EXPECT_FALSE(MoonCompanionBurstPosition[0] == 0 && MoonCompanionBurstPosition[1] == 0 &&
               MoonCompanionBurstPosition[2] == 0);
  InitCompanionWind3(StellarBodies::kCompanion2);
  DeleteCompanionWind3(StellarBodies::kCompanion1);
  DeleteCompanionWind3(StellarBodies::kCompanion2);
  EXPECT_TRUE(eng::ObjectExists(CompanionWindSprite(3, 2, 99)));
  EXPECT_EQ(ObjectsIn(kFirst, kLast), 101);
}

// ---- Moves ----

TEST_F(CompanionWindTest, ABodysMovesDifferFromTheNearStarsWhereTheyShould) {
  const int c = 1, row = StellarBodies::kCompanion1;
  const float R = BodyObjectRadius[row];
  const double ratio = 1 / Share(kPlanet);  // D / SceneScale
  // Pool 1's pull: push / (d^2 D / SceneScale), not the near star's Sun-system ratio.
  InitCompanionWind1(row);
  StarWindPoolRecord& w1 = CompanionWindPool[c][0];
  const float d = 1.2f * R;
  w1.particle[5] = {0, d, 0, 0, 0, 0};
  MoveCompanionWind1(row);
  EXPECT_NEAR(w1.particle[5].vy, -w1.push / (d * d * ratio), 1e-5 * std::fabs(w1.push / (d * d * ratio)));
  // Pool 2 leaves from the centre straight out, leaving the near star's emission point alone,
  // and drifts towards nothing.
  WindEmissionOffset[0] = 5000, WindEmissionOffset[1] = -7000, WindEmissionOffset[2] = 9000;
  WindBeamWeight = 0.5f;
  InitCompanionWind2(row);
  StarWindPoolRecord& w2 = CompanionWindPool[c][1];
  EXPECT_EQ(WindEmissionOffset[0], 5000);
  EXPECT_EQ(WindBeamWeight, 0.5f);
  const float bound = 50 * R * 0.25f / w2.spreadDivisor;
  for (int slot = 0; slot < 100; ++slot) {
    const WindParticle& q = w2.particle[slot];
    ASSERT_LE(std::fabs(q.x), bound) << slot;
    ASSERT_LE(std::fabs(q.y), bound) << slot;
    const float o = Length(q), v = std::sqrt(q.vx * q.vx + q.vy * q.vy + q.vz * q.vz);
    if (o > 0) {
      ASSERT_NEAR((q.x * q.vx + q.y * q.vy + q.z * q.vz) / (o * v), 1, 1e-4) << slot;
    }
  }
  w2.particle[3] = {0, d, 0, 0, 0, 0};
  MoveCompanionWind2(row);
  EXPECT_EQ(w2.particle[3].vx, 0) << "no drift";
  EXPECT_NEAR(w2.particle[3].vy, -w2.push / (d * d * ratio), 1e-5 * std::fabs(w2.push / (d * d * ratio)));
  // Pool 3 keeps its own reach against the close star's particle life, pulls by the same
  // divisor, and its streaks are never stretched by a variability.
  ComplexParticleObjects = 1;
  StarParticleLife = 1.2f;
  BurstChance = 20;
  StarCatalog.variableFactor[StellarBodies::kStar] = 0.5f;
  InitCompanionWind3(row);
  StarWindPoolRecord& w3 = CompanionWindPool[c][2];
  const float reach = w3.outerFactor;
  ASSERT_GT(reach, 11);
  w3.particle[4] = {0, 2 * R - w3.speed, 0, 0, w3.speed, 0};  // at 2 R after its step
  CompanionWind3Push[c][4] = 1000;
  MoveCompanionWind3(row);
  EXPECT_EQ(w3.outerFactor, reach);
  const float g = float(1000 / (4 * R * R * ratio));
  EXPECT_NEAR(w3.particle[4].vy, w3.speed - g, 1e-4f * w3.speed);
  const plat::ObjectState* streak = plat::Object(CompanionWindStreak(c, 2, 100, 4));
  ASSERT_TRUE(streak);
  const float speed = std::fabs(w3.particle[4].vy);
  EXPECT_NEAR(streak->sy, speed / w3.speed * streak->sx, 1e-3f * std::fabs(streak->sx));
}

// ---- The body's wind steps ----

TEST_F(CompanionWindTest, TheBodyUpdateStartsMovesAndDeletesWhatItLoaded) {
  for (const Family* f : {&kPlanet, &kMoon}) {
    SCOPED_TRACE(f->name);
    const int c = f->companion;
    float& size = f->table == 1 ? PlanetApparentSize[f->row] : MoonApparentSize[f->row];
    uint8_t& dwarf = f->table == 1 ? PlanetWhiteDwarfBody[f->row] : MoonWhiteDwarfBody[f->row];
    PrepareCompanionWind(f->row, f->table);
    const float reach = CompanionWindPool[c][2].outerFactor;
    // A white dwarf, or the solar particles off: no wind.
    size = 40;
    dwarf = 1;
    UpdateCompanionWind(f->row, f->table);
    dwarf = 0;
    SolarParticlesOn = 0;
    UpdateCompanionWind(f->row, f->table);
    SolarParticlesOn = 1;
    EXPECT_EQ(ObjectsIn(kFirst, kLast), 0);
    // Above 20 pixels pools 1 and 2 start once and move; without the companion particles
    // pool 3 keeps its reach and stands.
    CompanionParticles = 0;
    UpdateCompanionWind(f->row, f->table);
    EXPECT_EQ(CompanionWindStarted[c][0] + CompanionWindStarted[c][1], 2);
    EXPECT_TRUE(eng::ObjectExists(CompanionWindSprite(c, 0, 99)));
    EXPECT_TRUE(eng::ObjectExists(CompanionWindSprite(c, 1, 99)));
    CompanionWindPool[c][0].sizeFactor = 0.25f;  // an Init would set it again
    const WindParticle before = CompanionWindPool[c][1].particle[10];
    UpdateCompanionWind(f->row, f->table);
    EXPECT_EQ(CompanionWindPool[c][0].sizeFactor, 0.25f);
    EXPECT_NE(CompanionWindPool[c][1].particle[10].x, before.x) << "moved";
    EXPECT_EQ(CompanionWindPool[c][2].outerFactor, reach);
    EXPECT_EQ(CompanionWindActive[c][2], 0);
    // At 20 pixels the loaded pools go; the never loaded pool 3 is not deleted (a bystander
    // at its master's number stays).
    const int bystander = WindPoolSpriteMaster(CompanionWindStreakMaster(c, 2));
    plat::test::MakeBareObject(bystander);
    size = 20;
    UpdateCompanionWind(f->row, f->table);
    EXPECT_TRUE(eng::ObjectExists(bystander));
    EXPECT_EQ(CompanionWind3Shown[c], 1) << "pool 3 was not deleted";
    eng::DeleteObject(bystander);
    EXPECT_EQ(ObjectsIn(kFirst, kLast), 0);
    EXPECT_EQ(CompanionWindStarted[c][0] + CompanionWindStarted[c][1] + CompanionWindActive[c][0], 0);
    // Grown again, the pools start afresh; the body's removal deletes them.
    size = 40;
    UpdateCompanionWind(f->row, f->table);
    EXPECT_GT(ObjectsIn(kFirst, kLast), 200);
    RemoveCompanionWind(f->row, f->table);
    EXPECT_EQ(ObjectsIn(kFirst, kLast), 0);
  }
}

TEST_F(CompanionWindTest, PoolThreeRunsWhileItsReachLiesInItsWindowAndStandsStillOutside) {
  const int c = 3, row = kMoonRow;
  const double r = MoonCatalog.radius[row];
  CompanionParticles = 1;
  // The body's creation: the pools start afresh, pool 3 counts as shown, its reach drawn.
  CompanionWindStarted[c][0] = CompanionWindStarted[c][1] = CompanionWindStarted[c][2] = 1;
  eng::Randomize(21);
  const float drawn = float(11 + 0.002 * r + eng::Random(int(r)));
  eng::Randomize(21);
  PrepareCompanionWind(row, 2);
  EXPECT_EQ(CompanionWindStarted[c][0] + CompanionWindStarted[c][1] + CompanionWindStarted[c][2], 0);
  EXPECT_EQ(CompanionWind3Shown[c], 1);
  EXPECT_EQ(CompanionWindPool[c][2].outerFactor, drawn);
  // Started in the window and moved; then the reach is put just above r + 10: the pool is
  // started afresh and hidden, and stands still while the decay keeps the reach above.
  CompanionWindPool[c][2].outerFactor = float(r);
  UpdateCompanionWind(row, 2);
  ASSERT_EQ(CompanionWindStarted[c][2], 1);
  for (int frame = 0; frame < 5; ++frame) UpdateCompanionWind(row, 2);
  CompanionWind3Shown[c] = 1;
  CompanionWindPool[c][2].outerFactor = float(r + 10) * 1.0015f;  // above the window for one more decay
  UpdateCompanionWind(row, 2);
  EXPECT_EQ(CompanionWind3Shown[c], 0);
  for (int slot = 0; slot < 100; ++slot) ASSERT_FALSE(Shown(CompanionWindSprite(c, 2, slot))) << slot;
  const float window = float(r + 10);
  CompanionWindPool[c][2].outerFactor = window / 0.999f / 0.999f / 0.999f * 1.0001f;
  const WindParticle still = CompanionWindPool[c][2].particle[20];
  const float stillX = plat::Object(CompanionWindSprite(c, 2, 20))->x;
  for (int frame = 0; frame < 3; ++frame) {
    UpdateCompanionWind(row, 2);
    ASSERT_GE(CompanionWindPool[c][2].outerFactor, window) << frame;
    ASSERT_EQ(CompanionWindPool[c][2].particle[20].x, still.x) << frame;
    ASSERT_EQ(plat::Object(CompanionWindSprite(c, 2, 20))->x, stillX) << frame;
  }
  UpdateCompanionWind(row, 2);
  ASSERT_LT(CompanionWindPool[c][2].outerFactor, window);
  EXPECT_NE(CompanionWindPool[c][2].particle[20].x, still.x) << "moving again once below r + 10";
  // Without the companion particles the reach keeps its value.
  CompanionParticles = 0;
  const float kept = CompanionWindPool[c][2].outerFactor;
  for (int frame = 0; frame < 10; ++frame) UpdateCompanionWind(row, 2);
  EXPECT_EQ(CompanionWindPool[c][2].outerFactor, kept);
  RemoveCompanionWind(row, 2);
  EXPECT_EQ(ObjectsIn(kFirst, kLast), 0);
}

TEST_F(CompanionWindTest, DeletingTheSystemsWindTakesEveryCompanionsPoolsButAWhiteDwarfsRow) {
  ComplexParticleObjects = 1;
  for (int pool = 0; pool < 3; ++pool) {
    kPlanet.init[pool](kPlanetRow);
    kMoon.init[pool](kMoonRow);
  }
  InitCompanionWind1(StellarBodies::kCompanion2);
  PlanetWhiteDwarfBody[StellarBodies::kCompanion2] = 1;
  DeleteAllStellarWind();
  EXPECT_EQ(ObjectsIn(kFirst, kLast), 101 * 2) << "the white dwarf's row is skipped";
  PlanetWhiteDwarfBody[StellarBodies::kCompanion2] = 0;
  DeleteAllStellarWind();
  EXPECT_EQ(ObjectsIn(kFirst, kLast), 0);
}

// ---- Rows that blow no wind ----

TEST_F(CompanionWindTest, ARowThatCannotBlowAWindIsToldOnceAndMakesNothing) {
  struct Case {
    const char* name;
    int ordinal;
    float radius, objectRadius;
    double x;
    const char* reported;  // nullptr: nothing to tell
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"companion number 0", 0, 30, 300, 24000, "outside 1 to 10"},
      {"companion number 11", 11, 30, 300, 24000, "outside 1 to 10"},
      {"radius 0", 3, 0, 300, 24000, "not above 0"},
      {"radius -3", 3, -3, 300, 24000, "not above 0"},
      {"radius NaN", 3, nan, 300, 24000, "not above 0"},
      {"object radius infinite", 3, 30, inf, 24000, nullptr},
      {"no place", 3, 30, 300, nan, nullptr},
  };
  CompanionParticles = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::filesystem::remove("bootlog.txt");
    MoonCompanionWindRowReported[kMoonRow] = 0;
    MoonStellarBodyOrdinal[kMoonRow] = k.ordinal;
    MoonCatalog.radius[kMoonRow] = k.radius;
    MoonObjectRadius[kMoonRow] = k.objectRadius;
    MoonPosX[kMoonRow] = k.x;
    for (int round = 0; round < 2; ++round) {
      PrepareCompanionWind(kMoonRow, 2);
      for (int frame = 0; frame < 3; ++frame) UpdateCompanionWind(kMoonRow, 2);
      for (int pool = 0; pool < 3; ++pool) {
        kMoon.init[pool](kMoonRow);
        kMoon.spawn[pool](0, kMoonRow);
        kMoon.move[pool](kMoonRow);
      }
    }
    EXPECT_EQ(ObjectsIn(kFirst, kLast), 0);
    if (k.reported) {
      EXPECT_EQ(ReportLines(k.reported), 1);
    } else {
      EXPECT_EQ(ReportLines("stellar body"), 0);
    }
  }
  // A vast radius blows a wind whose every object is finite.
  MoonStellarBodyOrdinal[kMoonRow] = 3;
  MoonCatalog.radius[kMoonRow] = 1e30f;
  MoonObjectRadius[kMoonRow] = 300;
  MoonPosX[kMoonRow] = 24000;
  for (int pool = 0; pool < 3; ++pool) {
    kMoon.init[pool](kMoonRow);
    for (int pass = 0; pass < 3; ++pass) kMoon.move[pool](kMoonRow);
  }
  EXPECT_GT(ObjectsIn(kFirst, kLast), 300);
  plat::ForEachObject([&](int number, const plat::ObjectState& o) {
    if (number < kFirst || number > kLast) return;
    EXPECT_TRUE(std::isfinite(o.x + o.y + o.z) && std::isfinite(o.sx + o.sy + o.sz)) << number;
  });
}
