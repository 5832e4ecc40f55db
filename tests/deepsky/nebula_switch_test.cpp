// The nebula switch at run time (record 17 off, then on inside a magnified system away from
// the Sun) and the re-basing of the nebulae about a new origin, row 27 nudged as its loader
// places it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "core/settings_steps.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "media/lib/screen_effects.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/nebula_packs.h"
#include "support/temp_workdir.h"

namespace {

using namespace testing_support;

class NebulaSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "meob\n");
    EngineStatistic = 3.0f;
    ObjectSteps[2] = 1;
    SceneScale = 1;
    StarCatalog.x[0] = StarCatalog.y[0] = StarCatalog.z[0] = 0;
    WriteNebulaFixturePacks(dir_, NebulaFixtureRows());
  }
  void TearDown() override { plat::Shutdown(); }
  static void Record17(const char* token) { std::snprintf(SettingsRecords[17], sizeof SettingsRecords[17], "%s\n", token); }
  TempWorkdir dir_;
};

TEST_F(NebulaSwitchTest, OffHidesAndUnscalesOnReloadsIntoTheCurrentScene) {
  Record17("neon");
  ApplyNebulae();
  ASSERT_EQ(ShowNebulae, 1);
  const double loadedX = NebulaCatalog.x[3], loadedZ = NebulaCatalog.z[3];
  const float sizeScale = NebulaWork.sizeScale[3], sliceScale = NebulaWork.sliceScale[3][2];

  Record17("neof");
  ApplyNebulae();
  EXPECT_EQ(ShowNebulae, 0);
  for (int n = 0; n <= 30; ++n)
    for (int k = 0; k < 5; ++k) {
      const plat::ObjectState* o = plat::Object(NebulaSliceObject(n, k));
      ASSERT_NE(o, nullptr);
      EXPECT_FALSE(o->shown) << n;
      EXPECT_EQ(o->sx, 100.0f) << n;
    }
  EXPECT_FLOAT_EQ(NebulaWork.sizeScale[3], float(NebulaCatalog.size[3] * 31620.0 / 50));

  // On again inside a system magnified ten times, the Sun 1000 units away.
  SceneScale = 10;
  StarCatalog.x[0] = 1000;
  StarCatalog.y[0] = -2000;
  Record17("neon");
  ApplyNebulae();
  EXPECT_EQ(ShowNebulae, 1);
  EXPECT_NEAR(NebulaCatalog.x[3], double(float(loadedX * 10)) + 1000, 1e-6 * std::fabs(loadedX * 10));
  EXPECT_NEAR(NebulaCatalog.z[3], double(float(loadedZ * 10)), 1e-6 * std::fabs(loadedZ * 10));
  EXPECT_FLOAT_EQ(NebulaWork.sizeScale[3], sizeScale * 10);
  EXPECT_FLOAT_EQ(NebulaWork.sliceScale[3][2], sliceScale * 10) << "the slices' steps in the scene's scale";
  const plat::ObjectState* o = plat::Object(NebulaSliceObject(3, 2));
  EXPECT_FLOAT_EQ(o->sx, 96 * NebulaWork.sliceScale[3][2]);
  EXPECT_FLOAT_EQ(o->x, float(NebulaCatalog.x[3]));
  const auto& c = NebulaCatalog;
  EXPECT_DOUBLE_EQ(NebulaWork.distanceSq[3], c.x[3] * c.x[3] + c.y[3] * c.y[3] + c.z[3] * c.z[3]);
}

TEST_F(NebulaSwitchTest, ReBasingKeepsRowTwentySevenWhereTheLoaderPutIt) {
  LoadNebulae();
  const double x27 = NebulaCatalog.x[27], y27 = NebulaCatalog.y[27], z27 = NebulaCatalog.z[27];
  const double x3 = NebulaCatalog.x[3];
  // With the Sun at the origin the re-basing gives every nebula its place again.
  RebaseCatalogPositions();
  EXPECT_DOUBLE_EQ(NebulaCatalog.x[27], x27);
  EXPECT_DOUBLE_EQ(NebulaCatalog.y[27], y27);
  EXPECT_DOUBLE_EQ(NebulaCatalog.z[27], z27);
  EXPECT_DOUBLE_EQ(NebulaCatalog.x[3], x3);
  // About a new origin everything moves by it; row 27's unit direction stays the catalogue's.
  StarCatalog.x[0] = 500;
  StarCatalog.y[0] = 250;
  StarCatalog.z[0] = -125;
  RebaseCatalogPositions();
  EXPECT_DOUBLE_EQ(NebulaCatalog.x[27], 500 + x27);
  EXPECT_DOUBLE_EQ(NebulaCatalog.y[27], 250 + y27);
  EXPECT_DOUBLE_EQ(NebulaCatalog.z[27], -125 + z27);
  EXPECT_DOUBLE_EQ(NebulaCatalog.x[3], 500 + x3);
  const double au = NebulaCatalog.distance[27] * 63240.0;
  EXPECT_DOUBLE_EQ(NebulaCatalog.direction[27][0] * au * 1.007, x27);
}

// Switched off inside a nebula's core: its glow, colour and thinned stars go with it, and a
// way out left unfinished does not bring the colour back when they are on again.
TEST_F(NebulaSwitchTest, OffInsideACoreTakesTheGlowAndTheColourAway) {
  Record17("neon");
  ApplyNebulae();
  const std::string quad = media::ScreenColourEffectText();
  ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(quad.data()), quad.size(), ScreenColourQuadEffect));
  eng::SetVector4(ColourVector, 0.2f, 0.1f, 0.05f, 0);
  eng::SetEffectConstantVector(ScreenColourQuadEffect, "BackgroundColor", ColourVector);
  SceneGlowLevel = 1;
  SceneGlowOwner = 5;
  BackgroundGlow = 0.3f;
  StarPointThreshold = 150;
  InsideAtmosphereFactor = 0.5f;
  NebulaBackgroundColour[0] = 100;
  NebulaDraw.insideVisited[5] = 1;
  Record17("neof");
  ApplyNebulae();
  const plat::EffectValue& colour = plat::Effect(ScreenColourQuadEffect)->values.at("BackgroundColor");
  for (int c = 0; c < 4; ++c) EXPECT_EQ(colour.v[c], 0.0f) << c;
  EXPECT_EQ(SceneGlowLevel, 0.0f);
  EXPECT_EQ(SceneGlowOwner, -1);
  EXPECT_EQ(BackgroundGlow, 0.0f);
  EXPECT_EQ(StarPointThreshold, 1);
  EXPECT_EQ(InsideAtmosphereFactor, 0.0f);
  EXPECT_EQ(NebulaBackgroundColour[0], 0.0f);
  EXPECT_EQ(NebulaDraw.insideVisited[5], 0);
}

}  // namespace
