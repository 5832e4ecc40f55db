// A media pack's bytes: each member as a 4-byte little-endian length and its bytes.
// Header-only, so that the benchmarks can write packs too.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

inline std::string PackOf(const std::vector<std::string>& members) {
  std::string pack;
  for (const std::string& m : members) {
    uint32_t n = uint32_t(m.size());
    for (int i = 0; i < 4; ++i) pack += char((n >> (8 * i)) & 0xFF);
    pack += m;
  }
  return pack;
}

}  // namespace testing_support
