// Spaceship services, filled when the spaceship is built.
#include "spaceship/spaceship.h"

void UpdateHeatHaze(float) {}  // filled when the spaceship is built
void LoadHeatHaze(int, int, int) {}  // filled when the heat haze is built
void ClearBodyHeatHaze() {}  // filled when the heat haze is built
void LoadEngineFlames() {}  // filled when the engine flames are built
void BuildPositionLights() {}  // filled when the position lights are built
void PlaceCockpitGauges() {}  // filled when the gauges are placed
void AnimateEngineFlames() {}  // filled when the engine flames are built
void AnimatePositionLights() {}  // filled when the position lights are built
void UpdateLightSpeedGlow() {}  // filled when the speed effects are built
void UpdateLightSpeedHalo() {}  // filled when the speed effects are built
void UpdateShipSpeedFlames(int) {}  // filled when the speed effects are built
