// Catalogue services whose own work lands with their parts.
#include "catalogue/catalogue.h"

void LoadStartupData() {}  // filled when the star catalogue is built
void InitOrbitalElements() {}  // filled when the orbital elements are built
void SetClockToRealTime() {}  // filled when the simulation clock is built
void AdvanceSimClock() {}  // filled when the simulation clock is built
void ComputeUniversalTime() {}  // filled when universal time is built
double ComputeDayNumber(int, int) { return 0; }  // filled when the day number is built
void DrawExplorationStats() {}  // filled when the exploration statistics are built
void DrawConstellationFigures() {}  // filled when the constellation lines are built
void DrawConstellationBoundaries() {}  // filled when the constellation lines are built
void DrawCelestialGrid() {}  // filled when the celestial grid is built
