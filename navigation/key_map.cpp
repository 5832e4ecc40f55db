// The command handler's key map, in the order the frame tests the keys.
#include "navigation/command_frame.h"
#include "navigation/dialog_commands.h"
#include "navigation/key_commands.h"
#include "navigation/state.h"
#include "navigation/target_commands.h"
#include "navigation/time_commands.h"

const KeyCommand KeyMap[] = {
    {0, nullptr, 0, nullptr, SlowModifierStep, nullptr},
    // Next and previous object: the buttons while the mouse steers the camera, and the menu.
    {0x01, nullptr, 0, ByMouse, NextObject, nullptr},
    {0, nullptr, 40114, nullptr, NextObjectRequested, nullptr},
    {0x02, nullptr, 0, ByMouse, PreviousObject, nullptr},
    {0, nullptr, 40115, nullptr, PreviousObjectRequested, nullptr},
    // The distance shortcuts wait, requests and all, until the camera orbits its target.
    {0, nullptr, 0, nullptr, KeepShortcutKeysForArrival, nullptr},
    {0x21, nullptr, 40121, Orbiting, CloserLarge, &KeyLatches[kLatchPageUp]},
    {0x22, nullptr, 40126, Orbiting, FurtherLarge, &KeyLatches[kLatchPageDown]},
    {0x2D, nullptr, 40123, Orbiting, CloserSmall, &KeyLatches[kLatchInsert]},
    {0x2E, nullptr, 40124, Orbiting, FurtherSmall, &KeyLatches[kLatchDelete]},
    {0x24, nullptr, 40122, Orbiting, CloserMedium, &KeyLatches[kLatchHome]},
    {0x23, nullptr, 40125, Orbiting, FurtherMedium, &KeyLatches[kLatchEnd]},
    {0x70, nullptr, 40139, nullptr, OrbitSun, &KeyLatches[kLatchF1]},
    {0xA2, nullptr, 40059, LeftControlAlone, NextTypeOfObject, &KeyLatches[kLatchLeftControl]},
    {0, nullptr, 0, nullptr, FastModifierStep, nullptr},
    {'M', nullptr, 40058, nullptr, MarkSelectedObjects, &KeyLatches[kLatchMarkSelected]},
    // The time commands.
    {0, "0", 40040, NotInSpaceship, CurrentDateNormalSpeed, &KeyLatches[kLatchZero]},
    {0, "0", 40267, InSpaceship, StopEngines, &KeyLatches[kLatchZero]},
    {0, nullptr, 0, nullptr, NormalSpeedStep, nullptr},
    {0, nullptr, 0, nullptr, FasterStep, nullptr},
    {0, nullptr, 0, nullptr, SlowerStep, nullptr},
    {'E', nullptr, 40057, NotInSpaceship, EnterDate, &KeyLatches[kLatchEnterDate]},
    {0, nullptr, 40193, nullptr, FreezeTime, nullptr},
    {0x52, nullptr, 40035, nullptr, RandomTravel, &KeyLatches[kLatchRandomTravel]},
    {0x57, nullptr, 40034, NotInSpaceship, AutoAdvance, &KeyLatches[kLatchAutoAdvance]},
    {0x5A, nullptr, 40038, nullptr, AutomaticFov, &KeyLatches[kLatchAutomaticFov]},
    {0x41, nullptr, 40065, NotInSpaceship, AutoOrbit, &KeyLatches[kLatchAutoOrbit]},
    // The middle button and Q: the camera or the mouse control.
    {0x04, nullptr, 0, NotInSpaceship, CameraOrMouseControl, &MouseControlLatches[0]},
    {0x51, nullptr, 0, NotInSpaceship, CameraOrMouseControl, &MouseControlLatches[1]},
};
const int KeyMapRows = sizeof KeyMap / sizeof KeyMap[0];
