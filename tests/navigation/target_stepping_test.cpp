// Stepping through the sky: the Sun's bodies and moons, stars and the families after them,
// the amount steps, the marked objects, a disc body, companions, the next type and the saved
// target.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "navigation/camera_fixture.h"

namespace {

// Checks which object becomes the target when stepping forward, back or by type, or when a saved
// target is restored. The fixture fills the engine's global tables with a small world: three
// bodies with moons at star 0 and two bodies at star 7, with everything marked and shown. Tests
// set SelectedObject, narrow the filters they need, call a stepping function and read the outcome
// through Now(). Indices are offset by kind, so the Sun's body 121 reads 1:100121 and moon 0 reads
// 5:250000.
class TargetSteppingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    CreateEngineRegisters();
    // Fills each byte with 1, so no object starts unmarked; tests clear the masks they need.
    std::memset(&SelectionMasks, 1, sizeof SelectionMasks);
    std::memset(CompanionFlag, 0, sizeof CompanionFlag);
    ObjectSteps[0] = ObjectSteps[1] = ObjectSteps[2] = 1;
    ShowNebulae = ShowClusters = ShowGalaxies = 1;
    AdvanceBySelection = 0;
    // The Sun's system: bodies 121 (one moon), 122 (two moons) and 123 (one moon).
    StarCatalog.firstPlanet[0] = 121;
    StarCatalog.planetCount[0] = 3;
    // Each pair is the first moon and the moon count, and the ranges join without gaps: 0, then 1
    // and 2, then 3. Those numbers come back as targets 250000 to 250003.
    const int moons[3][2] = {{0, 1}, {1, 2}, {3, 1}};
    for (int k = 0; k < 3; ++k) {
      PlanetCatalog.kind[121 + k] = 15 + k;
      PlanetCatalog.firstMoon[121 + k] = moons[k][0];
      PlanetCatalog.moonCount[121 + k] = moons[k][1];
    }
    // Star 7: a disc as its first body.
    StarCatalog.firstPlanet[7] = 300;
    StarCatalog.planetCount[7] = 2;
    PlanetCatalog.kind[300] = 9;
    PlanetCatalog.kind[301] = 15;
    EnterSystem(0);
  }
  void TearDown() override { plat::Shutdown(); }

  // Being inside a system takes both values: with EnteredSystemStar still 0 but SceneScale at 1,
  // stepping passes the Sun's bodies by.
  static void EnterSystem(int star) {
    EnteredSystemStar = star;
    SceneScale = 5;
  }
  static void Target(int kind, int index) { SelectedObject = {index, kind, 0, 0, 0}; }
  // The target as "kind:index".
  static std::string Now() { return std::to_string(SelectedObject.kind) + ":" + std::to_string(SelectedObject.index); }
  static std::vector<std::string> Steps(int count, void (*step)()) {
    std::vector<std::string> seen;
    for (int i = 0; i < count; ++i) {
      step();
      seen.push_back(Now());
    }
    return seen;
  }
};

}  // namespace

TEST_F(TargetSteppingTest, InsideTheSunsSystemItVisitsTheBodiesAndMoonsThenTheNextStar) {
  Target(kTargetStar, 0);
  // Moons follow their own body before the next body comes: 122 owns moons 1 and 2, so 250001 and
  // 250002 stand between 100122 and 100123. The eighth step runs out of bodies and reaches star 1.
  EXPECT_EQ(Steps(8, SelectNextObject),
            (std::vector<std::string>{"1:100121", "5:250000", "1:100122", "5:250001", "5:250002", "1:100123",
                                      "5:250003", "0:1"}));
  EXPECT_EQ(TravelActive, 1);
  // Back from star 1: the last body, not its last moon; then its moon and the body before.
  EXPECT_EQ(Steps(3, SelectPreviousObject), (std::vector<std::string>{"1:100123", "5:250002", "5:250001"}));
  EXPECT_EQ(SelectedObject.hostStar, 0);
}

TEST_F(TargetSteppingTest, OutsideASystemAStarWithPlanetsLeadsToTheNextStar) {
  SceneScale = 1;
  Target(kTargetStar, 0);
  SelectNextObject();
  EXPECT_EQ(Now(), "0:1");
  // Inside another star's system the Sun's bodies are not visited either.
  EnterSystem(7);
  Target(kTargetStar, 0);
  SelectNextObject();
  EXPECT_EQ(Now(), "0:1");
}

TEST_F(TargetSteppingTest, TheFamiliesFollowTheStarsAndComeRoundAgain) {
  Target(kTargetStar, kGalacticCentre);
  SelectNextObject();
  EXPECT_EQ(Now(), "2:0");
  ShowNebulae = ShowClusters = ShowGalaxies = 0;
  Target(kTargetStar, kGalacticCentre);
  SelectNextObject();
  EXPECT_EQ(Now(), "0:0");
  ShowNebulae = ShowClusters = ShowGalaxies = 1;
  // Backwards the ring is the same: star 0 leads to the last galaxy, index 5, although the Sun's
  // system is entered.
  Target(kTargetStar, 0);
  SelectPreviousObject();
  EXPECT_EQ(Now(), "4:5");
  Target(kTargetNebula, 0);
  SelectPreviousObject();
  EXPECT_EQ(Now(), "0:9132");
  Target(kTargetGalaxy, 5);
  SelectNextObject();
  EXPECT_EQ(Now(), "0:0");
}

// The first index past a family's end is tested against the step. A multiple moves on to the next
// family; otherwise the search returns to the start of the same one. So 31 stays among the nebulae
// with step 3 but leaves them with step 1.
TEST_F(TargetSteppingTest, TheAmountStepsThinTheFamiliesOut) {
  ObjectSteps[2] = 3;  // nebulae
  Target(kTargetNebula, 30);
  SelectNextObject();
  EXPECT_EQ(Now(), "2:0") << "31 is no multiple of 3: round to nebula 0";
  ObjectSteps[2] = 1;
  Target(kTargetNebula, 30);
  SelectNextObject();
  EXPECT_EQ(Now(), "3:0") << "on to the clusters";
  ObjectSteps[1] = 3;  // clusters
  Target(kTargetCluster, 198);
  SelectNextObject();
  EXPECT_EQ(Now(), "4:0") << "201 is a multiple of 3: the clusters are left";
  Target(kTargetCluster, 0);
  SelectPreviousObject();
  EXPECT_EQ(Now(), "3:198") << "-1 is a multiple of the step only for step 1: round to 198";
  ObjectSteps[1] = 1;
  Target(kTargetCluster, 0);
  SelectPreviousObject();
  EXPECT_EQ(Now(), "2:30");
}

TEST_F(TargetSteppingTest, WithAdvanceBySelectionOnlyTheMarkedAreVisited) {
  std::memset(SelectionMasks.stars, 0, sizeof SelectionMasks.stars);
  SelectionMasks.stars[5] = SelectionMasks.stars[70] = 1;
  // Nebulae, clusters and galaxies are still shown and marked, yet star 70 leads back to star 5:
  // stepping by marks stays inside the target's family.
  AdvanceBySelection = 1;
  SceneScale = 1;
  Target(kTargetStar, 5);
  EXPECT_EQ(Steps(3, SelectNextObject), (std::vector<std::string>{"0:70", "0:5", "0:70"}));
  Target(kTargetStar, 5);
  SelectPreviousObject();
  EXPECT_EQ(Now(), "0:70");
  // A family with nothing to visit keeps the target after one full turn.
  std::memset(SelectionMasks.nebulae, 0, sizeof SelectionMasks.nebulae);
  // Nebula 1 is marked but is no multiple of step 3, and the multiples are unmarked, so the search
  // finds nothing and must still end.
  SelectionMasks.nebulae[1] = 1;
  ObjectSteps[2] = 3;
  Target(kTargetNebula, 0);
  SelectNextObject();
  EXPECT_EQ(Now(), "2:0");
}

TEST_F(TargetSteppingTest, CompanionsAreNeverVisitedAndADiscIsTheMarkerObject) {
  CompanionFlag[3] = 1;
  SceneScale = 1;
  Target(kTargetStar, 2);
  SelectNextObject();
  EXPECT_EQ(Now(), "0:4");
  SelectPreviousObject();
  EXPECT_EQ(Now(), "0:2");
  EnterSystem(7);
  Target(kTargetStar, 7);
  SelectNextObject();
  EXPECT_EQ(Now(), "1:20005");
  EXPECT_EQ(SelectedObject.hostStar, 7);
  SelectNextObject();
  // Body 301 of star 7 gives 100000 + 301 + 7 = 100308; for the Sun, star 0, the same sum leaves
  // 100121 for body 121.
  EXPECT_EQ(Now(), "1:100308");
  // A target outside its table is never looked up: it stays.
  Target(kTargetNebula, 31);
  SelectNextObject();
  EXPECT_EQ(Now(), "2:31");
}

TEST_F(TargetSteppingTest, NextTypeGoesByTheGalacticCentreToTheFamiliesShown) {
  SelectedObject = {100122, kTargetPlanet, 0, 2, 0};
  OrbitDistance = 0;
  SelectNextObjectType();
  EXPECT_EQ(Now(), "0:9132");
  EXPECT_EQ(ArrivedTarget, -1);
  EXPECT_EQ(PreviousSelectedObject.index, 0) << "the planet's host";
  EXPECT_DOUBLE_EQ(OrbitDistance, std::sqrt(StarCatalog.x[9132] * StarCatalog.x[9132] +
                                            StarCatalog.y[9132] * StarCatalog.y[9132] +
                                            StarCatalog.z[9132] * StarCatalog.z[9132]));
  ShowNebulae = 0;
  SelectionMasks.clusters[0] = 0;  // the first cluster, whatever the masks say
  SelectNextObjectType();
  EXPECT_EQ(Now(), "3:0");
  EXPECT_EQ(TargetObjectBase, 400000);
  SelectNextObjectType();
  EXPECT_EQ(Now(), "4:0");
  SelectNextObjectType();
  EXPECT_EQ(Now(), "0:0");
}

TEST_F(TargetSteppingTest, ARestoredMoonWhoseSystemWasLeftIsItsHostStar) {
  SelectedObject = {250001, kTargetMoon, 0, 2, 1};
  SavedSelectedObject = {250001, kTargetMoon, 44};
  eng::MakeObjectTriangle(250001, 0, 0, 0, 1, 0, 0, 0, 1, 0);
  RestoreSavedTarget();
  EXPECT_EQ(Now(), "5:250001") << "inside its system, with its object: it stays";
  EXPECT_EQ(CameraMoved, 0);
  // The moon's object was made above, so leaving the system is the only change. The host star, 0,
  // then replaces the moon, and the previous index becomes 0 too, not the saved 44.
  EnteredSystemStar = -1;
  RestoreSavedTarget();
  EXPECT_EQ(Now(), "0:0");
  EXPECT_EQ(PreviousSelectedObject.index, 0);
  // A star comes back with its own previous index.
  SavedSelectedObject = {12, kTargetStar, 44};
  RestoreSavedTarget();
  EXPECT_EQ(Now(), "0:12");
  EXPECT_EQ(PreviousSelectedObject.index, 44);
}
