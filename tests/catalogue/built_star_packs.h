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

}  // namespace testing_support
