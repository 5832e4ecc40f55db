// The offscreen scene of the wind render tests: the built star and wind packs copied in, a
// hidden sky window seen through a 55-degree lens, the star textures and a light at the
// camera that shows the lit sprites whole.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "support/built_star_effects.h"

namespace testing_support {

// False while the media build has not written the wind's sprite and streak packs.
inline bool CopyBuiltWindPacks() {
  namespace fs = std::filesystem;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  const fs::path packs = fs::path(run ? run : "") / "dat0001";
  if (!run || !fs::exists(packs / "dat06925.orv") || !fs::exists(packs / "dat13049.orv")) return false;
  fs::create_directories("dat0001");
  for (const char* pack : {"dat06925.orv", "dat13049.orv"})
    fs::copy_file(packs / pack, fs::path("dat0001") / pack, fs::copy_options::overwrite_existing);
  return true;
}

inline bool OpenWindScene(int width, int height) {
  if (!OpenSkyWindow(width, height)) return false;
  eng::SetCameraFov(0, 55);
  eng::SetCameraRange(0, 1, 1e5f);
  eng::GetProjectionMatrix(3);
  StartupPhase = 0;
  std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "lotx\n");
  LoadStarTextures();
  RealStarColours = 0;
  eng::PositionLight(0, 0, 0, 0);
  eng::SetLightRange(0, 1e6f);
  eng::Randomize(7);
  return true;
}

}  // namespace testing_support
