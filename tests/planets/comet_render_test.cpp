// The comet's tail drawn offscreen on llvmpipe, on the built Solar System packs (skipped while
// the media build has not written them): with the Sun on one side of the comet, the tail's
// lit pixels lie on the other side of the nucleus.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "platform/engine/particles.h"
#include "stars/state.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/suns_system.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

int Brightness(uint32_t p) { return int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255); }

// The mean column offset of the pixels the tail lights (lit where the frame without it is
// not), and how many there are.
struct Lit {
  double mean = 0;
  int count = 0;
};

Lit TailPixels(const testing_support::Frame& with, const testing_support::Frame& without) {
  Lit lit;
  double sum = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Brightness(with.At(x, y)) > Brightness(without.At(x, y)) + 30) {
        sum += x + 0.5 - kWidth / 2.0;
        ++lit.count;
      }
  if (lit.count > 0) lit.mean = sum / lit.count;
  return lit;
}

// Camera at the origin looking along +z at the comet D away; the Sun R from the comet,
// `angle` degrees off the line from the comet back to the camera, on the `side` of it
// (scene +x is the view's right). Frames with and without the tail, the stream hidden.
struct View {
  double D, R, angle, near, far;
};

std::pair<testing_support::Frame, testing_support::Frame> DrawBoth(const View& v, double side) {
  const int tail = CometEnvelopeObject;
  const double a = v.angle * std::numbers::pi / 180;
  StarCatalog.x[0] = side * v.R * std::sin(a), StarCatalog.y[0] = 0, StarCatalog.z[0] = v.D - v.R * std::cos(a);
  PlanetPosX[130] = 0, PlanetPosY[130] = 0, PlanetPosZ[130] = v.D;
  PlanetDistanceSq[130] = v.D * v.D;
  auto draw = [&](bool shown) {
    UpdateSpecialObjects();
    eng::HideParticles(CometTailEmitter);
    shown ? eng::ShowObject(tail) : eng::HideObject(tail);
    eng::IncludeObject(tail);
    eng::PositionCamera(0, 0, 0, 0);
    eng::PointCamera(0, 0, 0, float(v.D));
    eng::SetCameraFov(0, 60);
    eng::SetCameraRange(0, float(v.near), float(v.far));
    return testing_support::RenderFrame([] {});
  };
  testing_support::Frame without = draw(false);
  return {draw(true), without};
}

TEST(CometRenderTest, TailLiesOnTheFarSideOfTheNucleusFromTheSun) {
  testing_support::TempWorkdir dir;
  ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks(), "no built Solar System packs");
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  testing_support::LoadSunsSystem(false);
  UpdatePlanetarySystem();
  const float size = eng::ObjectSize(CometEnvelopeObject, 1);
  ASSERT_GT(size, 0);
  // The comet straight ahead, the Sun far off to one side of it, then the other.
  const double D = 2.5 * size;
  const View v{D, 5000 * size, 90, D / 100, D * 100};
  for (double side : {-1.0, 1.0}) {
    SCOPED_TRACE(side);
    auto [with, without] = DrawBoth(v, side);
    const Lit lit = TailPixels(with, without);
    ASSERT_GT(lit.count, 20);
    EXPECT_LT(lit.mean * side, -2) << "mean column offset " << lit.mean;
  }
}

// At the sizes the Solar System gives it and with the scene's own near range, the tail shows
// from the orbital camera's arrival (the comet well inside the near range, the Sun behind the
// camera) and from farther out, away from the Sun. A tail as long as the nucleus is wide
// stays inside the near range or below a pixel.
TEST(CometRenderTest, TailShowsAwayFromTheSunFromTheArrivalAndFartherViews) {
  testing_support::TempWorkdir dir;
  ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks(), "no built Solar System packs");
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  testing_support::LoadSunsSystem(false);
  UpdatePlanetarySystem();
  constexpr double kNear = 5;                 // the Solar System's near range
  const double sunAt = 0.6 * OrbitScale;     // about its distance at perihelion
  const View views[] = {
      {kNear / 100, sunAt, 35, kNear, CameraFarRange},  // arrived: 45 nucleus diameters off
      {50, sunAt, 90, kNear, CameraFarRange},
      {500, sunAt, 90, kNear, CameraFarRange},
      {5000, sunAt, 60, kNear, CameraFarRange},
  };
  for (const View& v : views) {
    for (double side : {-1.0, 1.0}) {
      SCOPED_TRACE(testing::Message() << "camera " << v.D << " from the comet, Sun side " << side);
      auto [with, without] = DrawBoth(v, side);
      const Lit lit = TailPixels(with, without);
      ASSERT_GT(lit.count, 20);
      EXPECT_LT(lit.mean * side, -2) << "mean column offset " << lit.mean;
    }
  }
}

}  // namespace
