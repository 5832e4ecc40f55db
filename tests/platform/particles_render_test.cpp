// Particle billboards in the picture: facing the camera at the emitter, sized in scene units.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/render_frame.h"

TEST(ParticlesRenderTest, BillboardCoversItsSizeAroundTheEmitter) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(200, 200));
  eng::SetCameraRange(0, 1, 1000);
  eng::SetCameraFov(0, 90);
  auto im = plat::CreateImage(20007, 2, 2, 1);
  im->pixels.assign(4, 0xFFFFFFFFu);
  eng::MakeParticles(2, 20007, 1, 0);
  eng::PositionParticles(2, 0, 0, 100);
  eng::SetParticleSize(2, 20);  // a fifth of the view's half-height at that distance
  eng::SetParticleLife(2, 10);
  testing_support::Frame f = testing_support::RenderFrame([] {});
  int l, t, r, b;
  ASSERT_TRUE(f.Ink(l, t, r, b));
  EXPECT_NEAR((l + r) / 2.0, 99.5, 1);
  EXPECT_NEAR((t + b) / 2.0, 99.5, 1);
  EXPECT_NEAR(r - l + 1, 20, 1);  // 20 units at 100 with a 90 degree view of 200 pixels
  EXPECT_NEAR(b - t + 1, 20, 1);
  // The newest particle is drawn at full strength; a hidden emitter is not drawn.
  EXPECT_EQ(f.At(100, 100), 0xFFFFFFu);
  eng::HideParticles(2);
  EXPECT_FALSE(testing_support::RenderFrame([] {}).Ink(l, t, r, b));
  plat::Shutdown();
}
