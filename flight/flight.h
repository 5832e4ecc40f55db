// Flight and the asteroids game.
#pragma once

void DrawNavigationLines();
void RemoveAsteroidsGame();
