// The controller operations on SDL's virtual joystick: the listing, the axes' and the
// throttle's scales, a controller without a throttle, and one unplugged while read.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/state_reset.h"
#include "support/virtual_joystick.h"

using testing_support::VirtualJoystick;

// With no device attached the stick reads 0 but the slider reads 65535, the top of its range, so a
// missing throttle can be told from one pulled down, which gives 0. An empty name selects nothing,
// and the force calls must still return.
TEST(ControllersTest, NothingAttachedListsNoneAndReadsAtRest) {
  eng::EnumerateControllers();
  EXPECT_EQ(eng::ChecklistQuantity(), 0);
  EXPECT_EQ(eng::ControllerName(1), "");
  eng::SetController("");
  EXPECT_EQ(eng::JoystickX(), 0);
  EXPECT_EQ(eng::JoystickSliderA(), 65535);
  EXPECT_EQ(eng::ControllerValue(0), 0);
  EXPECT_EQ(eng::ControllerCaps(1), 0);
  eng::ForceFeedbackOn();  // nothing to rumble
  eng::ForceFeedbackOff();
}

TEST(ControllersTest, TheAxesReadOnAThousandEachWayAndTheThrottleOnSixtyFiveThousand) {
  VirtualJoystick stick(3, 2);
  ASSERT_TRUE(stick.Attached());
  eng::EnumerateControllers();
  ASSERT_EQ(eng::ChecklistQuantity(), 1);
  ASSERT_FALSE(eng::ControllerName(1).empty());
  EXPECT_EQ(eng::ControllerName(2), "");
  // The name has to come from the current listing, so the enumeration runs first; SetController
  // matches by name, not by index.
  eng::SetController(eng::ControllerName(1));
  EXPECT_EQ(eng::ControllerCaps(1), 0) << "no haptic device";
  struct Case {
    int raw, axis, slider;
  } cases[] = {
      {32767, 1000, 65535}, {-32768, -1000, 0}, {0, 0, 32768}, {16384, 500, 49152}, {656, 20, 33424}, {-656, -20, 32112},
  };
  // The slider is the raw value plus 32768: 16384 gives 49152 and -656 gives 32112. The axes scale
  // the same raw range to a thousand each way and round: 32767 must reach 1000 and 656 gives 20.
  for (const Case& c : cases) {
    stick.Axis(0, c.raw);
    stick.Axis(1, c.raw);
    stick.Axis(2, c.raw);
    EXPECT_EQ(eng::JoystickX(), c.axis) << c.raw;
    EXPECT_EQ(eng::JoystickY(), c.axis) << c.raw;
    EXPECT_EQ(eng::JoystickSliderA(), c.slider) << c.raw;
  }
  // Buttons count from zero, so on this two-button stick 1 is the last one and 2 is already out of
  // range; out-of-range numbers read 0 instead of failing.
  stick.Button(1, true);
  EXPECT_EQ(eng::ControllerValue(0), 0);
  EXPECT_EQ(eng::ControllerValue(1), 1);
  EXPECT_EQ(eng::ControllerValue(2), 0) << "past its buttons";
  EXPECT_EQ(eng::ControllerValue(-1), 0);
  // Another name leaves none selected.
  eng::SetController("no such stick");
  EXPECT_EQ(eng::JoystickX(), 0);
}

TEST(ControllersTest, AStickWithoutAThrottleReadsItsTopAndOneUnpluggedReadsAtRestKeepingTheThrottle) {
  {
    // The block ends this stick's life before the next is made, as the second listing must count
    // exactly one.
    VirtualJoystick stick(2, 1);
    eng::EnumerateControllers();
    eng::SetController(eng::ControllerName(1));
    stick.Axis(2, -32768);  // no such axis
    EXPECT_EQ(eng::JoystickSliderA(), 65535);
  }
  VirtualJoystick stick(3, 1);
  eng::EnumerateControllers();
  ASSERT_EQ(eng::ChecklistQuantity(), 1);
  eng::SetController(eng::ControllerName(1));
  stick.Axis(0, 20000);
  // The throttle goes to its bottom before the unplugging, so the 0 read afterwards can only be
  // the kept value: a stick without a throttle would read 65535.
  stick.Axis(2, -32768);
  stick.Button(0, true);
  EXPECT_EQ(eng::JoystickSliderA(), 0);
  EXPECT_EQ(eng::ControllerValue(0), 1);
  stick.Unplug();
  EXPECT_EQ(eng::JoystickX(), 0);
  EXPECT_EQ(eng::JoystickY(), 0);
  EXPECT_EQ(eng::ControllerValue(0), 0);
  EXPECT_EQ(eng::JoystickSliderA(), 0) << "the throttle where it was";
  // The reset closes it and stops the controllers' SDL parts: a new listing starts them again.
  plat::ResetPlatformState();
  eng::EnumerateControllers();
  EXPECT_EQ(eng::ChecklistQuantity(), 0);
}
