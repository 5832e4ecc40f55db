// Andromeda from the built packs (skipped while the media build has not written them), put by
// the galaxy pass at about 300 pixels and drawn offscreen on llvmpipe with its layers: it
// lights pixels within the ellipse its tilted disc projects to, and few beyond it. The Milky
// Way's side view round the camera adds nothing to the frame at an ambient of minus its
// diffuse, which is why the galaxy pass may leave it out then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/core.h"
#include "core/services/default_settings.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/galaxies.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "stars/star_projection.h"
#include "stars/state.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/temp_workdir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSize = 800;

// Even-odd test of a point against a polygon.
bool Inside(const std::vector<ScreenPoint>& poly, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const double xi = poly[i].x, yi = poly[i].y, xj = poly[j].x, yj = poly[j].y;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

TEST(GalaxyRenderTest, AndromedaLightsItsProjectedEllipseAndLittleBeyond) {
  testing_support::TempWorkdir dir;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  ORVEX_SKIP_UNLESS(run && fs::exists(fs::path(run) / "dat0001/dat00688.orv"), "no built galaxy packs");
  ASSERT_TRUE(testing_support::LinkRunPacks());
  ASSERT_TRUE(testing_support::OpenRenderWindow(kSize, kSize));
  CreateEngineRegisters();
  for (int r = 0; r < kSettingsRecordCount; ++r) std::snprintf(SettingsRecords[r], 6, "%s\n", DefaultSettingsRecords[r]);
  EngineStatistic = eng::StatisticValue(eng::kStatisticPixelShaderVersion);
  LoadGalaxies();
  HideAllGalaxies();
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 0, 0, 0);
  eng::SetCameraFov(0, 55);
  eng::SetCameraRange(0, 1, 1e15f);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  eng::SetVector3(8, 0, 0, -1);
  ViewWidth = ViewHeight = kSize;
  CameraFov = 55;
  SceneScale = 1;
  StarDistanceSq[0] = 1e30;
  const int g = 0;
  const double radius = double(GalaxyModelExtent[g]) * GalaxyWork.sizeScale[g];
  const double distance = kSize * 2 * radius * 57.3 / (55 * 300.0);
  for (int m = 0; m < kGalaxyCount; ++m) {
    GalaxyCatalog.x[m] = GalaxyCatalog.y[m] = 0;
    GalaxyCatalog.z[m] = m == g ? distance : -1e15;
  }
  for (int k = 0; k < 60; ++k) UpdateGalaxies();  // the fade settles
  ASSERT_NEAR(GalaxyDraw.screenSize[g], 300, 1);
  testing_support::Frame f = testing_support::RenderFrame([] {});
  ASSERT_EQ(f.width, kSize);

  // The rim of the widest layer (138 percent of the model) turned as the main object is.
  const plat::ObjectState* main = plat::Object(GalaxyObjects.Number(g));
  ASSERT_NE(main, nullptr);
  const StarProjectionFrame frame = BeginStarProjection();
  auto rim = [&](double scale) {
    std::vector<ScreenPoint> poly;
    for (int a = 0; a < 72; ++a) {
      const double t = a * 2 * std::numbers::pi / 72;
      const plat::Vec3 local{float(std::cos(t) * scale * radius), float(std::sin(t) * scale * radius), 0};
      const plat::Vec3 turned = plat::TransformCoord(local, main->rotation);
      poly.push_back(ProjectScenePoint(frame, turned.x, turned.y, turned.z + float(distance)));
    }
    return poly;
  };
  const std::vector<ScreenPoint> ellipse = rim(1.38), wide = rim(1.6);
  long inside = 0, beyond = 0, lit = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const uint32_t p = f.At(x, y);
      if (!(((p >> 16) & 0xFF) > 24 || ((p >> 8) & 0xFF) > 24 || (p & 0xFF) > 24)) continue;
      ++lit;
      if (Inside(ellipse, x + 0.5, y + 0.5)) ++inside;
      if (!Inside(wide, x + 0.5, y + 0.5)) ++beyond;
    }
  EXPECT_GT(inside, 2000) << "pixels lit within the disc's ellipse";
  EXPECT_LT(beyond, lit / 50 + 1) << "of " << lit << " lit pixels";
  plat::Shutdown();
}

TEST(GalaxyRenderTest, TheSideViewAddsNothingAtAnAmbientOfMinusItsDiffuse) {
  testing_support::TempWorkdir dir;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  ORVEX_SKIP_UNLESS(run && fs::exists(fs::path(run) / "dat0001/dat00688.orv"), "no built galaxy packs");
  ASSERT_TRUE(testing_support::LinkRunPacks());
  constexpr int kSide = 256;
  ASSERT_TRUE(testing_support::OpenRenderWindow(kSide, kSide));
  CreateEngineRegisters();
  for (int r = 0; r < kSettingsRecordCount; ++r) std::snprintf(SettingsRecords[r], 6, "%s\n", DefaultSettingsRecords[r]);
  EngineStatistic = eng::StatisticValue(eng::kStatisticPixelShaderVersion);
  LoadGalaxies();
  HideAllGalaxies();
  ASSERT_TRUE(eng::EffectExists(MilkyWaySideViewEffect));
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 60, 90, 0);  // towards a part of the band its sphere keeps
  eng::SetCameraFov(0, 55);
  eng::SetCameraRange(0, 1, 1e15f);
  eng::ColorBackdropCam(0, 0x405060);  // what the band adds shows over a grey, not only over black
  // Its brightest picture: every texel white, so no picture can add more.
  plat::ImageState* picture = plat::Image(kSideViewImage);
  ASSERT_TRUE(picture && picture->data);
  std::fill(picture->data->pixels.begin(), picture->data->pixels.end(), 0xFFFFFFFFu);
  picture->data->MarkAllDirty();
  eng::SetVector4(kSideViewDiffuse, 1, 1, 1, 1);
  eng::SetEffectConstantVector(MilkyWaySideViewEffect, "mtrlDiffuse", kSideViewDiffuse);
  auto frame = [&](bool shown, float ambient) {
    if (shown) eng::ShowObject(MilkyWaySideViewObject);
    else
      eng::HideObject(MilkyWaySideViewObject);
    eng::SetVector4(kSideViewAmbient, ambient, ambient, ambient, 1);
    eng::SetEffectConstantVector(MilkyWaySideViewEffect, "mtrlAmbient", kSideViewAmbient);
    return testing_support::RenderFrame([] {}).pixels;
  };
  const std::vector<uint32_t> none = frame(false, 0);
  EXPECT_EQ(frame(true, -1.0f), none);
  EXPECT_EQ(frame(true, -1.5f), none);
  // Just above it the white picture lights the view.
  const std::vector<uint32_t> above = frame(true, -0.9f);
  long changed = 0;
  for (size_t i = 0; i < none.size(); ++i) changed += (above[i] & 0xFFFFFF) != (none[i] & 0xFFFFFF);
  EXPECT_GT(changed, long(none.size()) / 2);
  plat::Shutdown();
}

}  // namespace
