// Spaceship mode.
#pragma once

void UpdateHeatHaze(float step);
// The spaceship options of the ship configuration file.
void ReadSpaceshipConfig(const char* path);
// The current spaceship's engine sound file as sound 32.
void LoadShipEngineSound();
// The per-frame driver of spaceship mode, run by the camera step instead of the free camera.
void RunSpaceshipFrame();
// The heat-haze billboard of the star (stellar body 0) or of stellar body k, and the haze of
// the current system's bodies cleared.
void LoadHeatHaze(int object, int unused, int body);
void ClearBodyHeatHaze();

// Every global of spaceship/state.h back to its first value (tests call it between cases).
void ResetSpaceshipState();
// The ship's target becomes the current selection, and its record follows the target.
void SetShipTargetToSelection();
void UpdateShipTargetData();
// One step of the ship.
void UpdateSpaceship();
