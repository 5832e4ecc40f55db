// What a picture file must be before it is decoded: PNG, JPEG or BMP, no more pixels than
// the cap, bytes enough for the pixels its header claims, a PNG's chunks within the file, and
// a JPEG's tables defined before its scans decode with them. The decoder allocates the
// whole picture from the header and fills what the data lacks with zeros, so a few damaged
// bytes could otherwise claim gigabytes.
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/engine/images.h"
#include "platform/engine/picture_decoder.h"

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
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The decoder makes room for an image chunk from its length before it reads it, so each
// chunk up to the end chunk must lie within the file: one damaged length claimed 2 GB.
std::string PngChunksProblem(const uint8_t* b, size_t n) {
  size_t i = 8;
  while (i <= n && n - i >= 8) {
    size_t length = Be32(b + i);
    if (std::memcmp(b + i + 4, "IEND", 4) == 0) return {};
    if (length > n - i - 8) return "chunk longer than the rest of the file";
    i += 12 + length;  // length, type, data, check sum
  }
  return "no end chunk";
}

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

// A JPEG's segments in the order the decoder meets them. Each scan must find the Huffman and
// quantisation tables it decodes with already defined, and a Huffman table holds at most 256
// codes: the decoder takes an undefined table as it finds it in memory, and writes the codes
// of a larger one past its arrays while it reads the header. The coded data ends with the
// end-of-image marker, which a cut file lacks. Empty when the structure holds, else what
// is wrong.
struct JpegTables {
  bool huffman[2][4] = {};  // DC, AC
  bool quantisation[4] = {};
  bool frame = false, progressive = false;
  int components = 0;
  int id[4] = {}, quantisationOf[4] = {};
};

std::string ReadHuffmanTables(const uint8_t* s, size_t size, JpegTables& t) {
  for (size_t p = 0; p < size;) {
    if (size - p < 17) return "Huffman table segment of the wrong length";
    int kind = s[p] >> 4, number = s[p] & 15;
    if (kind > 1 || number > 3) return "Huffman table of class " + std::to_string(kind) + ", number " + std::to_string(number);
    size_t codes = 0;
    for (int k = 1; k <= 16; ++k) codes += s[p + k];
    if (codes > 256) return "Huffman table of " + std::to_string(codes) + " codes";
    if (size - p - 17 < codes) return "Huffman table segment of the wrong length";
    t.huffman[kind][number] = true;
    p += 17 + codes;
  }
  return {};
}

std::string ReadQuantisationTables(const uint8_t* s, size_t size, JpegTables& t) {
  for (size_t p = 0; p < size;) {
    int precision = s[p] >> 4, number = s[p] & 15;
    if (precision > 1 || number > 3) return "quantisation table of precision " + std::to_string(precision) + ", number " + std::to_string(number);
    size_t bytes = precision ? 129 : 65;
    if (size - p < bytes) return "quantisation table segment of the wrong length";
    t.quantisation[number] = true;
    p += bytes;
  }
  return {};
}

std::string ReadFrame(const uint8_t* s, size_t size, bool progressive, JpegTables& t) {
  if (t.frame) return "second frame";
  if (size < 6 || size != 6 + 3 * size_t(s[5])) return "frame header of the wrong length";
  int count = s[5];
  if (count != 1 && count != 3 && count != 4) return "frame of " + std::to_string(count) + " components";
  for (int c = 0; c < count; ++c) {
    t.id[c] = s[6 + 3 * c];
    t.quantisationOf[c] = s[8 + 3 * c];
    if (t.quantisationOf[c] > 3) return "component of quantisation table " + std::to_string(t.quantisationOf[c]);
  }
  t.frame = true;
  t.progressive = progressive;
  t.components = count;
  return {};
}

std::string ReadScanHeader(const uint8_t* s, size_t size, const JpegTables& t) {
  if (!t.frame) return "scan before its frame";
  if (size < 1 || s[0] < 1 || s[0] > t.components || size != 4 + 2 * size_t(s[0])) return "scan header of the wrong length";
  int count = s[0];
  int start = s[1 + 2 * count], high = s[3 + 2 * count] >> 4;
  // A progressive scan codes either DC values (a refinement of them with no table) or AC ones.
  bool dcCoded = !t.progressive || (start == 0 && high == 0);
  bool acCoded = !t.progressive || start > 0;
  for (int k = 0; k < count; ++k) {
    int c = 0;
    while (c < t.components && t.id[c] != s[1 + 2 * k]) ++c;
    if (c == t.components) return "scan of a component the frame lacks";
    int dc = s[2 + 2 * k] >> 4, ac = s[2 + 2 * k] & 15;
    if (dc > 3 || ac > 3) return "scan of Huffman tables " + std::to_string(dc) + " and " + std::to_string(ac);
    if (dcCoded && !t.huffman[0][dc]) return "scan decoded with DC Huffman table " + std::to_string(dc) + ", which is not defined";
    if (acCoded && !t.huffman[1][ac]) return "scan decoded with AC Huffman table " + std::to_string(ac) + ", which is not defined";
    if (!t.quantisation[t.quantisationOf[c]])
      return "scan decoded with quantisation table " + std::to_string(t.quantisationOf[c]) + ", which is not defined";
  }
  return {};
}

std::string JpegProblem(const uint8_t* b, size_t n) {
  JpegTables tables;
  bool scanSeen = false;
  size_t i = 2;
  while (i + 1 < n) {
    uint8_t m = b[i + 1];
    if (b[i] != 0xFF || m == 0xFF) {  // coded data, or a fill byte before a marker
      ++i;
    } else if (m == 0x00 || m == 0x01 || m == 0xD8 || (m >= 0xD0 && m <= 0xD7)) {
      i += 2;  // a stuffed byte or a marker without contents
    } else if (m == 0xD9) {
      if (scanSeen) return {};
      i += 2;
    } else {
      // A marker with its length: the tables and headers are read, other contents (a
      // thumbnail among them) stepped over.
      if (i + 3 >= n) break;
      size_t length = size_t(b[i + 2]) << 8 | b[i + 3];
      if (length < 2) return "segment shorter than its length";
      if (i + 2 + length > n) break;
      const uint8_t* contents = b + i + 4;
      std::string problem = m == 0xC4                            ? ReadHuffmanTables(contents, length - 2, tables)
                            : m == 0xDB                          ? ReadQuantisationTables(contents, length - 2, tables)
                            : m == 0xC0 || m == 0xC1 || m == 0xC2 ? ReadFrame(contents, length - 2, m == 0xC2, tables)
                            : m == 0xDA                          ? ReadScanHeader(contents, length - 2, tables)
                                                                 : std::string();
      if (!problem.empty()) return "damaged: " + problem;
      scanSeen = scanSeen || m == 0xDA;
      i += 2 + length;
    }
  }
  return "cut short: no end-of-image marker after a scan";
}

// Every 8 x 8 block of the first component takes at least one bit of coded data.
int64_t JpegLeastBytes(int64_t w, int64_t h) { return ((w + 7) / 8) * ((h + 7) / 8) / 8; }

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
  // The decoder reads a JPEG's tables already for its size.
  if (format == Format::Jpeg) {
    std::string problem = JpegProblem(bytes, size);
    if (!problem.empty()) {
      reason = "JPEG " + problem;
      return false;
    }
  }
  int w = 0, h = 0;
  if (!ReadHeaderOfCheckedPicture(bytes, size, w, h, reason)) return false;
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || int64_t(w) * h > kMaxImagePixels) {
    reason = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels: size out of range";
    return false;
  }
  if (format == Format::Png) {
    std::string problem = PngChunksProblem(bytes, size);
    if (!problem.empty()) {
      reason = "PNG damaged or cut short: " + problem;
      return false;
    }
  }
  int64_t least = format == Format::Png    ? PngLeastBytes(bytes, size, w, h)
                  : format == Format::Jpeg ? JpegLeastBytes(w, h)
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
