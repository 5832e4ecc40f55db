// The ship and its parts out of the picture, back in it, and deleted at the end of the mode;
// the cockpit parts a view must not show; the selection as the ship's target.
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/objects.h"
#include "platform/engine/sprites.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kVelocityCone = ShipGaugeObjects.Number(0), kTargetCone = ShipGaugeObjects.Number(1);
constexpr int kAnchorA = ShipGaugeObjects.Number(20), kAnchorB = ShipGaugeObjects.Number(21);
// The gyroscope rings, the bars and their frames; the gravity cone; the nearest and Earth
// vectors.
constexpr int kFirstInstrument = ShipGaugeObjects.Number(2), kLastInstrument = ShipGaugeObjects.Number(16);
constexpr int kGravityCone = ShipGaugeObjects.Number(17);
constexpr int kNearestVector = ShipGaugeObjects.Number(18), kEarthVector = ShipGaugeObjects.Number(19);

template <typename Act>
void EachShipObject(Act act) {
  // Both ends of the block are included, and act is given only numbers whose object exists at that
  // moment.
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

void HidePanelSprite() {
  if (eng::SpriteExists(HudPanelSprite)) eng::HideSprite(HudPanelSprite);
}

}  // namespace

void HideShip() {
  for (int n : {int(ShipObject), kVelocityCone, kTargetCone}) Hide(n);
  EachShipObject(eng::HideObject);
}

// Shows the parts without regard to the view; HideCockpitParts takes out what the view must not
// show. The anchors are hidden last, so they stay out of the picture even if the block has just
// shown them.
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
    // Numbers in the gap are left alone, even when an effect exists there.
    if (!ShipEffectGap.Contains(n) && eng::EffectExists(n)) eng::DeleteEffect(n);
  }
  if (eng::EffectExists(ShipTranslucentEffect)) eng::DeleteEffect(ShipTranslucentEffect);
  if (eng::SpriteExists(HudPanelSprite)) eng::DeleteSprite(HudPanelSprite);
}

void HideCockpitParts() {
  const int t = ShipCameraView;
  // From a hull camera or the orbital view, with the option on and an apparent size above 100, the
  // instruments are left as they are and only the panel sprite goes; at exactly 100 the tests
  // below apply.
  if (SpaceshipOptions.showHudFromOutside && t > 2 && ShipApparentSize > 100) {
    HidePanelSprite();
    return;
  }
  if (t != 0) {
    for (int n = kFirstInstrument; n <= kLastInstrument; ++n) Hide(n);
    HidePanelSprite();
    Hide(kGravityCone);
  }
  if (t != 2) {
    Hide(kEarthVector);
    // View 1 keeps the nearest vector only while EnteredSystemStar is negative; view 2 keeps both
    // vectors.
    if (!(t == 1 && EnteredSystemStar < 0)) Hide(kNearestVector);
  }
  // The cones are set both ways here, so that hiding them in view 2 does not carry over to another
  // view that reaches this point.
  if (CockpitGaugeInset > 0 && ViewWidth < 1280) {
    const bool hidden = SmallScreenConesHidden && t == 2;
    for (int n : {kVelocityCone, kTargetCone}) hidden ? Hide(n) : Show(n);
  }
}

void SetShipTargetToSelection() {
  const ShipTargetChoice choice = ShipTargetOfSelection();
  const int kind = SelectedObject.kind;
  // A kind outside the catalogues keeps the index.
  if (kind >= kTargetStar && kind <= kTargetMoon) ShipTargetIndex = choice.index;
  // A kind outside the range is stored as it stands, beside the index of the earlier target;
  // inside it, kind and index both come from choice. Both are written before UpdateShipTargetData
  // runs.
  ShipTargetKind = kind >= kTargetStar && kind <= kTargetMoon ? choice.kind : kind;
  CameraMoved = 0;
  CameraMode = 0;
  UpdateShipTargetData();
}
