// Navigation services, filled when navigation and commands are built.
#include "navigation/navigation.h"

void UpdateCamera() {}  // filled when navigation is built
void PollInput() {}  // filled when navigation is built
void SelectObjectWithMouse() {}  // filled when navigation is built
void SetArrivalDistance() {}  // filled when navigation is built
