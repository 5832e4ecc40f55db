// The planet and moon catalogues of the built run folder (skipped while the media build has
// not written them): start-up loads them without a fault, and the rows the simulator names
// hold their bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "support/temp_workdir.h"

#include "../catalogue/built_star_packs.h"
#include "support/required.h"

namespace {

int StarNamed(const char* prefix) {
  for (int i = 1; i < kStarCount; ++i)
    if (std::strncmp(StarCatalog.name[i], prefix, std::strlen(prefix)) == 0) return i;
  return -1;
}

}  // namespace

TEST(RealPlanetsTest, StartUpLoadsTheBuiltPlanetCatalogues) {
  testing_support::TempWorkdir dir;
  ORVEX_SKIP_UNLESS(testing_support::StartOnBuiltStarPacks() && testing_support::LinkBuiltPacks(), "no built planet packs");
  LoadStartupData();
  InitOrbitalElements();
  LoadPlanets();

  // Only the object of the halo plane is missing from this test's engine: no pack was reported.
  std::istringstream log(dir.Read("bootlog.txt"));
  for (std::string line; std::getline(log, line);) EXPECT_NE(line.find("...Ok"), std::string::npos) << line;

  const PlanetColumns& p = PlanetCatalog;
  const MoonColumns& m = MoonCatalog;
  // Named stars and their rows.
  EXPECT_EQ(PlanetHostStar[37], 909);
  EXPECT_EQ(PlanetHostStar[48], 4829);
  EXPECT_EQ(PlanetHostStar[110], 6450);
  EXPECT_STREQ(p.name[110], "Gliese 436 b (GJ436b)");
  EXPECT_EQ(p.kind[110], 7);
  EXPECT_LT(p.mass[110], 1);
  EXPECT_EQ(StarCatalog.firstPlanet[2568], 700);
  EXPECT_EQ(HasStellarBodies[2568], 0);
  EXPECT_STREQ(p.name[49], "55 Rho Cancri 1 b (HD75732b)");
  EXPECT_EQ(p.kind[67], 9);
  EXPECT_EQ(p.kind[115], 9);
  EXPECT_EQ(p.ringType[67], 4);
  EXPECT_EQ(p.ringType[8], 7);
  EXPECT_EQ(m.ringType[69], 6);
  EXPECT_STREQ(m.name[69], "Proxima Centauri c");

  // Alpha Centauri: A and B about their centre of mass, Proxima beside them with its planets.
  int alphaCen = StarNamed("Rigil Kentaurus");
  ASSERT_GT(alphaCen, 0);
  EXPECT_EQ(StarCatalog.firstPlanet[alphaCen], 680);
  EXPECT_EQ(StarCatalog.planetCount[alphaCen], 2);
  EXPECT_EQ(HasStellarBodies[alphaCen], 1);
  EXPECT_EQ(StarMoonRow[alphaCen], 244);
  EXPECT_EQ(StarStellarBodyCount[alphaCen], 3);
  EXPECT_EQ(OrdinaryBodyCount[alphaCen], 3);
  EXPECT_STREQ(p.name[681], "Proxima Centauri (HIP70890)");
  EXPECT_EQ(std::strncmp(m.name[244], "Rigil Kentaurus", 15), 0) << m.name[244];
  EXPECT_EQ(m.planetRow[68], 681);

  // Sirius B is a white dwarf; beta Lyrae's gainer has a close-up model.
  int sirius = StarNamed("Sirius");
  ASSERT_GT(sirius, 0);
  EXPECT_EQ(StarMoonRow[sirius], 40);
  EXPECT_EQ(MoonWhiteDwarfBody[41], 1);
  int sheliak = StarNamed("Sheliak");
  ASSERT_GT(sheliak, 0);
  EXPECT_EQ(StarHasCloseModels[sheliak], 1);
  EXPECT_EQ(StarBodyLink[sheliak], 424);
  EXPECT_EQ(m.nextCloseFlag[424], 0);
  // Every binary component of the fixed-tilt list is a star of a real binary.
  for (int row : {20, 40, 124, 132, 152, 192, 244, 246, 250, 260, 269, 277, 295, 299, 341, 343, 345, 351, 359,
                  370, 372, 376, 402, 404, 408, 410, 412, 424, 481, 485, 491, 548}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(m.kind[row], 100);
    EXPECT_EQ(m.kind[row + 1], 50);
    EXPECT_EQ(m.fixedTilt[row], 1);
    EXPECT_EQ(m.planetRow[row], m.planetRow[row + 1]);
    EXPECT_GT(m.period[row], 0);
  }
  // Every owned row has finite numbers and its host's moons inside the table.
  for (int s = 0; s < kStarCount; ++s) {
    int first = StarCatalog.firstPlanet[s], count = StarCatalog.planetCount[s];
    for (int r = first; r < first + count && count > 0; ++r) {
      ASSERT_GE(r, 0);
      ASSERT_LT(r, kCataloguePlanetRows);
      EXPECT_TRUE(std::isfinite(p.orbitRadius[r]) && std::isfinite(p.period[r]) && std::isfinite(p.radius[r]));
      EXPECT_LE(p.firstMoon[r] + p.moonCount[r], kMoonRows);
    }
  }

  // Ten sample rows for the record.
  for (int r : {31, 49, 52, 67, 100, 110, 123, 140, 680, 681}) {
    std::printf("row %3d host %4d %-32s kind %3d a %10.5f AU P %12.4f d e %.4f R %.4f M %.5f\n", r,
                PlanetHostStar[r], p.name[r], p.kind[r], p.orbitRadius[r], p.period[r], p.eccentricity[r],
                p.radius[r], p.mass[r]);
  }
}
