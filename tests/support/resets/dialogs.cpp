// The dialog programs' reset before every case: exit.bin's and clockset.bin's state, the
// shared form state, the form toolkit and the platform layer.
#include "dialogs/clockset/clockset.h"
#include "dialogs/exit/exit.h"
#include "menu/menu.h"
#include "platform/engine/state_reset.h"
#include "platform/forms/state_reset.h"
#include "support/case_reset.h"

namespace {
const bool kInstalled = testing_support::ResetBeforeEveryCase([] {
  forms::ResetFormsState();
  plat::ResetPlatformState();
  ResetMenuState();
  ResetExitState();
  ResetClocksetState();
});
}  // namespace
