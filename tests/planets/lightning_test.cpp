// Lightning storms on the scene model (null renderer) with the engine's random numbers seeded:
// one storm routine for the Sun's planets, other stars' planets and their moons, each with its
// own light and flash picture; when a storm starts, how it flickers, and that it ends at once
// when its body falls to 300 pixels or its shade leaves the middle range, and in the frame its
// countdown runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "planets/lightning.h"
#include "planets/other_system_fixture.h"
#include "platform/engine/timing.h"

namespace {

class LightningTest : public testing_support::OtherSystemFixture {
 protected:
  void SetUp() override {
    OtherSystemFixture::SetUp();
    for (int k = 0; k < 4; ++k) plat::CreateImage(LightningImages.Number(k), 1, 1);
    eng::MakeObjectSphere(kBody, 20, 8, 8);
    LightningState = {};
    countdown_ = 0;
  }
  void TearDown() override {
    for (int n : {kBody, kFlash}) eng::DeleteObject(n);
    eng::DeleteLight(kLight);
    OtherSystemFixture::TearDown();
  }
  // One frame of the storm of a body 20 across (radius 10) at (100, 0, 0).
  void Frame(bool weather) {
    const lightning::StormSite site{kLight, kFlash, kBody, 10, 0.5, {100, 0, 0}};
    lightning::RunStorm(countdown_, weather, site);
  }
  // Frames of good weather until a storm runs (a one-in-five chance a frame).
  void StartStorm() {
    for (int k = 0; k < 200 && countdown_ == 0; ++k) Frame(true);
    ASSERT_GT(countdown_, 0);
  }
  static constexpr int kLight = 123456, kFlash = 654321, kBody = 111111;
  int32_t countdown_ = 0;
};

TEST_F(LightningTest, AStormStartsWithItsLightAndPictureAtARandomSpot) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    eng::Randomize(seed);
    countdown_ = 0;
    StartStorm();
    EXPECT_GE(countdown_, 30);
    EXPECT_LE(countdown_, 50);
    const LightningStorm& L = LightningState;
    EXPECT_GE(L.flashes, 1);
    EXPECT_LE(L.flashes, 5);
    const float* o = L.offset;
    EXPECT_NEAR(std::sqrt(o[0] * o[0] + o[1] * o[1] + o[2] * o[2]), 10, 1e-4);  // on the spot radius
    const plat::LightState& light = *plat::Light(kLight);
    EXPECT_EQ(light.type, plat::LightType::Spot);
    EXPECT_FLOAT_EQ(light.innerCone, 5);
    EXPECT_FLOAT_EQ(light.outerCone, 15);
    EXPECT_NEAR(light.position.x, 100 + 1.75f * o[0], 1e-3);
    EXPECT_NEAR(light.position.y, 1.75f * o[1], 1e-3);
    EXPECT_FLOAT_EQ(light.range, 2 * eng::ObjectSizeActual(kBody, 1));
    const plat::ObjectState& flash = *plat::Object(kFlash);
    EXPECT_TRUE(flash.ghost);
    EXPECT_FALSE(flash.depthWrite);
    EXPECT_GE(flash.limbs[0].stages[0].imageNumber, LightningImages.Number(0));
    EXPECT_LE(flash.limbs[0].stages[0].imageNumber, LightningImages.Number(3));  // 100001 + Random(3)
    EXPECT_NEAR(flash.x, 100 + o[0], 1e-3);  // on the cloud deck at the spot
    lightning::StopStorm(countdown_, kLight, kFlash);
  }
}

TEST_F(LightningTest, FlickersAreBrightAfterABrightOneOnlyWhileFlashesRemain) {
  eng::Randomize(7);
  StartStorm();
  for (int flashes : {1, 2}) {
    int lowest = 255;
    for (int k = 0; k < 300; ++k) {
      countdown_ = 40;
      LightningState.brightness = 200;
      LightningState.flashes = flashes;
      Frame(true);
      const int b = LightningState.brightness;
      EXPECT_GE(b, flashes > 1 ? 100 : 50);
      EXPECT_LE(b, 205);
      lowest = std::min(lowest, b);
      // The light flickers with it; the picture shows only on the brightest.
      EXPECT_EQ(plat::Light(kLight)->red, b);
      EXPECT_EQ(plat::Object(kFlash)->shown, b > 175);
      if (b > 175) {
        EXPECT_FLOAT_EQ(plat::Object(kFlash)->material.fade, float(b));
        EXPECT_EQ(LightningState.flashes, flashes - 1);
      }
    }
    // One flash left: the wide range 50 to 205; more: 100 to 205.
    EXPECT_EQ(lowest < 100, flashes == 1) << lowest;
  }
}

TEST_F(LightningTest, LightAndPictureGoInTheFrameTheCountdownReachesZero) {
  eng::Randomize(11);
  StartStorm();
  countdown_ = 2;
  Frame(true);
  EXPECT_EQ(countdown_, 1);
  EXPECT_TRUE(eng::LightExists(kLight));
  EXPECT_TRUE(eng::ObjectExists(kFlash));
  Frame(true);
  EXPECT_EQ(countdown_, 0);
  EXPECT_FALSE(eng::LightExists(kLight));
  EXPECT_FALSE(eng::ObjectExists(kFlash));
}

// The three callers: a storm never starts at 300 pixels and stops at once when its weather
// goes; each caller's storm has the numbers of its table.
TEST_F(LightningTest, EachCallerStormsAboveThreeHundredPixelsWithItsOwnNumbers) {
  eng::Randomize(3);
  UpdatePlanetarySystem();  // builds the star's two planets
  ItemCursor = kStar;
  PlanetCatalog.kind[kInner] = 12;
  PlanetCatalog.eccentricity[kInner] = 0;
  BodyBaseShade[kInner] = 50;
  const int planetLight = BodyLights.Number(kStar + kInner), planetFlash = FlashObjects.Number(kStar + kInner);
  // A moon of the planet with its shell, at a shade of 50 too.
  MoonCatalog.kind[kMoon] = 12;
  MoonCatalog.eccentricity[kMoon] = 0;
  MoonOrbitShade[kMoon] = 50;
  for (int n : {MoonObjects.Number(kMoon), MoonShellObjects.Number(kMoon)}) eng::MakeObjectSphere(n, 2, 8, 8);
  const int moonLight = MoonLightningLights.Number(kMoon), moonFlash = MoonFlashObjects.Number(kMoon);
  ASSERT_EQ(moonLight, 100000 + kMoon);
  ASSERT_EQ(moonFlash, 100000 + 5 * kMoon);
  ASSERT_EQ(planetFlash, (kStar + kInner + 20000) * 5);
  struct Caller {
    const char* name;
    std::function<void(float size, float shade)> frame;
    int32_t* countdown;
    int light, flash;
  } callers[] = {
      {"planet",
       [&](float size, float shade) {
         PlanetApparentSize[kInner] = size;
         BodyBaseShade[kInner] = shade;
         PlaceBodyEffects(kInner);
       },
       &LightningCountdown[kInner], planetLight, planetFlash},
      {"moon",
       [&](float size, float shade) {
         MoonApparentSize[kMoon] = size;
         MoonOrbitShade[kMoon] = shade;
         PlaceMoonParts(MoonObjects.Number(kMoon), kInner);
       },
       &MoonLightningCountdown[kMoon], moonLight, moonFlash},
      {"the Sun's planet",
       [&](float size, float) {
         if (size > 300)
           UpdateLightning(kOuter);
         else
           StopLightning(kOuter);
       },
       &LightningCountdown[kOuter], BodyLights.Number(kOuter), FlashObjects.Number(kOuter)},
  };
  for (const Caller& c : callers) {
    SCOPED_TRACE(c.name);
    for (int k = 0; k < 100; ++k) c.frame(300, 50);
    EXPECT_EQ(*c.countdown, 0);
    EXPECT_FALSE(eng::LightExists(c.light));
    for (int k = 0; k < 200 && *c.countdown == 0; ++k) c.frame(301, 50);
    ASSERT_GT(*c.countdown, 0);
    EXPECT_TRUE(eng::LightExists(c.light));
    EXPECT_TRUE(eng::ObjectExists(c.flash));
    c.frame(300, 50);  // down to 300: gone at once
    EXPECT_EQ(*c.countdown, 0);
    EXPECT_FALSE(eng::LightExists(c.light));
    EXPECT_FALSE(eng::ObjectExists(c.flash));
  }
  // A shade leaving 30 to 70 ends a moon's storm at once too; the edges are outside.
  for (float shade : {70.0f, 30.0f}) {
    SCOPED_TRACE(shade);
    for (int k = 0; k < 200 && MoonLightningCountdown[kMoon] == 0; ++k) callers[1].frame(400, 50);
    ASSERT_GT(MoonLightningCountdown[kMoon], 0);
    callers[1].frame(400, shade);
    EXPECT_EQ(MoonLightningCountdown[kMoon], 0);
    EXPECT_FALSE(eng::ObjectExists(moonFlash));
  }
  for (int n : {MoonObjects.Number(kMoon), MoonShellObjects.Number(kMoon)}) eng::DeleteObject(n);
}

}  // namespace
