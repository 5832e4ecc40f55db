// The command handler's commands around the dialog programs and the selections.
#pragma once

// The latch of the M key (KeyLatches).
inline constexpr int kLatchMarkSelected = 23;

// Classic Menu: the menu program's round trip and the check marks again (request pass).
void RunClassicMenuRequest();
// M or its request: advance by the selection turns off, or the selection is imported anew
// and it turns on.
void MarkSelectedObjects(bool byKey);
