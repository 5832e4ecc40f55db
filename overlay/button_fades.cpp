// The on-screen buttons while they are not drawn (the menu bar hidden or the mouse steering
// the camera): the arrow panels take GuiSpriteAlpha and are hidden at 0, the target and camera
// buttons fade out.
#include "core/services/resource_plan.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"

void PasteShownButtons(int first, int last) {
  for (int n = first; n <= last; ++n)
    if (eng::SpriteVisible(n)) eng::PasteSprite(n, eng::SpriteX(n), eng::SpriteY(n));
}

namespace {

// At alpha 0 a shown sprite would still be drawn (and keep the background from being kept).
void FadePad(const ResourceRange& arrows, int centre) {
  for (int i = arrows.first; i <= arrows.last; ++i) {
    if (GuiSpriteAlpha <= 0)
      eng::HideSprite(arrows.Number(i));
    else
      eng::SetSpriteAlpha(arrows.Number(i), GuiSpriteAlpha);
  }
  if (GuiSpriteAlpha <= 0) {
    eng::HideSprite(centre);
    return;
  }
  eng::SetSpriteAlpha(centre, GuiSpriteAlpha);
  PasteShownButtons(arrows.Number(arrows.first), arrows.Number(arrows.last));
  PasteShownButtons(centre, centre);
}

}  // namespace

void FadeMoveArrows() { FadePad(MovePadSprites, PadCentreSprites.Number(0)); }

void FadeDistanceArrows() { FadePad(DistancePadSprites, PadCentreSprites.Number(1)); }

void FadeTargetCameraButtons() {
  if (GuiSpriteAlpha > 0) {
    GuiSpriteAlpha = GuiSpriteAlpha > 2 ? GuiSpriteAlpha - 2 : 0;
    for (int i = TargetButtonSprites.first; i <= TargetButtonSprites.last; ++i)
      eng::SetSpriteAlpha(TargetButtonSprites.Number(i), GuiSpriteAlpha);
    PasteShownButtons(TargetButtonSprites.Number(TargetButtonSprites.first),
                      TargetButtonSprites.Number(TargetButtonSprites.last));
  } else {
    for (int i = TargetButtonSprites.first; i <= TargetButtonSprites.last; ++i)
      eng::HideSprite(TargetButtonSprites.Number(i));
  }
}
