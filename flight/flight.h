// Flight and the asteroids game.
#pragma once
#include <cstdint>

// The navigation displays of spaceship mode, once a frame after the line flushes: which map
// each display shows, then one flush of the navigation line and point batches.
void DrawNavigationLines();
// The ship's red and the target's green mark of a map at display scale `scale` around C (the
// entered star's frame when preferSystem asks for it and the target allows), then its trail.
void DrawNavPositionMarks(bool preferSystem, float scale, float cx, float cy, float cz);
// The interstellar map's star points about the Sun: the label stars and bright stars within
// its reach, and every star within 100 light-years of the camera.
void DrawNavStarPoints(float scale, float cx, float cy, float cz);
// The nearest object's constellation figure with its labels, and every constellation
// boundary, in miniature at the main display.
void DrawNavConstellationFigure();
void DrawNavConstellationLabel(int star);
void DrawNavConstellationBounds();
// The close-range map at the main display: the entered star, the target's planet and moons,
// the game's rocks, the grid and the body trail about the ship; nothing with the ship at the
// nearest body's centre.
void DrawProximityMap(float scale);
// The entered system's map at a display of that scale about C: the orbit curves and points of
// the bodies within twice the scale's map units, the star, the game's rocks and a 10 AU grid;
// nothing outside a system or for a map unit of 0. The curve routines take the star from
// ItemCursor and place a curve at C + P / (k SceneScale).
void DrawSystemMap(float scale, float cx, float cy, float cz);
void DrawMapPlanetOrbits(int row, float k, float cx, float cy, float cz);
void DrawMapMoonOrbits(int row, float k, float cx, float cy, float cz);
// The Sun's planet rows 121 to 130 and moon rows 0 to 12.
void DrawMapSolarPlanetOrbits(int row, float k, float cx, float cy, float cz);
void DrawMapSolarMoonOrbits(int row, float k, float cx, float cy, float cz);
// The equatorial wire sphere of radius s about C (425 + 475 segments), with hour and degree
// labels in the navigator's view while the camera looks ahead; the labels beside ProjectedX,
// ProjectedY.
void DrawNavSphereGrid(float s, float cx, float cy, float cz);
void DrawNavGridHourLabel(int hour);
void DrawNavGridDegreeLabel(int degrees);
void RemoveAsteroidsGame();
// The asteroids game about the ship's target (its index and kind).
void StartAsteroidsGame(int index, int kind);
// A rock's object unlit and with no colour or material of its own, as every asteroid and
// fragment is dressed whole or bursting.
void SetRockUnlit(int object);
// The destroyed flags of the current system cleared and its bodies built again.
void RestoreDestroyedBodies();
// The arrow panels' hover tips (hints 4 and 5) in the current language: the ship's while
// spaceship mode is on and the mouse steers the ship, else the camera's.
void SetControlHelpTexts();
// Ship message n (0 to 211) on the status line at once in red, with the confirmation beep;
// the command handler fades it out. Any other number shows nothing.
void ShowShipMessage(int message);
// The first game controller, or the joystick option off without one.
void DetectJoystick();
// The ship and every part of it out of the picture and back (the anchors of the navigation
// displays stay hidden), and deleted with its effects and panel sprite.
void HideShip();
void ShowShip();
void DeleteShip();
// The head-up display's parts the current ship view must not show hidden, after ShowShip in
// the passes that render the ship.
void HideCockpitParts();
// The near-light-speed objects shown or hidden, and the atmospheric-entry strength and colour
// against the nearest body with its flames; nothing visible outside spaceship mode.
void UpdateShipSpeedEffects();
// The entry strength against the nearest object (0 no flames); colour set when it is a body
// whose bound the ship is inside; keep is given back for kinds without one.
float ShipEntryStrength(float keep, float colour[3]);
// The current selection becomes the ship's target (a body row outside its table gives the
// host star), the camera free, and the target's record follows.
void SetShipTargetToSelection();
// Counts the frames and publishes FramesPerSecond when a window of more than 999 ms closes;
// spaceship mode's frame counts through it too.
void CountFramesPerSecond();

// ---- The flight step's services ----
// An easing step count of the flight code divided by the step factor; one step while the
// factor is not above 0 (before the first step).
double ShipEaseSteps(double steps);
// DampShipRotation (also LimitShipThrust): the thruster pair opposing the hardest turn fires
// and that rate eases to rest; every thruster level within its limits, small rates settled
// under the automatic pilot, the thrusters' fuel charged. One member of the family per axis.
void DampShipRotation();
void DampRollByThrusters();
void DampPitchByThrusters();
void DampYawByThrusters();
// CutShipEngines (also StopEnginesNoFuel): the main engine and thrusters wound down one step,
// the pilot and stabilising off, the gyroscopic options back, "Fuel depleted".
void CutShipEngines();
// The drawn ship jolted along its own axes by fading random amplitudes of at most scale;
// asteroid hits within 1500 ms keep it going.
void ShakeShip(float scale);
// AdvanceShipDisplayOffset (also AdvanceShipDrawOffset): the drawn ship moves off along the
// velocity at its speed in model lengths; a ship at rest has no offset.
void AdvanceShipDisplayOffset();
// The pilot controls: the keys, the joystick and the mouse into this step's steering, the
// main engine lever, stabilising, the automatic pilot, the lasers' fire and the animation.
void SteerShipByKeyboard();
// The game controller's stick into this step's steering and its throttle into the lever.
void SteerShipByJoystick();
// The automatic pilot's rates and thruster levels turning the ship towards its target.
void StepAutopilot();
// The head-up display of the ship (its fade, cones, the seat's panel, markers and the ship's
// data label), refreshing the ship's target while it shows; and the lasers' beams.
void DrawShipHud();
void UpdateLasers();
// FlyFreeShipCamera: the free camera of spaceship mode turned, moved and zoomed by the mouse,
// the keys and the arrow panels, never beyond where the ship is a pixel high; the ship and
// the catalogue (in metres) move so that the camera stays at the origin.
void StepShipFreeCamera();
// The view keys 1 to 7, H, T and Y with their menu entries and the cinematic camera's
// requests: the seats, the hull cameras and the orbital view, the head-up display, what the
// views look at, and a view put straight. Run by the pilot controls in every flight step.
void HandleShipViewCommands();
// The cinematic camera's step: a view and an orbit chosen at random every 10 to 15 s, the
// orbit drifting and easing between 3 and 10 arrival distances.
void StepCinematicCamera();
// A once command of the flight step: true when it acts now (its key held or a request
// pending while the latch is clear); the request is then cleared and the latch set. The latch
// clears in the first step its key is up (a request may act in that step); a request waits
// while the key holds the latch.
bool ShipOnceCommand(int latch, bool keyHeld, uint8_t* request, uint8_t* otherRequest = nullptr);
// The asteroids game's step, its hits, whether an asteroid is left and the stage's end.
void UpdateAsteroidsGame();
// Asteroid DestroyTarget replaced by its fragments, shifted to the pieces' places and pushed
// apart (by the lasers, or by the blow when it crashed); nothing once it is broken.
void SplitAsteroid();
void TestAsteroidCollisions();
bool HasLiveAsteroids();
void ShowStageEnd();
// The remnants of destroyed bodies and the mesh explosions still running.
void UpdateBodyRemnants();
// One step of every running mesh explosion; true when none was running (the pending flag is
// then cleared).
bool UpdateMeshExplosions();
// The object rebuilt as loose triangles (deleted and made again under its number, image 1,
// culling off: the caller restores the rest) and a slot filled; -1 when no slot or memblock
// could be had, the object then untouched. floor: the world height below which vertices stop.
int PrepareMeshExplosion(int object, float floor);
// The prepared slot of the object set off: false when no slot has it; a running one is left.
bool StartMeshExplosion(int object, float speed, float baseX, float baseY, float baseZ);
bool IsMeshExploding(int object);
// Every slot of the object ended and its memblocks freed; the object itself is left.
void CancelMeshExplosion(int object);
void CancelAsteroidExplosions();
bool FreeExplosionSlot(int object);
// The slot to take once all have been used: a free one, else the one running longest (ended
// first), -1 when none has run a millisecond.
int ReclaimOldestExplosion();
// ---- Destruction of bodies ----
// Blows up DestroyTarget of DestroyTargetKind (1 planet row, 5 moon row, 20 asteroid, 21
// fragment) at that explosion speed: shattered, marked destroyed (its remnant starting) or
// broken; then the entered system and the asteroids game are updated once. A target already
// exploding ends the call at once.
void DestroyBody(float speed);
// The object deleted and built again under its number as a sphere of diameter 220, 24 x 24.
void ReplaceWithExplosionSphere(int object);
// That sphere sized as the body DestroyTarget of kind 1 (planet) or 5 (moon).
void ScaleExplosionSphere(int kind, int object);
// The re-made object of planet or moon DestroyTarget given its textures, stages, material
// and surface effects back.
void DressExplodingBody(int object, int kind);
// Every other loose fragment of a split asteroid pushed after fragment DestroyTarget blew up.
void PushLooseFragments();
// The test switch's target, destroyed once at the first flight step of spaceship mode.
void RunTestDestroy();
// One step of the remnant in that slot (the body's number + 1) of a planet (kind 1) or moon
// (kind 5) row: made at its first, growing, fading, ended.
void BuildBodyRemnant(int slot, int row, int kind);

// Lays the seat's panel out again while its camera looks straight ahead at a field of view
// of 55 outside the free view; the menu bar's show and hide call it in spaceship mode.
void LayoutShipHud();
// The navigator's panel (the navigation displays' centres, the nearest vector between the
// stars, the target, nearest-object and constellation blocks) and the scientific officer's
// (the nearest and Earth vectors, both information panels at full data, the distance to the
// Earth and the mission time), each drawn from the frame after its layout; and their layouts,
// stale while an anchor leaves the lower half of the view.
void DrawNavDisplayPanel();
void LayoutNavDisplayPanel();
void DrawShipTargetPanel();
void LayoutTargetPanel();

// Every global of flight/state.h back to its first value (tests call it between cases).
void ResetFlightState();
// The navigation maps' units (AU per display unit) for display scale s: the interstellar map
// (reference the Sun) and the entered star's system map (reference that star).
float NavInterstellarMapUnit(float s);
float NavSystemMapUnit(float s);
// The ship's trail of the current frame (the entered star's, else the Sun's) recorded on a
// flight-step frame and, unless recordOnly, queued red at C + point / (k SceneScale): k is the
// map unit (AU per display unit), scale the display's size; nothing when the step is not due
// or a small display is outside any system.
void DrawShipTrail(float k, float scale, float cx, float cy, float cz, bool recordOnly);
// The same for the trail against the nearest body; each point drawn where its body is now.
void DrawBodyTrail(float k, float scale, float cx, float cy, float cz);
