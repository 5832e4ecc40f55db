// The star field on the packs of the built run folder (skipped while the media build has not
// written them): seen from the Sun, Orion and the Plough are drawn with their stars at their
// projected pixels, the right way round and in their colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <vector>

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
#include "support/temp_workdir.h"

#include "catalogue/built_star_packs.h"
#include "support/required.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

class RealSkyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::StartOnBuiltStarPacks(), "the run folder has no star packs");
    LoadStartupData();
    StartupPhase = 0;
    for (int i = 0; i < kStarCount; ++i) {
      std::string name(StarCatalog.name[i], strnlen(StarCatalog.name[i], sizeof StarCatalog.name[i]));
      starByName_.emplace(name.substr(0, name.find(" (")), i);
    }
    plat::Shutdown();
    plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
    CreateEngineRegisters();
    eng::SetCameraFov(0, 55);
    plat::CreateImage(1, kWidth, kHeight, 1);
    ViewWidth = kWidth;
    ViewHeight = kHeight;
    ViewCentreX = kWidth / 2;
    ViewCentreY = kHeight / 2;
    // From the Sun, outside its system.
    EnteredSystemStar = -1;
    SceneScale = 1.0;
    SelectedObject.kind = kTargetPlanet;
    SelectedObject.index = -1;
    StarFlaresOn = 0;
  }
  void TearDown() override {
    if (plat::Initialised()) plat::Shutdown();
  }

  int StarNamed(const std::string& name) const {
    auto it = starByName_.find(name);
    return it == starByName_.end() ? -1 : it->second;
  }

  // Camera 0 at the Sun looking at the star, up towards +y.
  void LookAt(int star) {
    const double* d = StarDirection[star];
    float yaw = float(std::atan2(d[0], d[2]) * 180 / std::numbers::pi);
    float pitch = float(-std::asin(d[1]) * 180 / std::numbers::pi);
    eng::PositionCamera(0, 0, 0, 0);
    eng::RotateCamera(0, pitch, yaw, 0);
    eng::GetProjectionMatrix(3);
    eng::GetWorldMatrix(5);
    NearestObject.distanceSq = 1e300;
    BrightestObject.magnitude = 99;
    ClearPlottedPixels();
    UpdateStarField();
  }

  uint32_t PixelAt(int x, int y) const {
    const MarkerSurfaceState& s = MarkerSurface;
    return *reinterpret_cast<const uint32_t*>(s.pixels + s.pitch * y + 4 * x) & 0xFFFFFF;
  }

  // The stars, found by name, at their projected pixels with their point drawn.
  std::map<std::string, std::pair<int, int>> Drawn(const std::vector<std::string>& names) {
    std::map<std::string, std::pair<int, int>> at;
    for (const std::string& name : names) {
      int i = StarNamed(name);
      EXPECT_GE(i, 0) << name;
      if (i < 0) continue;
      int x, y;
      testing_support::ProjectedPixel(i, x, y);
      EXPECT_EQ(StarScreenX[i], float(x)) << name;
      EXPECT_EQ(StarScreenY[i], float(y)) << name;
      EXPECT_GT(x, 0) << name;
      EXPECT_LT(x, kWidth) << name;
      EXPECT_GT(y, 0) << name;
      EXPECT_LT(y, kHeight) << name;
      if (x <= 0 || y <= 0 || x >= kWidth || y >= kHeight) continue;
      EXPECT_NE(PixelAt(x, y), 0u) << name;
      at[name] = {x, y};
    }
    return at;
  }

  testing_support::TempWorkdir dir_;
  std::multimap<std::string, int> starByName_;
};

}  // namespace

TEST_F(RealSkyTest, OrionIsDrawnWithRedBetelgeuseAboveBlueRigel) {
  LookAt(StarNamed("Alnilam"));
  auto at = Drawn({"Betelgeuse", "Rigel", "Bellatrix", "Saiph", "Alnilam", "Alnitak", "Mintaka"});
  ASSERT_EQ(at.size(), 7u);
  // Seen from inside the sky with north up, east is to the left.
  EXPECT_LT(at["Betelgeuse"].second, at["Rigel"].second);
  EXPECT_LT(at["Betelgeuse"].first, at["Rigel"].first);
  EXPECT_LT(at["Alnitak"].first, at["Mintaka"].first);
  uint32_t betelgeuse = PixelAt(at["Betelgeuse"].first, at["Betelgeuse"].second);
  uint32_t rigel = PixelAt(at["Rigel"].first, at["Rigel"].second);
  EXPECT_GT(betelgeuse >> 16, betelgeuse & 255);
  EXPECT_GE(rigel & 255, rigel >> 16);
  // Rigel, at magnitude 0.1, overflows in blue: it is drawn with the plus-shaped flare.
  auto [rx, ry] = at["Rigel"];
  for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}})
    EXPECT_NE(PixelAt(rx + dx, ry + dy) & 255, 0u) << dx << ", " << dy;
}

TEST_F(RealSkyTest, ThePloughsSevenStarsAreDrawnAsItsDipperShape) {
  LookAt(StarNamed("Megrez"));
  auto at = Drawn({"Dubhe", "Merak", "Phecda", "Megrez", "Alioth", "Mizar", "Alkaid"});
  ASSERT_EQ(at.size(), 7u);
  // The bowl (Dubhe, Merak, Phecda, Megrez) to the west, the handle running east to Alkaid.
  for (const char* handle : {"Alioth", "Mizar", "Alkaid"}) EXPECT_LT(at[handle].first, at["Megrez"].first);
  EXPECT_LT(at["Alkaid"].first, at["Mizar"].first);
  EXPECT_LT(at["Mizar"].first, at["Alioth"].first);
  // Dubhe and Merak, the pointers, above each other at the bowl's far end.
  EXPECT_GT(at["Merak"].second, at["Dubhe"].second);
  EXPECT_GT(at["Dubhe"].first, at["Megrez"].first);
}
