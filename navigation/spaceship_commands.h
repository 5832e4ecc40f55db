// The Spaceship Mode menu's requests and the mouse-camera key of spaceship mode.
#pragma once

inline constexpr int kRequestMouseCamera = 40287;

// The requests of the Spaceship Mode menu, in the menu's order, at the end of the request pass.
void RunSpaceshipRequests();
// The ship's material effects deleted and loaded for the current lighting and light count.
void ReloadShipMaterials();
// Middle button alone, Q or Mouse Controls Camera: the mouse steers the ship or the camera.
void ShipMouseCameraKey(bool byKey);
