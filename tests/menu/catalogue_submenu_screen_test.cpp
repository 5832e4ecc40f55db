// The catalogue submenu as a person meets it: the test host (stand-in main menu, Form20,
// stand-in selectors) run in a copy of the run folder on an X server of its own, driven with
// xdotool, and the screen read back.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "media/lib/word_pictures.h"
#include "platform/forms/numbers.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"
#include "support/x_session.h"
#include "support/required.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScreenPicture;

constexpr int kScreenW = 1280, kScreenH = 1024;

// A page's place on the 1280 x 1024 screen, and pixels of a box given in its twips.
struct Page {
  int x = 0, y = 0, w = 0, h = 0;
  int Px(float twips) const { return int(twips / 15); }
};

class SubmenuScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(x_.Ready(), "Xvfb or xdotool is missing");
    fs::path run = std::getenv("ORVEX_RUN_DIR");
    ORVEX_SKIP_UNLESS(fs::exists(run / "forms/res/Form20/Picture1_6.png"), "the build wrote no Form20 pictures");
    fs::copy(run / "config", fs::path(dir_.path()) / "config", fs::copy_options::recursive);
    fs::copy(run / "media", fs::path(dir_.path()) / "media", fs::copy_options::recursive);
    ASSERT_TRUE(testing_support::CopyProgramPictures("Form20", dir_.path()));
    host_ = dir_.path() + "/orvex_submenu_host";
    fs::copy_file(ORVEX_SUBMENU_HOST, host_);
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      testing_support::WaitProcess(pid_);
    }
  }
  // The run folder's settings with the language and the three catalogue switches replaced.
  void Settings(const std::string& language, const std::string& nebulae, const std::string& clusters,
                const std::string& galaxies) {
    std::string text = dir_.Read("config/config.sol");
    auto set = [&](int record, const std::string& value) { text.replace(size_t(record) * 6, 4, value); };
    set(14, language);
    set(17, nebulae);
    set(18, clusters);
    set(19, galaxies);
    dir_.Write("config/config.sol", text);
  }
  void StartHost() {
    pid_ = testing_support::StartProcess(host_, {x_.DisplaySetting(), "SDL_VIDEODRIVER=x11",
                                                 "ORVEX_FORMS_LOG=" + dir_.path() + "/calls.log"});
    ASSERT_GT(pid_, 0);
  }
  // The submenu and the stand-in selectors share a title: a size tells them apart, so a
  // page still on screen while the click is being handled is not taken for the next one.
  Page WaitFor(const std::string& title, int wantW = 0, int wantH = 0) {
    Page p;
    EXPECT_TRUE(x_.WaitForWindow(title, p.x, p.y, p.w, p.h, 10000, wantW, wantH)) << title << "\n" << dir_.Read("calls.log");
    return p;
  }
  // The centre of a control of a page, in screen pixels.
  void ClickAt(const Page& page, float left, float top, float width, float height) {
    x_.Click(page.x + page.Px(left + width / 2), page.y + page.Px(top + height / 2));
  }
  Page OpenSubmenu() {
    Page menu = WaitFor("MENU Orvex Solar System");
    ClickAt(menu, 2693, 2550, 3615, 1110);
    return WaitFor("Orvex Solar System", 606, 600);
  }
  // Pixels of a colour in a box of the page (twips).
  static int Count(const ScreenPicture& shot, float left, float top, float width, float height, media::Lettering c) {
    // The window is translucent (alpha 200) over the bare screen's black.
    using testing_support::OverBlack;
    return shot.CountTwips(left, top, width, height, OverBlack(c.r, 200), OverBlack(c.g, 200), OverBlack(c.b, 200), 1);
  }

  testing_support::XSession x_;
  testing_support::TempWorkdir dir_;
  std::string host_;
  pid_t pid_ = -1;
};

// Form20's buttons, twips.
constexpr float kTop[4] = {1778, 3398, 4988, 6593};

TEST_F(SubmenuScreenTest, RoundIsClickedThroughWithTheHoveredButtonLitAndThePointerHeld) {
  Settings("0   ", "neof", "clof", "gaof");
  StartHost();
  Page page = OpenSubmenu();
  ASSERT_EQ(page.w, 606);
  ASSERT_EQ(page.h, 600);
  EXPECT_EQ(page.x, (kScreenW - 606) / 2);

  // Hovered, the stars button lights; the three catalogues switched off show grey faces.
  x_.MovePointer(page.x + page.Px(2738 + 3615 / 2), page.y + page.Px(1778 + 555));
  auto starsLit = [](const ScreenPicture& shot) {
    return Count(shot, 2738, kTop[0], 3615, 1110, media::kLitLettering) > 100;
  };
  ScreenPicture shot = x_.Screenshot(page.x, page.y, page.w, page.h, "submenu_english.png", starsLit);
  EXPECT_GT(Count(shot, 2738, kTop[0], 3615, 1110, media::kLitLettering), 100);
  EXPECT_EQ(Count(shot, 2738, kTop[0], 3615, 1110, media::kFaceLettering), 0);
  for (int i = 1; i < 4; ++i) {
    EXPECT_GT(Count(shot, 2738, kTop[i], 3615, 1110, media::kDisabledLettering), 100) << i;
    EXPECT_EQ(Count(shot, 2738, kTop[i], 3615, 1110, media::kFaceLettering), 0) << i;
  }
  EXPECT_GT(Count(shot, 3300, 202, 2580, 855, media::kTitleLettering), 50);  // "Object selectors"

  // Pushed past each edge, the pointer is held 200 twips inside.
  float left = float(page.x * 15), top = float(page.y * 15);
  auto limit = [](double twips) { return int(forms::RoundHalfEven(twips / 15)); };
  int right = limit(left + 9090 - 200), bottom = limit(top + 9000 - 200);
  int leftLimit = limit(left + 200), topLimit = limit(top + 200);
  struct Push {
    int x, y, wantX, wantY;
  } pushes[] = {{kScreenW - 1, 500, right, 500},
                {640, kScreenH - 1, 640, bottom},
                {0, 500, leftLimit, 500},
                {640, 0, 640, topLimit},
                {kScreenW - 1, kScreenH - 1, right, bottom}};
  const int middleX = page.x + page.w / 2, middleY = page.y + page.h / 2;
  for (const Push& p : pushes) {
    // Each push starts from the middle of the page, as a hand would: a pointer left on one
    // edge's limit can be stopped there by the window system's own confinement.
    x_.MovePointer(middleX, middleY);
    x_.PointerReaches(middleX, middleY);
    x_.MovePointer(p.x, p.y);
    int atX = 0, atY = 0;
    bool reached = x_.PointerReaches(p.wantX, p.wantY);
    if (!reached) {
      // A trap tick that read the pointer before the last hold landed can put it back there
      // once on a loaded machine; pushed again, it must be held.
      x_.MovePointer(p.x, p.y);
      reached = x_.PointerReaches(p.wantX, p.wantY);
    }
    x_.Pointer(atX, atY);
    EXPECT_TRUE(reached) << "pushed to " << p.x << ", " << p.y << ": held at " << atX << ", " << atY;
  }

  // To the star selector's stand-in and back, then back to the main menu. The click waits
  // for the lit face, as a person would: a loaded machine may not have handled the move yet.
  x_.MovePointer(page.x + page.Px(2738 + 3615 / 2), page.y + page.Px(kTop[0] + 555));
  auto lit = [&] {
    return Count(x_.Capture(page.x, page.y, page.w, page.h), 2738, kTop[0], 3615, 1110, media::kLitLettering) > 100;
  };
  for (int i = 0; i < 100 && !lit(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ClickAt(page, 2738, kTop[0], 3615, 1110);
  Page selector = WaitFor("Orvex Solar System", 800, 600);
  EXPECT_EQ(selector.w, 800);
  ClickAt(selector, 4200, 6000, 3615, 1110);
  page = WaitFor("Orvex Solar System", 606, 600);
  EXPECT_EQ(page.w, 606);
  ClickAt(page, 225, 7695, 1110, 1110);
  EXPECT_TRUE(x_.WaitForNoWindow("Orvex Solar System"));
  WaitFor("MENU Orvex Solar System");

  // Killed, the program leaves the pointer free.
  ::kill(pid_, SIGKILL);
  testing_support::WaitProcess(pid_);
  pid_ = -1;
  for (auto [x, y] : {std::pair{3, 4}, std::pair{kScreenW - 10, kScreenH - 20}}) {
    x_.MovePointer(x, y);
    EXPECT_TRUE(x_.PointerReaches(x, y)) << x << ", " << y;
  }
}

TEST_F(SubmenuScreenTest, SpanishPageShowsItsTitleAndGreyFaces) {
  Settings("1   ", "neof", "clof", "gaof");
  StartHost();
  Page page = OpenSubmenu();
  x_.MovePointer(page.x + 300, page.y + 500);  // over the background
  auto starsUnlit = [](const ScreenPicture& shot) {
    return Count(shot, 2738, kTop[0], 3615, 1110, media::kFaceLettering) > 100;
  };
  ScreenPicture shot = x_.Screenshot(page.x, page.y, page.w, page.h, "submenu_spanish.png", starsUnlit);
  EXPECT_GT(Count(shot, 3233, 202, 2895, 855, media::kTitleLettering), 50);  // "Selectores de objetos"
  EXPECT_GT(Count(shot, 2738, kTop[0], 3615, 1110, media::kFaceLettering), 100);
  for (int i = 1; i < 4; ++i) EXPECT_GT(Count(shot, 2738, kTop[i], 3615, 1110, media::kDisabledLettering), 100) << i;
}

}  // namespace
