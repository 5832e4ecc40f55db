// The command handler's display commands: names, orbits, constellations, grid, the date
// readout and its parts, scientific data, statistics, the frame rate, the picture request
// and the menu bar. Switching a display off starts its fade-out; again during it cancels it.
#pragma once

// The latches of the display keys (KeyLatches).
inline constexpr int kLatchNames = 15, kLatchOrbits = 16, kLatchConstellations = 17, kLatchTimeDate = 18,
                     kLatchMenuBar = 19, kLatchPicture = 20, kLatchScientific = 21, kLatchStatsTilde = 22,
                     kLatchStatsBackslash = 24;

void NamesCycle(bool byKey);
void NamesMenu(bool byKey);
void NamesAndDataMenu(bool byKey);
void PlanetOrbits(bool byKey);
void ConstellationsCycle(bool byKey);
void ConstellationsMenu(bool byKey);
void BoundariesMenu(bool byKey);
void CelestialGrid(bool byKey);
void FrameRateOn(bool byKey);
void FrameRateOff(bool byKey);
// Tab or Show Time/Date: only the request form saves config/ConfigV13.sol.
void ShowTimeDate(bool byKey);
void ShowLocalTime(bool byKey);
void ShowUniversalTime(bool byKey);
void ShowSimulationTime(bool byKey);
void ShowTimeSpeed(bool byKey);
void ScientificData(bool byKey);
void ShowStatistics(bool byKey);
void TakePicture(bool byKey);
// Space: the statistics saved, then the menu program (no menu), or the bar hidden or shown.
void ToggleMenuBar(bool byKey);
bool NotPicking();
