// The star panel's lines, label and value, for the Sun, the galactic centre, ordinary and
// variable stars and a multiple system's centre of mass, with and without the scientific data,
// and the rules of its distances, periods, factors and radii.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/panel_fixture.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

using Lines = testing_support::PanelLines;
using testing_support::Put;

constexpr int kAlgol = 7, kCentauri = 8;
constexpr double kAuPerLy = 63240;

class StarPanelTest : public testing_support::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    EnteredSystemStar = 0;
    Sun();
    GalacticCentre();
    Algol();
    Centauri();
  }
  static void Sun() {
    Put(StarNameMain[0], "Sun");
    Put(StarCatalog.spectralType[0], "G2V");
    Put(StarCatalog.starClass[0], "G2 V");
    Put(StarCatalog.scientificType[0], "Main sequence");
    StarCatalog.visualMagnitude[0] = -26.74f;
    StarApparentMagnitude[0] = -26.7;
    StarDistanceSq[0] = 1.0;  // 1 AU
  }
  static void GalacticCentre() {
    const int s = kGalacticCentre;
    Put(StarNameMain[s], "Sagittarius A*");
    Put(StarCatalog.constellation[s], "Sagittarius");
    StarCatalog.distance[s] = 26000;
    StarDistanceSq[s] = std::pow(26000 * kAuPerLy, 2);
  }
  static void Algol() {
    const int s = kAlgol;
    Put(StarNameMain[s], "Algol ");
    Put(StarNameExtra[s], "(Beta Persei)");
    Put(StarCatalog.constellation[s], "Perseus");
    Put(StarCatalog.spectralType[s], "B8V");
    Put(StarCatalog.starClass[s], "B8 V");
    Put(StarCatalog.scientificType[s], "Algol type");
    StarCatalog.variableType[s] = 2;
    StarCatalog.oblateness[s] = 80;
    StarCatalog.radius[s] = 2.73f;
    StarCatalog.distance[s] = 92.95;
    StarCatalog.visualMagnitude[s] = 2.12f;
    StarApparentMagnitude[s] = 2.1;
    StarCatalog.variableFactor[s] = -1.27f;
    StarCatalog.variablePeriod[s] = 2.867f;
    StarDistanceSq[s] = std::pow(92.95 * kAuPerLy, 2);
  }
  static void Centauri() {
    const int s = kCentauri;
    Put(StarNameMain[s], "Alpha Centauri ");
    Put(StarCatalog.constellation[s], "Centaurus");
    Put(StarCatalog.spectralType[s], "G2V");
    Put(StarCatalog.starClass[s], "G2 V");
    StarCatalog.radius[s] = 1.22f;
    StarCatalog.distance[s] = 4.37;
    StarCatalog.visualMagnitude[s] = -0.27f;
    StarCatalog.oblateness[s] = 95;
    StarCatalog.x[s] = 30;  // scene units from the camera
    StarDistanceSq[s] = std::pow(4.37 * kAuPerLy, 2);
    HasStellarBodies[s] = 1;
    OrdinaryBodyCount[s] = 2;
    StarStellarBodyCount[s] = 3;
  }

  static Lines Panel(int s) { return PanelTest::Panel(DrawStarInfoPanel, s); }
  static std::string Value(int s, const std::string& label) { return PanelTest::Value(DrawStarInfoPanel, s, label); }
};

}  // namespace

TEST_F(StarPanelTest, TheSun) {
  EXPECT_EQ(Panel(0), (Lines{{"Name: ", "Sun"},
                             {"Star: ", "G2V"},
                             {"Radius: ", "696,000 km"},
                             {"", "(109 times Earth)"},
                             {"Observing Distance: ", "1.00 AU"},
                             {"Visual Magnitude: ", "-26.74"},
                             {"Planets: ", "13"}}));
  ScientificDataShown = 1;
  EXPECT_EQ(Panel(0), (Lines{{"Name: ", "Sun"},
                             {"Star: ", "G2 V - Main sequence"},
                             {"Radius: ", "696,000 km"},
                             {"", "(109 times Earth)"},
                             {"Observing Distance: ", "1.000 AU"},
                             {"Visual Magnitude: ", "-26.700"},
                             {"Rotation Period: ", "25.38 days"},
                             {"Planets: ", "13"}}));
  // The widest line, "Observing Distance: 1.000 AU", in characters times the line height.
  EXPECT_EQ(PanelWidth, 28 * 14 / 4);
}

TEST_F(StarPanelTest, TheGalacticCentreWithTheScientificData) {
  ScientificDataShown = 1;
  EXPECT_EQ(Panel(kGalacticCentre), (Lines{{"Name: ", "Sagittarius A*"},
                                           {"Constellation: ", "Sagittarius"},
                                           {"Singularity: ", "Black hole"},
                                           {"Radius: ", "240 AU, Core: 11 times our Sun"},
                                           {"Mass: ", "3,700,000, Core: 2,600,000 times our Sun"},
                                           {"Distance to Sun: ", "7,971.636 pc"},
                                           {"Observing Distance: ", "26,000.000 ly"}}));
  ScientificDataShown = 0;
  EXPECT_EQ(Value(kGalacticCentre, "Radius: "), "240 AU");
  EXPECT_EQ(Value(kGalacticCentre, "Mass: "), "3,700,000 times our Sun");
}

TEST_F(StarPanelTest, AVariableRapidRotator) {
  EXPECT_EQ(Panel(kAlgol), (Lines{{"Name: ", "Algol "},
                                  {"Constellation: ", "Perseus"},
                                  {"Star: ", "B8V"},
                                  {"", "  Eclipsing binary - Rapid rotator"},
                                  {"Radius: ", "2.73 times our Sun"},
                                  {"Distance to Sun: ", "92.95 ly"},
                                  {"Observing Distance: ", "92.95 ly"},
                                  {"Visual Magnitude: ", "2.12"},
                                  {"Variable Factor: ", "1.27"},
                                  {"Variable Period: ", "2.9 days"}}));
  ScientificDataShown = 1;
  RaDecShown = 1;
  const Lines sci = Panel(kAlgol);
  ComputeStarRaDec();
  EXPECT_EQ(sci, (Lines{{"Name: ", "Algol "},
                        {"", "(Beta Persei)"},
                        {"Constellation: ", "Perseus"},
                        {"Star: ", "B8 V"},
                        {"Scientific Type: ", "Algol type"},
                        {"", "  Eclipsing binary - Rapid rotator"},
                        {"Radius: ", "2.730 times our Sun"},
                        {"Distance to Sun: ", "28.499 pc"},
                        {"Observing Distance: ", "92.950 ly"},
                        {"Visual Magnitude: ", "2.100"},
                        {"Variable Factor: ", "1.270"},
                        {"Variable Period: ", "2.87 days"},
                        {"Right Ascension: ", RightAscensionText},
                        {"Declination: ", DeclinationText}}));
}

TEST_F(StarPanelTest, TheVariabilityLineFollowsTypeAndOblateness) {
  struct Case {
    int type;
    float oblateness;
    const char* line;  // nullptr: none
  };
  const Case cases[] = {
      {2, 80, "  Eclipsing binary - Rapid rotator"},
      {0, 95, nullptr},
      {0, 80, " Rapid rotator"},
      {4, 90, "  Pulse"},
      {9, 95, " "},  // a type outside the table has no word
  };
  for (const Case& c : cases) {
    StarCatalog.variableType[kAlgol] = c.type;
    StarCatalog.oblateness[kAlgol] = c.oblateness;
    const Lines lines = Panel(kAlgol);
    ASSERT_GE(lines.size(), 4u);
    if (c.line)
      EXPECT_EQ(lines[3], (std::pair<std::string, std::string>{"", c.line})) << c.type << " " << c.oblateness;
    else
      EXPECT_EQ(lines[3].first, "Radius: ") << c.type << " " << c.oblateness;
  }
}

TEST_F(StarPanelTest, AMultipleSystemIsItsCentreOfMassOnceEntered) {
  EXPECT_EQ(Value(kCentauri, "Components: "), "3") << "seen from outside";
  EXPECT_EQ(Value(kCentauri, "Planets: "), "2");
  EXPECT_EQ(Value(kCentauri, "Star: "), "G2V");
  EnteredSystemStar = kCentauri;
  SceneScale = 10;
  OrdinaryBodyCount[kCentauri] = 0;
  EXPECT_EQ(Panel(kCentauri), (Lines{{"Name: ", "Alpha Centauri "},
                                     {"Constellation: ", "Centaurus"},
                                     {"Singularity: ", " System center of mass"},
                                     {"Distance to Sun: ", "4.37 ly"},
                                     {"Observing Distance: ", "3.00 AU"},
                                     {"Components: ", "3"}}));
  EXPECT_EQ(StarDistanceSq[kCentauri], 900) << "its distance from the catalogue position";
}

TEST_F(StarPanelTest, InSpanish) {
  Language(1);
  Put(StarNameMain[0], "Sol");
  EXPECT_EQ(Panel(kAlgol), (Lines{{"Nombre: ", "Algol "},
                                  {"Constelaci\xF3n: ", "Perseus"},
                                  {"Estrella: ", "B8V"},
                                  {"", "  Binaria eclipsante - Rotador r\xE1pido"},
                                  {"Radio: ", "2.73 veces el Sol"},
                                  {"Distancia al Sol: ", "92.95 a.l."},
                                  {"Distancia de Observaci\xF3n: ", "92.95 a.l."},
                                  {"Magnitud Visual: ", "2.12"},
                                  {"Factor Variable: ", "1.27"},
                                  {"Per\xEDodo Variable: ", "2.9 d\xED" "as"}}));
  EXPECT_EQ(Value(0, "Radio: "), "696,000 km");
  EXPECT_EQ(Panel(0)[3].second, "(109 veces la Tierra)");
}

TEST_F(StarPanelTest, ObservingDistances) {
  struct Case {
    int star;
    double scale, auFromCamera;
    double sunX;  // the Sun's catalogue position from the scene origin (scene units)
    const char* text;
  };
  const Case cases[] = {
      {0, 1, 0.3, 0, "44,879,361.2 km"},
      {0, 1, 0.5, 0, "0.50 AU"},
      {0, 1, 31620, 0, "0.50 ly"},
      {kAlgol, 1, 1000.5 * kAuPerLy, 0, "1,000.50 ly"},  // the camera's distance
      {kAlgol, 10, 1000.5 * kAuPerLy, 5000, "1,000.00 ly"},  // inside a system near the Sun: the catalogue's
      {kAlgol, 10, 1000.5 * kAuPerLy, 20000, "1,000.50 ly"},
      {kAlgol, 4, 1000.5 * kAuPerLy, 5000, "1,000.50 ly"},  // not inside a system
  };
  StarCatalog.distance[kAlgol] = 1000;
  for (const Case& c : cases) {
    SceneScale = c.scale;
    StarCatalog.x[0] = c.sunX;
    StarDistanceSq[c.star] = std::pow(c.auFromCamera * c.scale, 2);
    EXPECT_EQ(Value(c.star, MessageTexts[15]), c.text) << c.star << " at " << c.auFromCamera << " AU, scale " << c.scale;
  }
  EXPECT_EQ(StarDistanceSq[0], 5000.0 * 5000.0) << "the Sun's entry holds its distance from the origin";
}

TEST_F(StarPanelTest, PeriodsFactorsAndRadii) {
  struct Period {
    float days;
    const char* text;
  };
  for (const Period& p : {Period{0.5f, "12.0 hours"}, Period{200, "200.0 days"}, Period{730, "2.0 years"},
                          Period{0, " Irregular"}}) {
    StarCatalog.variablePeriod[kAlgol] = p.days;
    EXPECT_EQ(Value(kAlgol, "Variable Period: "), p.text) << p.days;
  }
  struct Factor {
    float factor;
    uint8_t sci;
    const char* text;
  };
  for (const Factor& f : {Factor{-0.005f, 0, "<0.01"}, Factor{-0.005f, 1, "0.005"}, Factor{0.0004f, 1, "<0.001"},
                          Factor{0.0004f, 0, "<0.01"}, Factor{0.01f, 0, "0.01"}, Factor{NAN, 0, ""}}) {
    ScientificDataShown = f.sci;
    StarCatalog.variableFactor[kAlgol] = f.factor;
    EXPECT_EQ(Value(kAlgol, "Variable Factor: "), f.text) << f.factor << " sci " << int(f.sci);
  }
  ScientificDataShown = 0;
  struct Radius {
    float radius;
    const char* text;
  };
  for (const Radius& r : {Radius{9.99f, "9.99 times our Sun"}, Radius{10, "10.0 times our Sun"},
                          Radius{150, "150 times our Sun"}, Radius{INFINITY, " times our Sun"}}) {
    StarCatalog.radius[kAlgol] = r.radius;
    EXPECT_EQ(Value(kAlgol, "Radius: "), r.text) << r.radius;
  }
  StarCatalog.variableType[kAlgol] = 0;
  EXPECT_EQ(Value(kAlgol, "Variable Period: "), "(no line)");
  EXPECT_EQ(Value(kAlgol, "Variable Factor: "), "(no line)");
}

TEST_F(StarPanelTest, NamesOnlyAndCursorsOutsideTheCatalogue) {
  DataLabelMode = 1;
  EXPECT_TRUE(Panel(kAlgol).empty()) << "the name alone, no panel";
  DataLabelMode = 2;
  EXPECT_EQ(Panel(kAlgol).size(), 10u);
  for (int s : {-1, kStarCount}) {
    ItemCursor = s;
    DrawStarInfoPanel(255, 0, 0, 1, 14);
    EXPECT_EQ(PanelLineCount, 10) << s << ": a cursor outside the catalogue draws nothing";
  }
}
