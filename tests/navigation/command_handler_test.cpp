// The command handler's frame: key latches and requests, the idle frame, the camera speed
// modifiers, the wheel, the fades of displays and message lines, the user tips and the
// field-of-view notice.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

#include "navigation/camera_fixture.h"
#include "navigation/key_commands.h"
#include "platform/os/hooks.h"
#include "overlay/overlay.h"
#include "platform/os/menu.h"
#include "spaceship/state.h"

using plat::test::ScriptEvent;

namespace {

int g_fired = 0, g_firedByKey = 0;
void CountCommand(bool byKey) {
  ++g_fired;
  g_firedByKey += byKey ? 1 : 0;
}

class CommandHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    plat::test::SkipWaits(true);
    FrameTime = 100000;
    g_fired = g_firedByKey = 0;
    UserTipsOn = 0;
  }
  void TearDown() override {
    plat::test::SkipWaits(false);
    plat::Shutdown();
  }

  static void Hold(int vk, bool down) { Key.KeyStates[vk] = down ? 0x80 : 0; }
  // A command-pass frame: a scan code is held.
  static void BusyFrame() {
    plat::test::MutableInput().diKeys[plat::dik::kUp] = true;
    HandleCommands();
  }
  static void IdleFrame() {
    plat::test::MutableInput().diKeys[plat::dik::kUp] = false;
    HandleCommands();
  }
};

}  // namespace

TEST_F(CommandHandlerTest, AKeyHeldForManyFramesFiresOnceAndAgainAfterItWasSeenUp) {
  const KeyCommand row{'N', nullptr, 40299, nullptr, CountCommand, 3};
  Hold('N', true);
  for (int frame = 0; frame < 10; ++frame) RunKeyCommand(row);
  EXPECT_EQ(g_fired, 1);
  EXPECT_EQ(KeyLatches[3], 1);
  // Its request fires it while the key is held, without the sound or the latch's say.
  CommandRequest(40299) = 1;
  RunKeyCommand(row);
  EXPECT_EQ(g_fired, 2);
  EXPECT_EQ(g_firedByKey, 1);
  EXPECT_EQ(CommandRequest(40299), 0);
  // Up: the latch is cleared and nothing else happens; down again fires again.
  Hold('N', false);
  RunKeyCommand(row);
  EXPECT_EQ(KeyLatches[3], 0);
  EXPECT_EQ(g_fired, 2);
  Hold('N', true);
  RunKeyCommand(row);
  EXPECT_EQ(g_fired, 3);
  // A condition that does not hold keeps the command, its key and its request.
  const KeyCommand never{'N', "n", 40299, [] { return false; }, CountCommand, 4};
  CommandRequest(40299) = 1;
  RunKeyCommand(never);
  EXPECT_EQ(g_fired, 3);
  EXPECT_EQ(CommandRequest(40299), 1);
  // A typed character fires like its key.
  const KeyCommand typed{0, "xX", 0, nullptr, CountCommand, kNoLatch};
  std::strcpy(TypedKey, "X");
  RunKeyCommand(typed);
  EXPECT_EQ(g_fired, 4);
}

TEST_F(CommandHandlerTest, AnIdleFrameClearsEveryLatch) {
  std::memset(KeyLatches, 1, sizeof KeyLatches);
  MouseControlLatches[0] = MouseControlLatches[1] = 1;
  BusyFrame();
  EXPECT_EQ(KeyLatches[0], 1) << "a frame with a key held keeps them";
  IdleFrame();
  for (int i = 0; i < kKeyLatchCount; ++i) EXPECT_EQ(KeyLatches[i], 0) << i;
  EXPECT_EQ(MouseControlLatches[0], 0);
  EXPECT_EQ(MouseControlLatches[1], 0);
  // A key the poll saw down keeps the frame busy though the scan code no longer reads it (a
  // tap let go since the poll).
  KeyLatches[5] = 1;
  Hold('N', true);
  IdleFrame();
  EXPECT_EQ(KeyLatches[5], 1);
  Hold('N', false);
  // A pending menu command makes the frame busy: the pass runs and clears the mark.
  KeyLatches[5] = 1;
  CommandPending = 1;
  IdleFrame();
  EXPECT_EQ(KeyLatches[5], 1);
  EXPECT_EQ(CommandPending, 0);
}

TEST_F(CommandHandlerTest, TheSpeedModifiersAndTheirReleaseInAnIdleFrame) {
  // Shift held: fast.
  plat::test::MutableInput().diKeys[plat::dik::kLeftShift] = true;
  HandleCommands();
  EXPECT_EQ(CameraSpeedFactor, 0.1f);
  EXPECT_EQ(FastModifierHeld, 1);
  EXPECT_STREQ(StatusMessage.text, "Camera Speed: Fast");
  EXPECT_EQ(CameraSpeedChoice[0], 1);
  // Let go in a frame where nothing is held: normal again.
  plat::test::MutableInput().diKeys[plat::dik::kLeftShift] = false;
  IdleFrame();
  EXPECT_EQ(CameraSpeedFactor, 0.01f);
  EXPECT_EQ(FastModifierHeld, 0);
  EXPECT_STREQ(StatusMessage.text, "Camera Speed: Normal");
  EXPECT_EQ(StatusMessage.kind, 7);
  EXPECT_EQ(CameraSpeedChoice[1], 1);
  EXPECT_EQ(ControlSpeedNormal, 1) << "the ship's control speed is normal again too";
  // Right Control without Left Control: slow; with Left Control it is not the slow key.
  Hold(0xA3, true);
  BusyFrame();
  EXPECT_EQ(CameraSpeedFactor, 0.001f);
  EXPECT_STREQ(StatusMessage.text, "Camera Speed: Slow");
  Hold(0xA2, true);
  BusyFrame();
  EXPECT_EQ(CameraSpeedFactor, 0.01f);
  EXPECT_EQ(SlowModifierHeld, 0);
  // In spaceship mode the speed is the control mode's.
  Hold(0xA2, false);
  SpaceshipModeActive = 1;
  BusyFrame();
  EXPECT_STREQ(StatusMessage.text, "Control Mode: Slow");
}

TEST_F(CommandHandlerTest, ASpeedChosenInTheMenuIsAnnouncedAsLocked) {
  CameraSpeedChoice[0] = 0;
  CameraSpeedChoice[1] = 0;
  CameraSpeedChoice[2] = 1;
  CommandRequest(40117) = 1;
  SystemMessagesOff = 1;
  IdleFrame();
  EXPECT_EQ(CommandRequest(40117), 1) << "kept while system messages are off";
  SystemMessagesOff = 0;
  IdleFrame();
  EXPECT_EQ(CommandRequest(40117), 0);
  EXPECT_STREQ(StatusMessage.text, "Camera Speed: Slow (locked)");
}

TEST_F(CommandHandlerTest, TheWheelIsSampledOnlyOnceTheCameraHasCaughtUp) {
  plat::test::ScriptInput({{{ScriptEvent::Wheel, 2}}});
  WheelGoal = WheelPosition = 0;
  IdleFrame();
  EXPECT_EQ(WheelGoal, 120);
  plat::test::ScriptInput({{{ScriptEvent::Wheel, 1}}});
  IdleFrame();
  EXPECT_EQ(WheelGoal, 120) << "the camera has not taken the last step yet";
  WheelPosition = 120;
  IdleFrame();
  EXPECT_EQ(WheelGoal, 180);
}

TEST_F(CommandHandlerTest, DisplaysFadeOutByFiveAFrameAndComeBackToTheirMaximum) {
  // The grid: both channels fade out, the grid goes off and drops its check mark.
  GridMode = 1;
  GridLabelAlpha = 12;
  GridLineAlpha = 7;
  FadingOut.grid[0] = FadingOut.grid[1] = 1;
  LoadMainMenu();
  ASSERT_NE(MainMenu, nullptr);
  win::CheckMenuItem(MainMenu, 40081, win::MF_CHECKED);
  IdleFrame();
  EXPECT_EQ(GridLabelAlpha, 7);
  EXPECT_EQ(GridLineAlpha, 2);
  IdleFrame();
  EXPECT_EQ(GridLineAlpha, 0);
  EXPECT_EQ(GridMode, 1);
  EXPECT_TRUE(win::MenuItemChecked(MainMenu, 40081));
  IdleFrame();  // the line channel at 0: the grid goes off, and that channel fades in again
  EXPECT_EQ(GridLabelAlpha, 0);
  EXPECT_EQ(GridMode, 0);
  EXPECT_FALSE(win::MenuItemChecked(MainMenu, 40081));
  EXPECT_EQ(FadingOut.grid[1], 0);
  EXPECT_EQ(GridLineAlpha, 5);

  // Labels fade back in to 254, the constellation names to the label maximum (196), the
  // orbit lines to the line maximum (255).
  LabelAlpha = 250;
  ConstellationNameAlpha = 190;
  OrbitLineAlpha = 250;
  IdleFrame();
  IdleFrame();
  EXPECT_EQ(LabelAlpha, 254);
  EXPECT_EQ(ConstellationNameAlpha, 196);
  EXPECT_EQ(OrbitLineAlpha, 255);

  // Switching the orbits off: down to 0, then both orbit switches go off.
  OrbitLinesMode = 1;
  OrbitLinesFade = 1;
  OrbitLineAlpha = 5;
  FadingOut.orbits = 1;
  IdleFrame();
  EXPECT_EQ(OrbitLineAlpha, 0);
  EXPECT_EQ(OrbitLinesMode, 1);
  IdleFrame();
  EXPECT_EQ(OrbitLinesMode, 0);
  EXPECT_EQ(OrbitLinesFade, 0);
  EXPECT_EQ(OrbitLineAlpha, 5) << "the fade-in starts in the frame the fade-out ended";
}

TEST_F(CommandHandlerTest, MessageLinesFadeOutAndClearAtZero) {
  PostStatusMessage("Mode", 7, 0);
  IdleFrame();
  EXPECT_EQ(StatusMessage.alpha, 250);
  for (int i = 0; i < 50; ++i) IdleFrame();
  EXPECT_EQ(StatusMessage.alpha, 0);
  EXPECT_EQ(StatusMessage.shown, 1);
  IdleFrame();
  EXPECT_EQ(StatusMessage.shown, 0);
  EXPECT_EQ(StatusMessage.kind, 0);
  EXPECT_STREQ(StatusMessage.text, "");
  EXPECT_EQ(StatusMessage.alpha, 5);

  // With system messages off the line holds; the target's name holds while travelling.
  PostTravelMessage("Travelling");
  PostTargetName("Sirius", 10, 20);
  SystemMessagesOff = 1;
  TravelActive = 1;
  IdleFrame();
  EXPECT_EQ(TravelMessage.alpha, 255);
  EXPECT_EQ(TargetNameMessage.alpha, 255);
  TravelActive = 0;
  IdleFrame();
  EXPECT_EQ(TravelMessage.alpha, 255);
  EXPECT_EQ(TargetNameMessage.alpha, 250);
}

TEST_F(CommandHandlerTest, ATipShowsAndFadesByOneOrByTwoForTheButtonHints) {
  UserTipsOn = 1;
  std::memset(TipVisible, 0, sizeof TipVisible);
  TipVisible[2] = 1;
  TipVisible[6] = 1;
  TipShowing = 0;
  IdleFrame();
  EXPECT_EQ(VisibleTipIndex, 2);
  EXPECT_EQ(TipShowing, 1);
  EXPECT_EQ(TipAlpha, 255);
  IdleFrame();
  EXPECT_EQ(TipAlpha, 254);
  TipAlpha = 1;
  IdleFrame();
  EXPECT_EQ(TipVisible[2], 0);
  EXPECT_EQ(TipShowing, 0);
  IdleFrame();
  EXPECT_EQ(VisibleTipIndex, 6);
  IdleFrame();
  EXPECT_EQ(TipAlpha, 253) << "a button hint fades by 2";
  // Once no tip is left on screen, none is the visible one: the buttons may start theirs.
  TipAlpha = 1;
  IdleFrame();
  EXPECT_EQ(VisibleTipIndex, 6);
  IdleFrame();
  EXPECT_EQ(VisibleTipIndex, kHintCount);
}

TEST_F(CommandHandlerTest, AChangedFieldOfViewIsAnnouncedWithOneDecimal) {
  plat::hooks::numberSeparators = [] { return plat::hooks::NumberSeparators{".", ","}; };
  ReadLocaleFormat();
  ShownFov = 55;
  CameraFov = 47;
  IdleFrame();
  EXPECT_STREQ(StatusMessage.text, "Camera Field of View (FOV): 47.0\xBA");
  EXPECT_EQ(ShownFov, 47);
  StatusMessage.text[0] = 0;
  IdleFrame();
  EXPECT_STREQ(StatusMessage.text, "") << "announced once";
  SystemMessagesOff = 1;
  CameraFov = 30;
  IdleFrame();
  EXPECT_EQ(ShownFov, 47);
  plat::hooks::numberSeparators = nullptr;
}
