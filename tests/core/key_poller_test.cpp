// The key poller: changed virtual keys reach the listeners in order, the program's listener
// records released mouse buttons, and the pump is skipped after a cancelled exit.
#include <gtest/gtest.h>
#include <SDL2/SDL_scancode.h>

#include <string>
#include <vector>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"

using plat::test::ScriptEvent;

namespace {

class RecordingListener : public KeyEvent {
 public:
  explicit RecordingListener(bool stop = false) : stop_(stop) {}
  bool OnKeyDown(int vk) override {
    calls.push_back("down " + std::to_string(vk));
    return stop_;
  }
  bool OnKeyUp(int vk) override {
    calls.push_back("up " + std::to_string(vk));
    return stop_;
  }
  std::vector<std::string> calls;

 private:
  bool stop_;
};

class KeyPollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    CreateKeyListener();
    InitKeyPoller();
  }
  void TearDown() override { plat::Shutdown(); }
};

}  // namespace

// Keys pressed and released between two polls: each poll sees them down exactly once, the
// next one up, so the listeners hear the press and the release.
TEST_F(KeyPollerTest, ATapBetweenTwoPollsIsSeenDownOnce) {
  RecordingListener rec;
  Key.listeners.push_back(&rec);
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_CAPSLOCK}, {ScriptEvent::KeyUp, SDL_SCANCODE_CAPSLOCK},
                            {ScriptEvent::MouseDown, 1}, {ScriptEvent::MouseUp, 1}}});
  PollKeys();
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"down 1", "down 20"}));
  EXPECT_EQ(Key.KeyStates[0x14], 0x81);
  PollKeys();
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"down 1", "down 20", "up 1", "up 20"}));
  EXPECT_EQ(Key.KeyStates[0x14], 0x01) << "still toggled";
  PollKeys();
  EXPECT_EQ(rec.calls.size(), 4u) << "nothing changed since";
}

TEST_F(KeyPollerTest, HeldAndReleasedKeysAreReportedOnceEach) {
  RecordingListener rec;
  Key.listeners.push_back(&rec);
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_A}}, {}, {{ScriptEvent::KeyUp, SDL_SCANCODE_A}}});
  PollKeys();
  PollKeys();
  PollKeys();
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"down 65", "up 65"}));
}

TEST_F(KeyPollerTest, ReleasingTheRightButtonSetsTheFlagOnce) {
  Key.listeners.push_back(KeyListener);
  plat::test::ScriptInput({{{ScriptEvent::MouseDown, 3}}, {}, {{ScriptEvent::MouseUp, 3}}, {}});
  PollKeys();
  EXPECT_EQ(RightButtonReleased, 0) << "pressed, not released";
  PollKeys();
  EXPECT_EQ(RightButtonReleased, 0) << "held";
  PollKeys();
  EXPECT_EQ(RightButtonReleased, 1);
  EXPECT_EQ(LeftButtonReleased, 0);
  RightButtonReleased = 0;
  PollKeys();
  EXPECT_EQ(RightButtonReleased, 0);
}

TEST_F(KeyPollerTest, ReleasingTheLeftButtonSetsItsFlag) {
  Key.listeners.push_back(KeyListener);
  plat::test::ScriptInput({{{ScriptEvent::MouseDown, 1}}, {{ScriptEvent::MouseUp, 1}}});
  PollKeys();
  PollKeys();
  EXPECT_EQ(LeftButtonReleased, 1);
  EXPECT_EQ(RightButtonReleased, 0);
}

// The program's listener answers true, so listeners added after it hear nothing; a listener
// answering false lets the key go on.
TEST_F(KeyPollerTest, ListenersAreCalledInOrderUntilOneAnswersTrue) {
  RecordingListener passing(false), stopping(true), last(false);
  Key.listeners = {&passing, &stopping, &last};
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_SPACE}}});
  PollKeys();
  EXPECT_EQ(passing.calls, std::vector<std::string>{"down 32"});
  EXPECT_EQ(stopping.calls, std::vector<std::string>{"down 32"});
  EXPECT_TRUE(last.calls.empty());
}

// Right after a cancelled exit the poll reads the keys without pumping the messages.
TEST_F(KeyPollerTest, FastSyncNextSkipsThePump) {
  RecordingListener rec;
  Key.listeners.push_back(&rec);
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_B}}});
  FastSyncNext = 1;
  PollKeys();
  EXPECT_EQ(plat::test::ScriptStepsLeft(), 1u) << "no pump";
  EXPECT_TRUE(rec.calls.empty());
  FastSyncNext = 0;
  PollKeys();
  EXPECT_EQ(plat::test::ScriptStepsLeft(), 0u);
  EXPECT_EQ(rec.calls, std::vector<std::string>{"down 66"});
}

// The keys held when the poller starts do not count as changed at the first poll.
TEST(KeyPollerStartTest, KeysHeldAtStartAreNotReported) {
  plat::Init({plat::Renderer::Null});
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_LSHIFT}}});
  InitKeyPoller();
  EXPECT_EQ(Key.KeyStates[0xA0] & 0x80, 0x80);
  RecordingListener rec;
  Key.listeners.push_back(&rec);
  PollKeys();
  EXPECT_TRUE(rec.calls.empty());
  plat::Shutdown();
}
