// The key poller: the Windows keyboard state read once per poll, every changed virtual key
// handed to the listeners, and the window messages pumped first.
#include <cstring>

#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/engine/input.h"
#include "platform/os/keyboard.h"

bool MyKeyEvent::OnKeyDown(int) { return true; }

bool MyKeyEvent::OnKeyUp(int virtualKey) {
  if (virtualKey == 1) LeftButtonReleased = 1;
  if (virtualKey == 2) RightButtonReleased = 1;
  return true;
}

void CreateKeyListener() {
  static MyKeyEvent listener;
  KeyListener = &listener;
}

void PumpMessages() {
  // Right after a cancelled exit the next presentation must not run the window procedure.
  if (!FastSyncNext) plat::PumpEvents();
}

void InitKeyPoller() {
  Key.listeners.clear();
  PumpMessages();
  win::GetKeyboardState(Key.KeyStates);
  std::memcpy(Key.PreviousKeyStates, Key.KeyStates, sizeof Key.KeyStates);
}

void PollKeys() {
  PumpMessages();
  win::GetKeyboardState(Key.KeyStates);
  for (int vk = 0; vk < 256; ++vk) {
    if (Key.KeyStates[vk] == Key.PreviousKeyStates[vk]) continue;
    Key.PreviousKeyStates[vk] = Key.KeyStates[vk];
    bool down = (Key.KeyStates[vk] & 0x80) != 0;
    for (KeyEvent* listener : Key.listeners)
      if (down ? listener->OnKeyDown(vk) : listener->OnKeyUp(vk)) break;
  }
}
