// Name labels drawn offscreen: centred under their objects one line down with a black copy
// one pixel right and down, faded by LabelAlpha less LabelDimming, drawn once per object,
// and planet labels giving way to the shown star and the selected planet.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/os/rect.h"
#include "stars/state.h"
#include "support/render_frame.h"

using testing_support::Frame;

namespace {

constexpr uint32_t kBackdrop = 0x404040;

struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Any() const { return right >= 0; }
};

// The box of the pixels in a region that match: clearly brighter than the backdrop (the
// label), or clearly darker (its black copy); the glyphs' blended edges lie in between.
Ink Find(const Frame& f, int x0, int y0, int x1, int y1, bool black) {
  Ink ink;
  for (int y = std::max(0, y0); y < std::min(f.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(f.width, x1); ++x) {
      uint32_t c = f.At(x, y);
      int g = (c >> 8) & 0xFF;
      bool hit = black ? g < 0x20 : g > 0x80;
      if (!hit) continue;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

int MeasuredWidth(const char* text) {
  win::RECT r;
  win::SetRect(&r, 0, 0, 0, 0);
  ScreenFonts[1].font->DrawTextA(TextSprite, text, -1, &r, d3d::DT_CALCRECT, 0);
  return int(r.right);
}

class NameLabelsRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(640, 480));
    eng::ColorBackdropCam(0, 0xFF000000u | kBackdrop);
    CreateEngineRegisters();
    Direct3DDevice = eng::GetDirect3DDevice();
    CreateScreenFont(1, 10, 1);
    LabelLineHeight = 14;
    LabelAlpha = 254;
    LabelDimming = 0;
    LabelColour = {255, 255, 255};
    DataTextColour = {255, 255, 255};
    LabelQueues = {};
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
  }
  void TearDown() override { plat::Shutdown(); }
  static void Star(int s, const char* name, float x, float y) {
    std::snprintf(StarCatalog.name[s], sizeof StarCatalog.name[s], "%s", name);
    StarScreenX[s] = x;
    StarScreenY[s] = y;
  }
  static void Planet(int row, const char* name, double x, double y, double z, int kind = 1) {
    std::snprintf(PlanetCatalog.name[row], sizeof PlanetCatalog.name[row], "%s", name);
    PlanetPosX[row] = x, PlanetPosY[row] = y, PlanetPosZ[row] = z;
    PlanetCatalog.kind[row] = kind;
  }
  static Frame Draw() { return testing_support::RenderFrame([] { DrawQueuedLabels(); }); }
};

}  // namespace

TEST_F(NameLabelsRenderTest, StarLabelsAreCentredOneLineBelowWithABlackCopyBehind) {
  struct Label {
    int star;
    const char* name;
    int x, y;
  };
  const Label labels[] = {{1, "Vega", 150, 100}, {2, "Betelgeuse", 300, 200}, {3, "Alpha Centauri", 470, 320}};
  for (const Label& l : labels) {
    Star(l.star, l.name, float(l.x) + 0.7f, float(l.y) + 0.7f);  // screen points are cut to whole pixels
    LabelQueues.starNames.Add(l.star);
  }
  Frame f = Draw();
  for (const Label& l : labels) {
    Ink ink = Find(f, l.x - 100, l.y, l.x + 100, l.y + 40, false);
    ASSERT_TRUE(ink.Any()) << l.name;
    int half = MeasuredWidth(l.name) / 2;
    EXPECT_GE(ink.left, l.x - half) << l.name;
    EXPECT_LE(ink.right, l.x + half) << l.name;
    EXPECT_LE(std::abs((ink.left + ink.right) / 2 - l.x), 2) << l.name;
    EXPECT_GE(ink.top, l.y + LabelLineHeight) << l.name;
    EXPECT_LT(ink.top, l.y + 2 * LabelLineHeight) << l.name;
    Ink shadow = Find(f, l.x - 100, l.y, l.x + 100, l.y + 40, true);
    // The copy lies one pixel right and down: it shows past the label's right and bottom.
    EXPECT_GE(shadow.right - ink.right, 1) << l.name;
    EXPECT_LE(shadow.right - ink.right, 2) << l.name;
    EXPECT_GE(shadow.bottom - ink.bottom, 1) << l.name;
    EXPECT_LE(shadow.bottom - ink.bottom, 2) << l.name;
    EXPECT_GE(shadow.left, ink.left) << l.name;
    EXPECT_GE(shadow.top, ink.top) << l.name;
  }
  EXPECT_FALSE(Find(f, 0, 0, 640, 100, false).Any()) << "nothing above the labels";
  EXPECT_EQ(LabelQueues.starNames.count, 0);
}

TEST_F(NameLabelsRenderTest, TheDimmedFadeHidesTheLabelsAndACopyIsDrawnOnce) {
  Star(4, "Deneb", 320, 200);
  LabelAlpha = 60;
  LabelDimming = 75;
  LabelQueues.starNames.Add(4);
  Frame hidden = Draw();
  EXPECT_FALSE(Find(hidden, 0, 0, 640, 480, false).Any());
  EXPECT_FALSE(Find(hidden, 0, 0, 640, 480, true).Any());
  // Half faded, three copies look as one: a second pass would brighten the blend.
  LabelAlpha = 150;
  LabelQueues.starNames.Add(4);
  Frame once = Draw();
  for (int i = 0; i < 3; ++i) LabelQueues.starNames.Add(4);
  Frame thrice = Draw();
  int lit = 0;
  for (uint32_t c : once.pixels) lit += (c & 0xFFFFFF) != kBackdrop;
  EXPECT_GT(lit, 20);
  EXPECT_EQ(once.pixels, thrice.pixels);
}

TEST_F(NameLabelsRenderTest, PlanetLabelsGiveWayToTheShownStarAndTheSelectedPlanet) {
  Planet(10, "Kepler-22 b", 0, 0, 100);
  eng::SetVector3(2, 0, 0, 100);
  eng::ProjectVector3(1, 2, 3, 4, 5);
  int px = int(eng::GetXVector3(1)), py = int(eng::GetYVector3(1));
  auto labelled = [&](int dx, int dy) {
    EnteredSystemStar = 3;
    StarScreenX[3] = float(px + dx);
    StarScreenY[3] = float(py + dy);
    LabelQueues.planetNames.Add(10);
    return Find(Draw(), px - 60, py + 5, px + 60, py + 40, false).Any();
  };
  SelectedObject.kind = kTargetStar;
  EXPECT_FALSE(labelled(24, 24));
  EXPECT_FALSE(labelled(-24, 0));
  EXPECT_TRUE(labelled(25, 0));
  EXPECT_TRUE(labelled(0, -25));

  // The selected planet keeps its label; one lying on it loses its own, one further keeps it.
  EnteredSystemStar = -1;
  SelectedObject.kind = kTargetPlanet;
  LabelQueues.planetDataRow = 10;
  Planet(11, "Kepler-22 c", 1, 0, 100);
  Planet(12, "Kepler-22 d", 40, 0, 100);
  LabelQueues.planetNames.Add(10);
  Frame alone = Draw();
  for (int row : {11, 10, 12}) LabelQueues.planetNames.Add(row);
  Frame three = Draw();
  Ink own = Find(alone, px - 60, py + 5, px + 60, py + 40, false);
  Ink near = Find(three, px - 60, py + 5, px + 60, py + 40, false);
  ASSERT_TRUE(own.Any());
  EXPECT_EQ(near.left, own.left);
  EXPECT_EQ(near.right, own.right) << "no second label over the selected planet's";
  EXPECT_TRUE(Find(three, px + 150, py + 5, px + 280, py + 40, false).Any()) << "the far planet keeps its label";
}

TEST_F(NameLabelsRenderTest, ACentreOfMassSaysSoOnTheLineBelow) {
  std::snprintf(MessageTexts[95], sizeof MessageTexts[95], "%s", "(Center of mass)");
  EnteredSystemStar = -1;
  SelectedObject.kind = kTargetStar;
  Planet(20, "Alpha Centauri AB", 0, 0, 100, 0);
  eng::SetVector3(2, 0, 0, 100);
  eng::ProjectVector3(1, 2, 3, 4, 5);
  int px = int(eng::GetXVector3(1)), py = int(eng::GetYVector3(1));
  LabelQueues.planetNames.Add(20);
  Ink ink = Find(Draw(), px - 100, py, px + 100, py + 60, false);
  ASSERT_TRUE(ink.Any());
  EXPECT_GE(ink.bottom, py + 2 * LabelLineHeight + 4);
  PlanetCatalog.kind[20] = 1;
  LabelQueues.planetNames.Add(20);
  ink = Find(Draw(), px - 100, py, px + 100, py + 60, false);
  EXPECT_LT(ink.bottom, py + 2 * LabelLineHeight + 2);
}
