// State of the stars: per-frame star tables, the entered system and the brightest objects.
#pragma once
#include <cstdint>

#include "catalogue/state.h"

// Squared camera distance of every star, rewritten by the star field each frame.
inline double StarDistanceSq[kStarCount];
inline float StarApparentMagnitude[kStarCount];

// The nearest object of the frame: kind (0 star ...), index, squared distance and radius.
struct NearestObjectState {
  int32_t kind = -1;
  int32_t index = -1;
  double distanceSq = 0;
  float radius = 0;
};
inline NearestObjectState NearestObject;

// The brightest object of the frame (magnitude 99 = none found yet).
struct BrightestObjectState {
  int32_t kind = -1;
  int32_t index = -1;
  float magnitude = 99;
};
inline BrightestObjectState BrightestObject;

// 1.0 outside planetary systems, the entered star's system scale inside one.
inline double SceneScale = 1.0;
// Catalogue radii to scene units.
inline double BodyScale = 4.26342966683931e-07;
// The star whose system the camera is in; -1 none.
inline int32_t EnteredSystemStar = 0;

inline uint8_t CloseStarActive = 0;
// Volume 0 ... 100 of the star loop sound (sound 2), kept by the star-field pass.
inline int32_t StarSoundVolume = 0;
inline uint8_t GalacticCentreActive = 0;
inline float CameraNearRange = 1.0f;
