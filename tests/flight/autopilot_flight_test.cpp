// The automatic pilot flying a fixture ship through the real spaceship frame at 60 frames a
// second: from targets ahead, beside and behind and drifting away it comes to rest inside the
// target, and without retro engines it stays sound. In the simulator's own frame (its window,
// frame lengths, the Scout's mass and the moving Earth) it comes to rest at the Earth and
// stays there. "At rest": turns stopped, no phase, lever 0, inside the diameter, and moving
// against the target no faster than a day's crossing of its diameter.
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
    plat::Init(display_);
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
  // One frame of 16 or 17 ms (60 a second), or of frameMs_.
  void Frame() {
    const int ms = frameMs_ ? frameMs_ : (frames_++ % 3 == 0) ? 16 : 17;
    now_ += ms;
    // The clock runs at its normal rate, and the world moves by it.
    PreviousDayNumber = DayNumber;
    DayNumber += ms / 86400000.0;
    MoveWorld(ms / 1000.0);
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
        std::printf("%s: brought to rest from step %d, ended after %d steps, range %.3f of %.1f at %.4f km/s "
                    "against it\n",
                    name, settledFrom_, step, ShipTarget.surfaceDistance, ShipTarget.size, SpeedAgainstTarget());
        return step;
      }
      // Up to the step that reaches the arrival point the flight is the steering rules' own.
      const bool arriving = !AutopilotSettling;
      Frame();
      if (arriving) Digest();
      if (arriving && AutopilotSettling) settledFrom_ = step;
      if (step % 1000 == 0)
        std::printf("%s step %d: range %.3f speed %.3f thrust %.4f rates %.4f %.4f %.4f phases %d %d eta %.1f\n",
                    name, step, ShipTarget.surfaceDistance, ShipSpeed, ShipThrust, ShipYawRate, ShipPitchRate,
                    ShipRollRate, AutopilotPrograde, AutopilotRetrograde, AutopilotPrevEta);
    }
    return -1;
  }
  // km/s: the ship's velocity less the target's own.
  double SpeedAgainstTarget() const {
    const double k = 149597870.691 / SystemScale[0];
    const double x = ShipVelocity.x * k - targetKmS_, y = ShipVelocity.y * k, z = ShipVelocity.z * k;
    return std::sqrt(x * x + y * y + z * z);
  }
  double RestKmS() const { return ShipTarget.size * 149597870.691 / SceneScale / 86400; }
  void ExpectAtRest(const char* name) const {
    EXPECT_LE(SpeedAgainstTarget(), RestKmS()) << name << ": km/s against the target";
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
  // What moves in the scene besides the ship, before each frame.
  virtual void MoveWorld(double seconds) { (void)seconds; }
  plat::InitOptions display_{plat::Renderer::Null};
  int frameMs_ = 0;
  double targetKmS_ = 0;  // the target's own velocity, along x
  int settledFrom_ = 0;   // the step that reached the arrival point still moving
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
  // The aim point never leaves the centre here: up to the arrival point, reached still fast,
  // the flight is the steering rules' own, bit for bit.
  EXPECT_EQ(settledFrom_, 5454);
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
  int settledFrom;    // the step that reaches the arrival point, with the digest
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
    EXPECT_EQ(settledFrom_, c.settledFrom);
    EXPECT_EQ(digest_, c.digest) << std::hex << digest_;
  }
}

const StartCase kStarts[] = {
    {"Ahead", 0, 0, 0x6282b46283c784e3ull, 5451},
    {"ThirtyRight", 30, 0, 0, 0},
    {"ThirtyRightAndAbove", 30, 30, 0, 0},
    {"Beside", 90, 0, 0, 0},
    {"Above", 0, 90, 0, 0},
    {"OneOffBehind", 179, 0, 0, 0},
    {"Behind", 180, 0, 0, 0},
    {"ThirtyLeftAndBelow", -30, -30, 0, 0},
    {"TenAndTen", 10, 10, 0, 0},
    {"SixtyRightTwentyBelow", 60, -20, 0, 0},
    {"OneFiftyAndThirty", 150, 30, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Starts, AutopilotStartTest, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

// The simulator's own frame, which the table above does not give: its window of 1280 x 720 at
// its field of view, frames as long as the software renderer takes near a planet, the Scout's
// mass (the rotation damping eases a turn over ShipMass / 50 step factors), and the Earth, as
// large on the screen as it is drawn and moving along its orbit. The ship starts where the
// simulator's Earth view leaves it, the Earth 80 units off, 64 degrees right of the nose and
// below it; the pilot ends within the Earth's diameter of its surface.
struct ProgramCase {
  const char* name;
  int frameMs;
  double targetKmS;  // the Earth's own speed, across the line of sight
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class AutopilotProgramFrameTest : public AutopilotFlightTest, public ::testing::WithParamInterface<ProgramCase> {
 protected:
  static constexpr double kEarthRadius = 10.09;  // scene units, as the simulator draws it
  AutopilotProgramFrameTest() {
    display_ = {plat::Renderer::Null, 1280, 720};
    frameMs_ = GetParam().frameMs;
    targetKmS_ = GetParam().targetKmS;
  }
  void SetUp() override {
    AutopilotFlightTest::SetUp();
    ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
    CameraFov = 55;
    eng::SetCameraFov(0, CameraFov);
    SpaceshipDefinition.ShipMass = 100;
    StarObjectRadius[kTarget] = float(kEarthRadius);
  }
  // The Earth's own motion and its apparent size as the planets' pass measures it.
  void MoveWorld(double seconds) override {
    StarCatalog.x[kTarget] += targetKmS_ * SceneScale / 149597870.691 * seconds;
    const double x = StarCatalog.x[kTarget], y = StarCatalog.y[kTarget], z = StarCatalog.z[kTarget];
    const double d = std::sqrt(x * x + y * y + z * z);
    StarApparentSize[kTarget] = float(2 * kEarthRadius / d * 57.3 * ViewHeight / CameraFov);
  }
};

TEST_P(AutopilotProgramFrameTest, TheShipComesToRestWithinTheEarthsDiameterAndStaysThere) {
  const ProgramCase& c = GetParam();
  TargetAt(66.36, -27.61, 35.67);
  MoveWorld(0);
  UpdateShipTargetData();
  const int steps = Fly(c.name);
  EXPECT_GT(steps, 0) << "arrives within " << kMaxSteps << " steps";
  ExpectAtRest(c.name);
  // A minute on, the ship keeps its height above the surface (not flying on into the Earth at
  // the speed it came in with), within what the rest allows.
  const double range = ShipTarget.surfaceDistance, perKm = SceneScale / 149597870.691;
  for (int ms = 0; ms < 60000; ms += c.frameMs) Frame();
  EXPECT_NEAR(ShipTarget.surfaceDistance, range, RestKmS() * 61 * perKm) << c.name;
  EXPECT_GT(ShipTarget.surfaceDistance, 0) << c.name;
}

const ProgramCase kProgramFrames[] = {
    {"SixtyFramesAStillEarth", 16, 0},
    {"TwentyFiveFramesAStillEarth", 40, 0},
    {"TenFramesAStillEarth", 100, 0},
    {"TwentyFiveFramesTheEarthInItsOrbit", 40, 29.8},
    {"TenFramesTheEarthInItsOrbit", 100, 29.8},
};

INSTANTIATE_TEST_SUITE_P(Frames, AutopilotProgramFrameTest, ::testing::ValuesIn(kProgramFrames),
                         [](const ::testing::TestParamInfo<ProgramCase>& i) { return std::string(i.param.name); });
