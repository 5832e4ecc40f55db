// The head-up display on the null renderer: its fade, the cones' scale, lookup and colour, the
// flight panel's layout and its bars, the once-only menu bar cycle and the ship's data label.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/hud.h"
#include "flight/state.h"
#include "media/lib/ship_media.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "platform/engine/objects_internal.h"
#include "platform/engine/vecmat.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// Checks the numbers that the head-up display hands to its objects and effects, without looking at
// pixels. On the null renderer a drawing call still leaves scales, positions, visibility and
// effect constants behind, and Constant and Object read these back by HUD member. SetUp makes the
// cones, boxes and effects that the display then scales and colours. The flight panel needs its
// layout first: LayoutShipHud or LayoutFlightPanel fills the anchors and clears the stale flag,
// and DrawShipFlightPanel places nothing while that flag is set.
constexpr int kWidth = 1280, kHeight = 720;

// A missing effect or constant gives NaN, which fails the comparison made with it instead of
// reading through a null pointer.
float Constant(int member, const char* name) {
  const plat::EffectState* e = plat::Effect(HudEffectNumber(member));
  if (!e || !e->values.count(name)) return NAN;
  return e->values.at(name).v[0];
}
// Needs a member whose object SetUp has made, as the found pointer is dereferenced at once.
const plat::ObjectState& Object(int member) { return *plat::objects::Find(HudObjectNumber(member)); }

class ShipHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
    CreateEngineRegisters();
    StartupPhase = 0;
    BuildMessageTexts();
    ViewWidth = kWidth, ViewHeight = kHeight, ViewCentreX = kWidth / 2, ViewCentreY = kHeight / 2;
    CameraFov = 55;
    eng::SetCameraFovCur(55);
    eng::SetCameraAspectCur(float(kWidth) / kHeight);
    eng::PositionCameraCur(0, 0, 0);
    eng::RotateCameraCur(0, 0, 0);
    // Taken after the camera is placed; a test that turns the camera calls this again before
    // laying out, or the registers would still hold the old view.
    Matrices();
    eng::SetVector3(8, 0, 0, -1);  // the negated look direction
    eng::MakeObjectBox(ShipObject, 1, 1, 1);
    for (int m : {kVelocityCone, kTargetCone, kGravityCone, kNearestVector, kEarthVector}) {
      // The two long cones are told apart by their place in the member order, so a cone of 1 unit
      // must come after kTargetCone there.
      eng::MakeObjectCone(HudObjectNumber(m), m <= kTargetCone ? 100.0f : 1.0f);
      eng::XRotateObject(HudObjectNumber(m), 90);
      // Fixing the pivot makes the turned pose the cone's rest pose, so its length lies along z
      // and is read back as sz.
      eng::FixObjectPivot(HudObjectNumber(m));
    }
    // Relies on the rings, bars and frames being numbered without gaps up to kYawFrame + 5, the
    // fuel bar's frame.
    for (int m = kYawRing; m <= kYawFrame + 5; ++m) eng::MakeObjectBox(HudObjectNumber(m), 0.3f, 0.1f, 0.05f);
    const std::string effect = media::GaugeRampEffectText();
    for (int e : {0, 1, 2, 3, 4, 6, 7, 8})
      ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(effect.data()), effect.size(),
                                            HudEffectNumber(e)));
    SpaceshipDefinition.HudPlace[0] = {-0.35f, 0, 4.13f};
    SpaceshipDefinition.MaxEnginePower = 1;
    SpaceshipDefinition.MaxReversePower = 0.85f;
    CockpitGaugeLength = 0.3f;
    CockpitGaugeInset = 0.05f;
    ShipCameraView = 0;
    ShipHudShown = 1;
    GaugeFade = 0.4f;
    ShipTargetKind = 99;  // the refresh then only measures the origin distance
    ShipTarget = {};
    ShipSize = 100;
  }
  void TearDown() override {
    ResetFlightState();
    plat::Shutdown();
  }
  static void Matrices() {
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
  }
};

TEST_F(ShipHudTest, SwitchedOffItFadesToExactlyZeroThenHidesTheVectorsAndComesBackWithTheBarsBehind) {
  ShipHudShown = 0;
  ShipCameraView = 2;  // the seat that keeps the two vectors
  eng::ShowObject(HudObjectNumber(kNearestVector));
  // Eight steps of 0.05 lead from 0.4 to 0; the vectors are hidden by the ninth call, which finds
  // the fade already at 0.
  const float down[] = {0.35f, 0.3f, 0.25f, 0.2f, 0.15f, 0.1f, 0.05f, 0};
  for (float f : down) {
    DrawShipHud();
    EXPECT_NEAR(GaugeFade, f, 1e-6) << f;
    EXPECT_FLOAT_EQ(Constant(kFuelEffect, "fade"), GaugeFade);
    EXPECT_TRUE(Object(kNearestVector).shown) << "shown until a call finds the fade at 0";
  }
  EXPECT_EQ(GaugeFade, 0.0f) << "exactly 0, never -0.05";
  DrawShipHud();
  EXPECT_EQ(GaugeFade, 0.0f);
  EXPECT_FALSE(Object(kNearestVector).shown);
  EXPECT_FALSE(Object(kEarthVector).shown);

  ShipHudShown = 1;
  DrawShipHud();
  EXPECT_NEAR(Constant(kVelocityEffect, "fade"), 0.05f, 1e-6);
  // This is 0.05 - 0.2; the offset belongs to the display being shown, as the fuel constant
  // equalled GaugeFade on the way down.
  EXPECT_NEAR(Constant(kEngineEffect, "fade"), -0.15f, 1e-6) << "the engine and fuel bars 0.2 behind";
  for (int i = 0; i < 10; ++i) DrawShipHud();
  EXPECT_EQ(GaugeFade, 0.4f) << "it stops at 0.4, never 0.45";
  EXPECT_NEAR(Constant(kFuelEffect, "fade"), 0.2f, 1e-6);
  EXPECT_TRUE(Object(kNearestVector).shown) << "the scientific officer's vectors at full fade";
}

TEST_F(ShipHudTest, TheVelocityConeIsFullLengthFrom1000KilometresASecondAndColouredByTheMotion) {
  struct Case {
    int view;
    double speed;
    float alignment;
    float thickness, length, colour;
  };
  // In a seat the factors are 0.03 and 0.01; outside 1 and 1 for a ship of 100 units.
  const Case cases[] = {{0, 999, 1, 0.9f, 0.999f, 1},  {0, 1000, 1, 0.9f, 1, 1},  {0, 5000, -1, 0.9f, 1, 0.25f},
                        {6, 999, 1, 30, 99.9f, 1},      {6, 1000, 1, 30, 100, 1}, {4, 10, -0.5f, 30, 1, 0.25f}};
  // Traced for a seat at 999: length 100 x 0.01 x 999 / 1000 = 0.999 and thickness 30 x 0.03 =
  // 0.9. Above 1000 the length stays at 1, but the lookup, speed / 1000000, goes on rising. An
  // alignment below 0 gives colour 0.25 instead of 1.
  for (const Case& c : cases) {
    ShipCameraView = c.view;
    ShipSpeed = c.speed;
    ShipVelocity = {c.speed, 0, 0};
    ShipMotionAlignment = c.alignment;
    DrawShipHud();
    const plat::ObjectState& o = Object(kVelocityCone);
    EXPECT_NEAR(o.sx, c.thickness, 1e-4) << c.view << " " << c.speed;
    EXPECT_NEAR(o.sz, c.length, 1e-4) << c.view << " " << c.speed;
    EXPECT_FLOAT_EQ(Constant(kVelocityEffect, "look_up_coordinate"), float(c.speed / 1000000));
    EXPECT_FLOAT_EQ(Constant(kVelocityEffect, "colour"), c.colour) << c.view << " " << c.speed;
  }
  ShipCameraView = 6;
  ShipSize = 10;
  ShipSpeed = 1000;
  DrawShipHud();
  EXPECT_NEAR(Object(kVelocityCone).sz, 10, 1e-4) << "outside, an arrow of the ship's own length";
}

TEST_F(ShipHudTest, TheTargetConeMeasuresTheOriginDistanceAndDimsBehindTheCamera) {
  SceneScale = 20;
  ShipTarget.x = 2000;
  ShipTarget.onScreen = 1;
  DrawShipHud();
  EXPECT_NEAR(Object(kTargetCone).sz, 1, 1e-5);
  // The lookup is 2000 / 20 = 100, while the cone's length uses the unscaled distance: 2000 is
  // capped at full length and 500 gives 0.5.
  EXPECT_FLOAT_EQ(Constant(kTargetEffect, "look_up_coordinate"), 100);
  EXPECT_FLOAT_EQ(Constant(kTargetEffect, "colour"), 1);
  ShipTarget.x = 500;
  ShipTarget.onScreen = -0.5f;
  DrawShipHud();
  EXPECT_NEAR(Object(kTargetCone).sz, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(Constant(kTargetEffect, "colour"), 0.25f);
  SceneScale = 1;
}

TEST_F(ShipHudTest, TheFlightPanelLaysOutTwoColumnsBelowTheCentreAndStaysBlankWhileStale) {
  HudPanelsStale[kFlightPanelStale] = 1;
  LayoutShipHud();
  ASSERT_EQ(HudPanelsStale[kFlightPanelStale], 0);
  const HudPoint* A = FlightPanelAnchors;
  EXPECT_LT(A[0].x, ViewCentreX) << "the rates on the left";
  EXPECT_GT(A[3].x, ViewCentreX) << "speed, engine and fuel on the right";
  EXPECT_LT(A[0].y, A[1].y);
  EXPECT_LT(A[1].y, A[2].y);
  EXPECT_EQ(A[0].y, A[3].y);
  EXPECT_GE(A[0].y, ViewCentreY);
  EXPECT_GT(A[6].x, ViewCentreX) << "the gravity cone on the right";

  // A turned camera keeps the layout; a field of view other than 55 too.
  const HudPoint kept = A[0];
  // A yaw other than 0 makes the layout keep its anchors, although the camera has been turned and
  // the matrices taken again.
  ShipViewYaw[0] = 10;
  eng::RotateCameraCur(-40, 0, 0);
  Matrices();
  LayoutShipHud();
  EXPECT_EQ(A[0].x, kept.x);
  EXPECT_EQ(A[0].y, kept.y);
  ShipViewYaw[0] = 0;
  // With the yaw at 0 again, the field of view is what holds the layout back.
  CameraFov = 54;
  LayoutShipHud();
  EXPECT_EQ(A[0].y, kept.y);
  CameraFov = 55;

  // Looking down, the bars' ends project above the centre: stale, and nothing is placed.
  LayoutShipHud();
  EXPECT_EQ(HudPanelsStale[kFlightPanelStale], 1);
  const float x = Object(kYawBar).x, y = Object(kYawBar).y;
  DrawShipFlightPanel();
  EXPECT_EQ(Object(kYawBar).x, x);
  EXPECT_EQ(Object(kYawBar).y, y);
}

TEST_F(ShipHudTest, BarsFillByTheirValueAndZeroMaximaFillNothing) {
  LayoutFlightPanel();
  ASSERT_EQ(HudPanelsStale[kFlightPanelStale], 0);
  ShipThrust = 0.5;
  ShipFuel = 2.5;
  SpaceshipDefinition.FuelCapacity = 10;
  DrawShipFlightPanel();
  EXPECT_NEAR(Object(kEngineBar).sx, 50, 1e-3);
  EXPECT_NEAR(Object(kFuelBar).sx, 25, 1e-3);
  EXPECT_FLOAT_EQ(Constant(kEngineEffect, "look_up_coordinate"), 0.5f);
  // A bar grows from its frame's end: its centre sits h - h v from the frame's.
  const float h = CockpitGaugeLength / 2;
  // With h = 0.15 and v = 0.25 the distance is 0.1125; a full bar would be centred on its frame.
  EXPECT_NEAR(Object(kYawFrame + 5).x - Object(kFuelBar).x, h - h * 0.25f, 1e-4);

  ShipThrust = -0.425;
  DrawShipFlightPanel();
  EXPECT_NEAR(Object(kEngineBar).sx, 50, 1e-3) << "reversing fills by the retro maximum";
  // A fuel level of 2.5 over a capacity of 0 would be infinite, so a bar with no maximum is
  // expected at 0 and with a finite position.
  SpaceshipDefinition.MaxReversePower = 0;
  ShipThrust = 0;
  SpaceshipDefinition.FuelCapacity = 0;
  DrawShipFlightPanel();
  EXPECT_EQ(Object(kEngineBar).sx, 0);
  EXPECT_EQ(Constant(kEngineEffect, "look_up_coordinate"), 0);
  EXPECT_EQ(Object(kFuelBar).sx, 0);
  EXPECT_TRUE(std::isfinite(Object(kFuelBar).x));
}

TEST_F(ShipHudTest, ATargetNearerThanItsDiameterReadsAsAltitudeAndANegativeRangeBecomesZero) {
  LayoutFlightPanel();
  ShipTarget.surfaceDistance = -0.5;
  ShipTarget.size = 2;
  DrawShipFlightPanel();
  // -0.5 is below the size of 2, so the line reads as altitude and the clamped 0 is written back
  // to ShipTarget; 3 exceeds the size.
  EXPECT_EQ(ShipTarget.surfaceDistance, 0);
  ShipTarget.surfaceDistance = 3;
  DrawShipFlightPanel();
  EXPECT_EQ(ShipTarget.surfaceDistance, 3) << "a distance line leaves the range alone";
}

TEST_F(ShipHudTest, TheFirstSeatFrameCyclesTheMenuBarOnceAndLeavesItAsItWas) {
  // 1 asks for the one menu bar cycle; the outside view must leave the request standing for the
  // first seat frame to use up.
  HudPanelRefresh = 1;
  ShipCameraView = 6;
  DrawShipHud();
  EXPECT_EQ(HudPanelRefresh, 1) << "outside, no panel and no cycle";
  ShipCameraView = 0;
  MenuBarShown = 0;
  DrawShipHud();
  EXPECT_EQ(HudPanelRefresh, 0);
  EXPECT_EQ(MenuBarShown, 0);
}

TEST_F(ShipHudTest, TheShipsDataLabelIsLeftOutBehindTheCameraAndNamesOnlyInNamesMode) {
  SpaceshipOptions.showShipData = 1;
  ShipFreeView = 1;
  ShipPosition = {0, 0, -10};
  DataLabelMode = 2;
  LabelAlpha = 255;
  LabelDimming = 0;
  // A leftover count of 7 makes the 0 below prove that the call resets it even when it draws no
  // label.
  PanelLineCount = 7;
  DrawShipDataLabel();
  EXPECT_EQ(PanelLineCount, 0) << "behind the camera";
  ShipPosition = {0, 0, 10};
  DrawShipDataLabel();
  EXPECT_EQ(PanelLineCount, 4);
  EXPECT_EQ(ProjectedX, ViewCentreX);
  DataLabelMode = 1;
  DrawShipDataLabel();
  EXPECT_EQ(PanelLineCount, 0) << "the name alone";
  // The dimming can take the alpha below 0: it is held at 0 rather than packed to opaque.
  DataLabelMode = 2;
  LabelAlpha = 50;
  LabelDimming = 150;
  DrawShipDataLabel();
  // 50 - 150 is -100, which has to end as 0.
  EXPECT_EQ(TextColour.a, 0);
  ShipFreeView = 0;
  ShipPosition = {};
}

}  // namespace
