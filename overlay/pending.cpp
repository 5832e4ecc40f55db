// Overlay services, filled when the interface overlays are built.
#include "overlay/overlay.h"

void DrawMoveArrows() {}  // filled when the interface overlays are built
void DrawDistanceArrows() {}  // filled when the interface overlays are built
void DrawObjectStepButtons() {}  // filled when the interface overlays are built
void DrawTargetCameraButtons() {}  // filled when the interface overlays are built
void FadeObjectStepButtons() {}  // filled when the interface overlays are built
void LoadGuiSprites() {}  // filled when the on-screen buttons are built
void DrawFrameOverlays() {}  // filled when the frame overlays are built
void DrawFrameRect(int, int, int, int, int, int, int) {}  // filled when the slider dialogs are built
void RunShadowDetailDialog() {}  // filled when the in-scene slider dialogs are built
