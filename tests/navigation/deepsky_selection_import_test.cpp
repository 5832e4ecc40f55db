// The nebula, star-cluster and galaxy selection imports: the amount step in the count, the type,
// size and name rules, the report, the list positions, and the travel that a waiting marker of
// an earlier family holds back. Each case runs from CR LF and from LF files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/settings_steps.h"
#include "deepsky/state.h"
#include "navigation/selection_fixture.h"
#include "spaceship/state.h"

namespace {

using testing_support::ChosenRecord;
using testing_support::CriteriaLines;
using testing_support::MarkedOf;

// Cuts the text to width - 1 characters and terminates it, so width must be the size of the
// catalogue field.
void Put(char* field, size_t width, const char* text) { std::snprintf(field, width, "%s", text); }

// Fills the three catalogues with uniform rows and then changes a few, so that a criterion picks
// out known indices. A new odd row here can change the expected lists and counts of several tests.
void WriteDeepSky() {
  for (int n = 0; n < kNebulaCount; ++n) {
    Put(NebulaCatalog.type[n], 4, "P");
    NebulaCatalog.distance[n] = 500;
    NebulaCatalog.size[n] = 10;
  }
  Put(NebulaCatalog.type[1], 4, "E");
  Put(NebulaCatalog.type[2], 4, "R");
  Put(NebulaCatalog.type[3], 4, "RE");
  Put(NebulaCatalog.name[4], 40, "Tarantula Nebula (NGC2070)");
  Put(NebulaCatalog.constellation[4], 12, "Dorado");
  Put(NebulaCatalog.constellation[6], 12, "Dorado");
  // The one nebula that is both far and not small; the others stay at distance 500 and size 10.
  NebulaCatalog.size[7] = 150, NebulaCatalog.distance[7] = 5000;
  for (int n = 0; n < kClusterCount; ++n) {
    Put(ClusterCatalog.type[n], 4, "O");
    ClusterCatalog.distance[n] = 1000;
    ClusterCatalog.size[n] = 5;
    ClusterStarCount[n] = 50;
  }
  Put(ClusterCatalog.type[10], 4, "GA");
  Put(ClusterCatalog.type[11], 4, "GB");
  // Clusters 12 and 13 lie on either side of the size limit 15, and cluster 14 alone reaches 1000
  // stars.
  ClusterCatalog.size[12] = 14.99f, ClusterCatalog.size[13] = 15, ClusterStarCount[14] = 1000;
  // The sizes sit at the class limits: 49500 is small and 50000 is not, 100000 is large and 99999
  // is not.
  const int sizes[kGalaxyCount] = {49500, 50000, 99999, 100000, 3000, 120000};
  for (int n = 0; n < kGalaxyCount; ++n) {
    // The loader's type words: the import must not read "irregular" from them.
    Put(GalaxyCatalog.type[n], 10, n == 2 || n == 4 ? "Irregular" : "Spiral");
    GalaxyWork.typeCode[n] = n == 2 || n == 4 ? 2 : 1;
    GalaxyCatalog.size[n] = sizes[n];
    GalaxyCatalog.distance[n] = 2000000;
  }
  // List entries are 20 characters padded with blanks and carry no terminator, hence memset and
  // memcpy instead of Put. Dorado is entry 4, which fixes the position the constellation test
  // expects.
  for (int c = 0; c < 16; ++c) std::memset(ConstellationNameLists.nebulae[c], ' ', 20);
  std::memcpy(ConstellationNameLists.nebulae[4], "Dorado", 6);
  ShowNebulae = ShowClusters = ShowGalaxies = 1;
  // With a step of 1 each marked nebula counts; the first nebula test sets entry 2 to 3 to see the
  // step at work.
  ObjectSteps[1] = ObjectSteps[2] = 1;
}

// The parameter is the line end that goes into the criteria and name files, so each test body runs
// once for CR LF and once for LF.
class DeepSkyImportTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no import runs in the wrong
    // language.
    ASSERT_TRUE(testing_support::UseLanguage(0, "C"));
    WriteDeepSky();
    eol_ = GetParam();
  }
  // Writes a criteria file in which the listed lines, numbered from 1, hold '0'. A test therefore
  // names the criteria it switches off, not those it keeps.
  void Write(const char* file, int lines, std::initializer_list<int> cleared) const {
    std::vector<std::pair<int, char>> set;
    for (int line : cleared) set.emplace_back(line, '0');
    dir_.Write(file, CriteriaLines(lines, set, eol_));
  }
  testing_support::TempWorkdir dir_;
  std::string eol_;
};

// GoogleTest takes only letters, digits and underscores in these names, so the raw line end cannot
// serve. Building a std::string compares the characters and not the pointers.
const char* LineEndName(const ::testing::TestParamInfo<const char*>& info) {
  return std::string(info.param) == "\r\n" ? "CrLf" : "Lf";
}

// ---- Nebulae ----

TEST_P(DeepSkyImportTest, MarkedNebulaeOffTheAmountStepCountNothing) {
  // Types E and R mark nebulae 1 and 2, but neither index is a multiple of 3, so the count is 0.
  // With nothing counted, nebula 0 is marked as well. Nebula 3 (RE) would have counted, so its
  // absence shows that it is neither plain type.
  ObjectSteps[2] = 3;
  Write("config/nebula_selec.sol", 16, {3, 4, 5, 6});  // emissive and reflective only
  ImportSelectedNebulae();
  EXPECT_EQ(SelectionMatchCounts.nebulae, 0);
  EXPECT_EQ(MarkedOf(SelectionMasks.nebulae, kNebulaCount), (std::vector<int>{0, 1, 2}));
  EXPECT_STREQ(StatusMessage.text, "No nebula matches selection\n");
  EXPECT_EQ(StatusMessage.alpha, 500);
}

TEST_P(DeepSkyImportTest, NebulaGroupsAndTheCountingStep) {
  Write("config/nebula_selec.sol", 16, {7, 8, 10, 11, 14});  // far and not small
  ImportSelectedNebulae();
  EXPECT_EQ(MarkedOf(SelectionMasks.nebulae, kNebulaCount), std::vector<int>{7});
  EXPECT_STREQ(StatusMessage.text, "1 nebula matches selection\n");
  Write("config/nebula_selec.sol", 16, {1, 6});  // no emissive one
  ImportSelectedNebulae();
  EXPECT_EQ(SelectionMatchCounts.nebulae, kNebulaCount - 1);
  EXPECT_EQ(SelectionMasks.nebulae[1], 0);
  EXPECT_STREQ(StatusMessage.text, "30 nebulae match selection\n");
}

TEST_P(DeepSkyImportTest, ANebulaByNameAndByConstellation) {
  Write("config/nebula_selec.sol", 16, {15});
  // The NUL ends the name inside the record, and the line end follows it. Adding '\0' to a
  // std::string keeps it as a real character.
  dir_.Write("config/selec_nebula_name.sol", std::string("Tarantula Nebula (NGC2070)") + '\0' + eol_);
  ImportSelectedNebulae();
  EXPECT_EQ(MarkedOf(SelectionMasks.nebulae, kNebulaCount), std::vector<int>{4});
  // The position is counted from 1 in a list of 40-character names: 40 x 4 + 1 = 161.
  EXPECT_EQ(dir_.Read("config/selec_c.sol"), "161");
  Write("config/nebula_selec.sol", 16, {16});
  // The upper-case spelling must still find "Dorado", and both nebulae of that constellation are
  // marked, not just the first.
  dir_.Write("config/selec_constel_nebula.sol", std::string("DORADO") + '\0' + eol_);
  ImportSelectedNebulae();
  EXPECT_EQ(MarkedOf(SelectionMasks.nebulae, kNebulaCount), (std::vector<int>{4, 6}));
  // Entry 4 of the 20-character constellation list starts at 20 x 4 + 1 = 81.
  EXPECT_EQ(dir_.Read("config/selec_d.sol"), "81");
}

// ---- Star clusters ----

TEST_P(DeepSkyImportTest, GbCountsAsGlobular) {
  Write("config/cluster_selec.sol", 17, {1, 3});  // no open cluster
  ImportSelectedClusters();
  EXPECT_EQ(MarkedOf(SelectionMasks.clusters, kClusterCount), (std::vector<int>{10, 11}));
  EXPECT_STREQ(StatusMessage.text, "2 clusters match selection\n");
}

TEST_P(DeepSkyImportTest, ClusterSizesAndMemberCounts) {
  Write("config/cluster_selec.sol", 17, {8, 11});  // not below 15
  ImportSelectedClusters();
  EXPECT_EQ(MarkedOf(SelectionMasks.clusters, kClusterCount), std::vector<int>{13});
  Write("config/cluster_selec.sol", 17, {12, 13, 15});  // 1000 stars or more
  ImportSelectedClusters();
  EXPECT_EQ(MarkedOf(SelectionMasks.clusters, kClusterCount), std::vector<int>{14});
  Write("config/cluster_selec.sol", 17, {16});
  dir_.Write("config/selec_cluster_name.sol", ChosenRecord("None by that name", 40, eol_));
  ImportSelectedClusters();
  EXPECT_STREQ(StatusMessage.text, "No cluster matches selection\n");
  // A search without a match still leaves entry 0 marked, so the mask alone cannot tell a match
  // from none; the count and the message can.
  EXPECT_EQ(MarkedOf(SelectionMasks.clusters, kClusterCount), std::vector<int>{0});
}

// ---- Galaxies ----

TEST_P(DeepSkyImportTest, GalaxySizeClassesHaveNoOverlap) {
  Write("config/galaxia_selec.sol", 13, {9, 10, 11});  // small only
  ImportSelectedGalaxies();
  EXPECT_EQ(MarkedOf(SelectionMasks.galaxies, kGalaxyCount), (std::vector<int>{0, 4}));
  Write("config/galaxia_selec.sol", 13, {8, 9, 11});  // large only
  ImportSelectedGalaxies();
  EXPECT_EQ(MarkedOf(SelectionMasks.galaxies, kGalaxyCount), (std::vector<int>{3, 5}));
  Write("config/galaxia_selec.sol", 13, {2, 3});  // irregular only
  ImportSelectedGalaxies();
  EXPECT_EQ(MarkedOf(SelectionMasks.galaxies, kGalaxyCount), (std::vector<int>{2, 4}));
  EXPECT_STREQ(StatusMessage.text, "2 galaxies match selection\n");
}

TEST_P(DeepSkyImportTest, TheMilkyWayByItsNameInTheCurrentLanguage) {
  Write("config/galaxia_selec.sol", 13, {12});
  dir_.Write("config/selec_galaxia_name.sol", ChosenRecord("VIA LACTEA", 50, eol_));
  LanguageFlag = 1;
  ImportSelectedGalaxies();
  EXPECT_EQ(MarkedOf(SelectionMasks.galaxies, kGalaxyCount), std::vector<int>{5});
  EXPECT_EQ(dir_.Read("config/selec_g.sol"), "251");
  EXPECT_EQ(SelectionMatchCounts.galaxies, 1);
  // The first import wrote this file. It has to go before the second one, or the check below would
  // find the old position and not show that a failed search writes none.
  std::remove("config/selec_g.sol");
  LanguageFlag = 0;
  ImportSelectedGalaxies();
  EXPECT_EQ(MarkedOf(SelectionMasks.galaxies, kGalaxyCount), std::vector<int>{0});
  EXPECT_EQ(SelectionMatchCounts.galaxies, 0);
  EXPECT_FALSE(dir_.Exists("config/selec_g.sol"));
  EXPECT_STREQ(StatusMessage.text, "No galaxy matches selection\n");
}

// The records the galaxy selector lists, as the catalogue spells them, name the built-in
// upper-case names without accents.
TEST_P(DeepSkyImportTest, GalaxiesChosenFromTheSelectorsListMatchTheirBuiltInNames) {
  // The accents are Latin-1 bytes. A literal is split after an escape where the next letter is a
  // hex digit: "\xF1" "a" would otherwise be read as one longer escape.
  struct Case {
    int language;
    std::string record;
    int galaxy;
  } cases[] = {{0, "Andromeda (M31)", 0},
               {1, "Andr\xF3meda (M31)", 0},
               {1, "Peque\xF1" "a Nube de Magallanes (NGC292)", 2},
               {0, "Large Magellanic Cloud (ESO 56-115)", 4},
               {1, "V\xED" "a L\xE1" "ctea", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    Write("config/galaxia_selec.sol", 13, {12});
    // The selector writes the record whole: the name, a NUL, blanks to 50, then its own NUL.
    std::string record = c.record + '\0';
    // The size already includes the NUL: "Andromeda (M31)" gives 16, so 34 blanks fill the record
    // to 50. A name over 49 characters would make the unsigned subtraction wrap round.
    record += std::string(50 - record.size(), ' ');
    dir_.Write("config/selec_galaxia_name.sol", record + '\0' + eol_);
    LanguageFlag = c.language;
    ImportSelectedGalaxies();
    EXPECT_EQ(MarkedOf(SelectionMasks.galaxies, kGalaxyCount), std::vector<int>{c.galaxy});
    EXPECT_EQ(dir_.Read("config/selec_g.sol"), std::to_string(50 * c.galaxy + 1));
  }
  // The other language's name is no match.
  LanguageFlag = 0;
  dir_.Write("config/selec_galaxia_name.sol", std::string("Moneda de Plata (NGC253)") + '\0' + eol_);
  ImportSelectedGalaxies();
  EXPECT_EQ(SelectionMatchCounts.galaxies, 0);
  LanguageFlag = 1;
  dir_.Write("config/selec_galaxia_name.sol", std::string("Milky Way") + '\0' + eol_);
  ImportSelectedGalaxies();
  EXPECT_EQ(SelectionMatchCounts.galaxies, 0);
  LanguageFlag = 0;
}

// ---- Bad files ----

TEST_P(DeepSkyImportTest, WithoutItsFilesAFamilyKeepsOrMatchesNothing) {
  // One mark with a count of 6 is a pair no import would produce, so finding both unchanged shows
  // that a missing criteria file leaves the family alone.
  SelectionMasks.galaxies[3] = 1;
  SelectionMatchCounts.galaxies = 6;
  ImportSelectedGalaxies();  // no criteria file
  EXPECT_EQ(SelectionMatchCounts.galaxies, 6);
  EXPECT_EQ(MarkedOf(SelectionMasks.galaxies, kGalaxyCount), std::vector<int>{3});
  // Here the criteria file exists and asks for a constellation, but the name is missing. That
  // counts as no match, so the mask is rewritten to entry 0 instead of being kept.
  Write("config/nebula_selec.sol", 16, {16});  // no constellation file
  ImportSelectedNebulae();
  EXPECT_EQ(MarkedOf(SelectionMasks.nebulae, kNebulaCount), std::vector<int>{0});
  EXPECT_FALSE(dir_.Exists("config/selec_d.sol"));
}

// ---- Travel ----

TEST_P(DeepSkyImportTest, AStarMarkerWaitingHoldsTheTravelBack) {
  // The same criteria are imported three times and only the marker files change. Either marker is
  // enough to hold the travel back; once both are gone the target becomes cluster 10, the first
  // one marked.
  AutoTravelToMarked = 1;
  SelectedObject = {9, kTargetStar, 0, 0, 0};
  Write("config/cluster_selec.sol", 17, {1, 3});
  dir_.Write("config/ssel.tmp", "OK" + eol_);
  ImportSelectedClusters();
  EXPECT_EQ(SelectedObject.index, 9);
  EXPECT_EQ(TravelActive, 0);
  std::remove("config/ssel.tmp");
  dir_.Write("config/nsel.tmp", "OK" + eol_);
  ImportSelectedClusters();  // a nebula selection waits too
  EXPECT_EQ(TravelActive, 0);
  std::remove("config/nsel.tmp");
  ImportSelectedClusters();
  EXPECT_EQ(SelectedObject.index, 10);
  EXPECT_EQ(SelectedObject.kind, kTargetCluster);
  EXPECT_EQ(PreviousSelectedObject.kind, kTargetStar);
  EXPECT_EQ(TravelActive, 1);
  EXPECT_EQ(CameraMode, 2);
  EXPECT_EQ(HoveredObjectNumber, 1);
}

TEST_P(DeepSkyImportTest, TheNebulaTravelMovesForwardFromTheFirstMarked) {
  AutoTravelToMarked = 1;
  // Starts backwards so that the reset to 1 by the travel can be seen.
  MoveDirection = -1;
  Write("config/nebula_selec.sol", 16, {2, 3, 4, 5, 6});  // emissive only: nebula 1
  ImportSelectedNebulae();
  EXPECT_EQ(SelectedObject.index, 1);
  EXPECT_EQ(SelectedObject.kind, kTargetNebula);
  EXPECT_EQ(MoveDirection, 1);
  EXPECT_EQ(ArrivedTarget, -1);
}

// After a star selection with auto-travel the star stays the target; a switched-off family
// is not imported at all.
TEST_P(DeepSkyImportTest, TheSettingsPassImportsTheShownFamiliesAfterTheStars) {
  AutoTravelToMarked = 1;
  dir_.Write("config/star_selec.sol", CriteriaLines(48, {{24, '0'}}, eol_));
  std::snprintf(StarCatalog.name[412], 60, "Target (HD412)");
  dir_.Write("config/selec_star_name.sol", ChosenRecord("Target (HD412)", 60, eol_));
  Write("config/nebula_selec.sol", 16, {2, 3, 4, 5, 6});
  Write("config/cluster_selec.sol", 17, {1, 3});
  // Without this marker the cluster import would take the target over from star 412. It must be
  // gone when the pass ends, or later cluster imports would stay held back.
  dir_.Write("config/ssel.tmp", "OK" + eol_);
  ShowNebulae = 0;
  // The criteria file above would mark nebula 1. That mark 8 survives alone shows that the hidden
  // family's import did not run.
  SelectionMasks.nebulae[8] = 1;
  RefreshTargetAndSelections();
  EXPECT_EQ(SelectedObject.index, 412);
  EXPECT_EQ(SelectedObject.kind, kTargetStar);
  EXPECT_EQ(SelectionMatchCounts.clusters, 2);
  EXPECT_EQ(SelectionMatchCounts.nebulae, 0);
  EXPECT_EQ(MarkedOf(SelectionMasks.nebulae, kNebulaCount), std::vector<int>{8});
  EXPECT_FALSE(dir_.Exists("config/ssel.tmp"));
}

INSTANTIATE_TEST_SUITE_P(LineEnds, DeepSkyImportTest, ::testing::Values("\r\n", "\n"), LineEndName);

}  // namespace
