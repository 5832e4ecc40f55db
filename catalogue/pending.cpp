// Catalogue services whose own work lands with their parts.
#include "catalogue/catalogue.h"

void DrawExplorationStats() {}  // filled when the exploration statistics are built
void DrawConstellationFigures() {}  // filled when the constellation lines are built
void DrawConstellationBoundaries() {}  // filled when the constellation lines are built
void DrawCelestialGrid() {}  // filled when the celestial grid is built
