// A form's window as the offscreen driver paints it, read back from its screenshot.
#pragma once
#include <stb_image.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/host.h"

namespace testing_support {

struct FormShot {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;  // rows top-down
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
};

// The form's window written to `path` and read back; empty when either fails.
inline FormShot TakeFormShot(forms::Form& form, const std::string& path) {
  FormShot s;
  if (!forms::host::Screenshot(form, path)) return s;
  int n = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &s.w, &s.h, &n, 4);
  if (!pixels) return s;
  s.rgba.assign(pixels, pixels + size_t(s.w) * size_t(s.h) * 4);
  stbi_image_free(pixels);
  return s;
}

}  // namespace testing_support
