// Saturn and its ring as the Solar System loader builds them from the built packs (skipped
// while the media build has not written them), drawn offscreen on llvmpipe: the planet lit,
// the ring's pixels only between its two radii.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "catalogue/catalogue.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "support/render_frame.h"
#include "support/temp_workdir.h"
#include "support/required.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 320, kHeight = 240;

TEST(SaturnRenderTest, SaturnIsLitAndItsRingLiesBetweenItsRadii) {
  testing_support::TempWorkdir dir;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  fs::path packs = fs::path(run ? run : "") / "dat0001";
  ORVEX_SKIP_UNLESS(run && fs::exists(packs / "dat13011.orv"), "no built Solar System packs");
  fs::create_directories("dat0001");
  for (const fs::directory_entry& e : fs::directory_iterator(packs))
    fs::create_symlink(e.path(), fs::path("dat0001") / e.path().filename());
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  CreateEngineRegisters();
  for (int r = 0; r < kSettingsRecordCount; ++r) std::snprintf(SettingsRecords[r], 6, "%s\n", DefaultSettingsRecords[r]);
  AsteroidsOn = 0;
  LoadStartupData();
  InitOrbitalElements();
  LoadPlanets();
  LoadSolarSystem();

  // Saturn and its ring 1500 units ahead, the ring turned face-on to the camera.
  const int saturn = SolarPlanetObject[6], ring = SaturnRingObject;
  const float distance = 1500;
  for (int o : {saturn, ring}) {
    eng::PositionObject(o, 0, 0, distance);
    eng::SetObjectRotationXyz(o);
    eng::RotateObject(o, -90, 0, 0);
    eng::ShowObject(o);
    eng::IncludeObject(o);
  }
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 0, 0, 0);
  eng::SetCameraFov(0, 55);
  eng::SetCameraRange(0, 1, 100000);
  testing_support::Frame f = testing_support::RenderFrame([] {});

  // The ring's radii on the screen: mesh radius x scale / distance x focal length in pixels.
  float scale = plat::Object(ring)->sx / 100;
  double focal = (kHeight / 2.0) / std::tan(55.0 / 2 * std::numbers::pi / 180);
  double planetPx = eng::ObjectSizeX(saturn, 1) / 2 / distance * focal;
  double innerPx = 61.815 * scale / distance * focal, outerPx = 116.47 * scale / distance * focal;
  ASSERT_GT(outerPx, innerPx + 10);
  ASSERT_LT(outerPx, kHeight / 2.0);

  // The planet's centre is lit.
  EXPECT_NE(f.At(kWidth / 2, kHeight / 2), 0u);
  int ringPixels = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (f.At(x, y) == 0) continue;
      double r = std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0);
      if (r <= planetPx + 1) continue;  // the planet's disc
      if (r >= innerPx - 1.5 && r <= outerPx + 1.5)
        ++ringPixels;
      else
        ++outside;
    }
  // The ring's picture is alpha-tested at 60 percent alpha: its denser bands show.
  EXPECT_GT(ringPixels, 300);
  EXPECT_EQ(outside, 0);
  plat::Shutdown();
}

}  // namespace
