// Apparent magnitudes and the brightest objects: the distance modulus, the phase of planets,
// the ten-entry BrightList and the two passes that fill BrightestObject and BrightList.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"

using testing_support::kTenParsecsAu;

namespace {

constexpr double kSunScale = 236711.09941875364;

class MagnitudeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    testing_support::SetUpSky(320, 240);
  }
  void TearDown() override { plat::Shutdown(); }

  // Bodies of star s: planet rows first .. first + kinds.size() - 1, no moons.
  void MakeSystem(int s, int first, std::initializer_list<int> kinds) {
    StarCatalog.firstPlanet[s] = first;
    StarCatalog.planetCount[s] = int(kinds.size());
    int r = first;
    for (int kind : kinds) {
      PlanetCatalog.kind[r] = kind;
      PlanetCatalog.moonCount[r] = 0;
      ++r;
    }
    EnteredSystemStar = s;
    SceneScale = kSunScale;
  }
};

void FillBrightList() {
  for (int k = 0; k < kBrightListLength; ++k) BrightList[k] = {double(k), 100 + k, 0};
}

}  // namespace

TEST_F(MagnitudeTest, AStarAtTenParsecsShowsItsAbsoluteMagnitude) {
  struct Case {
    double absolute, scale;
  } cases[] = {{4.83, 1.0}, {-5.5, 1.0}, {4.83, kSunScale}, {12.0, 30000}};
  for (const Case& c : cases) {
    double d = kTenParsecsAu * c.scale;
    EXPECT_NEAR(ApparentMagnitude(c.absolute, d * d, c.scale), c.absolute, 1e-9) << c.scale;
    // Ten times farther: five magnitudes fainter.
    EXPECT_NEAR(ApparentMagnitude(c.absolute, 100 * d * d, c.scale), c.absolute + 5, 1e-9) << c.scale;
  }
}

TEST_F(MagnitudeTest, InsertingAtTheTopShiftsTheListAndDropsTheLast) {
  FillBrightList();
  InsertBrightStar(0, -1.5f, 7, 4);
  EXPECT_EQ(BrightList[0].magnitude, double(-1.5f));
  EXPECT_EQ(BrightList[0].index, 7);
  EXPECT_EQ(BrightList[0].kind, 4);
  for (int k = 1; k < kBrightListLength; ++k) {
    EXPECT_EQ(BrightList[k].magnitude, double(k - 1));
    EXPECT_EQ(BrightList[k].index, 100 + k - 1);
  }
}

TEST_F(MagnitudeTest, InsertingAtTheBottomReplacesOnlyTheLast) {
  FillBrightList();
  InsertBrightStar(9, 8.5f, 77, 5);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(BrightList[k].index, 100 + k);
  EXPECT_EQ(BrightList[9].magnitude, double(8.5f));
  EXPECT_EQ(BrightList[9].index, 77);
  EXPECT_EQ(BrightList[9].kind, 5);
}

TEST_F(MagnitudeTest, RankingKeepsTheTenBrightestStarsInOrder) {
  // Stars 1 ... 12 at 10 pc with magnitudes 12 - i: star 12 the brightest.
  for (int i = 1; i <= 12; ++i) {
    StarCatalog.x[i] = kTenParsecsAu;
    StarCatalog.z[i] = 0;
    StarDistanceSq[i] = kTenParsecsAu * kTenParsecsAu;
    StarAbsoluteMagnitude[i] = 12 - i;
  }
  for (int i = 13; i < kStarCount; ++i) StarDistanceSq[i] = 1e40;  // very faint
  StarDistanceSq[0] = 1e40;
  RankBrightestStars();
  EXPECT_EQ(BrightRanked.index, 12);
  EXPECT_NEAR(BrightRanked.magnitude, 0, 1e-9);
  for (int k = 0; k < kBrightListLength; ++k) {
    EXPECT_EQ(BrightList[k].index, 12 - k) << k;
    EXPECT_EQ(BrightList[k].kind, 0);
  }
}

TEST_F(MagnitudeTest, WithNothingBrighterTheListKeepsItsResetMagnitudesAndOldIndices) {
  FillBrightList();
  for (int i = 0; i < kStarCount; ++i) CompanionFlag[i] = 1;  // nothing to rank
  RankBrightestStars();
  EXPECT_EQ(BrightRanked.magnitude, double(99.9f));
  for (int k = 0; k < kBrightListLength; ++k) {
    EXPECT_EQ(BrightList[k].magnitude, double(99.9f));
    EXPECT_EQ(BrightList[k].index, 100 + k);
  }
}

// Phase angle at the body between its star and the camera: 0 for a body beyond its star,
// pi for a body right in front of it (its night side turned to the camera).
TEST_F(MagnitudeTest, APlanetTurningItsNightSideToTheCameraGetsMagnitude99) {
  const int s = 3000, row = 200;
  MakeSystem(s, row, {1});
  const double au = kSunScale;
  StarCatalog.x[s] = 0;
  StarCatalog.y[s] = 0;
  StarCatalog.z[s] = 10 * au;
  PlanetCatalog.radius[row] = 1;
  PlanetAlbedoRoot[row] = 0.7f;
  struct Case {
    double z;  // AU along the line of sight
    bool seen;
  } cases[] = {{5, false}, {15, true}};
  for (const Case& c : cases) {
    PlanetPosX[row] = PlanetPosY[row] = 0;
    PlanetPosZ[row] = c.z * au;
    PlanetDistanceSq[row] = c.z * au * c.z * au;
    PlanetStarDistanceSq[row] = 25 * au * au;
    RankBrightestStars();
    if (c.seen) {
      // Full phase at 15 AU from the camera, 5 from the star: H + 2.5 log10(225 x 25 / 0.6666).
      double h = -5 * std::log10(142984.0 * double(0.7f) / 1329);
      EXPECT_NEAR(PlanetApparentMagnitude[row], h + 2.5 * std::log10(225.0 * 25 / 0.6666), 1e-4);
    } else {
      EXPECT_EQ(PlanetApparentMagnitude[row], 99.0f);
    }
    bool listed = false;
    for (const BrightEntry& e : BrightList) listed |= e.kind == 1 && e.index == row && e.magnitude < 99;
    EXPECT_EQ(listed, c.seen) << c.z;
  }
}

TEST_F(MagnitudeTest, StellarBodiesAndKindThreeRowsShineLikeStarsAndCentresOfMassNot) {
  const int s = 3100, first = 300;
  MakeSystem(s, first, {50, 3, 0, 9});
  const double d = kTenParsecsAu * kSunScale;
  for (int r = first; r < first + 4; ++r) {
    PlanetDistanceSq[r] = d * d;
    PlanetAbsoluteMagnitude[r] = -3;
  }
  RankBrightestStars();
  EXPECT_NEAR(PlanetApparentMagnitude[first], -3, 1e-5);
  EXPECT_EQ(PlanetAbsoluteMagnitude[first + 1], 20.0f);
  EXPECT_NEAR(PlanetApparentMagnitude[first + 1], 20, 1e-5);
  EXPECT_EQ(PlanetApparentMagnitude[first + 2], 99.0f);
  EXPECT_EQ(PlanetApparentMagnitude[first + 3], 99.0f);
  EXPECT_EQ(BrightRanked.kind, 1);
  EXPECT_EQ(BrightRanked.index, first);
  for (const BrightEntry& e : BrightList) EXPECT_FALSE(e.kind == 1 && e.index >= first + 2 && e.magnitude < 99);
}

TEST_F(MagnitudeTest, TheBrightestVisibleBodyOfTheEnteredSystemBecomesTheBrightestObject) {
  const int s = 3200, first = 400;
  MakeSystem(s, first, {50, 50});
  const double d = kTenParsecsAu * kSunScale;
  // Row 400 in front of the camera, row 401 behind it (brighter, but not seen).
  testing_support::PointAtPixel(100.5, 100.5, d, PlanetPosX[first], PlanetPosY[first], PlanetPosZ[first]);
  PlanetPosX[first + 1] = 0;
  PlanetPosY[first + 1] = 0;
  PlanetPosZ[first + 1] = -d;
  for (int r = first; r < first + 2; ++r) PlanetDistanceSq[r] = d * d;
  PlanetAbsoluteMagnitude[first] = -8;
  PlanetAbsoluteMagnitude[first + 1] = -12;
  PlanetApparentMagnitude[first + 1] = -12;
  eng::SetVector3(8, 0, 0, -1);
  FindBrightestObject();
  EXPECT_EQ(BrightestObject.kind, 1);
  EXPECT_EQ(BrightestObject.index, first);
  EXPECT_NEAR(BrightestObject.magnitude, -8, 1e-4);
  EXPECT_EQ(PlanetScreenX[first], 100);
  EXPECT_EQ(PlanetScreenY[first], 100);
  // A stellar body off screen keeps its last magnitude; only bodies below kind 49 get 99.
  EXPECT_EQ(PlanetApparentMagnitude[first + 1], -12.0f);
}

// The pass that projects the bodies gives them their facing too, so that the entered star's
// label behind a body ahead (the Sun behind Jupiter) is hidden, and not behind one at the back.
TEST_F(MagnitudeTest, TheBodiesProjectedForTheBrightestObjectHideTheLabelsBehindThem) {
  const int s = 3200, first = 400;
  MakeSystem(s, first, {50, 50});
  const double d = 1000;
  testing_support::PointAtPixel(100.5, 100.5, d, PlanetPosX[first], PlanetPosY[first], PlanetPosZ[first]);
  PlanetPosX[first + 1] = 0;
  PlanetPosY[first + 1] = 0;
  PlanetPosZ[first + 1] = -d;
  for (int r = first; r < first + 2; ++r) {
    PlanetDistanceSq[r] = d * d;
    PlanetApparentSize[r] = 50;
  }
  eng::SetVector3(8, 0, 0, -1);
  FindBrightestObject();
  EXPECT_GT(PlanetFacing[first], 0);
  EXPECT_LT(PlanetFacing[first + 1], 0);
  const float behind = float(4 * d * d), before = float(d * d / 4);
  EXPECT_FALSE(IsScreenPointClear(kTargetStar, s, behind, 100, 100));
  EXPECT_TRUE(IsScreenPointClear(kTargetStar, s, behind, 200, 200));
  EXPECT_TRUE(IsScreenPointClear(kTargetStar, s, before, 100, 100));
}

TEST_F(MagnitudeTest, AClusterRanksByItsDistanceAndFadesBelowItsFadeRange) {
  ShowClusters = 1;
  for (int i = 0; i < kStarCount; ++i) CompanionFlag[i] = 1;
  const double d = kTenParsecsAu;
  ClusterCatalog.x[4] = d;
  ClusterWork.absoluteMagnitude[4] = -6;
  ClusterWork.fadeBase[4] = 2;
  ClusterWork.sizeScale[4] = float(d);  // fade range 2 d: half faded
  for (int c = 0; c < kClusterCount; ++c)
    if (c != 4) ClusterCatalog.x[c] = 1e30;
  RankBrightestStars();
  EXPECT_EQ(BrightRanked.kind, 3);
  EXPECT_EQ(BrightRanked.index, 4);
  EXPECT_NEAR(BrightRanked.magnitude, -6, 1e-9);
  EXPECT_NEAR(ClusterWork.fadeFactor[4], 0.5, 1e-6);
}
