// Planetary-system services, filled when planetary systems are built.
#include "planets/planets.h"


void HandleSystemKeys() {}  // filled when the keys of other systems are built
void ClearSystemKeyLatches() {}  // filled when the keys of other systems are built
void UpdateSystemGallery() {}  // filled when the System gallery is built
void UpdateSpecialObjects() {}  // filled when the comet's update is built
void HandleSolarSystemKeys() {}  // filled when the Solar System's keys are built
