// The input poll of every frame: the keyboard state, the pointer, the click state every
// control reads, a click on the date readout, and then the command handler.
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"

namespace {

constexpr int kVkLButton = 0x01, kVkRButton = 0x02, kVkControl = 0x11, kVkLControl = 0xA2;
constexpr int64_t kClickSpacingMs = 500;
constexpr int kRequestShowTimeDate = 40113;  // as the Tab key

bool Down(int vk) { return (Key.KeyStates[vk] & 0x80) != 0; }

bool StrictlyInside(const ScreenRect& r, int x, int y) {
  return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

}  // namespace

void UpdateClickState(bool leftDown, bool rightDown) {
  if (LeftButtonReleased)
    ClickMode = 11;
  else if (ClickMode == 11)
    ClickMode = 0;
  if (RightButtonReleased)
    ClickMode = 22;
  else if (ClickMode == 22)
    ClickMode = 0;
  if (LeftButtonHeld && !leftDown) {
    LeftButtonHeld = 0;
    if (ClickMode == 1) ClickMode = 0;
  }
  if (!LeftButtonHeld && leftDown) {
    LeftButtonHeld = 1;
    ClickMode = 1;
  }
  if (RightButtonHeld && !rightDown) {
    RightButtonHeld = 0;
    if (ClickMode == 2) ClickMode = 0;
  }
  if (!RightButtonHeld && rightDown) {
    RightButtonHeld = 1;
    ClickMode = 2;
  }
  // Pairs with 11 or 22 on either side, or one button after the other, leave it as it was.
  int now = ClickMode, before = PreviousClickMode;
  if (now == 0 && before == 0) ClickTransition = 0;
  if (now == 0 && before == 1) ClickTransition = 3;
  if (now == 0 && before == 2) ClickTransition = 6;
  if (now == 1 && before == 0) ClickTransition = 1;
  if (now == 1 && before == 1) ClickTransition = 2;
  if (now == 2 && before == 0) ClickTransition = 4;
  if (now == 2 && before == 2) ClickTransition = 5;
}

void PollInput() {
  if (PenTouchInput) PenTouchSeen = 1;
  CameraDragAllowed = 1;
  LeftButtonReleased = 0;
  RightButtonReleased = 0;
  PollKeys();
  MousePosition = {eng::MouseX(), eng::MouseY()};
  PreviousClickMode = ClickMode;
  MouseMovement.x = eng::MouseMoveX();
  MouseMovement.y = eng::MouseMoveY();
  DetectLeftDoubleClick();
  DetectLeftDoublePress();
  UpdateClickState(Down(kVkLButton), Down(kVkRButton));

  if ((ClickMode == 1 || LeftButtonReleased) && StrictlyInside(DateReadoutRect, MousePosition.x, MousePosition.y) &&
      double(FrameTime - InputDebounceTime) > kClickSpacingMs) {
    CommandRequest(kRequestShowTimeDate) = 1;
    InputDebounceTime = FrameTime;
  }

  if (PenTouchSeen && Down(kVkControl) && Down(kVkLControl)) {
    PenTouchInput = 1;
    HandleTouchCommands();
  } else if (PenTouchSeen && PenTouchInput) {
    HandleTouchCommands();
  } else {
    HandleCommands();
  }
}
