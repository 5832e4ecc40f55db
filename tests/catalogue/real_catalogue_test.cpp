// Start-up on the packs of the built run folder (skipped while the media build has not
// written them): the catalogue loads without a fault and holds what the simulator relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/temp_workdir.h"

#include "built_star_packs.h"
#include "support/required.h"

namespace fs = std::filesystem;

TEST(RealCatalogueTest, StartUpLoadsTheBuiltCatalogue) {
  testing_support::TempWorkdir dir;  // the loader's extracted members stay out of the run folder
  ORVEX_SKIP_UNLESS(testing_support::StartOnBuiltStarPacks(), "the run folder has no star packs");

  LoadStartupData();

  // Every line of the boot log is a step: no pack or member was reported.
  std::istringstream log(dir.Read("bootlog.txt"));
  int lines = 0;
  for (std::string line; std::getline(log, line); ++lines) EXPECT_NE(line.find("...Ok"), std::string::npos) << line;
  EXPECT_EQ(lines, 15);

  EXPECT_STREQ(StarCatalog.name[0], "Sun");
  EXPECT_EQ(StarCatalog.x[0], 0);
  EXPECT_EQ(StarCatalog.firstPlanet[0], 121);
  EXPECT_STREQ(StarCatalog.name[1354], "Superba (HD110914)");
  EXPECT_STREQ(StarCatalog.name[kGalacticCentre], "Saggitarius A*");
  for (int i = 1; i < kStarCount; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(std::isfinite(StarCatalog.x[i]) && std::isfinite(StarCatalog.y[i]) && std::isfinite(StarCatalog.z[i]));
    ASSERT_GT(StarCatalog.distance[i], 0);
    ASSERT_NE(StarCatalog.name[i][0], 0);
    ASSERT_TRUE(std::isfinite(StarObjectRadius[i]));
    ASSERT_GT(StarNeighbourRangeSq[i], 250000.0);
    ASSERT_LE(StarNeighbourRangeSq[i], 632400.0 * 632400 / 4);
    int owner = StarCatalog.systemOwner[i];
    if (owner > 0) {
      ASSERT_LT(owner, kStarCount);
      ASSERT_EQ(StarCatalog.x[i], StarCatalog.x[owner]);
      ASSERT_EQ(StarCatalog.distance[i], StarCatalog.distance[owner]);
    }
  }
  for (int s : ConstellationFigures.starIndex) {
    EXPECT_GE(s, 0);
    EXPECT_LT(s, kStarCount);
  }
  int figureEntries = 0;
  for (int n : ConstellationFigures.runLength) figureEntries += n;
  EXPECT_LE(figureEntries, kFigureEntries);
  int boundVertices = 0;
  for (int n : ConstellationBounds.runLength) boundVertices += n;
  EXPECT_EQ(boundVertices, kBoundVertices);
  EXPECT_EQ(PlanetHostStar[123], 0);
  EXPECT_GT(PlanetCatalog.orbitRadius[123], 0.9f);
  EXPECT_EQ(DateReadoutWidth, 14);
  plat::Shutdown();
}
