// The near star drawn offscreen on the built star pictures (skipped while the media build has
// not written them): the Sun up close is stellarium's yellow-white disc with its spots, a star
// of colour class 7 is red, and with real star colours Betelgeuse shows its catalogue colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/built_star_effects.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 200, kHeight = 150;

bool CopyBuiltStarPictures() {
  namespace fs = std::filesystem;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  fs::path packs = fs::path(run ? run : "") / "dat0001";
  if (!run || !fs::exists(packs / "dat002.orv")) return false;
  fs::create_directories("dat0001");
  for (const char* pack : {"dat002.orv", "dat003.orv", "dat004.orv", "dat009.orv", "dat13002.orv", "dat13003.orv",
                           "dat13004.orv", "dat13005.orv"})
    fs::copy_file(packs / pack, fs::path("dat0001") / pack);
  return true;
}

class NearStarRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(CopyBuiltStarPictures(), "the run folder has no star pictures");
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    testing_support::SetUpSky(kWidth, kHeight);
    eng::HideLight(0);
    BodyScale = kStartBodyScale;
    ASSERT_TRUE(BuildSphereObject(SphereMasterObject, 100, 32, 32));
    SphereUnitScale = 100.0 / eng::ObjectSize(SphereMasterObject);
    eng::HideObject(SphereMasterObject);
    std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "lotx\n");
    std::snprintf(SettingsRecords[5], sizeof SettingsRecords[5], "artx\n");  // the Sun's own map
    LoadStarTextures();
  }
  void TearDown() override {
    if (plat::Initialised()) plat::Shutdown();
  }
  // Star i straight ahead at 0.03 AU: about a third of the view across.
  void PlaceStraightAhead(int i, int colourClass, int r, int g, int b) {
    StarColumns& c = StarCatalog;
    testing_support::PointAtPixel(kWidth / 2 + 0.5, kHeight / 2 + 0.5, 0.03, c.x[i], c.y[i], c.z[i]);
    c.radius[i] = 1;
    c.oblateness[i] = 99;
    c.distance[i] = 1000;
    c.colourClass[i] = colourClass;
    c.colourR[i] = r, c.colourG[i] = g, c.colourB[i] = b;
    c.rotationPeriod[i] = 25;
    StarNeighbourRangeSq[i] = 1e6;
    // Scene units inside its system, as the catalogue loader leaves it.
    StarObjectRadius[i] = float(100 * 109.12271881103516 * BodyScaleAt(SystemScaleOfRadius(1)));
  }
  testing_support::TempWorkdir dir_;
};

int Red(uint32_t p) { return int((p >> 16) & 0xFF); }
int Green(uint32_t p) { return int((p >> 8) & 0xFF); }
int Blue(uint32_t p) { return int(p & 0xFF); }

}  // namespace

TEST_F(NearStarRenderTest, TheSunUpCloseIsAYellowWhiteDiscWithSpots) {
  PlaceStraightAhead(0, 1, 255, 243, 234);
  int spots = 0;
  // A quarter turn of the Sun at a time: its spots come round.
  for (int turn = 0; turn < 4; ++turn) {
    DayNumber = turn * 90 / 14.1844;
    testing_support::Frame f = testing_support::RenderFrame([] { UpdateStarField(); });
    ASSERT_EQ(EnteredSystemStar, 0);
    uint32_t centre = f.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(Red(centre), 200);
    EXPECT_GT(Green(centre), 170);
    EXPECT_GT(Blue(centre), 90);
    EXPECT_GE(Red(centre), Green(centre));
    EXPECT_GT(Green(centre), Blue(centre));
    // Inside the disc's middle third: pixels far darker than the bright surface.
    for (int y = kHeight / 2 - 15; y <= kHeight / 2 + 15; ++y)
      for (int x = kWidth / 2 - 15; x <= kWidth / 2 + 15; ++x)
        if (Red(f.At(x, y)) < 120) ++spots;
    // The disc ends within the view: black at the corners.
    EXPECT_EQ(f.At(2, 2), 0u);
  }
  EXPECT_GT(spots, 0);
}

TEST_F(NearStarRenderTest, AStarOfColourClass7IsRed) {
  PlaceStraightAhead(50, 7, 255, 160, 110);
  testing_support::Frame f = testing_support::RenderFrame([] { UpdateStarField(); });
  ASSERT_EQ(EnteredSystemStar, 50);
  uint32_t centre = f.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(Red(centre), 150);
  EXPECT_GT(Red(centre), Green(centre) * 3 / 2);
  EXPECT_GT(Red(centre), Blue(centre) * 2);
}

// With Real Star Colors the close star's surface is the white map under its surface effect:
// Betelgeuse's catalogue colour (255, 207, 155 as the builder writes it), not white, with its
// glare and flare on as the settings have them.
TEST_F(NearStarRenderTest, WithRealStarColoursBetelgeuseUpCloseHasItsCatalogueColour) {
  ASSERT_TRUE(testing_support::CopyBuiltStarEffects());
  const char* run = std::getenv("ORVEX_RUN_DIR");
  std::filesystem::copy_file(std::filesystem::path(run) / "dat0001/dat13016.orv", "dat0001/dat13016.orv");
  EngineStatistic = 3;  // the pixel-shader version the GL layer reports
  SetLensFlareElements();
  LoadStarEffects();
  LoadSunRing();
  ResetEffectPools();
  StarFlaresOn = LensFlareOn = 1;
  FlareEffectsOff = 0;
  RealStarColours = 1;
  const int betelgeuse = 6027, r = 255, g = 207, b = 155;
  PlaceStraightAhead(betelgeuse, 7, r, g, b);
  testing_support::Frame f;
  for (int frame = 0; frame < 2; ++frame) f = testing_support::RenderFrame([] { UpdateStarField(); });
  ASSERT_EQ(EnteredSystemStar, betelgeuse);
  // The middle of the disc, away from its darker limb: the catalogue's hue within a twentieth.
  long red = 0, green = 0, blue = 0;
  for (int y = kHeight / 2 - 5; y <= kHeight / 2 + 5; ++y)
    for (int x = kWidth / 2 - 5; x <= kWidth / 2 + 5; ++x) {
      red += Red(f.At(x, y));
      green += Green(f.At(x, y));
      blue += Blue(f.At(x, y));
    }
  ASSERT_GT(red, 121 * 120);
  EXPECT_NEAR(double(green) / red, double(g) / r, 0.05);
  EXPECT_NEAR(double(blue) / red, double(b) / r, 0.05);
}
