// Spaceship mode.
#pragma once

void UpdateHeatHaze(float step);
// The spaceship options of the ship configuration file.
void ReadSpaceshipConfig(const char* path);
