// Star services whose own work lands with their parts.
#include "stars/stars.h"
