// Independent references for the ephemeris tests: the VSOP87 planetary series and the
// lunar longitude series that Debian's kstars-data ships, evaluated here from scratch.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace testing_support {

// Folder of the kstars data files.
inline constexpr const char* kKstarsData = "/usr/share/kstars";

// One planet's VSOP87 series in heliocentric spherical variables referred to the ecliptic
// and equinox J2000.0: files "<planet>.<L|B|R><0..5>.vsop", one term "A B C" a line, the
// term being A cos(B + C t) with t in Julian millennia from J2000.0 (TDB).
class Vsop87Series {
 public:
  // False (and `error` says why) when a file is missing or a line does not read.
  bool Load(const std::string& planet, std::string& error);
  // Longitude, latitude in radians and distance in AU at the Julian day.
  double Longitude(double julianDay) const { return Evaluate(0, julianDay); }
  double Latitude(double julianDay) const { return Evaluate(1, julianDay); }
  double Radius(double julianDay) const { return Evaluate(2, julianDay); }

 private:
  struct Term {
    double a, b, c;
  };
  double Evaluate(int variable, double julianDay) const;
  std::array<std::array<std::vector<Term>, 6>, 3> terms_;
};

// The Moon's geocentric ecliptic longitude (degrees, mean equinox of date, no nutation) by
// the ELP-2000/82 truncation of Meeus, "Astronomical Algorithms", chapter 47, with the
// periodic terms read from kstars' moonLR.dat ("D M M' F sum_l sum_r" a line).
class LunarLongitudeSeries {
 public:
  bool Load(std::string& error);
  double Longitude(double julianDay) const;

 private:
  struct Term {
    int d, m, mp, f;
    double l;
  };
  std::vector<Term> terms_;
};

// Signed difference a - b of two angles in degrees, in -180 .. 180.
double AngleDifference(double a, double b);

}  // namespace testing_support
