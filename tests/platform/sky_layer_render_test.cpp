// A sky layer kept in camera 0's background (a sphere round the viewer, added over the stars)
// is shaded only when its picture changes, and every frame shows what drawing it over the
// stars each frame shows.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/frame_account.h"
#include "platform/engine/images.h"
#include "platform/engine/render.h"
#include "support/render_frame.h"

namespace {

using testing_support::Frame;
using testing_support::RenderFrame;

constexpr int kWidth = 96, kHeight = 64;
constexpr int kSky = 10, kBody = 5, kSkyImage = 2;

enum Step { kStill, kTurn, kFade, kLetGo };

// A window with image 1 as the display set-up leaves it (an opaque sprite over the screen at
// camera 0's background step, its backdrop off) and camera 0 at the origin looking along +z.
eng::ImageSurfaceView OpenMarkerOverlay() {
  EXPECT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  plat::CreateImage(1, kWidth, kHeight, 1);
  eng::SetSpriteDrawOrderFlag();
  eng::BackdropOff(0);
  eng::Sprite(1, 0, 0, 1);
  eng::SetSpriteOptions(1, 0, 0);
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 0, 0, 0);
  return eng::ImageSurface(1);
}


struct SkyRun {
  std::vector<std::vector<uint32_t>> frames;
  std::vector<bool> skyShaded;  // the sky object drew in the frame's object pass
};

// Frames of a star field under a textured sphere round the camera, an opaque body moving in
// front, a rectangle over them; the camera and the sky's fade change at the steps given.
SkyRun Frames(bool keep, const std::vector<Step>& steps) {
  SkyRun run;
  eng::ImageSurfaceView surface = OpenMarkerOverlay();
  plat::debug::KeepSkyLayersInBackground(keep);

  // A band of colour across a dark picture, brighter towards its middle.
  std::shared_ptr<plat::ImageData> sky = plat::CreateImage(kSkyImage, 64, 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      const int band = y >= 12 && y < 20 ? 120 - 12 * std::abs(2 * y - 31) + (x % 8) * 9 : 0;
      sky->pixels[size_t(y) * 64 + size_t(x)] = eng::Rgb(band, band / 2 + 10 * (x % 3), band + 20);
    }
  sky->MarkAllDirty();
  eng::MakeObjectSphere(kSky, 40, 16, 32);
  eng::SetObjectCull(kSky, 0);
  eng::GhostObjectOnMode(kSky, 0);
  eng::DisableObjectZWrite(kSky);
  eng::SetObjectLight(kSky, 0);
  eng::TextureObject(kSky, kSkyImage);
  eng::ZRotateObject(kSky, 20);
  eng::KeepObjectInBackground(kSky, 1);
  eng::MakeObjectSphere(kBody, 0.8f, 16, 16);
  eng::SetObjectLight(kBody, 0);
  eng::ColorObject(kBody, eng::Rgb(200, 40, 0));

  float turn = 0, fade = 100;
  for (size_t k = 0; k < steps.size(); ++k) {
    if (steps[k] == kTurn) eng::RotateCamera(0, 0, turn += 3, 0);
    if (steps[k] == kFade) eng::FadeObject(kSky, fade -= 30);
    if (steps[k] == kLetGo) eng::KeepObjectInBackground(kSky, 0);
    eng::MarkImageSurfaceWrites(1);
    for (int i = 0; i < 30; ++i) {  // stars, a pixel further each frame
      const int x = (i * 37 + int(k)) % kWidth, y = (i * 23) % kHeight;
      const uint32_t colour = 0xFF000000u | uint32_t((i * 977 + 50) & 0xFFFFFF);
      const int ox = (i * 37 + int(k) + kWidth - 1) % kWidth;
      const uint32_t black = 0;
      if (k > 0) {
        std::memcpy(surface.bytes + surface.pitch * y + 4 * ox, &black, 4);
        surface.Wrote(ox, y);
      }
      std::memcpy(surface.bytes + surface.pitch * y + 4 * x, &colour, 4);
      surface.Wrote(x, y);
    }
    eng::PositionObject(kBody, -1.2f + 0.2f * float(k), 0.1f * float(k % 4), 4);
    plat::debug::AccountNextFrame();
    Frame f = RenderFrame([k] {
      if (k % 3 == 1) testing_support::FillScreenRect(float(5 + 4 * k), 30, float(15 + 4 * k), 44, 0xFF2040FF);
    });
    run.frames.push_back(f.pixels);
    run.skyShaded.push_back(plat::debug::LastFrameAccount().Object(kSky) != nullptr);
  }
  plat::Shutdown();
  return run;
}

}  // namespace

TEST(SkyLayerTest, StillFramesLeaveTheLayerUnshadedAndShowWhatShadingItEveryFrameShows) {
  const std::vector<Step> steps = {kStill, kStill, kStill, kStill, kTurn, kTurn, kStill, kStill,
                                   kStill, kFade, kStill, kStill, kTurn, kStill, kStill};
  const SkyRun every = Frames(false, steps), kept = Frames(true, steps);
  ASSERT_EQ(kept.frames.size(), steps.size());
  ASSERT_EQ(every.frames.size(), steps.size());
  // The sky lights a good part of the view, so the frames show it.
  int lit = 0;
  for (uint32_t p : every.frames[3]) lit += (p & 0xFFFFFF) != 0;
  EXPECT_GT(lit, kWidth * kHeight / 8);
  for (size_t k = 0; k < steps.size(); ++k) {
    EXPECT_EQ(kept.frames[k], every.frames[k]) << "frame " << k;
    EXPECT_TRUE(every.skyShaded[k]) << "frame " << k;
  }
  // Drawn over the stars while it moves, while its picture is still being uploaded and on its
  // first frame at a new place; shaded once into the background (that frame's pass counts it)
  // when it has stood still for a frame; then left unshaded while its picture stays.
  const std::vector<bool> shaded = {true, true, true, false, true, true, true, false,
                                    false, true, true, false, true, true, false};
  for (size_t k = 0; k < steps.size(); ++k) EXPECT_EQ(kept.skyShaded[k], shaded[k]) << "frame " << k;
}

// A flattened sphere wider than the camera's distance to it (a galaxy's disc seen from within
// its sphere, a few hundred vertices) drawn over the kept background: the tiles its clipped
// triangles reach are drawn again the next frame, which gives, frame by frame, the pictures
// of drawing the background whole after any draw.
TEST(SkyLayerTest, ADiscRoundTheCameraSaysWhereItDrewOverTheKeptBackground) {
  auto run = [](bool keepUnderDraws) {
    std::vector<std::vector<uint32_t>> frames;
    eng::ImageSurfaceView surface = OpenMarkerOverlay();
    plat::debug::KeepBackgroundUnderDraws(keepUnderDraws);
    for (int i = 0; i < 40; ++i) {
      const int x = (i * 37) % kWidth, y = (i * 23) % kHeight;
      const uint32_t colour = 0xFF000000u | uint32_t((i * 977 + 50) & 0xFFFFFF);
      std::memcpy(surface.bytes + surface.pitch * y + 4 * x, &colour, 4);
      surface.Wrote(x, y);
    }
    eng::MakeObjectSphere(kBody, 12, 16, 16);
    eng::SetObjectLight(kBody, 0);
    eng::ColorObject(kBody, eng::Rgb(0, 180, 220));
    eng::ScaleObject(kBody, 100, 2, 100);
    for (int k = 0; k < 8; ++k) {
      eng::PositionObject(kBody, 0.4f * float(k) - 1.5f, -1.0f - 0.15f * float(k % 3), 4);
      eng::XRotateObject(kBody, 10.0f * float(k));
      frames.push_back(RenderFrame([] {}).pixels);
    }
    plat::debug::KeepBackgroundUnderDraws(true);
    plat::Shutdown();
    return frames;
  };
  const std::vector<std::vector<uint32_t>> whole = run(false), tiles = run(true);
  ASSERT_EQ(whole.size(), tiles.size());
  int lit = 0;
  for (uint32_t p : whole[2]) lit += (p & 0xFFFFFF) == 0x00B4DC;
  EXPECT_GT(lit, 50) << "the disc is in view";
  for (size_t k = 0; k < whole.size(); ++k) EXPECT_EQ(whole[k], tiles[k]) << "frame " << k;
}

// Let go of, the layer is drawn in the object pass every frame again, each frame what drawing
// it over the stars every frame shows.
TEST(SkyLayerTest, ALayerLetGoOfIsDrawnInTheObjectPassAgain) {
  const std::vector<Step> steps = {kStill, kStill, kStill, kStill, kLetGo, kStill, kStill};
  const SkyRun every = Frames(false, steps), kept = Frames(true, steps);
  ASSERT_EQ(kept.frames.size(), steps.size());
  ASSERT_EQ(every.frames.size(), steps.size());
  for (size_t k = 0; k < steps.size(); ++k) EXPECT_EQ(kept.frames[k], every.frames[k]) << "frame " << k;
  const std::vector<bool> shaded = {true, true, true, false, true, true, true};
  EXPECT_EQ(kept.skyShaded, shaded);
}
