// The built far galaxies (skipped while the media build has not written them) drawn alone
// offscreen on llvmpipe 20000 light years from the Sun: every point the pass put on the screen
// is one lit pixel of the frame, and no other pixel is lit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
#include <filesystem>
#include <set>
#include <utility>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "overlay/overlay.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/temp_workdir.h"
#include "tests/stars/star_field_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

constexpr int kWidth = 640, kHeight = 480;

TEST(FarGalaxiesRenderTest, EveryPointOnTheScreenIsOneLitPixel) {
  TempWorkdir dir;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  ORVEX_SKIP_UNLESS(run && fs::exists(fs::path(run) / "dat0001/dat00687.orv"), "no built far-galaxy pack");
  ASSERT_TRUE(LinkRunPacks());
  ASSERT_TRUE(OpenSkyWindow(kWidth, kHeight));
  DegToRad = std::numbers::pi / 180;
  LoadFarGalaxies();
  ASSERT_EQ(FarGalaxyPointsRead, kFarGalaxyCount);
  // Looking up out of the Milky Way's band, the Sun 20000 light years away.
  eng::RotateCamera(0, -60, 30, 0);
  eng::GetViewMatrix(4);
  eng::SetVector3(8, -eng::CameraLookX(0), -eng::CameraLookY(0), -eng::CameraLookZ(0));
  StarDistanceSq[0] = (20000.0 * 63240) * (20000.0 * 63240);
  StarPointThreshold = 1;
  BrightnessCompensation = 1;
  InsideAtmosphereFactor = 0;
  ClearPlottedPixels();
  MarkerPixels.count = 0;
  DrawFarGalaxies();
  EXPECT_EQ(FarGalaxyDrawCount, kFarGalaxyCount);
  std::set<std::pair<int, int>> points;
  for (int k = 0; k < MarkerPixels.count; ++k) points.insert({MarkerPixels.x[k], MarkerPixels.y[k]});
  ASSERT_GT(points.size(), 100u);
  const Frame f = RenderFrame([] {});
  ASSERT_EQ(f.width, kWidth);
  std::set<std::pair<int, int>> lit;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (f.At(x, y)) lit.insert({x, y});
  EXPECT_EQ(lit, points);
}

}  // namespace
