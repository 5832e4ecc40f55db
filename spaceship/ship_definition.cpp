// The ship definition: the ship list, the current ship's name and the 28 files of its Data
// folder, read in a fixed order into SpaceshipDefinition, one value a line by line position.
//
// Contents
//   1. Lines by number
//   2. The list, the name and the folder
//   3. Counts and physical values
//   4. Engines, thrusters, intakes and cockpit
//   5. Limbs
//   6. Lights, lasers, sound and animation
//   7. The whole definition
#include <cmath>
#include <cstring>
#include <string>

#include "core/services/services.h"
#include "platform/os/files.h"
#include "spaceship/ship_files.h"
#include "spaceship/ship_lines.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

using ship_files::LineFlag;
using ship_files::LineInteger;
using ship_files::LineReal;

namespace {

SpaceshipDefinitionRecord& Ship() { return SpaceshipDefinition; }

// ---- 1. Lines by number ----

// Calls take(n, line) for lines 1 to lastLine of the file, or fewer when it ends sooner. False
// (logged) when the file cannot be read.
template <class Take>
bool ReadLines(const char* path, int lastLine, size_t limit, Take take) {
  ship_files::ShipTextFile file;
  std::string why;
  if (!ship_files::OpenShipFile(path, file, &why)) {
    ship_files::LogShipFault(path, "cannot be read (" + why + "): its values stay as they were.");
    return false;
  }
  std::string line;
  for (int n = 1; n <= lastLine && ship_files::NextLine(file, limit, line); ++n) take(n, line);
  return true;
}

// The file's first line as a text (empty when the file is).
void ReadTextLine(const char* path, size_t limit, char* field, size_t size) {
  ReadLines(path, 1, limit, [&](int, const std::string& line) { ship_files::CopyLineText(line, field, size); });
}
// A field of an offset or a colour by its component: 0, 1, 2.
float& Component(ShipPlace& p, int c) { return c == 0 ? p.down : c == 1 ? p.right : p.forward; }
float& Component(ShipColour& p, int c) { return c == 0 ? p.red : c == 1 ? p.green : p.blue; }

// Lines first .. first + 4 x count - 2 hold `count` triples, each followed by a line not read:
// the triple and the component of line n, or false for a line not read or outside them.
bool TripleAt(int n, int first, int count, int& index, int& component) {
  if (n < first || n > first + 4 * count - 2) return false;
  index = (n - first) / 4;
  component = (n - first) % 4;
  return component < 3;
}

float Real(const std::string& line) { return float(LineReal(line)); }

// ---- 2. The list, the name and the folder ----

// Why a name is no ship folder, in both languages.
struct FolderFault {
  const char* english;
  const char* spanish;
};
constexpr FolderFault kNoName{"no ship is named", "no se nombra ninguna nave"};
constexpr FolderFault kNotOneName{"it is not one folder name", "no es un solo nombre de carpeta"};
constexpr FolderFault kNotRealFolder{"it is not a real folder", "no es una carpeta real"};
constexpr FolderFault kNoFolder{"there is no such folder", "no existe esa carpeta"};

// The fault of the name, or null when it is a ship folder: a single folder name, neither "."
// nor "..", of a real folder (no link) inside User\Spaceships\, then in `folder` (mapped).
const FolderFault* ShipFolderFault(const char* name, std::string& folder) {
  std::string n = name;
  if (n.empty()) return &kNoName;
  if (n == "." || n == ".." || n.find_first_of("/\\") != std::string::npos) return &kNotOneName;
  std::string path = DataPath(("User\\Spaceships\\" + n).c_str());
  if (!plat::FolderExists(path)) return plat::PathExists(path) ? &kNotRealFolder : &kNoFolder;
  folder = plat::MapPath(path);
  return nullptr;
}

// The fields that every read starts afresh, limbs 1 to 64.
void ResetShipTexts() {
  SpaceshipDefinitionRecord& s = Ship();
  s.ShipObjectPath[0] = '\0';
  for (int k = 1; k <= PlanShipLimbs; ++k) {
    s.LimbNames[k][0] = s.LimbTexturePaths[k][0] = s.LimbNormalMapPaths[k][0] = s.LimbLightMapPaths[k][0] = '\0';
    s.LimbSmoothing[k] = 55;
    ShipLimbTextureImage[k] = ShipLimbNormalImage[k] = ShipLimbLightImage[k] = 0;
  }
  std::memset(s.SpecularMediumLimbs, 0, sizeof s.SpecularMediumLimbs);
  std::memset(s.SpecularHighLimbs, 0, sizeof s.SpecularHighLimbs);
  std::memset(s.SpecularNoneLimbs, 0, sizeof s.SpecularNoneLimbs);
  std::memset(s.GhostedLimbs, 0, sizeof s.GhostedLimbs);
  s.ExhaustRampPath[0] = s.IntakeRampPath[0] = EngineSoundPath[0] = '\0';
}

// ---- 4. Engines (the main and the retro files share a layout) ----

void ReadEngineFile(const char* path, int32_t* limbs, float* flameSize, ShipPlace* flamePosition) {
  ReadLines(path, 41, ship_files::kLongLine, [&](int n, const std::string& line) {
    int i, c;
    if (n <= PlanShipEngines)
      limbs[n - 1] = LineInteger(line);
    else if (n >= 8 && n <= 13)
      flameSize[n - 8] = Real(line);
    else if (TripleAt(n, 15, PlanShipEngines, i, c))
      Component(flamePosition[i], c) = Real(line);
  });
}

// ---- 6. Lights and lasers (one layout) ----

void ReadLightFile(const char* path, float& first, float* size, ShipPlace* position, ShipColour* colour) {
  ReadLines(path, 57, ship_files::kLongLine, [&](int n, const std::string& line) {
    int i, c;
    if (n == 1)
      first = Real(line);
    else if (n >= 3 && n <= 8)
      size[n - 3] = Real(line);
    else if (TripleAt(n, 10, PlanShipEngines, i, c))
      Component(position[i], c) = Real(line);
    else if (TripleAt(n, 34, PlanShipEngines, i, c))
      Component(colour[i], c) = Real(line);
  });
}

}  // namespace

// ---- 2. The list, the name and the folder ----

void ReadSpaceshipList(const char* path) {
  char names[kShipListLength][kShipNameLength + 1] = {};
  if (ReadLines(path, kShipListLength, ship_files::kShortLine, [&](int n, const std::string& line) {
        ship_files::CopyLineText(line, names[n - 1], sizeof names[n - 1]);
      }))
    std::memcpy(Ship().SpaceshipNames, names, sizeof names);
}

void ReadCurrentSpaceship(const char* path) {
  char name[kShipNameLength + 1] = "";
  if (ReadLines(path, 1, ship_files::kShortLine,
                [&](int, const std::string& line) { ship_files::CopyLineText(line, name, sizeof name); }))
    std::memcpy(Ship().CurrentSpaceshipName, name, sizeof name);
}

void ReadShipObjectPath(const char* path) {
  ReadTextLine(path, ship_files::kLongLine, Ship().ShipObjectPath, sizeof Ship().ShipObjectPath);
}

// ---- 3. Counts and physical values ----

void ReadShipBasicInfo(const char* path) {
  SpaceshipDefinitionRecord& s = Ship();
  int32_t* counts[] = {&s.MainEngineCount,    &s.RetroEngineCount,   &s.BasicLine3,
                       &s.AuxEngineCount[0],  &s.AuxEngineCount[1],  &s.AuxEngineCount[2],
                       &s.AuxEngineCount[3],  &s.AuxEngineCount[4],  &s.AuxEngineCount[5],
                       &s.BasicLine10,        &s.PositionLightCount, &s.LaserCount,
                       &s.LimbCount,          &s.PackedModelNumber};
  ReadLines(path, 16, ship_files::kLongLine, [&](int n, const std::string& line) {
    if (n <= 14) *counts[n - 1] = LineInteger(line);
  });
  // Caps from above only: a negative count stays and means none.
  for (int i = 0; i < 12; ++i)
    if (*counts[i] > PlanShipEngines) *counts[i] = PlanShipEngines;
  if (s.LimbCount > PlanShipLimbs) s.LimbCount = PlanShipLimbs;
}

void ReadShipPhysicalInfo(const char* path) {
  // Engine power in the files' units: this many make a power of 1.
  constexpr double kPowerUnit = 64488.26812;
  SpaceshipDefinitionRecord& s = Ship();
  // The maxima and the mass divide: a value not above 0 keeps the field's.
  auto takePositive = [](float& field, double v) {
    if (v > 0 && float(v) > 0 && std::isfinite(float(v))) field = float(v);
  };
  ReadLines(path, 16, ship_files::kLongLine, [&](int n, const std::string& line) {
    double v = LineReal(line);
    if (n == 1) {
      takePositive(s.MaxEnginePower, v / kPowerUnit);
    } else if (n == 2) {
      // 0 is a ship without retro engines; whoever divides by it guards itself.
      if (v == 0)
        s.MaxReversePower = 0;
      else
        takePositive(s.MaxReversePower, v / kPowerUnit);
    } else if (n >= 3 && n <= 8) {
      s.AuxThrustPercent[n - 3] = v < 0 ? 0 : float(v);
    } else if (n == 9 || n == 10) {
      double& field = n == 9 ? s.SpeedGaugeMax : s.FuelCapacity;
      if (v > 0) field = v;
    } else if (n == 11) {
      takePositive(s.ShipMass, v);
    } else if (n == 12) {
      ShipViewSpan = v > 0 && float(v) > 0 ? float(v) : 100;
    }
  });
}

// ---- 4. Engines, thrusters, intakes and cockpit ----

void ReadShipEngineInfo(const char* path) {
  ReadEngineFile(path, Ship().MainEngineLimbs, Ship().MainFlameSize, Ship().MainFlamePosition);
}

void ReadShipRetroEngineInfo(const char* path) {
  ReadEngineFile(path, Ship().RetroEngineLimbs, Ship().RetroFlameSize, Ship().RetroFlamePosition);
}

void ReadShipAuxEngineInfo(const char* path, int group) {
  if (group < 0 || group >= PlanShipEngines) return;
  SpaceshipDefinitionRecord& s = Ship();
  ReadLines(path, 41, ship_files::kLongLine, [&](int n, const std::string& line) {
    int i, c;
    if (n <= PlanShipEngines) {
      s.AuxKept[group][n - 1] = Real(line);
    } else if (TripleAt(n, 8, PlanShipEngines, i, c)) {
      float* values[] = {s.AuxValueA[group], s.AuxValueB[group], s.AuxValueC[group]};
      values[c][i] = Real(line);
    }
  });
}

void ReadShipIntakeInfo(const char* path) {
  ReadLines(path, 11, ship_files::kLongLine, [&](int n, const std::string& line) {
    if (n <= PlanShipEngines) Ship().IntakeLimbs[n - 1] = LineInteger(line);
  });
}

void ReadShipCockpitInfo(const char* path) {
  SpaceshipDefinitionRecord& s = Ship();
  ReadLines(path, 61, ship_files::kLongLine, [&](int n, const std::string& line) {
    int i, c;
    if (n == 1)
      ShipViewLimb = LineInteger(line);
    else if (TripleAt(n, 3, kShipCameraPlaces, i, c))
      Component(s.CameraPlace[i], c) = Real(line);
    else if (TripleAt(n, 31, kShipCameraPlaces, i, c))
      Component(s.HudPlace[i], c) = Real(line);
  });
}

// ---- 5. Limbs ----

void ReadShipLimbNames(const char* path) {
  ReadLines(path, PlanShipLimbs, ship_files::kShortLine, [&](int n, const std::string& line) {
    ship_files::CopyLineText(line, Ship().LimbNames[n], sizeof Ship().LimbNames[n]);
  });
}

void ReadShipLimbTexturePaths(const char* path, char (*paths)[kShipPathLength + 1]) {
  ReadLines(path, PlanShipLimbs, ship_files::kLongLine,
            [&](int n, const std::string& line) { ship_files::CopyLineText(line, paths[n], sizeof paths[n]); });
}

void ReadShipLimbMaterialFlags(const char* path, int32_t* limbs, float* ghostAlpha) {
  ReadLines(path, PlanShipLimbs, ship_files::kLongLine, [&](int n, const std::string& line) {
    if (!ghostAlpha)
      limbs[n - 1] = LineInteger(line);
    else if (n == 1)
      *ghostAlpha = Real(line);
    else
      limbs[n - 2] = LineInteger(line);
  });
}

void ReadShipLimbSmoothingAngle(const char* path) {
  ReadLines(path, PlanShipLimbs, ship_files::kLongLine,
            [&](int n, const std::string& line) { Ship().LimbSmoothing[n] = Real(line); });
}

void ReadShipColorRampPath(const char* path, char* ramp) {
  ReadTextLine(path, ship_files::kShortLine, ramp, kShipNameLength + 1);
}

// ---- 6. Lights, lasers, sound and animation ----

void ReadShipPositionLightsInfo(const char* path) {
  SpaceshipDefinitionRecord& s = Ship();
  ReadLightFile(path, s.LightPhaseStep, s.LightSize, s.LightPosition, s.LightColour);
}

void ReadShipLasersInfo(const char* path) {
  SpaceshipDefinitionRecord& s = Ship();
  ReadLightFile(path, s.LaserPower, s.LaserSize, s.LaserPosition, s.LaserColour);
}

void ReadShipSoundConfig(const char* path) {
  ReadTextLine(path, ship_files::kLongLine, EngineSoundPath, sizeof EngineSoundPath);
  // Again from the top for the switches.
  SpaceshipDefinitionRecord& s = Ship();
  uint8_t* flags[] = {&EngineSoundOn, &s.EngineSoundLoop, &s.EngineSoundPitch, &s.EngineSoundOutside};
  ReadLines(path, 6, ship_files::kLongLine, [&](int n, const std::string& line) {
    if (n >= 2 && n <= 5) *flags[n - 2] = LineFlag(line);
  });
}

void ReadShipAnimationConfig(const char* path) {
  SpaceshipDefinitionRecord& s = Ship();
  ReadLines(path, 5, ship_files::kLongLine, [&](int n, const std::string& line) {
    if (n == 1) s.ShipAnimationOn = LineFlag(line);
    if (n == 2) s.ShipAnimationLoop = LineFlag(line);
    if (n == 3) s.ShipAnimationOutAndBack = LineFlag(line);
    if (n == 4) {
      int32_t seconds = LineInteger(line);
      s.ShipAnimationSeconds = seconds < 1 ? 5 : seconds;
    }
  });
}

// ---- 7. The whole definition ----

void ReadSpaceshipDefinition() {
  SpaceshipDefinitionRecord& s = Ship();
  // A name that is no ship folder keeps the whole definition, the list and the name too.
  char names[kShipListLength][kShipNameLength + 1];
  char current[kShipNameLength + 1];
  std::memcpy(names, s.SpaceshipNames, sizeof names);
  std::memcpy(current, s.CurrentSpaceshipName, sizeof current);
  ReadSpaceshipList("User\\Spaceships\\Spaceship_list.txt");
  ReadCurrentSpaceship("User\\Spaceships\\Current_Spaceship.txt");
  std::string folder;
  if (const FolderFault* fault = ShipFolderFault(s.CurrentSpaceshipName, folder)) {
    std::string name = s.CurrentSpaceshipName;
    std::memcpy(s.SpaceshipNames, names, sizeof names);
    std::memcpy(s.CurrentSpaceshipName, current, sizeof current);
    ReportDataFault("The spaceship \"" + name + "\" of User\\Spaceships\\Current_Spaceship.txt is not read: " +
                        fault->english + "; the ship stays as it was.",
                    "La nave espacial \"" + name + "\" de User\\Spaceships\\Current_Spaceship.txt no se lee: " +
                        fault->spanish + "; la nave no cambia.");
    return;
  }
  ShipFolder = folder;
  ResetShipTexts();

  const std::string data = std::string("User\\Spaceships\\") + s.CurrentSpaceshipName + "\\Data\\";
  auto at = [&](const char* file) { return data + file; };
  ReadShipObjectPath(at("spaceship_3d_object_path.txt").c_str());
  ReadShipBasicInfo(at("spaceship_basic_info.txt").c_str());
  ReadShipPhysicalInfo(at("spaceship_physical_info.txt").c_str());
  ReadShipEngineInfo(at("spaceship_engine_info.txt").c_str());
  ReadShipRetroEngineInfo(at("spaceship_retro_engine_info.txt").c_str());
  const char* groups[] = {"RU", "RR", "RD", "LU", "LL", "LD"};
  for (int g = 0; g < PlanShipEngines; ++g)
    ReadShipAuxEngineInfo((data + "spaceship_aux_engine_info_" + groups[g] + ".txt").c_str(), g);
  ReadShipIntakeInfo(at("spaceship_engine_intake_info.txt").c_str());
  ReadShipCockpitInfo(at("spaceship_cockpit_info.txt").c_str());
  ReadShipLimbNames(at("spaceship_limb_names.txt").c_str());
  ReadShipLimbTexturePaths(at("spaceship_limb_texture_path.txt").c_str(), s.LimbTexturePaths);
  ReadShipLimbTexturePaths(at("spaceship_limb_normalmap_texture_path.txt").c_str(), s.LimbNormalMapPaths);
  ReadShipLimbTexturePaths(at("spaceship_limb_lightmap_texture_path.txt").c_str(), s.LimbLightMapPaths);
  ReadShipLimbMaterialFlags(at("spaceship_limb_normalmap_specmed_info.txt").c_str(), s.SpecularMediumLimbs, nullptr);
  ReadShipLimbMaterialFlags(at("spaceship_limb_normalmap_spechig_info.txt").c_str(), s.SpecularHighLimbs, nullptr);
  ReadShipLimbMaterialFlags(at("spaceship_limb_normalmap_specnul_info.txt").c_str(), s.SpecularNoneLimbs, nullptr);
  ReadShipLimbMaterialFlags(at("spaceship_limb_normalmap_ghosted_info.txt").c_str(), s.GhostedLimbs, &s.GhostAlpha);
  ReadShipLimbSmoothingAngle(at("spaceship_limb_smoothing_angle.txt").c_str());
  ReadShipColorRampPath(at("spaceship_engine_exhaust_color_ramp_path.txt").c_str(), s.ExhaustRampPath);
  ReadShipColorRampPath(at("spaceship_engine_intake_color_ramp_path.txt").c_str(), s.IntakeRampPath);
  ReadShipPositionLightsInfo(at("spaceship_position_lights_info.txt").c_str());
  ReadShipLasersInfo(at("spaceship_lasers_info.txt").c_str());
  ReadShipSoundConfig(at("spaceship_sound_config.txt").c_str());
  ReadShipAnimationConfig(at("spaceship_animation_config.txt").c_str());
}
