// User\Spaceships\Spaceship_config.txt (the spaceship options, read and written) and
// Joystick_config.txt (read only), both read by line position: the keys are never compared.
#include <string>

#include "core/services/services.h"
#include "core/services/ship_option_lines.h"
#include "spaceship/ship_lines.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

constexpr const char* kShipConfigPath = "User\\Spaceships\\Spaceship_config.txt";
constexpr int kLastReadLine = 25;
constexpr int kMostLights = 8;           // the light-count dialog's and the materials' limit
constexpr int kMostAsteroids = PlanAsteroids;

// The switch of each line, null for the four counts and the heat haze.
uint8_t* OptionSwitch(int line) {
  SpaceshipOptionSwitches& o = SpaceshipOptions;
  uint8_t* switches[kShipOptionLineCount] = {
      &o.normalTimeWhenMoving, &o.controlAutostop,    &o.favourRollControl,   &o.invertYAxis,
      &o.easyGyroscopic,       &o.realisticGyroscopic, &o.gravity,            &o.fuelConsume,
      &o.limitSpeedOfLight,    &o.crashing,           &o.advancedFlameShader, &o.speedOfLightEffect,
      &o.atmosphericEffect,    &ShipHeatHaze,         &o.advancedLighting,    nullptr,
      &o.showHudFromOutside,   &o.flashingNavigationLights, nullptr,          nullptr,
      &o.showShipData,         &o.showCollisionReport, &o.showAsteroidsReport, &o.cameraFreeFlyby};
  return line >= 1 && line <= kShipOptionLineCount ? switches[line - 1] : nullptr;
}

// Reads lines 1 to 25; false when the file cannot be read (why says so).
template <class Take>
bool ReadOptionLines(const char* path, std::string& why, Take take) {
  ship_files::ShipTextFile file;
  if (!ship_files::OpenShipFile(path, file, &why)) return false;
  std::string line;
  for (int n = 1; n <= kLastReadLine && ship_files::NextLine(file, ship_files::kLongLine, line); ++n) take(n, line);
  return true;
}

}  // namespace

void ReadSpaceshipConfig(const char* path) {
  std::string why;
  bool read = ReadOptionLines(path, why, [](int n, const std::string& line) {
    int32_t v = ship_files::LineInteger(line);
    if (uint8_t* option = OptionSwitch(n)) {
      *option = v > 0 ? 1 : 0;
    } else if (n == 16) {
      ShipLightCount = v < 1 ? 1 : v > kMostLights ? kMostLights : v;
    } else if (n == 19) {
      AsteroidCount = v < 1 ? 1 : v > kMostAsteroids ? kMostAsteroids : v;
      FragmentCount = 4 * AsteroidCount;
    } else if (n == 20) {
      InitialAsteroidCount = v < 1 ? 1 : v > AsteroidCount ? AsteroidCount : v;
    }
  });
  // A missing line 20 may leave the old starting amount above a lower maximum.
  if (InitialAsteroidCount > AsteroidCount) InitialAsteroidCount = AsteroidCount;
  // Read at every settings pass: told once a run.
  if (!read && !ShipConfigFaultReported) {
    ShipConfigFaultReported = 1;
    ReportDataFault(std::string(path) + " cannot be read (" + why + "): the spaceship options keep their values.",
                    std::string(path) + " no se puede leer (" + why +
                        "): las opciones de la nave espacial no cambian.");
  }
}

void WriteSpaceshipConfig() {
  std::string text;
  for (int n = 1; n <= kShipOptionLineCount; ++n) {
    const uint8_t* option = OptionSwitch(n);
    int32_t value = option ? (*option ? 1 : 0) : n == 16 ? ShipLightCount : n == 19 ? AsteroidCount : InitialAsteroidCount;
    text += std::to_string(value) + "\t//" + ShipOptionLines[n - 1].key + "\n";
  }
  // Whole and renamed into place: a failed write keeps the old file, reported once a run.
  SaveTextDataFile(kShipConfigPath, text);
}

void ReadJoystickConfig(const char* path) {
  std::string why;
  bool read = ReadOptionLines(path, why, [](int n, const std::string& line) {
    int32_t v = ship_files::LineInteger(line);
    if (n == 1) SpaceshipOptions.useJoystick = v > 0 ? 1 : 0;
    if (n == 2) JoystickForceFeedback = v > 0 ? 1 : 0;
    if (n == 3) JoystickDeadZone = v < 1 ? 0 : v;
  });
  if (!read) ship_files::LogShipFault(path, "cannot be read (" + why + "): the joystick choices keep their values.");
}
