// The far galaxies: the loader's turn into ecliptic axes and scale, a short and a missing pack,
// the count growing by one a light year from the Sun, the colour of a point from its
// brightness, the depth and the compensation (clamped, never wrapped), the star threshold,
// and the view's first column and row.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "overlay/overlay.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/pack_bytes.h"
#include "support/temp_workdir.h"
#include "tests/stars/star_field_fixture.h"

namespace {

using namespace testing_support;

// Checks how far-galaxy points are loaded from a pack and then plotted as single pixels on the
// null renderer. The loader tests write a five-entry pack into a temporary directory, then inspect
// the point cloud, the count read and the boot log. The drawing tests mostly fill that cloud
// directly, set the Sun's distance and read back the marker list and the image. Cloud, counters
// and view settings are globals, so a case must set whatever an earlier step changed before it
// draws again.
constexpr int kWidth = 640, kHeight = 480;
constexpr int kPoints = kFarGalaxyCount;

// Copies the elements' raw bytes in the machine's own order; sizing the string first keeps the
// zero bytes that a text conversion would cut at.
template <class T>
std::string Column(const std::vector<T>& values) {
  std::string bytes(values.size() * sizeof(T), '\0');
  std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}

class FarGalaxiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
    SetUpSky(kWidth, kHeight);
    eng::SetVector3(8, 0, 0, -1);
    DegToRad = std::numbers::pi / 180;
    LockMarkerSurface();
    MarkerPixels.count = 0;
    // Threshold 1, compensation 1 and depth 0 leave a colour undimmed, so a case changes just the
    // factor it tests.
    StarPointThreshold = 1;
    BrightnessCompensation = 1;
    InsideAtmosphereFactor = 0;
  }
  void TearDown() override { plat::Shutdown(); }

  // Every point at its own pixel of the view (none in the first row or column), white.
  static void SpreadOverTheView() {
    // Lays the points out in rows of 600, aimed at pixel centres: point 601 goes to (2.5, 2.5),
    // pixel (2, 2). The 16569 points need 28 rows, which fits the view, and no two share a pixel,
    // so the marker count can be compared with the number of points.
    for (int i = 0; i < kPoints; ++i) {
      auto& c = FarGalaxyCloud;
      PointAtPixel(1.5 + i % 600, 1.5 + i / 600, 1e13, c.x[i], c.y[i], c.z[i]);
      c.brightness[i] = 0;
    }
    FarGalaxyPointsRead = kPoints;
  }
  // The stored value is a squared distance in scene units, 63240 to the light year times
  // SceneScale. Set SceneScale before calling this, or the distance belongs to the old scale.
  static void LightYearsOut(double ly) {
    const double d = ly * 63240 * SceneScale;
    StarDistanceSq[0] = d * d;
  }
  static int Plotted() { return MarkerPixels.count; }
  static uint32_t PixelAt(int x, int y) { return eng::ImagePixel(1, x, y) & 0xFFFFFF; }
  TempWorkdir dir_;
};

TEST_F(FarGalaxiesTest, TheLoaderTurnsThePointsIntoEclipticAxesInAu) {
  std::vector<double> x(kPoints, 0), y(kPoints, 0), z(kPoints, 0);
  std::vector<float> b(kPoints, 3);
  // One point on each axis isolates the turn about x: y=1 must become (cos e, sin e) in y and z,
  // and z=2 must become (-2 sin e, 2 cos e). One pack unit is 10000 light years.
  x[0] = 1;
  y[1] = 1;
  z[2] = 2;
  b[2] = 25.5f;
  dir_.Write("dat0001/dat00687.orv", PackOf({"", Column(x), Column(y), Column(z), Column(b)}));
  StartupPhase = 1;
  LoadFarGalaxies();
  StartupPhase = 0;
  EXPECT_EQ(FarGalaxyPointsRead, kPoints);
  const double au = 10000.0 * 63240, e = double(kEclipticObliquity) * DegToRad;
  const auto& c = FarGalaxyCloud;
  EXPECT_DOUBLE_EQ(c.x[0], au);
  EXPECT_DOUBLE_EQ(c.y[1], std::cos(e) * au);
  EXPECT_DOUBLE_EQ(c.z[1], std::sin(e) * au);
  EXPECT_DOUBLE_EQ(c.y[2], -2 * std::sin(e) * au);
  EXPECT_DOUBLE_EQ(c.z[2], 2 * std::cos(e) * au);
  EXPECT_EQ(c.brightness[2], 25.5f);
  const std::string log = dir_.Read("bootlog.txt");
  EXPECT_NE(log.find("Lfgd"), std::string::npos);
  EXPECT_NE(log.find("Lfgf"), std::string::npos);
  EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
}

TEST_F(FarGalaxiesTest, AShortPackIsToldOnceAndOnlyThePointsReadAreDrawn) {
  // Only the z column is short, yet the whole count drops to 16469: a point needs all its columns.
  std::vector<double> whole(kPoints, 0), shortColumn(kPoints - 100, 0);
  std::vector<float> b(kPoints, 0);
  dir_.Write("dat0001/dat00687.orv", PackOf({"", Column(whole), Column(whole), Column(shortColumn), Column(b)}));
  LoadFarGalaxies();
  EXPECT_EQ(FarGalaxyPointsRead, kPoints - 100);
  const std::string log = dir_.Read("bootlog.txt");
  const size_t told = log.find("holds 16469 of the 16569 points");
  ASSERT_NE(told, std::string::npos) << log;
  // The search resumes 40 characters on, past the 31-character phrase already found, so another
  // mention of the pack would be a second report.
  EXPECT_EQ(log.find("dat00687", told + 40), std::string::npos) << "once";
  SpreadOverTheView();
  // SpreadOverTheView has just set the count to the full number, so the short count is put back
  // before drawing.
  FarGalaxyPointsRead = kPoints - 100;
  LightYearsOut(20000);
  DrawFarGalaxies();
  // The draw count follows distance alone and stops at the full 16569; the points read limit
  // separately what is plotted.
  EXPECT_EQ(FarGalaxyDrawCount, kPoints);
  EXPECT_EQ(Plotted(), kPoints - 100);
}

TEST_F(FarGalaxiesTest, AMissingPackIsToldByThePackAndNothingIsDrawn) {
  LoadFarGalaxies();
  EXPECT_EQ(FarGalaxyPointsRead, 0);
  const std::string log = dir_.Read("bootlog.txt");
  ASSERT_NE(log.find("dat00687.orv cannot be opened"), std::string::npos) << log;
  EXPECT_EQ(log.find("of the 16569 points"), std::string::npos) << "no second report";
  LightYearsOut(20000);
  DrawFarGalaxies();
  EXPECT_EQ(Plotted(), 0);
}

TEST_F(FarGalaxiesTest, OnePointALightYearFromTheSun) {
  SpreadOverTheView();
  struct Case {
    double scale, lightYears;
    int considered;
  };
  // The count is cut, not rounded: 1000.9 light years gives 1000. Scale 10 must give the same, as
  // the scale is divided out again, and 20000 is capped at the catalogue's size.
  const Case cases[] = {{1, 0, 0}, {1, 0.9, 0}, {1, 1000.9, 1000}, {10, 1000.9, 1000}, {1, 20000, kPoints}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lightYears);
    SceneScale = c.scale;
    LightYearsOut(c.lightYears);
    MarkerPixels.count = 0;
    DrawFarGalaxies();
    EXPECT_EQ(FarGalaxyDrawCount, c.considered);
    EXPECT_EQ(Plotted(), c.considered);
    if (c.considered) {
      EXPECT_EQ(MarkerPixels.x[0], 1);
      EXPECT_EQ(MarkerPixels.y[0], 1);
      EXPECT_EQ(PixelAt(1, 1), 0xFFFFFFu) << "brightness 0 is white";
    }
  }
}

TEST_F(FarGalaxiesTest, TheColourFollowsTheBrightnessTheDepthAndTheCompensation) {
  struct Case {
    float brightness, depth, compensation;
    int threshold;
    bool plotted;
    int red, green, blue;
  };
  // The expected values fit red and green = 255 - 10 × brightness and blue = 255 - brightness,
  // clamped at 0, times (1 - depth), divided by the compensation, then truncated. Brightness 15
  // with compensation 3 gives 105/3, 105/3 and 240/3: 35, 35, 80. Their sum, 150, must exceed the
  // threshold, not just reach it.
  const Case cases[] = {
      {25.5f, 0, 1, 1, true, 0, 0, 229},        // 229.5: red and green gone
      {25.5f, 0.5f, 1, 1, true, 0, 0, 114},     // half as deep
      {25.5f, 0, 2, 1, true, 0, 0, 114},        // halved by the compensation
      {25.5f, 1, 1, 1, false, 0, 0, 0},         // deep inside: black, not plotted
      {30, 0, 1, 1, true, 0, 0, 225},           // red and green below 0: clamped, not wrapped
      {15, 0, 3, 150, false, 0, 0, 0},          // 35 + 35 + 80 is not above 150
      {15, 0, 3, 149, true, 35, 35, 80},
      {10, 0, 1, 1, true, 155, 155, 245},
  };
  auto& g = FarGalaxyCloud;
  PointAtPixel(100.5, 200.5, 1e13, g.x[0], g.y[0], g.z[0]);
  FarGalaxyPointsRead = 1;
  // Five light years allow five points, but only one counts as read, so the result is a single
  // pixel or none.
  LightYearsOut(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.brightness);
    g.brightness[0] = c.brightness;
    InsideAtmosphereFactor = c.depth;
    BrightnessCompensation = c.compensation;
    StarPointThreshold = c.threshold;
    // Without this, a case that plots nothing would still find the previous case's colour at the
    // pixel.
    ClearPlottedPixels();
    MarkerPixels.count = 0;
    DrawFarGalaxies();
    ASSERT_EQ(Plotted(), c.plotted ? 1 : 0);
    EXPECT_EQ(PixelAt(100, 200), c.plotted ? uint32_t(c.red << 16 | c.green << 8 | c.blue) : 0u);
  }
}

TEST_F(FarGalaxiesTest, TheFirstColumnAndRowAreNeverPlotted) {
  auto& g = FarGalaxyCloud;
  // Column 0, row 0 and their shared corner must all be refused; pixel (1, 1) is the first one
  // accepted.
  const std::pair<double, double> at[] = {{0.5, 50.5}, {50.5, 0.5}, {0.5, 0.5}, {1.5, 1.5}};
  for (int i = 0; i < 4; ++i) {
    PointAtPixel(at[i].first, at[i].second, 1e13, g.x[i], g.y[i], g.z[i]);
    g.brightness[i] = 0;
  }
  FarGalaxyPointsRead = 4;
  LightYearsOut(100);
  DrawFarGalaxies();
  ASSERT_EQ(Plotted(), 1);
  EXPECT_EQ(MarkerPixels.x[0], 1);
  EXPECT_EQ(MarkerPixels.y[0], 1);
}

}  // namespace
