// Star services whose own work lands with their parts.
#include "stars/stars.h"

void LoadSunShader() {}  // filled when the sun shader is built
