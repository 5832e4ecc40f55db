// Images by number: CPU pixels (32-bit BGRA, the Direct3D A8R8G8B8 byte order) with a
// texture made from them at Sync. Objects, sprites and cameras hold the pixels by shared
// reference, so deleting or reloading a number never leaves them pointing at freed data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/files.h"
#include "platform/engine/gpu.h"
#include "platform/engine/image_tiles.h"

namespace plat {

// An image's CPU pixels. A picture decoded from a file's bytes gives its words up once its
// texture holds them, since a picture that is only drawn needs no second copy beside the
// GL's. Every use through this class first gets them back, decoded again from the same
// bytes, and keeps them from then on; only the renderer looks at them raw.
class ImagePixels {
 public:
  using Words = std::vector<uint32_t>;
  ImagePixels() = default;
  ImagePixels(const ImagePixels&) = delete;
  ImagePixels& operator=(const ImagePixels&) = delete;
  ImagePixels& operator=(Words words) {
    Get() = std::move(words);
    return *this;
  }

  Words& Get() {
    if (!kept_.load(std::memory_order_acquire)) Keep();
    return words_;
  }
  const Words& Get() const {
    if (!kept_.load(std::memory_order_acquire)) Keep();
    return words_;
  }
  operator Words&() { return Get(); }
  operator const Words&() const { return Get(); }
  size_t size() const { return Get().size(); }
  bool empty() const { return Get().empty(); }
  uint32_t* data() { return Get().data(); }
  const uint32_t* data() const { return Get().data(); }
  uint32_t& operator[](size_t i) { return Get()[i]; }
  const uint32_t& operator[](size_t i) const { return Get()[i]; }
  Words::iterator begin() { return Get().begin(); }
  Words::iterator end() { return Get().end(); }
  Words::const_iterator begin() const { return Get().begin(); }
  Words::const_iterator end() const { return Get().end(); }
  void assign(size_t n, uint32_t v) { Get().assign(n, v); }
  void resize(size_t n) { Get().resize(n); }
  friend bool operator==(const ImagePixels& a, const Words& b) { return a.Get() == b; }
  friend bool operator==(const ImagePixels& a, const ImagePixels& b) { return a.Get() == b.Get(); }

  // The renderer's view: empty while given up.
  const Words& Raw() const { return words_; }
  // The words are the decode of these picture bytes (divide as DecodeImage's), w x h.
  void SetSource(std::shared_ptr<const std::vector<uint8_t>> bytes, int divide, int w, int h);
  // True when the words can be given up and got back exactly.
  bool CanGiveUp() const { return source_ && !kept_.load(std::memory_order_acquire) && !givenUp_; }
  void GiveUp();
  // Decodes given-up words again for an upload, without keeping them.
  void BackForUpload();
  bool GivenUp() const { return givenUp_; }

 private:
  void Keep() const;
  void Decode() const;
  mutable Words words_;
  mutable std::shared_ptr<const std::vector<uint8_t>> source_;
  int divide_ = 0, width_ = 0, height_ = 0;
  mutable bool givenUp_ = false;
  mutable std::atomic<bool> kept_{true};
  mutable std::mutex keeping_;
};

struct ImageData {
  int width = 0, height = 0;
  // One word per pixel, 0xAARRGGBB: as bytes in memory that is B, G, R, A. Rows top-down.
  ImagePixels pixels;
  // 1 keeps the exact picture without mipmaps; 0 samples with mipmaps.
  int textureFlag = 0;
  // Rows changed since the renderer last looked at them (first > last when clean).
  int dirtyFirst = 0, dirtyLast = -1;
  // ImageSurface handed the pixels out: the renderer compares them with what it saw last
  // at each Sync, since writers store through the raw pointer.
  bool surfaceOpen = false;
  // The render frame until whose compare every write to the surface is marked
  // (eng::MarkImageSurfaceWrites); 0 = none.
  uint64_t marksFrame = 0;
  std::vector<uint32_t> seenCopy;  // the surface's pixels as the renderer last saw them
  // A camera draws into the texture: its contents live on the GPU, not in pixels.
  bool renderTarget = false;
  gpu::TextureHandle texture;
  ImageTiles tiles;

  ImageData() = default;
  ImageData(const ImageData&) = delete;
  ImageData& operator=(const ImageData&) = delete;
  ~ImageData();
  void MarkDirty(int firstRow, int lastRow);
  void MarkAllDirty() { MarkDirty(0, height - 1); }
};

struct ImageState {
  std::shared_ptr<ImageData> data;
};

// The record of an image number (nullptr when missing); no error is recorded.
ImageState* Image(int number);
// The shared pixels of an image number, empty when missing (records the error).
std::shared_ptr<ImageData> ImageShared(int number);
// Creates or replaces an image number with these pixels (the media and tests make images
// this way; GetImage and SetCameraToImage build on it).
std::shared_ptr<ImageData> CreateImage(int number, int width, int height, int textureFlag = 1);
int ImageCount();
void ResetImages();

// Largest picture loaded: each side, and all pixels (8192 x 8192, 256 MB of pixels).
inline constexpr int kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = int64_t(8192) * 8192;

// True when the bytes are a PNG, JPEG or BMP picture within the size limits that holds the
// data its header claims (a cut or damaged file is refused before anything is allocated for
// it); its size in pixels. False, with a reason, otherwise.
bool CheckPictureBytes(const uint8_t* bytes, size_t size, int& width, int& height, std::string& reason);

// Decodes PNG, JPEG or BMP bytes (format by content) that pass CheckPictureBytes. divide 2 =
// half width and height, box-filtered. False, with a reason, for anything else (a real DDS
// included).
bool DecodeImage(const uint8_t* bytes, size_t size, int divide, ImageData& out, std::string& reason);
// The same into words alone.
bool DecodePictureWords(const uint8_t* bytes, size_t size, int divide, std::vector<uint32_t>& words, int& width,
                        int& height, std::string& reason);

}  // namespace plat

namespace eng {

// Loads a picture file into the image number, replacing it. textureFlag 1 keeps the exact
// size without mipmaps; divide 2 loads at half size. Failure: error number, no image.
void LoadImage(const char* file, int image, int textureFlag = 0, int divide = 0);
void LoadImageFlag(const char* file, int image, int textureFlag);
// The same from bytes already in memory (pack members); false on failure.
bool LoadImageFromMemory(const uint8_t* bytes, size_t size, int image, int textureFlag, int divide);
// Pictures read and decoded on helper threads as they are added, and stored into their image numbers
// by Finish as LoadImageFromMemory would one after another in that order (a failure recorded
// in its turn). The destructor finishes.
class ImageBatch {
 public:
  ImageBatch();
  ~ImageBatch();
  ImageBatch(const ImageBatch&) = delete;
  ImageBatch& operator=(const ImageBatch&) = delete;
  // The bytes are read from their place on a helper thread too.
  void Add(plat::FilePlace place, int image, int textureFlag, int divide);
  void Finish();

 private:
  struct Work;
  std::unique_ptr<Work> work_;
};
int ImageExists(int image);
void DeleteImage(int image);
int ImageWidth(int image);
int ImageHeight(int image);
// The image's own pixel as 0xAARRGGBB, coordinates clamped into the picture; 0 when missing.
uint32_t ImagePixel(int image, int x, int y);

// Permanent CPU access to an image's pixels: pixel (x, y) is the 4 bytes at pitch * y + 4 * x,
// B G R A. The format code is 22 (X8R8G8B8). Changes reach the texture at the next Sync:
// the renderer compares the pixels with their last upload and uploads the tiles that differ.
struct ImageSurfaceView {
  uint8_t* bytes = nullptr;
  int pitch = 0;
  int format = 0;
  int width = 0, height = 0;
  uint8_t* writtenTiles = nullptr;  // one byte per tile of plat::ImageTiles
  int tileColumns = 0;
  // Keeps the pixels alive while the caller holds the view, whatever happens to the number.
  std::shared_ptr<plat::ImageData> keep;
  // Marks the pixel's tile as written (see MarkImageSurfaceWrites).
  void Wrote(int x, int y) const {
    if (writtenTiles)
      writtenTiles[(y >> plat::ImageTiles::kShift) * tileColumns + (x >> plat::ImageTiles::kShift)] = 1;
  }
};
ImageSurfaceView ImageSurface(int image);
// Until the next Sync every write to the image's surface is marked with Wrote, as Direct3D's
// lock without dirty update and a dirty rectangle for each write: that Sync then compares
// and uploads only the tiles marked, instead of the whole picture. Writes made since the
// last Sync must have been marked too. Any other render (FastSync, a masked Sync) in
// between compares the whole picture, as does every Sync without this call.
void MarkImageSurfaceWrites(int image);

}  // namespace eng
