// The menu requests that open a dialog drawn in the scene: the bar goes and the pointer shows
// while it runs, the other dialog items cannot be chosen meanwhile, and after some of them the
// settings they stored are applied or written.
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/dialog_commands.h"
#include "navigation/settings_switches.h"
#include "navigation/spaceship_commands.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/menu.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

constexpr int kRequestCheckForUpdates = 40014;
constexpr int kRequestParticles = 40163, kRequestShadows = 40197, kRequestLights = 40244;

struct DialogCommand {
  int request;
  void (*dialog)();
  bool greys;  // the eight dialog items while it runs
  void (*after)(int before);
};

// The light count before the dialog; the others take no value from before.
int NoValue() { return 0; }

void AfterParticles(int) {
  if (RecordIs(25, "psof")) {
    SetSwitchRecord(25, "pson");
    CheckMenuMark(40164, false);
  }
  WriteSettingsFile(kSettingsPath);
  MarkRecordChanged(25);
  MarkRecordChanged(30);
  ApplySettings();
  KeepRecordAsApplied(25);
}

void AfterShadows(int) { StoreShadowDetail(); }

void AfterLights(int before) {
  if (ShipLightCount == before) return;
  WriteSpaceshipConfig();
  if (SpaceshipModeActive) ReloadShipMaterials();
}

void AfterAsteroids(int) { WriteSpaceshipConfig(); }

// The request pass's order; the update check stands between the local selector and the
// particle amount.
constexpr DialogCommand kCommands[] = {
    {40080, RunAmbientLightDialog, true, nullptr},
    {40144, RunDataColorDialog, true, nullptr},
    {40002, RunLocalSelectorDialog, false, nullptr},
    {kRequestCheckForUpdates, nullptr, false, nullptr},  // no dialog of its own
    {kRequestParticles, RunParticleAmountDialog, true, AfterParticles},
    {40180, RunCameraFovDialog, true, nullptr},
    {40184, RunVolumeDialog, true, nullptr},
    {kRequestShadows, RunShadowDetailDialog, true, AfterShadows},
    {kRequestLights, RunLightCountDialog, true, AfterLights},
    {40255, RunMaxAsteroidsDialog, true, AfterAsteroids},
    {40256, RunInitialAsteroidsDialog, true, AfterAsteroids},
};

void RunDialogCommand(const DialogCommand& c) {
  const int before = c.request == kRequestLights ? ShipLightCount : NoValue();
  HideMenuBar();
  eng::ShowMouse();
  if (c.greys) GreyDialogMenuItems();
  c.dialog();
  if (c.greys) EnableDialogMenuItems();
  if (c.after) c.after(before);
  ShowMenuBar();
}

}  // namespace

void GreyDialogMenuItems() {
  for (int i = 0; i < 8; ++i) {
    unsigned found = win::EnableMenuItem(MainMenu, unsigned(kDialogMenuItems[i]), win::MF_BYCOMMAND | win::MF_GRAYED);
    DialogItemsFoundGrey[i] = found != win::kMenuCallFailed && (found & win::MF_GRAYED) ? 1 : 0;
  }
}

void EnableDialogMenuItems() {
  for (int i = 0; i < 8; ++i)
    win::EnableMenuItem(MainMenu, unsigned(kDialogMenuItems[i]),
                        win::MF_BYCOMMAND | (DialogItemsFoundGrey[i] ? win::MF_GRAYED : win::MF_ENABLED));
}

void RunInSceneDialogCommands() {
  for (const DialogCommand& c : kCommands) {
    if (!TakeRequest(c.request)) continue;
    if (c.dialog)
      RunDialogCommand(c);
    else
      CheckForUpdates();
  }
}
