// A nebula of the built packs (skipped while the media build has not written them), put by the
// nebula pass at about 300 pixels and drawn offscreen on llvmpipe with its sharp picture and
// depth-of-field effects: it lights its disc, and nothing beyond its rim.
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

TEST(NebulaRenderTest, ANebulaLightsItsDiscAndNothingBeyondItsRim) {
  testing_support::TempWorkdir dir;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  ORVEX_SKIP_UNLESS(run && fs::exists(fs::path(run) / "dat0001/dat00723.orv"), "no built nebula packs");
  ASSERT_TRUE(testing_support::LinkRunPacks());
  ASSERT_TRUE(testing_support::OpenRenderWindow(kSize, kSize));
  CreateEngineRegisters();
  for (int r = 0; r < kSettingsRecordCount; ++r) std::snprintf(SettingsRecords[r], 6, "%s\n", DefaultSettingsRecords[r]);
  EngineStatistic = eng::StatisticValue(eng::kStatisticPixelShaderVersion);
  ASSERT_GE(EngineStatistic, 2.0f);
  TextureQualityMedium = 1;
  ObjectSteps[2] = 1;
  LoadNebulae();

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
  // The Orion Nebula ahead at 300 pixels by the pass's measure, every other nebula behind.
  const int n = 0;
  const double radius = double(NebulaModelExtent[n]) * NebulaWork.sizeScale[n];
  const double distance = kSize * radius * 57.3 / (55 * 300.0);
  for (int m = 0; m < kNebulaCount; ++m) {
    NebulaCatalog.x[m] = NebulaCatalog.y[m] = 0;
    NebulaCatalog.z[m] = m == n ? distance : -1e15;
  }
  DrawNebulae();
  ASSERT_TRUE(NebulaDraw.large[n]);
  ASSERT_TRUE(NebulaDraw.dofApplied[n]);
  ASSERT_EQ(NebulaDraw.textureLevel[n], 1);
  testing_support::Frame f = testing_support::RenderFrame([] {});
  ASSERT_EQ(f.width, kSize);

  // R on the screen: the radius over the distance times the focal length in pixels.
  const double focal = (kSize / 2.0) / std::tan(55.0 / 2 * std::numbers::pi / 180);
  const double rimPx = radius / distance * focal;
  ASSERT_LT(1.3 * rimPx, kSize / 2.0);
  long inside = 0, disc = 0, beyond = 0;
  double farthest = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const double r = std::hypot(x + 0.5 - kSize / 2.0, y + 0.5 - kSize / 2.0) / rimPx;
      const uint32_t p = f.At(x, y);
      const bool lit = ((p >> 16) & 0xFF) > 8 || ((p >> 8) & 0xFF) > 8 || (p & 0xFF) > 8;
      if (r <= 1.1) ++disc;
      if (lit && r <= 1.1) ++inside;
      if (lit && r > 1.3) ++beyond;
      if (lit) farthest = std::max(farthest, r);
    }
  EXPECT_GT(double(inside) / double(disc), 0.3) << "of the disc lit";
  EXPECT_EQ(beyond, 0) << "lit as far out as " << farthest << " R";
  plat::Shutdown();
}

}  // namespace
