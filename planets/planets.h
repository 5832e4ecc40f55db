// Planetary systems: loaders and the per-frame system update.
#pragma once

void LoadPlanets();
void LoadSolarSystem();
// Steps of LoadPlanets: the sphere master 20001 and the Venus shell 30001, the
// screen-colour quad, the lightning, glow and ring images with the Sun's halos, and the
// vertex tables of the body meshes.
void LoadBodyMasters();
void LoadScreenQuad();
void LoadPlanetImages();
void AnalyseBodyMeshes();
// Per-frame update of the system of the star at ItemCursor.
void UpdatePlanetarySystem();
void DrawPlanetAsPoint(int row, int ordinal);
void DrawMoonAsPoint(int row, int ordinal);
// One complete update of the scene without presenting it.
void UpdateSceneFrame();

// ---- Orbits and orbit planes (the star in ItemCursor) ----
// ElementSet from a planet or moon row.
void LoadPlanetElements(int row);
void LoadMoonElements(int row);
// The row's position at DayNumber in its star's system frame: PlanetPosX/Y/Z (relative to
// the star) or MoonPosX/Y/Z (relative to the planet), and its distance.
void SolvePlanetOrbit(int row);
void SolveMoonOrbit(int row);
// A position in the orbit frame of the star in ItemCursor turned into its system frame (left
// as it is when the frame has no usable axis).
void OrientSystemPosition(double& x, double& y, double& z);
void OrientPlanetPosition(int row);
void OrientMoonPosition(int row);
// The turn of the star's frame (SystemSpin), the orbit planes of its bodies and moons
// (BodyTiltAngles, MoonTiltAngles) and SystemOrientation. DayNumber and every
// perihelionDate are left as they were.
void ComputeOrbitPlanes();
// SortedPlanets for the star whose first body row is given.
void SortSystemPlanets(int firstRow);
// True when no body of the shown system covers the screen point for the asking object
// (kind 0 star, 1 planet-table body, 5 moon-table body) at that squared camera distance.
bool IsScreenPointClear(int kind, int index, float distanceSq, int x, int y);


// ---- Services the settings pass calls ----
// Hides or shows every body object of the entered system by its distance threshold.
void UpdateBodyVisibility();
// Every body of the star's system shown enlarged goes back to 100 percent.
void ResetEnlargedBodies(int star);
void LoadRingModels();
void BuildSystemRings();
void LoadSaturnRings();
void LoadUranusRings();
void LoadAsteroids();
void PlaceAsteroidBelt(int row);
// The names of the Sun's planets and moons and the planet and moon class names in the
// current language, as the planet loader fills them.
void FillSolarBodyNames();
// Every body row's and moon's name split at its parentheses.
void SplitBodyNames();
