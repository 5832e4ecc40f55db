// Flight and the asteroids game.
#pragma once
#include <cstdint>

void DrawNavigationLines();
void RemoveAsteroidsGame();
// The asteroids game about the ship's target (its index and kind).
void StartAsteroidsGame(int index, int kind);
// The destroyed flags of the current system cleared and its bodies built again.
void RestoreDestroyedBodies();
// The mouse buttons' help texts for the current language and mode.
void SetControlHelpTexts();
// The first game controller, or the joystick option off without one.
void DetectJoystick();
// The ship and every part of it out of the picture and back (the anchors of the navigation
// displays stay hidden), and deleted with its effects and panel sprite.
void HideShip();
void ShowShip();
void DeleteShip();
// Counts the frames and publishes FramesPerSecond once a second; the current FrameTime.
int64_t CountFramesPerSecond();
// Places the head-up display again for the current view size.
void LayoutShipHud();

// Every global of flight/state.h back to its first value (tests call it between cases).
void ResetFlightState();
