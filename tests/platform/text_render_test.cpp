// Texts drawn offscreen and read back: measured widths, alignment and Windows-1252 letters.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/fonts.h"
#include "support/render_frame.h"

using testing_support::Frame;
using testing_support::RenderFrame;

namespace {

class TextRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(320, 120));
    ASSERT_EQ(d3d::D3DXCreateFontA(eng::GetDirect3DDevice(), -16, 0, 400, 1, 0, 0, 0, 0, 0, "Arial", &font_),
              d3d::D3D_OK);
    ASSERT_EQ(d3d::D3DXCreateSprite(eng::GetDirect3DDevice(), &sprite_), d3d::D3D_OK);
  }
  void TearDown() override {
    if (font_) font_->Release();
    if (sprite_) sprite_->Release();
    plat::Shutdown();
  }
  int Measure(const char* text) {
    win::RECT r;
    win::SetRect(&r, 0, 0, 0, 0);
    font_->DrawTextA(sprite_, text, -1, &r, d3d::DT_CALCRECT, 0xFFFFFFFF);
    return int(r.right);
  }
  void Draw(const char* text, int left, int top, int right, uint32_t format) {
    win::RECT r;
    win::SetRect(&r, left, top, right, top + 30);
    sprite_->Begin(0x30);
    font_->DrawTextA(sprite_, text, -1, &r, format | d3d::DT_NOCLIP, 0xFFFFFFFF);
    sprite_->End();
  }
  d3d::Font* font_ = nullptr;
  d3d::Sprite* sprite_ = nullptr;
};

}  // namespace

// Drawing a text in one piece and in two pieces, the second at the first's measured width,
// gives the same picture: the measured width is exactly the width the text takes.
TEST_F(TextRenderTest, MeasuredWidthIsTheDrawnWidth) {
  struct Case {
    const char* first;
    const char* second;
  } cases[] = {{"Orvex ", "Solar System"}, {"Wf", "jA"}, {"12.345,", "67 km"}, {"Distancia: ", "4,2 a\xF1os luz"}};
  for (const Case& c : cases) {
    std::string whole = std::string(c.first) + c.second;
    Frame one = RenderFrame([&] { Draw(whole.c_str(), 20, 40, 0, d3d::DT_LEFT); });
    int w = Measure(c.first);
    Frame two = RenderFrame([&] {
      Draw(c.first, 20, 40, 0, d3d::DT_LEFT);
      Draw(c.second, 20 + w, 40, 0, d3d::DT_LEFT);
    });
    EXPECT_EQ(one.pixels, two.pixels) << whole;
    int l, t, r, b;
    ASSERT_TRUE(one.Ink(l, t, r, b)) << whole;
    // The ink lies within the measured run, give or take the side bearings.
    EXPECT_NEAR(l, 20, 2) << whole;
    EXPECT_NEAR(r + 1, 20 + Measure(whole.c_str()), 3) << whole;
  }
}

TEST_F(TextRenderTest, RightAlignedTextEndsAtTheRectanglesRightEdge) {
  const char* text = "Magnitud 4.5";
  int w = Measure(text);
  Frame right = RenderFrame([&] { Draw(text, 0, 40, 250, d3d::DT_RIGHT); });
  Frame left = RenderFrame([&] { Draw(text, 250 - w, 40, 0, d3d::DT_LEFT); });
  EXPECT_EQ(right.pixels, left.pixels);
}

// The callers centre on x with a rectangle from x - h to x + h, h = width / 2 truncated: a
// text of odd width keeps its extra pixel on the right, starting at x - h.
TEST_F(TextRenderTest, CentredTextOfOddWidthStartsAtTheTruncatedHalf) {
  std::string text = "Sol";
  for (const char* extra : {"", "a", "i", "l", "ab", "ai"}) {
    if (Measure(text.c_str()) % 2 == 1) break;
    text = std::string("Sol") + extra;
  }
  int w = Measure(text.c_str());
  ASSERT_EQ(w % 2, 1) << "no odd-width sample among the candidates";
  int x = 160, h = w / 2;
  Frame centred = RenderFrame([&] { Draw(text.c_str(), x - h, 40, x + h, d3d::DT_CENTER); });
  Frame left = RenderFrame([&] { Draw(text.c_str(), x - h, 40, 0, d3d::DT_LEFT); });
  EXPECT_EQ(centred.pixels, left.pixels);
  // The engine's own centred text uses the same rounding.
  eng::SetTextSize(12);
  int ew = eng::TextWidth(text.c_str());
  Frame engineCentred = RenderFrame([&] { eng::CenterText(x, 40, text.c_str()); });
  Frame engineLeft = RenderFrame([&] { eng::Text(x - ew / 2, 40, text.c_str()); });
  EXPECT_EQ(engineCentred.pixels, engineLeft.pixels);
}

// "ó" arrives as the single byte 0xF3 and draws its own glyph: an accent above the "o".
TEST_F(TextRenderTest, SpanishLetterFromWindows1252Draws) {
  Frame accented = RenderFrame([&] { Draw("simulaci\xF3n", 20, 40, 0, d3d::DT_LEFT); });
  Frame plain = RenderFrame([&] { Draw("simulacion", 20, 40, 0, d3d::DT_LEFT); });
  Frame question = RenderFrame([&] { Draw("simulaci?n", 20, 40, 0, d3d::DT_LEFT); });
  EXPECT_NE(accented.pixels, plain.pixels);
  EXPECT_NE(accented.pixels, question.pixels);
  int x0 = 20 + Measure("simulaci"), x1 = x0 + Measure("\xF3");
  auto topInk = [&](const Frame& f) {
    for (int y = 0; y < f.height; ++y)
      for (int x = x0; x < x1; ++x)
        if (f.At(x, y)) return y;
    return f.height;
  };
  EXPECT_LT(topInk(accented), topInk(plain) - 2);  // the accent rises above the letter
  EXPECT_LT(topInk(plain), plain.height);
}

TEST_F(TextRenderTest, TextColourAndAlphaReachThePixels) {
  win::RECT r;
  win::SetRect(&r, 20, 40, 0, 0);
  auto brightest = [](const Frame& f) {
    uint32_t best = 0;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        if ((f.At(x, y) & 0xFF) > (best & 0xFF)) best = f.At(x, y);
    return best;
  };
  // The stems of "H" hold fully covered pixels: exactly the text colour.
  Frame f = RenderFrame([&] {
    sprite_->Begin(0x30);
    font_->DrawTextA(sprite_, "HHHH", -1, &r, d3d::DT_NOCLIP, 0xFF4B4BFF);
    sprite_->End();
  });
  EXPECT_EQ(brightest(f), 0x4B4BFFu);
  Frame faint = RenderFrame([&] {
    sprite_->Begin(0x30);
    font_->DrawTextA(sprite_, "HHHH", -1, &r, d3d::DT_NOCLIP, 0x80FFFFFF);
    sprite_->End();
  });
  EXPECT_NEAR(int(brightest(faint) & 0xFF), 128, 1);
}

TEST_F(TextRenderTest, TextWithoutNoClipIsCutAtTheRectangle) {
  win::RECT r;
  win::SetRect(&r, 20, 40, 40, 70);
  Frame f = RenderFrame([&] {
    sprite_->Begin(0x30);
    font_->DrawTextA(sprite_, "WWWWWWWW", -1, &r, d3d::DT_LEFT, 0xFFFFFFFF);
    sprite_->End();
  });
  int l, t, rr, b;
  ASSERT_TRUE(f.Ink(l, t, rr, b));
  EXPECT_GE(l, 20);
  EXPECT_LE(rr, 39);
}

// The atlas and the drawing program belong to one GL context: a second window draws again.
TEST(TextRenderAcrossWindowsTest, TextDrawsAgainAfterTheWindowIsRemade) {
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(testing_support::OpenRenderWindow(120, 60));
    eng::SetTextSize(12);
    int l, t, r, b;
    EXPECT_TRUE(RenderFrame([] { eng::Text(10, 10, "Orvex"); }).Ink(l, t, r, b)) << round;
    plat::Shutdown();
  }
}
