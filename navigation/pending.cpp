// Navigation services, filled when navigation and commands are built.
#include "navigation/command_frame.h"
#include "navigation/navigation.h"

void RestoreSavedTarget() {}  // filled when the target stepping is built
void StepRandomTravel() {}  // filled when the tours are built
void StepSequentialTravel() {}  // filled when the tours are built
void StepAutoOrbit() {}  // filled when the tours are built
void HandleTouchCommands() {}  // filled when the touch command handler is built
void DetectLeftDoubleClick() {}  // filled when the double-click detection is built
void DetectLeftDoublePress() {}  // filled when the double-click detection is built
void SelectObjectWithMouse() {}  // filled when mouse picking is built
void SelectNextObject() {}  // filled when the target stepping is built
void SelectPreviousObject() {}  // filled when the target stepping is built
void SelectNextObjectType() {}  // filled when the target stepping is built
