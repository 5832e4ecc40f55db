// The simulator tests' reset before every case: every state header of the simulator and the
// platform layer.
#include "core/core.h"
#include "platform/engine/state_reset.h"
#include "support/case_reset.h"

namespace {
const bool kInstalled = testing_support::ResetBeforeEveryCase([] {
  plat::ResetPlatformState();
  ResetSimulatorState();
});
}  // namespace
