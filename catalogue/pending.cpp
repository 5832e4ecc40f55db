// Catalogue services whose own work lands with their parts.
#include "catalogue/catalogue.h"
