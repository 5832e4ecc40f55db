// Effect services, filled when the surface and screen effects are built.
#include "effects/effects.h"

void UpdateBloomEffects() {}  // filled when the screen effects are built
void ResizeBloomEffects() {}  // filled when the screen effects are built
void LoadLightScattering() {}  // filled when the screen effects are built
void LoadBloomEffects() {}  // filled when the screen effects are built
void RemoveBloomEffects() {}  // filled when the screen effects are built
void SetPlanetAmbient(int) {}  // filled when the surface effects are built
void SetShipAmbient(int, int, int) {}  // filled when the ship's ambient light is built
void LoadMoonAtmosphere(int, int) {}  // filled when the surface effects are built
void RemoveMoonAtmosphere(int, int) {}  // filled when the surface effects are built
void RemoveBodyShadow(int) {}  // filled when the shadows are built
void ClearBodyOccluders() {}  // filled when light scattering is built
void LoadRingEffect(int, int, int, int) {}  // filled when the ring shaders are built
void UpdateMoonAtmosphere(int, int) {}  // filled when the atmosphere effects are built
void UpdateMoonAtmosphereScaled(int, int, float) {}  // filled when the atmosphere effects are built
void RemoveSmokeCloud() {}  // filled when the smoke is built
void LoadSmokeCloud() {}  // filled when the smoke cloud is built
void ApplyMoonAtmosphereEffect(int, int) {}  // filled when the atmosphere effects are built
void UpdateRingEffect(int, int, float, float, float) {}  // filled when the ring shaders are built
void UpdateRingEffectForMoon(int, int, double, double, double) {}  // filled when the ring shaders are built
void UpdateSmokeCloud() {}  // filled when the smoke cloud is built
void SetAmbientLevel(int) {}  // filled when the ambient light is built
