// Test mode of the toolkit: when ORVEX_FORMS_SCRIPT names a file, its steps drive the
// program after its start form is shown, one step a loop pass, and every window call is
// recorded (ORVEX_FORMS_LOG). One step a line, '#' starts a comment:
//   move <target> [x y]     pointer over the target's centre (or x, y pixels inside it)
//   down <target> / up <target>
//   click <target> / dblclick <target>
//   key <name>              press and release: Tab, Return, Space, Escape, Left, Right,
//                           Up, Down, Home, End, PageUp, PageDown, Back, Delete; "Shift+"
//                           before it holds Shift
//   type <text>             typed text (UTF-8 in the file)
//   pointer <x> <y>         the screen pointer, pixels
//   wait <ms>               the loop runs on (timers tick) before the next step
//   close [form]            the window system asks to close the form (the active one)
//   screenshot <file>       the active form's window as a PNG
// A step that moves the screen pointer (move, down, up, click, dblclick, pointer) first
// hands the program every event the window system sent up to the move, so none of them comes
// after the step's own.
// A target is a control ("Command2", "Picture1(3)"), "Form.Control", or a form's name for
// its own background. When the steps are done and the program still runs after a grace of
// 10 s, it ends with exit code 3.
#pragma once

namespace forms::script {

bool Start();
bool Active();
// Runs the next step when it is due.
void Step();

}  // namespace forms::script
