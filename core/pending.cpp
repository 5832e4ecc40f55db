// Core services whose own work lands with their subsystem parts.
#include "core/core.h"

void ShowLoadingProgress(int) {}  // filled when the loading screen is built
void SetTextColour(int, int, int, int) {}  // filled when the screen text is built
void BeginTextSprite() {}  // filled when the screen text is built
void EndTextSprite() {}  // filled when the screen text is built
void DrawScreenText(const char*, int, int, int, int) {}  // filled when the screen text is built
void FlushOrbitLines() {}  // filled when the line batches are built
void FlushSkyLines() {}  // filled when the line batches are built
void SaveScreenshot() {}  // filled when screenshots are built
void ApplySettings() {}  // filled when the settings are built
