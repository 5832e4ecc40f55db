// The steered ship drawn offscreen (Mesa llvmpipe) and read back through the spaceship frame:
// Left held turns the ship's silhouette about its vertical axis where it stands, and with the
// mouse on the camera Left carries the camera round the ship, which stays in the centre while
// the stars behind it move.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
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
constexpr int kFirstStar = 7001, kStars = 4;

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1, count = 0;
  double CentreX() const { return (left + right) / 2.0; }
  double CentreY() const { return (top + bottom) / 2.0; }
  int Width() const { return right - left + 1; }
};

// The hull's red pixels (not the orange sky lines), or the stars' green ones.
Box PixelsOf(const testing_support::Frame& f, bool hull) {
  Box b{kWidth, kHeight, -1, -1, 0};
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const uint32_t c = f.At(x, y);
      const int r = int(c >> 16) & 255, g = int(c >> 8) & 255;
      if (hull ? (r > 80 && 2 * g < r) : (g > 100 && r < 60)) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
        ++b.count;
      }
    }
  return b;
}

class ShipSteeringRenderTest : public ShipRender {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenShipScene(kWidth, kHeight));
    // A hull box 4 wide, 2 high and 6 long, in red.
    media::ModelFrame hull;
    hull.name = "Hull";
    hull.mesh = media::BoxMesh(4, 2, 6);
    WritePackedModel(1, media::DirectXFramesText({hull}));
    // Every thruster group has an engine: the steering can turn the ship.
    File("spaceship_basic_info.txt", FileOf(14, {{1, "2"}, {2, "2"}, {4, "1"}, {5, "1"}, {6, "1"}, {7, "1"}, {8, "1"},
                                                 {9, "1"}, {13, "1"}, {14, "1"}}));
    File("spaceship_limb_texture_path.txt", {Picture("hull.png", Png(200, 40, 40))});
    File("spaceship_limb_normalmap_specmed_info.txt", {"1"});
    CameraMode = 0;
    eng::PositionCameraCur(0, 0, 0);
    StartSpaceshipMode();
    ASSERT_EQ(SpaceshipModeActive, 1);
    eng::SetEffectConstantFloat(63000, "specLevel", 0);
    MenuBarShown = 0;
    NoticeMessage = {};  // its red text is no hull
    // Far enough for the whole hull to show.
    OrbitDistance = OrbitDistanceGoal = 30;
    eng::SetCameraRangeCur(0.5f, 1000);
    Frame();
  }
  void TearDown() override { plat::test::MutableInput().diKeys[plat::dik::kLeft] = false; }
  // One pass of the frame loop 100 ms on: the spaceship frame, then the picture.
  testing_support::Frame Frame() {
    FrameTime += 100;
    RunSpaceshipFrame();
    // The scene has no star to light the ship: here a white light from the camera, wherever
    // it went.
    const Vector3d s = ShipPosition;
    const double len = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    if (len > 0) eng::SetVector4(23, float(s.x / len), float(s.y / len), float(s.z / len), 0);
    eng::SetEffectConstantVector(63000, "lightDir", 23);
    eng::SetVector4(23, 1, 1, 1, 0);
    eng::SetEffectConstantVector(63000, "lightColor", 23);
    return testing_support::RenderFrame([] {});
  }
  // Green boxes far behind the ship, unlit, about the line of sight.
  void PlaceStars() {
    const Vector3d s = ShipPosition;
    const double len = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    ASSERT_GT(len, 0);
    const double ux = s.x / len, uy = s.y / len, uz = s.z / len;
    // A sideways axis across the line of sight, and the up axis.
    const double sx = uz, sz = -ux;
    for (int i = 0; i < kStars; ++i) {
      const int object = kFirstStar + i;
      eng::MakeObjectBox(object, 3, 3, 3);
      eng::SetObjectLight(object, 0);
      eng::ColorObject(object, 0xFF00FF00);
      eng::SetObjectEmissive(object, 0xFF00FF00);
      const double side = (i % 2 ? 1 : -1) * 12.0, up = (i < 2 ? 1 : -1) * 7.0;
      eng::PositionObject(object, float(ux * 45 + sx * side), float(uy * 45 + up), float(uz * 45 + sz * side));
    }
  }
};

}  // namespace

TEST_F(ShipSteeringRenderTest, LeftHeldTurnsTheShipsSilhouetteAboutItsVerticalAxisWhereItStands) {
  ASSERT_EQ(ShipMouseCamera, 1) << "the mouse steers the ship after the start";
  const testing_support::Frame ff = Frame();
  const Box first = PixelsOf(ff, true);
  ASSERT_GT(first.count, 50);
  plat::test::MutableInput().diKeys[plat::dik::kLeft] = true;
  int widest = first.Width(), narrowest = first.Width();
  for (int i = 0; i < 30; ++i) {
    const Box b = PixelsOf(Frame(), true);
    ASSERT_GT(b.count, 20) << "frame " << i;
    EXPECT_NEAR(b.CentreX(), kWidth / 2.0, 8) << "frame " << i;
    EXPECT_NEAR(b.CentreY(), kHeight / 2.0, 8) << "frame " << i;
    widest = std::max(widest, b.Width());
    narrowest = std::min(narrowest, b.Width());
  }
  EXPECT_GT(widest - narrowest, 4) << "the silhouette changed as the ship turned";
  EXPECT_GT(ShipYawRate, 0) << "a left turn";
  EXPECT_EQ(ShipPitchRate, 0);
}

TEST_F(ShipSteeringRenderTest, LeftWithTheMouseOnTheCameraKeepsTheShipCentredWhileTheStarsMove) {
  ShipMouseCamera = 0;
  PlaceStars();
  const testing_support::Frame before = Frame();
  const Box stars0 = PixelsOf(before, false), ship0 = PixelsOf(before, true);
  ASSERT_GT(stars0.count, 8);
  ASSERT_GT(ship0.count, 50);
  plat::test::MutableInput().diKeys[plat::dik::kLeft] = true;
  double moved = 0;
  for (int i = 0; i < 30; ++i) {
    const testing_support::Frame f = Frame();
    const Box ship = PixelsOf(f, true), stars = PixelsOf(f, false);
    ASSERT_GT(ship.count, 20) << "frame " << i;
    EXPECT_NEAR(ship.CentreX(), kWidth / 2.0, 8) << "frame " << i;
    EXPECT_NEAR(ship.CentreY(), kHeight / 2.0, 8) << "frame " << i;
    if (stars.count > 0) moved = std::max(moved, std::fabs(stars.CentreX() - stars0.CentreX()));
    else moved = kWidth;  // carried out of the view
  }
  EXPECT_GT(moved, 10) << "the stars slid across";
  EXPECT_EQ(ShipYawRate, 0) << "the ship itself did not turn";
}
