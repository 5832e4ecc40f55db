// Stars: the star field, near stars and their effects.
#include "core/services/resource_plan.h"
#pragma once
#include <cstdint>

void LoadStarTextures();
void LoadStarEffects();
void LoadSunRing();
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
// The corona of EnteredSystemStar.
void LoadStarCorona();
void DeleteStarCorona();
// The corona of a stellar body in a planet row or a moon row.
void LoadCompanionCorona(int row);
void LoadMoonCompanionCorona(int row);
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
void AssignStarHalo();

// ---- Services of later star parts the near-star objects call (ItemCursor = the star) ----
// The close star's shell, flares, particles and shader, every frame in range.
void ApproachStar();
// The entered star's sphere hidden below 3 pixels and shown again from 3.
void ToggleFarStarObject();
// Size, spin and jets of a near variable star.
void AnimateVariableStar();
void UpdateGalacticCentre();
void RemoveInfallingStar(int object);
// The near star's three stellar-wind pools.
void DeleteStarWind1();
void DeleteStarWind2();
void DeleteStarWind3();
// The glow sprites of a planet row (table 1) or a moon row (table 2).
void DeleteBodyGlow(int row, int k, int table);

// The star's shell object.
inline int StarShellObject(int star) { return StarShellObjects.Number(star); }

// Every global of stars/state.h back to its first value (tests call it between cases).
void ResetStarsState();
