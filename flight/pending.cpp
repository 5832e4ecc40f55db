// Flight services, filled when flight and the asteroids game are built.
#include "flight/flight.h"
#include "spaceship/spaceship.h"

void DrawNavigationLines() {}  // filled when flight is built
void LayoutShipHud() {}  // filled when the head-up display is built
// Until the head-up display is built it still refreshes the ship's target every update, as
// its draw does, so the automatic pilot steers by where the target is now.
void DrawShipHud() { UpdateShipTargetData(); }  // filled when the head-up display is built
// The box under a panel block is the head-up display's.
void DrawHudPanelBox(int, int, int, int) {}  // filled when the head-up display is built
void UpdateLasers() {}  // filled when the weapons are built
void TestAsteroidCollisions() {}  // filled when the asteroids game is built
void ShowStageEnd() {}  // filled when the asteroids game is built
