// Flight services, filled when flight and the asteroids game are built.
#include "flight/flight.h"
#include "spaceship/spaceship.h"

void DrawSystemMap(float, float, float, float) {}  // filled when the system map is built
void DrawNavSphereGrid(float, float, float, float) {}  // filled when the sphere grid is built
