// Effect services, filled when the surface and screen effects are built.
#include "effects/effects.h"

void UpdateBloomEffects() {}  // filled when the screen effects are built
void ResizeBloomEffects() {}  // filled when the screen effects are built
