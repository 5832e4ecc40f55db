// The crash sequence's report, and the shell's resources.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/services/resource_plan.h"

// The flame shell's effect, its halo picture and the colour ramp it shares with the flames.
inline constexpr int kCrashShellEffect = ShipGaugeEffects.Number(9);
inline constexpr int kCrashHaloImage = ShipGaugeImages.Number(13);
inline constexpr int kCrashRampImage = ShipGaugeImages.Number(0);
// The missing shell was logged this run.
inline uint8_t CrashShellFaultLogged = 0;

// "after 1 year and 3 days of flight." and the like for a flight of so many days; empty for
// none.
std::string CrashFlightTimeText(double days, bool spanish);
// "at a speed of 0.50 km/s ( 1,800.00 km/h )": the km/h only below 1 km/s.
std::string CrashSpeedText(double kmPerSecond, bool spanish);
// The report's seven lines from the top; a line may be empty.
std::vector<std::string> CrashReportLines(bool spanish);
