// Planetary-system services, filled when planetary systems are built.
#include "planets/planets.h"


void UpdateSpecialObjects() {}  // filled when the comet's update is built
void CreateCurrentStarObject() {}  // filled when the Sun's rebuild is built
