// Effect services, filled when the surface and screen effects are built.
#include "effects/effects.h"

void LoadLightScattering() {}  // filled when the screen effects are built
void RemoveBodyShadow(int) {}  // filled when the shadows are built
void ClearBodyOccluders() {}  // filled when light scattering is built
