// The menu program's reset before every case: its shared state, the form toolkit, the
// platform layer, and the simulator's state its daylight-saving checks read.
#include "core/core.h"
#include "menu/menu.h"
#include "platform/engine/state_reset.h"
#include "platform/forms/state_reset.h"
#include "support/case_reset.h"

namespace {
const bool kInstalled = testing_support::ResetBeforeEveryCase([] {
  forms::ResetFormsState();
  plat::ResetPlatformState();
  ResetMenuState();
  ResetSimulatorState();
});
}  // namespace
