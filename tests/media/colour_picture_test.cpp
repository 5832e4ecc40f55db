// The colour picker's picture: the hues across, white above, the full colour in the middle,
// black below; one member of its pack, the same bytes on every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "media/lib/colour_picture.h"
#include "media/lib/files.h"
#include "media/lib/pack_writer.h"

namespace {

struct Px {
  int r, g, b;
};
Px At(const media::WordPicture& p, int x, int y) {
  const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
  return {c[0], c[1], c[2]};
}

}  // namespace

TEST(ColourPictureTest, HuesAcrossWhiteAboveBlackBelow) {
  media::WordPicture p = media::ColourPickerPicture();
  ASSERT_EQ(p.width, 256);
  ASSERT_EQ(p.height, 256);
  for (int x = 0; x < 256; x += 15) {
    Px top = At(p, x, 0), bottom = At(p, x, 255), mid = At(p, x, 128);
    EXPECT_EQ(top.r + top.g + top.b, 3 * 255) << x;
    EXPECT_EQ(bottom.r + bottom.g + bottom.b, 0) << x;
    // The full colour: one channel at 255, one at 0.
    EXPECT_EQ(std::max({mid.r, mid.g, mid.b}), 255) << x;
    EXPECT_EQ(std::min({mid.r, mid.g, mid.b}), 0) << x;
    EXPECT_EQ(p.rgba[(size_t(128) * 256 + size_t(x)) * 4 + 3], 255) << "opaque";
  }
  struct Hue {
    int x;
    Px colour;
  };
  for (Hue h : {Hue{0, {255, 0, 0}}, Hue{86, {0, 255, 4}}, Hue{171, {2, 0, 255}}}) {
    Px c = At(p, h.x, 128);
    EXPECT_EQ(c.r, h.colour.r) << h.x;
    EXPECT_EQ(c.g, h.colour.g) << h.x;
    EXPECT_EQ(c.b, h.colour.b) << h.x;
  }
  EXPECT_EQ(p.rgba, media::ColourPickerPicture().rgba);
}

TEST(ColourPictureTest, TheBuildWritesItAsTheOnlyMemberOfItsPack) {
  std::filesystem::path pack = std::filesystem::path(std::getenv("ORVEX_RUN_DIR")) / "dat0001" / "dat13045.orv";
  std::vector<std::string> members = media::SplitPack(media::ReadWholeFile(pack));
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0], media::PngBytes(media::ColourPickerPicture()));
  EXPECT_EQ(members[0].substr(1, 3), "PNG");
}
