// The halo pool and the glow sprites without a window: which slot a star takes and whether it
// is made or textured again, a full pool, the glow levels against the field of view, the
// solar filter and the body and companion sprites' numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/star_packs.h"
#include "support/temp_workdir.h"

namespace {

class StarHalosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteNearStarPacks(dir_.path());
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    testing_support::SetUpSky(320, 240);
    StartupPhase = 0;
    SetLensFlareElements();
    LoadStarEffects();
    std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "lotx\n");
    LoadStarTextures();
    ResetEffectPools();
    for (int i = 0; i < kStarCount; ++i) StarGlowSlot[i] = -1;
    HaloSlotsUsed = 0;
    RealStarColours = 0;
    ComplexFlaresOn = 0;
    SolarFilterOn = 0;
    CameraFov = 55;
    ProjectedX = 100;
    ProjectedY = 100;
  }
  void TearDown() override { plat::Shutdown(); }
  // The star asks for its halo this pass, with a point brightness factor f.
  int Assign(int star, int colourClass, double f = 1) {
    StarCatalog.colourClass[star] = colourClass;
    StarPointIntensity[star] = f;
    ItemCursor = star;
    AssignStarHalo();
    return StarHaloSlot[star];
  }
  void EndPass(int star) {
    // The star field releases a star that no longer qualifies.
    int slot = StarHaloSlot[star];
    HaloSlotInUse[slot] = 0;
    StarHaloSlot[star] = -1;
  }
  testing_support::TempWorkdir dir_;
};

int StageImage(int object) { return plat::Object(object) ? plat::Object(object)->limbs[0].stages[0].imageNumber : -1; }

}  // namespace

TEST_F(StarHalosTest, EachStarFindsItsSlotByTheRulesOfThePool) {
  // A new star: the first free slot, made and textured in its class's picture.
  EXPECT_EQ(Assign(10, 2), 0);
  EXPECT_EQ(HaloSlotsUsed, 1);
  EXPECT_EQ(StageImage(HaloObjects.Number(0)), LensFlareImages.Number(2));
  EXPECT_FALSE(plat::Object(HaloObjects.Number(0))->depthTest);
  // Holding its slot it keeps it.
  EXPECT_EQ(Assign(10, 2), 0);
  EXPECT_EQ(HaloSlotsUsed, 1);
  // A second star takes the next free slot.
  EXPECT_EQ(Assign(11, 5), 1);
  EndPass(10);
  EndPass(11);
  // A star of class 5 takes the slot last held by a class-5 star: no new object, no texture.
  plat::Object(HaloObjects.Number(1))->limbs[0].stages[0].imageNumber = 4242;
  EXPECT_EQ(Assign(12, 5), 1);
  EXPECT_EQ(StageImage(HaloObjects.Number(1)), 4242);
  EXPECT_EQ(HaloSlotsUsed, 2);
  // The star that last owned a slot gets it back.
  EXPECT_EQ(Assign(10, 2), 0);
  EndPass(10);
  EndPass(12);
  // Another class takes the first free slot and is textured again.
  EXPECT_EQ(Assign(13, 7), 0);
  EXPECT_EQ(StageImage(HaloObjects.Number(0)), LensFlareImages.Number(7));
  EndPass(13);
  // With real star colours: the first free slot, white, under its own colour effect.
  RealStarColours = 1;
  EXPECT_EQ(Assign(14, 6), 0);
  EXPECT_EQ(StageImage(HaloObjects.Number(0)), LensFlareImages.Number(3));
  EXPECT_EQ(plat::Object(HaloObjects.Number(0))->effect, HaloEffects.Number(0));
  EXPECT_TRUE(eng::EffectExists(HaloEffects.Number(0)));
}

TEST_F(StarHalosTest, AFullPoolGivesNoBillboard) {
  for (int slot = 0; slot < kHaloSlots; ++slot) HaloSlotInUse[slot] = 1;
  EXPECT_EQ(Assign(20, 1), -1);
  EXPECT_EQ(StarHaloFlag[20], 0);
  EXPECT_EQ(HaloSlotsUsed, 0);
}

TEST_F(StarHalosTest, GlowLevelsFollowTheStrengthAgainstTheFieldOfView) {
  ComplexFlaresOn = 1;
  CameraFov = 40;  // e = 0.16
  // f = 1 gives G = 0.5: levels 1 (0.25) and 2 (0.167) show, level 3 (0.125) does not.
  const int slot = Assign(30, 1, 1.0);
  const int glow = StarGlowSlot[30];
  ASSERT_GE(glow, 0);
  EXPECT_TRUE(plat::Object(GlowPoolObject(glow, 1))->shown);
  EXPECT_TRUE(plat::Object(GlowPoolObject(glow, 2))->shown);
  EXPECT_FALSE(eng::ObjectExists(GlowPoolObject(glow, 3)));
  // The halo is scaled by G, times the size factor of a star covering much of its distance.
  EXPECT_FLOAT_EQ(plat::Object(HaloObjects.Number(slot))->sx, 0.5f);
  StarCatalog.radius[30] = 1;
  StarDistanceSq[30] = 1e-6;
  BodyScale = 1;
  Assign(30, 1, 1.0);
  const float sized = plat::Object(HaloObjects.Number(slot))->sx;
  EXPECT_GT(sized, 0.5f);
  // With the solar filter the size factor is dropped.
  SolarFilterOn = 1;
  Assign(30, 1, 1.0);
  EXPECT_FLOAT_EQ(plat::Object(HaloObjects.Number(slot))->sx, 0.5f);
  // A weak glow frees the glow slot.
  SolarFilterOn = 0;
  StarDistanceSq[30] = 1e12;
  Assign(30, 1, 0.2);
  EXPECT_EQ(StarGlowSlot[30], -1);
  EXPECT_FALSE(plat::Object(GlowPoolObject(glow, 1))->shown);
}

// Close up, the size factor would grow a glare far past the view, which then shows only the
// white middle of its picture: the billboard's side is held to the view's height at its depth
// of 7, its sprites keep their shares of it, and a glare smaller than the view keeps G x d.
TEST_F(StarHalosTest, AGlareIsHeldToTheViewsHeightWhereItsSizeFactorWouldGrowItPast) {
  ComplexFlaresOn = 1;
  CameraFov = 40;
  BodyScale = 1;
  StarCatalog.radius[30] = 1;
  const float side = eng::ObjectSizeX(FlareElementObjects.Number(0));
  ASSERT_GT(side, 0);
  const double view = 2 * 7 * std::tan(20 * std::numbers::pi / 180);
  const double held = 100 * view / side;  // percent
  // The star's diameter, 21824.5 units, over 0.12 of its distance gives d = 2.
  const double twice = 2 * 109.12271881103516 * 100 / 0.12;
  struct Case {
    double distance;
    double scale;  // of the billboard, percent
  } cases[] = {{twice, 2 * 0.5}, {1e-3, held}, {1e-6, held}};
  for (const Case& c : cases) {
    StarDistanceSq[30] = c.distance * c.distance;
    const int slot = Assign(30, 1, 1.0);  // G = 0.5
    const plat::ObjectState* billboard = plat::Object(HaloObjects.Number(slot));
    EXPECT_NEAR(billboard->sx, c.scale, 1e-3 * c.scale) << c.distance;
    const int glow = StarGlowSlot[30];
    ASSERT_GE(glow, 0);
    EXPECT_NEAR(plat::Object(GlowPoolObject(glow, 1))->sx, c.scale / 2, 1e-3 * c.scale) << c.distance;
    EndPass(30);
  }
  // A stellar body seen from close by is held the same way.
  eng::MakeObjectPlain(100400, 1, 1);
  PlanetDistanceSq[301] = 1;
  PlanetAbsoluteMagnitude[301] = 30;  // m about -5 at this distance: G about 2
  PlanetCatalog.radius[301] = 1;
  SceneScale = 5;
  BrightestObject.magnitude = 99;
  UpdateCompanionGlow(301, 100400);
  EXPECT_NEAR(plat::Object(100400)->sx, held, 1e-3 * held);
  EXPECT_NEAR(plat::Object(PlanetGlowObject(301, 1))->sx, held / 2, 1e-3 * held);
  SceneScale = 1;
}

TEST_F(StarHalosTest, BodyAndCompanionSpritesKeepTheirRowsNumbers) {
  ComplexFlaresOn = 1;
  CameraFov = 10;
  GlowStrength = 0.5f;
  ScreenPointPosition = {0, 0, 7};
  UpdateBodyGlow(300, 4, 1);
  UpdateBodyGlow(301, 4, 1);  // the same ordinal no longer shares a number
  UpdateBodyGlow(300, 4, 2);
  for (int level = 1; level <= 3; ++level) {
    EXPECT_TRUE(eng::ObjectExists(PlanetGlowObject(300, level)));
    EXPECT_TRUE(eng::ObjectExists(PlanetGlowObject(301, level)));
    EXPECT_TRUE(eng::ObjectExists(MoonGlowObject(300, level)));
  }
  DeleteBodyGlow(300, 4, 1);
  EXPECT_FALSE(eng::ObjectExists(PlanetGlowObject(300, 1)));
  EXPECT_EQ(BodyGlowFlags[300][0], 0);
  // A stellar body in row 301 uses the same numbers; a white dwarf shows none.
  eng::MakeObjectPlain(100400, 1, 1);
  PlanetDistanceSq[301] = 1;
  PlanetAbsoluteMagnitude[301] = -30;
  PlanetCatalog.radius[301] = 1;
  SceneScale = 5;
  BrightestObject.magnitude = 99;
  UpdateCompanionGlow(301, 100400);
  EXPECT_EQ(BrightestObject.kind, kTargetPlanet);
  EXPECT_EQ(BrightestObject.index, 301);
  EXPECT_TRUE(eng::ObjectExists(PlanetGlowObject(301, 1)));
  PlanetWhiteDwarfBody[301] = 1;
  UpdateCompanionGlow(301, 100400);
  EXPECT_FALSE(eng::ObjectExists(PlanetGlowObject(301, 1)));
  PlanetWhiteDwarfBody[301] = 0;
  SceneScale = 1;
}
