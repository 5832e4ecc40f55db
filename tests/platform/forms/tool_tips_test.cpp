// Tool tips: a control's tip once the pointer has rested on it, where it came to rest; gone when
// the pointer leaves, presses or types; and painted in the window below the pointer.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/host.h"
#include "platform/forms/testing.h"
#include "platform/os/hooks.h"
#include "support/required.h"
#include "support/temp_workdir.h"

namespace {

class ToolTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::hooks::clock = [this] { return now_; };
    form_ = &forms::DefineForm("Form1", [](forms::Form& f) {
      f.width = 6000;
      f.height = 4500;
      f.backColor = forms::kBlack;
      auto& frame = f.Add<forms::Frame>("Frame1");
      frame.left = 3000, frame.top = 0, frame.width = 3000, frame.height = 3000;
      frame.toolTipText = "Please change these options before starting the program.";
      // A disabled option gives the pointer to its frame, whose tip then shows.
      auto& locked = f.Add<forms::OptionButton>("Option1", -1, &frame);
      locked.left = 300, locked.top = 300, locked.width = 1500, locked.height = 375;
      locked.DesignEnabled(false);
      auto& b = f.Add<forms::CommandButton>("Command1");
      b.left = 150, b.top = 150, b.width = 1200, b.height = 450;
      b.toolTipText = "Accept";
      auto& plain = f.Add<forms::CommandButton>("Command2");
      plain.left = 150, plain.top = 1500, plain.width = 1200, plain.height = 450;
    });
    forms::test::Start("Form1");
  }
  void TearDown() override { plat::hooks::clock = nullptr; }
  std::string Tip() {
    auto tip = forms::ShownToolTip();
    return tip ? tip->text : "";
  }

  int64_t now_ = 5000;
  forms::Form* form_ = nullptr;
};

TEST_F(ToolTipTest, TipShowsOnceThePointerHasRestedOnTheControl) {
  struct Case {
    const char* control;
    const char* tip;
  } cases[] = {{"Command1", "Accept"},
               {"Option1", "Please change these options before starting the program."},
               {"Command2", ""}};  // a control without a tip
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    forms::test::MoveTo(*form_, 100, 4000);  // the background first
    forms::test::MoveOver(*form_, c.control);
    now_ += forms::kToolTipDelayMs - 1;
    EXPECT_EQ(Tip(), "");
    now_ += 1;
    EXPECT_EQ(Tip(), c.tip);
  }
}

TEST_F(ToolTipTest, MovingBeforeTheDelayStartsItAgainAndAShownTipFollowsTheControl) {
  forms::test::MoveTo(*form_, 300, 300);
  now_ += 400;
  forms::test::MoveTo(*form_, 600, 300);  // still on Command1: the rest starts again here
  now_ += 400;
  EXPECT_EQ(Tip(), "");
  now_ += 100;
  ASSERT_EQ(Tip(), "Accept");
  EXPECT_EQ(forms::ShownToolTip()->x, 600);
  // Shown, it stays where it came while the pointer moves on the control.
  forms::test::MoveTo(*form_, 900, 400);
  EXPECT_EQ(Tip(), "Accept");
  EXPECT_EQ(forms::ShownToolTip()->x, 600);
  // Another control: its own rest.
  forms::test::MoveTo(*form_, 4000, 1500);
  EXPECT_EQ(Tip(), "");
}

TEST_F(ToolTipTest, APressAKeyOrLeavingTheWindowHideTheTipUntilThePointerComesAgain) {
  auto rest = [&] {
    forms::test::MoveTo(*form_, 100, 4000);
    forms::test::MoveOver(*form_, "Command1");
    now_ += forms::kToolTipDelayMs;
    ASSERT_EQ(Tip(), "Accept");
  };
  rest();
  forms::test::Press(*form_, "Command1");
  forms::test::Release(*form_, "Command1");
  now_ += 2000;
  EXPECT_EQ(Tip(), "");
  rest();
  forms::test::PressKey(*form_, forms::vk::kTab);
  EXPECT_EQ(Tip(), "");
  rest();
  forms::test::Run([&] { forms::PointerLeft(*form_); });
  EXPECT_EQ(Tip(), "");
  rest();
  form_->Hide();
  EXPECT_EQ(Tip(), "");
}

TEST(ToolTipPaintTest, TheTipIsPaintedPaleYellowBelowThePointer) {
  ORVEX_SKIP_UNLESS(forms::host::Start(), "no video driver");
  testing_support::TempWorkdir dir;
  int64_t now = 5000;
  plat::hooks::clock = [&now] { return now; };
  forms::Form& f = forms::DefineForm("Form1", [](forms::Form& form) {
    form.width = 6000;
    form.height = 4500;
    form.backColor = forms::kBlack;
    auto& b = form.Add<forms::CommandButton>("Command1");
    b.left = 150, b.top = 150, b.width = 1200, b.height = 450;
    b.toolTipText = "Accept";
  });
  forms::test::Start("Form1");
  forms::test::MoveTo(f, 300, 300);  // 20 x 20 pixels
  now += forms::kToolTipDelayMs;
  std::string path = dir.path() + "/tip.png";
  ASSERT_TRUE(forms::host::Screenshot(f, path));
  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  auto yellowAt = [&](int x, int y) {
    const stbi_uc* p = pixels + (size_t(y) * size_t(w) + size_t(x)) * 4;
    return p[0] == 255 && p[1] == 255 && p[2] == 225;
  };
  int yellow = 0, above = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (yellowAt(x, y)) (y < 40 ? above : yellow) += 1;
  EXPECT_GT(yellow, 200);  // the box from 20 pixels below the pointer
  EXPECT_EQ(above, 0);
  EXPECT_TRUE(yellowAt(23, 43));
  stbi_image_free(pixels);
  plat::hooks::clock = nullptr;
  forms::host::Stop();
}

}  // namespace
