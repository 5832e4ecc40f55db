// The navigation maps' units: the interstellar map's from the Sun's, the entered star's and the
// target's distances in light-years, the system map's from the entered star's and the target's
// in AU, each with its floor.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/state.h"
#include "flight/flight.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kStar = 77;
constexpr double kLy = 63240;  // AU

class NavMapUnitsTest : public ::testing::Test {
 protected:
  void SetUp() override { SceneScale = 2; }  // the distances below are in scene units
  void TearDown() override {
    SceneScale = 1;
    EnteredSystemStar = -1;
    ShipTarget = {};
    StarDistanceSq[0] = StarDistanceSq[kStar] = 0;
    StarCatalog.distance[kStar] = 0;
    StarOutermostOrbit[kStar] = 0;
  }
  static void SunAt(double ly) { StarDistanceSq[0] = std::pow(ly * kLy * SceneScale, 2); }
};

TEST_F(NavMapUnitsTest, InterstellarUnitSpansTheFarthestOfTheDistancesWithAHundredLightYearsAtLeast) {
  struct Case {
    float scale;
    double sunLy, enteredLy, targetLy;
    double rangeLy;  // the R the unit must come from
  } cases[] = {
      {1, 50, 0, 30, 100},      // all near: the floor
      {1, 250, 0, 30, 250},     // the ship far from the Sun
      {1, 50, 900, 400, 400},   // the target far; the entered star does not count here
      {0.5f, 50, 300, 999, 300},  // the small display spans the entered star, not the target
      {0.5f, 500, 300, 999, 500},
      {0.5f, 20, 40, 999, 100},
  };
  EnteredSystemStar = kStar;
  for (const Case& c : cases) {
    SunAt(c.sunLy);
    StarCatalog.distance[kStar] = c.enteredLy;
    ShipTarget.distance = c.targetLy;
    const double expected = (c.scale < 1 ? 4 : 1) * kLy * c.scale * c.rangeLy;
    EXPECT_NEAR(NavInterstellarMapUnit(c.scale), expected, expected * 1e-6) << c.scale << " " << c.sunLy;
  }
  EnteredSystemStar = -1;  // outside systems the small display falls back on the others
  SunAt(10);
  EXPECT_NEAR(NavInterstellarMapUnit(0.5f), 4 * kLy * 0.5 * 100, 1);
}

TEST_F(NavMapUnitsTest, SystemUnitSpansTheOrbitsOrTheShipOnTheSmallDisplayAndTheTargetOnTheMain) {
  struct Case {
    float scale;
    double starAu, targetAu;
    float extentAu;
    double expected;
  } cases[] = {
      {0.5f, 10, 999, 40, 2.6 * 0.5 * 40},  // the outermost orbit; the target does not count
      {0.5f, 60, 999, 40, 2.6 * 0.5 * 60},  // the ship beyond the orbits
      {1, 10, 3, 40, 10},                   // the ship's distance; the orbits do not count
      {1, 0.2, 5, 40, 5},                   // the target's
      {1, 0.2, 0.5, 40, 1},                 // floor of 1 AU
  };
  EnteredSystemStar = kStar;
  for (const Case& c : cases) {
    StarDistanceSq[kStar] = std::pow(c.starAu * SceneScale, 2);
    ShipTarget.distance = c.targetAu;
    StarOutermostOrbit[kStar] = c.extentAu;
    EXPECT_NEAR(NavSystemMapUnit(c.scale), c.expected, c.expected * 1e-6) << c.scale << " " << c.starAu;
  }
  EnteredSystemStar = -1;  // no star to measure: only the target and the floor remain
  ShipTarget.distance = 7;
  EXPECT_FLOAT_EQ(NavSystemMapUnit(1), 7);
  EXPECT_FLOAT_EQ(NavSystemMapUnit(0.5f), 0);
}

}  // namespace
