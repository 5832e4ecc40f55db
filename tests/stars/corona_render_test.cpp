// A corona drawn offscreen with the built fire packs and the built layer plane (skipped while
// the media build has not written them): a star seen face on at the highest level lights the
// ring between 1 and 1.6 of its radii; at the lowest level the faded corona lights nothing.
// With real star colours the layers take the real-colour effect, which draws only the
// plane's middle: its fire reaches as far out as the whole plane's does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "stars/wind_render_fixture.h"
#include "support/built_star_effects.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 320, kHeight = 240, kStar = 90;
constexpr double kDistance = 6400;
constexpr double kStarRadius = 100 * 109.12272 * 0.1;  // scene units of radius 1 at body scale 0.1

// The fire packs and the planet pack whose second member is the layers' plane.
bool CopyBuiltCoronaPacks() {
  namespace fs = std::filesystem;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  const fs::path packs = fs::path(run ? run : "") / "dat0001";
  if (!run || !fs::exists(packs / "dat00287.orv") || !fs::exists(packs / "dat00933.orv")) return false;
  fs::create_directories("dat0001");
  for (const char* pack : {"dat00287.orv", "dat00289.orv", "dat00933.orv", "dat13015.orv"})
    fs::copy_file(packs / pack, fs::path("dat0001") / pack, fs::copy_options::overwrite_existing);
  return true;
}

class CoronaRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::CopyBuiltStarEffects() && CopyBuiltCoronaPacks(),
                      "the run folder has no star or corona packs");
    ASSERT_TRUE(testing_support::OpenWindScene(kWidth, kHeight));
    OpenPack("dat0001\\dat00933.orv", 1);
    PackSkip("dat0001\\object14.3ds");
    PackLoadObject("dat0001\\PLANOluna.dbo", CoronaLayerMaster);
    eng::CloseFile(1);
    eng::HideObject(CoronaLayerMaster);
    BodyScale = 0.1;
    SphereUnitScale = 2;  // 100 over the built sphere master's radius, as the run takes it
    StarColumns& c = StarCatalog;
    c.x[kStar] = c.y[kStar] = 0;
    c.z[kStar] = kDistance;
    c.radius[kStar] = 1;
    c.colourClass[kStar] = 1;
    StarDistanceSq[kStar] = kDistance * kDistance;
    EnteredSystemStar = kStar;
    CoronaLayerCount = 5;
    const plat::Mat4& p = *plat::Matrix(3);
    radiusPixels_ = kStarRadius / kDistance * p.m[0][0] * kWidth / 2;
  }
  void TearDown() override {
    if (plat::Initialised()) plat::Shutdown();
  }
  int LitBetween(const testing_support::Frame& f, double from, double to) const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const double d = std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0) / radiusPixels_;
        if (d >= from && d < to && testing_support::ColourSum(f.At(x, y)) > 60) ++n;
      }
    return n;
  }
  // The farthest lit pixel from the star's centre, in its radii.
  double LitReach(const testing_support::Frame& f) const {
    double reach = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (testing_support::ColourSum(f.At(x, y)) > 60)
          reach = std::max(reach, std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0) / radiusPixels_);
    return reach;
  }
  double radiusPixels_ = 0;
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(CoronaRenderTest, TheHighestLevelLightsTheRingAroundTheStarAndTheLowestNothing) {
  StarColumns& c = StarCatalog;
  c.colourClass[kStar] = 3;  // the real colours' fire pictures for both ways
  c.colourR[kStar] = c.colourG[kStar] = c.colourB[kStar] = 255;
  double reach[2] = {};
  for (uint8_t real : {0, 1}) {
    SCOPED_TRACE(real ? "real star colours" : "class colours");
    RealStarColours = real;
    CoronaEffectLevel = 2;
    SolarAtmosphereFade = 1.08f;
    LoadStarCorona();
    for (int frame = 0; frame < 120; ++frame) AnimateStarCorona();
    const testing_support::Frame max = testing_support::RenderFrame([] {});
    const int ring = LitBetween(max, 1.0, 1.6);
    const double area = 3.14159 * (1.6 * 1.6 - 1) * radiusPixels_ * radiusPixels_;
    EXPECT_GT(ring, area / 4) << "radius " << radiusPixels_ << " px";
    // Beyond the tongues, which reach about three radii past a ring at the limb, nothing is lit.
    EXPECT_LT(LitBetween(max, 4.5, 100), ring / 10);
    reach[real] = LitReach(max);
    // The lowest level fades the corona out and hides it.
    CoronaEffectLevel = 0;
    for (int frame = 0; frame < 60; ++frame) FadeStarCorona();
    const testing_support::Frame min = testing_support::RenderFrame([] {});
    EXPECT_EQ(LitBetween(min, 1.0, 1.6), 0);
    DeleteStarCorona();
  }
  EXPECT_GT(reach[0], 1.6);
  EXPECT_NEAR(reach[1], reach[0], 0.1 * reach[0]);
}
