// Spaceship mode.
#pragma once

void UpdateHeatHaze(float step);
