// The arrival distance of each kind of target (scene units), with the variants the travel,
// the target stepping, the tours and the travel stop use. Each rule returns false and
// leaves the distance alone when the row lies outside its table.
#pragma once

// The single-precision size factors widened to double: solar radii and Jupiter radii to the
// scene's units of 100 x BodyScale.
inline constexpr double kSolarRadiusFactor = 109.12271881103516;
inline constexpr double kJupiterRadiusFactor = 11.20890998840332;

// How a stellar body (kind 50 or 100) is measured: with the camera's near range added (and
// the galactic centre's infalling star standing in inside that system), or the catalogue
// product alone.
enum class StellarBody { kWithNearRange, kProductOnly };

bool StarArrivalDistance(int star, double& distance);
bool BodyArrivalDistance(int row, StellarBody form, double& distance);
bool MoonArrivalDistance(int row, StellarBody form, double& distance);
// share: the part of the displayed extent (a sixth for the nebula rule, 0.01 per frame).
bool NebulaArrivalDistance(int nebula, double share, double& distance);
bool ClusterArrivalDistance(int cluster, double& distance);
bool GalaxyArrivalDistance(int galaxy, double& distance);
