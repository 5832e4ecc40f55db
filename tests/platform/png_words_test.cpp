// PNGs inflated straight into pixel words give stb's pixels exactly, whatever filters, chunks
// and compression they were written with; every other PNG, and a damaged one, is left to stb
// and decodes or is refused as it was.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/images.h"
#include "platform/engine/picture_decoder.h"
#include "support/stb_words.h"

namespace {

using testing_support::StbWords;

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

// A picture whose rows make every filter worth choosing: gradients, noise and flat runs.
std::vector<uint8_t> Picture(int w, int h, int channels) {
  std::vector<uint8_t> p(size_t(w) * h * channels);
  uint32_t seed = 7;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) {
        seed = seed * 1103515245u + 12345u;
        const uint8_t noise = uint8_t(seed >> 24);
        p[(size_t(y) * w + x) * channels + c] =
            y % 3 == 0 ? uint8_t(x * 7 + c * 40) : y % 3 == 1 ? noise : uint8_t(y * 5 + c);
      }
  return p;
}

std::string StbPng(int w, int h, int channels, int filter) {
  const std::vector<uint8_t> p = Picture(w, h, channels);
  stbi_write_force_png_filter = filter;
  std::string out;
  stbi_write_png_to_func(Append, &out, w, h, channels, p.data(), w * channels);
  stbi_write_force_png_filter = -1;
  return out;
}

void Be32(std::string& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out += char((v >> (8 * i)) & 0xFF);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  Be32(png, uint32_t(data.size()));
  const std::string body = std::string(type, 4) + data;
  png += body;
  Be32(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// A PNG as the media builder stores its large pictures: unfiltered rows in stored blocks,
// the image data cut into chunks of at most `chunkBytes`, and any extra chunks before it.
std::string StoredPng(int w, int h, int channels, size_t chunkBytes, const std::string& extra = "") {
  const std::vector<uint8_t> p = Picture(w, h, channels);
  std::string raw;
  for (int y = 0; y < h; ++y) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(p.data()) + size_t(y) * w * channels, size_t(w) * channels);
  }
  uLongf size = compressBound(uLong(raw.size()));
  std::string z(size, '\0');
  compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()),
            Z_NO_COMPRESSION);
  z.resize(size);
  std::string header;
  Be32(header, uint32_t(w));
  Be32(header, uint32_t(h));
  header += char(8);
  header += char(channels == 4 ? 6 : 2);
  header += std::string(3, '\0');
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  png += extra;
  for (size_t at = 0; at < z.size(); at += chunkBytes) Chunk(png, "IDAT", z.substr(at, chunkBytes));
  Chunk(png, "IEND", "");
  return png;
}

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

struct Case {
  const char* name;
  std::string png;
};

}  // namespace

TEST(PngWordsTest, GivesStbsPixelsForEveryFilterChunkingAndCompression) {
  std::vector<Case> cases;
  for (int channels : {3, 4})
    for (int filter = 0; filter <= 4; ++filter)
      cases.push_back({filter == 4 ? "stb, Paeth" : "stb, one filter", StbPng(37, 19, channels, filter)});
  cases.push_back({"stb, filters by row", StbPng(64, 33, 4, -1)});
  cases.push_back({"stored, one chunk", StoredPng(40, 21, 4, 1 << 20)});
  cases.push_back({"stored, 7-byte chunks", StoredPng(40, 21, 4, 7)});
  cases.push_back({"stored RGB, a palette and a text chunk first", StoredPng(13, 5, 3, 64, [] {
                     std::string c;
                     Chunk(c, "PLTE", std::string(6, '\x10'));
                     Chunk(c, "tEXt", std::string("Comment\0x", 9));
                     return c;
                   }())});
  cases.push_back({"one pixel", StoredPng(1, 1, 4, 100)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int w = 0, h = 0;
    std::vector<uint32_t> words;
    ASSERT_TRUE(plat::DecodePngWords(Bytes(c.png), c.png.size(), w, h, words));
    const std::vector<uint32_t> stb = StbWords(c.png);
    ASSERT_FALSE(stb.empty());
    EXPECT_EQ(words, stb);
    plat::ImageData image;
    std::string reason;
    ASSERT_TRUE(plat::DecodeImage(Bytes(c.png), c.png.size(), 0, image, reason));
    EXPECT_EQ(image.pixels, stb);
    EXPECT_EQ(image.width * image.height, int(stb.size()));
  }
}

TEST(PngWordsTest, OtherAndDamagedPngsAreLeftToStbAndDecodeOrFailAsBefore) {
  std::string interlaced = StbPng(9, 9, 4, 0);
  interlaced[28] = 1;  // the header's interlace byte (its check sum is not read)
  std::string badFilter = StoredPng(8, 4, 4, 1 << 20);
  // The second row's filter byte: after the chunk's length, type, the zlib header and the
  // stored block's five bytes, one row of 1 + 32 bytes.
  badFilter[badFilter.find("IDAT") + 4 + 2 + 5 + 33] = 9;
  std::string cut = StoredPng(8, 6, 4, 1 << 20);
  {
    // The image data ends after three rows: a zlib stream of only those.
    const std::string three(3 * 33, '\0');
    uLongf size = compressBound(uLong(three.size()));
    std::string z(size, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &size, Bytes(three), uLong(three.size()), Z_NO_COMPRESSION);
    z.resize(size);
    cut = cut.substr(0, cut.find("IDAT") - 4);
    Chunk(cut, "IDAT", z);
    Chunk(cut, "IEND", "");
  }
  std::string keyed;
  Chunk(keyed, "tRNS", std::string("\0\x10\0\x10\0\x10", 6));
  const std::vector<Case> cases = {
      {"grey", StbPng(11, 7, 1, -1)},
      {"grey and alpha", StbPng(11, 7, 2, -1)},
      {"RGB with a transparent colour", StoredPng(12, 4, 3, 64, keyed)},
      {"interlaced", interlaced},
      {"a row of an unknown filter", badFilter},
      {"data ending before the last row", cut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int w = 0, h = 0;
    std::vector<uint32_t> words;
    EXPECT_FALSE(plat::DecodePngWords(Bytes(c.png), c.png.size(), w, h, words));
    const std::vector<uint32_t> stb = StbWords(c.png);
    plat::ImageData image;
    std::string reason;
    const bool decoded = plat::DecodeImage(Bytes(c.png), c.png.size(), 0, image, reason);
    EXPECT_EQ(decoded, !stb.empty());
    if (decoded)
      EXPECT_EQ(image.pixels, stb);
    else
      EXPECT_FALSE(reason.empty());
  }
}
