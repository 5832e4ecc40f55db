// Navigation services, filled when navigation and commands are built.
#include "navigation/navigation.h"

void UpdateCamera() {}  // filled when navigation is built
void PollInput() {}  // filled when navigation is built
void SelectObjectWithMouse() {}  // filled when navigation is built
void SetArrivalDistance() {}  // filled when navigation is built
void SelectNextObject() {}  // filled when navigation is built
void SelectPreviousObject() {}  // filled when navigation is built
void SelectNextObjectType() {}  // filled when navigation is built
void ImportSelectedStars() {}  // filled when the selection import is built
void ImportSelectedNebulae() {}  // filled when the selection import is built
void ImportSelectedClusters() {}  // filled when the selection import is built
void ImportSelectedGalaxies() {}  // filled when the selection import is built
