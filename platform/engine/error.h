// The engine's error number: operations on missing numbers do nothing and record it.
#pragma once
#include <string>

#include "platform/os/log.h"

namespace eng {
// Last error recorded by the layer, 0 when none since the last ClearErrorNumber.
int ErrorNumber();
void ClearErrorNumber();
}  // namespace eng

namespace plat {

// Error codes the callers and tests rely on.
inline constexpr int kErrObjectNumberIllegal = 7006;
inline constexpr int kErrObjectNotFound = 7008;
inline constexpr int kErrCameraRecordMissing = 7203;
// A model that could not be read (missing, damaged, unknown format): family 0, the objects.
inline constexpr int kErrObjectLoadFailed = 7100;
// Other families: 7100 + family.
inline constexpr int kErrFamilyBase = 7100;

enum Family : int {
  kFamilyImage = 1,
  kFamilySprite = 2,
  kFamilyCamera = 3,
  kFamilyLight = 4,
  kFamilyEffect = 5,
  kFamilySound = 6,
  kFamilyMusic = 7,
  kFamilyFile = 8,
  kFamilyMemblock = 9,
  kFamilyVector = 10,
  kFamilyMatrix = 11,
  kFamilyMesh = 12,
  kFamilyParticles = 13,
  kFamilyCameraEffect = 14,
  kFamilyFont = 15,
};

void SetError(int code);
// Records the error and writes a line to the layer's log.
void SetError(int code, const std::string& message);
inline void SetFamilyError(Family family) { SetError(kErrFamilyBase + family); }

}  // namespace plat
