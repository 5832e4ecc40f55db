// The double-click detectors: two releases, or two presses, of the left button within the
// user's double-click time, each a flag for the one poll that finds it.
#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "platform/os/double_click.h"

namespace {

void Detect(DoubleClickDetector& d, bool event, uint8_t& found) {
  if (d.phase == 2) {
    found = 0;
    d = {};
  }
  if (!event) {
    d.latched = 0;
    return;
  }
  if (d.phase == 0) {
    if (d.latched) return;
    d = {1, 1, FrameTime};
  } else if (d.phase == 1 && !d.latched) {
    // Unsigned, as the clock's wrap needs; a clock gone back is no double click.
    if (uint64_t(FrameTime - d.firstTime) < uint64_t(win::GetDoubleClickTime())) {
      found = 1;
      d.phase = 2;
    } else {
      d.firstTime = FrameTime;
      d.latched = 1;
    }
  }
}

}  // namespace

void DetectLeftDoubleClick() { Detect(LeftReleaseDetector, LeftButtonReleased != 0, LeftDoubleClicked); }

// The button as the previous poll left it: the poll updates its latch after the detectors.
void DetectLeftDoublePress() { Detect(LeftPressDetector, LeftButtonHeld != 0, LeftDoublePressed); }
