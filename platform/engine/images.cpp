#include "platform/engine/images.h"

#include <algorithm>
#include <climits>

#include "platform/engine/error.h"
#include "platform/engine/picture_decoder.h"
#include "platform/engine/registry.h"
#include "platform/engine/textures.h"
#include "platform/os/files.h"

namespace {

plat::Registry<plat::ImageState>& Images() {
  static plat::Registry<plat::ImageState> r;
  return r;
}

plat::ImageState* Find(int n) {
  plat::ImageState* s = Images().Find(n);
  if (!s || !s->data) {
    plat::SetFamilyError(plat::kFamilyImage);
    return nullptr;
  }
  return s;
}

bool Store(int n, const uint8_t* bytes, size_t size, int flag, int divide, const std::string& name) {
  auto data = std::make_shared<plat::ImageData>();
  std::string reason;
  if (!plat::DecodeImage(bytes, size, divide, *data, reason)) {
    plat::SetError(plat::kErrFamilyBase + plat::kFamilyImage,
                   "image " + std::to_string(n) + " (" + name + ") not loaded: " + reason);
    return false;
  }
  data->textureFlag = flag == 1 ? 1 : 0;
  data->MarkAllDirty();
  Images().Create(n).data = std::move(data);
  return true;
}

}  // namespace

namespace plat {

ImageData::~ImageData() { gpu::Release(texture); }

void ImageData::MarkDirty(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, height - 1);
  if (first > last) return;
  if (dirtyFirst > dirtyLast) {
    dirtyFirst = first;
    dirtyLast = last;
  } else {
    dirtyFirst = std::min(dirtyFirst, first);
    dirtyLast = std::max(dirtyLast, last);
  }
}

ImageState* Image(int n) { return Images().Find(n); }

std::shared_ptr<ImageData> ImageShared(int n) {
  ImageState* s = Find(n);
  return s ? s->data : nullptr;
}

std::shared_ptr<ImageData> CreateImage(int n, int width, int height, int flag) {
  auto data = std::make_shared<ImageData>();
  data->width = std::max(width, 0);
  data->height = std::max(height, 0);
  data->pixels.assign(size_t(data->width) * data->height, 0xFF000000u);
  data->textureFlag = flag;
  data->MarkAllDirty();
  Images().Create(n).data = data;
  return data;
}

int ImageCount() { return int(Images().Size()); }
void ResetImages() { Images().Clear(); }

bool DecodeImage(const uint8_t* bytes, size_t size, int divide, ImageData& out, std::string& reason) {
  int w = 0, h = 0;
  DecodedPixels decoded = DecodePictureRgba(bytes, size, w, h, reason);
  if (!decoded) return false;
  const uint8_t* rgba = decoded.get();
  auto word = [&](int x, int y) {
    const unsigned char* p = rgba + (size_t(y) * w + x) * 4;
    return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  };
  if (divide == 2 && (w > 1 || h > 1)) {
    // Box filter over 2 x 2 blocks; an odd last row or column repeats its neighbour.
    int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
    out.pixels.assign(size_t(hw) * hh, 0);
    for (int y = 0; y < hh; ++y)
      for (int x = 0; x < hw; ++x) {
        int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
        int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        uint32_t q[4] = {word(x0, y0), word(x1, y0), word(x0, y1), word(x1, y1)};
        uint32_t result = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          uint32_t sum = 0;
          for (uint32_t v : q) sum += (v >> shift) & 0xFF;
          result |= ((sum + 2) / 4) << shift;
        }
        out.pixels[size_t(y) * hw + x] = result;
      }
    w = hw;
    h = hh;
  } else {
    out.pixels.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.pixels[size_t(y) * w + x] = word(x, y);
  }
  out.width = w;
  out.height = h;
  return true;
}

}  // namespace plat

namespace eng {

void LoadImage(const char* file, int image, int textureFlag, int divide) {
  std::string bytes;
  std::string name = file ? file : "";
  if (!plat::ReadWholeFile(name, bytes)) {
    plat::SetError(plat::kErrFamilyBase + plat::kFamilyImage,
                   "image " + std::to_string(image) + ": cannot open " + name);
    return;
  }
  Store(image, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), textureFlag, divide, name);
}

void LoadImageFlag(const char* file, int image, int textureFlag) { LoadImage(file, image, textureFlag, 0); }

bool LoadImageFromMemory(const uint8_t* bytes, size_t size, int image, int textureFlag, int divide) {
  return Store(image, bytes, size, textureFlag, divide, "memory");
}

int ImageExists(int image) {
  const plat::ImageState* s = Images().Find(image);
  return s && s->data ? 1 : 0;
}

void DeleteImage(int image) {
  // Objects and sprites keep their own reference; only the number goes.
  Images().Erase(image);
}

int ImageWidth(int image) {
  plat::ImageState* s = Find(image);
  return s ? s->data->width : 0;
}

int ImageHeight(int image) {
  plat::ImageState* s = Find(image);
  return s ? s->data->height : 0;
}

uint32_t ImagePixel(int image, int x, int y) {
  plat::ImageState* s = Find(image);
  if (!s || s->data->width <= 0 || s->data->height <= 0) return 0;
  const plat::ImageData& d = *s->data;
  x = std::clamp(x, 0, d.width - 1);
  y = std::clamp(y, 0, d.height - 1);
  return d.pixels[size_t(y) * d.width + x];
}

ImageSurfaceView ImageSurface(int image) {
  ImageSurfaceView view;
  plat::ImageState* s = Find(image);
  if (!s) return view;
  plat::ImageData& d = *s->data;
  d.surfaceOpen = true;
  plat::tiles::Fit(d);
  view.writtenTiles = d.tiles.written.data();
  view.tileColumns = d.tiles.columns;
  view.bytes = reinterpret_cast<uint8_t*>(d.pixels.data());
  view.pitch = d.width * 4;
  view.format = 22;  // X8R8G8B8: four bytes per pixel
  view.width = d.width;
  view.height = d.height;
  view.keep = s->data;
  return view;
}

void MarkImageSurfaceWrites(int image) {
  if (plat::ImageState* s = Find(image)) s->data->marksFrame = plat::render::TextureFrame() + 1;
}

}  // namespace eng
