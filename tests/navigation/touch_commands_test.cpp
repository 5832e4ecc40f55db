// The touch command handler: double taps near the edges step the target, the drag rule, Next
// Type of Object held back under pen input, its own key latches beside the mouse handler's,
// and a command pass in every frame.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "flight/state.h"
#include "navigation/camera_fixture.h"
#include "navigation/key_commands.h"
#include "spaceship/state.h"

using plat::test::ScriptEvent;

namespace {

class TouchCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    CreateEngineRegisters();
    plat::test::SkipWaits(true);
    std::memset(&SelectionMasks, 1, sizeof SelectionMasks);
    ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
    FrameTime = 100000;
    InputDebounceTime = 0;
    CameraMode = 2;
    SpaceshipModeActive = 0;
    AsteroidsGameActive = 0;
    UserTipsOn = 0;
    PenTouchInput = 1;
    Aim();
  }
  void TearDown() override {
    plat::test::SkipWaits(false);
    plat::Shutdown();
  }
  static void Aim() {
    SelectedObject = {10, kTargetStar, 0, 0, 0};
    ArrivedTarget = 10;
    TravelActive = 0;
  }
  // One touch frame with a double tap there (or none), 600 ms after the last.
  static int TapFrame(int x, int y, bool doubleTap = true) {
    FrameTime += 600;
    MousePosition = {x, y};
    LeftDoubleClicked = doubleTap ? 1 : 0;
    HandleTouchCommands();
    return SelectedObject.index;
  }
};

}  // namespace

TEST_F(TouchCommandsTest, ADoubleTapNearTheRightOrLeftEdgeStepsTheTarget) {
  struct Case {
    const char* what;
    int x, y, target;
  } cases[] = {
      {"three quarters across", 960, 300, 10}, {"one quarter across", 320, 300, 10},
      {"the middle", 640, 300, 10},            {"right, on the bottom quarter's edge", 1000, 540, 10},
      {"right, bottom quarter", 1000, 600, 10}, {"right", 961, 300, 11},
      {"left", 319, 300, 9},                    {"left, top row", 0, 0, 9},
  };
  for (const Case& c : cases) {
    Aim();
    EXPECT_EQ(TapFrame(c.x, c.y), c.target) << c.what;
  }
  Aim();
  EXPECT_EQ(TapFrame(961, 300, false), 10) << "a single tap";

  // The game takes the taps; the menu's requests still step.
  AsteroidsGameActive = 1;
  EXPECT_EQ(TapFrame(961, 300), 10);
  CommandRequest(40114) = 1;
  EXPECT_EQ(TapFrame(640, 300, false), 11);
  CommandRequest(40115) = 1;
  EXPECT_EQ(TapFrame(640, 300, false), 10);
  AsteroidsGameActive = 0;

  // With the free camera outside spaceship mode a tap never steps.
  CameraMode = 1;
  EXPECT_EQ(TapFrame(961, 300), 10);
  EXPECT_EQ(TapFrame(319, 300), 10);
}

TEST_F(TouchCommandsTest, TheDragTurnsTheCameraOnlyInTheUpperThreeQuartersAndFromTheSecondPoll) {
  struct Case {
    const char* what;
    int buttons, previousClick, y, moveX, moveY;
    uint8_t allowed;
  } cases[] = {
      {"a drag", 1, 1, 300, 10, -10, 1},
      {"the first poll with the finger down", 1, 0, 300, 10, 10, 0},
      {"on the row of three quarters", 1, 1, 540, 10, 10, 1},
      {"below it", 1, 1, 541, 10, 10, 0},
      {"three widths", 1, 1, 300, 3840, 0, 1},
      {"beyond three widths", 1, 1, 300, -3841, 0, 0},
      {"beyond three heights", 1, 1, 300, 0, 2161, 0},
      {"no finger down", 0, 1, 300, 10, 10, 0},
  };
  for (const Case& c : cases) {
    plat::test::MutableInput().buttons = uint32_t(c.buttons);
    PreviousClickMode = c.previousClick;
    MousePosition = {600, c.y};
    MouseMovement = {c.moveX, c.moveY};
    CameraDragAllowed = 1;
    HandleTouchCommands();
    EXPECT_EQ(CameraDragAllowed, c.allowed) << c.what;
  }
}

TEST_F(TouchCommandsTest, NextTypeOfObjectWaitsForTheFirstFrameWithoutPenInput) {
  CommandRequest(40059) = 1;
  Key.KeyStates[0xA2] = 0x80;
  FrameTime += 600;
  HandleTouchCommands();
  EXPECT_EQ(CommandRequest(40059), 1) << "kept while the input is the pen";
  EXPECT_EQ(TouchKeyLatches[kLatchLeftControl], 0) << "Left Control did nothing";
  Key.KeyStates[0xA2] = 0;
  PenTouchInput = 0;
  FrameTime += 600;
  HandleTouchCommands();
  EXPECT_EQ(CommandRequest(40059), 0) << "carried out";
}

TEST_F(TouchCommandsTest, AKeyHeldThroughTheSwitchFiresInTheOtherHandlerButQDoesNot) {
  // W (Auto Advance) switches the tour: on in the mouse handler, off again in the touch one.
  Key.KeyStates['W'] = 0x80;
  HandleCommands();
  EXPECT_EQ(SequentialTravelOn, 1);
  HandleCommands();
  EXPECT_EQ(SequentialTravelOn, 1) << "latched";
  HandleTouchCommands();
  EXPECT_EQ(SequentialTravelOn, 0) << "the touch handler's latch was clear";
  HandleTouchCommands();
  EXPECT_EQ(SequentialTravelOn, 0);
  EXPECT_EQ(KeyLatches[kLatchAutoAdvance], 1);
  EXPECT_EQ(TouchKeyLatches[kLatchAutoAdvance], 1);
  Key.KeyStates['W'] = 0;
  HandleTouchCommands();
  EXPECT_EQ(TouchKeyLatches[kLatchAutoAdvance], 0) << "let go, seen up";
  EXPECT_EQ(KeyLatches[kLatchAutoAdvance], 1) << "the other set untouched";

  // Q's latch is one for both handlers: held across the switch it does not fire again.
  MenuBarShown = 0;
  CameraMode = 1;
  Key.KeyStates['Q'] = 0x80;
  HandleCommands();
  EXPECT_EQ(CommandRequest(40037), 1);
  CommandRequest(40037) = CommandRequest(40036) = 0;
  HandleTouchCommands();
  EXPECT_EQ(CommandRequest(40037) + CommandRequest(40036), 0);
}

TEST_F(TouchCommandsTest, AFrameWithoutInputStillRunsTheCommandPass) {
  // A request left without CommandPending: the mouse handler's idle frame skips it.
  CommandRequest(40114) = 1;
  CommandPending = 0;
  FrameTime += 600;
  HandleCommands();
  EXPECT_EQ(SelectedObject.index, 10);
  EXPECT_EQ(CommandRequest(40114), 1);
  FrameTime += 600;
  HandleTouchCommands();
  EXPECT_EQ(SelectedObject.index, 11);
  EXPECT_EQ(CommandRequest(40114), 0);
}

TEST_F(TouchCommandsTest, ThroughThePollTwoQuickTapsAtTheRightEdgeStepTheTarget) {
  // The pen's mark on the button messages, as the window procedure leaves it.
  PenTouchInput = 1;
  PenTouchSeen = 0;
  CreateKeyListener();
  InitKeyPoller();
  Key.listeners.push_back(KeyListener);
  auto poll = [](std::vector<ScriptEvent> events) {
    FrameTime += 40;
    plat::test::ScriptInput({std::move(events)});
    PollInput();
    plat::test::ClearScript();
  };
  const ScriptEvent down{ScriptEvent::MouseDown, SDL_BUTTON_LEFT}, up{ScriptEvent::MouseUp, SDL_BUTTON_LEFT};
  poll({{ScriptEvent::MouseMove, 1100, 200}, down, up});
  EXPECT_EQ(PenTouchSeen, 1);
  poll({});
  EXPECT_EQ(SelectedObject.index, 10) << "one tap";
  poll({});
  poll({down, up});
  std::string doubles;
  for (int i = 0; i < 3; ++i) {
    poll({});
    doubles += LeftDoubleClicked ? '1' : '.';
  }
  EXPECT_EQ(SelectedObject.index, 11) << "the double tap at the right edge " << doubles;
}
