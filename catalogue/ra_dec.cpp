// Right ascension and declination of a catalogue object seen from the Earth, and the texts of
// the information panels and data labels. Scene axes are ecliptic (y toward the north
// ecliptic pole); one turn about x by the obliquity gives the equatorial axes.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "planets/state.h"
#include "stars/state.h"

namespace {


// Seconds cut (not rounded) to tenths, so a readout never shows a second not yet reached.
double TruncatedTenths(double seconds) { return std::trunc(seconds * 10) / 10; }

void SetFromDirection(double x, double y, double z) {
  double e = -double(kEclipticObliquity) * DegToRad;
  double a = y * std::sin(e) + z * std::cos(e);  // second equatorial axis
  double b = y * std::cos(e) - z * std::sin(e);  // toward the celestial north pole
  double p = std::sqrt(x * x + a * a);
  double r = std::sqrt(p * p + b * b);
  if (r < 1e-20) {
    RightAscensionHours = 0;
    DeclinationDegrees = 0;
  } else {
    RightAscensionHours = Atan2Radians(a, x) * 12 / std::numbers::pi;
    // The arc tangent of the smaller ratio keeps the result exact near the poles.
    if (std::fabs(b) < std::fabs(p))
      DeclinationDegrees = std::atan(b / p) / DegToRad;
    else if (b > 0)
      DeclinationDegrees = 90 - std::atan(p / b) / DegToRad;
    else
      DeclinationDegrees = -90 - std::atan(p / b) / DegToRad;
  }
  FormatRightAscension(RightAscensionHours * 15);
  FormatDeclination();
}

bool InRange(int i, int count) { return i >= 0 && i < count; }

void SetNone() { SetFromDirection(0, 0, 0); }

// The Earth's position; every planet and moon is seen from it.
void SetSeenFromEarth(double x, double y, double z) {
  SetFromDirection(x - PlanetPosX[kEarthRow], y - PlanetPosY[kEarthRow], z - PlanetPosZ[kEarthRow]);
}

template <class Catalog>
void SetFromCatalogPosition(const Catalog& c, int count) {
  int i = ItemCursor;
  if (!InRange(i, count)) return SetNone();
  SetFromDirection(c.x[i], c.y[i], c.z[i]);
}

}  // namespace

double Atan2Radians(double y, double x) {
  if (x == 0 && y == 0) return 0;
  double a = std::atan2(y, x);
  if (a < 0) a += 2 * std::numbers::pi;
  return a >= 2 * std::numbers::pi ? 0 : a;
}

void FormatRightAscension(double degrees) {
  double turn = std::fmod(degrees + 360, 360);
  if (turn < 0) turn += 360;
  double h = turn / 15;
  int hours = int(std::trunc(h));
  double m = 60 * h - 60 * hours;
  int minutes = int(std::trunc(m));
  double s = TruncatedTenths(60 * m - 60 * minutes);
  std::snprintf(RightAscensionText, sizeof RightAscensionText, "%2dh %2dm %*.*fs", hours, minutes, 4, 1, s);
}

void FormatDeclination() {
  double d = DeclinationDegrees;
  bool negative = d < 0;
  if (negative) d = -d;
  int degrees = int(std::trunc(d));
  double m = 60 * d - 60 * degrees;
  int minutes = int(std::trunc(m));
  double s = TruncatedTenths(60 * m - 60 * minutes);
  // 0xBA is the degree sign of Windows-1252.
  std::snprintf(DeclinationText, sizeof DeclinationText, negative ? "-%2d\xBA %2d' %*.*f''" : "%2d\xBA %2d' %*.*f''",
                degrees, minutes, 4, 1, s);
}

void ComputeStarRaDec() {
  int i = ItemCursor;
  if (!InRange(i, kStarCount)) return SetNone();
  if (i == 0 && EnteredSystemStar == 0)
    return SetSeenFromEarth(StarCatalog.x[0], StarCatalog.y[0], StarCatalog.z[0]);
  SetFromDirection(StarDirection[i][0], StarDirection[i][1], StarDirection[i][2]);
}

void ComputePlanetRaDec() {
  int row = ItemCursor;
  if (!InRange(row, kPlanetRows)) return SetNone();
  SetSeenFromEarth(PlanetPosX[row], PlanetPosY[row], PlanetPosZ[row]);
}

void ComputeMoonRaDec() {
  int row = ItemCursor;
  if (!InRange(row, kMoonRows)) return SetNone();
  SetSeenFromEarth(MoonPosX[row], MoonPosY[row], MoonPosZ[row]);
}

void ComputeNebulaRaDec() { SetFromCatalogPosition(NebulaCatalog, kNebulaCount); }
void ComputeClusterRaDec() { SetFromCatalogPosition(ClusterCatalog, kClusterCount); }
void ComputeGalaxyRaDec() { SetFromCatalogPosition(GalaxyCatalog, kGalaxyCount); }
