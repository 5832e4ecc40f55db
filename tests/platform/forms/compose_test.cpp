// Colour-keyed forms over the forms behind them: what shows at a point and where the
// pointer goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/compose.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing.h"

namespace {

using forms::EventKind;

// A keyed credits-like page over a backdrop: black is the key colour.
class ComposeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backdrop_ = &forms::DefineForm("Form4b", [](forms::Form& f) {
      f.width = 3000;
      f.height = 3000;
      f.backColor = forms::Rgb(0, 0, 128);
    });
    page_ = &forms::DefineForm("Form4", [](forms::Form& f) {
      f.width = 3000;
      f.height = 3000;
      f.backColor = forms::kBlack;
      auto& b = f.Add<forms::CommandButton>("Command2");
      b.left = 1500, b.top = 1500, b.width = 600, b.height = 300;
      b.graphical = true;
      b.backColor = forms::kBlack;
      // A 40 x 20 face: white with a black hole in its left half.
      std::vector<uint8_t> rgba(40 * 20 * 4, 255);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) rgba[(size_t(y) * 40 + x) * 4] = rgba[(size_t(y) * 40 + x) * 4 + 1] =
                                          rgba[(size_t(y) * 40 + x) * 4 + 2] = 0;
      b.SetPicture(forms::PictureFromPixels(40, 20, rgba));
    });
    for (forms::Form* f : {backdrop_, page_})
      for (EventKind k : {EventKind::Click, EventKind::DblClick})  // quick clicks make a double click
        f->On(f->Name(), k, [this, f](forms::Event&) { clicks_.push_back(f->Name()); });
    page_->On("Command2", EventKind::Click, [this](forms::Event&) { clicks_.push_back("Command2"); });
    forms::test::Start("Form4b");
    forms::test::Start("Form4");
    int32_t w = page_->hWnd();
    win::SetWindowLongA(w, win::GWL_EXSTYLE, win::WS_EX_LAYERED);
    win::SetLayeredWindowAttributes(w, forms::kBlack, 150, win::LWA_COLORKEY);
    // The page is top-most, its backdrop is not: activating the backdrop keeps it behind.
    win::SetWindowPos(w, win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  }
  void ClickAt(forms::Form& f, float x, float y) {
    forms::test::Run([&] {
      forms::PointerTarget t = forms::RoutePointer(f, x, y);
      forms::PointerDown(*t.form, t.x, t.y, 1, 0);
      forms::PointerUp(*t.form, t.x, t.y, 1, 0);
    });
  }
  forms::Form* backdrop_ = nullptr;
  forms::Form* page_ = nullptr;
  std::vector<std::string> clicks_;
};

TEST_F(ComposeTest, ThePictureDecidesWhatShowsAtAPoint) {
  // The face is centred in the 40 x 20 pixel button: it starts at 1500 twips (100 px).
  EXPECT_EQ(forms::PaintedColourAt(*page_, 1500 + 5 * 15, 1500 + 5 * 15), forms::kBlack);
  EXPECT_EQ(forms::PaintedColourAt(*page_, 1500 + 30 * 15, 1500 + 5 * 15), forms::kWhite);
  EXPECT_EQ(forms::PaintedColourAt(*backdrop_, 100, 100), forms::Rgb(0, 0, 128));
}

TEST_F(ComposeTest, KeyColouredPixelsLetThePointerThroughToTheFormBehind) {
  EXPECT_EQ(forms::FormsBehind(*page_), std::vector<forms::Form*>{backdrop_});
  ClickAt(*page_, 300, 300);                    // black background of the page
  ClickAt(*page_, 1500 + 5 * 15, 1500 + 75);    // the face's black half
  ClickAt(*page_, 1500 + 30 * 15, 1500 + 75);   // the face's white half
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Form4b", "Form4b", "Command2"}));
}

TEST_F(ComposeTest, PaintOrderPutsChildrenAfterTheirContainer) {
  forms::Form& f = forms::DefineForm("Form9", [](forms::Form& form) {
    auto& frame = form.Add<forms::Frame>("Frame1");
    form.Add<forms::Label>("Label1");
    form.Add<forms::Label>("Label2", -1, &frame);
  });
  f.EnsureLoaded();
  std::vector<std::string> names;
  for (forms::Control* c : forms::PaintOrder(f)) names.push_back(c->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Frame1", "Label2", "Label1"}));
}

}  // namespace
