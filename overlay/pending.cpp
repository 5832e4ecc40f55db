// Overlay services, filled when the interface overlays are built.
#include "overlay/overlay.h"

void LoadDataColor() {}  // filled when the interface overlays are built
void BuildObjectLabels() {}  // filled when the interface overlays are built
void ShowMenuBar() {}  // filled when the interface overlays are built
void DrawQueuedLabels() {}  // filled when the interface overlays are built
void DrawDateTime() {}  // filled when the interface overlays are built
void DrawMoveArrows() {}  // filled when the interface overlays are built
void DrawDistanceArrows() {}  // filled when the interface overlays are built
void DrawTimeSpeedPanel() {}  // filled when the interface overlays are built
void DrawObjectStepButtons() {}  // filled when the interface overlays are built
void DrawTargetCameraButtons() {}  // filled when the interface overlays are built
void FadeObjectStepButtons() {}  // filled when the interface overlays are built
void LoadMainMenu() {}  // filled when the interface overlays are built
void ApplyMenuLanguage() {}  // filled when the interface overlays are built
void EnableSpaceshipMenu(int) {}  // filled when the interface overlays are built
