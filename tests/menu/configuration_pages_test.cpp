// The two configuration pages without windows, in the three programs that host them (the menu
// program, opened from its main menu, the configuration program, which starts with them, and the
// launcher, from its Configuration): each record's option shown and stored, the sliders' steps,
// the language, the resolution with config\dspasp.sol, and the files that Accept writes and
// Cancel or Back leave alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/config/config.h"
#include "launcher/launcher.h"
#include "menu/configuration.h"
#include "menu/menu.h"
#include "menu/pages.h"
#include "menu/state.h"
#include "platform/forms/state_reset.h"
#include "platform/forms/testing.h"
#include "support/dialog_program.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"
#include "support/unprivileged.h"

namespace {

using testing_support::CallIndex;
using Records = std::vector<std::pair<int, std::string>>;

class ConfigurationPagesTest : public ::testing::TestWithParam<ConfigurationHost> {
 protected:
  void SetUp() override {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    setenv("TZDIR", (dir_.path() + "/zoneinfo").c_str(), 1);
    setenv("ORVEX_SIMULATOR_PID", std::to_string(getppid()).c_str(), 1);
  }
  bool InMenuProgram() const { return GetParam() == ConfigurationHost::MenuProgram; }
  bool InLauncher() const { return GetParam() == ConfigurationHost::Launcher; }
  // Form1's Configuration opens the pages: the main menu's or the launcher's.
  bool FromForm1() const { return GetParam() != ConfigurationHost::ConfigProgram; }
  // Fresh files, then page 1 as the program shows it: the menu program from its main menu's
  // Configuration, the configuration program as it starts.
  void Open(const Records& changes, const char* aspect = "   3") {
    forms::ResetFormsState();
    ResetMenuState();
    Records records{{14, "0   "}, {41, "CSOD"}};
    records.insert(records.end(), changes.begin(), changes.end());
    dir_.Write("config/config.sol", testing_support::InstalledSettings(records));
    dir_.Write("config/dspmod.sol", "wind\r\n");
    if (aspect)
      dir_.Write("config/dspasp.sol", std::string(aspect) + "\r\n");
    else
      std::remove((dir_.path() + "/config/dspasp.sol").c_str());
    forms::SetScreenSize(1024, 768);
    if (InMenuProgram()) {
      DefineMainMenu();
      DefineConfigurationPages();
      forms::test::Start("Form1");
      forms::test::Click(forms::GetForm("Form1"), "Command3");
    } else if (InLauncher()) {
      DefineLauncherMainWindow();
      DefineLauncherConfigurationPages();
      forms::test::Run(LauncherMain);
      forms::test::Click(forms::GetForm("Form1"), "Command3");
    } else {
      DefineConfigForms();
      forms::test::Start("Form3");
    }
    ASSERT_FALSE(forms::test::Ended());
    ASSERT_TRUE(Page1().Visible());
    // What the files hold once the page shows (the main menu writes the time-zone records).
    settingsBefore_ = dir_.Read("config/config.sol");
    aspectBefore_ = aspect ? dir_.Read("config/dspasp.sol") : "";
    modeBefore_ = dir_.Read("config/dspmod.sol");
  }
  forms::Form& Page1() { return forms::GetForm("Form3"); }
  forms::Form& Page2() { return forms::GetForm("Form3b"); }
  void ToPage2() {
    forms::test::Click(Page1(), "Command6");
    ASSERT_TRUE(Page2().Visible());
  }
  void ToPage1() {
    forms::test::Click(Page2(), "Command6");
    ASSERT_TRUE(Page1().Visible());
  }
  void Accept() { forms::test::Click(Page1(), "Command2"); }
  std::string Record(int n) { return dir_.Read("config/config.sol").substr(size_t(n) * 6, 4); }
  // The selected option of a frame's group, empty when none is.
  static std::string Selected(forms::Form& f, const char* frame) {
    std::string found;
    for (forms::Control* c : f.Children(f.Find(frame)))
      if (c->Kind() == forms::ControlKind::OptionButton && static_cast<forms::OptionButton*>(c)->Value())
        found += c->Name();
    return found;
  }
  // The options of a frame in the chosen colour.
  static std::string Lit(forms::Form& f, const char* frame) {
    std::string found;
    for (forms::Control* c : f.Children(f.Find(frame)))
      if (c->Kind() == forms::ControlKind::OptionButton && c->foreColor == kChosenOption) found += c->Name();
    return found;
  }
  // The program went on: no box, and the page still there for the configuration program.
  bool NoError() { return CallIndex(forms::RecordedCalls(), "MsgBox") == -1; }
  // Accept has left the page: back in the main menu, or the configuration program ended.
  bool AcceptLeft() {
    if (FromForm1()) return forms::GetForm("Form1").Visible() && !Page1().Loaded();
    return forms::test::Ended() && forms::test::ExitCode() == 0;
  }

  testing_support::TempWorkdir dir_;
  std::string settingsBefore_, aspectBefore_, modeBefore_;
};

INSTANTIATE_TEST_SUITE_P(Hosts, ConfigurationPagesTest,
                         ::testing::Values(ConfigurationHost::MenuProgram, ConfigurationHost::ConfigProgram,
                                           ConfigurationHost::Launcher),
                         [](const auto& info) {
                           switch (info.param) {
                             case ConfigurationHost::MenuProgram: return "MenuProgram";
                             case ConfigurationHost::ConfigProgram: return "ConfigProgram";
                             case ConfigurationHost::Launcher: break;
                           }
                           return "Launcher";
                         });

// Every token of every group: the option it selects, lit, and the record stored again; a record
// of no token (upper case, blanks, empty) keeps the option the form has at design, not lit, and
// stores that option's token.
TEST_P(ConfigurationPagesTest, EachRecordShowsItsOptionAndAcceptStoresItsToken) {
  struct Case {
    int record;
    const char* value;
    const char* form;
    const char* frame;
    const char* shown;
    const char* stored;
  } cases[] = {
      {2, "hitx", "Form3", "Frame3", "Option10", "hitx"},     {2, "lotx", "Form3", "Frame3", "Option9", "lotx"},
      {2, "metx", "Form3", "Frame3", "Option27", "metx"},     {2, "HITX", "Form3", "Frame3", "Option27", "metx"},
      {3, "hiob", "Form3", "Frame4", "Option6", "hiob"},      {3, "loob", "Form3", "Frame4", "Option7", "loob"},
      {3, "exob", "Form3", "Frame4", "Option29", "exob"},     {3, "meob", "Form3", "Frame4", "Option28", "meob"},
      {3, "LOOB", "Form3", "Frame4", "Option29", "exob"},     {7, "asde", "Form3", "Frame9", "Option18", "asde"},
      {7, "asac", "Form3", "Frame9", "Option19", "asac"},     {7, "ASAC", "Form3", "Frame9", "Option18", "asde"},
      {11, "muof", "Form3", "Frame8", "Option16", "muof"},    {11, "muon", "Form3", "Frame8", "Option17", "muon"},
      {11, "Muof", "Form3", "Frame8", "Option17", "muon"},    {17, "neof", "Form3", "Frame5", "Option8", "neof"},
      {17, "neon", "Form3", "Frame5", "Option11", "neon"},    {17, "NEOF", "Form3", "Frame5", "Option11", "neon"},
      {18, "clof", "Form3", "Frame6", "Option12", "clof"},    {18, "clon", "Form3", "Frame6", "Option13", "clon"},
      {18, "CLON", "Form3", "Frame6", "Option12", "clof"},    {19, "gaof", "Form3", "Frame7", "Option14", "gaof"},
      {19, "gaon", "Form3", "Frame7", "Option15", "gaon"},    {19, "GAOF", "Form3", "Frame7", "Option15", "gaon"},
      {20, "gfof", "Form3", "Frame10", "Option21", "gfof"},   {20, "gfon", "Form3", "Frame10", "Option20", "gfon"},
      {20, " gfo", "Form3", "Frame10", "Option20", "gfon"},   {4, "sode", "Form3b", "Frame6", "Option9", "sode"},
      // The locked shadows show the record and keep it.
      {4, "sohw", "Form3b", "Frame6", "Option10", "sohw"},    {4, "SOHW", "Form3b", "Frame6", "Option9", "sode"},
      {5, "brtx", "Form3b", "Frame5", "Option7", "brtx"},     {5, "artx", "Form3b", "Frame5", "Option8", "artx"},
      {5, "BRTX", "Form3b", "Frame5", "Option8", "artx"},     {6, "ashd", "Form3b", "Frame10", "Option21", "ashd"},
      {6, "assf", "Form3b", "Frame10", "Option20", "assf"},   {6, "asnn", "Form3b", "Frame10", "Option22", "asnn"},
      {6, "ASNN", "Form3b", "Frame10", "Option21", "ashd"},   {8, "lede", "Form3b", "Frame3", "Option3", "lede"},
      {8, "leac", "Form3b", "Frame3", "Option4", "leac"},     {8, "LEDE", "Form3b", "Frame3", "Option4", "leac"},
      {15, "S   ", "Form3b", "Frame12", "Option26", "S   "}, {15, "N   ", "Form3b", "Frame12", "Option25", "N   "},
      {15, "n   ", "Form3b", "Frame12", "Option26", "S   "}, {24, "efon", "Form3b", "Frame13", "Option30", "efon"},
      {24, "efme", "Form3b", "Frame13", "Option11", "efme"},  {24, "efof", "Form3b", "Frame13", "Option31", "efof"},
      {24, "EFOF", "Form3b", "Frame13", "Option30", "efon"},  {25, "pson", "Form3b", "Frame4", "Option5", "pson"},
      {25, "psof", "Form3b", "Frame4", "Option6", "psof"},    {25, "PSOF", "Form3b", "Frame4", "Option5", "pson"},
      {26, "nlon", "Form3b", "Frame1", "Option1", "nlon"},    {26, "nlof", "Form3b", "Frame1", "Option2", "nlof"},
      {26, "NLOF", "Form3b", "Frame1", "Option1", "nlon"},    {26, "", "Form3b", "Frame1", "Option1", "nlon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.record) + " \"" + c.value + "\"");
    Open({{c.record, c.value}});
    bool page2 = std::string(c.form) == "Form3b";
    if (page2) ToPage2();
    forms::Form& f = forms::GetForm(c.form);
    EXPECT_EQ(Selected(f, c.frame), c.shown);
    EXPECT_EQ(Lit(f, c.frame), std::string(c.value) == c.stored ? c.shown : "");
    if (page2) ToPage1();
    Accept();
    EXPECT_TRUE(AcceptLeft());
    EXPECT_EQ(Record(c.record), c.stored);
    EXPECT_TRUE(NoError());
  }
}

// Over the simulator the display settings are shown only; the launcher changes the resolution,
// the window and the low and medium qualities, never the high ones. The shadows never change.
TEST_P(ConfigurationPagesTest, DisplaySettingsChangeOnlyInTheLauncherAndTheShadowsNever) {
  Open({{2, "hitx"}, {3, "loob"}, {4, "sohw"}});
  for (const char* option : {"Option9", "Option6", "Option29", "Option1", "Check1"})
    forms::test::Click(Page1(), option);
  bool changes = InLauncher();
  EXPECT_EQ(Selected(Page1(), "Frame3"), changes ? "Option9" : "Option10");
  EXPECT_EQ(Selected(Page1(), "Frame4"), "Option7");
  EXPECT_EQ(Selected(Page1(), "Frame1"), changes ? "Option1" : "Option3");  // record 1 "1024"
  EXPECT_EQ(Lit(Page1(), "Frame1"), changes ? "Option1" : "Option3");
  EXPECT_EQ(Page1().Get<forms::CheckBox>("Check1").Value(), changes ? 0 : 1);
  ToPage2();
  forms::test::Click(Page2(), "Option9");
  EXPECT_EQ(Selected(Page2(), "Frame6"), "Option10");
  ToPage1();
  Accept();
  EXPECT_EQ(Record(1), changes ? "800 " : "1024");
  EXPECT_EQ(Record(2), changes ? "lotx" : "hitx");
  EXPECT_EQ(Record(3), "loob");
  EXPECT_EQ(Record(4), "sohw");
}

// The sliders' records as the sliders show them, and what each value stores. A record that is
// no number, or one outside its slider, leaves the slider where the form puts it.
TEST_P(ConfigurationPagesTest, SlidersReadTheirRecordsAndStoreTheirSteps) {
  struct Case {
    int record;
    const char* value;
    const char* form;
    const char* slider;
    int shown;
    int set;  // the value the user then gives it, -1 none
    const char* stored;
  } cases[] = {
      {22, "1   ", "Form3", "Slider3", 10, 1, "10  "},  {22, "9   ", "Form3", "Slider3", 2, 2, "9   "},
      {22, "9   ", "Form3", "Slider3", 2, 10, "1   "}, {23, "1   ", "Form3", "Slider4", 20, 1, "20  "},
      {23, "1   ", "Form3", "Slider4", 20, 11, "10  "}, {23, "1   ", "Form3", "Slider4", 20, 12, "9   "},
      {23, "20  ", "Form3", "Slider4", 1, 20, "1   "},  {9, "9   ", "Form3b", "Slider1", 9, -1, "9   "},
      {9, "25  ", "Form3b", "Slider1", 25, -1, "25  "}, {10, "99  ", "Form3b", "Slider2", 99, -1, "99  "},
      {10, "100 ", "Form3b", "Slider2", 100, -1, "100 "}, {10, "140 ", "Form3b", "Slider2", 140, -1, "0   "},
      {10, "0   ", "Form3b", "Slider2", 140, -1, "0   "}, {10, "0", "Form3b", "Slider2", 140, -1, "0   "},
      {9, "", "Form3b", "Slider1", 0, -1, "0   "},      {10, "", "Form3b", "Slider2", 60, -1, "60  "},
      {9, "    ", "Form3b", "Slider1", 0, -1, "0   "},  {22, "15  ", "Form3", "Slider3", 1, -1, "10  "},
      {22, "0   ", "Form3", "Slider3", 1, -1, "10  "},  {23, "21  ", "Form3", "Slider4", 1, -1, "20  "},
      {10, "10  ", "Form3b", "Slider2", 60, -1, "60  "}, {10, "141 ", "Form3b", "Slider2", 60, -1, "60  "},
      {9, "75  ", "Form3b", "Slider1", 0, -1, "0   "},  {9, "-1  ", "Form3b", "Slider1", 0, -1, "0   "},
      {9, "abc", "Form3b", "Slider1", 0, -1, "0   "},   {10, "abc", "Form3b", "Slider2", 60, -1, "60  "},
      {22, "abc", "Form3", "Slider3", 1, -1, "10  "},   {23, "2.5 ", "Form3", "Slider4", 1, -1, "20  "},
      {22, "9   ", "Form3", "Slider3", 2, 4, "7   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.record) + " \"" + c.value + "\" set " + std::to_string(c.set));
    Open({{c.record, c.value}, {17, "neon"}, {18, "clon"}});
    bool page2 = std::string(c.form) == "Form3b";
    if (page2) ToPage2();
    forms::Slider& slider = forms::GetForm(c.form).Get<forms::Slider>(c.slider);
    EXPECT_EQ(slider.Value(), c.shown);
    if (c.set >= 0) forms::test::Run([&] { slider.SetValue(c.set); });
    if (page2) ToPage1();
    Accept();
    EXPECT_EQ(Record(c.record), c.stored);
    EXPECT_TRUE(NoError());
  }
}

// Page 1's Activate reads the steps again when page 2 returns: the largest steps put both sliders
// at 1, and a step outside the slider leaves it where the user put it.
TEST_P(ConfigurationPagesTest, ActivateReadsTheStepsAgainAndKeepsASliderWhoseStepFallsOutside) {
  Open({{22, "5   "}, {23, "5   "}, {17, "neon"}, {18, "clon"}});
  forms::Slider& nebulae = Page1().Get<forms::Slider>("Slider3");
  forms::Slider& clusters = Page1().Get<forms::Slider>("Slider4");
  ASSERT_EQ(nebulae.Value(), 6);
  ASSERT_EQ(clusters.Value(), 16);
  ToPage2();
  ConfigLines[22] = "10  ";
  ConfigLines[23] = "20  ";
  ToPage1();
  EXPECT_EQ(nebulae.Value(), 1);
  EXPECT_EQ(clusters.Value(), 1);
  forms::test::Run([&] { nebulae.SetValue(5); });
  ToPage2();
  ConfigLines[22] = "25  ";
  ConfigLines[23] = "abc ";
  ToPage1();
  EXPECT_EQ(nebulae.Value(), 5);
  EXPECT_EQ(clusters.Value(), 1);
  EXPECT_TRUE(NoError());
}

// A catalogue switched off disables its amount; its value is still stored.
TEST_P(ConfigurationPagesTest, ACatalogueOffDisablesItsAmountWhoseStepIsStillStored) {
  Open({{17, "neof"}, {18, "clon"}, {22, "4   "}, {23, "2   "}});
  EXPECT_FALSE(Page1().Get<forms::Slider>("Slider3").Enabled());
  EXPECT_TRUE(Page1().Get<forms::Slider>("Slider4").Enabled());
  forms::test::Click(Page1(), "Option11");
  EXPECT_TRUE(Page1().Get<forms::Slider>("Slider3").Enabled());
  forms::test::Click(Page1(), "Option12");
  EXPECT_FALSE(Page1().Get<forms::Slider>("Slider4").Enabled());
  EXPECT_EQ(Lit(Page1(), "Frame6"), "Option12");
  Accept();
  EXPECT_EQ(Record(17), "neon");
  EXPECT_EQ(Record(18), "clof");
  EXPECT_EQ(Record(22), "4   ");
  EXPECT_EQ(Record(23), "2   ");
}

TEST_P(ConfigurationPagesTest, LanguageTakesTheNumbersValueAndTheSecondPageShowsAChoiceAtOnce) {
  struct Case {
    const char* value;
    const char* shown;
    const char* stored;
  } cases[] = {{"0   ", "Option23", "0   "}, {"1   ", "Option24", "1   "}, {"2   ", "Option24", "1   "},
               {"0", "Option23", "0   "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Open({{14, c.value}});
    ToPage2();
    EXPECT_EQ(Selected(Page2(), "Frame11"), c.shown);
    EXPECT_EQ(Lit(Page2(), "Frame11"), c.shown);
    bool spanish = std::string(c.shown) == "Option24";
    EXPECT_EQ(Page2().Find("Frame11")->caption, spanish ? "Idioma" : "Language");
    EXPECT_EQ(Page2().Get<forms::PictureBox>("Picture2", 1).Visible(), spanish);
    ToPage1();
    EXPECT_EQ(Page1().Find("Frame1")->caption, spanish ? "Resoluci\xF3n" : "Resolution");
    Accept();
    EXPECT_EQ(Record(14), c.stored);
  }

  // Spanish chosen on page 2: its captions and title at once, page 1's when it shows again; the
  // faces of Cancel and Accept at the next move over the page.
  Open({});
  ToPage2();
  forms::test::Click(Page2(), "Option24");
  EXPECT_EQ(Page2().Find("Frame14")->caption, "Luz ambiental");
  EXPECT_EQ(Page2().Find("Option23")->caption, "Ingl\xE9s");
  EXPECT_TRUE(Page2().Get<forms::PictureBox>("Picture2", 1).Visible());
  EXPECT_FALSE(Page2().Get<forms::PictureBox>("Picture2", 0).Visible());
  EXPECT_EQ(ConfigLines[14], "0   ");  // stored only when the page is left
  ToPage1();
  EXPECT_EQ(ConfigLines[14], "1   ");
  EXPECT_EQ(Page1().Find("Frame8")->caption, "M\xFAsica");
  // Only over the simulator do the locked frames say why.
  EXPECT_EQ(Page1().Find("Frame1")->toolTipText,
            InLauncher() ? "" : "Por favor cambie estas opciones antes de iniciar el programa.");
  EXPECT_TRUE(Page1().Get<forms::PictureBox>("Picture2", 1).Visible());
  auto face = [&](const char* button) { return Page1().Get<forms::CommandButton>(button).GetPicture(); };
  auto store = [&](int i) { return Page1().Get<forms::PictureBox>("Picture1", i).GetPicture(); };
  EXPECT_EQ(face("Command2"), store(6));  // still Accept
  forms::test::MoveTo(Page1(), 300, 8500);
  EXPECT_EQ(face("Command2"), store(2));  // Aceptar
  EXPECT_EQ(face("Command1"), store(0));
  forms::test::MoveOver(Page1(), "Command1");
  EXPECT_EQ(face("Command1"), store(1));
  EXPECT_EQ(face("Command2"), store(2));
}

// Record 1 with config\dspasp.sol's aspect: the option shown, and what Accept writes. A pair
// that names none of the page's modes lights none, and Accept keeps record 1 and the file.
TEST_P(ConfigurationPagesTest, ResolutionShownFromRecordOneAndTheAspectIsWrittenBack) {
  struct Case {
    const char* width;
    const char* aspect;  // null: no file
    const char* shown;
    const char* stored;
    const char* file;    // null: no file after Accept
  } cases[] = {{"1600", "  10", "Option22", "1600", "  10\r\n"}, {"1600", "   3", "Option5", "1600", "   3\r\n"},
               {"1600", "   9", "Option24", "1600", "   9\r\n"}, {"1280", "   4", "Option4", "1280", "   4\r\n"},
               {"1280", "  10", "Option23", "1280", "  10\r\n"}, {"1280", "   9", "Option25", "1280", "   9\r\n"},
               {"640 ", "  10", "Option2", "640 ", "   3\r\n"},  {"800 ", "   3", "Option1", "800 ", "   3\r\n"},
               {"1024", "   3", "Option3", "1024", "   3\r\n"},  {"XXXX", "   X", "Option26", "XXXX", "   X\r\n"},
               {"XXXX", "   3", "Option26", "XXXX", "   X\r\n"},  {"1280", "   3", "", "1280", "   3\r\n"},
               {"1600", nullptr, "", "1600", nullptr},             {"1920", "   9", "", "1920", "   9\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " " + (c.aspect ? c.aspect : "(no file)"));
    Open({{1, c.width}}, c.aspect);
    EXPECT_EQ(Selected(Page1(), "Frame1"), c.shown);
    EXPECT_EQ(Lit(Page1(), "Frame1"), c.shown);
    // The arrow hands the aspect of the two-aspect modes to the page shown again.
    ToPage2();
    ToPage1();
    EXPECT_EQ(Selected(Page1(), "Frame1"), c.shown);
    Accept();
    EXPECT_TRUE(AcceptLeft());
    EXPECT_EQ(Record(1), c.stored);
    EXPECT_EQ(dir_.Exists("config/dspasp.sol"), c.file != nullptr);
    if (c.file) {
      EXPECT_EQ(dir_.Read("config/dspasp.sol"), c.file);
    }
  }
}

TEST_P(ConfigurationPagesTest, AcceptWritesFiftySixFourCharacterRecordsAndThePagesOwnOnly) {
  // Page 2 never visited: its records as read, even those of no token.
  Records odd{{4, "SOHW"}, {5, "xx  "}, {6, "ASNN"}, {8, "LEDE"}, {9, "75  "}, {10, "abc "}, {14, "0   "},
              {15, "n   "}, {24, "EFOF"}, {25, "PSOF"}, {26, "NLOF"}};
  Open(odd);
  forms::test::Click(Page1(), "Option16");  // music off
  Accept();
  std::string written = dir_.Read("config/config.sol");
  ASSERT_EQ(written.size(), 336u);
  for (int line = 0; line < 56; ++line) EXPECT_EQ(written.substr(size_t(line) * 6 + 4, 2), "\r\n") << line;
  for (const auto& [record, value] : odd) EXPECT_EQ(Record(record), value) << record;
  EXPECT_EQ(Record(11), "muof");
  // Every other record as the page found it.
  for (int line = 0; line < 56; ++line)
    if (line != 11) {
      EXPECT_EQ(written.substr(size_t(line) * 6, 4), settingsBefore_.substr(size_t(line) * 6, 4)) << line;
    }
}

TEST_P(ConfigurationPagesTest, CancelOrBackAfterChangesOnBothPagesLeavesBothFilesAsTheyWere) {
  for (bool page2 : {false, true}) {
    SCOPED_TRACE(page2 ? "after page 2" : "page 1 only");
    Open({{1, "1600"}}, "  10");
    forms::test::Click(Page1(), "Option16");
    if (page2) {
      ToPage2();
      forms::test::Click(Page2(), "Option24");
      forms::test::Click(Page2(), "Option2");
      ToPage1();
    }
    forms::test::Click(Page1(), "Command1");
    if (FromForm1()) {
      EXPECT_TRUE(forms::GetForm("Form1").Visible());
      if (InMenuProgram()) {
        EXPECT_TRUE(forms::GetForm("Form1").Get<forms::Timer>("Timer1").Enabled());
      }
      EXPECT_FALSE(Page1().Loaded());
      EXPECT_EQ(ConfigLines[11], "muon");  // Form1 read the file again
      EXPECT_EQ(ConfigLines[14], "0   ");
    } else {
      EXPECT_TRUE(forms::test::Ended());
    }
    EXPECT_EQ(dir_.Read("config/config.sol"), settingsBefore_);
    EXPECT_EQ(dir_.Read("config/dspasp.sol"), aspectBefore_);
    EXPECT_EQ(dir_.Read("config/dspmod.sol"), modeBefore_);
  }
}

// A settings file that may not be written: the runtime's box names it, config\dspasp.sol is
// put back as it was and the page stays for the user. The same for the aspect file itself.
TEST_P(ConfigurationPagesTest, AFileThatCannotBeWrittenIsNamedAndThePageStays) {
  testing_support::RunUnprivileged(dir_.path(), [&] {
    Open({{1, "1600"}}, "  10");
    ASSERT_EQ(::chmod((dir_.path() + "/config/config.sol").c_str(), 0444), 0);
    forms::test::Click(Page1(), "Option16");
    Accept();
    const auto& calls = forms::RecordedCalls();
    EXPECT_GE(CallIndex(calls, "MsgBox Run-time error '75':  Path/File access error: config\\config.sol"), 0);
    EXPECT_GE(CallIndex(calls, "Open config\\dspasp.sol For Output"), 0);
    EXPECT_EQ(dir_.Read("config/dspasp.sol"), aspectBefore_);
    EXPECT_EQ(dir_.Read("config/config.sol"), settingsBefore_);
    EXPECT_EQ(dir_.Read("config/dspmod.sol"), modeBefore_);
    EXPECT_FALSE(forms::test::Ended());
    EXPECT_TRUE(Page1().Visible());
  });
  std::remove((dir_.path() + "/config/config.sol").c_str());
  // A folder where the aspect file goes: nothing written at all.
  Open({{1, "1600"}}, "  10");
  std::remove((dir_.path() + "/config/dspasp.sol").c_str());
  ASSERT_EQ(::mkdir((dir_.path() + "/config/dspasp.sol").c_str(), 0755), 0);
  Accept();
  EXPECT_GE(CallIndex(forms::RecordedCalls(), "MsgBox Run-time error '75':  Path/File access error: config\\dspasp.sol"),
            0);
  EXPECT_EQ(dir_.Read("config/config.sol"), settingsBefore_);
  EXPECT_FALSE(forms::test::Ended());
  EXPECT_TRUE(Page1().Visible());
  ::rmdir((dir_.path() + "/config/dspasp.sol").c_str());
}

// Over the simulator page 1's trap runs on behind page 2, which has its own; the launcher's pages
// have none. The configuration program's pages bear no title, the others the simulator's.
TEST_P(ConfigurationPagesTest, BothTrapsRunWhilePageTwoShowsAndTheCaptionsFollowTheHost) {
  Open({});
  const char* caption = GetParam() == ConfigurationHost::ConfigProgram ? "" : "Orvex Solar System";
  EXPECT_EQ(Page1().caption, caption);
  if (FromForm1()) {
    EXPECT_FALSE(forms::GetForm("Form1").Visible());
    if (InMenuProgram()) {
      EXPECT_FALSE(forms::GetForm("Form1").Get<forms::Timer>("Timer1").Enabled());
    }
  }
  ToPage2();
  EXPECT_EQ(Page2().caption, caption);
  EXPECT_FALSE(Page1().Visible());
  for (forms::Form* page : {&Page1(), &Page2()}) {
    if (InLauncher()) {
      EXPECT_EQ(page->Find("Timer1"), nullptr) << page->Name();
    } else {
      EXPECT_TRUE(page->Get<forms::Timer>("Timer1").Enabled()) << page->Name();
    }
  }
  EXPECT_FALSE(Page2().Get<forms::CommandButton>("Command1").Visible());
  EXPECT_FALSE(Page2().Get<forms::CommandButton>("Command2").Enabled());
  ToPage1();
  EXPECT_FALSE(Page2().Loaded());
  Accept();
  if (InMenuProgram()) {
    EXPECT_TRUE(forms::GetForm("Form1").Get<forms::Timer>("Timer1").Enabled());
  }
}

}  // namespace
