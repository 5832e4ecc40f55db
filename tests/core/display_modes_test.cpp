// The screen mode of record 1 at start-up: the first mode of its row, the fallbacks, the
// "Cannot set screen resolution." warning and the row's boot-log tag, on a display that
// offers only the modes a test gives it.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/messagebox.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

using Mode = std::array<int, 3>;

struct ModeCase {
  const char* name;
  const char* record1;
  const char* aspect;
  std::set<Mode> offered;
  int warnings;                // "Cannot set screen resolution." boxes
  std::vector<Mode> set;       // modes set, in order
  std::vector<std::string> tags;  // tags from "Dspc" to "Inib"
  int badrAfterWarning = 0;    // "Badr" lies after this many warnings (0: no "Badr")
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class DisplayModeTest : public ::testing::TestWithParam<ModeCase> {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 1024, 768, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    plat::hooks::desktopSize = [] { return plat::hooks::DesktopSize{1366, 768}; };
  }
  void TearDown() override {
    plat::hooks::displayModeAvailable = nullptr;
    plat::hooks::desktopSize = nullptr;
    plat::hooks::messageBox = nullptr;
    plat::Shutdown();
  }
  // The tags between "Dspc" and "Inib", both included.
  std::vector<std::string> ModeTags() const {
    std::vector<std::string> tags;
    std::string file = dir_.Read("bootlog.txt");
    bool inside = false;
    size_t start = 0;
    for (size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
      std::string line = file.substr(start, end - start);
      std::string tag = line.substr(0, line.find_first_of("0123456789", line[0] >= '0' && line[0] <= '9' ? 4 : 0));
      if (tag == "Dspc") inside = true;
      if (inside) tags.push_back(tag);
      if (tag == "Inib") break;
    }
    return tags;
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_P(DisplayModeTest, ModeFallbacksAndWarnings) {
  const ModeCase& c = GetParam();
  testing_support::WriteConfigFolder(dir_, {{1, c.record1}}, "wind", c.aspect);
  plat::hooks::displayModeAvailable = [&](int w, int h, int d, bool) { return c.offered.count({w, h, d}) > 0; };
  std::vector<int> linesAtWarning;
  plat::hooks::messageBox = [&](const std::string& title, const std::string& text) {
    EXPECT_EQ(title, "WARNING:");
    EXPECT_EQ(text, "Cannot set screen resolution.");
    linesAtWarning.push_back(BootLogLineCount);
    return 1;
  };
  WarningMessagesOn = 1;  // as a previous pass read it from the extra settings
  ApplySettings();
  EXPECT_EQ(int(linesAtWarning.size()), c.warnings);
  EXPECT_EQ(plat::test::DisplayModesSet(), c.set);
  EXPECT_EQ(ModeTags(), c.tags);
  if (c.set.empty()) {
    EXPECT_EQ(eng::ScreenWidth(), 1024) << "the mode stays as the engine set it";
    EXPECT_EQ(eng::ScreenHeight(), 768);
  } else {
    EXPECT_EQ(eng::ScreenWidth(), c.set.back()[0]);
  }
  if (c.badrAfterWarning) {
    // "Badr" is written between the two warnings.
    ASSERT_EQ(linesAtWarning.size(), 2u);
    EXPECT_EQ(linesAtWarning[1], linesAtWarning[0] + 1);
  }
}

const std::set<Mode> kNone;

INSTANTIATE_TEST_SUITE_P(
    Rows, DisplayModeTest,
    ::testing::Values(
        ModeCase{"wide 1280 at 16:9 without 1280x720: one warning, no fallback", "1280", "   9", kNone, 1, {}, {"Dspc", "Inib"}},
        ModeCase{"wide 1280 at 16:10 without 1280x800", "1280", "  10", {{1024, 768, 32}}, 1, {}, {"Dspc", "Inib"}},
        ModeCase{"1600 with no usable mode: two warnings around Badr", "1600", "   3", kNone, 2, {}, {"Dspc", "Badr", "Inib"}, 1},
        ModeCase{"1280 with no usable mode: two warnings, no Badr", "1280", "   3", kNone, 2, {}, {"Dspc", "Inib"}},
        ModeCase{"1024 available", "1024", "   3", {{1024, 768, 32}}, 0, {{1024, 768, 32}}, {"Dspc", "1024", "Inib"}},
        ModeCase{"1024 falls back to 800x600x32", "1024", "   3", {{800, 600, 32}, {640, 480, 32}}, 1,
                 {{800, 600, 32}}, {"Dspc", "Inib"}},
        ModeCase{"1280 falls back to its last mode", "1280", "   3", {{640, 480, 16}}, 1, {{640, 480, 16}},
                 {"Dspc", "Inib"}},
        ModeCase{"1600 at 16:10 is 1680x1050", "1600", "  10", {{1680, 1050, 32}}, 0, {{1680, 1050, 32}},
                 {"Dspc", "16w0", "Inib"}},
        ModeCase{"1600 at 16:9", "1600", "   9", {{1600, 900, 32}}, 0, {{1600, 900, 32}}, {"Dspc", "16w9", "Inib"}},
        ModeCase{"640 falls back to 640x480x16", "640 ", "   3", {{640, 480, 16}}, 1, {{640, 480, 16}},
                 {"Dspc", "Inib"}},
        ModeCase{"800", "800 ", "   4", {{800, 600, 32}}, 0, {{800, 600, 32}}, {"Dspc", "800d", "Inib"}},
        ModeCase{"desktop size", "XXXX", "   X", {{1366, 768, 32}}, 0, {{1366, 768, 32}}, {"Dspc", "Dskr", "Inib"}},
        ModeCase{"desktop size refused: the tag all the same", "XXXX", "   X", kNone, 1, {}, {"Dspc", "Dskr", "Inib"}},
        ModeCase{"no width token: no mode", "1366", "   3", {{1366, 768, 32}}, 0, {}, {"Dspc", "Inib"}}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

// With the warning boxes off the failure goes to the layer log only.
TEST_F(DisplayModeTest, NoBoxWhileTheWarningsAreOff) {
  testing_support::WriteConfigFolder(dir_, {{1, "1600"}});
  plat::hooks::displayModeAvailable = [](int, int, int, bool) { return false; };
  WarningMessagesOn = 0;
  ApplySettings();
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
  EXPECT_EQ(ModeTags(), (std::vector<std::string>{"Dspc", "Badr", "Inib"}));
}

// The camera takes the aspect of config\dspasp.sol; the desktop's own for "   X".
TEST_F(DisplayModeTest, CameraTakesTheAspectOfTheDisplayFile) {
  testing_support::WriteConfigFolder(dir_, {{1, "XXXX"}}, "wind", "   X");
  ApplySettings();
  EXPECT_FLOAT_EQ(DisplayAspect, 1366.0f / 768.0f);
  EXPECT_FLOAT_EQ(plat::Camera(0)->aspect, 1366.0f / 768.0f);
}
