// Planetary-system services, filled when planetary systems are built.
#include "planets/planets.h"

void LoadPlanets() {}  // filled when planetary systems are built
void LoadSolarSystem() {}  // filled when planetary systems are built
void UpdatePlanetarySystem() {}  // filled when planetary systems are built
void DrawPlanetAsPoint(int, int) {}  // filled when planetary systems are built
void DrawMoonAsPoint(int, int) {}  // filled when planetary systems are built
void UpdateSceneFrame() {}  // filled when planetary systems are built
bool IsScreenPointClear(int, int, float, int, int) { return true; }  // filled when planetary systems are built

void UpdateBodyVisibility() {}  // filled when planetary systems are built
void ResetEnlargedBodies(int) {}  // filled when planetary systems are built
void LoadRingModels() {}  // filled when planetary systems are built
void BuildSystemRings() {}  // filled when planetary systems are built
void LoadSaturnRings() {}  // filled when planetary systems are built
void LoadUranusRings() {}  // filled when planetary systems are built
void LoadAsteroids() {}  // filled when planetary systems are built
void PlaceAsteroidBelt(int) {}  // filled when planetary systems are built
void FillSolarBodyNames() {}  // filled when planetary systems are built
void SplitBodyNames() {}  // filled when planetary systems are built
