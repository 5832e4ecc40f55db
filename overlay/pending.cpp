// Overlay services, filled when the interface overlays are built.
#include "overlay/overlay.h"

void LoadDataColor() {}  // filled when the interface overlays are built
void BuildObjectLabels() {}  // filled when the interface overlays are built
void DrawQueuedLabels() {}  // filled when the interface overlays are built
void DrawDateTime() {}  // filled when the interface overlays are built
void DrawMoveArrows() {}  // filled when the interface overlays are built
void DrawDistanceArrows() {}  // filled when the interface overlays are built
void DrawTimeSpeedPanel() {}  // filled when the interface overlays are built
void DrawObjectStepButtons() {}  // filled when the interface overlays are built
void DrawTargetCameraButtons() {}  // filled when the interface overlays are built
void FadeObjectStepButtons() {}  // filled when the interface overlays are built
void LoadGuiSprites() {}  // filled when the on-screen buttons are built
void SetTimeSpeedStep(float) {}  // filled when the time-speed control is built
void DrawFrameOverlays() {}  // filled when the frame overlays are built
