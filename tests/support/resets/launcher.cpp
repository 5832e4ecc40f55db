// The launcher's reset before every case: the shared form state, the form toolkit and the
// platform layer.
#include "menu/menu.h"
#include "platform/engine/state_reset.h"
#include "platform/forms/state_reset.h"
#include "support/case_reset.h"

namespace {
const bool kInstalled = testing_support::ResetBeforeEveryCase([] {
  forms::ResetFormsState();
  plat::ResetPlatformState();
  ResetMenuState();
});
}  // namespace
