// The media builder's tests keep no state of their own: the platform layer is reset.
#include "platform/engine/state_reset.h"
#include "support/case_reset.h"

namespace {
const bool kInstalled = testing_support::ResetBeforeEveryCase([] { plat::ResetPlatformState(); });
}  // namespace
