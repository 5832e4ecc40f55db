// The automatic pilot flying a fixture ship through the real spaceship frame at 60 frames a
// second: from targets ahead, beside and behind and drifting away it comes to rest inside the
// target, and without retro engines it stays sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <ostream>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kTarget = 1;        // a star of the entered system
constexpr float kRadius = 10;     // scene units
constexpr int kRequestAutopilot = 40269;
constexpr int kMaxSteps = 20000;

class AutopilotFlightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    plat::hooks::clock = [this] { return now_; };
    eng::MakeObjectBox(ShipObject, 1, 1, 1);
    BuildMessageTexts();
    // The Sun's system at its own scale: a velocity unit is a scene unit a second.
    SystemScale[0] = SceneScale = SystemScaleOfRadius(1);
    EnteredSystemStar = 0;
    StarObjectRadius[kTarget] = kRadius;
    ShipTargetKind = kTargetStar;
    ShipTargetIndex = kTarget;
    // The Scout's values as its files give them (the lever's maxima are the file values over
    // 64488.26812; each group's one thruster adds 0.01 to the turning factors).
    SpaceshipDefinition.MaxEnginePower = 1;
    SpaceshipDefinition.MaxReversePower = 0.85f;
    MainThrustFactor = RetroThrustFactor = 2;
    ShipYawFactor = 1.01f;
    ShipPitchFactor = ShipRollFactor = 1.02f;
    for (int g = 0; g < PlanShipEngines; ++g) {
      SpaceshipDefinition.AuxThrustPercent[g] = 1;
      SpaceshipDefinition.AuxEngineCount[g] = 1;
      AuxGroupUsable[g] = 1;
    }
    SpaceshipOptions.realisticGyroscopic = 1;
    ShipStepScale = 5;
    ShipSize = 1;
    ShipViewSpan = 30;
    ShipCameraAttached = 1;
    ShipMouseCamera = 1;
    FrameTime = eng::TimerMs();
    LastDriftTime = LastPhysicsTime = double(FrameTime);
    ShipNextStepTime = double(FrameTime) - 1;
  }
  void TearDown() override {
    plat::hooks::clock = nullptr;
    plat::Shutdown();
  }
  static void TargetAt(double x, double y, double z) {
    StarCatalog.x[kTarget] = x, StarCatalog.y[kTarget] = y, StarCatalog.z[kTarget] = z;
    UpdateShipTargetData();
    UpdateShipTargetData();  // no motion yet between the two origin distances
  }
  // One frame of 16 or 17 ms (60 a second).
  void Frame() {
    now_ += (frames_++ % 3 == 0) ? 16 : 17;
    FrameTime = eng::TimerMs();
    RunSpaceshipFrame();
  }
  // Switches the pilot on by the menu's request and flies until it ends; the steps flown, or
  // -1 when it does not end. Prints a trace line every 1000 steps for a failing case.
  int Fly(const char* name) {
    CommandRequest(kRequestAutopilot) = 1;
    Frame();
    EXPECT_EQ(AutopilotOn, 1) << name;
    for (int step = 1; step < kMaxSteps; ++step) {
      if (!AutopilotOn) {
        std::printf("%s: arrived after %d steps, range %.3f of %.1f\n", name, step, ShipTarget.surfaceDistance,
                    ShipTarget.size);
        return step;
      }
      Frame();
      Digest();
      if (step % 1000 == 0)
        std::printf("%s step %d: range %.3f speed %.3f thrust %.4f rates %.4f %.4f %.4f phases %d %d eta %.1f\n",
                    name, step, ShipTarget.surfaceDistance, ShipSpeed, ShipThrust, ShipYawRate, ShipPitchRate,
                    ShipRollRate, AutopilotPrograde, AutopilotRetrograde, AutopilotPrevEta);
    }
    return -1;
  }
  static void ExpectAtRest(const char* name) {
    EXPECT_EQ(ShipYawRate, 0) << name;
    EXPECT_EQ(ShipPitchRate, 0) << name;
    EXPECT_EQ(ShipRollRate, 0) << name;
    EXPECT_EQ(AutopilotPrograde, 0) << name;
    EXPECT_EQ(AutopilotRetrograde, 0) << name;
    EXPECT_EQ(ShipThrust, 0) << name;
    EXPECT_LT(ShipTarget.surfaceDistance, ShipTarget.size) << name;
    EXPECT_EQ(SpaceshipOptions.realisticGyroscopic, 1) << name << ": the options come back";
  }
  // FNV-1a over every step's position, velocity, rates and lever: equal digests, equal flights.
  void Digest() {
    auto add = [this](const void* p, size_t n) {
      for (size_t k = 0; k < n; ++k) digest_ = (digest_ ^ static_cast<const unsigned char*>(p)[k]) * 1099511628211ull;
    };
    add(&ShipPosition, sizeof ShipPosition);
    add(&ShipVelocity, sizeof ShipVelocity);
    add(&ShipYawRate, sizeof ShipYawRate);
    add(&ShipPitchRate, sizeof ShipPitchRate);
    add(&ShipRollRate, sizeof ShipRollRate);
    add(&ShipThrust, sizeof ShipThrust);
  }
  uint64_t digest_ = 14695981039346656037ull;
  int64_t now_ = 5000;
  int frames_ = 0;
};

}  // namespace

TEST_F(AutopilotFlightTest, AShipDriftingAwayTurnsBackAndStillArrives) {
  TargetAt(0, 0, 20 * kRadius);
  ShipVelocity = {0, 0, -0.5};  // about 316 km/s away from the target
  const int steps = Fly("away");
  EXPECT_GT(steps, 0) << "arrives within " << kMaxSteps << " steps";
  ExpectAtRest("away");
  // The aim point never leaves the centre here: the flight is the steering rules' own, bit for bit.
  EXPECT_EQ(digest_, 0x9ede52f32dd53c81ull) << std::hex << digest_;
}

TEST_F(AutopilotFlightTest, AShipWithoutRetroEnginesStaysFiniteAndShakesOnlyWhenItsLeverLeavesZero) {
  SpaceshipDefinition.MaxReversePower = 0;
  TargetAt(0, 0, 20 * kRadius);
  CommandRequest(kRequestAutopilot) = 1;
  int shakes = 0;
  for (int step = 0; step < 3000 && (step == 0 || AutopilotOn); ++step) {
    // A marker the step's shake request or the shake's fresh draws replace.
    ShipShaking = 0;
    ShipShakeAmplitudesSet = 2;
    const double before = ShipThrust;
    Frame();
    ASSERT_TRUE(std::isfinite(ShipThrust) && std::isfinite(ShipYawRate) && std::isfinite(ShipPitchRate) &&
                std::isfinite(ShipRollRate) && std::isfinite(ShipVelocity.z))
        << step;
    ASSERT_GE(ShipThrust, 0) << "no retro lever";
    if (ShipShakeAmplitudesSet != 2) {
      ++shakes;
      // The lever may leave 0 and a coast snap it back within the same step.
      EXPECT_EQ(before, 0) << step << ": a shake only as the lever leaves 0";
    }
  }
  EXPECT_GT(shakes, 0) << "the main engine started at least once";
}

// Targets all round the ship at rest, ten diameters away: each is reached and the ship rests
// inside it. Straight ahead the aim point never leaves the centre, and the flight is the
// steering rules' own, bit for bit (its digest).
struct StartCase {
  const char* name;
  double yaw, pitch;  // degrees right of and above the ship's heading
  uint64_t digest;    // 0: not compared
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class AutopilotStartTest : public AutopilotFlightTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AutopilotStartTest, TheTargetIsReachedAndTheShipRestsInsideIt) {
  const StartCase& c = GetParam();
  const double y = c.yaw * std::numbers::pi / 180, p = c.pitch * std::numbers::pi / 180, d = 20 * kRadius;
  TargetAt(d * std::sin(y) * std::cos(p), d * std::sin(p), d * std::cos(y) * std::cos(p));
  const int steps = Fly(c.name);
  EXPECT_GT(steps, 0) << "arrives within " << kMaxSteps << " steps";
  ExpectAtRest(c.name);
  if (c.digest) {
    EXPECT_EQ(digest_, c.digest) << std::hex << digest_;
  }
}

const StartCase kStarts[] = {
    {"Ahead", 0, 0, 0x6282b46283c784e3ull},
    {"ThirtyRight", 30, 0, 0},
    {"ThirtyRightAndAbove", 30, 30, 0},
    {"Beside", 90, 0, 0},
    {"Above", 0, 90, 0},
    {"OneOffBehind", 179, 0, 0},
    {"Behind", 180, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Starts, AutopilotStartTest, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });
