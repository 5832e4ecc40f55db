// The real sky with halos, drawn offscreen from the Sun on the built packs (skipped while the
// media build has not written them): facing Orion, Betelgeuse and Rigel light five times as
// many pixels as each of two of its stars fainter than magnitude 4.5.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/built_star_effects.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/temp_workdir.h"

#include "catalogue/built_star_packs.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

class RealSkyHaloRenderTest : public ::testing::Test {
 protected:
  // The loaded sky from the Sun, facing Orion's belt, with halos and glows.
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::StartOnBuiltStarPacks() && testing_support::CopyBuiltStarEffects(),
                      "the run folder has no star or effect packs");
    LoadStartupData();
    StartupPhase = 0;
    for (int i = 0; i < kStarCount; ++i) {
      std::string name(StarCatalog.name[i], strnlen(StarCatalog.name[i], sizeof StarCatalog.name[i]));
      byName.emplace(name.substr(0, name.find(" (")), i);
    }
    plat::Shutdown();
    // The marker overlay as the display set-up makes it, over the loaded sky.
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    eng::Sync();
    eng::GetImage(1, 0, 0, kWidth, kHeight, 1);
    eng::SetSpriteDrawOrderFlag();
    eng::Sprite(1, 0, 0, 1);
    eng::SetSpriteOptions(1, 0, 0);
    CreateEngineRegisters();
    ViewWidth = kWidth;
    ViewHeight = kHeight;
    ViewCentreX = kWidth / 2;
    ViewCentreY = kHeight / 2;
    eng::SetCameraFov(0, 55);
    CameraFov = 55;
    DisplayAspect = float(kWidth) / kHeight;
    SetLensFlareElements();
    LoadStarEffects();
    std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "lotx\n");
    LoadStarTextures();
    ResetEffectPools();
    for (int i = 0; i < kStarCount; ++i) StarHaloSlot[i] = StarGlowSlot[i] = -1;
    StarFlaresOn = 1;
    FlareEffectsOff = 0;
    ComplexFlaresOn = 1;
    EnteredSystemStar = -1;
    SceneScale = 1.0;
    SelectedObject.kind = kTargetPlanet;
    SelectedObject.index = -1;

    const int alnilam = Star("Alnilam");
    ASSERT_GE(alnilam, 0);
    const double* d = StarDirection[alnilam];
    eng::PositionCamera(0, 0, 0, 0);
    eng::RotateCamera(0, float(-std::asin(d[1]) * 180 / std::numbers::pi),
                      float(std::atan2(d[0], d[2]) * 180 / std::numbers::pi), 0);
    eng::GetProjectionMatrix(3);
    eng::GetWorldMatrix(5);
  }
  void TearDown() override {
    if (plat::Initialised()) plat::Shutdown();
  }
  int Star(const char* name) const {
    auto it = byName.find(name);
    return it == byName.end() ? -1 : it->second;
  }
  // New halos come at most every second pass: a few passes give every bright star its own.
  testing_support::Frame Render(int passes) {
    testing_support::Frame f;
    for (int pass = 0; pass < passes; ++pass)
      f = testing_support::RenderFrame([] {
        ClearPlottedPixels();
        NearestObject.distanceSq = 1e300;
        BrightestObject.magnitude = 99;
        UpdateStarField();
      });
    return f;
  }
  testing_support::TempWorkdir dir;
  std::multimap<std::string, int> byName;
};

}  // namespace

TEST_F(RealSkyHaloRenderTest, OrionsBrightestStarsOutshineItsFaintOnes) {
  testing_support::Frame f = Render(12);
  auto lit = [&](int i) { return testing_support::LitPixels(f, int(StarScreenX[i]), int(StarScreenY[i])); };
  // Two of Orion's stars fainter than 4.5, inside the view and away from its bright ones.
  int faint[2] = {-1, -1}, found = 0;
  for (int i = 1; i < kGalacticCentre && found < 2; ++i) {
    if (!(StarApparentMagnitude[i] > 4.5) || std::strncmp(StarCatalog.constellation[i], "Orion", 5) != 0) continue;
    const int x = int(StarScreenX[i]), y = int(StarScreenY[i]);
    if (x < 30 || y < 30 || x > kWidth - 30 || y > kHeight - 30 || StarOnScreen[i] <= 0) continue;
    bool apart = true;
    for (const char* bright : {"Betelgeuse", "Rigel", "Bellatrix", "Alnitak", "Alnilam", "Mintaka", "Saiph"}) {
      int b = Star(bright);
      if (b >= 0 && std::hypot(StarScreenX[b] - x, StarScreenY[b] - y) < 45) apart = false;
    }
    if (apart) faint[found++] = i;
  }
  ASSERT_EQ(found, 2);
  for (const char* name : {"Betelgeuse", "Rigel", "Bellatrix", "Alnitak", "Alnilam", "Mintaka"})
    std::printf("%-10s m %5.2f  lit %d\n", name, StarApparentMagnitude[Star(name)], lit(Star(name)));
  for (int i : faint) std::printf("faint %4d m %5.2f  lit %d\n", i, StarApparentMagnitude[i], lit(i));
  for (const char* bright : {"Betelgeuse", "Rigel"})
    for (int i : faint) EXPECT_GE(lit(Star(bright)), 5 * lit(i)) << bright << " against star " << i;
}

TEST_F(RealSkyHaloRenderTest, BetelgeuseDimsAndItsHaloShrinksHalfItsPeriodLater) {
  const int betelgeuse = Star("Betelgeuse");
  ASSERT_GE(betelgeuse, 0);
  ASSERT_GT(StarCatalog.variableType[betelgeuse], 0);
  const double period = StarCatalog.variablePeriod[betelgeuse], epoch = StarCatalog.variableEpoch[betelgeuse];
  ASSERT_GT(period, 0);
  auto look = [&](double day, double& magnitude) {
    DayNumber = day;
    testing_support::Frame f = Render(6);
    magnitude = StarApparentMagnitude[betelgeuse];
    return testing_support::LitPixels(f, int(StarScreenX[betelgeuse]), int(StarScreenY[betelgeuse]));
  };
  double bright = 0, faint = 0;
  const int brightLit = look(epoch, bright), faintLit = look(epoch + period / 2, faint);
  std::printf("Betelgeuse: day %.1f m %.2f lit %d; day %.1f m %.2f lit %d\n", epoch, bright, brightLit,
              epoch + period / 2, faint, faintLit);
  EXPECT_NEAR(faint - bright, MagnitudeSwing[betelgeuse], 0.05);
  EXPECT_GT(brightLit, faintLit);
}
