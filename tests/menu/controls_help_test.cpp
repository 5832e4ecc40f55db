// The controls help without windows, in each of its three hosts (the menu program, the controls
// program, the launcher): what each Load and Activate asks of the window system, the page each
// button opens, where each Back leads, that only the shown window's cursor trap runs, the click
// sound of every move, the faces and pictures of each language and the lit face kept on return.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/controls/controls.h"
#include "launcher/launcher.h"
#include "menu/controls_help.h"
#include "menu/menu.h"
#include "menu/pages.h"
#include "menu/state.h"
#include "platform/forms/forms.h"
#include "platform/forms/state_reset.h"
#include "platform/forms/testing.h"
#include "platform/os/hooks.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::CallIndex;

// One way of reaching the controls help. overSimulator drives the expectations: when true, the
// tests look for layered, topmost windows and a running cursor trap; when false, for none of
// these.
struct Host {
  const char* name;
  ControlsHelpHost host;
  bool overSimulator;
};
const Host kHosts[] = {{"MenuProgram", ControlsHelpHost::MenuProgram, true},
                       {"ControlsProgram", ControlsHelpHost::ControlsProgram, true},
                       {"Launcher", ControlsHelpHost::Launcher, false}};

// The fixture keeps a work folder of its own and reads results from two places: the recorded
// window-system calls and the state of the forms. Open starts a host; the helpers below it turn
// calls, timers and pictures into values that can be compared across hosts.
class ControlsHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC0", 1);
    setenv("TZDIR", (dir_.path() + "/zoneinfo").c_str(), 1);
    // The parent process stands in for the simulator, giving the variable the id of a real process
    // other than the test itself.
    setenv("ORVEX_SIMULATOR_PID", std::to_string(getppid()).c_str(), 1);
    // Any program start that goes through this hook reports success without a process being
    // launched.
    plat::hooks::runProgram = [](const std::string&) { return true; };
    dir_.Write("media/sound.wav", testing_support::WaveFile(20));
    dir_.Write("config/dspmod.sol", "wind\r\n");
    Settings("0   ", "CSOD");
  }
  // Replaces records 14 (language) and 41 (click sound) of the settings file. The tests call it
  // before Open, so that the host starts with these values already on disk.
  void Settings(const std::string& language, const std::string& click) {
    dir_.Write("config/config.sol", testing_support::SettingsFile({{14, language}, {41, click}}));
  }
  // The host started and its controls help's submenu shown, the calls recorded from there.
  forms::Form& Open(const Host& h) {
    // One test runs several hosts in the same process, and each defines forms under the same
    // names, such as Form2. The forms and the menu state are therefore reset before anything is
    // defined; otherwise a host would start on what the previous one left behind.
    forms::ResetFormsState();
    ResetMenuState();
    forms::SetScreenSize(1024, 768);
    host_ = h;
    switch (h.host) {
      case ControlsHelpHost::MenuProgram:
        DefineMainMenu();
        DefineControlsHelp();
        forms::test::Start("Form1");
        break;
      case ControlsHelpHost::Launcher:
        DefineLauncherMainWindow();
        DefineLauncherControlsHelp();
        forms::test::Run(LauncherMain);
        break;
      case ControlsHelpHost::ControlsProgram:
        DefineControlsForms();
        // This host starts directly on the submenu, with no button to click. The record is cleared
        // before the start, so that the calls made by Form2's Load and Activate are kept for the
        // tests.
        forms::ClearRecordedCalls();
        forms::test::Start("Form2");
        return forms::GetForm("Form2");
    }
    forms::Form& main = forms::GetForm("Form1");
    // Calls made while the main window came up are dropped here, so the counts begin with the
    // click that opens the submenu.
    forms::ClearRecordedCalls();
    forms::test::MoveOver(main, "Command2");
    forms::test::Click(main, "Command2");
    return forms::GetForm("Form2");
  }
  int Count(const std::string& prefix) {
    int n = 0;
    // rfind with position 0 matches only at the start of the call. A trailing space in a prefix,
    // as in "SetWindowPos Form2 -1 ", ends the last argument, so a value such as -10 would not be
    // counted.
    for (const auto& c : forms::RecordedCalls()) n += c.rfind(prefix, 0) == 0;
    return n;
  }
  // The forms whose cursor trap runs.
  std::vector<std::string> RunningTraps() {
    std::vector<std::string> running;
    for (const char* name : {"Form1", "Form2", "Form5", "Form6", "Form7", "Form8", "Form9"}) {
      forms::Form* f = forms::FindForm(name);
      // A host need not define every form in the list, and a form that is defined may not be
      // loaded; both count as having no running trap.
      if (!f || !f->Loaded()) continue;
      auto* timer = dynamic_cast<forms::Timer*>(f->Find("Timer1"));
      if (timer && timer->Enabled()) running.push_back(name);
    }
    return running;
  }
  // The exact list RunningTraps must return: the shown form alone over the simulator, nothing for
  // the launcher. Comparing whole lists also catches a trap left running on a hidden form.
  std::vector<std::string> Trap(const char* form) {
    return host_.overSimulator ? std::vector<std::string>{form} : std::vector<std::string>{};
  }
  // The store index each of the buttons shows; -1 for none.
  static std::vector<int> Faces(forms::Form& f, const std::vector<const char*>& buttons) {
    std::vector<int> faces;
    for (const char* b : buttons) {
      int found = -1;
      for (int i = 0; i <= 21; ++i) {
        auto* store = dynamic_cast<forms::PictureBox*>(f.Find("Picture1", i));
        // A face is recognised by being the same picture as a store's, not by its pixels. Empty
        // stores are skipped, so a button without a picture gives -1 instead of matching one of
        // them. If several stores shared a picture, the highest index would be reported.
        if (store && store->GetPicture() && f.Get<forms::CommandButton>(b).GetPicture() == store->GetPicture())
          found = i;
      }
      faces.push_back(found);
    }
    return faces;
  }
  // The five topics in order, then the arrow. In English the unlit faces are 6, 10, 14, 18, 2 and
  // 20, and a lit face is the next index up: 14 becomes 15.
  static std::vector<int> SubmenuFaces(forms::Form& f) {
    return Faces(f, {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6"});
  }

  testing_support::TempWorkdir dir_;
  Host host_{};
};

TEST_F(ControlsHelpTest, EachHostLayersOnlyOverTheSimulatorOpensEachPageAndGoesBackWithOneTrapRunning) {
  const char* buttons[] = {"Command1", "Command2", "Command3", "Command4", "Command5"};
  for (const Host& h : kHosts) {
    SCOPED_TRACE(h.name);
    forms::Form& submenu = Open(h);
    ASSERT_FALSE(forms::test::Ended());
    ASSERT_TRUE(submenu.Visible());
    EXPECT_EQ(Count("SetLayeredWindowAttributes Form2 0x000000 200 2"), h.overSimulator ? 1 : 0);
    EXPECT_EQ(Count("SetWindowPos Form2 -1 "), h.overSimulator ? 1 : 0);
    // The controls program never defines a main window, so there is no Form1 to ask about.
    if (h.host != ControlsHelpHost::ControlsProgram) {
      EXPECT_FALSE(forms::GetForm("Form1").Visible());
    }
    EXPECT_EQ(RunningTraps(), Trap("Form2"));
    for (const char* b : buttons) EXPECT_TRUE(submenu.Get<forms::CommandButton>(b).Visible()) << b;
    // The controls program's windows leave the simulator's title to the simulator.
    EXPECT_EQ(submenu.caption, h.host == ControlsHelpHost::ControlsProgram ? "" : "Orvex Solar System");
    // Buttons and pages run in parallel: Command1 opens the first page of kControlsHelpPages,
    // Command5 the last.
    for (size_t i = 0; i < kControlsHelpPages.size(); ++i) {
      SCOPED_TRACE(buttons[i]);
      forms::ClearRecordedCalls();
      forms::test::MoveOver(submenu, buttons[i]);
      forms::test::Click(submenu, buttons[i]);
      forms::Form& page = forms::GetForm(kControlsHelpPages[i]);
      EXPECT_TRUE(page.Visible());
      EXPECT_FALSE(submenu.Visible());
      // The submenu is hidden but stays loaded, which is why coming back to it runs no second
      // Load. The page is the opposite: its Back unloads it.
      EXPECT_TRUE(submenu.Loaded());
      EXPECT_EQ(RunningTraps(), Trap(kControlsHelpPages[i]));
      std::string name = kControlsHelpPages[i];
      EXPECT_EQ(Count("SetLayeredWindowAttributes " + name + " 0x000000 200 2"), h.overSimulator ? 1 : 0);
      EXPECT_EQ(Count("SetWindowPos " + name + " -1 "), h.overSimulator ? 1 : 0);
      EXPECT_TRUE(page.Get<forms::CommandButton>("Command6").Visible());
      EXPECT_FALSE(page.Get<forms::CommandButton>("Command1").Visible());
      EXPECT_FALSE(page.Get<forms::CommandButton>("Command1").Enabled());
      forms::ClearRecordedCalls();
      forms::test::MoveOver(page, "Command6");
      forms::test::Click(page, "Command6");
      EXPECT_FALSE(page.Loaded());
      EXPECT_TRUE(submenu.Visible());
      EXPECT_EQ(RunningTraps(), Trap("Form2"));
      // Only the submenu's Activate runs again: its Load does not.
      EXPECT_EQ(Count("Load Form2"), 0);
    }
    forms::ClearRecordedCalls();
    forms::test::MoveOver(submenu, "Command6");
    forms::test::Click(submenu, "Command6");
    // The submenu's arrow has two outcomes. In the controls program it ends the program, hands
    // activation to the simulator's window and leaves the settings file unwritten; in the other
    // hosts it unloads the submenu and shows the main window again.
    if (h.host == ControlsHelpHost::ControlsProgram) {
      EXPECT_TRUE(forms::test::Ended());
      EXPECT_GE(CallIndex(forms::RecordedCalls(), "AppActivate Orvex Solar System found"), 0);
      EXPECT_EQ(Count("Open config\\config.sol For Output"), 0);
    } else {
      EXPECT_FALSE(forms::test::Ended());
      EXPECT_FALSE(submenu.Loaded());
      EXPECT_TRUE(forms::GetForm("Form1").Visible());
      EXPECT_EQ(RunningTraps(), Trap("Form1"));
    }
  }
}

TEST_F(ControlsHelpTest, EveryMoveClicksOnlyWhenTheClickIsOn) {
  for (const Host& h : kHosts)
    for (const char* click : {"CSOD", "CSOA", "csoa"}) {
      SCOPED_TRACE(std::string(h.name) + " " + click);
      Settings("0   ", click);
      forms::Form& submenu = Open(h);
      // The record is cleared before each click, so every count covers one move and must be
      // exactly 1 or 0.
      bool on = std::string(click) == "CSOA";
      // Opening a page, its Back, the submenu's Back: one click each.
      forms::ClearRecordedCalls();
      forms::test::Click(submenu, "Command4");
      EXPECT_EQ(Count("PlaySoundA media\\sound.wav"), on ? 1 : 0);
      forms::ClearRecordedCalls();
      forms::test::Click(forms::GetForm("Form8"), "Command6");
      EXPECT_EQ(Count("PlaySoundA media\\sound.wav"), on ? 1 : 0);
      forms::ClearRecordedCalls();
      forms::test::Click(submenu, "Command6");
      EXPECT_EQ(Count("PlaySoundA media\\sound.wav"), on ? 1 : 0);
    }
}

TEST_F(ControlsHelpTest, FacesTitlesAndPagesFollowTheLanguage) {
  // Only "0   " gives English here; "2   " must show the same Spanish faces as "1   ". The arrow
  // bears no words, so its face is 20 in both languages.
  struct Case {
    const char* language;
    bool spanish;
    std::vector<int> faces;
  } cases[] = {{"0   ", false, {6, 10, 14, 18, 2, 20}},
               {"1   ", true, {4, 8, 12, 16, 0, 20}},
               {"2   ", true, {4, 8, 12, 16, 0, 20}}};
  for (const Host& h : kHosts)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(h.name) + " " + c.language);
      Settings(c.language, "CSOD");
      forms::Form& submenu = Open(h);
      EXPECT_EQ(SubmenuFaces(submenu), c.faces);
      EXPECT_EQ(submenu.Get<forms::PictureBox>("Picture2", 0).Visible(), !c.spanish);
      EXPECT_EQ(submenu.Get<forms::PictureBox>("Picture2", 1).Visible(), c.spanish);
      for (size_t i = 0; i < kControlsHelpPages.size(); ++i) {
        std::string button = "Command" + std::to_string(i + 1);
        forms::test::Click(submenu, button);
        forms::Form& page = forms::GetForm(kControlsHelpPages[i]);
        SCOPED_TRACE(page.Name());
        EXPECT_TRUE(page.picture == page.Get<forms::PictureBox>("Picture1", c.spanish ? 5 : 4).GetPicture());
        // Two missing pictures would also compare equal above, so the page's picture must exist as
        // well.
        EXPECT_TRUE(page.picture != nullptr);
        EXPECT_EQ(page.Get<forms::PictureBox>("Picture2", 0).Visible(), !c.spanish);
        EXPECT_EQ(page.Get<forms::PictureBox>("Picture2", 1).Visible(), c.spanish);
        EXPECT_EQ(Faces(page, {"Command6"}), std::vector<int>{20});
        // The arrow lights under the pointer (20 to 21) and goes dark again once the pointer is
        // over the page's background.
        forms::test::MoveOver(page, "Command6");
        EXPECT_EQ(Faces(page, {"Command6"}), std::vector<int>{21});
        forms::test::MoveTo(page, 6000, 4000);
        EXPECT_EQ(Faces(page, {"Command6"}), std::vector<int>{20});
        forms::test::Click(page, "Command6");
      }
    }
}

TEST_F(ControlsHelpTest, APageOpenedTwiceLoadsTwiceAndTheClickedButtonKeepsItsLightUntilTheBackground) {
  for (const Host& h : kHosts) {
    SCOPED_TRACE(h.name);
    forms::Form& submenu = Open(h);
    // A topic button lights only itself.
    forms::test::MoveOver(submenu, "Command1");
    forms::test::MoveOver(submenu, "Command3");
    // Command1 went from 6 to 7 and stays lit after the pointer has moved on to Command3, which
    // went from 14 to 15: lighting one topic does not darken another.
    EXPECT_EQ(SubmenuFaces(submenu), (std::vector<int>{7, 10, 15, 18, 2, 20}));
    forms::ClearRecordedCalls();
    for (int visit = 0; visit < 2; ++visit) {
      forms::test::MoveOver(submenu, "Command3");
      forms::test::Click(submenu, "Command3");
      forms::test::Click(forms::GetForm("Form7"), "Command6");
    }
    // Each Back unloads Form7, so two visits load it twice, while the submenu, only hidden, is not
    // loaded again and keeps its lit faces.
    EXPECT_EQ(Count("Load Form7"), 2);
    EXPECT_EQ(Count("Load Form2"), 0);
    EXPECT_EQ(SubmenuFaces(submenu), (std::vector<int>{7, 10, 15, 18, 2, 20}));
    // Moving over the background is what darkens the topics, both at once: 7 and 15 return to 6
    // and 14.
    forms::test::MoveTo(submenu, 8000, 600);
    EXPECT_EQ(SubmenuFaces(submenu), (std::vector<int>{6, 10, 14, 18, 2, 20}));
  }
}

}  // namespace
