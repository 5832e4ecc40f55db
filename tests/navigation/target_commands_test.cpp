// The target and camera commands through the command handler: next and previous object a
// half second apart, the distance shortcuts waiting for the arrival, their goals by kind,
// Orbit Sun, the camera key, the tours' switches and Automatic FOV in config.sol.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "navigation/camera_fixture.h"
#include "spaceship/state.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kDikHome = 0xC7;  // Home's DirectInput code

// The tests drive the command handler frame by frame. FrameTime is the clock, input goes in as
// menu requests or held keys, and the results are read from the globals the handler changes.
class TargetCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    CreateEngineRegisters();
    plat::test::SkipWaits(true);
    // Setting every byte to 1 marks all objects, so stepping from star 10 reaches its direct
    // neighbours 11 and 9 without skipping any.
    std::memset(&SelectionMasks, 1, sizeof SelectionMasks);
    // Far from the debounce time of 0, so the first step of a test is not refused as too early.
    FrameTime = 100000;
    InputDebounceTime = 0;
    CameraMode = 2;
    SceneScale = 1;
    SelectedObject = {10, kTargetStar, 0, 0, 0};
    // An arrived target equal to the selected one means the camera is in orbit; the distance
    // shortcuts wait for this.
    ArrivedTarget = 10;
    TravelActive = 0;
    UserTipsOn = 0;
  }
  void TearDown() override {
    // The switch outlives the fixture object, so it is turned off again for the tests that follow.
    plat::test::SkipWaits(false);
    plat::Shutdown();
  }

  // One handler frame, FrameTime that many ms later.
  static void Frame(int ms = 16) {
    // The clock moves before the handler runs, so times the handler stores equal FrameTime
    // afterwards.
    FrameTime += ms;
    HandleCommands();
  }
  // A menu command, as the window procedure gives it.
  static void Request(int id) {
    CommandRequest(id) = 1;
    // The tests set this once per request; later frames do not set it again, which is how they
    // check that a waiting command survives without new input.
    CommandPending = 1;
  }
  // A key held: its virtual key and its DirectInput code.
  static void Hold(int vk, int scanCode, bool down) {
    // Windows marks a pressed key with the high bit, 0x80. The two tables are set together because
    // they describe the same key, and the key stays down until Hold is called with false.
    Key.KeyStates[vk] = down ? 0x80 : 0;
    plat::test::MutableInput().diKeys[scanCode] = down;
  }
};

}  // namespace

TEST_F(TargetCommandsTest, TwoNextObjectClicksWithinHalfASecondStepOnce) {
  Request(40114);
  Frame();
  EXPECT_EQ(SelectedObject.index, 11);
  EXPECT_EQ(InputDebounceTime, FrameTime);
  EXPECT_EQ(PreviousSelectedObject.index, 10);
  TravelActive = 0;
  Request(40114);
  // 400 ms after the step at 100016 the click is still too early: the target stays 11, yet the
  // request is used up.
  Frame(400);
  EXPECT_EQ(SelectedObject.index, 11);
  EXPECT_EQ(TravelActive, 1) << "both set the travel going";
  EXPECT_EQ(CommandRequest(40114), 0);
  Request(40115);
  // Now 501 ms have passed since the accepted step, though only 101 since the refused click. The
  // step back to 10 shows that a refused click does not restart the half second.
  Frame(101);
  EXPECT_EQ(SelectedObject.index, 10);
  // The mouse buttons step only while the mouse steers the camera.
  Key.KeyStates[1] = 0x80;
  plat::test::MutableInput().buttons = 1;
  // 600 ms rule out the debounce, so the missing mouse control is what prevents the step.
  Frame(600);
  EXPECT_EQ(SelectedObject.index, 10);
  CameraMouseControl = 1;
  Frame(600);
  EXPECT_EQ(SelectedObject.index, 11);
}

TEST_F(TargetCommandsTest, AShortcutRequestedWhileTravellingActsOnArrival) {
  // No target reached yet, so the camera counts as travelling.
  ArrivedTarget = -1;
  Request(40121);  // Closer Large
  Frame();
  EXPECT_EQ(DistanceShortcutCloser, 0);
  EXPECT_EQ(CommandRequest(40121), 1) << "kept until the camera orbits its target";
  Frame();
  EXPECT_EQ(CommandRequest(40121), 1) << "a frame without input does not drop it";
  ArrivedTarget = 10;
  ArrivalDistance = 7;
  Frame();  // no input: the waiting shortcut keeps the frame busy
  EXPECT_EQ(DistanceShortcutCloser, 1);
  // For a star, Closer Large goes to three arrival distances: 3 * 7 = 21.
  EXPECT_EQ(DistanceShortcutGoal, 21);
  EXPECT_EQ(DistanceShortcutStart, FrameTime);
  EXPECT_EQ(CommandRequest(40121), 0);
  // Home tapped while travelling, let go long before the arrival, and Home held throughout:
  // each acts once, on arrival.
  for (bool heldThroughout : {false, true}) {
    DistanceShortcutCloser = 0;
    DistanceShortcutGoal = 0;
    // Far enough out that the medium step of 6,432,000 is taken in full and not stopped at three
    // arrival distances.
    OrbitDistance = 1e9;
    ArrivedTarget = -1;
    Hold(0x24, kDikHome, true);
    Frame();
    Hold(0x24, kDikHome, heldThroughout);
    // With the key released, these frames must not lose the request that the tap left waiting.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(DistanceShortcutCloser, 0) << heldThroughout;
    ArrivedTarget = 10;
    Frame();
    EXPECT_EQ(DistanceShortcutCloser, 1) << heldThroughout;
    EXPECT_DOUBLE_EQ(DistanceShortcutGoal, 1e9 - 500 * 12864.0) << heldThroughout;
    // Zeroed so that a second action in the next frame would show as a new goal.
    DistanceShortcutGoal = 0;
    Frame();
    EXPECT_EQ(DistanceShortcutGoal, 0) << "once only; held " << heldThroughout;
    // Released and seen up for one frame, so the next round starts with a fresh press.
    Hold(0x24, kDikHome, false);
    Frame();
  }
}

TEST_F(TargetCommandsTest, NextObjectFromTheMenuInTheFreeCameraIsTakenAndStepsNothing) {
  CameraMode = 0;
  Request(40114);
  Frame();
  EXPECT_EQ(CommandRequest(40114), 0);
  EXPECT_EQ(SelectedObject.index, 10);
  CameraMode = 2;
  // Past the half second and in orbit, a request still waiting would step here.
  Frame(600);
  EXPECT_EQ(SelectedObject.index, 10) << "not carried out later in the orbital camera";
}

TEST_F(TargetCommandsTest, TheShortcutGoalsByKind) {
  struct Case {
    const char* what;
    int kind, request;
    double sceneScale, arrival, distance;
    // Closer steps stop at three arrival distances: from 1e6 a medium step of 6,432,000 would pass
    // the star, so the goal is 30. Further steps stop at the far limit of 964,800,000 times the
    // scene scale. For the Sun, (6 - 4.83) / 5 + 1 = 1.234 gives about 17.1 parsecs, or 7.07e6 at
    // scale 2; from 1e9, already beyond that, the distance stays. A planet's small step follows
    // its arrival distance instead: 5 + 100 * 0.01 = 6.
    double goal;
    bool closer;
    double absoluteMagnitude = -10;  // of the star: seen from beyond the far limit unless given
    int16_t galaxies = 0;            // with the galaxies shown the Milky Way fills the far view
  } cases[] = {
      {"star closer large", kTargetStar, 40121, 1, 10, 1e9, 30, true},
      {"star closer medium", kTargetStar, 40122, 1, 10, 1e9, 1e9 - 500 * 12864.0, true},
      {"star closer medium near", kTargetStar, 40122, 1, 10, 1e6, 30, true},
      {"star closer small", kTargetStar, 40123, 1, 10, 1e9, 1e9 - 100 * 6432.0, true},
      {"star further small", kTargetStar, 40124, 1, 10, 5e8, 5e8 + 100 * 6432.0, false},
      {"star further medium at the limit", kTargetStar, 40125, 1, 10, 964800000 - 1e3, 964800000, false},
      {"star further large", kTargetStar, 40126, 2, 10, 1e9, 2 * 964800000.0, false},
      // A star fainter than magnitude 6 at the far limit: out to where it is magnitude 6.
      {"star further large, the Sun", kTargetStar, 40126, 2, 10, 1e3,
       std::pow(10.0, (6 - 4.83) / 5 + 1) * 3.2616 * 63240 * 2, false, 4.83},
      {"star further large, the Sun from beyond", kTargetStar, 40126, 2, 10, 1e9, 1e9, false, 4.83},
      {"star further large, the Sun, galaxies shown", kTargetStar, 40126, 2, 10, 1e3, 2 * 964800000.0, false, 4.83, 1},
      {"planet further small", kTargetPlanet, 40124, 1, 0.01, 5, 5 + 100 * 0.01, false},
      {"planet closer large in a system", kTargetPlanet, 40121, 10, 0.5, 50, 2 * 0.5 + 1.0, true},
      {"galaxy closer medium", kTargetGalaxy, 40122, 1, 1, 1e13, 1e13 - 500 * 1286400.0, true},
      {"galaxy further large", kTargetGalaxy, 40126, 1, 1, 1e13, 64320.0 * 500000, false},
  };
  CameraNearRange = 1;
  for (const Case& c : cases) {
    // The index stays 10 for all kinds, so the magnitude below is written to the same star in each
    // case.
    SelectedObject.kind = c.kind;
    StarAbsoluteMagnitude[SelectedObject.index] = c.absoluteMagnitude;
    ShowGalaxies = c.galaxies;
    SceneScale = c.sceneScale;
    ArrivalDistance = c.arrival;
    OrbitDistance = c.distance;
    // Both flags are cleared so that the checks see the direction set by this case and not by the
    // last one.
    DistanceShortcutCloser = DistanceShortcutFurther = 0;
    Request(c.request);
    Frame();
    EXPECT_DOUBLE_EQ(DistanceShortcutGoal, c.goal) << c.what;
    EXPECT_EQ(DistanceShortcutCloser, c.closer ? 1 : 0) << c.what;
    EXPECT_EQ(DistanceShortcutFurther, c.closer ? 0 : 1) << c.what;
    EXPECT_EQ(MoveDirection, c.closer ? 1 : -1) << c.what;
    if (!c.closer) {
      EXPECT_EQ(TravelEasing, 10000) << c.what;
    }
  }
}

TEST_F(TargetCommandsTest, OrbitSunMakesTheSunTheTargetOfTheOrbitalCamera) {
  CameraMode = 0;
  // The table holds squared distances, so the orbit distance expected below is 40.
  StarDistanceSq[0] = 40.0 * 40.0;
  BodyScale = 1e-3;
  StarCatalog.radius[0] = 1;
  Hold(0x70, plat::dik::kF1, true);
  Frame();
  EXPECT_EQ(CameraMode, 2);
  EXPECT_EQ(SavedCameraMode, 0);
  EXPECT_EQ(SelectedObject.index, 0);
  EXPECT_EQ(SelectedObject.kind, kTargetStar);
  EXPECT_EQ(TravelActive, 1);
  EXPECT_DOUBLE_EQ(OrbitDistance, 40);
  // Radius 1 times 1e-3 times 100 times the last factor is about 10.9.
  EXPECT_DOUBLE_EQ(ArrivalDistance, 1e-3 * 100 * 109.12271881103516);
  EXPECT_EQ(KeyLatches[6], 1) << "held, it does not fire again";
  // F1 is still down, so a second firing would bring the target back to 0.
  SelectedObject.index = 3;
  Frame();
  EXPECT_EQ(SelectedObject.index, 3);
}

TEST_F(TargetCommandsTest, TheCameraKeySwitchesTheCameraOrTheMouseControl) {
  // Without the menu bar the key posts the camera change as a menu request, which is still waiting
  // when the frame ends.
  MenuBarShown = 0;
  Hold('Q', 0x10, true);
  Frame();
  EXPECT_EQ(CommandRequest(40036), 1) << "from the orbital camera to the free one";
  EXPECT_EQ(MouseControlLatches[0], 1);
  EXPECT_EQ(MouseControlLatches[1], 1);
  Hold('Q', 0x10, false);
  // The posted request is taken back so that the last check can tell whether the second press
  // posts one.
  CommandRequest(40036) = 0;
  // A frame with the key up lets the next press count as a new one.
  Frame();
  MenuBarShown = 1;
  Hold('Q', 0x10, true);
  Frame();
  EXPECT_EQ(CameraMouseControl, 1);
  EXPECT_EQ(CommandRequest(40036), 0);
}

TEST_F(TargetCommandsTest, ATourSwitchedOnTakesTheOrbitalCameraAndSpeedsUpTime) {
  TimeMode = 0;
  Hold('R', 0x13, true);
  Frame();
  EXPECT_EQ(RandomTravelOn, 1);
  // The last input is set 19 seconds back: at frame time 100016 it becomes 81016.
  EXPECT_EQ(LastInputTime, FrameTime - 19000);
  EXPECT_EQ(TimeMode, 3);
  EXPECT_EQ(TimeSpeed, 3.0);
  EXPECT_STREQ(NoticeMessage.text, "Random travel ON");
  Hold('R', 0x13, false);
  Hold('W', 0x11, true);
  Frame();
  EXPECT_EQ(SequentialTravelOn, 1);
  EXPECT_EQ(RandomTravelOn, 0) << "one tour at a time";
  // This tour reports through the status message, while the random one uses the notice.
  EXPECT_STREQ(StatusMessage.text, "Sequential travel ON");
  Hold('W', 0x11, false);
  // A switch acts once per press, so the handler must see the key up before W can turn the tour
  // off.
  Frame();
  Hold('W', 0x11, true);
  Frame();
  EXPECT_EQ(SequentialTravelOn, 0);
  EXPECT_STREQ(StatusMessage.text, "Sequential travel OFF");
}

TEST_F(TargetCommandsTest, InSpaceshipModeRSwitchesTheCinematicCamera) {
  // The same key as for the random tour; this mode alone decides which of the two it switches.
  SpaceshipModeActive = 1;
  Hold('R', 0x13, true);
  Frame();
  EXPECT_EQ(CinematicCameraOn, 1);
  EXPECT_EQ(RandomTravelOn, 0);
  EXPECT_STREQ(NoticeMessage.text, "Cinematic camera ON");
  Hold('R', 0x13, false);
  Frame();
  Hold('R', 0x13, true);
  Frame();
  EXPECT_EQ(CinematicCameraOn, 0);
  EXPECT_STREQ(NoticeMessage.text, "Cinematic camera OFF");
}

TEST_F(TargetCommandsTest, AutomaticFovWritesItsRecordsToTheSettingsFile) {
  testing_support::TempWorkdir dir;
  dir.Write("config/config.sol", testing_support::InstalledSettings());
  // The records must be loaded before the switch, since it writes the whole file and the
  // comparison expects the others as installed.
  ReadSettingsFile(kSettingsPath);
  AutoFovOn = 0;
  Request(40038);
  Frame();
  EXPECT_EQ(AutoFovOn, 1);
  // Records are four characters wide, so the 55 is padded with two blanks. Record 45 is written
  // along with the switch and keeps its value when the switch goes off.
  EXPECT_EQ(dir.Read("config/config.sol"), testing_support::InstalledSettings({{46, "AUFA"}, {45, "55  "}}));
  EXPECT_STREQ(NoticeMessage.text, "Auto-zoom ON");
  Request(40038);
  Frame();
  EXPECT_EQ(AutoFovOn, 0);
  EXPECT_EQ(dir.Read("config/config.sol"), testing_support::InstalledSettings({{46, "AUFD"}, {45, "55  "}}));
  EXPECT_STREQ(NoticeMessage.text, "Auto-zoom OFF");
}
