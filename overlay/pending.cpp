// Overlay services, filled when the interface overlays are built.
#include "overlay/overlay.h"

void DrawFrameOverlays() {}  // filled when the frame overlays are built
