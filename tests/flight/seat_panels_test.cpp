// The navigator's and the scientific officer's panels: the mission time and distance texts,
// the layouts, what each draw leaves behind (vectors, label settings, the panels' one-shot
// shifts, the display centres) and the navigator's blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/seat_panels.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/panel_fixture.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// Objects 18 and 19 of the gauge run are the two direction vectors. The tests read their
// visibility and yaw back from the engine to tell what a draw did.
constexpr int kNearestVector = ShipGaugeObjects.Number(18), kEarthVector = ShipGaugeObjects.Number(19);
constexpr int kMarkerA = ShipGaugeObjects.Number(20), kMarkerB = ShipGaugeObjects.Number(21);
constexpr double kAu = 149597870.691;

// Puts the shared panel state at known values before each test: a 1280 x 720 view, a scene scale
// of 1 and the sizes K = 48 (GuiButtonSize) and L = 12 (HudLineHeight), on which the expected
// anchors rest. A test that changes the view must set the centre as well, because width, height
// and centre are separate globals.
class SeatPanelsTest : public testing_support::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    eng::MakeObjectBox(ShipObject, 1, 1, 1);
    // Numbers 0 to 21 take in both vectors, so showing, hiding or turning them acts on objects
    // that exist.
    for (int i = 0; i <= 21; ++i) eng::MakeObjectBox(ShipGaugeObjects.Number(i), 1, 1, 1);
    // Both vectors start hidden, so a test that finds one visible knows that the test itself or a
    // draw has shown it.
    for (int n : {kNearestVector, kEarthVector}) eng::HideObject(n);
    ScreenFonts[12].height = -12;
    // The sizes of the 1280 width class.
    GuiButtonSize = 48;
    HudLineHeight = 12;
    HudLineHeightTight = 12;
    SpaceshipModeActive = 1;
    ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
    SceneScale = 1;
  }
  static bool Shown(int n) { return eng::ObjectVisible(n) != 0; }
};

// The fields are cut towards zero and each keeps its own sign: -1.5 days gives year 0, day -1 and
// hour -12, with no borrowing from the next larger field. 731.75 is 2 x 365 + 1.75, hence year 2,
// day 1, 18 hours. NAN has to give zeros, since converting it to an integer is undefined in C++.
TEST_F(SeatPanelsTest, MissionTimeFieldsCountYearsOf365Days) {
  const std::pair<double, const char*> cases[] = {
      {400.5, "0001:035:12:00:00"}, {365, "0001:000:00:00:00"},  {0, "0000:000:00:00:00"},
      {-1.5, "0000:-01:-12:00:00"}, {NAN, "0000:000:00:00:00"}, {731.75, "0002:001:18:00:00"}};
  for (const auto& [days, text] : cases) EXPECT_EQ(MissionTimeText(days), text) << days;
}

// The argument is in scene units, so each case multiplies its AU by the scale of 4 and the
// function must divide it out again. 0.3 AU is 0.3 x 149597870.691 = 44,879,361.21 km, and 40000
// AU is about 0.63 light years. The decimals argument shows in the km rows; the AU row has two
// decimals although it passes 0.
TEST_F(SeatPanelsTest, DistancesTakeKmAuOrLightYearsByTier) {
  SceneScale = 4;  // the tiers scale with it
  struct Case {
    double au;
    int kmDecimals;
    const char* english;
    const char* spanish;
  };
  const Case cases[] = {{0.3, 0, " 44,879,361 km", " 44.879.361 km"},
                        {0.3, 2, " 44,879,361.21 km", " 44.879.361,21 km"},
                        {1000, 0, " 1,000.00 AU", " 1.000,00 UA"},
                        {40000, 0, " 0.63 ly", " 0,63 a.l."}};
  for (const Case& c : cases) EXPECT_EQ(SeatDistanceText(c.au * 4, c.kmDecimals), c.english) << c.au;
  // The hook gives the decimal separator first, then the thousands separator. It has to be in
  // place before ReadLocaleFormat runs, and Language then switches the unit names to UA and a.l.
  plat::hooks::numberSeparators = [] { return plat::hooks::NumberSeparators{",", "."}; };
  ReadLocaleFormat();
  Language(1);
  for (const Case& c : cases) EXPECT_EQ(SeatDistanceText(c.au * 4, c.kmDecimals), c.spanish) << c.au;
  EXPECT_EQ(SeatDistanceText(NAN, 0), "");
}

// The tables hold squared distances, so 0.3 and 40000 are stored as squares and the text needs the
// root. Both another system (5) and no system at all (-1) must switch from planet row 123 to star
// 0.
TEST_F(SeatPanelsTest, TheEarthsDistanceIsTheSunsInLightYearsOutsideTheSolarSystem) {
  PlanetDistanceSq[123] = 0.3 * 0.3;
  StarDistanceSq[0] = 40000.0 * 40000.0;
  EnteredSystemStar = 0;
  EXPECT_EQ(EarthDistanceText(), " 44,879,361 km");
  for (int elsewhere : {5, -1}) {
    EnteredSystemStar = elsewhere;
    EXPECT_EQ(EarthDistanceText(), " 0.63 ly") << elsewhere;
  }
}

// The two anchors mirror each other across the view's width and share one y. With no inset, x is 4
// x 48 = 192 and y is 720 - 96 - 216 = 408. With an inset of 0.05 at height 720, y would be 720 -
// 168 - 216 = 336, above the centre, so it is held at 360. In the 150 wide view the target's x is
// 150 - 192 = -42, which marks the panel stale.
TEST_F(SeatPanelsTest, TheTargetPanelsAnchorsByInsetAndTheirStaleness) {
  struct Case {
    float inset;
    int width, height;
    int nearX, targetX, y;
    bool stale;
  };
  const Case cases[] = {
      {0, 1280, 720, 192, 1088, 720 - 96 - 216, false},      // 4K in, H - 2K - 18L
      {0.05f, 1280, 1024, 48, 1232, 1024 - 168 - 216, false},  // K in, H - 3.5K - 18L
      {0.05f, 1280, 720, 48, 1232, 360, false},                // above the centre: on the centre line
      {0.05f, 1280, 768, 48, 1232, 384, false},                // on the centre line
      {0, 150, 1200, 192, 150 - 192, 1200 - 96 - 216, true},  // an anchor off the left
  };
  for (const Case& c : cases) {
    CockpitGaugeInset = c.inset;
    ViewWidth = c.width, ViewHeight = c.height, ViewCentreX = c.width / 2, ViewCentreY = c.height / 2;
    // The flag starts at the opposite of the expected result, so the check passes only if the
    // layout writes it in both directions.
    HudPanelsStale[2] = 1 - c.stale;
    LayoutTargetPanel();
    EXPECT_EQ(NearObjectPanelAnchor.x, c.nearX) << c.inset << " " << c.height;
    EXPECT_EQ(TargetPanelAnchor.x, c.targetX) << c.inset << " " << c.height;
    EXPECT_EQ(TargetPanelAnchor.y, c.y);
    EXPECT_EQ(NearObjectPanelAnchor.y, c.y);
    EXPECT_EQ(HudPanelsStale[2], c.stale ? 1 : 0) << c.inset << " " << c.height;
  }
}

// A stale panel needs both a yaw of 0 and a field of view of 55 before it is laid out; each
// condition is broken in turn. The draw that does the layout returns with the vectors still
// hidden, and the next one shows them.
TEST_F(SeatPanelsTest, AStaleTargetPanelLaysOutOnlyInAStraightViewAndDrawsFromTheNextFrame) {
  ShipCameraView = 2;
  HudPanelsStale[2] = 1;
  ShipViewYaw[2] = 10;
  DrawShipTargetPanel();
  EXPECT_EQ(HudPanelsStale[2], 1) << "a turned view keeps it stale";
  ShipViewYaw[2] = 0;
  CameraFov = 50;
  DrawShipTargetPanel();
  EXPECT_EQ(HudPanelsStale[2], 1);
  CameraFov = 55;
  DrawShipTargetPanel();
  EXPECT_EQ(HudPanelsStale[2], 0);
  EXPECT_FALSE(Shown(kNearestVector)) << "nothing drawn in the layout's frame";
  DrawShipTargetPanel();
  EXPECT_TRUE(Shown(kNearestVector) && Shown(kEarthVector));
  // Turning the view later keeps the layout.
  const SeatPanelAnchor kept = TargetPanelAnchor;
  ShipViewYaw[2] = 30;
  // A new layout would take its y from this taller view, so an unchanged anchor shows that turning
  // a panel that is not stale does not lay it out again.
  ViewHeight = 900;
  DrawShipTargetPanel();
  EXPECT_EQ(TargetPanelAnchor.y, kept.y);
}

TEST_F(SeatPanelsTest, TheInformationPanelsShowFullDataAndTheUsersLabelChoicesComeBack) {
  ShipCameraView = 2;
  LayoutTargetPanel();
  testing_support::Put(StarNameMain[5], "Alpha");
  ShipTargetKind = kTargetStar, ShipTargetIndex = 5;
  NearestObject = {kTargetStar, 5, 1, 1};
  // Each value differs from what a full panel needs, so the draw has to override them and put them
  // back. The line count and the text's opacity keep what the panel used, which is how the
  // override is seen after the settings have returned.
  DataLabelMode = 0, ScientificDataShown = 0, RaDecShown = 0, LabelAlpha = 40, LabelDimming = 75, PanelDim = 30;
  DrawShipTargetPanel();
  EXPECT_EQ(DataLabelMode, 0);
  EXPECT_EQ(ScientificDataShown, 0);
  EXPECT_EQ(RaDecShown, 0);
  EXPECT_EQ(LabelAlpha, 40);
  EXPECT_EQ(LabelDimming, 75);
  EXPECT_EQ(PanelDim, 30);
  EXPECT_GT(PanelLineCount, 3) << "names and data";
  EXPECT_EQ(TextColour.a, 255) << "full opacity";
}

// The shifts are one-shot values that place a panel beside its anchor instead of centred on it.
// The nearest object's panel is drawn last, so PanelWidth and ProjectedX describe that panel after
// the draw.
TEST_F(SeatPanelsTest, AKindWithoutAPanelStillShiftsAndTheShiftsNeverOutliveTheDraw) {
  ShipCameraView = 2;
  LayoutTargetPanel();
  NearestObject = {kTargetStar, 5, 1, 1};
  for (int targetKind : {int(kTargetStar), 7, -1}) {
    ShipTargetKind = targetKind, ShipTargetIndex = 5;
    DrawShipTargetPanel();
    // The nearest panel took both shifts when the target had none: centred on its anchor.
    const int hw = PanelWidth;
    // PanelWidth serves as a half width here. With a target panel drawn, the nearest one stands
    // with its left edge on the anchor; without one, both shifts fall on it and cancel out.
    const int expected = targetKind == kTargetStar ? NearObjectPanelAnchor.x + hw : NearObjectPanelAnchor.x;
    // The centre is kept at least a half width from the left edge: an anchor of 192 with a half
    // width of 250 would give 250.
    EXPECT_EQ(ProjectedX, std::max(expected, hw)) << targetKind;
    EXPECT_EQ(ShipPanelShiftLeft, 0) << targetKind;
    EXPECT_EQ(ShipPanelShiftRight, 0) << targetKind;
  }
  // Both unknown: nothing carries to the next panel of the run.
  ShipTargetKind = NearestObject.kind = 9;
  // With no panel on either side to use up the shifts, the draw itself must leave them at zero.
  DrawShipTargetPanel();
  EXPECT_EQ(ShipPanelShiftLeft + ShipPanelShiftRight, 0);
}

// At 1024 x 800 the anchors still fit, with y = 800 - 168 - 216 = 416 just below the centre at
// 400, so the panel is not stale and SmallScreenConesHidden alone decides which half is drawn.
TEST_F(SeatPanelsTest, OnASmallScreenTheVectorsGiveWayToTheBlocksOrTheConesToTheVectors) {
  ShipCameraView = 2;
  CockpitGaugeInset = 0.05f;
  ViewWidth = 1024, ViewCentreX = 512;
  ViewHeight = 800, ViewCentreY = 400;
  LayoutTargetPanel();
  ASSERT_EQ(HudPanelsStale[2], 0);
  NearestObject = {kTargetStar, 5, 1, 1};
  ShipTargetKind = kTargetStar, ShipTargetIndex = 5;
  // The vectors are shown beforehand so that finding them hidden proves the draw hid them.
  for (int n : {kNearestVector, kEarthVector}) eng::ShowObject(n);
  SmallScreenConesHidden = 1;
  // Cleared before each draw, so a count above zero means that this draw wrote a panel.
  PanelLineCount = 0;
  DrawShipTargetPanel();
  EXPECT_FALSE(Shown(kNearestVector) || Shown(kEarthVector));
  EXPECT_GT(PanelLineCount, 0) << "the blocks are drawn";
  SmallScreenConesHidden = 0;
  PanelLineCount = 0;
  DrawShipTargetPanel();
  EXPECT_TRUE(Shown(kNearestVector) && Shown(kEarthVector));
  EXPECT_EQ(PanelLineCount, 0) << "no information panel";
}

// With the ship at the origin facing +z, an object at z = -50 needs a yaw of 180 and one at x = 50
// a yaw of 90. Entering star 4 moves the Earth vector from planet row 123 to star 0, hence from
// 180 to 90.
TEST_F(SeatPanelsTest, TheVectorsTurnToTheirObjectsAndAnUnknownKindLeavesTheNearestOneStraight) {
  ShipCameraView = 2;
  LayoutTargetPanel();
  eng::PositionObject(ShipObject, 0, 0, 0);
  EnteredSystemStar = 0;
  PlanetPosX[123] = 0, PlanetPosY[123] = 0, PlanetPosZ[123] = -50;  // the Earth behind the ship
  StarCatalog.x[0] = 50, StarCatalog.y[0] = 0, StarCatalog.z[0] = 0;  // the Sun to its right
  NearestObject = {kTargetStar, 0, 1, 1};
  DrawShipTargetPanel();
  // The ship faces +z: the Earth vector turned round, the nearest vector to +x.
  EXPECT_NEAR(eng::ObjectAngleY(kEarthVector), 180, 1);
  EXPECT_NEAR(eng::ObjectAngleY(kNearestVector), 90, 1);
  EnteredSystemStar = 4;
  DrawShipTargetPanel();
  EXPECT_NEAR(eng::ObjectAngleY(kEarthVector), 90, 1) << "on the Sun outside the Solar System";
  NearestObject.kind = 6;
  // Turned back to zero first, because the earlier draws left it at 90; a vector that the draw
  // does not touch then reads 0.
  eng::RotateObject(kNearestVector, 0, 0, 0);
  DrawShipTargetPanel();
  EXPECT_NEAR(eng::ObjectAngleY(kNearestVector), 0, 1);
  // kPlanetRows is one past the last valid row, so the index must be checked before the position
  // tables are read.
  NearestObject = {kTargetPlanet, kPlanetRows, 1, 1};
  DrawShipTargetPanel();
  EXPECT_NEAR(eng::ObjectAngleY(kNearestVector), 0, 1) << "a row outside its table";
}

// ---- The navigator's panel ----

TEST_F(SeatPanelsTest, TheNavigatorsBlocksMirrorEachOtherAndTheDisplaysCentreOnTheMount) {
  ShipCameraView = 1;
  // The values are down 0.5, right 0.25 and forward 3. The main display's centre is therefore at x
  // = 0.25 - 0.4 = -0.15 and z = 3 + 0.2 = 3.2, and the small one's at (0.25, 0.5, 3).
  SpaceshipDefinition.HudPlace[1] = {0.5f, 0.25f, 3};
  eng::PositionObject(ShipObject, 0, 0, 0);
  ShipPosition = {0, 0, 0};
  // The camera stands at the ship's origin, unturned and with the view's own aspect, so that the
  // mount's place in the ship corresponds to a known side of the screen.
  eng::SetCameraFov(0, 55);
  eng::SetCameraAspectCur(float(ViewWidth) / float(ViewHeight));
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 0, 0, 0);
  HudPanelsStale[1] = 1;
  LayoutNavDisplayPanel();
  EXPECT_EQ(HudPanelsStale[1], 0);
  EXPECT_LT(NavPanelLeftAnchor.x, ViewCentreX);
  EXPECT_GT(NavPanelLeftAnchor.y, ViewCentreY) << "below the centre: the mount is down";
  EXPECT_EQ(NavPanelRightAnchor.x, ViewWidth - NavPanelLeftAnchor.x);
  EXPECT_EQ(NavPanelRightAnchor.y, NavPanelLeftAnchor.y);
  // The main display right - 0.4 and forward + 0.2 of the mount, the small one lifted by it.
  EXPECT_NEAR(OverlayAnchorA[0], -0.15f, 1e-4);
  EXPECT_NEAR(OverlayAnchorA[1], 0, 1e-4);
  EXPECT_NEAR(OverlayAnchorA[2], 3.2f, 1e-4);
  EXPECT_NEAR(OverlayAnchorB[0], 0.25f, 1e-4);
  EXPECT_NEAR(OverlayAnchorB[1], 0.5f, 1e-4);
  EXPECT_NEAR(OverlayAnchorB[2], 3, 1e-4);
  // Drawn from the drawn ship point: the centres follow the offset.
  ShipFreeViewOffset = {0, 0, 1};
  DrawNavDisplayPanel();
  EXPECT_NEAR(OverlayAnchorA[2], 4.2f, 1e-4);
  // Mounted above the view's centre the blocks are off the lower half: stale.
  SpaceshipDefinition.HudPlace[1].down = -0.5f;
  LayoutNavDisplayPanel();
  EXPECT_EQ(HudPanelsStale[1], 1);
}

TEST_F(SeatPanelsTest, TheNearestVectorFollowsTheNearestObjectOnlyBetweenTheStars) {
  ShipCameraView = 1;
  // Marks the panel as laid out, since this test draws without calling the layout.
  HudPanelsStale[1] = 0;
  NearestObject = {kTargetStar, 0, 1, 1};
  EnteredSystemStar = 0;
  DrawNavDisplayPanel();
  EXPECT_FALSE(Shown(kNearestVector));
  EnteredSystemStar = -1;
  DrawNavDisplayPanel();
  EXPECT_TRUE(Shown(kNearestVector));
}

// Both distances are 0.6 scene units at scale 2, so 0.3 AU; the target's is written with two km
// decimals and the nearest object's with none. Names and values carry a leading blank, which
// remains even when the name is empty.
TEST_F(SeatPanelsTest, TheNavigatorsTextsTakeTheirDecimalsAndBlanks) {
  SceneScale = 2;
  ShipTarget.originDistance = 0.6;  // 0.3 AU
  NearestObjectOriginDistance = 0.6;
  testing_support::Put(ShipTarget.name, "Mars");
  testing_support::Put(ShipTarget.typeText, "Planet");
  NearestObjectName[0] = 0;
  testing_support::Put(NearestObjectType, "Star");
  const NavBlockTexts target = NavTargetBlock(), nearest = NavNearestBlock();
  EXPECT_EQ(target.title, "Current Target: ");
  EXPECT_EQ(target.name, " Mars");
  EXPECT_EQ(target.typeValue, " Planet");
  EXPECT_EQ(target.distanceValue, " 44,879,361.21 km");
  EXPECT_EQ(nearest.title, "Nearest Object: ");
  EXPECT_EQ(nearest.name, " ") << "an empty name leaves one blank";
  EXPECT_EQ(nearest.distanceValue, " 44,879,361 km");
  // A name filling its field is cut at the field's end.
  for (char& ch : NearestObjectName) ch = 'x';
  // The filled field has no terminating zero, so the read must stop at the array's size; the extra
  // 1 is the leading blank.
  EXPECT_EQ(NavNearestBlock().name.size(), sizeof NearestObjectName + 1);
  MenuBarShown = 1;
  // The menu bar raises the base from 700 to 640, which is 60 pixels.
  EXPECT_EQ(NavConstellationBase(), 720 - 80);
  MenuBarShown = 0;
  EXPECT_EQ(NavConstellationBase(), 720 - 20);
}

}  // namespace
