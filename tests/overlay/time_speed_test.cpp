// The time speed without a window: SetTimeSpeedStep's tenths, clamp, mode and status line, and
// the slider at 1280 x 720 (centre 640, row 682) as the pointer drags and double-clicks it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/panel_fixture.h"
#include "overlay/state.h"
#include "spaceship/state.h"
#include "support/drawn_texts.h"

namespace {

constexpr double kFastest = 10.800000190734863;
constexpr int kCx = 640, kRow = 682;

class TimeSpeedTest : public testing_support::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
    StatusLineY = 640;
    GuiSpriteAlpha = 96;
    FrameTime = 100000;
    TimeMode = 11;
  }
  // One frame of the slider with the pointer there and that click state; 20 ms a frame.
  static void Slider(int x, int y, int transition, bool doubleClick = false) {
    MousePosition = {x, y};
    ClickTransition = transition;
    LeftDoubleClicked = doubleClick ? 1 : 0;
    DrawTimeSpeedPanel();
    FrameTime += 20;
  }
};

}  // namespace

TEST_F(TimeSpeedTest, SetTimeSpeedStepCutsToTenthsClampsAndAnnounces) {
  struct {
    float value;
    double speed;
    int mode;
    const char* text;
  } cases[] = {
      {-0.05f, 0, 11, "Time Speed: Normal"},
      {0.1f, 0.1, 11, "Time Speed: Normal"},
      {-0.1f, -0.1, 11, "Time Speed: Normal"},
      {0.5f, 0.5, 0, "Time Speed: >>>Normal"},
      {3.47f, 3.4, 3, "Time Speed: >>3"},
      {3.1f, 3.1, 3, "Time Speed: 3"},
      {3.2f, 3.2, 3, "Time Speed: >3"},
      {-3.1f, -3.1, -3, "Time Speed: -3"},
      {0.3f, 0.3, 0, "Time Speed: >>Normal"},
      {10.8f, 10.8, 10, "Time Speed: >>>>10"},
      {11, kFastest, 10, "Time Speed: >>>>10"},
      {12, kFastest, 10, "Time Speed: >>>>10"},
      {-11, -kFastest, -10, "Time Speed: <<<<-10"},
      {3, 3, 3, "Time Speed: 3"},
  };
  for (const auto& c : cases) {
    StatusMessage = {};
    SetTimeSpeedStep(c.value);
    EXPECT_EQ(TimeSpeed, c.speed) << c.value;
    EXPECT_EQ(TimeMode, c.mode) << c.value;
    EXPECT_STREQ(StatusMessage.text, c.text) << c.value;
    EXPECT_EQ(StatusMessage.kind, 4) << c.value;
    EXPECT_EQ(StatusMessage.alpha, 255);
    EXPECT_EQ(StatusMessage.shown, 1);
    EXPECT_EQ(StatusMessage.startTime, FrameTime);
    EXPECT_EQ(LastTimeModeShown, c.mode == 11 ? 11 : 0) << c.value;
  }
}

TEST_F(TimeSpeedTest, TheSpeedIsDrawnAtOnceInRedOnTheStatusLine) {
  UseScreenFont();
  CreateScreenFont(3, 12, 1);
  SetTimeSpeedStep(-2);
  const auto drawn = testing_support::DrawnTexts({"Time Speed: -2", "Time Speed: -2"});
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].y, StatusLineY);
  EXPECT_EQ(drawn[1].colour, 0xFFFF0000u);
  EXPECT_EQ(drawn[0].colour, 0xFF000000u) << "the black copy first";
  EXPECT_EQ(drawn[0].y, StatusLineY + 1);
  EXPECT_LE(std::abs(drawn[1].x + drawn[1].font->Width("Time Speed: -2") / 2 - 640), 1) << "centred";
}

TEST_F(TimeSpeedTest, WithMessagesOffTheSpeedChangesSilentlyAndBadValuesChangeNothing) {
  SystemMessagesOff = 1;
  LastTimeModeShown = 5;
  SetTimeSpeedStep(4);
  EXPECT_EQ(TimeSpeed, 4);
  EXPECT_EQ(TimeMode, 4);
  EXPECT_EQ(StatusMessage.shown, 0);
  EXPECT_EQ(StatusMessage.text[0], 0);
  EXPECT_EQ(LastTimeModeShown, 5);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    SetTimeSpeedStep(bad);
    EXPECT_EQ(TimeSpeed, 4);
    EXPECT_EQ(TimeMode, 4);
  }
}

TEST_F(TimeSpeedTest, DraggingTheMarkerSetsTheSpeedAndKeepsThePointerOnTheScale) {
  Slider(kCx + 3, kRow, 2);
  EXPECT_EQ(SpeedPanelDragging, 1);
  EXPECT_EQ(TimeSpeed, 0.3);
  Slider(1000, kRow, 2);
  EXPECT_EQ(MousePosition.x, 748) << "the right end";
  EXPECT_EQ(TimeSpeed, 10.8);
  EXPECT_EQ(TimeMode, 10);
  Slider(100, 300, 2);  // also far off the slider's row
  EXPECT_EQ(MousePosition.x, 531) << "the left end";
  EXPECT_EQ(TimeSpeed, -kFastest);
  EXPECT_EQ(TimeMode, -10);
  Slider(kCx - 50, kRow, 2);
  EXPECT_STREQ(StatusMessage.text, "Time Speed: -5");
  Slider(kCx - 50, kRow, 3);
  EXPECT_EQ(SpeedPanelDragging, 0) << "let go";
  Slider(kCx + 20, kRow, 0);
  EXPECT_EQ(TimeSpeed, -5) << "moved without the button";
}

TEST_F(TimeSpeedTest, AGrabNeedsTheButtonHeldTheControlsShownAndThePointerOnTheSlider) {
  struct {
    const char* name;
    int x, y, transition, alpha;
    int64_t age;
    bool grabs;
  } cases[] = {
      {"held on the scale", 660, kRow, 2, 96, 100000, true},
      {"just pressed", 660, kRow, 1, 96, 100000, false},
      {"let go", 660, kRow, 3, 96, 100000, false},
      {"500 ms after a double click", 660, kRow, 2, 96, 500, false},
      {"501 ms after it", 660, kRow, 2, 96, 501, true},
      {"controls fading at 90", 660, kRow, 2, 90, 100000, false},
      {"at 91", 660, kRow, 2, 91, 100000, true},
      {"the left end", kCx - 108, kRow, 2, 96, 100000, true},
      {"left of it", kCx - 109, kRow, 2, 96, 100000, false},
      {"the right end", kCx + 108, kRow, 2, 96, 100000, true},
      {"right of it", kCx + 109, kRow, 2, 96, 100000, false},
      {"10 px above", 660, kRow - 10, 2, 96, 100000, false},
      {"9 px above", 660, kRow - 9, 2, 96, 100000, true},
      {"10 px below", 660, kRow + 10, 2, 96, 100000, false},
      {"9 px below", 660, kRow + 9, 2, 96, 100000, true},
  };
  for (const auto& c : cases) {
    SpeedPanelDragging = 0;
    TimeSpeed = 0;
    TimeMode = 11;
    GuiSpriteAlpha = c.alpha;
    PanelClickTime = FrameTime - c.age;
    Slider(c.x, c.y, c.transition);
    EXPECT_EQ(SpeedPanelDragging, c.grabs ? 1 : 0) << c.name;
    EXPECT_EQ(TimeSpeed != 0, c.grabs) << c.name;
  }
}

TEST_F(TimeSpeedTest, ADoubleClickOnTheSliderResetsTheSpeedHalfASecondAfterTheLast) {
  SetTimeSpeedStep(3);
  PanelClickTime = FrameTime - 400;
  Slider(kCx + 30, kRow, 0, true);
  EXPECT_EQ(TimeSpeed, 3) << "400 ms after the last";
  EXPECT_EQ(PanelClickTime, FrameTime - 20 - 400) << "nothing at all happened";

  FrameTime += 100;
  Slider(kCx + 30, kRow, 2, true);
  EXPECT_EQ(TimeSpeed, 0);
  EXPECT_EQ(TimeMode, 11);
  EXPECT_STREQ(StatusMessage.text, "Time Speed: Normal");
  EXPECT_EQ(ClickTransition, 0);
  EXPECT_EQ(SpeedPanelDragging, 0);
  EXPECT_EQ(PanelClickTime, FrameTime - 20);
  EXPECT_EQ(PanelClickAge, 0);

  // The marker stays put for half a second after it.
  for (int i = 0; i < 25; ++i) Slider(kCx + 70, kRow, 2);
  EXPECT_EQ(TimeSpeed, 0);
  Slider(kCx + 70, kRow, 2);
  EXPECT_EQ(TimeSpeed, 7) << "520 ms on";

  // Two presses do it too; off the slider they only hold the marker back.
  Slider(kCx + 70, kRow, 3);
  FrameTime += 1000;
  LeftDoublePressed = 1;
  Slider(kCx + 50, kRow, 0);
  LeftDoublePressed = 0;
  EXPECT_EQ(TimeSpeed, 0);
  SetTimeSpeedStep(2);
  FrameTime += 1000;
  Slider(900, kRow, 0, true);
  EXPECT_EQ(TimeSpeed, 2);
  EXPECT_EQ(PanelClickTime, FrameTime - 20);
  Slider(kCx + 50, kRow, 2);
  EXPECT_EQ(TimeSpeed, 2) << "held back";
}

TEST_F(TimeSpeedTest, InSpaceshipModeTheScaleRunsFromNormalAtTwentyPixelsAStep) {
  SpaceshipModeActive = 1;
  const int x0 = kCx - 100;
  Slider(x0 + 60, kRow, 2);
  EXPECT_EQ(TimeSpeed, 3);
  Slider(1000, kRow, 2);
  EXPECT_EQ(MousePosition.x, x0 + 216);
  EXPECT_EQ(TimeSpeed, 10.8);
  Slider(0, kRow, 2);
  EXPECT_EQ(MousePosition.x, x0);
  EXPECT_EQ(TimeMode, 11);
  Slider(0, kRow, 3);
  SpeedPanelDragging = 0;
  Slider(x0, kRow, 2);
  EXPECT_EQ(SpeedPanelDragging, 0) << "the grab starts one pixel right of normal";
  Slider(x0 + 1, kRow, 2);
  EXPECT_EQ(SpeedPanelDragging, 1);
  Slider(x0 + 1, kRow, 3);

  // A double click resets only on the right half: cx < x <= cx + 108.
  struct {
    int x;
    bool resets;
  } cases[] = {{kCx - 50, false}, {kCx, false}, {kCx + 1, true}, {kCx + 108, true}, {kCx + 109, false}};
  for (const auto& c : cases) {
    SetTimeSpeedStep(5);
    FrameTime += 1000;
    Slider(c.x, kRow, 0, true);
    EXPECT_EQ(TimeSpeed == 0, c.resets) << c.x;
  }
}
