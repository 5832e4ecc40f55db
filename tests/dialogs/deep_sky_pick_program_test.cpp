// cloudpick.bin, swarmpick.bin and spiralpick.bin run as their own processes in a fixture
// working folder, one table over the three, driven by the toolkit's script mode: the files of
// OK in their order, nothing for Cancel, the task bar, the untitled window with its icon, a
// reopened choice written back, and a start without the lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "selectors/selector_fixture.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::CallIndex;
using testing_support::Pad;

// One row describes one program, so that the tests below hold for the three alike. Texts that
// contain a zero byte are std::string, since a plain C string would end there.
struct Program {
  const char* name;
  const char* form;
  const char* criteriaFile;
  // Count of lines in the criteria file, three bytes each: a digit and CR LF.
  int lines;
  const char* nameFile;
  const char* constellationFile;
  const char* positionFile;  // of the name pane
  const char* marker;
  const char* nameList;      // under dat0001/lists/
  const char* nameSearch;
  std::string nameLine;      // what OK writes for that name
  const char* constellationSearch;
  std::string constellationLine;
  // Lies one before the last line in each row, for example 15 of 16; the last line is the
  // constellation's ALL line.
  int nameLineNo;            // the name ALL line, 1-based
  std::string reopened;      // the record a position file of 1 reopens
  int frameBox;              // a box in the frame only the cluster page has (0: none)
};

// The zero byte is appended as a separate character because a literal converted to std::string
// stops at the first zero. The cluster and galaxy names are padded, to 40 and 50, before that
// byte, while the nebula name is written at its own length.
const Program kPrograms[] = {
    {"cloudpick.bin", "Form30", "config/nebula_selec.sol", 16, "config/selec_nebula_name.sol",
     "config/selec_constel_nebula.sol", "config/selec_c.sol", "config/nsel.tmp", "dat12935.orv", "Tarantula",
     std::string("Tarantula Nebula (NGC2070)") + '\0' + "\r\n", "sky 7", std::string("Neb sky 7") + '\0' + "\r\n", 15,
     testing_support::NebulaRecord(0), 0},
    {"swarmpick.bin", "Form40", "config/cluster_selec.sol", 17, "config/selec_cluster_name.sol",
     "config/selec_constel_cluster.sol", "config/selec_e.sol", "config/csel.tmp", "dat12937.orv", "Cluster 17",
     Pad("Cluster 17", 40) + '\0' + "\r\n", "sky 30", std::string("Clu sky 30") + '\0' + "\r\n", 16,
     testing_support::ClusterRecord(0), 71},
    {"spiralpick.bin", "Form50", "config/galaxia_selec.sol", 13, "config/selec_galaxia_name.sol",
     "config/selec_constel_galaxia.sol", "config/selec_g.sol", "config/gsel.tmp", "dat12939.orv", "Galaxy 4",
     Pad("Galaxy 4", 50) + '\0' + "\r\n", "sky 5", std::string("Gal sky 5") + '\0' + "\r\n", 12,
     testing_support::GalaxyRecord(0, false), 0},
};

// Test names carry the program's name, not the row's bytes.
void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

// Lines(2) gives "1\r\n1\r\n". The fixed width lets the tests find line n at byte (n - 1) * 3.
std::string Lines(int count, char value = '1') {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(1, value) + "\r\n";
  return text;
}

// SetUp leaves the folder with the lists in place and a criteria file full of ones, but without
// display mode and settings; those come from Fixture, or from the test itself where one must be
// missing. The program under test comes from GetParam.
class DeepSkyPickProgramTest : public ::testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    const Program& p = GetParam();
    program_ = testing_support::CopyProgram(p.name, dir_.path());
    for (const char* folder : {p.form, "selectors"}) testing_support::CopyProgramPictures(folder, dir_.path());
    std::filesystem::path icon = std::filesystem::path(std::getenv("ORVEX_RUN_DIR")) / "forms/res/icon.png";
    // The copy needs its target folder to exist, so it comes after the program's pictures have
    // been put under forms/res.
    if (std::filesystem::exists(icon)) std::filesystem::copy_file(icon, dir_.path() + "/forms/res/icon.png");
    dir_.Write("media/sound.wav", testing_support::WaveFile(30));
    testing_support::WriteNameLists(dir_);
    dir_.Write(p.criteriaFile, Lines(p.lines));
  }
  // Language comes before click here, so a test that wants the sound on has to pass the language
  // as well.
  void Fixture(const std::string& mode, const std::string& language = "0   ", const std::string& click = "CSOD") {
    dir_.Write("config/dspmod.sol", mode + "\r\n");
    dir_.Write("config/config.sol", testing_support::SettingsFile({{14, language}, {41, click}}));
  }
  int Run(const std::string& script) {
    std::remove((dir_.path() + "/calls.log").c_str());
    dir_.Write("script.txt", script);
    int code = testing_support::RunProcess(program_, {"ORVEX_FORMS_SCRIPT=" + dir_.path() + "/script.txt",
                                                      "ORVEX_FORMS_LOG=" + dir_.path() + "/calls.log",
                                                      "ORVEX_SIMULATOR_PID=" + std::to_string(getpid())});
    calls_ = testing_support::ReadLogLines(dir_.path() + "/calls.log");
    return code;
  }
  // Picks the files opened for writing out of the log, in the order they were opened. The first
  // five characters, "Open ", are cut, so an entry reads like the result of Windows.
  std::vector<std::string> Outputs() const {
    std::vector<std::string> opens;
    for (const auto& c : calls_)
      if (c.rfind("Open ", 0) == 0 && c.find("For Output") != std::string::npos) opens.push_back(c.substr(5));
    return opens;
  }
  // Turns a path from the table into the form the log uses. Position 6 is the slash after
  // "config", so "config/nsel.tmp" becomes "config\nsel.tmp For Output"; a path in another folder
  // would be garbled.
  static std::string Windows(const char* file) { return std::string(file).replace(6, 1, "\\") + " For Output"; }
  // Every file of the config folder, name to bytes.
  std::map<std::string, std::string> ConfigFiles() const {
    // The map sorts by name, so two snapshots compare equal whatever order the folder is listed
    // in. A file that was added or removed shows up as well as a changed one.
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path() + "/config"))
      files[e.path().filename().string()] = dir_.Read("config/" + e.path().filename().string());
    return files;
  }

  testing_support::TempWorkdir dir_;
  std::string program_;
  std::vector<std::string> calls_;
};

TEST_P(DeepSkyPickProgramTest, OkWritesCriteriaNameConstellationAndTheMarkerLastThenEnds) {
  const Program& p = GetParam();
  Fixture("wind", "0   ", "CSOA");
  // The constellation search lies in a frame a name pick disables: it goes first.
  EXPECT_EQ(Run(std::string("click Text2\ntype ") + p.constellationSearch + "\nclick Command2\nclick Text1\ntype " +
                p.nameSearch + "\nclick Command1\nclick Command4\n"),
            0);
  std::string criteria = dir_.Read(p.criteriaFile);
  // The size is asserted first, since substr would throw if the file were shorter than the loop
  // expects.
  ASSERT_EQ(criteria.size(), size_t(p.lines) * 3);
  for (int i = 0; i < p.lines; ++i) {
    const char expected = i >= p.lines - 2 ? '0' : '1';  // the name and constellation ALL lines
    EXPECT_EQ(criteria.substr(size_t(i) * 3, 3), std::string(1, expected) + "\r\n") << "line " << i + 1;
  }
  EXPECT_EQ(dir_.Read(p.nameFile), p.nameLine);
  EXPECT_EQ(dir_.Read(p.constellationFile), p.constellationLine);
  EXPECT_EQ(dir_.Read(p.marker), "OK\r\n");
  // Comparing the whole list checks the order and also that no further file is written. The marker
  // is opened after the other three.
  EXPECT_EQ(Outputs(), (std::vector<std::string>{Windows(p.criteriaFile), Windows(p.nameFile),
                                                 Windows(p.constellationFile), Windows(p.marker)}));
  // One click, heard before anything is written; the simulator's window, then the end.
  EXPECT_EQ(testing_support::CountCalls(calls_, "PlaySoundA media"), 1);
  EXPECT_LT(CallIndex(calls_, "PlaySoundA ended"), CallIndex(calls_, "Open " + Windows(p.criteriaFile)));
  int activate = CallIndex(calls_, "AppActivate Orvex Solar System found");
  EXPECT_GT(activate, CallIndex(calls_, "Open " + Windows(p.marker)));
  EXPECT_GT(CallIndex(calls_, "End 0"), activate);
  EXPECT_EQ(CallIndex(calls_, "MsgBox"), -1);
  // The one window the program makes: untitled, with the icon.
  EXPECT_GE(CallIndex(calls_, std::string("WindowIcon ") + p.form + " 32x32 title \"\""), 0);
  EXPECT_EQ(testing_support::CountCalls(calls_, "WindowIcon "), 1);
}

TEST_P(DeepSkyPickProgramTest, OkWithBothAllBoxesWritesTheCriteriaAndTheMarkerOnly) {
  const Program& p = GetParam();
  Fixture("wind");
  // Earlier content is planted so that an unwanted write would be noticed. With both ALL lines at
  // 1 there is no choice to store, and the old name file must stay as it is.
  dir_.Write(p.nameFile, "earlier");
  EXPECT_EQ(Run("click Command4\n"), 0);
  EXPECT_EQ(Outputs(), (std::vector<std::string>{Windows(p.criteriaFile), Windows(p.marker)}));
  EXPECT_EQ(dir_.Read(p.criteriaFile), Lines(p.lines));
  EXPECT_EQ(dir_.Read(p.nameFile), "earlier");
}

TEST_P(DeepSkyPickProgramTest, CancelRightAfterTheStartLeavesEveryFileAsItWas) {
  const Program& p = GetParam();
  Fixture("wind", "1   ", "CSOA");
  std::string criteria = Lines(p.lines);
  criteria.replace(size_t(p.nameLineNo - 1) * 3, 1, "0");
  dir_.Write(p.criteriaFile, criteria);
  dir_.Write(p.nameFile, p.nameLine);
  dir_.Write(p.constellationFile, p.constellationLine);
  dir_.Write(p.positionFile, "1\r\n");
  // Taken after the last fixture file is written and before the program starts; taken earlier, the
  // snapshot would differ because of the test's own writes.
  const auto before = ConfigFiles();
  EXPECT_EQ(Run("click Command3\n"), 0);
  EXPECT_EQ(ConfigFiles(), before);
  EXPECT_TRUE(Outputs().empty());
  EXPECT_EQ(testing_support::CountCalls(calls_, "PlaySoundA media"), 1);
  EXPECT_GT(CallIndex(calls_, "End 0"), CallIndex(calls_, "AppActivate Orvex Solar System found"));
}

TEST_P(DeepSkyPickProgramTest, ReopenedChoiceIsWrittenBackAndItsFramesTakeNoClick) {
  const Program& p = GetParam();
  Fixture("wind");
  std::string criteria = Lines(p.lines);
  criteria.replace(size_t(p.nameLineNo - 1) * 3, 1, "0");
  dir_.Write(p.criteriaFile, criteria);
  // The stored name differs from the record at position 1 on purpose. The file must end up with
  // that record's name, which shows that the choice is reopened by its position and not by the
  // stored text.
  dir_.Write(p.nameFile, std::string("Chosen") + '\0' + "\r\n");
  dir_.Write(p.positionFile, "1\r\n");
  // A size box, and the cluster page's number-of-stars box: their frames are disabled.
  std::string script = "click Check1(31)\n";
  if (p.frameBox) script += "click Check1(" + std::to_string(p.frameBox) + ")\n";
  EXPECT_EQ(Run(script + "click Command4\n"), 0);
  EXPECT_EQ(dir_.Read(p.nameFile), p.reopened + '\0' + "\r\n");
  // The criteria match what was there before the run, so the clicks on the disabled frames changed
  // no line.
  EXPECT_EQ(dir_.Read(p.criteriaFile), criteria);
}

TEST_P(DeepSkyPickProgramTest, FullScreenHidesTheTaskBarAndBothWaysOutShowItAgain) {
  for (const char* button : {"Command4", "Command3"}) {
    SCOPED_TRACE(button);
    Fixture("fscr", "1   ");
    EXPECT_EQ(Run(std::string("click ") + button + "\n"), 0);
    // The three positions are kept so that the order can be checked: hidden before the window is
    // placed, shown again after that, and shown before the simulator is activated.
    int hide = CallIndex(calls_, "SetWindowPos Shell_traywnd 0 0 0 0 0 0x80");
    int placed = CallIndex(calls_, std::string("SetWindowPos ") + GetParam().form + " -1");
    int show = CallIndex(calls_, "SetWindowPos Shell_traywnd 0 0 0 0 0 0x40");
    ASSERT_GE(hide, 0);
    EXPECT_LT(hide, placed);
    EXPECT_GT(show, placed);
    EXPECT_LT(show, CallIndex(calls_, "AppActivate"));
  }
  // The same folder is used once more in windowed mode. Run replaces calls_, so the full-screen
  // calls of the loop do not reach the check that the task bar was left alone.
  Fixture("wind");
  EXPECT_EQ(Run("click Command4\n"), 0);
  EXPECT_EQ(CallIndex(calls_, "SetWindowPos Shell_traywnd"), -1);
  EXPECT_GE(CallIndex(calls_, "End 0"), 0);
}

TEST_P(DeepSkyPickProgramTest, StartedWithoutItsNameListTellsOnceAndCancelEndsWritingNothing) {
  const Program& p = GetParam();
  Fixture("wind");
  std::filesystem::remove(dir_.path() + "/dat0001/lists/" + p.nameList);
  // The script goes on searching and pressing buttons after the list has failed to load. A single
  // box in the whole log shows that these steps do not repeat the message.
  EXPECT_EQ(Run("click Text1\ntype a\nclick Command1\nclick Command6\nclick Command3\n"), 0);
  EXPECT_EQ(testing_support::CountCalls(calls_, "MsgBox "), 1);
  EXPECT_GE(CallIndex(calls_, std::string("MsgBox Cannot read the name list dat0001\\lists\\") + p.nameList + "."), 0);
  EXPECT_TRUE(Outputs().empty());
  EXPECT_GE(CallIndex(calls_, "End 0"), 0);
}

TEST_P(DeepSkyPickProgramTest, StartFailuresShowTheRuntimesBoxAndWriteNothing) {
  struct Case {
    const char* name;
    bool displayMode, settings;
    const char* box;
  } cases[] = {{"NoDisplayMode", false, true, "MsgBox Run-time error '53':"},
               {"NoSettings", true, false, "MsgBox Run-time error '53':"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are removed first because the cases share one folder; each case then writes back
    // just the ones it is meant to have.
    std::remove((dir_.path() + "/config/dspmod.sol").c_str());
    std::remove((dir_.path() + "/config/config.sol").c_str());
    if (c.displayMode) dir_.Write("config/dspmod.sol", "wind\r\n");
    if (c.settings) dir_.Write("config/config.sol", testing_support::SettingsFile({{14, "0   "}, {41, "CSOD"}}));
    EXPECT_EQ(Run("click Command4\n"), 0);
    EXPECT_GE(CallIndex(calls_, c.box), 0);
    EXPECT_TRUE(Outputs().empty());
    // The marker is looked for on disk as well as in the log, so a failed start cannot be taken
    // for a finished choice.
    EXPECT_FALSE(dir_.Exists(GetParam().marker));
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, DeepSkyPickProgramTest, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) {
                           // Googletest accepts just letters, digits and underscores in these
                           // names, so the dot and what follows are cut: "cloudpick.bin" becomes
                           // "cloudpick".
                           std::string name = info.param.name;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
