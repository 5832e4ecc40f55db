// The cockpit parts each ship view hides, the near-light-speed and entry flames and their
// strength against the nearest body, and the selection made the ship's target.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kGauge0 = ShipGaugeObjects.Number(0);
int Gauge(int i) { return kGauge0 + i; }
int Speed(int i) { return ShipSpeedObjects.Number(i); }
constexpr int kEarthRow = 123;

class ShipSpeedEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::MakeObjectBox(ShipObject, 1, 1, 1);
    for (int i = 0; i <= 21; ++i) eng::MakeObjectBox(Gauge(i), 1, 1, 1);
    for (int i = 0; i <= 6; ++i) eng::MakeObjectBox(Speed(i), 1, 1, 1);
    plat::CreateImage(BluePointImage, 4, 4);
    eng::Sprite(HudPanelSprite, 0, 0, BluePointImage);
    SceneScale = 1;
    EnteredSystemStar = 0;
    SpaceshipOptions.speedOfLightEffect = 1;
    SpaceshipOptions.atmosphericEffect = 1;
  }
  void TearDown() override { plat::Shutdown(); }
  static bool Shown(int n) { return eng::ObjectVisible(n) != 0; }
  // The Earth as the nearest body, radius R, its atmosphere object A.
  static void NearEarth(float r, float a, int kind, double altitude) {
    NearestObject.kind = kTargetPlanet;
    NearestObject.index = kEarthRow;
    BodyObjectRadius[kEarthRow] = r;
    AtmosphereShellRadius[kEarthRow] = a;
    PlanetCatalog.kind[kEarthRow] = kind;
    PlanetCatalog.colourR[kEarthRow] = 10, PlanetCatalog.colourG[kEarthRow] = 20, PlanetCatalog.colourB[kEarthRow] = 30;
    ShipSurfaceDistance = altitude;
  }
};

TEST_F(ShipSpeedEffectsTest, EachViewHidesTheInstrumentsItMustNotShow) {
  struct Case {
    int view;
    int system;
    bool outsideHud;
    float shipPixels;
    bool instruments, sprite, nearest, earth;
  };
  const Case cases[] = {
      {0, 0, false, 0, true, true, false, false},   // pilot: the vectors go
      {1, 0, false, 0, false, false, false, false}, // navigator in a system
      {1, -1, false, 0, false, false, true, false}, // navigator between the stars keeps its nearest vector
      {2, 0, false, 0, false, false, true, true},   // scientist: bars gone, vectors kept
      {4, 0, false, 0, false, false, false, false}, // hull camera
      {4, 0, true, 150, true, false, true, true},   // gauges by the ship: only the panel sprite goes
      {4, 0, true, 100, false, false, false, false},  // a ship of 100 px is not over 100
  };
  for (const Case& c : cases) {
    for (int i = 0; i <= 21; ++i) eng::ShowObject(Gauge(i));
    eng::ShowSprite(HudPanelSprite);
    ShipCameraView = c.view;
    EnteredSystemStar = c.system;
    SpaceshipOptions.showHudFromOutside = c.outsideHud;
    ShipApparentSize = c.shipPixels;
    HideCockpitParts();
    const std::string at = "view " + std::to_string(c.view) + " system " + std::to_string(c.system);
    for (int i = 2; i <= 17; ++i) EXPECT_EQ(Shown(Gauge(i)), c.instruments) << at << " part " << i;
    EXPECT_EQ(eng::SpriteVisible(HudPanelSprite) != 0, c.sprite) << at;
    EXPECT_EQ(Shown(Gauge(18)), c.nearest) << at;
    EXPECT_EQ(Shown(Gauge(19)), c.earth) << at;
    EXPECT_TRUE(Shown(Gauge(0)) && Shown(Gauge(1))) << at << ": cones untouched on a large screen";
  }
}

TEST_F(ShipSpeedEffectsTest, OnASmallScreenTheScientistsSeatHidesTheConesWhileAsked) {
  struct Case {
    float inset;
    int width, view;
    uint8_t hiddenAsked;
    bool cones;
  };
  const Case cases[] = {{0.05f, 1024, 2, 1, false}, {0.05f, 1024, 2, 0, true}, {0.05f, 1024, 0, 1, true},
                        {0.05f, 1280, 2, 1, true},  {0, 1024, 2, 1, true}};
  for (const Case& c : cases) {
    for (int n : {Gauge(0), Gauge(1)}) c.cones ? eng::HideObject(n) : eng::ShowObject(n);
    CockpitGaugeInset = c.inset;
    ViewWidth = c.width;
    ShipCameraView = c.view;
    SmallScreenConesHidden = c.hiddenAsked;
    HideCockpitParts();
    // A large screen leaves them as they were (the opposite of the expected state).
    const bool small = c.inset > 0 && c.width < 1280;
    const bool expected = small ? c.cones : !c.cones;
    EXPECT_EQ(Shown(Gauge(0)), expected) << c.width << " view " << c.view;
    EXPECT_EQ(Shown(Gauge(1)), expected) << c.width << " view " << c.view;
  }
}

TEST_F(ShipSpeedEffectsTest, TheLightSpeedObjectsShowOnlyAboveAHundredThousandKmS) {
  SpaceshipOptions.atmosphericEffect = 0;
  struct Case {
    double speed;
    uint8_t option, freeView;
    bool shown;
  };
  const Case cases[] = {{100000, 1, 0, false}, {100000.01, 1, 0, true}, {200000, 0, 0, false}, {200000, 1, 1, false}};
  for (const Case& c : cases) {
    ShipSpeed = c.speed;
    SpaceshipOptions.speedOfLightEffect = c.option;
    ShipFreeView = c.freeView;
    SpeedOfLightEffectShown = c.shown;  // the ship lighting ran the effect in this frame
    UpdateShipSpeedEffects();
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(Shown(Speed(i)), c.shown) << c.speed << " object " << i;
    EXPECT_FALSE(Shown(Speed(5)) || Shown(Speed(6))) << "no entry flames";
  }
}

TEST_F(ShipSpeedEffectsTest, EntryStrengthGrowsInsideTheShellAndVanishesAtItsEdge) {
  SceneScale = 149597870.691;  // a scene unit is a kilometre
  ShipSpeed = 1000;
  const float r = 20.0f;
  auto w = [](double altitude) { return 1000.0 / 2 / (altitude + 1); };
  // 1 % up inside a shell 3 % thick: W x 0.02 R, with the body's colour.
  NearEarth(r, 1.03f * r, 15, 0.01 * r);
  std::memset(EntryFlameColour, 0, sizeof EntryFlameColour);
  UpdateShipSpeedEffects();
  EXPECT_NEAR(AtmosphericEntryStrength, w(0.01 * r) * 0.02 * r, 1e-3);
  EXPECT_EQ(EntryFlameColour[0], 10);
  EXPECT_EQ(EntryFlameColour[2], 30);
  EXPECT_TRUE(Shown(Speed(3)) && Shown(Speed(4))) << "the shells burn";

  // At the shell's outer edge: 0 for a kind without a ground band, and the flames hidden.
  const double edge = double(1.03f * r) - r;
  NearEarth(r, 1.03f * r, 15, edge);
  UpdateShipSpeedEffects();
  EXPECT_EQ(AtmosphericEntryStrength, 0);
  EXPECT_FALSE(Shown(Speed(3)) || Shown(Speed(4)) || Shown(Speed(5)) || Shown(Speed(6)));
  // A rocky body there is still inside its surface band: W x (0.05 R - D).
  NearEarth(r, 1.03f * r, 1, edge);
  UpdateShipSpeedEffects();
  EXPECT_NEAR(AtmosphericEntryStrength, w(edge) * (double(1.05f) * r - r - edge), 1e-3);
}

TEST_F(ShipSpeedEffectsTest, EntryStrengthByKindOfBody) {
  ShipSpeed = 1000;
  struct Case {
    int nearestKind, bodyKind;
    float shell;       // atmosphere radius over the body's
    double altitude;   // over the radius
    bool flames;
  };
  const Case cases[] = {
      {kTargetPlanet, 9, 1.0f, 0.001, false},   // a disc without a shell never burns
      {kTargetPlanet, 17, 1.0f, 0.001, false},  // nor a belt
      {kTargetPlanet, 1, 1.0f, 0.01, true},     // a rocky body's surface band
      {kTargetPlanet, 1, 1.0f, 0.06, false},    // above it
      {kTargetMoon, 0, 1.0f, 0.001, false},     // a moon of kind 0
      {kTargetMoon, 2, 1.0f, 0.01, true},
      {kTargetNebula, 0, 1.0f, 0.0, false},     // no body: the strength is kept (0 here)
      {kTargetPlanet + 10, 1, 1.0f, 0.0, false},  // a kind outside the catalogues
  };
  const float r = 3.0f;
  SceneScale = 149597870.691;
  for (const Case& c : cases) {
    AtmosphericEntryStrength = 0;
    NearEarth(r, c.shell * r, c.bodyKind, c.altitude * r);
    NearestObject.kind = c.nearestKind;
    if (c.nearestKind == kTargetMoon) {
      NearestObject.index = 5;
      MoonObjectRadius[5] = r;
      MoonShellRadius[5] = c.shell * r;
      MoonCatalog.kind[5] = c.bodyKind;
    }
    UpdateShipSpeedEffects();
    EXPECT_EQ(AtmosphericEntryStrength > 0.01f, c.flames) << c.nearestKind << " kind " << c.bodyKind;
    EXPECT_EQ(Shown(Speed(3)), c.flames) << c.nearestKind << " kind " << c.bodyKind;
  }

  // A kind without a rule keeps the last strength; a row outside its table too.
  AtmosphericEntryStrength = 0.5f;
  NearestObject.kind = kTargetGalaxy;
  UpdateShipSpeedEffects();
  EXPECT_EQ(AtmosphericEntryStrength, 0.5f);
  NearestObject.kind = kTargetPlanet;
  NearestObject.index = kPlanetRows;
  UpdateShipSpeedEffects();
  EXPECT_EQ(AtmosphericEntryStrength, 0.5f);
  // Outside every system nothing is worked out and the flames go.
  EnteredSystemStar = -1;
  UpdateShipSpeedEffects();
  EXPECT_EQ(AtmosphericEntryStrength, 0.5f);
  EXPECT_FALSE(Shown(Speed(3)));
}

TEST_F(ShipSpeedEffectsTest, AStrengthOfExactly001HidesTheFlames) {
  // A star of the entered system: W x band x (1 + radius / 100) x glow x 10, solved for 0.01.
  const int s = 7;
  EnteredSystemStar = s;
  NearestObject.kind = kTargetStar;
  NearestObject.index = s;
  StarObjectRadius[s] = 4;
  StarCatalog.radius[s] = 0;
  StarLightFactor[s] = 0.1f;  // x 10 = 1
  ShipSurfaceDistance = 0;
  const double band = double(1.05f) * 4 - 4;
  ShipSpeed = 2 * 0.01 / band;  // W = S / 2 at the surface
  UpdateShipSpeedEffects();
  EXPECT_FLOAT_EQ(AtmosphericEntryStrength, 0.01f);
  EXPECT_FALSE(Shown(Speed(3))) << "0.01 is not above 0.01";
  ShipSpeed *= 1.01;
  UpdateShipSpeedEffects();
  EXPECT_TRUE(Shown(Speed(3)));
  // A star that stands for a body of a laid-out system gives none.
  StarPlanetRow[s] = 3;
  UpdateShipSpeedEffects();
  EXPECT_EQ(AtmosphericEntryStrength, 0);
}

// ---- The selection as the ship's target ----

TEST_F(ShipSpeedEffectsTest, TheSelectionBecomesTheShipsTargetAndTheCameraFree) {
  const int host = 42;
  StarCatalog.firstPlanet[host] = 300;
  StarCatalog.planetCount[host] = 5;
  PlanetCatalog.firstMoon[302] = 40;
  PlanetCatalog.moonCount[302] = 3;
  struct Case {
    int kind, index, entered, planet, moon;
    int wantKind, wantIndex;
  };
  const Case cases[] = {
      {kTargetStar, 17, host, 0, 0, kTargetStar, 17},
      {kTargetNebula, 3, host, 0, 0, kTargetNebula, 3},
      {kTargetCluster, 4, host, 0, 0, kTargetCluster, 4},
      {kTargetGalaxy, 5, host, 0, 0, kTargetGalaxy, 5},
      {kTargetPlanet, 0, host, 3, 0, kTargetPlanet, 302},   // ordinal 3: the first row + 2
      {kTargetMoon, 0, host, 3, 2, kTargetMoon, 41},        // the host's first moon + 1
      {kTargetPlanet, 0, kGalacticCentre, 1, 0, kTargetPlanet, 723},
      {kTargetPlanet, 0, -1, 9, 0, kTargetStar, host},      // a row outside the host's table
      {kTargetMoon, 0, host, 3, 7, kTargetStar, host},
  };
  for (const Case& c : cases) {
    SelectedObject = {c.index, c.kind, host, c.planet, c.moon};
    EnteredSystemStar = c.entered;
    CameraMode = 2;
    CameraMoved = 1;
    ShipTargetIndex = ShipTargetKind = -5;
    SetShipTargetToSelection();
    EXPECT_EQ(ShipTargetKind, c.wantKind) << c.kind << " " << c.planet << " " << c.moon;
    EXPECT_EQ(ShipTargetIndex, c.wantIndex) << c.kind << " " << c.planet << " " << c.moon;
    EXPECT_EQ(CameraMode, 0);
    EXPECT_EQ(CameraMoved, 0);
  }
  // A kind outside the catalogues keeps the index.
  SelectedObject = {9, 8, host, 0, 0};
  ShipTargetIndex = 11;
  SetShipTargetToSelection();
  EXPECT_EQ(ShipTargetIndex, 11);
  EXPECT_EQ(ShipTargetKind, 8);
}

TEST_F(ShipSpeedEffectsTest, TheTargetsRecordFollowsTheNewTarget) {
  // A star of the catalogue: its name lands in the ship's target record.
  const int s = 17;
  std::snprintf(StarNameMain[s], sizeof StarNameMain[s], "%s", "Testar");
  SelectedObject = {s, kTargetStar, s, 0, 0};
  EnteredSystemStar = -1;
  ShipTarget.name[0] = 0;
  SetShipTargetToSelection();
  EXPECT_NE(std::strstr(ShipTarget.name, "Testar"), nullptr) << ShipTarget.name;
}

}  // namespace
