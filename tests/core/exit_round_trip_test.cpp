// The simulator and the real exit.bin together: Escape in the frame loop starts the
// program, which answers through config\salir.sol under a scripted click.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

struct RoundTripCase {
  const char* name;
  const char* button;
  const char* answer;
  bool simulatorEnds;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class ExitRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ExitRoundTripTest, EscapeStartsTheDialogAndItsAnswerDecides) {
  const RoundTripCase& c = GetParam();
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  testing_support::TempWorkdir dir;
  std::string program = testing_support::CopyProgram("exit.bin", dir.path());
  ASSERT_TRUE(testing_support::CopyProgramPictures("exit", dir.path()));
  dir.Write("config/dspmod.sol", "wind\r\n");
  dir.Write("config/config.sol", testing_support::SettingsFile({{14, "0   "}, {41, "CSOA"}}));
  dir.Write("media/sound.wav", testing_support::WaveFile(30));
  dir.Write("script.txt", std::string("click ") + c.button + "\n");
  for (int track = 1; track <= 15; ++track) plat::test::MakeBareMusic(track);

  using plat::test::ScriptEvent;
  auto pumps = [](std::vector<ScriptEvent> first, size_t empty, bool close) {
    std::vector<std::vector<ScriptEvent>> steps{std::move(first)};
    steps.resize(1 + empty);
    if (close) steps.push_back({{ScriptEvent::Close}});
    return steps;
  };
  // Escape goes down once the frame loop runs (start-up drains the input it finds). After a
  // cancel the window is closed once the statistics panel shown with the dialog has gone.
  auto start = std::chrono::steady_clock::now();
  bool pressed = false, dialogEnded = false, closedAfterThePanel = false;
  plat::hooks::clock = [&] {
    if (FrameLoopRunning && !pressed) {
      pressed = true;
      plat::test::ScriptInput(pumps({{ScriptEvent::KeyDown, 41}}, 200, false));
    }
    if (dialogEnded && StatsPanelShown == 0 && !closedAfterThePanel) {
      closedAfterThePanel = true;
      plat::test::ClearScript();
      plat::test::ScriptInput({{{ScriptEvent::Close}}});
    }
    return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  };
  // The layer starts programs from its own folder; the test's copy stands in for it. The
  // key is let go while the dialog is up; at the latest 2000 pumps later the window is closed.
  int starts = 0;
  int64_t syncsAfterDialog = -1;
  plat::hooks::runProgramWait = [&](const std::string& path) {
    ++starts;
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "exit.bin");
    int code = testing_support::RunProcess(program, {"ORVEX_FORMS_SCRIPT=" + dir.path() + "/script.txt",
                                                     "ORVEX_FORMS_LOG=" + dir.path() + "/calls.log",
                                                     "ORVEX_SIMULATOR_PID=" + std::to_string(getpid())});
    syncsAfterDialog = plat::SyncCalls();
    plat::test::ClearScript();
    plat::test::ScriptInput(pumps({{ScriptEvent::KeyUp, 41}}, 2000, true));
    dialogEnded = true;
    return code;
  };

  RunSimulation();
  plat::hooks::runProgramWait = nullptr;
  plat::hooks::clock = nullptr;

  EXPECT_EQ(starts, 1);
  EXPECT_EQ(dir.Read("config/salir.sol"), std::string(c.answer) + "\r\n");
  auto calls = testing_support::ReadLogLines(dir.path() + "/calls.log");
  EXPECT_GE(testing_support::CallIndex(calls, "AppActivate Orvex Solar System found"), 0);
  if (c.simulatorEnds) {
    // The confirmed exit ends the run at once: no frame after the dialog, the close step
    // never reached.
    EXPECT_EQ(plat::SyncCalls(), syncsAfterDialog);
    EXPECT_GT(plat::test::ScriptStepsLeft(), 0u);
    for (int track = 1; track <= 15; ++track) EXPECT_EQ(eng::MusicExists(track), 0);
  } else {
    // Back in the frame loop: it presented frames until the window was closed.
    EXPECT_GT(plat::SyncCalls(), syncsAfterDialog);
    EXPECT_EQ(plat::test::ScriptStepsLeft(), 0u);
    EXPECT_FALSE(eng::Running());
    // The statistics shown with the dialog faded out in the frames after it.
    EXPECT_TRUE(closedAfterThePanel) << "still shown at alpha " << StatsPanelAlpha;
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitRoundTripTest,
                         ::testing::Values(RoundTripCase{"Accept", "Command2", "1", true},
                                           RoundTripCase{"Cancel", "Command1", "0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
