// Spaceship services, filled when the spaceship is built.
#include "spaceship/spaceship.h"

