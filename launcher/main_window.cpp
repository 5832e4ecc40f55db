// Form1, the launcher's main window: an ordinary bordered window (not translucent, not
// top-most, no cursor trap, the task bar untouched) with Start, Controls, Configuration and
// Credits. Its Load brings records 12 and 13 of config\config.sol and config\fecDST.sol up
// to date before the simulator can read them.
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "menu/menu.h"
#include "menu/page_design.h"
#include "menu/state.h"
#include "platform/forms/forms.h"
#include "platform/os/log.h"
#include "platform/os/process.h"

namespace {

using forms::Event;
using forms::EventKind;

constexpr const char* kFolder = "launcher";
constexpr const char* kSimulator = "Main.exe";

// Faces in the store Picture1(i); each button lights alone.
const std::vector<HoverButton> kButtons = {{"Command1", 9, 8, 0, 1, true},
                                           {"Command2", 15, 14, 2, 3, true},
                                           {"Command3", 13, 12, 4, 5, true},
                                           {"Command4", 11, 10, 6, 7, true}};

// The pages of Controls, Configuration and Credits.
const std::vector<PageButton> kPages = {{"Command2", "Form2"}, {"Command3", "Form3"}, {"Command4", "Form4"}};

// The runtime's error again with the settings file named, so the box says what to mend.
[[noreturn]] void RaiseAboutSettings(const forms::FormError& e, const std::string& what) {
  forms::Raise(e.number, e.description + ": " + what + " of config\\config.sol");
}

// ---- Design ----

void DesignForm1(forms::Form& f) {
  f.width = 9000;
  f.height = 8160;
  f.caption = "Orvex Solar System (Glide) v1.5";
  f.backColor = forms::kBlack;
  f.centred = true;
  f.bordered = true;  // a caption bar with a close box
  f.picture = forms::ResourcePicture(kFolder, "Background.png");
  AddFrameLine(f, "Line1", 113, 139, 8873, 139);
  AddFrameLine(f, "Line2", 113, 8030, 8873, 8030);
  AddFrameLine(f, "Line3", 113, 135, 113, 8025);
  AddFrameLine(f, "Line4", 8873, 150, 8873, 8025);
  AddPictureButton(f, "Command1", 2693, 2200, 3615, 1110);
  AddPictureButton(f, "Command2", 2693, 3740, 3615, 1095);
  AddPictureButton(f, "Command3", 2693, 5130, 3615, 1095);
  AddPictureButton(f, "Command4", 2693, 6545, 3615, 1095);
  for (int i = 0; i <= 15; ++i) AddStorePicture(f, kFolder, i);
}

// ---- Handlers ----

// As many of the 56 records as the file holds; error 62 when they are fewer.
void ReadRecordsAsFarAsTheyGo() {
  std::vector<std::string> lines = forms::ReadUpToLines(BasePath + "config\\config.sol", int(ConfigLines.size()));
  for (size_t i = 0; i < lines.size(); ++i) ConfigLines[i] = lines[i];
  if (lines.size() < ConfigLines.size()) forms::Raise(forms::err::kInputPastEnd);
}

void Form1_Load(Event& e) {
  forms::Form& f = *e.form;
  f.Hide();
  ComputeBasePath();
  ReadTimeZone();
  try {
    ReadRecordsAsFarAsTheyGo();
    RefreshTimeZoneRecords();
    WriteConfigLines();
    WriteDstTable();
  } catch (const forms::FormError& error) {
    // What was not written yet stays as it was.
    plat::Log("launcher: time-zone records and daylight-saving table not refreshed: " + error.description);
  }
  bool spanish = false;
  try {
    spanish = SpanishLanguage();
  } catch (const forms::FormError& error) {
    RaiseAboutSettings(error, "the language, record 14,");
  }
  for (const HoverButton& b : kButtons)
    f.Get<forms::CommandButton>(b.button)
        .SetPicture(f.Get<forms::PictureBox>("Picture1", spanish ? b.spanishNormal : b.englishNormal).GetPicture());
  f.Show();
}

void Form1_Activate(Event& e) {
  for (const HoverButton& b : kButtons) e.form->Get<forms::CommandButton>(b.button).SetVisible(true);
  // The language and the click sound follow what the options pages saved.
  try {
    ReadConfigLines();
  } catch (const forms::FormError& error) {
    RaiseAboutSettings(error, "the 56 records");
  }
}

// Start: the simulator by its absolute path beside this program, not waited for; then the end.
void Command1_Click(Event&) {
  PlayClickSound();
  bool started = win::RunProgram(kSimulator);
  forms::RecordCall("RunProgram " + win::ProgramPath(kSimulator) + (started ? " started" : " failed"));
  if (!started) forms::Raise(forms::err::kFileNotFound, "File not found: " + std::string(kSimulator));
  forms::End();
}

}  // namespace

void DefineLauncherMainWindow() {
  forms::Form& f = forms::DefineForm("Form1", DesignForm1);
  f.On("Form1", EventKind::Load, Form1_Load);
  f.On("Form1", EventKind::Activate, Form1_Activate);
  f.On("Command1", EventKind::Click, Command1_Click);
  DefinePageButtons(f, kPages, nullptr);  // the launcher's pages have no cursor trap
  DefineHoverRule(f, kButtons, {"Form1"});
  // Closing the window ends the launcher at once; nothing is started.
  for (EventKind kind : {EventKind::QueryUnload, EventKind::Unload}) f.On("Form1", kind, [](Event&) { forms::End(); });
}
