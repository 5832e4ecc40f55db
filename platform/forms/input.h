// Pointer and keyboard input of the form model: hit testing, capture, focus with
// validation, and the events they raise. Places are twips inside the form. The host feeds
// these from window events; tests and scripts call them directly.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/form.h"

namespace forms {

// Virtual-key codes the model acts on.
namespace vk {
inline constexpr int kBack = 8, kTab = 9, kReturn = 13, kShift = 16, kControl = 17, kMenu = 18,
                     kEscape = 27, kSpace = 32, kPrior = 33, kNext = 34, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38,
                     kRight = 39, kDown = 40, kDelete = 46;
}

// Double clicks: a second press on the same control within this time.
inline constexpr int kDoubleClickMs = 500;
// A control's tool tip shows once the pointer has rested this long on it.
inline constexpr int kToolTipDelayMs = 500;

float AbsoluteLeft(const Control& control);
float AbsoluteTop(const Control& control);
// The topmost shown control under the point (lines and timers take no input), null for the
// form's own background.
Control* HitTest(Form& form, float x, float y);
// Where the pointer's events go: the hit control, or its nearest enabled container, or null
// for the form.
Control* EventTarget(Control* hit);

void PointerMove(Form& form, float x, float y, int buttons, int shift);
void PointerDown(Form& form, float x, float y, int button, int shift);
void PointerUp(Form& form, float x, float y, int button, int shift);
void KeyDown(Form& form, int keyCode, int shift);
void KeyUp(Form& form, int keyCode, int shift);
void TypeText(Form& form, std::string_view cp1252);

// Moves the focus: the losing control's Validate runs first when the target causes
// validation; false when it cancelled (the focus stays).
bool MoveFocus(Form& form, Control* target);
// The SetFocus method: error 5 when the control cannot take the focus.
void SetFocus(Control& control);

// The pointer left the form's window: no tool tip stays.
void PointerLeft(Form& form);
// The tool tip shown now: the text of the control under the pointer (the one that takes its
// events) once the pointer has rested there kToolTipDelayMs, where the pointer came to rest
// (twips in the form). It stays while the pointer moves within the control, and goes when it
// leaves it or a button or key is pressed; none while the control has no tip.
struct ToolTipView {
  Form* form = nullptr;
  std::string text;
  float x = 0, y = 0;
};
std::optional<ToolTipView> ShownToolTip();

// The window system asks to close the form: a program that handles the form's QueryUnload
// decides what happens; otherwise only a form with a close box is unloaded.
void CloseRequested(Form& form);

}  // namespace forms
