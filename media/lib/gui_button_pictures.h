// The on-screen buttons' pictures: 64 x 64 on black, the arrows pointing right (the simulator
// turns them), in the order the simulator loads them.
#pragma once
#include <vector>

#include "media/lib/word_pictures.h"

namespace media {

inline constexpr int kGuiButtonPictureSize = 64;

// Move arrows (normal, lit, grey), the pad centres (off, on), distance arrows (normal, lit,
// grey), next and previous (normal, pressed each), next and previous unavailable, the blue
// target, the red target (the picking mark itself), the orbit-camera eye and the same crossed
// out. The same bytes on every build.
std::vector<WordPicture> GuiButtonPictures();

}  // namespace media
