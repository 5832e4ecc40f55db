// The input poll: the click state over scripted polls, quick taps as a double click, the date
// readout's click and its spacing, and which command handler runs.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "navigation/camera_fixture.h"
#include "support/temp_workdir.h"

using plat::test::ScriptEvent;

namespace {

class InputPollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    plat::test::SkipWaits(true);
    CreateKeyListener();
    InitKeyPoller();
    Key.listeners.push_back(KeyListener);
    FrameTime = 100000;
  }
  void TearDown() override {
    plat::test::SkipWaits(false);
    plat::Shutdown();
  }
  // The readout's request saves config/ConfigV13.sol: into a folder of the test's own.
  testing_support::TempWorkdir dir_;

  // One poll per step of the script; the click mode and transition after each.
  void Polls(std::vector<std::vector<ScriptEvent>> steps, std::vector<int>& modes, std::vector<int>& transitions) {
    size_t count = modes.size() + steps.size();
    for (auto& step : steps) {
      // Each poll pumps more than once: one scripted step per poll, the rest empty.
      plat::test::ScriptInput({std::move(step)});
      PollInput();
      plat::test::ClearScript();
      modes.push_back(ClickMode);
      transitions.push_back(ClickTransition);
    }
    ASSERT_EQ(modes.size(), count);
  }
};

ScriptEvent Down(int button) { return {ScriptEvent::MouseDown, button}; }
ScriptEvent Up(int button) { return {ScriptEvent::MouseUp, button}; }

}  // namespace

TEST_F(InputPollTest, ALeftClickRunsThroughItsModesAndTransitions) {
  std::vector<int> modes, transitions;
  Polls({{}, {Down(SDL_BUTTON_LEFT)}, {}, {Up(SDL_BUTTON_LEFT)}, {}, {}}, modes, transitions);
  EXPECT_EQ(modes, (std::vector<int>{0, 1, 1, 11, 0, 0}));
  EXPECT_EQ(transitions, (std::vector<int>{0, 1, 2, 2, 2, 0}));
}

TEST_F(InputPollTest, AQuickClickBetweenTwoPollsIsSeenPressedThenReleased) {
  std::vector<int> modes, transitions;
  Polls({{Down(SDL_BUTTON_LEFT), Up(SDL_BUTTON_LEFT)}, {}, {}}, modes, transitions);
  EXPECT_EQ(modes, (std::vector<int>{1, 11, 0}));
  EXPECT_EQ(transitions, (std::vector<int>{1, 1, 1}));
}

TEST_F(InputPollTest, TwoQuickTapsAreADoubleClickAndADoublePressForOnePollEach) {
  // Each tap a press and release between two polls, 40 ms of FrameTime a poll.
  std::vector<std::vector<ScriptEvent>> steps = {{Down(SDL_BUTTON_LEFT), Up(SDL_BUTTON_LEFT)}, {}, {},
                                                 {Down(SDL_BUTTON_LEFT), Up(SDL_BUTTON_LEFT)}, {}, {}, {}};
  std::string clicked, pressed;
  for (auto& step : steps) {
    FrameTime += 40;
    plat::test::ScriptInput({std::move(step)});
    PollInput();
    plat::test::ClearScript();
    clicked += LeftDoubleClicked ? '1' : '.';
    pressed += LeftDoublePressed ? '1' : '.';
  }
  EXPECT_EQ(std::count(clicked.begin(), clicked.end(), '1'), 1) << clicked;
  EXPECT_EQ(std::count(pressed.begin(), pressed.end(), '1'), 1) << pressed;
  EXPECT_EQ(clicked.find('1'), 4u) << "at the second release";

  // The same taps a second apart are two single clicks.
  steps = {{Down(SDL_BUTTON_LEFT), Up(SDL_BUTTON_LEFT)}, {}, {}, {Down(SDL_BUTTON_LEFT), Up(SDL_BUTTON_LEFT)}, {}, {}};
  clicked.clear();
  for (auto& step : steps) {
    FrameTime += 400;
    plat::test::ScriptInput({std::move(step)});
    PollInput();
    plat::test::ClearScript();
    clicked += LeftDoubleClicked || LeftDoublePressed ? '1' : '.';
  }
  EXPECT_EQ(clicked, "......");
}

TEST_F(InputPollTest, TheClickRulesForOnePoll) {
  // The release event with the key already up in the same poll gives 11, not 1: the poller
  // had seen the button down, the poll's latch had not.
  Key.PreviousKeyStates[1] = 0x80;
  PollInput();
  EXPECT_EQ(ClickMode, 11);

  // Both buttons pressed in one poll: the right one wins.
  ClickMode = PreviousClickMode = ClickTransition = 0;
  std::vector<int> modes, transitions;
  Polls({{Down(SDL_BUTTON_LEFT), Down(SDL_BUTTON_RIGHT)}}, modes, transitions);
  EXPECT_EQ(modes.back(), 2);
  EXPECT_EQ(transitions.back(), 4);

  // A button that goes up without its release event: transition 6 (right) or 3 (left).
  Key.listeners.clear();
  modes.clear();
  transitions.clear();
  Polls({{Up(SDL_BUTTON_RIGHT)}}, modes, transitions);
  EXPECT_EQ(modes.back(), 0);
  EXPECT_EQ(transitions.back(), 6);
  Polls({{Up(SDL_BUTTON_LEFT)}, {Down(SDL_BUTTON_LEFT)}, {}, {Up(SDL_BUTTON_LEFT)}}, modes, transitions);
  EXPECT_EQ(modes.back(), 0);
  EXPECT_EQ(transitions.back(), 3);
}

TEST_F(InputPollTest, TheDateReadoutTakesClicksStrictlyInsideAndHalfASecondApart) {
  DateReadoutRect = {20, 20, 100, 100};
  // The command pass of the same poll takes the request: each one taken toggles the readout.
  int taken = 0;
  auto poll = [&] {
    int before = DateReadoutShown * 2 + DateDisplayFadingOut;
    PollInput();
    taken += DateReadoutShown * 2 + DateDisplayFadingOut != before;
  };
  auto clickAt = [&](int x, int y) {
    taken = 0;
    plat::test::ScriptInput({{{ScriptEvent::MouseMove, x, y}, Down(SDL_BUTTON_LEFT)}});
    poll();
    plat::test::ScriptInput({{Up(SDL_BUTTON_LEFT)}});
    poll();
    poll();
    plat::test::ClearScript();
    return taken;
  };
  InputDebounceTime = 0;
  EXPECT_EQ(clickAt(20, 50), 0) << "on the left edge";
  EXPECT_EQ(clickAt(60, 100), 0) << "on the bottom edge";
  EXPECT_EQ(clickAt(21, 99), 1);
  FrameTime += 400;
  EXPECT_EQ(clickAt(50, 50), 0) << "400 ms after the last";
  FrameTime += 101;
  EXPECT_EQ(clickAt(50, 50), 1);

  // Held on the readout, the request repeats each time 500 ms have passed.
  plat::test::ScriptInput({{{ScriptEvent::MouseMove, 50, 50}, Down(SDL_BUTTON_LEFT)}});
  taken = 0;
  // Shown and at full strength: the first request starts its fade-out, the second ends it.
  DateReadoutShown = 1;
  DateDisplayFadingOut = 0;
  OverlayAlpha = 255;
  for (int i = 0; i < 60; ++i) {
    FrameTime += 20;
    poll();
  }
  EXPECT_EQ(taken, 2);  // 1200 ms held, a request each time more than 500 ms have passed
}

TEST_F(InputPollTest, WithoutPenInputTheCommandHandlerRunsWhateverControlSays) {
  auto typeAndPoll = [&](const char* text) {
    plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_LCTRL}, {ScriptEvent::Text, 0, 0, text}}});
    PollInput();
    plat::test::ClearScript();
  };
  typeAndPoll("q");
  EXPECT_STREQ(TypedKey, "q") << "HandleCommands stored the typed key";
  EXPECT_EQ(PenTouchInput, 0);
  // Once a pen was seen, Control with Left Control hands the frame to the touch twin.
  PenTouchInput = 1;
  PollInput();
  EXPECT_EQ(PenTouchSeen, 1);
  PenTouchInput = 0;
  TypedKey[0] = 0;
  typeAndPoll("w");
  EXPECT_EQ(PenTouchInput, 1);
  EXPECT_STREQ(TypedKey, "w");
  EXPECT_EQ(CameraDragAllowed, 0) << "HandleTouchCommands ran instead: no finger down, no drag";
}
