// Starting the family's programs: an absolute path from the program folder and a bare name,
// no arguments, no shell, no PATH search; the caller waits without running its window
// procedure and learns when a program could not be started.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/process.h"
#include "platform/os/winproc.h"
#include "support/dialog_stub.h"
#include "support/temp_workdir.h"

namespace fs = std::filesystem;

namespace {

int g_windowMessages = 0;
intptr_t CountingProc(uint32_t, uintptr_t, intptr_t) {
  ++g_windowMessages;
  return 0;
}

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    bin_ = dir_.path() + "/bin";
    plat::hooks::programFolder = [this] { return bin_; };
  }
  void TearDown() override { plat::hooks::programFolder = nullptr; }
  testing_support::TempWorkdir dir_;
  std::string bin_;
};

TEST(ProgramPathTest, IsTheNameBesideThisProgram) {
  char exe[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = 0;
  std::string path = win::ProgramPath("Main.bin");
  EXPECT_EQ(path, fs::path(exe).parent_path().string() + "/Main.bin");
  EXPECT_EQ(path[0], '/');
}

TEST(ProgramPathTest, ProgramMissingBesideThisProgramIsNotStarted) {
  plat::Init({plat::Renderer::Null});
  testing_support::TempWorkdir dir;
  // The same name in the working folder must not be taken instead.
  testing_support::InstallDialogStub(dir.path(), "orvex-absent-program.bin");
  EXPECT_EQ(win::RunProgramWait("orvex-absent-program.bin"), -1);
  EXPECT_FALSE(dir.Exists("stub.log"));
}

TEST_F(ProcessTest, StartsByAbsolutePathWithoutArgumentsAndWaits) {
  testing_support::InstallDialogStub(bin_, "Main.bin");
  setenv("ORVEX_STUB_EXIT", "7", 1);
  g_windowMessages = 0;
  win::SetWindowProc(CountingProc);
  plat::test::ScriptInput({{{plat::test::ScriptEvent::Close}}, {}});
  int64_t syncs = plat::SyncCalls();
  EXPECT_EQ(win::RunProgramWait("Main.bin"), 7);
  unsetenv("ORVEX_STUB_EXIT");
  // It ran in this working folder, as one element on its command line.
  auto log = testing_support::StubLog(dir_.path());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "start Main.bin argc 1 absolute 1");
  // Nothing was drawn and the window procedure did not run meanwhile.
  EXPECT_EQ(plat::SyncCalls(), syncs);
  EXPECT_EQ(g_windowMessages, 0);
  EXPECT_EQ(plat::test::ScriptStepsLeft(), 2u);
}

TEST_F(ProcessTest, HookGetsTheAbsolutePath) {
  std::string seen;
  plat::hooks::runProgramWait = [&](const std::string& path) {
    seen = path;
    return 3;
  };
  EXPECT_EQ(win::RunProgramWait("exit.bin"), 3);
  plat::hooks::runProgramWait = nullptr;
  EXPECT_EQ(seen, bin_ + "/exit.bin");
}

struct StartFailure {
  const char* name;
  const char* program;
  void (*prepare)(const std::string& bin, const testing_support::TempWorkdir& dir);
};
void PrintTo(const StartFailure& c, std::ostream* os) { *os << c.name; }

class StartFailureTest : public ProcessTest, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(StartFailureTest, IsMinusOneAndRunsNothing) {
  const StartFailure& c = GetParam();
  c.prepare(bin_, dir_);
  int hookCalls = 0;
  EXPECT_EQ(win::RunProgramWait(c.program), -1);
  plat::hooks::runProgramWait = [&](const std::string&) { return ++hookCalls, 0; };
  // A refused name never reaches the start at all.
  std::string program = c.program;
  if (program.find('/') != std::string::npos || program == ".." || program.empty()) {
    EXPECT_EQ(win::RunProgramWait(c.program), -1);
    EXPECT_EQ(hookCalls, 0);
  }
  plat::hooks::runProgramWait = nullptr;
  EXPECT_FALSE(dir_.Exists("stub.log"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartFailureTest,
    ::testing::Values(
        StartFailure{"NameWithAFolder", "sub/Main.bin",
                     [](const std::string& bin, const testing_support::TempWorkdir&) {
                       testing_support::InstallDialogStub(bin + "/sub", "Main.bin");
                     }},
        StartFailure{"NameLeavingTheFolder", "../Main.bin",
                     [](const std::string&, const testing_support::TempWorkdir& dir) {
                       testing_support::InstallDialogStub(dir.path(), "Main.bin");
                     }},
        StartFailure{"ParentFolder", "..", [](const std::string&, const testing_support::TempWorkdir&) {}},
        StartFailure{"EmptyName", "", [](const std::string&, const testing_support::TempWorkdir&) {}},
        StartFailure{"MissingProgram", "Main.bin",
                     [](const std::string&, const testing_support::TempWorkdir& dir) {
                       // Only in the working folder and on the PATH, where nothing is looked for.
                       testing_support::InstallDialogStub(dir.path(), "Main.bin");
                       setenv("PATH", dir.path().c_str(), 1);
                     }},
        StartFailure{"NotExecutable", "Main.bin",
                     [](const std::string& bin, const testing_support::TempWorkdir&) {
                       testing_support::InstallDialogStub(bin, "Main.bin", fs::perms::owner_read | fs::perms::owner_write);
                     }},
        // A text file is not handed to a shell.
        StartFailure{"ShellText", "Main.bin",
                     [](const std::string& bin, const testing_support::TempWorkdir& dir) {
                       dir.Write("bin/Main.bin", "echo ran > stub.log\n");
                       fs::permissions(bin + "/Main.bin", fs::perms::owner_all);
                     }},
        StartFailure{"RelativeProgramFolder", "Main.bin",
                     [](const std::string&, const testing_support::TempWorkdir& dir) {
                       testing_support::InstallDialogStub(dir.path() + "/bin", "Main.bin");
                       plat::hooks::programFolder = [] { return std::string("bin"); };
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// Input meant for the dialog is dropped while it runs; a quit request waits for the window
// procedure after it.
TEST(ProcessWindowTest, QuitDuringTheDialogIsKeptAndInputDropped) {
  ASSERT_TRUE(plat::Init({plat::Renderer::GL, 320, 240, 32, true}));
  testing_support::TempWorkdir dir;
  std::string bin = dir.path() + "/bin";
  plat::hooks::programFolder = [&] { return bin; };
  testing_support::InstallDialogStub(bin, "exit.bin");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  ASSERT_EQ(SDL_PushEvent(&touch), 1);
  setenv("ORVEX_STUB_SLEEP_MS", "50", 1);  // long enough for the wait to pump
  EXPECT_EQ(win::RunProgramWait("exit.bin"), 0);
  plat::hooks::programFolder = nullptr;
  SDL_Event kept[4];
  EXPECT_EQ(SDL_PeepEvents(kept, 4, SDL_PEEKEVENT, SDL_FINGERDOWN, SDL_FINGERDOWN), 0);
  EXPECT_EQ(SDL_PeepEvents(kept, 4, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
  EXPECT_TRUE(eng::Running());
  plat::PumpEvents();
  EXPECT_FALSE(eng::Running());
}

}  // namespace
