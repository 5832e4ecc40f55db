// Flight services, filled when flight and the asteroids game are built.
#include "flight/flight.h"
#include "spaceship/spaceship.h"
