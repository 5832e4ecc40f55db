// The exploration flags: statistics.dat on disk, what arriving at each kind of target marks
// (and never outside its block), and the shares the panel shows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/temp_workdir.h"

namespace {

// Lists the index of each nonzero flag in ascending order. Comparing the whole list shows a
// missing mark and also a stray one in another block. The MarkExplored tests clear nothing
// beforehand, so they need the flags to be all zero when they start.
std::vector<int> SetFlags() {
  std::vector<int> set;
  for (int i = 0; i < kExploredFlagCount; ++i)
    if (ExploredFlags[i] != 0) set.push_back(i);
  return set;
}

// Shifting puts the low byte first whatever the host's byte order, so 0x01020304 becomes 04 03 02
// 01. The cast to unsigned makes -1 four FF bytes.
std::string LittleEndian(const std::vector<int32_t>& values) {
  std::string bytes;
  for (int32_t v : values)
    for (int i = 0; i < 4; ++i) bytes += char((uint32_t(v) >> (8 * i)) & 0xFF);
  return bytes;
}

// ---- statistics.dat ----

class StatsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::Init({plat::Renderer::Null}); }
  testing_support::TempWorkdir dir_;
};

// The blocks follow one another in the array: stars from 0, planets from 9133, nebulae from 9265,
// clusters from 9296 and galaxies from 9497 to 9502. The indices chosen sit on these borders.
TEST_F(StatsFileTest, SaveWritesTheFlagsLittleEndianAndLoadReadsThemBack) {
  std::vector<int32_t> expected(kExploredFlagCount, 0);
  // One in each block, the first and last flags, and values other than 0 and 1, which are
  // saved as they are and read back as explored.
  for (auto [index, value] : std::vector<std::pair<int, int32_t>>{
           {0, 1}, {9132, 1}, {9133, 1}, {9264, 2}, {9265, 1}, {9296, -1}, {9497, 1}, {9502, 0x01020304}})
    expected[size_t(index)] = ExploredFlags[index] = value;
  // At 50000 bytes the old file is longer than the new one, so any tail left behind would show in
  // the size.
  dir_.Write("statistics.dat", std::string(50000, 'x'));  // an older, longer file is replaced
  SaveExplorationStats();
  std::string bytes = dir_.Read("statistics.dat");
  // 9503 flags of 4 bytes each.
  EXPECT_EQ(bytes.size(), 38012u);
  EXPECT_EQ(bytes, LittleEndian(expected));

  // Cleared so that the values compared below can only have come from the file.
  std::memset(ExploredFlags, 0, sizeof ExploredFlags);
  LoadExplorationStats();
  // Loading turns any nonzero value into 1, so 2, -1 and 0x01020304 do not come back as they were
  // saved.
  for (int32_t& flag : expected) flag = flag != 0 ? 1 : 0;
  EXPECT_EQ(std::vector<int32_t>(ExploredFlags, ExploredFlags + kExploredFlagCount), expected);
}

TEST_F(StatsFileTest, FileThatCannotBeReadWholeLeavesTheFlags) {
  // The pass without a file must come first, because the second pass creates one. The string
  // "short" only selects that pass and is not what gets written.
  for (const char* content : {"", "short"}) {
    ExploredFlags[7] = 1;
    // 38008 bytes are 9502 whole flags, all nonzero, so a load that kept what it had read before
    // noticing the shortage would set far more than flag 7.
    if (*content) dir_.Write("statistics.dat", std::string(38008, '\1'));  // one flag short
    LoadExplorationStats();
    EXPECT_EQ(SetFlags(), std::vector<int>{7}) << (*content ? "short file" : "no file");
  }
}

TEST_F(StatsFileTest, ALongerFileIsReadToItsLengthAndReported) {
  std::vector<int32_t> flags(kExploredFlagCount, 0);
  flags[3] = flags[9502] = 1;
  // Three extra flags add 12 bytes, 38012 + 12 = 38024.
  dir_.Write("statistics.dat", LittleEndian(flags) + LittleEndian({1, 1, 1}));
  LoadExplorationStats();
  EXPECT_EQ(SetFlags(), (std::vector<int>{3, 9502}));
  EXPECT_NE(dir_.Read("bootlog.txt").find("statistics.dat holds more than its 38012 bytes"), std::string::npos);
  EXPECT_EQ(dir_.Read("statistics.dat").size(), 38024u);  // the file is left as it was
}

TEST_F(StatsFileTest, ANamedPipeOrADeviceIsNotWaitedOn) {
  // Opening a pipe for reading normally blocks until a writer opens it, and none ever does here.
  ASSERT_EQ(::mkfifo("statistics.dat", 0644), 0);
  ExploredFlags[7] = 1;
  // If the load hangs, SIGALRM ends the process after 30 seconds instead of stalling the run;
  // alarm(0) cancels it once the load has returned.
  alarm(30);
  LoadExplorationStats();
  alarm(0);
  EXPECT_EQ(SetFlags(), std::vector<int>{7});
}

TEST_F(StatsFileTest, FileThatCannotBeWrittenKeepsTheFlagsInMemory) {
  // A directory with a file in it can be neither opened for writing nor replaced by a rename,
  // whatever rights the test runs with. The save must fail without touching its content or leaving
  // a temporary file.
  std::filesystem::create_directories(dir_.path() + "/statistics.dat");
  dir_.Write("statistics.dat/kept", "x");
  ExploredFlags[9300] = 1;
  SaveExplorationStats();
  EXPECT_EQ(SetFlags(), std::vector<int>{9300});
  EXPECT_EQ(dir_.Read("statistics.dat/kept"), "x");
  EXPECT_FALSE(dir_.Exists("statistics.dat.tmp"));
}

// ---- MarkExplored ----

void Target(int kind, int index, int hostStar = 0, int planetOrdinal = 0, int moonOrdinal = 0) {
  // The index comes before the kind in SelectedObject, the reverse of this helper's parameters.
  SelectedObject = {index, kind, hostStar, planetOrdinal, moonOrdinal};
}

// A companion needs both its flag and the entered star as owner: 103 fails on the owner, 104 on
// the flag.
TEST(MarkExploredTest, StarMarksItsCompanionsTheFirstTimeOnly) {
  EnteredSystemStar = 100;
  for (int companion : {101, 102}) {
    CompanionFlag[companion] = 1;
    StarCatalog.systemOwner[companion] = 100;
  }
  CompanionFlag[103] = 1;  // another star's companion
  StarCatalog.systemOwner[103] = 200;
  StarCatalog.systemOwner[104] = 100;  // an owner without the companion flag
  Target(kTargetStar, 100);
  MarkExplored();
  EXPECT_EQ(SetFlags(), (std::vector<int>{100, 101, 102}));

  // Once explored, a companion is not marked again.
  ExploredFlags[101] = 0;
  MarkExplored();
  EXPECT_EQ(SetFlags(), (std::vector<int>{100, 102}));
}

// Companion 101 stays unmarked because the star already counts as explored, yet the star's own
// flag is rewritten from 2 to 1. That matters to the shares, which count only flags equal to 1.
TEST(MarkExploredTest, StarFlagAboveOneFromTheFileCountsAsExplored) {
  EnteredSystemStar = 100;
  CompanionFlag[101] = 1;
  StarCatalog.systemOwner[101] = 100;
  ExploredFlags[100] = 2;
  Target(kTargetStar, 100);
  MarkExplored();
  EXPECT_EQ(SetFlags(), std::vector<int>{100});
  EXPECT_EQ(ExploredFlags[100], 1);
}

// An empty marked list means the target must set no flag. A glowOwner of -1 stands for no glow.
struct MarkCase {
  const char* name;
  int kind, index, host, planetOrdinal, moonOrdinal, glowOwner;
  std::vector<int> marked;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class MarkTargetTest : public ::testing::TestWithParam<MarkCase> {};

// Rows are first row + ordinal - 1. Host 0 with planet ordinal 3 gives 121 + 3 - 1 = 123, flag
// 9133 + 123; the target's index plays no part. Moons take one more step: planet ordinal 4 is row
// 124, whose first moon is 15, so moon ordinal 2 is row 16.
TEST_P(MarkTargetTest, MarksTheTargetsOwnFlagOnly) {
  const MarkCase& c = GetParam();
  StarCatalog.firstPlanet[0] = 121;  // the Sun's planets
  StarCatalog.firstPlanet[7] = 129;
  PlanetCatalog.firstMoon[123] = 0;   // the Earth's Moon is row 0
  PlanetCatalog.firstMoon[124] = 15;  // Mars: 15, 16
  PlanetCatalog.firstMoon[125] = 66;  // 66 ... 70
  PlanetCatalog.firstMoon[129] = 587;
  SceneGlowOwner = c.glowOwner;
  Target(c.kind, c.index, c.host, c.planetOrdinal, c.moonOrdinal);
  MarkExplored();
  EXPECT_EQ(SetFlags(), c.marked);
}

// A few moon rows share the planets' block, such as 15 in slot 0, 67 to 69 in slots 7 to 9 and 588
// in slot 75; their neighbours 16 and 70 have none. Nebulae go by SceneGlowOwner, not by index.
// The limits matter: cluster 201 would land on 9497, the first galaxy's flag, and galaxy 6 on
// 9503, past the array.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MarkTargetTest,
    ::testing::Values(
        MarkCase{"PlanetFromHostAndOrdinal", kTargetPlanet, 100121 + 2, 0, 3, 0, -1, {9133 + 123}},
        MarkCase{"LastPlanetSlot", kTargetPlanet, 0, 7, 3, 0, -1, {9133 + 131}},
        MarkCase{"MoonRow15", kTargetMoon, 0, 0, 4, 1, -1, {9133 + 0}},
        MarkCase{"MoonRow67", kTargetMoon, 0, 0, 5, 2, -1, {9133 + 7}},
        MarkCase{"MoonRow68", kTargetMoon, 0, 0, 5, 3, -1, {9133 + 8}},
        MarkCase{"MoonRow69", kTargetMoon, 0, 0, 5, 4, -1, {9133 + 9}},
        MarkCase{"MoonRow70", kTargetMoon, 0, 0, 5, 5, -1, {}},
        MarkCase{"MoonRow588", kTargetMoon, 0, 7, 1, 2, -1, {9133 + 75}},
        MarkCase{"MoonRow16", kTargetMoon, 0, 0, 4, 2, -1, {}},
        MarkCase{"Nebula", kTargetNebula, 0, 0, 0, 0, 30, {9265 + 30}},
        MarkCase{"NebulaGlowOfTheGalacticCentre", kTargetNebula, 0, 0, 0, 0, 50, {}},
        MarkCase{"NebulaWithoutGlow", kTargetNebula, 0, 0, 0, 0, -1, {}},
        MarkCase{"Cluster", kTargetCluster, 200, 0, 0, 0, -1, {9296 + 200}},
        MarkCase{"ClusterPastTheLast", kTargetCluster, 201, 0, 0, 0, -1, {}},
        MarkCase{"Galaxy", kTargetGalaxy, 5, 0, 0, 0, -1, {9497 + 5}},
        MarkCase{"GalaxyPastTheLast", kTargetGalaxy, 6, 0, 0, 0, -1, {}},
        MarkCase{"OtherKind", 6, 0, 0, 0, 0, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows from 132 on have no slot: the next blocks and the memory after the flags stay
// untouched whatever the row.
TEST(MarkExploredTest, PlanetRowsWithoutASlotMarkNothing) {
  // With ordinal 1 the planet's row is firstPlanet itself, so the loop visits every row. The flags
  // add up over the passes, and in the end exactly the planet slots must be set.
  for (int row = 0; row < kPlanetRows; ++row) {
    StarCatalog.firstPlanet[3] = row;
    Target(kTargetPlanet, 0, 3, 1);
    MarkExplored();
  }
  std::vector<int> slots;
  for (int s = 0; s < kExploredPlanetSlots; ++s) slots.push_back(kExploredPlanets + s);
  EXPECT_EQ(SetFlags(), slots);
  // A host or ordinal outside the catalogue leads nowhere.
  std::memset(ExploredFlags, 0, sizeof ExploredFlags);
  // One host before the first star, one past the last, and an ordinal that gives the negative row
  // 0 - 1000 - 1 = -1001. The moon target takes the same path through the host's planet.
  for (auto [host, ordinal] : std::vector<std::pair<int, int>>{{-1, 1}, {kStarCount, 1}, {3, -1000}}) {
    StarCatalog.firstPlanet[3] = 0;
    Target(kTargetPlanet, 0, host, ordinal);
    MarkExplored();
    Target(kTargetMoon, 0, host, ordinal, 1);
    MarkExplored();
  }
  EXPECT_EQ(SetFlags(), std::vector<int>{});
}

// ---- Shares ----

struct ShareCase {
  const char* name;
  std::vector<std::pair<int, int>> ranges;  // [first, first + count) set to the value below
  int32_t value;
  ExplorationShares shares;
};
void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class SharesTest : public ::testing::TestWithParam<ShareCase> {};

// Flags add up over the ranges, all set to the case's one value. The shares are floats, so they
// are compared within a few units in the last place.
TEST_P(SharesTest, CutToTenthsAndHeldWithinAHundred) {
  const ShareCase& c = GetParam();
  for (auto [first, count] : c.ranges)
    for (int i = first; i < first + count; ++i) ExploredFlags[i] = c.value;
  ExplorationShares s = ComputeExplorationShares();
  EXPECT_FLOAT_EQ(s.stars, c.shares.stars);
  EXPECT_FLOAT_EQ(s.planets, c.shares.planets);
  EXPECT_FLOAT_EQ(s.nebulae, c.shares.nebulae);
  EXPECT_FLOAT_EQ(s.clusters, c.shares.clusters);
  EXPECT_FLOAT_EQ(s.galaxies, c.shares.galaxies);
  EXPECT_FLOAT_EQ(s.overall, c.shares.overall);
}

// Shares are cut, not rounded: one star is 100 / 9133 = 0.01, giving 0, and ten are 0.109, giving
// 0.1. One nebula of 31 is 3.22, one cluster of 201 is 0.497 and one galaxy of 6 is 16.67, giving
// 3.2, 0.4 and 16.6. Those three flags together are 0.03 % of 9503, so the overall share stays 0.
INSTANTIATE_TEST_SUITE_P(
    Flags, SharesTest,
    ::testing::Values(ShareCase{"None", {}, 1, {0, 0, 0, 0, 0, 0}},
                      ShareCase{"OneStar", {{0, 1}}, 1, {0, 0, 0, 0, 0, 0}},
                      ShareCase{"TenStars", {{0, 10}}, 1, {0.1f, 0, 0, 0, 0, 0.1f}},
                      // 132 x 100 / 131 = 100.76
                      ShareCase{"AllPlanetSlots", {{9133, 132}}, 1, {0, 100, 0, 0, 0, 1.3f}},
                      ShareCase{"OneOfEachDeepSkyKind", {{9265, 1}, {9296, 1}, {9497, 1}}, 1,
                                {0, 0, 3.2f, 0.4f, 16.6f, 0}},
                      ShareCase{"ValuesOtherThanOneDoNotCount", {{0, 9503}}, 2, {0, 0, 0, 0, 0, 0}},
                      ShareCase{"Everything", {{0, 9503}}, 1, {100, 100, 100, 100, 100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
