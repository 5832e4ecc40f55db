// The planet and moon catalogues as LoadPlanets leaves them, loaded from a small pair of packs
// written by each test: the Sun's fixed data in both languages, the corrections, the derived
// tables of the edge cases, and damaged members.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "support/planet_packs.h"
#include "support/temp_workdir.h"

namespace {

// Star rows that SetUp turns into hosts. The planet table has 723 rows, so the five rows from 720
// overrun it by two.
constexpr int kSingleHost = 5;    // rows 0 to 3
constexpr int kBinaryHost = 6;    // rows 140 to 142, moons 30 and 31
constexpr int kCutHost = 7;       // rows 720 to 724: the last two lie beyond the table

// Every test starts from the same state: SetUp puts the hosts straight into the global
// StarCatalog, but keeps the planet and moon rows in planets_ in memory. A test can therefore
// change planets_ freely until it calls Load, which writes the packs and reads them back through
// LoadPlanets into the global catalogues that the expectations inspect.
class PlanetCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    // The boot tags are logged only during start-up, so the tests that read BootTags depend on
    // this value. NoBootLinesOutsideStartUp sets it back to 0.
    StartupPhase = 1;
    LanguageFlag = 0;
    // The Sun's eleven bodies take rows 121 to 131. The other hosts' ranges must stay clear of
    // them.
    StarCatalog.firstPlanet[0] = 121;
    StarCatalog.planetCount[0] = 11;
    // Star 7853 is the reference for the luminosities. DerivedFieldsOfTheEdgeCases repeats 5.5 and
    // 45.7 in its own formula, so the two places must change together.
    StarCatalog.visualMagnitude[7853] = 5.5f;
    StarCatalog.distance[7853] = 45.7;
    Host(kSingleHost, "Single", 0, 4);
    Host(kBinaryHost, "Pair", 140, 3);
    Host(kCutHost, "Far", 720, 5);

    // The single star's planets: start angles and radii.
    SetRow(0, "b", 1, /*period*/ -50, /*inclination*/ 10, /*perihelionArg*/ 10);
    SetRow(1, "Planet c", 1, 700, 10, 10);
    // Zero and negative radii are different cases: 0 is kept as a value, while -1 stands for an
    // unknown radius.
    planets_.radius[0] = 0;
    planets_.radius[1] = -1;
    planets_.radius[2] = 2;
    planets_.kind[2] = 4;
    planets_.kind[3] = 6;

    // The pair: the star itself (eclipsing, radius 2), its companion (radius 1, spectral letter "X")
    // and their centre of mass with two moons.
    SetRow(140, "A", 100, 3, 0, 0);
    // This row supplies the star's light variation: its perihelion date 12.5 becomes the epoch and
    // its period 3 the variable period.
    planets_.detectionType[140] = 6;
    planets_.radius[140] = 2;
    planets_.perihelionDate[140] = 12.5f;
    planets_.spectralLetter[140] = "G";
    SetRow(141, "B", 50, 3, 0, 0);
    planets_.radius[141] = 1;
    planets_.spectralLetter[141] = "X";
    // The centre of mass has kind 0, so it counts neither as a stellar body nor as a planet. It
    // carries the moons of the pair.
    SetRow(142, "AB", 0, 5000, 0, 0);
    planets_.firstMoon[142] = 30;
    planets_.moonCount[142] = 2;
    // The two moons differ on purpose. The first is stellar, with a short name and spectral letter
    // "D"; the second is of a planet kind, with a long name that must stay as it is and a negative
    // radius.
    planets_.moonName[30] = "Ba";
    planets_.moonKind[30] = 50;
    planets_.moonSpec[30] = "D";
    planets_.moonName[31] = "Planet of Ba";
    planets_.moonKind[31] = 8;
    planets_.moonRadius[31] = -3;
  }
  void TearDown() override { plat::Shutdown(); }

  // Writes to the global star catalogue, not to the packs. The variable type is cleared so that
  // the 2 expected for the pair can only come from LoadPlanets.
  void Host(int star, const char* name, int first, int count) {
    std::snprintf(StarCatalog.name[star], sizeof StarCatalog.name[star], "%s", name);
    StarCatalog.firstPlanet[star] = first;
    StarCatalog.planetCount[star] = count;
    StarCatalog.distance[star] = 10;
    StarCatalog.variableType[star] = 0;
  }
  // Fills one row of the synthetic columns in memory; it has no effect on the catalogues until
  // Load. In these rows, 100 and 50 are the kinds of stellar bodies.
  void SetRow(int r, const char* name, int kind, float period, float inclination, float perihelionArg) {
    planets_.name[size_t(r)] = name;
    planets_.kind[size_t(r)] = kind;
    planets_.period[size_t(r)] = period;
    planets_.inclination[size_t(r)] = inclination;
    planets_.perihelionArg[size_t(r)] = perihelionArg;
  }
  // The packs must be on disk before LoadPlanets runs. Tests of damaged or missing packs call
  // LoadPlanets themselves, because writing here would replace their files with whole ones.
  void Load() {
    planets_.WriteTo(dir_.path());
    LoadPlanets();
  }
  // A log that was never created reads as an empty string, so a test can expect no tags without
  // checking for the file first.
  std::string BootLog() const { return dir_.Exists("bootlog.txt") ? dir_.Read("bootlog.txt") : ""; }
  // Takes the first four characters of each line that contains "...Ok", in file order. Error
  // reports lack that mark and are passed over, so a test can check the tags even when a pack was
  // reported as damaged.
  std::vector<std::string> BootTags() const {
    std::vector<std::string> tags;
    std::istringstream lines(BootLog());
    for (std::string line; std::getline(lines, line);)
      if (line.size() > 4 && line.find("...Ok") != std::string::npos) tags.push_back(line.substr(0, 4));
    return tags;
  }

  testing_support::TempWorkdir dir_;
  testing_support::SyntheticPlanetCatalogue planets_;
};

// Both languages are loaded in one run, so the second load must replace the names left by the
// first. The accented letters are single bytes; each hex escape ends where it should because the
// letter after it is not a hex digit.
TEST_F(PlanetCatalogueTest, TheSunsBodiesAndMoonsInBothLanguages) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    LanguageFlag = language;
    Load();
    EXPECT_STREQ(PlanetCatalog.name[131], language ? "Cintur\xF3n de asteroides" : "Asteroid belt");
    EXPECT_STREQ(PlanetCatalog.name[123], language ? "Tierra" : "Earth");
    EXPECT_STREQ(PlanetCatalog.name[129], language ? "Plut\xF3n" : "Pluto");
    EXPECT_STREQ(PlanetCatalog.name[130], "Halley (1P/Halley)");
    EXPECT_STREQ(MoonCatalog.name[0], language ? "Luna" : "Moon");
    EXPECT_STREQ(MoonCatalog.name[5], language ? "Gan\xEDmedes (J\xFApiter III)" : "Ganymede (Jupiter III)");
    EXPECT_STREQ(MoonClassNames[11], language ? "Crio-volc\xE1nica" : "Cryo-volcanic");
    EXPECT_STREQ(MoonClassNames[13], "Extrasolar");
    EXPECT_STREQ(MoonClassNames[594], "Extrasolar");
    EXPECT_STREQ(PlanetClassNames[2], language ? "Enana marr\xF3n" : "Brown dwarf");
    EXPECT_STREQ(PlanetClassNames[21], language ? "Gigante gaseoso (joviano)" : "Gas giant (jovian)");
    // The split names follow the language.
    EXPECT_STREQ(MoonCatalog.shortName[1], language ? "Fobos " : "Phobos ");
    // The name is split after the space, so the short name keeps its trailing blank: "Phobos " and
    // "(Mars I)".
    EXPECT_STREQ(MoonCatalog.nameSuffix[1], language ? "(Marte I)" : "(Mars I)");
  }
}

// SetUp gives the Sun no more than its row range, so the values expected here are those
// LoadPlanets supplies itself.
TEST_F(PlanetCatalogueTest, TheSunsFixedData) {
  Load();
  const PlanetColumns& p = PlanetCatalog;
  const MoonColumns& m = MoonCatalog;
  struct Body {
    int row, kind, moonCount, firstMoon;
    float radius, mass;
  };
  // Radii are relative to row 125 and masses to row 123, which hold 1.0. The moon columns give a
  // range: row 125 starts at moon 3 and has four, so its moons are 3 to 6 and row 126 goes on at
  // 7.
  const Body bodies[] = {{123, 17, 1, 0, 0.089214735f, 1.0f},     {124, 18, 2, 1, 0.047504477f, 0.107358f},
                         {125, 22, 4, 3, 1.0f, 317.726f},          {126, 22, 2, 7, 0.8430034f, 95.1505f},
                         {129, 19, 1, 12, 0.016715158f, 0.00219064f}, {130, 20, 0, 0, 0.000104907f, 3.67893e-11f}};
  for (const Body& b : bodies) {
    SCOPED_TRACE(b.row);
    EXPECT_EQ(p.kind[b.row], b.kind);
    EXPECT_EQ(p.moonCount[b.row], b.moonCount);
    EXPECT_EQ(p.firstMoon[b.row], b.firstMoon);
    EXPECT_FLOAT_EQ(p.radius[b.row], b.radius);
    EXPECT_FLOAT_EQ(p.mass[b.row], b.mass);
  }
  EXPECT_EQ(p.kind[131], 9);
  EXPECT_FLOAT_EQ(p.orbitRadius[130], 17.941755f);
  EXPECT_FLOAT_EQ(p.perihelionDate[130], -5064.5f);
  EXPECT_FLOAT_EQ(p.eccentricity[130], 0.9672772f);
  EXPECT_FLOAT_EQ(p.orbitRadius[131], 2.5f);
  EXPECT_FLOAT_EQ(p.period[131], 365);
  EXPECT_FLOAT_EQ(p.radius[131], 0.5f);
  EXPECT_FLOAT_EQ(m.period[0], 27.32f);
  EXPECT_FLOAT_EQ(m.radius[8], 0.4037227f);
  EXPECT_FLOAT_EQ(m.mass[12], 0.00031773f);
  EXPECT_FLOAT_EQ(m.diameterKm[4], 3128.26f);
  EXPECT_EQ(m.mapNumber[3], 17);
  EXPECT_EQ(m.elementsRow[7], 23);
  EXPECT_EQ(MoonOrbitSampleFactor[0], 41);
  EXPECT_EQ(MoonOrbitSampleFactor[7], 19);
  EXPECT_EQ(MoonOrbitSampleFactor[8], 58);
  EXPECT_EQ(MoonOrbitSampleFactor[12], 16);
  EXPECT_EQ(PlanetOrbitSampleFactor[110], 256);
  EXPECT_EQ(PlanetOrbitSampleFactor[627], 120);
  // The class follows the row: 121 gives 7 and 129 gives 15. Row 130 falls outside the run and
  // gets 0.
  for (int r = 121; r <= 129; ++r) EXPECT_EQ(p.haloClass[r], 7 + r - 121);
  EXPECT_EQ(p.haloClass[130], 0);
  // Ordinals: the Sun's bodies 0 to 10, its moons 11 to 23; the moons belong to their planets.
  EXPECT_EQ(PlanetStellarBodyOrdinal[121], 0);
  EXPECT_EQ(PlanetStellarBodyOrdinal[131], 10);
  EXPECT_EQ(MoonStellarBodyOrdinal[0], 11);
  EXPECT_EQ(MoonStellarBodyOrdinal[12], 23);
  EXPECT_EQ(m.planetRow[0], 123);
  EXPECT_EQ(m.planetRow[12], 129);
  EXPECT_EQ(OrdinaryBodyCount[0], 11);
  EXPECT_EQ(SolarMoonObjects[6], 250006);
  // The numbers skip 250007 here: entry 6 holds 250006 and entry 7 holds 250008. The skipped
  // number stands at entry 14.
  EXPECT_EQ(SolarMoonObjects[7], 250008);
  EXPECT_EQ(SolarMoonObjects[11], 250012);
  EXPECT_EQ(SolarMoonObjects[12], 33);
  EXPECT_EQ(SolarMoonObjects[13], 34);
  EXPECT_EQ(SolarMoonObjects[14], 250007);
  // Flags of the Sun's rows and moons.
  EXPECT_EQ(p.hasAtmosphere[121], 0);
  EXPECT_EQ(p.hasAtmosphere[125], 1);
  EXPECT_EQ(p.hasAtmosphere[131], 0);
  EXPECT_EQ(p.hasRelief[129], 1);
  EXPECT_EQ(m.hasAtmosphere[8], 1);
  EXPECT_EQ(m.hasAtmosphere[0], 0);
  EXPECT_EQ(m.hasRelief[8], 0);
  EXPECT_EQ(m.irregularShape[2], 1);
  EXPECT_EQ(MediumMapsAvailable.body[126], 1);
  EXPECT_EQ(MediumMapsAvailable.body[127], 0);
  EXPECT_EQ(HighMapsAvailable.body[122], 0);
  EXPECT_EQ(HighMapsAvailable.shell[123], 1);
  EXPECT_EQ(MediumMapsAvailable.moon[6], 1);
  EXPECT_EQ(HighMapsAvailable.moon[5], 0);
}

// The rows get deliberately wrong values before the load, so each expectation shows that the
// correction wins over what the pack holds.
TEST_F(PlanetCatalogueTest, CorrectionsOfLoadedRows) {
  for (int r : {49, 50, 51, 52, 681}) planets_.name[size_t(r)] = "x";
  for (int r : {688, 693, 694}) planets_.orbitRadius[size_t(r)] = 2;
  // Row 688 also has a period of its own, so the 730 expected below proves that a loaded period is
  // replaced.
  planets_.period[688] = 1;
  planets_.perihelionArg[502] = 7;
  planets_.orbitRadius[60] = 3;
  planets_.ringType[33] = 5;
  planets_.colourR[129] = 1;
  planets_.moonColourG[7] = 1;
  Load();
  const PlanetColumns& p = PlanetCatalog;
  EXPECT_STREQ(p.name[681], "Proxima Centauri (HIP70890)");
  EXPECT_STREQ(p.name[49], "55 Rho Cancri 1 b (HD75732b)");
  EXPECT_STREQ(p.name[52], "55 Rho Cancri 1 e (HD75732e)");
  for (int r : {688, 693, 694}) EXPECT_FLOAT_EQ(p.period[r], 730);
  EXPECT_FLOAT_EQ(p.perihelionArg[502], 180);
  EXPECT_FLOAT_EQ(p.orbitRadius[60], 0.1f);
  // The catalogue radius must hold the corrected 0.1 as well, not the 3 from the pack.
  EXPECT_FLOAT_EQ(p.catalogueOrbitRadius[60], 0.1f);
  // Pairs of planet row and expected ring type. Row 33 was loaded with 5 and must end at 1.
  const int rings[8][2] = {{8, 7}, {22, 4}, {33, 1}, {67, 4}, {88, 9}, {89, 3}, {97, 3}, {115, 2}};
  for (const auto& r : rings) EXPECT_EQ(p.ringType[r[0]], r[1]) << r[0];
  EXPECT_EQ(p.colourR[129], 165);
  EXPECT_EQ(p.colourG[129], 95);
  EXPECT_EQ(p.colourB[129], 60);
  const int moonColours[6][4] = {{1, 128, 128, 128}, {2, 128, 128, 128}, {7, 193, 186, 167},
                                 {9, 136, 110, 85},  {10, 145, 120, 105}, {12, 151, 147, 144}};
  for (const auto& c : moonColours) {
    EXPECT_EQ(MoonCatalog.colourR[c[0]], c[1]) << c[0];
    EXPECT_EQ(MoonCatalog.colourG[c[0]], c[2]) << c[0];
    EXPECT_EQ(MoonCatalog.colourB[c[0]], c[3]) << c[0];
  }
}

TEST_F(PlanetCatalogueTest, DerivedFieldsOfTheEdgeCases) {
  Load();
  const PlanetColumns& p = PlanetCatalog;
  const MoonColumns& m = MoonCatalog;
  // Start angles: -50 + 10 + 10 = -30 gives 330; 700 + 10 + 10 = 720 gives 0.
  EXPECT_FLOAT_EQ(p.startAngle[0], 330);
  // A whole turn reads as 0, not 360, so the angle stays below 360.
  EXPECT_FLOAT_EQ(p.startAngle[1], 0);
  // A radius of 0 stays; a negative one becomes 0.5 and is marked unknown.
  EXPECT_FLOAT_EQ(p.radius[0], 0);
  EXPECT_EQ(p.radiusUnknown[0], 0);
  EXPECT_FLOAT_EQ(p.radius[1], 0.5f);
  EXPECT_EQ(p.radiusUnknown[1], 1);
  EXPECT_FLOAT_EQ(p.radiusRoot[2], std::sqrt(2.0f));
  EXPECT_FLOAT_EQ(m.radius[31], 0.5f);
  EXPECT_EQ(m.radiusUnknown[31], 1);
  // Albedo 0 means unknown: 0.5.
  EXPECT_FLOAT_EQ(p.albedo[0], 0.5f);
  // The root is taken after the default is filled in; taken before, it would be 0.
  EXPECT_FLOAT_EQ(PlanetAlbedoRoot[0], std::sqrt(0.5f));
  // Halo classes by kind, none above row 130.
  EXPECT_EQ(p.haloClass[2], 4);
  EXPECT_EQ(p.haloClass[3], 1);
  EXPECT_EQ(p.haloClass[140], 0);
  // A one-letter name is completed with its star's only in a system with stellar bodies.
  EXPECT_STREQ(p.name[0], "b");
  EXPECT_STREQ(p.name[140], "Pair A");
  EXPECT_STREQ(p.name[141], "Pair B");
  // Two letters are completed as well, as "AB" and "Ba" show, while the longer "Planet of Ba" is
  // left alone.
  EXPECT_STREQ(p.name[142], "Pair AB");
  EXPECT_STREQ(m.name[30], "Pair Ba");
  EXPECT_STREQ(m.name[31], "Planet of Ba");
  // The eclipsing star itself, radius 2 beside 1: factor 0.5 / 4.
  EXPECT_EQ(StarCatalog.variableType[kBinaryHost], 2);
  EXPECT_FLOAT_EQ(StarCatalog.variableFactor[kBinaryHost], 0.125f);
  EXPECT_FLOAT_EQ(StarCatalog.variableEpoch[kBinaryHost], 12.5f);
  EXPECT_FLOAT_EQ(StarCatalog.variablePeriod[kBinaryHost], 3);
  // The level itself is not pinned, only its floor of 0.05 and that it starts equal to its target.
  EXPECT_GE(StarVariableLevel[kBinaryHost], 0.05f);
  EXPECT_EQ(StarVariableLevel[kBinaryHost], StarVariableTarget[kBinaryHost]);
  // Spectral light: "G" 1.0; an unknown letter 0; planet-type bodies 0.
  EXPECT_FLOAT_EQ(p.spectralLight[140], 1.0f);
  EXPECT_FLOAT_EQ(p.spectralLight[141], 0);
  EXPECT_FLOAT_EQ(m.spectralLight[30], 0.4f);
  EXPECT_FLOAT_EQ(m.spectralLight[31], 0);
  EXPECT_EQ(MoonWhiteDwarfBody[30], 1);
  EXPECT_EQ(m.colourClass[30], 3);
  EXPECT_FLOAT_EQ(m.polarScale[30], 100);
  // Row 141 has kind 50 like moon 30, yet only the white dwarf gets the full 100.
  EXPECT_FLOAT_EQ(p.polarScale[141], 98.5f);
  EXPECT_FLOAT_EQ(p.polarScale[2], 97);
  // Eclipsing rows with no inclination lie edge on.
  EXPECT_FLOAT_EQ(p.inclination[140], 90);
  // Spin sense: the Sun's moons keep 0, the others start at +1.
  EXPECT_FLOAT_EQ(m.spinSense[0], 0);
  // Moon 12 is the last of the Sun's and moon 13 the first beyond them, so these two lines pin the
  // boundary.
  EXPECT_FLOAT_EQ(m.spinSense[12], 0);
  EXPECT_FLOAT_EQ(m.spinSense[13], 1);
  EXPECT_FLOAT_EQ(m.diameterKm[13], 100);
  // The structure of the pair's system.
  EXPECT_EQ(HasStellarBodies[kBinaryHost], 1);
  EXPECT_EQ(HasStellarBodies[kSingleHost], 0);
  // The three are rows 140 and 141 and moon 30. Moon 31 is the one ordinary body.
  EXPECT_EQ(StarStellarBodyCount[kBinaryHost], 3);
  EXPECT_EQ(OrdinaryBodyCount[kBinaryHost], 1);
  EXPECT_EQ(OrdinaryBodyCount[kSingleHost], 4);
  EXPECT_EQ(StarPlanetRow[kBinaryHost], 140);
  // Stellar bodies are numbered from 1, planet rows before moons. In a system without them the
  // planets count from 0, so row 3 of the single star has ordinal 3.
  EXPECT_EQ(PlanetStellarBodyOrdinal[140], 1);
  EXPECT_EQ(PlanetStellarBodyOrdinal[141], 2);
  EXPECT_EQ(MoonStellarBodyOrdinal[30], 3);
  EXPECT_EQ(MoonStellarBodyOrdinal[31], 3);
  EXPECT_EQ(PlanetStellarBodyOrdinal[3], 3);
  EXPECT_EQ(m.planetRow[31], 142);
  EXPECT_EQ(PlanetHostStar[141], kBinaryHost);
  // Stellar bodies' photometry against star 7853.
  double reference = 5.5 + 5 + 5 * std::log10(double(3.2616f) / 45.7);
  // Distances are in light-years, and 3.2616 of them make a parsec. Magnitude 0 at 10 light-years
  // gives about 2.57, the reference about 4.77, and the difference of 2.2 magnitudes a luminosity
  // near 7.6.
  double absolute = 0 + 5 + 5 * std::log10(double(3.2616f) / 10);
  EXPECT_NEAR(PlanetAbsoluteMagnitude[140], absolute, 1e-5);
  EXPECT_NEAR(p.luminosity[140], std::pow(10.0, -0.4 * (absolute - reference)), 1e-4);
  EXPECT_EQ(p.hasAtmosphere[140], 0);
  EXPECT_EQ(p.hasAtmosphere[2], 1);
  // The expected height follows the quality setting, so the test holds under either. With radius
  // 2, a k of 4 gives 2.04 and a k of 14 gives 2.14.
  float k = LowObjectQuality ? 14.0f : 4.0f;
  EXPECT_FLOAT_EQ(p.atmosphereRadius[2], 2 * (1 + 0.005f * k / 1));
  // Display state.
  EXPECT_EQ(PlanetScreenX[2], -1);
  EXPECT_EQ(BodyShown[2], 1);
  EXPECT_FLOAT_EQ(PlanetIntegrity[141], 100);
  EXPECT_EQ(MoonShown[31], 1);
}

// Comparing the whole list catches a missing, repeated or extra tag as well as a wrong order.
TEST_F(PlanetCatalogueTest, BootTagsAndProgressInOrder) {
  Load();
  const std::vector<std::string> expected = {"Lpst", "Lpob", "Lpdt", "Lpmd", "Lptx", "Lppd", "Lpdp",
                                             "Lp2d", "Lplx", "Lp2x", "Lp2y", "Lpdf", "Lplf"};
  EXPECT_EQ(BootTags(), expected);
}

TEST_F(PlanetCatalogueTest, NoBootLinesOutsideStartUp) {
  StartupPhase = 0;
  Load();
  EXPECT_TRUE(BootTags().empty());
  EXPECT_STREQ(PlanetCatalog.name[123], "Earth");
}

TEST_F(PlanetCatalogueTest, DamagedMembersLeaveTheRestEmpty) {
  // The mass column holds 100 rows, the names 800 (read to 723), a name fills its field
  // without its zero, a period is not a number.
  std::vector<std::string> members = planets_.PlanetMembers();
  planets_.mass.assign(723, 2.0f);
  // The members were copied out above, so each changed column has to be encoded again into its
  // slot. Four bytes a row leave rows 0 to 99 here; row 100 must read as 0.
  members[4] = planets_.Raw(planets_.mass).substr(0, 100 * 4);
  // The name fills all 60 bytes of its field and leaves no room for a terminator. The loader must
  // end it itself, which leaves 59 characters.
  planets_.name[5] = std::string(60, 'N');
  std::vector<std::string> names = planets_.name;
  names.resize(800, "late");
  members[5] = planets_.Texts(names, 60);
  planets_.period[6] = std::numeric_limits<float>::quiet_NaN();
  members[8] = planets_.Raw(planets_.period);
  testing_support::SyntheticPlanetCatalogue::WritePacks(dir_.path(), testing_support::PackOf(members),
                                                        testing_support::PackOf(planets_.MoonMembers()));
  LoadPlanets();
  EXPECT_FLOAT_EQ(PlanetCatalog.mass[99], 2.0f);
  EXPECT_FLOAT_EQ(PlanetCatalog.mass[100], 0);
  EXPECT_EQ(std::strlen(PlanetCatalog.name[5]), 59u);
  EXPECT_FLOAT_EQ(PlanetCatalog.period[6], 0);
  EXPECT_STREQ(PlanetCatalog.name[1], "Planet c");
  // Reported once, and the start-up went on to its last tag.
  std::string log = BootLog();
  EXPECT_NE(log.find("planet-mass.txt holds fewer than 723 rows"), std::string::npos) << log;
  EXPECT_EQ(BootTags().back(), "Lplf");
}

TEST_F(PlanetCatalogueTest, APackCutMidColumnStopsThere) {
  std::string pack = testing_support::PackOf(planets_.PlanetMembers());
  // Members 1 to 8 are whole (up to the period column); the cut falls inside member 9.
  size_t offset = 0;
  std::vector<std::string> members = planets_.PlanetMembers();
  // Four bytes stand before each member in the pack, so the sum is the place where member 9, the
  // period column, begins.
  for (int k = 0; k < 8; ++k) offset += 4 + members[size_t(k)].size();
  planets_.orbitRadius.assign(723, 3.0f);
  members = planets_.PlanetMembers();
  // The 1000 bytes kept of the period column would cover 250 rows, row 140 among them. That row is
  // still expected to be 0, because a cut member is dropped whole.
  pack = testing_support::PackOf(members).substr(0, offset + 4 + 1000);
  testing_support::SyntheticPlanetCatalogue::WritePacks(dir_.path(), pack,
                                                        testing_support::PackOf(planets_.MoonMembers()));
  LoadPlanets();
  EXPECT_FLOAT_EQ(PlanetCatalog.orbitRadius[5], 3.0f);
  EXPECT_EQ(PlanetCatalog.kind[140], 100);
  EXPECT_FLOAT_EQ(PlanetCatalog.period[140], 0);    // the cut member
  EXPECT_EQ(PlanetCatalog.firstMoon[142], 0);       // after it
  EXPECT_NE(BootLog().find("dat00933.orv is damaged"), std::string::npos) << BootLog();
  EXPECT_EQ(BootTags().back(), "Lplf");
}

// No pack is written before the load, so everything expected here comes from LoadPlanets itself.
TEST_F(PlanetCatalogueTest, MissingPacksLeaveEmptyCataloguesAndTheSunsData) {
  LoadPlanets();
  EXPECT_NE(BootLog().find("dat00933.orv cannot be opened"), std::string::npos);
  EXPECT_STREQ(PlanetCatalog.name[123], "Earth");
  EXPECT_EQ(PlanetCatalog.kind[125], 22);
  EXPECT_EQ(BootTags().back(), "Lplf");
}

TEST_F(PlanetCatalogueTest, RangesLeavingTheirTablesAreCut) {
  // Moons 590 to 599 are claimed, but the table ends at 594, so five of the ten remain.
  planets_.firstMoon[721] = 590;
  planets_.moonCount[721] = 10;
  planets_.kind[722] = 5;
  Load();
  // Rows 720 to 722 and moons 590 to 594 belong to the host; nothing beyond is touched.
  EXPECT_EQ(PlanetHostStar[722], kCutHost);
  EXPECT_EQ(MoonCatalog.planetRow[594], 721);
  EXPECT_EQ(OrdinaryBodyCount[kCutHost], 1);
  EXPECT_NE(BootLog().find("beyond their tables"), std::string::npos);
}

TEST_F(PlanetCatalogueTest, OrbitSampleFactorsSweepOneTurn) {
  // Each factor's whole-day samples go once round the orbit in steps of at most a tenth of a
  // turn; whole days fall on only five places of a 2.5-day orbit.
  struct Case {
    double period, finestStep;
  };
  for (Case c : {Case{0.31875, 0.1}, {0.9425, 0.1}, {1.262, 0.1}, {2.5, 0.2}, {7.15, 0.1}, {10.0, 0.1}, {14.9, 0.1}}) {
    double period = c.period;
    SCOPED_TRACE(period);
    int f = OrbitSampleFactorFor(period);
    double span = f * period;
    // Sampling falls on whole days, and the step grows by one day for every 20 days of span, which
    // keeps the number of samples small.
    int64_t last = int64_t(span), step = 1 + int64_t(span / 20);
    double frac = step / period - std::floor(step / period);
    // A step past half a turn is the same as a shorter one backwards. For 2.5 days a step of one
    // day is 0.4 of a turn, too coarse; two days give 0.8, which counts as 0.2. The factor must
    // therefore stretch the span to at least 20 days.
    double perStep = frac > 0.5 ? 1 - frac : frac;
    EXPECT_LE(perStep, c.finestStep + 1e-9);
    // Integer division counts whole steps only, so a partly finished last step cannot make up the
    // full turn.
    EXPECT_GE(double((last - 1) / step) * perStep, 1.0 - 1e-9);
  }
  // A factor of 0 is the answer for 15 days, for no period and for NaN, while 14.9 days above
  // still needs a real one.
  EXPECT_EQ(OrbitSampleFactorFor(15), 0);
  EXPECT_EQ(OrbitSampleFactorFor(0), 0);
  EXPECT_EQ(OrbitSampleFactorFor(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
