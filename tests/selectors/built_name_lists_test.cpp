// The star names the build wrote, as the star selector loads them: member 11 of
// dat0001\dat00701.orv extracted as the simulator does, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "selectors/selector_fixture.h"
#include "support/pack_member.h"
#include "support/required.h"

namespace {

TEST(BuiltNameListsTest, StarNamesLoadTo9133RecordsWithBetelgeuseAt6027) {
  std::filesystem::path pack = std::filesystem::path(std::getenv("ORVEX_RUN_DIR")) / "dat0001/dat00701.orv";
  ORVEX_SKIP_UNLESS(std::filesystem::exists(pack), "the build wrote no star packs (kstars-data)");
  std::ifstream in(pack, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  testing_support::TempWorkdir dir;
  dir.Write("dat0001/lists/dat00700.orv", testing_support::ReadPackMember(bytes, 11));
  testing_support::DefineStandInSelectorPages();
  ConfigLines[14] = "0   ";
  testing_support::Do(LoadStarNames);
  const std::string& text = ListText(kStarNames).Text();
  ASSERT_EQ(text.size(), 9133u * 60);
  EXPECT_EQ(text.substr(0, 4), std::string("Sun\0", 4));
  EXPECT_EQ(text.compare(6027 * 60, 10, "Betelgeuse"), 0) << text.substr(6027 * 60, 60);
  EXPECT_EQ(text.substr(9132 * 60), testing_support::Pad("Saggitarius A*", 60));
}

}  // namespace
