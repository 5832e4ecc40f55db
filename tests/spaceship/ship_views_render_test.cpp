// The ship camera views drawn offscreen (Mesa llvmpipe) and read back with a two-limb ship:
// from the pilot's seat the green cockpit is hidden, from a hull camera at the same place it
// shows, and the orbital view keeps the ship in the centre.
#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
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

class ShipViewsRenderTest : public ShipRender {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenShipScene(kWidth, kHeight));
    CameraFarRange = 1000;
  }
  // The view key pressed in one flight step, the ship placed for it and the camera moved.
  static testing_support::Frame View(int key) {
    Key.KeyStates[key] = 0x80;
    HandleShipViewCommands();
    Key.KeyStates[key] = 0;
    HandleShipViewCommands();
    UpdateSpaceship();
    RunShipCamera();
    return testing_support::RenderFrame([] {});
  }
  static int GreenPixels(const testing_support::Frame& f) {
    int n = 0;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) {
        const uint32_t c = f.At(x, y);
        const int r = int((c >> 16) & 255), g = int((c >> 8) & 255);
        n += g > 60 && g - r > 30;
      }
    return n;
  }
};

TEST_F(ShipViewsRenderTest, ThePilotSeatHidesTheCockpitAHullCameraShowsItAndTheOrbitCentresTheShip) {
  // A red hull and a green cockpit on top of it.
  media::ModelFrame hull, cockpit;
  hull.name = "Hull";
  hull.mesh = media::BoxMesh(4, 2, 6);
  cockpit.name = "Cockpit";
  cockpit.y = 1.5f;
  cockpit.mesh = media::BoxMesh(1.5f, 1, 1.5f);
  WritePackedModel(1, media::DirectXFramesText({hull, cockpit}));
  Basic(2, 1);
  File("spaceship_limb_texture_path.txt",
       {Picture("hull.png", Png(200, 40, 40)), Picture("cockpit.png", Png(40, 200, 40))});
  File("spaceship_limb_normalmap_specmed_info.txt", {"1", "2"});
  // The cockpit is limb 2; the pilot (view 0) and hull camera B (view 4) sit at the same
  // place, 2 units behind the cockpit at its height; the orbital view has no offset.
  Lines cockpitFile(61, "0");
  cockpitFile[0] = "2";
  for (int view : {0, 4}) {
    cockpitFile[size_t(2 + 4 * view)] = "-1.5";  // down
    cockpitFile[size_t(4 + 4 * view)] = "-2";    // forward
  }
  File("spaceship_cockpit_info.txt", cockpitFile);
  CameraMode = 0;
  eng::PositionCameraCur(0, 0, 0);
  StartSpaceshipMode();
  ASSERT_EQ(SpaceshipModeActive, 1);
  ASSERT_EQ(ShipViewLimb, 2);
  // The ship's own lighting comes with the ship step: here a light from the camera.
  for (int effect = 63000; effect < 63010; ++effect) {
    if (!eng::EffectExists(effect)) continue;
    eng::SetVector4(23, 0, 0, 1, 0);
    eng::SetEffectConstantVector(effect, "lightDir", 23);
    eng::SetEffectConstantFloat(effect, "specLevel", 0);
  }

  const testing_support::Frame pilot = View('1');
  EXPECT_EQ(ShipCameraView, 0);
  EXPECT_EQ(GreenPixels(pilot), 0) << "the cockpit is hidden from the pilot's seat";
  int l, t, r, b;
  EXPECT_TRUE(pilot.Ink(l, t, r, b)) << "the hull shows below";

  const testing_support::Frame hullCamera = View('5');
  EXPECT_EQ(ShipCameraView, 4);
  EXPECT_GT(GreenPixels(hullCamera), 50) << "the cockpit shows from the hull camera";

  // The head-up display's cones and diamonds would add their ink to the ship's.
  ShipHudShown = 0;
  GaugeFade = 0;
  OrbitDistance = 40;
  OrbitAzimuth = 30;
  OrbitElevation = 200;
  const testing_support::Frame orbit = View('7');
  EXPECT_EQ(ShipCameraView, 6);
  ASSERT_TRUE(orbit.Ink(l, t, r, b));
  EXPECT_NEAR((l + r) / 2.0, kWidth / 2.0, 3) << l << ".." << r;
  EXPECT_NEAR((t + b) / 2.0, kHeight / 2.0, 3) << t << ".." << b;
}

}  // namespace
