// The orbit-size steps and the function keys of a planetary system, on the null renderer with a
// services table that runs none of the scene: each animation frame is one call of the star
// field through that table, which notes the shown orbits. Another star's system is three
// planets with moons; the Sun's system is its orbit scale and the Sun's radius.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/scene_frame.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame.h"
#include "platform/engine/objects.h"
#include "platform/engine/runtime.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/scene_frame_calls.h"

namespace {

constexpr int kStar = 45, kFirst = 60;
constexpr int kVkS = 'S', kVkF2 = 113;

// One shown state per animation frame: the three planets' and four moons' orbit radii, the
// orbit scale and the Sun's radius, and the message line.
struct Shown {
  std::array<float, 3> planet;
  std::array<float, 4> moon;
  double orbitScale;
  float sun;
  std::string message;
};
std::vector<Shown> Frames;

void NoteFrame() {
  Shown s;
  for (int k = 0; k < 3; ++k) s.planet[size_t(k)] = PlanetCatalog.orbitRadius[kFirst + k];
  for (int k = 0; k < 4; ++k) s.moon[size_t(k)] = MoonCatalog.orbitRadius[40 + k];
  s.orbitScale = OrbitScale;
  s.sun = StarCatalog.radius[0];
  s.message = NoticeMessage.text;
  Frames.push_back(s);
}

class OrbitSizesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 640, 480, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    LanguageFlag = 0;
    BuildLanguageTexts();
    SceneFrameCalls = testing_support::RecordingSceneFrameServices();
    SceneFrameCalls.UpdateStarField = NoteFrame;
    Frames.clear();
    std::memset(Key.KeyStates, 0, sizeof Key.KeyStates);
    std::memset(SystemKeyLatch, 0, sizeof SystemKeyLatch);
    std::memset(SolarKeyLatches, 0, sizeof SolarKeyLatches);
    CommandRequest(40062) = 0;
    SpaceshipModeActive = 0;
    SystemMessagesOff = 0;
    NoticeMessage = {};
    OrbitSizeMode = 0;
    EnlargedMoonOrbits = 0;
    ShadowsOn = 0;
    ShadowsSuspended = 0;
    CameraMoved = 0;
    SelectedObject = {};
    NearestObject.distanceSq = 1e30;
    // Another star on the +x axis with three planets: rows 60 (3 AU), 61 (1 AU) and 62 (9 AU).
    EnteredSystemStar = ItemCursor = kStar;
    SceneScale = 1000;
    BodyScale = BodyScaleAt(SceneScale);
    StarCatalog.x[kStar] = 5000;
    StarCatalog.radius[kStar] = 1;
    StarCatalog.firstPlanet[kStar] = kFirst;
    StarCatalog.planetCount[kStar] = 3;
    StarLightFactor[kStar] = 1;
    OrdinaryBodyCount[kStar] = 7;
    const float a0[3] = {3, 1, 9};
    for (int k = 0; k < 3; ++k) Planet(kFirst + k, a0[k]);
    PlanetHostStar[kFirst + 3] = kStar + 1;
    // Moons 40 (of row 60), 41 (of row 61), 42 and 43 (of row 62).
    const int firstMoon[3] = {40, 41, 42}, moons[3] = {1, 1, 2};
    for (int k = 0; k < 3; ++k) {
      PlanetCatalog.firstMoon[kFirst + k] = firstMoon[k];
      PlanetCatalog.moonCount[kFirst + k] = moons[k];
    }
    for (int m = 40; m < 44; ++m) {
      MoonColumns& mc = MoonCatalog;
      mc.kind[m] = 15;
      mc.radius[m] = 0.001f;
      mc.orbitRadius[m] = 0.05f;
      mc.eccentricity[m] = 0.1f;
      mc.closeKind[m] = 0;
      mc.planetRow[m] = m < 42 ? kFirst + m - 40 : kFirst + 2;
      MoonSavedOrbitRadius[m] = 0;
    }
  }
  void TearDown() override {
    SceneFrameCalls = RealSceneFrameServices();
    std::memset(Key.KeyStates, 0, sizeof Key.KeyStates);
    plat::test::ResetRunning();
    plat::Shutdown();
  }

  static void Planet(int r, float a0) {
    PlanetColumns& p = PlanetCatalog;
    p.kind[r] = 5;
    p.radius[r] = 0.001f;
    p.orbitRadius[r] = p.catalogueOrbitRadius[r] = a0;
    p.eccentricity[r] = 0.2f;
    PlanetHostStar[r] = kStar;
    BodyShownEnlarged[r] = 0;
  }
  // One press of S: the key down through one key section, then up through the next.
  static void PressS() {
    for (int k = 0; k < 3; ++k) Start[size_t(k)] = PlanetCatalog.orbitRadius[kFirst + k];
    Key.KeyStates[kVkS] = 0x80;
    HandleSystemKeys();
    Key.KeyStates[kVkS] = 0;
    HandleSystemKeys();
  }
  // The frames in which the planet (0 to 2) showed a radius between the one it started the step
  // at and the one it ended at (its first frame shows the start radius still).
  static std::vector<int> FramesMoving(int k) {
    std::vector<int> moved;
    const float end = PlanetCatalog.orbitRadius[kFirst + k];
    for (size_t i = 0; i < Frames.size(); ++i)
      if (Frames[i].planet[size_t(k)] != Start[size_t(k)] && Frames[i].planet[size_t(k)] != end) moved.push_back(int(i));
    return moved;
  }
  static inline std::array<float, 3> Start{};
  static float Radius(int k) { return PlanetCatalog.orbitRadius[kFirst + k]; }
};

// ---- Another star's system ----

TEST_F(OrbitSizesTest, ReducingMovesTheInnermostFirstEachInAboutFortyFramesToAFifth) {
  PressS();
  EXPECT_EQ(OrbitSizeMode, 1);
  EXPECT_EQ(EnlargedMoonOrbits, 1);
  EXPECT_EQ(SystemResizeRunning, 0);
  EXPECT_EQ(ItemCursor, kStar);
  // Row 61 (1 AU) first, then row 60, then row 62; each planet's moons before it.
  const int order[3] = {1, 0, 2};
  int last = -1;
  for (int k : order) {
    SCOPED_TRACE(k);
    std::vector<int> moved = FramesMoving(k);
    ASSERT_FALSE(moved.empty());
    // Forty frames from a0 down to a fifth; the first shows a0 still.
    EXPECT_EQ(int(moved.size()), 39);
    EXPECT_GT(moved.front(), last);
    last = moved.back();
    EXPECT_EQ(Radius(k), PlanetCatalog.catalogueOrbitRadius[kFirst + k] / 5);
    EXPECT_FLOAT_EQ(OrbitApoapsis[kFirst + k], Radius(k) * 1.2f * 1000);
  }
  for (int m = 40; m < 44; ++m) {
    EXPECT_FLOAT_EQ(MoonCatalog.orbitRadius[m], 0.01f) << m;
    EXPECT_FLOAT_EQ(MoonSavedOrbitRadius[m], 0.05f) << m;
    EXPECT_FLOAT_EQ(MoonOrbitApoapsis[m], 0.01f * 1.1f * 1000) << m;
  }
  // The innermost planet's moon has reached its reduced orbit before the planet moves.
  EXPECT_EQ(Frames.front().planet[1], 1.0f);
  EXPECT_LT(Frames[size_t(FramesMoving(1).front())].moon[1], 0.0111f);
  EXPECT_EQ(Frames.back().message, "Reducing orbits size");
  EXPECT_EQ(std::string(LoadingMessage), "Reducing orbits size");
}

TEST_F(OrbitSizesTest, APlanetThatReachesIntoItsStarAtItsRealOrbitKeepsItAndTheStepGoesOn) {
  // Row 61 (1 AU): its radius times 4 (in scene units) is beyond its orbit already.
  const double K = BodyScale * 100 * 109.122718811;
  PlanetCatalog.radius[kFirst + 1] = float(1.1 * SceneScale / (4 * K));
  PressS();
  EXPECT_EQ(Radius(1), 1.0f);
  EXPECT_TRUE(FramesMoving(1).empty());
  EXPECT_FLOAT_EQ(MoonCatalog.orbitRadius[41], 0.01f);
  // Row 60 (3 AU) then stops before twice its inner neighbour's orbit, and row 62 before twice
  // row 60's.
  EXPECT_GE(Radius(0), 2.0f);
  EXPECT_LT(Radius(0), 2.0f + 3.0f / 50);
  EXPECT_GE(Radius(2), 2 * Radius(0));
  EXPECT_LT(Radius(2), 2 * Radius(0) + 9.0f / 50);
}

TEST_F(OrbitSizesTest, APlanetStopsBeforeTwiceItsInnerNeighboursOrbit) {
  // Row 60 at 1.5 AU, just outside row 61 (1 AU, reduced first to 0.2 AU).
  PlanetCatalog.orbitRadius[kFirst] = PlanetCatalog.catalogueOrbitRadius[kFirst] = 1.5f;
  PressS();
  EXPECT_EQ(Radius(1), 0.2f);
  EXPECT_GE(Radius(0), 0.4f);
  EXPECT_LT(Radius(0), 0.4f + 1.5f / 50);
  EXPECT_EQ(Radius(2), 9.0f / 5);
}

TEST_F(OrbitSizesTest, TheSmallestSizeTakesTheStarsSecondFactorAndSuspendsShadows) {
  // For star 6036 the factors are 12 (reducing) and 10 (smallest): a star test at a0 / 25
  // passes with 10 and would fail with 12.
  const int s = 6036;
  StarCatalog.firstPlanet[s] = kFirst;
  StarCatalog.planetCount[s] = 3;
  for (int r = kFirst; r < kFirst + 3; ++r) PlanetHostStar[r] = s;
  StarLightFactor[s] = 1;
  OrdinaryBodyCount[s] = 7;
  EnteredSystemStar = ItemCursor = s;
  const double K = BodyScale * 100 * 109.122718811;
  StarCatalog.radius[s] = float(0.0037 * SceneScale / K);
  for (int r = kFirst; r < kFirst + 3; ++r) PlanetCatalog.radius[r] = 0;
  PressS();
  ASSERT_EQ(Radius(1), 0.2f);
  ShadowsOn = 1;
  LabelQueues.planetNames.Add(60);
  LabelQueues.planetData = 1;
  Frames.clear();
  PressS();
  EXPECT_EQ(OrbitSizeMode, 2);
  EXPECT_EQ(Radius(1), 1.0f / 25);
  // Eight frames from a fifth down to a twenty-fifth; the first shows the radius it starts at.
  EXPECT_EQ(int(FramesMoving(1).size()), 7);
  EXPECT_EQ(Frames.back().message, "Reducing orbits to minimum size");
  EXPECT_EQ(ShadowsOn, 0);
  EXPECT_EQ(ShadowsSuspended, 1);
  EXPECT_EQ(LabelQueues.planetNames.count, 0);
  EXPECT_EQ(LabelQueues.planetData, 0);
  // Back to real size: outermost first, each exactly at its real orbit, and shadows back on.
  Frames.clear();
  PressS();
  EXPECT_EQ(OrbitSizeMode, 0);
  EXPECT_EQ(EnlargedMoonOrbits, 0);
  EXPECT_LT(FramesMoving(2).front(), FramesMoving(0).front());
  EXPECT_LT(FramesMoving(0).front(), FramesMoving(1).front());
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Radius(k), PlanetCatalog.catalogueOrbitRadius[kFirst + k]) << k;
  for (int m = 40; m < 44; ++m) EXPECT_EQ(MoonCatalog.orbitRadius[m], 0.05f) << m;
  EXPECT_EQ(Frames.back().message, "Expanding orbits to real size");
  EXPECT_EQ(ShadowsOn, 1);
  EXPECT_EQ(ShadowsSuspended, 0);
}

TEST_F(OrbitSizesTest, ShadowsThatWereOffStayOffThroughTheCycle) {
  for (int press = 0; press < 3; ++press) PressS();
  EXPECT_EQ(OrbitSizeMode, 0);
  EXPECT_EQ(ShadowsOn, 0);
  EXPECT_EQ(ShadowsSuspended, 0);
}

TEST_F(OrbitSizesTest, MoonsWithACloseUpModelOrOneAfterThemKeepTheirOrbits) {
  MoonCatalog.closeKind[43] = 1;  // 42 is followed by it, 43 has it; 40 and 41 move
  PressS();
  EXPECT_EQ(MoonCatalog.orbitRadius[42], 0.05f);
  EXPECT_EQ(MoonCatalog.orbitRadius[43], 0.05f);
  EXPECT_FLOAT_EQ(MoonCatalog.orbitRadius[40], 0.01f);
  EXPECT_FLOAT_EQ(MoonCatalog.orbitRadius[41], 0.01f);
}

TEST_F(OrbitSizesTest, WithTheMoonOrbitsNotReducedTheSmallestModeReducesAgain) {
  OrbitSizeMode = 2;
  PressS();
  EXPECT_EQ(OrbitSizeMode, 1);
  EXPECT_EQ(Radius(1), 0.2f);
}

// The menu's Reduced while reduced sets the mode before it (real) and raises the request: the
// reduction runs again from the real radii, which stay the ones loaded.
TEST_F(OrbitSizesTest, ReducedFromTheMenuWhileReducedKeepsTheRealRadii) {
  PressS();
  OrbitSizeMode = 0;
  CommandRequest(40062) = 1;
  Frames.clear();
  for (int k = 0; k < 3; ++k) Start[size_t(k)] = Radius(k);
  HandleSystemKeys();
  EXPECT_EQ(CommandRequest(40062), 0);
  EXPECT_EQ(OrbitSizeMode, 1);
  // It starts again at the real radius: each of its forty frames shows a new one.
  EXPECT_EQ(int(FramesMoving(1).size()), 40);
  EXPECT_EQ(Frames[size_t(FramesMoving(1).front())].planet[1], 1.0f);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(PlanetCatalog.catalogueOrbitRadius[kFirst + k], (std::array<float, 3>{3, 1, 9})[size_t(k)]);
    EXPECT_EQ(Radius(k), PlanetCatalog.catalogueOrbitRadius[kFirst + k] / 5);
  }
  for (int m = 40; m < 44; ++m) EXPECT_FLOAT_EQ(MoonSavedOrbitRadius[m], 0.05f) << m;
  // A frame with S up releases the latch the request set; then smallest, then real: every orbit
  // comes back to its loaded radius.
  HandleSystemKeys();
  PressS();
  PressS();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Radius(k), PlanetCatalog.catalogueOrbitRadius[kFirst + k]);
  for (int m = 40; m < 44; ++m) EXPECT_EQ(MoonCatalog.orbitRadius[m], 0.05f) << m;
}

TEST_F(OrbitSizesTest, SystemsThatCannotBeAnimatedStartNoFrames) {
  struct Case {
    const char* name;
    int planetCount, firstPlanet, firstKind;
  } cases[] = {{"no planets", 0, kFirst, 5}, {"a disc first", 3, kFirst, kBeltKind}, {"rows past the table", 3, 9000, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StarCatalog.planetCount[kStar] = c.planetCount;
    StarCatalog.firstPlanet[kStar] = c.firstPlanet;
    PlanetCatalog.kind[kFirst] = c.firstKind;
    OrbitSizeMode = 0;
    Frames.clear();
    PressS();
    EXPECT_TRUE(Frames.empty());
    EXPECT_EQ(OrbitSizeMode, 0);
    EXPECT_EQ(Radius(1), 1.0f);
  }
}

TEST_F(OrbitSizesTest, AQuitDuringTheAnimationEndsItWithTheFinalRadii) {
  eng::RequestQuit();
  PressS();
  EXPECT_TRUE(Frames.empty());
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Radius(k), PlanetCatalog.catalogueOrbitRadius[kFirst + k] / 5);
  EXPECT_FLOAT_EQ(MoonCatalog.orbitRadius[40], 0.01f);
}

TEST_F(OrbitSizesTest, TheMessageIsSpanishInSpanishAndNotShownWithMessagesOff) {
  LanguageFlag = 1;
  BuildLanguageTexts();
  PressS();
  EXPECT_EQ(Frames.back().message, "Reduciendo tama\xF1o de \xF3rbitas");
  LanguageFlag = 0;
  BuildLanguageTexts();
  SystemMessagesOff = 1;
  NoticeMessage = {};
  Frames.clear();
  PressS();
  EXPECT_FALSE(Frames.empty());
  EXPECT_EQ(Frames.back().message, "");
}

TEST_F(OrbitSizesTest, TheSKeyActsOncePerPressAndNotInSpaceshipMode) {
  Key.KeyStates[kVkS] = 0x80;
  HandleSystemKeys();
  EXPECT_EQ(OrbitSizeMode, 1);
  HandleSystemKeys();  // still held
  EXPECT_EQ(OrbitSizeMode, 1);
  Key.KeyStates[kVkS] = 0;
  HandleSystemKeys();
  SpaceshipModeActive = 1;
  Frames.clear();
  Key.KeyStates[kVkS] = 0x80;
  HandleSystemKeys();
  EXPECT_EQ(OrbitSizeMode, 1);
  EXPECT_TRUE(Frames.empty());
}

// ---- Function keys ----

TEST_F(OrbitSizesTest, FunctionKeysSendTheCameraToTheStarsBodiesUpToItsPlanetCount) {
  for (int ordinal = 1; ordinal <= 4; ++ordinal) {
    SCOPED_TRACE(ordinal);
    SelectedObject = {};
    TravelActive = 0;
    std::memset(SystemKeyLatch, 0, sizeof SystemKeyLatch);
    Key.KeyStates[kVkF2 + ordinal - 1] = 0x80;
    HandleSystemKeys();
    Key.KeyStates[kVkF2 + ordinal - 1] = 0;
    if (ordinal > 3) {
      EXPECT_EQ(TravelActive, 0);
      EXPECT_EQ(SelectedObject.index, 0);
      continue;
    }
    EXPECT_EQ(SelectedObject.index, 100000 + kStar + kFirst + ordinal - 1);
    EXPECT_EQ(SelectedObject.kind, kTargetPlanet);
    EXPECT_EQ(SelectedObject.hostStar, kStar);
    EXPECT_EQ(SelectedObject.planetOrdinal, ordinal);
    EXPECT_EQ(CameraMode, 2);
    EXPECT_EQ(TravelActive, 1);
  }
}

// ---- The Sun's system ----

class SolarOrbitSizesTest : public OrbitSizesTest {
 protected:
  void SetUp() override {
    OrbitSizesTest::SetUp();
    EnteredSystemStar = ItemCursor = 0;
    SceneScale = 40000;
    BodyScale = BodyScaleAt(SceneScale);
    OrbitScale = SceneScale;
    StarCatalog.radius[0] = 1;
    StarCatalog.oblateness[0] = 100;
    StarCatalog.firstPlanet[0] = 121;
    StarCatalog.planetCount[0] = 11;
    SolarRadiusBeforeResize = 0;
    AsteroidsOn = 0;
    CoronaEffectLevel = 0;
    eng::MakeObjectSphere(StarObjects.Number(0), 100, 8, 8);
    if (!eng::ObjectExists(SphereMasterObject)) eng::MakeObjectSphere(SphereMasterObject, 2, 8, 8);
    if (SphereUnitScale == 0) SphereUnitScale = 1;
    SceneFrameCalls.UpdateStarField = [] {
      NoteFrame();
      SunDuringFrames &= eng::ObjectExists(StarObjects.Number(0)) != 0;
    };
    SunDuringFrames = true;
  }
  static void PressSolarS() {
    Key.KeyStates[kVkS] = 0x80;
    HandleSolarSystemKeys();
    Key.KeyStates[kVkS] = 0;
    HandleSolarSystemKeys();
  }
  static inline bool SunDuringFrames = true;
  // The Sun's x scale, 0 without its object, and the one its rebuild gives at that radius.
  static double SunScaleX() {
    const plat::ObjectState* o = plat::Object(StarObjects.Number(0));
    return o ? o->sx : 0;
  }
  static double SunScaleFor(double radius) { return 100 * 109.122718811 * radius * BodyScale * SphereUnitScale; }
};

TEST_F(SolarOrbitSizesTest, TheOrbitScaleFallsToReducedAndSmallestAndTheSunShrinksAndComesBack) {
  PressSolarS();
  EXPECT_EQ(OrbitSizeMode, 1);
  ASSERT_EQ(Frames.size(), 9u);  // 40000 down to 8000 by a tenth of the scene scale
  EXPECT_EQ(Frames.front().orbitScale, 40000);
  EXPECT_EQ(Frames.back().orbitScale, 8000);
  EXPECT_EQ(OrbitScale, 4000);
  EXPECT_EQ(Frames.back().message, "Reducing orbits size");
  EXPECT_EQ(StarCatalog.radius[0], 1.0f);

  ShadowsOn = 1;
  LabelQueues.starNames.Add(3);
  LabelQueues.moonData = 1;
  Frames.clear();
  PressSolarS();
  EXPECT_EQ(OrbitSizeMode, 2);
  ASSERT_EQ(Frames.size(), 10u);
  for (size_t i = 0; i < Frames.size(); ++i) {
    EXPECT_EQ(Frames[i].orbitScale, 4000 - 400 * double(i));
    EXPECT_NEAR(Frames[i].sun, 1 - 0.098 * double(i + 1), 1e-5);
  }
  EXPECT_EQ(OrbitScale, 300);
  EXPECT_EQ(SolarRadiusBeforeResize, 1.0f);
  // The Sun kept its object through the frames; then it is built again at its new size.
  EXPECT_TRUE(SunDuringFrames);
  EXPECT_NEAR(SunScaleX(), SunScaleFor(StarCatalog.radius[0]), 1e-3 * SunScaleFor(StarCatalog.radius[0]));
  EXPECT_LT(StarCatalog.radius[0], 0.1f);
  EXPECT_EQ(ShadowsOn, 0);
  EXPECT_EQ(ShadowsSuspended, 1);
  EXPECT_EQ(LabelQueues.starNames.count, 0);
  EXPECT_EQ(LabelQueues.moonData, 0);

  Frames.clear();
  PressSolarS();
  EXPECT_EQ(OrbitSizeMode, 0);
  EXPECT_NEAR(SunScaleX(), SunScaleFor(1), 1e-3 * SunScaleFor(1));
  ASSERT_EQ(Frames.size(), 10u);  // 300 up to 36300 by a tenth of the scene scale
  EXPECT_EQ(Frames.front().orbitScale, 300);
  EXPECT_EQ(OrbitScale, SceneScale);
  EXPECT_EQ(StarCatalog.radius[0], 1.0f);
  EXPECT_EQ(ShadowsOn, 1);
  EXPECT_EQ(ShadowsSuspended, 0);
  EXPECT_EQ(Frames.back().message, "Expanding orbits to real size");
}

TEST_F(SolarOrbitSizesTest, TheOrbitalCameraAtTheSmallSunStaysOutsideItWhenItGrowsBack) {
  PressSolarS();
  PressSolarS();
  const float small = StarCatalog.radius[0];
  ASSERT_LT(small, 0.1f);
  struct Case {
    int mode, kind, index;
    bool kept;  // the distances keep their radii of the Sun
  };
  const Case cases[] = {{2, kTargetStar, 0, true}, {2, kTargetPlanet, 0, false}, {2, kTargetStar, 4, false},
                        {0, kTargetStar, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.index + 100 * c.mode);
    OrbitSizeMode = 2;
    StarCatalog.radius[0] = small;
    SolarRadiusBeforeResize = 1;
    CameraMode = c.mode;
    SelectedObject.kind = c.kind, SelectedObject.index = c.index;
    ArrivalDistance = 2, OrbitDistance = 3, OrbitDistanceGoal = 4;
    PressSolarS();
    ASSERT_EQ(OrbitSizeMode, 0);
    const double f = c.kept ? 1 / double(small) : 1;
    EXPECT_NEAR(ArrivalDistance, 2 * f, 1e-3 * f);
    EXPECT_NEAR(OrbitDistance, 3 * f, 1e-3 * f);
    EXPECT_NEAR(OrbitDistanceGoal, 4 * f, 1e-3 * f);
  }
  CameraMode = 0;
  SelectedObject = {};
}

TEST_F(SolarOrbitSizesTest, TheMenuRequestStepsToTheChosenSizeAndNoAnimationStartsInsideAnother) {
  // Smallest from reduced: the menu stores mode 1 and raises the request.
  OrbitSizeMode = 1;
  CommandRequest(40062) = 1;
  // Inside the animation the scene's own key section runs again with S held: it starts nothing.
  SceneFrameCalls.UpdatePlanetarySystem = [] {
    Key.KeyStates[kVkS] = 0x80;
    HandleSolarSystemKeys();
  };
  HandleSolarSystemKeys();
  EXPECT_EQ(CommandRequest(40062), 0);
  EXPECT_EQ(OrbitSizeMode, 2);
  EXPECT_EQ(Frames.size(), 10u);
  EXPECT_EQ(OrbitResizeRunning, 0);
}

TEST_F(SolarOrbitSizesTest, FunctionKeysTargetTheSunsBodiesAndTheBeltOnlyWithAsteroids) {
  // F4 held: one travel to the Earth; the next press another.
  Key.KeyStates[kVkF2 + 2] = 0x80;
  HandleSolarSystemKeys();
  EXPECT_EQ(SelectedObject.index, 100123);
  EXPECT_EQ(SelectedObject.planetOrdinal, 3);
  EXPECT_EQ(TravelActive, 1);
  TravelActive = 0;
  HandleSolarSystemKeys();
  EXPECT_EQ(TravelActive, 0);
  Key.KeyStates[kVkF2 + 2] = 0;
  HandleSolarSystemKeys();
  Key.KeyStates[kVkF2 + 2] = 0x80;
  HandleSolarSystemKeys();
  EXPECT_EQ(TravelActive, 1);
  Key.KeyStates[kVkF2 + 2] = 0;

  // F12 with asteroids off does nothing; with them on it targets the belt's marker.
  SelectedObject = {};
  TravelActive = 0;
  Key.KeyStates[123] = 0x80;
  HandleSolarSystemKeys();
  EXPECT_EQ(TravelActive, 0);
  EXPECT_EQ(SelectedObject.index, 0);
  AsteroidsOn = 1;
  HandleSolarSystemKeys();
  EXPECT_EQ(SelectedObject.index, int(HelperConeObject));
  EXPECT_EQ(SelectedObject.planetOrdinal, 11);
  AsteroidsOn = 0;
}

TEST_F(SolarOrbitSizesTest, InSpaceshipModeTheKeysRetargetTheShipAndSDoesNothing) {
  SpaceshipModeActive = 1;
  CameraMode = 2;
  CameraMoved = 1;
  Key.KeyStates[kVkF2 + 4] = 0x80;  // F6: Jupiter
  Key.KeyStates[kVkS] = 0x80;
  HandleSolarSystemKeys();
  EXPECT_EQ(ShipTargetKind, kTargetPlanet);
  EXPECT_EQ(ShipTargetIndex, 125);
  EXPECT_EQ(CameraMode, 0);
  EXPECT_EQ(OrbitSizeMode, 0);
  EXPECT_TRUE(Frames.empty());
  SpaceshipModeActive = 0;
}

}  // namespace
