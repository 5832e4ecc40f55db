// Spaceship mode drawn offscreen (Mesa llvmpipe) and read back: after the start the ship
// covers the centre of the view the camera turned to, after the stop it is gone.
#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/lights.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "ship_render_fixture.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "support/render_frame.h"
#include "support/settings_fixture.h"

namespace {

using namespace ship_load_fixture;

constexpr int kWidth = 160, kHeight = 120;

class ShipModeRenderTest : public ShipRender {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenShipScene(kWidth, kHeight)); }
};

TEST_F(ShipModeRenderTest, TheShipCoversTheViewsCentreAfterTheStartAndIsGoneAfterTheStop) {
  // One hull box, 4 wide, in a red texture.
  media::ModelFrame hull;
  hull.name = "Hull";
  hull.mesh = media::BoxMesh(4, 2, 6);
  WritePackedModel(1, media::DirectXFramesText({hull}));
  Basic(1, 1);
  File("spaceship_limb_texture_path.txt", {Picture("hull.png", Png(200, 40, 40))});
  File("spaceship_limb_normalmap_specmed_info.txt", {"1"});
  CameraMode = 0;
  eng::PositionCameraCur(0, 0, 0);
  eng::RotateCameraCur(0, 30, 0);
  const int cx = kWidth / 2, cy = kHeight / 2;
  EXPECT_EQ(testing_support::RenderFrame([] {}).At(cx, cy) & 0xFFFFFF, 0u) << "nothing before the start";

  StartSpaceshipMode();
  ASSERT_EQ(SpaceshipModeActive, 1);
  // The ship's own lighting comes with the ship step: here a light from the camera.
  eng::SetVector4(23, 0, 0, 1, 0);
  eng::SetEffectConstantVector(63000, "lightDir", 23);
  eng::SetEffectConstantFloat(63000, "specLevel", 0);
  const uint32_t centre = testing_support::RenderFrame([] {}).At(cx, cy);
  EXPECT_GT((centre >> 16) & 255, 100u) << std::hex << centre;
  EXPECT_GT(int((centre >> 16) & 255) - int((centre >> 8) & 255), 30) << "the hull's red, " << std::hex << centre;
  EXPECT_NEAR(eng::CameraAngleY(0), 210, 0.01) << "the camera turned round to the ship";

  StopSpaceshipMode();
  EXPECT_FALSE(eng::ObjectExists(ShipObject));
  EXPECT_EQ(testing_support::RenderFrame([] {}).At(cx, cy) & 0xFFFFFF, 0u) << "no ship after the stop";
}

}  // namespace
