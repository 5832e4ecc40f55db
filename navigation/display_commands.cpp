// The display commands of the command handler. Each display that fades has an alpha and a
// fade-out flag; FadeOverlays switches the display off when its fade-out reaches 0.
//
// Contents
//   Names, orbits, constellations, grid
//   Date readout and its parts
//   Scientific data, statistics, frame rate, picture
//   Menu bar
#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/display_commands.h"
#include "navigation/key_commands.h"
#include "navigation/message_numbers.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"

namespace {

// A display toggle's message; with system messages off the command acts silently.
void Notice(int message) {
  if (!SystemMessagesOff) PostNoticeMessage(MessageTexts[message], 1, NoticeLineY);
}

void ModeNotice(int message) {
  if (!SystemMessagesOff) PostStatusMessage(MessageTexts[message], 7, 7);
}

void NamesOn() {
  DataLabelMode = 1;
  LabelAlpha = 0;
  Notice(kMessageNamesOn);
}

void NamesFadeOut() {
  FadingOut.labels = 1;
  Notice(kMessageNamesOff);
}

void ConstellationsFadeOut() {
  FadingOut.constellations = FadingOut.boundaries = 1;
  Notice(kMessageConstellationsOff);
}

void ConstellationsAndBoundaries() {
  ConstellationMode = 2;
  Notice(kMessageConstellationsAndBoundaries);
}

void ConstellationsOnBothFresh() {
  ConstellationMode = 1;
  ConstellationNameAlpha = ConstellationLineAlpha = 0;
  Notice(kMessageConstellationsOn);
}

// Off gives on with the alpha 0, on starts the fade-out, on while fading cancels it.
void ToggleFaded(bool on, int32_t& alpha, uint8_t& fadingOut, void (*switchOn)()) {
  if (!on) {
    switchOn();
    alpha = 0;
  } else {
    fadingOut = fadingOut ? 0 : 1;
  }
}

}  // namespace

// ---- Names, orbits, constellations, grid ----

void NamesCycle(bool) {
  if (DataLabelMode == 0) {
    NamesOn();
  } else if (DataLabelMode == 1) {
    DataLabelMode = 2;
    Notice(kMessageNamesAndData);
  } else if (!FadingOut.labels) {
    NamesFadeOut();
  } else {
    FadingOut.labels = 0;
    DataLabelMode = 1;
    Notice(kMessageNamesOn);
  }
}

void NamesMenu(bool) {
  if (DataLabelMode == 0)
    NamesOn();
  else
    NamesFadeOut();
  WriteConfigV13();
}

void NamesAndDataMenu(bool) {
  if (DataLabelMode < 2) {
    DataLabelMode = 2;
    Notice(kMessageNamesAndData);
  } else {
    NamesOn();
  }
  WriteConfigV13();
}

void PlanetOrbits(bool) {
  if (OrbitLinesMode && !FadingOut.orbits) {
    FadingOut.orbits = 1;
    Notice(kMessageOrbitsOff);
    return;
  }
  if (OrbitLinesMode)
    FadingOut.orbits = 0;
  else
    OrbitLineAlpha = 0;
  OrbitLinesMode = 1;
  OrbitLinesFade = 1;
  Notice(kMessageOrbitsOn);
}

void ConstellationsCycle(bool) {
  if (ConstellationMode == 0) {
    ConstellationsOnBothFresh();
  } else if (ConstellationMode == 1) {
    ConstellationsAndBoundaries();
  } else if (!FadingOut.constellations) {
    ConstellationsFadeOut();
  } else {
    FadingOut.constellations = FadingOut.boundaries = 0;
    ConstellationMode = 1;
    Notice(kMessageConstellationsOn);
  }
}

void ConstellationsMenu(bool) {
  if (ConstellationMode == 0) {
    ConstellationMode = 1;
    ConstellationNameAlpha = 0;
    Notice(kMessageConstellationsOn);
  } else {
    ConstellationsFadeOut();
  }
}

void BoundariesMenu(bool) {
  if (ConstellationMode < 2)
    ConstellationsAndBoundaries();
  else
    ConstellationsOnBothFresh();
}

void CelestialGrid(bool) {
  bool fading = FadingOut.grid[0] || FadingOut.grid[1];
  if (GridMode <= 0) {
    GridMode = 1;
    GridLabelAlpha = GridLineAlpha = 0;
    Notice(kMessageGridOn);
  } else if (!fading) {
    FadingOut.grid[0] = FadingOut.grid[1] = 1;
    Notice(kMessageGridOff);
  } else {
    FadingOut.grid[0] = FadingOut.grid[1] = 0;
    Notice(kMessageGridOn);
  }
}

// ---- Date readout and its parts ----

void ShowTimeDate(bool byKey) {
  ToggleFaded(DateReadoutShown != 0, OverlayAlpha, DateDisplayFadingOut, [] { DateReadoutShown = 1; });
  if (DateReadoutShown && !DateDisplayFadingOut && !CurrentDateShown && !UniversalDateShown &&
      !SimulationDateShown && !TimeSpeedShown)
    SimulationDateShown = TimeSpeedShown = 1;
  if (!byKey) WriteConfigV13();
}

namespace {

void ToggleReadoutPart(uint8_t& part) {
  part = part ? 0 : 1;
  if (!CurrentDateShown && !UniversalDateShown && !SimulationDateShown && !TimeSpeedShown)
    DateDisplayFadingOut = 1;
  WriteConfigV13();
}

}  // namespace

void ShowLocalTime(bool) { ToggleReadoutPart(CurrentDateShown); }
void ShowUniversalTime(bool) { ToggleReadoutPart(UniversalDateShown); }
void ShowSimulationTime(bool) { ToggleReadoutPart(SimulationDateShown); }
void ShowTimeSpeed(bool) { ToggleReadoutPart(TimeSpeedShown); }

// ---- Scientific data, statistics, frame rate, picture ----

void ScientificData(bool) {
  ScientificDataShown = ScientificDataShown ? 0 : 1;
  ModeNotice(ScientificDataShown ? kMessageScientificOn : kMessageScientificOff);
}

void ShowStatistics(bool) {
  ToggleFaded(StatsPanelShown != 0, StatsPanelAlpha, FadingOut.statistics, [] { StatsPanelShown = 1; });
  // Either key sets both latches: the other key's row waits until its own key is up.
  KeyLatch(kLatchStatsTilde) = KeyLatch(kLatchStatsBackslash) = 1;
}

void FrameRateOn(bool) { FpsShown = 1; }
void FrameRateOff(bool) { FpsShown = 0; }

void TakePicture(bool) { CommandRequest(kMenuTakePicture) = 1; }

// ---- Menu bar ----

bool NotPicking() { return !PickingActive; }

void ToggleMenuBar(bool) {
  SaveExplorationStats();
  if (MenuMissing) {
    RunMenuProgram();
  } else if (MenuBarShown) {
    HideMenuBar();
    CameraMouseControl = 1;
    if (UserTipsOn && SpaceTipCount < 3) {
      ++SpaceTipCount;
      for (uint8_t& tip : TipVisible) tip = 0;
      TipVisible[3] = 1;
      TipShowing = 0;
    }
  } else {
    ShowMenuBar();
    CameraMouseControl = 0;
  }
}
