// The lines of a multiple system's stellar rows, label and value: a companion star, the
// system's own star and its centre of mass in the planet table, a companion and the own star in
// the moon table, with and without the scientific data; and the value rules the body panels
// share: periods, eccentricities, distances, orbital radii, variability, the contact suffix and
// the reduced-orbit note.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalogue/state.h"
#include "core/services/state.h"
#include "overlay/body_panel_fixture.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "stars/state.h"

namespace {

using Lines = testing_support::PanelLines;

class BodyPanelLinesTest : public testing_support::BodyPanelTest {};

}  // namespace

TEST_F(BodyPanelLinesTest, ACompanionStar) {
  EXPECT_EQ(PlanetPanel(kCompanion), (Lines{{"Name: ", "Host B "},
                                            {"Constellation: ", "Orion"},
                                            {"Star: ", "K"},
                                            {"Binary Type: ", " Spectroscopic"},
                                            {"Radius: ", "0.85 times our Sun"},
                                            {"Mass: ", "0.70 times our Sun"},
                                            {"Distance to Sun: ", "500.00 ly"},
                                            {"Observing Distance: ", "2.00 AU"},
                                            {"Visual Magnitude: ", "6.50"},
                                            {"Orbital Radius: ", "1.50 AU"},
                                            {"Orbital Period: ", "1,096 years"},
                                            {"Component: ", "2"}}));
  ScientificDataShown = 1;
  PlanetWhiteDwarfBody[kCompanion] = 1;
  EXPECT_EQ(PlanetPanel(kCompanion), (Lines{{"Name: ", "Host B "},
                                            {"", "(HD 1 B)"},
                                            {"Constellation: ", "Orion"},
                                            {"Star: ", "K2 V - White dwarf"},
                                            {"Binary Type: ", " Spectroscopic"},
                                            {"Radius: ", "0.850 times our Sun"},
                                            {"Mass: ", "0.700 times our Sun"},
                                            {"Distance to Sun: ", "153.301 pc"},
                                            {"Observing Distance: ", "2.000 AU"},
                                            {"Visual Magnitude: ", "3.200"},
                                            {"Orbital Radius: ", "1.250 AU"},
                                            {"Orbital Period: ", "1,096 years"},
                                            {"Orbit Eccentricity: ", "0.012"},
                                            {"Component: ", "2"}}));
  PlanetCatalog.radiusUnknown[kCompanion] = 1;
  EXPECT_EQ(PlanetValue(kCompanion, "Radius: "), "?");

  // Solar radii: two decimals below 10, one below 100, none from there.
  struct Case {
    float radius;
    const char *plain, *sci;
  };
  PlanetCatalog.radiusUnknown[kCompanion] = 0;
  for (const Case& c : {Case{9.99f, "9.99", "9.990"}, Case{10, "10.0", "10.00"}, Case{150, "150", "150"}}) {
    PlanetCatalog.radius[kCompanion] = c.radius;
    ScientificDataShown = 0;
    EXPECT_EQ(PlanetValue(kCompanion, "Radius: "), std::string(c.plain) + " times our Sun");
    ScientificDataShown = 1;
    EXPECT_EQ(PlanetValue(kCompanion, "Radius: "), std::string(c.sci) + " times our Sun");
  }
}

TEST_F(BodyPanelLinesTest, TheSystemsOwnStarWithItsVariabilityInTwentyLines) {
  ScientificDataShown = 1;
  RaDecShown = 1;
  OrbitSizeMode = 1;
  PlanetCatalog.detectionType[kOwnStar] = 6;
  const Lines lines = PlanetPanel(kOwnStar);
  EXPECT_EQ(lines, (Lines{{"Name: ", "Host A "},
                          {"", "(HD 1 A)"},
                          {"Constellation: ", "Orion"},
                          {"Star: ", "B8 V"},
                          {"Scientific Type: ", "Algol type"},
                          {"", "  Eclipsing binary - Rapid rotator"},
                          {"Binary Type: ", ""},
                          {"Radius: ", "0.850 times our Sun"},
                          {"Mass: ", "0.700 times our Sun"},
                          {"Distance to Sun: ", "153.301 pc"},
                          {"Observing Distance: ", "2.000 AU"},
                          {"Visual Magnitude: ", "3.200"},
                          {"Variable Factor: ", "1.270"},
                          {"Variable Period: ", "2.87 days"},
                          {"Orbital Radius: ", "1.250 AU"},
                          {"Orbital Period: ", "1,096 years"},
                          {"Orbit Eccentricity: ", "0.012"},
                          {"Planets: ", "3"},
                          {"Component: ", "2"},
                          {"(Showing reduced orbital radius)", ""}}));
  EXPECT_EQ(lines.size(), 20u) << "the longest builder";
  // The widest line is the continuation: half of "Scientific Type: " and its value.
  EXPECT_EQ(PanelWidth, (8 + 34) * 14 / 4);
}

TEST_F(BodyPanelLinesTest, TheVariabilityContinuation) {
  struct Case {
    int type;
    float oblateness;
    const char* value;  // "(no line)" without one
  };
  for (const Case& c : {Case{2, 80, "  Eclipsing binary - Rapid rotator"}, Case{0, 80, " Rapid rotator"},
                        Case{4, 95, "  Pulse"}, Case{0, 95, "(no line)"}}) {
    StarCatalog.variableType[kHost] = c.type;
    StarCatalog.oblateness[kHost] = c.oblateness;
    EXPECT_EQ(PlanetValue(kOwnStar, ""), c.value) << c.type << " " << c.oblateness;
    EXPECT_EQ(MoonValue(kMoonOwnStar, ""), c.value) << c.type << " " << c.oblateness;
  }
}

TEST_F(BodyPanelLinesTest, ACentreOfMass) {
  EXPECT_EQ(PlanetPanel(kCentre), (Lines{{"Name: ", "Host AB "},
                                         {"Singularity: ", " Center of mass"},
                                         {"Mass: ", "0.70 times our Sun"},
                                         {"Observing Distance: ", "2.00 AU"},
                                         {"Orbital Radius: ", "1.50 AU"},
                                         {"Orbital Period: ", "1,096 years"},
                                         {"Components: ", "4"}}));
}

TEST_F(BodyPanelLinesTest, TheMoonTablesCompanionAndOwnStar) {
  EXPECT_EQ(MoonPanel(kMoonCompanion), (Lines{{"Name: ", "Host Ab "},
                                              {"Constellation: ", "Orion"},
                                              {"Star: ", "M"},
                                              {"Binary Type: ", " Visual"},
                                              {"Radius: ", "0.30 times our Sun"},
                                              {"Mass: ", "0.25 times our Sun"},
                                              {"Distance to Sun: ", "500.00 ly"},
                                              {"Observing Distance: ", "44,879,361.2 km"},
                                              {"Visual Magnitude: ", "11.25"},
                                              {"Orbital Radius: ", "29,919,574.6 km"},
                                              {"Orbital Period: ", "1.5 days"},
                                              {"Component: ", "3"}}));
  EXPECT_EQ(MoonPanel(kMoonOwnStar), (Lines{{"Name: ", "Host Aa "},
                                            {"Constellation: ", "Orion"},
                                            {"Star: ", "B8V"},
                                            {"", "  Eclipsing binary - Rapid rotator"},
                                            {"Binary Type: ", " Visual"},
                                            {"Radius: ", "0.30 times our Sun"},
                                            {"Mass: ", "0.25 times our Sun"},
                                            {"Distance to Sun: ", "500.00 ly"},
                                            {"Observing Distance: ", "44,879,361.2 km"},
                                            {"Visual Magnitude: ", "11.25"},
                                            {"Variable Factor: ", "1.27"},
                                            {"Variable Period: ", "2.9 days"},
                                            {"Orbital Radius: ", "29,919,574.6 km"},
                                            {"Orbital Period: ", "1.5 days"},
                                            {"Planets: ", "3"},
                                            {"Component: ", "3"}}));
  ScientificDataShown = 1;
  MoonDistanceOfBody[kMoonCompanion] = 0.75 * SceneScale;
  EXPECT_EQ(MoonValue(kMoonCompanion, "Orbital Radius: "), "0.750 AU") << "its distance now";
  EXPECT_EQ(MoonValue(kMoonCompanion, "Orbit Eccentricity: "), "<0.001");
}

TEST_F(BodyPanelLinesTest, TheBuildersPeriodsAndEccentricities) {
  struct Period {
    float days;
    const char* value;
  };
  for (const Period& c : {Period{1.0f, "24.0 hours"}, Period{0.5f, "12.0 hours"}, Period{1.5f, "1.5 days"},
                          Period{365, "1.0 years"}, Period{364.9f, "364.9 days"}, Period{400000, "1,096 years"}}) {
    PlanetCatalog.period[kCompanion] = c.days;
    MoonCatalog.period[kMoonCompanion] = c.days;
    EXPECT_EQ(PlanetValue(kCompanion, "Orbital Period: "), c.value) << c.days;
    EXPECT_EQ(MoonValue(kMoonCompanion, "Orbital Period: "), c.value) << c.days;
  }
  ScientificDataShown = 1;
  struct Eccentricity {
    float e;
    const char* value;
  };
  for (const Eccentricity& c : {Eccentricity{0.0004f, "<0.001"}, Eccentricity{0.0123f, "0.012"},
                                Eccentricity{0.001f, "0.001"}, Eccentricity{0, "<0.001"},
                                Eccentricity{NAN, ""}}) {
    PlanetCatalog.eccentricity[kCentre] = c.e;
    EXPECT_EQ(PlanetValue(kCentre, "Orbit Eccentricity: "), c.value) << c.e;
  }
}

TEST_F(BodyPanelLinesTest, ObservingDistancesInKilometresAstronomicalUnitsAndLightYears) {
  // From the centre, whatever the arrival distance: 0.3 AU is 0.3 AU of km.
  ArrivalDistance = 1000;
  struct Case {
    double au;
    const char* value;
  };
  for (const Case& c : {Case{0.3, "44,879,361.2 km"}, Case{0.5, "0.50 AU"}, Case{31619.5, "31,619.50 AU"},
                        Case{31620, "0.50 ly"}}) {
    PlanetDistanceSq[kCompanion] = std::pow(c.au * SceneScale, 2);
    EXPECT_EQ(PlanetValue(kCompanion, "Observing Distance: "), c.value) << c.au;
  }
  EnteredSystemStar = 0;
  EXPECT_EQ(PlanetValue(kCompanion, "Observing Distance: "), "500.00 ly") << "the host star's distance";
  EXPECT_EQ(MoonValue(kMoonCompanion, "Observing Distance: "), "500.00 ly");
}

TEST_F(BodyPanelLinesTest, OrbitalRadiiOfPlanetAndMoonRows) {
  // A catalogue axis of 0.2 AU (in single precision) reads in km in the moon table only.
  PlanetCatalog.orbitRadius[kCompanion] = 0.2f;
  EXPECT_EQ(PlanetValue(kCompanion, "Orbital Radius: "), "0.20 AU");
  EXPECT_EQ(MoonValue(kMoonCompanion, "Orbital Radius: "), "29,919,574.6 km");
  MoonCatalog.orbitRadius[kMoonCompanion] = 0.5f;
  EXPECT_EQ(MoonValue(kMoonCompanion, "Orbital Radius: "), "0.50 AU");
  // With the scientific data the current distance, in km below half an AU, while in view.
  ScientificDataShown = 1;
  StarDistanceOfBody[kCompanion] = 0.3 * SceneScale;
  EXPECT_EQ(PlanetValue(kCompanion, "Orbital Radius: "), "44,879,361.21 km");
  EnteredSystemStar = 7;
  EXPECT_EQ(PlanetValue(kCompanion, "Orbital Radius: "), "0.200 AU") << "the catalogue's out of view";
}

TEST_F(BodyPanelLinesTest, TheContactSuffixFromThisOrTheNextRowUnderTheSamePlanet) {
  struct Case {
    int own, next, nextPlanet;
    const char* value;
  };
  for (const Case& c : {Case{0, 0, kCentre, " Visual"}, Case{0, 2, kCentre, " Visual / Contact"},
                        Case{0, 2, kCompanion, " Visual"}, Case{3, 0, kCompanion, " Visual / Contact"},
                        Case{0, 4, kCentre, " Visual"}}) {
    MoonCatalog.closeKind[kMoonCompanion] = c.own;
    MoonCatalog.closeKind[kMoonOwnStar] = c.next;
    MoonCatalog.planetRow[kMoonOwnStar] = c.nextPlanet;
    EXPECT_EQ(MoonValue(kMoonCompanion, "Binary Type: "), c.value) << c.own << " " << c.next;
  }
  // The last row has no next row.
  const int last = kMoonRows - 1;
  MoonRow(last, 50, "Last ", "");
  EXPECT_EQ(MoonValue(last, "Binary Type: "), " Visual");
}

TEST_F(BodyPanelLinesTest, BinaryTypesOutsideTheTableOrToldByTheVariability) {
  // The own star of the planet table under an eclipsing-binary host leaves the eclipsing code
  // and above to its variability; a code outside the table has no name.
  struct Case {
    int row, code, hostType;
    bool moon;
    const char* value;
  };
  for (const Case& c : {Case{kOwnStar, 6, 2, false, ""}, Case{kOwnStar, 6, 0, false, " Eclipsing"},
                        Case{kOwnStar, 5, 2, false, " Occultation"}, Case{kCompanion, 6, 2, false, " Eclipsing"},
                        Case{kCompanion, 7, 0, false, ""}, Case{kCompanion, -1, 0, false, ""},
                        Case{kMoonOwnStar, 6, 2, true, " Eclipsing"}, Case{kMoonCompanion, 9, 0, true, ""}}) {
    StarCatalog.variableType[kHost] = c.hostType;
    if (c.moon)
      MoonCatalog.detectionType[c.row] = c.code;
    else
      PlanetCatalog.detectionType[c.row] = c.code;
    const std::string v = c.moon ? MoonValue(c.row, "Binary Type: ") : PlanetValue(c.row, "Binary Type: ");
    EXPECT_EQ(v, c.value) << c.row << " code " << c.code << " host type " << c.hostType;
  }
}

TEST_F(BodyPanelLinesTest, TheReducedOrbitNoteIsTheLastLine) {
  auto last = [](int r) {
    Lines lines = PlanetPanel(r);
    return lines.empty() ? std::string() : lines.back().first + "|" + lines.back().second;
  };
  for (int row : {int(kCompanion), int(kOwnStar), int(kCentre)}) {
    OrbitSizeMode = 0;
    EXPECT_EQ(last(row).rfind("Compon", 0), 0u) << row;
    for (int16_t mode : {1, 2}) {
      OrbitSizeMode = mode;
      EXPECT_EQ(last(row), "(Showing reduced orbital radius)|") << row << " mode " << mode;
    }
  }
  EnteredSystemStar = 0;
  EXPECT_EQ(last(kCentre), "(Reduced orbital radius)|") << "the Solar System shown";
  OrbitSizeMode = 2;
  EXPECT_EQ(MoonPanel(kMoonCompanion).back().first, "(Reduced orbital radius)");
}

TEST_F(BodyPanelLinesTest, TheMagnitudeSeenFromTheCameraOrUnknown) {
  struct Case {
    float catalogue, apparent;
    bool sci;
    const char* value;
  };
  for (const Case& c : {Case{6.5f, 3.2f, false, "6.50"}, Case{6.5f, 3.2f, true, "3.200"}, Case{99, 3.2f, false, "?"},
                        Case{99, 3.2f, true, "?"}, Case{6.5f, 99, true, "?"}, Case{6.5f, 98, true, "98.000"},
                        Case{6.5f, 99, false, "6.50"}}) {
    PlanetCatalog.visualMagnitude[kCompanion] = c.catalogue;
    PlanetApparentMagnitude[kCompanion] = c.apparent;
    ScientificDataShown = c.sci;
    EXPECT_EQ(PlanetValue(kCompanion, "Visual Magnitude: "), c.value) << c.catalogue << " " << c.apparent;
  }
}

TEST_F(BodyPanelLinesTest, InSpanish) {
  Language(1);
  FillSolarBodyNames();
  ScientificDataShown = 1;
  MoonCatalog.closeKind[kMoonCompanion] = 1;
  const Lines lines = MoonPanel(kMoonCompanion);
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0].first, "Nombre: ");
  EXPECT_EQ(lines[4], (std::pair<std::string, std::string>{"Tipo de Binaria: ", " Visual / Contacto"}));
  EXPECT_EQ(lines[7], (std::pair<std::string, std::string>{"Distancia al Sol: ", "153.301 pc"}));
  EXPECT_EQ(PlanetValue(kCentre, "Singularidad: "), " Centro de masas");
  StarCatalog.variableType[kHost] = 2;
  EXPECT_EQ(MoonValue(kMoonOwnStar, ""), "  Binaria eclipsante - Rotador r\xE1pido");
}
