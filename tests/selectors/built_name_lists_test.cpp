// The star names the build wrote, as the star selector loads them: member 11 of
// dat0001\dat00701.orv extracted as the simulator does, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "selectors/selector_fixture.h"

namespace {

// Member n (counted from 1) of a pack: 4-byte little-endian lengths, each followed by its bytes.
std::string PackMember(const std::string& pack, int n) {
  size_t at = 0;
  for (int i = 1; at + 4 <= pack.size(); ++i) {
    uint32_t length = 0;
    for (int b = 0; b < 4; ++b) length |= uint32_t(uint8_t(pack[at + size_t(b)])) << (8 * b);
    at += 4;
    if (i == n) return pack.substr(at, length);
    at += length;
  }
  return {};
}

TEST(BuiltNameListsTest, StarNamesLoadTo9133RecordsWithBetelgeuseAt6027) {
  std::filesystem::path pack = std::filesystem::path(std::getenv("ORVEX_RUN_DIR")) / "dat0001/dat00701.orv";
  if (!std::filesystem::exists(pack)) GTEST_SKIP() << "the build wrote no star packs (kstars-data)";
  std::ifstream in(pack, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  testing_support::TempWorkdir dir;
  dir.Write("dat0001/lists/dat00700.orv", PackMember(bytes, 11));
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
