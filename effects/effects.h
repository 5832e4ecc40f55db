// Surface and screen effects.
#pragma once

void UpdateBloomEffects();
void ResizeBloomEffects();

// ---- Services the settings pass calls ----
void LoadLightScattering();
// Load (setting BloomLoaded) or remove (clearing it) the bloom post-processing.
void LoadBloomEffects();
void RemoveBloomEffects();
// The ambient colour (level / 255) of every atmosphere and relief effect of the entered system.
void SetPlanetAmbient(int level);
// The atmosphere or relief effects of every body of the entered system.
void LoadSystemAtmospheres();
void RemoveSystemAtmospheres();
void LoadSystemReliefEffects();
void RemoveSystemReliefEffects();
// Rebuilds the entered system's body objects after a level-of-detail change.
void ReloadPlanetObjects(int star);
void LoadPlanetAtmosphere(int row, int ordinal);
void RemovePlanetAtmosphere(int row, int ordinal);
void LoadMoonAtmosphere(int row, int ordinal);
void RemoveMoonAtmosphere(int row, int ordinal);
// Venus, the Earth and Mars (rows 122 to 124).
void LoadInnerPlanetAtmosphere(int row, int ordinal);
void RemoveInnerPlanetAtmosphere(int row, int ordinal);
// The object rebuilt as an instance of the shared sphere: kind 1 planet, 5 moon, 6 and 7
// their layer objects.
void InstanceBodyObject(int object, int row, int kind);
// Shadow caster 350000 + n (n 0 to 4, -1, -2) hidden, or deleted while ShadowsBeingRemoved.
void RemoveBodyShadow(int caster);
void HideUranusRingShadowLayers();
void HideSaturnRingShadowLayers();
// Hides the light-scattering occluders of the bodies and deletes the ring occluders.
void ClearBodyOccluders();
