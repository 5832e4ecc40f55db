// The request pass of the command families: the classic menu, then the settings switches in
// the order the menu's switch families are taken.
#include "navigation/command_frame.h"
#include "core/services/services.h"
#include "navigation/dialog_commands.h"
#include "navigation/key_commands.h"
#include "navigation/settings_switches.h"
#include "navigation/spaceship_commands.h"

namespace {
constexpr int kRequestCheckForUpdates = 40014;
}  // namespace

void HandleMenuRequests() {
  RunClassicMenuRequest();
  if (TakeRequest(kRequestCheckForUpdates)) CheckForUpdates();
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
