// The on-screen buttons while they are not drawn (the menu bar hidden or the mouse steering
// the camera): the arrow panels hold GuiSpriteAlpha, the target and camera buttons fade out.
#include "core/services/resource_plan.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"

void FadeMoveArrows() {
  for (int i = MovePadSprites.first; i <= MovePadSprites.last; ++i)
    eng::SetSpriteAlpha(MovePadSprites.Number(i), GuiSpriteAlpha);
  eng::SetSpriteAlpha(PadCentreSprites.Number(0), GuiSpriteAlpha);
}

void FadeDistanceArrows() {
  for (int i = DistancePadSprites.first; i <= DistancePadSprites.last; ++i)
    eng::SetSpriteAlpha(DistancePadSprites.Number(i), GuiSpriteAlpha);
  eng::SetSpriteAlpha(PadCentreSprites.Number(1), GuiSpriteAlpha);
}

void FadeTargetCameraButtons() {
  if (GuiSpriteAlpha > 0) {
    GuiSpriteAlpha = GuiSpriteAlpha > 2 ? GuiSpriteAlpha - 2 : 0;
    for (int i = TargetButtonSprites.first; i <= TargetButtonSprites.last; ++i)
      eng::SetSpriteAlpha(TargetButtonSprites.Number(i), GuiSpriteAlpha);
  } else {
    for (int i = TargetButtonSprites.first; i <= TargetButtonSprites.last; ++i)
      eng::HideSprite(TargetButtonSprites.Number(i));
  }
}
