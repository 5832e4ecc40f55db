// The red target mark of mouse picking: a red ring and cross on a transparent ground with a
// clear centre, one member of its pack, the same bytes on every build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "media/lib/files.h"
#include "media/lib/pack_writer.h"
#include "media/lib/target_mark.h"

namespace {

int Alpha(const media::WordPicture& p, int x, int y) { return p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 3]; }

}  // namespace

TEST(RedTargetTest, RingAndCrossOnTransparentWithAClearCentre) {
  media::WordPicture p = media::RedTargetPicture();
  ASSERT_EQ(p.width, 64);
  ASSERT_EQ(p.height, 64);
  struct Spot {
    int x, y;
    bool covered;
  } spots[] = {{0, 0, false},  {63, 63, false}, {5, 5, false},   // corners clear
               {32, 8, true},  {32, 56, true},  {8, 32, true},   {56, 32, true},  // ring
               {32, 3, true},  {3, 32, true},                     // cross beyond the ring
               {32, 27, false}, {37, 32, false},                  // the cross stops short
               {32, 32, true}};                                   // the aiming dot
  for (const Spot& s : spots) EXPECT_EQ(Alpha(p, s.x, s.y) > 200, s.covered) << s.x << ", " << s.y;
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    EXPECT_GT(p.rgba[i], 200);
    EXPECT_LT(p.rgba[i + 1], 50);
  }
  EXPECT_EQ(p.rgba, media::RedTargetPicture().rgba);
}

TEST(RedTargetTest, TheBuildWritesItAsTheOnlyMemberOfItsPack) {
  std::filesystem::path pack = std::filesystem::path(std::getenv("ORVEX_RUN_DIR")) / "dat0001" / "dat13046.orv";
  std::vector<std::string> members = media::SplitPack(media::ReadWholeFile(pack));
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0], media::PngBytes(media::RedTargetPicture()));
}
