// The program around the forms: its title, its forms, which one is active, its timers,
// message boxes, End, and the loop that runs it all on one thread.
//
// The loop, `Run`:
//   1. wait up to 1 ms for a window event, then take every queued one;
//   2. hand each to the form model (hit testing, focus, events);
//   3. run the timers that are due;
//   4. run the next step of a test script, if one is set;
//   5. repaint the shown forms.
// Each handler runs to its end before the next event; setters raise their events nested.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/form.h"

namespace forms {

// The program's title (the source of its errors and the title of its message boxes) and
// the folder name of its pictures under forms/res/.
void SetProgramTitle(std::string title);
const std::string& ProgramTitle();

// Forms are defined once at start; their design function runs at every load.
Form& DefineForm(std::string name, std::function<void(Form&)> design);
// A defined form (not loaded by this call). Error 424 when there is none of that name.
Form& GetForm(std::string_view name);
// The same, null when the program defines no form of that name.
Form* FindForm(std::string_view name);
const std::vector<std::unique_ptr<Form>>& AllForms();

// The form that has the focus of the program, null when none is shown.
Form* ActiveForm();
// Makes the form the active one (raising Activate when it was not); the first time, the
// first control in tab order that can take the focus gets it.
void ActivateForm(Form& form);
// A hidden or unloaded form hands the activation to the nearest shown form.
void FormWentAway(Form& form);

// Ends the program at once: no further handler runs.
[[noreturn]] void End(int exitCode = 0);

// Message box with an OK button, titled with the program's title. Timers go on ticking
// while it is open; in test mode it is recorded instead.
inline constexpr int vbOKOnly = 0;
int MsgBox(const std::string& text, int buttons = vbOKOnly, const std::string& title = {});

// The runtime's box for an error: "Run-time error 'n':" and its description.
void ReportRuntimeError(int number, const std::string& description);

// Runs a piece of program code the way the loop does: an error that no handler caught shows
// "Run-time error 'n':" and its description, then ends the program.
void Guarded(const std::function<void()>& body);

// Shows the start form and runs the loop until End; returns the exit code.
int Run(std::string_view startForm);
// The same with a start routine of the program's own, which shows its first form.
int Run(const std::function<void()>& start);

// Runs every timer that is due, once; returns how many ran.
int RunDueTimers();

// The screen in pixels and its twips per pixel (15: 96 dots per inch).
int ScreenWidthPixels();
int ScreenHeightPixels();
void SetScreenSize(int widthPixels, int heightPixels);
int TwipsPerPixelX();
int TwipsPerPixelY();

}  // namespace forms
