// What a picture file must be before it is decoded: PNG, JPEG or BMP, no more pixels than
// the cap, and bytes enough for the pixels its header claims. The decoder allocates the
// whole picture from the header and fills what the data lacks with zeros, so a few damaged
// bytes could otherwise claim gigabytes.
#include <stb_image.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/engine/images.h"

namespace {

enum class Format { Png, Jpeg, Bmp, Other };

Format FormatOf(const uint8_t* b, size_t n) {
  if (n >= 8 && std::memcmp(b, "\x89PNG\r\n\x1A\n", 8) == 0) return Format::Png;
  if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Format::Jpeg;
  if (n >= 2 && b[0] == 'B' && b[1] == 'M') return Format::Bmp;
  return Format::Other;
}

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

// Deflate packs at most 258 bytes into two bits.
constexpr int64_t kDeflateRatio = 1032;

int64_t PngLeastBytes(const uint8_t* b, size_t n, int64_t w, int64_t h) {
  // IHDR follows the signature: length, type, width, height, bit depth, colour type.
  if (n < 26) return INT64_MAX;
  static const int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
  int depth = b[24], type = b[25];
  int channels = type <= 6 ? kChannels[type] : 0;
  if (channels == 0 || depth == 0) return INT64_MAX;
  // Each row: a filter byte and the packed samples.
  int64_t raw = h * (1 + (w * depth * channels + 7) / 8);
  return raw / kDeflateRatio;
}

// Every 8 x 8 block of the first component takes at least one bit of coded data, and the
// coded data ends with the end-of-image marker, which a cut file lacks.
bool JpegEnds(const uint8_t* b, size_t n) {
  bool scanSeen = false;
  size_t i = 2;
  while (i + 1 < n) {
    uint8_t m = b[i + 1];
    if (b[i] != 0xFF || m == 0xFF) {  // coded data, or a fill byte before a marker
      ++i;
    } else if (m == 0x00 || m == 0x01 || m == 0xD8 || (m >= 0xD0 && m <= 0xD7)) {
      i += 2;  // a stuffed byte or a marker without contents
    } else if (m == 0xD9) {
      if (scanSeen) return true;
      i += 2;
    } else {
      // A marker with its length: its contents (a thumbnail among them) are stepped over.
      if (i + 3 >= n) return false;
      if (m == 0xDA) scanSeen = true;
      i += 2 + (size_t(b[i + 2]) << 8 | b[i + 3]);
    }
  }
  return false;
}

int64_t JpegLeastBytes(const uint8_t* b, size_t n, int64_t w, int64_t h) {
  if (!JpegEnds(b, n)) return INT64_MAX;
  return ((w + 7) / 8) * ((h + 7) / 8) / 8;
}

// Rows of 1 to 32 bits a pixel, each padded to four bytes, after the headers.
int64_t BmpLeastBytes(const uint8_t* b, size_t n, int64_t w, int64_t h) {
  if (n < 30) return INT64_MAX;
  uint32_t offset = Le32(b + 10), info = Le32(b + 14);
  int bits = info == 12 ? int(Le16(b + 24)) : int(Le16(b + 28));
  if (bits <= 0 || bits > 32) return INT64_MAX;
  int64_t row = (w * bits + 7) / 8;
  int64_t stride = (w * bits + 31) / 32 * 4;
  int64_t start = offset >= 14 + info ? int64_t(offset) : 14 + int64_t(info);
  return start + stride * (h - 1) + row;
}

}  // namespace

namespace plat {

bool CheckPictureBytes(const uint8_t* bytes, size_t size, int& width, int& height, std::string& reason) {
  width = height = 0;
  if (!bytes || size == 0) {
    reason = "no bytes";
    return false;
  }
  if (size > size_t(INT_MAX)) {
    reason = "too large";
    return false;
  }
  Format format = FormatOf(bytes, size);
  if (format == Format::Other) {
    reason = "not a PNG, JPEG or BMP picture";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes, int(size), &w, &h, &channels)) {
    reason = stbi_failure_reason() ? stbi_failure_reason() : "unknown format";
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || int64_t(w) * h > kMaxImagePixels) {
    reason = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels: size out of range";
    return false;
  }
  int64_t least = format == Format::Png    ? PngLeastBytes(bytes, size, w, h)
                  : format == Format::Jpeg ? JpegLeastBytes(bytes, size, w, h)
                                           : BmpLeastBytes(bytes, size, w, h);
  if (int64_t(size) < least) {
    reason = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels in " + std::to_string(size) +
             " bytes: damaged or cut short";
    return false;
  }
  width = w;
  height = h;
  return true;
}

}  // namespace plat
