// Catalogue services whose own work lands with their parts.
#include "catalogue/catalogue.h"

void DrawConstellationFigures() {}  // filled when the constellation lines are built
void DrawConstellationBoundaries() {}  // filled when the constellation lines are built
void DrawCelestialGrid() {}  // filled when the celestial grid is built
