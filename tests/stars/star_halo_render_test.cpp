// Halos drawn offscreen on the built pictures (skipped while the media build has not written
// them): a bright star's halo is brightest at its point and fades to its rim, and a star of
// magnitude 0 lights more of the screen than one of magnitude 3.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/built_star_effects.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

class StarHaloRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::CopyBuiltStarEffects(), "the run folder has no star effect packs");
    ASSERT_TRUE(testing_support::OpenSkyWindow(kWidth, kHeight));
    eng::SetCameraFov(0, 55);
    eng::GetProjectionMatrix(3);
    CameraFov = 55;
    StartupPhase = 0;
    DisplayAspect = float(kWidth) / kHeight;
    SetLensFlareElements();
    LoadStarEffects();
    std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "lotx\n");
    LoadStarTextures();
    ResetEffectPools();
    StarFlaresOn = 1;
    FlareEffectsOff = 0;
    ComplexFlaresOn = 0;
    RealStarColours = 0;
  }
  void TearDown() override {
    if (plat::Initialised()) plat::Shutdown();
  }
  testing_support::Frame Draw() {
    return testing_support::RenderFrame([] {
      ClearPlottedPixels();
      BrightestObject.magnitude = 99;
      UpdateStarField();
    });
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(StarHaloRenderTest, AHaloFadesFromItsPointToItsRim) {
  // Magnitude 0 at 10 parsecs: f = 7.5 / 2.5 x 0.4 = 1.2.
  testing_support::PlaceStar(5, 160.5, 120.5, 1.2, 255, 255, 255);
  StarCatalog.colourClass[5] = 3;
  Draw();
  testing_support::Frame f = Draw();
  ASSERT_GE(StarHaloSlot[5], 0);
  const int centre = testing_support::ColourSum(f.At(160, 120));
  EXPECT_GT(centre, 400);
  // Brightness falls outwards along a row, and is gone well before the box's edge.
  int previous = centre;
  for (int r = 3; r <= 15; r += 3) {
    int here = testing_support::ColourSum(f.At(160 + r, 120));
    EXPECT_LE(here, previous + 8) << r;
    previous = here;
  }
  EXPECT_LT(testing_support::ColourSum(f.At(160 + 15, 120)), centre / 3);
  EXPECT_LT(testing_support::ColourSum(f.At(160 + 40, 120)), 20);
}

TEST_F(StarHaloRenderTest, MagnitudeZeroLightsMorePixelsThanMagnitudeThree) {
  testing_support::PlaceStar(5, 80.5, 120.5, 1.2, 255, 255, 255);               // m 0
  testing_support::PlaceStar(6, 240.5, 120.5, (7.5 - 3) / 2.5 * 0.4, 255, 255, 255);  // m 3
  StarCatalog.colourClass[5] = StarCatalog.colourClass[6] = 3;
  // A new halo at most every second pass but for the brightest stars.
  for (int pass = 0; pass < 3; ++pass) Draw();
  testing_support::Frame f = Draw();
  ASSERT_GE(StarHaloSlot[5], 0);
  ASSERT_GE(StarHaloSlot[6], 0);
  const int bright = testing_support::LitPixels(f, 80, 120), faint = testing_support::LitPixels(f, 240, 120);
  EXPECT_GT(bright, faint);
  std::printf("lit pixels: magnitude 0 %d, magnitude 3 %d\n", bright, faint);
  EXPECT_GT(faint, 0);
}
