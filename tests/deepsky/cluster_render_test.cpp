// Star clusters of the built packs (skipped while the media build has not written them), an
// open one and a globular one in its photograph, each put by the cluster pass at about 400
// pixels and drawn offscreen on llvmpipe with all its layers: each lights star points within
// its extent, and nothing beyond 1.2 times it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "core/core.h"
#include "core/services/default_settings.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/temp_workdir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSize = 800;

TEST(ClusterRenderTest, AClusterLightsStarsWithinItsExtentAndNothingBeyond) {
  testing_support::TempWorkdir dir;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  ORVEX_SKIP_UNLESS(run && fs::exists(fs::path(run) / "dat0001/dat0073.orv"), "no built star-cluster packs");
  ASSERT_TRUE(testing_support::LinkRunPacks());
  ASSERT_TRUE(testing_support::OpenRenderWindow(kSize, kSize));
  CreateEngineRegisters();
  for (int r = 0; r < kSettingsRecordCount; ++r) std::snprintf(SettingsRecords[r], 6, "%s\n", DefaultSettingsRecords[r]);
  EngineStatistic = eng::StatisticValue(eng::kStatisticPixelShaderVersion);
  ObjectSteps[1] = 1;
  LoadClusters();
  HideAllClusters();

  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 0, 0, 0);
  eng::SetCameraFov(0, 55);
  eng::SetCameraRange(0, 1, 1e13f);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  eng::SetVector3(8, 0, 0, -1);
  ViewWidth = ViewHeight = kSize;
  CameraFov = 55;
  SceneScale = 1;
  // Row 1, an open cluster, and row 0, a globular one in its photograph, ahead at 400 pixels
  // across; every other cluster behind.
  const struct {
    int row;
    bool own;
  } cases[] = {{1, false}, {0, true}};
  for (const auto& c : cases) {
    const int n = c.row;
    SCOPED_TRACE(n);
    ASSERT_EQ(ClusterDraw.ownTexture[n], c.own ? 1 : 0);
    const double radius = double(ClusterModelExtent[n]) * ClusterWork.sizeScale[n];
    // The pass measures an own-texture cluster by its radius, any other by its diameter.
    const double measure = c.own ? 200 : 400;
    const double distance = kSize * (c.own ? 1 : 2) * radius * 57.3 / (55 * measure);
    for (int m = 0; m < kClusterCount; ++m) {
      ClusterCatalog.x[m] = ClusterCatalog.y[m] = 0;
      ClusterCatalog.z[m] = m == n ? distance : -1e15;
    }
    for (int k = 0; k < 10; ++k) DrawClusters();  // the fade settles
    ASSERT_NEAR(ClusterDraw.screenSize[n], measure, 1);
    testing_support::Frame f = testing_support::RenderFrame([] {});
    ASSERT_EQ(f.width, kSize);

    const double focal = (kSize / 2.0) / std::tan(55.0 / 2 * std::numbers::pi / 180);
    const double extentPx = radius / distance * focal;
    ASSERT_LT(1.2 * extentPx, kSize / 2.0);
    long inside = 0, beyond = 0;
    double farthest = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const double r = std::hypot(x + 0.5 - kSize / 2.0, y + 0.5 - kSize / 2.0) / extentPx;
        const uint32_t p = f.At(x, y);
        const bool lit = ((p >> 16) & 0xFF) > 24 || ((p >> 8) & 0xFF) > 24 || (p & 0xFF) > 24;
        if (lit && r <= 1.0) ++inside;
        if (lit && r > 1.2) ++beyond;
        if (lit) farthest = std::max(farthest, r);
      }
    EXPECT_GT(inside, 200) << "star points lit within the extent";
    EXPECT_EQ(beyond, 0) << "lit as far out as " << farthest << " of the extent";
  }
  plat::Shutdown();
}

}  // namespace
