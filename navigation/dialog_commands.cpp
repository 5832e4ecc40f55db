// The menu commands that run a dialog program or the menu program and take over its answer,
// the four selectors with their name lists, and Mark Selected Objects.
//
// Contents
//   Imports and their message
//   Dialog programs
//   Selectors
//   Mark Selected Objects
#include <cstdio>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/command_frame.h"
#include "navigation/dialog_commands.h"
#include "navigation/navigation.h"
#include "navigation/settings_switches.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "platform/os/files.h"

namespace {

// ---- Imports and their message ----

constexpr const char* kMarkers[4] = {"config\\ssel.tmp", "config\\nsel.tmp", "config\\csel.tmp", "config\\gsel.tmp"};
constexpr int kMessageStarsOff = 61, kMessageStarsOn = 62, kMessageObjectsOff = 122, kMessageObjectsOn = 123;

bool OnlyStarsShown() { return !ShowNebulae && !ShowClusters && !ShowGalaxies; }

// The stars first, then each shown deep-sky family.
void ImportSelections() {
  ImportSelectedStars();
  if (ShowNebulae) ImportSelectedNebulae();
  if (ShowClusters) ImportSelectedClusters();
  if (ShowGalaxies) ImportSelectedGalaxies();
}

void DeleteMarker(int family) { DeleteDataFile(kMarkers[family]); }

// ---- Dialog programs ----

void RunConfigurationMenu() {
  ReadSettingsFile(kSettingsPath);
  // The snapshot against which ApplySettings picks out what the program changed.
  if (StartupPhase == 0)
    for (int r = 0; r < kSettingsRecordCount; ++r) KeepRecordAsApplied(r);
  RunDialogProgram("config.bin");
  ApplySettings();
  SyncMenuChecks();
  WaitForInputRelease();
}

// ---- Selectors ----

struct Selector {
  int request;
  const char* program;
  int family;  // its marker
};
constexpr Selector kSelectors[] = {
    {40003, "brightpick.bin", 0},
    {40004, "cloudpick.bin", 1},
    {40005, "swarmpick.bin", 2},
    {40006, "spiralpick.bin", 3},
};

void RunSelector(const Selector& s) {
  ExtractNameLists(s.program);
  RunDialogProgram(s.program);
  DeleteNameLists();
  WaitForInputRelease();
  if (!DataFileExists(kMarkers[s.family])) return;
  ImportSelections();
  AnnounceAdvanceOn();
  AdvanceBySelection = 1;
  DeleteMarker(s.family);
}

}  // namespace

void AnnounceAdvanceOn() {
  if (SystemMessagesOff) return;
  PostStatusMessage(MessageTexts[OnlyStarsShown() ? kMessageStarsOn : kMessageObjectsOn], 2, 7);
}

void RunClassicMenuRequest() {
  if (!TakeRequest(40078)) return;
  RunMenuProgram();
  SyncMenuChecks();
}

void RunRequestedDialogPrograms() {
  if (TakeRequest(40007)) {
    RunDialogProgram("controls.bin");
    WaitForInputRelease();
  }
  if (TakeRequest(40015)) {
    RunDialogProgram("credits.bin");
    WaitForInputRelease();
  }
  if (TakeRequest(40150)) RunConfigurationMenu();
  for (const Selector& s : kSelectors)
    if (TakeRequest(s.request)) RunSelector(s);
}

// ---- Mark Selected Objects ----

void MarkSelectedObjects(bool) {
  if (AdvanceBySelection == 1) {
    AdvanceBySelection = 0;
    if (!SystemMessagesOff)
      PostNoticeMessage(MessageTexts[OnlyStarsShown() ? kMessageStarsOff : kMessageObjectsOff], 4, NoticeLineY);
    return;
  }
  for (const char* marker : kMarkers) SaveDataFile(marker, "");
  if (CameraMode == 2) {
    // The families before the target's keep no marker, so that the target's family travels.
    int before = SelectedObject.kind == kTargetNebula ? 1 : SelectedObject.kind == kTargetCluster ? 2
                 : SelectedObject.kind == kTargetGalaxy ? 3 : 0;
    for (int family = 0; family < before; ++family) DeleteMarker(family);
    ImportSelections();
  } else {
    ImportSelectedStars();
    if (SelectionMatchCounts.stars < 1) DeleteMarker(0);
    if (ShowNebulae) {
      ImportSelectedNebulae();
      if (SelectionMatchCounts.nebulae < 1) DeleteMarker(1);
    }
    if (ShowClusters) {
      ImportSelectedClusters();
      if (SelectionMatchCounts.clusters < 1) DeleteMarker(2);
    }
    if (ShowGalaxies) {
      ImportSelectedGalaxies();
      if (SelectionMatchCounts.galaxies < 1) DeleteMarker(3);
    }
  }
  for (int family = 0; family < 4; ++family)
    if (DataFileExists(kMarkers[family])) DeleteMarker(family);
  AnnounceAdvanceOn();
  AdvanceBySelection = 1;
}
