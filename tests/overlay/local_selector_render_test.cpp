// The local selector drawn on the software GL and read back: the spheres at their rows over
// the dimmed scene, the hovered one twice as wide, and its panel right of the list's column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/local_selector.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/pack_bytes.h"
#include "support/render_frame.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

// A 2 x 2 24-bit bitmap of one colour.
std::string PlainBitmap(uint8_t r, uint8_t g, uint8_t b) {
  std::string bytes = testing_support::TinyBitmap();
  for (size_t i = 54; i + 2 < bytes.size(); i += 4)
    for (int px = 0; px < 2 && i + 3 * px + 2 < bytes.size(); ++px) {
      bytes[i + 3 * px] = char(b), bytes[i + 3 * px + 1] = char(g), bytes[i + 3 * px + 2] = char(r);
    }
  return bytes;
}

// The red map unlit, as the icons are drawn.
bool Red(uint32_t c) { return (c >> 16 & 0xFF) > 90 && (c >> 8 & 0xFF) < 60 && (c & 0xFF) < 60; }

// The red run through (x, y) along the row.
int RedWidth(const testing_support::Frame& f, int x, int y) {
  if (!Red(f.At(x, y))) return 0;
  int l = x, r = x;
  while (l > 0 && Red(f.At(l - 1, y))) --l;
  while (r + 1 < f.width && Red(f.At(r + 1, y))) ++r;
  return r - l + 1;
}

int BluishInk(const testing_support::Frame& f, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      uint32_t c = f.At(x, y);
      n += (c & 0xFF) > 150 && (c >> 16 & 0xFF) < 150;
    }
  return n;
}

}  // namespace

TEST(LocalSelectorRenderTest, SpheresAtTheirRowsTheHoveredTwiceAsWideAndItsPanel) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(640, 480));
  testing_support::TempWorkdir dir;
  testing_support::WriteConfigFolder(dir);
  ReadSettingsFile(kSettingsPath);
  CreateEngineRegisters();
  StartupPhase = 0;
  LanguageFlag = 0;
  BuildMessageTexts();
  BuildCatalogueTexts();
  Direct3DDevice = eng::GetDirect3DDevice();
  for (int slot : {7, 9}) CreateScreenFont(slot, 12, 1);
  ViewWidth = 640, ViewHeight = 480, ViewCentreX = 320, ViewCentreY = 240;
  PanelLineHeight = 14;
  // The grey map dark, every sun map red.
  dir.Write("dat0001/dat13047.orv", testing_support::PackOf({PlainBitmap(40, 40, 40)}));
  std::vector<std::string> maps(8, PlainBitmap(255, 0, 0));
  maps[0].clear();
  dir.Write("dat0001/dat002.orv", testing_support::PackOf(maps));
  // Star 7 of class 1 with two companion stars of class 1.
  const int star = 7;
  std::snprintf(StarCatalog.name[star], 60, "Fixture Star");
  StarCatalog.colourClass[star] = 1;
  StarCatalog.firstPlanet[star] = 300;
  StarCatalog.planetCount[star] = 2;
  for (int row : {300, 301}) {
    PlanetCatalog.kind[row] = 55;
    PlanetCatalog.colourClass[row] = 1;
    PlanetCatalog.moonCount[row] = 0;
  }
  EnteredSystemStar = star;
  CameraFov = 55;
  CameraNearRange = 1, CameraFarRange = 100000;

  LocalSelector selector;
  MousePosition = {600, 20};
  testing_support::Frame away = testing_support::RenderFrame([&] { selector.Pass(); });
  const LocalSelectorItem s = LocalSelectorItems[0], b = LocalSelectorItems[1], c = LocalSelectorItems[2];
  const int starWidth = RedWidth(away, s.x, s.y), planetWidth = RedWidth(away, b.x, b.y);
  EXPECT_GT(starWidth, 6) << "the star's sphere at (left + 40, top + 80)";
  EXPECT_GT(planetWidth, 4) << "the first body at (left + 90, top + 80 + A)";
  EXPECT_GT(RedWidth(away, c.x, c.y), 4) << "the second body a row further";
  EXPECT_FALSE(Red(away.At(b.x, (b.y + c.y) / 2))) << "rows apart";
  // Inside the frame (50 ... 590 by 20 ... 460) and above Cancel.
  EXPECT_EQ(BluishInk(away, s.x + 60, c.y + 40, 585, 415), 0) << "no panel while nothing is hovered";

  MousePosition = {s.x, s.y};
  selector.Pass();  // the pointer's item is found in this pass and grows in it
  MousePosition = {s.x, s.y};
  testing_support::Frame over = testing_support::RenderFrame([&] { selector.Pass(); });
  EXPECT_EQ(selector.Hovered(), 0) << "the star is item 0";
  const int hoveredWidth = RedWidth(over, s.x, s.y);
  EXPECT_NEAR(double(hoveredWidth) / starWidth, 2.0, 0.35) << starWidth << " -> " << hoveredWidth;
  EXPECT_EQ(RedWidth(over, b.x, b.y), planetWidth) << "the others keep their size";
  // "Data:" and the panel under the list, from x0 + 90 on.
  EXPECT_GT(BluishInk(over, 50 + 90, c.y + 20, 585, 415), 30);
  EXPECT_LT(BluishInk(over, 52, c.y + 20, 50 + 88, 415), 5);
  selector.Finish();
  plat::Shutdown();
}
