// The world shift shared by the camera step, the travel stop and the floating origin.
#pragma once
#include "core/services/shared_types.h"

// Takes d off every star (but keptStar, -1 none), the shown deep-sky families, CatalogueOrigin
// and the belt close-up.
void ShiftWorld(const Vector3d& d, int keptStar);
// WorldShift = CameraStep - CameraStepStart; false when it is the zero vector.
bool TakeWorldShift();
// The camera proxy (made again when missing: a hidden wireframe triangle) takes the camera's
// orientation.
void ResetCameraProxy();
