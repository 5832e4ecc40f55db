// Stand-ins for the stellar wind's two master packs: the sprite pack holds its model as its
// only member, the streak pack a member stepped over and then its model. Header-only so that
// the benchmarks can use it too.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "pack_bytes.h"
#include "solar_packs.h"

namespace testing_support {

inline void WriteWindPacks(const std::string& folder, const std::string& sprite = TinyModel(),
                           const std::string& streak = TinyModel()) {
  const std::filesystem::path d = std::filesystem::path(folder) / "dat0001";
  std::filesystem::create_directories(d);
  std::ofstream(d / "dat06925.orv", std::ios::binary) << PackOf({sprite});
  std::ofstream(d / "dat13049.orv", std::ios::binary) << PackOf({"", streak});
}

}  // namespace testing_support
