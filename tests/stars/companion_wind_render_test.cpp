// A stellar body's wind drawn offscreen with the built wind and star packs (skipped while the
// media build has not written them): a companion 40 pixels in radius blows pools 1 and 2, and
// after 30 passes its sprites light the ring around the body, none around its star's own
// catalogue point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/wind_render_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/built_star_effects.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/stellar_bodies.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::StellarBodies;
constexpr int kWidth = 320, kHeight = 240, kRow = StellarBodies::kMoonCompanion;
constexpr float kR = 1101.29f;
constexpr double kDistance = 6400;
constexpr double kBodyX = 230.5, kStarX = 80.5, kRowY = 120.5;  // pixels

class CompanionWindRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::CopyBuiltStarEffects() && testing_support::CopyBuiltWindPacks(),
                      "the run folder has no star or wind packs");
    ASSERT_TRUE(testing_support::OpenWindScene(kWidth, kHeight));
    testing_support::BuildStellarBodies();
    // A body of one Jupiter radius in a scene at its own scale: the wind as fast for its size
    // as the Sun's in the Sun's system.
    MoonCatalog.radius[kRow] = 1;
    SceneScale = SystemScaleOfRadius(1);
    BodyScale = 0.1;
    MoonObjectRadius[kRow] = kR;
    MoonApparentSize[kRow] = 80;
    StarColumns& c = StarCatalog;
    testing_support::PointAtPixel(kStarX, kRowY, kDistance, c.x[StellarBodies::kStar], c.y[StellarBodies::kStar],
                                  c.z[StellarBodies::kStar]);
    testing_support::PointAtPixel(kBodyX, kRowY, kDistance, MoonPosX[kRow], MoonPosY[kRow], MoonPosZ[kRow]);
    ParticleAmount[0] = ParticleAmount[1] = ParticleAmount[2] = 250;
    SolarParticlesOn = 1;
    const plat::Mat4& p = *plat::Matrix(3);
    radiusPixels_ = kR / kDistance * p.m[0][0] * kWidth / 2;
  }
  void TearDown() override {
    if (plat::Initialised()) plat::Shutdown();
  }
  // Lit pixels (R + G + B above 60) between `from` and `to` radii of a screen point.
  int LitBetween(const testing_support::Frame& f, double cx, double from, double to) const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - kRowY) / radiusPixels_;
        if (d >= from && d < to && testing_support::ColourSum(f.At(x, y)) > 60) ++n;
      }
    return n;
  }
  double radiusPixels_ = 0;
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(CompanionWindRenderTest, ABodysPoolsLightTheRingAroundTheBodyAndNothingAtItsStarsPoint) {
  for (int pass = 0; pass < 30; ++pass) UpdateCompanionWind(kRow, 2);
  ASSERT_EQ(CompanionWindStarted[3][0] + CompanionWindStarted[3][1], 2);
  const testing_support::Frame f = testing_support::RenderFrame([] {});
  const int ring = LitBetween(f, kBodyX, 1.0, 1.5), atStar = LitBetween(f, kStarX, 0, 1.5);
  std::printf("body radius %.1f pixels: %d lit pixels in the ring 1.0 - 1.5 R, %d about the star's point\n",
              radiusPixels_, ring, atStar);
  EXPECT_NEAR(radiusPixels_, 40, 1);
  EXPECT_GT(ring, 100);
  EXPECT_EQ(atStar, 0);
}
