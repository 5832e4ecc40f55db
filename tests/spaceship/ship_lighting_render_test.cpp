// The ship lit by its lighting, drawn offscreen (Mesa llvmpipe) through the spaceship frame and
// read back: a star on one side lights that side of the hull, a red star tints it, a body
// between the ship and its star leaves the hull at the ambient level, and the crash's flame
// shell grows round the wreck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "media/lib/ship_media.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/scene_frame.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/frame.h"
#include "platform/engine/objects.h"
#include "platform/engine/runtime.h"
#include "ship_render_fixture.h"
#include "spaceship/crash.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/render_frame.h"

namespace {

using namespace ship_load_fixture;

constexpr int kWidth = 160, kHeight = 120, kStar = 77, kPlanet = 300;

struct Light {
  long left = 0, right = 0;  // summed brightness of the hull's pixels left and right of its middle
  long red = 0, green = 0;
  int pixels = 0;
};

// The hull's grey or red pixels, not the orange sky lines; its halves split at its middle.
bool Hull(int r, int g, int b) {
  const bool grey = std::abs(r - g) < 30 && std::abs(g - b) < 30 && r > 6;
  const bool red = r > 30 && g < 30 && b < 30;
  return grey || red;
}

Light Measure(const testing_support::Frame& f) {
  Light l;
  int left = f.width, right = -1;
  auto each = [&](auto take) {
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) {
        const uint32_t c = f.At(x, y);
        const int r = int(c >> 16) & 255, g = int(c >> 8) & 255, b = int(c & 255);
        if (Hull(r, g, b)) take(x, r, g, b);
      }
  };
  each([&](int x, int, int, int) { left = std::min(left, x), right = std::max(right, x); });
  const double middle = (left + right) / 2.0;
  each([&](int x, int r, int g, int b) {
    (x < middle ? l.left : l.right) += r + g + b;
    l.red += r, l.green += g;
    ++l.pixels;
  });
  return l;
}

class ShipLightingRenderTest : public ShipRender {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenShipScene(kWidth, kHeight));
    media::ModelFrame hull;
    hull.name = "Hull";
    hull.mesh = media::BoxMesh(4, 4, 4);
    std::vector<media::ModelFrame> limbs{hull};
    std::vector<std::string> textures{Picture("hull.png", Png(220, 220, 220))};
    if (withWing_) {
      // A second limb off to one side of the hull shows which way the ship is turned.
      media::ModelFrame wing;
      wing.name = "Wing";
      wing.x = 3.5f;
      wing.mesh = media::BoxMesh(3, 1, 2);
      limbs.push_back(wing);
      textures.push_back(Picture("wing.png", Png(200, 200, 200)));
    }
    WritePackedModel(1, media::DirectXFramesText(limbs));
    File("spaceship_basic_info.txt",
         FileOf(14, {{1, "2"}, {2, "2"}, {13, std::to_string(limbs.size())}, {14, "1"}}));
    File("spaceship_limb_texture_path.txt", textures);
    File("spaceship_limb_normalmap_specmed_info.txt", {"1"});
    CameraMode = 0;
    eng::PositionCameraCur(0, 0, 0);
    StartSpaceshipMode();
    ASSERT_EQ(SpaceshipModeActive, 1);
    eng::SetEffectConstantFloat(63000, "specLevel", 0);
    MenuBarShown = 0;
    NoticeMessage = {};
    OrbitDistance = OrbitDistanceGoal = 12;
    eng::SetCameraRangeCur(0.5f, 100000);
    AmbientLight = 0;
    // No system: the nearest star lights the ship.
    EnteredSystemStar = -1;
    NearestObject.kind = kTargetStar;
    NearestObject.index = kStar;
  }
  // A white (or coloured) star far on one side of the camera's view, and the frame drawn.
  Light LitFrom(double side, int r = 255, int g = 255, int b = 255) {
    // Across the view: the camera's right axis, up x look in the engine's left-handed axes.
    const double lx = eng::CameraLookX(0), lz = eng::CameraLookZ(0);
    StarCatalog.x[kStar] = ShipPosition.x + side * 10000 * lz;
    StarCatalog.y[kStar] = ShipPosition.y;
    StarCatalog.z[kStar] = ShipPosition.z - side * 10000 * lx;
    StarCatalog.colourR[kStar] = r, StarCatalog.colourG[kStar] = g, StarCatalog.colourB[kStar] = b;
    StarDistanceSq[kStar] = 1e8;
    // The entered system's planet halfway to the star, as wide on the screen as `cover`.
    PlanetPosX[kPlanet] = (StarCatalog.x[kStar] + ShipPosition.x) / 2;
    PlanetPosY[kPlanet] = (StarCatalog.y[kStar] + ShipPosition.y) / 2;
    PlanetPosZ[kPlanet] = (StarCatalog.z[kStar] + ShipPosition.z) / 2;
    PlanetDistanceSq[kPlanet] = 0.25e8;
    PlanetApparentSize[kPlanet] = cover_;
    FrameTime += 100;
    RunSpaceshipFrame();
    return Measure(testing_support::RenderFrame([] {}));
  }
  // Advanced lighting in the system of the star, whose one planet may stand in its way.
  void EnterStarSystem() {
    SpaceshipOptions.advancedLighting = 1;
    ShipLightCount = 1;
    SceneScale = 1;
    StarAbsoluteMagnitude[kStar] = -25;
    EnteredSystemStar = kStar;
    StarCatalog.firstPlanet[kStar] = kPlanet;
    StarCatalog.planetCount[kStar] = 1;
    PlanetCatalog.kind[kPlanet] = 1;
    PlanetStellarBodyOrdinal[kPlanet] = 1;
    ViewCentreX = eng::ScreenWidth() / 2;
    ViewCentreY = eng::ScreenHeight() / 2;
  }
  float cover_ = 0;
  bool withWing_ = false;
};

class ShipShatterRenderTest : public ShipLightingRenderTest {
 protected:
  ShipShatterRenderTest() { withWing_ = true; }
};

// The box of the lit pixels of each frame the crash sequence presents, read at the start of
// the next pass; after a dozen frames a quit ends the sequence while the shell still grows.
struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;
  long Area() const { return long(right - left + 1) * (bottom - top + 1); }
  bool Holds(const Box& b) const { return left <= b.left && top <= b.top && right >= b.right && bottom >= b.bottom; }
};
int CrashPasses = 0;
std::vector<Box> CrashFrames;
void ReadCrashFrame() {
  // The first pass finds the frame drawn before the crash.
  if (++CrashPasses == 1) return;
  testing_support::Frame f;
  f.pixels = plat::ReadPresentedWindow(f.width, f.height);
  Box b;
  if (f.Ink(b.left, b.top, b.right, b.bottom)) CrashFrames.push_back(b);
  if (CrashPasses > 12) eng::RequestQuit();
}

// The first frames the crash sequence presents, read at the start of the next pass.
std::vector<testing_support::Frame> ShatterFrames;
void KeepShatterFrame() {
  testing_support::Frame f;
  f.pixels = plat::ReadPresentedWindow(f.width, f.height);
  ShatterFrames.push_back(std::move(f));
  if (ShatterFrames.size() >= 4) eng::RequestQuit();
}

// The crash sequence run whole, `read` called at the start of each of its passes.
void RunCrashReadingFrames(void (*read)()) {
  plat::test::KeepPresentedWindow(true);
  SceneFrameCalls.UpdateStarField = read;
  RunShipCrash();
  SceneFrameCalls = RealSceneFrameServices();
  plat::test::KeepPresentedWindow(false);
  plat::test::ResetRunning();
}

// The box of the hull's pixels.
Box HullBox(const testing_support::Frame& f) {
  Box b{f.width, f.height, -1, -1};
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const uint32_t c = f.At(x, y);
      if (!Hull(int(c >> 16) & 255, int(c >> 8) & 255, int(c & 255))) continue;
      b.left = std::min(b.left, x), b.right = std::max(b.right, x);
      b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    }
  return b;
}

}  // namespace

TEST_F(ShipLightingRenderTest, AStarOnOneSideLightsThatSideAndAColouredOneTintsTheHull) {
  for (int i = 0; i < 5; ++i) LitFrom(1);  // the orbit camera settles
  const Light right = LitFrom(1), left = LitFrom(-1);
  ASSERT_GT(right.pixels, 50) << "the lit hull shows";
  EXPECT_GT(right.right, right.left) << "lit from the right";
  EXPECT_GT(left.left, left.right) << "lit from the left";
  EXPECT_GT(right.right, 2 * left.right) << "the right half darkens when the star moves left";
  EXPECT_GT(left.left, 2 * right.left) << "and the left half brightens";
  const Light red = LitFrom(1, 255, 0, 0);
  ASSERT_GT(red.pixels, 20);
  EXPECT_GT(red.red, 4 * red.green) << "a red star tints the hull red";
}

TEST_F(ShipLightingRenderTest, ABodyBetweenTheShipAndItsStarLeavesTheHullAtTheAmbientLevel) {
  EnterStarSystem();
  AmbientLight = 40;
  for (int i = 0; i < 5; ++i) LitFrom(1);
  const Light lit = LitFrom(1), unlit = LitFrom(1, 0, 0, 0);
  cover_ = 60;
  const Light covered = LitFrom(1);
  cover_ = 0;
  const Light again = LitFrom(1);
  ASSERT_GT(unlit.pixels, 50) << "the ambient light alone shows the hull";
  ASSERT_GT(lit.right, 2 * unlit.right) << "the star lights the hull";
  EXPECT_GT(again.right, 2 * unlit.right) << "and lights it again once the planet has gone";
  // The lit side falls to what the ambient light alone gives it.
  EXPECT_NEAR(double(covered.right), double(unlit.right), 0.1 * double(unlit.right));
  EXPECT_NEAR(double(covered.left), double(unlit.left), 0.1 * double(unlit.left));
}

TEST_F(ShipLightingRenderTest, TheCrashsFlameShellGrowsRoundTheWreck) {
  // The shell a unit box round its middle, drawn with the flames' effect.
  media::ModelFrame shell;
  shell.name = "Shell";
  shell.mesh = media::BoxMesh(1, 1, 1);
  std::ofstream("dat0001/dat00694.orv", std::ios::binary)
      << testing_support::PackOf({"", "", media::DirectXFramesText({shell}), ""});
  std::vector<std::string> halo(25, "");
  halo.push_back(Png(200, 220, 255));
  std::ofstream("dat0001/dat009.orv", std::ios::binary) << testing_support::PackOf(halo);
  WritePack(60069, {"", media::FlameScrollEffectText()});
  // The whole hull in the ambient light marks the ship's place.
  AmbientLight = 60;
  for (int i = 0; i < 5; ++i) LitFrom(1);
  const Box ship = HullBox(testing_support::RenderFrame([] {}));
  ASSERT_GT(ship.Area(), 50) << "the ship's place";
  // Unlit, the hull stays black: what lights up is the shell.
  AmbientLight = 0;
  LitFrom(1, 0, 0, 0);
  SpaceshipOptions.crashing = 1;
  ShipStepFactor = 0.2f;  // the shell grows slowly enough to be seen inside the view
  CrashPasses = 0;
  CrashFrames.clear();
  RunCrashReadingFrames(ReadCrashFrame);
  EXPECT_EQ(ShipIntact, 1) << "ended while the shell grows";
  ASSERT_GE(CrashFrames.size(), 10u) << "the shell shows";
  const int mx = (ship.left + ship.right) / 2, my = (ship.top + ship.bottom) / 2;
  const Box middle{mx, my, mx, my};
  for (size_t k = 0; k < CrashFrames.size(); ++k) {
    const Box& b = CrashFrames[k];
    EXPECT_TRUE(b.Holds(middle)) << "round the wreck, frame " << k;
    if (k > 0) {
      EXPECT_TRUE(b.Holds(CrashFrames[k - 1])) << "it never shrinks while growing, frame " << k;
    }
  }
  EXPECT_GT(CrashFrames.back().Area(), 4 * CrashFrames.front().Area()) << "it grows";
  EXPECT_TRUE(CrashFrames.back().Holds(ship)) << "and comes to enclose the whole ship";
}

TEST_F(ShipShatterRenderTest, TheShatteredHullKeepsItsLookAndItsTurnAsItBursts) {
  // Without the flame shell's media only the hull's triangles show.
  AmbientLight = 60;
  for (int i = 0; i < 5; ++i) LitFrom(1);
  const testing_support::Frame whole = testing_support::RenderFrame([] {});
  const Light before = Measure(whole);
  ASSERT_GT(before.pixels, 200) << "the whole ship shows";
  const Box ship = HullBox(whole);
  SpaceshipOptions.crashing = 1;
  ShipStepFactor = 0.2f;
  ShatterFrames.clear();
  RunCrashReadingFrames(KeepShatterFrame);
  ASSERT_GE(ShatterFrames.size(), 4u);
  // Pass 1 reads the frame drawn before the crash; the later ones the bursting hull.
  for (size_t k = 1; k < ShatterFrames.size(); ++k) {
    EXPECT_GT(Measure(ShatterFrames[k]).pixels, before.pixels / 2) << "the hull's triangles still draw, frame " << k;
  }
  // Turned otherwise, the wing would reach out of the ship's outline at once.
  const int dx = (ship.right - ship.left) / 4, dy = (ship.bottom - ship.top) / 4;
  const Box near{ship.left - dx, ship.top - dy, ship.right + dx, ship.bottom + dy};
  EXPECT_TRUE(near.Holds(HullBox(ShatterFrames[1]))) << "the first burst frame keeps the ship's outline and turn";
}
