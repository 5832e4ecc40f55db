// The ship's lighting, its shading by the bodies around it and the targets projected into its
// own view, with the state they keep between frames.
#pragma once
#include <cstdint>

#include "core/services/resource_plan.h"

// A list entry this faint or fainter is empty (the ranking writes 99.9).
inline constexpr double kNoLightMagnitude = 99;
// The material effects take at most eight lights.
inline constexpr int kMaxShipLights = 8;
// Above this speed (km/s) the near-light-speed shells show.
inline constexpr double kLightSpeedEffectSpeed = 100000;

// ---- State ----
// The intensity factor of the last coloured light.
inline float ShipLightIntensity = 0;
// The atmospheric entry's flames run this frame (the near-light-speed effect's flag, the
// entry's strength and colour are spaceship/state.h's).
inline uint8_t EntryEffectShown = 0;
// The out-and-back animation's half: 1 going out, 2 coming back.
inline int32_t ShipAnimPhase = 1;
// The further lights' smoothed reference magnitude.
inline float ShipReferenceMagnitude = 7.5f;
// Each light's colour (0 to 1) as last set, lights 1 to 8: a nebula source keeps it.
inline float ShipLastLightColour[kMaxShipLights + 1][3] = {};
// The ship's own view: the entered star's and each body slot's dot with the view's look
// direction (above 0 in front) and projected screen position in pixels.
inline float ShipViewStarDot = 0, ShipViewStarX = 0, ShipViewStarY = 0;
inline float ShipViewBodyDot[PlanBodySlots], ShipViewBodyX[PlanBodySlots], ShipViewBodyY[PlanBodySlots];

// ---- The light passes ----
// Lights 2 to the light count: their directions and colours from list entries 1 on.
void SetShipLightDirections();
void SetShipLightColors();
// The entry flame's colour lifted by one amount on every channel until the largest is 255.
void BrightenEntryFlameColour();
// The ship model's frame animation, looping, once or out and back.
void AnimateShipModel();

// ---- Shading and target projection through camera 5 ----
// The entered star, its bodies and the game's rocks projected into the ship's forward view.
void ProjectTargetsToShipView();
// Every list entry a nearer body covers is removed; entry 0 becomes the light source.
void CullOccludedShipLights();
// 1 when no body covers the source at the view centre, else 0; distanceSq is the source's
// squared camera distance.
int IsLightSourceVisible(int kind, int source, float distanceSq, float centreX, float centreY);
// Every value of this header back to its first one.
void ResetShipLightingState();
