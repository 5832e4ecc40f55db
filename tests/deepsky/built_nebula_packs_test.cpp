// The nebula packs of the real build (skipped where they are not built): the catalogue's widths
// and the rows the simulator and the cluster catalogue rely on, the selector's constellation
// list taken from the catalogue, every picture at its three sizes never above the first, the
// model packs' member counts, the effects' constants, a load of the whole set without a
// single fault, and the two fog pictures of each nebula.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/services/default_settings.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/built_members.h"
#include "support/pack_member.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/temp_workdir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Column;
using testing_support::RunFolder;
using testing_support::Texts;

// A file that cannot be opened gives an empty string, the same as an empty file, so callers notice
// a missing pack only through their own checks on sizes, counts or pictures.
std::string ReadAll(const fs::path& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, got);
    std::fclose(f);
  }
  return bytes;
}

// How many whole members the pack holds.
size_t MemberCount(const std::string& pack) {
  // A pack is a run of members, each a 4-byte length with the lowest byte first and then that many
  // bytes. Members of 2 and 3 bytes make a pack of 4 + 2 + 4 + 3 = 13 bytes and a count of 2.
  size_t count = 0, at = 0;
  while (at + 4 <= pack.size()) {
    uint32_t n = 0;
    // The cast to uint8_t comes first because char may be signed, and a byte from 0x80 up would
    // otherwise spread ones into the higher bits. The bytes 10 01 00 00 (hex) give 16 + 256 = 272.
    for (int i = 0; i < 4; ++i) n |= uint32_t(uint8_t(pack[at + size_t(i)])) << (8 * i);
    // Subtracting cannot wrap, since the loop condition guarantees at + 4 <= size, whereas adding
    // a huge n to the position could. A member cut short by the end of the pack is not counted.
    if (n > pack.size() - at - 4) break;
    at += 4 + n;
    ++count;
  }
  return count;
}

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// SetUp keeps the whole catalogue pack in memory and Member(n) takes the n-th member from it,
// counting from 1. Only the catalogue's presence decides about skipping; the picture, model and
// effect packs are not looked for there.
class BuiltNebulaPacks : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(fs::exists(RunFolder() / "dat0001/dat00723.orv"), "the nebula packs are not built");
    catalogue_ = ReadAll(RunFolder() / "dat0001/dat00723.orv");
  }
  std::string Member(int n) const { return testing_support::ReadPackMember(catalogue_, n); }
  std::string catalogue_;
};

TEST_F(BuiltNebulaPacks, TheCatalogueHoldsThirtyRowsOfTheLoadersWidths) {
  // Bytes per row of members 1 to 12, hence the index m - 1. Member 1 is empty, and member 8, the
  // names, has to be 40 * 30 = 1200 bytes.
  const size_t widths[12] = {0, 8, 8, 8, 4, 4, 9, 40, 12, 3, 8, 4};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(Member(m).size(), widths[m - 1] * 30) << "member " << m;
  std::vector<double> x = Column<double>(Member(2)), y = Column<double>(Member(3)), z = Column<double>(Member(4));
  std::vector<int32_t> distance = Column<int32_t>(Member(5)), size = Column<int32_t>(Member(6)),
                       shape = Column<int32_t>(Member(12));
  std::vector<std::string> names = Texts(Member(8), 40), constellations = Texts(Member(9), 12),
                           types = Texts(Member(10), 3), codes = Texts(Member(11), 8);
  const std::set<std::string> kTypes = {"P", "E", "R", "RE", "S"};
  for (int n = 0; n < 30; ++n) {
    SCOPED_TRACE(names[size_t(n)]);
    // The three columns are a unit direction, with the distance in a column of its own. The
    // tolerance is far below float precision, so directions rounded to float on the way would
    // fail.
    EXPECT_NEAR(std::sqrt(x[n] * x[n] + y[n] * y[n] + z[n] * z[n]), 1.0, 1e-12);
    EXPECT_GT(distance[size_t(n)], 0);
    EXPECT_GT(size[size_t(n)], 0);
    EXPECT_TRUE(shape[size_t(n)] >= 1 && shape[size_t(n)] <= 3);
    EXPECT_EQ(kTypes.count(types[size_t(n)]), 1u);
    // Row 5, for example, has to carry the code NGC6523 because its name ends in "(NGC6523)".
    EXPECT_NE(names[size_t(n)].find("(" + codes[size_t(n)] + ")"), std::string::npos) << "the code in parentheses";
    for (char c : constellations[size_t(n)]) EXPECT_FALSE(c >= 'a' && c <= 'z') << "upper case";
  }
  // The name list the selector reads: blank-padded records after the terminator.
  EXPECT_EQ(Member(8).substr(0, 40), "Orion Nebula (NGC1976)" + std::string(1, '\0') + std::string(17, ' '));
  EXPECT_EQ(names[25], "Witch Head Nebula (NGC1909)");
  EXPECT_EQ(constellations[25], "ERIDANUS");
  // The rows that hold star clusters, and row 27 at about 410 light years.
  EXPECT_EQ(names[5], "Lagoon Nebula (NGC6523)");
  EXPECT_EQ(names[10], "Eagle Nebula (NGC6611)");
  EXPECT_EQ(names[15], "Rosette Nebula (NGC2237)");
  EXPECT_EQ(names[17], "Carina Nebula (NGC3372)");
  // Row numbers matter, not only names: the cluster loader stores 26 and 27 as the host nebulae of
  // its rows 147 and 159, so reordering this catalogue would give clusters the wrong host.
  EXPECT_EQ(names[26], "Heart Nebula (IC1805)");
  EXPECT_EQ(names[27], "Merope Nebula (NGC1435)");
  // Cluster row 159, which this nebula hosts, is placed at 410 light years; the two have to lie at
  // about the same depth.
  EXPECT_NEAR(distance[27], 410, 15);
}

TEST_F(BuiltNebulaPacks, TheSelectorsConstellationListIsTheCataloguesOwn) {
  std::set<std::string> held = {"Dorado"};  // the built-in Tarantula
  for (const std::string& c : Texts(Member(9), 12)) {
    std::string recased = c;
    // Starts at 1 to keep the first capital: "ERIDANUS" becomes "Eridanus". The cast is needed
    // because tolower is undefined for negative values.
    for (size_t i = 1; i < recased.size(); ++i) recased[i] = char(std::tolower(static_cast<unsigned char>(recased[i])));
    held.insert(recased);
  }
  const std::string lists = ReadAll(RunFolder() / "dat0001/dat00704.orv");
  // A vector, not a set, so the comparison with the sorted set below also demands that the list is
  // in order and free of duplicates.
  std::vector<std::string> listed;
  for (const std::string& r : Texts(testing_support::ReadPackMember(lists, 3), 20)) listed.push_back(Trim(r));
  EXPECT_EQ(listed, std::vector<std::string>(held.begin(), held.end()));
  EXPECT_EQ(listed.size(), 16u);
}

TEST_F(BuiltNebulaPacks, PicturesModelsAndEffectsLoadWithoutAFault) {
  testing_support::TempWorkdir dir;
  ASSERT_TRUE(testing_support::LinkRunPacks());
  plat::Init({plat::Renderer::Null, 320, 240, 32});
  eng::SetSyncRate(0);
  CreateEngineRegisters();
  // Six bytes take a four-letter token, the newline and the terminator.
  for (int r = 0; r < kSettingsRecordCount; ++r) std::snprintf(SettingsRecords[r], 6, "%s\n", DefaultSettingsRecords[r]);
  // Every nebula's three pictures, each never larger than the next.
  for (int n = 0; n <= 30; ++n) {
    SCOPED_TRACE(n);
    int widths[3] = {};
    const char* packs[3] = {"dat0001/dat00%d.orv", "dat0001/dat60%d.orv", "dat0001/dat00%d.orv"};
    // For nebula 3 the names are dat00827 (up to 256 pixels), dat60827 (up to 512) and dat00727
    // (the largest). The loop runs to 30 because the built-in nebula follows the catalogue's rows
    // 0 to 29.
    const int numbers[3] = {824 + n, 824 + n, 724 + n};
    for (int s = 0; s < 3; ++s) {
      char name[40];
      std::snprintf(name, sizeof name, packs[s], numbers[s]);
      std::string png = testing_support::ReadPackMember(ReadAll(name), 2);
      ASSERT_TRUE(eng::LoadImageFromMemory(reinterpret_cast<const uint8_t*>(png.data()), png.size(), 1000, 1, 0)) << name;
      widths[s] = eng::ImageWidth(1000);
      EXPECT_EQ(eng::ImageHeight(1000), widths[s]) << name;
    }
    // Smaller sizes are never enlarged: a largest picture of 400 pixels would have to give 256,
    // 400 and 400.
    EXPECT_EQ(widths[0], std::min(256, widths[2]));
    EXPECT_EQ(widths[1], std::min(512, widths[2]));
    EXPECT_LE(widths[2], 1024);
  }
  // One member, then five for each of the 31 nebulae: 156 in all. The pack checked next has one
  // for each, 32 in all.
  EXPECT_EQ(MemberCount(ReadAll("dat0001/dat00925.orv")), 1u + 5 * 31);
  EXPECT_EQ(MemberCount(ReadAll("dat0001/dat00927.orv")), 1u + 31);

  EngineStatistic = 3.0f;
  TextureQualityMedium = 1;
  StartupPhase = 0;  // no start-up steps: the boot log holds faults only
  LoadNebulae();
  EXPECT_FALSE(dir.Exists("bootlog.txt")) << dir.Read("bootlog.txt");
  for (int n = 0; n <= 30; ++n) {
    EXPECT_EQ(NebulaDraw.built[n], 1) << n;
    EXPECT_TRUE(std::isfinite(NebulaCatalog.x[n])) << n;
  }
  EXPECT_STREQ(NebulaCatalog.constellation[30], "Dorado");
  EXPECT_EQ(eng::ObjectExists(NebulaFogObjects.Number(3)), 1);
  EXPECT_EQ(eng::ObjectExists(NebulaFogObjects.Number(2)), 1);
  for (const char* name : {"MinLimit", "MaxLimit", "BrightLimit"})
    EXPECT_EQ(plat::Effect(NebulaHaloEffects.Number(0))->names.count(name), 1u) << name;
  // The test loads this effect itself, as number 71, and checks only that the names exist, not
  // their values.
  std::string dof = testing_support::ReadPackMember(ReadAll("dat0001/dat00930.orv"), 2);
  ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(dof.data()), dof.size(), 71));
  for (const char* name : {"mtrlAmbient", "mtrlDiffuse", "param1", "param2", "param3", "dentro", "matWorldView",
                           "matWorldViewProj", "lightPos"})
    EXPECT_EQ(plat::Effect(71)->names.count(name), 1u) << name;
  plat::Shutdown();
}

TEST_F(BuiltNebulaPacks, EveryNebulaHasItsTwoFogPicturesAsTheirPacksFirstMember) {
  testing_support::TempWorkdir dir;
  ASSERT_TRUE(testing_support::LinkRunPacks());
  plat::Init({plat::Renderer::Null, 320, 240, 32});
  for (int n = 0; n <= 30; ++n)
    for (int medium = 0; medium < 2; ++medium) {
      char name[40];
      // Nebula 30 has its 256-pixel picture in dat00616 and its 512-pixel one in dat00516.
      std::snprintf(name, sizeof name, "dat0001/dat00%d.orv", (medium ? 486 : 586) + n);
      SCOPED_TRACE(name);
      const std::string pack = ReadAll(name);
      ASSERT_EQ(MemberCount(pack), 1u);
      const std::string jpeg = testing_support::ReadPackMember(pack, 1);
      ASSERT_TRUE(eng::LoadImageFromMemory(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size(), 1000, 1, 0));
      EXPECT_EQ(eng::ImageWidth(1000), medium ? 512 : 256);
      EXPECT_EQ(eng::ImageHeight(1000), medium ? 512 : 256);
      uint32_t brightest = 0;
      // Every fourth pixel of the top left 256 by 256 is sampled: the whole small picture, a
      // quarter of the medium one. The mask keeps one colour byte, so a picture black in that
      // channel at all samples fails.
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) brightest = std::max(brightest, eng::ImagePixel(1000, x * 4, y * 4) & 0xFF0000);
      EXPECT_GT(brightest, 0u) << "wisps";
    }
  plat::Shutdown();
}

}  // namespace
