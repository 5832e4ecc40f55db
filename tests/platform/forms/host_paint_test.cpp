// The host on the offscreen driver: forms painted into their windows, read back.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/host.h"
#include "platform/forms/testing.h"
#include "support/temp_workdir.h"
#include "support/required.h"

namespace {

struct Shot {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  uint32_t At(int x, int y) const {
    const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
    return forms::Rgb(p[0], p[1], p[2]);
  }
};

Shot Take(forms::Form& form, const std::string& path) {
  Shot s;
  if (!forms::host::Screenshot(form, path)) return s;
  int n = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &s.w, &s.h, &n, 4);
  if (!pixels) return s;
  s.rgba.assign(pixels, pixels + size_t(s.w) * s.h * 4);
  stbi_image_free(pixels);
  return s;
}

forms::Picture Solid(int w, int h, uint32_t colour) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16), 255});
  return forms::PictureFromPixels(w, h, rgba);
}

class HostPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(forms::host::Start(), "no video driver");
  }
  void TearDown() override { forms::host::Stop(); }
  testing_support::TempWorkdir dir_;
};

TEST_F(HostPaintTest, PictureButtonShowsItsFaceAndSwapsIt) {
  forms::Picture normal = Solid(40, 20, forms::Rgb(70, 70, 210));
  forms::Picture lit = Solid(40, 20, forms::Rgb(170, 170, 255));
  forms::Form& f = forms::DefineForm("Form1", [&](forms::Form& form) {
    form.width = 4680;
    form.height = 2145;
    form.backColor = forms::kBlack;
    auto& b = form.Add<forms::CommandButton>("Command2");
    b.left = 2400, b.top = 990, b.width = 1995, b.height = 435;
    b.graphical = true;
    b.backColor = forms::kBlack;
    b.SetPicture(normal);
  });
  forms::test::Start("Form1");
  Shot before = Take(f, dir_.path() + "/before.png");
  ASSERT_EQ(before.w, 312);
  ASSERT_EQ(before.h, 143);
  // The 133 x 29 pixel button at (160, 66) shows its face centred.
  EXPECT_EQ(before.At(226, 80), forms::Rgb(70, 70, 210));
  EXPECT_EQ(before.At(5, 5), forms::kBlack);
  f.Get<forms::CommandButton>("Command2").SetPicture(lit);
  Shot after = Take(f, dir_.path() + "/after.png");
  EXPECT_EQ(after.At(226, 80), forms::Rgb(170, 170, 255));
}

TEST_F(HostPaintTest, KeyColourShowsTheFormBehind) {
  forms::Form& back = forms::DefineForm("Form4b", [](forms::Form& form) {
    form.width = 3000;
    form.height = 3000;
    form.backColor = forms::Rgb(0, 0, 128);
  });
  forms::Form& page = forms::DefineForm("Form4", [](forms::Form& form) {
    form.width = 3000;
    form.height = 3000;
    form.backColor = forms::kBlack;
    auto& label = form.Add<forms::Label>("Label1");
    label.left = 0, label.top = 0, label.width = 1500, label.height = 1500;
    label.backColor = forms::Rgb(200, 0, 0);
  });
  forms::test::Start("Form4b");
  forms::test::Start("Form4");
  int32_t w = page.hWnd();
  win::SetWindowLongA(w, win::GWL_EXSTYLE, win::WS_EX_LAYERED);
  win::SetLayeredWindowAttributes(w, forms::kBlack, 150, win::LWA_COLORKEY);
  Shot s = Take(page, dir_.path() + "/keyed.png");
  ASSERT_EQ(s.w, 200);
  EXPECT_EQ(s.At(50, 50), forms::Rgb(200, 0, 0));   // the page's own red
  EXPECT_EQ(s.At(150, 150), forms::Rgb(0, 0, 128));  // black: the backdrop shows
  Shot own = Take(back, dir_.path() + "/back.png");
  EXPECT_EQ(own.At(150, 150), forms::Rgb(0, 0, 128));
}

// The date dialog's fields: their text's blue on a darker blue, where a selection in the
// desktop's dark highlight would not show.
TEST_F(HostPaintTest, SelectedTextShowsInTheFieldsColoursSwapped) {
  const uint32_t text = forms::Rgb(0x79, 0x79, 0xFF), back = forms::Rgb(0x12, 0x01, 0xA7);
  forms::Form& f = forms::DefineForm("Form1", [&](forms::Form& form) {
    form.width = 3000;
    form.height = 1500;
    form.backColor = forms::kBlack;
    for (int index : {1, 2}) {
      auto& t = form.Add<forms::TextBox>("Text1", index);
      t.left = 300, t.top = index == 1 ? 150 : 750, t.width = 1500, t.height = 420;
      t.font = forms::Font{"MS Sans Serif", 12, true};
      t.foreColor = text;
      t.backColor = back;
      t.SetText("2024");
    }
  });
  forms::test::Start("Form1");
  forms::TextBox& first = f.Get<forms::TextBox>("Text1", 1);
  forms::test::Run([&] { forms::SetFocus(first); });
  first.SetSelStart(0);
  first.SetSelLength(4);
  Shot s = Take(f, dir_.path() + "/selected.png");
  ASSERT_EQ(s.w, 200);
  auto count = [&](int top, uint32_t colour) {
    int n = 0;
    for (int y = top; y < top + 28; ++y)
      for (int x = 20; x < 120; ++x) n += s.At(x, y) == colour;
    return n;
  };
  // The selected field is mostly the text's colour, the other mostly its own back.
  EXPECT_GT(count(10, text), 300);
  EXPECT_LT(count(50, text), 100);
  EXPECT_GT(count(50, back), 1500);
}

TEST_F(HostPaintTest, TimersTickWhileAMessageBoxIsOpen) {
  int ticks = 0;
  forms::Form& f = forms::DefineForm("Form1", [](forms::Form& form) { form.Add<forms::Timer>("Timer1").interval = 1; });
  f.On("Timer1", forms::EventKind::Timer, [&](forms::Event&) { ++ticks; });
  forms::test::Start("Form1");
  SDL_Delay(5);  // the timer is due
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_RETURN;
  SDL_PushEvent(&key);  // the user closes the box
  EXPECT_EQ(forms::host::RunMessageBox("probe", "Hello"), 1);
  EXPECT_GE(ticks, 1);
}

}  // namespace
