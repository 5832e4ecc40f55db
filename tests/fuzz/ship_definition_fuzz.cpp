// The ship definition: whatever one of its files holds (the ship list, the current ship's
// name or any of the 28 files of the built ship's Data folder, chosen by the input's first
// byte), the counts stay within their caps, the maxima, the mass and the length above 0, every
// text ends inside its field, the files are left as they were, only a real folder inside
// User/Spaceships is taken, and every path the definition names resolves inside it or not at all.
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

const char* const kDataFiles[] = {
    "spaceship_3d_object_path.txt",        "spaceship_basic_info.txt",
    "spaceship_physical_info.txt",         "spaceship_engine_info.txt",
    "spaceship_retro_engine_info.txt",     "spaceship_aux_engine_info_RU.txt",
    "spaceship_aux_engine_info_RR.txt",    "spaceship_aux_engine_info_RD.txt",
    "spaceship_aux_engine_info_LU.txt",    "spaceship_aux_engine_info_LL.txt",
    "spaceship_aux_engine_info_LD.txt",    "spaceship_engine_intake_info.txt",
    "spaceship_cockpit_info.txt",          "spaceship_limb_names.txt",
    "spaceship_limb_texture_path.txt",     "spaceship_limb_normalmap_texture_path.txt",
    "spaceship_limb_lightmap_texture_path.txt", "spaceship_limb_normalmap_specmed_info.txt",
    "spaceship_limb_normalmap_spechig_info.txt", "spaceship_limb_normalmap_specnul_info.txt",
    "spaceship_limb_normalmap_ghosted_info.txt", "spaceship_limb_smoothing_angle.txt",
    "spaceship_engine_exhaust_color_ramp_path.txt", "spaceship_engine_intake_color_ramp_path.txt",
    "spaceship_position_lights_info.txt",  "spaceship_lasers_info.txt",
    "spaceship_sound_config.txt",          "spaceship_animation_config.txt",
};
constexpr int kFiles = 2 + int(sizeof kDataFiles / sizeof kDataFiles[0]);

// The file an input's first byte chooses, relative to the working (or run) folder.
std::string FileOf(int index) {
  if (index == 0) return "User/Spaceships/Spaceship_list.txt";
  if (index == 1) return "User/Spaceships/Current_Spaceship.txt";
  return std::string("User/Spaceships/Scout/Data/") + kDataFiles[index - 2];
}

std::vector<std::string> g_original(kFiles);

bool Ended(const char* field, size_t size) { return std::memchr(field, '\0', size) != nullptr; }

std::string RealPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  std::string result = real ? real : "";
  std::free(real);
  return result;
}

void CheckPath(const char* named, ShipFileKind kind, const std::string& root) {
  std::string taken = ResolveShipPath(named, kind);
  if (taken.empty()) return;
  FUZZ_CHECK(!root.empty() && taken.rfind(root + "/", 0) == 0, "a taken path lies inside the ship's folder");
  struct stat st {};
  FUZZ_CHECK(::stat(taken.c_str(), &st) == 0 && S_ISREG(st.st_mode), "a taken path is a regular file");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string run = fuzzing::RunFolder();
  fuzzing::Seeds seeds;
  for (int i = 0; i < kFiles; ++i) {
    std::string bytes = fuzzing::ReadFile(run + "/" + FileOf(i));
    if (!bytes.empty()) seeds.generated.push_back({"ship_" + std::to_string(i), std::string(1, char(i)) + bytes});
  }
  seeds.generated.push_back({"ship_name_out", std::string(1, '\1') + "Linked\r\n"});
  seeds.generated.push_back({"ship_name_up", std::string(1, '\1') + "..\r\n"});
  fuzzing::StartFuzzTarget("ship_definition", seeds);
  // The built ship, and a link to a ship folder outside User/Spaceships.
  std::error_code ec;
  fs::create_directories("User");
  fs::copy(run + "/User/Spaceships", "User/Spaceships", fs::copy_options::recursive, ec);
  if (ec) fuzzing::ContractBroken("no built ship in the run folder: " + ec.message());
  fs::copy("User/Spaceships/Scout", "Outside", fs::copy_options::recursive, ec);
  fs::create_directory_symlink(fs::absolute("Outside"), "User/Spaceships/Linked", ec);
  for (int i = 0; i < kFiles; ++i) g_original[size_t(i)] = fuzzing::ReadFile(FileOf(i));
  // The files the built ship names, so that its paths are taken.
  ReadSpaceshipDefinition();
  const SpaceshipDefinitionRecord& s = SpaceshipDefinition;
  std::vector<std::string> named = {s.ShipObjectPath, s.ExhaustRampPath, s.IntakeRampPath, EngineSoundPath};
  for (int k = 1; k <= PlanShipLimbs; ++k) named.insert(named.end(), {s.LimbTexturePaths[k], s.LimbNormalMapPaths[k]});
  for (std::string path : named) {
    for (char& c : path)
      if (c == '\\') c = '/';
    if (path.rfind("User/Spaceships/Scout/", 0) == 0) fuzzing::WriteFile(path, "x");
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int index = data[0] % kFiles;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  ResetSpaceshipState();
  fuzzing::ClearReports();
  fuzzing::WriteFile(FileOf(index), input);
  ReadSpaceshipDefinition();
  const SpaceshipDefinitionRecord& s = SpaceshipDefinition;

  const int32_t counts[] = {s.MainEngineCount, s.RetroEngineCount, s.BasicLine3, s.AuxEngineCount[0],
                            s.AuxEngineCount[1], s.AuxEngineCount[2], s.AuxEngineCount[3], s.AuxEngineCount[4],
                            s.AuxEngineCount[5], s.BasicLine10, s.PositionLightCount, s.LaserCount};
  for (int32_t c : counts) FUZZ_CHECK(c <= PlanShipEngines, "counts at most 6");
  FUZZ_CHECK(s.LimbCount <= PlanShipLimbs, "limbs at most 64");
  FUZZ_CHECK(s.MaxEnginePower > 0 && std::isfinite(s.MaxEnginePower), "engine power above 0");
  FUZZ_CHECK(s.MaxReversePower >= 0 && std::isfinite(s.MaxReversePower), "reverse power 0 or above");
  FUZZ_CHECK(s.ShipMass > 0 && std::isfinite(s.ShipMass), "mass above 0");
  FUZZ_CHECK(s.SpeedGaugeMax > 0 && s.FuelCapacity > 0, "speed gauge and tank above 0");
  for (float w : s.AuxThrustPercent) FUZZ_CHECK(w >= 0 && std::isfinite(w), "thruster weights 0 or above");
  FUZZ_CHECK(ShipViewSpan > 0 && std::isfinite(ShipViewSpan), "length above 0");
  FUZZ_CHECK(s.ShipAnimationSeconds >= 1, "animation of a second or more");
  for (uint8_t flag : {EngineSoundOn, s.EngineSoundLoop, s.EngineSoundPitch, s.EngineSoundOutside, s.ShipAnimationOn,
                       s.ShipAnimationLoop, s.ShipAnimationOutAndBack})
    FUZZ_CHECK(flag <= 1, "switches on or off");
  bool ended = Ended(s.CurrentSpaceshipName, sizeof s.CurrentSpaceshipName) &&
               Ended(s.ShipObjectPath, sizeof s.ShipObjectPath) && Ended(s.ExhaustRampPath, sizeof s.ExhaustRampPath) &&
               Ended(s.IntakeRampPath, sizeof s.IntakeRampPath) && Ended(EngineSoundPath, sizeof EngineSoundPath);
  for (const auto& name : s.SpaceshipNames) ended = ended && Ended(name, sizeof name);
  for (int k = 0; k <= PlanShipLimbs; ++k)
    ended = ended && Ended(s.LimbNames[k], sizeof s.LimbNames[k]) &&
            Ended(s.LimbTexturePaths[k], sizeof s.LimbTexturePaths[k]) &&
            Ended(s.LimbNormalMapPaths[k], sizeof s.LimbNormalMapPaths[k]) &&
            Ended(s.LimbLightMapPaths[k], sizeof s.LimbLightMapPaths[k]);
  FUZZ_CHECK(ended, "every text ends inside its field");
  FUZZ_CHECK(fuzzing::ReadFile(FileOf(index)) == input, "the reader leaves the file as it was");

  // The folder read is one real folder inside User/Spaceships, never the link out of it.
  FUZZ_CHECK(ShipFolder.empty() || (ShipFolder.rfind("User/Spaceships/", 0) == 0 &&
                                    ShipFolder.find('/', 16) == std::string::npos && fs::is_directory(ShipFolder) &&
                                    !fs::is_symlink(ShipFolder)),
             "the ship folder is a real folder inside User/Spaceships");
  const std::string root = ShipFolder.empty() ? "" : RealPath(ShipFolder);
  CheckPath(s.ShipObjectPath, ShipFileKind::kModel, root);
  CheckPath(s.ExhaustRampPath, ShipFileKind::kPicture, root);
  CheckPath(s.IntakeRampPath, ShipFileKind::kPicture, root);
  CheckPath(EngineSoundPath, ShipFileKind::kSound, root);
  for (int k = 1; k <= PlanShipLimbs; ++k) {
    CheckPath(s.LimbTexturePaths[k], ShipFileKind::kPicture, root);
    CheckPath(s.LimbNormalMapPaths[k], ShipFileKind::kPicture, root);
  }
  ResolveShipModel();

  fuzzing::WriteFile(FileOf(index), g_original[size_t(index)]);
  // What the input made is freed with it, so that the leak check finds nothing to scan for.
  std::vector<std::string>().swap(ShipFaultsReported);
  std::string().swap(ShipFolder);
  return 0;
}
