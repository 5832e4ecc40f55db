// Translucency and the top-most placement of the forms' windows.
#include <gtest/gtest.h>

#include <string>

#include "menu/menu.h"
#include "platform/forms/testing.h"
#include "platform/os/messagebox.h"

namespace {

struct PlaceCase {
  float width, height;
  const char* place;  // x y cx cy
};

TEST(PlaceTopMostTest, TwipsBecomePixelsHalvesToEven) {
  // On a 1024 x 768 screen; the centred place is computed from twips as well.
  const PlaceCase cases[] = {{4680, 2145, "356 312 312 143"},
                             {9000, 9000, "212 84 600 600"},
                             {11670, 8655, "123 96 778 577"},
                             {12000, 9000, "112 84 800 600"}};
  forms::SetScreenSize(1024, 768);
  int n = 0;
  for (const PlaceCase& c : cases) {
    std::string name = "Form" + std::to_string(++n);
    forms::Form& f = forms::DefineForm(name, [&](forms::Form& form) {
      form.width = c.width;
      form.height = c.height;
    });
    PlaceTopMost(f);
    EXPECT_EQ(forms::RecordedCalls().back(), "SetWindowPos " + name + " -1 " + c.place + " 0x40");
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.window.topMost);
  }
}

class LayeredTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::SetProgramTitle("probe");
    form_ = &forms::DefineForm("Form1", [](forms::Form&) {});
    plat::test::ClearMessageBoxes();
  }
  forms::Form* form_ = nullptr;
};

TEST_F(LayeredTest, WholeWindowAtTwoHundred) {
  MakeWindowLayered(form_->hWnd(), forms::kBlack, 200, 2);
  EXPECT_TRUE(form_->window.exStyle & win::WS_EX_LAYERED);
  EXPECT_EQ(form_->window.alpha, 200);
  EXPECT_EQ(form_->window.layeredFlags, 2);
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
}

TEST_F(LayeredTest, FailuresAreShownAndTheCallerGoesOn) {
  MakeWindowLayered(form_->hWnd(), forms::kBlack, 300, 2);
  forms::test::FailLayeredWindows(true);
  MakeWindowLayered(form_->hWnd(), forms::kBlack, 200, 2);
  forms::test::FailLayeredWindows(false);
  ASSERT_EQ(plat::test::MessageBoxes().size(), 2u);
  EXPECT_EQ(plat::test::MessageBoxes()[0].text, "Overflow Source : probe");
  EXPECT_EQ(plat::test::MessageBoxes()[1].text, "The window system offers no translucent windows Source : probe");
  EXPECT_EQ(plat::test::MessageBoxes()[1].title, "probe");
  EXPECT_FALSE(form_->window.layered);
}

}  // namespace
