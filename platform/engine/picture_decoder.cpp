#include "platform/engine/picture_decoder.h"

#include <climits>
#include <cstdlib>

#include "platform/engine/images.h"

// The decoder's own copy, private to this file: libstb.so stays for the writer.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
// Zeroed blocks: whatever part of its state or of a picture the file leaves undefined, the
// decoder reads zeros there, never another picture's bytes.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(block, size) std::realloc(block, size)
#define STBI_FREE(block) std::free(block)
#include <stb_image.h>

namespace plat {

void DecodedPixelsFree::operator()(uint8_t* pixels) const { stbi_image_free(pixels); }

bool ReadHeaderOfCheckedPicture(const uint8_t* bytes, size_t size, int& width, int& height, std::string& reason) {
  width = height = 0;
  int channels = 0;
  if (!bytes || size == 0 || size > size_t(INT_MAX)) {
    reason = "no bytes, or too many";
    return false;
  }
  if (!stbi_info_from_memory(bytes, int(size), &width, &height, &channels)) {
    reason = stbi_failure_reason() ? stbi_failure_reason() : "unknown format";
    return false;
  }
  return true;
}

DecodedPixels DecodePictureRgba(const uint8_t* bytes, size_t size, int& width, int& height, std::string& reason) {
  int claimedWidth = 0, claimedHeight = 0, channels = 0;
  width = height = 0;
  if (!CheckPictureBytes(bytes, size, claimedWidth, claimedHeight, reason)) return nullptr;
  DecodedPixels pixels(stbi_load_from_memory(bytes, int(size), &width, &height, &channels, 4));
  if (!pixels) {
    reason = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
  } else if (width != claimedWidth || height != claimedHeight) {
    reason = "decoded to another size than its header claims";
    pixels.reset();
  }
  if (!pixels) width = height = 0;
  return pixels;
}

}  // namespace plat
