// The local selector's pictures as the build writes them: the grey sphere map, alone in its
// pack, and the sun maps of the colour classes after the skipped member of theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "media/lib/files.h"
#include "media/lib/pack_writer.h"
#include "media/lib/pictures.h"
#include "support/required.h"

namespace {

std::filesystem::path RunPack(const char* name) {
  return std::filesystem::path(std::getenv("ORVEX_RUN_DIR")) / "dat0001" / name;
}

}  // namespace

TEST(GreySphereTest, NeutralGreyWithFaintNoiseTheSameOnEveryBuild) {
  const media::Picture p = media::GreySpherePicture();
  ASSERT_EQ(p.width, 256);
  ASSERT_EQ(p.height, 128);
  int lowest = 255, highest = 0;
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    EXPECT_EQ(p.rgba[i], p.rgba[i + 1]);
    EXPECT_EQ(p.rgba[i], p.rgba[i + 2]);
    EXPECT_EQ(p.rgba[i + 3], 255);
    lowest = std::min<int>(lowest, p.rgba[i]);
    highest = std::max<int>(highest, p.rgba[i]);
  }
  EXPECT_GE(lowest, 112);
  EXPECT_LE(highest, 144);
  EXPECT_GT(highest - lowest, 2) << "the noise shows";
  EXPECT_EQ(p.rgba, media::GreySpherePicture().rgba);
}

TEST(GreySphereTest, TheBuildWritesItAloneAndTheSunMapsAfterTheirSkippedMember) {
  const std::filesystem::path grey = RunPack("dat13047.orv"), suns = RunPack("dat002.orv");
  ORVEX_SKIP_UNLESS(std::filesystem::exists(suns), "no sun maps (stellarium-data's Sun is missing)");
  std::vector<std::string> members = media::SplitPack(media::ReadWholeFile(grey));
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0], media::PngBytes(media::GreySpherePicture()));

  members = media::SplitPack(media::ReadWholeFile(suns));
  ASSERT_EQ(members.size(), 8u);
  EXPECT_TRUE(members[0].empty()) << "the member the loader skips";
  // Amarillo, AZUL, bw, BlancoAmarillo, BLANCOAZUL, NARANJA, ROJO: blue above red in the
  // second, red above blue in the last, grey in the third.
  std::vector<media::Rgb> mean;
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / ("grey_sphere_test_" + std::to_string(::getpid()) + ".png");
  for (size_t i = 1; i < members.size(); ++i) {
    media::WriteFileAtomically(scratch, members[i]);
    mean.push_back(media::MeanColour(media::ReadPicture(scratch)));
  }
  std::filesystem::remove(scratch);
  EXPECT_GT(mean[1].b, mean[1].r) << "AZUL";
  EXPECT_GT(mean[6].r, mean[6].b) << "ROJO";
  EXPECT_GT(mean[5].r, mean[5].b) << "NARANJA";
}
