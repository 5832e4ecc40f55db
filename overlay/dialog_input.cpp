// What the in-scene dialogs share: the Accept button's size, the present of a pass, and the
// input poll of a pass: as the frame's input poll, but no command handler runs and a release
// never yields the released click modes.
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "planets/planets.h"
#include "platform/engine/engine.h"

namespace {

// The click transition from the previous mode to this poll's: 0 none, 1 left pressed, 2 left
// held, 3 left let go, 4 right pressed, 5 right held, 6 right let go; other pairs keep it.
int Transition(int before, int now, int current) {
  if (before == 0 && now == 0) return 0;
  if (before == 0 && now == 1) return 1;
  if (before == 1 && now == 1) return 2;
  if (before == 1 && now == 0) return 3;
  if (before == 0 && now == 2) return 4;
  if (before == 2 && now == 2) return 5;
  if (before == 2 && now == 0) return 6;
  return current;
}

void Latch(int virtualKey, uint8_t& held, int mode) {
  bool down = (Key.KeyStates[virtualKey] & 0x80) != 0;
  if (down && !held) {
    held = 1;
    ClickMode = mode;
  } else if (!down && held) {
    held = 0;
    if (ClickMode == mode) ClickMode = 0;
  }
}

}  // namespace

int DialogWidthClass() {
  if (!RecordIs(1, "XXXX")) return ViewWidth;
  int w = eng::ScreenWidth();
  return w <= 848 ? 640 : w <= 1024 ? 800 : w <= 1600 ? 1024 : 1280;
}

void AcceptButtonSize(int& width, int& lift) {
  const int widthClass = DialogWidthClass();
  width = widthClass == 1280 ? 84 : widthClass == 1600 || widthClass == 1680 ? 86 : 80;
  lift = widthClass == 1280 || widthClass == 1600 || widthClass == 1680 ? 36 : 32;
}

void PresentDialogPass() {
  if (FastSyncNext) {
    eng::FastSync();
    FastSyncNext = 0;
  } else {
    eng::Sync();
  }
  ClearPlottedPixels();
}

void PollDialogInput() {
  LeftButtonReleased = 0;
  RightButtonReleased = 0;
  PollKeys();
  UpdateSceneFrame();
  MousePosition = {eng::MouseX(), eng::MouseY()};
  PreviousClickMode = ClickMode;
  Latch(1, LeftButtonHeld, 1);
  Latch(2, RightButtonHeld, 2);
  ClickTransition = Transition(PreviousClickMode, ClickMode, ClickTransition);
}
