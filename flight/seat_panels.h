// What the navigator's and the scientific officer's panels share: their texts' rules, the
// nearest-object vector and the box under a block.
#pragma once
#include <string>

#include "core/services/shared_types.h"

// The translucent box under a panel block with its one-pixel frame (the head-up display's).
void DrawHudPanelBox(int left, int top, int right, int bottom);

// A distance of d scene units as a panel value: one blank, then km (with kmDecimals) below
// half an AU, AU below 31620 AU, else light-years, two decimals; empty when not finite.
std::string SeatDistanceText(double d, int kmDecimals);
// Elapsed mission days as "yyyy:ddd:hh:mm:ss" (365-day years); a negative time gives the
// negative fields of its truncations, a time that is not finite all zeros.
std::string MissionTimeText(double days);
// The catalogue position of an object by kind (0 star ... 5 moon); false for another kind or
// a row outside its table.
bool CataloguePosition(int kind, int index, Vector3d& at);
// The seat's camera looks straight ahead at a field of view of 55 outside the free view.
bool SeatViewStraight();
// The nearest-object vector shown above the seat's HUD anchor of the drawn ship and turned to
// the nearest object (left as it is for a kind outside the catalogues).
void PointNearestVector();
// Characters of a text halved, as the panels size their boxes.
int HalfLength(const std::string& text);
// The character height of the panels' font (slot 12).
int SeatFontHeight();

// The middle block's distance to the Earth (to the Sun in light-years outside the Solar System).
std::string EarthDistanceText();

// A block of the navigator's panel: title, name, type and distance rows (each value after one
// blank).
struct NavBlockTexts {
  std::string title, name, typeLabel, typeValue, distanceLabel, distanceValue;
};
NavBlockTexts NavTargetBlock();
NavBlockTexts NavNearestBlock();
// The constellation block's base line: 80 pixels up with the menu bar, 20 without.
int NavConstellationBase();
