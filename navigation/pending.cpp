// Navigation services, filled when navigation and commands are built.
#include "navigation/navigation.h"

void StepStarTravel() {}  // filled when the travel to the target is built
void StepOrbitalCamera() {}  // filled when the travel to the target is built
void RestoreSavedTarget() {}  // filled when the target stepping is built
void PollInput() {}  // filled when the input poll is built
void SelectObjectWithMouse() {}  // filled when mouse picking is built
void SetArrivalDistance() {}  // filled when the arrival distance is built
void SelectNextObject() {}  // filled when the target stepping is built
void SelectPreviousObject() {}  // filled when the target stepping is built
void SelectNextObjectType() {}  // filled when the target stepping is built
void ImportSelectedStars() {}  // filled when the selection import is built
void ImportSelectedNebulae() {}  // filled when the selection import is built
void ImportSelectedClusters() {}  // filled when the selection import is built
void ImportSelectedGalaxies() {}  // filled when the selection import is built
