// The command handler's frame: the waits, the typed key, the idle frame that releases every
// latch, the command pass over the key map and the menu requests, and the per-frame part:
// tours, the wheel, the fades, the user tips, the dialog programs and the notices.
//
// Contents
//   Keys and latches
//   Camera speed modifiers
//   The frame
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/command_frame.h"
#include "navigation/key_commands.h"
#include "navigation/message_numbers.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "navigation/target_commands.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"

// ---- Keys and latches ----

bool KeyHeld(int vk) { return vk > 0 && vk < 256 && (Key.KeyStates[vk] & 0x80) != 0; }

bool TypedOneOf(const char* characters) {
  if (!characters || TypedKey[0] == 0 || TypedKey[1] != 0) return false;
  return std::strchr(characters, TypedKey[0]) != nullptr;
}

bool TakeRequest(int id) {
  uint8_t& r = CommandRequest(id);
  if (!r) return false;
  r = 0;
  return true;
}

bool MouseTurnsCamera() {
  return (!MenuBarShown || CameraMouseControl || PenTouchInput || ClickTransition == 2) && CameraDragAllowed;
}

uint8_t& KeyLatch(int latch) {
  if (latch == kLatchMouseMiddle) return MouseControlLatches[0];
  if (latch == kLatchMouseQ) return MouseControlLatches[1];
  uint8_t* set = TouchPassRunning ? TouchKeyLatches : KeyLatches;
  return set[latch >= 0 && latch < kKeyLatchCount ? latch : 0];
}

bool RunKeyCommand(const KeyCommand& row) {
  if (row.condition && !row.condition()) return false;
  if (row.virtualKey == 0 && !row.typed && row.request == 0) {
    row.command(false);
    return true;
  }
  bool down = KeyHeld(row.virtualKey) || TypedOneOf(row.typed);
  uint8_t* latch = row.latch == kNoLatch ? nullptr : &KeyLatch(row.latch);
  bool byKey = down;
  if (latch && *latch) {
    if (!down) *latch = 0;
    byKey = false;
  }
  bool requested = row.request != 0 && CommandRequest(row.request) != 0;
  if (!byKey && !requested) return false;
  if (requested) CommandRequest(row.request) = 0;
  if (byKey && latch) {
    *latch = 1;
    PlayConfirmationSound();
  }
  row.command(byKey);
  return true;
}

// ---- Camera speed modifiers ----

namespace {

constexpr int kVkLControl = 0xA2, kVkRControl = 0xA3, kVkRAlt = 0xA5;
constexpr int kRequestSpeedChoice = 40117;
enum SpeedChoice { kSpeedFast = 0, kSpeedNormal = 1, kSpeedSlow = 2 };

void ChooseSpeed(int choice) {
  for (int i = 0; i < 3; ++i) CameraSpeedChoice[i] = i == choice ? 1 : 0;
}

// "Camera Speed: " (the ship's "Control Mode: ") and the speed, as a mode message.
void PostSpeed(int speedMessage, const char* after) {
  if (SystemMessagesOff) return;
  char text[256];
  std::snprintf(text, sizeof text, "%s%s%s", MessageTexts[SpaceshipModeActive ? kMessageControlMode : kMessageCameraSpeed],
                MessageTexts[speedMessage], after);
  PostStatusMessage(text, 7, 7);
}

void ReleaseModifier(uint8_t& held) {
  if (!held) return;
  CameraSpeedFactor = 0.01f;
  held = 0;
  ChooseSpeed(kSpeedNormal);
  ControlSpeedFast = ControlSpeedSlow = 0;
  ControlSpeedNormal = 1;
  PostSpeed(kMessageNormal, "");
}

void HoldModifier(bool down, uint8_t& held, float factor, int choice, int message) {
  if (down && !held) {
    CameraSpeedFactor = factor;
    held = 1;
    ChooseSpeed(choice);
    PostSpeed(message, "");
  } else if (!down) {
    ReleaseModifier(held);
  }
}

}  // namespace

void SlowModifierStep(bool) {
  bool down = (KeyHeld(kVkRControl) && !KeyHeld(kVkLControl)) || KeyHeld(kVkRAlt);
  HoldModifier(down, SlowModifierHeld, 0.001f, kSpeedSlow, kMessageSlow);
}

void FastModifierStep(bool) {
  HoldModifier(eng::ShiftKey() != 0, FastModifierHeld, 0.1f, kSpeedFast, kMessageFast);
}

// ---- The frame ----

namespace {

void IdleFrame() {
  ReleaseModifier(SlowModifierHeld);
  ReleaseModifier(FastModifierHeld);
  std::memset(KeyLatches, 0, sizeof KeyLatches);
  MouseControlLatches[0] = MouseControlLatches[1] = 0;
}

void CommandPass() {
  for (int i = 0; i < KeyMapRows; ++i) RunKeyCommand(KeyMap[i]);
  HandleMenuRequests();
  CommandPending = 0;
  SyncMenuChecks();
}

// The poll's keyboard state holds a key (a tap the pumps since the poll have let go of
// included): the frame is not idle even when the scan code reads none by now.
bool PollSawKeyDown() {
  for (int vk = 1; vk < 256; ++vk)
    if (Key.KeyStates[vk] & 0x80) return true;
  return false;
}

void StepTour() {
  if (RandomTravelOn)
    StepRandomTravel();
  else if (SequentialTravelOn)
    StepSequentialTravel();
  else if (AutoOrbitOn)
    StepAutoOrbit();
}

void AnnounceFieldOfView() {
  if (SystemMessagesOff || CameraFov == ShownFov) return;
  ShownFov = CameraFov;
  char text[256];
  std::snprintf(text, sizeof text, "%s%s\xBA", MessageTexts[kMessageFieldOfView], FormatDataNumber(1, CameraFov));
  PostStatusMessage(text, 7, 7);
}

// A speed chosen in the menu: "Camera Speed: " with the speed and "(locked)".
void AnnounceChosenSpeed() {
  if (!CommandRequest(kRequestSpeedChoice) || SystemMessagesOff) return;
  CommandRequest(kRequestSpeedChoice) = 0;
  static const int kChoiceMessage[3] = {kMessageFast, kMessageNormal, kMessageSlow};
  int choice = -1;
  for (int i = 0; i < 3; ++i)
    if (CameraSpeedChoice[i]) choice = i;
  if (choice < 0) {
    PostStatusMessage("", 7, 7);
    return;
  }
  char after[160];
  std::snprintf(after, sizeof after, " %s", MessageTexts[kMessageLocked]);
  PostSpeed(kChoiceMessage[choice], after);
}

// Under pen or touch input a drag turns the camera only from its second poll on, in the upper
// three quarters of the view, and never by a jump of more than three views.
void DecideCameraDrag() {
  CameraDragAllowed = eng::MouseClick() != 0 && PreviousClickMode != 0 && MousePosition.y <= 0.75 * ViewHeight;
  if (std::abs(MouseMovement.x) > 3 * ViewWidth || std::abs(MouseMovement.y) > 3 * ViewHeight) CameraDragAllowed = 0;
}

void TakeTypedKey() {
  eng::WaitMs(1);
  eng::WaitMs(1);
  eng::Sleep(1);
  const std::string typed = eng::InkeyString();
  size_t n = std::min(typed.size(), sizeof TypedKey - 1);
  std::memcpy(TypedKey, typed.data(), n);
  TypedKey[n] = 0;
}

void PerFramePart() {
  StepTour();
  if (WheelPosition == WheelGoal) WheelGoal = float(eng::MouseZ());
  FadeOverlays();
  ShowUserTip();
  RunRequestedDialogPrograms();
  AnnounceFieldOfView();
  AnnounceChosenSpeed();
}

}  // namespace

void HandleCommands() {
  TakeTypedKey();
  // A distance shortcut waiting for the arrival keeps the frames busy until it is carried out.
  bool idle = eng::ScanCode() == 0 && eng::MouseClick() == 0 && !CommandPending && !PollSawKeyDown() &&
              !ShortcutWaiting();
  if (idle)
    IdleFrame();
  else
    CommandPass();
  PerFramePart();
}

// The same pass in every frame, with its own latches and the touch triggers.
void HandleTouchCommands() {
  TakeTypedKey();
  DecideCameraDrag();
  TouchPassRunning = 1;
  CommandPass();
  TouchPassRunning = 0;
  PerFramePart();
}
