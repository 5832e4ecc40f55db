// config/ConfigV13.sol: the fourteen ExtraSettings, one value a line with a comment naming
// it; the reader goes by line position only.
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/engine/error.h"
#include "platform/os/files.h"

namespace {

constexpr int kExtraSettingCount = 14;
constexpr int kLongestLine = 255;

// The comment written after each value, in line order.
constexpr const char* kComments[kExtraSettingCount] = {
    "\t//OUTPUT_DATA_NAMES (0,1,2)",
    "\t//PRINT_DATE main switch (0,1)",
    "\t//PRINT_CURRENT_DATE (0,1)",
    "\t//PRINT_UNIVERSAL_DATE (0,1)",
    "\t//PRINT_SIMULATION_DATE (0,1)",
    "\t//PRINT_TIME_SPEED (0,1)",
    "\t//STAR_HEAT_HAZE (0,1)",
    "\t//HDR main switch (0,1)",
    "\t//ADAPTATIVE_HDR (0,1)",
    "\t//ADAPTATIVE_BLOOM_HDR (0,1)",
    "\t//ADAPTATIVE_HDR_TECHNIQUE (1,2,3)",
    "\t//ADAPTATIVE_BLOOM_HDR_TECHNIQUE (1,2,3)",
    "\t//WARNING_MESSAGES (0,1)",
    "\t//SOFT_SHADER_SHADOWS (0,1)",
};

// The on/off bytes of lines 3 to 10 and 13, 14, by line.
uint8_t* OnOffValue(int line) {
  switch (line) {
    case 2: return &CurrentDateShown;
    case 3: return &UniversalDateShown;
    case 4: return &SimulationDateShown;
    case 5: return &TimeSpeedShown;
    case 6: return &HeatHazeOn;
    case 7: return &BloomOn;
    case 8: return &AdaptiveExposureOn;
    case 9: return &AdaptiveBloomOn;
    case 12: return &WarningMessagesOn;
    case 13: return &SoftShaderShadowsOn;
    default: return nullptr;
  }
}

// As the C library's atoi reads: leading white space, a sign, digits up to the first other
// character; no digits give 0. Values beyond 32 bits saturate instead of overflowing.
int32_t LeadingInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace((unsigned char)text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && std::isdigit((unsigned char)text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return int32_t(value);
}

// One line of the file: its characters up to the line end (at most 255 kept), the line end
// consumed. False at the end of the file.
bool ReadLine(FILE* f, std::string& line) {
  line.clear();
  int c = std::fgetc(f);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(f))
    if (line.size() < size_t(kLongestLine)) line += char(c);
  return true;
}

void SetFromLine(int line, int32_t v) {
  switch (line) {
    case 0: DataLabelMode = v >= 0 && v <= 2 ? v : 0; break;
    case 1: DateReadoutShown = v > 0 ? 1 : 0; break;
    case 10: AdaptiveExposureTechnique = v >= 1 && v <= 3 ? v : 1; break;
    case 11: AdaptiveBloomTechnique = v >= 1 && v <= 3 ? v : 1; break;
    default:
      if (uint8_t* flag = OnOffValue(line)) *flag = v > 0 ? 1 : 0;
  }
}

}  // namespace

void ReadConfigV13(const char* path) {
  FILE* f = plat::fopen_text(DataPath(path), "r");
  if (!f) {
    if (!ExtraSettingsFaultReported)
      ReportDataFault(std::string(path) + " cannot be read: the extra settings keep their values.",
                      std::string(path) + " no se puede leer: los ajustes adicionales no cambian.");
    ExtraSettingsFaultReported = 1;
  } else {
    std::string line;
    // A fifteenth line is read and ignored; later ones are not read.
    for (int n = 0; n < kExtraSettingCount + 1 && ReadLine(f, line); ++n)
      if (n < kExtraSettingCount) SetFromLine(n, LeadingInteger(line));
    std::fclose(f);
  }
  // The warning switch is known now.
  ExtraSettingsRead = 1;
  ShowHeldStartupWarnings();
}

void WriteConfigV13() {
  const int32_t numbers[kExtraSettingCount] = {
      DataLabelMode, DateReadoutShown, 0, 0, 0, 0, 0, 0, 0, 0, AdaptiveExposureTechnique, AdaptiveBloomTechnique, 0, 0};
  std::string text;
  for (int n = 0; n < kExtraSettingCount; ++n) {
    const uint8_t* flag = OnOffValue(n);
    text += flag ? (*flag ? "1" : "0") : std::to_string(numbers[n]);
    text += kComments[n];
    text += '\n';
  }
  // Written whole and renamed into place; a failed write leaves the old file as it was.
  SaveTextDataFile(kExtraSettingsPath, text);
}
