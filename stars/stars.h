// Stars: the star field, near stars and their effects.
#include "core/services/resource_plan.h"
#pragma once
#include <cstdint>

void LoadStarTextures();
void AttractStarWind2();
void AttractStarWind3();
void AttractCompanionWind2(int row);
void AttractCompanionWind3(int row);
void AttractMoonCompanionWind2(int row);
void AttractMoonCompanionWind3(int row);
void UpdateInfallingStar(int object);
void AnimateStarCorona();
void FadeStarCorona();
void AnimateCompanionCorona(int row);
void FadeCompanionCorona(int row);
void AnimateMoonCompanionCorona(int row);
void FadeMoonCompanionCorona(int row);
void RelaxBrightnessCompensation();
void UpdateBrightnessCompensation();

// ---- Services the settings pass calls ----
void LoadSunShader();
// The star textures with or without the flare.
void UseFlareStarTextures();
void UsePlainStarTextures();
void FreeStarGlow(int star);
void HideCloseStarEffects();
void HideCloseStarModels();
// The corona of EnteredSystemStar on its own numbers.
void LoadStarCorona();
void DeleteStarCorona();
// The same for EnteredSystemStar at member slot m of the shown multiple star (-1: its own).
void LoadMemberCorona(int slot);
void AnimateMemberCorona(int slot);
void FadeMemberCorona(int slot);
void DeleteMemberCorona(int slot);
// The object of corona layer k (1 .. 5) of a star at a member slot (-1: the star's own).
int CoronaLayerObject(int star, int slot, int layer);
// The corona of a stellar body in a planet row or a moon row.
void LoadCompanionCorona(int row);
void LoadMoonCompanionCorona(int row);
void AnimateCompanionCorona(int row);
void FadeCompanionCorona(int row);
void DeleteCompanionCorona(int row);
void AnimateMoonCompanionCorona(int row);
void FadeMoonCompanionCorona(int row);
void DeleteMoonCompanionCorona(int row);
// The eased change of the corona level, the tail of every animate and fade operation.
void FinishCoronaLevelChange();
void DeleteAllStellarWind();
// ---- Star field ----
// The per-frame pass over the whole catalogue: projection, points plotted into the marker
// overlay, labels, halos, near-star objects, nearest and brightest star, the star sound.
// The catalogue positions must be relative to the camera of the frame.
void UpdateStarField();
// StarScreenX / StarScreenY of the stars that mouse picking may hit, -1 for the others.
void ProjectStars();

// ---- Entering and leaving a star's system ----
// Magnifies the scene by the system scale of the star at ItemCursor.
void EnterStarSystem();
// The ship trails restart at the ship's place for the event: a ship load refills the Sun's and
// the entered star's trail (the Sun's outside systems), an entry the new star's, an exit the
// Sun's; the body trail is emptied except on exit.
enum class TrailReset { kShipLoaded, kSystemEntered, kSystemLeft };
void ResetShipTrails(TrailReset event);
// Back to SceneScale 1.0.
void LeaveStarSystem();
// CompanionList of the multiple star whose first member in range is at ItemCursor.
void SortCompanionStars();

// ---- Apparent magnitudes and brightest objects ----
// Apparent magnitude from an absolute magnitude and a squared camera distance in scene units
// (SceneScale scene units per AU).
double ApparentMagnitude(double absoluteMagnitude, double distanceSq, double sceneScale);
// Screen data, magnitudes and BrightestObject of every star and of the entered system's
// bodies, for the star field while brightness compensation is on.
void FindBrightestObject();
// BrightList and BrightRanked: the ten brightest stars, bodies, clusters and galaxies.
void RankBrightestStars();
// Entries k ... 8 move one place down (entry 9 is dropped) and the entry is written at k.
void InsertBrightStar(int position, float magnitude, int32_t index, int32_t kind);

// The catalogue star standing as a body of its own multiple system (kind 100): its object
// placed at the planet row's or the moon row's scene position.
void PlaceCompanionStar(int row);
void PlaceMoonCompanionStar(int moonRow);

// ---- Services of the near-star objects, halos and variable stars (ItemCursor = the star) ----
// The near star on screen: its objects made, placed and animated; its system may be entered.
void UpdateNearStar();
// The same for a star in range behind the camera or outside the view, whose objects exist.
void UpdateNearStarOffScreen();
// The star has left its object range: its objects (and its planetary system's) are deleted.
void TearDownStarObjects();
void ApplyVariableToMagnitude();
// StarWorkColour brightened by the variable star's phase.
void ApplyVariableToColour();
void AssignStarHalo();

// ---- Close-star objects and effects (ItemCursor = the star) ----
// The close star's shell, flares, particles and shader, every frame in range.
void ApproachStar();
// A further member of the shown multiple star: its shell and its own flare set.
void UpdateMemberStarFlares();
// The shell billboard 169133 + 3 x star, made, textured and scaled.
void BuildStarShell();
// The close star's per-frame update: shell, lights, flames, particles, glare and flares.
void UpdateCloseStar();
// The particle sets 2, 3, 4 and the flames remade for the star.
void SetupCloseStarParticles();
// Places the object at the point of the screen pixel at that depth, pointing at the camera,
// and keeps the point in ScreenPointPosition.
void PlaceAtScreenPoint(int object, int x, int y, float depth);
// The entered star's sphere hidden below 3 pixels and shown again from 3.
void ToggleFarStarObject();
// Start-up loaders of the shared effect objects and the two shell masters.
void LoadStarEffects();
void LoadSunRing();
// The lava surface shader and the star colour effect into the number when missing.
void LoadLavaEffect(int effect);
void LoadStarEffect(int effect);
// The lava shader's colours from a star colour (0 ... 255 each) and its equator darkening.
void SetStarShaderColours(int effect, int red, int green, int blue, float darkeningOn, float oblateness);
// "colour" of effect 5000 + star.
void SetDistantStarColour(int star);
// The star surface breathing: the object's mesh moved by the sphere master's tables, or by
// those of the close-up model 20Aa (mesh in limb 1).
void OscillateStarMesh(int object, float radius, float referenceRadius);
// The same with an amplitude added to the star's own (the rogue star's wobble).
void OscillateStarMeshBy(int object, float radius, float referenceRadius, float extraAmplitude);
// Every vertex of the shared sphere mesh back at its rest position.
void RestStarMesh(int object);
void OscillateStarModelMesh(int object, float radius, float referenceRadius);

// ---- Halos and glows ----
// Scales the star's billboard by its glow strength and sizes its three glow sprites.
void UpdateStarGlow(int object);
// A body's three glow sprites by GlowStrength (table 1 planet row, 2 moon row).
void UpdateBodyGlow(int row, int k, int table);
// The glow of a stellar body in a planet row or a moon row, scaling its billboard.
void UpdateCompanionGlow(int row, int object);
void UpdateMoonCompanionGlow(int row, int object);
void DeleteCompanionGlow(int row);
void DeleteMoonCompanionGlow(int row);
// Size, spin and jets of a near variable star.
void AnimateVariableStar();
void UpdateGalacticCentre();
void RemoveInfallingStar(int object);
// The galactic centre's rogue star made, its flare grown, the black hole's jets, and the
// spaceship lit by the flare or the jets.
void SpawnInfallingStar(int object);
void GrowAccretionFlare();
void UpdateBlackHoleJets();
void GalacticShipLighting();
// The near star's three stellar-wind pools: started for a star (Init) or for the star at
// ItemCursor (Reset), moved a pass, pool 3 hidden, deleted.
void InitStarWind1(int star);
void InitStarWind2(int star);
void InitStarWind3(int star);
void ResetStarWind1();
void ResetStarWind2();
void ResetStarWind3();
void MoveStarWind1();
void MoveStarWind2();
void MoveStarWind3();
void HideStarWind3();
void DeleteStarWind1();
void DeleteStarWind2();
void DeleteStarWind3();
// (Re)starts one particle of a pool for the star: the moves and the gravity on the wind
// respawn through these.
void SpawnStarWind1(int star, int slot);
void SpawnStarWind2(int star, int slot);
void SpawnStarWind3(int star, int slot);
// The wind pools of a stellar body of the entered system, in a planet row (CompanionWind)
// or a moon row (MoonCompanionWind): started, one particle (re)started, moved a pass,
// deleted, pool 3 hidden. The body's companion number (1 .. 10) keeps and numbers them.
void InitCompanionWind1(int row);
void InitCompanionWind2(int row);
void InitCompanionWind3(int row);
void SpawnCompanionWind1(int slot, int row);
void SpawnCompanionWind2(int slot, int row);
void SpawnCompanionWind3(int slot, int row);
void MoveCompanionWind1(int row);
void MoveCompanionWind2(int row);
void MoveCompanionWind3(int row);
void DeleteCompanionWind1(int row);
void DeleteCompanionWind2(int row);
void DeleteCompanionWind3(int row);
void HideCompanionWind3(int row);
void InitMoonCompanionWind1(int row);
void InitMoonCompanionWind2(int row);
void InitMoonCompanionWind3(int row);
void SpawnMoonCompanionWind1(int slot, int row);
void SpawnMoonCompanionWind2(int slot, int row);
void SpawnMoonCompanionWind3(int slot, int row);
void MoveMoonCompanionWind1(int row);
void MoveMoonCompanionWind2(int row);
void MoveMoonCompanionWind3(int row);
void DeleteMoonCompanionWind1(int row);
void DeleteMoonCompanionWind2(int row);
void DeleteMoonCompanionWind3(int row);
void HideMoonCompanionWind3(int row);
// The wind halves of a stellar body's update, creation and removal (table 1 a planet row,
// any other a moon row); a white dwarf blows none. Per frame while the solar particles are
// on: above 20 pixels pools 1 and 2 are started once and moved, and with the companion
// particles pool 3 runs while its reach lies between 0.9 and r + 10; at 20 pixels or less the
// loaded pools are deleted.
void UpdateCompanionWind(int row, int table);
// The body's object was made: its pools start afresh, pool 3 counts as shown and its reach
// is drawn, 11 + 0.002 r + Random(trunc(r)).
void PrepareCompanionWind(int row, int table);
// The body is removed: its loaded pools are deleted.
void RemoveCompanionWind(int row, int table);
// The glow sprites of a planet row (table 1) or a moon row (table 2).
void DeleteBodyGlow(int row, int k, int table);

// The star's shell object.
inline int StarShellObject(int star) { return StarShellObjects.Number(star); }

// Every global of stars/state.h back to its first value (tests call it between cases).
void ResetStarsState();
