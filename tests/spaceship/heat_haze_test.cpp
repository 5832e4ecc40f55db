// The heat haze on the null renderer: the exhaust haze's strength and scroll for the thrust,
// the star haze's strength for its distance and when it is off, camera 1's picture size, what
// ClearBodyHeatHaze touches and when camera 1 renders at all.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/state.h"
#include "flame_fixture.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/frame.h"
#include "platform/engine/images.h"
#include "spaceship/ship_model.h"

namespace {

using namespace flame_fixture;

constexpr int kShipHaze = 63220, kStarHaze = 63221;

class HeatHazeTest : public FlameScene {
 protected:
  void SetUp() override {
    FlameScene::SetUp();
    eng::MakeObjectSphere(SphereMasterObject, 2, 12, 12);
    EnteredSystemStar = 0;
    BodyScale = 1;
    StarCatalog.radius[0] = 1;
    BackgroundGlow = 0;
    FramesPerSecond = 50;
    SpaceshipModeActive = 1;
  }
  // The squared distance at which the star's haze strength is a.
  static double DistanceSqFor(double a) {
    const double size = 300 * 109.12272;
    return size * size / a;
  }
};

TEST_F(HeatHazeTest, TheExhaustHazeStrengthensAndScrollsFasterWithTheThrust) {
  ShipHeatHaze = 1;
  LoadHeatHaze(550001 + 4 * 2, 1, 0);
  ASSERT_EQ(eng::EffectExists(kShipHaze), 1);
  EXPECT_EQ(ShipHazeLoaded, 1);
  struct Case {
    double thrust;
    float alpha, speed;
  } cases[] = {{0, 0.05f, 1}, {10, 0.45f, 2}, {5, 0.25f, 1.5f}, {-5, 0.45f, 2}};
  for (const Case& c : cases) {
    ShipThrust = c.thrust;
    UpdateHeatHaze(0.01f);
    EXPECT_NEAR(Constant(kShipHaze, "Alpha"), c.alpha, 1e-6) << c.thrust;
    EXPECT_NEAR(Constant(kShipHaze, "OffsetY"), ShipHazeTime * c.speed, 1e-6) << c.thrust;
  }
  // No maximum: quotient 0, never NaN.
  SpaceshipDefinition.MaxEnginePower = 0;
  ShipThrust = 3;
  UpdateHeatHaze(0.01f);
  EXPECT_NEAR(Constant(kShipHaze, "Alpha"), 0.05f, 1e-6);
}

TEST_F(HeatHazeTest, TheStarHazeFallsWithTheSquareOfTheDistanceUpTo0Point75) {
  HeatHazeOn = 1;
  LoadHeatHaze(StarHeatHazeObjects.Number(0), 0, 0);
  ASSERT_EQ(eng::ObjectExists(75001), 1);
  EXPECT_EQ(Constant(kStarHaze, "Alpha"), 0.0f);
  StarDistanceSq[0] = DistanceSqFor(0.9);
  UpdateHeatHaze(0.01f);
  EXPECT_NEAR(Constant(kStarHaze, "Alpha"), 0.75f, 1e-6);
  StarDistanceSq[0] = DistanceSqFor(0.2);
  UpdateHeatHaze(0.01f);
  EXPECT_NEAR(Constant(kStarHaze, "Alpha"), 0.2f, 1e-5);
  StarDistanceSq[0] *= 4;
  UpdateHeatHaze(0.01f);
  EXPECT_NEAR(Constant(kStarHaze, "Alpha"), 0.05f, 1e-5) << "twice the distance, a quarter";
  StarDistanceSq[0] = 0;
  UpdateHeatHaze(0.01f);
  EXPECT_NEAR(Constant(kStarHaze, "Alpha"), 0.75f, 1e-6);
  // The scroll: (4 step + days) / frames per second, with at least 1 frame a second.
  const float before = StarHeatHazeOffset;
  FramesPerSecond = 0;
  DayNumber = PreviousDayNumber + 0.5;
  UpdateHeatHaze(0.01f);
  EXPECT_NEAR(StarHeatHazeOffset - before, 0.04f + 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(Constant(kStarHaze, "OffsetY"), StarHeatHazeOffset);
}

TEST_F(HeatHazeTest, WithABodyRemnantAndBloomTheStarHazeIsOffUnlessTheBackgroundIsDark) {
  HeatHazeOn = 1;
  LoadHeatHaze(StarHeatHazeObjects.Number(0), 0, 0);
  StarDistanceSq[0] = DistanceSqFor(0.3);
  struct Case {
    uint8_t remnant, bloom;
    float background;
    bool active;
  } cases[] = {{1, 1, 0.5f, false}, {1, 1, 0, true}, {0, 1, 0.5f, true}, {1, 0, 0.5f, false}, {0, 0, -1, true}};
  for (const Case& c : cases) {
    RemnantEffectActive = c.remnant;
    BloomOn = c.bloom;
    BackgroundGlow = c.background;
    UpdateHeatHaze(0.01f);
    EXPECT_NEAR(Constant(kStarHaze, "Alpha"), c.active ? 0.3f : 0, 1e-5)
        << int(c.remnant) << int(c.bloom) << c.background;
  }
}

TEST_F(HeatHazeTest, LowTextureQualityHalvesCameraOnesPicture) {
  TextureQualityLow = 1;
  LoadHeatHaze(StarHeatHazeObjects.Number(0), 0, 0);
  ASSERT_EQ(HazeCameraMade, 1);
  EXPECT_EQ(eng::CameraExists(1), 1);
  ASSERT_EQ(eng::ImageExists(550020), 1);
  EXPECT_EQ(eng::ImageWidth(550020), eng::ScreenWidth() / 2);
  EXPECT_EQ(eng::ImageHeight(550020), eng::ScreenHeight() / 2);
  EXPECT_EQ(eng::ImageExists(550021), 1);
  EXPECT_EQ(eng::ImageExists(550022), 1);
  // The pair draws in camera 0 only, through the haze effect with the three pictures.
  EXPECT_EQ(eng::ObjectRecord(75000).cameraMask, 1u);
  EXPECT_EQ(eng::ObjectRecord(75001).cameraMask, 1u);
  EXPECT_EQ(plat::Object(75001)->limbs[0].stages[1].imageNumber, 550021);
}

TEST_F(HeatHazeTest, ClearingTheBodyHazesTouchesTheFiveCompanionsOnly) {
  for (int e = 63220; e <= 63228; ++e) {
    LoadShipPackEffect(60108, "dat0001\\bitmap14.bmp", e);
    eng::SetEffectConstantFloat(e, "Alpha", 0.5f);
  }
  EnteredSystemStar = -1;
  ClearBodyHeatHaze();
  for (int e = 63220; e <= 63228; ++e)
    EXPECT_FLOAT_EQ(Constant(e, "Alpha"), e >= 63222 && e <= 63226 ? 0.0f : 0.5f) << e;
  // Inside a system: its companions only.
  for (int e = 63222; e <= 63226; ++e) eng::SetEffectConstantFloat(e, "Alpha", 0.5f);
  EnteredSystemStar = 3;
  StarStellarBodyCount[3] = 2;
  ClearBodyHeatHaze();
  for (int e = 63222; e <= 63226; ++e) EXPECT_FLOAT_EQ(Constant(e, "Alpha"), e <= 63223 ? 0.0f : 0.5f) << e;
}

TEST_F(HeatHazeTest, CameraOneRendersOnlyWhileAHazeIsShownInViewAndStrongEnoughToMoveAPixel) {
  HeatHazeOn = 1;
  LoadHeatHaze(StarHeatHazeObjects.Number(0), 0, 0);
  auto renders = [] {
    const int64_t before = plat::FastSyncCalls();
    UpdateHeatHaze(0.01f);
    return plat::FastSyncCalls() - before;
  };
  // In view, at Alpha above 0: one render, with camera 1 following camera 0.
  for (int o : {75000, 75001}) eng::PositionObject(o, 0, 0, 20);
  StarDistanceSq[0] = DistanceSqFor(0.3);
  eng::RotateCamera(0, 10, 20, 0);
  EXPECT_EQ(renders(), 1);
  EXPECT_EQ(eng::SyncMask(), 1u);
  EXPECT_FLOAT_EQ(eng::CameraAngleY(1), eng::CameraAngleY(0));
  eng::RotateCamera(0, 0, 0, 0);
  // Behind the camera; hidden; at Alpha 0: none.
  for (int o : {75000, 75001}) eng::PositionObject(o, 0, 0, -20);
  EXPECT_EQ(renders(), 0);
  for (int o : {75000, 75001}) {
    eng::PositionObject(o, 0, 0, 20);
    eng::HideObject(o);
  }
  EXPECT_EQ(renders(), 0);
  for (int o : {75000, 75001}) eng::ShowObject(o);
  StarDistanceSq[0] = DistanceSqFor(0.001);
  EXPECT_EQ(renders(), 0) << "too faint to move a pixel";
  StarDistanceSq[0] = DistanceSqFor(0.003);
  EXPECT_EQ(renders(), 1);
  BackgroundGlow = 1;
  EXPECT_EQ(renders(), 0) << "the star haze off: Alpha 0";
  // An exhaust shell in view draws from its own effect, but not at scale 0 (no thrust).
  ShipHeatHaze = 1;
  LoadHeatHaze(550001 + 4 * 2, 1, 0);
  eng::PositionObject(550001 + 4 * 2, 0, 0, 30);
  EXPECT_EQ(renders(), 1);
  eng::ScaleObject(550001 + 4 * 2, 0, 0, 0);
  EXPECT_EQ(renders(), 0);
}

}  // namespace
