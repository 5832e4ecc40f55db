/*
 * Runs program code under the loop's guard and feeds pointer, key and timer input to the toolkit,
 * so a test can drive forms by control name. Every driver passes through Run, which turns an
 * EndRequest into a stored end flag and exit code. Once that flag is set, further bodies are
 * skipped and true comes back, until ResetTestRun restores the first values.
 */
#include "platform/forms/testing.h"

#include "platform/forms/compose.h"
#include "platform/forms/input.h"
#include "platform/forms/program.h"
#include "platform/forms/state_reset.h"
#include "platform/os/state_snapshot.h"

namespace {
bool g_ended = false;
int g_code = 0;
const plat::StateSnapshot kFirstValues(g_ended, g_code);

forms::Control& Named(forms::Form& form, std::string_view control, int index) {
  forms::Control* c = form.Find(control, index);
  // The drivers call this inside Run's body, so an unknown name takes the same path as an error
  // raised by program code.
  if (!c) forms::Raise(424, "no control " + std::string(control));
  return *c;
}
}  // namespace

namespace forms::test {

bool Run(const std::function<void()>& body) {
  if (g_ended) return true;
  try {
    Guarded(body);
  } catch (const EndRequest& e) {
    g_ended = true;
    g_code = e.exitCode;
  }
  return g_ended;
}

bool Ended() { return g_ended; }
int ExitCode() { return g_code; }

bool Start(std::string_view form) {
  return Run([&] { GetForm(form).Show(); });
}

bool MoveOver(Form& form, std::string_view control, int index) {
  return Run([&] {
    Control& c = Named(form, control, index);
    PointerMove(form, AbsoluteLeft(c) + c.width / 2, AbsoluteTop(c) + c.height / 2, 0, 0);
  });
}

bool MoveTo(Form& form, float x, float y) {
  return Run([&] { PointerMove(form, x, y, 0, 0); });
}

bool Press(Form& form, std::string_view control, int index) {
  return Run([&] {
    Control& c = Named(form, control, index);
    PointerDown(form, AbsoluteLeft(c) + c.width / 2, AbsoluteTop(c) + c.height / 2, 1, 0);
  });
}

bool Release(Form& form, std::string_view control, int index) {
  return Run([&] {
    Control& c = Named(form, control, index);
    PointerUp(form, AbsoluteLeft(c) + c.width / 2, AbsoluteTop(c) + c.height / 2, 1, 0);
  });
}

// If the press ends the program, the short circuit skips the release. Release looks the control up
// again, so one that its press handler moved is aimed at in its new place.
bool Click(Form& form, std::string_view control, int index) {
  return Press(form, control, index) || Release(form, control, index);
}

bool ClickAt(Form& form, float x, float y) {
  return Run([&] {
    PointerDown(form, x, y, 1, 0);
    PointerUp(form, x, y, 1, 0);
  });
}

bool ClickThrough(Form& form, float x, float y) {
  return Run([&] {
    // Routed once, before the press: the release goes to the same form and point even if the press
    // handler changes what lies there.
    PointerTarget t = RoutePointer(form, x, y);
    PointerDown(*t.form, t.x, t.y, 1, 0);
    PointerUp(*t.form, t.x, t.y, 1, 0);
  });
}

bool PressKey(Form& form, int keyCode, int shift) {
  return Run([&] {
    KeyDown(form, keyCode, shift);
    KeyUp(form, keyCode, shift);
  });
}

bool Type(Form& form, std::string_view cp1252) {
  return Run([&] { TypeText(form, cp1252); });
}

bool Tick() {
  return Run([] { RunDueTimers(); });
}

}  // namespace forms::test

namespace forms {
void ResetTestRun() { kFirstValues.Restore(); }
}  // namespace forms
