// The steps of the command handler's frame that live in files of their own.
#pragma once

// The camera speed modifiers: held, the speed changes; let go, it is normal again.
void SlowModifierStep(bool byKey);
void FastModifierStep(bool byKey);
// The menu requests of the command families: the classic menu, the in-scene dialogs and the
// update check, the settings switches, the spaceship and the asteroids game.
void HandleMenuRequests();
// The fades of the displays being switched on or off and of the message lines, in order.
void FadeOverlays();
// The first pending user tip, shown and faded out.
void ShowUserTip();
// The dialog programs asked for: controls, credits, the configuration menu, the selectors.
void RunRequestedDialogPrograms();
