// Planetary-system services, filled when planetary systems are built.
#include "planets/planets.h"

void UpdatePlanetarySystem() {}  // filled when planetary systems are built
void DrawPlanetAsPoint(int, int) {}  // filled when planetary systems are built
void DrawMoonAsPoint(int, int) {}  // filled when planetary systems are built
void UpdateSceneFrame() {}  // filled when planetary systems are built

void UpdateBodyVisibility() {}  // filled when planetary systems are built
void BuildSystemRings() {}  // filled when planetary systems are built
void PlaceAsteroidBelt(int) {}  // filled when planetary systems are built
void LoadScreenQuad() {}  // filled when the screen-colour quad is built
void AnalyseBodyMeshes() {}  // filled when the mesh vertex analysis is built
void RegularizeRingMesh(int) {}  // filled when ring regularising is built (the builder's rings are exact)
void RemoveStarBody(int, int, int) {}  // filled when planetary systems are built
void RemovePlanetObjects(int) {}  // filled when planetary systems are built
void CreateGlowSprites(int, int) {}  // filled when planetary systems are built
void RemoveGlowSprites(int, int) {}  // filled when planetary systems are built
