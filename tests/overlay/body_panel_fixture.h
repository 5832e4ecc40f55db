// A multiple star's system for the body panel tests: star 40 (an eclipsing, rapidly turning
// variable) with a companion star, its own star and its centre of mass in the planet table, and
// under the centre of mass a companion, the own star, a brown dwarf and a giant planet in the
// moon table; the class texts in English.
#pragma once
#include <cmath>
#include <string>

#include "catalogue/state.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/panel_fixture.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "stars/state.h"

namespace testing_support {

class BodyPanelTest : public PanelTest {
 protected:
  static constexpr int kHost = 40;
  static constexpr int kCompanion = 600, kOwnStar = 601, kCentre = 602;
  static constexpr int kMoonCompanion = 300, kMoonOwnStar = 301, kBrownDwarf = 302, kMoonGiant = 303;
  static constexpr double kAuPerLy = 63240;

  void SetUp() override {
    PanelTest::SetUp();
    FillSolarBodyNames();
    Scene();
  }
  // The scene and the rows, set again by a table's cases.
  virtual void Scene() {
    SceneScale = 10;
    EnteredSystemStar = kHost;
    ScientificDataShown = RaDecShown = 0;
    OrbitSizeMode = 0;
    ArrivalDistance = 0;
    SelectedObject = {};
    Host();
    PlanetRow(kCompanion, 50, "Host B ", "(HD 1 B)");
    PlanetRow(kOwnStar, 100, "Host A ", "(HD 1 A)");
    PlanetRow(kCentre, 0, "Host AB ", "");
    PlanetCatalog.moonCount[kCentre] = 4;
    PlanetCatalog.firstMoon[kCentre] = kMoonCompanion;
    MoonRow(kMoonCompanion, 50, "Host Ab ", "(HD 1 Ab)");
    MoonRow(kMoonOwnStar, 100, "Host Aa ", "");
    MoonRow(kBrownDwarf, 3, "Host Ac ", "");
    MoonRow(kMoonGiant, 5, "Host Ad ", "");
  }

  static void Host() {
    const int s = kHost;
    Put(StarCatalog.constellation[s], "Orion");
    Put(StarCatalog.spectralType[s], "B8V");
    Put(StarCatalog.starClass[s], "B8 V");
    Put(StarCatalog.scientificType[s], "Algol type");
    StarCatalog.distance[s] = 500;
    StarCatalog.variableType[s] = 2;
    StarCatalog.oblateness[s] = 80;
    StarCatalog.variableFactor[s] = -1.27f;
    StarCatalog.variablePeriod[s] = 2.867f;
    StarDistanceSq[s] = std::pow(500 * kAuPerLy * SceneScale, 2);
    OrdinaryBodyCount[s] = 3;
  }
  // A stellar row 2 AU from the camera, 1.5 AU (catalogue) and 1.25 AU (now) from its star.
  static void PlanetRow(int r, int kind, const char* base, const char* note) {
    PlanetColumns& p = PlanetCatalog;
    PlanetHostStar[r] = kHost;
    p.kind[r] = kind;
    Put(p.name[r], (std::string(base) + note).c_str());
    Put(p.shortName[r], base);
    Put(p.nameSuffix[r], note);
    Put(p.spectralLetter[r], "K");
    Put(p.className[r], "K2 V");
    p.detectionType[r] = 3;
    p.radius[r] = 0.85f;
    p.mass[r] = 0.7f;
    p.orbitRadius[r] = 1.5f;
    p.period[r] = 400000;
    p.eccentricity[r] = 0.0123f;
    p.visualMagnitude[r] = 6.5f;
    PlanetApparentMagnitude[r] = 3.2f;
    p.radiusUnknown[r] = 0;
    PlanetWhiteDwarfBody[r] = 0;
    PlanetStellarBodyOrdinal[r] = 2;
    PlanetDistanceSq[r] = std::pow(2 * SceneScale, 2);
    StarDistanceOfBody[r] = 1.25 * SceneScale;
  }
  // The same under the centre of mass, 0.2 AU (catalogue) from it.
  static void MoonRow(int m, int kind, const char* base, const char* note) {
    MoonColumns& c = MoonCatalog;
    c.planetRow[m] = kCentre;
    c.kind[m] = kind;
    Put(c.name[m], (std::string(base) + note).c_str());
    Put(c.shortName[m], base);
    Put(c.nameSuffix[m], note);
    Put(c.spectralLetter[m], "M");
    Put(c.className[m], "M4 V");
    c.detectionType[m] = 1;
    c.radius[m] = 0.3f;
    c.mass[m] = 0.25f;
    c.orbitRadius[m] = 0.2f;
    c.period[m] = 1.5f;
    c.eccentricity[m] = 0.0004f;
    c.visualMagnitude[m] = 11.25f;
    MoonApparentMagnitude[m] = 8.5f;
    c.radiusUnknown[m] = 0;
    c.closeKind[m] = 0;
    MoonWhiteDwarfBody[m] = 0;
    MoonStellarBodyOrdinal[m] = 3;
    MoonDistanceSq[m] = std::pow(0.3 * SceneScale, 2);
    MoonDistanceOfBody[m] = 0.2 * SceneScale;
  }

  static PanelLines PlanetPanel(int r) { return Panel(DrawPlanetInfoPanel, r); }
  static PanelLines MoonPanel(int m) { return Panel(DrawMoonInfoPanel, m); }
  static std::string PlanetValue(int r, const std::string& label) { return Value(DrawPlanetInfoPanel, r, label); }
  static std::string MoonValue(int m, const std::string& label) { return Value(DrawMoonInfoPanel, m, label); }
};

}  // namespace testing_support
