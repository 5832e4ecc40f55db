// The planet and moon panels and data labels on a small multiple system: the bodies of another
// star's system, the bodies orbiting a stellar row, the galactic centre's made-up stars, the
// names-only form, the mended lines, rows outside their tables, and where and in what colour
// the data labels stand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/body_panel_fixture.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "stars/state.h"
#include "support/drawn_texts.h"

namespace {

using Lines = testing_support::PanelLines;
using testing_support::Put;

class BodyPanelsTest : public testing_support::BodyPanelTest {
 protected:
  static constexpr int kSuperEarth = 603, kGiant = 604, kDisc = 605, kStrayMoon = 400;

  void Scene() override {
    BodyPanelTest::Scene();
    Planet(kSuperEarth, 8, 0.0314f, "Host b ");
    Planet(kGiant, 5, 2.5f, "Host c ");
    Planet(kDisc, 9, 0, "Host disc ");
    MoonCatalog.mass[kBrownDwarf] = 0.05f;
    MoonCatalog.mass[kMoonGiant] = 2.5f;
    // A moon row past the Solar System's of kind 0, as its loader leaves it.
    MoonRow(kStrayMoon, 0, "Stray ", "");
    Put(MoonClassNames[kStrayMoon], "Extrasolar");
    MoonCatalog.diameterKm[kStrayMoon] = 100;
  }
  static void Planet(int r, int kind, float mass, const char* name) {
    PlanetRow(r, kind, name, "");
    PlanetCatalog.mass[r] = mass;
    PlanetCatalog.period[r] = 400;
  }
  // The data labels' fonts, matrices and colour.
  static void Screen() {
    UseScreenFont();
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
    DataTextColour = {100, 100, 255};
  }
};

}  // namespace

TEST_F(BodyPanelsTest, PlanetsOfAnotherStarsSystem) {
  EXPECT_EQ(PlanetPanel(kGiant), (Lines{{"Name: ", "Host c "},
                                        {"Planet: ", "Ammonia cloud jovian"},
                                        {"Mass: ", "2.5 times Jupiter"},
                                        {"Orbital Radius: ", "1.50 AU"},
                                        {"Observing Distance: ", "2.00 AU"},
                                        {"Orbital Period: ", "1.1 years"}}));
  EXPECT_EQ(PlanetValue(kSuperEarth, "Mass: "), "10.0 times Earth") << "0.0314 Jupiter masses";
  // Days below a year, with no hours tier; years from 365 days.
  struct Period {
    float days;
    const char* value;
  };
  for (const Period& c : {Period{365, "1.0 years"}, Period{364.9f, "364.9 days"}, Period{0.5f, "0.5 days"},
                          Period{400000, "1,095.9 years"}}) {
    PlanetCatalog.period[kGiant] = c.days;
    EXPECT_EQ(PlanetValue(kGiant, "Orbital Period: "), c.value) << c.days;
  }
  PlanetCatalog.period[kGiant] = 400;
  ScientificDataShown = 1;
  RaDecShown = 1;
  // No rotation or coordinates outside the Solar System.
  EXPECT_EQ(PlanetPanel(kGiant), (Lines{{"Name: ", "Host c "},
                                        {"Planet: ", "Ammonia cloud jovian"},
                                        {"Mass: ", "2.50 times Jupiter"},
                                        {"Orbital Radius: ", "1.250 AU"},
                                        {"Observing Distance: ", "2.000 AU"},
                                        {"Orbital Period: ", "1.10 years"},
                                        {"Orbit Eccentricity: ", "0.012"}}));
  EXPECT_EQ(PlanetPanel(kDisc), (Lines{{"Name: ", "Host disc "},
                                       {"Planet: ", "Protoplanetary disk"},
                                       {"Orbital Radius: ", "1.500 AU"},
                                       {"Observing Distance: ", "2.000 AU"}}));
  // A body's distance has no light-year tier.
  ScientificDataShown = 0;
  struct Case {
    double au;
    const char* value;
  };
  for (const Case& c : {Case{31620, "31,620.00 AU"}, Case{100000, "100,000.00 AU"}}) {
    PlanetDistanceSq[kGiant] = std::pow(c.au * SceneScale, 2);
    EXPECT_EQ(PlanetValue(kGiant, "Observing Distance: "), c.value) << c.au;
  }
  EnteredSystemStar = 0;
  EXPECT_EQ(PlanetValue(kGiant, "Observing Distance: "), "500.00 ly") << "out of view, its star's distance";
}

TEST_F(BodyPanelsTest, BodiesOrbitingAStellarRow) {
  EXPECT_EQ(MoonPanel(kBrownDwarf), (Lines{{"Name: ", "Host Ac "},
                                           {"Planet: ", "Brown dwarf"},
                                           {"Mass: ", "52.38 times Jupiter"},
                                           {"Orbital Radius: ", "0.20 AU"},
                                           {"Observing Distance: ", "44,879,361.2 km"},
                                           {"Orbital Period: ", "1.5 days"}}));
  EXPECT_EQ(MoonValue(kMoonGiant, "Mass: "), "2.5 times Jupiter");
  struct Period {
    float days;
    const char* value;
  };
  for (const Period& c : {Period{0.5f, "12.0 hours"}, Period{1.0f, "24.0 hours"}, Period{400, "1.1 years"}}) {
    MoonCatalog.period[kMoonGiant] = c.days;
    EXPECT_EQ(MoonValue(kMoonGiant, "Orbital Period: "), c.value) << c.days;
  }
  ScientificDataShown = 1;
  RaDecShown = 1;
  EnteredSystemStar = 0;
  const Lines lines = MoonPanel(kMoonGiant);
  EXPECT_EQ(lines.back(), (std::pair<std::string, std::string>{"Orbit Eccentricity: ", "<0.001"}))
      << "no magnitude in the panel, no coordinates";
}

TEST_F(BodyPanelsTest, TheGalacticCentresStarsAreMadeUp) {
  EnteredSystemStar = kGalacticCentre;
  for (int r : {int(kCompanion), int(kOwnStar), int(kCentre)}) PlanetHostStar[r] = kGalacticCentre;
  const Lines madeUp{{"Fictitious star", ""}, {"-No data available-", ""}};
  EXPECT_EQ(PlanetPanel(kCompanion), madeUp);
  // The panel describes its own star and centre of mass; the data label does not.
  EXPECT_EQ(PlanetPanel(kOwnStar)[1].first, "Constellation: ");
  EXPECT_EQ(PlanetPanel(kCentre)[1].first, "Singularity: ");
  Screen();
  SelectedObject.kind = kTargetPlanet;
  for (int r : {int(kCompanion), int(kOwnStar), int(kCentre)}) {
    LabelQueues.planetDataRow = r;
    DrawPlanetDataLabel();
    EXPECT_EQ(BufferLines(), madeUp) << r;
  }
  Language(1);
  EXPECT_EQ(PlanetPanel(kCompanion), (Lines{{"Estrella ficticia", ""}, {"-No hay datos disponibles-", ""}}));
}

TEST_F(BodyPanelsTest, NamesOnlyAndTheCentreOfMassSaysSo) {
  Screen();
  DataLabelMode = 1;
  struct Case {
    void (*draw)(int, int, int, int, int);
    int row;
    std::vector<std::string_view> texts;
  };
  for (const Case& c : {Case{DrawPlanetInfoPanel, kCentre, {"Host AB ", "Host AB ", "(Center of mass)", "(Center of mass)"}},
                        Case{DrawPlanetInfoPanel, kCompanion, {"Host B (HD 1 B)", "Host B (HD 1 B)"}},
                        Case{DrawMoonInfoPanel, kMoonCompanion, {"Host Ab (HD 1 Ab)", "Host Ab (HD 1 Ab)"}}}) {
    plat::immediate::Clear();
    PanelLineCount = 7;
    Panel(c.draw, c.row);
    const std::vector<testing_support::DrawnText> d = testing_support::DrawnTexts(c.texts);
    ASSERT_EQ(d.size(), c.texts.size()) << c.row;
    EXPECT_EQ(plat::immediate::Draws().size(), c.texts.size()) << "nothing else";
    for (size_t i = 1; i < d.size(); i += 2) {
      EXPECT_LE(std::abs((d[i].x + d[i].EndOf(c.texts[i])) / 2 - 500), 1) << c.texts[i] << ": centred";
      EXPECT_EQ(d[i].y, 300 + 14 * int(1 + i / 2)) << c.texts[i];
    }
    EXPECT_EQ(PanelLineCount, 0) << "the panel was started, no line built";
  }
}

// Each mended line of the body panels, as a case.
TEST_F(BodyPanelsTest, MendedLines) {
  struct Case {
    const char* what;
    std::function<void()> set;
    bool moon;
    int row;
    const char* label;
    const char* value;  // "(no line)" when it is left out
  };
  const std::vector<Case> cases{
      {"a kind past the class table", [] { PlanetCatalog.kind[kGiant] = 23; }, false, kGiant, "Planet: ", "?"},
      {"a negative kind", [] { PlanetCatalog.kind[kGiant] = -2; }, false, kGiant, "Planet: ", "?"},
      {"a moon kind past the class table", [] { MoonCatalog.kind[kMoonGiant] = 30; }, true, kMoonGiant, "Planet: ",
       "?"},
      {"no rate: another system's planet while the Sun's is entered",
       [] { ScientificDataShown = 1, EnteredSystemStar = 0; }, false, kGiant, "Rotation Period: ", "(no line)"},
      {"a moon row past the Solar System's: its loader's class", [] {}, true, kStrayMoon, "Moon: ", "Extrasolar"},
      {"a moon row past the Solar System's: its loader's size", [] {}, true, kStrayMoon, "Radius: ", "50.0 km"},
      {"no rate: a moon row past the Solar System's",
       [] { ScientificDataShown = 1, EnteredSystemStar = 0, MoonCatalog.planetRow[kStrayMoon] = 124; }, true,
       kStrayMoon, "Rotation Period: ", "(no line)"},
      {"the Solar System's form by the row's star, not the target's",
       [] {
         SelectedObject.hostStar = kHost;
         PlanetHostStar[123] = 0;
         PlanetCatalog.kind[123] = 17;
       },
       false, 123, "Radius: ", "6,378 km"},
      {"another system's form for its row while the Sun's planet is the target",
       [] { SelectedObject.hostStar = 0; }, false, kGiant, "Mass: ", "2.5 times Jupiter"},
      {"the km distance from the centre", [] { ArrivalDistance = 5, PlanetDistanceSq[kGiant] = 9; }, false, kGiant,
       "Observing Distance: ", "44,879,361.2 km"},
      {"the Sun's bodies at the orbit scale before the camera first entered its system",
       [] {
         SceneScale = 1, OrbitScale = 4000, EnteredSystemStar = 0, PlanetHostStar[kGiant] = 0;
         PlanetDistanceSq[kGiant] = std::pow(5.2 * 4000, 2);
       },
       false, kGiant, "Observing Distance: ", "5.20 AU"},
      {"no magnitude computed",
       [] {
         ScientificDataShown = 1;
         PlanetApparentMagnitude[kCompanion] = 99;
       },
       false, kCompanion, "Visual Magnitude: ", "?"},
      {"the own star's eclipsing code under an eclipsing binary",
       [] { PlanetCatalog.detectionType[kOwnStar] = 6; }, false, kOwnStar, "Binary Type: ", ""},
      {"a binary code past the table", [] { PlanetCatalog.detectionType[kCompanion] = 7; }, false, kCompanion,
       "Binary Type: ", ""},
  };
  for (const Case& c : cases) {
    Scene();
    c.set();
    EXPECT_EQ(c.moon ? MoonValue(c.row, c.label) : PlanetValue(c.row, c.label), c.value) << c.what;
  }
}

TEST_F(BodyPanelsTest, RowsOutsideTheirTablesDrawNothing) {
  Screen();
  struct Case {
    const char* what;
    std::function<void()> set;
    bool moon;
    int row;
  };
  const std::vector<Case> cases{
      {"a planet row below the table", [] {}, false, -1},
      {"a planet row past the table", [] {}, false, kPlanetRows},
      {"a host star below the table", [] { PlanetHostStar[kGiant] = -1; }, false, kGiant},
      {"a host star past the table", [] { PlanetHostStar[kGiant] = kStarCount; }, false, kGiant},
      {"a moon row past the table", [] {}, true, kMoonRows},
      {"a host planet past the table", [] { MoonCatalog.planetRow[kBrownDwarf] = kPlanetRows; }, true, kBrownDwarf},
      {"a host planet's star past the table", [] { PlanetHostStar[kCentre] = kStarCount + 5; }, true, kBrownDwarf},
  };
  for (const Case& c : cases) {
    Scene();
    c.set();
    for (int label = 0; label < 2; ++label) {
      plat::immediate::Clear();
      PanelLineCount = 7;
      if (label) {
        (c.moon ? LabelQueues.moonDataRow : LabelQueues.planetDataRow) = c.row;
        (c.moon ? DrawMoonDataLabel : DrawPlanetDataLabel)();
      } else {
        Panel(c.moon ? DrawMoonInfoPanel : DrawPlanetInfoPanel, c.row);
      }
      EXPECT_EQ(PanelLineCount, 7) << c.what << (label ? ", data label" : ", panel");
      EXPECT_TRUE(plat::immediate::Draws().empty()) << c.what;
    }
  }
}

TEST_F(BodyPanelsTest, TheDataLabelsStandAtTheirBodyWhileTheCameraTurnsAndAtTheCentreOnceItFaces) {
  Screen();
  LabelAlpha = 200;
  PanelDim = 20;
  CameraMode = 2;
  PlanetPosX[kGiant] = 2, PlanetPosY[kGiant] = 1, PlanetPosZ[kGiant] = 30;
  MoonPosX[kMoonGiant] = -3, MoonPosY[kMoonGiant] = -1, MoonPosZ[kMoonGiant] = 40;
  struct Case {
    int kind, row;
    double x, y, z;
  };
  for (const Case& c : {Case{kTargetPlanet, kGiant, 2, 1, 30}, Case{kTargetMoon, kMoonGiant, -3, -1, 40}}) {
    int px = 0, py = 0;
    ProjectBodyToScreen(c.x, c.y, c.z, px, py);
    ASSERT_GT(px, 200);
    ASSERT_LT(py, 600);
    SelectedObject.kind = c.kind;
    LabelQueues.planetDataRow = kGiant;
    LabelQueues.moonDataRow = kMoonGiant;
    for (int faced = 0; faced < 2; ++faced) {
      TravelActive = int16_t(!faced);
      (c.kind == kTargetPlanet ? LabelQueues.planetData : LabelQueues.moonData) = 1;
      plat::immediate::Clear();
      ItemCursor = -1;
      DrawQueuedLabels();
      EXPECT_EQ(c.kind == kTargetPlanet ? LabelQueues.planetData : LabelQueues.moonData, 0) << "the flag is cleared";
      EXPECT_EQ(ItemCursor, c.row);
      EXPECT_EQ(ProjectedX, faced ? 512 : px) << c.row;
      EXPECT_EQ(ProjectedY, faced ? 384 : py) << c.row;
      const std::vector<testing_support::DrawnText> d = testing_support::DrawnTexts({"Name: ", "Name: "});
      ASSERT_EQ(d.size(), 2u);
      EXPECT_EQ(d[1].y, ProjectedY) << "the first line's top at the anchor";
      EXPECT_EQ(d[1].x, ProjectedX - PanelWidth);
      EXPECT_EQ(d[1].colour, 0xB46464FFu) << "the data colour at the label alpha less the dialogs' dimming";
      EXPECT_EQ(d[0].colour, 0xB4000000u);
      // The data label adds the magnitude seen from the camera.
      ScientificDataShown = 1;
      plat::immediate::Clear();
      (c.kind == kTargetPlanet ? LabelQueues.planetData : LabelQueues.moonData) = 1;
      DrawQueuedLabels();
      EXPECT_EQ(std::string(PanelLabels[PanelLineCount - 1]) + PanelValues[PanelLineCount - 1],
                c.kind == kTargetPlanet ? "Visual Magnitude: 3.200" : "Visual Magnitude: 8.500");
      ScientificDataShown = 0;
    }
  }
}
