/*
 * Turns the last presented frame into images or single pixel colours, and images into bitmap
 * files. Pixels are 32-bit words with red in bits 16 to 23 and blue lowest, and the top byte of
 * what is read from a frame is forced to 0xFF. An empty grab and a file that cannot be written are
 * recorded through SetError.
 */
#include "platform/engine/bitmaps.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/display.h"
#include "platform/engine/error.h"
#include "platform/engine/frame.h"
#include "platform/engine/images.h"
#include "platform/engine/runtime.h"
#include "platform/os/files.h"

namespace {

uint32_t (*g_scriptedPointColour)(int, int) = nullptr;

// stb hands over the file in successive pieces, so they are appended in the order they come.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

}  // namespace

namespace eng {

void GetImage(int image, int x1, int y1, int x2, int y2, int textureFlag) {
  int fw = 0, fh = 0;
  std::vector<uint32_t> frame = plat::ReadLastFrame(fw, fh);
  if (frame.empty()) {
    // No frame to read: the picture of a cleared screen.
    fw = ScreenWidth();
    fh = ScreenHeight();
  }
  x1 = std::clamp(x1, 0, fw);
  x2 = std::clamp(x2, 0, fw);
  y1 = std::clamp(y1, 0, fh);
  y2 = std::clamp(y2, 0, fh);
  // Tested before CreateImage, so an empty rectangle leaves an existing image alone. On a frame
  // 640 wide, x1 = 700 and x2 = 800 both clamp to 640 and end here.
  if (x2 <= x1 || y2 <= y1) {
    plat::SetError(plat::kErrFamilyBase + plat::kFamilyImage,
                   "GetImage " + std::to_string(image) + ": empty rectangle");
    return;
  }
  int w = x2 - x1, h = y2 - y1;
  auto data = plat::CreateImage(image, w, h, textureFlag);
  if (frame.empty()) return;  // CreateImage fills opaque black
  // Rows are w long in the image but fw long in the frame: with fw = 640, x1 = 10 and y1 = 20 the
  // first pixel comes from index 12810.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      data->pixels[size_t(y) * w + x] = frame[size_t(y1 + y) * fw + x1 + x] | 0xFF000000u;
  data->MarkAllDirty();
}

bool SaveImage(const char* file, int image) {
  std::shared_ptr<plat::ImageData> data = plat::ImageShared(image);
  if (!data || data->width <= 0 || data->height <= 0 || !file) return false;
  std::vector<uint8_t> rgb(size_t(data->width) * data->height * 3);
  // Alpha is dropped: 0xFF102030 becomes the bytes 0x10, 0x20, 0x30.
  for (size_t i = 0; i < data->pixels.size(); ++i) {
    uint32_t p = data->pixels[i];
    rgb[i * 3] = uint8_t(p >> 16);
    rgb[i * 3 + 1] = uint8_t(p >> 8);
    rgb[i * 3 + 2] = uint8_t(p);
  }
  // Encoded in memory first, so a failed encoding does not create or truncate the file.
  std::string bytes;
  if (!stbi_write_bmp_to_func(AppendBytes, &bytes, data->width, data->height, 3, rgb.data())) return false;
  FILE* f = plat::fopen_bin(file, "wb");
  if (!f) {
    plat::SetError(plat::kErrFamilyBase + plat::kFamilyImage, std::string("SaveImage: cannot create ") + file);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a short write; it can also report
  // buffered data that failed to reach the disk.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) plat::SetError(plat::kErrFamilyBase + plat::kFamilyImage, std::string("SaveImage: cannot write ") + file);
  return ok;
}

uint32_t PointColour(int x, int y) {
  if (g_scriptedPointColour) return g_scriptedPointColour(x, y);
  if (plat::CurrentRenderer() != plat::Renderer::GL) return 0;
  return plat::LastFramePixel(x, y) | 0xFF000000u;
}

BackBufferLock LockBackBuffer() {
  BackBufferLock lock;
  lock.pitch = ScreenWidth() * 4;
  return lock;
}

void UnlockBackBuffer() {}

}  // namespace eng

namespace plat::test {
void ScriptPointColour(uint32_t (*colour)(int x, int y)) { g_scriptedPointColour = colour; }
}  // namespace plat::test
