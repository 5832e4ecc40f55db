// The target and camera commands of the key map, and the conditions they are looked at under.
#pragma once

bool NextOrPreviousLookedAt();  // the orbital camera, or the ship with a pending request
void NextObject(bool byKey);
void PreviousObject(bool byKey);
// The pointer's step: the held button while the mouse steers the camera; in the touch
// handler's pass a double tap near the right (left) edge of the view's upper three quarters.
void NextObjectByPointer(bool byKey);
void PreviousObjectByPointer(bool byKey);
void NextObjectRequested(bool byKey);
void PreviousObjectRequested(bool byKey);
bool Orbiting();  // the orbital camera has reached its target
void KeepShortcutKeysForArrival(bool byKey);
bool ShortcutWaiting();  // a distance shortcut waits for the camera to orbit its target
void CloserLarge(bool byKey);
void CloserMedium(bool byKey);
void CloserSmall(bool byKey);
void FurtherSmall(bool byKey);
void FurtherMedium(bool byKey);
void FurtherLarge(bool byKey);
void OrbitSun(bool byKey);
bool LeftControlAlone();
// Left Control alone, and the touch handler's pass not under pen or touch input.
bool NextTypeAllowed();
void NextTypeOfObject(bool byKey);
bool NotInSpaceship();
void CameraOrMouseControl(bool byKey);
void RandomTravel(bool byKey);
void AutoAdvance(bool byKey);
void AutoOrbit(bool byKey);
void AutomaticFov(bool byKey);
