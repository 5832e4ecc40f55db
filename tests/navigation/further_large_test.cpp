// Further Large (Page Down) at the Sun, through the real frame loop on the built run folder:
// the camera backs away until the Sun is a point at the naked eye's limit, magnitude 6, with
// the sky full of stars around it, and Page Up brings it back.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include "stars/state.h"
#include "support/simulator_run_fixture.h"

namespace {

using testing_support::SimulatorRun;

using FurtherLargeTest = testing_support::SimulatorRunTest;

bool Orbiting() { return CameraMode == 2 && TravelActive == 0 && ArrivedTarget == SelectedObject.index; }
bool GlideOver() { return Orbiting() && !DistanceShortcutFurther && !DistanceShortcutCloser; }

}  // namespace

TEST_F(FurtherLargeTest, AtTheSunItBacksAwayUntilTheSunIsAFaintPointAmongTheStars) {
  run_.TapKey(SDL_SCANCODE_F1);
  ASSERT_TRUE(run_.FramesUntil([] { return SelectedObject.index == 0 && SelectedObject.kind == kTargetStar && Orbiting(); }, 3000));
  run_.Frames(30);
  const int pointsAtTheSun = MarkerPixels.count;

  run_.TapKey(SDL_SCANCODE_PAGEDOWN);
  ASSERT_TRUE(run_.FramesUntil([] { return DistanceShortcutFurther != 0; }, 100));
  ASSERT_TRUE(run_.FramesUntil(GlideOver, 6000));
  run_.Frames(60);  // the exposure settles
  EXPECT_NEAR(StarApparentMagnitude[0], 6.0, 0.05) << "the Sun " << SimulatorRun::StarDistance(0) / 63240
                                                   << " light years away at scale " << SceneScale;
  EXPECT_EQ(StarScreenX[0], ViewCentreX);
  EXPECT_EQ(StarScreenY[0], ViewCentreY);
  EXPECT_GT(StarPointIntensity[0], 0.2) << "drawn as a point";
  EXPECT_GT(MarkerPixels.count, 1000) << "the stars around it (" << pointsAtTheSun << " pixels at the Sun)";

  run_.TapKey(SDL_SCANCODE_PAGEUP);
  ASSERT_TRUE(run_.FramesUntil([] { return DistanceShortcutCloser != 0; }, 100));
  ASSERT_TRUE(run_.FramesUntil(GlideOver, 6000));
  EXPECT_EQ(EnteredSystemStar, 0);
  EXPECT_NEAR(OrbitDistance, 3 * ArrivalDistance, 0.01 * OrbitDistance);
}
