#include "platform/os/keyboard.h"

#include <cstring>

#include "platform/engine/input.h"

namespace win {

bool GetKeyboardState(uint8_t* state) {
  if (!state) return false;
  std::memcpy(state, plat::Input().virtualKeys, 256);
  return true;
}

}  // namespace win
