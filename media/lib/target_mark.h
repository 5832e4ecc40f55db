// The red target mark of mouse picking's target button: a ring with a cross through it on a
// transparent ground.
#pragma once
#include "media/lib/word_pictures.h"

namespace media {

inline constexpr int kTargetMarkSize = 64;

// 64 x 64 RGBA: red where the mark covers the pixel, its edges in partial alpha, the rest
// fully transparent; the same bytes on every build.
WordPicture RedTargetPicture();

}  // namespace media
