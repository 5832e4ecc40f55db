// One rock of the asteroids game on the software renderer, with the built packs' maps, model and
// effect: a star far out on +x lights the rock's right side and leaves its left side dark.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

bool CopyBuiltPacks() {
  return testing_support::CopyRunPacks({"dat60084.orv", "dat60113.orv", "dat60114.orv", "dat60115.orv"});
}

int Sum(uint32_t p) { return int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255); }

}  // namespace

TEST(AsteroidsRenderTest, ARockIsLitOnTheSideTowardsTheStarAndDarkBehind) {
  testing_support::TempWorkdir dir;
  ORVEX_SKIP_UNLESS(CopyBuiltPacks(), "no built asteroids game packs in ORVEX_RUN_DIR");
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  ResetFlightState();
  eng::SetCameraAspectCur(float(kWidth) / kHeight);
  eng::SetCameraRangeCur(0.1f, 10000);
  eng::PositionCamera(0, 0, 0, 0);
  eng::PointCamera(0, 0, 0, 1);
  FrameTime = 1000;
  EnteredSystemStar = -1;
  SceneScale = 50000;
  BodyScale = 0.5;
  BodyMeshFactor = 2;
  LargestSizePercent = 100;
  InitialAsteroidCount = 1;
  AsteroidStage = 0;
  ShipPosition = {0, 0, 0};
  StartAsteroidsGame(0, 0);  // around the ship
  ASSERT_TRUE(eng::ObjectExists(AsteroidObjects.Number(0)));
  ASSERT_TRUE(eng::EffectExists(AsteroidEffect));
  // The Sun far out on +x, white; the rock still, unturned, straight ahead.
  EnteredSystemStar = 0;
  HasStellarBodies[0] = 0;
  StarCatalog.x[0] = 1e6f, StarCatalog.y[0] = StarCatalog.z[0] = 0;
  StarCatalog.colourR[0] = StarCatalog.colourG[0] = StarCatalog.colourB[0] = 255;
  SystemScale[0] = 0;  // no pull
  AsteroidRecord& a = AsteroidTable[0];
  a.x = a.y = 0, a.z = 8;
  a.vx = a.vy = a.vz = 0;
  a.angleX = a.angleY = a.angleZ = 0;
  a.spinX = a.spinY = a.spinZ = 0;
  a.scaleX = a.scaleY = a.scaleZ = 100;  // 0.25 x 2 x 0.5 x 100: a quarter of the model
  a.radius = 1;
  ViewHeight = kHeight;
  CameraFov = 60;
  UpdateAsteroidsGame();
  const int rock = AsteroidObjects.Number(0);
  eng::ScaleObject(rock, 300, 300, 300);  // radius 3 at 8 ahead: most of the view's height

  const testing_support::Frame f = testing_support::RenderFrame([] {});
  long left = 0, right = 0;
  int leftCount = 0, rightCount = 0, drawn = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int s = Sum(f.At(x, y));
      drawn += s > 0;
      // The rock's disc only: 3 / 8 of the distance to the view's edge at 60 degrees.
      const double dx = x - kWidth / 2 + 0.5, dy = y - kHeight / 2 + 0.5;
      if (dx * dx + dy * dy > 60.0 * 60.0) continue;
      if (dx < -15) left += s, ++leftCount;
      if (dx > 15) right += s, ++rightCount;
    }
  ASSERT_GT(drawn, 2000) << "the rock fills the middle of the view";
  const double leftMean = double(left) / leftCount, rightMean = double(right) / rightCount;
  EXPECT_GT(rightMean, 60) << "lit on the star's side";
  EXPECT_GT(rightMean, 3 * leftMean) << "dark behind: " << leftMean << " against " << rightMean;
}
