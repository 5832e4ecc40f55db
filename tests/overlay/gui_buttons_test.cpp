// The on-screen buttons without a window: where each one stands at two view sizes, what the
// pointer sets over them (scripted input through the poll, a fake frame clock), the fades,
// and a missing pack.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/services/resource_plan.h"
#include "navigation/camera_fixture.h"
#include "overlay/gui_layout.h"
#include "overlay/overlay.h"
#include "platform/engine/images.h"
#include "platform/engine/sprites.h"
#include "spaceship/state.h"
#include "support/required.h"
#include "support/temp_workdir.h"

using plat::test::ScriptEvent;

namespace {

std::string BuiltPack() {
  const char* run = std::getenv("ORVEX_RUN_DIR");
  if (!run) return {};
  std::ifstream in(std::filesystem::path(run) / "dat0001" / "dat13044.orv", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool Shown(int sprite) { return eng::SpriteExists(sprite) && plat::Sprite(sprite)->shown; }

class GuiButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pack_ = BuiltPack();
    ORVEX_SKIP_UNLESS(!pack_.empty(), "the build wrote no dat13044.orv");
    Start(1280, 720, true);
  }
  void TearDown() override {
    plat::test::SkipWaits(false);
    plat::Shutdown();
  }
  void Start(int w, int h, bool withPack) {
    testing_support::SetUpCameraWorld();
    plat::Shutdown();
    plat::Init({plat::Renderer::Null, w, h, 32});
    eng::SetCurrentCamera(0);
    // A new start: the pictures and sprites of the last one gone too.
    plat::ResetSprites();
    plat::ResetImages();
    CreateEngineRegisters();
    plat::test::SkipWaits(true);
    CreateKeyListener();
    InitKeyPoller();
    Key.listeners.push_back(KeyListener);
    ViewWidth = w, ViewHeight = h, ViewCentreX = w / 2, ViewCentreY = h / 2;
    if (withPack) dir_.Write("dat0001/dat13044.orv", pack_);
    LoadGuiSprites();
    MenuBarShown = 1;
    CameraMouseControl = 0;
    GuiSpriteAlpha = 96;
    FrameTime = 100000;
    LastMoveTime = 0;
    CameraMode = 2;
    SpaceshipModeActive = 0;
    UserTipsOn = 0;
  }
  // One frame: the poll with those events and the pointer there, then the four groups.
  static void Frame(int x, int y, std::vector<ScriptEvent> events = {}, int ms = 20) {
    FrameTime += ms;
    events.insert(events.begin(), {ScriptEvent::MouseMove, x, y});
    plat::test::ScriptInput({std::move(events)});
    PollInput();
    plat::test::ClearScript();
    DrawMoveArrows();
    DrawDistanceArrows();
    DrawObjectStepButtons();
    DrawTargetCameraButtons();
  }
  // A press on one frame and its release on the next.
  static void Click(int x, int y, int ms = 20) {
    Frame(x, y, {{ScriptEvent::MouseDown, SDL_BUTTON_LEFT}}, ms);
    Frame(x, y, {{ScriptEvent::MouseUp, SDL_BUTTON_LEFT}});
  }
  static void ClearRequests() {
    for (int id : {40033, 40036, 40037, 40114, 40115, 40121, 40122, 40123, 40124, 40125, 40126, 40128, 40129, 40130,
                   40131, 40133, 40134, 40135, 40136, 40137, 40138})
      CommandRequest(id) = 0;
  }
  testing_support::TempWorkdir dir_;
  std::string pack_;
};

}  // namespace

TEST_F(GuiButtonsTest, EveryButtonStandsWhereItsFormulaPutsIt) {
  struct Case {
    int w, h, s;
    int rightMove[2], leftMoveCentre[2], upMoveCentre[2], downMoveCentre[2], moveCentre[2];
    int distanceX, distanceCentre[2], rightDistance[2], next[2], previous[2], target[2], camera[2];
  } cases[] = {
      // s 48: W - s = 1232, H - 2s = 624; X = 4.25 * 48 = 204; W / 4 = 320; 3W / 4 = 960.
      {1280, 720, 48, {1232, 624}, {1160, 648}, {1208, 600}, {1208, 696}, {1184, 624},
       204, {60, 624}, {108, 624}, {960, 672}, {912, 672}, {320, 664}, {272, 664}},
      // s 32: X = 136; W / 4 = 256.
      {1024, 768, 32, {992, 704}, {944, 720}, {976, 688}, {976, 752}, {960, 704},
       136, {40, 704}, {72, 704}, {768, 736}, {736, 736}, {256, 728}, {224, 728}},
  };
  for (const Case& c : cases) {
    Start(c.w, c.h, true);
    SCOPED_TRACE(c.w);
    ASSERT_EQ(GuiButtonSize, c.s);
    auto at = [](int sprite, const int (&xy)[2]) {
      EXPECT_EQ(eng::SpriteX(sprite), xy[0]) << sprite;
      EXPECT_EQ(eng::SpriteY(sprite), xy[1]) << sprite;
    };
    at(11, c.rightMove);
    at(15, c.rightMove);
    at(12, c.leftMoveCentre);
    at(13, c.upMoveCentre);
    at(14, c.downMoveCentre);
    at(47, c.moveCentre);
    at(48, c.distanceCentre);
    at(21, c.rightDistance);
    at(31, c.next);
    at(45, c.next);
    at(32, c.previous);
    at(41, c.target);
    at(43, c.target);
    at(42, c.camera);
    EXPECT_EQ(CurrentGuiLayout().distanceX, c.distanceX);
    // Turned about their centres; the right arrows and the rest stand as drawn.
    const struct {
      int sprite;
      float angle;
    } turns[] = {{11, 0}, {12, 180}, {13, 270}, {14, 90}, {22, 180}, {27, 270}, {28, 90}, {47, 0}, {41, 0}};
    for (const auto& t : turns) {
      const plat::SpriteState* s = plat::Sprite(t.sprite);
      EXPECT_EQ(s->angle, t.angle) << t.sprite;
      EXPECT_EQ(s->offsetX, t.angle != 0 ? c.s / 2 : 0) << t.sprite;
      EXPECT_EQ(s->offsetY, t.angle != 0 ? c.s / 2 : 0) << t.sprite;
      EXPECT_EQ(s->width, c.s);
    }
  }
}

TEST_F(GuiButtonsTest, TheMovePadSwitchesOnHalfASecondApartAndThenSteersWhileThePointerRests) {
  // Off: the arrows set nothing; the centre starts its tip.
  UserTipsOn = 1;
  VisibleTipIndex = 4;
  Frame(1250, 640);
  EXPECT_EQ(CommandRequest(40130) + CommandRequest(40135), 0);
  EXPECT_FALSE(Shown(15));
  Frame(1200, 640);
  EXPECT_EQ(TipVisible[4], 1);
  UserTipsOn = 0;

  // Centre clicks 400 ms apart switch once; 501 ms apart twice.
  Click(1200, 640);
  EXPECT_EQ(MoveArrowsActive, 1);
  Click(1200, 640, 400 - 20);
  EXPECT_EQ(MoveArrowsActive, 1) << "400 ms after the switch";
  Click(1200, 640, 501 - 420);
  EXPECT_EQ(MoveArrowsActive, 0) << "501 ms after the switch";
  Click(1200, 640, 501 - 20);
  EXPECT_EQ(MoveArrowsActive, 1);
  EXPECT_EQ(plat::Sprite(11)->image, GuiButtonImages.Number(0)) << "the arrows in colour";

  // On: resting on the right arrow sets its request every frame, without a click.
  struct Case {
    const char* what;
    int cameraMode, ship, favourRoll, request;
  } cases[] = {
      {"free camera", 1, 0, 0, 40135},
      {"orbital camera", 2, 0, 0, 40130},
      {"ship, Favour Roll Control", 2, 1, 1, 40135},
      {"ship without it", 1, 1, 0, 40130},
  };
  for (const Case& c : cases) {
    CameraMode = c.cameraMode;
    SpaceshipModeActive = uint8_t(c.ship);
    SpaceshipOptions.favourRollControl = uint8_t(c.favourRoll);
    for (int frame = 0; frame < 3; ++frame) {
      ClearRequests();
      Frame(1250, 640);
      EXPECT_EQ(CommandRequest(c.request), 1) << c.what << " frame " << frame;
      EXPECT_TRUE(Shown(15)) << "lit";
      EXPECT_FALSE(Shown(11));
    }
  }
  SpaceshipModeActive = 0;
  // Off the arrow: the plain arrow again and no request.
  ClearRequests();
  Frame(700, 300);
  EXPECT_EQ(CommandRequest(40135) + CommandRequest(40130), 0);
  EXPECT_TRUE(Shown(11));
  EXPECT_FALSE(Shown(15));
}

TEST_F(GuiButtonsTest, TheDistancePadTakesTheThirdOfTheArrowThePointerIsIn) {
  Click(84, 640);
  ASSERT_EQ(DistanceArrowsActive, 1);
  // The up arrow's cell is rows 576 ... 624, the down arrow's 672 ... 720 (strictly inside).
  struct Case {
    int y, request;
  } cases[] = {
      {576, 0},     {577, 40121}, {592, 40121}, {593, 40122}, {608, 40122}, {609, 40123}, {623, 40123}, {624, 0},
      {672, 0},     {673, 40124}, {688, 40124}, {689, 40125}, {704, 40125}, {705, 40126}, {719, 40126},
  };
  const int steps[] = {40121, 40122, 40123, 40124, 40125, 40126};
  for (const Case& c : cases) {
    ClearRequests();
    Frame(84, c.y, {{ScriptEvent::MouseDown, SDL_BUTTON_LEFT}});
    for (int id : steps) EXPECT_EQ(CommandRequest(id), id == c.request ? 1 : 0) << "row " << c.y << " " << id;
    ClearRequests();
    Frame(84, c.y, {{ScriptEvent::MouseUp, SDL_BUTTON_LEFT}});
    ClearRequests();
    Frame(700, 300, {}, 600);
  }
  // The side arrows are grey for the orbital camera; the free camera glides forward.
  EXPECT_EQ(plat::Sprite(21)->image, GuiButtonImages.Number(4));
  CameraMode = 1;
  ClearRequests();
  Frame(84, 600, {{ScriptEvent::MouseDown, SDL_BUTTON_LEFT}});
  EXPECT_EQ(CommandRequest(40137), 1);
  EXPECT_EQ(CommandRequest(40121) + CommandRequest(40122) + CommandRequest(40123), 0);
  Frame(84, 600, {{ScriptEvent::MouseUp, SDL_BUTTON_LEFT}});
  ClearRequests();
  Frame(130, 640);
  EXPECT_EQ(CommandRequest(40130), 1) << "the free camera's right arrow moves right";
}

TEST_F(GuiButtonsTest, NextPreviousTargetAndCameraButtons) {
  // Free camera outside spaceship mode: grey, clicks ignored.
  CameraMode = 1;
  Frame(980, 690, {{ScriptEvent::MouseDown, SDL_BUTTON_LEFT}});
  EXPECT_TRUE(Shown(45));
  EXPECT_TRUE(Shown(46));
  EXPECT_FALSE(Shown(31));
  EXPECT_EQ(CommandRequest(40114), 0);
  Frame(980, 690, {{ScriptEvent::MouseUp, SDL_BUTTON_LEFT}});

  // Orbital: a held next button sets its request every frame and the panel click time.
  CameraMode = 2;
  Frame(980, 690, {{ScriptEvent::MouseDown, SDL_BUTTON_LEFT}});
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(CommandRequest(40114), 1) << frame;
    EXPECT_EQ(PanelClickTime, FrameTime);
    EXPECT_TRUE(Shown(33)) << "pressed";
    EXPECT_FALSE(Shown(45));
    CommandRequest(40114) = 0;
    Frame(980, 690);
  }
  Frame(980, 690, {{ScriptEvent::MouseUp, SDL_BUTTON_LEFT}});
  Frame(930, 690, {{ScriptEvent::MouseDown, SDL_BUTTON_LEFT}});
  EXPECT_EQ(CommandRequest(40115), 1);
  CommandRequest(40115) = 0;
  Frame(930, 690, {{ScriptEvent::MouseUp, SDL_BUTTON_LEFT}});
  CommandRequest(40115) = 0;

  // The target button stays red while picking runs, wherever the pointer is.
  PickingActive = 1;
  Frame(700, 300);
  EXPECT_TRUE(Shown(43));
  EXPECT_FALSE(Shown(41));
  PickingActive = 0;
  Frame(700, 300);
  EXPECT_TRUE(Shown(41));
  EXPECT_FALSE(Shown(43));

  // The camera button: free from the orbital camera, then at most once in 500 ms.
  ClearRequests();
  Frame(290, 680, {{ScriptEvent::MouseDown, SDL_BUTTON_LEFT}}, 600);
  EXPECT_EQ(CommandRequest(40036), 1);
  EXPECT_EQ(CommandRequest(40037), 0);
  EXPECT_EQ(OrbitalCameraSelected, 0);
  ClearRequests();
  Frame(290, 680, {{ScriptEvent::MouseUp, SDL_BUTTON_LEFT}});
  CameraMode = 1;
  ClearRequests();
  Click(290, 680, 400 - 20);
  EXPECT_EQ(CommandRequest(40037), 0) << "400 ms after";
  Click(290, 680, 501 - 420);
  EXPECT_EQ(CommandRequest(40037), 1);
  EXPECT_EQ(CommandRequest(40036), 0);
  EXPECT_EQ(OrbitalCameraSelected, 1);
  EXPECT_TRUE(Shown(44)) << "the free camera's picture";
  EXPECT_FALSE(Shown(42));
}

TEST_F(GuiButtonsTest, TheGroupsFadeInToNinetySixAndOutUntilHidden) {
  GuiSpriteAlpha = 0;
  std::vector<int> alphas;
  for (int frame = 0; frame < 50; ++frame) {
    Frame(700, 300);
    alphas.push_back(GuiSpriteAlpha);
  }
  EXPECT_EQ(alphas[0], 2);
  EXPECT_EQ(alphas[46], 94);
  EXPECT_EQ(alphas[47], 96);
  EXPECT_EQ(alphas[49], 96);
  EXPECT_EQ(plat::Sprite(11)->alpha, 94) << "the pads took the last alpha below 95";
  EXPECT_EQ(plat::Sprite(41)->alpha, 96);
  // The menu bar hidden: down by 2 a frame, hidden at 0.
  for (int frame = 0; frame < 60; ++frame) {
    FadeMoveArrows();
    FadeDistanceArrows();
    FadeObjectStepButtons();
    FadeTargetCameraButtons();
    if (frame == 0) {
      EXPECT_EQ(GuiSpriteAlpha, 94);
    }
  }
  EXPECT_EQ(GuiSpriteAlpha, 0);
  for (int sprite : {11, 12, 15, 18, 21, 25, 28, 31, 32, 33, 34, 41, 42, 43, 44, 45, 46, 47, 48})
    EXPECT_FALSE(Shown(sprite)) << sprite;
}

TEST_F(GuiButtonsTest, WithoutThePackNoButtonIsMadeAndAClickStaysAClick) {
  testing_support::TempWorkdir empty;
  plat::Shutdown();
  Start(1280, 720, false);
  for (int sprite : {11, 21, 31, 41, 43, 47, 48}) EXPECT_FALSE(eng::SpriteExists(sprite)) << sprite;
  Frame(1200, 640, {{ScriptEvent::MouseDown, SDL_BUTTON_LEFT}}, 600);
  EXPECT_EQ(MoveArrowsActive, 0);
  EXPECT_EQ(ClickMode, 1) << "the click is left as it was";
  const std::string log = empty.Read("bootlog.txt");
  EXPECT_NE(log.find("dat13044.orv cannot be opened"), std::string::npos) << log;
}
