// The readouts of the head-up display: speeds, distances and gravity in the current language
// and the user's number format, and the gauges' fills.
#include <cmath>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "flight/hud.h"

namespace {

// Turns raw speeds, distances and gravities into short texts by picking a unit and a number of
// decimals from the value's size. The tiers are tested in rising order and end in Number, which
// formats the value and adds its unit. GaugeFraction and GravityConeScale give the instruments
// their fill and size instead.
constexpr double kLightKmS = 299792.458;
constexpr double kKmPerAu = 149597870.691;
constexpr int kMessageAu = 30, kMessageLightYears = 29, kMessageLight = 156;

const char* Message(int n) { return n >= 0 && n < kMessageCount ? MessageTexts[n] : ""; }

// The number with its unit, or nothing when the number is not finite.
std::string Number(int decimals, double value, const char* unit, const char* unit2 = "") {
  if (!std::isfinite(value)) return {};
  std::string s = FormatLocaleNumber(decimals, value);
  if (s.empty()) return s;
  return s.append(unit).append(unit2);
}

}  // namespace

double GaugeFraction(double value, double maximum) {
  if (maximum == 0 || !std::isfinite(value) || !std::isfinite(maximum)) return 0;
  const double v = value / maximum;
  // Negative ratios give an empty gauge and overshoot a full one: 250 of 200 fills 1.
  return v < 0 ? 0 : v > 1 ? 1 : v;
}

std::string ShipLabelSpeedText(double v) {
  // The limits apply to km/s: 2 reads as 7200 km/h. NaN fails both comparisons and ends as an
  // empty text in Number.
  if (v <= kLightKmS / 2) return v <= 10 ? Number(1, v * 3600, " km/h") : Number(1, v, " km/s");
  if (v <= kLightKmS) return Number(1, v * 100 / kLightKmS, "% ", Message(kMessageLight));
  return Number(1, v / kLightKmS, " ", Message(kMessageLight));
}

std::string PanelSpeedText(double v) {
  if (v <= 10) return Number(3, v * 3600, " km/h");
  if (v <= kLightKmS / 2) return Number(3, v, " km/s");
  if (v <= kLightKmS) return Number(2, v * 100 / kLightKmS, "% ", Message(kMessageLight));
  return Number(1, v / kLightKmS, " ", Message(kMessageLight));
}

std::string PanelDistanceText(double d, double s) {
  if (!(s > 0)) return {};
  if (d < 0.5 * s) return Number(2, d * kKmPerAu / s, " km");
  if (d < 31620 * s) return Number(2, d / s, Message(kMessageAu));
  // The scale is scene units per AU, and 63240 AU make a light-year, so this tier starts at 31620
  // / 63240 = 0.50.
  return Number(2, d / s / 63240, Message(kMessageLightYears));
}

std::string GravityText(double g) {
  if (!std::isfinite(g)) return {};
  if (g < 0.00001) return "< 0.00001 g";
  const int decimals = g < 0.0001 ? 5 : g < 0.001 ? 4 : g < 0.01 ? 3 : 2;
  return Number(decimals, g, " g");
}

float GravityConeScale(double g) {
  // Written as a negation so that NaN also gives 40. The steps join up: 0.2 * 200 is 40, 0.5 gives
  // 100 and 1 reaches the cap of 200.
  if (!(g > 0.2)) return 40;
  return g < 1 ? float(200 * g) : 200;
}

std::string ObservingDistanceText(double metres) {
  return metres < 1000 ? Number(1, metres, " m") : Number(1, metres / 1000, " km");
}
