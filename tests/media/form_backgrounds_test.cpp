// The main windows' backgrounds: bodies drawn from their maps on lit spheres with rings in
// their plane, lettering laid over the sky, and the pictures the build wrote for the launcher
// and the main menu at the sizes and store indices their windows use.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "media/lib/files.h"
#include "media/lib/form_backgrounds.h"
#include "support/required.h"

namespace {

using media::Picture;

struct Px {
  int r, g, b;
};
Px At(const Picture& p, int x, int y) {
  const uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
  return {px[0], px[1], px[2]};
}

TEST(FormBackgroundsTest, SphereIsLitFromItsLightAndLeavesTheSkyAround) {
  Picture canvas = media::SolidPicture(100, 100);
  Picture map = media::SolidPicture(64, 32, {200, 200, 200});
  media::SphereView v;
  v.map = &map;
  v.centre = {50, 50};
  v.radius = 30;
  v.light[0] = 1, v.light[1] = 0, v.light[2] = 0;  // from the right
  media::DrawSphere(canvas, v);
  EXPECT_GT(At(canvas, 78, 50).r, 150);                       // the lit limb
  EXPECT_NEAR(At(canvas, 25, 50).r, 200 * v.ambient, 2);     // the night side: ambient only
  EXPECT_EQ(At(canvas, 5, 5).r, 0);                          // the sky around
  EXPECT_GT(At(canvas, 65, 40).r, At(canvas, 55, 40).r);     // brighter towards the light
}

TEST(FormBackgroundsTest, RingIsHiddenBehindThePlanetAndCoversItInFront) {
  Picture canvas = media::SolidPicture(100, 100);
  Picture map = media::SolidPicture(64, 32, {200, 0, 0});
  Picture ring = media::SolidPicture(16, 2, {0, 200, 0});
  media::SphereView v;
  v.map = &map;
  v.centre = {50, 50};
  v.radius = 30;
  v.elevation = 30;  // seen from above the ring's plane: its near side passes below the centre
  v.ambient = 1;
  v.ring = &ring;
  media::DrawSphere(canvas, v);
  // 0.8 radii below the centre the ring crosses in front of the disc; as far above, behind it.
  EXPECT_GT(At(canvas, 50, 74).g, 150);
  EXPECT_EQ(At(canvas, 50, 74).r, 0);
  EXPECT_GT(At(canvas, 50, 26).r, 150);
  EXPECT_EQ(At(canvas, 50, 26).g, 0);
  EXPECT_GT(At(canvas, 50, 17).g, 150);  // beyond the disc the far side shows
  EXPECT_EQ(At(canvas, 50, 5).g, 0);     // past the ring's outer edge
}

TEST(FormBackgroundsTest, LetteringKeepsItsColourAndLetsTheSkyShowBetween) {
  Picture canvas = media::SolidPicture(4, 1, {30, 30, 30});
  media::WordPicture word = media::SolidPicture(3, 1);
  word.rgba[0] = 121, word.rgba[1] = 121, word.rgba[2] = 255;  // a letter
  word.rgba[4] = 60, word.rgba[5] = 60, word.rgba[6] = 127;    // its blended edge
  media::DrawLettering(canvas, word, 1, 0);
  EXPECT_EQ(At(canvas, 0, 0).r, 30);
  Px letter = At(canvas, 1, 0), edge = At(canvas, 2, 0), gap = At(canvas, 3, 0);
  EXPECT_EQ(letter.r, 121);
  EXPECT_EQ(letter.b, 255);
  EXPECT_NEAR(edge.b, 30 + (255 - 30) * 127 / 255.0, 2);
  EXPECT_EQ(gap.r, 30);
  EXPECT_EQ(gap.b, 30);
}

TEST(FormBackgroundsTest, BuiltMainWindowPicturesHaveTheirSizes) {
  std::filesystem::path res = std::filesystem::path(std::getenv("ORVEX_RUN_DIR")) / "forms/res";
  ORVEX_SKIP_UNLESS(std::filesystem::exists(res / "Form1/Picture1_9.png"), "the build wrote no word faces (fonts-liberation)");
  struct Size {
    const char* file;
    int width, height;
  } sizes[] = {{"Form1/Background.png", 600, 600}, {"launcher/Background.png", 600, 544},
               {"Form1/Picture1_20.png", 74, 74}, {"Form1/Picture1_21.png", 74, 74}};
  auto check = [](const std::filesystem::path& path, int width, int height) {
    std::string bytes = media::ReadWholeFile(path);
    int w = 0, h = 0, n = 0;
    ASSERT_TRUE(stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &n))
        << path;
    EXPECT_EQ(w, width) << path;
    EXPECT_EQ(h, height) << path;
  };
  for (const Size& s : sizes) check(res / s.file, s.width, s.height);
  for (const char* folder : {"Form1", "launcher"})
    for (int i = 0; i <= 15; ++i) check(res / folder / ("Picture1_" + std::to_string(i) + ".png"), 241, 74);
}

}  // namespace
