// Puts every global of menu/state.h back to its first value.
#include "menu/menu.h"
#include "menu/state.h"
#include "platform/os/state_snapshot.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    BasePath, ConfigLines, DisplayModeToken, AspectToken, ConfigPagesRunIn, ControlsHelpRunsIn, CreditsRunIn, TrapPoint, TimeZoneRecord, TimeZoneResult,
    AcceptedChoiceSet, CreditsScrollCount, LeavingCredits, BackdropShown);

}  // namespace

void ResetMenuState() { kFirstValues.Restore(); }
