// brightpick.bin as a person meets it, on an X server of its own: the built star and
// constellation lists in a copy of the run folder, the pages driven with xdotool, the screen
// read back, and the files OK leaves for the simulator.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "media/lib/word_pictures.h"
#include "support/dialog_program.h"
#include "support/pack_member.h"
#include "support/temp_workdir.h"
#include "support/x_session.h"
#include "support/required.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScreenPicture;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class BrightpickScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(x_.Ready(), "Xvfb or xdotool is missing");
    fs::path run = std::getenv("ORVEX_RUN_DIR");
    ORVEX_SKIP_UNLESS(fs::exists(run / "dat0001/dat00701.orv"), "the build wrote no star packs (kstars-data)");
    ORVEX_SKIP_UNLESS(fs::exists(run / "forms/res/Form10/Picture1_6.png"), "the build wrote no selector pictures");
    fs::path here = dir_.path();
    fs::copy(run / "config", here / "config", fs::copy_options::recursive);
    fs::copy(run / "media", here / "media", fs::copy_options::recursive);
    for (const char* folder : {"Form10", "Form11", "selectors"}) testing_support::CopyProgramPictures(folder, dir_.path());
    program_ = testing_support::CopyProgram("brightpick.bin", dir_.path());
    // The lists as the simulator extracts them before it starts the program.
    std::string stars = ReadBytes(run / "dat0001/dat00701.orv");
    dir_.Write("dat0001/lists/dat00700.orv", testing_support::ReadPackMember(stars, 11));
    std::string constellations = ReadBytes(run / "dat0001/dat00704.orv");
    const char* files[] = {"dat12934", "dat12936", "dat12938", "dat12940"};
    for (int i = 0; i < 4; ++i)
      dir_.Write(std::string("dat0001/lists/") + files[i] + ".orv", testing_support::ReadPackMember(constellations, i + 2));
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      testing_support::WaitProcess(pid_);
    }
  }
  void Language(const std::string& record) {
    std::string text = dir_.Read("config/config.sol");
    text.replace(14 * 6, 4, record);
    dir_.Write("config/config.sol", text);
  }
  void Start() {
    pid_ = testing_support::StartProcess(program_, {x_.DisplaySetting(), "SDL_VIDEODRIVER=x11",
                                                    "ORVEX_FORMS_LOG=" + Log(),
                                                    "ORVEX_SIMULATOR_PID=" + std::to_string(getpid())});
    ASSERT_GT(pid_, 0);
    ASSERT_TRUE(x_.WaitForWindow("", x0_, y0_, w_, h_, 10000, 800, 600));
  }
  std::string Log() const { return dir_.path() + "/calls.log"; }
  int ShowCount(const std::string& form) const {
    int n = 0;
    for (const std::string& line : testing_support::ReadLogLines(Log()))
      if (line == "Show " + form) ++n;
    return n;
  }
  // A point of the page given in its twips (inside the panel, where the page's parts are).
  int X(float twips) const { return x0_ + int(twips / 15); }
  int Y(float twips) const { return y0_ + int(twips / 15); }
  void ClickPanel(float left, float top, float width, float height) {
    x_.Click(X(105 + left + width / 2), Y(120 + top + height / 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  void Search(float frameLeft, float frameTop, const std::string& text) {
    ClickPanel(frameLeft + 300, frameTop + 525, 1905, 420);
    x_.Type(text);
    ClickPanel(frameLeft + 2400, frameTop + 480, 420, 420);
  }
  // Pixels of a colour in a box of the page (twips).
  static int Count(const ScreenPicture& shot, float left, float top, float width, float height, media::Lettering c) {
    // The window is translucent (alpha 200) over the bare screen's black.
    using testing_support::OverBlack;
    return shot.CountTwips(left, top, width, height, OverBlack(c.r, 200), OverBlack(c.g, 200), OverBlack(c.b, 200), 1);
  }

  testing_support::XSession x_;
  testing_support::TempWorkdir dir_;
  std::string program_;
  pid_t pid_ = -1;
  int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
};

TEST_F(BrightpickScreenTest, StarIsChosenThroughBothPagesAndOkLeavesItsFiles) {
  Language("0   ");
  Start();
  // No window of the program bears the simulator's title.
  EXPECT_EQ(x_.Xdotool({"search", "--name", "Orvex Solar System"}), "");

  x_.MovePointer(X(6390 + 1162), Y(8085 + 307));  // over Accept
  auto acceptLit = [](const ScreenPicture& shot) {
    return Count(shot, 6390, 8085, 2325, 615, media::kLitLettering) > 60;
  };
  ScreenPicture page1 = x_.Screenshot(x0_, y0_, 800, 600, "star_selector_page1_english.png", acceptLit);
  EXPECT_GT(Count(page1, 6390, 8085, 2325, 615, media::kLitLettering), 60);     // Accept lit
  EXPECT_GT(Count(page1, 3285, 8085, 2325, 615, media::kFaceLettering), 60);    // Cancel
  EXPECT_GT(Count(page1, 105 + 4605, 135, 2460, 690, media::kTitleLettering), 40);  // "Star selector"

  ClickPanel(840 + 250 + 6 * 1050, 2248 + 250, 1000, 1000);  // untick M
  ClickPanel(9690, 6515, 1110, 1110);                          // next page
  // The second page takes clicks once its load has placed it and held the pointer.
  ASSERT_TRUE(testing_support::WaitForCalls(Log(), "ConfinePointer Form11", 1)) << dir_.Read("calls.log");
  Search(7635, 810, "lyr");
  ScreenPicture page2 = x_.Screenshot(x0_, y0_, 800, 600, "star_selector_page2_english.png");
  EXPECT_GT(Count(page2, 105 + 4605, 135, 2460, 690, media::kTitleLettering), 40);
  int shown = ShowCount("Form10");
  ClickPanel(-15, 7545, 1110, 1110);  // back with saving
  ASSERT_TRUE(testing_support::WaitForCalls(Log(), "Show Form10", shown + 1)) << dir_.Read("calls.log");
  Search(7635, 810, "betel");
  ClickPanel(6390 - 105, 8085 - 120, 2325, 615);  // OK, on the form
  EXPECT_EQ(testing_support::WaitProcess(pid_, 10000), 0);
  pid_ = -1;

  std::string criteria = dir_.Read("config/star_selec.sol");
  ASSERT_EQ(criteria.size(), 144u);
  EXPECT_EQ(criteria.substr(6 * 3, 3), "0\r\n");   // line 7: M
  EXPECT_EQ(criteria.substr(23 * 3, 3), "0\r\n");  // line 24: one star
  EXPECT_EQ(criteria.substr(47 * 3, 3), "0\r\n");  // line 48: one constellation
  std::string name = dir_.Read("config/selec_star_name.sol");
  EXPECT_EQ(name.size(), 63u);
  EXPECT_EQ(name.rfind("Betelgeuse", 0), 0u) << name;
  EXPECT_EQ(dir_.Read("config/selec_constel.sol"), std::string("Lyra") + '\0' + "\r\n");
  EXPECT_EQ(dir_.Read("config/ssel.tmp"), "OK\r\n");
  std::vector<std::string> calls = testing_support::ReadLogLines(Log());
  EXPECT_GE(testing_support::CallIndex(calls, "AppActivate Orvex Solar System found"), 0);
}

TEST_F(BrightpickScreenTest, SpanishFirstPageAndCancel) {
  Language("1   ");
  Start();
  x_.MovePointer(X(3285 + 1162), Y(8085 + 307));  // over Cancelar
  auto cancelLit = [](const ScreenPicture& shot) {
    return Count(shot, 3285, 8085, 2325, 615, media::kLitLettering) > 60;
  };
  ScreenPicture page1 = x_.Screenshot(x0_, y0_, 800, 600, "star_selector_page1_spanish.png", cancelLit);
  EXPECT_GT(Count(page1, 3285, 8085, 2325, 615, media::kLitLettering), 60);
  EXPECT_GT(Count(page1, 105 + 4230, 135, 3210, 690, media::kTitleLettering), 40);  // "Selector de estrellas"
  ClickPanel(3285 - 105, 8085 - 120, 2325, 615);
  EXPECT_EQ(testing_support::WaitProcess(pid_, 10000), 0);
  pid_ = -1;
  EXPECT_FALSE(dir_.Exists("config/ssel.tmp"));
}

}  // namespace
