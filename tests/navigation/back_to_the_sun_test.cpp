// Back to the Sun from another star, through the real frame loop on the built run folder:
// after a travel to Betelgeuse by the star selector, or to the galactic centre and on to the
// first nebula by Left Control, Orbit Sun (F1 or its menu item), the star selector's "Sun" and
// Next Object each take the camera to the Sun and into its system.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <functional>
#include <string>

#include "support/simulator_run_fixture.h"

namespace {

using testing_support::SimulatorRun;

constexpr int kTravelFrames = 6000;  // a leg of several hundred light years takes about 1000
constexpr int kOrbitSunCommand = 40139, kNextObjectCommand = 40114;

struct BackCase {
  const char* name;
  std::function<void(SimulatorRun&)> goAway;  // ends with the camera far from the Sun
  std::function<void(SimulatorRun&)> comeBack;
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

using BackToTheSunTest = testing_support::SimulatorRunTest;
class BackToTheSunByTest : public BackToTheSunTest, public ::testing::WithParamInterface<BackCase> {};

int Betelgeuse() { return SimulatorRun::StarNamed("Betelgeuse"); }

void ToBetelgeuse(SimulatorRun& run) {
  ASSERT_GE(Betelgeuse(), 0);
  run.ChooseStar(Betelgeuse());
  ASSERT_TRUE(run.FramesUntil([] { return SimulatorRun::OrbitingStar(Betelgeuse()); }, kTravelFrames))
      << "target " << SelectedObject.index << " at " << OrbitDistance;
}

// The galactic centre, then the first nebula, each a Left Control away.
void ToTheFirstNebula(SimulatorRun& run) {
  run.TapKey(SDL_SCANCODE_LCTRL);
  ASSERT_TRUE(run.FramesUntil([] { return ArrivedTarget == kGalacticCentre && TravelActive == 0; }, kTravelFrames));
  run.Frames(30);
  run.TapKey(SDL_SCANCODE_LCTRL);
  ASSERT_TRUE(run.FramesUntil([] { return SelectedObject.kind == kTargetNebula; }, 100));
  run.Frames(300);
}

// F1 first (the camera sets off for the Sun), then the other command at once.
void OrbitSunThen(SimulatorRun& run, const std::function<void(SimulatorRun&)>& then) {
  run.TapKey(SDL_SCANCODE_F1);
  run.Frames(20);
  then(run);
}

}  // namespace

TEST_P(BackToTheSunByTest, TheCommandTakesTheCameraToTheSun) {
  const BackCase& c = GetParam();
  c.goAway(run_);
  if (HasFatalFailure()) return;
  c.comeBack(run_);
  EXPECT_TRUE(run_.FramesUntil([] { return SimulatorRun::OrbitingStar(0); }, kTravelFrames))
      << "target " << SelectedObject.index << " kind " << SelectedObject.kind << ", arrived " << ArrivedTarget
      << ", " << SimulatorRun::StarDistance(0) << " from the Sun at scale " << SceneScale << " (arrival "
      << ArrivalDistance << ")";
  // Within the Earth's distance (an astronomical unit is SceneScale scene units), clear of the Sun.
  EXPECT_LE(OrbitDistance, 1.01 * SceneScale);
  EXPECT_GE(OrbitDistance, 2.9 * ArrivalDistance);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BackToTheSunByTest,
    ::testing::Values(
        BackCase{"F1FromBetelgeuse", ToBetelgeuse, [](SimulatorRun& run) { run.TapKey(SDL_SCANCODE_F1); }},
        BackCase{"OrbitSunItemFromTheFirstNebula", ToTheFirstNebula,
                 [](SimulatorRun& run) { run.ChooseCommand(kOrbitSunCommand); }},
        BackCase{"StarSelectorsSunAfterF1", ToBetelgeuse,
                 [](SimulatorRun& run) { OrbitSunThen(run, [](SimulatorRun& r) { r.ChooseStar(0); }); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Once the camera orbits the Sun again, Next Object steps into its system, to Mercury.
TEST_F(BackToTheSunTest, AfterOrbitSunNextObjectStepsToTheFirstPlanet) {
  ToBetelgeuse(run_);
  if (HasFatalFailure()) return;
  run_.TapKey(SDL_SCANCODE_F1);
  ASSERT_TRUE(run_.FramesUntil([] { return ArrivedTarget == 0 && TravelActive == 0; }, kTravelFrames));
  run_.Frames(30);
  run_.ChooseCommand(kNextObjectCommand);
  EXPECT_TRUE(run_.FramesUntil(
      [] {
        return SelectedObject.kind == kTargetPlanet && SelectedObject.hostStar == 0 &&
               SelectedObject.planetOrdinal == 1 && ArrivedTarget == SelectedObject.index && TravelActive == 0;
      },
      kTravelFrames))
      << "target " << SelectedObject.index << " kind " << SelectedObject.kind << ", arrived " << ArrivedTarget;
}
