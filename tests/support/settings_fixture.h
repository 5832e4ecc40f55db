// Fixture settings files for tests that run the settings pass: config\config.sol with the
// installed records (some replaced), config\ConfigV13.sol, the display files and the
// spaceship options.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/services/default_settings.h"
#include "core/services/ship_option_lines.h"
#include "support/pack_bytes.h"
#include "support/temp_workdir.h"

namespace testing_support {

// 56 records of four characters with CR LF: the installed ones, with the given replacements.
inline std::string InstalledSettings(const std::vector<std::pair<int, std::string>>& changes = {}) {
  std::vector<std::string> lines;
  for (int i = 0; i < kDefaultSettingsRecordCount; ++i) lines.emplace_back(DefaultSettingsRecords[i]);
  for (auto& [index, value] : changes) lines[size_t(index)] = value;
  std::string text;
  for (auto& line : lines) text += line + "\r\n";
  return text;
}

// The fourteen extra settings, all 0 except the techniques (1); warnings as given.
inline std::string ExtraSettings(int warnings = 0) {
  std::string text;
  for (int line = 0; line < 14; ++line)
    text += std::to_string(line == 10 || line == 11 ? 1 : line == 12 ? warnings : 0) + "\t//fixture\r\n";
  return text;
}

// User\Spaceships\Spaceship_config.txt with the installed values.
inline std::string InstalledShipOptions() {
  std::string text;
  for (const ShipOptionLine& line : ShipOptionLines) text += std::to_string(line.startValue) + "\t//" + line.key + "\r\n";
  return text;
}

// A start-up's config folder: the settings, the extra settings, the display files and the
// data colour; and the spaceship options.
inline void WriteConfigFolder(const TempWorkdir& dir, const std::vector<std::pair<int, std::string>>& changes = {},
                              const std::string& mode = "wind", const std::string& aspect = "   3",
                              int warnings = 0) {
  dir.Write("config/config.sol", InstalledSettings(changes));
  dir.Write("config/ConfigV13.sol", ExtraSettings(warnings));
  dir.Write("config/dspmod.sol", mode + "\r\n");
  dir.Write("config/dspasp.sol", aspect + "\r\n");
  // The data colour the system ships: three fields of the number and a zero byte.
  dir.Write("config/color.sol", std::string("100\0" "100\0" "255\0", 12));
  dir.Write("User/Spaceships/Spaceship_config.txt", InstalledShipOptions());
  // The on-screen buttons' pack, read with the menu: its placeholder and 18 pictures.
  std::vector<std::string> buttons(19, TinyBitmap());
  buttons[0].clear();
  dir.Write("dat0001/dat13044.orv", PackOf(buttons));
}

}  // namespace testing_support
