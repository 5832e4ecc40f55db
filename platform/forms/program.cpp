#include "platform/forms/program.h"

#include <algorithm>
#include <exception>

#include "platform/engine/error.h"
#include "platform/engine/runtime.h"
#include "platform/engine/timing.h"
#include "platform/forms/calls.h"
#include "platform/forms/host.h"
#include "platform/forms/input.h"
#include "platform/forms/script.h"
#include "platform/forms/winapi.h"
#include "platform/forms/state_reset.h"
#include "platform/os/messagebox.h"
#include "platform/os/state_snapshot.h"

namespace {

std::string g_title = "forms";
std::vector<std::unique_ptr<forms::Form>> g_forms;
forms::Form* g_active = nullptr;
int64_t g_zCounter = 0;
int g_screenWidth = 1024, g_screenHeight = 768;
const plat::StateSnapshot kFirstValues(g_title, g_zCounter, g_screenWidth, g_screenHeight);

bool AnyFormLoaded() {
  for (auto& f : g_forms)
    if (f->Loaded()) return true;
  return false;
}

}  // namespace

namespace forms {

std::string ErrorDescription(int number) {
  switch (number) {
    case err::kInvalidCall: return "Invalid procedure call or argument";
    case err::kOverflow: return "Overflow";
    case err::kTypeMismatch: return "Type mismatch";
    case err::kFileNotFound: return "File not found";
    case err::kInputPastEnd: return "Input past end of file";
    case err::kAccessError: return "Path/File access error";
    case err::kPathNotFound: return "Path not found";
    case err::kInvalidProperty: return "Invalid property value";
    case err::kInvalidPicture: return "Invalid picture";
    case 424: return "Object required";
    default: return "Application-defined or object-defined error";
  }
}

void Raise(int number, const std::string& description) {
  throw FormError(number, description.empty() ? ErrorDescription(number) : description, g_title);
}

void SetProgramTitle(std::string title) { g_title = std::move(title); }
const std::string& ProgramTitle() { return g_title; }

Form& DefineForm(std::string name, std::function<void(Form&)> design) {
  g_forms.push_back(std::make_unique<Form>(std::move(name), std::move(design)));
  return *g_forms.back();
}

Form& GetForm(std::string_view name) {
  if (Form* f = FindForm(name)) return *f;
  Raise(424, "Object required: " + std::string(name));
}

Form* FindForm(std::string_view name) {
  for (auto& f : g_forms)
    if (f->Name() == name) return f.get();
  return nullptr;
}

const std::vector<std::unique_ptr<Form>>& AllForms() { return g_forms; }

Form* ActiveForm() { return g_active; }

void ActivateForm(Form& form) {
  if (g_active == &form) return;
  g_active = &form;
  form.window.zOrder = ++g_zCounter;
  host::Raise(form);
  form.RaiseEvent(EventKind::Activate);
  if (g_active != &form || form.ActiveControl()) return;
  Control* first = nullptr;
  for (auto& c : form.Controls())
    if (c->tabStop && c->CanFocus() && (!first || c->tabIndex < first->tabIndex)) first = c.get();
  if (first) MoveFocus(form, first);
}

void FormWentAway(Form& form) {
  if (g_active != &form) return;
  g_active = nullptr;
  Form* next = nullptr;
  for (auto& f : g_forms) {
    if (f.get() == &form || !f->Loaded() || !f->Visible()) continue;
    if (!next || f->window.zOrder > next->window.zOrder) next = f.get();
  }
  if (next) ActivateForm(*next);
}

void End(int exitCode) { throw EndRequest{exitCode}; }

int MsgBox(const std::string& text, int, const std::string& title) {
  std::string shown = title.empty() ? g_title : title;
  std::string oneLine = text;
  std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
  RecordCall("MsgBox " + oneLine);
  if (script::Active()) return win::IDOK;
  if (plat::TestMode() || !host::Running()) return win::MessageBox(shown, text);
  return host::RunMessageBox(shown, text);
}

void ReportRuntimeError(int number, const std::string& description) {
  MsgBox("Run-time error '" + std::to_string(number) + "':\n\n" + description);
}

void Guarded(const std::function<void()>& body) {
  try {
    body();
  } catch (const FormError& e) {
    ReportRuntimeError(e.number, e.description);
    End();
  } catch (const EndRequest&) {
    throw;
  } catch (const std::exception& e) {
    ReportRuntimeError(51, std::string("Internal error: ") + e.what());
    End();
  }
}

int RunDueTimers() {
  int64_t now = eng::TimerMs();
  std::vector<Timer*> due;
  for (auto& f : g_forms) {
    if (!f->Loaded()) continue;
    for (auto& c : f->Controls()) {
      if (c->Kind() != ControlKind::Timer) continue;
      auto* t = static_cast<Timer*>(c.get());
      if (t->Enabled() && t->interval > 0 && now - t->lastTick >= t->interval) due.push_back(t);
    }
  }
  int ran = 0;
  for (Timer* t : due) {
    // An earlier tick may have unloaded the form or switched this timer off.
    Form& owner = t->Owner();
    bool alive = owner.Loaded() && std::any_of(owner.Controls().begin(), owner.Controls().end(),
                                               [t](const auto& c) { return c.get() == t; });
    if (!alive || !t->Enabled()) continue;
    t->lastTick = now;
    t->RaiseEvent(EventKind::Timer);
    ++ran;
  }
  return ran;
}

int Run(std::string_view startForm) {
  std::string name(startForm);
  return Run([name] { GetForm(name).Show(); });
}

int Run(const std::function<void()>& start) {
  host::Start();
  script::Start();
  int code = 0;
  try {
    Guarded(start);
    while (AnyFormLoaded()) {
      Form::FreeRetiredControls();
      bool input = false;
      if (host::Running())
        input = host::PumpEvents(1);
      else
        eng::Sleep(1);
      Guarded([] { RunDueTimers(); });
      if (script::Active()) Guarded([] { script::Step(); });
      host::Paint(input);
    }
  } catch (const EndRequest& e) {
    code = e.exitCode;
  }
  RecordCall("End " + std::to_string(code));
  RestoreWindowSystem();
  CloseClickSound();
  host::Stop();
  return code;
}

int ScreenWidthPixels() { return g_screenWidth; }
int ScreenHeightPixels() { return g_screenHeight; }
void SetScreenSize(int widthPixels, int heightPixels) {
  g_screenWidth = widthPixels;
  g_screenHeight = heightPixels;
}
int TwipsPerPixelX() { return 15; }
int TwipsPerPixelY() { return 15; }

}  // namespace forms

namespace forms {
void ResetProgram() {
  g_active = nullptr;
  g_forms.clear();
  kFirstValues.Restore();
}
}  // namespace forms
