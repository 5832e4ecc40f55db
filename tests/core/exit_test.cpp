// The two ways out of the simulator: the exit dialog's answer and the engine's quit.
#include <gtest/gtest.h>

#include <string>

#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/messagebox.h"
#include "support/temp_workdir.h"

namespace {

struct ExitCase {
  const char* name;
  bool writeAnswer;
  std::string answer;
  bool quits;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ExitAnswerTest : public ::testing::TestWithParam<ExitCase> {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    for (int track = 1; track <= 15; ++track) plat::test::MakeBareMusic(track);
  }
  testing_support::TempWorkdir dir_;
};

TEST_P(ExitAnswerTest, FirstCharacterOfTheAnswerDecides) {
  const ExitCase& c = GetParam();
  // A stale "1" from an earlier run must not count: the answer is removed before the start.
  dir_.Write("config/salir.sol", "1\r\n");
  int starts = 0;
  plat::hooks::runProgramWait = [&](const std::string& path) {
    ++starts;
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "exit.bin");
    EXPECT_FALSE(dir_.Exists("config/salir.sol"));
    if (c.writeAnswer) dir_.Write("config/salir.sol", c.answer);
    return 0;
  };
  ExitRequested = 1;
  bool goesOn = HandleExitRequest();
  plat::hooks::runProgramWait = nullptr;
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(goesOn, !c.quits);
  for (int track = 1; track <= 15; ++track) EXPECT_EQ(eng::MusicExists(track), c.quits ? 0 : 1);
  if (!c.quits) {
    EXPECT_EQ(ExitRequested, 0);
    EXPECT_EQ(FastSyncNext, 1);
    EXPECT_EQ(StatsPanelShown, 1);
    EXPECT_EQ(StatsPanelSteady, 1);
    EXPECT_EQ(StatsPanelAlpha, 254);
    EXPECT_EQ(FadingOut.statistics, 1) << "the panel that came with the dialog goes with it";
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitAnswerTest,
                         ::testing::Values(ExitCase{"One", true, "1\r\n", true},
                                           ExitCase{"OneWithLf", true, "1\n", true},
                                           ExitCase{"Zero", true, "0\r\n", false},
                                           ExitCase{"Empty", true, "", false},
                                           ExitCase{"Missing", false, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExitDialogTest, ProgramThatCannotStartIsACancelWithAnError) {
  plat::Init({plat::Renderer::Null});
  testing_support::TempWorkdir dir;
  dir.Write("config/salir.sol", "1\r\n");
  plat::hooks::runProgramWait = [](const std::string&) { return -1; };
  ExitRequested = 1;
  EXPECT_TRUE(HandleExitRequest());
  plat::hooks::runProgramWait = nullptr;
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::test::MessageBoxes()[0].title, "Error:");
}

TEST(ExitDialogTest, SteadyPanelOpensTheDialogWithoutAFade) {
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  testing_support::TempWorkdir dir;
  StatsPanelShown = 1;
  StatsPanelSteady = 1;
  StatsPanelAlpha = 254;
  plat::hooks::runProgramWait = [](const std::string&) { return 0; };
  int64_t syncs = plat::SyncCalls();
  EXPECT_TRUE(HandleExitRequest());
  plat::hooks::runProgramWait = nullptr;
  EXPECT_EQ(plat::SyncCalls(), syncs);  // no fade frames
  EXPECT_EQ(FastSyncNext, 1);
  EXPECT_EQ(StatsPanelShown, 1);
  EXPECT_EQ(FadingOut.statistics, 0) << "a panel shown before the request stays";
}

TEST(ExitDialogTest, FadeRisesByTwentyFiveFromOne) {
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  testing_support::TempWorkdir dir;
  plat::hooks::runProgramWait = [](const std::string&) { return 0; };
  HandleExitRequest();
  plat::hooks::runProgramWait = nullptr;
  // 1, 26, ... 251 are below 254: eleven frames are presented before the dialog.
  EXPECT_EQ(plat::SyncCalls(), 11);
}

TEST(ShutDownTest, EngineQuitEndsTheRunAndDeletesTheMusic) {
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  testing_support::TempWorkdir dir;
  for (int track = 1; track <= 15; ++track) plat::test::MakeBareMusic(track);
  plat::test::ScriptInput({{}, {{plat::test::ScriptEvent::Close}}});
  RunSimulation();
  EXPECT_FALSE(eng::Running());
  for (int track = 1; track <= 15; ++track) EXPECT_EQ(eng::MusicExists(track), 0);
}

}  // namespace
