// The head-up display drawn offscreen (Mesa llvmpipe) at 1280 x 720 and read back: the
// pilot's crosshair, the target's diamond, the translucent panel box with its frame, and a
// cone coloured from its ramp by the lookup and the fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "catalogue/catalogue.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/hud.h"
#include "flight/state.h"
#include "planets/state.h"
#include "media/lib/ship_media.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/render_frame.h"

namespace {

using testing_support::Frame;
using testing_support::RenderFrame;

// Draws the head-up display into an offscreen window and judges it by the pixels read back. A test
// puts the ship, target, planet or asteroid globals in place, hands the drawing call to
// RenderFrame and looks up colours in the returned Frame at points worked out beforehand. The
// fixture opens the window before it fetches the device and creates the registers. The fade moves
// on with each drawing call and the hull report ends by the frame time, so the order of calls
// matters in those tests. Options changed by a test are put back at its end.
constexpr int kWidth = 1280, kHeight = 720, CX = kWidth / 2, CY = kHeight / 2;

// Packs a colour as 0xRRGGBB without alpha, the form Frame::At is compared in: {100, 100, 255}
// becomes 0x6464FF.
uint32_t Rgb(const PaletteColour& c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b); }
int Red(uint32_t p) { return int(p >> 16 & 255); }
int Green(uint32_t p) { return int(p >> 8 & 255); }
int Blue(uint32_t p) { return int(p & 255); }

class ShipHudRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    Direct3DDevice = eng::GetDirect3DDevice();
    CreateEngineRegisters();
    StartupPhase = 0;
    BuildMessageTexts();
    ViewWidth = kWidth, ViewHeight = kHeight, ViewCentreX = CX, ViewCentreY = CY;
    DataTextColour = {100, 100, 255};
    HighlightColour = {175, 175, 255};
    // With no star or nearest object on screen, their markers cannot light pixels that a test
    // expects to be black.
    EnteredSystemStar = -1;
    StarOnScreen[0] = 0;
    NearestObjectOnScreen = 0;
    ShipTargetKind = 99;  // the refresh leaves the screen point as set here
    ShipTarget = {};
    ShipHudShown = 1;
    // 0.4 is where the fade stops while the display is shown, so the first frame is already at
    // full strength.
    GaugeFade = 0.4f;
  }
  void TearDown() override {
    ResetFlightState();
    plat::Shutdown();
  }
};

TEST_F(ShipHudRenderTest, TheCrosshairKeepsTwentyPixelsClearAroundTheCentre) {
  // Marked as laid out, so that the panel is drawn from the anchors set by hand below; a stale
  // panel stays blank.
  HudPanelsStale[kFlightPanelStale] = 0;
  // Readouts laid out well below the crosshair.
  for (int k = 0; k < 6; ++k) FlightPanelAnchors[k] = {k < 3 ? 200 : 1000, 600 + (k % 3) * 30};
  // The seventh anchor, the gravity cone's, also lies outside the square of 60 pixels round the
  // centre that is scanned below.
  FlightPanelAnchors[6] = {1000, 500};
  const Frame f = RenderFrame([] { DrawShipFlightPanel(); });
  const uint32_t data = Rgb(DataTextColour);
  // Samples near both ends of each arm; the end pixels themselves, at 20 and 40, are left open
  // here and in the scan.
  for (int d : {21, 30, 39}) {
    EXPECT_EQ(f.At(CX + d, CY), data) << d;
    EXPECT_EQ(f.At(CX - d, CY), data) << d;
    EXPECT_EQ(f.At(CX, CY + d), data) << d;
    EXPECT_EQ(f.At(CX, CY - d), data) << d;
  }
  for (int y = CY - 60; y <= CY + 60; ++y)
    for (int x = CX - 60; x <= CX + 60; ++x) {
      const int dx = std::abs(x - CX), dy = std::abs(y - CY);
      if (dx < 20 && dy < 20) {
        EXPECT_EQ(f.At(x, y), 0u) << x << "," << y << " inside the clear square";
      }
      // Black is required past the arms' ends and off both axes, which leaves out only the arms
      // themselves.
      if ((dx > 40 || dy > 40) || (dx != 0 && dy != 0)) {
        EXPECT_EQ(f.At(x, y), 0u) << x << "," << y;
      }
    }
}

TEST_F(ShipHudRenderTest, TheTargetsDiamondHasItsCornersTwentyPixelsRoundItAndLightsAtTheCentre) {
  ShipCameraView = 6;
  ShipTarget.onScreen = 1;
  ShipTarget.screenX = CX, ShipTarget.screenY = CY;
  const Frame centred = RenderFrame([] { DrawShipHud(); });
  for (auto [x, y] : {std::pair{CX - 20, CY}, {CX, CY - 20}, {CX + 20, CY}, {CX, CY + 20}})
    EXPECT_EQ(centred.At(x, y), Rgb(HighlightColour)) << x << "," << y;
  EXPECT_EQ(centred.At(CX, CY), 0u);

  // A shift of one pixel must move the corners to CX - 19 and CX + 21 and also change the colour,
  // since a single pixel already counts as off the centre.
  ShipTarget.screenX = CX + 1;
  const Frame off = RenderFrame([] { DrawShipHud(); });
  EXPECT_EQ(off.At(CX - 19, CY), Rgb(DataTextColour)) << "one pixel off the centre";
  EXPECT_EQ(off.At(CX + 21, CY), Rgb(DataTextColour));

  ShipTarget.screenX = float(kWidth);  // on the edge: strictly inside only
  int l, t, r, b;
  EXPECT_FALSE(RenderFrame([] { DrawShipHud(); }).Ink(l, t, r, b));
}

// The lit pixels' bounding box within 30 pixels of the point, in the colour given.
bool InkNear(const Frame& f, int cx, int cy, uint32_t colour, int& left, int& right) {
  // Starting from an empty range, right stays at -1 unless a pixel matches, and then left holds no
  // usable column. Only exact colour matches count, so blended pixels are passed over.
  left = f.width, right = -1;
  for (int y = std::max(0, cy - 30); y < std::min(f.height, cy + 31); ++y)
    for (int x = std::max(0, cx - 30); x < std::min(f.width, cx + 31); ++x)
      if (f.At(x, y) == colour) left = std::min(left, x), right = std::max(right, x);
  return right >= 0;
}

TEST_F(ShipHudRenderTest, TheBlueMarkerIsOnTheEarthOrOnTheSunAndNoneShowFromOutsideWithTheOption) {
  ShipCameraView = 4;
  // Both points stay on screen throughout, so EnteredSystemStar alone decides between the Earth
  // and the Sun.
  PlanetFacing[kEarthRow] = 1, PlanetScreenX[kEarthRow] = 300, PlanetScreenY[kEarthRow] = 200;
  StarOnScreen[0] = 1, StarScreenX[0] = 900, StarScreenY[0] = 500;
  int l, r;
  EnteredSystemStar = 0;
  Frame f = RenderFrame([] { DrawShipHud(); });
  EXPECT_TRUE(InkNear(f, 300, 200, 0x0000FF, l, r));
  EXPECT_FALSE(InkNear(f, 900, 500, 0x0000FF, l, r));
  EnteredSystemStar = 3;
  f = RenderFrame([] { DrawShipHud(); });
  EXPECT_FALSE(InkNear(f, 300, 200, 0x0000FF, l, r));
  EXPECT_TRUE(InkNear(f, 900, 500, 0x0000FF, l, r)) << "outside the Solar System, the Sun";
  SpaceshipOptions.showHudFromOutside = 1;
  f = RenderFrame([] { DrawShipHud(); });
  EXPECT_FALSE(InkNear(f, 900, 500, 0x0000FF, l, r)) << "a hull view with the HUD shown from outside";
  ShipCameraView = 0;
  // Keeps the flight panel blank, as its anchors are not laid out in this test.
  HudPanelsStale[kFlightPanelStale] = 1;
  f = RenderFrame([] { DrawShipHud(); });
  EXPECT_TRUE(InkNear(f, 900, 500, 0x0000FF, l, r)) << "the seats keep their markers";
  SpaceshipOptions.showHudFromOutside = 0;
}

TEST_F(ShipHudRenderTest, HealthBarsMeasureWhatIsLeftAndANearAsteroidFlashes) {
  ShipCameraView = 6;
  // A planet at half health: 20 of its 40 pixels.
  DestroyTarget = 40, DestroyTargetKind = 1;
  PlanetFacing[40] = 1, PlanetScreenX[40] = 300, PlanetScreenY[40] = 200;
  // Half of the 40 pixels is columns 280 to 299, since the bar starts 20 pixels left of the planet
  // and empties from the right.
  PlanetIntegrity[40] = 50;
  Frame f = RenderFrame([] { DrawShipHud(); });
  int l, r;
  ASSERT_TRUE(InkNear(f, 300, 220, 0xFF0000, l, r));
  EXPECT_EQ(l, 280);
  EXPECT_NEAR(r - l + 1, 20, 1);
  // A whole fragment (25) fills all 40; a near asteroid's second diamond is red 255 at 90 ms.
  AsteroidsGameActive = 1;
  AsteroidCount = 1, FragmentCount = 1;
  AsteroidTable[0] = {};
  AsteroidTable[0].split = 1, AsteroidTable[0].broken = 1;
  FragmentTable[0] = {};
  FragmentTable[0].parent = 0, FragmentTable[0].health = 25, FragmentTable[0].near = 1;
  FragmentTable[0].viewDot = 1, FragmentTable[0].screenX = 700, FragmentTable[0].screenY = 400;
  DestroyTarget = 0, DestroyTargetKind = 21;
  LaserHitFound = 1;
  // The exact match on 0xFF0000 depends on this time, because the flashing diamond's red varies
  // with it.
  FrameTime = 90;
  f = RenderFrame([] { DrawShipHud(); });
  ASSERT_TRUE(InkNear(f, 700, 420, 0xFF0000, l, r));
  EXPECT_NEAR(r - l + 1, 40, 1);
  EXPECT_EQ(f.At(680, 400), 0xFF0000u);
  FragmentTable[0].parent = 7;  // its parent has not split: not in play
  f = RenderFrame([] { DrawShipHud(); });
  EXPECT_FALSE(InkNear(f, 700, 400, 0xFF0000, l, r));
  FragmentCount = 1000;  // more rows than the table holds: only the table's are read
  FragmentTable[0].parent = 0;
  f = RenderFrame([] { DrawShipHud(); });
  EXPECT_TRUE(InkNear(f, 700, 400, 0xFF0000, l, r));
  AsteroidsGameActive = 0;
  FragmentCount = 200, AsteroidCount = 50;
}

TEST_F(ShipHudRenderTest, TheHullReportEndsSevenAndAHalfSecondsAfterTheHit) {
  ShipCameraView = 6;
  AsteroidsGameActive = 1;
  SpaceshipOptions.showAsteroidsReport = 1;
  HullShown = 100, HullIntegrity = 80;
  LastShipHitTime = 1000;
  // The limit is 1000 + 7500 = 8500: one millisecond earlier HullShown is held, and at 8500 it
  // takes over HullIntegrity.
  FrameTime = 8499;
  DrawShipHud();
  EXPECT_EQ(HullShown, 100) << "still reported";
  FrameTime = 8500;
  DrawShipHud();
  EXPECT_EQ(HullShown, 80) << "the report ends";
  AsteroidsGameActive = 0;
  SpaceshipOptions.showAsteroidsReport = 0;
}

TEST_F(ShipHudRenderTest, ThePanelBoxIsTheBluePictureAtAlpha25WithAOnePixelFrame) {
  auto image = plat::CreateImage(int(BluePointImage), 4, 4);
  std::fill(image->pixels.begin(), image->pixels.end(), 0xFF0000FFu);
  // The pixels are written directly, so the image has to be marked for the drawing to pick them
  // up.
  image->MarkAllDirty();
  const Frame f = RenderFrame([] { DrawHudPanelBox(100, 100, 300, 180); });
  const uint32_t inside = f.At(200, 140);
  EXPECT_EQ(Red(inside), 0);
  EXPECT_NEAR(Blue(inside), 25, 2) << "255 x 25 / 255 over black";
  // The frame lies on the given coordinates themselves, right and bottom included, so 99 and 181
  // are the first pixels outside it.
  for (auto [x, y] : {std::pair{100, 140}, {300, 140}, {200, 100}, {200, 180}})
    EXPECT_EQ(f.At(x, y), Rgb(DataTextColour)) << x << "," << y;
  EXPECT_EQ(f.At(99, 140), 0u);
  EXPECT_EQ(f.At(200, 181), 0u);
}

// The lookup is the target's distance from the origin divided by SceneScale, so changing the scale
// alone moves along the ramp: 1e12 gives about 0, and the distance itself, about 1011, gives 1.
TEST_F(ShipHudRenderTest, AConeTakesItsRampsFirstThenLastColourAsTheLookupGoesFrom0To1ScaledByTheFade) {
  // A ramp of two texels: red, then green.
  const int ramp = 550001;
  auto image = plat::CreateImage(ramp, 2, 1);
  // 200 leaves headroom: doubled and faded by 0.4 it is 160, still under 255, so the brightness
  // can be measured.
  image->pixels = {0xFFC80000u, 0xFF00C800u};
  image->MarkAllDirty();
  const std::string text = media::GaugeRampEffectText();
  const int effect = HudEffectNumber(kTargetEffect), cone = HudObjectNumber(kTargetCone);
  ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), effect));
  eng::MakeObjectBox(ShipObject, 1, 1, 1);
  eng::HideObject(ShipObject);
  eng::MakeObjectCone(cone, 100);
  eng::XRotateObject(cone, 90);
  eng::FixObjectPivot(cone);
  eng::SetObjectCull(cone, 0);
  eng::SetObjectLight(cone, 0);
  eng::TextureObject(cone, image ? ramp : 0);
  eng::SetObjectEffect(cone, effect);
  eng::SetObjectWireframe(cone, 1);
  eng::PositionCameraCur(0, 0, 0);
  eng::RotateCameraCur(0, 0, 0);
  // Seen from outside: a ship of 100 units 150 ahead, the cone pointing across the view.
  ShipCameraView = 6;
  ShipSize = 100;
  ShipPosition = {0, 0, 150};
  ShipTarget.x = 1000, ShipTarget.z = 150;
  ShipTarget.onScreen = 1;
  // The commonest red and green of the lit pixels (where wires cross they add up).
  auto Peaks = [](double sceneScale, int& red, int& green) {
    SceneScale = sceneScale;
    const Frame f = RenderFrame([] { DrawShipHud(); });
    int reds[256] = {}, greens[256] = {};
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) ++reds[Red(f.At(x, y))], ++greens[Green(f.At(x, y))];
    // Starts at 1 to skip the black background, which would otherwise be the commonest value.
    red = int(std::max_element(reds + 1, reds + 256) - reds);
    green = int(std::max_element(greens + 1, greens + 256) - greens);
    // Fewer than 50 pixels count as no colour, so strays cannot pass for a wire.
    if (reds[red] < 50) red = 0;
    if (greens[green] < 50) green = 0;
  };
  // Shared edges draw each wire twice, so a wire pixel is twice ramp x fade.
  int red, green;
  Peaks(1e12, red, green);  // lookup about 0, fade 0.4
  EXPECT_NEAR(red, 2 * 200 * 0.4, 8);
  EXPECT_EQ(green, 0);
  const double origin = std::sqrt(1000.0 * 1000 + 150 * 150);
  Peaks(origin, red, green);  // lookup 1
  EXPECT_NEAR(green, 2 * 200 * 0.4, 8);
  EXPECT_EQ(red, 0);
  ShipHudShown = 0;  // fading out: 0.4 to 0.35, 0.3, 0.25, 0.2
  // Three steps bring the fade to 0.25; the draw inside Peaks makes the fourth, to 0.2, giving 2 x
  // 200 x 0.2 = 80.
  for (int i = 0; i < 3; ++i) DrawShipHud();
  Peaks(origin, red, green);
  EXPECT_NEAR(green, 2 * 200 * 0.2, 8) << "scaled by the fade";
  SceneScale = 1;
}

}  // namespace
