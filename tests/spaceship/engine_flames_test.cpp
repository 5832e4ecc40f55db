// The engine flames and position lights on the null renderer: the scales and constants for the
// engines' controls, the thrusters' borrowed controls, a second ship's load, the advanced
// shader's glow behind a flame and the flashing lights.
#include <gtest/gtest.h>

#include <cmath>

#include "flame_fixture.h"
#include "spaceship/engine_flames.h"

namespace {

using namespace flame_fixture;

constexpr int kMainFlame = 550001, kRetroFlame = 550031, kRU = 550061;

class EngineFlamesTest : public FlameScene {};

// Main engine 0 of 2: flame 550001, glow 550003, copies 550005 and 550007. Retro engine 0 of 1:
// flame 550031, glow 550032, copies 550033 and 550034.
TEST_F(EngineFlamesTest, FlamesGrowWithTheirEnginesControl) {
  LoadEngineFlames();
  ASSERT_EQ(eng::ObjectExists(kMainFlame), 1);
  ASSERT_EQ(eng::ObjectExists(kMainFlame + 2), 1) << "the glow";
  ASSERT_EQ(eng::ObjectExists(kRetroFlame + 3), 1) << "the retro engine's second copy";
  struct Case {
    double thrust;
    Scale mainFlame;
    float mainGlow, copy2, copy3, firstFade;
    Scale retroFlame;
  } cases[] = {
      // At rest nothing shows; main and retro parts all at scale 0.
      {0, {0, 0, 0}, 0, 0, 0, NAN, {0, 0, 0}},
      // Half thrust: k = 0.75 and the length factor 1; the copies stay at 0.
      {5, {75, 75, 75}, 150, 0, 0, 0.95f * 0.5f + 0.05f, {0, 0, 0}},
      // Full thrust: length 2 x s x 100, glow 2 s x 100, copies 2.5 and 1.67 s x 100.
      {10, {100, 100, 200}, 200, 250, 500.0f / 3, 1.0f, {0, 0, 0}},
      // Full reverse: the retro engine (s 0.5) as the main engines at full thrust.
      {-5, {0, 0, 0}, 0, 0, 0, NAN, {50, 50, 100}},
  };
  for (const Case& c : cases) {
    ShipThrust = c.thrust;
    AnimateEngineFlames();
    const Scale f = ScaleOf(kMainFlame), r = ScaleOf(kRetroFlame);
    EXPECT_NEAR(f.x, c.mainFlame.x, 1e-3) << c.thrust;
    EXPECT_NEAR(f.y, c.mainFlame.y, 1e-3) << c.thrust;
    EXPECT_NEAR(f.z, c.mainFlame.z, 1e-3) << c.thrust;
    EXPECT_NEAR(ScaleOf(kMainFlame + 2).x, c.mainGlow, 1e-3) << c.thrust;
    EXPECT_NEAR(ScaleOf(kMainFlame + 4).x, c.copy2, 1e-3) << c.thrust;
    EXPECT_NEAR(ScaleOf(kMainFlame + 6).x, c.copy3, 1e-2) << c.thrust;
    if (!std::isnan(c.firstFade)) {
      EXPECT_NEAR(Constant(63007, "fade"), c.firstFade, 1e-6) << c.thrust;
    }
    EXPECT_NEAR(r.z, c.retroFlame.z, 1e-3) << c.thrust;
    EXPECT_NEAR(r.x, c.retroFlame.x, 1e-3) << c.thrust;
    EXPECT_NEAR(ScaleOf(kRetroFlame + 1).x, c.thrust < 0 ? 100 : 0, 1e-3) << "retro glow " << c.thrust;
    EXPECT_NEAR(ScaleOf(kRetroFlame + 2).x, c.thrust < 0 ? 125 : 0, 1e-3) << "retro copy " << c.thrust;
  }
  // Full thrust: the three shells' constants and the group glow's.
  ShipThrust = 10;
  AnimateEngineFlames();
  EXPECT_NEAR(Constant(63008, "fade"), 1.0f / 3, 1e-6);
  EXPECT_NEAR(Constant(63009, "offset_UV"), 1.0f / 6, 1e-6);
  EXPECT_NEAR(Constant(63006, "fade"), 1.0f, 1e-6);
  EXPECT_NEAR(Constant(63006, "look_up_coordinate"), 1.0f, 1e-6);
  // The flame stands behind the ship (its tip further along -z than the ship's stern at 45).
  EXPECT_LT(eng::ObjectPositionZ(kMainFlame), 46.0f);
}

TEST_F(EngineFlamesTest, AFrontThrusterTakesTheOppositeGroupsControlAndWritesItBack) {
  SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  d.AuxEngineCount[kThrustersRU] = 1;
  d.AuxKept[kThrustersRU][0] = 0.5f;
  d.AuxThrustPercent[kThrustersRU] = 1;
  d.AuxValueC[kThrustersRU][0] = 2;  // in front of the centre
  LoadEngineFlames();
  ASSERT_EQ(eng::ObjectExists(kRU), 1);
  GyroThrust[kThrustersRU] = 0;
  GyroThrust[kThrustersRD] = 0.8f;
  AnimateEngineFlames();
  EXPECT_FLOAT_EQ(GyroThrust[kThrustersRU], 0.8f) << "RD's control written back";
  EXPECT_NEAR(ScaleOf(kRU).x, (0.8f / 2 + 0.5f) * 0.5f * 100, 1e-3);
  EXPECT_NEAR(Constant(63058, "fade"), 0.8f / 3, 1e-6);
  // While a steering key is held the up and down groups keep their own.
  GyroThrust[kThrustersRU] = 0;
  PrimarySteeringKeys = 1;
  AnimateEngineFlames();
  EXPECT_FLOAT_EQ(GyroThrust[kThrustersRU], 0.0f);
  EXPECT_EQ(ScaleOf(kRU).x, 0.0f);
  PrimarySteeringKeys = 0;
  // At forward 0 the thruster uses its own group's control.
  d.AuxValueC[kThrustersRU][0] = 0;
  GyroThrust[kThrustersRU] = 0.4f;
  AnimateEngineFlames();
  EXPECT_FLOAT_EQ(GyroThrust[kThrustersRU], 0.4f);
  EXPECT_NEAR(ScaleOf(kRU).x, (0.4f / 2 + 0.5f) * 0.5f * 100, 1e-3);
  // A size of 0 shows nothing whatever the control; a zero maximum gives quotient 0.
  d.AuxKept[kThrustersRU][0] = 0;
  AnimateEngineFlames();
  EXPECT_EQ(ScaleOf(kRU).x, 0.0f);
  EXPECT_EQ(ShapeOfFlame(1, 0, 1).quotient, 0.0f);
  EXPECT_EQ(ShapeOfFlame(NAN, 1, 1).quotient, 0.0f);
}

TEST_F(EngineFlamesTest, CountsAreHeldToSixAndAGroupWithoutEnginesMakesNothing) {
  SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  d.MainEngineCount = 9;
  d.RetroEngineCount = 0;
  EXPECT_EQ(EngineGroupCount(0), 6);
  LoadEngineFlames();
  EXPECT_EQ(eng::ObjectExists(550006), 1);
  EXPECT_EQ(eng::ObjectExists(550007), 1) << "engine 0's glow at B + N";
  EXPECT_EQ(eng::ObjectExists(kRetroFlame), 0);
  EXPECT_EQ(eng::EffectExists(63031), 0);
}

TEST_F(EngineFlamesTest, ASecondShipMakesOnlyTheMissingNumbersAndEffectsKeepTheirFirstFile) {
  SpaceshipDefinition.RetroEngineCount = 0;
  LoadEngineFlames();
  ASSERT_EQ(eng::EffectExists(63007), 1);
  EXPECT_EQ(plat::Effect(63007)->names.count("object_size"), 0u) << "the plain flame file";
  eng::ScaleObject(kMainFlame, 33, 33, 33);
  // The next ship has a retro engine, with the advanced shader on.
  SpaceshipDefinition.RetroEngineCount = 1;
  SpaceshipOptions.advancedFlameShader = 1;
  LoadEngineFlames();
  EXPECT_EQ(ScaleOf(kMainFlame).x, 33.0f) << "the existing flame is not made again";
  EXPECT_EQ(plat::Effect(63007)->names.count("object_size"), 0u);
  ASSERT_EQ(eng::EffectExists(63032), 1);
  EXPECT_EQ(plat::Effect(63032)->names.count("object_size"), 1u) << "the new engine's effects: the halo file";
}

TEST_F(EngineFlamesTest, TheAdvancedShadersGlowHalvesBehindAFlameButNotBehindTheHull) {
  SpaceshipOptions.advancedFlameShader = 1;
  SpaceshipDefinition.MainEngineCount = 1;
  SpaceshipDefinition.MainFlamePosition[0] = {0, 0, -5};
  SpaceshipDefinition.RetroEngineCount = 0;
  LoadEngineFlames();
  ShipThrust = 10;
  // Off the camera's axis, so that the view into the open flame crosses its walls.
  ShipPosition = {20, 0, 50};
  eng::PositionObject(ShipObject, 20, 0, 50);
  // Ship facing away: its flame points back at the camera and stands before the glow.
  eng::PointObject(ShipObject, 20, 0, 100);
  AnimateEngineFlames();
  const float behindFlame = ScaleOf(kMainFlame + 1).x;
  const float glowZ = eng::ObjectPositionZ(kMainFlame + 1);
  EXPECT_NEAR(behindFlame, 100, 1e-3) << "2 s x 50";
  EXPECT_LT(glowZ, 45.0f) << "moved forward, towards the camera";
  EXPECT_NEAR(Constant(63007, "object_size"), 1.2f * eng::ObjectSizeZ(kMainFlame, 1), 1e-3);
  // Ship facing the camera: the engine at its stern sits behind the hull alone.
  eng::PointObject(ShipObject, 20, 0, 0);
  AnimateEngineFlames();
  EXPECT_NEAR(ScaleOf(kMainFlame + 1).x, 200, 1e-3) << "full size behind the hull";
  EXPECT_NEAR(eng::ObjectPositionZ(kMainFlame + 1), 55, 1e-3);
}

TEST_F(EngineFlamesTest, FlashingPositionLightsPassIntensityZeroTwiceATurn) {
  SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  d.PositionLightCount = 2;
  d.LightSize[0] = d.LightSize[1] = 0.3f;
  d.LightPhaseStep = 90;
  d.LightColour[0] = {255, 0, 0};
  d.LightPosition[0] = {0, -1, 0};
  BuildPositionLights();
  ASSERT_EQ(eng::ObjectExists(550340), 1);
  EXPECT_FLOAT_EQ(PositionLightPhase[1], 90.0f);
  EXPECT_NEAR(Constant(63240, "colour"), 1.0f, 1e-6);
  // Steady lights: intensity 1, full size.
  AnimatePositionLights();
  EXPECT_NEAR(ScaleOf(550340).x, 30, 1e-4);
  EXPECT_FLOAT_EQ(Constant(63240, "fade"), 1.0f);
  // Flashing: 10 degrees a step; a turn of 36 steps crosses 0 twice.
  SpaceshipOptions.flashingNavigationLights = 1;
  ShipStepFactor = 1;
  ShipTimeFactor = 0;
  int passes = 0;
  float previous = 0;
  bool previousZero = false;
  for (int step = 0; step < 36; ++step) {
    AnimatePositionLights();
    const float i = PositionLightIntensity[0];
    EXPECT_NEAR(Constant(63240, "fade"), std::fabs(i), 1e-6);
    EXPECT_NEAR(ScaleOf(550340).x, i * 30, 1e-3);
    const bool zero = std::fabs(i) < 1e-5f;
    if (zero || (step > 0 && !previousZero && previous * i < 0)) ++passes;
    previous = i;
    previousZero = zero;
  }
  EXPECT_EQ(passes, 2);
  EXPECT_GE(PositionLightPhase[0], 0.0f);
  EXPECT_LT(PositionLightPhase[0], 360.0f);
}

}  // namespace
