// Puts every global of selectors/state.h back to its first value.
#include "platform/os/state_snapshot.h"
#include "selectors/selectors.h"
#include "selectors/state.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    SelectionFlags, ChoiceMade, AcceptedChoice, NameListPosition, FindNextState,
    SelectorRunsIn, NameListsReported);

}  // namespace

void ResetSelectorsState() { kFirstValues.Restore(); }
