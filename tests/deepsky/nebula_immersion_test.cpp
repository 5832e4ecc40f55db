// The camera inside a nebula, through the nebula pass on small packs with the screen's colour
// scripted: the core's strict edge and the slices opening within two radii, the sampled
// colour over the view, the elongated nebula's smaller glow, the depth at the centre, the way
// out (and its end when another nebula takes the camera), the explored mark, the dimming of the
// other nebulae with and without shaders, and the shader matrices leaving the camera alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "media/lib/screen_effects.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/state_reset.h"
#include "stars/state.h"
#include "support/nebula_packs.h"
#include "support/temp_workdir.h"

namespace {

using namespace testing_support;

constexpr int kWidth = 640, kHeight = 480;
constexpr int kElongated = 8;  // the fixture row of shape 3

// The screen's colour as the test sets it, and how often it was sampled.
uint32_t g_screen = 0;
int g_samples = 0;
uint32_t ScriptedScreen(int, int) {
  ++g_samples;
  return g_screen;
}

class NebulaImmersionTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(3.0f); }
  void TearDown() override { plat::Shutdown(); }

  void Start(float shaderVersion) {
    plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
    eng::SetSyncRate(0);
    eng::Randomize(71);
    CreateEngineRegisters();
    std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "meob\n");
    EngineStatistic = shaderVersion;
    TextureQualityMedium = 1;
    ObjectSteps[2] = 1;
    std::vector<NebulaFixtureRow> rows = NebulaFixtureRows();
    rows[kElongated].shape = 3;
    WriteNebulaFixturePacks(dir_, rows);
    LoadNebulae();
    const std::string quad = media::ScreenColourEffectText();
    ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(quad.data()), quad.size(), ScreenColourQuadEffect));
    eng::PositionCamera(0, 0, 0, 0);
    eng::RotateCamera(0, 0, 0, 0);
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
    eng::SetVector3(8, 0, 0, -1);
    ViewWidth = kWidth;
    ViewHeight = kHeight;
    CameraFov = 55;
    SceneScale = 1;
    BodyScale = 1;
    CameraNearRange = 5;
    NormalNearRange = 5;
    CameraFarRange = 1e13f;
    DataLabelMode = 0;
    CameraMode = 0;
    SelectedObject.index = -1;
    SelectedObject.kind = kTargetStar;
    NearestObject.distanceSq = 1e300;
    NebulaFogOn = 1;
    g_screen = eng::Rgb(200, 100, 30);
    g_samples = 0;
    plat::test::ScriptPointColour(ScriptedScreen);
    for (int n = 0; n < kNebulaCount; ++n) Put(n, 0, 0, -1e15);
  }

  static double Radius(int n) { return double(NebulaModelExtent[n]) * NebulaWork.sizeScale[n]; }
  static void Put(int n, double x, double y, double z) {
    NebulaCatalog.x[n] = x;
    NebulaCatalog.y[n] = y;
    NebulaCatalog.z[n] = z;
  }
  // Ahead of the camera, that many radii from its centre.
  static void AtRadii(int n, double radii) { Put(n, 0, 0, radii * Radius(n)); }
  static float Constant(int effect, const char* name, int i = 0) {
    const plat::EffectState* e = plat::Effect(effect);
    if (!e) return NAN;
    auto it = e->values.find(name);
    return it == e->values.end() ? NAN : it->second.v[i];
  }
  static float Quad(int channel) { return Constant(ScreenColourQuadEffect, "BackgroundColor", channel); }
  static float SliceScale(int n, int k) { return plat::Object(NebulaSliceObject(n, k))->sx; }
  static float Fade(int n) { return plat::Object(NebulaSliceObject(n, 0))->material.fade; }
  TempWorkdir dir_;
};

TEST_F(NebulaImmersionTest, TheCoreIsStrictAndTheSlicesOpenUpWithinTwoRadii) {
  const int n = 4;
  const auto& w = NebulaWork;
  struct Case {
    double radii;
    int core;
    float depth;  // NAN: d / R
  };
  // From two radii in: the loaded steps, a blend, equal sizes within one radius.
  const Case cases[] = {{2.0, 0, 2.0f}, {1.5, 0, NAN}, {1.0, 0, NAN}, {0.95, 0, NAN}, {0.9499, 1, NAN}, {0.3, 1, NAN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radii);
    AtRadii(n, c.radii);
    DrawNebulae();
    ASSERT_EQ(NebulaDraw.shown[n], 1);
    EXPECT_EQ(NebulaDraw.insideCore[n], c.core);
    const float f = std::isnan(c.depth) ? float(std::sqrt(w.distanceSq[n]) / Radius(n)) : c.depth;
    EXPECT_FLOAT_EQ(w.depthFactor[n], f);
    for (int k = 0; k < 5; ++k) {
      const float loaded = float(100 - 2 * k) * w.sliceScale[n][k], equal = w.sizeScale[n] * 100;
      const float expected = f >= 2 ? loaded : f < 1 ? equal : (2 - f) * equal + loaded * (f - 1);
      EXPECT_FLOAT_EQ(SliceScale(n, k), expected) << "slice " << k;
    }
  }
}

TEST_F(NebulaImmersionTest, InTheCoreTheSkyTakesTheScreensColourAndTheStarsThinOut) {
  const int n = 5;
  AtRadii(n, 0.4);  // depth 0.6: the colour at full strength
  g_screen = eng::Rgb(200, 100, 20);
  DrawNebulae();
  EXPECT_EQ(g_samples, 4) << "no channel above 55 yet";
  // A 25th of the colour; a channel below 1 is none.
  EXPECT_FLOAT_EQ(NebulaBackgroundColour[0], 8.0f);
  EXPECT_FLOAT_EQ(NebulaBackgroundColour[1], 4.0f);
  EXPECT_EQ(NebulaBackgroundColour[2], 0.0f);
  EXPECT_FLOAT_EQ(Quad(0), 8.0f / 510);
  EXPECT_FLOAT_EQ(Quad(1), 4.0f / 510);
  EXPECT_EQ(Quad(2), 0.0f);
  EXPECT_EQ(Quad(3), 0.0f);
  EXPECT_FLOAT_EQ(BackgroundGlow, 12.0f / 1530);
  EXPECT_EQ(SceneGlowLevel, 1.0f);
  EXPECT_EQ(SceneGlowOwner, n);
  EXPECT_EQ(StarPointThreshold, 150);
  EXPECT_FLOAT_EQ(InsideAtmosphereFactor, 0.6f);
  EXPECT_EQ(NebulaDraw.insideVisited[n], 1);
  EXPECT_EQ(CameraNearRange, 1.4f);
  EXPECT_EQ(NormalNearRange, 1.4f);
  EXPECT_EQ(plat::Camera(0)->nearRange, 1.4f);
  // Each channel above 55 takes one more sample a pass; the faint blue never builds up.
  int passes = 0;
  while (NebulaBackgroundColour[0] <= 55 && passes < 100) {
    DrawNebulae();
    ++passes;
  }
  ASSERT_LT(passes, 100);
  g_samples = 0;
  DrawNebulae();
  EXPECT_EQ(g_samples, 5) << "red above 55";
  for (int i = 0; i < 300; ++i) DrawNebulae();
  g_samples = 0;
  DrawNebulae();
  EXPECT_EQ(g_samples, 6) << "red and green above 55";
  EXPECT_NEAR(NebulaBackgroundColour[0], 200, 1);
  EXPECT_NEAR(NebulaBackgroundColour[1], 100, 1);
  EXPECT_EQ(NebulaBackgroundColour[2], 0.0f);
}

TEST_F(NebulaImmersionTest, TheColourIsWeakerNearTheCoresEdgeAndTheDepthIsOneAtTheCentre) {
  const int n = 6;
  AtRadii(n, 0.8);  // depth 0.2: the colour times 0.7
  DrawNebulae();
  EXPECT_FLOAT_EQ(InsideAtmosphereFactor, 0.2f);
  EXPECT_FLOAT_EQ(NebulaBackgroundColour[0], 8.0f * 0.7f);
  AtRadii(n, 0);
  DrawNebulae();
  EXPECT_EQ(InsideAtmosphereFactor, 1.0f);
}

TEST_F(NebulaImmersionTest, AnElongatedNebulaGlowsOnlyWithinSixTenthsOfItsRadius) {
  const int n = kElongated;
  AtRadii(n, 0.8);
  DrawNebulae();
  EXPECT_EQ(NebulaDraw.insideCore[n], 1);
  EXPECT_EQ(NebulaDraw.insideVisited[n], 1);
  EXPECT_GT(Quad(0), 0.0f) << "the colour is sampled from 0.95 R on";
  EXPECT_EQ(SceneGlowLevel, 0.0f);
  EXPECT_EQ(SceneGlowOwner, -1);
  EXPECT_EQ(StarPointThreshold, 1);
  EXPECT_EQ(InsideAtmosphereFactor, 0.0f);
  EXPECT_EQ(Constant(NebulaDepthEffects.Number(n), "dentro"), 0.0f);
  AtRadii(n, 0.5);
  DrawNebulae();
  EXPECT_EQ(SceneGlowLevel, 1.0f);
  EXPECT_EQ(SceneGlowOwner, n);
  EXPECT_EQ(StarPointThreshold, 150);
  EXPECT_EQ(Constant(NebulaDepthEffects.Number(n), "dentro"), 1.0f);
  EXPECT_FLOAT_EQ(Constant(NebulaDepthEffects.Number(n + 62), "param1"), 2 / (0.5f + 0.1f));
}

TEST_F(NebulaImmersionTest, OnTheWayOutTheColourFadesTwoStepsAPassAndThenEnds) {
  const int n = 3;
  AtRadii(n, 0.3);
  for (int i = 0; i < 100; ++i) DrawNebulae();
  const float red = NebulaBackgroundColour[0];
  ASSERT_GT(red, 100);
  AtRadii(n, 1.5);
  DrawNebulae();
  EXPECT_EQ(SceneGlowLevel, 0.0f);
  EXPECT_EQ(SceneGlowOwner, -1);
  EXPECT_EQ(StarPointThreshold, 1);
  EXPECT_EQ(InsideAtmosphereFactor, 0.0f);
  EXPECT_FLOAT_EQ(NebulaBackgroundColour[0], red * (24.0f / 25) * (24.0f / 25));
  EXPECT_FLOAT_EQ(Quad(0), NebulaBackgroundColour[0] / 510);
  EXPECT_EQ(NebulaDraw.insideVisited[n], 1);
  // Out of sight beyond two radii the way out goes on until the colour is gone.
  Put(n, 0, 0, -3 * Radius(n));
  int passes = 0;
  while (NebulaDraw.insideVisited[n] && passes < 1000) {
    DrawNebulae();
    ++passes;
  }
  EXPECT_LT(passes, 1000);
  EXPECT_EQ(NebulaDraw.shown[n], 0);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(Quad(c), 0.0f) << c;
  EXPECT_EQ(BackgroundGlow, 0.0f);
  EXPECT_EQ(NebulaBackgroundColour[0], 0.0f);
}

TEST_F(NebulaImmersionTest, LeavingOneCoreWhileAnotherImmersesEndsTheWayOutAtOnce) {
  const int leaving = 3, entering = 1;  // the pass sees the entering one first
  AtRadii(leaving, 0.3);
  for (int i = 0; i < 20; ++i) DrawNebulae();
  ASSERT_EQ(SceneGlowOwner, leaving);
  AtRadii(leaving, 0.97);
  AtRadii(entering, 0.3);
  DrawNebulae();
  EXPECT_EQ(SceneGlowOwner, entering);
  EXPECT_EQ(NebulaDraw.insideVisited[leaving], 0);
  EXPECT_EQ(NebulaDraw.insideVisited[entering], 1);
}

TEST_F(NebulaImmersionTest, TheOrbitalCameraArrivedInsideMarksTheNebulaEveryPass) {
  const int n = 7;
  CameraMode = 2;
  SelectedObject.index = n;
  SelectedObject.kind = kTargetNebula;
  ArrivedTarget = -1;
  AtRadii(n, 0.5);
  DrawNebulae();
  EXPECT_EQ(ExploredFlags[kExploredNebulae + n], 0) << "still travelling";
  ArrivedTarget = n;
  for (int pass = 0; pass < 2; ++pass) {
    ExploredFlags[kExploredNebulae + n] = 0;
    DrawNebulae();
    EXPECT_EQ(ExploredFlags[kExploredNebulae + n], 1) << pass;
  }
}

TEST_F(NebulaImmersionTest, TheNebulaHoldingTheCameraDimsTheOthers) {
  const int immersed = 2, other = 6;
  BrightnessCompensation = 2;
  AtRadii(immersed, 0.6);  // depth 0.4
  Put(other, 0, 0, 20 * Radius(other));  // some 25 pixels
  const float before = Fade(other);
  DrawNebulae();
  ASSERT_EQ(NebulaDraw.shown[other], 1);
  ASSERT_FALSE(NebulaDraw.dofApplied[other]);
  ASSERT_TRUE(NebulaDraw.dofApplied[immersed]);
  const float b = InsideAtmosphereFactor;
  ASSERT_FLOAT_EQ(b, 0.4f);
  // Two easings a pass towards the dimmed fade.
  const float target = NebulaFadeBase / (b * (10 * b + 1) + 2);
  float f = before + (target - before) / 25;
  f = f + (target - f) / 25;
  EXPECT_FLOAT_EQ(Fade(other), f);
  EXPECT_FLOAT_EQ(Constant(NebulaHaloEffects.Number(other), "BrightLimit"), NebulaBrightLimit / (10 * b + 2));
  // The one holding the camera keeps its fade and its limit, not divided by the compensation.
  EXPECT_FLOAT_EQ(Fade(immersed), NebulaFadeBase);
  EXPECT_FLOAT_EQ(Constant(NebulaHaloEffects.Number(immersed), "BrightLimit"), NebulaDofBrightLimit);
}

TEST_F(NebulaImmersionTest, WithoutShadersTheFadeStillFollowsTheShading) {
  plat::ResetPlatformState();
  ResetDeepSkyState();
  Start(0.0f);
  const int immersed = 2, other = 6;
  AtRadii(immersed, 0.5);
  Put(other, 0, 0, 20 * Radius(other));  // some 25 pixels
  const float before = Fade(other);
  DrawNebulae();
  const float b = InsideAtmosphereFactor;
  const float target = NebulaFadeBase / (b * (10 * b + 1) + BrightnessCompensation);
  float f = before + (target - before) / 25;
  f = f + (target - f) / 25;
  EXPECT_FLOAT_EQ(Fade(other), f);
  for (int n = 0; n < kNebulaCount; ++n) {
    EXPECT_FALSE(eng::EffectExists(NebulaHaloEffects.Number(n))) << n;
    EXPECT_FALSE(eng::EffectExists(NebulaDepthEffects.Number(n))) << n;
  }
}

TEST_F(NebulaImmersionTest, TheShaderMatricesLeaveTheCameraWhereItWas) {
  const int n = 9;
  AtRadii(n, 0.5);
  DrawNebulae();
  ASSERT_TRUE(eng::EffectExists(NebulaDepthEffects.Number(n)));
  ASSERT_EQ(SceneGlowLevel, 1.0f);
  // Far from the origin and turned, where a camera moved back and forth in float would not
  // come back.
  eng::PositionCamera(0, 123456.789f, -0.001234f, 98765.4321f);
  eng::RotateCamera(0, 17, 233, 5);
  const plat::CameraState before = *plat::Camera(0);
  const float x = eng::CameraPositionX(0), y = eng::CameraPositionY(0), z = eng::CameraPositionZ(0);
  NebulaDetail.startAngleX[n] = NebulaDetail.startAngleY[n] = NebulaDetail.startAngleZ[n] = 0;
  ItemCursor = n;
  SetNebulaShaderMatrices();
  const plat::CameraState& after = *plat::Camera(0);
  const double was[3] = {before.x, before.y, before.z}, is[3] = {after.x, after.y, after.z};
  EXPECT_EQ(std::memcmp(was, is, sizeof was), 0) << "bit for bit";
  // Inside the core the light stands R + distance² behind the camera on its view axis.
  const double l = Radius(n) + NebulaWork.distanceSq[n];
  const int light = NebulaLightVectors.Number(n);
  // The turn back by 360 - 0 degrees of the rounded pi is a few millionths of a radian.
  const double expected[3] = {double(x) - l * eng::CameraLookX(0), double(y) - l * eng::CameraLookY(0),
                              double(z) - l * eng::CameraLookZ(0)};
  const float got[3] = {eng::GetXVector4(light), eng::GetYVector4(light), eng::GetZVector4(light)};
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], expected[c], 1e-5 * l) << c;
  EXPECT_FLOAT_EQ(Constant(NebulaDepthEffects.Number(n), "lightPos", 0), eng::GetXVector4(light));
}

}  // namespace
