// The heat haze drawn offscreen (Mesa llvmpipe) and read back: a haze at Alpha 0.45 moves the
// stripes behind it and leaves the rest, at 0 it changes no pixel; camera 1's picture holds the
// scene after the update.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "flame_fixture.h"
#include "media/lib/pictures.h"
#include "platform/engine/frame.h"
#include "platform/engine/images.h"
#include "support/render_frame.h"

namespace {

using namespace flame_fixture;

constexpr int kWidth = 160, kHeight = 120;
constexpr int kBackdrop = 600, kScreen = 601;

int Blue(uint32_t c) { return int(c & 0xFF); }

class HeatHazeRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    WriteFlamePacks();
    // White vertical stripes 4 pixels wide across the top half, blue below.
    media::Picture p = media::BlankPicture(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        y < 32 ? media::PutPixel(p, x, y, (x / 2) % 2 ? 255 : 0, (x / 2) % 2 ? 255 : 0, 0)
               : media::PutPixel(p, x, y, 0, 0, 255);
    std::ofstream("stripes.png", std::ios::binary) << media::PngBytes(p);
    eng::LoadImage("stripes.png", 700, 1);
    eng::SetCameraFov(0, 90);
    eng::SetCameraRange(0, 1, 1000);
    CameraNearRange = 1, CameraFarRange = 1000, CameraFov = 90;
    eng::MakeObjectPlain(kBackdrop, 20, 20);
    eng::PositionObject(kBackdrop, 0, 0, 10);
    eng::SetObjectLight(kBackdrop, 0);
    eng::TextureObject(kBackdrop, 700);
    eng::MakeObjectSphere(SphereMasterObject, 2, 24, 24);
    eng::HideObject(SphereMasterObject);
    LoadHeatHaze(StarHeatHazeObjects.Number(0), 0, 0);
    for (int o : {75000, 75001}) {
      EXPECT_EQ(eng::ObjectVisible(o), 1) << "shown though the master is hidden";
      eng::PositionObject(o, 0, 0, 5);
      eng::ScaleObject(o, 200, 200, 200);
    }
  }
  void TearDown() override { plat::Shutdown(); }
  static testing_support::Frame Draw(float alpha) {
    eng::SetEffectConstantFloat(63221, "Alpha", alpha);
    UpdateHeatHaze(0.01f);
    return testing_support::RenderFrame([] {});
  }
  testing_support::TempWorkdir dir_;
};

TEST_F(HeatHazeRenderTest, TheHazeMovesTheStripesBehindItAndAlphaZeroChangesNoPixel) {
  for (int o : {75000, 75001}) eng::HideObject(o);
  const testing_support::Frame plain = testing_support::RenderFrame([] {});
  for (int o : {75000, 75001}) eng::ShowObject(o);
  const int64_t before = plat::FastSyncCalls();
  const testing_support::Frame still = Draw(0);
  EXPECT_EQ(plat::FastSyncCalls(), before) << "no camera-1 render for a haze at Alpha 0";
  EXPECT_EQ(still.pixels, plain.pixels) << "Alpha 0 changes no pixel";
  const testing_support::Frame hazy = Draw(0.45f);
  EXPECT_EQ(plat::FastSyncCalls(), before + 1);
  int moved = 0, movedOutside = 0, blueInTop = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The haze's disc is about 50 pixels across.
      const int dx = x - kWidth / 2, dy = y - kHeight / 2;
      const bool inside = dx * dx + dy * dy < 35 * 35;
      const uint32_t a = plain.At(x, y), b = hazy.At(x, y);
      if (a != b) ++(inside ? moved : movedOutside);
      // The picture is read the right way up: the stripes of the top half never turn blue.
      if (inside && y < kHeight / 2 - 5 && Blue(b) > 40) ++blueInTop;
    }
  EXPECT_GT(moved, 100) << "stripe pixels behind the haze move";
  EXPECT_EQ(movedOutside, 0) << "nothing changes beyond the haze's disc";
  EXPECT_EQ(blueInTop, 0);
}

TEST_F(HeatHazeRenderTest, CameraOnesPictureHoldsTheSceneAfterTheUpdate) {
  // A quad only camera 0 draws, before the haze and filling the view, showing the picture.
  eng::MakeObjectPlain(kScreen, 5, 5);
  eng::PositionObject(kScreen, 0, 0, 2.5f);
  eng::SetObjectLight(kScreen, 0);
  eng::TextureObject(kScreen, 550020);
  const char* show = "//@effect\n//@stage 0 clamp linear\n//@technique main\n//@pass\n//@fragment\nin vec2 fx_TexCoord0;\n"
                     "void main() { fx_FragColour = vec4(texture(fx_Stage0, fx_TexCoord0).rgb, 1.0); }\n";
  ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(show), std::strlen(show), 700));
  eng::SetObjectEffect(kScreen, 700);
  eng::ObjectRecord(kScreen).cameraMask = 1;
  const testing_support::Frame f = Draw(0.45f);
  ASSERT_EQ(eng::ImageExists(550020), 1);
  EXPECT_EQ(eng::ImageWidth(550020), kWidth);
  // The stripes above, blue below: camera 1's view of the backdrop.
  int white = 0, black = 0;
  for (int x = 40; x < 120; ++x) {
    const uint32_t c = f.At(x, 30);
    white += (c & 0xFF0000) > 0xE00000 && (c & 0xFF00) > 0xE000;
    black += (c & 0xFFFFFF) < 0x202020;
  }
  EXPECT_GT(white, 20);
  EXPECT_GT(black, 20);
  EXPECT_GT(Blue(f.At(80, 100)), 200);
}

}  // namespace
