// The sky lines on the packs of the built run folder (skipped while the media build has not
// written them): the figures of Orion and Ursa Major join the right stars, and the readouts of
// well-known stars give their catalogued right ascension and declination.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/temp_workdir.h"

#include "built_star_packs.h"
#include "support/required.h"

namespace {

class RealSkyLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::StartOnBuiltStarPacks(), "the run folder has no star packs");
    LoadStartupData();
    for (int i = 0; i < kStarCount; ++i) {
      std::string name(StarCatalog.name[i], strnlen(StarCatalog.name[i], sizeof StarCatalog.name[i]));
      starByName_.emplace(name.substr(0, name.find(" (")), i);
    }
  }
  void TearDown() override {
    if (plat::Initialised()) plat::Shutdown();
  }

  int StarNamed(const std::string& name) const {
    auto it = starByName_.find(name);
    return it == starByName_.end() ? -1 : it->second;
  }

  testing_support::TempWorkdir dir_;  // the extracted members stay out of the run folder
  std::multimap<std::string, int> starByName_;
};

// Every figure segment drawn from the Sun as pairs of star indices: two opposite views, so
// that each segment has an end in front in one of them.
std::set<std::pair<int, int>> FigureSegments() {
  std::map<std::tuple<float, float, float>, int> starAt;
  for (int i = kStarCount - 1; i >= 1; --i)
    starAt[{float(StarCatalog.x[i]), float(StarCatalog.y[i]), float(StarCatalog.z[i])}] = i;
  ConstellationLineAlpha = LineAlphaMax = 255;
  StarDistanceSq[0] = 0;
  std::set<std::pair<int, int>> segments;
  for (float look : {1.0f, -1.0f}) {
    eng::SetVector3(8, 0, 0, -look);
    SkyLineBatch.count = 0;
    DrawConstellationFigures();
    for (int i = 0; i + 1 < SkyLineBatch.count; i += 2) {
      const LineVertex &a = SkyLineBatch.vertices[i], &b = SkyLineBatch.vertices[i + 1];
      auto sa = starAt.find({a.x, a.y, a.z}), sb = starAt.find({b.x, b.y, b.z});
      if (sa == starAt.end() || sb == starAt.end()) continue;
      segments.insert({std::min(sa->second, sb->second), std::max(sa->second, sb->second)});
    }
  }
  return segments;
}

TEST_F(RealSkyLinesTest, OrionAndUrsaMajorJoinTheirStars) {
  struct Figure {
    const char* constellation;
    std::vector<std::pair<const char*, const char*>> lines;
  };
  const Figure figures[] = {
      {"Orion",
       {{"Betelgeuse", "Lambda Ori"}, {"Lambda Ori", "Bellatrix"}, {"Bellatrix", "Mintaka"}, {"Mintaka", "Rigel"},
        {"Rigel", "Saiph"}, {"Saiph", "Alnitak"}, {"Alnitak", "Betelgeuse"}}},
      {"Ursa major",
       {{"Alkaid", "Mizar"}, {"Mizar", "Alioth"}, {"Alioth", "Megrez"}, {"Megrez", "Phecda"}, {"Phecda", "Merak"},
        {"Merak", "Dubhe"}, {"Dubhe", "Megrez"}}},
  };
  std::set<std::pair<int, int>> segments = FigureSegments();
  EXPECT_GT(segments.size(), 600u);
  for (const Figure& f : figures) {
    for (const auto& [from, to] : f.lines) {
      SCOPED_TRACE(std::string(from) + " - " + to);
      int a = StarNamed(from), b = StarNamed(to);
      ASSERT_GT(a, 0);
      ASSERT_GT(b, 0);
      EXPECT_STREQ(StarCatalog.constellation[a], f.constellation);
      EXPECT_STREQ(StarCatalog.constellation[b], f.constellation);
      EXPECT_EQ(segments.count({std::min(a, b), std::max(a, b)}), 1u);
    }
  }
  // The belt's middle star is not part of the Western figure.
  int alnilam = StarNamed("Alnilam");
  ASSERT_GT(alnilam, 0);
  for (const auto& s : segments) EXPECT_TRUE(s.first != alnilam && s.second != alnilam);
}

TEST_F(RealSkyLinesTest, FarFromTheSunOnlyOrionIsDrawnAroundBetelgeuse) {
  int betelgeuse = StarNamed("Betelgeuse");
  ASSERT_GT(betelgeuse, 0);
  CameraMode = 0;
  NearestObject = {kTargetStar, betelgeuse, 0, 0};
  StarDistanceSq[0] = std::pow(3 * 63240.0, 2);
  int queued = 0;
  for (float look : {1.0f, -1.0f}) {
    eng::SetVector3(8, 0, 0, -look);
    SkyLineBatch.count = 0;
    ConstellationLineAlpha = LineAlphaMax = 255;
    DrawConstellationFigures();
    queued += SkyLineBatch.count / 2;
    // Every queued segment ends at a star of Orion.
    for (int i = 1; i < SkyLineBatch.count; i += 2) {
      const LineVertex& v = SkyLineBatch.vertices[i];
      bool inOrion = false;
      for (int s = 1; s < kStarCount && !inOrion; ++s)
        inOrion = float(StarCatalog.x[s]) == v.x && float(StarCatalog.y[s]) == v.y && float(StarCatalog.z[s]) == v.z &&
                  std::strcmp(StarCatalog.constellation[s], "Orion") == 0;
      ASSERT_TRUE(inOrion) << i;
    }
  }
  EXPECT_GE(queued, 7);  // Orion's figure holds more than its outline
}

// J2000 positions (SIMBAD) of stars at either end of the sky and of the fast bright ones that
// the data's own epoch puts 11 to 20 arc seconds off, read back through the loader's ecliptic
// directions.
TEST_F(RealSkyLinesTest, ReadoutsGiveTheCataloguedPositions) {
  struct Position {
    const char* star;
    double raSeconds;   // of time
    double decSeconds;  // of arc
  };
  const Position positions[] = {
      {"Betelgeuse", 5 * 3600 + 55 * 60 + 10.305, 7 * 3600 + 24 * 60 + 25.43},
      {"Polaris", 2 * 3600 + 31 * 60 + 49.09, 89 * 3600 + 15 * 60 + 50.79},
      {"Rigel", 5 * 3600 + 14 * 60 + 32.272, -(8 * 3600 + 12 * 60 + 5.90)},
      {"Dubhe", 11 * 3600 + 3 * 60 + 43.67, 61 * 3600 + 45 * 60 + 3.72},
      {"Arcturus", 14 * 3600 + 15 * 60 + 39.672, 19 * 3600 + 10 * 60 + 56.67},
      {"Sirius", 6 * 3600 + 45 * 60 + 8.917, -(16 * 3600 + 42 * 60 + 58.02)},
      {"Procyon", 7 * 3600 + 39 * 60 + 18.119, 5 * 3600 + 13 * 60 + 29.96},
  };
  EnteredSystemStar = -1;
  for (const Position& p : positions) {
    SCOPED_TRACE(p.star);
    ItemCursor = StarNamed(p.star);
    ASSERT_GT(ItemCursor, 0);
    ComputeStarRaDec();
    double dec = DeclinationDegrees * 3600;
    EXPECT_NEAR(dec, p.decSeconds, 2.0);
    // A second of arc near the pole is many seconds of time.
    EXPECT_NEAR(RightAscensionHours * 3600 * std::cos(DeclinationDegrees * std::numbers::pi / 180), p.raSeconds *
                    std::cos(p.decSeconds / 3600 * std::numbers::pi / 180), 0.2);
  }
}

}  // namespace
