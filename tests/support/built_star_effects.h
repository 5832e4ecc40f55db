// The built run folder's star and effect packs copied into the working folder, and the lit
// pixels about a point of a rendered frame: shared by the render tests of halos and glows.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "support/render_frame.h"

namespace testing_support {

// False while the media build has not written the effect packs.
inline bool CopyBuiltStarEffects() {
  namespace fs = std::filesystem;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  fs::path packs = fs::path(run ? run : "") / "dat0001";
  if (!run || !fs::exists(packs / "dat00705.orv")) return false;
  fs::create_directories("dat0001");
  for (const char* pack : {"dat002.orv", "dat003.orv", "dat004.orv", "dat009.orv", "dat13002.orv", "dat13003.orv",
                           "dat13004.orv", "dat13005.orv", "dat00705.orv", "dat00706.orv", "dat13000.orv"})
    fs::copy_file(packs / pack, fs::path("dat0001") / pack, fs::copy_options::overwrite_existing);
  return true;
}

inline int ColourSum(uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); }

// Pixels of the 41 x 41 box about the point whose red, green and blue add up to more than 60.
inline int LitPixels(const Frame& f, int cx, int cy) {
  int n = 0;
  for (int y = cy - 20; y <= cy + 20; ++y)
    for (int x = cx - 20; x <= cx + 20; ++x)
      if (x >= 0 && y >= 0 && x < f.width && y < f.height && ColourSum(f.At(x, y)) > 60) ++n;
  return n;
}

}  // namespace testing_support
