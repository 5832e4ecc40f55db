// The state resets: every global a state header declares is in its reset, and a reset puts
// changed values of every kind back to their first values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "core/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "stars/state.h"

namespace fs = std::filesystem;

namespace {

std::string SourceDir() {
  const char* dir = std::getenv("ORVEX_SOURCE_DIR");
  return dir ? dir : "";
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text with whatever stands between the brackets taken out (the brackets stay, empty).
std::string WithoutBracketed(const std::string& text, char open, char close) {
  std::string out;
  int depth = 0;
  for (char c : text) {
    if (c == open) {
      if (depth++ == 0) out += std::string{open, close};
    } else if (c == close && depth > 0) {
      --depth;
    } else if (depth == 0) {
      out += c;
    }
  }
  return out;
}

// The text without comments, preprocessor lines and bodies or brace initialisers.
std::string WithoutBodies(const std::string& source) {
  std::string t = std::regex_replace(source, std::regex(R"(/\*[\s\S]*?\*/)"), " ");
  t = std::regex_replace(t, std::regex(R"(//[^\n]*)"), "");
  t = std::regex_replace(t, std::regex(R"((^|\n)[ \t]*#[^\n]*)"), "\n");
  // A namespace's braces are no body: its declarations stay.
  t = std::regex_replace(t, std::regex(R"(namespace\s*[\w:]*\s*\{)"), ";");
  t = std::regex_replace(t, std::regex(R"(\}\s*//\s*namespace[^\n]*)"), ";");
  t = WithoutBracketed(t, '{', '}');
  // A function body ends its declaration.
  return std::regex_replace(t, std::regex(R"(\)\s*(const\s*)?(override\s*)?\{\})"), ");");
}

// The names of the globals a header declares: every `inline` variable that is not a constant.
std::vector<std::string> GlobalsOf(const std::string& header) {
  std::vector<std::string> names;
  std::stringstream statements(WithoutBodies(header));
  std::string s;
  static const std::regex pointerToFunction(R"(\(\s*\*\s*(\w+)\s*\))"), spaces(R"(\s+)"), word(R"(\w+)");
  while (std::getline(statements, s, ';')) {
    // Template arguments stand in the type, before the first initialiser; an initialiser may
    // shift with << or compare.
    size_t equals = s.find('=');
    std::string head = s.substr(0, equals), tail = equals == std::string::npos ? "" : s.substr(equals);
    s = std::regex_replace(WithoutBracketed(head, '<', '>') + tail, spaces, " ");
    s.erase(0, s.find_first_not_of(' '));
    if (s.rfind("inline ", 0) != 0 || s.rfind("inline constexpr", 0) == 0) continue;
    std::smatch m;
    if (std::regex_search(s, m, pointerToFunction)) {
      names.push_back(m[1]);
      continue;
    }
    if (s.substr(0, s.find('=')).find('(') != std::string::npos) continue;  // a function
    std::vector<std::string> parts(1);
    int depth = 0;
    for (char c : s.substr(7)) {
      if (c == '(' || c == '[' || c == '{') ++depth;
      if (c == ')' || c == ']' || c == '}') --depth;
      if (c == ',' && depth == 0)
        parts.emplace_back();
      else
        parts.back() += c;
    }
    for (std::string& p : parts) {
      p = p.substr(0, p.find_first_of("[="));
      std::string name;
      for (auto it = std::sregex_iterator(p.begin(), p.end(), word); it != std::sregex_iterator(); ++it) name = (*it)[0];
      if (!name.empty()) names.push_back(name);
    }
  }
  return names;
}

struct StateHeader {
  const char* header;
  const char* reset;
};
const StateHeader kStateHeaders[] = {
    {"core/state.h", "core/state_reset.cpp"},
    {"core/services/state.h", "core/services/state_reset.cpp"},
    {"catalogue/state.h", "catalogue/state_reset.cpp"},
    {"stars/state.h", "stars/state_reset.cpp"},
    {"planets/state.h", "planets/state_reset.cpp"},
    {"navigation/state.h", "navigation/state_reset.cpp"},
    {"overlay/state.h", "overlay/state_reset.cpp"},
    {"deepsky/state.h", "deepsky/state_reset.cpp"},
    {"effects/state.h", "effects/state_reset.cpp"},
    {"spaceship/state.h", "spaceship/state_reset.cpp"},
    {"flight/state.h", "flight/state_reset.cpp"},
    {"menu/state.h", "menu/state_reset.cpp"},
    {"selectors/state.h", "selectors/state_reset.cpp"},
    {"dialogs/exit/state.h", "dialogs/exit/state_reset.cpp"},
    {"dialogs/clockset/state.h", "dialogs/clockset/state_reset.cpp"},
    {"platform/os/hooks.h", "platform/os/state_reset.cpp"},
};

}  // namespace

TEST(StateResetSourceTest, TheParserFindsEveryKindOfDeclaration) {
  std::string header = R"(
    #include "x.h"
    namespace plat::hooks {
    inline std::function<bool(int, int)> Hook;
    }  // namespace plat::hooks
    // inline int Commented = 1;
    inline constexpr int kCount = 3;
    inline constexpr int kShifted = 1 << 4;
    inline int32_t Plain = 0;
    inline double First[kCount], Second[kCount][3];
    inline std::map<std::string, int> Templated;
    inline Thing Braced = {1, 2, {3, 4}};
    inline d3d::Sprite* Pointer = nullptr;
    inline void (*Callback)() = nullptr;
    inline uint8_t& Accessor(int i) { static uint8_t spare; return spare; }
    struct Row { int inside = 0; };
    inline Row Rows[kCount];
    inline bool Compared = kCount < 4;
    inline float Pitch = 0, Yaw = 1 << 2, Roll = {0};
    inline std::vector<std::vector<int>> Nested;)";
  EXPECT_EQ(GlobalsOf(header), (std::vector<std::string>{"Hook", "Plain", "First", "Second", "Templated", "Braced",
                                                          "Pointer", "Callback", "Rows", "Compared", "Pitch", "Yaw",
                                                          "Roll", "Nested"}));
}

TEST(StateResetSourceTest, EveryGlobalOfEveryStateHeaderIsInItsReset) {
  fs::path root = SourceDir();
  ASSERT_TRUE(fs::exists(root / "core/state.h")) << "ORVEX_SOURCE_DIR is not the source tree: " << root;
  std::set<std::string> listed;
  for (const StateHeader& s : kStateHeaders) {
    listed.insert(s.header);
    std::string reset = ReadText(root / s.reset);
    ASSERT_FALSE(reset.empty()) << s.reset;
    std::vector<std::string> globals = GlobalsOf(ReadText(root / s.header));
    EXPECT_FALSE(globals.empty()) << s.header;
    for (const std::string& name : globals)
      EXPECT_TRUE(std::regex_search(reset, std::regex("\\b" + name + "\\b")))
          << name << " of " << s.header << " is missing from " << s.reset;
  }
  // A new state header needs a reset too.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string relative = fs::relative(entry.path(), root).string();
    if (entry.path().filename() != "state.h" || relative.rfind("build", 0) == 0 || relative.rfind("tests/", 0) == 0 ||
        relative.rfind(".", 0) == 0)
      continue;
    EXPECT_TRUE(listed.count(relative)) << relative << " has no reset in this list";
  }
}

TEST(StateResetTest, ChangedValuesOfEveryKindReturnToTheirFirstValues) {
  // A value with a first value other than zero, an array, a struct, a text, a table of
  // records and a scalar of each subsystem.
  StartupPhase = 0;
  ObjectSteps[1] = 7;
  MarkerPixels.count = 12;
  MarkerPixels.x[11] = 5;
  TextColour = {1, 2, 3, 4};
  LastReportedSettingsFault = "a fault";
  std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "%s", "meob");
  RebaseArmed = 0;
  Key.KeyStates[65] = 0x80;
  std::snprintf(StarCatalog.name[5], sizeof StarCatalog.name[5], "%s", "Sirius");
  LightColour = {1, 1, 1};
  PlanetCatalog.kind[3] = 50;
  LabelAlpha = 99;
  LabelQueues.starNames.Add(4);
  CameraSpeedFactor = 2;

  ResetSimulatorState();

  EXPECT_EQ(StartupPhase, 1);
  EXPECT_EQ(ObjectSteps[1], 1);
  EXPECT_EQ(MarkerPixels.count, 0);
  EXPECT_EQ(MarkerPixels.x[11], 0);
  EXPECT_EQ(TextColour.a, 255);
  EXPECT_EQ(LastReportedSettingsFault, "");
  EXPECT_STREQ(SettingsRecords[3], "");
  EXPECT_EQ(RebaseArmed, 1);
  EXPECT_EQ(Key.KeyStates[65], 0);
  EXPECT_STREQ(StarCatalog.name[5], "");
  EXPECT_EQ(LightColour.r, 125);
  EXPECT_EQ(PlanetCatalog.kind[3], 0);
  EXPECT_EQ(LabelAlpha, 0);
  EXPECT_EQ(LabelQueues.starNames.count, 0);
  EXPECT_EQ(CameraSpeedFactor, 0.01f);
}
