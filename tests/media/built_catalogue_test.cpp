// The packs of the real build (run folder of this build tree): the stars the simulator names by
// index, the counts and widths its loaders read, and the same bytes from a second run of the
// builder. Skipped where the data package is not installed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/services/resource_plan.h"
#include "media/lib/files.h"
#include "media/lib/kstars_star_file.h"
#include "media/lib/pack_writer.h"
#include "media/lib/sky.h"
#include "media/lib/star_tables.h"
#include "tests/support/built_members.h"
#include "tests/support/temp_workdir.h"
#include "support/required.h"

namespace {

constexpr int kRows = 9133;

using testing_support::Column;
using testing_support::RunFolder;
using testing_support::Texts;

bool HaveBuiltStars() {
  return std::filesystem::exists("/usr/share/kstars/namedstars.dat") &&
         std::filesystem::exists(RunFolder() / "dat0001/dat00701.orv");
}

class BuiltCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(HaveBuiltStars(), "kstars-data not installed or the run folder not built");
    stars = media::SplitPack(media::ReadWholeFile(RunFolder() / "dat0001/dat00701.orv"));
    ASSERT_EQ(stars.size(), 27u);
    names = Texts(stars[10], 60);
    distance = Column<double>(stars[4]);
    radius = Column<float>(stars[5]);
    multiple = Column<int32_t>(stars[18]);
    owner = Column<int32_t>(stars[24]);
  }
  std::vector<std::string> stars;
  std::vector<std::string> names;
  std::vector<double> distance;
  std::vector<float> radius;
  std::vector<int32_t> multiple, owner;
};

TEST_F(BuiltCatalogue, MembersHaveTheCountsAndWidthsTheLoaderReads) {
  // Element widths in member order; the name member holds the Sun to star 9131.
  const std::size_t widths[27] = {0, 8, 8, 8, 8, 4, 4, 4, 4, 4, 60, 20, 15, 4,
                                  4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 20, 16};
  EXPECT_EQ(stars[0].size(), 0u);
  for (int m = 1; m < 27; ++m) {
    std::size_t count = m == 10 ? kRows - 1 : kRows;
    EXPECT_EQ(stars[m].size(), widths[m] * count) << "member " << m;
  }
  // Every name is a C string within its field, padded with blanks for the selector's list.
  for (std::size_t at = 0; at < stars[10].size(); at += 60) {
    std::string field = stars[10].substr(at, 60);
    std::size_t zero = field.find('\0');
    ASSERT_NE(zero, std::string::npos) << field;
    EXPECT_EQ(field.find_first_not_of(' ', zero + 1), std::string::npos) << field;
  }
}

TEST_F(BuiltCatalogue, IndexTableHoldsTheStarsTheSimulatorNames) {
  for (const media::PlacedStar& p : media::PlacedStars()) {
    if (p.index >= kRows - 1) continue;  // the galactic centre has no name record
    EXPECT_EQ(names[p.index].rfind(p.expect, 0), 0u) << p.index << " holds " << names[p.index];
    if (p.kind == media::PlacedKind::kHd && !*p.name) {
      EXPECT_NE(names[p.index].find("HD" + std::to_string(p.hd)), std::string::npos) << names[p.index];
    }
  }
  EXPECT_EQ(names[0], "Sol");
  EXPECT_EQ(distance[0], 0.0);
  // Epsilon Lyrae: one system of four, B and D companions of A and C.
  for (int i = 5383; i <= 5386; ++i) EXPECT_EQ(multiple[i], 1) << i;
  EXPECT_EQ(multiple[5382], 0);
  EXPECT_EQ(multiple[5387], 0);
  EXPECT_EQ(owner[5385], 5383);
  EXPECT_EQ(owner[5386], 5384);
  EXPECT_EQ(owner[5383], 0);
  EXPECT_EQ(owner[5384], 0);
  // The Trapezium: four members at 1300 light-years, nothing else in their run.
  for (int i = 6036; i <= 6039; ++i) {
    EXPECT_EQ(multiple[i], 1) << i;
    EXPECT_EQ(distance[i], 1300.0) << i;
  }
  EXPECT_EQ(multiple[6035], 0);
  EXPECT_EQ(multiple[6040], 0);
  // The brightness reference is a single, steady star with a measured distance.
  std::vector<int32_t> variable = Column<int32_t>(stars[15]);
  EXPECT_EQ(multiple[7853], 0);
  EXPECT_EQ(variable[7853], 0);
  EXPECT_NEAR(distance[7853], 45.7, 0.5);
  EXPECT_FLOAT_EQ(Column<float>(stars[23])[909], 3.3128f);
  // Proxima Centauri is in the catalogue.
  bool proxima = false;
  for (const std::string& n : names) proxima = proxima || n.rfind("Proxima Centauri", 0) == 0;
  EXPECT_TRUE(proxima);
}

// The KStars files hold the Hipparcos places at its epoch 1991.25, which puts the fast bright
// stars 11 to 20 arc seconds from where they stood at J2000.0 (SIMBAD's places below).
TEST_F(BuiltCatalogue, StarsStandWhereTheyStoodAtJ2000) {
  std::vector<double> x = Column<double>(stars[1]), y = Column<double>(stars[2]), z = Column<double>(stars[3]);
  ASSERT_EQ(x.size(), size_t(kRows));
  auto direction = [&](int i) { return media::Vec3{x[i], y[i], z[i]}; };
  struct Place {
    const char* hd;
    int hours, minutes;
    double seconds;
    int sign, degrees, arcMinutes;
    double arcSeconds;
  };
  const Place places[] = {
      {"(HD124897)", 14, 15, 39.672, +1, 19, 10, 56.67},  // Arcturus
      {"(HD48915)", 6, 45, 8.917, -1, 16, 42, 58.02},     // Sirius
      {"(HD61421)", 7, 39, 18.119, +1, 5, 13, 29.96},     // Procyon
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.hd);
    int at = -1;
    for (int i = 1; i < kRows - 1 && at < 0; ++i)
      if (names[i].find(p.hd) != std::string::npos) at = i;
    ASSERT_GT(at, 0);
    media::Vec3 published = media::EquatorialUnitVector(
        p.hours + p.minutes / 60.0 + p.seconds / 3600,
        p.sign * (p.degrees + p.arcMinutes / 60.0 + p.arcSeconds / 3600));
    EXPECT_LT(media::SeparationArcsec(direction(at), published), 1.0) << names[at];
  }

  // The files' entries without proper motion (second entries of pairs, without parallax): one
  // that is a catalogue star of its own keeps the files' place to the bit.
  int kept = 0;
  for (const char* file : {"namedstars.dat", "unnamedstars.dat"}) {
    media::KStarsStarFile data =
        media::KStarsStarFile::Parse(media::ReadWholeFile(std::filesystem::path("/usr/share/kstars") / file), file);
    const media::KStarsField &ra = data.Field("RA"), &dec = data.Field("Dec");
    const media::KStarsField &east = data.Field("dRA"), &north = data.Field("dDec");
    for (std::size_t r = 0; r < data.RecordCount(); ++r) {
      if (data.Integer(r, east) != 0 || data.Integer(r, north) != 0) continue;
      media::Vec3 place = media::EquatorialUnitVector(data.Scaled(r, ra), data.Scaled(r, dec));
      for (int i = 1; i < kRows - 1; ++i) {
        // A star a milliarcsecond from the place is this entry; one that moved lies farther off.
        if (media::SeparationArcsec(direction(i), place) > 1e-3) continue;
        EXPECT_TRUE(x[i] == place.x && y[i] == place.y && z[i] == place.z) << names[i];
        ++kept;
      }
    }
  }
  EXPECT_GT(kept, 0);
}

TEST_F(BuiltCatalogue, EveryStarHasARadiusADistanceAndAConstellation) {
  std::vector<std::string> constellation = Texts(stars[11], 20);
  std::set<std::string> distinct;
  for (int i = 0; i < kRows; ++i) {
    EXPECT_GT(radius[i], 0.0f) << i;
    if (i > 0) {
      EXPECT_GT(distance[i], 0.0) << i;
    }
    if (i > 0 && i < kRows - 1) {
      EXPECT_FALSE(constellation[i].empty()) << i;
      distinct.insert(constellation[i]);
    }
  }
  EXPECT_EQ(distinct.size(), 88u);
  EXPECT_EQ(distance[kRows - 1], 26000.0);
  // Systems are runs of the multiple code, none longer than the companion list's 20 entries.
  int run = 0;
  for (int i = 0; i < kRows; ++i) {
    run = multiple[i] > 0 ? run + 1 : 0;
    EXPECT_LE(run, 20) << i;
  }
}

// Only a star flattened below 90 % gets the shell 20004 + s; for stars 1 and 2 that number is
// the helper cone's and the camera proxy's, so these two stars must be round.
TEST_F(BuiltCatalogue, TheStarsWhoseFlattenedShellsWouldMeetTheHelpersAreRound) {
  std::vector<float> oblateness = Column<float>(stars[22]);
  ASSERT_EQ(oblateness.size(), size_t(kRows));
  for (int s : {1, 2}) {
    int shell = FlattenedStarObjects.Number(s);
    EXPECT_TRUE(shell == HelperConeObject || shell == CameraProxyObject) << s;
    EXPECT_GE(oblateness[s], 90.0f) << s;
  }
  int flattened = 0;
  for (float o : oblateness) flattened += o < 90;
  EXPECT_GT(flattened, 0);  // the rapid rotators are there, only not at 1 and 2
}

TEST_F(BuiltCatalogue, ConstellationPacksFollowTheRunRules) {
  std::vector<std::string> figures = media::SplitPack(media::ReadWholeFile(RunFolder() / "dat0001/dat00702.orv"));
  ASSERT_EQ(figures.size(), 8u);
  std::vector<int32_t> starIndex = Column<int32_t>(figures[1]);
  std::vector<int32_t> runLength = Column<int32_t>(figures[2]);
  std::vector<int32_t> labels = Column<int32_t>(figures[3]);
  std::vector<int32_t> boundaryRuns = Column<int32_t>(figures[7]);
  ASSERT_EQ(starIndex.size(), 881u);
  ASSERT_EQ(runLength.size(), 169u);
  ASSERT_EQ(labels.size(), 89u);
  ASSERT_EQ(figures[4].size(), 1566u * 8);
  ASSERT_EQ(boundaryRuns.size(), 89u);
  EXPECT_EQ(runLength[13], 6);
  EXPECT_EQ(runLength[168], 0);
  int used = 0;
  for (int32_t l : runLength) {
    for (int j = 0; j <= l; ++j) {
      int32_t s = starIndex[used + j];
      if (l > 0) {
        EXPECT_TRUE(s > 0 && s < kRows - 1) << s;
      }
    }
    used += std::max(l, 0) + 1;
  }
  EXPECT_LE(used, 881);
  int vertices = 0;
  for (int32_t l : boundaryRuns) vertices += l;
  EXPECT_LE(vertices, 1566);
  EXPECT_EQ(std::set<int32_t>(labels.begin(), labels.end()).size(), 89u);

  std::vector<std::string> lists = media::SplitPack(media::ReadWholeFile(RunFolder() / "dat0001/dat00704.orv"));
  ASSERT_EQ(lists.size(), 5u);
  EXPECT_EQ(lists[1].size(), 88u * 20);
  EXPECT_EQ(lists[2].size(), 16u * 20);
  EXPECT_EQ(lists[3].size(), 45u * 20);
  EXPECT_EQ(lists[4].size(), 6u * 20);
  EXPECT_EQ(lists[1].substr(0, 20), "Andromeda           ");

  std::vector<std::string> planets = media::SplitPack(media::ReadWholeFile(RunFolder() / "dat0001/dat00703.orv"));
  ASSERT_EQ(planets.size(), 2u);
  std::vector<float> orbit = Column<float>(planets[1]);
  ASSERT_EQ(orbit.size(), 723u);
  EXPECT_FLOAT_EQ(orbit[123], 1.00000261f);  // the Earth-Moon barycentre at J2000.0
  for (int row = 121; row <= 131; ++row) EXPECT_GT(orbit[row], 0.0f) << row;
  EXPECT_EQ(Column<int32_t>(stars[16])[0], 121);
  EXPECT_EQ(Column<int32_t>(stars[17])[0], 9);
}

#ifdef ORVEX_MEDIA_TOOL
TEST_F(BuiltCatalogue, ASecondRunWritesTheSameBytes) {
  testing_support::TempWorkdir dir;
  std::string command = std::string("'") + ORVEX_MEDIA_TOOL + "' --run '" + dir.path() + "/run' --work '" +
                        dir.path() + "/work' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* file : {"dat0001/dat00701.orv", "dat0001/dat00702.orv", "dat0001/dat00703.orv",
                           "dat0001/dat00704.orv", "dat0001/dat00937.orv", "dat0001/dat02057.orv",
                           "dat0001/dat03177.orv", "dat0001/dat04305.orv", "config/config.sol", "config/ConfigV13.sol",
                           "forms/res/Form20/Picture14.png", "forms/res/Form20/Picture1_20.png",
                           "forms/res/Form20/Picture1_6.png", "dat0001/dat13021.orv", "dat0001/dat60027.orv",
                           "dat0001/dat13022.orv", "dat0001/dat18000.orv", "dat0001/dat30000.orv",
                           "dat0001/dat17123.orv", "dat0001/dat27123.orv", "dat0001/dat16123.orv",
                           "dat0001/dat35123.orv", "dat0001/dat41123.orv", "dat0001/dat52003.orv",
                           "dat0001/dat17131.orv", "dat0001/dat19124.orv", "dat0001/dat00723.orv",
                           "dat0001/dat00724.orv", "dat0001/dat60838.orv", "dat0001/dat00854.orv",
                           "dat0001/dat00925.orv", "dat0001/dat00930.orv", "dat0001/dat08493.orv"}) {
    // The body maps need stellarium-data and xplanet-images: where the build has none, neither has the second run.
    bool built = std::filesystem::exists(RunFolder() / file);
    ASSERT_EQ(dir.Exists(std::string("run/") + file), built) << file;
    if (built) {
      EXPECT_EQ(dir.Read(std::string("run/") + file), media::ReadWholeFile(RunFolder() / file)) << file;
    }
  }
}
#endif

TEST(BuiltRunFolder, DefaultConfigFiles) {
  ORVEX_SKIP_UNLESS(std::filesystem::exists(RunFolder() / "config/config.sol"), "run folder not built");
  std::string settings = media::ReadWholeFile(RunFolder() / "config/config.sol");
  ASSERT_EQ(settings.size(), 336u);
  for (int r = 0; r < 56; ++r) EXPECT_EQ(settings.substr(r * 6 + 4, 2), "\r\n") << r;
  EXPECT_EQ(settings.substr(4 * 6, 4), "sode");  // shadows of the old kind are never on
  std::string extra = media::ReadWholeFile(RunFolder() / "config/ConfigV13.sol");
  EXPECT_EQ(extra.substr(0, 31), "1\t//OUTPUT_DATA_NAMES (0,1,2)\r\n");
  EXPECT_EQ(media::ReadWholeFile(RunFolder() / "config/dspmod.sol"), "wind\r\n");
  EXPECT_EQ(media::ReadWholeFile(RunFolder() / "config/color.sol"), std::string("100\0" "100\0" "255\0", 12));
  const std::map<std::string, int> criteria = {{"star_selec.sol", 48}, {"nebula_selec.sol", 16},
                                               {"cluster_selec.sol", 17}, {"galaxia_selec.sol", 13}};
  for (const auto& [file, lines] : criteria) {
    std::string text = media::ReadWholeFile(RunFolder() / "config" / file);
    std::string expected;
    for (int i = 0; i < lines; ++i) expected += "1\r\n";
    EXPECT_EQ(text, expected) << file;
  }
  for (const char* folder : {"media", "Media", "Multimedia", "User/Spaceships", "Screenshots", "dat0001"})
    EXPECT_TRUE(std::filesystem::is_directory(RunFolder() / folder)) << folder;
}

}  // namespace
