// Star services whose own work lands with their parts.
#include "stars/stars.h"

void UpdateInfallingStar(int) {}  // filled when the galactic centre is built
void LoadSunShader() {}  // filled when the sun shader is built
void UpdateGalacticCentre() {}  // filled when the galactic centre is built
void RemoveInfallingStar(int) {}  // filled when the galactic centre is built
