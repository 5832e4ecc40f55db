#include "platform/os/keyboard.h"

#include <cstring>

#include "platform/os/state_reset.h"
#include "platform/os/state_snapshot.h"

namespace {
uint8_t g_keyStates[256] = {};
uint64_t g_reads = 0;
const plat::StateSnapshot kFirstValues(g_keyStates, g_reads);
}  // namespace

namespace win {

uint8_t* KeyStateTable() { return g_keyStates; }

bool GetKeyboardState(uint8_t* state) {
  if (!state) return false;
  std::memcpy(state, g_keyStates, 256);
  ++g_reads;
  return true;
}

uint64_t KeyboardStateReads() { return g_reads; }

}  // namespace win

namespace plat {
void ResetKeyboardState() { kFirstValues.Restore(); }
}  // namespace plat
