// Spaceship services, filled when the spaceship is built.
#include "spaceship/spaceship.h"

void PlaceCockpitGauges() {}  // filled when the gauges are placed
