// The platform tests' reset before every case: the engine, the OS layer and the form toolkit.
#include "platform/engine/state_reset.h"
#include "platform/forms/state_reset.h"
#include "support/case_reset.h"

namespace {
const bool kInstalled = testing_support::ResetBeforeEveryCase([] {
  forms::ResetFormsState();
  plat::ResetPlatformState();
});
}  // namespace
