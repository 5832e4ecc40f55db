// An absolute rotation and three relative turns in one call, for objects that are set so
// every frame (the asteroids game's rocks).
#pragma once

namespace eng {

// RotateObject(ax, ay, az), then TurnObjectLeft(left), PitchObjectUp(up) and
// RollObjectLeft(roll): the same matrix and angles bit for bit, with the angles read back
// from the matrix once instead of after each turn.
void RotateThenTurnObject(int object, float ax, float ay, float az, float left, float up, float roll);

}  // namespace eng
