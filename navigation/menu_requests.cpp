// The request pass of the command families: the classic menu, the in-scene dialogs with the
// update check, then the settings switches in the order the menu's switch families are taken.
#include "navigation/command_frame.h"
#include "core/services/services.h"
#include "navigation/dialog_commands.h"
#include "navigation/key_commands.h"
#include "navigation/settings_switches.h"
#include "navigation/spaceship_commands.h"

void HandleMenuRequests() {
  RunClassicMenuRequest();
  RunInSceneDialogCommands();
  RunSimpleSwitches();
  RunRadioGroups();
  RunGravitySwitches();
  RunFlareSwitches();
  RunSoundSwitches();
  RunShadowSwitches();
  RunHeatHazeSwitch();
  RunBloomSwitches();
  RunSpaceshipRequests();
}
