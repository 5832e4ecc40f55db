// An asteroid split into its fragments: they start where it is, shifted by the first piece's
// place in the fragment model, pushed by the lasers' power and widths (no push on an axis at
// 0) or by the pieces' places after a crash; a second split changes nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "core/services/resource_plan.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "platform/engine/timing.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr double kAu = 149597870691;
constexpr int kModel = 519999;  // variant 0, asteroid 0's

class AsteroidSplitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    ResetFlightState();
    FrameTime = 5000;
    AsteroidGravityTime = AsteroidMoveTime = FragmentGravityTime = FragmentMoveTime = 5000;
    EnteredSystemStar = 0;
    SystemScale[0] = 20;
    SceneScale = 20;
    DayNumber = 0;
    BodyScale = 0.5;
    BodyMeshFactor = 2;  // objects at 0.25 x their factors: 25 percent
    LargestSizePercent = 100;
    AsteroidCount = 1;
    FragmentCount = 4;
    SpaceshipDefinition.LaserCount = 1;
    SpaceshipDefinition.LaserPower = 2;
    SpaceshipDefinition.LaserSize[0] = 0.5f;
    for (int i = 1; i < PlanShipEngines; ++i) SpaceshipDefinition.LaserSize[i] = 100;
    AsteroidRecord& a = AsteroidTable[0];
    a = AsteroidRecord{};
    a.x = 10, a.y = -20, a.z = 30;
    a.vx = 1, a.vy = 2, a.vz = 3;
    a.spinX = 7, a.spinY = 8, a.spinZ = 9;  // at day 0 nothing turns
    a.scaleX = a.scaleY = a.scaleZ = 100;
    a.health = 0;
    // Three pieces, the fourth row dead (its model had no limb for it).
    eng::MakeObjectBox(kModel, 1, 1, 1);
    eng::MakeObjectBox(2, 1, 1, 1);
    eng::MakeMeshFromObject(1, 2);
    eng::DeleteObject(2);
    const float offsets[3][3] = {{4, 8, -12}, {-40, 0, 4}, {0, 4, 8}};
    for (int k = 1; k <= 3; ++k) {
      eng::AddLimb(kModel, k, 1);
      eng::OffsetLimb(kModel, k, offsets[k - 1][0], offsets[k - 1][1], offsets[k - 1][2]);
      FragmentTable[k - 1] = FragmentRecord{};
      FragmentTable[k - 1].health = 25;
      FragmentTable[k - 1].broken = 0;
    }
    FragmentTable[3] = FragmentRecord{};
    FragmentTable[3].broken = FragmentTable[3].crashed = 1;
    DestroyTarget = 0;
    DestroyTargetKind = 20;
  }
  void TearDown() override {
    SpaceshipDefinition.LaserCount = 0;
    plat::Shutdown();
  }
};

// The first piece's place at a quarter size: (1, 2, -3).
constexpr double kShift[3] = {1, 2, -3};

TEST_F(AsteroidSplitTest, LaserSplitShiftsEveryPieceByTheFirstAndPushesByPowerAndTheShipsWidths) {
  eng::Randomize(5);
  SplitAsteroid();
  const AsteroidRecord& a = AsteroidTable[0];
  EXPECT_EQ(a.broken, 1);
  EXPECT_EQ(a.split, 1);
  EXPECT_FALSE(eng::ObjectExists(FragmentWorkObject));
  eng::Randomize(5);
  const double S = 2 + 0.5, L = kAu / 20;  // one laser: its width alone
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    const FragmentRecord& f = FragmentTable[j];
    const double p[3] = {10 + kShift[0], -20 + kShift[1], 30 + kShift[2]};
    EXPECT_EQ(f.broken, 0);
    EXPECT_DOUBLE_EQ(f.x, p[0]);
    EXPECT_DOUBLE_EQ(f.y, p[1]);
    EXPECT_DOUBLE_EQ(f.z, p[2]);
    const double v0[3] = {1, 2, 3};
    const double v[3] = {f.vx, f.vy, f.vz}, angle[3] = {f.angleX, f.angleY, f.angleZ};
    double draws[6];
    for (double& r : draws) r = eng::Random(4);
    for (int c = 0; c < 3; ++c) {
      EXPECT_DOUBLE_EQ(v[c], v0[c] + draws[c] * 150000 * S / (L * p[c]));
      EXPECT_DOUBLE_EQ(angle[c], draws[3 + c] * 150000 * S / (L * p[c]));
    }
    EXPECT_EQ(f.spinY, 8);
  }
  // The dead row stays out of the game.
  EXPECT_EQ(FragmentTable[3].broken, 1);
  EXPECT_EQ(FragmentTable[3].x, 0);
}

TEST_F(AsteroidSplitTest, APieceAtZeroOnAnAxisIsNotPushedAlongIt) {
  AsteroidTable[0].y = -kShift[1];
  SpaceshipDefinition.LaserCount = 9;  // above six counts as six
  SplitAsteroid();
  for (int j = 0; j < 3; ++j) {
    const FragmentRecord& f = FragmentTable[j];
    EXPECT_EQ(f.y, 0);
    EXPECT_EQ(f.vy, 2);
    EXPECT_EQ(f.angleY, 0);
    EXPECT_TRUE(std::isfinite(f.vx) && std::isfinite(f.vz) && std::isfinite(f.angleX));
  }
}

TEST_F(AsteroidSplitTest, ACrashSplitPushesEachPieceAlongItsOwnPlace) {
  AsteroidTable[0].crashed = 1;
  eng::Randomize(9);
  SplitAsteroid();
  eng::InstanceObject(3, kModel);
  eng::ScaleObject(3, 25, 25, 25);
  const double size = eng::ObjectSizeActual(3, 1);
  ASSERT_GT(size, 0);
  eng::Randomize(9);
  const double places[3][3] = {{1, 2, -3}, {-10, 0, 1}, {0, 1, 2}};
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    const FragmentRecord& f = FragmentTable[j];
    const double v[3] = {f.vx, f.vy, f.vz}, v0[3] = {1, 2, 3};
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(v[c], v0[c] + size * places[j][c] * (eng::Random(4) / 4.0) * 0.25, 1e-6);
    EXPECT_EQ(f.angleX, 0);
  }
}

TEST_F(AsteroidSplitTest, ASecondSplitLeavesTheFragmentsAndTheScoredOnesAsTheyAre) {
  SplitAsteroid();
  FragmentTable[0].broken = 1;  // shot
  FragmentTable[0].health = -5;
  FragmentTable[1].x = 500;
  AsteroidTable[0].x = -70;
  SplitAsteroid();
  EXPECT_EQ(FragmentTable[0].broken, 1);
  EXPECT_EQ(FragmentTable[0].health, -5);
  EXPECT_EQ(FragmentTable[1].x, 500);

  // Nor does a blown-up asteroid or a row outside the stage give fragments.
  ResetFlightState();
  AsteroidCount = 1;
  FragmentCount = 4;
  AsteroidTable[0].broken = 1;
  FragmentTable[0].broken = 1;
  SplitAsteroid();
  EXPECT_EQ(FragmentTable[0].broken, 1);
  EXPECT_EQ(AsteroidTable[0].split, 0);
  DestroyTarget = 1;
  SplitAsteroid();
  DestroyTarget = -1;
  SplitAsteroid();
  EXPECT_EQ(AsteroidTable[1].split, 0);
}

}  // namespace
