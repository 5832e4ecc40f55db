// The floating origin: what a camera step takes off the world, and what it leaves alone.
#include <gtest/gtest.h>

#include <cstring>

#include "navigation/camera_fixture.h"

namespace {

// Checks that RebaseOrigin takes the camera's step, CameraStep less CameraStepStart, off the
// stars, the deep-sky catalogues, CatalogueOrigin and the belt close-up. The fixture builds a
// world with known positions; each test then sets the two step values, calls RebaseOrigin once or
// twice and compares the shared globals with hand-worked results. A catalogue moves only while its
// Show flag is on, and the belt only while BeltCloseUpActive is set.
class FloatingOriginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    AsteroidObjectBase = 95000;  // any base: the segments are base + 25 ... + 144
    // Whole numbers of this size are exact in a double, so the tests can compare shifted positions
    // with EXPECT_EQ. The row number in each value shows up a row that was mixed with another.
    for (int n = 0; n < kNebulaCount; ++n) NebulaCatalog.x[n] = NebulaCatalog.y[n] = NebulaCatalog.z[n] = 5e6 + n;
    for (int c = 0; c < kClusterCount; ++c) ClusterCatalog.x[c] = ClusterCatalog.y[c] = ClusterCatalog.z[c] = 7e6 + c;
    for (int g = 0; g < kGalaxyCount; ++g) GalaxyCatalog.x[g] = GalaxyCatalog.y[g] = GalaxyCatalog.z[g] = 9e9 + g;
    CatalogueOrigin = {10, 20, 30};
    ShowNebulae = ShowClusters = ShowGalaxies = 1;
  }
  void TearDown() override { plat::Shutdown(); }

  // The belt close-up with its 120 segment objects at (i, 0, 0).
  void MakeBeltCloseUp() {
    BeltCloseUpActive = 1;
    BeltCloseUpCentre[0] = 1.5f;
    BeltCloseUpCentre[1] = 2.5f;
    BeltCloseUpCentre[2] = 3.5f;
    for (int i = 25; i <= 144; ++i) {
      eng::MakeObjectTriangle(95000 + i, 0, 0, 0, 1, 0, 0, 0, 1, 0);
      eng::PositionObject(95000 + i, float(i), 0, 0);
    }
  }
};

}  // namespace

TEST_F(FloatingOriginTest, AZeroStepMovesNothing) {
  MakeBeltCloseUp();
  StarColumns stars = StarCatalog;
  // Equal but non-zero values: only their difference may count, so 4 - 4 gives no shift in x.
  CameraStep = CameraStepStart = {4, -5, 6};
  RebaseOrigin();
  EXPECT_EQ(WorldShift.x, 0);
  EXPECT_EQ(WorldShift.y, 0);
  EXPECT_EQ(WorldShift.z, 0);
  EXPECT_EQ(std::memcmp(stars.x, StarCatalog.x, sizeof stars.x), 0);
  EXPECT_EQ(std::memcmp(stars.z, StarCatalog.z, sizeof stars.z), 0);
  EXPECT_EQ(CatalogueOrigin.x, 10);
  EXPECT_EQ(BeltCloseUpCentre[0], 1.5f);
  EXPECT_EQ(eng::ObjectPositionX(95025), 25.0f);
  EXPECT_EQ(eng::ErrorNumber(), 0);
}

TEST_F(FloatingOriginTest, AUnitShiftAlongXTakesOneFromEveryXAndLeavesYAndZBitForBit) {
  // Values whose x - 1 is not exact in every case: y and z must not pass through any sum.
  for (int i = 0; i < kStarCount; ++i) {
    StarCatalog.x[i] = 1e15 + i * 0.37;
    StarCatalog.y[i] = 0.1 * i;
    // Row 0 becomes -0.0, which == takes for 0.0; the byte comparison below tells them apart.
    StarCatalog.z[i] = -1e-300 * i;
  }
  StarColumns before = StarCatalog;
  CameraStepStart = {};
  CameraStep = {1, 0, 0};
  RebaseOrigin();
  for (int i = 0; i < kStarCount; ++i) {
    ASSERT_EQ(StarCatalog.x[i], before.x[i] - 1) << i;
    ASSERT_EQ(std::memcmp(&StarCatalog.y[i], &before.y[i], sizeof(double)), 0) << i;
    ASSERT_EQ(std::memcmp(&StarCatalog.z[i], &before.z[i], sizeof(double)), 0) << i;
  }
  EXPECT_EQ(CatalogueOrigin.x, 9);
  EXPECT_EQ(CatalogueOrigin.y, 20);
  EXPECT_EQ(NebulaCatalog.x[3], 5e6 + 3 - 1);
  EXPECT_EQ(GalaxyCatalog.x[5], 9e9 + 5 - 1);
}

TEST_F(FloatingOriginTest, FamiliesSwitchedOffStayWhereTheyAre) {
  ShowNebulae = 0;
  ShowGalaxies = 0;
  CameraStepStart = {1, 1, 1};
  CameraStep = {3, 5, -1};  // the step's change: (2, 4, -2)
  RebaseOrigin();
  EXPECT_EQ(StarCatalog.y[100], 200 - 4);
  EXPECT_EQ(NebulaCatalog.y[0], 5e6);
  EXPECT_EQ(GalaxyCatalog.z[2], 9e9 + 2);
  // The z change is -1 - 1 = -2, and taking off a negative shift adds 2.
  EXPECT_EQ(ClusterCatalog.z[200], 7e6 + 200 + 2);
  EXPECT_EQ(CatalogueOrigin.z, 32);
}

TEST_F(FloatingOriginTest, TheBeltCloseUpMovesWithTheWorldInSinglePrecision) {
  MakeBeltCloseUp();
  CameraStepStart = {};
  CameraStep = {0.25, -2, 1e-9};
  RebaseOrigin();
  // 1.5 - 0.25 and 2.5 + 2 are both exact in float32, so no tolerance is needed.
  EXPECT_EQ(BeltCloseUpCentre[0], 1.25f);
  EXPECT_EQ(BeltCloseUpCentre[1], 4.5f);
  EXPECT_EQ(BeltCloseUpCentre[2], 3.5f);  // 1e-9 is lost in float32
  for (int i = 25; i <= 144; ++i) {
    ASSERT_EQ(eng::ObjectPositionX(95000 + i), float(i) - 0.25f) << i;
    ASSERT_EQ(eng::ObjectPositionY(95000 + i), 2.0f) << i;
  }
  // Without the close-up the segments stay.
  BeltCloseUpActive = 0;
  RebaseOrigin();
  // 24.75 is 25 - 0.25 from the first call alone; a second shift would give 24.5.
  EXPECT_EQ(eng::ObjectPositionX(95025), 24.75f);
}
