// The round trips to the dialog programs: the answer files removed before each start, a
// failed start counted as a cancel, and the menu program's round trip with its nine name
// lists, the settings snapshot, the pointer, the wait for released input and ApplySettings.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/services/default_settings.h"
#include "core/services/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/messagebox.h"
#include "platform/os/winproc.h"
#include "support/dialog_stub.h"
#include "support/pack_member.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::PackMember;

// ---- Fixture: the packs the lists come from and a settings file ----

struct ListPackSpec {
  // Path below the working folder; WritePacks both creates the file under it and matches it
  // against the names a test asks for.
  const char* pack;
  // How many filler members PackBytes puts in front of the lists. The round trip must step over
  // exactly this many: one too few or too many and a list gets a neighbour's bytes.
  int skipped;
  // The lists in the order they lie in the pack, since PackBytes appends them one after the other.
  std::vector<std::string> lists;
};
// The five packs with one list and the one with four make up the nine of kNineLists. WritePacks
// can only create packs named here; dat13044.orv is not among them, which is why the missing-pack
// test expects a report for it too.
const std::vector<ListPackSpec> kPacks = {
    {"dat0001/dat00701.orv", 10, {"dat0001/lists/dat00700.orv"}},
    {"dat0001/dat00723.orv", 7, {"dat0001/lists/dat12935.orv"}},
    {"dat0001/dat0073.orv", 6, {"dat0001/lists/dat12937.orv"}},
    {"dat0001/dat00688.orv", 6, {"dat0001/lists/dat12939.orv"}},
    {"dat0001/dat12941.orv", 1, {"dat0001/lists/dat12942.orv"}},
    {"dat0001/dat00704.orv", 1, {"dat0001/lists/dat12934.orv", "dat0001/lists/dat12936.orv", "dat0001/lists/dat12938.orv",
                                 "dat0001/lists/dat12940.orv"}},
};
// ListsPresent reports in this order, so expected values in the tests must keep to it.
const std::vector<std::string> kNineLists = {
    "dat0001/lists/dat00700.orv", "dat0001/lists/dat12934.orv", "dat0001/lists/dat12935.orv",
    "dat0001/lists/dat12936.orv", "dat0001/lists/dat12937.orv", "dat0001/lists/dat12938.orv",
    "dat0001/lists/dat12939.orv", "dat0001/lists/dat12940.orv", "dat0001/lists/dat12942.orv"};
// In the same order as in kAnswerFiles, because AnswerFilesTest compares this list with files
// gathered in that order.
const std::vector<std::string> kMarkers = {"config/ssel.tmp", "config/nsel.tmp", "config/csel.tmp",
                                           "config/gsel.tmp"};

// Each list has its own bytes and length, so a member taken one off is seen.
std::string ListBytes(const std::string& list) {
  // The 4 skips the slash and "dat", leaving the five digits: ".../dat00700.orv" gives "00700".
  std::string name = list.substr(list.rfind('/') + 4, 5);
  // The number read as decimal sets the padding: 700 % 97 = 21 letters, 12934 % 97 = 33, 12935 %
  // 97 = 34. The paths are equally long, so the padding alone makes the lengths differ; a new list
  // needs a remainder of its own.
  return "records of " + list + std::string(size_t(std::stoi(name) % 97), 'r');
}

// The pack: members to step over, the lists, and a member after them.
std::string PackBytes(const ListPackSpec& pack) {
  // The last member shows that a list ends at its own end and not at the end of the pack. The
  // fillers carry their index and pack name, so a wrong one is recognisable in a failed
  // comparison.
  std::string bytes;
  for (int i = 0; i < pack.skipped; ++i) bytes += PackMember("column " + std::to_string(i) + " of " + pack.pack);
  for (const auto& list : pack.lists) bytes += PackMember(ListBytes(list));
  return bytes + PackMember("after the lists");
}

// Gives the bytes of a whole settings file: the program's default records with some replaced. An
// index must lie below kDefaultSettingsRecordCount, as nothing checks it, and of two changes to
// one record the later wins.
std::string DefaultSettings(const std::vector<std::pair<int, std::string>>& changes = {}) {
  std::vector<std::pair<int, std::string>> records;
  for (int i = 0; i < kDefaultSettingsRecordCount; ++i) records.emplace_back(i, DefaultSettingsRecords[i]);
  for (auto& [index, value] : changes) records[size_t(index)].second = value;
  return testing_support::SettingsFile(records);
}

// Gives each test its own working folder with both settings files but no packs, so a test chooses
// through WritePacks which ones exist. The hook runProgramWait stands in for starting a program:
// what a test checks inside it is the state the menu program would meet.
class MenuRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    dir_.Write("config/config.sol", DefaultSettings());
    dir_.Write("config/ConfigV13.sol", testing_support::ExtraSettings());
  }
  // The hooks are global and often hold lambdas that refer to a test's local variables, so they
  // must not outlive the test.
  void TearDown() override {
    plat::hooks::runProgramWait = nullptr;
    plat::hooks::programFolder = nullptr;
  }
  // An empty list means every pack in kPacks; otherwise only the named ones are written.
  void WritePacks(const std::vector<std::string>& only = {}) const {
    for (const auto& pack : kPacks) {
      bool wanted = only.empty();
      for (const auto& name : only) wanted |= name == pack.pack;
      if (wanted) dir_.Write(pack.pack, PackBytes(pack));
    }
  }
  std::vector<std::string> ListsPresent() const {
    std::vector<std::string> present;
    for (const auto& list : kNineLists)
      if (dir_.Exists(list)) present.push_back(list);
    return present;
  }
  testing_support::TempWorkdir dir_;
};

// ---- The menu program's round trip ----

TEST_F(MenuRoundTripTest, NineListsExistOnlyWhileTheMenuProgramRuns) {
  WritePacks();
  // Phase 0 is run time, outside start-up; MenuSnapshotTest shows the difference.
  StartupPhase = 0;
  // The pointer is expected at this view centre, both while the program runs and afterwards.
  ViewCentreX = 400;
  ViewCentreY = 300;
  // Without the count, a round trip that never started the program would pass, as the checks in
  // the hook would not run.
  int starts = 0;
  plat::hooks::runProgramWait = [&](const std::string& path) {
    ++starts;
    EXPECT_EQ(path.substr(path.rfind('/')), "/Main.bin");
    // Comparing the bytes, not just the presence, shows that the right member was taken from each
    // pack.
    for (const auto& list : kNineLists) EXPECT_EQ(dir_.Read(list), ListBytes(list)) << list;
    EXPECT_TRUE(eng::MouseShown());
    EXPECT_EQ(eng::MouseX(), 400);
    EXPECT_EQ(eng::MouseY(), 300);
    // 0 counts as a program that started and ended; -1 would be a failed start.
    return 0;
  };
  RunMenuProgram();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ListsPresent(), std::vector<std::string>{});
  EXPECT_FALSE(eng::MouseShown());  // no menu bar: hidden again
  EXPECT_EQ(eng::MouseX(), 400);
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
}

TEST_F(MenuRoundTripTest, PointerStaysShownWithTheMenuBar) {
  WritePacks();
  StartupPhase = 0;
  MenuBarShown = 1;
  plat::hooks::runProgramWait = [](const std::string&) { return 0; };
  RunMenuProgram();
  // Put back before the check, so that the flag does not stay set for the tests that follow.
  MenuBarShown = 0;
  EXPECT_TRUE(eng::MouseShown());
}

// The real start: the stand-in program, copied in as Main.bin, sees the lists and answers.
TEST_F(MenuRoundTripTest, MenuProgramProcessSeesTheListsAndAnswers) {
  WritePacks();
  StartupPhase = 0;
  std::string bin = dir_.path() + "/bin";
  testing_support::InstallDialogStub(bin, "Main.bin");
  // Only the folder is replaced here. runProgramWait stays null, so a real process is started and
  // the stub's log is the evidence.
  plat::hooks::programFolder = [&] { return bin; };
  dir_.Write("config/ssel.tmp", "OK\r\n");  // left by an earlier run: not this program's answer
  // The click sound's record starts as "CSOD" and the stub copies the answer with "CSOA" over it.
  // ClickSoundOn going from 0 to 1 therefore proves that the file was read after the program
  // ended.
  dir_.Write("config/config.sol", DefaultSettings({{41, "CSOD"}}));
  dir_.Write("answer/config.sol", DefaultSettings({{41, "CSOA"}}));
  ClickSoundOn = 0;
  std::string check;
  for (const auto& list : kNineLists) check += list + ";";
  // The stub inherits the environment: it logs each path of this list, split at the semicolons, in
  // the given order. The marker comes last, matching the last expected line.
  setenv("ORVEX_STUB_CHECK", (check + "config/ssel.tmp").c_str(), 1);
  setenv("ORVEX_STUB_COPY", "answer/config.sol>config/config.sol", 1);
  RunMenuProgram();
  // Removed at once, so that stubs started by later tests do not repeat this check and copy.
  unsetenv("ORVEX_STUB_CHECK");
  unsetenv("ORVEX_STUB_COPY");

  std::vector<std::string> expected = {"start Main.bin argc 1 absolute 1"};
  // The sizes come from ListBytes, so a list that was cut short or still being written at the
  // start shows up.
  for (const auto& list : kNineLists)
    expected.push_back(list + " present " + std::to_string(ListBytes(list).size()));
  expected.push_back("config/ssel.tmp absent");
  EXPECT_EQ(testing_support::StubLog(dir_.path()), expected);
  EXPECT_EQ(ListsPresent(), std::vector<std::string>{});
  // ApplySettings took the record the program changed.
  EXPECT_EQ(ClickSoundOn, 1);
  // A stored record keeps a newline behind its four characters.
  EXPECT_STREQ(PreviousSettingsRecords[41], "CSOA\n");
}

// The answer is applied only once the left button is let go: the file as it is then counts.
struct HeldButtonCase {
  const char* name;
  // SDL's numbering: 1 is the left button, 3 the right.
  int sdlButton;
  // 1 if the file written at the release was applied, 0 if the file as it was when the program
  // ended.
  uint8_t applied;  // ClickSoundOn after the round trip
};
void PrintTo(const HeldButtonCase& c, std::ostream* os) { *os << c.name; }

class HeldButtonTest : public MenuRoundTripTest, public ::testing::WithParamInterface<HeldButtonCase> {};

// A plain window procedure cannot capture the fixture, hence the relative path. The temporary
// stream closes at the end of its statement, so the file is complete before the procedure returns.
intptr_t AnswerOnPaint(uint32_t message, uintptr_t, intptr_t) {
  // The test's working folder is the current folder.
  if (message == win::WM_PAINT) std::ofstream("config/config.sol", std::ios::binary) << DefaultSettings({{41, "CSOA"}});
  return 0;
}

TEST_P(HeldButtonTest, LeftButtonHeldDelaysApplySettingsUntilReleased) {
  const HeldButtonCase& c = GetParam();
  WritePacks();
  StartupPhase = 0;
  dir_.Write("config/config.sol", DefaultSettings({{41, "CSOD"}}));
  ClickSoundOn = 0;
  win::SetWindowProc(AnswerOnPaint);
  using plat::test::ScriptEvent;
  // Held as the program ends and let go more pumps later than the reads of the three moves
  // take; the repaint of that pump writes the answer the apply must see.
  plat::hooks::runProgramWait = [&](const std::string&) {
    // Step 0 presses the button, the resize adds seven empty steps, and step 8 releases it and
    // asks for a repaint. Fewer empty steps could let the release come before the wait has begun,
    // and the case would no longer test it.
    std::vector<std::vector<ScriptEvent>> steps{{{ScriptEvent::MouseDown, c.sdlButton}}};
    steps.resize(8);
    steps.push_back({{ScriptEvent::MouseUp, c.sdlButton}, {ScriptEvent::Expose}});
    plat::test::ScriptInput(steps);
    return 0;
  };
  RunMenuProgram();
  EXPECT_EQ(ClickSoundOn, c.applied);
}

// With the left button the apply waits for step 8 and finds "CSOA", giving 1. The right button
// does not hold it up, so it reads "CSOD" and the flag stays 0.
INSTANTIATE_TEST_SUITE_P(Buttons, HeldButtonTest,
                         ::testing::Values(HeldButtonCase{"Left", 1, 1}, HeldButtonCase{"Right", 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Until the deep-sky packs exist only the star and constellation packs are there: each
// missing pack is reported once, its list is not written (nor left from an earlier run),
// and the round trip goes on.
TEST_F(MenuRoundTripTest, MissingPacksAreReportedOnceAndTheRoundTripGoesOn) {
  WritePacks({"dat0001/dat00701.orv", "dat0001/dat00704.orv"});
  // This list belongs to a pack that is not written, so only its removal before the start can keep
  // it out of whileRunning.
  dir_.Write("dat0001/lists/dat12935.orv", "stale nebula names");
  // Missing packs show a box only while the warnings are on.
  WarningMessagesOn = 1;
  std::vector<std::string> whileRunning;
  plat::hooks::runProgramWait = [&](const std::string&) {
    whileRunning = ListsPresent();
    return 0;
  };
  RunMenuProgram();
  WarningMessagesOn = 0;
  // One list from the first pack and four from dat00704.orv, in the order of kNineLists.
  EXPECT_EQ(whileRunning, (std::vector<std::string>{"dat0001/lists/dat00700.orv", "dat0001/lists/dat12934.orv",
                                                    "dat0001/lists/dat12936.orv", "dat0001/lists/dat12938.orv",
                                                    "dat0001/lists/dat12940.orv"}));
  EXPECT_EQ(ListsPresent(), std::vector<std::string>{});
  std::vector<std::string> reported;
  for (const auto& box : plat::test::MessageBoxes()) {
    EXPECT_EQ(box.title, "WARNING:");
    reported.push_back(box.text);
  }
  // The boxes come in the order the packs are tried, and the text shows the path with a backslash.
  EXPECT_EQ(reported, (std::vector<std::string>{"Media pack dat0001\\dat00723.orv cannot be opened.",
                                                "Media pack dat0001\\dat0073.orv cannot be opened.",
                                                "Media pack dat0001\\dat00688.orv cannot be opened.",
                                                "Media pack dat0001\\dat12941.orv cannot be opened.",
                                                "Media pack dat0001\\dat13044.orv cannot be opened."}));
}

struct SnapshotCase {
  const char* name;
  int startupPhase;
  // Whether PreviousSettingsRecords equals the records just read while the program runs.
  bool snapshot;
};
void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.name; }

class MenuSnapshotTest : public MenuRoundTripTest, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(MenuSnapshotTest, SettingsAreReadAndSnapshotOutsideStartUp) {
  const SnapshotCase& c = GetParam();
  WritePacks();
  // Differs from the default record, so finding it in SettingsRecords proves that the file was
  // read before the start.
  dir_.Write("config/config.sol", DefaultSettings({{17, "neof"}}));
  // A filler that no record equals: still finding "X" everywhere means that no snapshot was taken.
  for (auto& record : PreviousSettingsRecords) std::strcpy(record, "X");
  StartupPhase = c.startupPhase;
  // Checked inside the hook because ApplySettings, after the program, changes the previous records
  // again.
  plat::hooks::runProgramWait = [&](const std::string&) {
    EXPECT_STREQ(SettingsRecords[17], "neof\n");
    for (int i = 0; i < kSettingsRecordCount; ++i)
      EXPECT_STREQ(PreviousSettingsRecords[i], c.snapshot ? SettingsRecords[i] : "X") << i;
    return 0;
  };
  RunMenuProgram();
}

INSTANTIATE_TEST_SUITE_P(Phases, MenuSnapshotTest,
                         ::testing::Values(SnapshotCase{"RunTime", 0, true}, SnapshotCase{"StartUp", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuRoundTripTest, MenuProgramThatCannotStartIsACancel) {
  WritePacks();
  // All four markers say "OK", so any one left in place would pass for a confirmed selection.
  for (const auto& marker : kMarkers) dir_.Write(marker, "OK\r\n");
  plat::hooks::runProgramWait = [](const std::string&) { return -1; };
  RunMenuProgram();
  // An assert, as the next lines index the first box.
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::test::MessageBoxes()[0].title, "Error:");
  EXPECT_EQ(plat::test::MessageBoxes()[0].text, "Cannot start Main.bin.");
  // No stale selection is imported, and nothing extracted is left behind.
  for (const auto& marker : kMarkers) EXPECT_FALSE(dir_.Exists(marker)) << marker;
  EXPECT_EQ(ListsPresent(), std::vector<std::string>{});
}

// ---- Answer files of every program ----

struct AnswerCase {
  const char* name;
  std::function<void()> run;
  const char* program;
  // Must follow the order of kAnswerFiles; empty for a program whose files stay.
  std::vector<std::string> removed;  // of the files below
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kAnswerFiles = {"config/salir.sol", "config/fecha.sol", "config/config.sol",
                                               "config/ssel.tmp",  "config/nsel.tmp",  "config/csel.tmp",
                                               "config/gsel.tmp"};

// Puts down every answer file before each test, so that the ones gone when the program starts are
// those its round trip removed. Files that belong to other programs must survive.
class AnswerFilesTest : public ::testing::TestWithParam<AnswerCase> {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    for (const auto& file : kAnswerFiles) dir_.Write(file, "1\r\n");
  }
  void TearDown() override { plat::hooks::runProgramWait = nullptr; }
  testing_support::TempWorkdir dir_;
};

TEST_P(AnswerFilesTest, ProgramsOwnAnswersAreRemovedBeforeItStarts) {
  const AnswerCase& c = GetParam();
  std::vector<std::string> started, missing;
  plat::hooks::runProgramWait = [&](const std::string& path) {
    started.push_back(path.substr(path.rfind('/') + 1));
    // Looked up at the moment of the start: a removal after the program's end would delete its
    // real answer.
    for (const auto& file : kAnswerFiles)
      if (!dir_.Exists(file)) missing.push_back(file);
    return 0;
  };
  c.run();
  // Comparing whole vectors also checks that exactly one program was started.
  EXPECT_EQ(started, std::vector<std::string>{c.program});
  EXPECT_EQ(missing, c.removed);
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
}

TEST_P(AnswerFilesTest, ProgramThatCannotStartIsReportedAndLeavesNoAnswer) {
  const AnswerCase& c = GetParam();
  plat::hooks::runProgramWait = [](const std::string&) { return -1; };
  for (int language : {0, 1}) {
    // Cleared on each pass, so that one box per language is expected and not a running total.
    plat::test::ClearMessageBoxes();
    LanguageFlag = language;
    c.run();
    ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
    EXPECT_EQ(plat::test::MessageBoxes()[0].title, "Error:");
    EXPECT_EQ(plat::test::MessageBoxes()[0].text,
              (language == 0 ? "Cannot start " : "No se puede iniciar ") + std::string(c.program) + ".");
  }
  LanguageFlag = 0;
  for (const auto& file : c.removed) EXPECT_FALSE(dir_.Exists(file)) << file;
}

// Each selector loses only its own marker, while the menu program loses all four. The last four
// programs remove nothing.
INSTANTIATE_TEST_SUITE_P(
    Programs, AnswerFilesTest,
    ::testing::Values(
        AnswerCase{"Exit", [] { RunExitDialog(); }, "exit.bin", {"config/salir.sol"}},
        AnswerCase{"StarSelector", [] { RunDialogProgram("brightpick.bin"); }, "brightpick.bin", {"config/ssel.tmp"}},
        AnswerCase{"NebulaSelector", [] { RunDialogProgram("cloudpick.bin"); }, "cloudpick.bin", {"config/nsel.tmp"}},
        AnswerCase{"ClusterSelector", [] { RunDialogProgram("swarmpick.bin"); }, "swarmpick.bin", {"config/csel.tmp"}},
        AnswerCase{"GalaxySelector", [] { RunDialogProgram("spiralpick.bin"); }, "spiralpick.bin", {"config/gsel.tmp"}},
        AnswerCase{"MenuProgram", [] { SpawnMenuProgram(); }, "Main.bin", {kMarkers}},
        // The date file carries the simulator's own date in; the settings are the user's.
        AnswerCase{"DateDialog", [] { RunDateDialog(); }, "clockset.bin", {}},
        AnswerCase{"Configuration", [] { RunDialogProgram("config.bin"); }, "config.bin", {}},
        AnswerCase{"Controls", [] { RunDialogProgram("controls.bin"); }, "controls.bin", {}},
        AnswerCase{"Credits", [] { RunDialogProgram("credits.bin"); }, "credits.bin", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
