// Main.bin run as its own process in a fixture working folder, driven by the toolkit's script
// mode and read back from its call log: the start's steps in their order, the files it leaves
// alone when the settings cannot be read or written, the settings read again after the
// submenu, the way out, and the main menu as it paints itself with a button hovered.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "media/lib/word_pictures.h"
#include "support/dialog_program.h"
#include "support/required.h"
#include "support/temp_workdir.h"
#include "support/unprivileged.h"

namespace {

using testing_support::CallIndex;

constexpr const char* kZone = "TZ=CET-1CEST,M3.5.0,M10.5.0/3";

class MenuProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = testing_support::CopyProgram("Main.bin", dir_.path());
    for (const char* folder : {"Form1", "Form20"}) testing_support::CopyProgramPictures(folder, dir_.path());
    dir_.Write("media/sound.wav", testing_support::WaveFile(30));
  }
  void Fixture(const std::string& mode, const std::string& click, const std::string& language = "0   ") {
    dir_.Write("config/dspmod.sol", mode + "\r\n");
    dir_.Write("config/config.sol",
               testing_support::SettingsFile({{12, "XXXX"}, {13, "XXXX"}, {14, language}, {41, click}}));
  }
  // Runs the program with the script; this test process stands in for the simulator.
  int Run(const std::string& script, std::vector<std::string> settings = {}) {
    dir_.Write("script.txt", script);
    settings.push_back("ORVEX_FORMS_SCRIPT=" + dir_.path() + "/script.txt");
    settings.push_back("ORVEX_FORMS_LOG=" + dir_.path() + "/calls.log");
    settings.push_back("ORVEX_SIMULATOR_PID=" + std::to_string(getpid()));
    settings.push_back(kZone);
    settings.push_back("TZDIR=" + dir_.path() + "/zoneinfo");
    std::filesystem::remove(dir_.path() + "/calls.log");
    int code = testing_support::RunProcess(program_, settings, 30000, runAs_);
    calls_ = testing_support::ReadLogLines(dir_.path() + "/calls.log");
    return code;
  }
  int Count(const std::string& prefix, int from = 0) {
    int n = 0;
    for (size_t i = size_t(std::max(from, 0)); i < calls_.size(); ++i) n += calls_[i].rfind(prefix, 0) == 0;
    return n;
  }

  testing_support::TempWorkdir dir_;
  std::string program_;
  std::vector<std::string> calls_;
  testing_support::RunAs runAs_;
};

TEST_F(MenuProgramTest, StartRefreshesTheRecordsThenTheTableAndShowsTheLayeredTopMostMenu) {
  for (const char* mode : {"fscr", "wind"}) {
    SCOPED_TRACE(mode);
    Fixture(mode, "CSOD");
    ASSERT_EQ(Run("click Command6\n"), 0);
    const char* steps[] = {"Open config\\dspmod.sol For Input",
                           "Open config\\config.sol For Input",
                           "Open config\\config.sol For Output",
                           "Open config\\fecDST.sol For Output",
                           "SetWindowLongA Form1 -20 0x00080000",
                           "SetLayeredWindowAttributes Form1 0x000000 200 2",
                           // The offscreen screen is 1024 x 768: 600 x 600 pixels at its centre,
                           // shown by the placement; then Activate reads the settings again.
                           "SetWindowPos Form1 -1 212 84 600 600 0x40",
                           "Open config\\config.sol For Input"};
    int previous = -1;
    for (const char* step : steps) {
      int at = -1;
      for (int i = previous + 1; i < int(calls_.size()) && at < 0; ++i)
        if (calls_[size_t(i)].rfind(step, 0) == 0) at = i;
      EXPECT_GT(at, previous) << step;
      previous = at;
    }
    int hidden = CallIndex(calls_, "SetWindowPos Shell_traywnd 0 0 0 0 0 0x80");
    if (std::string(mode) == "fscr") {
      EXPECT_GT(hidden, CallIndex(calls_, "Open config\\dspmod.sol For Input"));
      EXPECT_LT(hidden, CallIndex(calls_, "Open config\\config.sol For Input"));
      EXPECT_GE(CallIndex(calls_, "SetWindowPos Shell_traywnd 0 0 0 0 0 0x40"), 0);  // shown as it leaves
    } else {
      EXPECT_EQ(hidden, -1);
      EXPECT_EQ(CallIndex(calls_, "SetWindowPos Shell_traywnd"), -1);
    }
    std::string settings = dir_.Read("config/config.sol");
    EXPECT_EQ(settings.size(), 336u);
    EXPECT_EQ(settings.substr(13 * 6, 6), "-60 \r\n");
    EXPECT_EQ(dir_.Read("config/fecDST.sol").substr(0, 3), "1\r\n");
    EXPECT_EQ(dir_.Read("config/fecDST.sol").size(), 3u + 101 * 28 + 3 + 3 + 4);
  }
}

TEST_F(MenuProgramTest, MissingSettingsLeaveTheTableAsItWasAndTheMenuOpens) {
  dir_.Write("config/dspmod.sol", "wind\r\n");
  dir_.Write("config/fecDST.sol", "0\r\n");
  ASSERT_EQ(Run("click Command6\n"), 0);
  EXPECT_EQ(dir_.Read("config/fecDST.sol"), "0\r\n");
  EXPECT_FALSE(dir_.Exists("config/config.sol"));
  EXPECT_EQ(CallIndex(calls_, "Open config\\fecDST.sol For Output"), -1);
  EXPECT_GE(CallIndex(calls_, "SetWindowPos Form1 -1 212 84 600 600 0x40"), 0);
  EXPECT_EQ(CallIndex(calls_, "MsgBox"), -1);
  EXPECT_GE(CallIndex(calls_, "End 0"), 0);
}

TEST_F(MenuProgramTest, ReadOnlySettingsAreNotWrittenAndNeitherIsTheTable) {
  Fixture("wind", "CSOD");
  dir_.Write("config/fecDST.sol", "0\r\n");
  const std::string settings = dir_.Read("config/config.sol");
  ASSERT_EQ(::chmod((dir_.path() + "/config/config.sol").c_str(), 0444), 0);
  if (geteuid() == 0) {
    // Root writes read-only files: the program runs as an unprivileged user instead.
    ORVEX_SKIP_UNLESS(testing_support::UnprivilegedAccount(runAs_), "no unprivileged account to run as");
    ASSERT_TRUE(testing_support::HandOver(dir_.path(), runAs_));
  }
  ASSERT_EQ(Run("click Command6\n", {"HOME=" + dir_.path()}), 0);
  EXPECT_EQ(dir_.Read("config/config.sol"), settings);
  EXPECT_EQ(dir_.Read("config/fecDST.sol"), "0\r\n");
  EXPECT_EQ(CallIndex(calls_, "Open config\\fecDST.sol For Output"), -1);
  EXPECT_GE(CallIndex(calls_, "SetWindowPos Form1 -1 212 84 600 600 0x40"), 0);
  EXPECT_EQ(CallIndex(calls_, "MsgBox"), -1);
}

TEST_F(MenuProgramTest, BackFromTheSubmenuReadsTheSettingsAgain) {
  Fixture("wind", "CSOD");
  ASSERT_EQ(Run("click Command1\nwait 200\nclick Form20.Command6\nwait 200\nclick Command6\n"), 0);
  int back = CallIndex(calls_, "Unload Form20");
  ASSERT_GE(back, 0);
  EXPECT_GT(CallIndex(calls_, "Show Form1"), back);
  EXPECT_EQ(Count("Open config\\config.sol For Input", back), 1);
  EXPECT_GE(CallIndex(calls_, "End 0"), 0);
}

TEST_F(MenuProgramTest, ArrowClicksOnlyWhenTheClickSoundIsOnAndEndsWell) {
  struct Case {
    const char* click;
    bool sound;
  } cases[] = {{"CSOA", true}, {"CSOD", false}, {"csoa", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    Fixture("wind", c.click);
    ASSERT_EQ(Run("click Command6\n"), 0);
    int activate = CallIndex(calls_, "AppActivate Orvex Solar System found");
    ASSERT_GE(activate, 0);
    int sound = CallIndex(calls_, "PlaySoundA media\\sound.wav");
    if (c.sound) {
      EXPECT_GE(sound, 0);
      EXPECT_LT(sound, activate);
    } else {
      EXPECT_EQ(sound, -1);
    }
    EXPECT_GT(CallIndex(calls_, "End 0"), activate);
  }
}

// The main menu as it paints itself on the offscreen driver, the pointer over Object selectors.
TEST_F(MenuProgramTest, HoveredButtonIsPaintedLitAndTheOthersNormal) {
  ORVEX_SKIP_UNLESS(std::filesystem::exists(media::kWordFont), "fonts-liberation is not installed");
  Fixture("wind", "CSOD");
  std::string shot = dir_.path() + "/menu.png";
  ASSERT_EQ(Run("move Command1\nwait 200\nscreenshot " + shot + "\nclick Command6\n"), 0);
  ASSERT_GE(CallIndex(calls_, "Screenshot Form1 600x600"), 0);
  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load(shot.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(w, 600);
  ASSERT_EQ(h, 600);
  // Pixels of a colour inside a box given in twips.
  auto count = [&](float left, float top, float width, float height, media::Lettering c) {
    int found = 0;
    for (int y = int(top / 15); y < int((top + height) / 15); ++y)
      for (int x = int(left / 15); x < int((left + width) / 15); ++x) {
        stbi_uc* p = pixels + (size_t(y) * size_t(w) + size_t(x)) * 4;
        found += p[0] == c.r && p[1] == c.g && p[2] == c.b;
      }
    return found;
  };
  const float tops[] = {2550, 4125, 5670, 7230};
  EXPECT_GT(count(2693, tops[0], 3615, 1110, media::kLitLettering), 100);
  EXPECT_EQ(count(2693, tops[0], 3615, 1110, media::kFaceLettering), 0);
  for (int i = 1; i < 4; ++i) {
    EXPECT_GT(count(2693, tops[i], 3615, 1095, media::kFaceLettering), 100) << i;
    EXPECT_EQ(count(2693, tops[i], 3615, 1095, media::kLitLettering), 0) << i;
  }
  EXPECT_GT(count(180, 7680, 1110, 1110, media::kFaceLettering), 100);  // the arrow
  EXPECT_GT(count(450, 450, 8100, 1800, media::kTitleLettering), 100);  // "Orvex Solar System"
  stbi_image_free(pixels);
}

}  // namespace
