// The planet and moon packs of the real build: the counts and widths the loader reads, the
// rows the simulator names holding what the builder's layout table says, and host columns
// that give every body one star. Skipped where the data package is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "media/lib/files.h"
#include "media/lib/pack_writer.h"
#include "tests/support/built_members.h"
#include "media/lib/planet_tables.h"
#include "support/required.h"

namespace {

using testing_support::Column;
using testing_support::RunFolder;
using testing_support::Texts;


class BuiltPlanets : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(std::filesystem::exists(RunFolder() / "dat0001/dat00933.orv"), "no built planet packs");
    planets = media::SplitPack(media::ReadWholeFile(RunFolder() / "dat0001/dat00933.orv"));
    moons = media::SplitPack(media::ReadWholeFile(RunFolder() / "dat0001/dat00934.orv"));
    stars = media::SplitPack(media::ReadWholeFile(RunFolder() / "dat0001/dat00701.orv"));
    ASSERT_EQ(planets.size(), 29u);
    ASSERT_EQ(moons.size(), 22u);
    ASSERT_EQ(stars.size(), 27u);
  }
  std::vector<std::string> planets, moons, stars;
};

TEST_F(BuiltPlanets, MembersHaveTheCountsAndWidthsTheLoaderReads) {
  const std::size_t planetWidths[29] = {0, 0, 4, 4, 4, 60, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                        4, 2, 4, 10, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  for (int k = 2; k < 29; ++k) EXPECT_EQ(planets[size_t(k)].size(), planetWidths[k] * 723) << "member " << k + 1;
  const std::size_t moonWidths[22] = {0, 60, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 4, 4, 4, 10, 4, 4, 4, 4, 4, 4};
  for (int k = 1; k < 22; ++k) EXPECT_EQ(moons[size_t(k)].size(), moonWidths[k] * 595) << "member " << k + 1;
  // The halo plane is a model in the engine's DirectX text format.
  EXPECT_EQ(planets[1].rfind("xof ", 0), 0u);
  // The orbit radii of dat00703 are those of the catalogue.
  std::vector<std::string> radii = media::SplitPack(media::ReadWholeFile(RunFolder() / "dat0001/dat00703.orv"));
  ASSERT_EQ(radii.size(), 2u);
  EXPECT_EQ(radii[1], planets[2]);
}

TEST_F(BuiltPlanets, RowsTheSimulatorNamesHoldTheirBodies) {
  std::vector<std::string> names = Texts(planets[5], 60), moonNames = Texts(moons[1], 60);
  for (const media::FixedRow& f : media::FixedRows()) {
    const std::string& name = f.moon ? moonNames[size_t(f.row)] : names[size_t(f.row)];
    if (*f.expect)
      EXPECT_EQ(name.rfind(f.expect, 0), 0u) << (f.moon ? "moon " : "row ") << f.row << " holds " << name;
    else
      EXPECT_EQ(name, "") << "row " << f.row << " is left empty";
  }
  std::vector<int32_t> kind = Column<int32_t>(planets[6]);
  std::vector<float> mass = Column<float>(planets[4]);
  for (int r : {67, 115}) EXPECT_EQ(kind[size_t(r)], 9) << r;
  for (int r : {8, 22, 33, 88, 89, 97}) EXPECT_GE(mass[size_t(r)], 1) << r;
  EXPECT_TRUE(kind[110] == 6 || kind[110] == 7 || kind[110] == 14);
  EXPECT_LT(mass[110], 1);
  // Every binary pair of the loader's list: the star itself, then its companion.
  std::vector<int32_t> moonKind = Column<int32_t>(moons[9]);
  for (int first : {20, 40, 124, 132, 152, 192, 244, 246, 250, 260, 269, 277, 295, 299, 341, 343, 345, 351, 359,
                    370, 372, 376, 402, 404, 408, 410, 412, 424, 481, 485, 491, 548, 333}) {
    EXPECT_EQ(moonKind[size_t(first)], 100) << first;
    EXPECT_EQ(moonKind[size_t(first + 1)], 50) << first + 1;
  }
}

TEST_F(BuiltPlanets, EveryBodyBelongsToOneStar) {
  std::vector<int32_t> first = Column<int32_t>(stars[16]), count = Column<int32_t>(stars[17]);
  std::vector<int> owner(723, -1);
  for (std::size_t s = 0; s < first.size(); ++s) {
    int n = count[s] + (s == 0 ? 2 : 0);  // the loader adds the Sun's comet and belt
    for (int r = first[s]; r < first[s] + n && count[s] > 0; ++r) {
      ASSERT_GE(r, 0);
      ASSERT_LT(r, 723);
      EXPECT_EQ(owner[size_t(r)], -1) << "row " << r << " has two stars";
      owner[size_t(r)] = int(s);
    }
  }
  EXPECT_EQ(owner[37], 909);
  EXPECT_EQ(owner[48], 4829);
  EXPECT_EQ(owner[110], 6450);
  EXPECT_EQ(owner[700], 2568);
  EXPECT_EQ(owner[123], 0);
  // A named row has an owner, an empty one none; every moon range lies inside the table.
  std::vector<std::string> names = Texts(planets[5], 60);
  std::vector<int32_t> moonCount = Column<int32_t>(planets[13]), firstMoon = Column<int32_t>(planets[14]);
  for (int r = 0; r < 723; ++r) {
    EXPECT_EQ(names[size_t(r)].empty(), owner[size_t(r)] < 0) << r;
    if (moonCount[size_t(r)] > 0) {
      EXPECT_LE(firstMoon[size_t(r)] + moonCount[size_t(r)], 595) << r;
    }
  }
}

// A body without a size of its own (a centre of mass) is written as unknown: a radius of 0
// would leave it unseen and give a travel to it no distance to stop at.
TEST_F(BuiltPlanets, EveryNamedBodyHasASizeOrIsUnknown) {
  std::vector<std::string> names = Texts(planets[5], 60), moonNames = Texts(moons[1], 60);
  std::vector<float> radius = Column<float>(planets[3]), moonRadius = Column<float>(moons[2]);
  std::vector<int32_t> kind = Column<int32_t>(planets[6]);
  for (int r = 0; r < 723; ++r)
    if (!names[size_t(r)].empty()) {
      EXPECT_NE(radius[size_t(r)], 0) << "row " << r << " " << names[size_t(r)];
    }
  for (int m = 0; m < 595; ++m)
    if (!moonNames[size_t(m)].empty()) {
      EXPECT_NE(moonRadius[size_t(m)], 0) << "moon " << m << " " << moonNames[size_t(m)];
    }
  EXPECT_EQ(kind[680], 0);
  EXPECT_LT(radius[680], 0);
}

// A star-type row holds its radius in solar radii, the planets beside it theirs in Jupiter
// radii.
TEST_F(BuiltPlanets, StarTypeRowsAreSizedInSolarRadii) {
  std::vector<std::string> names = Texts(planets[5], 60), moonNames = Texts(moons[1], 60);
  std::vector<float> radius = Column<float>(planets[3]), moonRadius = Column<float>(moons[2]);
  struct Case {
    bool moon;
    const char* name;
    float radius;
  };
  const Case cases[] = {{true, "A", 1.711f},  {true, "B", 0.0084f}, {false, "Proxima Centauri", 0.1542f},
                        {false, "Beta Pictoris b (HD39060b)", 1.46f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string>& list = c.moon ? moonNames : names;
    int found = -1;
    for (size_t i = 0; i < list.size() && found < 0; ++i)
      if (list[i] == c.name) found = int(i);
    ASSERT_GE(found, 0);
    EXPECT_FLOAT_EQ((c.moon ? moonRadius : radius)[size_t(found)], c.radius);
  }
}

}  // namespace
