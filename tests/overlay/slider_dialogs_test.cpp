// The in-scene slider dialogs: the knob's start, the value at each track position through
// each dialog's real loop with scripted input, the drag rules, Accept, the end steps that
// store and apply each setting, and the panel's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/slider_dialogs.h"
#include "overlay/state.h"
#include "planets/scene_frame.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/lights.h"
#include "platform/os/hooks.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/drawn_texts.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

using plat::test::ScriptEvent;
using Steps = std::vector<std::vector<ScriptEvent>>;

namespace {

// 640 x 480: cx 320, ty 160, the track 220 ... 420, Accept 280 ... 360 by 200 ... 220.
constexpr int kSx0 = 220, kSx1 = 420, kTy = 160;

int Passes = 0;
void CountPass() { ++Passes; }

class SliderDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 640, 480, 32});
    eng::SetSyncRate(0);
    testing_support::WriteConfigFolder(dir_);
    ReadSettingsFile(kSettingsPath);
    std::memcpy(PreviousSettingsRecords, SettingsRecords, sizeof SettingsRecords);
    StartupPhase = 0;
    // "55.0", whatever the machine's locale.
    plat::hooks::numberSeparators = [] { return plat::hooks::NumberSeparators{".", ","}; };
    ReadLocaleFormat();
    ViewWidth = 640;
    ViewHeight = 480;
    OverlayAlpha = 255;
    EnteredSystemStar = -1;
    SceneFrameCalls.DrawQueuedLabels = CountPass;
    Passes = 0;
  }
  void TearDown() override {
    SceneFrameCalls = RealSceneFrameServices();
    plat::hooks::numberSeparators = nullptr;
    plat::test::ClearScript();
    plat::Shutdown();
  }
  std::string Record(int r) const { return std::string(SettingsRecords[r], 4); }
  std::string FileRecord(int r) { return dir_.Read("config/config.sol").substr(size_t(r) * 6, 4); }
  testing_support::TempWorkdir dir_;
};

void Append(Steps& to, const Steps& more) { to.insert(to.end(), more.begin(), more.end()); }

// A press at (x, y), held for `hold` steps, let go, then a few still steps. A pass of a
// dialog pumps the events a few times, so a step is less than a pass.
Steps PressAt(int x, int y, int hold) {
  Steps s = {{{ScriptEvent::MouseMove, x, y}, {ScriptEvent::MouseDown, 1}}};
  for (int i = 0; i < hold; ++i) s.push_back({});
  s.push_back({{ScriptEvent::MouseUp, 1}});
  for (int i = 0; i < 12; ++i) s.push_back({});
  return s;
}

// A grab of the track's middle, dragged to p (the pointer taken to x) and let go.
Steps DragTo(int x, int y = kTy) {
  Steps s = {{{ScriptEvent::MouseMove, kSx0 + 100, kTy}, {ScriptEvent::MouseDown, 1}}};
  for (int i = 0; i < 12; ++i) s.push_back({});
  s.push_back({{ScriptEvent::MouseMove, x, y}});
  for (int i = 0; i < 12; ++i) s.push_back({});
  s.push_back({{ScriptEvent::MouseUp, 1}});
  for (int i = 0; i < 12; ++i) s.push_back({});
  return s;
}

// The script, Accept, and far behind a quit: a dialog that missed its Accept still ends.
void RunDialog(void (*dialog)(), Steps script) {
  Append(script, PressAt(320, 205, 12));
  for (int i = 0; i < 80; ++i) script.push_back({});
  script.push_back({{ScriptEvent::Close}});
  plat::test::ClearScript();
  plat::test::ScriptInput(script);
  dialog();
  EXPECT_TRUE(eng::Running()) << "Accept ended the dialog, not the quit behind it";
}

struct DialogCase {
  const char* name;
  void (*run)();
  SliderDialog dialog;
  std::function<double()> stored;  // the setting the dialog changes
};

const std::vector<DialogCase>& Dialogs() {
  static const std::vector<DialogCase> cases = {
      {"ambient", RunAmbientLightDialog, SliderDialog::kAmbientLight, [] { return double(AmbientLight); }},
      {"particles", RunParticleAmountDialog, SliderDialog::kParticles, [] { return double(ParticleAmount[0]); }},
      {"fov", RunCameraFovDialog, SliderDialog::kCameraFov, [] { return double(CameraFov); }},
      {"volume", RunVolumeDialog, SliderDialog::kVolume, [] { return double(MasterVolume); }},
      {"shadows", RunShadowDetailDialog, SliderDialog::kShadows, [] { return double(SoftShadowLayers); }},
      {"lights", RunLightCountDialog, SliderDialog::kLights, [] { return double(ShipLightCount); }},
      {"maximum", RunMaxAsteroidsDialog, SliderDialog::kMaxAsteroids, [] { return double(AsteroidCount); }},
      {"initial", RunInitialAsteroidsDialog, SliderDialog::kInitialAsteroids,
       [] { return double(InitialAsteroidCount); }},
  };
  return cases;
}

}  // namespace

TEST_F(SliderDialogTest, TheKnobStartsAtTheStoredValue) {
  struct Case {
    SliderDialog dialog;
    std::function<void()> store;
    float knob;
  };
  const Case cases[] = {
      {SliderDialog::kAmbientLight, [] { AmbientLight = 25; }, kSx0 + 100.0f},
      {SliderDialog::kParticles, [] { ParticleAmount[0] = 120; }, kSx0 + 140.0f},
      {SliderDialog::kCameraFov, [] { CameraFov = 55; }, float(kSx0 + 55 * 200 / 64.5)},
      {SliderDialog::kVolume, [] { MasterVolume = 0.25f; }, kSx0 + 50.0f},
      {SliderDialog::kShadows, [] { SoftShadowLayers = 7; }, kSx0 + 140.0f},
      {SliderDialog::kLights, [] { ShipLightCount = 3; }, kSx0 + 75.0f},
      {SliderDialog::kMaxAsteroids, [] { AsteroidCount = 50; }, kSx0 + 200.0f},  // on the track's end
      {SliderDialog::kMaxAsteroids, [] { AsteroidCount = 25; }, kSx0 + 98.0f},
      {SliderDialog::kInitialAsteroids, [] { InitialAsteroidCount = 1; }, kSx0 + 0.0f},
      {SliderDialog::kInitialAsteroids, [] { InitialAsteroidCount = 49; }, kSx0 + 196.0f},
  };
  for (const Case& c : cases) {
    c.store();
    SliderPanel panel(c.dialog);
    EXPECT_NEAR(panel.KnobX(), c.knob, 1e-3) << int(c.dialog);
    EXPECT_EQ(LabelDimming, 150);
    EXPECT_EQ(PanelDim, 150);
    EXPECT_TRUE(eng::SpriteExists(DialogPanelSprite));
  }
}

TEST_F(SliderDialogTest, GrabbingAnAsteroidKnobWhereItStartsKeepsTheValue) {
  for (int v = 2; v <= 49; ++v) {  // 1 and 50 start on the track's ends, where no drag starts
    AsteroidCount = v;
    SliderPanel panel(SliderDialog::kMaxAsteroids);
    MousePosition = {int(panel.KnobX()), kTy};
    ClickTransition = 2;
    panel.DrawPass();
    ASSERT_TRUE(panel.Dragging()) << v;
    EXPECT_EQ(AsteroidCount, v);
    EXPECT_EQ(FragmentCount, 4 * v);
  }
}

TEST_F(SliderDialogTest, TheValueAtEachTrackPositionThroughTheRealLoop) {
  const int positions[] = {0, 1, 100, 199, 200};
  const double expected[8][5] = {
      {0, 0, 25, 49, 50},                                       // ambient level: p / 2 / 2
      {50, 50, 100, 149, 150},                                  // particle amount: p / 2 + 50
      {5, 5, 32.25, 199 * 64.5 / 200, 64.5},                    // fov, within 5 ... 64.5
      {0, 0.005, 0.5, 0.995, 1},                                // volume
      {0, 0, 5, 9, 10},                                         // shadow layers
      {1, 1, 4, 7, 8},                                          // lights, 8 only at the end
      {1, 1, 25, 49, 50},                                       // maximum asteroids
      {1, 1, 25, 49, 50},                                       // initial asteroids
  };
  for (size_t d = 0; d < Dialogs().size(); ++d) {
    for (int i = 0; i < 5; ++i) {
      const DialogCase& c = Dialogs()[d];
      InitialAsteroidCount = 1;
      AsteroidCount = 50;
      RunDialog(c.run, DragTo(kSx0 + positions[i]));
      EXPECT_NEAR(c.stored(), expected[d][i], 1e-4) << c.name << " at p " << positions[i];
      EXPECT_EQ(LabelDimming, 75);
      EXPECT_EQ(PanelDim, 0);
      EXPECT_FALSE(eng::SpriteExists(DialogPanelSprite));
      plat::test::ClearScript();
    }
  }
}

TEST_F(SliderDialogTest, DragRules) {
  // Past the ends the knob and the pointer are pinned to them, whatever the pointer's row.
  ShipLightCount = 3;
  RunDialog(RunLightCountDialog, DragTo(kSx1 + 60, kTy + 40));
  EXPECT_EQ(ShipLightCount, 8);
  RunDialog(RunLightCountDialog, DragTo(kSx0 - 60, kTy - 40));
  EXPECT_EQ(ShipLightCount, 1);
  // A press on either end of the track, or just off its rows, starts no drag (while held
  // still: sliding in over the track grabs it).
  const std::pair<int, int> noGrabs[] = {{kSx0, kTy}, {kSx1, kTy}, {kSx0 + 50, kTy - 10}, {kSx0 + 50, kTy + 10}};
  for (auto [x, y] : noGrabs) {
    ShipLightCount = 3;
    RunDialog(RunLightCountDialog, PressAt(x, y, 12));
    EXPECT_EQ(ShipLightCount, 3) << x << ", " << y;
  }
  // Inside the edges the same press grabs.
  ShipLightCount = 3;
  RunDialog(RunLightCountDialog, PressAt(kSx0 + 1, kTy + 9, 12));
  EXPECT_EQ(ShipLightCount, 1);
}

TEST_F(SliderDialogTest, AcceptActsOnThePressAndReturnsAfterTheReleaseAndStillness) {
  Steps s = {{}, {}, {{ScriptEvent::MouseMove, 320, 205}, {ScriptEvent::MouseDown, 1}}};
  for (int i = 0; i < 20; ++i) s.push_back({});
  s.push_back({{ScriptEvent::MouseUp, 1}});
  s.push_back({{ScriptEvent::MouseMove, 330, 215}});  // still moving right and down
  for (int i = 0; i < 5; ++i) s.push_back({});
  s.push_back({{ScriptEvent::Close}});
  plat::test::ScriptInput(s);
  RunVolumeDialog();
  EXPECT_TRUE(eng::Running());
  EXPECT_LE(Passes, 5) << "the press ended the passes, not the release";
  EXPECT_EQ(eng::MouseClick(), 0);
  EXPECT_LE(plat::test::ScriptStepsLeft(), 6u) << "returned only after the release and the move";
  // The lowest ten rows of the button's frame do not react; its edges do.
  for (auto [x, y, accepts] : {std::tuple{320, 225, false}, {280, 200, true}, {360, 220, true}, {279, 210, false}}) {
    plat::test::ClearScript();
    Steps one = PressAt(x, y, 2);
    for (int i = 0; i < 30; ++i) one.push_back({});
    one.push_back({{ScriptEvent::Close}});
    plat::test::ScriptInput(one);
    RunVolumeDialog();
    EXPECT_EQ(eng::Running() != 0, accepts) << x << ", " << y;
    if (!eng::Running()) {
      plat::Shutdown();
      SetUp();
    }
  }
}

TEST_F(SliderDialogTest, AQuitEndsTheDialogAsAcceptDoesAndTheEndStepsRun) {
  ShipLightCount = 3;
  plat::test::ScriptInput({{{ScriptEvent::MouseMove, kSx0 + 100, kTy}, {ScriptEvent::MouseDown, 1}},
                           {},
                           {},
                           {{ScriptEvent::Close}}});
  AsteroidCount = 10;
  InitialAsteroidCount = 40;
  RunMaxAsteroidsDialog();
  EXPECT_FALSE(eng::Running());
  EXPECT_EQ(InitialAsteroidCount, AsteroidCount) << "the end steps ran";
  EXPECT_EQ(LabelDimming, 75);
}

TEST_F(SliderDialogTest, EndStepsStoreAndApplyEachSetting) {
  // Ambient 25 in record 9 and its previous copy; the file written.
  RunDialog(RunAmbientLightDialog, DragTo(kSx0 + 100));
  EXPECT_EQ(AmbientLight, 25);
  EXPECT_EQ(Record(9), "25  ");
  EXPECT_EQ(std::string(PreviousSettingsRecords[9], 4), "25  ");
  EXPECT_EQ(FileRecord(9), "25  ");

  // Shadows: record 53 changed in the file, its previous copy left, the rebuild asked for.
  SoftShadowLayers = 3;
  AutoFovOn = 1;
  std::memcpy(PreviousSettingsRecords[53], "3   \n", 6);
  RunDialog(RunShadowDetailDialog, DragTo(kSx0 + 200));
  EXPECT_EQ(SoftShadowLayers, 10);
  EXPECT_EQ(PreviousSoftShadowLayers, 3);
  EXPECT_EQ(FileRecord(53), "10  ");
  EXPECT_EQ(std::string(PreviousSettingsRecords[53], 4), "3   ");
  EXPECT_EQ(ShadowRebuild, 1);
  EXPECT_EQ(AutoFovOn, 0);
  EXPECT_EQ(FileRecord(46), Record(46)) << "record 46 is not written for the automatic field of view";
  RunDialog(RunShadowDetailDialog, DragTo(kSx0 + 60));
  EXPECT_EQ(FileRecord(53), "3   ");
  EXPECT_EQ(PreviousSoftShadowLayers, 10);

  // Particles, field of view and volume go through the settings pass, which saves them.
  RunDialog(RunParticleAmountDialog, DragTo(kSx0 + 200));
  for (int32_t amount : ParticleAmount) EXPECT_EQ(amount, 150);
  EXPECT_EQ(FileRecord(30).substr(0, 3), "150");
  RunDialog(RunCameraFovDialog, DragTo(kSx0 + 100));
  EXPECT_FLOAT_EQ(CameraFov, 32.25f);
  EXPECT_FLOAT_EQ(plat::CurrentCamera().fov, 32.25f);
  RunDialog(RunVolumeDialog, DragTo(kSx0 + 100));
  EXPECT_FLOAT_EQ(MasterVolume, 0.5f);
  EXPECT_EQ(FileRecord(44).substr(0, 2), "50");

  // Accepting without a drag keeps the value, yet the end steps run.
  SoftShadowLayers = 6;
  RunDialog(RunShadowDetailDialog, {});
  EXPECT_EQ(SoftShadowLayers, 6);
  EXPECT_EQ(FileRecord(53), "6   ");
}

TEST_F(SliderDialogTest, AsteroidAmountsFollowEachOther) {
  // The maximum lowered under the initial amount takes the initial amount down with it.
  AsteroidCount = 50;
  InitialAsteroidCount = 40;
  RunDialog(RunMaxAsteroidsDialog, DragTo(kSx0 + 100));
  EXPECT_EQ(AsteroidCount, 25);
  EXPECT_EQ(InitialAsteroidCount, 25);
  EXPECT_EQ(FragmentCount, 100);
  // The initial amount raised over the maximum raises it, with its fragments.
  AsteroidCount = 30;
  FragmentCount = 120;
  int p = (39 * 200 + 48) / 49;  // grabs 40
  RunDialog(RunInitialAsteroidsDialog, DragTo(kSx0 + p));
  EXPECT_EQ(InitialAsteroidCount, 40);
  EXPECT_EQ(AsteroidCount, 40);
  EXPECT_EQ(FragmentCount, 160);
}

TEST_F(SliderDialogTest, AmbientLevelReachesTheSystemOrTheShip) {
  struct Case {
    int star, bodies, shadows, ship, level;
    float ambient;
    int shadowAlpha;
  };
  const Case cases[] = {
      {0, 9, 1, 0, 0, 0.0f, 250},
      {0, 9, 1, 0, 50, 0.5f, 1},
      {0, 9, 0, 0, 20, 0.2f, -1},  // no shadows: their colour untouched
      {5, 0, 1, 0, 30, -1, -1},    // a star without planets gets nothing
      {-1, 0, 1, 1, 30, -1, -1},   // outside every system, the ship's ambient light
  };
  for (const Case& c : cases) {
    EnteredSystemStar = c.star;
    if (c.star >= 0) OrdinaryBodyCount[c.star] = c.bodies;
    ShadowsOn = c.shadows;
    SpaceshipModeActive = uint8_t(c.ship);
    eng::SetAmbientLight(77);
    eng::SetShadowColor(1, 2, 3, 99);
    ApplyAmbientLevel(c.level);
    EXPECT_FLOAT_EQ(plat::AmbientLevel(), c.ambient < 0 ? 0.77f : c.ambient) << c.star << " " << c.level;
    EXPECT_EQ(plat::Switches().shadowAlpha, c.shadowAlpha < 0 ? 99 : c.shadowAlpha);
  }
  SpaceshipModeActive = 0;
}

TEST_F(SliderDialogTest, ShadowHintTextAndColour) {
  HighlightColour = {175, 150, 255};
  struct Case {
    int layers;
    const char* english;
    const char* spanish;
    int g, b;
  };
  const Case cases[] = {
      {0, "Short generation time.", "Tiempo de generaci\xF3n corto.", 150, 255},
      {3, "Short generation time.", "Tiempo de generaci\xF3n corto.", 93, 159},
      {4, "Medium generation time.", "Tiempo de generaci\xF3n medio.", 83, 141},
      {7, "Medium generation time.", "Tiempo de generaci\xF3n medio.", 62, 106},
      {8, "Long generation time.", "Tiempo de generaci\xF3n largo.", 57, 98},
      {10, "Long generation time.", "Tiempo de generaci\xF3n largo.", 50, 85},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(ShadowHintText(c.layers, 0), c.english);
    EXPECT_STREQ(ShadowHintText(c.layers, 1), c.spanish);
    PaletteColour colour = ShadowHintColour(c.layers);
    EXPECT_EQ(colour.r, 255);
    EXPECT_EQ(colour.g, c.g) << c.layers;
    EXPECT_EQ(colour.b, c.b) << c.layers;
  }
}

TEST_F(SliderDialogTest, SpanishTextsAndTheDimmingOfTheScene) {
  Direct3DDevice = eng::GetDirect3DDevice();
  CreateScreenFont(9, 12, 1);
  const struct {
    int language;
    SliderDialog dialog;
    std::vector<std::string_view> texts;
  } cases[] = {
      {1, SliderDialog::kLights, {"Aceptar", "N\xFAmero de Luces", "Min", "Max", "2"}},
      {0, SliderDialog::kLights, {"Accept", "Amount of Lights", "Min", "Max", "2"}},
      {1, SliderDialog::kParticles, {"Aceptar", "Cantidad de Part\xED" "culas", "Min", "Max"}},
      {1, SliderDialog::kCameraFov, {"Aceptar", "Fijar CDV C\xE1mara", "Min", "Max", "55.0\xBA"}},
      {1, SliderDialog::kMaxAsteroids, {"Aceptar", "Asteroides M\xE1ximos", "Min", "Max", "50"}},
      {1, SliderDialog::kShadows, {"Aceptar", "Fijar Sombras", "Min", "Max", "3", "Tiempo de generaci\xF3n corto."}},
  };
  for (const auto& c : cases) {
    LanguageFlag = c.language;
    ShipLightCount = 2;
    CameraFov = 55;
    AsteroidCount = 50;
    SoftShadowLayers = 3;
    plat::immediate::Clear();
    SliderPanel panel(c.dialog);
    MousePosition = {0, 0};
    ClickTransition = 0;
    panel.DrawPass();
    EXPECT_EQ(LabelDimming, 150);
    EXPECT_EQ(PanelDim, 150);
    // Each text over its black copy.
    std::vector<std::string_view> doubled;
    for (std::string_view t : c.texts) doubled.insert(doubled.end(), {t, t});
    const auto all = testing_support::DrawnTexts(doubled);
    ASSERT_EQ(all.size(), doubled.size()) << c.texts[1];
    std::vector<testing_support::DrawnText> drawn;
    for (size_t i = 1; i < all.size(); i += 2) drawn.push_back(all[i]);
    for (size_t i = 0; i < drawn.size(); ++i) {
      int glyphs = 0;
      for (unsigned char ch : c.texts[i]) glyphs += drawn[i].font->GlyphOf(ch).width > 0;
      EXPECT_EQ(drawn[i].glyphs, glyphs) << c.texts[i];
    }
    // The title centred over the panel, Min and Max on the track's ends.
    EXPECT_LE(std::abs(drawn[1].x + drawn[1].font->Width(c.texts[1]) / 2 - 320), 1) << c.texts[1];
    EXPECT_LE(std::abs(drawn[2].x + drawn[2].font->Width("Min") / 2 - kSx0), 1);
    EXPECT_LE(std::abs(drawn[3].x + drawn[3].font->Width("Max") / 2 - kSx1), 1);
    EXPECT_EQ(drawn[1].colour, 0xFF000000u | uint32_t(FrameColour.r) << 16 | uint32_t(FrameColour.g) << 8 |
                                   uint32_t(FrameColour.b));
    panel.Finish();
    EXPECT_EQ(LabelDimming, 75);
    EXPECT_EQ(PanelDim, 0);
  }
}
