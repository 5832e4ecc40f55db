// The window calls of the dialog programs on the form model, without a window system.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/testing.h"
#include "platform/os/messagebox.h"

namespace {

using forms::EventKind;

class WindowCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = &forms::DefineForm("Form1", [](forms::Form& f) {
      f.width = 4680;
      f.height = 2145;
      f.caption = "";
    });
    form_->On("Form1", EventKind::Activate, [this](forms::Event&) { ++activations_; });
  }
  forms::Form* form_ = nullptr;
  int activations_ = 0;
};

TEST_F(WindowCallsTest, LayeredAttributesNeedTheLayeredStyle) {
  int32_t w = form_->hWnd();
  EXPECT_FALSE(win::SetLayeredWindowAttributes(w, 0, 200, win::LWA_ALPHA));
  EXPECT_FALSE(form_->window.layered);
  win::SetWindowLongA(w, win::GWL_EXSTYLE, win::GetWindowLongA(w, win::GWL_EXSTYLE) | win::WS_EX_LAYERED);
  EXPECT_TRUE(win::SetLayeredWindowAttributes(w, 0x123456, 150, win::LWA_COLORKEY));
  EXPECT_TRUE(form_->window.layered);
  EXPECT_EQ(form_->window.alpha, 150);
  EXPECT_EQ(form_->window.layeredFlags, 1);
  EXPECT_EQ(form_->window.colourKey, 0x123456u);
  EXPECT_EQ(forms::RecordedCalls().back(), "SetLayeredWindowAttributes Form1 0x123456 150 1 recorded");
}

TEST_F(WindowCallsTest, RefusedTranslucencyRaisesItsError) {
  int32_t w = form_->hWnd();
  win::SetWindowLongA(w, win::GWL_EXSTYLE, win::WS_EX_LAYERED);
  forms::test::FailLayeredWindows(true);
  try {
    win::SetLayeredWindowAttributes(w, 0, 200, win::LWA_ALPHA);
    ADD_FAILURE();
  } catch (const forms::FormError& e) {
    EXPECT_EQ(e.number, forms::err::kNoLayeredWindows);
  }
  forms::test::FailLayeredWindows(false);
}

TEST_F(WindowCallsTest, TopMostPlacementShowsWithoutActivating) {
  int32_t w = form_->hWnd();
  EXPECT_TRUE(win::SetWindowPos(w, win::HWND_TOPMOST, 356, 312, 312, 143, win::SWP_SHOWWINDOW));
  EXPECT_TRUE(form_->Visible());
  EXPECT_TRUE(form_->window.topMost);
  EXPECT_EQ(form_->left, 356 * 15);
  EXPECT_EQ(form_->height, 143 * 15);
  EXPECT_EQ(activations_, 0);
  forms::test::Start("Form1");  // the program's own Show activates
  EXPECT_EQ(activations_, 1);
}

TEST_F(WindowCallsTest, TaskBarPlacementIsRecordedAndUndoneAtTheEnd) {
  int32_t bar = win::FindWindowA("Shell_traywnd", "");
  EXPECT_EQ(bar, win::kTaskBarWindow);
  win::SetWindowPos(bar, 0, 0, 0, 0, 0, win::SWP_HIDEWINDOW);
  EXPECT_TRUE(forms::TaskBarHidden());
  EXPECT_EQ(forms::RecordedCalls().back(), "SetWindowPos Shell_traywnd 0 0 0 0 0 0x80");
  forms::RestoreWindowSystem();
  EXPECT_FALSE(forms::TaskBarHidden());
  EXPECT_EQ(forms::RecordedCalls().back(), "RestoreTaskBar");
}

TEST_F(WindowCallsTest, SimulatorWindowIsFoundThroughTheParentThatWaits) {
  unsetenv("ORVEX_SIMULATOR_PID");
  EXPECT_FALSE(win::ActivateWindowByTitle(win::kSimulatorTitle));
  setenv("ORVEX_SIMULATOR_PID", std::to_string(getppid()).c_str(), 1);
  EXPECT_TRUE(win::ActivateWindowByTitle(win::kSimulatorTitle));
  setenv("ORVEX_SIMULATOR_PID", std::to_string(getpid()).c_str(), 1);  // not the parent
  EXPECT_FALSE(win::ActivateWindowByTitle(win::kSimulatorTitle));
  unsetenv("ORVEX_SIMULATOR_PID");
  // A title that one of the program's own forms bears.
  form_->EnsureLoaded();
  form_->caption = "Orvex Setup";
  EXPECT_TRUE(win::ActivateWindowByTitle("Orvex Setup"));
  // Letters of another case match only when asked to.
  EXPECT_FALSE(win::ActivateWindowByTitle("ORVEX setup"));
  EXPECT_TRUE(win::ActivateWindowByTitle("ORVEX setup", true));
  EXPECT_FALSE(win::ActivateWindowByTitle("Orvex Setup 2", true));
}

TEST_F(WindowCallsTest, PointerWithoutAWindowSystemIsTheToolkitsOwn) {
  forms::test::SetCursor(10, 20);
  win::POINT p;
  win::GetCursorPos(&p);
  EXPECT_EQ(p.x, 10);
  win::SetCursorPos(30, 40);
  win::GetCursorPos(&p);
  EXPECT_EQ(p.x, 30);
  EXPECT_EQ(p.y, 40);
  EXPECT_EQ(forms::RecordedCalls().back(), "SetCursorPos 30 40");
}

TEST_F(WindowCallsTest, MessageBoxesAreRecordedInTestMode) {
  forms::SetProgramTitle("probe");
  plat::test::ClearMessageBoxes();
  EXPECT_EQ(forms::MsgBox("Hello"), win::IDOK);
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::test::MessageBoxes()[0].title, "probe");
  EXPECT_EQ(plat::test::MessageBoxes()[0].text, "Hello");
}

}  // namespace
