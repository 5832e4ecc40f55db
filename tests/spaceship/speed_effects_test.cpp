// The near-light-speed and atmospheric-entry effects on the null renderer: the speed fade, the
// glow's reach, the entry strength's gentle start and limits, both effects in one frame and the
// entry haze shell's camera.
#include <gtest/gtest.h>

#include <cmath>

#include "flame_fixture.h"
#include "spaceship/lighting.h"

namespace {

using namespace flame_fixture;

constexpr double kC = 299792.458;

class SpeedEffectsTest : public FlameScene {
 protected:
  // The velocity has length 1 at whatever speed is given, so the expected strengths below follow
  // from ShipSpeed and not from the vector's length.
  void Fly(double kmPerSecond) {
    ShipSpeed = kmPerSecond;
    ShipVelocity = {0, 0, 1};
  }
};

// The fade is (v - 100000) / 299792.46875, the divisor being light speed rounded to a float.
// 200000 gives about 0.3336, speeds above light are held at light speed, and NaN gives 0.
TEST_F(SpeedEffectsTest, TheSpeedFadeOpensAboveAHundredThousandKilometresASecond) {
  struct Case {
    double v;
    float fade;
  } cases[] = {{100000, 0}, {200000, float((200000 - 100000) / 299792.46875)},
               {kC, float((kC - 100000) / 299792.46875)}, {1e7, float((kC - 100000) / 299792.46875)},
               {NAN, 0}};
  for (const Case& c : cases) EXPECT_NEAR(SpeedOfLightFade(c.v), c.fade, 1e-6) << c.v;
  EXPECT_NEAR(SpeedOfLightFade(kC), 0.6664f, 1e-4);
  // The glow sphere's reach never exceeds 82, the halo scrolls at most 0.5.
  for (double v : {150000.0, kC, 5e6}) {
    Fly(v);
    UpdateLightSpeedGlow();
    UpdateLightSpeedHalo();
    ASSERT_EQ(eng::ObjectExists(550331), 1);
    ASSERT_EQ(eng::ObjectExists(550332), 1);
    EXPECT_LE(Constant(63210, "object_size"), 82.0f) << v;
    EXPECT_NEAR(Constant(63210, "fade"), SpeedOfLightFade(v), 1e-6);
    EXPECT_LE(Constant(63211, "offset_UV"), 0.5f);
  }
  EXPECT_NEAR(Constant(63211, "object_size"), 0.9f * eng::ObjectSizeZ(550332, 1), 1e-3);
}

TEST_F(SpeedEffectsTest, TheEntryStartsGentlyAndItsStrengthIsHeldToOne) {
  Fly(5);
  FrameTime = 1000;
  // A strength above 0.1 that follows zero is used as 0.1 for one update, then in full; 0.05 after
  // zero passes unchanged. Values are held between 0 and 1, and NaN counts as 0.
  struct Step {
    float strength, used;
  } steps[] = {{0, 0}, {0.8f, 0.1f}, {0.8f, 0.8f}, {1.5f, 1}, {-0.2f, 0}, {0.05f, 0.05f}, {NAN, 0}};
  float scroll = 0;
  for (const Step& s : steps) {
    AtmosphericEntryStrength = s.strength;
    UpdateShipSpeedFlames(1);
    EXPECT_NEAR(Constant(63213, "fade"), s.used, 1e-6) << s.strength;
    EXPECT_NEAR(Constant(63215, "fade"), s.used, 1e-6) << s.strength;
    // The scroll gains a thousandth of the strength used, not of the one asked for: the steps sum
    // to 1.95, so it ends at 0.00195.
    scroll += s.used / 1000;
    EXPECT_NEAR(EntryScroll, scroll, 1e-6);
  }
  EXPECT_EQ(eng::ObjectVisible(550336), 1);
  // The entry shape at once without the light-speed effect.
  EXPECT_FLOAT_EQ(SpeedShellStretch[0], 125);
  EXPECT_FLOAT_EQ(SpeedShellPullBack, 0.5f);
  EXPECT_NEAR(ScaleOf(550334).z, 125 * SpeedShellScale, 1e-3);
  EXPECT_NEAR(SpeedShellScale, 1.5f * 10 / eng::ObjectSize(550334, 0), 1e-4);
}

TEST_F(SpeedEffectsTest, BothEffectsInOneFrameLeaveTheOuterShellsFadeToTheSpeed) {
  Fly(200000);
  FrameTime = 500;
  SpeedOfLightEffectShown = 1;
  EntryEffectShown = 1;
  AtmosphericEntryStrength = 0.6f;
  // A previous strength above zero keeps the gentle start out of play, so the entry would use 0.6,
  // clearly apart from the speed fade of about 0.3336.
  PreviousEntryStrength = 0.6f;
  // The entry pass runs second, where it could overwrite the fades the speed pass has just set on
  // the shared shells.
  UpdateShipSpeedFlames(0);
  UpdateShipSpeedFlames(1);
  const float f = SpeedOfLightFade(200000);
  EXPECT_NEAR(Constant(63213, "fade"), f, 1e-6);
  EXPECT_NEAR(Constant(63214, "fade"), f, 1e-6);
  EXPECT_NEAR(Constant(63215, "fade"), (200000 - 100000) / 299792.46875f, 1e-6) << "the speed formula, not S";
  EXPECT_NEAR(Constant(63216, "fade"), Constant(63215, "fade"), 1e-9);
  // Light speed alone: the entry shells hide and the shells ease back to their stretched shape.
  EntryEffectShown = 0;
  UpdateShipSpeedFlames(0);
  EXPECT_EQ(eng::ObjectVisible(550336), 0);
  EXPECT_FLOAT_EQ(SpeedShellStretch[0], 150) << "a step below 1 counts as 1: the shape comes at once";
  EXPECT_NEAR(ScaleOf(550334).z, 150 * SpeedShellScale, 1e-3);
  // Here 200000 / 500000 is 0.4, below the cap of 0.5, and half of it gives 0.2.
  EXPECT_NEAR(Constant(63214, "offset_UV"), std::min(0.5f, 200000 / 500000.0f) / 2, 1e-6);
}

TEST_F(SpeedEffectsTest, TheEntryHazeShellIsDrawnByTheBloomCameraOnlyWithBloomOnAndLoaded) {
  ShipHeatHaze = 1;
  Fly(5);
  AtmosphericEntryStrength = 0.3f;
  struct Case {
    uint8_t on, loaded;
    uint32_t mask;
  } cases[] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 256}};
  for (const Case& c : cases) {
    BloomOn = c.on;
    BloomLoaded = c.loaded;
    UpdateShipSpeedFlames(1);
    ASSERT_EQ(eng::ObjectExists(550338), 1);
    EXPECT_EQ(eng::ObjectRecord(550338).cameraMask, c.mask) << int(c.on) << int(c.loaded);
  }
  // Twice the entry strength of 0.3. The repeated updates in the loop have already taken the
  // strength past its first-step limit of 0.1.
  EXPECT_NEAR(Constant(63217, "Alpha"), 0.6f, 1e-6);
  EXPECT_EQ(SetObjectCameraMask(550339, 1), 0) << "no such object";
  // The new mask replaces the old one: 256 becomes 2, not 258. The result is 1 when the object
  // exists and 0 otherwise.
  EXPECT_EQ(SetObjectCameraMask(550338, 2), 1);
  EXPECT_EQ(eng::ObjectRecord(550338).cameraMask, 2u);
}

}  // namespace
