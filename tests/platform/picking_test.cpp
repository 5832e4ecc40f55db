// Picking against a fixture sphere of radius 10 at (0, 0, 100), the camera at the origin
// looking along +z: the ray through a pixel within the camera's range, and a segment.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace {

class PickingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 640, 480, 32});
    eng::MakeObjectSphere(7, 20, 24, 24);
    eng::PositionObject(7, 0, 0, 100);
    eng::SetCameraRangeCur(1, 10000);
  }
  void TearDown() override { plat::Shutdown(); }
};

}  // namespace

TEST_F(PickingTest, TheRayHitsTheNearestShownObjectWithinTheRange) {
  struct Case {
    float nearRange, farRange;
    int x, y, first, last;
    int found;
    float distance;  // of a hit
  };
  const Case cases[] = {
      {1, 10000, 320, 240, 1, 100, 7, 90},
      {1, 10000, 320, 240, 7, 7, 7, 90},
      {1, 10000, 320, 240, 8, 100, 0, 0},   // outside the numbers
      {1, 50, 320, 240, 1, 100, 0, 0},      // nearer than the sphere
      {95, 10000, 320, 240, 1, 100, 7, 110},  // inside the near range: its far side
      {1, 10000, 10, 10, 1, 100, 0, 0},     // a pixel beside it
  };
  for (const Case& c : cases) {
    eng::SetCameraRangeCur(c.nearRange, c.farRange);
    EXPECT_EQ(eng::PickObject(c.x, c.y, c.first, c.last), c.found) << c.nearRange << " " << c.first;
    if (c.found) {
      EXPECT_NEAR(eng::GetPickDistance(), c.distance, 0.2f);
      EXPECT_NEAR(eng::GetPickVectorZ(), c.distance, 0.2f) << "the vector reaches the hit";
    }
  }
}

TEST_F(PickingTest, TheNearerOfTwoWinsAndHiddenOnesAreSkipped) {
  eng::MakeObjectSphere(3, 20, 24, 24);
  eng::PositionObject(3, 0, 0, 200);  // behind the first, and numbered lower
  EXPECT_EQ(eng::PickObject(320, 240, 1, 100), 7);
  eng::HideObject(7);
  EXPECT_EQ(eng::PickObject(320, 240, 1, 100), 3);
  EXPECT_NEAR(eng::GetPickDistance(), 190, 0.2f);
  eng::ExcludeObject(3);
  EXPECT_EQ(eng::PickObject(320, 240, 0, 22000000), 0) << "a wide range walks the objects that exist";
}

TEST_F(PickingTest, TheSegmentGivesItsFirstHitFromItsFirstPoint) {
  EXPECT_NEAR(eng::IntersectObject(7, 0, 0, 0, 0, 0, 200), 90, 0.2f);
  EXPECT_NEAR(eng::IntersectObject(7, 0, 0, 200, 0, 0, 0), 90, 0.2f) << "from the far side";
  EXPECT_EQ(eng::IntersectObject(7, 0, 0, 0, 0, 0, 50), 0) << "short of it";
  EXPECT_EQ(eng::IntersectObject(7, 0, 50, 0, 0, 50, 200), 0) << "beside it";
  EXPECT_EQ(eng::IntersectObject(7, 0, 0, 0, 0, 0, 0), 0) << "no length";
  EXPECT_EQ(eng::IntersectObject(9, 0, 0, 0, 0, 0, 200), 0) << "no such object";
  eng::HideObject(7);
  EXPECT_NEAR(eng::IntersectObject(7, 0, 0, 0, 0, 0, 200), 90, 0.2f) << "hidden or not";
}
