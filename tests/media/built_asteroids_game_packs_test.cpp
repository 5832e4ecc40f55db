// The members the asteroids game reads from the real build's packs: the rock effect with the
// constants it is given, twelve pictures, six rock models and five rocks cut into four pieces
// each. Skipped where the packs are not built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/lib/files.h"
#include "media/lib/pack_writer.h"
#include "support/required.h"
#include "tests/support/built_members.h"

namespace {

using testing_support::RunFolder;

std::vector<std::string> Members(const std::string& pack) {
  return media::SplitPack(media::ReadWholeFile(RunFolder() / "dat0001" / pack));
}

size_t Count(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

TEST(BuiltAsteroidsGamePacks, TheEffectPicturesModelsAndCutRocksStandWhereTheStageReadsThem) {
  ORVEX_SKIP_UNLESS(std::filesystem::exists(RunFolder() / "dat0001/dat60115.orv"), "no built packs");
  std::vector<std::string> effect = Members("dat60084.orv");
  ASSERT_GE(effect.size(), 2u);
  for (const char* constant : {"lightDir", "ambiColor", "lightColor", "specLevel", "specExpon"})
    EXPECT_NE(effect[1].find(constant), std::string::npos) << constant;

  std::vector<std::string> pictures = Members("dat60113.orv");
  ASSERT_EQ(pictures.size(), 13u);
  for (size_t k = 1; k < 13; ++k) EXPECT_EQ(pictures[k].rfind("\x89PNG", 0), 0u) << k;
  // Grey and reddish versions of one map differ; the normal maps differ from the maps.
  EXPECT_NE(pictures[1], pictures[5]);
  EXPECT_NE(pictures[9], pictures[1]);

  std::vector<std::string> models = Members("dat60114.orv");
  ASSERT_EQ(models.size(), 7u);
  for (size_t k = 1; k < 7; ++k) EXPECT_EQ(models[k].rfind("xof ", 0), 0u) << k;
  EXPECT_EQ(models[6], models[1]);  // the sixth is Ida again
  EXPECT_NE(models[2], models[1]);

  std::vector<std::string> cut = Members("dat60115.orv");
  ASSERT_EQ(cut.size(), 6u);
  for (size_t k = 1; k < 6; ++k) {
    EXPECT_EQ(cut[k].rfind("xof ", 0), 0u) << k;
    for (const char* piece : {"piece1", "piece2", "piece3", "piece4"}) EXPECT_EQ(Count(cut[k], piece), 1u) << k << piece;
    EXPECT_EQ(Count(cut[k], "piece5"), 0u) << k;
  }
}

}  // namespace
