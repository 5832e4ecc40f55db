// The asteroids game's collisions in a small system: a star crash ends the asteroid pass,
// impacts wear the planets and moons down (exactly 0 stands, below 0 bursts), hazard zones are
// taken, kept and given up, rocks meeting share their motion and break, fragments of one
// parent pass through each other, the ship is shaken and its hull worn with crashing on, and
// rocks more than one AU off are given up.
#include <gtest/gtest.h>

#include <cstring>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kStar = 5, kPlanet = 200, kDisc = 201, kMoon = 0, kSkippedMoon = 1, kSkippedMoon9 = 2;

class AsteroidCollisionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    ResetFlightState();
    FrameTime = 5000;
    AsteroidGravityTime = AsteroidMoveTime = FragmentGravityTime = FragmentMoveTime = 5000;
    EnteredSystemStar = kStar;
    SystemScale[kStar] = 20;
    SceneScale = 1000;  // one AU: nothing flies off unless a case says
    HasStellarBodies[kStar] = 0;
    StarCatalog.x[kStar] = StarCatalog.y[kStar] = StarCatalog.z[kStar] = 0;
    StarObjectRadius[kStar] = 1;
    StarCatalog.firstPlanet[kStar] = kPlanet;
    StarCatalog.planetCount[kStar] = 2;
    PlanetCatalog.kind[kPlanet] = 6;
    PlanetCatalog.kind[kDisc] = 9;
    std::strcpy(PlanetCatalog.shortName[kPlanet], "Ares");
    PlanetCatalog.firstMoon[kPlanet] = 0;
    PlanetCatalog.moonCount[kPlanet] = 3;
    PlanetCatalog.moonCount[kDisc] = 0;
    MoonCatalog.kind[kMoon] = 0;  // row 0 counts whatever its kind
    MoonCatalog.kind[kSkippedMoon] = 0;
    MoonCatalog.kind[kSkippedMoon9] = 9;
    std::strcpy(MoonCatalog.shortName[kMoon], "Phobe");
    PlaceBodies();
    PlanetIntegrity[kPlanet] = 100;
    MoonIntegrity[kMoon] = 100;
    ShipPosition = {};
    ShipCameraDistance = 0;
    ShipFreeView = 0;
    ShipTarget.surfaceDistance = 1e9;
    SpaceshipOptions.crashing = 0;
    HullIntegrity = 100;
    DefendedBody = kPlanet;
    DefendedBodyKind = 1;
    AsteroidCount = 3;
    FragmentCount = 12;
    for (int i = 0; i < 3; ++i) {
      AsteroidRecord& a = AsteroidTable[i];
      a.x = 100 + 10 * i, a.y = 5, a.z = 5;  // far from everything
      a.health = 100, a.radius = 0.1f;
      a.vx = 1 + i, a.vy = 2, a.vz = -1;
    }
    for (int j = 0; j < 12; ++j) {
      FragmentRecord& f = FragmentTable[j];
      f.parent = j / 4;
      f.health = 25, f.radius = 0.05f;
    }
  }
  void TearDown() override { plat::Shutdown(); }

  static void PlaceBodies() {
    PlanetPosX[kPlanet] = 10, PlanetPosY[kPlanet] = 0, PlanetPosZ[kPlanet] = 0;
    BodyObjectRadius[kPlanet] = 0.5f;
    PlanetPosX[kDisc] = 0, PlanetPosY[kDisc] = 10, PlanetPosZ[kDisc] = 0;
    BodyObjectRadius[kDisc] = 0.5f;
    MoonPosX[kMoon] = 10, MoonPosY[kMoon] = 2, MoonPosZ[kMoon] = 0;
    MoonPosX[kSkippedMoon] = 10, MoonPosY[kSkippedMoon] = -2, MoonPosZ[kSkippedMoon] = 0;
    MoonPosX[kSkippedMoon9] = 10, MoonPosY[kSkippedMoon9] = 0, MoonPosZ[kSkippedMoon9] = 2;
    for (int m : {kMoon, kSkippedMoon, kSkippedMoon9}) MoonObjectRadius[m] = 0.2f;
  }
  // A case of a table from the fixture's first state.
  void Fresh() {
    TearDown();
    ResetSimulatorState();
    SetUp();
  }
  static void Put(AsteroidRecord& a, double x, double y, double z) { a.x = x, a.y = y, a.z = z; }
  static void Put(FragmentRecord& f, double x, double y, double z) { f.x = x, f.y = y, f.z = z; }
  // Asteroid i split by hand: its fragments live where given.
  static void Broken(int i) { AsteroidTable[i].broken = AsteroidTable[i].split = 1, AsteroidTable[i].health = 0; }
};

TEST_F(AsteroidCollisionsTest, AStarCrashSplitsTheRockStopsItsDriftAndEndsTheAsteroidPass) {
  Put(AsteroidTable[0], 0.5, 0, 0);
  Put(AsteroidTable[1], -0.5, 0, 0);  // inside the star too, tested next step
  TestAsteroidCollisions();
  const AsteroidRecord &a = AsteroidTable[0], &b = AsteroidTable[1];
  EXPECT_EQ(a.crashed, 1);
  EXPECT_EQ(a.health, 0);
  EXPECT_EQ(a.split, 1);
  EXPECT_EQ(a.pushed, 1);
  EXPECT_EQ(a.driftVx, 0);
  EXPECT_EQ(b.crashed, 0);
  EXPECT_EQ(b.health, 100);
  // Its fragments sit in the star and burst in the fragment pass.
  EXPECT_EQ(FragmentTable[0].broken, 1);
  EXPECT_EQ(FragmentTable[0].crashed, 1);
  TestAsteroidCollisions();
  EXPECT_EQ(AsteroidTable[1].crashed, 1);
}

// One rock against the planet and its moons: the damage, what stands and what bursts.
TEST_F(AsteroidCollisionsTest, ImpactsWearTheBodiesDownAndExactlyZeroStands) {
  struct Case {
    bool fragment;
    double x, y, z;
    float planetHealth, moonHealth;
    float planetAfter, moonAfter;
    bool planetGone, moonGone, hit;
  } cases[] = {
      {false, 10.5, 0, 0, 100, 100, 80, 100, false, false, true},
      {false, 10.5, 0, 0, 20, 100, 0, 100, false, false, true},
      {false, 10.5, 0, 0, 19, 100, -1, 100, true, false, true},
      {true, 10.5, 0, 0, 100, 100, 95, 100, false, false, true},
      {true, 10.5, 0, 0, 4, 100, -1, 100, true, false, true},
      {false, 10, 2.1, 0, 100, 20, 100, 0, false, false, true},
      {false, 10, 2.1, 0, 100, 10, 100, -10, false, true, true},
      {false, 10, -2.1, 0, 100, 100, 100, 100, false, false, false},  // a moon of kind 0 not row 0
      {false, 10, 0, 2.1, 100, 100, 100, 100, false, false, false},   // a moon of kind 9
      {false, 0, 10.1, 0, 100, 100, 100, 100, false, false, false},   // a disc row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fragment << " " << c.x << " " << c.y << " " << c.planetHealth);
    Fresh();
    FragmentCount = c.fragment ? 12 : 0;  // an asteroid's own pieces would hit the body next
    PlanetIntegrity[kPlanet] = c.planetHealth;
    MoonIntegrity[kMoon] = c.moonHealth;
    if (c.fragment) {
      Broken(0);
      Put(FragmentTable[0], c.x, c.y, c.z);
      FragmentTable[0].vx = 50;
      for (int j = 1; j < 4; ++j) Put(FragmentTable[j], 200, 10 * j, 0);
    } else {
      Put(AsteroidTable[0], c.x, c.y, c.z);
    }
    TestAsteroidCollisions();
    EXPECT_FLOAT_EQ(PlanetIntegrity[kPlanet], c.planetAfter);
    EXPECT_FLOAT_EQ(MoonIntegrity[kMoon], c.moonAfter);
    EXPECT_EQ(PlanetDestroyed[kPlanet], c.planetGone);
    EXPECT_EQ(MoonDestroyed[kMoon], c.moonGone);
    if (c.planetGone) {
      EXPECT_STREQ(DestroyedNoticeName, "Ares");
    }
    if (c.moonGone) {
      EXPECT_STREQ(DestroyedNoticeName, "Phobe");
    }
    if (c.planetGone || c.moonGone) {
      EXPECT_EQ(DestroyedNoticeTime, 5000);
    }
    if (c.fragment) {
      const FragmentRecord& f = FragmentTable[0];
      EXPECT_EQ(f.crashed, c.hit);
      EXPECT_EQ(f.broken, c.hit);
      EXPECT_EQ(f.pushed, c.hit);
      EXPECT_DOUBLE_EQ(f.driftVx, 0.5);
    } else {
      const AsteroidRecord& a = AsteroidTable[0];
      EXPECT_EQ(a.crashed, c.hit);
      EXPECT_EQ(a.split, c.hit);
      EXPECT_EQ(a.health, c.hit ? 0 : 100);
      if (c.hit) {
        EXPECT_DOUBLE_EQ(a.driftVx, 0.01);
      }
      if (c.hit) {
        EXPECT_DOUBLE_EQ(a.driftVy, 0.02);
      }
    }
  }
}

TEST_F(AsteroidCollisionsTest, HazardZonesAreTakenKeptWhileNearAnotherAndGivenUp) {
  AsteroidRecord& a = AsteroidTable[0];
  Put(a, 11.2, 0, 0);  // within 3 radii of the planet
  TestAsteroidCollisions();
  EXPECT_EQ(a.near, 1);
  EXPECT_EQ(a.nearKind, 1);
  EXPECT_EQ(a.nearIndex, kPlanet);
  EXPECT_EQ(HazardWarningTime, 5000);
  // Near the planet, a moon's zone is not taken over.
  Put(a, 10, 1.45, 0);
  FrameTime = 6000;
  TestAsteroidCollisions();
  EXPECT_EQ(a.nearKind, 1);
  EXPECT_EQ(HazardWarningTime, 5000);
  // The star's zone is taken even while near another.
  Put(a, 2.5, 0, 0);
  TestAsteroidCollisions();
  EXPECT_EQ(a.nearKind, 0);
  EXPECT_EQ(a.nearIndex, kStar);
  Put(a, 50, 0, 0);
  TestAsteroidCollisions();
  EXPECT_EQ(a.near, 0);
  EXPECT_EQ(a.nearKind, -1);
  EXPECT_EQ(a.nearIndex, -1);
  // A destroyed planet gives its zone up.
  Put(a, 11.2, 0, 0);
  TestAsteroidCollisions();
  ASSERT_EQ(a.nearKind, 1);
  PlanetDestroyed[kPlanet] = 1;
  TestAsteroidCollisions();
  EXPECT_EQ(a.nearKind, -1);
}

TEST_F(AsteroidCollisionsTest, RocksThatMeetShareTheirMotionAndBreak) {
  // Two asteroids: the mean velocity, both split.
  Put(AsteroidTable[0], 100, 5, 5);
  Put(AsteroidTable[1], 100.15, 5, 5);
  TestAsteroidCollisions();
  for (int i : {0, 1}) {
    EXPECT_EQ(AsteroidTable[i].split, 1);
    EXPECT_EQ(AsteroidTable[i].crashed, 1);
    EXPECT_EQ(AsteroidTable[i].health, 0);
  }
  EXPECT_EQ(AsteroidTable[2].split, 0);
  EXPECT_DOUBLE_EQ(AsteroidTable[0].vx, 1.5);

  // A fragment and an asteroid: the fragment weighs a quarter.
  Fresh();
  Broken(0);
  for (int j = 0; j < 4; ++j) Put(FragmentTable[j], 300, 10 * j, 0);
  Put(FragmentTable[1], 110.1, 5, 5);
  FragmentTable[1].vx = 6, FragmentTable[1].vy = 2, FragmentTable[1].vz = -1;
  TestAsteroidCollisions();
  EXPECT_EQ(AsteroidTable[1].split, 1);
  EXPECT_EQ(FragmentTable[1].broken, 1);
  EXPECT_EQ(FragmentTable[1].crashed, 1);
  EXPECT_DOUBLE_EQ(AsteroidTable[1].vx, double(float((6 * 0.25 + 2) / 1.25)));
  EXPECT_EQ(FragmentTable[0].broken, 0);

  // Fragments of one parent pass through each other; of two parents they both burst.
  Fresh();
  Broken(0);
  Broken(1);
  for (int j = 0; j < 8; ++j) Put(FragmentTable[j], 300 + 10 * j, 0, 0);
  Put(FragmentTable[0], 0, 50, 0);
  Put(FragmentTable[1], 0, 50.05, 0);
  Put(FragmentTable[4], 0, -50, 0);
  Put(FragmentTable[5], 0, -50.05, 0);
  FragmentTable[4].vz = 4;
  TestAsteroidCollisions();
  EXPECT_EQ(FragmentTable[0].broken, 0);
  EXPECT_EQ(FragmentTable[1].broken, 0);
  EXPECT_EQ(FragmentTable[4].broken, 0);
  Put(FragmentTable[5], 0, 50.05, 0);
  TestAsteroidCollisions();
  EXPECT_EQ(FragmentTable[0].broken, 1);
  EXPECT_EQ(FragmentTable[5].broken, 1);
  EXPECT_EQ(FragmentTable[1].broken, 0);
}

// The ship at the scene's origin: hit, shaken, worn with crashing on, breached below 0.
TEST_F(AsteroidCollisionsTest, TheShipIsShakenAndWithCrashingOnLosesTheRocksHealth) {
  struct Case {
    bool crashing, fragment;
    float hull, hullAfter;
    bool breached;
  } cases[] = {
      {false, false, 100, 100, false}, {true, false, 100, 0, false}, {true, false, 50, -50, true},
      {true, true, 100, 75, false},    {true, true, 20, -5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.crashing << c.fragment << " " << c.hull);
    Fresh();
    SpaceshipOptions.crashing = c.crashing;
    HullIntegrity = c.hull;
    if (c.fragment) {
      Broken(0);
      for (int j = 0; j < 4; ++j) Put(FragmentTable[j], 300, 10 * j, 0);
      Put(FragmentTable[2], 0.02, 0, 0);
    } else {
      Put(AsteroidTable[0], 0.05, 0, 0);
    }
    StarCatalog.x[kStar] = 50;  // the star away from the ship
    TestAsteroidCollisions();
    EXPECT_EQ(ShipShaking, 1);
    EXPECT_EQ(ShipShakeAmplitudesSet, 0);
    EXPECT_FLOAT_EQ(HullIntegrity, c.hullAfter);
    EXPECT_EQ(HullBreached, c.breached);
    EXPECT_EQ(LastShipHitTime, c.crashing ? 5000 : 0);
    if (c.fragment)
      EXPECT_EQ(FragmentTable[2].broken, 1);
    else
      EXPECT_EQ(AsteroidTable[0].split, 1);
  }
}

TEST_F(AsteroidCollisionsTest, NearTheShipAZoneAndTheRangeFarFromEverythingTheRockIsGivenUp) {
  StarCatalog.x[kStar] = 50;
  Put(AsteroidTable[0], 0.2, 0, 0);
  TestAsteroidCollisions();
  EXPECT_EQ(AsteroidTable[0].nearKind, 99);
  EXPECT_EQ(AsteroidTable[0].nearIndex, 550000);
  EXPECT_NEAR(ShipTarget.surfaceDistance, 0.1, 1e-6);
  EXPECT_FLOAT_EQ(ShipTarget.size, 0.2f);

  // More than one AU from the ship with no defended body: the rock and its fragments go.
  Fresh();
  SceneScale = 20;
  for (int i = 0; i < 3; ++i) Put(AsteroidTable[i], 20, 10 * i - 10, 0);  // 22 to 23 from the ship
  DefendedBodyKind = 0;
  TestAsteroidCollisions();
  EXPECT_EQ(AsteroidTable[0].crashed, 1);
  EXPECT_EQ(AsteroidTable[0].health, 0);
  EXPECT_EQ(AsteroidTable[0].split, 0);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(FragmentTable[j].health, 0);
  EXPECT_EQ(DestroyTarget, -1);
  // Within one AU of the defended planet it stays.
  Fresh();
  SceneScale = 20;
  for (int i = 0; i < 3; ++i) Put(AsteroidTable[i], 20, 10 * i - 10, 0);
  TestAsteroidCollisions();
  EXPECT_EQ(AsteroidTable[0].crashed, 0);
  EXPECT_EQ(AsteroidTable[0].health, 100);
}

TEST_F(AsteroidCollisionsTest, OutsideASystemOnlyTheRocksAndTheShipMeet) {
  EnteredSystemStar = -1;
  Put(AsteroidTable[0], 10.2, 0, 0);  // where the planet would be
  TestAsteroidCollisions();
  EXPECT_EQ(AsteroidTable[0].crashed, 0);
  EXPECT_EQ(PlanetIntegrity[kPlanet], 100);
}

}  // namespace
