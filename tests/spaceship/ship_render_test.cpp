// The ship's materials drawn offscreen (Mesa llvmpipe) and read back, lit by a test light:
// the hull in its texture's colour, the translucent canopy over it at the ghost alpha, the
// exhaust in its ramp's first colour, and a light map glowing only on the dark side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "media/lib/ship_media.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/lights.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "ship_load_fixture.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "support/render_frame.h"

namespace {

using namespace ship_load_fixture;
using testing_support::Frame;

constexpr int kWidth = 160, kHeight = 120;

struct Rgb8 {
  int r, g, b;
};
Rgb8 Split(uint32_t c) { return {int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255)}; }

void ExpectColour(uint32_t pixel, Rgb8 want, int tolerance, const char* what) {
  Rgb8 got = Split(pixel);
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

class ShipRenderTest : public ShipLoad {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    plat::test::ClearMessageBoxes();
    WriteShipPacks();
    ship_fixture::NameShip(dir_, "T");
    eng::SetCameraAspectCur(float(kWidth) / kHeight);
    eng::SetCameraRangeCur(0.5f, 1000);
    eng::SetAmbientLight(0);
    eng::HideLight(0);
  }
};

TEST_F(ShipRenderTest, MaterialsShowTheirMapsRampsAndTranslucency) {
  // Limbs 1 hull, 2 canopy (one sheet, in front of the hull once the load turns the model),
  // 3 engine, 4 a panel with a light map; all face the camera.
  std::vector<media::ModelFrame> frames;
  const struct {
    const char* name;
    float z, w, h;
  } parts[4] = {{"Hull", 0, 3, 2}, {"Canopy", 1, 1, 1}, {"Engine", 0, 3, 2}, {"Panel", 0, 3, 2}};
  for (const auto& p : parts) {
    media::ModelFrame f;
    f.name = p.name;
    f.z = p.z;
    f.mesh = media::BoxMesh(p.w, p.h, 0.2f);
    frames.push_back(f);
  }
  // Both sides of a translucent box would blend: the canopy is a single sheet facing the camera.
  frames[1].mesh = {{{-0.5f, -0.5f, 0, 0, 0, 1, 0, 1}, {0.5f, -0.5f, 0, 0, 0, 1, 1, 1}, {0.5f, 0.5f, 0, 0, 0, 1, 1, 0},
                     {-0.5f, 0.5f, 0, 0, 0, 1, 0, 0}},
                    {0, 1, 2, 0, 2, 3}};
  WritePackedModel(1, media::DirectXFramesText(frames));
  Basic(4, 1);
  const std::string hull = Picture("hull.png", Png(200, 100, 50)), canopy = Picture("canopy.png", Png(0, 0, 200)),
                    grey = Picture("grey.png", Png(60, 60, 60)), glow = Picture("glow.png", Png(250, 250, 0)),
                    ramp = Picture("ramp.png", Png(255, 230, 170));
  File("spaceship_limb_texture_path.txt", {hull, canopy, grey, grey});
  File("spaceship_limb_lightmap_texture_path.txt", {"", "", "", glow});
  File("spaceship_limb_normalmap_specmed_info.txt", {"1"});
  File("spaceship_limb_normalmap_specnul_info.txt", {"4"});
  Ghosted({2});
  File("spaceship_engine_info.txt", FileOf(6, {{1, "3"}}));
  File("spaceship_engine_exhaust_color_ramp_path.txt", {ramp});
  LoadSpaceship();
  ASSERT_EQ(SpaceshipDefinition.LimbCount, 5) << "the canopy moved to limb 5";
  eng::RotateObject(ShipObject, 0, 0, 0);
  eng::PositionObject(ShipObject, 0, 0, 8);
  for (int g : {550300, 550301}) eng::HideObject(g);
  // Without highlights the lit colour is the texture's; the light comes from the camera.
  auto light = [](float z) {
    eng::SetVector4(23, 0, 0, z, 0);
    for (int e : {63000, 63005, 63230}) {
      eng::SetEffectConstantVector(e, "lightDir", 23);
      eng::SetEffectConstantFloat(e, "specLevel", 0);
    }
  };
  auto only = [](std::initializer_list<int> shown) {
    for (int k = 1; k <= 5; ++k) eng::HideLimb(ShipObject, k);
    for (int k : shown) eng::ShowLimb(ShipObject, k);
  };
  const int cx = kWidth / 2, cy = kHeight / 2;
  light(1);
  only({1});
  ExpectColour(testing_support::RenderFrame([] {}).At(cx, cy), {200, 100, 50}, 3, "hull");
  only({1, 5});
  ExpectColour(testing_support::RenderFrame([] {}).At(cx, cy), {100, 50, 125}, 4, "canopy over the hull at 0.5");
  only({3});
  ExpectColour(testing_support::RenderFrame([] {}).At(cx, cy), {255, 230, 170}, 3, "exhaust");
  only({4});
  ExpectColour(testing_support::RenderFrame([] {}).At(cx, cy), {60, 60, 60}, 3, "light map on the lit side");
  light(-1);
  ExpectColour(testing_support::RenderFrame([] {}).At(cx, cy), {250, 250, 0}, 3, "light map on the dark side");
}

}  // namespace
