// stb's pixels of a picture as the engine's 0xAARRGGBB words: what every picture decoded to
// before the engine inflated PNGs itself. Empty where stb cannot decode the bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/picture_decoder.h"

namespace testing_support {

inline std::vector<uint32_t> StbWords(const std::string& picture) {
  int w = 0, h = 0;
  std::string reason;
  plat::DecodedPixels rgba = plat::DecodePictureRgba(reinterpret_cast<const uint8_t*>(picture.data()),
                                                     picture.size(), w, h, reason);
  std::vector<uint32_t> words;
  for (size_t i = 0; rgba && i < size_t(w) * size_t(h); ++i) {
    const uint8_t* q = rgba.get() + 4 * i;
    words.push_back(uint32_t(q[3]) << 24 | uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2]);
  }
  return words;
}

}  // namespace testing_support
