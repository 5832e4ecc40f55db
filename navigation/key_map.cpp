// The command handler's key map, in the order the frame tests the keys.
#include "navigation/command_frame.h"
#include "navigation/dialog_commands.h"
#include "navigation/key_commands.h"

const KeyCommand KeyMap[] = {
    {0, nullptr, 0, nullptr, SlowModifierStep, -1},
    {0, nullptr, 0, nullptr, FastModifierStep, -1},
    {'M', nullptr, 40058, nullptr, MarkSelectedObjects, kLatchMarkSelected},
};
const int KeyMapRows = sizeof KeyMap / sizeof KeyMap[0];
