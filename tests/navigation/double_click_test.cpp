// The two double-click detectors, one table of polls run on each: the event of a poll (a
// release, or the button seen held) at a FrameTime, and whether that poll finds a double.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "platform/os/hooks.h"

namespace {

// Feeds scripted polls to two detectors that turn a button flag and FrameTime into a one-poll
// double-click flag. Each poll sets the clock and the input flag, calls the detector, then
// compares the output flag with the expected one. The detectors keep their first event in global
// state between polls, so polls must run in time order and the table test clears that state before
// each case. The click time comes from a hook that the fixture answers, so a test can change it
// between two polls.
struct Poll {
  int64_t time;
  bool event;
  bool found;
};

struct Case {
  const char* name;
  std::vector<Poll> polls;
};

constexpr int64_t k32 = int64_t(1) << 32;

// An event in its own poll, then a poll without it.
std::vector<Poll> Events(std::vector<std::pair<int64_t, bool>> events) {
  // The poll one millisecond later has the event gone, so the next entry counts as a new event and
  // not as the same one still held: {500, false} becomes polls at 500 and 501.
  std::vector<Poll> polls;
  for (auto [time, found] : events) {
    polls.push_back({time, true, found});
    polls.push_back({time + 1, false, false});
  }
  return polls;
}

const std::vector<Case> kCases = {
    {"exactly the double-click time apart is none; a third soon after is one",
     Events({{0, false}, {500, false}, {700, true}})},
    {"three quick events: one at the second, the third a new first event",
     Events({{0, false}, {100, true}, {200, false}, {300, true}})},
    {"a first event without a successor is replaced by the next",
     Events({{0, false}, {2000, false}, {2400, true}})},
    {"an event seen in two polls in a row counts once",
     {{0, true, false}, {20, true, false}, {40, false, false}, {60, true, true}}},
    {"across 2^32 ms the interval is right", Events({{k32 - 100, false}, {k32 + 200, true}})},
    {"the flag lasts one poll, even with the event set again",
     {{0, true, false}, {10, false, false}, {20, true, true}, {30, true, false}, {40, false, false}}},
    {"held long after a double: nothing more",
     {{0, true, false}, {10, false, false}, {100, true, true}, {120, true, false}, {1000, true, false},
      {3000, true, false}}},
    {"still held after a double it is a first event: a new one within the time is a double",
     {{0, true, false},
      {10, false, false},
      {100, true, true},
      {120, true, false},
      {200, true, false},
      {210, false, false},
      {300, true, true}}},
    {"FrameTime standing still: every second event is a double",
     {{5, true, false},
      {5, false, false},
      {5, true, true},
      {5, false, false},
      {5, true, false},
      {5, false, false},
      {5, true, true}}},
};

// Ties a detector function to the global flag it reads and the one it writes, so the same tests
// can drive both.
struct Detector {
  const char* name;
  void (*detect)();
  uint8_t* event;
  uint8_t* found;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Detector.
void PrintTo(const Detector& d, std::ostream* os) { *os << d.name; }

class DoubleClickTest : public ::testing::TestWithParam<Detector> {
 protected:
  void SetUp() override {
    // Capturing the fixture rather than a value lets a new clickTime_ take effect at the next
    // call.
    plat::hooks::doubleClickTime = [this] { return clickTime_; };
  }
  int64_t clickTime_ = 500;
};

// The poll clears the release flag before each key poll and updates the held latch after
// the detectors: in both cases the detector reads what this table gives it.
void RunPoll(const Detector& d, const Poll& p) {
  FrameTime = p.time;
  *d.event = p.event ? 1 : 0;
  d.detect();
}

}  // namespace

TEST_P(DoubleClickTest, TheTableOfPolls) {
  const Detector& d = GetParam();
  for (const Case& c : kCases) {
    // A first event left by the previous case could otherwise pair with this one's.
    LeftReleaseDetector = {};
    LeftPressDetector = {};
    *d.found = 0;
    std::string found;
    std::string wanted;
    for (const Poll& p : c.polls) {
      RunPoll(d, p);
      // One character per poll, so a mismatch shows where it happened: the three-quick-events case
      // gives "..1...1.".
      found += *d.found ? '1' : '.';
      wanted += p.found ? '1' : '.';
    }
    EXPECT_EQ(found, wanted) << c.name;
  }
}

TEST_P(DoubleClickTest, TheSettingIsReadAtEachComparison) {
  const Detector& d = GetParam();
  RunPoll(d, {0, true, false});
  RunPoll(d, {1, false, false});
  clickTime_ = 300;
  // Too late for a double, this event becomes the new first one, from which the poll at 4000 is
  // measured.
  RunPoll(d, {400, true, false});
  EXPECT_EQ(*d.found, 0) << "400 ms is too slow for a 300 ms setting";
  RunPoll(d, {401, false, false});
  clickTime_ = 5000;
  RunPoll(d, {4000, true, false});
  EXPECT_EQ(*d.found, 1) << "3600 ms after the new first event";
}

TEST_P(DoubleClickTest, ASettingOutsideItsRangeCountsAs500) {
  const Detector& d = GetParam();
  // 5001 lies just past the 5000 that the previous test uses as a valid setting.
  for (int64_t setting : {int64_t(0), int64_t(-20), int64_t(5001)}) {
    clickTime_ = setting;
    LeftReleaseDetector = {};
    LeftPressDetector = {};
    RunPoll(d, {10000, true, false});
    RunPoll(d, {10001, false, false});
    RunPoll(d, {10499, true, false});
    EXPECT_EQ(*d.found, 1) << setting << ": 499 ms is within 500";
    RunPoll(d, {10500, false, false});
    // The double at 10499 used up its pair, so this starts a new one and 11100 is exactly 500 ms
    // later.
    RunPoll(d, {10600, true, false});
    RunPoll(d, {10601, false, false});
    RunPoll(d, {11100, true, false});
    EXPECT_EQ(*d.found, 0) << setting << ": 500 ms is not";
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothDetectors, DoubleClickTest,
    ::testing::Values(Detector{"Click", DetectLeftDoubleClick, &LeftButtonReleased, &LeftDoubleClicked},
                      Detector{"Press", DetectLeftDoublePress, &LeftButtonHeld, &LeftDoublePressed}),
    [](const auto& info) { return std::string(info.param.name); });
