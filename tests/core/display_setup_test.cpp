// The display set-up: the display files, the window, the engine state it leaves, the fonts
// of each width class and the marker overlay.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "core/core.h"
#include "core/services/state.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/engine/lights.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

// Starts the engine without a real display at 800x600x32, the size the window, overlay and
// status-line checks are worked out from. FontClassTest builds on it and lets ApplySettings change
// the mode.
class DisplaySetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 800, 600, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    // A fixed desktop size keeps the "   X" aspect and the "XXXX" mode independent of the machine
    // the tests run on.
    plat::hooks::desktopSize = [] { return plat::hooks::DesktopSize{1366, 768}; };
  }
  // The hooks are global, and one of them refers to a test's local case, so both are cleared
  // before the next test.
  void TearDown() override {
    plat::hooks::desktopSize = nullptr;
    plat::hooks::displayModeAvailable = nullptr;
    plat::Shutdown();
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace

// Only "wind" with its line end is windowed; a missing file is full screen.
TEST_F(DisplaySetupTest, ModeFileIsItsFirstFiveCharacters) {
  // The line end has to be the fifth character. "wind" alone has only four and "wind  " has a
  // blank in fifth place, so both mean full screen, as does any other spelling.
  struct Case {
    const char* name;
    const char* bytes;  // nullptr: no file
    int windowed;
  } cases[] = {{"wind CR LF", "wind\r\n", 1}, {"wind LF", "wind\n", 1},  {"no line end", "wind", 0},
               {"trailing blanks", "wind  \r\n", 0}, {"full screen", "fscr\r\n", 0}, {"missing", nullptr, 0},
               {"upper case", "WIND\r\n", 0}};
  for (const Case& c : cases) {
    if (c.bytes)
      dir_.Write("config/dspmod.sol", c.bytes);
    else
      std::remove("config/dspmod.sol");
    // Written anew for each case, since reading the display files must delete it whatever the mode
    // file holds.
    dir_.Write("config/temp.sol", "x");
    // Neither 0 nor 1, so a read that leaves the flag untouched fails, even for the missing file.
    WindowedMode = 7;
    ReadDisplayFiles();
    EXPECT_EQ(WindowedMode, c.windowed) << c.name;
    EXPECT_FALSE(dir_.Exists("config/temp.sol")) << c.name;
  }
}

// The value takes four characters, right-aligned, and needs its line end: "   9" without one falls
// back to 4:3, like the unknown "  16" and a missing file. Only "   9" and "  10" set a wide-mode
// byte; "   X" takes 1366 / 768 from the desktop hook.
TEST_F(DisplaySetupTest, AspectFileGivesTheAspectAndTheWideModes) {
  struct Case {
    const char* bytes;
    float aspect;
    int wide9, wide10;
  } cases[] = {{"   3\r\n", 4.0f / 3, 0, 0},  {"   4\r\n", 1.25f, 0, 0},        {"   9\r\n", 16.0f / 9, 1, 0},
               {"  10\r\n", 1.6f, 0, 1},     {"   X\r\n", 1366.0f / 768, 0, 0}, {"  16\r\n", 4.0f / 3, 0, 0},
               {"   9", 4.0f / 3, 0, 0},      {nullptr, 4.0f / 3, 0, 0}};
  for (const auto& c : cases) {
    // Cleared by hand, because the read only ever sets these bytes and a case would otherwise see
    // those of the one before.
    DisplayAspect16x9 = DisplayAspect16x10 = 0;
    if (c.bytes)
      dir_.Write("config/dspasp.sol", c.bytes);
    else
      std::remove("config/dspasp.sol");
    ReadDisplayAspect();
    std::string name = c.bytes ? c.bytes : "missing";
    EXPECT_FLOAT_EQ(DisplayAspect, c.aspect) << name;
    EXPECT_EQ(DisplayAspect16x9, c.wide9) << name;
    EXPECT_EQ(DisplayAspect16x10, c.wide10) << name;
  }
  // A later read never clears the wide-mode bytes.
  DisplayAspect16x9 = 1;
  // Reading 16:10 sets its own byte and leaves the 16:9 byte at 1, so both end up set.
  dir_.Write("config/dspasp.sol", "  10\r\n");
  ReadDisplayAspect();
  EXPECT_EQ(DisplayAspect16x9, 1);
  EXPECT_EQ(DisplayAspect16x10, 1);
}

// Numbers without a known size give 0: 19 and 36 lie just outside the span from 20 to 35, and 0
// and -1 check the low end.
TEST(SurfaceFormatTest, BytesPerPixelOfTheDirect3DFormats) {
  const std::pair<int, int> cases[] = {{19, 0}, {20, 3}, {21, 4}, {22, 4}, {23, 2}, {26, 2}, {27, 1}, {28, 1},
                                       {29, 2}, {30, 2}, {31, 4}, {35, 4}, {36, 0}, {0, 0},  {-1, 0}};
  for (auto [format, bytes] : cases) EXPECT_EQ(GetFormatBytesPerPixel(format), bytes) << format;
}

// The size is that of the screen set up in the fixture, and the window sits in the top left
// corner.
TEST_F(DisplaySetupTest, WindowedSetUpIsABorderedWindowOfTheScreenSize) {
  testing_support::WriteConfigFolder(dir_, {}, "wind");
  SetupDisplay();
  plat::WindowArrangement w = plat::CurrentWindowArrangement();
  EXPECT_EQ(w.style, 1);
  EXPECT_EQ(w.caption, 1);
  EXPECT_EQ(w.icon, 1);
  EXPECT_EQ(w.width, 800);
  EXPECT_EQ(w.height, 600);
  EXPECT_EQ(w.x, 0);
  EXPECT_EQ(w.y, 0);
  EXPECT_FALSE(w.maximised);
}

TEST_F(DisplaySetupTest, FullScreenSetUpIsABorderlessMaximisedWindow) {
  testing_support::WriteConfigFolder(dir_, {}, "fscr");
  SetupDisplay();
  plat::WindowArrangement w = plat::CurrentWindowArrangement();
  EXPECT_EQ(w.style, 0);
  EXPECT_EQ(w.caption, 0);
  EXPECT_EQ(w.icon, 1);
  EXPECT_TRUE(w.maximised);
}

// What the rest of the program takes from the set-up.
TEST_F(DisplaySetupTest, SetUpLeavesTheEngineStateTheOtherPartsRelyOn) {
  testing_support::WriteConfigFolder(dir_);
  // Created ahead of the set-up, so that the poller's single entry can be compared with
  // KeyListener afterwards.
  CreateKeyListener();
  InitKeyPoller();
  SetupDisplay();
  EXPECT_STREQ(plat::WindowTitle(), "Orvex Solar System");
  EXPECT_EQ(CameraFov, 55);
  EXPECT_EQ(DefaultCameraFov, 55);
  EXPECT_EQ(plat::Camera(0)->fov, 55);
  EXPECT_EQ(plat::Camera(0)->nearRange, 5);
  EXPECT_EQ(plat::Camera(0)->farRange, CameraFarRange);
  EXPECT_FALSE(plat::Camera(0)->backdropOn);
  EXPECT_EQ(plat::Camera(0)->backdropColour & 0xFFFFFF, 0u);
  EXPECT_FALSE(eng::MouseShown());
  EXPECT_FALSE(plat::Light(0)->shown);
  EXPECT_EQ(plat::AmbientLevel(), 0);
  // Compared by address: the globals must point at the engine's own device and camera, not at
  // copies, or later changes would miss them.
  EXPECT_EQ(Direct3DDevice, eng::GetDirect3DDevice());
  EXPECT_EQ(MainCameraRecord, plat::Camera(0));
  EXPECT_EQ(ViewWidth, 800);
  EXPECT_EQ(ViewHeight, 600);
  // The marker overlay: image 1 of the screen's size shown opaque as sprite 1 at (0, 0),
  // its pixels open for plotting.
  EXPECT_EQ(eng::ImageWidth(1), 800);
  // An assert, since the sprite is looked up and dereferenced below.
  ASSERT_EQ(eng::SpriteExists(1), 1);
  EXPECT_EQ(eng::SpriteImage(1), 1);
  EXPECT_FALSE(plat::Sprite(1)->transparent);
  EXPECT_TRUE(plat::Camera(0)->spritesAtBackground);
  ASSERT_NE(MarkerSurface.pixels, nullptr);
  // Bytes in a row, 800 * 4 = 3200. A pixel lies at pitch * y + 4 * x, so a wrong pitch would
  // shear whatever is plotted.
  EXPECT_EQ(MarkerSurface.pitch, 800 * 4);
  EXPECT_EQ(MarkerSurface.bytesPerPixel, 4);
  // The program's own table and the engine must agree that memblock 1 is taken.
  EXPECT_EQ(MemblockInUse[1], 1);
  EXPECT_EQ(eng::MemblockExists(1), 1);
  ASSERT_EQ(Key.listeners.size(), 1u);
  EXPECT_EQ(Key.listeners.front(), KeyListener);
  EXPECT_EQ(UserTipsOn, 1);
  EXPECT_EQ(LightScatteringAvailable, 0);
  // 85 % of the height plus one label line, cut to a whole number after the addition: 510 plus the
  // label height. The fonts must therefore be made before this line is worked out.
  EXPECT_EQ(StatusLineY, int(600 * 0.85 + LabelLineHeight));
  EXPECT_EQ(NoticeLineY, 450);
}

// A 1 in the file means off, so UserTipsOn ends as the reverse of the value written.
TEST_F(DisplaySetupTest, UserTipsFileSwitchesTheTipsOff) {
  testing_support::WriteConfigFolder(dir_);
  dir_.Write("config/usrtip.sol", "1\r\n");
  SetupDisplay();
  EXPECT_EQ(UserTipsOn, 0);
}

// ---- Fonts by width class ----

namespace {

struct FontCase {
  const char* name;
  const char* record1;
  const char* record15;
  const char* aspect;
  std::array<int, 3> mode;  // offered and set
  // Points added to the font of slots 1 to 8; 0 unless record 15 asks for TV fonts.
  int boost;                // TextSizeBoost afterwards
  // Negative, as Windows font heights are when they mean the characters without the leading. At 96
  // dots per inch 15 pt is 15 * 96 / 72 = 20, hence -20; fractions are dropped, so 14 pt gives
  // -18.
  int h1, h9, h12;          // character heights of slots 1, 9, 12
  bool bold1;
  int label, hud, hudTight, panel;
};
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

class FontClassTest : public DisplaySetupTest, public ::testing::WithParamInterface<FontCase> {};

}  // namespace

// The whole start-up pass: the display set-up makes the fonts and the text-size step makes
// them again; both agree.
TEST_P(FontClassTest, FontsAndLineHeightsOfTheWidthClass) {
  const FontCase& c = GetParam();
  testing_support::WriteConfigFolder(dir_, {{1, c.record1}, {15, c.record15}}, "wind", c.aspect);
  // Offers the case's mode and nothing else, so a wrongly chosen mode is refused and shows in the
  // width check.
  plat::hooks::displayModeAvailable = [&](int w, int h, int d, bool) { return std::array<int, 3>{w, h, d} == c.mode; };
  ApplySettings();
  // The fonts depend on the width, so with another width the checks below would mean nothing.
  ASSERT_EQ(eng::ScreenWidth(), c.mode[0]);
  EXPECT_EQ(TextSizeBoost, c.boost);
  ASSERT_NE(ScreenFonts[1].font, nullptr);
  // Slots 1 and 8 are the ends of one group of equal height, 9 and 11 the ends of the next; 12
  // stands alone and 13 stays empty.
  EXPECT_EQ(ScreenFonts[1].height, c.h1);
  EXPECT_EQ(ScreenFonts[8].height, c.h1);
  EXPECT_EQ(ScreenFonts[1].font->Bold(), c.bold1);
  EXPECT_EQ(ScreenFonts[9].height, c.h9);
  EXPECT_EQ(ScreenFonts[11].height, c.h9);
  EXPECT_TRUE(ScreenFonts[9].font->Bold());
  EXPECT_EQ(ScreenFonts[12].height, c.h12);
  EXPECT_TRUE(ScreenFonts[12].font->Bold());
  EXPECT_EQ(ScreenFonts[13].font, nullptr);
  EXPECT_EQ(LabelLineHeight, c.label);
  EXPECT_EQ(HudLineHeight, c.hud);
  EXPECT_EQ(HudLineHeightTight, c.hudTight);
  EXPECT_EQ(PanelLineHeight, c.panel);
}

// The boost touches the first group only: at 1024 slot 1 grows from -13 to -24, while slot 9 stays
// at -13 and slot 12 at -10. The 1680 and 1366 cases check widths that take the fonts of another
// class.
INSTANTIATE_TEST_SUITE_P(
    Classes, FontClassTest,
    ::testing::Values(
        // 14 pt = 18 px; label 1 + 18 = 19 rises to 20.
        FontCase{"1680 wide gets the 1600 fonts", "1600", "N   ", "  10", {1680, 1050, 32}, 0, -18, -18, -13, true, 20, 14, 13, 20},
        FontCase{"desktop 1366 gets the 1024 class", "XXXX", "N   ", "   X", {1366, 768, 32}, 0, -13, -13, -10, true, 14, 12, 11, 14},
        // TV fonts: 9 + 6 = 15 pt, not bold.
        FontCase{"TV fonts at 800", "800 ", "S   ", "   3", {800, 600, 32}, 6, -20, -12, -10, false, 20, 12, 11, 12},
        FontCase{"TV fonts at 640 halve the boost", "640 ", "S   ", "   3", {640, 480, 32}, 5, -17, -10, -10, false, 18, 12, 11, 12},
        FontCase{"1280", "1280", "N   ", "   3", {1280, 1024, 32}, 0, -16, -16, -12, true, 18, 12, 12, 18},
        FontCase{"TV fonts at 1024", "1024", "S   ", "   3", {1024, 768, 32}, 8, -24, -13, -10, false, 24, 12, 11, 14}),
    [](const auto& info) { return "class" + std::to_string(info.index); });

// A width of no class makes no fonts and leaves the line heights as they were.
TEST_F(DisplaySetupTest, WidthOfNoClassMakesNoFonts) {
  // Starts the engine again at a width of 1366. Record 1 as "1366" sets no mode, so this width is
  // still there when the fonts are chosen, whereas "XXXX" with the same width gets the fonts of
  // the 1024 class.
  plat::Init({plat::Renderer::Null, 1366, 768, 32});
  testing_support::WriteConfigFolder(dir_, {{1, "1366"}});
  ApplySettings();
  EXPECT_EQ(ScreenFonts[1].font, nullptr);
  EXPECT_EQ(LabelLineHeight, 0);
}
