#include "platform/os/keyboard.h"

#include <cstring>

namespace {
uint8_t g_keyStates[256] = {};
uint64_t g_reads = 0;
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
