// The automatic pilot's aim point against the picture: camera 0 given camera 5's place and the
// turned ship's orientation draws a small bright sphere at the target where the pilot put it.
#include <gtest/gtest.h>

#include <cmath>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/render_frame.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kSphere = 100;

// Needs a window that really draws, since the test reads pixels back. The flight state is global,
// so SetUp writes the values that the pilot's step and the picture share.
class AutopilotRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    // The aim point is in view pixels and the sphere is measured in frame pixels, so the view must
    // have the window's size, with its centre at 160, 120.
    ViewWidth = kWidth, ViewHeight = kHeight;
    ViewCentreX = kWidth / 2, ViewCentreY = kHeight / 2;
    eng::SetCameraAspectCur(float(kWidth) / kHeight);
    eng::SetCameraRangeCur(0.5f, 1000);
    eng::MakeObjectBox(ShipObject, 1, 1, 1);
    // Camera 0 will stand at the origin, inside this box, so the box must stay out of the picture.
    eng::HideObject(ShipObject);
    SceneScale = 1;
    FrameTime = 100000;
    ShipStepFactor = 1;
    SpaceshipDefinition.MaxEnginePower = 1;
    AutopilotOn = 1;
    // Equal indices keep the step from treating the target as newly changed.
    ShipTargetIndex = AutopilotTarget = 2;
  }
  void TearDown() override { plat::Shutdown(); }
};

}  // namespace

TEST_F(AutopilotRenderTest, ASphereAtTheTargetIsDrawnWithinAPixelOfThePilotsAimPoint) {
  struct Case {
    float turn, pitch, roll;
    double x, y, z;
  } cases[] = {{0, 0, 0, 3, -2, 40}, {25, -10, 40, -4, 3, 30}, {-60, 20, -15, 18, 10, 13}};
  for (const Case& c : cases) {
    // The turns below add to the current orientation, so each case starts again from zero.
    eng::RotateObject(ShipObject, 0, 0, 0);
    eng::TurnObjectLeft(ShipObject, c.turn);
    eng::PitchObjectUp(ShipObject, c.pitch);
    eng::RollObjectLeft(ShipObject, c.roll);
    ShipTarget.x = c.x, ShipTarget.y = c.y, ShipTarget.z = c.z;
    ShipTarget.size = 0.1f;
    // Equal distances mean the target seems neither to approach nor to recede; the first case
    // gives sqrt(9 + 4 + 1600), about 40.16.
    ShipTarget.originDistance = ShipTarget.previousOriginDistance = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
    ShipTarget.surfaceDistance = ShipTarget.originDistance;
    AutopilotOnCourse = 0;
    StepAutopilot();
    const float X = AutopilotPrevScreen[0], Y = AutopilotPrevScreen[1];
    ASSERT_TRUE(X > 0 && X < kWidth && Y > 0 && Y < kHeight) << c.turn << ": the case keeps the target in view, at " << X << ", " << Y;

    // Camera 0 placed and turned as the pilot's camera 5 was.
    eng::PositionCamera(0, 0, 0, 0);
    eng::SetCameraToObjectOrientation(0, ShipObject);
    eng::RotateCamera(0, eng::ObjectAngleX(ShipObject), eng::ObjectAngleY(ShipObject), eng::ObjectAngleZ(ShipObject));
    if (eng::ObjectExists(kSphere)) eng::DeleteObject(kSphere);
    eng::MakeObjectSphere(kSphere, 0.4f, 16, 16);
    // Without lighting the sphere has no dark side to pull its measured centre away from the true
    // one.
    eng::SetObjectLight(kSphere, 0);
    eng::ColorObject(kSphere, 0xFFFFFFFF);
    eng::PositionObject(kSphere, float(c.x), float(c.y), float(c.z));
    const testing_support::Frame f = testing_support::RenderFrame([] {});
    double sx = 0, sy = 0, weight = 0;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) {
        const uint32_t p = f.At(x, y);
        const double w = ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
        // The three channels add up to 765 for white; a grey of 99 each gives 297 and is skipped.
        if (w < 300) continue;  // the bright sphere only
        // Brightness-weighted sums, with 0.5 added because pixel 0 has its centre at 0.5.
        sx += w * (x + 0.5), sy += w * (y + 0.5), weight += w;
      }
    // Also stops the test before a division by zero.
    ASSERT_GT(weight, 0) << c.turn << ": the sphere is drawn";
    EXPECT_NEAR(sx / weight, X, 1) << c.turn;
    EXPECT_NEAR(sy / weight, Y, 1) << c.turn;
  }
}
