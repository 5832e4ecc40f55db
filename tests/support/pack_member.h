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

// Member n (counted from 1) of a pack's bytes, as the simulator extracts it; empty when the
// pack has fewer members.
inline std::string ReadPackMember(const std::string& pack, int n) {
  size_t at = 0;
  for (int i = 1; at + 4 <= pack.size(); ++i) {
    uint32_t length = 0;
    for (int b = 0; b < 4; ++b) length |= uint32_t(uint8_t(pack[at + size_t(b)])) << (8 * b);
    at += 4;
    if (i == n) return pack.substr(at, length);
    at += length;
  }
  return {};
}

}  // namespace testing_support
