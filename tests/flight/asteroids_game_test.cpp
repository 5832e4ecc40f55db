// The asteroids game's stages and step: rocks placed around the defended body or the ship,
// models, instances and four fragment rows an asteroid, the stage counters, the repair of
// destroyed bodies; the rocks falling under the system's pull, damped when pushed, each pass
// once per frame time, shown by their screen size and following the bodies' magnification.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "media/lib/body_effects.h"
#include "media/lib/pictures.h"
#include "planets/state.h"
#include "platform/engine/dbo_format.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/timing.h"
#include "platform/os/hooks.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/pack_bytes.h"
#include "support/temp_workdir.h"

namespace {

// Both are rows of global tables, and the object numbers follow from them: the repair test looks
// for the Earth at 100000 + 123 and the Moon at 250000 + 0.
constexpr int kEarth = 123, kMoon = 0;
// The astronomical unit in metres. Divided by a system's scale it gives the metres in one scene
// unit, about 7.48e9 at a scale of 20.
constexpr double kAu = 149597870691;

// A valid 4 x 4 picture with its 64 RGBA bytes at 128. The tests check that the images exist, not
// what they show.
std::string Png() {
  media::Picture p;
  p.width = p.height = 4;
  p.rgba.assign(4 * 4 * 4, 128);
  return media::PngBytes(p);
}

// A model of `limbs` limbs: limb 0 empty, every other one a triangle.
std::string Model(int limbs) {
  plat::dbo::Model m;
  for (int k = 0; k < limbs; ++k) {
    plat::dbo::Limb l;
    l.name = "limb" + std::to_string(k);
    l.fvf = 0x002;
    // 0x002 is Direct3D's position-only vertex format, so three floats make a vertex and nine make
    // the triangle (0,0,0), (k,0,0), (0,k,0). Each limb's size differs with its number.
    if (k > 0) l.positions = {0, 0, 0, float(k), 0, 0, 0, float(k), 0};
    l.parent = k == 0 ? -1 : 0;
    m.limbs.push_back(l);
  }
  std::vector<uint8_t> bytes;
  std::string reason;
  // The check is non-fatal because gtest's ASSERT macros need a void function. On a failure the
  // test goes on with whatever bytes were written.
  EXPECT_TRUE(plat::dbo::Write(m, bytes, reason)) << reason;
  return std::string(bytes.begin(), bytes.end());
}

// The path is relative to the current directory. Binary mode matters, since text mode on Windows
// would expand line-feed bytes and damage the pack.
void WritePack(int number, const std::vector<std::string>& members) {
  std::filesystem::create_directories("dat0001");
  std::ofstream("dat0001/dat" + std::to_string(number) + ".orv", std::ios::binary) << testing_support::PackOf(members);
}

// The game's four packs, the fragment models with the given limb counts.
void WriteGamePacks(std::vector<int> fragmentLimbs = {5, 5, 5, 5, 5}) {
  // The empty string takes index 0 in each of these packs, so the real contents start at index 1.
  WritePack(60084, {"", media::ReliefEffectText()});
  std::vector<std::string> images{""};
  // Twelve pictures for images 549739 to 549750: eight textures at the top of the range and four
  // normal maps below them.
  for (int k = 0; k < 12; ++k) images.push_back(Png());
  WritePack(60113, images);
  std::vector<std::string> models{""};
  for (int k = 0; k < 6; ++k) models.push_back(Model(2));
  WritePack(60114, models);
  std::vector<std::string> fragments{""};
  // Limb 0 is empty, so a model of n limbs gives n - 1 pieces. The default of 5 fills an
  // asteroid's four fragment rows exactly.
  for (int n : fragmentLimbs) fragments.push_back(Model(n));
  WritePack(60115, fragments);
}

class AsteroidsGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    // The state lives in globals that outlast a test, so the reset comes first and the values
    // below are laid over it.
    ResetFlightState();
    FrameTime = 1000;
    EnteredSystemStar = -1;
    SceneScale = 50000;
    BodyScale = 0.5;
    // With the factor 0.25 that the magnification test spells out, 0.25 x 2 x 0.5 shows a rock at
    // a quarter of its own scale.
    BodyMeshFactor = 2;
    LargestSizePercent = 100;
    AsteroidStage = 0;
    AsteroidScore = 0;
    HullIntegrity = 100;
    InitialAsteroidCount = 1;
    AsteroidCount = FragmentCount = 0;
    TimeSpeed = 0;
    DayNumber = 1234.5678;
    ShipCameraView = 0;
    SpaceshipModeActive = 0;
    ShipTimeFactor = 0;
    ShipSceneFactor = 1;
    SpaceshipOptions.showAsteroidsReport = 0;
    // The three coordinates differ, so a mixed-up axis shows in the placement test. The same holds
    // for the Moon and the ship.
    PlanetPosX[kEarth] = 100, PlanetPosY[kEarth] = 200, PlanetPosZ[kEarth] = 300;
    BodyObjectRadius[kEarth] = 4;
    PlanetCatalog.kind[kEarth] = 6;
    PlanetCatalog.orbitRadius[kEarth] = 1;
    // The orbit radius over this period, 1 / 365.25, scales the starting velocity of rocks placed
    // around a body.
    PlanetCatalog.period[kEarth] = 365.25f;
    MoonPosX[kMoon] = -50, MoonPosY[kMoon] = 60, MoonPosZ[kMoon] = 70;
    MoonObjectRadius[kMoon] = 2;
    ShipPosition = {1, 2, 3};
    ShipSize = 10;
  }
  void TearDown() override { plat::Shutdown(); }

  // As a member it is built before SetUp and destroyed after TearDown, so it outlasts the engine's
  // shutdown.
  testing_support::TempWorkdir dir_;
};

// Places of a stage of 1 against the same draws made by hand: around a body, its place plus
// its radius plus r20 x S / 20000; around the ship, its place plus its length.
TEST_F(AsteroidsGameTest, TheRocksArePlacedAroundTheDefendedBodyOrTheShipFromTheSameDraws) {
  // planetKind is written to the Earth's row in each case. The ship is the centre when that kind
  // is 0 or 9, when the defended kind is 99, or when the row lies beyond the planet table.
  struct Case {
    int row, kind, planetKind;
    bool aroundBody;
  } cases[] = {{kEarth, 1, 6, true}, {kMoon, 5, 6, true}, {kEarth, 1, 0, false},
               {kEarth, 1, 9, false}, {7, 99, 6, false}, {kPlanetRows + 5, 1, 6, false}};
  const double S = SceneScale;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.planetKind);
    // The stage survives a removal, so without this the second case would start stage 2 and no
    // longer take its rock count from InitialAsteroidCount.
    AsteroidStage = 0;
    PlanetCatalog.kind[kEarth] = c.planetKind;
    const double day = DayNumber;
    eng::Randomize(77);
    StartAsteroidsGame(c.row, c.kind);
    EXPECT_EQ(DefendedBodyKind, c.kind);
    EXPECT_EQ(DayNumber, day);
    // Seeding again with 77 replays the game's sequence. The draws below must keep its order and
    // bounds: three of 20, three of 50000, then three jitters. One more draw in the game would
    // shift those after it.
    eng::Randomize(77);
    // A braced list is evaluated left to right, so x, y and z get their draws in that order.
    // Function arguments would not guarantee it.
    const double r20[3] = {eng::Random(20) - 10.0, eng::Random(20) - 10.0, eng::Random(20) - 10.0};
    const double r50[3] = {double(eng::Random(50000)), double(eng::Random(50000)), double(eng::Random(50000))};
    double jitter[3];
    // At S = 50000 the bound is 5 and the 2.5 taken off centres the draw. double(0.01f) keeps the
    // float's rounding, an error that EXPECT_DOUBLE_EQ would notice if a plain 0.01 stood here.
    for (double& j : jitter) j = (eng::Random(int(std::trunc(std::trunc(S) / 10000))) - S / 20000) * double(0.01f);
    const AsteroidRecord& a = AsteroidTable[0];
    const double p[3] = {a.x, a.y, a.z}, v[3] = {a.vx, a.vy, a.vz};
    double centre[3], add, k, div;
    if (c.aroundBody && c.kind == 1) {
      centre[0] = 100, centre[1] = 200, centre[2] = 300, add = 4;
    } else if (c.aroundBody) {
      centre[0] = -50, centre[1] = 60, centre[2] = 70, add = 2;
    } else {
      centre[0] = 1, centre[1] = 2, centre[2] = 3, add = 10;
    }
    k = c.aroundBody ? double(1.0f) / double(365.25f) : 1;
    // Around the ship the random spread is a hundred times tighter: a draw of 14 gives r20 = 4,
    // which is 10 units from a body but 0.1 from the ship.
    div = c.aroundBody ? 20000 : 2000000;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_DOUBLE_EQ(p[axis], centre[axis] + add + r20[axis] * S / div);
      // The negative divisor turns the offset into a velocity back towards the centre, before
      // jitter. For the Earth with r20 = 4, x is 100 + 4 + 10 = 114, and with r50 = 0 the velocity
      // is 14 / 365.25 x 50000 / -200000, about -0.0096.
      EXPECT_DOUBLE_EQ(v[axis], (p[axis] - centre[axis]) * k * S / (-200000 - r50[axis]) + jitter[axis]);
    }
    EXPECT_EQ(a.health, 100);
    EXPECT_EQ(a.nearKind, -1);
    EXPECT_GE(a.scaleX, 75);
    EXPECT_LE(a.scaleX, 125);
    RemoveAsteroidsGame();
  }
}

TEST_F(AsteroidsGameTest, FiftyRocksLoadSixModelsAndInstanceTheRestEachWithFourFragmentRows) {
  // Variant 0 offers six pieces and variant 2 only two. An asteroid has four rows either way, so
  // surplus pieces go unused and missing ones leave dead rows.
  WriteGamePacks({7, 5, 3, 5, 5});
  InitialAsteroidCount = 50;
  StartAsteroidsGame(kEarth, 1);
  EXPECT_EQ(AsteroidCount, 50);
  EXPECT_EQ(FragmentCount, 200);
  ASSERT_TRUE(eng::EffectExists(AsteroidEffect));
  for (int image = 549750; image >= 549739; --image) EXPECT_TRUE(eng::ImageExists(image)) << image;
  for (int i = 0; i < 50; ++i) {
    const int o = 525000 + i;
    ASSERT_TRUE(eng::ObjectExists(o)) << i;
    // Both maps cycle downwards from the top of their range: rock 9 gets texture 549749 and normal
    // map 549741.
    EXPECT_EQ(AsteroidTable[i].texture, 549750 - i % 8);
    EXPECT_EQ(AsteroidTable[i].normalMap, 549742 - i % 4);
    // Rocks 0 to 5 have models of their own. From 6 on a rock shares the model of rock i % 5, so
    // rock 6 shares rock 1's and rock 10 shares rock 0's.
    if (i > 5) {
      EXPECT_EQ(plat::Object(o)->model, plat::Object(525000 + i % 5)->model) << i;
    }
  }
  // Asteroid 5 is the pack's sixth member, not an instance.
  EXPECT_NE(plat::Object(525005)->model, plat::Object(525000)->model);
  for (int j = 0; j < 200; ++j) {
    // Fragment rows lie in blocks of four by parent. Row 13 is the second piece of asteroid 3; row
    // 10 is the third piece of asteroid 2, which that model lacks, so it has no health and no
    // object.
    const int i = j / 4;
    const FragmentRecord& f = FragmentTable[j];
    EXPECT_EQ(f.parent, i) << j;
    // Variant 2's model has only limbs 1 and 2: its third and fourth rows are dead.
    const bool dead = i % 5 == 2 && j % 4 >= 2;
    EXPECT_EQ(f.health, dead ? 0 : 25) << j;
    EXPECT_EQ(eng::ObjectExists(520000 + j) != 0, !dead) << j;
  }
  EXPECT_FALSE(eng::ObjectExists(520200));
  // A live fragment starts where its parent is.
  EXPECT_EQ(FragmentTable[13].x, AsteroidTable[3].x);
  EXPECT_EQ(FragmentTable[13].spinZ, AsteroidTable[3].spinZ);

  for (int i = 0; i < 50; ++i) AsteroidTable[i].health = 0;
  // Live rows go below 0 while the dead ones stay at 0, so both count as not alive. The last row
  // alone then has to be found, which shows that the scan reaches the end of the table.
  for (int j = 0; j < 200; ++j)
    if (FragmentTable[j].health > 0) FragmentTable[j].health = -1;
  EXPECT_FALSE(HasLiveAsteroids());
  FragmentTable[199].health = 1;
  EXPECT_TRUE(HasLiveAsteroids());
}

TEST_F(AsteroidsGameTest, StagesCountOnAcrossARemovalAndOnlyTheFirstResetsScoreAndHull) {
  WriteGamePacks();
  InitialAsteroidCount = 3;
  // Score, hull, time speed, view and field of view start at values that the first stage must
  // change, so an untouched one would be noticed.
  AsteroidScore = 500;
  HullIntegrity = 40;
  TimeSpeed = 2;
  ShipCameraView = 6;
  CameraFov = 70;
  FrameTime = 4000;
  StartAsteroidsGame(kEarth, 1);
  EXPECT_EQ(AsteroidStage, 1);
  EXPECT_EQ(AsteroidCount, 3);
  EXPECT_EQ(AsteroidScore, 0);
  EXPECT_EQ(HullIntegrity, 100);
  EXPECT_EQ(StageStartTime, 4000);
  EXPECT_EQ(TimeSpeed, 0);
  EXPECT_EQ(TimeMode, 11);
  EXPECT_EQ(ShipCameraView, 5);
  EXPECT_EQ(CameraFov, 55);
  EXPECT_EQ(AsteroidsGameActive, 1);
  EXPECT_EQ(MouseCombatMode, 1);
  EXPECT_STREQ(LoadingMessage, "");

  // New values for the second stage, which must leave the score and hull alone where the first
  // stage reset them to 0 and 100.
  AsteroidScore = 700;
  HullIntegrity = 60;
  RemoveAsteroidsGame();
  EXPECT_EQ(AsteroidsGameActive, 0);
  EXPECT_EQ(MouseCombatMode, 0);
  EXPECT_EQ(AsteroidStage, 1);
  EXPECT_FALSE(eng::ObjectExists(525000));
  EXPECT_FALSE(eng::ObjectExists(520000));
  EXPECT_FALSE(eng::ObjectExists(519999));
  EXPECT_FALSE(eng::EffectExists(AsteroidEffect));
  EXPECT_FALSE(eng::ImageExists(549739));

  // The 9 must be ignored: after the first stage the rock count comes from AsteroidCount, set to 4
  // here with its 4 x 4 fragments.
  InitialAsteroidCount = 9;
  AsteroidCount = 4;
  FragmentCount = 16;
  PlanetDestroyed[kEarth] = 1;
  StartAsteroidsGame(kEarth, 1);
  EXPECT_EQ(AsteroidStage, 2);
  EXPECT_EQ(AsteroidCount, 4);
  EXPECT_EQ(AsteroidScore, 700);
  EXPECT_EQ(HullIntegrity, 60);
  EXPECT_EQ(PlanetDestroyed[kEarth], 1);  // not repaired: no system either
  // The flag is a global, so it is put back by hand for the tests that follow.
  PlanetDestroyed[kEarth] = 0;
}

TEST_F(AsteroidsGameTest, RepairRebuildsTheDestroyedEarthAndMoonOfTheEnteredSystemOnly) {
  StarCatalog.firstPlanet[0] = kEarth;
  StarCatalog.planetCount[0] = 1;
  PlanetCatalog.firstMoon[kEarth] = kMoon;
  PlanetCatalog.moonCount[kEarth] = 1;
  PlanetDestroyed[kEarth] = MoonDestroyed[kMoon] = 1;
  PlanetRemnantShown[kEarth] = MoonRemnantShown[kMoon] = 1;
  PlanetIntegrity[kEarth] = MoonIntegrity[kMoon] = 0;
  RemnantMaxProgress = 90;

  // With no system entered the call must change nothing, so the same damaged state serves the
  // second call, where only the entered star and the object made before it differ.
  EnteredSystemStar = -1;
  RestoreDestroyedBodies();
  EXPECT_EQ(PlanetDestroyed[kEarth], 1);
  EXPECT_EQ(RemnantMaxProgress, 90);

  EnteredSystemStar = 0;
  eng::MakeObjectSphere(20001, 100, 8, 8);
  RestoreDestroyedBodies();
  EXPECT_EQ(PlanetDestroyed[kEarth], 0);
  EXPECT_EQ(MoonDestroyed[kMoon], 0);
  EXPECT_EQ(PlanetRemnantShown[kEarth], 0);
  EXPECT_EQ(PlanetIntegrity[kEarth], 100);
  EXPECT_EQ(MoonIntegrity[kMoon], 100);
  EXPECT_EQ(RemnantMaxProgress, 0);
  // The repair must leave body objects as well as cleared flags: 100000 plus the planet's row and
  // 250000 plus the moon's.
  EXPECT_TRUE(eng::ObjectExists(100123));
  EXPECT_TRUE(eng::ObjectExists(250000));
  StarCatalog.planetCount[0] = 0;
  PlanetCatalog.moonCount[kEarth] = 0;
}

// ---- The step ----

class AsteroidsStepTest : public AsteroidsGameTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first because it leaves every system (EnteredSystemStar = -1). The lines
    // below then enter system 0 with the star at the origin and no planets.
    AsteroidsGameTest::SetUp();
    EnteredSystemStar = 0;
    SystemScale[0] = 20;
    StarCatalog.x[0] = StarCatalog.y[0] = StarCatalog.z[0] = 0;
    StarCatalog.firstPlanet[0] = kEarth;
    StarCatalog.planetCount[0] = 0;
    HasStellarBodies[0] = 0;
    AsteroidCount = 1;
    FragmentCount = 0;
    AsteroidTable[0] = AsteroidRecord{};
    AsteroidTable[0].x = 20;  // 1 AU
    AsteroidTable[0].health = 100;
    // Each pass measures its time from its own clock, so zeros against a FrameTime of 1000 ms make
    // the first step exactly one second.
    AsteroidGravityTime = AsteroidMoveTime = FragmentGravityTime = FragmentMoveTime = 0;
  }
  void TearDown() override {
    StarCatalog.planetCount[0] = 0;
    AsteroidsGameTest::TearDown();
  }
};

TEST_F(AsteroidsStepTest, OneVelocityPassFollowsTheSunsPullInSinglePrecision) {
  ShipTimeFactor = 0.5;
  UpdateAsteroidsGame();
  // L is the metres in a scene unit, so d x L is one astronomical unit. The pull is then about
  // 0.00593 m/s², or 7.9e-13 scene units/s² after the conversion.
  const double SS = 20, L = kAu / SS, dt = 1.0;
  // The casts to float repeat the game's rounding at each stage. The tolerance of one part in a
  // million leaves little room for a different order of rounding.
  const float d = std::sqrt(float(20.0 * 20.0));
  const float g = float(6.67e-11 * 1.989e30 / (L * d * d * L));
  const float a = float(g * SS / kAu);
  const float acc = float(-a * 20.0 / d);
  // ShipTimeFactor adds its share on top of the normal step: with 0.5 the velocity gains 1.5 times
  // the acceleration in this second.
  EXPECT_NEAR(AsteroidTable[0].vx, (acc * 0.5 + acc) * dt, 1e-6 * std::fabs(acc));
  EXPECT_EQ(AsteroidTable[0].vy, 0);
  EXPECT_EQ(AsteroidGravityTime, 1000);

  // The same frame again moves nothing.
  const double vx = AsteroidTable[0].vx, x = AsteroidTable[0].x;
  UpdateAsteroidsGame();
  EXPECT_EQ(AsteroidTable[0].vx, vx);
  EXPECT_EQ(AsteroidTable[0].x, x);
}

// Rocks are pulled several at a time where the processor allows: each rock, asteroid or
// fragment, must come out bit for bit as when it is the only one (rows 0-3, 4-5 and 6 of seven
// take the different widths). Each width has a rock on a body's place (the Earth, the Moon, the
// Sun); among them also negative zero velocities, a pushed rock and one far out.
TEST_F(AsteroidsStepTest, EachRockFallsBitForBitAsWhenItIsAlone) {
  ShipTimeFactor = 0.5;
  const int firstMoon = PlanetCatalog.firstMoon[kEarth], moons = PlanetCatalog.moonCount[kEarth];
  StarCatalog.planetCount[0] = 1;
  PlanetCatalog.mass[kEarth] = 1;
  PlanetCatalog.firstMoon[kEarth] = kMoon;
  PlanetCatalog.moonCount[kEarth] = 1;
  MoonCatalog.mass[kMoon] = 0.0123f;
  struct Rock {
    double x, y, z, vx, vy, vz;
    uint8_t pushed;
  } rocks[] = {{20, 0, 0, 0, 0, 0, 0},
               {-7.5, 3.25, 11, 0.01, -0.02, 0.003, 0},
               {100, 200, 300, -0.0, -0.0, -0.0, 0},
               {5, 6, 7, 100, 100, 100, 1},
               {1e6, -2e5, 3e4, 1, 0, -1, 0},
               {-50, 60, 70, -0.0, 0.5, 0, 0},
               {0, 0, 0, 0, 0, 0, 0}};
  constexpr int kRocks = sizeof rocks / sizeof rocks[0];
  // Steps `count` rocks from `first` on, once as asteroids and once as fragments, and returns six
  // values a rock, with the asteroids' values before the fragments'.
  auto run = [&](int first, int count) {
    std::vector<double> out;
    for (int fragments = 0; fragments < 2; ++fragments) {
      // The other table's count is 0, so one kind of rock is stepped at a time.
      AsteroidCount = fragments ? 0 : count;
      FragmentCount = fragments ? count : 0;
      for (int i = 0; i < count; ++i) {
        const Rock& r = rocks[first + i];
        // A generic lambda, since the two row types are different structs that share these field
        // names.
        auto set = [&](auto& row) {
          row.x = r.x, row.y = r.y, row.z = r.z, row.vx = r.vx, row.vy = r.vy, row.vz = r.vz;
          row.pushed = r.pushed, row.health = 100;
        };
        if (fragments) {
          FragmentTable[i] = FragmentRecord{};
          set(FragmentTable[i]);
        } else {
          AsteroidTable[i] = AsteroidRecord{};
          set(AsteroidTable[i]);
        }
      }
      // The clocks go back to 0 on each run. Otherwise FrameTime would show no time passed and the
      // later runs would move nothing.
      AsteroidGravityTime = AsteroidMoveTime = FragmentGravityTime = FragmentMoveTime = 0;
      UpdateAsteroidsGame();
      for (int i = 0; i < count; ++i) {
        const auto& a = AsteroidTable[i];
        const auto& f = FragmentTable[i];
        for (double v : fragments ? std::vector{f.vx, f.vy, f.vz, f.x, f.y, f.z}
                                  : std::vector{a.vx, a.vy, a.vz, a.x, a.y, a.z})
          out.push_back(v);
      }
    }
    return out;
  };
  const std::vector<double> together = run(0, kRocks);
  // Fatal, because the loop below indexes by this layout and would read past the end of a shorter
  // vector.
  ASSERT_EQ(together.size(), 2u * kRocks * 6);
  for (int i = 0; i < kRocks; ++i) {
    SCOPED_TRACE(i);
    const std::vector<double> alone = run(i, 1);
    for (int kind = 0; kind < 2; ++kind)
      for (int c = 0; c < 6; ++c) {
        // `together` holds 7 x 6 asteroid values and then the fragments'. For kind 1, rock 2,
        // value 3 the index is (7 + 2) x 6 + 3 = 57, against 6 + 3 = 9 in `alone`.
        const double a = alone[size_t(kind * 6 + c)], t = together[size_t((kind * kRocks + i) * 6 + c)];
        // Bytes are compared because == takes -0.0 and 0.0 as equal and a NaN as unequal to
        // itself.
        EXPECT_EQ(std::memcmp(&a, &t, sizeof a), 0) << "kind " << kind << " value " << c << ": " << a << " " << t;
      }
  }
  // The rocks on the Earth's and the Sun's places are still pulled by the other bodies.
  EXPECT_LT(together[2 * 6], 0);
  // The rock on the Sun is drawn both ways along x. The Earth wins: by mass x / distance³ it gives
  // about 1.9e-6 against the Moon's 0.5e-6.
  EXPECT_GT(together[6 * 6], 0);
  PlanetCatalog.firstMoon[kEarth] = firstMoon;
  PlanetCatalog.moonCount[kEarth] = moons;
}

TEST_F(AsteroidsStepTest, OutsideASystemARockFliesStraight) {
  EnteredSystemStar = -1;
  AsteroidTable[0].vx = 2;
  AsteroidTable[0].vz = -1;
  ShipSceneFactor = 3;
  UpdateAsteroidsGame();
  EXPECT_EQ(AsteroidTable[0].vx, 2);
  // One second at speed 2, tripled by ShipSceneFactor, takes x from 20 to 26. z goes from 0 to -3
  // likewise.
  EXPECT_DOUBLE_EQ(AsteroidTable[0].x, 20 + 1000 * 2 * 3 / 1000.0);
  EXPECT_DOUBLE_EQ(AsteroidTable[0].z, -3);
}

// With the star out of the way (a gallery system), only the planet rows pull: destroyed ones
// too, those of kind 0 and 9 never.
TEST_F(AsteroidsStepTest, DestroyedPlanetsPullAndCentresOfMassAndDiscsNever) {
  HasStellarBodies[0] = 1;
  StarCatalog.planetCount[0] = 1;
  PlanetCatalog.moonCount[kEarth] = 0;
  // The planet sits at the origin with the rock at x = 20, so a pull shows as a negative vx.
  PlanetPosX[kEarth] = PlanetPosY[kEarth] = PlanetPosZ[kEarth] = 0;
  PlanetCatalog.mass[kEarth] = 1;
  struct Case {
    int kind;
    uint8_t destroyed;
    bool pulls;
  } cases[] = {{6, 0, true}, {6, 1, true}, {0, 0, false}, {9, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    PlanetCatalog.kind[kEarth] = c.kind;
    PlanetDestroyed[kEarth] = c.destroyed;
    AsteroidTable[0].vx = 0;
    // The velocity pass runs once per frame time, so its clock is set back to give each case a
    // fresh second of pull.
    AsteroidGravityTime = 0;
    UpdateAsteroidsGame();
    if (c.pulls)
      EXPECT_LT(AsteroidTable[0].vx, 0);
    else
      EXPECT_EQ(AsteroidTable[0].vx, 0);
  }
  PlanetDestroyed[kEarth] = 0;
}

TEST_F(AsteroidsStepTest, APushedRockIsDampedWithoutGravityThenReleased) {
  AsteroidRecord& a = AsteroidTable[0];
  a.pushed = 1;
  a.vx = a.vy = a.vz = 100;
  UpdateAsteroidsGame();
  // The step takes a ten-thousandth off each component: 100 becomes 99.99. The star lies along x
  // alone, so equal vx and vy show that no gravity was added.
  EXPECT_DOUBLE_EQ(a.vx, 100 - 100 / 10000.0);
  EXPECT_DOUBLE_EQ(a.vy, a.vx);
  EXPECT_EQ(a.pushed, 1);
  // The first step, with a drift of 0, left the rock pushed. With a drift of 200, above its speed
  // of 99.99, the next one releases it. FrameTime has to advance, or the pass would be skipped.
  a.driftVx = a.driftVy = a.driftVz = 200;
  FrameTime = 2000;
  UpdateAsteroidsGame();
  EXPECT_EQ(a.pushed, 0);
  EXPECT_LT(a.vx, 100 - 100 / 10000.0);
}

TEST_F(AsteroidsStepTest, MagnificationScalesAndMovesTheRocks) {
  // No stage is started here, so asteroid 0's object is made by hand under its number.
  eng::MakeObjectSphere(525000, 10, 6, 6);
  AsteroidTable[0].scaleX = AsteroidTable[0].scaleY = AsteroidTable[0].scaleZ = 100;
  EnteredSystemStar = -1;
  AsteroidTable[0].x = 10, AsteroidTable[0].y = -4, AsteroidTable[0].z = 6;
  LargestSizePercent = 100;
  UpdateAsteroidsGame();
  EXPECT_FLOAT_EQ(plat::Object(525000)->sx, 0.25f * 2 * 0.5f * 100);
  EXPECT_FLOAT_EQ(eng::ObjectPositionX(525000), 10);
  // Doubling the magnification doubles the shown scale, 25 to 50, and the shown place, x 10 to 20
  // and z 6 to 12. FrameTime has not moved, so this does not depend on a movement pass.
  LargestSizePercent = 200;
  UpdateAsteroidsGame();
  EXPECT_FLOAT_EQ(plat::Object(525000)->sx, 2 * 0.25f * 2 * 0.5f * 100);
  EXPECT_FLOAT_EQ(eng::ObjectPositionX(525000), 20);
  EXPECT_FLOAT_EQ(plat::Object(525000)->z, 12);
}

}  // namespace

namespace {

// The game's notices as the text calls they make: text, line and colour.
class AsteroidsNoticesTest : public AsteroidsGameTest {
 protected:
  void SetUp() override {
    AsteroidsGameTest::SetUp();
    // Fixes the separators whatever the machine's settings, with a point between thousands. It has
    // to be in place before ReadLocaleFormat reads them.
    plat::hooks::numberSeparators = [] { return plat::hooks::NumberSeparators{",", "."}; };
    StartupPhase = 0;
    ReadLocaleFormat();
    LanguageFlag = 0;
    BuildMessageTexts();
    HudLineHeight = 20;
    ViewCentreX = 640, ViewCentreY = 360;
    SpaceshipOptions.showAsteroidsReport = 1;
    AsteroidStage = 3;
    AsteroidCount = 1234;  // more than the table holds: only its text reads it
    DefendedBody = kEarth;
    DefendedBodyKind = 1;
    std::strcpy(PlanetCatalog.shortName[kEarth], "Earth");
    FrameTime = 100000;
    // 200 seconds before the frame time, so every notice has run out until a test sets its own
    // start.
    StageStartTime = HazardWarningTime = ScorePopupTime = DestroyedNoticeTime = -100000;
    ScreenTextRecorder = [this](const ScreenTextCall& c) { calls_.push_back(c); };
  }
  void TearDown() override {
    // The recorder holds `this`, so it is cleared before the fixture is destroyed.
    ScreenTextRecorder = nullptr;
    // 1234 is beyond the table, so it must not reach code that walks the rows by this count.
    AsteroidCount = 0;
    LanguageFlag = 0;
    BuildMessageTexts();
    AsteroidsGameTest::TearDown();
  }
  // The notices of one step at that time.
  std::vector<ScreenTextCall> Step(int64_t time) {
    calls_.clear();
    FrameTime = time;
    // With the clocks level with the frame time no pass has time to run, so the oversized count is
    // not used to step rocks.
    AsteroidGravityTime = AsteroidMoveTime = FragmentGravityTime = FragmentMoveTime = double(time);
    UpdateAsteroidsGame();
    return calls_;
  }
  static int Line(int n) { return n * 20 + 36; }
  std::vector<ScreenTextCall> calls_;
};

}  // namespace

TEST_F(AsteroidsNoticesTest, TheStageReportStandsFifteenSecondsOnItsFourRedLinesInTheUsersLanguage) {
  StageStartTime = 100000;
  struct Expected {
    const char* text;
    int line;
  };
  const Expected english[] = {{"ASTEROIDS GAME", 5},
                              {"STAGE: 3", 7},
                              {"DEFEND: Earth", 9},
                              {"Destroy 1.234 unstable asteroids.", 11}};
  // The first and last milliseconds of the report. Its end is exclusive: at 115000, exactly 15 s
  // on, it is gone.
  for (int64_t t : {100000, 114999}) {
    const std::vector<ScreenTextCall> calls = Step(t);
    ASSERT_EQ(calls.size(), 4u) << t;
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(calls[i].text, english[i].text);
      EXPECT_EQ(calls[i].y, Line(english[i].line)) << english[i].text;
      EXPECT_EQ(calls[i].x, 640);
      EXPECT_EQ(calls[i].alignment, 1) << "centred";
      EXPECT_EQ(calls[i].colour.r, 255);
      EXPECT_EQ(calls[i].colour.g + calls[i].colour.b, 0);
    }
  }
  EXPECT_TRUE(Step(115000).empty()) << "gone after 15 s";
  LanguageFlag = 1;
  // The texts are built ahead for one language, so a change of LanguageFlag is followed by a
  // rebuild.
  BuildMessageTexts();
  const std::vector<ScreenTextCall> spanish = Step(100000);
  ASSERT_EQ(spanish.size(), 4u);
  EXPECT_EQ(spanish[0].text, "JUEGO DE ASTEROIDES");
  EXPECT_EQ(spanish[3].text, "Destruye 1.234 asteroides inestables.");
  SpaceshipOptions.showAsteroidsReport = 0;
  EXPECT_TRUE(Step(100000).empty()) << "the report's option off shows no notice";
}

TEST_F(AsteroidsNoticesTest, TheHazardPulsesThreeSecondsAndTheScoreShowsGreenGainsAndRedLosses) {
  HazardWarningTime = 100000;
  std::vector<int> reds;
  // Twelve samples, 250 ms apart, cover the three seconds closely enough to catch the red both
  // below 100 and above 200.
  for (int64_t t = 100000; t < 103000; t += 250) {
    const std::vector<ScreenTextCall> calls = Step(t);
    ASSERT_EQ(calls.size(), 1u) << t;
    EXPECT_EQ(calls[0].text, "WARNING: NEW POTENTIALLY HAZARDOUS ASTEROID DETECTED!");
    EXPECT_EQ(calls[0].y, Line(15));
    reds.push_back(calls[0].colour.r);
  }
  EXPECT_LT(*std::min_element(reds.begin(), reds.end()), 100) << "the red pulses";
  EXPECT_GT(*std::max_element(reds.begin(), reds.end()), 200);
  EXPECT_TRUE(Step(103000).empty()) << "gone after 3 s";

  struct Case {
    int value;
    const char* text;
    bool green;
  };
  const Case cases[] = {{100, "+100", true}, {-35000, "-35.000", false}};
  for (const Case& c : cases) {
    ScorePopupValue = c.value;
    // The start times in this test are 100 s apart, so earlier notices have ended and one call is
    // expected at a time.
    ScorePopupTime = 200000;
    const std::vector<ScreenTextCall> calls = Step(200090);  // a pulse well above 0
    ASSERT_EQ(calls.size(), 1u) << c.value;
    EXPECT_EQ(calls[0].text, c.text);
    EXPECT_EQ(calls[0].y, Line(2));
    EXPECT_GT(c.green ? calls[0].colour.g : calls[0].colour.r, 100) << c.text;
    // The channel of the opposite sign must be fully off, so a gain holds no red and a loss no
    // green at whatever brightness the pulse has.
    EXPECT_EQ(c.green ? calls[0].colour.r : calls[0].colour.g, 0) << c.text;
    EXPECT_EQ(calls[0].colour.b, 0);
    EXPECT_TRUE(Step(201000).empty()) << "gone after 1 s";
  }

  std::strcpy(DestroyedNoticeName, "Earth");
  DestroyedNoticeTime = 300000;
  const std::vector<ScreenTextCall> destroyed = Step(309999);
  ASSERT_EQ(destroyed.size(), 1u);
  EXPECT_EQ(destroyed[0].text, "Earth destroyed!");
  EXPECT_EQ(destroyed[0].y, Line(4));
  EXPECT_TRUE(Step(310000).empty()) << "gone after 10 s";
}
