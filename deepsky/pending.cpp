// Deep-sky services, filled when the deep-sky objects are built.
#include "deepsky/deepsky.h"

void LoadGalaxies() {}  // filled when the deep-sky objects are built
void HideAllGalaxies() {}  // filled when the deep-sky objects are built
void UpdateGalaxies() {}  // filled when the deep-sky objects are built
void FillGalaxyNames() {}  // filled when the deep-sky objects are built
void SplitGalaxyNames() {}  // filled when the deep-sky objects are built
void PlaceGalaxiesInScene() {}  // filled when the deep-sky objects are built
void DeleteGalaxyObjects() {}  // filled when the deep-sky objects are built
void BuildMilkyWaySideView() {}  // filled when the galaxies are built
void RemoveMilkyWaySideView() {}  // filled when the galaxies are built
