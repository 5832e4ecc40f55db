// The built run folder's packs (ORVEX_RUN_DIR/dat0001) linked into the test's working folder.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

namespace testing_support {

// False while the media build has not written the Solar System's packs.
inline bool LinkRunPacks() {
  namespace fs = std::filesystem;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  fs::path packs = fs::path(run ? run : "") / "dat0001";
  if (!run || !fs::exists(packs / "dat0015.orv")) return false;
  fs::create_directories("dat0001");
  for (const fs::directory_entry& e : fs::directory_iterator(packs))
    fs::create_symlink(e.path(), fs::path("dat0001") / e.path().filename());
  return true;
}

// The named packs copied from the built run folder; false while any of them is not built.
inline bool CopyRunPacks(std::initializer_list<const char*> names) {
  namespace fs = std::filesystem;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  if (!run) return false;
  const fs::path packs = fs::path(run) / "dat0001";
  for (const char* pack : names)
    if (!fs::exists(packs / pack)) return false;
  fs::create_directories("dat0001");
  for (const char* pack : names) fs::copy_file(packs / pack, fs::path("dat0001") / pack, fs::copy_options::overwrite_existing);
  return true;
}

}  // namespace testing_support
