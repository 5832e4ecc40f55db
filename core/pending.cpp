// Core services whose own work lands with their subsystem parts.
#include "core/core.h"

void SaveScreenshot() {}  // filled when screenshots are built
