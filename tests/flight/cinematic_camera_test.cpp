// The cinematic camera with a seeded generator: a view asked for once a period (none in the
// period that keeps the view), the asked view taken by the view commands, the orbit's
// distance goal held at three arrival distances, and the elevation goals short of the poles.
#include <gtest/gtest.h>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"

namespace {

class CinematicCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::MakeObjectBox(ShipObject, 2, 2, 10);
    ShipSize = 10;
    ViewHeight = 720;
    ArrivalDistance = 1;
    OrbitDistance = 5;
    SpaceshipModeActive = 1;
    FrameTime = 50000;
    LastInputTime = FrameTime;
  }
  void TearDown() override { plat::Shutdown(); }
  static int Requests() {
    int n = 0;
    for (uint8_t r : CinematicViewRequests) n += r;
    return n;
  }
};

TEST_F(CinematicCameraTest, APeriodAsksForOneViewOrNoneAndTheViewCommandsTakeIt) {
  bool sawKept = false, sawChange = false;
  for (uint64_t seed = 1; seed <= 40 && !(sawKept && sawChange); ++seed) {
    eng::Randomize(seed);
    for (uint8_t& r : CinematicViewRequests) r = 0;
    LastInputTime = FrameTime - 9999;
    StepCinematicCamera();
    EXPECT_EQ(Requests(), 0) << "within the period nothing is asked";
    LastInputTime = FrameTime - 10001;
    CinematicExtraMs = 0;
    StepCinematicCamera();
    EXPECT_EQ(LastInputTime, FrameTime) << "a new period";
    EXPECT_TRUE(CinematicDrift == 1 || CinematicDrift == -1);
    EXPECT_GE(CinematicExtraMs, 0);
    EXPECT_LE(CinematicExtraMs, 5000);
    ASSERT_GE(CinematicView, 0);
    ASSERT_LE(CinematicView, 7);
    EXPECT_EQ(CinematicViewRequests[7], 0) << "element 7 asks for nothing";
    if (CinematicView == 7) {
      sawKept = true;
      EXPECT_EQ(Requests(), 0);
      continue;
    }
    sawChange = true;
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(CinematicViewRequests[CinematicView], 1);
    ShipCameraView = CinematicView == 0 ? 1 : 0;
    ShipCommandLatches[kShipLatchScientist] = 0;
    HandleShipViewCommands();
    EXPECT_EQ(ShipCameraView, CinematicView);
    EXPECT_EQ(Requests(), 0) << "the request is used up";
  }
  EXPECT_TRUE(sawKept && sawChange);
}

TEST_F(CinematicCameraTest, TheDistanceGoalStaysAtThreeArrivalDistancesAndTheElevationShortOfThePoles) {
  eng::Randomize(7);
  StepCinematicCamera();
  EXPECT_FLOAT_EQ(CinematicDistanceTarget, 3) << "the first call of the run";
  CinematicDistanceTarget = 1;
  OrbitDistance = 3.5;
  StepCinematicCamera();
  EXPECT_NEAR(OrbitDistance, 3.5 + (1 - 3.5) / 10, 1e-6);
  EXPECT_FLOAT_EQ(CinematicDistanceTarget, 1) << "still beyond three arrival distances";
  for (int i = 0; i < 3 && OrbitDistance >= 3; ++i) StepCinematicCamera();
  ASSERT_LT(OrbitDistance, 3);
  EXPECT_FLOAT_EQ(CinematicDistanceTarget, 3);
  // Nor where the ship would be under a pixel high.
  CinematicDistanceTarget = 20000;
  OrbitDistance = 720 * 10 * 57.3 / 55 + 1;
  StepCinematicCamera();
  EXPECT_FLOAT_EQ(CinematicDistanceTarget, 3);

  ShipMouseCamera = 1;
  struct Case {
    double goal, expected;
  } cases[] = {{300, 269}, {50, 91}, {180, 180}};
  for (const Case& c : cases) {
    OrbitElevationGoal = c.goal;
    StepCinematicCamera();
    EXPECT_NEAR(OrbitElevationGoal, c.expected, 1e-9) << c.goal;
  }
  // The drift turns the azimuth goal by a tenth a step, wrapped.
  CinematicDrift = -1;
  OrbitAzimuthGoal = 0.05;
  StepCinematicCamera();
  EXPECT_NEAR(OrbitAzimuthGoal, 359.95, 1e-9);
}

}  // namespace
