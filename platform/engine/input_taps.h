// Internal: taps. A key or button pressed and released before any read saw it down reads as
// down until a read has seen it, and as up from the pump after that (or after one whole
// frame at most). Each way of reading keeps its own latches, so that one reader seeing a tap
// does not hide it from the others: KeyState (and the named keys), ScanCode, MouseClick and
// the Windows key-state table.
#pragma once
#include <cstdint>

namespace plat::taps {

void KeyPressed(int scanCode);
void KeyReleased(int scanCode);
void ButtonPressed(int button);  // 0 left ... 4 the second extra button
void ButtonReleased(int button);
void VirtualPressed(int virtualKey);
// True when the release is held back: the table has not been read since the press.
bool HoldBackVirtualRelease(int virtualKey);

// The reads: held or latched, each recorded as a read of what it reports.
bool KeyDown(int scanCode, bool held);
int ScanCode(const bool held[256]);
uint32_t Buttons(uint32_t held);

// At the start of every pump: ends the latches a read has seen since they were set;
// releaseVirtual is called for each held-back virtual key that goes up now.
void BeforePump(void (*releaseVirtual)(int virtualKey));
// At the end of every frame: ends the latches older than one whole frame.
void EndFrame(void (*releaseVirtual)(int virtualKey));
// Forgets every latch (input flushed); held-back virtual keys go up.
void Clear(void (*releaseVirtual)(int virtualKey));

}  // namespace plat::taps
