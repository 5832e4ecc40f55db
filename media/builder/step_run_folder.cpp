// The run folder's folders and the default files under config\ that every program expects to
// find before anyone has written them.
#include <string>
#include <vector>

#include "core/services/default_settings.h"
#include "media/builder/steps.h"
#include "media/lib/files.h"
#include "media/lib/media_error.h"

namespace media {

namespace {

// config\ConfigV13.sol: the fourteen extra settings, each value followed by its comment.
struct ExtraSetting {
  int value;
  const char* comment;
};
const ExtraSetting kDefaultExtraSettings[14] = {
    {1, "\t//OUTPUT_DATA_NAMES (0,1,2)"},
    {1, "\t//PRINT_DATE main switch (0,1)"},
    {1, "\t//PRINT_CURRENT_DATE (0,1)"},
    {1, "\t//PRINT_UNIVERSAL_DATE (0,1)"},
    {1, "\t//PRINT_SIMULATION_DATE (0,1)"},
    {1, "\t//PRINT_TIME_SPEED (0,1)"},
    {1, "\t//STAR_HEAT_HAZE (0,1)"},
    {1, "\t//HDR main switch (0,1)"},
    {1, "\t//ADAPTATIVE_HDR (0,1)"},
    {1, "\t//ADAPTATIVE_BLOOM_HDR (0,1)"},
    {1, "\t//ADAPTATIVE_HDR_TECHNIQUE (1,2,3)"},
    {1, "\t//ADAPTATIVE_BLOOM_HDR_TECHNIQUE (1,2,3)"},
    {0, "\t//WARNING_MESSAGES (0,1)"},
    {1, "\t//SOFT_SHADER_SHADOWS (0,1)"},
};

// The selectors' criteria files with every box ticked: one "1" a line.
struct CriteriaFile {
  const char* path;
  int lines;
};
const CriteriaFile kCriteriaFiles[] = {
    {"config/star_selec.sol", 48},
    {"config/nebula_selec.sol", 16},
    {"config/cluster_selec.sol", 17},
    {"config/galaxia_selec.sol", 13},
};

const char* const kFolders[] = {"config", "dat0001", "media", "Media", "Multimedia", "User/Spaceships",
                                "Screenshots"};

void WriteConfig(const BuildContext& context, const std::string& relative, const std::string& bytes) {
  WriteFileAtomically(context.runFolder / relative, bytes);
}

}  // namespace

void WriteRunFolder(BuildContext& context) {
  for (const char* folder : kFolders) std::filesystem::create_directories(context.runFolder / folder);

  std::string settings;
  for (const char* record : DefaultSettingsRecords) {
    Check(std::string(record).size() == 4, std::string("settings record \"") + record + "\" is not 4 characters");
    settings += record;
    settings += '\n';
  }
  settings = WithCrLf(settings);
  Check(settings.size() == 56 * 6, "config.sol is not 336 bytes");
  WriteConfig(context, "config/config.sol", settings);

  std::string extra;
  for (const ExtraSetting& s : kDefaultExtraSettings) extra += std::to_string(s.value) + s.comment + "\n";
  WriteConfig(context, "config/ConfigV13.sol", WithCrLf(extra));

  // Display mode and aspect: a window, 4:3 like the 1024 record of config.sol.
  WriteConfig(context, "config/dspmod.sol", WithCrLf("wind\n"));
  WriteConfig(context, "config/dspasp.sol", WithCrLf("   3\n"));

  // Data-text colour: three 4-byte fields, each the decimal component and a zero byte.
  std::string colour("100\0" "100\0" "255\0", 12);
  WriteConfig(context, "config/color.sol", colour);

  for (const CriteriaFile& f : kCriteriaFiles) {
    std::string text;
    for (int i = 0; i < f.lines; ++i) text += "1\n";
    WriteConfig(context, f.path, WithCrLf(text));
  }
}

}  // namespace media
