#include "platform/forms/picture.h"

#include <map>

#include <stb_image_write.h>

#include "platform/engine/error.h"
#include "platform/engine/picture_decoder.h"
#include "platform/forms/errors.h"
#include "platform/os/files.h"
#include "platform/forms/state_reset.h"

namespace forms {

PictureData::~PictureData() {
  if (texture) RetiredTextures().push_back(texture);
  if (keyedTexture) RetiredTextures().push_back(keyedTexture);
}

uint32_t PictureData::ColourAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

std::vector<unsigned>& RetiredTextures() {
  // Never destroyed: pictures held by static tables die after it at exit.
  static auto* retired = new std::vector<unsigned>;
  return *retired;
}

Picture LoadPicture(std::string_view file) {
  std::string bytes;
  if (!plat::ReadWholeFile(file, bytes)) Raise(err::kFileNotFound);
  int w = 0, h = 0;
  std::string reason;
  plat::DecodedPixels pixels =
      plat::DecodePictureRgba(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), w, h, reason);
  if (!pixels) {
    plat::Log("picture " + std::string(file) + ": " + reason);
    Raise(err::kInvalidPicture);
  }
  auto picture = std::make_shared<PictureData>();
  picture->width = w;
  picture->height = h;
  picture->rgba.assign(pixels.get(), pixels.get() + size_t(w) * h * 4);
  picture->source = std::string(file);
  return picture;
}

Picture PictureFromPixels(int width, int height, std::vector<uint8_t> rgba) {
  auto picture = std::make_shared<PictureData>();
  picture->width = width;
  picture->height = height;
  picture->rgba = std::move(rgba);
  picture->rgba.resize(size_t(width) * height * 4);
  return picture;
}

namespace {
// One handle per resource, so a form loaded again shows the same pictures.
std::map<std::string, Picture> g_resourcePictures;
}  // namespace

void ResetResourcePictures() { g_resourcePictures.clear(); }

Picture ResourcePicture(std::string_view program, std::string_view name) {
  auto& cache = g_resourcePictures;
  std::string path = plat::ProgramFolder() + "/forms/res/" + (program.empty() ? "" : std::string(program) + "/") +
                     std::string(name);
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  Picture picture;
  try {
    picture = LoadPicture(path);
  } catch (const FormError& e) {
    plat::Log("form picture " + path + ": " + e.description);
    picture = PictureFromPixels(0, 0, {});
    picture->source = path;
  }
  cache[path] = picture;
  return picture;
}

bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  std::string png;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<char*>(data), size_t(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) return false;
  return plat::ReplaceScratchFile(path, png);
}

}  // namespace forms
