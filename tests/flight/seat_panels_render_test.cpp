// The scientific officer's and the navigator's panels drawn offscreen at 1280 x 720 (Mesa
// llvmpipe) and read back: the three blocks' text at the bottom of the view, and the
// constellation block lifted by the menu bar.
#include <gtest/gtest.h>

#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/render_frame.h"

namespace {

using testing_support::Frame;
using testing_support::RenderFrame;

constexpr int kWidth = 1280, kHeight = 720;

class SeatPanelsRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    Direct3DDevice = eng::GetDirect3DDevice();
    CreateScreenFont(12, 10, 1);
    ASSERT_NE(ScreenFonts[12].font, nullptr);
    plat::hooks::numberSeparators = [] { return plat::hooks::NumberSeparators{".", ","}; };
    ReadLocaleFormat();
    BuildCatalogueTexts();
    BuildMessageTexts();
    ViewWidth = kWidth, ViewHeight = kHeight, ViewCentreX = kWidth / 2, ViewCentreY = kHeight / 2;
    GuiButtonSize = 48;
    HudLineHeight = 12;
    HudLineHeightTight = 12;
    SpaceshipModeActive = 1;
    SceneScale = 1;
    // A star of the catalogue as the ship's target and as the nearest object.
    std::snprintf(StarNameMain[5], sizeof StarNameMain[5], "%s", "Fixture Star");
    StarCatalog.distance[5] = 12.5f;
    ShipTargetKind = kTargetStar, ShipTargetIndex = 5;
    NearestObject = {kTargetStar, 5, 1, 1};
    EnteredSystemStar = 0;
    PlanetDistanceSq[123] = 1;
    DayNumber = 10, ShipMissionStartDay = 0;
  }
  void TearDown() override { plat::Shutdown(); }
};

// Ink of the data colour (blue above red and green) inside the rectangle.
bool BlueInk(const Frame& f, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const uint32_t p = f.At(x, y);
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (b > 60 && b > r + 20 && b > g + 20) return true;
    }
  return false;
}

// The lowest row with ink of any colour within the columns.
int LowestInk(const Frame& f, int left, int right) {
  for (int y = f.height - 1; y >= 0; --y)
    for (int x = left; x < right; ++x)
      if (f.At(x, y)) return y;
  return -1;
}

}  // namespace

TEST_F(SeatPanelsRenderTest, TheScientistsThreeBlocksStandAtTheBottomOfTheView) {
  ShipCameraView = 2;
  LayoutTargetPanel();
  ASSERT_EQ(HudPanelsStale[2], 0);
  const Frame f = RenderFrame([] { DrawShipTargetPanel(); });
  const int cx = kWidth / 2, half = kHeight / 2;
  EXPECT_TRUE(BlueInk(f, 0, half, cx - 200, kHeight)) << "the nearest object's panel on the left";
  EXPECT_TRUE(BlueInk(f, cx - 120, half, cx + 120, kHeight)) << "distance and mission time in the middle";
  EXPECT_TRUE(BlueInk(f, cx + 200, half, kWidth, kHeight)) << "the target's panel on the right";
  int left, top, right, bottom;
  ASSERT_TRUE(f.Ink(left, top, right, bottom));
  EXPECT_GE(top, TargetPanelAnchor.y - 3 * 12 - 12) << "nothing above the blocks' titles";
  // Stale: nothing at all.
  HudPanelsStale[2] = 1;
  ShipViewYaw[2] = 5;
  EXPECT_FALSE(RenderFrame([] { DrawShipTargetPanel(); }).Ink(left, top, right, bottom));
}

TEST_F(SeatPanelsRenderTest, TheConstellationBlockStands60PixelsHigherWithTheMenuBar) {
  ShipCameraView = 1;
  HudPanelsStale[1] = 0;
  NavPanelLeftAnchor = {300, 480};
  NavPanelRightAnchor = {kWidth - 300, 480};
  std::snprintf(NearestObjectConstellation, sizeof NearestObjectConstellation, "%s", "Orion");
  const int cx = kWidth / 2;
  MenuBarShown = 0;
  const Frame without = RenderFrame([] { DrawNavDisplayPanel(); });
  MenuBarShown = 1;
  const Frame with = RenderFrame([] { DrawNavDisplayPanel(); });
  const int low = LowestInk(without, cx - 150, cx + 150), high = LowestInk(with, cx - 150, cx + 150);
  ASSERT_GT(low, kHeight - 60);
  EXPECT_EQ(low - high, 60);
  EXPECT_TRUE(BlueInk(with, 150, 440, 450, 600)) << "the target block";
  EXPECT_TRUE(BlueInk(with, kWidth - 450, 440, kWidth - 150, 600)) << "the nearest-object block";
}
