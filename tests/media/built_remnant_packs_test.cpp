// The members a body remnant reads from the real build's packs: the cone model, the fade
// effect with the constants it sets, and the flare picture, each at the place its loader
// steps to. Skipped where the packs are not built.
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

TEST(BuiltRemnantPacks, TheConeTheFadeEffectAndTheFlareStandWhereTheRemnantReadsThem) {
  ORVEX_SKIP_UNLESS(std::filesystem::exists(RunFolder() / "dat0001/dat05417.orv"), "no built packs");
  // dat05417: three members stepped over, the cone model fourth.
  std::vector<std::string> cone = Members("dat05417.orv");
  ASSERT_GE(cone.size(), 4u);
  EXPECT_EQ(cone[3].rfind("xof ", 0), 0u) << "member 4 is no model";
  EXPECT_NE(cone[3].find("Mesh"), std::string::npos);
  // dat13015: one member stepped over, the fade effect second, with the constants it is given.
  std::vector<std::string> fade = Members("dat13015.orv");
  ASSERT_GE(fade.size(), 2u);
  for (const char* constant : {"colour", "fade"}) EXPECT_NE(fade[1].find(constant), std::string::npos) << constant;
  // dat009: seventeen members stepped over, the flare picture eighteenth.
  std::vector<std::string> flare = Members("dat009.orv");
  ASSERT_GE(flare.size(), 18u);
  EXPECT_EQ(flare[17].rfind("\x89PNG", 0), 0u) << "member 18 is no picture";
  EXPECT_NE(flare[17], flare[16]);
}

}  // namespace
