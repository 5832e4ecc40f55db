#include "support/ephemeris_reference.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace testing_support {

namespace {
double Rad(double degrees) { return degrees * std::numbers::pi / 180; }
}  // namespace

bool Vsop87Series::Load(const std::string& planet, std::string& error) {
  const char variables[3] = {'L', 'B', 'R'};
  for (int v = 0; v < 3; ++v)
    for (int power = 0; power < 6; ++power) {
      std::string path = std::string(kKstarsData) + "/" + planet + "." + variables[v] + std::to_string(power) + ".vsop";
      FILE* f = std::fopen(path.c_str(), "r");
      if (!f) {
        error = "cannot open " + path + " (Debian package kstars-data)";
        return false;
      }
      auto& list = terms_[v][power];
      list.clear();
      char line[256];
      while (std::fgets(line, sizeof line, f)) {
        Term t{};
        int n = std::sscanf(line, "%lf %lf %lf", &t.a, &t.b, &t.c);
        if (n <= 0) continue;  // blank line
        if (n != 3) {
          std::fclose(f);
          error = "unreadable term in " + path + ": " + line;
          return false;
        }
        list.push_back(t);
      }
      std::fclose(f);
      if (list.empty()) {
        error = "no terms in " + path;
        return false;
      }
    }
  return true;
}

double Vsop87Series::Evaluate(int variable, double julianDay) const {
  double t = (julianDay - 2451545.0) / 365250.0;
  double sum = 0, power = 1;
  for (int k = 0; k < 6; ++k) {
    double s = 0;
    for (const Term& term : terms_[variable][k]) s += term.a * std::cos(term.b + term.c * t);
    sum += s * power;
    power *= t;
  }
  return sum;
}

bool LunarLongitudeSeries::Load(std::string& error) {
  std::string path = std::string(kKstarsData) + "/moonLR.dat";
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) {
    error = "cannot open " + path + " (Debian package kstars-data)";
    return false;
  }
  terms_.clear();
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    Term t{};
    double r = 0;
    int n = std::sscanf(line, "%d %d %d %d %lf %lf", &t.d, &t.m, &t.mp, &t.f, &t.l, &r);
    if (n <= 0) continue;
    if (n != 6) {
      std::fclose(f);
      error = "unreadable term in " + path + ": " + line;
      return false;
    }
    terms_.push_back(t);
  }
  std::fclose(f);
  if (terms_.size() != 60) {
    error = path + " should hold the 60 terms of the longitude and distance table";
    return false;
  }
  return true;
}

double LunarLongitudeSeries::Longitude(double julianDay) const {
  double T = (julianDay - 2451545.0) / 36525.0;
  double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
  double Lp = 218.3164477 + 481267.88123421 * T - 0.0015786 * T2 + T3 / 538841 - T4 / 65194000;
  double D = 297.8501921 + 445267.1114034 * T - 0.0018819 * T2 + T3 / 545868 - T4 / 113065000;
  double M = 357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000;
  double Mp = 134.9633964 + 477198.8675055 * T + 0.0087414 * T2 + T3 / 69699 - T4 / 14712000;
  double F = 93.2720950 + 483202.0175233 * T - 0.0036539 * T2 - T3 / 3526000 + T4 / 863310000;
  double A1 = 119.75 + 131.849 * T;
  double A2 = 53.09 + 479264.290 * T;
  double E = 1 - 0.002516 * T - 0.0000074 * T2;
  double sum = 0;
  for (const Term& t : terms_) {
    double factor = std::abs(t.m) == 1 ? E : std::abs(t.m) == 2 ? E * E : 1;
    sum += t.l * factor * std::sin(Rad(t.d * D + t.m * M + t.mp * Mp + t.f * F));
  }
  sum += 3958 * std::sin(Rad(A1)) + 1962 * std::sin(Rad(Lp - F)) + 318 * std::sin(Rad(A2));
  double lon = std::fmod(Lp + sum / 1e6, 360.0);
  return lon < 0 ? lon + 360 : lon;
}

double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace testing_support
