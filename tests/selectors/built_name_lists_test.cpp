// The name lists the build wrote, as the selectors load them: the star names (member 11 of
// dat0001\dat00701.orv) and the galaxy names of both languages, extracted as the simulator
// does, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "selectors/selector_fixture.h"
#include "selectors/deep_sky_selectors.h"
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

std::string PackBytes(const char* pack) {
  std::ifstream in(std::filesystem::path(std::getenv("ORVEX_RUN_DIR")) / "dat0001" / pack, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The galaxy page loads the names in the current language, in the catalogue's order.
TEST(BuiltNameListsTest, GalaxyNamesLoadInTheUsersLanguage) {
  std::filesystem::path run = std::getenv("ORVEX_RUN_DIR");
  ORVEX_SKIP_UNLESS(std::filesystem::exists(run / "dat0001/dat00688.orv"), "the build wrote no galaxy packs");
  testing_support::TempWorkdir dir;
  const std::string spanishPack = PackBytes("dat12941.orv");
  EXPECT_EQ(spanishPack.size(), 4u + 4u + 300u);  // the empty music member, then the list
  dir.Write("dat0001/lists/dat12939.orv", testing_support::ReadPackMember(PackBytes("dat00688.orv"), 7));
  dir.Write("dat0001/lists/dat12942.orv", testing_support::ReadPackMember(spanishPack, 2));
  dir.Write("dat0001/lists/dat12940.orv", testing_support::ReadPackMember(PackBytes("dat00704.orv"), 5));
  DefineDeepSkySelectorPages("Form50");
  struct Case {
    const char* language;
    std::vector<std::string> names;
  } cases[] = {
      {"0   ", {"Andromeda (M31)", "Silver Coin (NGC253)", "Small Magellanic Cloud (NGC292)", "Triangulum (M33)",
               "Large Magellanic Cloud (ESO 56-115)", "Milky Way"}},
      {"1   ", {"Andr\xF3meda (M31)", "Moneda de Plata (NGC253)", "Peque\xF1" "a Nube de Magallanes (NGC292)",
               "Triangulum (M33)", "Gran Nube de Magallanes (ESO 56-115)", "V\xED" "a L\xE1" "ctea"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    ConfigLines[14] = c.language;
    forms::Form& page = forms::GetForm("Form50");
    testing_support::Do([&] { page.Show(); });
    ASSERT_EQ(ListText(kGalaxyNames).Text().size(), 300u);
    std::vector<std::string> rows = testing_support::Entries(kGalaxyNames);
    ASSERT_EQ(rows.size(), c.names.size());
    // Each record as the catalogue wrote it: the name, a NUL, blanks to 50 characters.
    for (size_t k = 0; k < rows.size(); ++k)
      EXPECT_EQ(rows[k], testing_support::Pad(c.names[k] + std::string(1, '\0'), 50)) << k;
    testing_support::Do([&] { page.Unload(); });
  }
}

}  // namespace
