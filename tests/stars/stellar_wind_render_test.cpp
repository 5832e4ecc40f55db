// The near star's wind drawn offscreen with the built wind and star packs (skipped while the
// media build has not written them): a star seen face on, its pools 1 and 2 after 30 passes
// light the ring between 1 and 1.5 star radii, and the particles still inside the star are
// not drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/wind_render_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/built_star_effects.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 320, kHeight = 240, kStar = 90;
constexpr float kR = 1101.29f;  // the Sun's object radius inside its system
constexpr double kDistance = 6400;

class StellarWindRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::CopyBuiltStarEffects() && testing_support::CopyBuiltWindPacks(),
                      "the run folder has no star or wind packs");
    ASSERT_TRUE(testing_support::OpenWindScene(kWidth, kHeight));
    BodyScale = 0.1;
    SceneScale = SystemScale[0] = 236711.099;
    StarColumns& c = StarCatalog;
    c.x[kStar] = c.y[kStar] = 0;
    c.z[kStar] = kDistance;
    c.radius[kStar] = 1;
    c.oblateness[kStar] = 100;
    c.colourClass[kStar] = 1;
    StarObjectRadius[kStar] = kR;
    VariableStarRadius[kStar] = 1;
    ItemCursor = kStar;
    ParticleAmount[0] = ParticleAmount[1] = ParticleAmount[2] = 250;
    // The star's radius on the screen: the point one radius to its side.
    const plat::Mat4& p = *plat::Matrix(3);
    radiusPixels_ = kR / kDistance * p.m[0][0] * kWidth / 2;
  }
  void TearDown() override {
    if (plat::Initialised()) plat::Shutdown();
  }
  // Lit pixels (R + G + B above 60) whose distance from the star's point lies in [from, to)
  // star radii.
  int LitBetween(const testing_support::Frame& f, double from, double to) const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const double d = std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0) / radiusPixels_;
        if (d >= from && d < to && testing_support::ColourSum(f.At(x, y)) > 60) ++n;
      }
    return n;
  }
  double radiusPixels_ = 0;
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(StellarWindRenderTest, PoolsOneAndTwoLightTheRingAroundTheStarAfterThirtyPasses) {
  ResetStarWind1();
  ResetStarWind2();
  for (int pass = 0; pass < 30; ++pass) {
    MoveStarWind1();
    MoveStarWind2();
  }
  const testing_support::Frame f = testing_support::RenderFrame([] {});
  const int ring = LitBetween(f, 1.0, 1.5);
  std::printf("star radius %.1f pixels: %d lit pixels in the ring 1.0 - 1.5 R, %d beyond 1.5 R\n", radiusPixels_,
              ring, LitBetween(f, 1.5, 100));
  EXPECT_GT(ring, 100);
}

TEST_F(StellarWindRenderTest, TheParticlesStillInsideTheStarAreNotDrawn) {
  // Started: slow, every particle within half a radius of the centre after 30 passes.
  InitStarWind1(kStar);
  for (int pass = 0; pass < 30; ++pass) MoveStarWind1();
  float farthest = 0;
  for (int slot = 0; slot < 250; ++slot) {
    const WindParticle& q = StarWindPool[0].particle[slot];
    farthest = std::fmax(farthest, std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z));
  }
  ASSERT_LT(farthest, 0.8f * kR);
  const testing_support::Frame f = testing_support::RenderFrame([] {});
  EXPECT_EQ(LitBetween(f, 0, 0.8), 0);
  // Shown, the same sprites light the middle of the star.
  for (int slot = 0; slot < 250; ++slot) {
    eng::ShowObject(StarWindSprite(0, slot));
    eng::IncludeObject(StarWindSprite(0, slot));
  }
  const testing_support::Frame shown = testing_support::RenderFrame([] {});
  EXPECT_GT(LitBetween(shown, 0, 0.8), 100);
}
