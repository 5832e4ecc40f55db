// The command handler's key map, in the order the frame tests the keys.
#include "navigation/command_frame.h"
#include "navigation/dialog_commands.h"
#include "navigation/display_commands.h"
#include "navigation/key_commands.h"
#include "navigation/spaceship_commands.h"
#include "navigation/state.h"
#include "navigation/target_commands.h"
#include "navigation/time_commands.h"

// Row order is behaviour: a step placed before a group, such as KeepShortcutKeysForArrival before
// the distance keys, runs before they are tested. Two rows may share a key when their conditions
// separate them, as "0" does for the date and the engines; they also share a latch, so a key still
// held when the mode changes does not fire the other row. ShowStatistics has two keys with a latch
// each, and its request stands on one row only. Frame rate uses typed text because "X" and "x"
// differ in case, which a virtual key code cannot tell. Letters and hex codes are the same kind of
// value: 0x52 is 'R'.
const KeyCommand KeyMap[] = {
    {0, nullptr, 0, nullptr, SlowModifierStep, kNoLatch},
    // Next and previous object: the pointer (buttons or double taps), and the menu.
    {0, nullptr, 0, nullptr, NextObjectByPointer, kNoLatch},
    {0, nullptr, 40114, nullptr, NextObjectRequested, kNoLatch},
    {0, nullptr, 0, nullptr, PreviousObjectByPointer, kNoLatch},
    {0, nullptr, 40115, nullptr, PreviousObjectRequested, kNoLatch},
    // The distance shortcuts wait, requests and all, until the camera orbits its target.
    {0, nullptr, 0, nullptr, KeepShortcutKeysForArrival, kNoLatch},
    {0x21, nullptr, 40121, Orbiting, CloserLarge, kLatchPageUp},
    {0x22, nullptr, 40126, Orbiting, FurtherLarge, kLatchPageDown},
    {0x2D, nullptr, 40123, Orbiting, CloserSmall, kLatchInsert},
    {0x2E, nullptr, 40124, Orbiting, FurtherSmall, kLatchDelete},
    {0x24, nullptr, 40122, Orbiting, CloserMedium, kLatchHome},
    {0x23, nullptr, 40125, Orbiting, FurtherMedium, kLatchEnd},
    {0x70, nullptr, 40139, nullptr, OrbitSun, kLatchF1},
    {0xA2, nullptr, 40059, NextTypeAllowed, NextTypeOfObject, kLatchLeftControl},
    {0, nullptr, 0, nullptr, FastModifierStep, kNoLatch},
    // The display keys and their menu items.
    {'N', nullptr, 0, nullptr, NamesCycle, kLatchNames},
    {0, nullptr, 40020, nullptr, NamesMenu, kNoLatch},
    {0, nullptr, 40021, nullptr, NamesAndDataMenu, kNoLatch},
    {'O', nullptr, 40083, nullptr, PlanetOrbits, kLatchOrbits},
    {'M', nullptr, 40058, nullptr, MarkSelectedObjects, kLatchMarkSelected},
    {'C', nullptr, 0, nullptr, ConstellationsCycle, kLatchConstellations},
    {0, nullptr, 40023, nullptr, ConstellationsMenu, kNoLatch},
    {0, nullptr, 40024, nullptr, BoundariesMenu, kNoLatch},
    {0, "X", 0, nullptr, FrameRateOn, kNoLatch},
    {0, "x", 0, nullptr, FrameRateOff, kNoLatch},
    // The time commands.
    {0, "0", 40040, NotInSpaceship, CurrentDateNormalSpeed, kLatchZero},
    {0, "0", 40267, InSpaceship, StopEngines, kLatchZero},
    {0, nullptr, 0, nullptr, NormalSpeedStep, kNoLatch},
    {0, nullptr, 0, nullptr, FasterStep, kNoLatch},
    {0, nullptr, 0, nullptr, SlowerStep, kNoLatch},
    {'E', nullptr, 40057, NotInSpaceship, EnterDate, kLatchEnterDate},
    {0, nullptr, 40193, nullptr, FreezeTime, kNoLatch},
    // The further keys.
    {0x09, nullptr, 40113, nullptr, ShowTimeDate, kLatchTimeDate},
    {0, nullptr, 40215, nullptr, ShowLocalTime, kNoLatch},
    {0, nullptr, 40216, nullptr, ShowUniversalTime, kNoLatch},
    {0, nullptr, 40217, nullptr, ShowSimulationTime, kNoLatch},
    {0, nullptr, 40218, nullptr, ShowTimeSpeed, kNoLatch},
    {0x20, nullptr, 0, NotPicking, ToggleMenuBar, kLatchMenuBar},
    {0x52, nullptr, 40035, nullptr, RandomTravel, kLatchRandomTravel},
    {0x57, nullptr, 40034, NotInSpaceship, AutoAdvance, kLatchAutoAdvance},
    {0x5A, nullptr, 40038, nullptr, AutomaticFov, kLatchAutomaticFov},
    {0x41, nullptr, 40065, NotInSpaceship, AutoOrbit, kLatchAutoOrbit},
    {'P', nullptr, 0, nullptr, TakePicture, kLatchPicture},
    {'D', nullptr, 40022, nullptr, ScientificData, kLatchScientific},
    {0xC0, nullptr, 40066, nullptr, ShowStatistics, kLatchStatsTilde},
    {0xDC, nullptr, 0, nullptr, ShowStatistics, kLatchStatsBackslash},
    // The middle button and Q: the camera or the mouse control.
    {0x04, nullptr, 0, NotInSpaceship, CameraOrMouseControl, kLatchMouseMiddle},
    {0x51, nullptr, 0, NotInSpaceship, CameraOrMouseControl, kLatchMouseQ},
    {0x04, nullptr, kRequestMouseCamera, InSpaceship, ShipMouseCameraKey, kLatchMouseMiddle},
    {0x51, nullptr, 0, InSpaceship, ShipMouseCameraKey, kLatchMouseQ},
    {0, nullptr, 40081, nullptr, CelestialGrid, kNoLatch},
};
// Counted here because the header declares KeyMap without a bound, so sizeof cannot be applied to
// it in other files. Adding or removing a row updates the count by itself. The table has no end
// marker, so a loop must stop at KeyMapRows - 1; an all-zero row would not end it but would read
// as a step with a null command. Both constants are visible to other files only because
// key_commands.h declares them extern: without that include, const would make them local to this
// file.
const int KeyMapRows = sizeof KeyMap / sizeof KeyMap[0];
