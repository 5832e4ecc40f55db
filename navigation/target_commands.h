// The target and camera commands of the key map, and the conditions they are looked at under.
#pragma once

bool NextOrPreviousLookedAt();  // the orbital camera, or the ship with a pending request
bool ByMouse();                 // the same, while the mouse steers the camera
void NextObject(bool byKey);
void PreviousObject(bool byKey);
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
void NextTypeOfObject(bool byKey);
bool NotInSpaceship();
void CameraOrMouseControl(bool byKey);
void RandomTravel(bool byKey);
void AutoAdvance(bool byKey);
void AutoOrbit(bool byKey);
void AutomaticFov(bool byKey);
