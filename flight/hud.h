// The head-up display's pieces that its panels share, and the rules of its readouts.
#pragma once
#include <string>

#include "core/services/resource_plan.h"

// The members of ShipGaugeObjects (550300 + member) and ShipGaugeEffects (63200 + member).
enum HudObject : int {
  kVelocityCone = 0,
  kTargetCone = 1,
  kYawRing = 2,
  kPitchRing = 3,
  kRollRing = 4,
  kYawBar = 5,
  kPitchBar = 6,
  kRollBar = 7,
  kSpeedBar = 8,
  kEngineBar = 9,
  kFuelBar = 10,
  kYawFrame = 11,  // the six frames follow the bars' order
  kGravityCone = 17,
  kNearestVector = 18,
  kEarthVector = 19,
  kNavMarkerA = 20,
  kNavMarkerB = 21,
};
// The effects of the gauges: 63205 does not exist (the speed bars share the velocity cone's).
enum HudEffect : int {
  kVelocityEffect = 0,
  kTargetEffect = 1,
  kYawEffect = 2,
  kPitchEffect = 3,
  kRollEffect = 4,
  kEngineEffect = 6,
  kFuelEffect = 7,
  kGravityEffect = 8,
};
constexpr int HudObjectNumber(int member) { return ShipGaugeObjects.Number(member); }
constexpr int HudEffectNumber(int member) { return ShipGaugeEffects.Number(member); }
// HudPanelsStale's entries: FlightPanelLayoutStale, NavDisplayOffScreen, TargetPanelLayoutStale.
enum HudPanel : int { kFlightPanelStale = 0, kNavPanelStale = 1, kTargetPanelStale = 2 };

// The translucent box under a panel (image 19001 at alpha 25) with a one-pixel frame in the
// data colour.
void DrawHudPanelBox(int left, int top, int right, int bottom);
// A diamond of four lines 20 pixels round the point.
void DrawHudDiamond(int x, int y, int r, int g, int b);
// The menu bar taken away and put back (or the other way round) over one rendered frame, so
// that the panels lay themselves out again with the bar as it was.
void CycleMenuBar();
// The ship's own data label in the orbital and free views.
void DrawShipDataLabel();
// The pilot's panel: crosshair, gyroscope, the six bars with their readouts, the target block
// and the gravity cone; and its layout from the bars' projected ends.
void DrawShipFlightPanel();
void LayoutFlightPanel();
// The camera looks straight ahead at a field of view of 55 outside the free view: only then
// are the panels laid out.
bool HudViewStraight(int view);
// A screen point counts when it is in front (view value above 0) and strictly inside the view.
bool HudPointOnScreen(float viewDot, float x, float y);

// ---- Readout rules (pure; a value that is not finite gives an empty text) ----
// A gauge's fill: value / maximum within 0 ... 1, and 0 when the maximum is 0.
double GaugeFraction(double value, double maximum);
// The data label's speed (km/s): km/h up to 10, km/s up to half the speed of light, then
// percent of it and multiples of it, one decimal.
std::string ShipLabelSpeedText(double kmPerSecond);
// The flight panel's speed: km/h with 3 decimals up to 10, km/s with 3, "% light" with 2,
// then multiples of light with 1.
std::string PanelSpeedText(double kmPerSecond);
// A distance of d scene units at the scene scale: km below half an AU, AU below 31620 AU,
// then light-years, two decimals.
std::string PanelDistanceText(double d, double sceneScale);
// Earth gravities: "< 0.00001" below it, else 5, 4, 3 or 2 decimals by tier; " g" follows.
std::string GravityText(double g);
// The gravity cone's scale in percent on every axis.
float GravityConeScale(double g);
// The observing distance of the data label (metres): m below 1000, else km, one decimal.
std::string ObservingDistanceText(double metres);
