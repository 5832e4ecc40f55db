// The steps of the ship's load that its tests and the crash sequence run on their own.
#pragma once
#include "spaceship/spaceship.h"

// Object 550000 from the definition's model: packed model n, or the ship's own file. A model
// that cannot be had shows the "Spaceship file not found!" box; packed model 1 then stands
// in, and a 10 x 4 x 2 box when that fails too, so the ship always has a size. LimbCount is
// held to the limbs the model has.
void LoadShipModel();
// The translucent limbs of GhostedLimbs copied to the end of the model, so that they draw
// last; each copy takes its limb's name, maps, smoothing and cockpit role, and the limb hides.
void MoveTranslucentLimbs();
// LimbNames from the model, and every limb's size measured (LimbSize) and shown (LimbShown).
void MeasureShipLimbs();
// The cockpit gauges 550300 to 550321, hidden, with their ramps and effects.
void MakeCockpitGauges();
// The default image number of limb k's map of the kind.
int DefaultLimbImage(ShipMapKind kind, int k);
// The effect in the pack "dat0001\dat<pack>.orv" after its placeholder, unless the number
// already holds one.
void LoadShipPackEffect(int pack, const char* placeholder, int effect);
