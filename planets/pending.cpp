// Planetary-system services, filled when planetary systems are built.
#include "planets/planets.h"


void CreateCurrentStarObject() {}  // filled when the Sun's rebuild is built
