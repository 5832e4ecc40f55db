// Overlay services, filled when the interface overlays are built.
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/os/winproc.h"

void LoadDataColor() {}  // filled when the interface overlays are built
void BuildObjectLabels() {}  // filled when the interface overlays are built
void ShowMenuBar() {}  // filled when the interface overlays are built
void SyncMenuChecks() {}  // filled when the interface overlays are built
void DrawQueuedLabels() {}  // filled when the interface overlays are built
void DrawDateTime() {}  // filled when the interface overlays are built
void DrawMoveArrows() {}  // filled when the interface overlays are built
void DrawDistanceArrows() {}  // filled when the interface overlays are built
void DrawTimeSpeedPanel() {}  // filled when the interface overlays are built
void DrawObjectStepButtons() {}  // filled when the interface overlays are built
void DrawTargetCameraButtons() {}  // filled when the interface overlays are built
void FadeObjectStepButtons() {}  // filled when the interface overlays are built
// The menu itself comes with the menu bar; until then the window procedure alone is installed.
void LoadMainMenu() { EngineWindowProc = win::SetWindowProc(MainWindowProc); }
void HideMenuBar() {}  // filled when the menu bar is built
void SetTimeSpeedStep(float) {}  // filled when the time-speed control is built
void DrawFrameOverlays() {}  // filled when the frame overlays are built
void ApplyMenuLanguage() {}  // filled when the interface overlays are built
void EnableSpaceshipMenu(int) {}  // filled when the interface overlays are built
