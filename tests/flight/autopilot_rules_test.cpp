// The automatic pilot's rules as plain arithmetic: its step size, its coarse and fine turns,
// its lever actions and its two times.
#include <gtest/gtest.h>

#include <cmath>

#include "flight/autopilot.h"
#include "spaceship/state.h"

namespace {

constexpr int RU = kThrustersRU, RR = kThrustersRR, RD = kThrustersRD;
constexpr int LU = kThrustersLU, LL = kThrustersLL, LD = kThrustersLD;
constexpr float kCx = 320, kCy = 240;

struct Groups {
  float maxima[6] = {1, 1, 2, 1, 1, 1};  // RD differs so the rows show which maximum they take
  float levels[6] = {};
  autopilot::Thrusters t() { return {maxima, levels}; }
  // The lit groups as a bit set, RU the lowest bit.
  int lit() const {
    int bits = 0;
    for (int g = 0; g < 6; ++g)
      if (levels[g] != 0) bits |= 1 << g;
    return bits;
  }
};

constexpr int Bit(int g) { return 1 << g; }

}  // namespace

TEST(AutopilotRules, TheStepSizeGrowsWithTheOffsetUpToTwentyAndIsOneWhileMoreThanTwoPixelsOff) {
  struct Case {
    bool behind;
    float dx, dy, f;
  } cases[] = {
      {true, 0, 0, 20}, {false, 100, 0, 20}, {false, 30, 0, 6}, {false, 0, -30, 6},
      {false, 4, 0, 1},  // 0.8 but 4 pixels off
      {false, 1, 1, std::sqrt(2.0f) / 5}, {false, 0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(autopilot::StepSize(c.behind, c.dx, c.dy), c.f) << c.dx << "," << c.dy;
}

TEST(AutopilotRules, TheRollTableTakesItsRowsAmountAndLightsTheGroupsOfItsDirection) {
  // Roll factor 3: the rows divide by 2, but for the two below-left rows.
  struct Case {
    float dx, dy, roll;
  } cases[] = {
      {-160, 60, 160 / kCx * 2},       // below, left, ax >= ay: increase by RD, not divided
      {-60, 120, -120 / kCy * 1},      // below, left, ay > ax: decrease by RU, not divided
      {60, 120, 120 / kCy * 2 / 2},    // below, right, ay > ax: increase
      {160, 60, -160 / kCx * 1 / 2},   // below, right, ax >= ay: decrease
      {-160, -60, -60 / kCy * 1 / 2},  // above, left, ax >= ay: decrease
      {-60, -120, 60 / kCx * 2 / 2},   // above, left, ay > ax: increase
      {160, -60, 60 / kCy * 2 / 2},    // above, right, ax >= ay: increase
      {60, -120, -60 / kCx * 1 / 2},   // above, right, ay > ax: decrease
  };
  for (const Case& c : cases) {
    Groups g;
    float roll = 0;
    autopilot::CoarseRoll(roll, c.dx, c.dy, 1, kCx, kCy, 3, g.t());
    EXPECT_FLOAT_EQ(roll, c.roll) << c.dx << "," << c.dy;
    const int lit = c.roll > 0 ? Bit(RD) | Bit(LU) : Bit(RU) | Bit(LD);
    EXPECT_EQ(g.lit(), lit) << c.dx << "," << c.dy;
    EXPECT_FLOAT_EQ(g.levels[c.roll > 0 ? RD : RU], std::fabs(c.roll) / 2);
  }
}

TEST(AutopilotRules, TheRollIsLeftWhenItAlreadyTurnsByHalfTheAmountAndStaysWithinItsCapsAndFloor) {
  const float amount = 160 / kCx * 2;  // the below-left increase
  struct Case {
    float from, f, maximumRD, expected;
    bool lit;
  } cases[] = {
      {amount / 2, 1, 2, amount / 2, false},  // already turning by half: unchanged, nothing lit
      {amount / 2 - 0.01f, 1, 2, amount / 2 - 0.01f + amount, true},
      {-3, 1, 2, 0.01f, true},  // the wrong way: no skip, and at once f / 100 the rule's way
      {4.5f, 1, 40, 5, true},         // capped at 5
      {0, 20, 0.001f, 0.2f, true},    // at least f / 100
  };
  for (const Case& c : cases) {
    Groups g;
    g.maxima[RD] = c.maximumRD;
    float roll = c.from;
    autopilot::CoarseRoll(roll, -160, 60, c.f, kCx, kCy, 3, g.t());
    EXPECT_FLOAT_EQ(roll, c.expected) << c.from;
    EXPECT_EQ(g.lit() != 0, c.lit) << c.from;
  }
  // A decrease floors at -5 and is at most -f / 100.
  Groups g;
  float roll = -4.9f;
  g.maxima[RU] = 50;
  autopilot::CoarseRoll(roll, -60, 120, 1, kCx, kCy, 3, g.t());
  EXPECT_FLOAT_EQ(roll, -5);
  roll = 0;
  g.maxima[RU] = 0.0001f;
  autopilot::CoarseRoll(roll, -60, 120, 10, kCx, kCy, 3, g.t());
  EXPECT_FLOAT_EQ(roll, -0.1f);
}

TEST(AutopilotRules, AnAxisWithoutThrustersSaturatesAtTheCapsRatherThanTurningInfinite) {
  // Factor 1: the divisor factor - 1 is 0.
  Groups g;
  float roll = 0, pitch = 0, yaw = 0;
  autopilot::CoarseRoll(roll, 60, 120, 1, kCx, kCy, 1, g.t());
  EXPECT_FLOAT_EQ(roll, 5);
  autopilot::CoarsePitch(pitch, 120, 1, kCy, 1, g.t());
  EXPECT_FLOAT_EQ(pitch, -5);
  autopilot::FineYaw(yaw, -100, false, kCx, 1, g.t());
  EXPECT_FLOAT_EQ(yaw, 5);
  // With a numerator of 0 the change is 0: the coarse rule still reaches f / 100.
  g.maxima[RD] = 0;
  roll = 0;
  autopilot::CoarseRoll(roll, 60, 120, 1, kCx, kCy, 1, g.t());
  EXPECT_FLOAT_EQ(roll, 0.01f);
  pitch = 0;
  autopilot::FinePitch(pitch, 50, false, kCy, 1, g.t());
  EXPECT_FLOAT_EQ(pitch, 0);
  for (float v : g.levels) EXPECT_TRUE(std::isfinite(v));
}

TEST(AutopilotRules, TheCoarsePitchAndYawTurnTowardsThePointSkipWhenAlreadyTurningAndLightTheirGroups) {
  struct Case {
    bool pitch;
    float offset, from, expected;
    int lit;
  } cases[] = {
      {true, 120, 0, -120 / kCy * 2 / 2, Bit(RD) | Bit(LD)},  // below: pitch down by RD
      {true, 120, -0.3f, -0.3f, 0},                           // already below minus half
      {true, -120, 0, 120 / kCy * 1 / 2, Bit(RU) | Bit(LU)},  // above: up by RU
      {true, -120, 0.2f, 0.2f, 0},
      {true, -120, -4.9f, 0.01f, Bit(RU) | Bit(LU)},  // at least f / 100 the rule's way
      {false, 160, 0, -160 / kCx * 1 / 2, Bit(RR)},  // right: yaw down by RR
      {false, 160, -0.2f, -0.2f, 0},
      {false, -160, 0, 160 / kCx * 1 / 2, Bit(LL)},  // left: yaw up by LL
      {false, -160, 4.9f, 4.9f, 0},
  };
  for (const Case& c : cases) {
    Groups g;
    float rate = c.from;
    if (c.pitch)
      autopilot::CoarsePitch(rate, c.offset, 1, kCy, 3, g.t());
    else
      autopilot::CoarseYaw(rate, c.offset, 1, kCx, 3, g.t());
    EXPECT_FLOAT_EQ(rate, c.expected) << c.pitch << " " << c.offset << " " << c.from;
    EXPECT_EQ(g.lit(), c.lit) << c.pitch << " " << c.offset << " " << c.from;
  }
  // The floor and the least size: a tiny amount still turns by f / 100.
  Groups g;
  g.maxima[RR] = 0.0001f;
  float yaw = 0;
  autopilot::CoarseYaw(yaw, 160, 15, kCx, 3, g.t());
  EXPECT_FLOAT_EQ(yaw, -0.15f);
}

TEST(AutopilotRules, TheFineRulesHalveAWrongTurnElsePushTowardsThePointMirroredBehindTheCamera) {
  const float yawAmount = 160 / kCx * 1 / 2, pitchDown = 120 / kCy * 2 / 2, pitchUp = 120 / kCy * 1 / 2;
  struct Case {
    bool pitch, behind;
    float offset, from, expected;
    int lit;
  } cases[] = {
      {false, false, 160, 0.4f, 0.2f, Bit(RR)},  // right, turning left: halved
      {false, false, 160, 0, -yawAmount, Bit(RR)},
      {false, false, 6400, 0, -5, Bit(RR)},     // floor
      {false, false, 160, -0.2f, -0.2f, Bit(RR)},  // already turning right by half the amount
      {false, false, 160, -0.1f, -0.1f - yawAmount, Bit(RR)},
      {false, false, -160, -0.4f, -0.2f, Bit(LL)},
      {false, false, -160, 0.1f, 0.1f + yawAmount, Bit(LL)},
      {false, true, 160, -0.4f, -0.2f, Bit(LL)},  // behind, right: mirrored
      {false, true, 160, 0, yawAmount, Bit(LL)},
      {false, true, -160, 0.4f, 0.2f, Bit(RR)},
      {false, true, -160, 0, -yawAmount, Bit(RR)},
      {true, false, 120, 0.4f, 0.2f, Bit(RD) | Bit(LD)},  // below
      {true, false, 120, 0, -pitchDown, Bit(RD) | Bit(LD)},
      {true, false, -120, 0, pitchUp, Bit(RU) | Bit(LU)},
      {true, false, -4800, 0, 5, Bit(RU) | Bit(LU)},  // cap
      {true, false, -120, 0.2f, 0.2f, Bit(RU) | Bit(LU)},
      {true, true, 120, 0, pitchUp, Bit(RU) | Bit(LU)},  // behind, below: up by RU
      {true, true, 120, -0.4f, -0.2f, Bit(RU) | Bit(LU)},
      {true, true, -120, 0, -pitchDown, Bit(RD) | Bit(LD)},
  };
  for (const Case& c : cases) {
    Groups g;
    float rate = c.from;
    if (c.pitch)
      autopilot::FinePitch(rate, c.offset, c.behind, kCy, 3, g.t());
    else
      autopilot::FineYaw(rate, c.offset, c.behind, kCx, 3, g.t());
    EXPECT_FLOAT_EQ(rate, c.expected) << c.pitch << c.behind << " " << c.offset << " " << c.from;
    EXPECT_EQ(g.lit(), c.lit) << c.pitch << c.behind << " " << c.offset << " " << c.from;
  }
}

TEST(AutopilotRules, TheLeverAcceleratesBrakesAndCoastsWithinItsLimitsAndShakesWhenItLeavesZeroOrCrossesIt) {
  const autopilot::Lever lever{2, 0.5, 0.5};
  double thrust = 0, previous = 9;
  EXPECT_TRUE(autopilot::Accelerate(thrust, previous, lever, 100));
  EXPECT_DOUBLE_EQ(thrust, 0.01);
  EXPECT_DOUBLE_EQ(previous, 0);
  EXPECT_FALSE(autopilot::Accelerate(thrust, previous, lever, 100));
  EXPECT_DOUBLE_EQ(thrust, 0.02);
  thrust = 0.999;  // near the target the lever stays at half its top
  autopilot::Accelerate(thrust, previous, lever, 19);
  EXPECT_DOUBLE_EQ(thrust, 1);
  thrust = 1.995;
  autopilot::Accelerate(thrust, previous, lever, 100);
  EXPECT_DOUBLE_EQ(thrust, 2);
  thrust = -0.004;  // the retro side in retro steps, crossing 0
  EXPECT_TRUE(autopilot::Accelerate(thrust, previous, lever, 100));
  EXPECT_DOUBLE_EQ(thrust, -0.004 + 0.005);

  thrust = 0.05;
  EXPECT_TRUE(autopilot::Brake(thrust, previous, lever));  // across 0
  EXPECT_DOUBLE_EQ(thrust, 0.05 - 0.1);
  EXPECT_FALSE(autopilot::Brake(thrust, previous, lever));
  EXPECT_DOUBLE_EQ(thrust, -0.05 - 0.025);
  thrust = -0.49;
  autopilot::Brake(thrust, previous, lever);
  EXPECT_DOUBLE_EQ(thrust, -0.5);  // floored
  thrust = 0;
  EXPECT_TRUE(autopilot::Brake(thrust, previous, lever));

  struct Coasting {
    double from, to;
  } coasts[] = {{0.19, 0}, {1, 0.9}, {-0.04, 0}, {-0.3, -0.295}, {0, 0}};
  for (const Coasting& c : coasts) {
    thrust = c.from;
    autopilot::Coast(thrust, lever);
    EXPECT_DOUBLE_EQ(thrust, c.to) << c.from;
  }
}

TEST(AutopilotRules, WithoutRetroEnginesBrakingFromRestLeavesTheLeverAtZeroWithoutAShake) {
  const autopilot::Lever lever{2, 0, 0.5};
  double thrust = 0, previous = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(autopilot::Brake(thrust, previous, lever));
    EXPECT_EQ(thrust, 0);
  }
  thrust = 0.5;  // from the main engines it comes down to 0 and stays
  autopilot::Brake(thrust, previous, lever);
  EXPECT_DOUBLE_EQ(thrust, 0.4);
  EXPECT_DOUBLE_EQ(autopilot::BrakingTime(0, 10, 5, 10), 0);
}

TEST(AutopilotRules, TheTimeToTargetAndTheBrakingTimeFollowTheClosingSpeed) {
  EXPECT_DOUBLE_EQ(autopilot::TimeToTarget(1000, 10), 100);
  EXPECT_DOUBLE_EQ(autopilot::TimeToTarget(1000, 0), 1000000000);
  EXPECT_DOUBLE_EQ(autopilot::TimeToTarget(1000, -3), 1000000000);
  EXPECT_DOUBLE_EQ(autopilot::TimeToTarget(0, 0), 1000000000);
  // 10 km/s against a retro value of 2 g in the file: 10000 / 19.6 s.
  EXPECT_NEAR(autopilot::BrakingTime(2 / 64488.26812, 10, 100, 200), 510.2, 0.05);
  EXPECT_DOUBLE_EQ(autopilot::BrakingTime(2 / 64488.26812, 10, 200, 200), 0);  // eta not shrinking
  EXPECT_DOUBLE_EQ(autopilot::BrakingTime(2 / 64488.26812, 0, 100, 200), 0);
  EXPECT_DOUBLE_EQ(autopilot::BrakingTime(2 / 64488.26812, -1, 100, 200), 0);
}

TEST(AutopilotRules, TheRestLeverTakesOutTheMotionAlongTheNoseInOneUpdateWithinTheEnginesItHas) {
  struct Case {
    double along, mainGain, retroGain, maxMain, maxRetro, lever;
  } cases[] = {
      {0.3, 2, 3, 1, 0.5, -0.1},     // moving forwards: the retro lever, 0.3 / 3
      {-0.3, 2, 3, 1, 0.5, 0.15},    // moving backwards: the main lever, 0.3 / 2
      {3, 2, 3, 1, 0.5, -0.5},       // floored at the retro maximum
      {-3, 2, 3, 1, 0.5, 1},         // capped at the main maximum
      {0.3, 2, 3, 1, 0, 0},          // no retro engines
      {0.3, 2, 0, 1, 0.5, 0},        // an update of no length
      {0, 2, 3, 1, 0.5, 0},          // nothing to take out
      {1e300, 2, 1e-300, 1, 0.5, -0.5},
      {std::nan(""), 2, 3, 1, 0.5, 0},
      {-0.3, std::nan(""), 3, 1, 0.5, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(autopilot::RestLever(c.along, c.mainGain, c.retroGain, c.maxMain, c.maxRetro), c.lever)
        << c.along << " " << c.mainGain << " " << c.retroGain << " " << c.maxRetro;
  // At rest a ship crosses the target's diameter in a day or more.
  EXPECT_DOUBLE_EQ(autopilot::RestSpeed(12742), 12742 / 86400.0);
  EXPECT_DOUBLE_EQ(autopilot::RestSpeed(0), 0);
  EXPECT_DOUBLE_EQ(autopilot::RestSpeed(std::nan("")), 0);
}
