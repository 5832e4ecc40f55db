// The bloom post-process: the load and removal of each mode and technique (fixture packs that
// name themselves), camera 8's set-up, and both passes on a populated scene of bare objects:
// during the lone render the kinds the pass leaves out are hidden, after it every object is
// shown and included as before (also those their owners had hidden), with the spaceship
// rules after the ship's pass. The render read-backs are in bloom_render_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/bloom.h"
#include "effects/effects.h"
#include "flight/state.h"
#include "overlay/state.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/pack_bytes.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::PackOf;
using testing_support::TempWorkdir;

// A camera effect that declares the bloom's constants and a parameter named after its pack.
std::string FixtureCameraEffect(int pack) {
  return "//@effect\n//@param float Pack" + std::to_string(pack) +
         " 0\n//@param vec4 ViewSize 0 0 0 0\n//@param float PreBloomBoost 0\n//@param float BloomThreshold 0\n"
         "//@param float PostBloomBoost 0\n//@param float BloomPower 0\n//@param float BloomScale 0\n//@technique main\n//@pass target=output\n//@fragment\nin vec2 fx_TexCoord0;\n"
         "void main() { fx_FragColour = texture(fx_Scene, fx_TexCoord0); }\n";
}

const char kFixtureQuad[] =
    "//@effect\n//@param vec4 InvViewSize 0 0 0 0\n//@technique quad\n//@pass\n//@fragment\n"
    "void main() { fx_FragColour = vec4(1.0); }\n";

class BloomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    for (int pack = 60057; pack <= 60063; ++pack)
      dir_.Write("dat0001/dat" + std::to_string(pack) + ".orv", PackOf({"", FixtureCameraEffect(pack)}));
    dir_.Write("dat0001/dat60064.orv", PackOf({"", kFixtureQuad}));
    plat::CreateImage(MarkerImage, 320, 240);
    BloomOn = 1;
    BloomLoaded = 0;
    AdaptiveBloomOn = AdaptiveExposureOn = 0;
    AdaptiveBloomTechnique = AdaptiveExposureTechnique = 1;
    SpaceshipModeActive = ShipHeatHaze = HeatHazeOn = 0;
    MenuBarShown = 0;
    EnteredSystemStar = -1;
    CameraNearRange = NormalNearRange = 5;
    CameraFarRange = 1e6f;
    for (int i = 0; i < kStarCount; ++i) StarHaloSlot[i] = StarGlowSlot[i] = -1;
  }
  void TearDown() override {
    if (BloomLoaded) RemoveBloomEffects();
    plat::Shutdown();
  }

  // The pack the loaded camera effect came from (0: none loaded).
  static int LoadedPack() {
    const plat::EffectState* e = plat::CameraEffect(PostProcessEffect);
    if (!e) return 0;
    for (const plat::EffectParamSpec& p : e->source.params)
      if (p.name.rfind("Pack", 0) == 0) return std::stoi(p.name.substr(4));
    return -1;
  }

  static uint32_t Mask(int n) { return eng::ObjectRecord(n).cameraMask; }
  TempWorkdir dir_;
};

TEST_F(BloomTest, EachModeAndTechniqueLoadsItsPackAndConstantsAndRemovalUndoesTheLoad) {
  const struct {
    uint8_t adaptiveBloom, adaptiveExposure;
    int technique, pack;
    int constants;  // how many of the six are set: ViewSize's width, then the five floats
  } cases[] = {
      {1, 0, 1, 60057, 6}, {1, 1, 2, 60058, 6}, {1, 0, 3, 60059, 6}, {1, 0, 4, 0, 6},
      {0, 1, 1, 60060, 4}, {0, 1, 2, 60061, 4}, {0, 1, 3, 60062, 4}, {0, 1, 4, 0, 4},
      {0, 0, 4, 60063, 2},
  };
  const struct {
    const char* name;
    float value;
    bool adaptiveBloom, adaptiveExposure, plain;
  } constants[] = {{"ViewSize", 320, true, true, false},      {"PreBloomBoost", 2.0f, true, true, false},
                   {"BloomThreshold", 0.4f, true, true, false}, {"PostBloomBoost", 2.0f, true, true, false},
                   {"BloomPower", 0.7f, true, false, true},     {"BloomScale", 0.35f, true, false, true}};
  HeatHazeOn = 1;
  for (int n : {75000, 75001, 75004, 75005, 75007}) plat::test::MakeBareObject(n);
  for (const auto& c : cases) {
    SCOPED_TRACE("bloom " + std::to_string(c.adaptiveBloom) + " exposure " + std::to_string(c.adaptiveExposure) +
                 " technique " + std::to_string(c.technique));
    AdaptiveBloomOn = c.adaptiveBloom;
    AdaptiveExposureOn = c.adaptiveExposure;
    AdaptiveBloomTechnique = AdaptiveExposureTechnique = c.technique;
    CameraNearRange = NormalNearRange = 5;
    LoadBloomEffects();
    EXPECT_EQ(BloomLoaded, 1);
    EXPECT_EQ(LoadedPack(), c.pack) << "technique 4 reads no file";
    if (const plat::EffectState* e = plat::CameraEffect(PostProcessEffect)) {
      int set = 0;
      for (const auto& k : constants) {
        const bool wanted = c.adaptiveBloom ? k.adaptiveBloom : c.adaptiveExposure ? k.adaptiveExposure : k.plain;
        const auto it = e->values.find(k.name);
        const float v = it == e->values.end() ? 0 : it->second.v[0];
        EXPECT_FLOAT_EQ(v, wanted ? k.value : 0) << k.name;
        set += v != 0;
      }
      EXPECT_EQ(set, c.constants);
      if (c.adaptiveBloom || c.adaptiveExposure) EXPECT_EQ(e->values.at("ViewSize").v[1], 240);
    }
    ASSERT_NE(plat::Camera(BloomCamera), nullptr);
    EXPECT_EQ(plat::Camera(BloomCamera)->cameraEffect, PostProcessEffect * (c.pack != 0));
    EXPECT_TRUE(eng::EffectExists(BloomQuadEffect));
    EXPECT_EQ(Mask(BloomQuadObject), 1u) << "camera 0 alone lays the picture";
    EXPECT_EQ(plat::Object(ScreenImageQuadObject)->limbs[0].stages[0].imageNumber, int(MarkerImage));
    EXPECT_FLOAT_EQ(NormalNearRange, 3.5f);
    EXPECT_FLOAT_EQ(CameraNearRange, 3.5f);
    EXPECT_FLOAT_EQ(plat::Camera(0)->nearRange, 3.5f);
    EXPECT_EQ(MainCameraRecord, plat::Camera(BloomCamera)) << "the line routines follow camera 8";
    for (int n : {75000, 75001, 75004, 75005}) EXPECT_EQ(Mask(n), 256u) << n;
    EXPECT_EQ(Mask(75007), 0xFFFFFFFFu) << "a pair is taken by its first member";
    CameraNearRange = 2;  // another part changed it meanwhile
    RemoveBloomEffects();
    EXPECT_EQ(BloomLoaded, 0);
    for (int n : {int(BloomQuadObject), int(ScreenImageQuadObject)}) EXPECT_FALSE(eng::ObjectExists(n));
    EXPECT_EQ(plat::Camera(BloomCamera), nullptr);
    EXPECT_FALSE(eng::CameraEffectExists(PostProcessEffect));
    EXPECT_FALSE(eng::EffectExists(BloomQuadEffect));
    EXPECT_FALSE(eng::ImageExists(BloomOutputImage));
    EXPECT_FLOAT_EQ(CameraNearRange, 5.0f);
    EXPECT_FLOAT_EQ(NormalNearRange, 5.0f);
    EXPECT_FLOAT_EQ(plat::Camera(0)->nearRange, 5.0f);
    EXPECT_EQ(MainCameraRecord, plat::Camera(0));
    for (int n : {75000, 75001, 75004, 75005}) EXPECT_EQ(Mask(n), 1u) << n;
  }
}

TEST_F(BloomTest, AMissingPackLeavesItsSlotEmptyAndThePassStillRestores) {
  std::remove("dat0001/dat60063.orv");
  LoadBloomEffects();
  EXPECT_EQ(BloomLoaded, 1);
  EXPECT_FALSE(eng::CameraEffectExists(PostProcessEffect));
  plat::test::MakeBareObject(PlanetGlowObject(5, 1));
  ResizeBloomEffects();
  EXPECT_TRUE(plat::Object(PlanetGlowObject(5, 1))->shown);
  EXPECT_EQ(BloomHiddenCount(), 0u);
}

// The menu bar takes 19 rows from the aspect and the quad's pixel size, not from the view;
// ViewSize follows the height only in the adaptive-exposure mode.
TEST_F(BloomTest, TheCameraCopiesCameraZeroWithTheMenuBarOutOfTheAspect) {
  for (const bool exposure : {false, true}) {
    SCOPED_TRACE(exposure ? "adaptive exposure" : "adaptive bloom");
    AdaptiveBloomOn = !exposure;
    AdaptiveExposureOn = exposure;
    LoadBloomEffects();
    MenuBarShown = 1;
    CameraFov = 50;
    eng::RotateCamera(0, 10, 20, 30);
    ResizeBloomEffects();
    const plat::CameraState& c = *plat::Camera(BloomCamera);
    EXPECT_FLOAT_EQ(c.aspect, 320.0f / 221.0f);
    EXPECT_EQ(c.viewY2 - c.viewY1, 240) << "the view keeps the full height";
    EXPECT_FLOAT_EQ(c.fov, 50);
    EXPECT_FLOAT_EQ(c.nearRange, 3.5f);
    EXPECT_FLOAT_EQ(eng::CameraAngleY(BloomCamera), 20);
    const plat::EffectValue& inv = plat::Effect(BloomQuadEffect)->values.at("InvViewSize");
    EXPECT_FLOAT_EQ(inv.v[1], 1.0f / 221.0f);
    EXPECT_FLOAT_EQ(plat::CameraEffect(PostProcessEffect)->values.at("ViewSize").v[1], exposure ? 221.0f : 240.0f);
    MenuBarShown = 0;
    RemoveBloomEffects();
  }
}

// A populated scene of bare objects: the Sun's first rows entered, with far glows, halos, glow
// sprites, billboards, the close star's objects and a gallery, some shown and some hidden by
// their owners.
class BloomPassTest : public BloomTest {
 protected:
  void SetUp() override {
    BloomTest::SetUp();
    LoadBloomEffects();
    star_ = 0;
    EnteredSystemStar = star_;
    StarCatalog.firstPlanet[star_] = 121;
    StarCatalog.planetCount[star_] = 4;
    for (int r = 121; r < 125; ++r) PlanetCatalog.moonCount[r] = 0;
    const RowRange rows = StarRows(star_);
    ASSERT_GT(rows.end, rows.first);
    for (int r = rows.first; r < rows.end; ++r) {
      Make(FarBodyObject(r, 0), r % 3 != 0);
      Make(PlanetGlowObject(r, 1), r % 2 == 0);
      Make(PlanetGlowObject(r, 2), true);
    }
    Make(MoonGlowObject(4, 3), true);
    for (int slot : {0, 7, 499}) Make(HaloObjects.Number(slot), slot != 7);
    for (int slot : {3, 199}) Make(GlowPoolObject(slot, 2), true);
    Make(StarShellObjects.Number(star_), true);
    Make(FlareElementObject(0, 0), true);
    Make(MarkerGlowObject(0), false);
    Make(FlarePlaneObject, true);
    // What the pass leaves alone.
    Make(StarObjects.Number(star_), true);
    Make(BodyObjects.Number(rows.first), true);
    Make(ShipGaugeObjects.Number(3), true);
    eng::ExcludeObject(BodyObjects.Number(rows.first + 1));
  }

  void Make(int n, bool shown) {
    plat::test::MakeBareObject(n);
    if (!shown) eng::HideObject(n);
  }

  std::map<int, std::pair<bool, bool>> States() const {
    std::map<int, std::pair<bool, bool>> s;
    plat::ForEachObject([&](int n, plat::ObjectState& o) { s[n] = {o.shown, o.included}; });
    return s;
  }

  // Whether each object shown before the pass is hidden during its render.
  static std::map<int, bool> g_during;
  static void Probe(int) {
    g_during.clear();
    plat::ForEachObject([](int n, plat::ObjectState& o) { g_during[n] = o.shown; });
  }

  int star_ = 0;
};
std::map<int, bool> BloomPassTest::g_during;

TEST_F(BloomPassTest, DuringTheRenderTheGlowsHalosAndQuadsAreHiddenAndAfterItExactlyThoseShowAgain) {
  for (const bool entered : {true, false}) {
    SCOPED_TRACE(entered ? "in the Sun's system" : "outside every system");
    EnteredSystemStar = entered ? star_ : -1;
    const auto before = States();
    plat::debug::SetAloneRenderProbe(Probe);
    ResizeBloomEffects();
    plat::debug::SetAloneRenderProbe(nullptr);
    EXPECT_EQ(States(), before) << "every object shown and included as before";
    EXPECT_EQ(BloomHiddenCount(), 0u);
    const RowRange rows = StarRows(star_);
    std::vector<int> hidden = {BloomQuadObject, ScreenImageQuadObject, PlanetGlowObject(rows.first, 2),
                               MoonGlowObject(4, 3), HaloObjects.Number(0), HaloObjects.Number(499),
                               GlowPoolObject(3, 2), GlowPoolObject(199, 2)};
    std::vector<int> kept = {StarObjects.Number(star_), BodyObjects.Number(rows.first), ShipGaugeObjects.Number(3)};
    if (entered) {
      hidden.insert(hidden.end(), {FarBodyObject(rows.first + 1, 0), StarShellObjects.Number(star_),
                                   FlareElementObject(0, 0), FlarePlaneObject});
    } else {
      kept.insert(kept.end(), {FarBodyObject(rows.first + 1, 0), StarShellObjects.Number(star_), FlarePlaneObject});
    }
    for (int n : hidden) EXPECT_FALSE(g_during.at(n)) << n << " hidden for the render";
    for (int n : kept) EXPECT_TRUE(g_during.at(n)) << n << " left in the render";
  }
}

TEST_F(BloomPassTest, TheShipsPassRestoresTheSceneAndThenAppliesTheShipsRules) {
  SpaceshipModeActive = 1;
  ShipHudShown = 1;
  plat::test::MakeBareObject(ShipObject);
  plat::test::MakeBareObject(ShipCrashShellObject);
  eng::HideObject(ShipCrashShellObject);
  for (int i = 0; i <= 1; ++i) plat::test::MakeBareObject(ShipGaugeObjects.Number(i));
  const struct {
    uint8_t wrecked, onSurface;
    bool hudShown, crashShell;
  } cases[] = {{0, 0, true, false}, {0, 1, false, false}, {1, 0, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("wrecked " + std::to_string(c.wrecked) + " on the surface " + std::to_string(c.onSurface));
    ShipWrecked = c.wrecked;
    ShipOnSurface = c.onSurface;
    ShipIntact = 1;
    eng::ShowObject(ShipGaugeObjects.Number(3));
    eng::HideObject(ShipCrashShellObject);
    auto before = States();
    plat::debug::SetAloneRenderProbe(Probe);
    UpdateBloomEffects();
    plat::debug::SetAloneRenderProbe(nullptr);
    EXPECT_FALSE(g_during.at(ShipObject)) << "the ship is not in the glow";
    EXPECT_FALSE(g_during.at(StarObjects.Number(star_)));
    EXPECT_TRUE(plat::Object(ShipObject)->shown);
    EXPECT_EQ(plat::Object(ShipGaugeObjects.Number(3))->shown, c.hudShown);
    EXPECT_EQ(plat::Object(ShipCrashShellObject)->shown, c.crashShell);
    // Everything but the ship's head-up display and crash shell is as it was.
    auto after = States();
    for (int n = ShipGaugeObjects.Number(0); n <= ShipGaugeObjects.Number(21); ++n) before.erase(n), after.erase(n);
    before.erase(ShipCrashShellObject);
    after.erase(ShipCrashShellObject);
    EXPECT_EQ(after, before);
    EXPECT_EQ(BloomHiddenCount(), 0u);
  }
}

}  // namespace
