// The configuration pages' pictures: the drawings beside the settings, each its own and inside
// its square, the two flags in their colours, and what the build wrote for both pages at the
// sizes of the boxes and buttons that show them.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "media/lib/files.h"
#include "media/lib/settings_drawings.h"
#include "support/required.h"

namespace {

using media::WordPicture;

struct Px {
  int r, g, b;
  bool operator==(const Px&) const = default;
};
Px At(const WordPicture& p, int x, int y) {
  const uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
  return {px[0], px[1], px[2]};
}

TEST(SettingsDrawingsTest, EachDrawingIsItsOwnInsideItsSquareOnBlack) {
  std::set<std::vector<uint8_t>> seen;
  for (int d = 0; d <= int(media::SettingDrawing::TvFonts); ++d) {
    SCOPED_TRACE(d);
    WordPicture p = media::SettingDrawingPicture(media::SettingDrawing(d), 40);
    ASSERT_EQ(p.width, 40);
    ASSERT_EQ(p.height, 40);
    int drawn = 0, edge = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        bool ink = At(p, x, y).r + At(p, x, y).g + At(p, x, y).b > 60;
        drawn += ink;
        edge += ink && (x == 0 || y == 0 || x == 39 || y == 39);
      }
    EXPECT_GT(drawn, 60);
    EXPECT_LT(drawn, 1400);  // mostly on black
    EXPECT_LT(edge, 20);
    EXPECT_TRUE(seen.insert(p.rgba).second);
    // The same bytes on every build.
    EXPECT_EQ(media::SettingDrawingPicture(media::SettingDrawing(d), 40).rgba, p.rgba);
  }
}

TEST(SettingsDrawingsTest, FlagsShowTheirColoursInTheirPlaces) {
  WordPicture spain = media::SpanishFlagPicture(30, 20);
  const Px red{170, 21, 27}, yellow{241, 191, 0};
  EXPECT_EQ(At(spain, 15, 1), red);
  EXPECT_EQ(At(spain, 15, 10), yellow);  // the yellow band is twice the height of each red one
  EXPECT_EQ(At(spain, 2, 6), yellow);
  EXPECT_EQ(At(spain, 15, 18), red);
  WordPicture britain = media::BritishFlagPicture(30, 20);
  const Px blue{1, 33, 105}, white{255, 255, 255}, cross{200, 16, 46};
  EXPECT_EQ(At(britain, 15, 10), cross);  // the red cross at the centre
  EXPECT_EQ(At(britain, 1, 10), cross);
  EXPECT_EQ(At(britain, 15, 1), cross);
  EXPECT_EQ(At(britain, 12, 1), white);   // its white border
  EXPECT_EQ(At(britain, 1, 5), blue);     // the field between the crosses
  EXPECT_EQ(At(britain, 20, 19), blue);
}

TEST(SettingsDrawingsTest, BuiltConfigurationPicturesHaveTheirBoxesSizes) {
  std::filesystem::path res = std::filesystem::path(std::getenv("ORVEX_RUN_DIR")) / "forms/res";
  ORVEX_SKIP_UNLESS(std::filesystem::exists(res / "Form3/Picture1_0.png"), "the build wrote no word faces (fonts-liberation)");
  auto check = [](const std::filesystem::path& path, int width, int height) {
    std::string bytes = media::ReadWholeFile(path);
    int w = 0, h = 0, n = 0;
    ASSERT_TRUE(stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &n))
        << path;
    EXPECT_EQ(w, width) << path;
    EXPECT_EQ(h, height) << path;
  };
  check(res / "Form3/Picture14.png", 778, 577);  // 11670 x 8655 twips
  for (int i = 0; i <= 7; ++i) check(res / "Form3" / ("Picture1_" + std::to_string(i) + ".png"), 155, 50);
  for (const char* folder : {"Form3", "Form3b"}) {
    for (const char* arrow : {"Picture1_20.png", "Picture1_21.png"}) check(res / folder / arrow, 81, 81);
    for (const char* title : {"Picture2_0.png", "Picture2_1.png"}) check(res / folder / title, 244, 46);
    for (int i = 3; i <= 10; ++i) EXPECT_TRUE(std::filesystem::exists(res / folder / ("Picture" + std::to_string(i) + ".png")));
  }
  for (const char* flag : {"Picture11.png", "Picture12.png"}) check(res / "Form3b" / flag, 30, 20);
}

}  // namespace
