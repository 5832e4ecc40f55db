// Navigation and commands.
#pragma once

// ---- Camera step of the frame loop ----
// The camera switches, the free camera, the orbital camera's placement and the world shift.
void UpdateCamera();
// Takes CameraStep - CameraStepStart (WorldShift) off every catalogue position of the
// floating origin; a zero shift does nothing.
void RebaseOrigin();
// The squared length of CatalogueOrigin, then the rebase request when the Sun is too far.
void FinishWorldShift();
// The length of one camera step eased towards the distance of what the camera approaches,
// and eased back towards 0.
void UpdateCameraOffset();
void DecayCameraOffset();
// The star form of the travel and orbit step, and the form of the other kinds.
void StepStarTravel();
void StepOrbitalCamera();
// Makes the saved target the target again and straightens the camera.
void RestoreSavedTarget();

// ---- Message lines ----
// Posts the text to the status line with a kind; drawNow also draws it once at once (red,
// font slot 3) unless system messages are off.
void PostStatusMessage(const char* text, int kind, bool drawNow);
void PostTravelMessage(const char* text);
// The confirmation beep of a command given by key: sound 1 while the music is active, the
// beep is not already playing and the confirmation sound is on.
void PlayConfirmationSound();

// ---- Input and commands ----
void PollInput();
void SelectObjectWithMouse();
void SetArrivalDistance();

// ---- Services the settings pass calls ----
void SelectNextObject();
void SelectPreviousObject();
// The first object of the next family, skipping switched-off families.
void SelectNextObjectType();
// Each rebuilds its family's selection masks from the selector's files.
void ImportSelectedStars();
void ImportSelectedNebulae();
void ImportSelectedClusters();
void ImportSelectedGalaxies();
