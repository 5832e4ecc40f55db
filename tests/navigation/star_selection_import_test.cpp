// The star selection import: criteria groups, one star by name, a constellation, the report in
// both languages, the list positions, bad files and the travel to the first marked star. Each
// case runs once from CR LF files and once from LF files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "planets/state.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "navigation/command_frame.h"
#include "navigation/selection_fixture.h"
#include "support/required.h"

namespace {

using testing_support::ChosenRecord;
using testing_support::CriteriaLines;
using testing_support::MarkedOf;

// The companion's index differs from its owner's, so a test can tell which of the two rows a mark
// or a list position comes from.
constexpr int kCompanion = 40, kOwner = 41;

// Names go into 60-byte rows; snprintf cuts a longer text and still ends it with a NUL.
void Name(int s, const char* text) { std::snprintf(StarCatalog.name[s], 60, "%s", text); }

// Every star is a plain one (no class letter, small, near, steady, alone) but these.
void WriteSky() {
  std::strcpy(StarCatalog.spectralType[0], "G");
  Name(0, "Sun");
  std::strcpy(StarCatalog.spectralType[10], "G");
  std::strcpy(StarCatalog.spectralType[11], "G2");
  std::strcpy(StarCatalog.spectralType[12], "K");
  std::strcpy(StarCatalog.constellation[10], "Orion");
  std::strcpy(StarCatalog.constellation[11], "Orion");
  std::strcpy(StarCatalog.constellation[13], "Triangulum australe");
  // These three differ in period and amplitude so that each filter splits them differently. Period
  // 0 falls in none of the period ranges, and the factor -0.1 counts as a small amplitude despite
  // its sign.
  StarCatalog.variableType[20] = 4, StarCatalog.variablePeriod[20] = 0, StarCatalog.variableFactor[20] = 0.5f;
  StarCatalog.variableType[21] = 4, StarCatalog.variablePeriod[21] = 5, StarCatalog.variableFactor[21] = -0.1f;
  StarCatalog.variableType[22] = 1, StarCatalog.variablePeriod[22] = 50, StarCatalog.variableFactor[22] = 0.7f;
  // A multiple system seen eclipsing through its body, not variable itself.
  HasStellarBodies[30] = 1;
  StarCatalog.firstPlanet[30] = 200, StarCatalog.planetCount[30] = 1;
  PlanetCatalog.detectionType[200] = 6;
  PlanetCatalog.moonCount[200] = 0;
  // A variable companion of a steady star.
  CompanionFlag[kCompanion] = 1, StarCatalog.systemOwner[kCompanion] = kOwner;
  // The variability sits on the companion alone. If it passed to the owner, the groups that keep
  // variables would count five stars instead of four.
  StarCatalog.variableType[kCompanion] = 4, StarCatalog.variablePeriod[kCompanion] = 5;
  StarCatalog.variableFactor[kCompanion] = 0.1f;
  Name(kCompanion, "Companion B (HD2)");
  Name(kOwner, "Owner A (HD3)");
  StarCatalog.radius[50] = 50, StarCatalog.radius[51] = 500;
  StarCatalog.distance[60] = 500, StarCatalog.distance[61] = 5000;
  // Stars 70 and 7853 both label a constellation, but the import is expected to leave out 7853.
  // Pointing all the remaining constellations at 70 also checks that a star named many times is
  // counted once.
  ConstellationFigures.labelStar[0] = 70;
  ConstellationFigures.labelStar[1] = 7853;
  for (int c = 2; c < kConstellationCount; ++c) ConstellationFigures.labelStar[c] = 70;
  OrdinaryBodyCount[80] = 1, StarCatalog.firstPlanet[80] = 300, PlanetCatalog.kind[300] = 9;
  OrdinaryBodyCount[81] = 1, StarCatalog.firstPlanet[81] = 301, PlanetCatalog.kind[301] = 1;
  OrdinaryBodyCount[82] = 2;
  OrdinaryBodyCount[83] = 5;
  // Star 91 has stellar bodies but no close models, so it shows that the close binary choice needs
  // both flags.
  HasStellarBodies[90] = 1, StarHasCloseModels[90] = 1;
  HasStellarBodies[91] = 1;
  Name(412, "Target (HD412)");
  Name(1354, "Superba (HD110914)");
  Name(kGalacticCentre, "Saggitarius A*");
  // The rows are filled with blanks and carry no NUL, so a name ends at its padding and a plain C
  // string comparison would run on into the next row.
  for (int c = 0; c < 88; ++c) std::memset(ConstellationNameLists.stars[c], ' ', 20);
  std::memcpy(ConstellationNameLists.stars[5], "Orion", 5);
  // This row begins with the whole of the row before it. A prefix search that kept its last hit
  // would save 6 * 20 + 1 = 121 for Orion instead of 101.
  std::memcpy(ConstellationNameLists.stars[6], "Orion minor", 11);
  std::memcpy(ConstellationNameLists.stars[7], "Triangulum australe", 19);
}

// The parameter is the line end, which every file helper appends. The temporary folder is a
// member, so it is in place before SetUp runs and lasts for one test, including all the cases a
// test loops through.
class StarImportTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The language and the number format are globals, so they are put back to English and the C
  // locale before each test, whatever an earlier one chose. A fatal failure here keeps the test
  // body from running.
  void SetUp() override {
    ASSERT_TRUE(testing_support::UseLanguage(0, "C"));
    WriteSky();
    eol_ = GetParam();
  }
  // Writes all 48 lines. The numbers in the set are 1-based, so {48, '0'} gives 47 lines of "1"
  // and a last line of "0".
  void Criteria(const std::vector<std::pair<int, char>>& set) const {
    dir_.Write("config/star_selec.sol", CriteriaLines(48, set, eol_));
  }
  // The indices come in ascending order, so expected lists must be written in that order too.
  std::vector<int> Marked() const { return MarkedOf(SelectionMasks.stars, kStarCount); }
  testing_support::TempWorkdir dir_;
  std::string eol_;
};

// GoogleTest appends this to the test name, where it accepts letters, digits and underscores; the
// raw line end could not serve.
const char* LineEndName(const ::testing::TestParamInfo<const char*>& info) {
  return std::string(info.param) == "\r\n" ? "CrLf" : "Lf";
}

// ---- Criteria groups ----

struct GroupCase {
  const char* name;
  std::vector<std::pair<int, char>> cleared;
  // These are samples, both stars that must stay and stars that must go; the count below catches a
  // wrong mark on any other star.
  std::vector<std::pair<int, int>> marks;  // star, expected mark
  // kStarCount - 1 stands for everything but the companion, which gets no mark of its own.
  int count;
};

class StarGroupTest : public StarImportTest {};

// Turns 1-based line numbers into cleared criteria lines.
std::vector<std::pair<int, char>> Zeros(std::initializer_list<int> lines) {
  std::vector<std::pair<int, char>> set;
  for (int line : lines) set.emplace_back(line, '0');
  return set;
}

const GroupCase kGroups[] = {
    {"EveryAllLineSet", {}, {{0, 1}, {kCompanion, 0}, {kOwner, 1}, {9132, 1}}, kStarCount - 1},
    {"OnlyClassG", Zeros({1, 2, 3, 4, 6, 7, 8, 9}), {{0, 1}, {10, 1}, {11, 0}, {12, 0}, {kOwner, 0}}, 2},
    {"ClassGAndTheOthers", Zeros({1, 2, 3, 4, 6, 7, 9}), {{11, 1}, {12, 0}, {kOwner, 1}}, kStarCount - 2},
    {"PeriodFilterDropsPeriodZero", Zeros({39}), {{20, 0}, {21, 1}, {22, 1}, {1, 1}}, kStarCount - 2},
    {"ShortPeriodsOnly", Zeros({37, 38, 39}), {{20, 0}, {21, 1}, {22, 0}, {1, 1}}, kStarCount - 3},
    {"SmallAmplitudesOnly", Zeros({41, 42, 43}), {{20, 0}, {21, 1}, {22, 0}, {1, 1}}, kStarCount - 3},
    {"VariablesAndEclipsingSystems", Zeros({17, 23}), {{20, 1}, {21, 1}, {22, 1}, {30, 1}, {1, 0}}, 4},
    {"NoEclipsing", Zeros({19, 23}), {{30, 0}, {20, 1}, {1, 1}}, kStarCount - 2},
    {"LargerThanTenSolarRadii", Zeros({25, 28}), {{50, 1}, {51, 1}, {1, 0}}, 2},
    {"FartherThan1000LightYears", Zeros({29, 30, 32}), {{61, 1}, {60, 0}, {1, 0}}, 1},
    {"ConstellationAlphasBut7853", Zeros({33, 35}), {{70, 1}, {7853, 0}, {1, 0}}, 1},
    {"CloseBinariesOnly", Zeros({44, 45, 47}), {{90, 1}, {91, 0}, {30, 0}, {1, 0}}, 1},
    {"StarsWithPlanets", Zeros({10, 16}), {{80, 1}, {81, 1}, {82, 1}, {83, 1}, {1, 0}}, 4},
    {"NoProtoplanetAlone", Zeros({10, 11, 16}), {{80, 0}, {81, 1}, {82, 1}, {83, 1}}, 3},
    {"ACompanionGoesWithItsOwner", Zeros({17, 23}), {{kCompanion, 0}, {kOwner, 0}}, 4},
};

// All the cases run on one sky and one mask, so each import must replace the marks of the one
// before; a leftover mark would show in the count.
TEST_P(StarGroupTest, EachGroupDropsItsClearedCategories) {
  for (const GroupCase& c : kGroups) {
    SCOPED_TRACE(c.name);
    Criteria(c.cleared);
    ImportSelectedStars();
    for (auto [star, mark] : c.marks) EXPECT_EQ(SelectionMasks.stars[star], mark) << "star " << star;
    EXPECT_EQ(SelectionMatchCounts.stars, c.count);
  }
}
// A TEST_P suite runs only through an instantiation, so the derived suites need their own besides
// the one for StarImportTest.
INSTANTIATE_TEST_SUITE_P(LineEnds, StarGroupTest, ::testing::Values("\r\n", "\n"), LineEndName);

// ---- Report ----

TEST_P(StarImportTest, EveryStarMarkedIsReportedInTheCappedForm) {
  // The C locale from SetUp has no thousands separator, so the grouping can be checked only with a
  // real locale.
  ORVEX_SKIP_UNLESS(testing_support::UseLanguage(0, "en_US.UTF-8"), "locale en_US.UTF-8 is not installed");
  Criteria({});
  ImportSelectedStars();
  // The count itself is not capped, only its text: kStarCount - 1 is above 5,000, and the message
  // then shows the limit with a plus sign.
  EXPECT_STREQ(StatusMessage.text, "+5,000 stars match selection\n");
  EXPECT_EQ(StatusMessage.alpha, 500);
  EXPECT_EQ(StatusMessage.kind, 1);
  EXPECT_EQ(StatusMessage.shown, 1);
  // The command handler's fade draws it at full strength while its alpha is above 255.
  FadeOverlays();
  EXPECT_EQ(StatusMessage.alpha, 495);
  EXPECT_EQ(TextColour.a, 255);
}

TEST_P(StarImportTest, TheSpanishReportGroupsAsSpainDoes) {
  ORVEX_SKIP_UNLESS(testing_support::UseLanguage(1, "es_ES.UTF-8"), "locale es_ES.UTF-8 is not installed");
  Criteria({});
  ImportSelectedStars();
  // The text is single-byte: F3 is the accented o of Latin-1, not UTF-8. The escape ends before
  // the n because n is no hexadecimal digit.
  EXPECT_STREQ(StatusMessage.text, "+5.000 estrellas cumplen la selecci\xF3n\n");
}

TEST_P(StarImportTest, WithSystemMessagesOffNothingIsPosted) {
  SystemMessagesOff = 1;
  Criteria({});
  ImportSelectedStars();
  EXPECT_EQ(StatusMessage.shown, 0);
  // The switch silences the message alone; the import still marks and counts.
  EXPECT_EQ(SelectionMatchCounts.stars, kStarCount - 1);
}

// ---- One star by name ----

struct NameCase {
  const char* name;
  std::string file;  // the chosen-name file's bytes; empty: no file
  // When the search fails this is star 0, with a match count of 0, so the count and not the mask
  // tells whether a star was found.
  int marked;        // the one star marked
  // The position is the 1-based character offset of the chosen name in rows of 60. The companion
  // gives 40 * 60 + 1 = 2401, its own row, although the mark goes to its owner 41; Superba gives
  // 1354 * 60 + 1 = 81241.
  const char* position;  // config/selec_a.sol, nullptr: none written
  const char* report;
};

class StarNameTest : public StarImportTest {};

TEST_P(StarNameTest, OneStarChosenByName) {
  const std::string& eol = eol_;
  // The cases cover the padded record, a short one without blanks and a file with just a line end.
  // The selector's "( - HD110914)" must find the catalogue's "(HD110914)".
  const NameCase cases[] = {
      {"CompanionMarksItsOwner", ChosenRecord("Companion B (HD2)", 60, eol), kOwner, "2401",
       "1 star matches selection\n"},
      {"SuperbaUnderItsCatalogueName", ChosenRecord("Superba ( - HD110914)", 60, eol), 1354, "81241",
       "1 star matches selection\n"},
      {"TheAppendedShortRecord", std::string("Saggitarius A*") + '\0' + eol, kGalacticCentre, "547921",
       "1 star matches selection\n"},
      {"NoStarOfThatName", ChosenRecord("Nobody", 60, eol), 0, nullptr, "No star matches selection\n"},
      {"NoNameFile", "", 0, nullptr, "No star matches selection\n"},
      {"AnEmptyName", eol, 0, nullptr, "No star matches selection\n"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A marker text shows that a failed search leaves the earlier position file as it was.
    dir_.Write("config/selec_a.sol", "old");
    // The cases share one folder, so the name file of the case before must go or it would be read
    // again.
    if (c.file.empty())
      std::remove("config/selec_star_name.sol");
    else
      dir_.Write("config/selec_star_name.sol", c.file);
    Criteria(Zeros({24, 9, 1, 2}));  // the criteria play no part in one-star mode
    ImportSelectedStars();
    EXPECT_EQ(Marked(), std::vector<int>{c.marked});
    EXPECT_EQ(SelectionMatchCounts.stars, c.position ? 1 : 0);
    EXPECT_EQ(dir_.Read("config/selec_a.sol"), c.position ? c.position : "old");
    EXPECT_STREQ(StatusMessage.text, c.report);
  }
}
INSTANTIATE_TEST_SUITE_P(LineEnds, StarNameTest, ::testing::Values("\r\n", "\n"), LineEndName);

// ---- A constellation ----

TEST_P(StarImportTest, AConstellationMarksItsStarsAndSavesItsListPosition) {
  Criteria(Zeros({48}));
  dir_.Write("config/selec_constel.sol", std::string("oRION") + '\0' + eol_);
  ImportSelectedStars();
  // The inner parentheses keep the macro from splitting the list at its comma.
  EXPECT_EQ(Marked(), (std::vector<int>{10, 11}));
  // Orion is row 5 of the 20-character name table: 5 * 20 + 1 = 101.
  EXPECT_EQ(dir_.Read("config/selec_b.sol"), "101");
  // The stored choice takes the table's spelling, not the "oRION" of the file, which is matched
  // without regard to case.
  EXPECT_STREQ(SelectionChoices.stars.constellation, "Orion");
}

TEST_P(StarImportTest, AConstellationFillingNineteenOfItsTwentyCharactersIsFound) {
  Criteria(Zeros({48}));
  // Nineteen characters and the NUL fill the 20 exactly, and the table row has a single blank
  // after the name.
  dir_.Write("config/selec_constel.sol", std::string("Triangulum australe") + '\0' + eol_);
  ImportSelectedStars();
  EXPECT_EQ(Marked(), std::vector<int>{13});
  EXPECT_EQ(dir_.Read("config/selec_b.sol"), "141");
}

TEST_P(StarImportTest, TheCriteriaStillFilterAConstellation) {
  // Both Orion stars pass the constellation; the class lines then keep "G" of star 10 and drop
  // "G2" of star 11.
  Criteria(Zeros({48, 1, 2, 3, 4, 6, 7, 8, 9}));
  dir_.Write("config/selec_constel.sol", std::string("Orion") + '\0' + eol_);
  ImportSelectedStars();
  EXPECT_EQ(Marked(), std::vector<int>{10});
}

// ---- Bad files ----

TEST_P(StarImportTest, WithoutACriteriaFileTheSelectionStays) {
  std::memset(SelectionMasks.stars, 0, sizeof SelectionMasks.stars);
  // One mark that no import would produce from this sky shows that the old selection was left
  // alone.
  SelectionMasks.stars[7] = 1;
  SelectionMatchCounts.stars = 1;
  ImportSelectedStars();
  EXPECT_EQ(Marked(), std::vector<int>{7});
  EXPECT_EQ(SelectionMatchCounts.stars, 1);
  EXPECT_EQ(StatusMessage.shown, 0);
}

TEST_P(StarImportTest, LinesAShortFileLacksReadAsSet) {
  // Nine lines: only class G; the other groups' lines are missing.
  std::string nine = CriteriaLines(48, Zeros({1, 2, 3, 4, 6, 7, 8, 9}), eol_);
  dir_.Write("config/star_selec.sol", nine.substr(0, 9 * std::string(eol_).size() + 9));
  ImportSelectedStars();
  EXPECT_EQ(Marked(), (std::vector<int>{0, 10}));
}

TEST_P(StarImportTest, ALongLineGivesItsFirstCharacter) {
  // Line 1 (class O, cleared: no effect while line 9 is set) is 301 characters long.
  dir_.Write("config/star_selec.sol", "0" + std::string(300, 'x') + eol_ + CriteriaLines(47, {}, eol_));
  ImportSelectedStars();
  EXPECT_EQ(SelectionChoices.stars.codes[0], '0');
  // The rest of the long line must be skipped up to its end; otherwise an x would land here and
  // shift the later codes.
  EXPECT_EQ(SelectionChoices.stars.codes[1], '1');
  EXPECT_EQ(SelectionChoices.stars.codes[47], '1');
  EXPECT_EQ(SelectionMatchCounts.stars, kStarCount - 1);
}

// ---- Clean-up ----

TEST_P(StarImportTest, TheCleanUpKeepsTheSelectionMarkers) {
  Criteria({});
  for (const char* marker : {"config/ssel.tmp", "config/nsel.tmp", "config/csel.tmp", "config/gsel.tmp"})
    dir_.Write(marker, "OK" + eol_);
  // This file shares the folder and the extension of the markers, so the clean-up has to tell them
  // apart by name.
  dir_.Write("config/other.tmp", "");
  dir_.Write("dat0001/left.txt", "");
  ImportSelectedStars();
  for (const char* marker : {"config/ssel.tmp", "config/nsel.tmp", "config/csel.tmp", "config/gsel.tmp"})
    EXPECT_TRUE(dir_.Exists(marker)) << marker;
  EXPECT_FALSE(dir_.Exists("config/other.tmp"));
  EXPECT_FALSE(dir_.Exists("dat0001/left.txt"));
}

// ---- Travel to the first marked star ----

TEST_P(StarImportTest, FromTheSunsSystemTheTravelGoesToTheOtherStar) {
  // The Sun is the system the camera is in, so its mark is passed over and the next one, 412, is
  // taken.
  EnteredSystemStar = 0;
  BodyScale = 1e-3;
  StarCatalog.radius[412] = 2;
  AutoTravelToMarked = 1;
  std::memset(SelectionMasks.stars, 0, sizeof SelectionMasks.stars);
  SelectionMasks.stars[0] = SelectionMasks.stars[412] = 1;
  SelectionMatchCounts.stars = 2;
  SelectedObject = {100123, kTargetPlanet, 0, 3, 0};
  CameraMoved = 0;
  CameraMode = 0;
  // Values other than zero make the reset of the centre visible below.
  OrbitCentre = {1, 2, 3};
  TravelToFirstMarkedStar();
  EXPECT_EQ(SelectedObject.index, 412);
  EXPECT_EQ(SelectedObject.kind, kTargetStar);
  EXPECT_EQ(PreviousSelectedObject.kind, kTargetPlanet);
  EXPECT_EQ(PreviousSelectedObject.index, 0);
  EXPECT_EQ(ArrivedTarget, 0);
  EXPECT_EQ(TravelActive, 1);
  EXPECT_EQ(CameraMode, 2);
  EXPECT_EQ(SavedCameraMode, 0);
  EXPECT_EQ(OrbitalCameraSelected, 1);
  EXPECT_EQ(HoveredObjectNumber, 1);
  // Radius 2 times 1e-3 times 100 is 0.2, and the last two factors bring it to about 2.18e9.
  EXPECT_DOUBLE_EQ(ArrivalDistance, 2 * 1e-3 * 100 * 109.12271881103516 * 1e8);
  EXPECT_EQ(OrbitCentre.x, 0);
  EXPECT_EQ(OrbitCentre.z, 0);

  // The marks are unchanged; only the entered system differs, so star 0 is no longer passed over.
  EnteredSystemStar = 5;  // elsewhere the first marked star is the Sun
  SelectedObject = {9, kTargetStar, 0, 0, 0};
  TravelToFirstMarkedStar();
  EXPECT_EQ(SelectedObject.index, 0);
  EXPECT_EQ(ArrivedTarget, -1);
}

TEST_P(StarImportTest, AutoTravelSetsOffAfterTheImportButNotInTheSpaceship) {
  // No star has index -1, so no mark is passed over as the current system.
  EnteredSystemStar = -1;
  AutoTravelToMarked = 1;
  Criteria(Zeros({24}));
  dir_.Write("config/selec_star_name.sol", ChosenRecord("Target (HD412)", 60, eol_));
  SpaceshipModeActive = 1;
  ImportSelectedStars();
  EXPECT_EQ(TravelActive, 0);
  SpaceshipModeActive = 0;
  // The same files are imported again: the first import marked the star without using them up, and
  // only the spaceship mode held the travel back.
  ImportSelectedStars();
  EXPECT_EQ(SelectedObject.index, 412);
  EXPECT_EQ(TravelActive, 1);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, StarImportTest, ::testing::Values("\r\n", "\n"), LineEndName);

}  // namespace
