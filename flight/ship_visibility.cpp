// The ship and its parts out of the picture, back in it, and deleted at the end of the mode.
#include "core/services/resource_plan.h"
#include "flight/flight.h"
#include "platform/engine/effects.h"
#include "platform/engine/objects.h"
#include "platform/engine/sprites.h"

namespace {

constexpr int kVelocityCone = ShipGaugeObjects.Number(0), kTargetCone = ShipGaugeObjects.Number(1);
constexpr int kAnchorA = ShipGaugeObjects.Number(20), kAnchorB = ShipGaugeObjects.Number(21);

template <typename Act>
void EachShipObject(Act act) {
  for (int i = ShipObjectBlock.first; i <= ShipObjectBlock.last; ++i) {
    const int n = ShipObjectBlock.Number(i);
    if (eng::ObjectExists(n)) act(n);
  }
}

void Hide(int n) {
  if (eng::ObjectExists(n)) eng::HideObject(n);
}

void Show(int n) {
  if (eng::ObjectExists(n)) eng::ShowObject(n);
}

}  // namespace

void HideShip() {
  for (int n : {int(ShipObject), kVelocityCone, kTargetCone}) Hide(n);
  EachShipObject(eng::HideObject);
}

void ShowShip() {
  for (int n : {int(ShipObject), kVelocityCone, kTargetCone}) Show(n);
  EachShipObject(eng::ShowObject);
  Hide(kAnchorA);
  Hide(kAnchorB);
}

void DeleteShip() {
  if (eng::ObjectExists(ShipObject)) eng::DeleteObject(ShipObject);
  EachShipObject(eng::DeleteObject);
  for (int i = ShipEffectBlock.first; i <= ShipEffectBlock.last; ++i) {
    const int n = ShipEffectBlock.Number(i);
    if (!ShipEffectGap.Contains(n) && eng::EffectExists(n)) eng::DeleteEffect(n);
  }
  if (eng::EffectExists(ShipTranslucentEffect)) eng::DeleteEffect(ShipTranslucentEffect);
  if (eng::SpriteExists(HudPanelSprite)) eng::DeleteSprite(HudPanelSprite);
}
