// The constellation figures, boundaries and selector lists as the loader reads them, and
// the split star names with their constellations in one letter case.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "catalogue_load_fixture.h"
#include "navigation/state.h"

using testing_support::kCosE;
using testing_support::kSinE;

namespace {
using ConstellationsTest = testing_support::CatalogueLoadTest;
}  // namespace

// Only the run at index 13 is overridden: the pack says 14 and 6 is expected, while its neighbour
// at index 12 keeps the 3 it was given.
TEST_F(ConstellationsTest, FiguresAreReadWithTheFourteenthRunForcedToSix) {
  // The edits to sky_ must come before Load(), which writes the packs from it and then runs the
  // loader; a later change would not reach the tables.
  sky_.figureRuns[13] = 14;
  sky_.figureRuns[12] = 3;
  sky_.figureStars[880] = 4242;
  sky_.labelStars[88] = 77;
  sky_.boundRuns[88] = 12;
  Load();
  EXPECT_EQ(ConstellationFigures.runLength[13], 6);
  EXPECT_EQ(ConstellationFigures.runLength[12], 3);
  EXPECT_EQ(ConstellationFigures.starIndex[880], 4242);
  EXPECT_EQ(ConstellationFigures.labelStar[88], 77);
  EXPECT_EQ(ConstellationBounds.runLength[88], 12);
}

// The expected values are a turn about the x axis by the obliquity, y' = y cos E - z sin E and z'
// = y sin E + z cos E, then a scaling to radius 10000. A vertex on the x axis therefore keeps its
// direction.
TEST_F(ConstellationsTest, BoundariesTurnIntoEclipticAxesOnTheSkySphere) {
  sky_.boundX[0] = 1, sky_.boundY[0] = 0, sky_.boundZ[0] = 0;
  sky_.boundX[1] = 0, sky_.boundY[1] = 1, sky_.boundZ[1] = 0;
  sky_.boundX[1565] = 0, sky_.boundY[1565] = 0.6, sky_.boundZ[1565] = 0.8;
  Load();
  const ConstellationBoundTable& b = ConstellationBounds;
  EXPECT_DOUBLE_EQ(b.x[0], 10000);
  EXPECT_NEAR(b.y[0], 0, 1e-9);
  EXPECT_NEAR(b.y[1], 10000 * kCosE, 1e-9);
  EXPECT_NEAR(b.z[1], 10000 * kSinE, 1e-9);
  // With both inputs non-zero the signs of the turn are checked too: (0, 0.6, 0.8) lands near y =
  // 2323, z = 9727, still 10000 from the origin.
  EXPECT_NEAR(b.y[1565], 10000 * (0.6 * kCosE - 0.8 * kSinE), 1e-9);
  EXPECT_NEAR(b.z[1565], 10000 * (0.6 * kSinE + 0.8 * kCosE), 1e-9);
}

TEST_F(ConstellationsTest, SelectorListsAreKeptAsRecords) {
  sky_.starConstellations[87] = "Vulpecula";
  sky_.galaxyConstellations[0] = "Andromeda";
  sky_.clusterConstellations[44] = "Scorpius";
  sky_.nebulaConstellations[15] = "Sagittarius";
  Load();
  // The explicit length compares just the name's own characters, so the check needs no terminator
  // and ignores what follows in the record. It must equal the length of the expected name.
  EXPECT_EQ(std::string(ConstellationNameLists.stars[87], 9), "Vulpecula");
  EXPECT_EQ(std::string(ConstellationNameLists.galaxies[0], 9), "Andromeda");
  EXPECT_EQ(std::string(ConstellationNameLists.clusters[44], 8), "Scorpius");
  EXPECT_EQ(std::string(ConstellationNameLists.nebulae[15], 11), "Sagittarius");
  EXPECT_EQ(TimeSpeedArrows[0], 0);
}

TEST_F(ConstellationsTest, ConstellationsGetOneCapital) {
  struct Case {
    int star;
    const char* pack;
    const char* loaded;
  };
  // One capital for the whole string, not one per word: the second word of "Canes Venatici" is
  // lowered as well. The empty and one-letter names cover the shortest inputs.
  const Case cases[] = {{10, "URSA MAJOR", "Ursa major"},  {11, "ursa minor", "Ursa minor"},
                        {12, "Canes Venatici", "Canes venatici"}, {13, "", ""},
                        {14, "o", "O"}};
  for (const Case& c : cases) sky_.constellation[size_t(c.star)] = c.pack;
  Load();
  for (const Case& c : cases) EXPECT_STREQ(StarCatalog.constellation[c.star], c.loaded) << c.pack;
  EXPECT_STREQ(StarCatalog.constellation[0], "None");
  EXPECT_STREQ(StarCatalog.constellation[kGalacticCentre], "Saggitarius");
}

TEST_F(ConstellationsTest, NamesSplitAtTheirParentheses) {
  struct Case {
    int star;
    const char* name;
    const char* main;
    const char* extra;
  };
  // The main part ends before the first parenthesis and keeps its trailing space; the extra part
  // is the last group. With two groups, as for star 21, the first one appears in neither.
  const Case cases[] = {{20, "Sirius (HD48915)", "Sirius ", "(HD48915)"},
                        {21, "Alpha Centauri (Rigil Kent) (HD128620)", "Alpha Centauri ", "(HD128620)"},
                        {22, "HD 12345", "HD 12345", ""},
                        {23, "(HD 1)", "", "(HD 1)"}};
  for (const Case& c : cases) sky_.name[size_t(c.star)] = c.name;
  // A name that fills its whole field still ends inside it.
  sky_.name[24] = std::string(60, 'N');
  Load();
  for (const Case& c : cases) {
    EXPECT_STREQ(StarNameMain[c.star], c.main) << c.name;
    EXPECT_STREQ(StarNameExtra[c.star], c.extra) << c.name;
  }
  // 60 characters go in and 59 come back, since the terminator takes the field's last place.
  EXPECT_EQ(std::strlen(StarCatalog.name[24]), 59u);
  EXPECT_STREQ(StarNameMain[0], "Sun");
  EXPECT_STREQ(StarNameMain[kGalacticCentre], "Saggitarius A*");
  EXPECT_STREQ(StarNameExtra[kGalacticCentre], "");
}
