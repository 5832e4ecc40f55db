// Fonts and text without a window: faces, sizes, measurement and the text batch's order.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/fonts.h"
#include "platform/engine/immediate.h"

TEST(TextTest, LogicalFacesMapToLiberationSans) {
  struct Case {
    const char* face;
    bool bold;
    const char* file;
  } cases[] = {
      {"Arial", false, "LiberationSans-Regular.ttf"},
      {"Arial", true, "LiberationSans-Bold.ttf"},
      {"MS Sans Serif", false, "LiberationSans-Regular.ttf"},
      {"MS Sans Serif", true, "LiberationSans-Bold.ttf"},
  };
  for (const Case& c : cases) {
    std::string file = plat::FontFileFor(c.face, c.bold);
    EXPECT_NE(file.find(c.file), std::string::npos) << c.face << " " << c.bold << " -> " << file;
  }
}

// Callers give D3DX heights as -(points * LOGPIXELSY / 72) with LOGPIXELSY = 96.
TEST(TextTest, FontHeightsFollowLogPixelsY96) {
  plat::Init({plat::Renderer::Null});
  EXPECT_EQ(win::GetDeviceCaps(nullptr, win::LOGPIXELSY), 96);
  struct Case {
    int points, pixels;
  } cases[] = {{8, 10}, {9, 12}, {10, 13}, {12, 16}, {14, 18}, {30, 40}};
  for (const Case& c : cases) {
    EXPECT_EQ(plat::PointsToPixels(c.points), c.pixels) << c.points;
    d3d::Font* font = nullptr;
    int height = -(c.points * win::GetDeviceCaps(nullptr, win::LOGPIXELSY) / 72);
    ASSERT_EQ(d3d::D3DXCreateFontA(eng::GetDirect3DDevice(), height, 0, 700, 1, 0, 1, 0, 0, 0, "Arial", &font),
              d3d::D3D_OK);
    EXPECT_EQ(font->Face()->PixelSize(), c.pixels);
    EXPECT_TRUE(font->Bold());
    font->Release();
  }
}

// Liberation Sans keeps Arial's advance widths: the digits of Arial are all 0.556 em wide.
TEST(TextTest, MeasurementWorksWithoutAWindowAndMatchesArialMetrics) {
  plat::Init({plat::Renderer::Null});
  plat::FontFace* face = plat::OpenFont("Arial", 16, false);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->Width("0"), face->Width("8"));
  EXPECT_EQ(face->Width("0123456789"), 10 * face->Width("5"));
  EXPECT_EQ(face->Width("5"), 9);  // 0.556 x 16 rounded
  EXPECT_EQ(face->Width(""), 0);
  EXPECT_GT(face->LineHeight(), 16);
  // Undefined Windows-1252 codes take no room.
  EXPECT_EQ(face->Width("\x81\x8D\x8F\x90\x9D"), 0);
}

TEST(TextTest, CalcRectSetsRightAndBottomAndDrawsNothing) {
  plat::Init({plat::Renderer::Null});
  d3d::Font* font = nullptr;
  ASSERT_EQ(d3d::D3DXCreateFontA(eng::GetDirect3DDevice(), -16, 0, 400, 1, 0, 1, 0, 0, 0, "Arial", &font), d3d::D3D_OK);
  win::RECT r;
  win::SetRect(&r, 100, 50, 0, 0);
  int h = font->DrawTextA(nullptr, "Sirio", -1, &r, d3d::DT_CALCRECT, 0xFFFFFFFF);
  EXPECT_EQ(r.right, 100 + font->Face()->Width("Sirio"));
  EXPECT_EQ(r.bottom, 50 + h);
  EXPECT_EQ(h, font->Face()->LineHeight());
  EXPECT_TRUE(plat::immediate::Draws().empty());
  // A count shorter than the string measures only that many bytes; two lines are twice as high.
  win::SetRect(&r, 0, 0, 0, 0);
  font->DrawTextA(nullptr, "Sirio B", 5, &r, d3d::DT_CALCRECT, 0xFFFFFFFF);
  EXPECT_EQ(r.right, font->Face()->Width("Sirio"));
  win::SetRect(&r, 0, 0, 0, 0);
  EXPECT_EQ(font->DrawTextA(nullptr, "Sol\nSirio", -1, &r, d3d::DT_CALCRECT, 0xFFFFFFFF), 2 * h);
  EXPECT_EQ(r.right, font->Face()->Width("Sirio"));
  font->Release();
}

// D3DX draws a sprite's texts when the batch ends: a line drawn inside the batch lies under
// them, and a sprite that was not begun draws nothing.
TEST(TextTest, BatchedTextsAreDrawnAtEndInCallOrder) {
  plat::Init({plat::Renderer::Null});
  d3d::Font* font = nullptr;
  d3d::Sprite* sprite = nullptr;
  ASSERT_EQ(d3d::D3DXCreateFontA(eng::GetDirect3DDevice(), -16, 0, 400, 1, 0, 1, 0, 0, 0, "Arial", &font), d3d::D3D_OK);
  ASSERT_EQ(d3d::D3DXCreateSprite(eng::GetDirect3DDevice(), &sprite), d3d::D3D_OK);
  win::RECT r;
  win::SetRect(&r, 10, 10, 0, 0);
  EXPECT_EQ(font->DrawTextA(sprite, "lost", -1, &r, d3d::DT_NOCLIP, 0xFFFFFFFF), 0);
  EXPECT_TRUE(plat::immediate::Draws().empty());

  d3d::Device* device = eng::GetDirect3DDevice();
  struct V {
    float x, y, z, rhw;
    uint32_t colour;
  } line[2] = {{0, 0, 0, 1, 0xFFFF0000}, {50, 0, 0, 1, 0xFFFF0000}};
  sprite->Begin(0x30);
  font->DrawTextA(sprite, "first", -1, &r, d3d::DT_NOCLIP, 0xFFFFFFFF);
  device->SetFVF(d3d::D3DFVF_XYZRHW | d3d::D3DFVF_DIFFUSE);
  device->DrawPrimitiveUP(d3d::D3DPT_LINELIST, 1, line, sizeof(V));
  font->DrawTextA(sprite, "second", -1, &r, d3d::DT_NOCLIP, 0xFFFFFFFF);
  sprite->End();
  const auto& draws = plat::immediate::Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].shading, plat::immediate::Shading::Colour);
  EXPECT_EQ(draws[1].shading, plat::immediate::Shading::Coverage);
  EXPECT_EQ(draws[1].count, 6u * 5);  // one quad per letter of "first"
  EXPECT_EQ(draws[2].count, 6u * 6);
  // The list is emptied once the frame is presented.
  eng::Sync();
  EXPECT_TRUE(plat::immediate::Draws().empty());
  font->Release();
  sprite->Release();
}

TEST(TextTest, EngineTextUsesTheChosenSizeAndStyle) {
  plat::Init({plat::Renderer::Null});
  eng::SetTextFont("Arial", 1);
  eng::SetTextSize(12);
  int normal = eng::TextWidth("Orvex Solar System");
  eng::SetTextStyleBold();
  int bold = eng::TextWidth("Orvex Solar System");
  EXPECT_GT(bold, normal);
  eng::SetTextStyleNormal();
  eng::SetTextSize(24);
  EXPECT_GT(eng::TextWidth("Orvex Solar System"), normal * 3 / 2);
  EXPECT_EQ(eng::TextHeight("x"), plat::OpenFont("Arial", 32, false)->LineHeight());
  // PrintFloat moves the cursor one line down per call.
  eng::SetCursor(5, 5);
  eng::PrintFloat(60);
  eng::PrintFloat(61);
  const auto& draws = plat::immediate::Draws();
  ASSERT_EQ(draws.size(), 2u);
  const auto& v = plat::immediate::Vertices();
  EXPECT_GT(v[draws[0].first].y, v[draws[1].first].y);  // clip y falls as rows go down
}
