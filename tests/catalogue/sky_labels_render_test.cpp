// The labels of the sky overlays drawn offscreen: the celestial grid's hour and degree labels
// and the constellation names, each compared pixel for pixel with the texts drawn directly
// where they belong. The lines stay queued (not flushed) unless a test flushes them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/render_frame.h"
#include "grid_point.h"

using testing_support::Frame;
using testing_support::RenderFrame;

namespace {

constexpr int kWidth = 480, kHeight = 360;
// Astronomical units in one light-year. The tests square products of it, because the drawing code
// reads StarDistanceSq[0] as a square.
constexpr double kLightYear = 63240;

// A text and the pixel position handed to DrawScreenText, offsets from its grid point or star
// already added.
struct Label {
  std::string text;
  int x, y;
};

class SkyLabelsRenderTest : public ::testing::Test {
 protected:
  // The drawing state lives in globals that outlast a test, so every value a test changes
  // (PanelDim, for example) is set again here. The window has to be open before the device and the
  // font are asked for. A failed ASSERT leaves only this function, not the SetUp of a derived
  // fixture.
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    CreateEngineRegisters();
    Direct3DDevice = eng::GetDirect3DDevice();
    MainCameraRecord = plat::Camera(0);
    ViewWidth = kWidth, ViewHeight = kHeight;
    ViewCentreX = kWidth / 2, ViewCentreY = kHeight / 2;
    SetDrawViewport(kHeight, kWidth, 0);
    CreateScreenFont(2, 9, 1);
    ASSERT_NE(ScreenFonts[2].font, nullptr);
    LabelLineHeight = 12;
    eng::SetCameraRange(0, 1, 1e12f);
    EnteredSystemStar = -1;
    SceneScale = 1;
    PanelDim = 0;
  }
  void TearDown() override { plat::Shutdown(); }

  // Camera 0 at the origin looking at the point; the matrices and vector 8 as the star field
  // leaves them.
  static void Aim(double x, double y, double z) {
    eng::PositionCamera(0, 0, 0, 0);
    eng::PointCamera(0, float(x), float(y), float(z));
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
    eng::SetVector3(8, -eng::CameraLookX(0), -eng::CameraLookY(0), -eng::CameraLookZ(0));
  }
  // Draws the reference picture: each label gets its own sprite pass, with the colour set before
  // it, through the same text routines. A comparison of all pixels therefore checks position,
  // colour and alpha together.
  static Frame Texts(const std::vector<Label>& labels, int r, int g, int b, int alpha) {
    return RenderFrame([&] {
      for (const Label& l : labels) {
        SetTextColour(r, g, b, alpha);
        BeginTextSprite();
        DrawScreenText(l.text.c_str(), l.x, 2, l.y, 1);
        EndTextSprite();
      }
    });
  }
  static bool Black(const Frame& f) {
    // Only the three colour bytes count; the top byte of a pixel may hold anything.
    for (uint32_t p : f.pixels)
      if (p & 0xFFFFFF) return false;
    return true;
  }
};

// ---- Celestial grid ----

class GridLabelsRenderTest : public SkyLabelsRenderTest {
 protected:
  void SetUp() override {
    SkyLabelsRenderTest::SetUp();
    // With the Sun at the camera's place and distance 0, the labels are far below the distance at
    // which they vanish, and at full alpha.
    GridLineAlpha = GridLabelAlpha = LineAlphaMax = 255;
    StarCatalog.x[0] = StarCatalog.y[0] = StarCatalog.z[0] = 0;
    StarDistanceSq[0] = 0;
  }
  static plat::Vec3 Point(int alpha, int delta) { return testing_support::GridPoint(alpha, delta); }
  // The label of a grid point where it should stand, when its point is in view.
  static bool Expected(plat::Vec3 p, int dx, int dy, const std::string& text, std::vector<Label>& out) {
    // The dot product with the look direction is positive only for points ahead of the camera. The
    // projection alone is not enough, because a point behind it can also land inside the window.
    // Registers 1 and 2 are overwritten on each call.
    float look = -p.x * eng::GetXVector3(8) - p.y * eng::GetYVector3(8) - p.z * eng::GetZVector3(8);
    eng::SetVector3(2, p.x, p.y, p.z);
    eng::ProjectVector3(1, 2, 3, 4, 5);
    int x = int(eng::GetXVector3(1)), y = int(eng::GetYVector3(1));
    // The test is made on truncated coordinates, so a point at x = 0.7 becomes 0 and counts as out
    // of view.
    if (!(look > 0 && x > 0 && x < kWidth && y > 0 && y < kHeight)) return false;
    out.push_back({text, x + dx, y + dy});
    return true;
  }
  // Every grid label in view: hours up and right, degrees down and left of their points.
  static std::vector<Label> ExpectedLabels(std::set<std::string>& seen) {
    // The names found are also added to the caller's set, which can gather them over several
    // views.
    std::vector<Label> labels;
    int l = LabelLineHeight;
    // One hour is 15 degrees, so 5h stands at 75. The point (0, 0) gets two labels, 0h and 0
    // degrees, kept apart by their opposite offsets of 12 pixels.
    for (int h = 0; h < 24; ++h)
      if (Expected(Point(15 * h, 0), l, -l, std::to_string(h) + "h", labels)) seen.insert(labels.back().text);
    for (int d = -90; d <= 90; d += 10)
      if (Expected(Point(0, d), -l, l, std::to_string(d) + "\xBA", labels)) seen.insert(labels.back().text);
    return labels;
  }
};

// No single view holds all 43 labels (24 hours and 19 degrees), so twelve views are compared one
// by one and the set of names seen is checked at the end.
TEST_F(GridLabelsRenderTest, FromTheSunTheLabelsRead0hTo23hAndMinus90To90Degrees) {
  std::set<std::string> seen;
  // Views toward points along the equator and the meridian of 0 h.
  const int aims[][2] = {{0, 0}, {60, 0}, {120, 0}, {180, 0}, {240, 0}, {300, 0},
                         {0, -90}, {0, -60}, {0, -30}, {0, 30}, {0, 60}, {0, 90}};
  for (const auto& aim : aims) {
    SCOPED_TRACE(std::to_string(aim[0]) + " " + std::to_string(aim[1]));
    plat::Vec3 target = Point(aim[0], aim[1]);
    Aim(target.x, target.y, target.z);
    std::vector<Label> expected = ExpectedLabels(seen);
    // Without a label in view, two black frames would compare equal and prove nothing.
    ASSERT_FALSE(expected.empty());
    // Cleared so that the count below can only come from this draw. The queued lines do not reach
    // the frame, which leaves the labels alone to compare.
    SkyLineBatch.count = 0;
    Frame drawn = RenderFrame([] { DrawCelestialGrid(); });
    EXPECT_GT(SkyLineBatch.count, 0);
    Frame reference = Texts(expected, 130, 30, 160, 255);
    ASSERT_FALSE(Black(reference));
    EXPECT_EQ(drawn.pixels, reference.pixels);
  }
  std::set<std::string> all;
  for (int h = 0; h < 24; ++h) all.insert(std::to_string(h) + "h");
  for (int d = -90; d <= 90; d += 10) all.insert(std::to_string(d) + "\xBA");
  EXPECT_EQ(seen, all);
}

TEST_F(GridLabelsRenderTest, LinesArePresentWhenTheBatchIsFlushed) {
  plat::Vec3 target = Point(30, 20);
  Aim(target.x, target.y, target.z);
  Frame labels = RenderFrame([] { DrawCelestialGrid(); });
  // The first draw left its lines in the queue; without this reset the flush would draw them as
  // well.
  SkyLineBatch.count = 0;
  Frame lines = RenderFrame([] {
    DrawCelestialGrid();
    FlushSkyLines();
  });
  // Pixels that differ between the two frames belong to the lines. They are counted by hue, red
  // and blue both above green, rather than by exact colour.
  int purple = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (lines.At(x, y) != labels.At(x, y)) {
        uint32_t p = lines.At(x, y);
        int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        if (r > g && b > g) ++purple;
      }
  EXPECT_GT(purple, 500);
}

// Checks both sides of the limit: at exactly 50000 light-years the labels are gone, while one
// representable double below it they are drawn.
TEST_F(GridLabelsRenderTest, FromFiftyThousandLightYearsNoLabelIsDrawn) {
  plat::Vec3 target = Point(0, 0);
  Aim(target.x, target.y, target.z);
  StarDistanceSq[0] = std::pow(50000 * kLightYear * SceneScale, 2);
  SkyLineBatch.count = 0;
  Frame drawn = RenderFrame([] { DrawCelestialGrid(); });
  EXPECT_TRUE(Black(drawn));
  EXPECT_GT(SkyLineBatch.count, 0);  // the lines are still there

  StarDistanceSq[0] = std::nextafter(StarDistanceSq[0], 0.0);
  EXPECT_FALSE(Black(RenderFrame([] { DrawCelestialGrid(); })));
}

TEST_F(GridLabelsRenderTest, TheLabelAlphaIsDimmedAndNeverNegative) {
  plat::Vec3 target = Point(0, 0);
  Aim(target.x, target.y, target.z);
  std::set<std::string> seen;
  std::vector<Label> expected = ExpectedLabels(seen);
  // 200 - 80 leaves the 120 expected in the reference. With a dim of 300 the difference is -100,
  // which must draw nothing; cut to a byte it would be 156 and clearly visible.
  GridLabelAlpha = 200;
  PanelDim = 80;
  EXPECT_EQ(RenderFrame([] { DrawCelestialGrid(); }).pixels, Texts(expected, 130, 30, 160, 120).pixels);
  PanelDim = 300;
  EXPECT_TRUE(Black(RenderFrame([] { DrawCelestialGrid(); })));
}

// ---- Constellation names ----

class ConstellationNamesRenderTest : public SkyLabelsRenderTest {
 protected:
  void SetUp() override {
    SkyLabelsRenderTest::SetUp();
    Aim(0, 0, 1);
    ConstellationLineAlpha = LineAlphaMax = 255;
    ConstellationNameAlpha = 255;
    // Clears the slots left by other tests. A zeroed slot refers to star 0, the Sun, so slots
    // beyond the four below add no name.
    ConstellationFigures = {};
    StarDistanceSq[0] = 0;
    Name(0, "Sun");
    // Label stars: 10 and 13 in view, 11 truncated onto the left edge, 12 behind the camera.
    LabelStar(0, 10, 100.7f, 200.2f, 5, "Orion");
    LabelStar(1, 11, 0.5f, 100, 5, "Orion");
    LabelStar(2, 12, 300, 150, -5, "Orion");
    LabelStar(3, 13, 400.9f, 300, 5, "Lyra");
  }
  // The name must be shorter than its field: strncpy writes no terminator when the text fills it.
  static void Name(int star, const char* name) {
    std::memset(StarCatalog.constellation[star], 0, sizeof StarCatalog.constellation[star]);
    std::strncpy(StarCatalog.constellation[star], name, sizeof StarCatalog.constellation[star]);
  }
  // Writes the screen position and depth directly instead of projecting the star, so each test
  // controls the fractions and the sign of the depth. A slot number and a star number are
  // different indices.
  static void LabelStar(int slot, int star, float x, float y, float depth, const char* name) {
    ConstellationFigures.labelStar[slot] = star;
    StarScreenX[star] = x, StarScreenY[star] = y, StarOnScreen[star] = depth;
    Name(star, name);
  }
  // With a line height of 12 the name starts 24 pixels higher: Orion's star at y = 200 gives 176.
  static Label NameAt(const char* name, int x, int y) { return {name, x, y - 2 * LabelLineHeight}; }
};

TEST_F(ConstellationNamesRenderTest, NamesStandTwoLinesAboveTheirStarsInView) {
  Frame drawn = RenderFrame([] { DrawConstellationFigures(); });
  EXPECT_EQ(drawn.pixels, Texts({NameAt("Orion", 100, 200), NameAt("Lyra", 400, 300)}, 50, 50, 255, 255).pixels);
}

TEST_F(ConstellationNamesRenderTest, FarFromTheSunOnlyTheCurrentConstellationIsNamed) {
  // At 3 light-years only names equal to the constellation of star 20 remain. The label still
  // stands at star 13, the one in Lyra's slot, not at star 20.
  StarDistanceSq[0] = std::pow(3 * kLightYear, 2);
  Name(20, "Lyra");
  CameraMode = 0;  // the free camera names the nearest object's constellation
  NearestObject = {kTargetStar, 20, 0, 0};
  Frame drawn = RenderFrame([] { DrawConstellationFigures(); });
  EXPECT_EQ(drawn.pixels, Texts({NameAt("Lyra", 400, 300)}, 50, 50, 255, 255).pixels);
}

TEST_F(ConstellationNamesRenderTest, AStarTruncatedOntoTheEdgeIsDroppedButItsPositionKept) {
  // A later star in view would overwrite ProjectedX and ProjectedY, so only slot 1 keeps its own
  // star. Its x of 0.5 truncates to 0, which is not inside the window.
  for (int slot : {0, 2, 3}) ConstellationFigures.labelStar[slot] = 0;  // the Sun: never in view
  EXPECT_TRUE(Black(RenderFrame([] { DrawConstellationFigures(); })));
  EXPECT_EQ(ProjectedX, 0);
  EXPECT_EQ(ProjectedY, 100);
}

TEST_F(ConstellationNamesRenderTest, TheDimNeverWrapsToOpaque) {
  ConstellationNameAlpha = 200;
  PanelDim = 50;
  EXPECT_EQ(RenderFrame([] { DrawConstellationFigures(); }).pixels,
            Texts({NameAt("Orion", 100, 200), NameAt("Lyra", 400, 300)}, 50, 50, 255, 150).pixels);
  // 200 - 210 is -10, which as a byte would be 246, almost opaque.
  PanelDim = 210;
  EXPECT_TRUE(Black(RenderFrame([] { DrawConstellationFigures(); })));
}

}  // namespace
