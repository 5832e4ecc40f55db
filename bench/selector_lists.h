// The selectors' benchmarks: a working folder of their own with a star list of the real size.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench_support {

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
