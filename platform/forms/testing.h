// Driving forms from tests without windows: program code run the way the loop runs it, and
// pointer and key input aimed at controls by name.
#pragma once
#include <functional>
#include <string_view>

#include "platform/forms/form.h"

namespace forms::test {

// Runs program code as the loop does (an uncaught error shows its box and ends the
// program); true when the program ended.
bool Run(const std::function<void()>& body);
bool Ended();
int ExitCode();
// Shows the start form as Run does.
bool Start(std::string_view form);

// Pointer over the centre of a control (or a place of the form, twips).
bool MoveOver(Form& form, std::string_view control, int index = -1);
bool MoveTo(Form& form, float x, float y);
bool Press(Form& form, std::string_view control, int index = -1);
bool Release(Form& form, std::string_view control, int index = -1);
// Press and release over the control.
bool Click(Form& form, std::string_view control, int index = -1);
// Press and release at a point of the form (twips): to the control there, or, as the window
// system sends it, through a key-coloured pixel to the form behind.
bool ClickAt(Form& form, float x, float y);
bool ClickThrough(Form& form, float x, float y);
bool PressKey(Form& form, int keyCode, int shift = 0);
bool Type(Form& form, std::string_view cp1252);
// Runs the timers that are due once.
bool Tick();

}  // namespace forms::test
