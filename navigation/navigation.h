// Navigation and commands.
#pragma once
#include <cstddef>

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
// The free camera's pieces the ship's free camera shares. The mouse turns the goals when
// MouseTurnsCamera allows (s degrees a count); the arrows, I, K and the arrow panels move the
// camera proxy (object 20006) by CameraOffsetDistance; the look keys turn the goals by s;
// the angles ease to the goals and the camera and its proxy turn by the change (a roll with
// the left button held, unless the menu bar shows and menuBarStopsRoll); the wheel zooms
// within 5 ... 64.5 degrees and the field of view drifts back to 55 after 3 s.
void FreeCameraMouseLook(float s);
void FreeCameraMoves();
void FreeCameraLookKeys(float s);
void TurnFreeCamera(bool menuBarStopsRoll);
void FreeCameraFieldOfView();
// The star form of the travel and orbit step, and the form of the other kinds.
void StepStarTravel();
void StepOrbitalCamera();
// Makes the saved target the target again and straightens the camera.
void RestoreSavedTarget();
// Spaceship mode: the selection becomes the ship's target instead of a camera travel, the
// camera free.
void HandSelectionToShip();

// ---- Message lines ----
// Each posts its line: the text, alpha 255, shown, a kind and FrameTime. The status line is
// also drawn once at once in the font slot given (none for 0), the notice always in slot 3
// at the row given, both in red and only while system messages are on.
void PostStatusMessage(const char* text, int kind, int drawSlot);
void PostNoticeMessage(const char* text, int kind, int row);
void PostTravelMessage(const char* text);
// The target's name, anchored at the view position given; emptied while it travels.
void PostTargetName(const char* text, int x, int y);
void ClearTargetName(int x, int y);
// The confirmation beep of a command given by key: sound 1 while the music is active, the
// beep is not already playing and the confirmation sound is on.
void PlayConfirmationSound();

// ---- Input and commands ----
// The input poll of every frame: keys, pointer, the click state, the date readout's click,
// then the command handler.
void PollInput();
// ClickMode, the button latches and ClickTransition from this poll's button states and the
// listener's release flags.
void UpdateClickState(bool leftDown, bool rightDown);
// The command handler of keyboard, mouse and menu input, and the per-frame fades and tips.
void HandleCommands();
// The pen and touch twin of the command handler.
void HandleTouchCommands();
// The double-click detectors the poll runs before it updates the click state.
void DetectLeftDoubleClick();
void DetectLeftDoublePress();
// One frame of the tour that is on.
void StepRandomTravel();
void StepSequentialTravel();
void StepAutoOrbit();
// Drops the travel under way and restarts it from the camera towards the target.
void StopTravel();
// The modal loop in which the pointer picks the next target: a left click on an object whose
// panel shows selects it and starts the travel; a right click or the red target button ends
// it without a change, as does a quit.
void SelectObjectWithMouse();
// One easing step of the field of view towards the wheel position (5 ... 64.5 degrees).
void SmoothCameraFov();
// The red target button (sprite 43 with image 19022), made when it does not exist.
void ShowTargetMarker();
// The hover pass of one picking pass: the object under the pointer (HoveredObjectNumber) and its
// information panel; true when a panel was drawn.
bool HoverPickableObjects(int x, int y);
// The pick boxes of one picking pass for the pointer (back-buffer pixels).
void DrawPickBoxes(int x, int y);
// Four lines around (x, y), half-width w and half-height h, colour 0 ... 255 and alpha.
void DrawPickBox(int w, int x, int y, int h, int r, int g, int b, int alpha);
// The pulsing box: shrinks from 10 pixels (the first from ObjectPickRadius) and starts again.
void DrawPulsingPickBox(int x, int y);
void SetArrivalDistance();

// ---- The date exchange file and the time speed's arrows ----
// config\fecha.sol from DateFileRecords: record 0 set from LanguageFlag, records 1 to 6 the
// caller's numbers (at most four characters each), each line ended by CR LF. False (reported)
// when the file cannot be written.
bool WriteDateFile(const char* path);
// The file's seven lines back into DateFileRecords. A missing or short file, a line over four
// characters or a value that is no number of its field's range leaves the records as written.
void ReadDateFile(const char* path);
// TimeSpeedArrows from the tenths of TimeSpeed: one to four ">" (or "<" below 0).
void BuildTimeSpeedArrows();
// The speed as the date readout's value: the whole step, or Normal at mode 11 or 0, after the
// arrows of its tenths when it has them.
void ComposeTimeSpeedValue(char* text, size_t size);
// The speed as the time commands and the slider announce it: "Time Speed: Normal" at the
// normal rate, else "Time Speed: " and the value. LastTimeModeShown becomes 11 for mode 11,
// else 0.
void ComposeTimeSpeedMessage(char* text, size_t size);

// ---- Services the settings pass calls ----
void SelectNextObject();
void SelectPreviousObject();
// The first object of the next family, skipping switched-off families.
void SelectNextObjectType();
// Each rebuilds its family's selection masks from the selector's files, counts and reports
// the marked objects and writes the list positions; a missing criteria file changes nothing.
void ImportSelectedStars();
void ImportSelectedNebulae();
void ImportSelectedClusters();
void ImportSelectedGalaxies();
// "Advance by selected objects ON" (the stars form when no deep-sky family is shown), unless
// system messages are off.
void AnnounceAdvanceOn();
// The family's part of SelectionChoices from its criteria file and, as it asks, the chosen
// name and constellation; false when the criteria file cannot be read.
bool ReadStarChoices(const char* path);
bool ReadNebulaChoices(const char* path);
bool ReadClusterChoices(const char* path);
bool ReadGalaxyChoices(const char* path);
// The orbital camera sets off for the family's first marked object.
void TravelToFirstMarkedStar();
void TravelToFirstMarkedNebula();
void TravelToFirstMarkedCluster();
void TravelToFirstMarkedGalaxy();

// Every global of navigation/state.h back to its first value (tests call it between cases).
void ResetNavigationState();
