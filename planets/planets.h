// Planetary systems: loaders and the per-frame system update.
#pragma once

void LoadPlanets();
void LoadSolarSystem();
// Per-frame update of the system of the star at ItemCursor.
void UpdatePlanetarySystem();
void DrawPlanetAsPoint(int row, int ordinal);
void DrawMoonAsPoint(int row, int ordinal);
// One complete update of the scene without presenting it.
void UpdateSceneFrame();
