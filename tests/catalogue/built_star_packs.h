// Start-up on the star packs of the built run folder, for the tests that check the real sky.
#pragma once
#include <cstdlib>
#include <filesystem>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"

namespace testing_support {

// Copies the run folder's four star packs into dat0001 of the working folder. False (and
// nothing is copied) when the media build has not written the packs.
inline bool CopyBuiltStarPacks() {
  namespace fs = std::filesystem;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  fs::path packs = fs::path(run ? run : "") / "dat0001";
  if (!run || !fs::exists(packs / "dat00701.orv")) return false;
  fs::create_directories("dat0001");
  for (const char* pack : {"dat00701.orv", "dat00702.orv", "dat00703.orv", "dat00704.orv"})
    fs::copy_file(packs / pack, fs::path("dat0001") / pack);
  return true;
}

// The packs copied, and the engine layer started without a window as start-up has it before
// the loader.
inline bool StartOnBuiltStarPacks() {
  if (!CopyBuiltStarPacks()) return false;
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  CreateEngineRegisters();
  StartupPhase = 1;
  LanguageFlag = 0;
  return true;
}

// Links every pack of the run folder that the working folder's dat0001/ does not hold yet
// (the planet loader reads many); false when the run folder has no planet packs.
inline bool LinkBuiltPacks() {
  namespace fs = std::filesystem;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  fs::path packs = fs::path(run ? run : "") / "dat0001";
  if (!fs::exists(packs / "dat00933.orv")) return false;
  for (const fs::directory_entry& e : fs::directory_iterator(packs)) {
    fs::path here = fs::path("dat0001") / e.path().filename();
    if (!fs::exists(here)) fs::create_symlink(e.path(), here);
  }
  return true;
}

}  // namespace testing_support
