// Constellation figures and boundaries: how the runs are walked, which runs are drawn, the
// current constellation far from the Sun, the front test and the fade.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "stars/state.h"

#include "null_device.h"

namespace {

class ConstellationLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::StartNullDevice();
    eng::SetVector3(8, 0, 0, -1);  // looking along +z
    ConstellationLineAlpha = LineAlphaMax = 255;
    StarDistanceSq[0] = 0;
    CameraMode = 0;
    NearestObject.kind = -1;
    // Stars 10 ... 19 in front of the camera, one unit apart along x.
    for (int i = 10; i < 20; ++i) Star(i, i, 0, 100, "Orion");
  }
  void TearDown() override { plat::Shutdown(); }

  static void Star(int i, double x, double y, double z, const char* constellation) {
    StarCatalog.x[i] = x, StarCatalog.y[i] = y, StarCatalog.z[i] = z;
    std::memset(StarCatalog.constellation[i], 0, sizeof StarCatalog.constellation[i]);
    std::strncpy(StarCatalog.constellation[i], constellation, sizeof StarCatalog.constellation[i]);
  }
  // The figure runs, one after another, each a list of star indices.
  static void Figures(const std::vector<std::vector<int>>& runs) {
    ConstellationFigures = {};
    int p = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
      ConstellationFigures.runLength[r] = int(runs[r].size()) - 1;
      for (int s : runs[r]) ConstellationFigures.starIndex[p++] = s;
    }
  }
  // Each queued segment as the pair of stars at its ends (found by the x coordinate).
  static std::vector<std::pair<int, int>> QueuedFigureSegments() {
    std::vector<std::pair<int, int>> segments;
    for (int i = 0; i + 1 < SkyLineBatch.count; i += 2)
      segments.emplace_back(int(SkyLineBatch.vertices[i].x), int(SkyLineBatch.vertices[i + 1].x));
    return segments;
  }
  using Segments = std::vector<std::pair<int, int>>;
};

TEST_F(ConstellationLinesTest, RunsAreOpenPolylinesAndEmptyRunsTakeOneEntry) {
  Figures({{10, 11, 12}, {99}, {13, 14}});
  ConstellationFigures.runLength[1] = 0;
  DrawConstellationFigures();
  EXPECT_EQ(QueuedFigureSegments(), (Segments{{10, 11}, {11, 12}, {13, 14}}));
  const LineVertex& v = SkyLineBatch.vertices[0];
  EXPECT_EQ(v.colour, eng::Rgb(50, 50, 255));
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_EQ(v.z, 100.0f);
}

TEST_F(ConstellationLinesTest, TheLastFigureRunIsNeverDrawn) {
  std::vector<std::vector<int>> runs(kFigureRuns, std::vector<int>{10});  // 168 empty runs
  runs[kFigureRuns - 1] = {12, 13};
  Figures(runs);
  DrawConstellationFigures();
  EXPECT_EQ(SkyLineBatch.count, 0);

  runs[kFigureRuns - 2] = {15, 16};  // the 168th is drawn
  Figures(runs);
  DrawConstellationFigures();
  EXPECT_EQ(QueuedFigureSegments(), (Segments{{15, 16}}));
}

class ConstellationBoundsTest : public ConstellationLinesTest {
 protected:
  void SetUp() override {
    ConstellationLinesTest::SetUp();
    ConstellationBounds = {};
    for (int i = 0; i < kBoundVertices; ++i) {
      ConstellationBounds.x[i] = i;
      ConstellationBounds.y[i] = 1;
      ConstellationBounds.z[i] = 10000;
    }
  }
  // Each queued segment as the pair of vertices at its ends.
  static Segments QueuedBoundSegments(double scale) {
    Segments segments;
    for (int i = 0; i + 1 < SkyLineBatch.count; i += 2)
      segments.emplace_back(int(std::lround(SkyLineBatch.vertices[i].x / scale)),
                            int(std::lround(SkyLineBatch.vertices[i + 1].x / scale)));
    return segments;
  }
};

TEST_F(ConstellationBoundsTest, RunsAreOpenPolylinesScaledWithTheScene) {
  ConstellationBounds.runLength[0] = 3;
  ConstellationBounds.runLength[1] = 0;  // vertex 3 stays out
  ConstellationBounds.runLength[2] = 2;
  SceneScale = 3;
  DrawConstellationBoundaries();
  EXPECT_EQ(QueuedBoundSegments(3), (Segments{{0, 1}, {1, 2}, {4, 5}}));
  EXPECT_EQ(SkyLineBatch.vertices[0].colour, eng::Rgb(0, 0, 125));
  EXPECT_EQ(SkyLineBatch.vertices[0].z, 30000.0f);
  EXPECT_EQ(SkyLineBatch.vertices[0].y, 3.0f);
}

TEST_F(ConstellationBoundsTest, TheLastBoundaryRunIsNeverDrawn) {
  for (int r = 0; r < kConstellationCount - 1; ++r) ConstellationBounds.runLength[r] = 1;  // no segments
  ConstellationBounds.runLength[kConstellationCount - 1] = 5;
  DrawConstellationBoundaries();
  EXPECT_EQ(SkyLineBatch.count, 0);

  ConstellationBounds.runLength[kConstellationCount - 2] = 3;  // the 88th: vertices 87 ... 89
  DrawConstellationBoundaries();
  EXPECT_EQ(QueuedBoundSegments(1), (Segments{{87, 88}, {88, 89}}));
}

TEST_F(ConstellationBoundsTest, TheFrontTestIsMadeOnTheUnscaledVertices) {
  ConstellationBounds.runLength[0] = 3;
  ConstellationBounds.z[0] = ConstellationBounds.z[1] = -5;  // segment 0-1 behind, 1-2 across
  SceneScale = 1e6;
  DrawConstellationBoundaries();
  EXPECT_EQ(QueuedBoundSegments(1e6), (Segments{{1, 2}}));
}

TEST_F(ConstellationLinesTest, ASegmentIsKeptWhileOneEndIsInFront) {
  Star(11, 11, 0, -100, "Orion");
  Star(12, 12, 0, -100, "Orion");
  Figures({{10, 11, 12, 13}});
  DrawConstellationFigures();
  EXPECT_EQ(QueuedFigureSegments(), (Segments{{10, 11}, {12, 13}}));
}

TEST_F(ConstellationLinesTest, WhileFadingSegmentsAreDrawnAtOnce) {
  Figures({{10, 11, 12}});
  for (int alpha : {100, 300}) {
    plat::immediate::Clear();
    ConstellationLineAlpha = alpha;
    DrawConstellationFigures();
    EXPECT_EQ(SkyLineBatch.count, 0);
    const auto& draws = plat::immediate::Draws();
    ASSERT_EQ(draws.size(), 2u);
    uint32_t colour = plat::immediate::Vertices()[draws[0].first].colour;
    EXPECT_EQ(colour, uint32_t(alpha & 0xFF) << 24 | 50u << 16 | 50u << 8 | 255u);
  }
}

// ---- Near the Sun and far from it ----

constexpr double kLightYear = 63240;

TEST_F(ConstellationLinesTest, WithinTwoLightYearsEveryFigureIsShown) {
  Star(11, 11, 0, 100, "Lyra");
  Figures({{10, 11}, {12, 13}});
  SceneScale = 5;
  StarDistanceSq[0] = std::pow(2 * kLightYear * 5, 2);  // exactly two light-years counts as near
  NearestObject = {kTargetStar, 12, 0, 0};
  DrawConstellationFigures();
  EXPECT_EQ(QueuedFigureSegments(), (Segments{{10, 11}, {12, 13}}));

  SkyLineBatch.count = 0;
  StarDistanceSq[0] = std::nextafter(StarDistanceSq[0], 1e300);
  DrawConstellationFigures();
  EXPECT_EQ(QueuedFigureSegments(), (Segments{{12, 13}}));
}

// Far from the Sun a segment is shown when its second star lies in the constellation of the
// orbited target, or of the nearest object with the free camera.
struct CurrentCase {
  const char* name;
  int16_t cameraMode;
  int32_t kind;
  int32_t index;
};
void PrintTo(const CurrentCase& c, std::ostream* os) { *os << c.name; }

class CurrentConstellationTest : public ConstellationLinesTest, public ::testing::WithParamInterface<CurrentCase> {
 protected:
  void SetUp() override {
    ConstellationLinesTest::SetUp();
    StarDistanceSq[0] = std::pow(3 * kLightYear, 2);
    Star(11, 11, 0, 100, "Lyra");
    Star(14, 14, 0, 100, "Lyra");
    Star(30, 0, 0, 0, "Lyra");
    // Segment 10-11 ends in Lyra, 11-12 ends in Orion, 13-14 ends in Lyra.
    Figures({{10, 11, 12}, {13, 14}});
    // A planet row of star 30 and a moon row of that planet's system.
    StarCatalog.firstPlanet[30] = 300;
    PlanetHostStar[301] = 30;
    PlanetCatalog.firstMoon[301] = 40;
    MoonCatalog.planetRow[42] = 301;
    std::strcpy(NebulaCatalog.constellation[3], "Lyra");
    std::strcpy(ClusterCatalog.constellation[4], "Lyra");
    std::strcpy(GalaxyCatalog.constellation[5], "Lyra");
  }
};

TEST_P(CurrentConstellationTest, OnlyTheCurrentConstellationIsShown) {
  const CurrentCase& c = GetParam();
  CameraMode = c.cameraMode;
  if (c.cameraMode == 2) {
    SelectedObject.kind = c.kind;
    SelectedObject.index = c.index;
    SelectedObject.hostStar = 30;
    SelectedObject.planetOrdinal = 2;  // row 301
    SelectedObject.moonOrdinal = 3;    // row 42
    NearestObject = {kTargetStar, 12, 0, 0};  // in Orion: not asked with the orbital camera
  } else {
    NearestObject = {c.kind, c.index, 0, 0};
    SelectedObject.kind = kTargetStar;
    SelectedObject.index = 12;
  }
  DrawConstellationFigures();
  EXPECT_EQ(QueuedFigureSegments(), (Segments{{10, 11}, {13, 14}}));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CurrentConstellationTest,
    ::testing::Values(CurrentCase{"OrbitedStar", 2, kTargetStar, 30}, CurrentCase{"OrbitedPlanet", 2, kTargetPlanet, 0},
                      CurrentCase{"OrbitedNebula", 2, kTargetNebula, 3}, CurrentCase{"OrbitedCluster", 2, kTargetCluster, 4},
                      CurrentCase{"OrbitedGalaxy", 2, kTargetGalaxy, 5}, CurrentCase{"OrbitedMoon", 2, kTargetMoon, 0},
                      CurrentCase{"NearestStar", 0, kTargetStar, 30}, CurrentCase{"NearestPlanet", 0, kTargetPlanet, 301},
                      CurrentCase{"NearestNebula", 0, kTargetNebula, 3}, CurrentCase{"NearestMoon", 0, kTargetMoon, 42}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConstellationLinesTest, FarFromTheSunWithoutACurrentObjectNothingIsShown) {
  StarDistanceSq[0] = std::pow(3 * kLightYear, 2);
  Figures({{10, 11, 12}});
  for (int kind : {-1, 9}) {
    NearestObject = {kind, 10, 0, 0};
    DrawConstellationFigures();
    EXPECT_EQ(SkyLineBatch.count, 0) << kind;
  }
  NearestObject = {kTargetPlanet, 100000, 0, 0};  // no such row
  DrawConstellationFigures();
  EXPECT_EQ(SkyLineBatch.count, 0);
}

// Damaged tables: star indices outside the catalogue and runs past the end are skipped.
TEST_F(ConstellationLinesTest, IndicesOutsideTheCatalogueAreSkipped) {
  Figures({{10, 99999, 11, 12}, {-4, 13}});
  DrawConstellationFigures();
  EXPECT_EQ(QueuedFigureSegments(), (Segments{{11, 12}}));
  // A run longer than the table: star 0 to star 0 up to the table's last entry.
  Star(0, 0, 0, 50, "Orion");
  ConstellationFigures = {};
  ConstellationFigures.runLength[0] = 5000;
  SkyLineBatch.count = 0;
  DrawConstellationFigures();
  EXPECT_EQ(SkyLineBatch.count / 2, kFigureEntries - 1);
}

}  // namespace
