// Which points the bodies of the entered system hide, on the null renderer: a sphere of
// radius 10 a hundred units ahead hides what lies beyond it within its outline, and nothing
// nearer, beside it, behind the camera or at its own centre; a hidden, tiny or surrounding
// body hides nothing.
#include <gtest/gtest.h>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/near_star.h"
#include "stars/state.h"

namespace {

constexpr int kRow = 121;

class HidingBodiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    ViewHeight = 480;
    CameraFov = 55;
    EnteredSystemStar = 0;
    SceneScale = 5;
    StarCatalog.firstPlanet[0] = kRow;
    StarCatalog.planetCount[0] = 1;
    PlanetCatalog.kind[kRow] = 1;
    PlanetCatalog.moonCount[kRow] = 0;
    eng::MakeObjectSphere(body_, 20, 16, 16);
    eng::PositionObject(body_, 0, 0, 100);
  }
  const int body_ = BodyObjects.Number(kRow);
};

TEST_F(HidingBodiesTest, ABodyHidesWhatLiesBeyondItWithinItsOutline) {
  GatherHidingBodies();
  ASSERT_EQ(HidingBodies.count, 1);
  // The outline: 10 / 100 of the way across.
  const struct {
    double x, y, z;
    bool hidden;
  } cases[] = {
      {0, 0, 1000, true},    {0, 90, 1000, true},  {0, 0, 1e9, true},     {0, 110, 1000, false},
      {0, 0, 105, false},    {0, 0, 100, false},   {0, 0, -1000, false},  {1000, 0, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BodyHidesPoint(c.x, c.y, c.z), c.hidden) << c.x << " " << c.y << " " << c.z;
}

TEST_F(HidingBodiesTest, HiddenTinyOrSurroundingBodiesHideNothing) {
  eng::HideObject(body_);
  GatherHidingBodies();
  EXPECT_EQ(HidingBodies.count, 0);
  eng::ShowObject(body_);
  eng::PositionObject(body_, 0, 0, 1e6);  // under 3 pixels across
  GatherHidingBodies();
  EXPECT_EQ(HidingBodies.count, 0);
  eng::PositionObject(body_, 0, 0, 5);  // the camera inside it
  GatherHidingBodies();
  EXPECT_EQ(HidingBodies.count, 0);
  EXPECT_FALSE(BodyHidesPoint(0, 0, 1000));
  // Outside a system nothing hides.
  eng::PositionObject(body_, 0, 0, 100);
  SceneScale = 1;
  GatherHidingBodies();
  EXPECT_EQ(HidingBodies.count, 0);
}

}  // namespace
