// The Win32 keyboard state table the simulator's key poller reads.
#pragma once
#include <cstdint>

namespace win {

// 256 bytes indexed by Windows virtual-key code, as of the last event pump: 0x80 = held,
// 0x01 = toggled (Caps, Num and Scroll Lock as the keyboard shows them; every other key
// flips at each press). Mouse buttons are codes 1, 2, 4, 5 and 6; Shift, Control and Alt
// are held while either side is (0x10 ... 0x12 with 0xA0 ... 0xA5), and AltGr is Right Alt
// with Left Control. It does not pump. False without a buffer.
bool GetKeyboardState(uint8_t* state);

// The table itself, kept by the engine's event pump (its only writer).
uint8_t* KeyStateTable();
// How often GetKeyboardState has been read: the pump holds a tapped key down until a read
// has seen it.
uint64_t KeyboardStateReads();

}  // namespace win
