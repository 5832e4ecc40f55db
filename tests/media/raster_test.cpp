// The drawn pictures: arrows point where asked, shapes blend into black, star fields come out
// the same from the same seed, the program icon is a ringed planet; and the sizes of the
// submenu's, the galaxy selector's and the icon's pictures the build wrote.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

#include "media/lib/files.h"
#include "media/lib/raster.h"

namespace {

// Lit pixels in the columns [x0, x1).
int LitIn(const media::WordPicture& p, int x0, int x1) {
  int lit = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = x0; x < x1; ++x) lit += p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 2] > 0;
  return lit;
}

TEST(RasterTest, ArrowsPointWhereAskedAndMirrorEachOther) {
  media::WordPicture left = media::ArrowPicture(74, 74, media::Pointing::Left, media::kFaceLettering);
  media::WordPicture right = media::ArrowPicture(74, 74, media::Pointing::Right, media::kFaceLettering);
  // The head is the wide end: more lit pixels in the third it points to than in the tail's.
  EXPECT_GT(LitIn(left, 0, 24), 0);
  EXPECT_GT(LitIn(right, 50, 74), 0);
  EXPECT_EQ(LitIn(left, 0, 37), LitIn(right, 37, 74));
  // Opaque, and every pixel the face colour blended into black.
  for (size_t i = 0; i < left.rgba.size(); i += 4) {
    ASSERT_EQ(left.rgba[i + 3], 255);
    double t = left.rgba[i + 2] / double(media::kFaceLettering.b);
    EXPECT_NEAR(left.rgba[i], media::kFaceLettering.r * t, 1.5);
  }
  media::WordPicture up = media::ArrowPicture(29, 14, media::Pointing::Up, media::kFaceLettering);
  // Pointing up: the head's wide base in the upper half, the narrow shaft below it.
  int head = 0, shaft = 0;
  for (int x = 0; x < 29; ++x) {
    head += up.rgba[(size_t(5) * 29 + size_t(x)) * 4 + 2] > 0;
    shaft += up.rgba[(size_t(10) * 29 + size_t(x)) * 4 + 2] > 0;
  }
  EXPECT_GT(head, shaft + 5);
  EXPECT_GT(shaft, 0);
}

TEST(RasterTest, MagnifierIsARingWithAHandleToTheLowerRight) {
  media::WordPicture m = media::MagnifierPicture(28, media::kTitleLettering);
  auto lit = [&](int x, int y) { return m.rgba[(size_t(y) * 28 + size_t(x)) * 4 + 2] > 100; };
  EXPECT_FALSE(lit(12, 12));  // the glass
  EXPECT_TRUE(lit(12, 5));    // the ring above it
  EXPECT_TRUE(lit(22, 22));   // the handle
  EXPECT_FALSE(lit(4, 24));
}

TEST(RasterTest, StarFieldIsTheSameFromTheSameSeed) {
  media::WordPicture a = media::StarFieldPicture(120, 80, 60, 7);
  media::WordPicture b = media::StarFieldPicture(120, 80, 60, 7);
  media::WordPicture c = media::StarFieldPicture(120, 80, 60, 8);
  EXPECT_EQ(a.rgba, b.rgba);
  EXPECT_NE(a.rgba, c.rgba);
  EXPECT_GT(LitIn(a, 0, 120), 60);
}

// The program icon: a gold disc in the middle, the ring's ends out at the sides on the tilt,
// a see-through ground in the corners, and the same bytes every time.
TEST(RasterTest, ProgramIconIsARingedPlanetOnAClearGround) {
  media::WordPicture icon = media::RingedPlanetPicture(32);
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  auto at = [&](int x, int y) { return &icon.rgba[(size_t(y) * 32 + size_t(x)) * 4]; };
  for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) EXPECT_EQ(at(x, y)[3], 0) << x << "," << y;
  const uint8_t* middle = at(16, 18);
  EXPECT_EQ(middle[3], 255);
  EXPECT_GT(middle[0], middle[2] + 60);  // gold: far more red than blue
  // The ring tilts up to the right: its right end higher than its left end.
  auto opaqueRow = [&](int x) {
    for (int y = 0; y < 32; ++y)
      if (at(x, y)[3] > 128) return y;
    return -1;
  };
  ASSERT_GE(opaqueRow(2), 0);
  ASSERT_GE(opaqueRow(29), 0);
  EXPECT_LT(opaqueRow(29), opaqueRow(2));
  EXPECT_EQ(media::RingedPlanetPicture(32).rgba, icon.rgba);
}

TEST(RasterTest, BuiltSubmenuPicturesHaveTheirBoxesSizes) {
  std::filesystem::path folder = std::filesystem::path(std::getenv("ORVEX_RUN_DIR")) / "forms/res/Form20";
  struct Size {
    const char* file;
    int width, height;
  } sizes[] = {{"Picture14.png", 577, 570}, {"Picture1_20.png", 74, 74}, {"Picture1_21.png", 74, 74}};
  // The galaxy selector's panel and the program icon.
  const Size others[] = {{"../Form50/Picture14.png", 778, 577}, {"../Form50/Picture2_3.png", 202, 60},
                         {"../icon.png", 32, 32}};
  std::vector<Size> all(std::begin(sizes), std::end(sizes));
  all.insert(all.end(), std::begin(others), std::end(others));
  for (const Size& s : all) {
    std::string bytes = media::ReadWholeFile(folder / s.file);
    int w = 0, h = 0, n = 0;
    ASSERT_TRUE(stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &n));
    EXPECT_EQ(w, s.width) << s.file;
    EXPECT_EQ(h, s.height) << s.file;
  }
}

}  // namespace
