// Flight and the asteroids game.
#pragma once

void DrawNavigationLines();
void RemoveAsteroidsGame();
// Places the head-up display again for the current view size.
void LayoutShipHud();

// Every global of flight/state.h back to its first value (tests call it between cases).
void ResetFlightState();
