// The time commands: tenth and whole steps of the speed with their arrows and messages, the
// 500 ms spacing of a held key, the spaceship's clock that never runs backwards, Freeze Time,
// the current date, the normal speed by its keys, and Enter Date's round trip through
// config\fecha.sol.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "navigation/camera_fixture.h"
#include "navigation/key_commands.h"
#include "navigation/time_commands.h"
#include "overlay/overlay.h"
#include "platform/os/hooks.h"
#include "platform/os/menu.h"
#include "spaceship/state.h"
#include "support/dialog_stub.h"
#include "support/temp_workdir.h"

namespace {

// Checks how menu items and keys change the shared clock state: TimeSpeed holds the speed with its
// tenths, TimeMode the whole speed or 11 for normal, and TimeSpeedArrows the tenths as the message
// shows them. The first fixture starts at the normal speed and makes single steps through Step(),
// which moves FrameTime on so that the key spacing does not swallow them. A second fixture derives
// from it for Enter Date, where a stub program plays the dialog and answers through
// config/fecha.sol.
constexpr int kFaster = 40140, kFasterLarge = 40141, kSlower = 40142, kSlowerLarge = 40143;

class TimeCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    plat::test::SkipWaits(true);
    LoadMainMenu();
    FrameTime = 100000;
    InputDebounceTime = 0;
    NormalSpeed();
  }
  // The program folder hook and the environment variable outlive a test object. The hook set by
  // EnterDateTest also captures this, so it must be cleared before that object is destroyed.
  void TearDown() override {
    plat::test::SkipWaits(false);
    plat::hooks::programFolder = nullptr;
    unsetenv("ORVEX_STUB_COPY");
    plat::Shutdown();
  }
  static void NormalSpeed() {
    TimeMode = 11;
    TimeSpeed = 0;
    LastTimeModeShown = 11;
    TimeSpeedArrows[0] = 0;
  }
  // One menu step of the speed, 600 ms after the last.
  static void Step(int request, int qualifier = 0) {
    FrameTime += 600;
    CommandRequest(request) = 1;
    if (qualifier) CommandRequest(qualifier) = 1;
    if (request == kFaster)
      FasterStep(false);
    else
      SlowerStep(false);
    EXPECT_EQ(CommandRequest(request), 0);
    EXPECT_EQ(CommandRequest(qualifier), 0);
  }
  static std::string Message() { return NoticeMessage.text; }
  static bool Checked(int id) { return win::MenuItemChecked(MainMenu, unsigned(id)); }
};

struct SpeedRow {
  double speed;
  int mode;
  const char* arrows;
  const char* message;
};

TEST_F(TimeCommandsTest, TenthStepsFromTheNormalSpeedShowArrowsUpToTheFirstWholeStep) {
  // A tenth step is 0.2, so five steps from normal reach 1.0; TimeMode stays 11 until then and
  // changes to 1 with the arrows cleared.
  const SpeedRow rows[] = {
      {0.2, 11, ">", "Time Speed: >Normal"},    {0.4, 11, ">>", "Time Speed: >>Normal"},
      {0.6, 11, ">>>", "Time Speed: >>>Normal"}, {0.8, 11, ">>>>", "Time Speed: >>>>Normal"},
      {1.0, 1, "", "Time Speed: 1"},             {1.2, 1, ">", "Time Speed: >1"},
  };
  auto stepAndCheck = [](int request, const SpeedRow& r) {
    SCOPED_TRACE(r.speed);
    Step(request);
    EXPECT_NEAR(TimeSpeed, r.speed, 1e-9);
    EXPECT_EQ(TimeMode, r.mode);
    EXPECT_STREQ(TimeSpeedArrows, r.arrows);
    EXPECT_EQ(Message(), r.message);
    EXPECT_EQ(NoticeMessage.kind, 4);
  };
  for (const SpeedRow& r : rows) stepAndCheck(kFaster, r);
  // And down again through the normal speed to the tenths below it.
  const SpeedRow down[] = {{1.0, 1, "", "Time Speed: 1"},    {0.8, 0, ">>>>", "Time Speed: >>>>Normal"},
                           {0.6, 0, ">>>", "Time Speed: >>>Normal"}, {0.4, 0, ">>", "Time Speed: >>Normal"},
                           {0.2, 0, ">", "Time Speed: >Normal"}, {0.0, 11, "", "Time Speed: Normal"},
                           {-0.2, 11, "<", "Time Speed: <Normal"}};
  // The same speed can have two modes: 0.8 is reached with TimeMode 11 on the way up but with 0 on
  // the way down from 1. The message is the same for both.
  for (const SpeedRow& r : down) stepAndCheck(kSlower, r);
  // A tenth up from -0.2 is the normal speed again.
  Step(kFaster);
  EXPECT_EQ(TimeMode, 11);
  // Compared exactly: coming back from -0.2 must leave a true zero, not a rounding remainder.
  EXPECT_EQ(TimeSpeed, 0);
  EXPECT_EQ(Message(), "Time Speed: Normal");
  EXPECT_EQ(LastTimeModeShown, 11);
}

TEST_F(TimeCommandsTest, WholeStepsStopAtTenEitherWay) {
  SlowModifierHeld = 1;
  Step(kFaster);
  EXPECT_EQ(TimeMode, 1);
  EXPECT_EQ(TimeSpeed, 1);
  EXPECT_EQ(Message(), "Time Speed: 1");
  EXPECT_EQ(LastTimeModeShown, 0);
  Step(kSlower);  // from 1 down: the normal speed
  EXPECT_EQ(TimeMode, 11);
  EXPECT_EQ(Message(), "Time Speed: Normal");
  Step(kSlower);
  EXPECT_EQ(TimeMode, -1);
  EXPECT_EQ(TimeSpeed, -1);
  EXPECT_EQ(Message(), "Time Speed: -1");
  // Nine steps from -1 already reach -10; the other three must change nothing.
  for (int i = 0; i < 12; ++i) Step(kSlower);
  EXPECT_EQ(TimeMode, -10);
  EXPECT_EQ(TimeSpeed, -10);
  EXPECT_EQ(Message(), "Time Speed: -10");
  TimeMode = 9;
  TimeSpeed = 9;
  for (int i = 0; i < 3; ++i) Step(kFaster);
  EXPECT_EQ(TimeMode, 10);
  EXPECT_EQ(TimeSpeed, 10);
  EXPECT_EQ(Message(), "Time Speed: 10");
  // A whole step from a speed with tenths keeps none of them.
  TimeMode = 3;
  TimeSpeed = 3.4;
  Step(kFaster);
  EXPECT_EQ(TimeSpeed, 4);
  EXPECT_STREQ(TimeSpeedArrows, "");
}

TEST_F(TimeCommandsTest, TheLargeItemsTakeAWholeStepWithoutTheSlowKey) {
  SlowModifierHeld = 0;
  // The large item comes as a second request beside the ordinary one; it selects the size of the
  // step, and Step() checks that both requests are taken.
  Step(kFaster, kFasterLarge);
  EXPECT_EQ(TimeMode, 1);
  EXPECT_EQ(TimeSpeed, 1);
  NormalSpeed();
  Step(kSlower, kSlowerLarge);
  EXPECT_EQ(TimeMode, -1);
}

TEST_F(TimeCommandsTest, TheTopTenthsStopAtTenPointEight) {
  TimeMode = 10;
  TimeSpeed = 10.6;
  Step(kFaster);
  EXPECT_NEAR(TimeSpeed, 10.8, 1e-12);
  EXPECT_STREQ(TimeSpeedArrows, ">>>>");
  // Another 0.2 would make 11.0, past the highest whole speed of 10, so the step is refused and
  // 10.8 stays.
  Step(kFaster);
  EXPECT_NEAR(TimeSpeed, 10.8, 1e-12);
  EXPECT_EQ(TimeMode, 10);
  EXPECT_EQ(Message(), "Time Speed: >>>>10");
}

TEST_F(TimeCommandsTest, InSpaceshipModeSlowerNeverRunsTheClockBackwards) {
  SpaceshipModeActive = 1;
  for (int held : {0, 1}) {
    SCOPED_TRACE(held);
    SlowModifierHeld = uint8_t(held);
    NormalSpeed();
    TimeMode = 0;
    TimeSpeed = 0.4;
    // Two tenth steps bring 0.4 to 0; the remaining four would reach -0.8 outside the ship. Both
    // step sizes must end at mode 11 with speed 0.
    for (int i = 0; i < 6; ++i) {
      Step(kSlower);
      EXPECT_GE(TimeSpeed, 0);
      EXPECT_TRUE(TimeMode == 11 || TimeMode >= 0) << TimeMode;
    }
    EXPECT_EQ(TimeMode, 11);
    EXPECT_EQ(TimeSpeed, 0);
  }
  // A whole step down from the normal speed, 10 on the ground, is the normal speed here.
  SlowModifierHeld = 1;
  NormalSpeed();
  Step(kSlower);
  EXPECT_EQ(TimeMode, 11);
  SpaceshipModeActive = 0;
}

TEST_F(TimeCommandsTest, AHeldPlusKeyStepsAtMostEveryHalfSecond) {
  Key.KeyStates[0x6B] = 0x80;  // numpad +
  int steps = 0;
  for (int frame = 0; frame < 20; ++frame) {
    double before = TimeSpeed;
    FasterStep(true);
    steps += TimeSpeed != before;
    // A step needs more than 500 ms since the last one: the frame exactly 500 ms later is still
    // too early, so with 100 ms frames the steps fall 600 ms apart.
    FrameTime += 100;
  }
  Key.KeyStates[0x6B] = 0;
  EXPECT_EQ(steps, 4);  // at 0, 600, 1200 and 1800 ms
  EXPECT_NEAR(TimeSpeed, 0.8, 1e-9);
  // A request made meanwhile waits, set, for its time.
  CommandRequest(kFaster) = 1;
  // FrameTime is now 2000 ms past the start, only 200 after the step at 1800, so the request must
  // wait; 600 ms more make it due, and 0.8 becomes 1.0, mode 1.
  FasterStep(false);
  EXPECT_EQ(CommandRequest(kFaster), 1);
  FrameTime += 600;
  FasterStep(false);
  EXPECT_EQ(CommandRequest(kFaster), 0);
  EXPECT_EQ(TimeMode, 1);
}

TEST_F(TimeCommandsTest, TypedPlusIsTakenOnceAndTheOemPlusKeyWithShiftIsNormalSpeed) {
  std::strcpy(TypedKey, "+");
  FasterStep(true);
  EXPECT_EQ(TypedKey[0], 0);
  EXPECT_NEAR(TimeSpeed, 0.2, 1e-9);
  // The main keyboard's plus key: faster alone, the normal speed with Shift.
  FrameTime += 600;
  Key.KeyStates[0xBB] = 0x80;
  FasterStep(true);
  EXPECT_NEAR(TimeSpeed, 0.4, 1e-9);
  plat::test::MutableInput().diKeys[plat::dik::kLeftShift] = true;
  // Time moves on first, so that the unchanged speed is due to Shift and not to the spacing.
  FrameTime += 600;
  FasterStep(true);
  EXPECT_NEAR(TimeSpeed, 0.4, 1e-9);
  NormalSpeedStep(true);
  EXPECT_EQ(TimeSpeed, 0);
  EXPECT_EQ(TimeMode, 11);
  EXPECT_EQ(Message(), "NORMAL TIME SPEED");
  plat::test::MutableInput().diKeys[plat::dik::kLeftShift] = false;
  Key.KeyStates[0xBB] = 0;
  // The minus key of the main keyboard steps down.
  FrameTime += 600;
  Key.KeyStates[0xBD] = 0x80;
  SlowerStep(true);
  Key.KeyStates[0xBD] = 0;
  EXPECT_NEAR(TimeSpeed, -0.2, 1e-9);
}

TEST_F(TimeCommandsTest, FreezeTimeStopsTheClockAndAStepOrTheItemAgainRunsIt) {
  FreezeTime(false);
  EXPECT_EQ(ClockPaused, 1);
  EXPECT_TRUE(Checked(40193));
  EXPECT_EQ(Message(), "Time freezed");
  EXPECT_EQ(TimeMode, 11);
  EXPECT_EQ(LastTimeModeShown, 11);
  // The item again: the clock runs, the normal speed is asked for the next pass.
  FrameTime = 123456;
  FreezeTime(false);
  EXPECT_EQ(ClockPaused, 0);
  EXPECT_FALSE(Checked(40193));
  EXPECT_EQ(ClockReference, 123456);
  // Unfreezing does not announce the normal speed itself: it leaves request 40039, and
  // LastTimeModeShown stays 0 until NormalSpeedStep takes the request and sets 11.
  EXPECT_EQ(CommandRequest(40039), 1);
  EXPECT_EQ(LastTimeModeShown, 0);
  NormalSpeedStep(false);
  EXPECT_EQ(CommandRequest(40039), 0);
  EXPECT_EQ(Message(), "NORMAL TIME SPEED");
  EXPECT_EQ(LastTimeModeShown, 11);
  // A speed step ends a freeze too.
  FreezeTime(false);
  Step(kFaster);
  EXPECT_EQ(ClockPaused, 0);
  EXPECT_FALSE(Checked(40193));
}

TEST_F(TimeCommandsTest, CurrentDateFollowsTheComputersClockAndZeroStopsTheShipsEngine) {
  TimeMode = 4;
  TimeSpeed = 4.2;
  std::strcpy(TimeSpeedArrows, ">");
  ClockPaused = 1;
  CurrentDateNormalSpeed(true);
  EXPECT_EQ(TimeMode, 0);
  EXPECT_EQ(TimeSpeed, 0);
  EXPECT_STREQ(TimeSpeedArrows, "");
  EXPECT_EQ(ClockPaused, 0);
  EXPECT_EQ(DateJustSet, 1);
  EXPECT_EQ(Message(), "CURRENT DATE / NORMAL TIME SPEED");
  ShipThrust = 0.7;
  StopEngines(true);
  EXPECT_EQ(ShipThrust, 0);
}

TEST_F(TimeCommandsTest, MessagesAreSpanishInSpanishAndOffWithSystemMessagesOff) {
  LanguageFlag = 1;
  BuildMessageTexts();
  Step(kFaster);
  EXPECT_EQ(Message(), "Velocidad tiempo: >Normal");
  FreezeTime(false);
  EXPECT_EQ(Message(), "Tiempo congelado");
  CurrentDateNormalSpeed(false);
  EXPECT_EQ(Message(), "FECHA ACTUAL / VELOCIDAD DE TIEMPO NORMAL");
  NoticeMessage.text[0] = 0;
  SystemMessagesOff = 1;
  Step(kFaster);
  EXPECT_EQ(Message(), "");
  // The date command put the speed back to 0, so one step gives 0.2 again: only the message is
  // switched off, not the command.
  EXPECT_NEAR(TimeSpeed, 0.2, 1e-9);
  SystemMessagesOff = 0;
  LanguageFlag = 0;
}

// Through the command handler's frame: typed "0" once while it stays typed, the ship's "0",
// and the Freeze Time item.
TEST_F(TimeCommandsTest, TheKeyMapRunsTheTimeCommands) {
  // HandleCommands skips its command pass in an idle frame; holding the Up key makes the frame
  // count as busy without touching the time commands.
  auto busyFrame = [] {
    plat::test::MutableInput().diKeys[plat::dik::kUp] = true;
    HandleCommands();
    plat::test::MutableInput().diKeys[plat::dik::kUp] = false;
  };
  TimeMode = 5;
  TimeSpeed = 5;
  plat::test::MutableInput().typed = "0";
  busyFrame();
  EXPECT_EQ(TimeMode, 0);
  EXPECT_EQ(Message(), "CURRENT DATE / NORMAL TIME SPEED");
  TimeMode = 5;
  busyFrame();  // still typed: latched
  EXPECT_EQ(TimeMode, 5);
  SpaceshipModeActive = 1;
  ShipThrust = 1;
  // The same typed zero is still there, so clearing the latch by hand stands for letting go and
  // typing it again. In spaceship mode it stops the engine and leaves TimeMode at 5.
  KeyLatches[kLatchZero] = 0;
  busyFrame();
  EXPECT_EQ(ShipThrust, 0);
  EXPECT_EQ(TimeMode, 5);
  SpaceshipModeActive = 0;
  plat::test::MutableInput().typed.clear();
  CommandRequest(40193) = 1;
  CommandPending = 1;
  HandleCommands();
  EXPECT_EQ(ClockPaused, 1);
  EXPECT_EQ(CommandRequest(40193), 0);
  EXPECT_TRUE(Checked(40193));
}

TEST(TimeSpeedArrowsTest, OneArrowPerTwoTenthsAndFourForANine) {
  struct Row {
    double speed;
    const char* arrows;
  };
  // 0.1 already earns an arrow, and 0.9 gets four rather than five. Only the tenths and the sign
  // count: -5.6 gives three left arrows, 3 gives none.
  const Row rows[] = {{0, ""},     {3, ""},      {0.1, ">"},    {0.2, ">"},     {0.4, ">>"},
                      {0.6, ">>>"}, {2.8, ">>>>"}, {0.9, ">>>>"}, {-0.2, "<"},   {-5.6, "<<<"},
                      {-10.8, "<<<<"}};
  for (const Row& r : rows) {
    TimeSpeed = r.speed;
    BuildTimeSpeedArrows();
    EXPECT_STREQ(TimeSpeedArrows, r.arrows) << r.speed;
  }
}

// ---- Enter Date ----

class EnterDateTest : public TimeCommandsTest {
 protected:
  void SetUp() override {
    // The base runs first because it sets the normal speed; the mode and speed of 3 below must
    // come after it, so that a test can see EnterDate reset them.
    TimeCommandsTest::SetUp();
    bin_ = dir_.path() + "/bin";
    plat::hooks::programFolder = [this] { return bin_; };
    testing_support::InstallDialogStub(bin_, "clockset.bin");
    std::filesystem::create_directories("config");
    DstEnabled = 0;
    // The fields run from second to year: 12:05:09.75 on 29 February 2024. The fraction shows
    // whether whole seconds are written.
    SimCalendar = {9.75, 5, 12, 29, 2, 2024};
    TimeMode = 3;
    TimeSpeed = 3;
    LanguageFlag = 1;
  }
  // Prepares what the user would enter: the stub copies this file over config/fecha.sol when it
  // runs. The lines after the first are year, month, day, hour, minute and second.
  void Answer(const std::string& file) {
    dir_.Write("answer/fecha.sol", file);
    setenv("ORVEX_STUB_COPY", "answer/fecha.sol>config/fecha.sol", 1);
  }
  testing_support::TempWorkdir dir_;
  std::string bin_;
};

TEST_F(EnterDateTest, TheDialogsAnswerSetsTheClockAtTheNormalSpeed) {
  Answer("1\r\n2000\r\n02\r\n29\r\n05\r\n5\r\n9\r\n");
  EnterDate(true);
  EXPECT_EQ(testing_support::StubLog(dir_.path()).size(), 1u);
  EXPECT_EQ(SimCalendar.year, 2000);
  EXPECT_EQ(SimCalendar.month, 2);
  EXPECT_EQ(SimCalendar.day, 29);
  EXPECT_EQ(SimCalendar.hour, 5);
  EXPECT_EQ(SimCalendar.minute, 5);
  EXPECT_EQ(SimCalendar.second, 9);
  EXPECT_EQ(TimeMode, 11);
  EXPECT_EQ(TimeSpeed, 0);
  EXPECT_EQ(LastTimeModeShown, 11);
  EXPECT_EQ(DateJustSet, 1);
  EXPECT_EQ(FastSyncNext, 0);
}

TEST_F(EnterDateTest, ACancelledDialogLeavesTheDateThatWasWritten) {
  // Without Answer() the stub copies nothing, so EnterDate reads back the file it wrote itself
  // before the dialog. The clock thus loses its fraction, 9.75 becoming 9.
  EnterDate(false);
  EXPECT_EQ(dir_.Read("config/fecha.sol"), "1\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
  EXPECT_EQ(SimCalendar.year, 2024);
  EXPECT_EQ(SimCalendar.day, 29);
  EXPECT_EQ(SimCalendar.second, 9);  // the written whole second
  EXPECT_EQ(FastSyncNext, 1);        // asked from the menu
  FastSyncNext = 0;
}

TEST_F(EnterDateTest, ADayPastItsMonthIsCarriedIntoTheNext) {
  Answer("0\r\n2023\r\n4\r\n31\r\n10\r\n0\r\n0\r\n");
  EnterDate(true);
  // EnterDate takes 31 April as it stands; the next clock advance turns it into 1 May.
  EXPECT_EQ(SimCalendar.day, 31);
  AdvanceSimClock();
  EXPECT_EQ(SimCalendar.month, 5);
  EXPECT_EQ(SimCalendar.day, 1);
}

TEST_F(EnterDateTest, WhileFrozenTheDayNumberFollowsTheEnteredDate) {
  Answer("0\r\n2000\r\n1\r\n1\r\n12\r\n0\r\n0\r\n");
  ClockPaused = 1;
  // With no zone offset here and DstEnabled 0 from SetUp, the entered noon is universal noon, the
  // moment from which the day number counts.
  TimeZoneOffset = 0;
  FrameTime = 777777;
  EnterDate(true);
  EXPECT_EQ(ClockReference, 777777);
  EXPECT_NEAR(DayNumber, 0.0, 1e-9);  // 2000 January 1, 12:00 universal time
  EXPECT_EQ(ClockPaused, 1);
}

}  // namespace
