// Through the real frame loop on the built run folder (null renderer): the scripted start at
// beta Pictoris b travels to beta Pictoris as its selector would, then orbits the planet, and
// every frame the planet's cloud shell, ring and halo go with it: the ring of type 7 from the
// Uranus-type master with picture 150020, lit by half the star's colour while no ring shader
// draws it, the shell shaded as the hot jupiter it is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/services/resource_plan.h"
#include "planets/body_effects.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "support/simulator_run_fixture.h"

namespace {

using RingedPlanetRunTest = testing_support::SimulatorRunTest;

constexpr int kBetaPictorisB = 8;

TEST_F(RingedPlanetRunTest, TheTestStartOrbitsBetaPictorisBWithItsRingAndShell) {
  setenv("ORVEX_TEST_ORBIT", "8", 1);
  ApplyTestStart();
  unsetenv("ORVEX_TEST_ORBIT");
  int star = -1;
  ASSERT_TRUE(run_.FramesUntil(
      [&] {
        ContinueTestStart();
        star = EnteredSystemStar;
        return star > 0 && SelectedObject.kind == kTargetPlanet &&
               SelectedObject.index == BodyObjects.Number(star + kBetaPictorisB) && ArrivedTarget == SelectedObject.index;
      },
      8000))
      << "entered " << EnteredSystemStar << ", target " << SelectedObject.index << ", travel " << TravelActive;
  EXPECT_EQ(StarCatalog.firstPlanet[star], kBetaPictorisB);
  run_.Frames(5);
  const int ring = RingObjects.Number(star + kBetaPictorisB), shell = CloudShellObjects.Number(star + kBetaPictorisB);
  ASSERT_TRUE(eng::ObjectExists(ring));
  const plat::ObjectState& r = *plat::Object(ring);
  EXPECT_EQ(r.model, plat::Object(UranusRingMasterObject)->model);
  EXPECT_EQ(r.limbs[0].stages[0].imageNumber, RingImages.Number(2));
  EXPECT_TRUE(eng::ImageExists(RingImages.Number(2)));
  // With the body, whatever the re-centring did to the scene this frame.
  const float body = eng::ObjectPositionX(BodyObjects.Number(star + kBetaPictorisB));
  EXPECT_NEAR(r.x, body, 1e-4 * std::fabs(body) + 1e-6);
  EXPECT_NEAR(eng::ObjectPositionX(shell), body, 1e-4 * std::fabs(body) + 1e-6);
  // The installed settings have the ring shader on: the ring is drawn by its effect, blended.
  EXPECT_TRUE(RingDrawnByItsShader(ring));
  EXPECT_EQ(r.effect, RingEffects.Number(PlanetStellarBodyOrdinal[kBetaPictorisB]));
  EXPECT_NE(r.transparency, 4);
  // A hot jupiter (kind 14): its shell's alpha from its shade, up to 90.
  EXPECT_EQ(PlanetCatalog.kind[kBetaPictorisB], 14);
  EXPECT_FLOAT_EQ(plat::Object(shell)->material.alpha, body_effects::ShellAlpha(14, BodyShadeValue[kBetaPictorisB]));
}

}  // namespace
