// The command handler's commands around the dialog programs and the selections.
#pragma once

// The latch of the M key (KeyLatches).
inline constexpr int kLatchMarkSelected = 23;

// Classic Menu: the menu program's round trip and the check marks again (request pass).
void RunClassicMenuRequest();
// M or its request: advance by the selection turns off, or the selection is imported anew
// and it turns on.
void MarkSelectedObjects(bool byKey);

// The eight dialog items of the menu, in the order they are greyed.
inline constexpr int kDialogMenuItems[8] = {40080, 40144, 40163, 40180, 40184, 40244, 40255, 40256};
// Greys the eight items while an in-scene dialog runs, keeping the state each had; Enable
// gives each back that state.
void GreyDialogMenuItems();
void EnableDialogMenuItems();
// The in-scene dialogs asked for, the local selector and the update check, each with the
// menu bar hidden and the pointer shown, and what follows each (request pass).
void RunInSceneDialogCommands();
