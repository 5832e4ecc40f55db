// Picture buttons: a face is assigned only when it changes, and the hover rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu.h"
#include "menu/state.h"
#include "platform/forms/testing.h"

namespace {

// A page with two text buttons and an arrow; the store holds each face as Picture1(i).
class HoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = &forms::DefineForm("Form1", [](forms::Form& f) {
      for (const char* name : {"Command1", "Command2", "Command6"}) f.Add<forms::CommandButton>(name).graphical = true;
      for (int i : {0, 1, 2, 3, 8, 9, 14, 15, 20, 21}) {
        auto& p = f.Add<forms::PictureBox>("Picture1", i);
        p.SetPicture(forms::PictureFromPixels(1, 1, {}));
        p.DesignVisible(false);
      }
    });
    form_->EnsureLoaded();
    ConfigLines[14] = "0   ";
  }
  // The store index each button shows.
  std::vector<int> Faces() {
    std::vector<int> faces;
    for (const char* name : {"Command1", "Command2", "Command6"}) {
      const forms::Picture& shown = form_->Get<forms::CommandButton>(name).GetPicture();
      int index = -1;
      for (int i : {0, 1, 2, 3, 8, 9, 14, 15, 20, 21})
        if (form_->Get<forms::PictureBox>("Picture1", i).GetPicture() == shown) index = i;
      faces.push_back(index);
    }
    return faces;
  }
  const std::vector<HoverButton> buttons_ = {{"Command1", 9, 8, 0, 1, true},
                                             {"Command2", 15, 14, 2, 3, true},
                                             {"Command6", 20, 21, 20, 21, false}};
  forms::Form* form_ = nullptr;
};

TEST_F(HoverTest, TextButtonLightsAloneArrowLightsItselfBackgroundResets) {
  SwapHoverPictures(*form_, buttons_, nullptr);
  EXPECT_EQ(Faces(), (std::vector<int>{9, 15, 20}));
  SwapHoverPictures(*form_, buttons_, "Command1");
  EXPECT_EQ(Faces(), (std::vector<int>{8, 15, 20}));
  SwapHoverPictures(*form_, buttons_, "Command6");  // the text button keeps its light
  EXPECT_EQ(Faces(), (std::vector<int>{8, 15, 21}));
  SwapHoverPictures(*form_, buttons_, "Command2");
  EXPECT_EQ(Faces(), (std::vector<int>{9, 14, 20}));
  ConfigLines[14] = "2   ";  // any number but 0 is Spanish, read at every event
  SwapHoverPictures(*form_, buttons_, nullptr);
  EXPECT_EQ(Faces(), (std::vector<int>{0, 2, 20}));
}

TEST_F(HoverTest, FaceShownAlreadyIsNotAssignedAgain) {
  auto& button = form_->Get<forms::CommandButton>("Command1");
  const forms::Picture& face = form_->Get<forms::PictureBox>("Picture1", 8).GetPicture();
  SetButtonPicture(button, face);
  SetButtonPicture(button, face);
  SwapHoverPictures(*form_, buttons_, "Command1");
  EXPECT_EQ(button.PictureAssignments(), 1);
}

}  // namespace
