// A media pack's bytes: each member as a 4-byte little-endian length and its bytes.
// Header-only, so that the benchmarks can write packs too.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A 2 x 2 red 24-bit bitmap.
inline std::string TinyBitmap() {
  std::string b = "BM";
  auto u32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&b](uint16_t v) {
    b += char(v & 0xFF);
    b += char(v >> 8);
  };
  for (uint32_t v : {54u + 16u, 0u, 54u, 40u, 2u, 2u}) u32(v);
  u16(1);
  u16(24);
  for (uint32_t v : {0u, 16u, 2835u, 2835u, 0u, 0u}) u32(v);
  for (int row = 0; row < 2; ++row) b += std::string("\0\0\xff\0\0\xff\0\0", 8);
  return b;
}

inline std::string PackOf(const std::vector<std::string>& members) {
  std::string pack;
  for (const std::string& m : members) {
    uint32_t n = uint32_t(m.size());
    for (int i = 0; i < 4; ++i) pack += char((n >> (8 * i)) & 0xFF);
    pack += m;
  }
  return pack;
}

// Where the bytes of member `member` (0 = the first) begin in a pack; npos past its end.
inline size_t PackMemberOffset(const std::string& pack, int member) {
  size_t at = 0;
  for (int k = 0;; ++k) {
    if (at + 4 > pack.size()) return std::string::npos;
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= uint32_t(uint8_t(pack[at + size_t(i)])) << (8 * i);
    if (k == member) return at + 4;
    at += 4 + n;
  }
}

// The star pack's planet-count member (its eighteenth: the unwanted first member, then the
// columns in their order) with the byte of each count's highest place set as given, as
// one flipped byte turns a count of 0 into 1.6 billion.
inline constexpr int kPlanetCountMember = 17;
inline void DamagePlanetCounts(std::string& starPack, int firstStar, int lastStar, uint8_t highByte = 0x60) {
  size_t column = PackMemberOffset(starPack, kPlanetCountMember);
  for (int s = firstStar; s <= lastStar && column != std::string::npos; ++s) starPack[column + 4 * size_t(s) + 3] = char(highByte);
}

}  // namespace testing_support
