// Resets of the OS layer's state, for tests that run many cases in one process: everything
// a case may have changed goes back to how the program started.
#pragma once

namespace plat {

// All of the below, the recorded message boxes and every hook emptied.
void ResetOsState();

void ResetKeyboardState();     // the key-state table
void ResetWindowState();       // the attached menu, the screen size without a display
void ResetMenuBarState();      // the bar's open menus, highlight and layout
void ResetWindowProcState();   // the window procedure, posted commands, extra info, the quit message
void ResetShellState();        // the recorded shell opens
void ResetLogState();          // the log file closed
void ResetDoubleClickState();  // the double-click setting's fault told again

}  // namespace plat
