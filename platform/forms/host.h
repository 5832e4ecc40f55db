// The host: one SDL window per form that has a window, one OpenGL context shared by all of
// them, and one Dear ImGui context per window for the painter. Without a video driver the
// program runs on without windows (every call here then does nothing).
#pragma once
#include <string>

#include "platform/forms/form.h"

namespace forms::host {

// Starts SDL video and the GL context; false when there is no display (the forms then
// run without windows).
bool Start();
bool Running();
void Stop();
// SDL's video driver ("x11", "offscreen", ...), empty without a host.
const std::string& VideoDriver();
// The offscreen driver has no opacity, no global pointer and no window raise: such calls
// are recorded as done.
bool Offscreen();

void EnsureWindow(Form& form);
void DestroyWindow(Form& form);
// Follows the form's visibility, place, size, top-most flag and title.
void Update(Form& form);
// Applies the form's alpha to its window; false when the window system refused it.
bool ApplyOpacity(Form& form);
// Confines the pointer to a rectangle of the form's window (pixels), or releases it.
void ConfinePointer(Form& form, int x, int y, int w, int h);
void ReleasePointer(Form& form);
// Pointer on the screen, pixels; false when the window system cannot tell.
bool GlobalPointer(int& x, int& y);
bool WarpPointer(int x, int y);
// Hands the form model every event the window system sent before now (after a round trip to
// the server), so that a scripted step that follows a warp comes after the warp's own events
// and those of where the pointer stood before it.
void SettleEvents();
// The shown window of the simulator that started this program, screen pixels.
bool SimulatorWindow(int& x, int& y, int& w, int& h);
// Hands the simulator's shown window the keyboard, raised; false when there is none.
bool FocusSimulatorWindow();
// Raises the form's window above the program's other windows.
void Raise(Form& form);
// Raises it and gives it the keyboard, as activating a window by its title does.
void TakeFocus(Form& form);

// Waits up to timeoutMs for window events and hands every queued one to the form model;
// true when any pointer or key input was handled. A shown form whose window lost the
// keyboard to another program's window (none of this program's has it afterwards) gets its
// LostFocus.
bool PumpEvents(int timeoutMs);
// Repaints the shown windows (all of them when forced, else those not painted for a while).
void Paint(bool force);
// Repaints the form's window and writes the form as it paints itself as a PNG file (what a
// translucent window lets through from behind is not in it).
bool Screenshot(Form& form, const std::string& path);
// A modal message box in a window of its own; the program's timers go on ticking.
int RunMessageBox(const std::string& title, const std::string& text);

}  // namespace forms::host
