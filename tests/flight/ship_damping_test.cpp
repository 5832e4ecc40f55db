// The opposing thrusters that damp the ship's turning, and the engines wound down when the
// fuel runs out.
#include <gtest/gtest.h>

#include <cstring>

#include "catalogue/catalogue.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"

namespace {

// Runs the damping of the ship's rotation and the cutting of its engines, and compares the shared
// flight globals before and after. A test writes rates, thruster levels and limits into those
// globals, calls DampShipRotation or CutShipEngines, and reads the same globals back. Levels are
// indexed 0 to 5 in the order below in the tests' six-element arrays. The fixture picks round
// numbers, so that one call takes a twentieth off a rate and moves a thruster level by a fifth.
enum { RU, RR, RD, LU, LL, LD };

class ShipDampingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    BuildMessageTexts();
    // With a maximum of 1 for each group, a pair at 1 counts as being at its maxima, and the entry
    // of 3 in the first table is held to 1.
    for (float& m : SpaceshipDefinition.AuxThrustPercent) m = 1;
    for (int32_t& c : SpaceshipDefinition.AuxEngineCount) c = 1;
    SpaceshipDefinition.ShipMass = 100;
    ShipStepFactor = 0.1;
    ShipYawFactor = ShipPitchFactor = ShipRollFactor = 1;
  }
  void TearDown() override { plat::Shutdown(); }
};

struct Levels {
  float g[6];
};

TEST_F(ShipDampingTest, TheHardestTurnIsCounteredByItsOpposingPair) {
  struct Case {
    const char* name;
    float roll, pitch, yaw;
    Levels before, previous;
    float pitchFactor;
    float rollAfter, pitchAfter, yawAfter;
    Levels after;
  };
  // The counter-rotation eases a rate over mass x 2 / 100 / 0.1 = 20 steps; the pairs over
  // 0.5 / 0.1 = 5 steps.
  const Case cases[] = {
      {"roll 0 touches nothing", 0, 0, 0, {{0.5f, 0, 0, 0, 0.3f, 0}}, {}, 1, 0, 0, 0, {{0.5f, 0, 0, 0, 0.3f, 0}}},
      {"a small roll sets RU and LD to (r + 1) / 15", 0.5f, 0, 0, {}, {}, 1, 0.475f, 0, 0,
       {{0.1f, 0, 0, 0, 0, 0.1f}}},
      {"a small roll the other way sets RD and LU", -0.5f, 0, 0, {}, {}, 1, -0.475f, 0, 0,
       {{0, 0, 0.1f, 0.1f, 0, 0}}},
      {"RD still firing: no damping", 0.5f, 0, 0, {{0, 0, 0.01f, 0, 0, 0}}, {}, 1, 0.5f, 0, 0,
       {{0, 0, 0.01f, 0, 0, 0}}},
      {"LU just below 0.01 is off", 0.5f, 0, 0, {{0, 0, 0, 0.009f, 0, 0}}, {}, 1, 0.475f, 0, 0,
       {{0.1f, 0, 0, 0, 0, 0.1f}}},
      {"a fast roll eases the pair from its previous levels", 2, 0, 0, {}, {{0.1f, 0, 0, 0, 0, 0.05f}}, 1, 1.9f, 0,
       0, {{0.1f + (0.2f - 0.1f) / 5, 0, 0, 0, 0, 0.05f + (0.2f - 0.05f) / 5}}},
      {"a pair at its maxima is set at once", 2, 0, 0, {{1, 0, 0, 0, 0, 1}}, {}, 1, 1.9f, 0, 0,
       {{0.2f, 0, 0, 0, 0, 0.2f}}},
      {"tie of roll and pitch: roll", 0.5f, 0.5f, 0, {}, {}, 1, 0.475f, 0.5f, 0, {{0.1f, 0, 0, 0, 0, 0.1f}}},
      {"tie of pitch and yaw: pitch, by RD and LD", 0, 0.5f, 0.5f, {}, {}, 1, 0, 0.475f, 0.5f,
       {{0, 0, 0.1f, 0, 0, 0.1f}}},
      {"pitch down: RU and LU", 0, -0.5f, 0, {}, {}, 1, 0, -0.475f, 0, {{0.1f, 0, 0, 0.1f, 0, 0}}},
      {"yaw left: RR", 0, 0, 0.5f, {}, {}, 1, 0, 0, 0.475f, {{0, 0.1f, 0, 0, 0, 0}}},
      {"yaw right: LL", 0, 0, -0.5f, {}, {}, 1, 0, 0, -0.475f, {{0, 0, 0, 0, 0.1f, 0}}},
      {"the factors weigh the rates", 0.5f, 0.4f, 0, {}, {}, 2, 0.5f, 0.38f, 0, {{0, 0, 1.4f / 15, 0, 0, 1.4f / 15}}},
      {"levels below 0.01 and negative are off, above the maximum held", 0, 0, 0, {{0.005f, -2, 3, 0.5f, 0, 0}}, {},
       1, 0, 0, 0, {{0, 0, 1, 0.5f, 0, 0}}},
  };
  // Traced for a roll of 2: it falls by 2 / 20 to 1.9, and the pair aims at (2 + 1) / 15 = 0.2,
  // going a fifth of the way from its previous levels. With a pitch factor of 2, a pitch of 0.4
  // weighs 0.8 and beats the roll of 0.5, yet the pair is still set from the unweighted rate, (0.4
  // + 1) / 15.
  for (const Case& c : cases) {
    ShipRollRate = c.roll;
    ShipPitchRate = c.pitch;
    ShipYawRate = c.yaw;
    ShipPitchFactor = c.pitchFactor;
    // Both arrays are overwritten whole, so that groups fired by one case do not carry over into
    // the next.
    std::memcpy(GyroThrust, c.before.g, sizeof GyroThrust);
    std::memcpy(PreviousGyroThrust, c.previous.g, sizeof PreviousGyroThrust);
    DampShipRotation();
    EXPECT_FLOAT_EQ(ShipRollRate, c.rollAfter) << c.name;
    EXPECT_FLOAT_EQ(ShipPitchRate, c.pitchAfter) << c.name;
    EXPECT_FLOAT_EQ(ShipYawRate, c.yawAfter) << c.name;
    for (int g = 0; g < 6; ++g) EXPECT_NEAR(GyroThrust[g], c.after.g[g], 1e-6) << c.name << ", group " << g;
  }
}

TEST_F(ShipDampingTest, AHeavierShipDampsMoreSlowlyAndTheStepFactorScalesIt) {
  struct Case {
    float mass;
    double stepFactor;
    float rollAfter;
  };
  // 0.5 eased over mass x 2 / 100 / factor steps (at least one).
  const Case cases[] = {{100, 0.1, 0.475f}, {1000, 0.1, 0.4975f}, {100, 1, 0.25f}, {100, 0, 0}, {10, 0.5, 0}};
  // Mass 1000 at 0.1 takes 200 steps, so 0.5 loses 0.0025. Mass 10 at 0.5 gives 0.4 steps, raised
  // to one, which removes the whole rate; a factor of 0 also ends at 0 in one call.
  for (const Case& c : cases) {
    SpaceshipDefinition.ShipMass = c.mass;
    ShipStepFactor = c.stepFactor;
    ShipRollRate = 0.5f;
    for (float& g : GyroThrust) g = 0;
    DampShipRotation();
    EXPECT_FLOAT_EQ(ShipRollRate, c.rollAfter) << c.mass << " " << c.stepFactor;
  }
}

TEST_F(ShipDampingTest, UnderTheAutomaticPilotSmallRatesSettle) {
  AutopilotOn = 1;
  SpaceshipOptions.easyGyroscopic = 1;
  GyroTurnPitch = GyroTurnYaw = GyroTurnRoll = 7;
  // Roll is the hardest turn: damped first (0.04 - 0.04 / 20), then settled over 5 steps.
  ShipRollRate = 0.04f;
  ShipPitchRate = 0.0008f;
  ShipYawRate = -0.02f;
  DampShipRotation();
  // A fifth off 0.0008 would leave 0.00064, so 0 here means that a rate this small is dropped
  // outright, while the yaw of -0.02 only loses its fifth.
  EXPECT_FLOAT_EQ(ShipPitchRate, 0);
  EXPECT_FLOAT_EQ(ShipYawRate, -0.016f);
  EXPECT_FLOAT_EQ(ShipRollRate, 0.038f * 0.8f);
  EXPECT_EQ(GyroTurnPitch, 0);
  EXPECT_EQ(GyroTurnYaw, 0);
  EXPECT_EQ(GyroTurnRoll, 0);
  // A rate of 0.05 or more is the pilot's own; without easy thrusters the turns stay.
  SpaceshipOptions.easyGyroscopic = 0;
  GyroTurnYaw = 7;
  ShipRollRate = ShipPitchRate = 0;
  ShipYawRate = 0.3f;
  // Clears the groups fired by the roll above, as a group still firing can hold back the damping.
  for (float& g : GyroThrust) g = 0;
  DampShipRotation();
  EXPECT_FLOAT_EQ(ShipYawRate, 0.3f - 0.3f / 20);
  EXPECT_EQ(GyroTurnYaw, 7);
  // Without the pilot a small rate is left to the flight step.
  AutopilotOn = 0;
  ShipYawRate = 0;
  ShipPitchRate = 0.0008f;
  for (float& g : GyroThrust) g = 0;
  DampShipRotation();
  // Only the twentieth comes off, leaving 0.00076, where the automatic pilot above brought the
  // same rate to 0.
  EXPECT_FLOAT_EQ(ShipPitchRate, 0.0008f - 0.0008f / 20);
}

TEST_F(ShipDampingTest, TheThrustersBurnFuelByTheirEngineCountsAndAnEmptyTankCutsTheEngines) {
  const float levels[6] = {0.5f, 0.5f, 0, 0, 0, 0.25f};
  // A negative count is a group without engines: it neither burns nor refuels.
  const int32_t counts[6] = {2, -3, 1, 1, 1, 1};
  std::memcpy(SpaceshipDefinition.AuxEngineCount, counts, sizeof counts);
  std::memcpy(GyroThrust, levels, sizeof levels);
  ShipFuel = 1;
  SpaceshipOptions.fuelConsume = 0;
  DampShipRotation();
  EXPECT_EQ(ShipFuel, 1) << "fuel consumption off";

  SpaceshipOptions.fuelConsume = 1;
  ShipTimeFactor = 3;
  DampShipRotation();
  // Group 0 gives 2 x 0.5 x 100 = 100 and group 5 gives 25; the time factor of 3 enters as 3 + 1.
  // Counting the group of -3 engines would add -150 and make the fuel rise.
  EXPECT_DOUBLE_EQ(ShipFuel, 1 - (2 * 0.5 * 100 + 1 * 0.25 * 100) * 4 / 31536000.0);
  EXPECT_EQ(NoticeMessage.kind, 0) << "nothing said while fuel is left";

  ShipFuel = 0;
  AutopilotOn = StabiliseKeyHeld = 1;
  DampShipRotation();
  EXPECT_EQ(ShipFuel, 0.0) << "exactly 0";
  EXPECT_STREQ(NoticeMessage.text, "Fuel depleted");
  EXPECT_EQ(AutopilotOn, 0);
  EXPECT_EQ(StabiliseKeyHeld, 0);
}

TEST_F(ShipDampingTest, CuttingTheEnginesEasesSevenLevelsAndStopsThePilotAndTheStabilising) {
  ShipThrust = 1;
  const float levels[6] = {1, 0.12f, 0, -0.5f, 0.09f, 0.3f};
  std::memcpy(GyroThrust, levels, sizeof levels);
  StabiliseKeyHeld = AutopilotOn = AutopilotOnCourse = 1;
  ShipTargetIndex = 42;
  AutopilotTarget = 7;
  // The saved pair is the reverse of the current options, so that the checks can tell a restored
  // option from an untouched one.
  SavedRealisticGyroscopic = 1;
  SavedEasyGyroscopic = 0;
  SpaceshipOptions.realisticGyroscopic = 0;
  SpaceshipOptions.easyGyroscopic = 1;
  CutShipEngines();
  // One step of 0.5 / 0.1 = 5: each level keeps four fifths; below 0.1 it is 0.
  EXPECT_DOUBLE_EQ(ShipThrust, 0.8);
  // 0.12 falls to 0.096, under the limit, and becomes 0, while -0.5 becomes -0.4: the limit is on
  // the size of a level, whatever its sign.
  const float after[6] = {0.8f, 0, 0, -0.4f, 0, 0.24f};
  for (int g = 0; g < 6; ++g) EXPECT_FLOAT_EQ(GyroThrust[g], after[g]) << g;
  EXPECT_EQ(StabiliseKeyHeld, 0);
  EXPECT_EQ(AutopilotOn, 0);
  EXPECT_EQ(AutopilotOnCourse, 0);
  EXPECT_EQ(AutopilotTarget, 42);
  EXPECT_EQ(SpaceshipOptions.realisticGyroscopic, 1);
  EXPECT_EQ(SpaceshipOptions.easyGyroscopic, 0);
  EXPECT_STREQ(NoticeMessage.text, "Fuel depleted");

  // Further cuts wind the engines down to 0; before the first step one cut ends them.
  for (int i = 0; i < 20; ++i) CutShipEngines();
  // Starting from 0.8, the tenth further cut brings the thrust under 0.1, so twenty leave a wide
  // margin.
  EXPECT_EQ(ShipThrust, 0);
  for (float g : GyroThrust) EXPECT_EQ(g, 0);
  ShipThrust = -0.9;
  ShipStepFactor = 0;
  CutShipEngines();
  EXPECT_EQ(ShipThrust, 0);
}

}  // namespace
