// The menu commands that run a dialog program: the selectors with their name lists in their own
// folder and the import of what they chose, the configuration menu's snapshot, the programs
// without answers, and Mark Selected Objects.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "navigation/command_frame.h"
#include "navigation/dialog_commands.h"
#include "navigation/selection_fixture.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/messagebox.h"
#include "support/dialog_stub.h"
#include "support/pack_member.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::ChosenRecord;
using testing_support::CriteriaLines;
using testing_support::PackMember;

std::string StarPack() {
  std::string bytes;
  for (int i = 0; i < 10; ++i) bytes += PackMember("column " + std::to_string(i));
  return bytes + PackMember("the star names") + PackMember("after");
}
std::string ConstellationPack() {
  std::string bytes = PackMember("music7");
  for (const char* list : {"star constellations", "nebula constellations", "cluster constellations",
                           "galaxy constellations"})
    bytes += PackMember(list);
  return bytes;
}

const char* const kStarLists[] = {"dat0001/lists/dat00700.orv", "dat0001/lists/dat12934.orv",
                                  "dat0001/lists/dat12936.orv", "dat0001/lists/dat12938.orv",
                                  "dat0001/lists/dat12940.orv"};

class DialogCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    testing_support::WriteConfigFolder(dir_);
    ReadSettingsFile(kSettingsPath);
    for (int r = 0; r < kSettingsRecordCount; ++r) KeepRecordAsApplied(r);
    StartupPhase = 0;
    LanguageFlag = 0;
    BuildMessageTexts();
    dir_.Write("dat0001/dat00701.orv", StarPack());
    dir_.Write("dat0001/dat00704.orv", ConstellationPack());
    // A pack of the same name as a list (the ring pictures of type 5, the built one where the
    // media build has written it), which must stay as it is, byte for byte.
    ringPack_ = BuiltRingPack();
    dir_.Write("dat0001/dat12934.orv", ringPack_);
    std::snprintf(StarCatalog.name[412], 60, "Target (HD412)");
    bin_ = dir_.path() + "/bin";
    plat::hooks::programFolder = [this] { return bin_; };
  }
  void TearDown() override {
    plat::hooks::programFolder = nullptr;
    plat::hooks::runProgramWait = nullptr;
    unsetenv("ORVEX_STUB_CHECK");
    unsetenv("ORVEX_STUB_COPY");
  }
  // The stand-in under the program's name, copying the answer files given into config/.
  void Install(const char* program, const std::vector<std::string>& answers) {
    testing_support::InstallDialogStub(bin_, program);
    std::string check;
    for (const char* list : kStarLists) check += std::string(list) + ";";
    setenv("ORVEX_STUB_CHECK", check.c_str(), 1);
    std::string copy;
    for (const std::string& file : answers) copy += "answer/" + file + ">config/" + file + ";";
    setenv("ORVEX_STUB_COPY", copy.c_str(), 1);
  }
  void StarAnswer() {
    dir_.Write("answer/star_selec.sol", CriteriaLines(48, {{24, '0'}}, "\r\n"));
    dir_.Write("answer/selec_star_name.sol", ChosenRecord("Target (HD412)", 60, "\r\n"));
    dir_.Write("answer/ssel.tmp", "OK\r\n");
  }
  static std::string BuiltRingPack() {
    const char* run = std::getenv("ORVEX_RUN_DIR");
    const std::filesystem::path built = std::filesystem::path(run ? run : "") / "dat0001" / "dat12934.orv";
    if (!run || !std::filesystem::exists(built)) return "ring pictures";
    std::ifstream in(built, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testing_support::TempWorkdir dir_;
  std::string bin_, ringPack_;
};

// The star selector as a process: its lists in dat0001/lists while it runs and gone after, the
// pack of the same name untouched, its choice imported, the marker consumed.
TEST_F(DialogCommandsTest, TheStarSelectorsChoiceIsImported) {
  StarAnswer();
  Install("brightpick.bin", {"star_selec.sol", "selec_star_name.sol", "ssel.tmp"});
  ShowNebulae = ShowClusters = ShowGalaxies = 0;
  CommandRequest(40003) = 1;
  RunRequestedDialogPrograms();
  EXPECT_EQ(CommandRequest(40003), 0);
  std::vector<std::string> log = testing_support::StubLog(dir_.path());
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], "start brightpick.bin argc 1 absolute 1");
  EXPECT_EQ(log[1], "dat0001/lists/dat00700.orv present 14");
  EXPECT_EQ(log[2], "dat0001/lists/dat12934.orv present 19");
  for (const char* list : kStarLists) EXPECT_FALSE(dir_.Exists(list)) << list;
  EXPECT_EQ(dir_.Read("dat0001/dat12934.orv"), ringPack_);
  EXPECT_EQ(testing_support::MarkedOf(SelectionMasks.stars, kStarCount), std::vector<int>{412});
  EXPECT_EQ(AdvanceBySelection, 1);
  EXPECT_FALSE(dir_.Exists("config/ssel.tmp"));
  EXPECT_STREQ(StatusMessage.text, "Advance by selected stars ON");
}

TEST_F(DialogCommandsTest, WithoutItsMarkerNothingIsImported) {
  Install("brightpick.bin", {});
  SelectionMasks.stars[5] = 1;
  CommandRequest(40003) = 1;
  RunRequestedDialogPrograms();
  EXPECT_EQ(AdvanceBySelection, 0);
  EXPECT_EQ(testing_support::MarkedOf(SelectionMasks.stars, kStarCount), std::vector<int>{5});
  for (const char* list : kStarLists) EXPECT_FALSE(dir_.Exists(list)) << list;
}

// The nebula selector runs without its missing pack, which is reported once; with the deep-sky
// families shown the message names the objects.
TEST_F(DialogCommandsTest, AMissingListPackIsReportedAndTheSelectorStillRuns) {
  WarningMessagesOn = 1;
  ShowNebulae = 1;
  std::vector<std::string> started;
  plat::hooks::runProgramWait = [&](const std::string& path) {
    started.push_back(path.substr(path.rfind('/') + 1));
    dir_.Write("config/nsel.tmp", "OK\r\n");
    return 0;
  };
  CommandRequest(40004) = 1;
  RunRequestedDialogPrograms();
  EXPECT_EQ(started, std::vector<std::string>{"cloudpick.bin"});
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::test::MessageBoxes()[0].text, "Media pack dat0001\\dat00723.orv cannot be opened.");
  EXPECT_EQ(AdvanceBySelection, 1);
  EXPECT_STREQ(StatusMessage.text, "Advance by selected objects ON");
}

TEST_F(DialogCommandsTest, AListFolderThatIsALinkIsRefused) {
  std::filesystem::create_directories(dir_.path() + "/elsewhere");
  std::filesystem::create_symlink(dir_.path() + "/elsewhere", dir_.path() + "/dat0001/lists");
  bool ran = false;
  plat::hooks::runProgramWait = [&](const std::string&) {
    ran = true;
    return 0;
  };
  CommandRequest(40003) = 1;
  RunRequestedDialogPrograms();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path() + "/elsewhere"));
}

// The configuration program changes record 41 only; a record the file held differently from
// memory before the program started is not applied, because the snapshot is taken just then.
TEST_F(DialogCommandsTest, TheConfigurationMenuAppliesWhatTheProgramChanged) {
  dir_.Write("config/config.sol", testing_support::InstalledSettings({{41, "CSOD"}, {40, "SYMD"}}));
  SystemMessagesOff = 0;
  ClickSoundOn = 0;
  dir_.Write("answer/config.sol", testing_support::InstalledSettings({{41, "CSOA"}, {40, "SYMD"}}));
  Install("config.bin", {"config.sol"});
  CommandRequest(40150) = 1;
  RunRequestedDialogPrograms();
  EXPECT_EQ(ClickSoundOn, 1);
  EXPECT_STREQ(PreviousSettingsRecords[41], "CSOA\n");
  EXPECT_EQ(testing_support::StubLog(dir_.path())[0], "start config.bin argc 1 absolute 1");
}

TEST_F(DialogCommandsTest, ControlsCreditsAndTheClassicMenuStartTheirPrograms) {
  std::vector<std::string> started;
  plat::hooks::runProgramWait = [&](const std::string& path) {
    started.push_back(path.substr(path.rfind('/') + 1));
    return 0;
  };
  CommandRequest(40007) = CommandRequest(40015) = CommandRequest(40078) = 1;
  HandleMenuRequests();
  RunRequestedDialogPrograms();
  EXPECT_EQ(started, (std::vector<std::string>{"Main.bin", "controls.bin", "credits.bin"}));
  EXPECT_EQ(CommandRequest(40078) + CommandRequest(40007) + CommandRequest(40015), 0);
}

// Stars chosen in the menu program take effect as after the simulator's own selector; a menu
// session that chose nothing leaves the advance as it was.
TEST_F(DialogCommandsTest, ChoicesFromTheMenuProgramTurnTheAdvanceOn) {
  for (bool chosen : {true, false}) {
    SCOPED_TRACE(chosen ? "a star chosen" : "nothing chosen");
    AdvanceBySelection = 0;
    StatusMessage = MessageLine{};
    SelectionMasks.stars[412] = 0;
    std::vector<std::string> answers;
    if (chosen) {
      StarAnswer();
      answers = {"star_selec.sol", "selec_star_name.sol", "ssel.tmp"};
    }
    Install("Main.bin", answers);
    CommandRequest(40078) = 1;
    RunClassicMenuRequest();
    EXPECT_EQ(AdvanceBySelection, chosen ? 1 : 0);
    EXPECT_EQ(SelectionMasks.stars[412], chosen ? 1 : 0);
    EXPECT_STREQ(StatusMessage.text, chosen ? "Advance by selected stars ON" : "");
    EXPECT_FALSE(dir_.Exists("config/ssel.tmp"));
  }
}

TEST_F(DialogCommandsTest, MarkTwiceTurnsTheAdvanceOnAndOff) {
  ShowNebulae = 1;
  dir_.Write("config/star_selec.sol", CriteriaLines(48, {{24, '0'}}, "\r\n"));
  dir_.Write("config/selec_star_name.sol", ChosenRecord("Target (HD412)", 60, "\r\n"));
  CameraMode = 0;
  MarkSelectedObjects(true);
  EXPECT_EQ(AdvanceBySelection, 1);
  EXPECT_STREQ(StatusMessage.text, "Advance by selected objects ON");
  EXPECT_EQ(SelectionMasks.stars[412], 1);
  for (const char* marker : {"config/ssel.tmp", "config/nsel.tmp", "config/csel.tmp", "config/gsel.tmp"})
    EXPECT_FALSE(dir_.Exists(marker)) << marker;
  MarkSelectedObjects(true);
  EXPECT_EQ(AdvanceBySelection, 0);
  EXPECT_STREQ(NoticeMessage.text, "Advance by selected objects OFF");
  ShowNebulae = 0;
  SystemMessagesOff = 0;
  MarkSelectedObjects(true);
  EXPECT_STREQ(StatusMessage.text, "Advance by selected stars ON");
}

// With the orbital camera on a nebula the star marker goes first, so the nebula import's travel
// is not held back and takes over from the star's; with the free camera the star marker stays
// while the nebulae are imported and the star keeps the travel.
TEST_F(DialogCommandsTest, MarkWithTheOrbitalCameraTravelsInTheTargetsFamily) {
  AutoTravelToMarked = 1;
  ShowNebulae = 1;
  dir_.Write("config/star_selec.sol", CriteriaLines(48, {{24, '0'}}, "\r\n"));
  dir_.Write("config/selec_star_name.sol", ChosenRecord("Target (HD412)", 60, "\r\n"));
  dir_.Write("config/nebula_selec.sol", CriteriaLines(16, {}, "\r\n"));
  CameraMode = 2;
  SelectedObject = {3, kTargetNebula, 0, 0, 0};
  MarkSelectedObjects(true);
  EXPECT_EQ(SelectedObject.index, 0);
  EXPECT_EQ(SelectedObject.kind, kTargetNebula);
  AdvanceBySelection = 0;
  CameraMode = 0;
  MarkSelectedObjects(true);
  EXPECT_EQ(SelectedObject.index, 412);
  EXPECT_EQ(SelectedObject.kind, kTargetStar);
}

}  // namespace
