// The star pictures of the real build: every surface map and disc decodes to stb's pixels,
// and after a run-time reload of the solar filter each map, disc and the sun shader's map
// holds exactly stb's pixels of the pack member it comes from, with its shader loaded.
// Skipped where the run folder is not built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "media/lib/files.h"
#include "media/lib/pack_writer.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/picture_decoder.h"
#include "support/stb_words.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::StbWords;

std::vector<std::string> Members(const char* pack) {
  return media::SplitPack(media::ReadWholeFile(std::filesystem::path("dat0001") / pack));
}

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

std::vector<uint32_t> Pixels(int image) {
  std::shared_ptr<plat::ImageData> data = plat::ImageShared(image);
  return data ? data->pixels : std::vector<uint32_t>();
}

class BuiltStarPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks() && std::filesystem::exists("dat0001/dat13009.orv"),
                      "no built star packs");
    plat::Init({plat::Renderer::Null});
    CreateEngineRegisters();
    MemoryReadings[0] = MemoryReadings[1] = 4096;  // MiB: full-size pictures
    StartupPhase = 0;
    EngineStatistic = 3.0f;
    StarFlaresOn = ComplexFlaresOn = LensFlareOn = 1;
    FlareEffectsOff = 0;
    RealStarColours = 0;
    SolarParticlesOn = 0;
    Records("metx", "brtx");
    LoadStarTextures();
    LoadStarEffects();
  }
  void TearDown() override { plat::Shutdown(); }
  static void Records(const char* quality, const char* filter) {
    std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "%s\n", quality);
    std::snprintf(SettingsRecords[5], sizeof SettingsRecords[5], "%s\n", filter);
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(BuiltStarPicturesTest, EveryMapAndDiscDecodesToStbsPixels) {
  for (const char* pack : {"dat002.orv", "dat003.orv", "dat006.orv", "dat007.orv", "dat13002.orv", "dat13003.orv",
                           "dat13004.orv", "dat13005.orv", "dat13006.orv", "dat13007.orv", "dat13008.orv",
                           "dat13009.orv", "dat00706.orv"}) {
    const std::vector<std::string> members = Members(pack);
    int pictures = 0;
    for (size_t k = 0; k < members.size(); ++k) {
      if (members[k].rfind("\x89PNG", 0) != 0) continue;
      SCOPED_TRACE(std::string(pack) + " member " + std::to_string(k));
      plat::ImageData image;
      std::string reason;
      ASSERT_TRUE(plat::DecodeImage(Bytes(members[k]), members[k].size(), 0, image, reason)) << reason;
      EXPECT_EQ(image.pixels, StbWords(members[k]));
      ++pictures;
    }
    EXPECT_GE(pictures, 1) << pack;
  }
}

TEST_F(BuiltStarPicturesTest, TheSolarFilterReloadGivesEachImageItsMembersPixelsAndTheShader) {
  struct Case {
    const char* filter;
    const char* maps;
    const char* flare;
    int flareFirst;  // the member of the flare set's first disc
    const char* plain;
    int plainFirst;
  } cases[] = {
      {"artx", "dat006.orv", "dat13007.orv", 1, "dat13009.orv", 1},
      // Without the filter the complex flares take both sets from the low-intensity pack.
      {"brtx", "dat007.orv", "dat13006.orv", 1, "dat13006.orv", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    Records("metx", c.filter);
    LoadSunShader();
    const std::vector<std::string> maps = Members(c.maps), flare = Members(c.flare), plain = Members(c.plain);
    for (int k = 1; k <= 7; ++k) {
      EXPECT_EQ(Pixels(SurfaceMapImages.Number(k)), StbWords(maps[size_t(k)])) << "map " << k;
      EXPECT_EQ(Pixels(StarDiscFlareImages.Number(k)), StbWords(flare[size_t(c.flareFirst + k - 1)])) << "flare " << k;
      EXPECT_EQ(Pixels(StarDiscPlainImages.Number(k)), StbWords(plain[size_t(c.plainFirst + k - 1)])) << "plain " << k;
    }
    EXPECT_EQ(Pixels(StarShaderMapImage), StbWords(Members("dat00706.orv")[2]));
    EXPECT_EQ(eng::EffectExists(SunShaderEffect), 1);
  }
}

// The star-point picture is drawn by instances of the flare master, which add its colour to
// the scene whatever its alpha: its glow is in its colour, black at the corners, so that a
// companion's marker shows as a round point and not as a white square.
TEST_F(BuiltStarPicturesTest, TheStarPointPicturesGlowIsInItsColourFadingToBlack) {
  const int w = eng::ImageWidth(StarPointImage), h = eng::ImageHeight(StarPointImage);
  ASSERT_GT(w, 8);
  ASSERT_GT(h, 8);
  auto brightest = [](uint32_t p) { return std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}); };
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
    EXPECT_EQ(brightest(eng::ImagePixel(StarPointImage, x, y)), 0u) << x << ", " << y;
  EXPECT_GE(brightest(eng::ImagePixel(StarPointImage, w / 2, h / 2)), 200u);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = eng::ImagePixel(StarPointImage, x, y);
      ASSERT_LE(brightest(p), (p >> 24) + 1) << "brighter than its cover at " << x << ", " << y;
    }
}

// The panels stretch the blue picture under them at alpha 25 and the markers' wireframes add
// it: one opaque colour, so that a panel is a translucent box and not a faint blob fading out
// from its middle as a picture whose alpha falls to its rim would leave.
TEST_F(BuiltStarPicturesTest, TheBluePictureUnderThePanelsIsOneOpaqueColour) {
  const int w = eng::ImageWidth(BluePointImage), h = eng::ImageHeight(BluePointImage);
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  const uint32_t first = eng::ImagePixel(BluePointImage, 0, 0);
  EXPECT_EQ(first >> 24, 255u);
  EXPECT_GT(first & 0xFF, std::max((first >> 16) & 0xFF, (first >> 8) & 0xFF)) << "blue";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(eng::ImagePixel(BluePointImage, x, y), first) << x << ", " << y;
}
