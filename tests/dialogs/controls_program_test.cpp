// controls.bin run as its own process in a fixture working folder, driven by the toolkit's script
// mode: its start's steps in order, a page there and back, the leave from the submenu with
// nothing written, the task bar around a full-screen simulator, the start's failures, and what
// the submenu and a page paint on the offscreen driver.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cmath>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::CallIndex;

// Works like a small harness around one process: SetUp copies the program with the pictures of the
// submenu and its pages, Fixture writes the two start files, Run plays a script and fills calls_.
// The members live for one test, but a loop inside a test shares the folder, so Fixture is called
// again for each case.
class ControlsProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = testing_support::CopyProgram("controls.bin", dir_.path());
    for (const char* folder : {"Form2", "Form5", "Form6", "Form7", "Form8", "Form9"})
      testing_support::CopyProgramPictures(folder, dir_.path());
    dir_.Write("media/sound.wav", testing_support::WaveFile(30));
  }
  // Both files are rewritten whole, so a case that deleted one of them does not affect the next
  // case. Language and click keep their four-character width.
  void Fixture(const std::string& mode, const std::string& click, const std::string& language = "0   ") {
    dir_.Write("config/dspmod.sol", mode + "\r\n");
    dir_.Write("config/config.sol", testing_support::SettingsFile({{14, language}, {41, click}}));
  }
  // The call log is removed first and read back after the process has ended, so calls_ describes
  // this run and no earlier one. Passing the test's own process id gives AppActivate something to
  // find.
  int Run(const std::string& script) {
    dir_.Write("script.txt", script);
    std::filesystem::remove(dir_.path() + "/calls.log");
    int code = testing_support::RunProcess(program_, {"ORVEX_FORMS_SCRIPT=" + dir_.path() + "/script.txt",
                                                      "ORVEX_FORMS_LOG=" + dir_.path() + "/calls.log",
                                                      "ORVEX_SIMULATOR_PID=" + std::to_string(getpid())});
    calls_ = testing_support::ReadLogLines(dir_.path() + "/calls.log");
    return code;
  }
  int Count(const std::string& prefix) { return testing_support::CountCalls(calls_, prefix); }
  // Each call after the one before.
  void ExpectInOrder(const std::vector<std::string>& steps) {
    EXPECT_EQ(testing_support::FirstStepOutOfOrder(calls_, steps), "");
  }

  testing_support::TempWorkdir dir_;
  std::string program_;
  std::vector<std::string> calls_;
};

TEST_F(ControlsProgramTest, StartShowsTheSubmenuLayeredAndTopMostAndAPageGoesThereAndBack) {
  Fixture("wind", "CSOD");
  std::string settings = dir_.Read("config/config.sol");
  // A control without a form name is looked up on the submenu here, while the page's button needs
  // its Form6 prefix. Both visits end with the page's Command6, and the last, unprefixed Command6
  // leaves the program.
  ASSERT_EQ(Run("click Command2\nclick Form6.Command6\nclick Command2\nclick Form6.Command6\nclick Command6\n"), 0);
  // The submenu is 606 wide, so its left edge is (1024 - 606) / 2 = 209, while the 800 wide page
  // starts at 112. The submenu is hidden during a visit and the page is unloaded after it, which
  // is why Form6 loads a second time and Form2 loads once.
  ExpectInOrder({"Load Form2", "Open config\\dspmod.sol For Input", "Open config\\config.sol For Input",
                 "SetWindowLongA Form2 -20 0x00080000", "SetLayeredWindowAttributes Form2 0x000000 200 2",
                 // 606 x 600 pixels at the centre of the offscreen screen of 1024 x 768.
                 "SetWindowPos Form2 -1 209 84 606 600 0x40", "Script click Command2", "Hide Form2", "Load Form6",
                 "SetLayeredWindowAttributes Form6 0x000000 200 2", "SetWindowPos Form6 -1 112 84 800 600 0x40",
                 "Script click Form6.Command6", "Unload Form6", "Script click Command2", "Load Form6",
                 "Script click Command6", "AppActivate Orvex Solar System found", "End 0"});
  // The settings are read once, never written; the Back of a page clicks only when the click is on.
  EXPECT_EQ(Count("Open config\\config.sol For Input"), 1);
  EXPECT_EQ(Count("Load Form2"), 1);
  EXPECT_EQ(Count("PlaySoundA"), 0);
  EXPECT_EQ(dir_.Read("config/config.sol"), settings);
  EXPECT_EQ(CallIndex(calls_, "MsgBox"), -1);
}

TEST_F(ControlsProgramTest, TheSubmenusBackLeavesWithItsClickAndTheTaskBarWhateverWasVisited) {
  // The sounds expected are one per click in the script when the setting is CSOA: the second case
  // has three clicks and so three sounds. CSOD gives none however many pages were visited.
  struct Case {
    const char* mode;
    const char* click;
    const char* script;
    int clicks;
  } cases[] = {{"fscr", "CSOA", "click Command6\n", 1},
               {"fscr", "CSOA", "click Command5\nclick Form9.Command6\nclick Command6\n", 3},
               {"fscr", "CSOD", "click Command1\nclick Form5.Command6\nclick Command6\n", 0},
               {"wind", "CSOA", "click Command6\n", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.click + " " + c.script);
    Fixture(c.mode, c.click);
    ASSERT_EQ(Run(c.script), 0);
    EXPECT_EQ(Count("PlaySoundA media\\sound.wav"), c.clicks);
    bool full = std::string(c.mode) == "fscr";
    // Exactly one hide and one show are expected in full screen, so a visit to a page must not
    // touch the task bar again. In windowed mode both counts are zero.
    EXPECT_EQ(Count("SetWindowPos Shell_traywnd 0 0 0 0 0 0x80"), full ? 1 : 0);
    EXPECT_EQ(Count("SetWindowPos Shell_traywnd 0 0 0 0 0 0x40"), full ? 1 : 0);
    ExpectInOrder({"Script click Command6", "AppActivate Orvex Solar System found", "End 0"});
    EXPECT_EQ(Count("Open config\\config.sol For Output"), 0);
  }
}

TEST_F(ControlsProgramTest, StartFailuresShowTheRuntimesBoxAndShowNothing) {
  struct Case {
    const char* name;
    bool displayMode, settings;
    const char* language;
    const char* box;
  } cases[] = {{"NoDisplayMode", false, true, "0   ", "MsgBox Run-time error '53':"},
               {"NoSettings", true, false, "0   ", "MsgBox Run-time error '53':"},
               {"LanguageNoNumber", true, true, "x   ", "MsgBox Run-time error '13':"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture("fscr", "CSOD", c.language);
    if (!c.displayMode) std::remove((dir_.path() + "/config/dspmod.sol").c_str());
    if (!c.settings) std::remove((dir_.path() + "/config/config.sol").c_str());
    EXPECT_EQ(Run("click Command1\n"), 0);
    EXPECT_GE(CallIndex(calls_, c.box), 0);
    // Script lines are logged as they are played, so the absence of "Script" shows that the start
    // gave up before the submenu could take a click.
    EXPECT_EQ(CallIndex(calls_, "Script"), -1);
    EXPECT_EQ(Count("Open config\\config.sol For Output"), 0);
  }
}

// Holds a screenshot or picture as rows of four-byte RGBA pixels, whatever channels the file has.
// When the load fails rgba stays empty, so the tests assert the width before they read pixels
// through At.
struct Shot {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  explicit Shot(const std::string& path) {
    int n = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (pixels) rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
  }
  // Does no range check: x must be below w and y below h. Pixel (12, 200) of an 800 wide picture
  // starts at byte (200 * 800 + 12) * 4 = 640048.
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
  // Pixels of the lettering's colour blended over black in a box of twips.
  int Count(float left, float top, float width, float height, double r, double g, double b) const {
    int found = 0;
    for (int y = int(top / 15); y < int((top + height) / 15) && y < h; ++y)
      for (int x = int(left / 15); x < int((left + width) / 15) && x < w; ++x) {
        const uint8_t* p = At(x, y);
        // Dark pixels are left out because rounding makes their ratios unreliable, and a blue of
        // zero would be a division by zero.
        if (p[2] < 120) continue;
        found += std::abs(p[0] / double(p[2]) - r / b) < 0.03 && std::abs(p[1] / double(p[2]) - g / b) < 0.03;
      }
    return found;
  }
};

TEST_F(ControlsProgramTest, HoveredTopicPaintsItsLitFaceAndAPageItsPictureFromTheTopLeft) {
  Fixture("wind", "CSOD");
  std::string submenu = dir_.path() + "/submenu.png", page = dir_.path() + "/page.png";
  // One run gives both pictures: the submenu is captured while the pointer rests on Command3,
  // before the click that replaces it with the page. The last two clicks close the page and then
  // the program, so the process ends by itself.
  ASSERT_EQ(Run("move Command3\nwait 200\nscreenshot " + submenu + "\nclick Command2\nwait 200\nscreenshot " + page +
                "\nclick Form6.Command6\nclick Command6\n"),
            0);
  ASSERT_GE(CallIndex(calls_, "Screenshot Form2 606x600"), 0);
  ASSERT_GE(CallIndex(calls_, "Screenshot Form6 800x600"), 0);
  Shot shot(submenu);
  ASSERT_EQ(shot.w, 606);
  const float tops[] = {1050, 2670, 4260, 5865, 7470};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i + 1);
    // Each topic is checked in both directions: more than 20 pixels in the colour it should have,
    // and none in the other. That catches a hover that lights the wrong topic as well as one that
    // lights nothing.
    bool lit = i == 2;  // Command3
    EXPECT_GT(shot.Count(2743, tops[i], 3615, 1110, lit ? 170 : 70, lit ? 170 : 70, lit ? 255 : 210), 20);
    EXPECT_EQ(shot.Count(2743, tops[i], 3615, 1110, lit ? 70 : 170, lit ? 70 : 170, lit ? 210 : 255), 0);
  }
  // The page picture from the window's top left: the keyboard's rows, where no control lies.
  Shot shown(page);
  Shot picture(dir_.path() + "/forms/res/Form6/Picture1_4.png");
  ASSERT_EQ(shown.w, 800);
  ASSERT_EQ(picture.w, 800);
  int same = 0, compared = 0;
  // The region is 230 rows of 776 pixels, 178480 in total, so more than 176695 must match. Three
  // bytes are compared per pixel, which leaves alpha out, and the small allowance keeps a few
  // differing pixels from failing the test.
  for (int y = 200; y < 430; ++y)
    for (int x = 12; x < 788; ++x, ++compared) same += std::equal(shown.At(x, y), shown.At(x, y) + 3, picture.At(x, y));
  EXPECT_GT(same, compared * 99 / 100);
}

}  // namespace
