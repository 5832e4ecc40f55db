// PNGs of 8-bit RGB or RGBA, not interlaced, inflated row by row straight into the engine's
// pixel words. stb's path holds the whole compressed data, the whole inflated data and its
// RGBA picture before the words are made: four passes over fresh memory for a large picture,
// which made the pause of a star-picture reload.
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/engine/images.h"
#include "platform/engine/picture_decoder.h"

namespace {

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes a row's filter in place; `prior` is the row above, zeros above the first.
bool Unfilter(int filter, uint8_t* row, const uint8_t* prior, size_t bytes, size_t bpp) {
  switch (filter) {
    case 0:
      return true;
    case 1:
      for (size_t i = bpp; i < bytes; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
      return true;
    case 2:
      for (size_t i = 0; i < bytes; ++i) row[i] = uint8_t(row[i] + prior[i]);
      return true;
    case 3:
      for (size_t i = 0; i < bpp; ++i) row[i] = uint8_t(row[i] + (prior[i] >> 1));
      for (size_t i = bpp; i < bytes; ++i) row[i] = uint8_t(row[i] + ((row[i - bpp] + prior[i]) >> 1));
      return true;
    case 4:
      for (size_t i = 0; i < bpp; ++i) row[i] = uint8_t(row[i] + prior[i]);
      for (size_t i = bpp; i < bytes; ++i) row[i] = uint8_t(row[i] + Paeth(row[i - bpp], prior[i], prior[i - bpp]));
      return true;
    default:
      return false;
  }
}

// One row of R, G, B (A) bytes as 0xAARRGGBB words, after those there.
void RowToWords(const uint8_t* row, int channels, std::vector<uint32_t>& pixels, size_t width) {
  const size_t start = pixels.size();
  pixels.resize(start + width);  // within the reserve: only this row is written
  uint32_t* out = pixels.data() + start;
  if (channels == 4) {
    for (size_t x = 0; x < width; ++x) {
      uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);  // 0xAABBGGRR
      out[x] = (v & 0xFF00FF00u) | (v >> 16 & 0xFFu) | (v & 0xFFu) << 16;
    }
  } else {
    for (size_t x = 0; x < width; ++x) {
      const uint8_t* p = row + 3 * x;
      out[x] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
  }
}

// Raw deflate, its zlib header read here: stb checks no sum of the data either, and zlib's
// costs a pass over every picture.
struct Inflater {
  z_stream z{};
  bool open = false;
  Inflater() { open = inflateInit2(&z, -15) == Z_OK; }
  ~Inflater() {
    if (open) inflateEnd(&z);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
};

bool Is(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

}  // namespace

namespace plat {

bool DecodePngWords(const uint8_t* b, size_t n, int& width, int& height, std::vector<uint32_t>& pixels) {
  width = height = 0;
  // The signature, then the header chunk: its length, type, 13 bytes and check sum.
  if (n < 33 || std::memcmp(b, "\x89PNG\r\n\x1A\n", 8) != 0 || Be32(b + 8) != 13 || !Is(b + 12, "IHDR")) return false;
  const uint8_t* header = b + 16;
  const uint32_t w = Be32(header), h = Be32(header + 4);
  const int depth = header[8], type = header[9];
  if (w == 0 || h == 0 || w > uint32_t(kMaxImageSide) || h > uint32_t(kMaxImageSide) ||
      int64_t(w) * h > kMaxImagePixels)
    return false;
  if (depth != 8 || (type != 2 && type != 6) || header[10] != 0 || header[11] != 0 || header[12] != 0) return false;
  const int channels = type == 6 ? 4 : 3;
  const size_t rowBytes = size_t(w) * size_t(channels);
  Inflater inflater;
  if (!inflater.open) return false;
  z_stream& z = inflater.z;
  // Each row as inflated: its filter byte, then its bytes; the row above kept beside it.
  std::vector<uint8_t> rows(2 * (rowBytes + 1), 0);
  uint8_t* row = rows.data();
  uint8_t* prior = rows.data() + rowBytes + 1;
  pixels.clear();
  pixels.reserve(size_t(w) * h);
  uint32_t y = 0;
  bool headerRead = false;
  z.next_out = row;
  z.avail_out = uInt(rowBytes + 1);
  for (size_t i = 33; y < h;) {
    if (n - i < 12) return false;
    const uint32_t length = Be32(b + i);
    const uint8_t* chunk = b + i + 4;
    if (length > n - i - 12) return false;
    i += 12 + size_t(length);
    if (!Is(chunk, "IDAT")) {
      // stb makes the colour a key of a transparent pixel and reads other critical chunks its
      // own way: those pictures are its to decode.
      if (Is(chunk, "IEND") || Is(chunk, "tRNS") || ((chunk[0] & 0x20) == 0 && !Is(chunk, "PLTE"))) return false;
      continue;
    }
    z.next_in = const_cast<Bytef*>(chunk + 4);
    z.avail_in = length;
    if (!headerRead) {
      // Deflate with a window of at most 32 KB and no preset dictionary.
      if (length < 2) return false;
      const int cmf = chunk[4], flags = chunk[5];
      if ((cmf & 15) != 8 || (cmf >> 4) > 7 || (cmf * 256 + flags) % 31 != 0 || (flags & 32) != 0) return false;
      z.next_in += 2;
      z.avail_in -= 2;
      headerRead = true;
    }
    while (y < h) {
      const uInt inBefore = z.avail_in, outBefore = z.avail_out;
      const int result = inflate(&z, Z_NO_FLUSH);
      if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return false;
      const bool progressed = z.avail_in != inBefore || z.avail_out != outBefore;
      if (z.avail_out == 0) {
        if (!Unfilter(row[0], row + 1, prior + 1, rowBytes, size_t(channels))) return false;
        RowToWords(row + 1, channels, pixels, w);
        std::swap(row, prior);
        ++y;
        z.next_out = row;
        z.avail_out = uInt(rowBytes + 1);
      } else if (result == Z_STREAM_END) {
        return false;  // the data ends before the last row
      }
      if (!progressed) break;  // wants the next chunk
    }
  }
  width = int(w);
  height = int(h);
  return true;
}

}  // namespace plat
