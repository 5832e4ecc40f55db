// Catalogues and astronomy: loaders, clock and the sky overlays.
#pragma once

void LoadStartupData();
void InitOrbitalElements();
void SetClockToRealTime();
void AdvanceSimClock();
void ComputeUniversalTime();
// Days since J2000.0 of the universal time for that year and month.
double ComputeDayNumber(int year, int month);
void DrawExplorationStats();
void DrawConstellationFigures();
void DrawConstellationBoundaries();
void DrawCelestialGrid();
