// The star-field pass without a window: which stars count as visible, the nearest star, the
// label queues, the halo pool, the brightest star and the picking projection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/star_projection.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/audio_files.h"

using testing_support::PlaceStar;

namespace {

constexpr int kWidth = 320, kHeight = 240;

class StarFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
    testing_support::SetUpSky(kWidth, kHeight);
  }
  void TearDown() override { plat::Shutdown(); }
};

bool Plotted(int x, int y) {
  for (int k = 0; k < MarkerPixels.count; ++k)
    if (MarkerPixels.x[k] == x && MarkerPixels.y[k] == y) return true;
  return false;
}

}  // namespace

TEST_F(StarFieldTest, AStarExactlyBesideTheCameraIsNotVisible) {
  // Depth exactly 0: on the camera's plane, though it projects near the view centre.
  StarCatalog.x[5] = 1e-3;
  StarCatalog.y[5] = 1e-3;
  StarCatalog.z[5] = 0;
  StarNeighbourRangeSq[5] = 1e-12;
  StarCatalog.colourR[5] = StarCatalog.colourG[5] = StarCatalog.colourB[5] = 255;
  StarAbsoluteMagnitude[5] = 50;
  PlaceStar(6, 200.5, 100.5, 1.0, 255, 255, 255);
  UpdateStarField();
  EXPECT_EQ(StarOnScreen[5], 0.0f);
  EXPECT_EQ(MarkerPixels.count, 1);
  EXPECT_TRUE(Plotted(200, 100));
  EXPECT_EQ(StarScreenX[6], 200.0f);
  EXPECT_EQ(StarScreenY[6], 100.0f);
}

TEST_F(StarFieldTest, CompanionsAreLeftToTheirOwnersSystem) {
  PlaceStar(7, 100.5, 100.5, 1.0, 255, 255, 255);
  CompanionFlag[7] = 1;
  StarScreenX[7] = -5;
  UpdateStarField();
  EXPECT_EQ(MarkerPixels.count, 0);
  EXPECT_EQ(StarScreenX[7], -5.0f);  // not even projected
}

TEST_F(StarFieldTest, TheOrbitedStarIsDrawnAtTheViewCentre) {
  PlaceStar(8, 30.5, 40.5, 1.0, 255, 255, 255);
  SelectedObject.index = 8;
  SelectedObject.kind = kTargetStar;
  CameraMode = 2;
  TravelActive = 0;
  UpdateStarField();
  EXPECT_EQ(StarScreenX[8], float(ViewCentreX));
  EXPECT_EQ(StarScreenY[8], float(ViewCentreY));
  EXPECT_TRUE(Plotted(ViewCentreX, ViewCentreY));
  EXPECT_FALSE(Plotted(30, 40));
}

TEST_F(StarFieldTest, TheNearestStarIsFoundOnAndOffScreenOutsideSystems) {
  PlaceStar(9, 50.5, 50.5, 0.5, 255, 255, 255);
  StarCatalog.z[12] = -1000;  // behind the camera, nearer than any
  UpdateStarField();
  EXPECT_EQ(NearestObject.index, 12);
  EXPECT_EQ(NearestObject.kind, 0);
  EXPECT_DOUBLE_EQ(NearestObject.distanceSq, 1000.0 * 1000.0);
  // Inside a system the pass leaves the nearest object to the system's own passes.
  NearestObject.distanceSq = 1e300;
  NearestObject.index = -1;
  SceneScale = 100;
  UpdateStarField();
  EXPECT_EQ(NearestObject.index, -1);
}

TEST_F(StarFieldTest, AStarInsideItsObjectRangeIsNotAPoint) {
  PlaceStar(13, 60.5, 60.5, 2.0, 255, 255, 255);
  PlaceStar(14, 90.5, 60.5, 2.0, 255, 255, 255);
  StarNeighbourRangeSq[13] = 1e30;  // objects within the neighbour limit: the first term decides
  FlareEffectsOff = 1;  // without flare effects the close star plots no dot of its own either
  UpdateStarField();
  EXPECT_FALSE(Plotted(60, 60));
  EXPECT_TRUE(Plotted(90, 60));
}

TEST_F(StarFieldTest, TheLabelQueueStopsAtTwentyOneStars) {
  DataLabelMode = 1;
  AdvanceBySelection = 1;
  for (int i = 0; i < kStarCount; ++i) SelectionMasks.stars[i] = 1;
  for (int k = 0; k < 30; ++k) PlaceStar(100 + k, 20.5 + 9 * k, 120.5, 0.5, 200, 200, 200);
  SelectedObject.index = 105;
  SelectedObject.kind = kTargetStar;
  LabelQueues.starNames.count = 7;  // last frame's entries are dropped at the start
  UpdateStarField();
  EXPECT_EQ(LabelQueues.starNames.count, 21);
  EXPECT_EQ(LabelQueues.starNames.entries[0], 100);
  EXPECT_EQ(LabelQueues.starNames.entries[20], 121);  // 105 went to the data labels
  ASSERT_EQ(LabelQueues.starData.count, 1);
  EXPECT_EQ(LabelQueues.starData.entries[0], 105);
}

TEST_F(StarFieldTest, OutsideASystemOnlyStarPlanetAndMoonTargetsGetStarLabels) {
  DataLabelMode = 1;
  AdvanceBySelection = 1;
  for (int i = 0; i < kStarCount; ++i) SelectionMasks.stars[i] = 1;
  PlaceStar(100, 20.5, 20.5, 0.5, 200, 200, 200);
  SelectedObject.kind = kTargetNebula;
  UpdateStarField();
  EXPECT_EQ(LabelQueues.starNames.count, 0);
  SelectedObject.kind = kTargetMoon;
  UpdateStarField();
  EXPECT_EQ(LabelQueues.starNames.count, 1);
}

TEST_F(StarFieldTest, TheBrightestVisibleStarBecomesTheBrightestObject) {
  PlaceStar(20, 40.5, 40.5, 1.0, 255, 255, 255);
  PlaceStar(21, 80.5, 40.5, 3.0, 255, 255, 255);
  PlaceStar(22, 120.5, 40.5, 2.0, 255, 255, 255);
  UpdateStarField();
  EXPECT_EQ(BrightestObject.index, 21);
  EXPECT_EQ(BrightestObject.kind, 0);
  EXPECT_NEAR(BrightestObject.magnitude, 7.5 - 3.0 / 0.4 * 2.5, 1e-4);
  // While a close star is shown no far star takes over.
  BrightestObject.magnitude = 99;
  BrightestObject.index = -1;
  CloseStarActive = 1;
  UpdateStarField();
  EXPECT_EQ(BrightestObject.index, -1);
}

TEST_F(StarFieldTest, BrightnessCompensationTakesTheScreenDataFromTheMagnitudePass) {
  BrightnessCompensationOn = 1;
  PlaceStar(20, 40.5, 40.5, 1.0, 255, 255, 255);
  PlaceStar(21, 80.5, 40.5, 3.0, 255, 255, 255);
  UpdateStarField();
  EXPECT_GT(StarOnScreen[21], 0.0f);
  EXPECT_EQ(BrightestObject.index, 21);
  EXPECT_NEAR(StarApparentMagnitude[21], 7.5 - 3.0 / 0.4 * 2.5, 1e-9);
  EXPECT_TRUE(Plotted(80, 40));
  EXPECT_TRUE(Plotted(40, 40));
}

// A far star that is fainter than the halo limit gives its halo back; under pool pressure the
// billboard is deleted, one per pass.
TEST_F(StarFieldTest, FaintStarsReleaseTheirHalosAndPoolPressureDeletesOnePerPass) {
  StarFlaresOn = 1;
  for (int k = 0; k < 2; ++k) {
    int star = 40 + k, slot = 7 + k;
    PlaceStar(star, 50.5 + 40 * k, 50.5, 0.1, 255, 255, 255);  // magnitude 6.875
    StarHaloSlot[star] = slot;
    StarHaloFlag[star] = 1;
    HaloSlotInUse[slot] = 1;
    HaloSlotCreated[slot] = 1;
    HaloSlotOwner[slot] = star;
    eng::MakeObjectSphere(HaloObjects.Number(slot), 1, 4, 4);
  }
  HaloSlotEffect[7] = 1;
  HaloSlotsUsed = 260;
  HaloReleaseAge = 5;
  UpdateStarField();
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(StarHaloSlot[40 + k], -1);
    EXPECT_EQ(HaloSlotInUse[7 + k], 0);
  }
  EXPECT_FALSE(eng::ObjectExists(160007));  // the first one found is deleted
  EXPECT_EQ(HaloSlotOwner[7], -1);
  EXPECT_EQ(HaloSlotCreated[7], 0);
  EXPECT_EQ(HaloSlotEffect[7], 0);
  EXPECT_EQ(StarHaloFlag[40], 0);
  ASSERT_TRUE(eng::ObjectExists(160008));  // the second only hidden
  EXPECT_FALSE(eng::ObjectVisible(160008));
  EXPECT_EQ(HaloSlotCreated[8], 1);
  EXPECT_EQ(HaloSlotsUsed, 259);
  EXPECT_EQ(HaloReleaseAge, 0);
}

TEST_F(StarFieldTest, AStarLeavingTheViewReleasesItsHaloAndHidesItsShell) {
  StarHaloSlot[50] = 3;
  HaloSlotInUse[3] = 1;
  eng::MakeObjectSphere(160003, 1, 4, 4);
  eng::MakeObjectSphere(StarShellObject(50), 1, 4, 4);
  StarShellShown[50] = 1;
  HaloSlotsUsed = 10;  // no pressure: the billboard stays
  UpdateStarField();
  EXPECT_EQ(StarHaloSlot[50], -1);
  EXPECT_EQ(HaloSlotInUse[3], 0);
  ASSERT_TRUE(eng::ObjectExists(160003));
  EXPECT_FALSE(eng::ObjectVisible(160003));
  EXPECT_FALSE(eng::ObjectVisible(StarShellObject(50)));
  EXPECT_EQ(StarShellShown[50], 0);
}

TEST_F(StarFieldTest, HaloAgesCountPassesAndWrapToOneHundred) {
  HaloAllocationAge = 999999;
  HaloReleaseAge = 41;
  UpdateStarField();
  EXPECT_EQ(HaloAllocationAge, 100);
  EXPECT_EQ(HaloReleaseAge, 42);
}

TEST_F(StarFieldTest, PickingOffersOnlyStarsBetweenTheirObjectRangeAnd10000AU) {
  struct Case {
    double distance;     // AU
    double neighbourSq;  // AU^2
    bool pickable;
  } cases[] = {
      {5000, 1, true},       // beyond its range, within 10000 AU
      {20000, 1, false},     // too far to pick by its point
      {5000, 1e8, false},    // within its object range: picked as an object
  };
  for (const Case& c : cases) {
    testing_support::PointAtPixel(100.5, 80.5, c.distance, StarCatalog.x[60], StarCatalog.y[60], StarCatalog.z[60]);
    StarNeighbourRangeSq[60] = c.neighbourSq;
    eng::SetVector3(8, 0, 0, -1);
    ProjectStars();
    EXPECT_EQ(StarScreenX[60], c.pickable ? 100.0f : -1.0f) << c.distance;
    EXPECT_EQ(StarScreenY[60], c.pickable ? 80.0f : -1.0f) << c.distance;
    EXPECT_EQ(StarScreenX[61], -1.0f);
  }
}

// The star loop fades by one volume step per pass: out after a system was left, in towards
// the entered star's level while inside.
TEST_F(StarFieldTest, TheStarSoundFadesOneStepPerPass) {
  std::string tone = testing_support::WavTone(44100, 1, 0.1);
  for (int sound : {2, 20, 21, 22, 23, 24, 25, 26}) {
    ASSERT_TRUE(plat::LoadSoundFromMemory(std::vector<uint8_t>(tone.begin(), tone.end()), sound, sound != 2));
    eng::LoopSound(sound);
  }
  StarSound3D = 1;
  MusicActive = 1;
  MasterVolume = 1.0f;
  struct Case {
    double scale;
    float radius;
    uint8_t fading;
    int volume;
    int after;
    uint8_t fadingAfter;
  } cases[] = {
      {1, 1, 0, 30, 29, 1},       // no system: out, still fading above 25
      {1, 1, 0, 20, 19, 0},
      {1000, 0.5f, 1, 40, 39, 1}, // fading after leaving, though a system is entered again
      {1000, 0.5f, 0, 70, 71, 0}, // in, towards 75 for a small star
      {1000, 0.5f, 0, 75, 75, 0},
      {1000, 2.0f, 0, 99, 100, 0},
  };
  EnteredSystemStar = 70;
  for (const Case& c : cases) {
    SceneScale = c.scale;
    StarCatalog.radius[70] = c.radius;
    StarSoundFading = c.fading;
    eng::SetSoundVolume(2, c.volume);
    UpdateStarField();
    EXPECT_EQ(StarSoundVolume, c.volume);
    EXPECT_EQ(eng::SoundVolume(2), c.after) << c.scale << " " << c.volume;
    EXPECT_EQ(StarSoundFading, c.fadingAfter) << c.scale << " " << c.volume;
  }
  // At volume 0 outside a system every star sound is stopped, pass after pass.
  SceneScale = 1;
  eng::SetSoundVolume(2, 0);
  for (int pass = 0; pass < 2; ++pass) {
    for (int sound : {2, 20, 26}) eng::LoopSound(sound);
    UpdateStarField();
    for (int sound : {2, 20, 21, 22, 23, 24, 25, 26}) EXPECT_EQ(eng::SoundPlaying(sound), 0) << sound;
    EXPECT_EQ(StarSoundFading, 0);
  }
}

TEST_F(StarFieldTest, TheProjectionOfAllStarsAtOnceIsTheOneStarProjectionToTheLastBit) {
  // Stars all about the camera, near and far, some on the view's edge, one at the camera.
  eng::Randomize(3);
  StarColumns& c = StarCatalog;
  for (int i = 0; i < kStarCount; ++i) {
    const double scale = std::pow(10.0, eng::Random(12) - 3);
    c.x[i] = (eng::Random(2000) - 1000) * scale;
    c.y[i] = (eng::Random(2000) - 1000) * scale;
    c.z[i] = (eng::Random(2000) - 1000) * scale;
  }
  c.x[7] = c.y[7] = c.z[7] = 0;
  const StarProjectionFrame frame = BeginStarProjection();
  static int xs[kStarCount], ys[kStarCount];
  static float depth[kStarCount];
  static double distanceSq[kStarCount];
  ProjectStarRange(frame, 0, kStarCount, xs, ys, depth, distanceSq);
  for (int i = 0; i < kStarCount; ++i) {
    const ScreenPoint p = ProjectStar(frame, i);
    ASSERT_EQ(xs[i], p.x) << i;
    ASSERT_EQ(ys[i], p.y) << i;
    const float one = StarDepth(frame, i);
    ASSERT_EQ(std::memcmp(&depth[i], &one, sizeof one), 0) << i;
    ASSERT_EQ(distanceSq[i], StarPositionSq(i)) << i;
  }
}
