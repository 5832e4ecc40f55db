// The data-colour picker driven by scripted input: a press on the picture takes its colour
// for the data and the palette, Accept (or a quit) ends it and keeps the colour in the file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "support/pack_bytes.h"
#include "support/render_frame.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

using plat::test::ScriptEvent;

namespace {

// A 256 x 256 24-bit bitmap whose pixel (x, y) is (x, y, 77).
std::string PictureBitmap() {
  const int n = 256;
  std::string b;
  auto u32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&b](uint16_t v) {
    b += char(v & 0xFF);
    b += char(v >> 8);
  };
  b += "BM";
  u32(54 + n * n * 3);
  u32(0);
  u32(54);
  u32(40);
  u32(n);
  u32(n);
  u16(1);
  u16(24);
  u32(0);
  u32(n * n * 3);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  for (int row = n - 1; row >= 0; --row)  // bottom-up
    for (int x = 0; x < n; ++x) {
      b += char(77);
      b += char(row);
      b += char(x);
    }
  return b;
}

class ColourPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 640, 480, 32});
    eng::SetSyncRate(0);
    testing_support::WriteConfigFolder(dir_);
    ReadSettingsFile(kSettingsPath);
    dir_.Write("dat0001/dat13045.orv", testing_support::PackOf({PictureBitmap()}));
    dir_.Write("config/color.sol", std::string("100\0" "100\0" "255\0", 12));
    StartupPhase = 1;
    LoadDataColor();
    StartupPhase = 0;
    MemoryReadings[0] = MemoryReadings[1] = 4000;
    ViewWidth = 640;
    ViewHeight = 480;
    OverlayAlpha = 40;
    DateReadoutShown = 0;
    DateDisplayFadingOut = 0;
  }
  void TearDown() override { plat::Shutdown(); }
  testing_support::TempWorkdir dir_;
};

// cx = 320, ty = 160: the picture covers 192 ... 447 by 32 ... 287, Accept 280 ... 360 by 300 ... 320.
std::vector<std::vector<ScriptEvent>> PressAt(int x, int y, int holdSteps) {
  std::vector<std::vector<ScriptEvent>> s = {{{ScriptEvent::MouseMove, x, y}, {ScriptEvent::MouseDown, 1}}};
  for (int i = 0; i < holdSteps; ++i) s.push_back({});
  s.push_back({{ScriptEvent::MouseUp, 1}});
  for (int i = 0; i < 8; ++i) s.push_back({});
  return s;
}

// After the script a quit, far behind: a dialog that missed its Accept still ends.
void RunWithGuard(std::vector<std::vector<ScriptEvent>> script) {
  for (int i = 0; i < 60; ++i) script.push_back({});
  script.push_back({{ScriptEvent::Close}});
  plat::test::ScriptInput(script);
  RunDataColorDialog();
  EXPECT_TRUE(eng::Running()) << "Accept ended the dialog, not the quit behind it";
  plat::test::ClearScript();
}

}  // namespace

TEST_F(ColourPickerTest, APressOnThePicturePicksAndAcceptKeepsTheColour) {
  auto script = PressAt(202, 52, 6);       // picture offset (10, 20)
  auto outside = PressAt(100, 400, 4);     // neither the picture nor Accept
  auto accept = PressAt(320, 305, 4);
  script.insert(script.end(), outside.begin(), outside.end());
  script.insert(script.end(), accept.begin(), accept.end());
  RunWithGuard(script);
  EXPECT_EQ(DataTextColour.r, 10);
  EXPECT_EQ(DataTextColour.g, 20);
  EXPECT_EQ(DataTextColour.b, 77);
  // The palette followed at once (blue dominates: the frame colour keeps the blue).
  EXPECT_EQ(FrameColour.r, 0);
  EXPECT_EQ(FrameColour.g, 0);
  EXPECT_EQ(FrameColour.b, 77);
  EXPECT_EQ(dir_.Read("config/color.sol"), std::string("10\0\0" "20\0\0" "77\0\0", 12));
  // What the dialog made is gone, what it changed is back.
  EXPECT_FALSE(eng::SpriteExists(DialogPanelSprite));
  EXPECT_FALSE(eng::SpriteExists(ColourPickerSprite));
  EXPECT_FALSE(eng::ImageExists(ColourPickerImage));
  EXPECT_EQ(LabelDimming, 75);
  EXPECT_EQ(PanelDim, 0);
  EXPECT_EQ(OverlayAlpha, 40);
  EXPECT_EQ(DateDisplayFadingOut, 1) << "the readout shown for the dialog fades out again";
  EXPECT_EQ(eng::MouseClick(), 0);
}

TEST_F(ColourPickerTest, AQuitEndsTheDialogAsAcceptDoes) {
  plat::test::ScriptInput({{}, {}, {{ScriptEvent::Close}}});
  StatsPanelShown = 1;
  RunDataColorDialog();
  EXPECT_FALSE(eng::Running());
  EXPECT_EQ(DataTextColour.b, 255);
  EXPECT_EQ(dir_.Read("config/color.sol"), std::string("100\0" "100\0" "255\0", 12)) << "written, unchanged";
  EXPECT_EQ(StatsPanelShown, 1);
}

// Drawn offscreen: the picture lies 1:1 under the pointer, so the colour taken from the image
// is the one on the screen there. The last frame is kept beside the run folder to look at.
TEST(ColourPickerRenderTest, ThePictureOnTheScreenIsThePictureThePressReads) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(640, 480));
  testing_support::TempWorkdir dir;
  testing_support::WriteConfigFolder(dir);
  ReadSettingsFile(kSettingsPath);
  dir.Write("dat0001/dat13045.orv", testing_support::PackOf({PictureBitmap()}));
  Direct3DDevice = eng::GetDirect3DDevice();
  CreateScreenFont(9, 12, 1);
  MemoryReadings[0] = MemoryReadings[1] = 4000;
  ViewWidth = 640;
  ViewHeight = 480;
  StartupPhase = 0;
  LanguageFlag = 1;
  // Each pass pumps several times (the keys, the pointer, the present): every state is held
  // for a few pumps.
  auto pick = PressAt(300, 200, 8);
  auto accept = PressAt(320, 305, 8);
  pick.insert(pick.end(), accept.begin(), accept.end());
  RunWithGuard(pick);
  EXPECT_EQ(DataTextColour.r, 108);
  EXPECT_EQ(DataTextColour.g, 168);
  for (auto [x, y] : {std::pair{202, 52}, {300, 200}, {440, 280}}) {
    uint32_t c = plat::LastFramePixel(x, y) & 0xFFFFFF;
    EXPECT_EQ(c, uint32_t((x - 192) << 16 | (y - 32) << 8 | 77)) << x << "," << y;
  }
  int w = 0, h = 0;
  plat::ReadLastFrame(w, h);
  eng::GetImage(777, 0, 0, w, h);
  eng::SaveImage((std::string(std::getenv("ORVEX_RUN_DIR")) + "/../colour_picker.bmp").c_str(), 777);
  plat::Shutdown();
}
