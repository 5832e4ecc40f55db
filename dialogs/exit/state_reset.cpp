// Puts every global of dialogs/exit/state.h back to its first value.
#include "dialogs/exit/exit.h"
#include "dialogs/exit/state.h"
#include "platform/os/state_snapshot.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    LanguageFlag);

}  // namespace

void ResetExitState() { kFirstValues.Restore(); }
