// The command handler's key map: one row per command in the order the frame tests them.
#pragma once
#include <cstdint>

struct KeyCommand {
  int virtualKey;       // its KeyStates entry (high bit = down); 0 none
  const char* typed;    // each character typed alone also gives it; nullptr none
  int request;          // the menu request that also gives it, cleared when it fires; 0 none
  bool (*condition)();  // the command is looked at only while it holds; nullptr always
  void (*command)(bool byKey);
  int latch;            // its latch (a KeyLatch); kNoLatch none (the command keeps its own time)
};

// The KeyLatches entries of the key commands.
enum KeyLatch : int {
  kLatchPageUp, kLatchPageDown, kLatchInsert, kLatchDelete, kLatchHome, kLatchEnd,
  kLatchF1, kLatchLeftControl, kLatchRightAlt,
  kLatchRandomTravel, kLatchAutoAdvance, kLatchAutomaticFov, kLatchAutoOrbit,
  kLatchZero, kLatchEnterDate,
  // Beyond the handlers' own sets: the mouse-control pair, shared by both handlers.
  kLatchMouseMiddle = 100, kLatchMouseQ = 101,
  kNoLatch = -1,
};

// The latch of that index in the set of the handler running now (the mouse-control pair
// whichever runs).
uint8_t& KeyLatch(int latch);

// A row without key, text or request is a step: its command runs in every command pass.
extern const KeyCommand KeyMap[];
extern const int KeyMapRows;

// Fires the row on the down edge of its key (latched until the key is seen up) or on its
// request; a latched command given by key plays the confirmation sound. True when it fired.
bool RunKeyCommand(const KeyCommand& row);
// The key is held now (KeyStates high bit).
bool KeyHeld(int virtualKey);
// TypedKey is one of the characters.
bool TypedOneOf(const char* characters);
// The request is set: it is cleared and true is returned.
bool TakeRequest(int menuId);
// The mouse may turn the camera: the menu bar hidden, the mouse steering the camera, pen or
// touch input or a left drag, and the touch handler allows it.
bool MouseTurnsCamera();
