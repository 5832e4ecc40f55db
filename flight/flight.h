// Flight and the asteroids game.
#pragma once
#include <cstdint>

void DrawNavigationLines();
void RemoveAsteroidsGame();
// Counts the frames and publishes FramesPerSecond once a second; the current FrameTime.
int64_t CountFramesPerSecond();
// Places the head-up display again for the current view size.
void LayoutShipHud();

// Every global of flight/state.h back to its first value (tests call it between cases).
void ResetFlightState();
