// The bloom through the built effect packs, rendered offscreen (Mesa llvmpipe) and read back:
// a small white point (7 pixels) on black lights the pixels about it only with the bloom; a grey view
// below the threshold stays as it is with the plain bloom; the adaptive modes darken a white
// view over a second of frames; an object only camera 8 draws reaches the frame only with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "planets/state.h"
#include "spaceship/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::Frame;

constexpr int kWidth = 128, kHeight = 96;

int Sum(uint32_t c) { return int((c >> 16) & 255) + int((c >> 8) & 255) + int(c & 255); }

enum class Mode { Plain, AdaptiveBloom, AdaptiveExposure };

class BloomRender : public ::testing::Test {
 protected:
  void SetUp() override {
    have_ = testing_support::CopyRunPacks({"dat60057.orv", "dat60058.orv", "dat60059.orv", "dat60060.orv",
                                           "dat60061.orv", "dat60062.orv", "dat60063.orv", "dat60064.orv"});
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    CreateEngineRegisters();
    plat::CreateImage(MarkerImage, kWidth, kHeight);
    eng::HideSprite(MarkerSprite);
    EnteredSystemStar = -1;
    SpaceshipModeActive = HeatHazeOn = 0;
    for (int i = 0; i < kStarCount; ++i) StarHaloSlot[i] = StarGlowSlot[i] = -1;
    CameraFov = 90;
    eng::SetCameraFov(0, 90);
    eng::SetCameraAspect(0, float(kWidth) / kHeight);
    CameraFarRange = 1000;
    eng::ColorBackdropCam(0, 0);
  }
  void TearDown() override {
    if (BloomLoaded) RemoveBloomEffects();
    plat::Shutdown();
  }

  void Load(Mode mode) {
    BloomOn = 1;
    AdaptiveBloomOn = mode == Mode::AdaptiveBloom;
    AdaptiveExposureOn = mode == Mode::AdaptiveExposure;
    AdaptiveBloomTechnique = AdaptiveExposureTechnique = 1;
    LoadBloomEffects();
    eng::SetCurrentCamera(0);
  }

  // A frame as the frame loop draws it: the bloom pass, then the frame's own render.
  static Frame BloomFrame() {
    return testing_support::RenderFrame([] {
      if (BloomLoaded) ResizeBloomEffects();
    });
  }

  // An unlit square of that colour, `pixels` wide, at the view's centre.
  static void Square(int n, uint32_t colour, float pixels) {
    const float size = 2 * 10 * pixels / kWidth;  // 90 degrees across at distance 10
    eng::MakeObjectPlain(n, size, size);
    eng::PositionObject(n, 0, 0, 10);
    eng::SetObjectLight(n, 0);
    eng::ColorObject(n, colour);
  }

  bool have_ = false;
  testing_support::TempWorkdir dir_;
};

TEST_F(BloomRender, AWhitePointGlowsOnlyWithTheBloom) {
  ORVEX_SKIP_UNLESS(have_, "the bloom's packs are not built");
  Square(10, eng::Rgb(255, 255, 255), 10);
  auto glowing = [](const Frame& f) {
    int lit = 0;
    for (int y = kHeight / 2 - 12; y <= kHeight / 2 + 12; ++y)
      for (int x = kWidth / 2 - 12; x <= kWidth / 2 + 12; ++x)
        if ((std::abs(x - kWidth / 2) > 5 || std::abs(y - kHeight / 2) > 5) && Sum(f.At(x, y)) > 30) ++lit;
    return lit;
  };
  EXPECT_EQ(glowing(BloomFrame()), 0) << "no glow without the bloom";
  for (const Mode mode : {Mode::Plain, Mode::AdaptiveBloom}) {
    Load(mode);
    BloomFrame();
    EXPECT_GT(glowing(BloomFrame()), 8) << "the point's glow";
    RemoveBloomEffects();
  }
}

TEST_F(BloomRender, AGreyViewBelowTheThresholdStaysAsItIsWithThePlainBloom) {
  ORVEX_SKIP_UNLESS(have_, "the bloom's packs are not built");
  Square(10, eng::Rgb(40, 40, 40), 3 * kWidth);
  const Frame without = BloomFrame();
  Load(Mode::Plain);
  BloomFrame();
  const Frame with = BloomFrame();
  int off = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < 24; c += 8)
        if (std::abs(int((with.At(x, y) >> c) & 255) - int((without.At(x, y) >> c) & 255)) > 1) ++off;
  EXPECT_EQ(off, 0);
}

// Each mode from its first load (a new camera's targets start at exposure 1).
TEST_F(BloomRender, TheAdaptiveModesDarkenAWhiteViewOverASecondOfFrames) {
  ORVEX_SKIP_UNLESS(have_, "the bloom's packs are not built");
  for (const Mode mode : {Mode::AdaptiveBloom, Mode::AdaptiveExposure}) {
    SCOPED_TRACE(mode == Mode::AdaptiveBloom ? "adaptive bloom" : "adaptive exposure");
    if (mode == Mode::AdaptiveExposure) {
      TearDown();
      SetUp();
    }
    Square(10, eng::Rgb(255, 255, 255), 3 * kWidth);
    Load(mode);
    const int first = Sum(BloomFrame().At(kWidth / 2, kHeight / 2));
    int last = first;
    for (int i = 0; i < 60; ++i) last = Sum(BloomFrame().At(kWidth / 2, kHeight / 2));
    EXPECT_GT(first, 700) << "the first frame near exposure 1";
    EXPECT_LT(last, first / 2) << "eased towards a quarter";
  }
}

TEST_F(BloomRender, AnObjectOnlyCameraEightDrawsReachesTheFrameOnlyWithTheBloom) {
  ORVEX_SKIP_UNLESS(have_, "the bloom's packs are not built");
  Square(10, eng::Rgb(0, 0, 120), 20);
  eng::ObjectRecord(10).cameraMask = 256;
  EXPECT_EQ(BloomFrame().At(kWidth / 2, kHeight / 2), 0u);
  Load(Mode::Plain);
  BloomFrame();
  EXPECT_GT(BloomFrame().At(kWidth / 2, kHeight / 2) & 255, 100u);
}

}  // namespace
