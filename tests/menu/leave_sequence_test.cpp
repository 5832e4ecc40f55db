// The click sound, the task bar and the leave sequence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "menu/menu.h"
#include "menu/state.h"
#include "platform/forms/testing.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

bool Recorded(const std::string& prefix) {
  for (auto& c : forms::RecordedCalls())
    if (c.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(ClickSoundRuleTest, OnlyExactlyCsoaClicks) {
  testing_support::TempWorkdir dir;
  dir.Write("media/sound.wav", testing_support::WaveFile(20));
  struct Case {
    const char* record;
    bool clicks;
  } cases[] = {{"CSOA", true}, {"CSOD", false}, {"csoa", false}, {"CSOAX", false}, {"", false}};
  for (const Case& c : cases) {
    forms::ClearRecordedCalls();
    ConfigLines[41] = c.record;
    PlayClickSound();
    EXPECT_EQ(Recorded("PlaySoundA media\\sound.wav"), c.clicks) << '"' << c.record << '"';
  }
  forms::CloseClickSound();
}

struct LeaveCase {
  const char* name;
  const char* mode;
  bool simulator;
  bool taskBarShown;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeaveSequenceTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveSequenceTest, ShowsTheTaskBarActivatesTheSimulatorAndEnds) {
  const LeaveCase& c = GetParam();
  if (c.simulator)
    setenv("ORVEX_SIMULATOR_PID", std::to_string(getppid()).c_str(), 1);
  else
    unsetenv("ORVEX_SIMULATOR_PID");
  DisplayModeToken = c.mode;
  ConfigLines[41] = "CSOD";
  EXPECT_TRUE(forms::test::Run([] { DialogLeaveSequence(); }));
  EXPECT_EQ(Recorded("SetWindowPos Shell_traywnd 0 0 0 0 0 0x40"), c.taskBarShown);
  EXPECT_EQ(Recorded("AppActivate Orvex Solar System found"), c.simulator);
  EXPECT_EQ(Recorded("MsgBox Run-time error '5':"), !c.simulator);
}

INSTANTIATE_TEST_SUITE_P(Modes, LeaveSequenceTest,
                         ::testing::Values(LeaveCase{"FullScreen", "fscr", true, true},
                                           LeaveCase{"Windowed", "wind", true, false},
                                           LeaveCase{"Capitals", "FSCR", true, false},
                                           LeaveCase{"TrailingBlank", "fscr ", true, false},
                                           LeaveCase{"NoSimulator", "fscr", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
