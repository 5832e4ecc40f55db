// Form1 of exit.bin: the question, Cancel ("0") and Accept ("1").
#include "dialogs/exit/exit.h"

#include "dialogs/exit/state.h"
#include "dialogs/frame/frame.h"
#include "menu/page_design.h"
#include "menu/state.h"

namespace {

using forms::Event;
using forms::EventKind;

forms::Form& Form1() { return forms::GetForm("Form1"); }
forms::CommandButton& Command1() { return Form1().Get<forms::CommandButton>("Command1"); }
forms::CommandButton& Command2() { return Form1().Get<forms::CommandButton>("Command2"); }
forms::PictureBox& Picture1(int index) { return Form1().Get<forms::PictureBox>("Picture1", index); }

// Not 0 is Spanish; an empty flag (Load stopped early) reads as English.
bool Spanish() { return forms::Val(LanguageFlag) != 0; }

void WriteAnswer(const char* answer) { forms::WriteLines(BasePath + "config\\salir.sol", {answer}); }

// ---- Design ----

void DesignForm1(forms::Form& f) {
  f.width = 4680;
  f.height = 2145;
  f.backColor = forms::kBlack;
  f.centred = true;

  auto& frame = f.Add<forms::Frame>("Frame1");
  Place(frame, 165, 240, 4335, 1695);
  frame.backColor = forms::kBlack;
  auto& timer = f.Add<forms::Timer>("Timer1", -1, &frame);
  timer.interval = 1;

  Place(AddPicture(f, "exit", "Picture1", 0, false), 1335, 135, 2010, 495);  // the question in Spanish
  Place(AddPicture(f, "exit", "Picture1", 5, false), 1598, 135, 1485, 540);  // the question in English

  AddPictureButton(f, "Command1", 293, 990, 1995, 435);
  AddPictureButton(f, "Command2", 2393, 990, 1995, 435);

  for (int index : {1, 2, 3, 4, 6, 7, 8, 9}) AddStorePicture(f, "exit", index);
}

// ---- Handlers ----

void Form1_Load(Event& e) {
  DialogStartPrologue(*e.form);
  MakeWindowLayered(e.form->hWnd(), forms::kBlack, 200, uint8_t(win::LWA_ALPHA));
  try {
    ReadConfigLines();
    LanguageFlag = forms::CIntStrict(ConfigLines[14]) != 0 ? "1" : "0";
    PlaceTopMost(*e.form);
    bool spanish = LanguageFlag == "1";
    GiveNormalFaces(*e.form, spanish);
    Picture1(0).SetVisible(spanish);
    Picture1(5).SetVisible(!spanish);
  } catch (const forms::FormError&) {
    // A missing or short settings file, or a language record that is no number, ends Load
    // here; the program runs on with what it has.
  }
}

void Form1_Activate(Event& e) {
  e.form->Show();
  Command1().SetVisible(true);
  Command2().SetVisible(true);
  e.form->SetVisible(true);
}

void Command1_Click(Event&) {
  WriteAnswer("0");
  DialogLeaveSequence();
}

void Command2_Click(Event&) {
  PlayClickSound();
  WriteAnswer("1");
  DialogLeaveSequence(LeaveStep::TaskBar);
}

}  // namespace

void DefineExitForms() {
  forms::SetProgramTitle("exit");
  forms::Form& f = forms::DefineForm("Form1", DesignForm1);
  f.On("Form1", EventKind::Load, Form1_Load);
  f.On("Form1", EventKind::Activate, Form1_Activate);
  f.On("Form1", EventKind::MouseDown, [](Event&) {});
  f.On("Command1", EventKind::Click, Command1_Click);
  f.On("Command2", EventKind::Click, Command2_Click);
  DefineButtonFaceRule(f, Spanish);
  f.On("Timer1", EventKind::Timer, [](Event& e) { CursorTrap(*e.form); });
}
