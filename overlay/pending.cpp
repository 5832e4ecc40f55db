// Overlay services, filled when the interface overlays are built.
#include "overlay/overlay.h"

void DrawFrameOverlays() {}  // filled when the frame overlays are built
void DrawFrameRect(int, int, int, int, int, int, int) {}  // filled when the slider dialogs are built
void RunShadowDetailDialog() {}  // filled when the in-scene slider dialogs are built
