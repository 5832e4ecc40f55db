// Images by number: loading by content, half-size loads, shared pixels and the surface.
#include <gtest/gtest.h>
#include <malloc.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/forms/errors.h"
#include "platform/forms/picture.h"
#include "support/temp_workdir.h"

namespace {

// A 4 x 2 picture: top row red, green, blue, white; bottom row black, grey 0x80, red, red.
const unsigned char kRgba[] = {
    255, 0,   0,   255, 0,   255, 0,   255, 0,   0,   255, 255, 255, 255, 255, 255,
    0,   0,   0,   255, 128, 128, 128, 255, 255, 0,   0,   255, 255, 0,   0,   255,
};

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), size_t(size));
}

std::string Encode(char format) {
  std::string out;
  if (format == 'p') stbi_write_png_to_func(Append, &out, 4, 2, 4, kRgba, 16);
  if (format == 'b') stbi_write_bmp_to_func(Append, &out, 4, 2, 4, kRgba);
  if (format == 'j') stbi_write_jpg_to_func(Append, &out, 4, 2, 4, kRgba, 100);
  return out;
}

}  // namespace

TEST(ImageLoadTest, FormatComesFromTheContentNotTheName) {
  testing_support::TempWorkdir dir;
  struct Case {
    char format;
    const char* name;
  } cases[] = {{'p', "media\\a.dds"}, {'b', "media\\b.png"}, {'j', "media\\c.bmp"}};
  int n = 10;
  for (const Case& c : cases) {
    dir.Write(std::string("media/") + (c.name + 6), Encode(c.format));
    eng::LoadImage(c.name, n);
    ASSERT_EQ(eng::ImageExists(n), 1) << c.name;
    EXPECT_EQ(eng::ImageWidth(n), 4);
    EXPECT_EQ(eng::ImageHeight(n), 2);
    uint32_t red = eng::ImagePixel(n, 0, 0);
    EXPECT_GT((red >> 16) & 0xFF, 0xE0u) << c.name;
    EXPECT_LT(red & 0xFF, 0x20u) << c.name;
    ++n;
  }
  // Exact pixels from the lossless formats, BGRA words top-down.
  EXPECT_EQ(eng::ImagePixel(10, 1, 0), 0xFF00FF00u);
  EXPECT_EQ(eng::ImagePixel(10, 2, 0), 0xFF0000FFu);
  EXPECT_EQ(eng::ImagePixel(11, 1, 1), 0xFF808080u);
}

TEST(ImageLoadTest, FailuresRecordTheErrorAndCreateNothing) {
  testing_support::TempWorkdir dir;
  dir.Write("fake.dds", std::string("DDS \x7c\0\0\0", 8) + std::string(120, '\0'));
  dir.Write("short.png", Encode('p').substr(0, 20));
  const char* files[] = {"missing.png", "fake.dds", "short.png"};
  for (const char* f : files) {
    eng::ClearErrorNumber();
    eng::LoadImage(f, 5);
    EXPECT_EQ(eng::ImageExists(5), 0) << f;
    EXPECT_EQ(eng::ErrorNumber(), 7101) << f;
  }
  eng::ClearErrorNumber();
  EXPECT_EQ(eng::ImageWidth(5), 0);
  EXPECT_EQ(eng::ErrorNumber(), 7101);
}

std::string Le32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Be32(uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// The headers of the pictures below: a BMP of 24 bits a pixel and an 8-bit grey PNG.
std::string BmpHeader(uint32_t width, uint32_t height, uint32_t fileSize) {
  return "BM" + Le32(fileSize) + Le32(0) + Le32(54) + Le32(40) + Le32(width) + Le32(height) +
         std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0');
}
std::string PngHeader(uint32_t width, uint32_t height) {
  return std::string("\x89PNG\r\n\x1A\n", 8) + Be32(13) + "IHDR" + Be32(width) + Be32(height) +
         std::string("\x08\x00\x00\x00\x00", 5) + Be32(0);
}

struct HostilePicture {
  const char* name;
  std::string bytes;
  const char* reason;
};

// The check, the engine's loader and the forms' loader (in the working folder) all refuse it.
void ExpectRefusedEverywhere(const testing_support::TempWorkdir& dir, const HostilePicture& c) {
  int w = 0, h = 0;
  std::string reason;
  auto bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
  EXPECT_FALSE(plat::CheckPictureBytes(bytes, c.bytes.size(), w, h, reason)) << c.name;
  EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
  eng::ClearErrorNumber();
  EXPECT_FALSE(eng::LoadImageFromMemory(bytes, c.bytes.size(), 4, 0, 0)) << c.name;
  EXPECT_EQ(eng::ImageExists(4), 0) << c.name;
  EXPECT_EQ(eng::ErrorNumber(), 7101) << c.name;
  dir.Write("picture.bmp", c.bytes);
  EXPECT_THROW(forms::LoadPicture("picture.bmp"), forms::FormError) << c.name;
}

// Pictures the decoder would have made whole from their headers alone (the first took
// 1.8 GB for its 56 bytes), or that hold less than they claim: each is refused before
// anything is allocated for it, as a missing file is.
TEST(ImageLoadTest, PicturesTooLargeOrCutShortAreRefused) {
  std::string jpeg = Encode('j'), bmp = Encode('b');
  const HostilePicture cases[] = {
      {"56-byte picture of 15616 x 14883", BmpHeader(15616, 14883, 56) + "\x7F\x7F", "size out of range"},
      {"8193 x 8193 with data enough", PngHeader(8193, 8193) + std::string(70000, '\0'), "size out of range"},
      {"16384 x 1 at most a side", PngHeader(16385, 1), "size out of range"},
      {"PNG of 4000 x 4000 in 100 bytes", PngHeader(4000, 4000) + std::string(67, '\0'), "cut short"},
      {"PNG whose image chunk claims 2 GB", PngHeader(16, 8) + Be32(0x78000000) + "IDAT" + std::string(100, 'x'),
       "chunk longer than the rest of the file"},
      {"JPEG without its end", jpeg.substr(0, jpeg.size() - 2), "cut short"},
      {"BMP short of its last row", bmp.substr(0, bmp.size() - 4), "cut short"},
      {"GIF", std::string("GIF89a\x04\x00\x02\x00\x00\x00\x00;", 14), "not a PNG, JPEG or BMP"},
  };
  testing_support::TempWorkdir dir;
  for (const HostilePicture& c : cases) ExpectRefusedEverywhere(dir, c);
  // The whole pictures they were cut from load.
  for (const std::string& whole : {jpeg, bmp}) {
    int w = 0, h = 0;
    std::string reason;
    EXPECT_TRUE(plat::CheckPictureBytes(reinterpret_cast<const uint8_t*>(whole.data()), whole.size(), w, h, reason))
        << reason;
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
  }
}

// A JPEG segment: marker, length, contents.
std::string Segment(uint8_t marker, const std::string& contents) {
  size_t length = contents.size() + 2;
  return std::string{char(0xFF), char(marker), char(length >> 8), char(length)} + contents;
}

// The JPEG with one byte set, counted from the first segment of the marker.
std::string Patched(std::string jpeg, uint8_t marker, size_t offset, uint8_t value) {
  jpeg.at(jpeg.find(std::string{char(0xFF), char(marker)}) + offset) = char(value);
  return jpeg;
}

// An 8 x 8 grey progressive JPEG up to its scans: quantisation table 0, the frame, and DC
// table 0 of one code when asked for.
std::string ProgressiveGreyHead(bool dcTable) {
  std::string head = "\xFF\xD8" + Segment(0xDB, std::string(1, '\0') + std::string(64, '\x01')) +
                     Segment(0xC2, std::string("\x08\x00\x08\x00\x08\x01\x01\x11\x00", 9));
  if (dcTable) head += Segment(0xC4, std::string("\x00\x01", 2) + std::string(16, '\0'));
  return head;
}
// A scan of the grey component, tables 0, with its coded byte.
std::string ProgressiveScan(int start, int end, int approximation) {
  return Segment(0xDA, std::string{'\x01', '\x01', '\x00', char(start), char(end), char(approximation)}) + '\0';
}

// Each scan decodes with tables the file defined before it, and a Huffman table holds at most
// 256 codes. The decoder took an undefined table from what an earlier picture had left in its
// memory and read far outside it (the first case, the fuzzer's find, is the id of AC table 0
// turned into 1), and wrote the codes of a larger table past its arrays.
TEST(ImageLoadTest, JpegsWithoutTheTablesTheirScansUseAreRefused) {
  const std::string jpeg = Encode('j'), end = "\xFF\xD9";
  const HostilePicture cases[] = {
      {"AC table 0 defined as a second table 1", Patched(jpeg, 0xC4, 33, 0x11), "AC Huffman table 0, which is not"},
      {"scan of DC table 3", Patched(jpeg, 0xDA, 10, 0x31), "DC Huffman table 3, which is not"},
      {"DC table of 267 codes", Patched(jpeg, 0xC4, 20, 255), "267 codes"},
      {"component of quantisation table 2", Patched(jpeg, 0xC0, 12, 2), "quantisation table 2, which is not"},
      {"progressive DC scan without its table", ProgressiveGreyHead(false) + ProgressiveScan(0, 0, 0) + end,
       "DC Huffman table 0, which is not"},
      {"progressive AC scan without its table", ProgressiveGreyHead(true) + ProgressiveScan(0, 0, 0) + ProgressiveScan(1, 63, 0) + end,
       "AC Huffman table 0, which is not"},
  };
  testing_support::TempWorkdir dir;
  // A whole JPEG first leaves its decoder's memory behind for the next one.
  ASSERT_TRUE(eng::LoadImageFromMemory(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size(), 4, 0, 0));
  eng::DeleteImage(4);
  for (const HostilePicture& c : cases) ExpectRefusedEverywhere(dir, c);
  // Refining DC values takes no table.
  std::string refined = ProgressiveGreyHead(true) + ProgressiveScan(0, 0, 0x01) + ProgressiveScan(0, 0, 0x10) + end;
  int w = 0, h = 0;
  std::string reason;
  EXPECT_TRUE(plat::CheckPictureBytes(reinterpret_cast<const uint8_t*>(refined.data()), refined.size(), w, h, reason))
      << reason;
  EXPECT_EQ(w, 8);
}

// The one scan of this JPEG codes grey (a block of DC 0, the middle) and leaves the colour
// components out, so the decoder never writes their blocks: they read as zeros (full green),
// not as what the memory held before.
TEST(ImageLoadTest, WhatAFileLeavesUndecodedIsTheSameWhateverWasDecodedBefore) {
  std::string jpeg = Encode('j');
  jpeg.replace(jpeg.find("\xFF\xDA"), std::string::npos,
               Segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6)) + "\x2B\xFF\xD9");  // DC 0, end of block
  auto decode = [&] {
    plat::ImageData image;
    std::string reason;
    EXPECT_TRUE(plat::DecodeImage(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size(), 0, image, reason)) << reason;
    return image.pixels.Get();
  };
  const std::vector<uint32_t> first = decode();
  EXPECT_EQ(first, std::vector<uint32_t>(8, 0xFF00FF00u));
  // Blocks of every size the decoder takes, freed full of another picture's bytes.
  std::vector<void*> blocks;
  for (size_t size = 16; size <= 32768; size += 16) blocks.push_back(std::memset(std::malloc(size), 0xA5, size));
  for (void* block : blocks) std::free(block);
  EXPECT_EQ(decode(), first);
}

TEST(ImageLoadTest, HalfSizeLoadBoxFiltersEachBlock) {
  std::string png = Encode('p');
  ASSERT_TRUE(eng::LoadImageFromMemory(reinterpret_cast<const uint8_t*>(png.data()), png.size(), 3, 0, 2));
  EXPECT_EQ(eng::ImageWidth(3), 2);
  EXPECT_EQ(eng::ImageHeight(3), 1);
  // Left block: red, green, black, grey -> (255+0+0+128)/4, (0+255+0+128)/4, 128/4.
  EXPECT_EQ(eng::ImagePixel(3, 0, 0), 0xFF606020u);
  // Right block: blue, white, red, red -> 765/4, 255/4, 510/4 (rounded).
  EXPECT_EQ(eng::ImagePixel(3, 1, 0), 0xFFBF4080u);
  // Coordinates are clamped into the picture.
  EXPECT_EQ(eng::ImagePixel(3, 99, -5), eng::ImagePixel(3, 1, 0));
}

TEST(ImageLoadTest, ReloadReplacesAndDeleteKeepsSharedPixelsAlive) {
  std::string png = Encode('p');
  auto bytes = reinterpret_cast<const uint8_t*>(png.data());
  ASSERT_TRUE(eng::LoadImageFromMemory(bytes, png.size(), 7, 1, 0));
  std::shared_ptr<plat::ImageData> held = plat::ImageShared(7);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->textureFlag, 1);
  ASSERT_TRUE(eng::LoadImageFromMemory(bytes, png.size(), 7, 0, 2));
  EXPECT_EQ(eng::ImageWidth(7), 2);
  EXPECT_EQ(held->width, 4);  // the holder keeps the old picture
  eng::DeleteImage(7);
  EXPECT_EQ(eng::ImageExists(7), 0);
  EXPECT_EQ(held->pixels.size(), 8u);
  eng::DeleteImage(7);  // deleting a missing number is harmless
}

TEST(ImageSurfaceTest, PixelsAreWrittenAtPitchTimesYPlusFourX) {
  plat::CreateImage(1, 8, 4);
  eng::ImageSurfaceView s = eng::ImageSurface(1);
  ASSERT_NE(s.bytes, nullptr);
  EXPECT_EQ(s.pitch, 32);
  EXPECT_EQ(s.format, 22);
  uint8_t* p = s.bytes + s.pitch * 2 + 4 * 5;
  p[0] = 0x11;  // blue
  p[1] = 0x22;  // green
  p[2] = 0x33;  // red
  EXPECT_EQ(eng::ImagePixel(1, 5, 2) & 0x00FFFFFF, 0x332211u);
  eng::DeleteImage(1);
  p[0] = 0x44;  // the view keeps the pixels alive
  EXPECT_EQ(s.keep->pixels[2 * 8 + 5] & 0xFF, 0x44u);
  eng::ImageSurfaceView missing = eng::ImageSurface(1);
  EXPECT_EQ(missing.bytes, nullptr);
}

#ifndef __SANITIZE_ADDRESS__  // AddressSanitizer's own allocator maps nothing for the C library
// A picture's pixels (and every block of a megabyte or more) have a mapping of their own, so
// that they go back to the system when the picture is deleted, also after a larger picture
// was deleted before it: the detail maps loaded and dropped near each body leave no growth.
TEST(ImageMemoryTest, PixelsOfADeletedPictureGoBackToTheSystem) {
  plat::Init({plat::Renderer::Null});
  auto mapped = [] { return mallinfo2().hblkhd; };
  plat::CreateImage(1, 2048, 2048);  // 16 MB
  eng::DeleteImage(1);
  const size_t before = mapped();
  plat::CreateImage(2, 1024, 1024);  // 4 MB
  EXPECT_GE(mapped(), before + (size_t(4) << 20)) << "the pixels went into the heap";
  eng::DeleteImage(2);
  EXPECT_LT(mapped(), before + (size_t(1) << 20));
  plat::Shutdown();
}
#endif

// Pack-like blocks (a 4-byte length, then the bytes) read from their places on the batch's
// threads: each image ends as loading the blocks one after another would leave it, a damaged
// picture or one whose file was cut since keeps the image's old picture and records the error.
TEST(ImageBatchTest, PicturesFromTheirPlacesLandAsIfLoadedOneAfterAnother) {
  testing_support::TempWorkdir dir;
  std::vector<std::string> pictures;
  for (int k = 0; k < 20; ++k) {
    unsigned char rgba[6 * 5 * 4];
    for (size_t i = 0; i < sizeof rgba; ++i) rgba[i] = uint8_t(i * (k + 3));
    std::string png;
    stbi_write_png_to_func(Append, &png, 6, 5, 4, rgba, 24);
    pictures.push_back(png);
  }
  pictures[3] = "not a picture";
  pictures[4] = "";
  std::string blocks;
  for (const std::string& p : pictures) blocks += Le32(uint32_t(p.size())) + p;
  blocks += Le32(1000) + "runs past the end";
  dir.Write("blocks.bin", blocks);

  plat::CreateImage(103, 3, 3);  // old pictures the failed ones keep
  plat::CreateImage(104, 3, 3);
  eng::OpenToRead(1, "blocks.bin");
  std::vector<plat::FilePlace> places(pictures.size());
  for (plat::FilePlace& place : places) ASSERT_TRUE(plat::SkipFileBlockToPlace(1, place));
  EXPECT_EQ(eng::FileEnd(1), 0);
  plat::FilePlace past;
  EXPECT_FALSE(plat::SkipFileBlockToPlace(1, past));
  EXPECT_EQ(eng::FileEnd(1), 1);
  eng::CloseFile(1);  // the places keep the file open for themselves

  eng::ClearErrorNumber();
  {
    eng::ImageBatch batch;
    for (size_t k = 0; k < places.size(); ++k) batch.Add(std::move(places[k]), 100 + int(k), k % 2, k == 7 ? 2 : 0);
    batch.Finish();
  }
  EXPECT_EQ(eng::ErrorNumber(), 7101);
  for (size_t k = 0; k < pictures.size(); ++k) {
    SCOPED_TRACE(k);
    const int one = 200 + int(k);
    const bool loaded = eng::LoadImageFromMemory(reinterpret_cast<const uint8_t*>(pictures[k].data()),
                                                 pictures[k].size(), one, k % 2, k == 7 ? 2 : 0);
    EXPECT_EQ(loaded, k != 3 && k != 4);
    std::shared_ptr<plat::ImageData> batched = plat::ImageShared(100 + int(k));
    ASSERT_TRUE(batched);
    if (!loaded) {
      EXPECT_EQ(batched->width, 3);
      continue;
    }
    std::shared_ptr<plat::ImageData> alone = plat::ImageShared(one);
    EXPECT_EQ(batched->width, alone->width);
    EXPECT_EQ(batched->pixels, alone->pixels);
    EXPECT_EQ(batched->textureFlag, alone->textureFlag);
  }

  // A file cut after its place was taken.
  dir.Write("cut.bin", Le32(uint32_t(pictures[0].size())) + pictures[0]);
  eng::OpenToRead(2, "cut.bin");
  plat::FilePlace place;
  ASSERT_TRUE(plat::SkipFileBlockToPlace(2, place));
  eng::CloseFile(2);
  std::filesystem::resize_file(std::filesystem::path(dir.path()) / "cut.bin", 10);
  eng::ClearErrorNumber();
  eng::ImageBatch batch;
  batch.Add(std::move(place), 150, 0, 0);
  batch.Finish();
  EXPECT_EQ(eng::ImageExists(150), 0);
  EXPECT_EQ(eng::ErrorNumber(), 7101);
}
