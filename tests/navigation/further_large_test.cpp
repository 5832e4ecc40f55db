// Further Large (Page Down) at the Sun, through the real frame loop on the built run folder
// with the galaxies on: the camera backs away to the far limit, 15000 light years, with the
// Milky Way drawn around it, and Page Up brings it back.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include "core/services/resource_plan.h"
#include "deepsky/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/simulator_run_fixture.h"

namespace {

using testing_support::SimulatorRun;

using FurtherLargeTest = testing_support::SimulatorRunTest;

bool Orbiting() { return CameraMode == 2 && TravelActive == 0 && ArrivedTarget == SelectedObject.index; }
bool GlideOver() { return Orbiting() && !DistanceShortcutFurther && !DistanceShortcutCloser; }

}  // namespace

TEST_F(FurtherLargeTest, AtTheSunItBacksAwayToTheFarLimitWithTheMilkyWayAround) {
  ASSERT_EQ(ShowGalaxies, 1) << "the built settings switch the galaxies on";
  run_.TapKey(SDL_SCANCODE_F1);
  ASSERT_TRUE(run_.FramesUntil([] { return SelectedObject.index == 0 && SelectedObject.kind == kTargetStar && Orbiting(); }, 3000));
  run_.Frames(30);

  run_.TapKey(SDL_SCANCODE_PAGEDOWN);
  ASSERT_TRUE(run_.FramesUntil([] { return DistanceShortcutFurther != 0; }, 100));
  ASSERT_TRUE(run_.FramesUntil(GlideOver, 6000));
  run_.Frames(60);
  // The far limit: 15000 of the navigation's light years (64320 units each).
  EXPECT_NEAR(SimulatorRun::StarDistance(0) / SceneScale, 964800000.0, 0.01 * 964800000.0) << "at scale " << SceneScale;
  EXPECT_EQ(StarScreenX[0], ViewCentreX);
  EXPECT_EQ(StarScreenY[0], ViewCentreY);
  // Inside the disc the Milky Way is the side view round the camera.
  EXPECT_TRUE(eng::ObjectVisible(MilkyWaySideViewObject));
  EXPECT_TRUE(GalaxyDraw.built[5]);

  run_.TapKey(SDL_SCANCODE_PAGEUP);
  ASSERT_TRUE(run_.FramesUntil([] { return DistanceShortcutCloser != 0; }, 100));
  ASSERT_TRUE(run_.FramesUntil(GlideOver, 6000));
  EXPECT_EQ(EnteredSystemStar, 0);
  EXPECT_NEAR(OrbitDistance, 3 * ArrivalDistance, 0.01 * OrbitDistance);
}
