// Puts every global of dialogs/clockset/state.h back to its first value.
#include "dialogs/clockset/clockset.h"
#include "dialogs/clockset/state.h"
#include "platform/os/state_snapshot.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    DateFileLines, FormLoading, FieldBeingRestored, FieldLeft, DateFileFault, CalendarHadFocus);

}  // namespace

void ResetClocksetState() { kFirstValues.Restore(); }
