#include "platform/engine/input_taps.h"

#include "platform/engine/module_resets.h"
#include "platform/os/keyboard.h"
#include "platform/os/state_snapshot.h"

namespace {

// Reads are numbered; a latch ends at the first pump after a read numbered above its own.
uint64_t g_reads = 0;
uint64_t g_frame = 0;
int g_active = 0;  // latches set, so that a quiet pump costs nothing

struct Latch {
  uint64_t pressedAt = 0;  // read number when the key went down
  uint64_t seenAt = 0;     // number of the last read that reported it down
  uint64_t setAt = 0;      // read number when the tap was latched
  uint64_t frame = 0;      // frame in which it was latched
  bool set = false;
};

struct LatchTable {
  Latch key[256];  // by DirectInput scan code, as KeyState reads them
  Latch scan[256];  // as ScanCode reads them
  Latch button[5];
  Latch virtualKey[256];  // read numbers here are GetKeyboardState's own count
};
LatchTable g_latches;
const plat::StateSnapshot kFirstValues(g_reads, g_frame, g_active, g_latches);

void Press(Latch& l, uint64_t reads) {
  if (l.set) --g_active;
  l.set = false;
  l.pressedAt = reads;
}

// Not seen since the press: the tap is latched.
bool Release(Latch& l, uint64_t reads) {
  if (l.seenAt > l.pressedAt) return false;
  if (!l.set) ++g_active;
  l.set = true;
  l.setAt = reads;
  l.frame = g_frame;
  return true;
}

void End(Latch& l) {
  l.set = false;
  --g_active;
}

bool Report(Latch& l, bool held) {
  if (held || l.set) l.seenAt = g_reads;
  return held || l.set;
}

template <int N>
void EndSeen(Latch (&table)[N]) {
  for (Latch& l : table)
    if (l.set && l.seenAt > l.setAt) End(l);
}

template <int N>
void EndOld(Latch (&table)[N]) {
  for (Latch& l : table)
    if (l.set && g_frame >= l.frame + 2) End(l);
}

}  // namespace

namespace plat::taps {

void KeyPressed(int k) {
  Press(g_latches.key[k & 0xFF], g_reads);
  Press(g_latches.scan[k & 0xFF], g_reads);
}

void KeyReleased(int k) {
  Release(g_latches.key[k & 0xFF], g_reads);
  Release(g_latches.scan[k & 0xFF], g_reads);
}

void ButtonPressed(int b) {
  if (b >= 0 && b < 5) Press(g_latches.button[b], g_reads);
}

void ButtonReleased(int b) {
  if (b >= 0 && b < 5) Release(g_latches.button[b], g_reads);
}

void VirtualPressed(int vk) { Press(g_latches.virtualKey[vk & 0xFF], win::KeyboardStateReads()); }

bool HoldBackVirtualRelease(int vk) {
  Latch& l = g_latches.virtualKey[vk & 0xFF];
  // A read of the whole table sees every key: it has seen this one if it came after the press.
  uint64_t reads = win::KeyboardStateReads();
  l.seenAt = reads > l.pressedAt ? reads : l.seenAt;
  return Release(l, reads);
}

bool KeyDown(int k, bool held) {
  ++g_reads;
  return Report(g_latches.key[k & 0xFF], held);
}

int ScanCode(const bool held[256]) {
  ++g_reads;
  int lowest = 0;
  for (int k = 1; k < 256; ++k)
    if (Report(g_latches.scan[k], held[k]) && !lowest) lowest = k;
  return lowest;
}

uint32_t Buttons(uint32_t held) {
  ++g_reads;
  uint32_t bits = 0;
  for (int b = 0; b < 5; ++b)
    if (Report(g_latches.button[b], (held >> b & 1u) != 0)) bits |= 1u << b;
  return bits;
}

void BeforePump(void (*releaseVirtual)(int)) {
  if (g_active <= 0) return;
  EndSeen(g_latches.key);
  EndSeen(g_latches.scan);
  EndSeen(g_latches.button);
  uint64_t reads = win::KeyboardStateReads();
  for (int vk = 0; vk < 256; ++vk) {
    Latch& l = g_latches.virtualKey[vk];
    if (l.set && reads > l.setAt) {
      End(l);
      releaseVirtual(vk);
    }
  }
}

void EndFrame(void (*releaseVirtual)(int)) {
  ++g_frame;
  if (g_active <= 0) return;
  EndOld(g_latches.key);
  EndOld(g_latches.scan);
  EndOld(g_latches.button);
  for (int vk = 0; vk < 256; ++vk) {
    Latch& l = g_latches.virtualKey[vk];
    if (l.set && g_frame >= l.frame + 2) {
      End(l);
      releaseVirtual(vk);
    }
  }
}

void Clear(void (*releaseVirtual)(int)) {
  for (int vk = 0; vk < 256; ++vk)
    if (g_latches.virtualKey[vk].set) releaseVirtual(vk);
  // A key still held through the flush counts as seen: letting it go later is no tap.
  Latch seen;
  seen.seenAt = 1;
  for (Latch& l : g_latches.key) l = seen;
  for (Latch& l : g_latches.scan) l = seen;
  for (Latch& l : g_latches.button) l = seen;
  for (Latch& l : g_latches.virtualKey) l = seen;
  g_active = 0;
}

}  // namespace plat::taps

namespace plat {
void ResetInputTaps() { kFirstValues.Restore(); }
}  // namespace plat
