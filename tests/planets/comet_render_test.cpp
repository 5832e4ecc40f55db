// The comet's tail drawn offscreen on llvmpipe, on the built Solar System packs (skipped while
// the media build has not written them): with the Sun on one side of the comet, the tail's
// lit pixels lie on the other side of the nucleus.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "stars/state.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/suns_system.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

int Brightness(uint32_t p) { return int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255); }

TEST(CometRenderTest, TailLiesOnTheFarSideOfTheNucleusFromTheSun) {
  testing_support::TempWorkdir dir;
  ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks(), "no built Solar System packs");
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  testing_support::LoadSunsSystem(false);
  UpdatePlanetarySystem();
  const int tail = CometEnvelopeObject;
  const float size = eng::ObjectSize(tail, 1);
  ASSERT_GT(size, 0);
  // The comet straight ahead, the Sun far off to one side of it, then the other.
  const double D = 2.5 * size;
  for (double side : {-1.0, 1.0}) {
    SCOPED_TRACE(side);
    StarCatalog.x[0] = side * 5000 * size, StarCatalog.y[0] = 0, StarCatalog.z[0] = D;
    PlanetPosX[130] = 0, PlanetPosY[130] = 0, PlanetPosZ[130] = D;
    PlanetDistanceSq[130] = D * D;
    auto draw = [&](bool shown) {
      UpdateSpecialObjects();
      shown ? eng::ShowObject(tail) : eng::HideObject(tail);
      eng::IncludeObject(tail);
      eng::PositionCamera(0, 0, 0, 0);
      eng::PointCamera(0, 0, 0, float(D));
      eng::SetCameraFov(0, 60);
      eng::SetCameraRange(0, float(D / 100), float(D * 100));
      return testing_support::RenderFrame([] {});
    };
    const testing_support::Frame without = draw(false), with = draw(true);
    // The tail's pixels: lit where the frame without it is not.
    double sum = 0;
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (Brightness(with.At(x, y)) > Brightness(without.At(x, y)) + 30) {
          sum += x + 0.5 - kWidth / 2.0;
          ++lit;
        }
    ASSERT_GT(lit, 20);
    // The camera looks along +z: scene +x is the view's right.
    const double mean = sum / lit;
    EXPECT_LT(mean * side, -2) << "mean column offset " << mean;
  }
}

}  // namespace
