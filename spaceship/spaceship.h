// Spaceship mode.
#pragma once
#include <string>
#include <string_view>

// The hazes' scroll and strength for the step (every caller passes 0.01), and camera 1's picture.
void UpdateHeatHaze(float step);

// ---- The ship's files under User\Spaceships\ ----
// The current ship's definition into SpaceshipDefinition: the ship list, the current ship's
// name and the 28 files of its Data folder. A file that cannot be read keeps its fields; a
// ship name that is not one real folder inside User\Spaceships\ keeps the whole definition.
void ReadSpaceshipDefinition();
// The spaceship options (path "User\Spaceships\Spaceship_config.txt"), written whole from
// SpaceshipOptions; a missing file or a failed write keeps the options in memory, reported.
void ReadSpaceshipConfig(const char* path);
void WriteSpaceshipConfig();
// The joystick choices (path "User\Spaceships\Joystick_config.txt").
void ReadJoystickConfig(const char* path);

// What a ship file names: a 3D model, a picture (limb maps, colour ramps) or a sound.
enum class ShipFileKind { kModel, kPicture, kSound };
// The file a ship file names (relative to the working folder), as its real path: taken only
// when it resolves (after "..", links and case) to a regular file inside the current ship's
// folder and both names have an extension of its kind; otherwise empty, each refusal logged
// once. An empty name gives empty without a word.
std::string ResolveShipPath(std::string_view named, ShipFileKind kind);
// Where the ship's model comes from: packed model n (1 to 9), the member "dat0001\Spaceship<n>.dbo"
// of the pack "dat0001\dat<13057 + n>.orv"; any other number, the ship's own file
// (ShipObjectPath through the resolver; empty when it is refused).
struct ShipModelSource {
  int packedModel;   // 1 to 9, or 0 for the own file
  std::string pack;  // the pack and its member, for a packed model
  std::string member;
  std::string file;  // the own file
};
ShipModelSource ResolveShipModel();
// ---- The ship that flies: object 550000 ----
// Builds the ship of the current definition (unless it exists), derives its physics, places
// it before the camera and resets the flight state, under the loading box.
void LoadSpaceship();
// SetShipCameraFov: the ship's field of view back to 55 degrees, with matrices 3 to 5 read
// again when it changed.
void SetShipFieldOfView();
// ShipSizeX/Y, ShipSize, the camera distances and the thrust and turning factors.
void ComputeShipPhysics();
// The laser beams 550346 + i with their texture and effects.
void LoadLaser();
// Limbs hidden while smaller than a pixel on the screen and shown again; cockpit and
// translucent limbs always stay.
void UpdateShipLimbDetail();
void ShowAllShipLimbs();
// The limb maps of the three kinds and the ship's materials and ramps, on object 550000.
enum class ShipMapKind { kTexture, kNormal, kLight };
// Sets limb k's number of that kind to its default, or to that of another limb naming the
// same file with its image loaded; true when it shares.
bool FindSharedLimbImage(ShipMapKind kind, int k);
void LoadShipLimbTextures();
void LoadShipLimbNormalMaps();
void LoadShipLimbLightMaps();
void LoadShipMaterials();
// The shattered ship, rebuilt as one limb (0), in the look of the model's largest limb: its
// maps and material, so that its triangles draw as the hull did.
void DressShatteredShip();
// Built with the engine flames, the position lights and the gauges' placing.
void LoadEngineFlames();
void BuildPositionLights();
void PlaceCockpitGauges();
// The current spaceship's engine sound file as sound 32.
void LoadShipEngineSound();
// The per-frame driver of spaceship mode, run by the camera step instead of the free camera:
// the frame count, then at most one flight step and ship update a frame.
void RunSpaceshipFrame();
// The frame's camera of the mode: the orbit, on-board or free view, the catalogue flowing past
// the ship and the field of view.
void RunShipCamera();
// One flight step: the steering turned into rates and thruster levels, the ship turned.
void StepSpaceshipFlight();
// ShipTimeFactor from the clock's last day step: simulated seconds per real second while the
// clock runs faster than normal, else 0.
void ComputeShipTimeFactor();
// One heat-haze object set up, with camera 1 and the shared pictures the first time: kind 1 a
// ship's exhaust or entry shell, kind 0 the star pair object and object + 1 drawn with effect
// 63221 + variant (0 the close star, k its stellar body k). ClearBodyHeatHaze: the companions'
// hazes at Alpha 0.
void LoadHeatHaze(int object, int kind, int variant);
// A haze object drawn late, unlit, two-sided and without depth writes, with its effect.
void DressHazeObject(int object, int effect);
void ClearBodyHeatHaze();
// A haze object is shown, on the screen and at an Alpha above 0: only then camera 1 renders.
bool HeatHazeInView();

// Every global of spaceship/state.h back to its first value (tests call it between cases).
void ResetSpaceshipState();
// Spaceship mode entered from the observatory and left again (the callers test
// SpaceshipModeActive).
void StartSpaceshipMode();
void StopSpaceshipMode();
// The engine sound's pitch and volume for the ship's thrust.
void UpdateEngineSound();
// The ship's target for the current selection: a star or deep-sky index, a planet row (the
// galactic centre's planet in its system) or a moon row; a body row outside its table gives
// the host star.
struct ShipTargetChoice {
  int kind, index;
};
ShipTargetChoice ShipTargetOfSelection();
// ShipTarget from ShipTargetKind and ShipTargetIndex; an index outside its table changes nothing.
void UpdateShipTargetData();
// The nearest object's readouts and the ship's contact with it.
void UpdateShipTargetInfo();
// One step of the ship: gravity and the engines into the velocity within the speed limits, the
// ship measured, followed by the free camera, placed for the view, its fuel burnt and scooped.
void UpdateSpaceship();
// The ship's lights for this frame, its engine flames and its position lights.
void UpdateShipLighting();
void AnimateEngineFlames();
void AnimatePositionLights();
// The near-light-speed glow sphere 550331 and flame halo 550332, and the speed shells of kind 0
// (light speed) or 1 (atmospheric entry, with the entry shells and, with the heat haze on, the
// entry's haze shell); each object is made on first use.
void UpdateLightSpeedGlow();
void UpdateLightSpeedHalo();
void UpdateShipSpeedFlames(int kind);
// The crash of the ship into a body or by an asteroid, ending the mode.
void RunShipCrash();
// The cameras that draw the object (bit n = camera n): 1 and the mask set when it exists, else 0.
int SetObjectCameraMask(int object, int mask);
// The speed fade of the near-light-speed effects at v km/s: 0 up to 100000 km/s, about 0.6664
// from the speed of light on.
float SpeedOfLightFade(double v);
