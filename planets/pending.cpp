// Planetary-system services, filled when planetary systems are built.
#include "planets/planets.h"

void LoadSolarSystem() {}  // filled when planetary systems are built
void UpdatePlanetarySystem() {}  // filled when planetary systems are built
void DrawPlanetAsPoint(int, int) {}  // filled when planetary systems are built
void DrawMoonAsPoint(int, int) {}  // filled when planetary systems are built
void UpdateSceneFrame() {}  // filled when planetary systems are built

void UpdateBodyVisibility() {}  // filled when planetary systems are built
void ResetEnlargedBodies(int) {}  // filled when planetary systems are built
void LoadRingModels() {}  // filled when planetary systems are built
void BuildSystemRings() {}  // filled when planetary systems are built
void LoadSaturnRings() {}  // filled when planetary systems are built
void LoadUranusRings() {}  // filled when planetary systems are built
void LoadAsteroids() {}  // filled when planetary systems are built
void PlaceAsteroidBelt(int) {}  // filled when planetary systems are built
void LoadBodyMasters() {}  // filled when the start-up body models are built
void LoadScreenQuad() {}  // filled when the screen-colour quad is built
void LoadPlanetImages() {}  // filled when the start-up body images are built
void AnalyseBodyMeshes() {}  // filled when the mesh vertex analysis is built
