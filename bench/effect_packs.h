// The star effect benchmarks' working folder: the stand-in near-star packs in a temporary
// folder that is left and removed at the end, and the effect masters and pictures loaded
// from them.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "catalogue/catalogue.h"
#include "core/core.h"
#include "core/services/state.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "tests/support/star_packs.h"

namespace bench_support {

struct PackFolder {
  std::filesystem::path home = std::filesystem::current_path(), path;
  PackFolder() {
    char name[] = "/tmp/orvex_bench_XXXXXX";
    path = mkdtemp(name) ? name : "";
    std::filesystem::current_path(path);
    testing_support::WriteNearStarPacks(path.string());
  }
  ~PackFolder() {
    std::filesystem::current_path(home);
    std::error_code e;
    std::filesystem::remove_all(path, e);
  }
};

inline void LoadEffects() {
  StartupPhase = 0;
  SetLensFlareElements();
  LoadStarEffects();
  LoadSunRing();
  std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "lotx\n");
  LoadStarTextures();
  ResetEffectPools();
  for (int i = 0; i < kStarCount; ++i) StarGlowSlot[i] = -1;
}

}  // namespace bench_support
