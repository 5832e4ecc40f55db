#include "platform/forms/state_reset.h"

#include "platform/forms/calls.h"
#include "platform/forms/host.h"
#include "platform/forms/winapi.h"

namespace forms {

void ResetFormsState() {
  RestoreWindowSystem();
  CloseClickSound();
  // The forms and pictures go first: their textures are deleted while the host's context lives.
  ResetProgram();
  ResetResourcePictures();
  host::Stop();
  ResetFormWindows();
  ResetPointerInput();
  ResetScript();
  ResetTestRun();
  ResetWindowCalls();
  ClearRecordedCalls();
}

}  // namespace forms
