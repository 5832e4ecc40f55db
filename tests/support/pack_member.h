// Bytes of one media-pack member for test packs: a 4-byte little-endian length, then the
// bytes. The claimed length may differ from the bytes given, to make a damaged pack.
#pragma once
#include <cstdint>
#include <string>

namespace testing_support {

inline std::string PackMember(const std::string& bytes, uint32_t claimedLength) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += char((claimedLength >> (8 * i)) & 0xFF);
  return out + bytes;
}
inline std::string PackMember(const std::string& bytes) { return PackMember(bytes, uint32_t(bytes.size())); }

}  // namespace testing_support
