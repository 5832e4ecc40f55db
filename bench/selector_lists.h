// The selectors' benchmarks: a working folder of their own with a star list of the real size.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bench_support {

// Member n (from 1) of a pack: each a 4-byte little-endian length, then its bytes; empty when
// the pack has fewer.
inline std::string PackMember(const std::filesystem::path& pack, int n) {
  std::ifstream in(pack, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = 0;
  for (int i = 1; at + 4 <= bytes.size(); ++i) {
    uint32_t length = 0;
    for (int b = 0; b < 4; ++b) length |= uint32_t(uint8_t(bytes[at + size_t(b)])) << (8 * b);
    at += 4;
    if (i == n) return bytes.substr(at, length);
    at += length;
  }
  return {};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Makes a fresh temporary folder the working folder (removed at exit) and writes the 9132
// star names there as the simulator extracts them: name, NUL, blanks, 60 characters each.
// The list text.
inline std::string EnterFolderWithStarList() {
  static char folder[] = "/tmp/orvex-bench-XXXXXX";
  if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
  std::atexit([] { std::filesystem::remove_all(folder); });
  std::string list;
  for (int k = 0; k < 9132; ++k) {
    std::string name = k == 0 ? "Sol" : "Star " + std::to_string(k) + " (HD" + std::to_string(100000 + k) + ")";
    name += '\0';
    list += name + std::string(60 - name.size(), ' ');
  }
  WriteFile("dat0001/lists/dat00700.orv", list);
  return list;
}

}  // namespace bench_support
