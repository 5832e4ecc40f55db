// The data colour of config\color.sol and the interface palette derived from it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "core/services/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "support/temp_workdir.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
Rgb Of(const PaletteColour& c) { return {c.r, c.g, c.b}; }
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// Label, frame, highlight, contrast, dark, light.
struct Palette {
  Rgb data;
  Rgb colours[6];
};

void Derive(Rgb data) {
  DataTextColour = {data.r, data.g, data.b};
  StartupPhase = 0;
  LoadDataColor();
}

class DataColourFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    StartupPhase = 1;
    DataTextColour = {100, 100, 255};
    std::memset(DataColourTexts, 0, sizeof DataColourTexts);
  }
  void TearDown() override { plat::Shutdown(); }
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST(PaletteTest, EachColourFollowsTheDominantChannel) {
  const Palette cases[] = {
      // The default gives the start values.
      {{100, 100, 255}, {{0, 0, 125}, {75, 75, 255}, {175, 175, 255}, {130, 30, 160}, {50, 50, 255}, {125, 125, 255}}},
      // Grey.
      {{200, 200, 200}, {{70, 70, 70}, {125, 125, 125}, {255, 255, 255}, {100, 100, 100}, {150, 150, 150}, {225, 225, 225}}},
      // Dark grey: what falls to black takes its floor.
      {{40, 40, 40}, {{25, 25, 25}, {50, 50, 50}, {115, 115, 115}, {25, 25, 25}, {40, 40, 40}, {65, 65, 65}}},
      // Red equals blue above green: the R column.
      {{255, 0, 255}, {{125, 0, 155}, {255, 0, 230}, {255, 75, 255}, {160, 30, 185}, {255, 0, 205}, {255, 25, 255}}},
      // Green ties with blue and wins.
      {{0, 200, 200}, {{0, 70, 100}, {0, 200, 175}, {75, 200, 255}, {0, 105, 230}, {0, 200, 150}, {25, 200, 225}}},
  };
  for (const Palette& c : cases) {
    Derive(c.data);
    const PaletteColour* got[6] = {&LabelColour, &FrameColour, &HighlightColour, &ContrastColour, &DarkColour, &LightColour};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Of(*got[k]), c.colours[k]) << c.data << " colour " << k;
  }
  EXPECT_EQ(Of(DataTextColour), (Rgb{0, 200, 200})) << "the data colour itself is left as it is";
}

TEST_F(DataColourFileTest, WritingKeepsTheOldBytesBehindAShortNumber) {
  dir_.Write("config/color.sol", std::string("100\0" "100\0" "100\0", 12));
  LoadDataColor();
  EXPECT_EQ(Of(DataTextColour), (Rgb{100, 100, 100}));
  const char* texts[3] = {"50", "60", "255"};
  for (int i = 0; i < 3; ++i) std::memcpy(DataColourTexts[i], texts[i], std::strlen(texts[i]) + 1);
  WriteDataColorFile("config\\color.sol");
  EXPECT_EQ(dir_.Read("config/color.sol"), std::string("50\0\0" "60\0\0" "255\0", 12));
  // Read back, the stale zero bytes end the numbers as before.
  LoadDataColor();
  EXPECT_EQ(Of(DataTextColour), (Rgb{50, 60, 255}));
}

TEST_F(DataColourFileTest, ReadsFieldsAsAtoiDoesAndKeepsEveryComponentInRange) {
  struct Case {
    std::string bytes;
    Rgb colour;
  };
  const Case cases[] = {
      {"100 100 255 ", {100, 100, 255}},
      {std::string(" 12\0" "+34\0" "7x9\0", 12), {12, 34, 7}},
      {std::string("256\0" "-5\0\0" "999\0", 12), {255, 0, 255}},
  };
  for (const Case& c : cases) {
    dir_.Write("config/color.sol", c.bytes);
    DataTextColour = {1, 2, 3};
    ReadDataColorFile("config\\color.sol");
    EXPECT_EQ(Of(DataTextColour), c.colour) << c.bytes;
  }
}

TEST_F(DataColourFileTest, AMissingShortOrWordyFileKeepsTheColourAndSaysSo) {
  const std::string files[] = {"", std::string("200\0" "200\0", 8), std::string("200\0" "abc\0" "200\0", 12),
                               std::string("\0\0\0\0" "1\0\0\0" "2\0\0\0", 12)};
  // The boot-log lines that name the file.
  auto faults = [this] {
    if (!dir_.Exists("bootlog.txt")) return 0;
    std::string log = dir_.Read("bootlog.txt");
    int n = 0;
    for (size_t at = 0; (at = log.find("config\\color.sol", at)) != std::string::npos; ++at) ++n;
    return n;
  };
  LoadDataColor();  // no file at all
  EXPECT_EQ(Of(DataTextColour), (Rgb{100, 100, 255}));
  EXPECT_EQ(faults(), 1);
  for (const std::string& f : files) {
    dir_.Write("config/color.sol", f);
    int before = faults();
    LoadDataColor();
    EXPECT_EQ(Of(DataTextColour), (Rgb{100, 100, 255})) << f.size();
    EXPECT_EQ(faults(), before + 1) << "one boot-log line";
    EXPECT_EQ(Of(FrameColour), (Rgb{75, 75, 255}));
  }
  // Only the start-up reads the file.
  dir_.Write("config/color.sol", std::string("1\0\0\0" "2\0\0\0" "3\0\0\0", 12));
  StartupPhase = 0;
  LoadDataColor();
  EXPECT_EQ(Of(DataTextColour), (Rgb{100, 100, 255}));
}

TEST_F(DataColourFileTest, AFailedWriteKeepsTheOldFile) {
  std::string old("1\0\0\0" "2\0\0\0" "3\0\0\0", 12);
  dir_.Write("config/color.sol", old);
  ASSERT_EQ(std::system(("chmod 555 '" + dir_.path() + "/config'").c_str()), 0);
  std::memcpy(DataColourTexts[0], "9", 2);
  WriteDataColorFile("config\\color.sol");
  std::system(("chmod 755 '" + dir_.path() + "/config'").c_str());
  if (geteuid() != 0) {
    EXPECT_EQ(dir_.Read("config/color.sol"), old);
  }
}

TEST_F(DataColourFileTest, TheBuildersFileRoundTrips) {
  std::ifstream in(std::string(std::getenv("ORVEX_RUN_DIR")) + "/config/color.sol", std::ios::binary);
  std::string built((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(built.size(), 12u);
  dir_.Write("config/color.sol", built);
  LoadDataColor();
  EXPECT_EQ(Of(DataTextColour), (Rgb{100, 100, 255}));
  WriteDataColorFile("config\\color.sol");
  EXPECT_EQ(dir_.Read("config/color.sol"), built);
}
