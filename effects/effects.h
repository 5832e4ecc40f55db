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
void HideUranusRingShadows();
void HideSaturnRingShadows();
void HideUranusRingShadowLayers();
void HideSaturnRingShadowLayers();
// Hides the light-scattering occluders of the bodies and deletes the ring occluders.
void ClearBodyOccluders();

// ---- Services the Solar System loader calls ("part" 1 a planet body, 5 a moon, 6 an
// atmosphere shell, 7 Titan's haze; "slot" the body's ordinal in its system) ----
// The body's surface map at full or at low resolution onto the object.
void LoadBodySurfaceMap(int object, int row, int part);
void LoadBodySurfaceMapLow(int object, int row, int part);
void LoadPlanetRelief(int row, int slot);
void LoadMoonRelief(int moonRow, int slot, int ordinal);
// The object rebuilt as the detailed mesh of the body at that radius.
void SetupBodyObject(int object, int row, int part, float radius);
void LoadRingEffect(int object, int slot, int part, int row);

// ---- Per-frame atmosphere constants of a body ("slot" its ordinal in its system; the
// scaled forms for a body shown at a size percent) ----
void UpdatePlanetAtmosphere(int slot, int row);
void UpdatePlanetAtmosphereScaled(int row, int slot, float percent);
// Venus, the Earth and Mars (rows 122 to 124), with the light of their relief effect.
void UpdateInnerPlanetAtmosphere(int row, int slot);
void UpdateInnerPlanetAtmosphereScaled(int row, int slot, float percent);
void UpdateMoonAtmosphere(int moonRow, int slot);
void UpdateMoonAtmosphereScaled(int moonRow, int slot, float percent);
// ---- Services the near-star objects call ----
void RemoveSmokeCloud();
void RemovePlanetRelief(int row, int slot);
void RemoveMoonRelief(int moonRow, int slot, int ordinal);
// The particle stream between the stars of moon rows `source` and `partner`, numbered by
// the host planet row + 1; and its removal.
void LoadBodyParticles(int host, int source, int partner);
void RemoveBodyParticles(int source, int host);
void RemoveStarParticles();
// The smoke cloud of planet row 110 (star 6450).
void LoadSmokeCloud();

// ---- Eclipse shadows ----
// ShadowsOn stays 0 (the settings file's record 4 always reads "sode"), so no caster is ever
// made: these keep the callers' places and do nothing. "slot" 0 is the body, 1 to 4 its moons,
// -1 and -2 the two ring shadows.
void LoadBodyShadow(int slot);
void PlaceBodyShadow(int row, int unused, int slot, float x, float y, float z, int kind);
void ScaleBodyShadow(int kind, int row, int slot);
void HideBodyShadow(int slot);

// Every global of effects/state.h back to its first value (tests call it between cases).
void ResetEffectsState();
