// The reset of the form toolkit, for tests that run many cases in one process.
#pragma once

namespace forms {

// Stops the window host and forgets every form, picture, script, press, confinement and
// recorded call: the toolkit as the program started.
void ResetFormsState();

void ResetProgram();           // the forms, the active form, the title, the screen size
void ResetFormWindows();       // retired controls, the next window handle
void ResetPointerInput();      // the press in progress and the last click
void ResetScript();            // the test script
void ResetTestRun();           // the end of a driven run and its exit code
void ResetWindowCalls();       // the cursor, layered-window failure, task bar, confinements
void ResetResourcePictures();  // the pictures of forms/res

}  // namespace forms
