// Surface and screen effects.
#pragma once

void UpdateBloomEffects();
// The nebula fog: shown while the camera is inside a nebula (FogNebula's picture), faded out
// after; hidden with its light when nebulae are switched off.
void ShowNebulaFog();
void FadeNebulaFog();
void ClearNebulaFog();
void ResizeBloomEffects();

// ---- Services the settings pass calls ----
void LoadLightScattering();
// Load (setting BloomLoaded) or remove (clearing it) the bloom post-processing.
void LoadBloomEffects();
void RemoveBloomEffects();
// ---- Ambient light ----
// The ambient colour (level / 255) of every atmosphere, ground, relief and ring effect of the
// entered system's bodies, and in spaceship mode of the ship's materials.
void SetPlanetAmbient(int level);
// The scene at AmbientLight (the engine's light and every effect that takes it): after a
// flash lit it, or a body came back. Nothing outside a system.
void ApplyAmbientLight();
// The ship's materials alone, each channel / 255 (spaceship mode).
void SetShipAmbient(int red, int green, int blue);
// The atmosphere or relief effects of every body of the entered system.
void LoadSystemAtmospheres();
void RemoveSystemAtmospheres();
void LoadPlanetAtmosphere(int row, int n);
void RemovePlanetAtmosphere(int row, int ordinal);
void LoadMoonAtmosphere(int row, int ordinal);
void RemoveMoonAtmosphere(int row, int ordinal);
// Venus, the Earth and Mars (rows 122 to 124).
void LoadInnerPlanetAtmosphere(int row, int ordinal);
void RemoveInnerPlanetAtmosphere(int row, int ordinal);
// Shadow caster 350000 + n (n 0 to 4, -1, -2) hidden, or deleted while ShadowsBeingRemoved.
void RemoveBodyShadow(int caster);
void HideUranusRingShadows();
void HideSaturnRingShadows();
void HideUranusRingShadowLayers();
void HideSaturnRingShadowLayers();
// Hides the light-scattering occluders of the bodies and deletes the ring occluders.
void ClearBodyOccluders();

void LoadRingEffect(int object, int slot, int part, int row);

// ---- Body objects and surface maps ----
// BodyRole: what a body routine builds, with the planet columns (1, 6) or the moon columns
// (5, 7) of its row. "n" is the body number (PlanetStellarBodyOrdinal, MoonStellarBodyOrdinal)
// that its effects, detail maps and helper objects are numbered from.
enum BodyRole : int { kRolePlanet = 1, kRoleMoon = 5, kRolePlanetLayer = 6, kRoleMoonLayer = 7 };
// The body rebuilt as its own 64 x 64 sphere of that radius (scene units), or as an instance
// of the sphere master 20001 at its size, textured plainly or through its loaded effects.
void SetupBodyObject(int object, int row, int role, float radius);
void InstanceBodyObject(int object, int row, int role);
// Whether the body is drawn through its effects: with both shader switches on; with one, when
// it takes no effect of the other kind.
bool BodyTakesEffects(int row, int role);
// A Solar-System body's surface map at full or low resolution (roles 1, 5 and 6), with the
// detail maps its loaded effects sample.
void LoadBodySurfaceMap(int object, int row, int role);
void LoadBodySurfaceMapLow(int object, int row, int role);
// The normal, night, specular and cloud maps of an inner planet (rows below 125); full is 1
// from the full-resolution loader.
void LoadPlanetDetailMaps(int row, int n, int full);
// Stage-0 maps and effects of an atmosphere body and its ground sphere.
void BindPlanetAtmosphereMaps(int n, int row);
void BindMoonAtmosphereMaps(int n, int row);
// The relief maps of a planet and of a moon (its ordinal among its planet's moons, from 1).
void LoadPlanetNormalMap(int row, int n, int full);
void LoadMoonDetailMaps(int row, int n, int ordinal, int full);
// Every body of the star's system rebuilt for the level-of-detail switches, and in the Solar
// System its maps reloaded at the resolution they ask for.
void ReloadPlanetObjects(int star);

// ---- Relief effects ----
// One body's normal map and relief effect loaded and attached ("GGbump04c.fx"; for moon row 3
// with night lights "GGbump04-nightlights_V13.fx" with its illumination ramp and night map).
void LoadPlanetRelief(int row, int n);
void LoadMoonRelief(int moonRow, int n, int ordinal);
// The loaded maps and effect attached again to a rebuilt body; nothing is loaded.
void ApplyPlanetReliefEffect(int n, int row);
void ApplyMoonReliefEffect(int n, int moonRow, int ordinal);
// Every frame: the effect's light direction, from the entered system's star towards the body.
void UpdatePlanetReliefLight(int row, int n);
void UpdateMoonReliefLight(int moonRow, int n);
// The body's normal map and effect freed, its object back to the built-in shader.
void RemovePlanetRelief(int n, int row);
void RemoveMoonRelief(int n, int ordinal, int moonRow);
// Every relief body of the entered system; the removal rebuilds the body objects first.
void LoadSystemReliefEffects();
void RemoveSystemReliefEffects();

// ---- The atmosphere effects attached again to a rebuilt body ----
void ApplyPlanetAtmosphereEffect(int n, int row);
// Venus, the Earth and Mars (the Sun's rows below 125).
void ApplyInnerPlanetAtmosphereEffect(int n, int row);
void ApplyMoonAtmosphereEffect(int n, int moonRow);

// ---- Per-frame atmosphere constants of a body ("slot" its ordinal in its system; the
// scaled forms for a body shown at a size percent) ----
void UpdatePlanetAtmosphere(int n, int row);
void UpdatePlanetAtmosphereScaled(int row, int slot, float percent);
// Venus, the Earth and Mars (rows 122 to 124), with the light of their relief effect.
void UpdateInnerPlanetAtmosphere(int row, int slot);
void UpdateInnerPlanetAtmosphereScaled(int row, int slot, float percent);
void UpdateMoonAtmosphere(int moonRow, int slot);
void UpdateMoonAtmosphereScaled(int moonRow, int slot, float percent);
// ---- Services the near-star objects call ----
void RemoveSmokeCloud();
// The particle stream between the stars of moon rows `source` and `partner`, numbered by
// the host planet row + 1: made, moved a frame, removed. No stream is drawn (see
// body_particles.cpp); the calls keep their places.
void LoadBodyParticles(int host, int source, int partner);
void UpdateBodyParticles(int host, int source, int partner);
void RemoveBodyParticles(int source, int host);
void RemoveStarParticles();
// The scene's ambient light at a level, as ApplyAmbientLight (a flash of the galactic centre).
void SetAmbientLevel(int level);
// The rogue star's particle cloud: built after its spawn, stepped each frame, one particle's
// orbit step; its surface's oscillation by an amplitude.
void LoadStarParticles();
void UpdateStarParticles();
void StepStarParticle(int particle);
void OscillateStarSurface(float amplitude, int object, float radius);
// The smoke cloud of planet row 110 (star 6450).
void LoadSmokeCloud();

// ---- Eclipse shadows ----
// ShadowsOn stays 0 (the settings file's record 4 always reads "sode"), so no caster is ever
// made: these keep the callers' places and what they last asked of each caster
// (ShadowCasterPositions, ShadowCasterShown, RingShadowSetsShown) and draw nothing. "slot" 0
// is the body, 1 to 4 its moons, -1 and -2 the two ring shadows.
void LoadBodyShadow(int slot);
void PlaceBodyShadow(int row, int unused, int slot, float x, float y, float z, int kind);
void ScaleBodyShadow(int kind, int row, int slot);
void HideBodyShadow(int slot);

// Every global of effects/state.h back to its first value (tests call it between cases).
void ResetEffectsState();

// The ring effect of the slot for the ring at that position (per frame).
void UpdateRingEffect(int row, int slot, float x, float y, float z);
// The ring effect 4000 + slot of a ringed moon at that position (sets RingEffectNumber), lit by
// the moon's planet row and the next row as its second light.
void UpdateRingEffectForMoon(int slot, int moonRow, double x, double y, double z);
// The smoke cloud round planet row 110 moved along with it (per frame).
void UpdateSmokeCloud();
// One sprite's frame: its clock stepped back, its orbit point (in the shown star's system
// frame, relative to the star) from row 110's elements with the sprite's own distance.
void AdvanceSmokeParticle(int sprite);
void SolveSmokeParticleOrbit(int sprite, double& x, double& y, double& z);
void LoadSmokeParticleElements(int sprite);
