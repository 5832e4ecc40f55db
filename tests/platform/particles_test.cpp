// Particle emitters: their life cycle and the per-frame simulation the callers tune.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"

namespace {

size_t Alive(int emitter) { return plat::Emitter(emitter)->particles.size(); }

}  // namespace

TEST(ParticlesTest, EmitterLifecycle) {
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  EXPECT_EQ(eng::ParticlesExist(2), 0);
  eng::MakeParticles(2, 20007, 10, 50);
  ASSERT_EQ(eng::ParticlesExist(2), 1);
  const plat::EmitterState& e = *plat::Emitter(2);
  EXPECT_TRUE(e.shown);
  EXPECT_EQ(e.emission, 1.0f);
  EXPECT_EQ(e.x, 0.0f);
  eng::SetParticleLife(2, 3);
  eng::Sync();
  EXPECT_EQ(Alive(2), 10u);
  eng::Sync();
  eng::Sync();
  EXPECT_EQ(Alive(2), 30u);
  eng::Sync();  // the first ten die of age as ten more are born
  EXPECT_EQ(Alive(2), 30u);

  eng::SetParticleEmission(2, 0);  // births pause; the living age on
  eng::Sync();
  EXPECT_EQ(Alive(2), 20u);
  eng::HideParticles(2);  // hidden: no simulation at all
  eng::Sync();
  EXPECT_EQ(Alive(2), 20u);
  eng::ShowParticles(2);
  eng::Sync();
  eng::Sync();
  EXPECT_EQ(Alive(2), 0u);

  // Making again replaces the emitter with a fresh one.
  eng::MakeParticles(2, 20008, 1, 0);
  EXPECT_EQ(plat::Emitter(2)->image, 20008);
  EXPECT_EQ(plat::Emitter(2)->emission, 1.0f);
  EXPECT_EQ(Alive(2), 0u);
  eng::DeleteParticles(2);
  EXPECT_EQ(eng::ParticlesExist(2), 0);
  eng::ClearErrorNumber();
  eng::PositionParticles(2, 1, 2, 3);  // missing: harmless, with the error number
  EXPECT_NE(eng::ErrorNumber(), 0);
}

// Life 0 gives particles that live one frame; a fractional emission carries over.
TEST(ParticlesTest, OneFrameParticlesAndFractionalEmission) {
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  eng::MakeParticles(3, 1, 1, 0);
  eng::SetParticleLife(3, 0);
  eng::SetParticleEmission(3, 0.5f);
  size_t born = 0;
  for (int i = 0; i < 10; ++i) {
    eng::Sync();
    EXPECT_LE(Alive(3), 1u);
    born += Alive(3);
  }
  EXPECT_EQ(born, 5u);
}

TEST(ParticlesTest, ParticlesStartInTheRadiusAndMoveAlongTheDirection) {
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  eng::MakeParticles(4, 1, 200, 5);
  eng::PositionParticles(4, 100, 0, 0);
  eng::SetParticleLife(4, 10);
  eng::SetParticleVelocity(4, 100);  // one scene unit per frame
  eng::SetParticleEmitterDirection(4, 90, 0, 0);  // +y turned 90 about x: +z
  eng::SetVector3(30, 0, 0, 0);
  eng::CopyParticleEmitterDirection(30, 4);
  EXPECT_NEAR(eng::GetXVector3(30), 0, 1e-6);
  EXPECT_NEAR(eng::GetYVector3(30), 0, 1e-6);
  EXPECT_NEAR(eng::GetZVector3(30), 1, 1e-6);
  eng::Sync();
  for (const plat::Particle& p : plat::Emitter(4)->particles) {
    double dx = p.x - 100, dy = p.y, dz = p.z;
    ASSERT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), 5.0 + 1e-9);
  }
  std::vector<plat::Particle> first = plat::Emitter(4)->particles;
  eng::SetParticleEmission(4, 0);
  eng::Sync();
  const auto& moved = plat::Emitter(4)->particles;
  ASSERT_EQ(moved.size(), first.size());
  for (size_t i = 0; i < moved.size(); ++i) {
    EXPECT_NEAR(moved[i].z - first[i].z, 1.0, 1e-6);
    EXPECT_NEAR(moved[i].x - first[i].x, 0.0, 1e-6);
  }
  // Gravity pulls down by 0.01 x gravity per frame, so velocity falls frame by frame.
  eng::SetParticleGravity(4, 50);
  eng::Sync();
  EXPECT_NEAR(plat::Emitter(4)->particles[0].vy, -0.5f, 1e-6);
  eng::PositionParticlesAtVector(4, 30);
  EXPECT_EQ(plat::Emitter(4)->z, 1.0f);
}

TEST(ParticlesTest, GhostModesOutsideTheTableCountAsZero) {
  plat::Init({plat::Renderer::Null});
  eng::MakeParticles(5, 1, 1, 0);
  EXPECT_EQ(plat::Emitter(5)->ghostMode, -1);
  struct Case {
    int mode, stored;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-7, 0}};
  for (const Case& c : cases) {
    eng::GhostParticlesOn(5, c.mode);
    EXPECT_EQ(plat::Emitter(5)->ghostMode, c.stored) << c.mode;
  }
}

// Gravity pulls down the scene's y whatever the direction, unless the emitter is set to fall
// along its axis: then against its direction. A new emitter at the number falls down again.
TEST(ParticlesTest, GravityPullsDownTheSceneOrAgainstTheAxisOfAnEmitterSetToIt) {
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  struct Case {
    int alongAxis;
    float ax, ay, az;
    float down[3];  // the pull's unit direction
  };
  const Case cases[] = {
      {0, 90, 0, 0, {0, -1, 0}},  {0, 30, 40, 50, {0, -1, 0}}, {1, 0, 0, 0, {0, -1, 0}},
      {1, 90, 0, 0, {0, 0, -1}},  {1, 90, 90, 0, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alongAxis << " " << c.ax << " " << c.ay << " " << c.az);
    eng::MakeParticles(6, 1, 20, 0);
    eng::SetParticleLife(6, 10);
    eng::SetParticleGravity(6, 50);  // 0.5 scene units per frame per frame
    eng::SetParticleEmitterDirection(6, c.ax, c.ay, c.az);
    eng::SetParticleGravityAlongDirection(6, c.alongAxis);
    eng::Sync();
    eng::SetParticleEmission(6, 0);
    eng::Sync();
    eng::Sync();
    ASSERT_EQ(Alive(6), 20u);
    for (const plat::Particle& p : plat::Emitter(6)->particles) {
      EXPECT_NEAR(p.vx, 1.0f * c.down[0], 1e-5);  // two frames of 0.5
      EXPECT_NEAR(p.vy, 1.0f * c.down[1], 1e-5);
      EXPECT_NEAR(p.vz, 1.0f * c.down[2], 1e-5);
    }
  }
  eng::MakeParticles(6, 1, 20, 0);
  EXPECT_FALSE(plat::Emitter(6)->gravityAlongAxis);
  plat::Shutdown();
}
