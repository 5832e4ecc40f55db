// The nebula fog on small packs (the layers and the light as the nebula loader makes them, one
// fog picture a nebula whose colour names it): the first showing loads, resting and moving by
// the motion measure, the fades' steps and bounds, the light while a fade lasts, the fade-out
// before any fog was shown, a new fog nebula against the same one, the quality's pack, a
// missing pack, and "nebulae off".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/lights.h"
#include "stars/state.h"
#include "support/nebula_packs.h"
#include "support/temp_workdir.h"

namespace {

using namespace testing_support;

constexpr int kMoving = 299999, kMoving2 = 299998, kResting = 299997, kResting2 = 299996;

class NebulaFogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "meob\n");
    EngineStatistic = 3.0f;
    TextureQualityMedium = 1;
    WriteNebulaFixturePacks(dir_, NebulaFixtureRows());
    LoadNebulae();
    eng::PositionCamera(0, 0, 0, 0);
    ViewCentreX = 160;
    ViewCentreY = 120;
    CameraNearRange = 1.4f;
    CameraFarRange = 1e9f;
    Resting();
    CameraInsideNebula = 1;
    FogNebula = 4;
  }
  void TearDown() override { plat::Shutdown(); }

  // The free camera at rest: (110 - 10) / 1000 + 0.15 = 0.25 exactly.
  static void Resting() {
    CameraMode = 0;
    CameraOffsetDistance = 105;
    TravelEasing = 5;
    DistanceShortcutCloser = DistanceShortcutFurther = 0;
  }
  // The orbital camera zooming in: 10.15.
  static void Zooming() {
    CameraMode = 2;
    CameraOffsetDistance = 0.01;
    TravelEasing = 5;
    DistanceShortcutCloser = 1;
    ArrivedTarget = SelectedObject.index = 4;
  }
  static bool Shown(int o) { return plat::Object(o) && plat::Object(o)->shown; }
  static float Fade(int o) { return plat::Object(o)->material.fade; }
  static bool LightOn() { return plat::Light(NebulaFogLight) && plat::Light(NebulaFogLight)->shown; }
  // The green of the fog picture: 5 medium, 6 low.
  static int FogPicture() { return int((eng::ImagePixel(NebulaFogImage, 0, 0) >> 8) & 0xFF); }
  static int FogNebulaOfPicture() { return int((eng::ImagePixel(NebulaFogImage, 0, 0) >> 16) & 0xFF); }
  TempWorkdir dir_;
};

TEST_F(NebulaFogTest, TheFirstShowingLoadsThePictureAndMakesTheRestingLayers) {
  ASSERT_FALSE(eng::ObjectExists(kResting));
  ShowNebulaFog();
  EXPECT_STREQ(FogTextureCode, NebulaDetail.code[4]);
  EXPECT_EQ(FogPicture(), 5) << "the medium pack";
  EXPECT_EQ(FogNebulaOfPicture(), 4);
  for (int o : {kMoving, kMoving2, kResting, kResting2}) {
    ASSERT_TRUE(eng::ObjectExists(o)) << o;
    EXPECT_EQ(plat::Object(o)->limbs[0].stages[0].imageNumber, NebulaFogImage) << o;
  }
  EXPECT_TRUE(LightOn());
  EXPECT_FLOAT_EQ(plat::Object(kResting2)->sx, 500);
  EXPECT_FLOAT_EQ(plat::Object(kResting2)->sy, 1300);
  // At rest (0.25 is no motion): the resting pair takes its first step from 0.
  EXPECT_FLOAT_EQ(FogMotion, 0.25f);
  EXPECT_EQ(RestingFogFade, 1);
  EXPECT_EQ(MovingFogFade, 0);
  EXPECT_FLOAT_EQ(Fade(kResting), 1);
  EXPECT_FLOAT_EQ(Fade(kMoving), 0);
  // A pair at fade 0 would add nothing: it is not drawn.
  EXPECT_TRUE(Shown(kResting) && Shown(kResting2));
  EXPECT_FALSE(Shown(kMoving) || Shown(kMoving2));
}

TEST_F(NebulaFogTest, AZoomFadesTheMovingPairInSevenPassesAndRestingTakesSeventyFive) {
  Zooming();
  const int moving[] = {11, 22, 33, 44, 55, 66, 75, 75};
  for (int expected : moving) {
    ShowNebulaFog();
    EXPECT_FLOAT_EQ(FogMotion, 10.15f);
    EXPECT_EQ(MovingFogFade, expected);
    EXPECT_FLOAT_EQ(Fade(kMoving2), float(expected));
    EXPECT_TRUE(Shown(kMoving) && Shown(kMoving2));
  }
  // The moving pair stands 30 units behind the camera, on its view axis.
  EXPECT_NEAR(plat::Object(kMoving)->z, -30, 1e-3);
  Resting();
  for (int pass = 1; pass <= 76; ++pass) {
    ShowNebulaFog();
    EXPECT_EQ(RestingFogFade, pass < 75 ? pass : 75) << pass;
  }
  EXPECT_LE(MovingFogFade, 0) << "two a pass out while resting";
  EXPECT_FALSE(Shown(kMoving));
}

TEST_F(NebulaFogTest, OutsideEveryNebulaThePairsFadeAndTheLightStaysWhileAFadeLasts) {
  ShowNebulaFog();  // resting 1
  Zooming();
  ShowNebulaFog();  // moving 11, resting 1 - 2
  ASSERT_EQ(MovingFogFade, 11);
  ASSERT_EQ(RestingFogFade, -1) << "below 0 for one pass";
  Resting();
  CameraInsideNebula = 0;
  // 11 less FogMotion a pass: 10.15 once (what the zoom left), then 0.25.
  FadeNebulaFog();
  EXPECT_EQ(MovingFogFade, 0);
  EXPECT_FALSE(LightOn());
  EXPECT_TRUE(Shown(kMoving)) << "hidden the pass after";
  FadeNebulaFog();
  EXPECT_FALSE(Shown(kMoving));
  EXPECT_FALSE(Shown(kResting));
  // A fade of 1 or more keeps the light.
  MovingFogFade = 2;
  FogMotion = 0.25f;
  eng::ShowLight(NebulaFogLight);
  FadeNebulaFog();
  EXPECT_EQ(MovingFogFade, 1);
  EXPECT_TRUE(LightOn());
  FadeNebulaFog();
  EXPECT_EQ(MovingFogFade, 0);
  EXPECT_FALSE(LightOn());
}

TEST_F(NebulaFogTest, FadingAtTheStartLeavesTheUnmadeRestingPairAlone) {
  eng::ShowLight(NebulaFogLight);
  eng::ShowObject(kMoving);
  eng::ClearErrorNumber();
  FadeNebulaFog();
  EXPECT_FALSE(Shown(kMoving));
  EXPECT_FALSE(Shown(kMoving2));
  EXPECT_FALSE(LightOn());
  EXPECT_FALSE(eng::ObjectExists(kResting));
  EXPECT_FALSE(eng::ObjectExists(kResting2));
  EXPECT_EQ(eng::ErrorNumber(), 0) << "nothing asked of the missing layers";
}

TEST_F(NebulaFogTest, AnotherNebulaLoadsAgainAndTheSameOneKeepsTheFades) {
  for (int i = 0; i < 10; ++i) ShowNebulaFog();
  ASSERT_EQ(RestingFogFade, 10);
  FogNebula = 4;
  ShowNebulaFog();
  EXPECT_EQ(RestingFogFade, 11);
  FogNebula = 9;
  ShowNebulaFog();
  EXPECT_STREQ(FogTextureCode, NebulaDetail.code[9]);
  EXPECT_EQ(FogNebulaOfPicture(), 9);
  EXPECT_EQ(RestingFogFade, 1) << "from 0 again";
}

TEST_F(NebulaFogTest, TheTextureQualityChoosesThePack) {
  struct Case {
    uint8_t low, medium, high;
    int picture;
  };
  // High quality takes the medium pack's picture.
  const Case cases[] = {{1, 0, 0, 6}, {0, 1, 0, 5}, {0, 0, 1, 5}};
  int nebula = 0;
  for (const Case& c : cases) {
    TextureQualityLow = c.low;
    TextureQualityMedium = c.medium;
    TextureQualityHigh = c.high;
    FogNebula = ++nebula;
    ShowNebulaFog();
    EXPECT_EQ(FogPicture(), c.picture) << nebula;
    EXPECT_EQ(FogNebulaOfPicture(), nebula);
  }
}

TEST_F(NebulaFogTest, AMissingPackIsToldOnceAndItsLayersStayUntexturedAndHidden) {
  std::remove((dir_.path() + "/dat0001/dat00493.orv").c_str());
  FogNebula = 7;
  ShowNebulaFog();
  ShowNebulaFog();
  const std::string log = dir_.Read("bootlog.txt");
  size_t first = log.find("dat00493.orv");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find("dat00493.orv", first + 1), std::string::npos) << "not tried again while the code stays";
  EXPECT_FALSE(eng::ImageExists(NebulaFogImage));
  EXPECT_STREQ(FogTextureCode, NebulaDetail.code[7]);
  for (int o : {kMoving, kMoving2, kResting, kResting2}) {
    EXPECT_FALSE(plat::Object(o)->limbs[0].stages[0].image) << o;
    EXPECT_FALSE(Shown(o)) << o;
  }
}

TEST_F(NebulaFogTest, NebulaeOffHidesTheFogAndForgetsItsPicture) {
  for (int i = 0; i < 5; ++i) ShowNebulaFog();
  ASSERT_TRUE(Shown(kResting));
  ShowNebulae = 0;
  RemoveNebulaeFromScene();
  EXPECT_STREQ(FogTextureCode, " ");
  EXPECT_EQ(CameraInsideNebula, 0);
  EXPECT_FALSE(LightOn());
  for (int o : {kMoving, kMoving2, kResting, kResting2}) EXPECT_FALSE(Shown(o)) << o;
  EXPECT_EQ(RestingFogFade, 5) << "the fades keep their values";
  // Outside a nebula at the switch, the fog is left as it is.
  CameraInsideNebula = 0;
  std::snprintf(FogTextureCode, sizeof FogTextureCode, "%s", NebulaDetail.code[4]);
  RemoveNebulaeFromScene();
  EXPECT_STREQ(FogTextureCode, NebulaDetail.code[4]);
}

}  // namespace
