// The data-colour picker's picture: every hue across, white at the top, the full colour at
// mid-height and black at the bottom.
#pragma once
#include "media/lib/word_pictures.h"

namespace media {

inline constexpr int kColourPictureSize = 256;

// 256 x 256, opaque; the same pixels on every build.
WordPicture ColourPickerPicture();

}  // namespace media
