// The shown system's bodies as points of light, one at a time on a fake marker surface: the
// orbited planet at the view centre with its star behind the camera (full phase) or beyond it
// (dark), its magnitude set by its size; the halo's region and thresholds; a moon beside its
// planet; the labels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

// Drives the point drawing of planets and moons without a window and compares the pixels and the
// number of writes with values worked out by hand. The fixture puts a scene into the program's
// global catalogues and view state and aims the marker surface at an array it owns. A test then
// changes a few of those globals, draws, and reads back the array, the write count and the
// magnitude, billboard and brightest object left behind. The globals carry over from one draw to
// the next, so a test that draws repeatedly zeroes the write count before each draw it counts.
constexpr int kStar = 45, kRow = 60, kMoon = 40, kW = 200, kH = 100;

// Starts from one orbited planet at full phase and magnitude 0 with no ambient light, so a test
// states only what differs from that.
class BodyPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    CreateEngineRegisters();
    pixels_.assign(kW * kH, 0);
    MarkerSurface.pixels = reinterpret_cast<uint8_t*>(pixels_.data());
    // The pitch is in bytes: 200 pixels of 4 bytes make 800 a row.
    MarkerSurface.pitch = kW * 4, MarkerSurface.bytesPerPixel = 4;
    MarkerSurface.view.width = kW, MarkerSurface.view.height = kH;
    MarkerPixels.count = 0;
    ViewWidth = kW, ViewHeight = kH, ViewCentreX = kW / 2, ViewCentreY = kH / 2;
    EnteredSystemStar = ItemCursor = kStar;
    SceneScale = 1;
    StarPointThreshold = 1, AmbientLight = 0, InsideAtmosphereFactor = 0;
    ExposureMagnitude = 7.5f;
    ComplexFlaresOn = 0, FlareEffectsOff = 0, DataLabelMode = 0;
    BrightestObject = {};
    LabelQueues = {};
    TravelActive = 0, CameraMode = 2;
    SelectedObject = {};
    // A planet's object number is taken from star plus row, here 45 + 60 = 105, while the
    // catalogues are indexed by the row alone.
    SelectedObject.kind = kTargetPlanet, SelectedObject.index = BodyObjects.Number(kStar + kRow);
    PlanetColumns& p = PlanetCatalog;
    p.kind[kRow] = 5;
    p.colourR[kRow] = 200, p.colourG[kRow] = 100, p.colourB[kRow] = 50;
    p.orbitRadius[kRow] = 1;
    PlanetHostStar[kRow] = kStar;
    PlanetDestroyed[kRow] = 0;
    PlanetAlbedoRoot[kRow] = 1;
    Phase(true);
    SetMagnitude(0);
    eng::MakeObjectPlain(FarBodyObject(kRow, 0), 1, 1);
  }
  void TearDown() override {
    // The surface is global and outlives the fixture's array, so the pointer is dropped before the
    // array is freed.
    MarkerSurface.pixels = nullptr;
    MarkerSurface.bytesPerPixel = 0;
    MarkerPixels.count = 0;
    plat::Shutdown();
  }
  // The camera 1 from the planet, the star 2 from it: behind the camera, or beyond the planet.
  static void Phase(bool lit) {
    PlanetDistanceSq[kRow] = 1;
    StarDistanceOfBody[kRow] = 2;
    // All three lie on one line, so the star is 2 - 1 = 1 from the camera or 1 + 2 = 3, stored
    // squared as 1 or 9.
    StarDistanceSq[kStar] = lit ? 1 : 9;
  }
  // The radius giving magnitude m at full phase from 1 and 2.
  static void SetMagnitude(double m) {
    // The magnitude formula solved for size with distances 1 and 2: magnitude 0 gives a size of
    // about 2.45 and a radius of about 0.0228, and 5 magnitudes fainter is ten times smaller.
    const double size = 2 / std::sqrt(0.6666) * std::pow(10, -m / 5);
    PlanetCatalog.radius[kRow] = float(size * 1329 / 142984);
  }
  uint32_t At(int x, int y) const { return pixels_[size_t(y * kW + x)] & 0xFFFFFF; }
  // Counts writes rather than lit pixels, so a pixel written black still differs from one left
  // alone.
  int Written() const { return MarkerPixels.count; }
  static float Billboard() { return plat::Object(FarBodyObject(kRow, 0))->sx; }

  // The marker surface points into this storage, so it must keep its size after SetUp.
  std::vector<uint32_t> pixels_;
};

TEST_F(BodyPointsTest, TheOrbitedPlanetShinesAtTheViewCentreByItsMagnitude) {
  struct Case {
    double m;
    float billboard;
  };
  // The billboard shrinks by 0.02 a magnitude from 0.05 and reaches 0 at 2.5. Magnitude 1 comes
  // last, so the size must also grow back from 0.
  for (Case c : {Case{0, 0.05f}, Case{2.5, 0}, Case{1, 0.03f}}) {
    SCOPED_TRACE(c.m);
    SetMagnitude(c.m);
    // Without this the first case's entry would satisfy the brightest object checks of the later
    // ones.
    BrightestObject = {};
    MarkerPixels.count = 0;
    DrawPlanetAsPoint(kRow, 1);
    EXPECT_NEAR(PlanetApparentMagnitude[kRow], c.m, 1e-4);
    EXPECT_NEAR(Billboard(), c.billboard, 1e-5);
    EXPECT_EQ(PlanetScreenX[kRow], kW / 2);
    EXPECT_EQ(BrightestObject.kind, kTargetPlanet);
    EXPECT_EQ(BrightestObject.index, kRow);
    // Against the bright reference 7.5: u = (7.5 - m) / 2.5 x 0.4, channels at most 255.
    const double u = (7.5 - c.m) / 2.5 * 0.4;
    // Magnitude 0 gives u = 1.2 and the colour (240, 120, 60), whose halo pixel is (80, 40, 20).
    const int r = std::min(255, int(200 * u)), g = std::min(255, int(100 * u)), b = std::min(255, int(50 * u));
    EXPECT_EQ(At(kW / 2, kH / 2), eng::Rgb(r, g, b) & 0xFFFFFF);
    EXPECT_EQ(At(kW / 2 + 1, kH / 2), eng::Rgb(r / 3, g / 3, b / 3) & 0xFFFFFF);  // the halo
  }
}

TEST_F(BodyPointsTest, APlanetPastQuarterPhaseIsDarkAndWritesOnlyTheAmbientLevel) {
  Phase(false);
  AmbientLight = 20;
  DrawPlanetAsPoint(kRow, 1);
  EXPECT_EQ(PlanetApparentMagnitude[kRow], 99);
  EXPECT_EQ(At(kW / 2, kH / 2), eng::Rgb(20, 20, 20) & 0xFFFFFF);
  EXPECT_EQ(Written(), 1);  // no halo
  EXPECT_EQ(Billboard(), 0);
  EXPECT_EQ(BrightestObject.magnitude, 99);
  AmbientLight = 0;
  MarkerPixels.count = 0;
  pixels_.assign(pixels_.size(), 0);
  DrawPlanetAsPoint(kRow, 1);
  // With no ambient light the dark planet's pixel is skipped, not written black.
  EXPECT_EQ(Written(), 0);
}

TEST_F(BodyPointsTest, BadDistancesAndPhasesCountAsDark) {
  for (double d : {0.0, double(NAN), double(INFINITY)}) {
    SCOPED_TRACE(d);
    PlanetDistanceSq[kRow] = d;
    MarkerPixels.count = 0;
    DrawPlanetAsPoint(kRow, 1);
    EXPECT_EQ(PlanetApparentMagnitude[kRow], 99);
    EXPECT_EQ(Written(), 0);
  }
  // Rounding past a cosine of 1 (the star exactly behind the camera) is full phase, not NaN.
  Phase(true);
  StarDistanceSq[kStar] = 1 + 1e-12;
  DrawPlanetAsPoint(kRow, 1);
  EXPECT_LT(PlanetApparentMagnitude[kRow], 99);
}

TEST_F(BodyPointsTest, AFaintPlanetTakesTheExposureReferenceAndABrighterObjectKeepsTheBrightest) {
  // Magnitude -1 outshines the planet's 5, so the star must keep its place.
  BrightestObject = {kTargetStar, 3, -1};
  SetMagnitude(5);
  DrawPlanetAsPoint(kRow, 1);
  EXPECT_EQ(BrightestObject.index, 3);
  // Still measured from 7.5, not from the star's -1: u = 0.4, giving (80, 40, 20).
  const double u = (7.5 - 5) / 2.5 * 0.4;
  EXPECT_EQ(At(kW / 2, kH / 2), eng::Rgb(int(200 * u), int(100 * u), int(50 * u)) & 0xFFFFFF);
}

TEST_F(BodyPointsTest, TheHaloNeedsTheInnerRegionAndItsThresholds) {
  struct Case {
    int x, y, r, g, b, written;
  };
  // Cross at /3, diagonals at /5, the far cross at /6, each only above the threshold 1.
  for (Case c : {Case{100, 50, 60, 60, 60, 12}, Case{100, 50, 5, 0, 0, 0}, Case{100, 50, 10, 0, 0, 8},
                 Case{100, 50, 12, 0, 0, 12}, Case{100, 50, 6, 0, 0, 4}, Case{39, 50, 60, 60, 60, 0},
                 Case{161, 50, 60, 60, 60, 0}, Case{100, 19, 60, 60, 60, 0}, Case{100, 81, 60, 60, 60, 0},
                 Case{41, 21, 60, 60, 60, 12}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.r);
    MarkerPixels.count = 0;
    PlotPointHalo(c.x, c.y, c.r, c.g, c.b);
    EXPECT_EQ(Written(), c.written);
  }
  MarkerPixels.count = 0;
  PlotPointHalo(100, 50, 60, 30, 90);
  EXPECT_EQ(At(99, 50), eng::Rgb(20, 10, 30) & 0xFFFFFF);
  EXPECT_EQ(At(101, 51), eng::Rgb(12, 6, 18) & 0xFFFFFF);
  EXPECT_EQ(At(100, 48), eng::Rgb(10, 5, 15) & 0xFFFFFF);
}

TEST_F(BodyPointsTest, TheTargetGetsItsDataLabelAndNoName) {
  DataLabelMode = 1;
  DrawPlanetAsPoint(kRow, 1);
  EXPECT_EQ(LabelQueues.planetData, 1);
  EXPECT_EQ(LabelQueues.planetDataRow, kRow);
  EXPECT_EQ(LabelQueues.planetNames.count, 0);
}

TEST_F(BodyPointsTest, AMoonOnItsPlanetsPixelIsNotDrawnAndOneBesideItHasNoBillboard) {
  MoonColumns& mc = MoonCatalog;
  mc.planetRow[kMoon] = kRow;
  mc.kind[kMoon] = 15;
  mc.colourR[kMoon] = mc.colourG[kMoon] = mc.colourB[kMoon] = 200;
  // Relies on SetUp having sized the planet for magnitude 0.
  mc.radius[kMoon] = PlanetCatalog.radius[kRow];
  MoonAlbedoRoot[kMoon] = 1;
  MoonDestroyed[kMoon] = 0;
  eng::MakeObjectPlain(FarBodyObject(kRow, 1), 1, 1);
  // The moon orbited: at the view centre, 1 ahead; its planet 1 behind the camera.
  SelectedObject.kind = kTargetMoon, SelectedObject.index = MoonObjects.Number(kMoon);
  MoonPosX[kMoon] = 0, MoonPosY[kMoon] = 0, MoonPosZ[kMoon] = 1;
  MoonDistanceSq[kMoon] = 1;
  PlanetPosX[kRow] = 0, PlanetPosY[kRow] = 0, PlanetPosZ[kRow] = -1;
  PlanetDistanceSq[kRow] = 1;
  PlanetFacing[kRow] = 1;
  struct Case {
    int px, py;
    bool drawn;
    int written;
  };
  // The planet's pixel is set by hand, as only the moon is drawn. Sharing the pixel leaves the
  // moon at 99; 2 across and 5 down it gets its centre pixel alone; 5 both ways it gets the centre
  // and the 12 of the halo.
  for (Case c : {Case{kW / 2, kH / 2, false, 0}, Case{kW / 2 + 2, kH / 2 + 5, true, 1}, Case{kW / 2 + 5, kH / 2 + 5, true, 13}}) {
    SCOPED_TRACE(c.px);
    PlanetScreenX[kRow] = c.px, PlanetScreenY[kRow] = c.py;
    MarkerPixels.count = 0;
    DrawMoonAsPoint(kMoon, 1);
    EXPECT_EQ(MoonApparentMagnitude[kMoon] < 99, c.drawn);
    EXPECT_EQ(Written(), c.written);
    if (c.drawn && c.written == 1) {
      EXPECT_EQ(plat::Object(FarBodyObject(kRow, 1))->sx, 0);
    }
  }
}

}  // namespace
