// Every test program runs its cases in one process (run whole, filtered, shuffled, under a
// debugger) as well as one case per process under ctest: before each case the program's
// state resets put every global table, registry and hook back to how the program started.
#pragma once

namespace testing_support {

// Calls `reset` before every test case of the program. Also gives the test environment's
// variables (offscreen video, silent sound, test mode, the run and source folders) their
// defaults where the caller has not set them, so a program started by hand runs as under
// ctest. Returns true, for use in a static initialiser.
bool ResetBeforeEveryCase(void (*reset)());

}  // namespace testing_support
