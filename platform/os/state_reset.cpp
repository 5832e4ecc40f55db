#include "platform/os/state_reset.h"

#include "platform/os/hooks.h"
#include "platform/os/menu.h"
#include "platform/os/messagebox.h"
#include "platform/os/state_snapshot.h"

namespace {

const plat::StateSnapshot kFirstHooks(plat::hooks::clock, plat::hooks::wallClock, plat::hooks::memoryMb,
                                      plat::hooks::messageBox, plat::hooks::programFolder,
                                      plat::hooks::runProgramWait, plat::hooks::runProgram, plat::hooks::shellOpen,
                                      plat::hooks::soundDeviceAvailable, plat::hooks::download, plat::hooks::numberSeparators,
                                      plat::hooks::displayModeAvailable, plat::hooks::desktopSize,
                                      plat::hooks::menuLoadFails, plat::hooks::refreshRate,
                                      plat::hooks::doubleClickTime);

}  // namespace

namespace plat {

void ResetOsState() {
  kFirstHooks.Restore();
  test::ClearMessageBoxes();
  ResetKeyboardState();
  win::ResetMenus();
  ResetMenuBarState();
  ResetWindowState();
  ResetWindowProcState();
  ResetShellState();
  ResetLogState();
  ResetDoubleClickState();
}

}  // namespace plat
