#include "media/lib/star_physics.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace media {

namespace {

// Main sequence by class code (O0 = 0, B0 = 10, A0 = 20, F0 = 30, G0 = 40, K0 = 50, M0 = 60):
// effective temperature and absolute visual magnitude of a dwarf, after the mean dwarf sequence
// of Pecaut and Mamajek (2013).
struct MainSequencePoint {
  double code, temperature, absoluteMagnitude;
};
constexpr MainSequencePoint kMainSequence[] = {
    {3, 44900, -5.8}, {5, 41400, -5.5}, {7, 36500, -4.9}, {9, 31900, -4.3}, {10, 31400, -3.6},
    {11, 26000, -2.8}, {12, 20600, -2.2}, {13, 17000, -1.6}, {15, 15700, -1.1}, {18, 12500, -0.2},
    {19, 10700, 0.3}, {20, 9700, 1.1}, {22, 8840, 1.5}, {25, 8100, 2.0}, {27, 7650, 2.3},
    {30, 7200, 2.6}, {32, 6810, 3.0}, {35, 6550, 3.4}, {38, 6170, 4.0}, {40, 5930, 4.4},
    {42, 5770, 4.7}, {45, 5660, 5.0}, {48, 5490, 5.4}, {50, 5270, 5.8}, {52, 4830, 6.4},
    {55, 4440, 7.3}, {57, 4050, 8.1}, {60, 3850, 8.9}, {62, 3560, 10.0}, {63, 3430, 10.7},
    {64, 3210, 11.8}, {65, 3060, 12.8}, {66, 2810, 14.5}, {68, 2570, 18.0}, {69, 2400, 19.0},
};
constexpr int kMainSequenceCount = sizeof(kMainSequence) / sizeof(kMainSequence[0]);

int LetterCode(char letter) {
  switch (letter) {
    case 'O': return 0;
    case 'B': return 10;
    case 'A': return 20;
    case 'F': return 30;
    case 'G': return 40;
    case 'K': return 50;
    case 'M': return 60;
    default: return -1;
  }
}

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// One lobe of the CIE fit: a Gaussian with different widths left and right of its centre.
double Lobe(double lambda, double centre, double left, double right) {
  double s = lambda < centre ? left : right;
  double t = (lambda - centre) / s;
  return std::exp(-0.5 * t * t);
}

double Planck(double lambdaNm, double temperature) {
  const double c2 = 1.4387769e7;  // h c / k in nm K
  double l = lambdaNm;
  return 1.0 / (l * l * l * l * l * (std::exp(c2 / (l * temperature)) - 1.0));
}

double GammaEncode(double c) {
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

}  // namespace

SpectralClass ParseSpectralClass(const std::string& text) {
  SpectralClass sc;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i >= text.size() || !std::isupper(static_cast<unsigned char>(text[i]))) return sc;
  sc.letter = text[i++];
  // Wolf-Rayet types are written WN, WC, WO followed by their subclass.
  if (sc.letter == 'W' && i < text.size() && std::isupper(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    double v = text[i++] - '0';
    if (i + 1 < text.size() && text[i] == '.' && std::isdigit(static_cast<unsigned char>(text[i + 1])))
      v += (text[i + 1] - '0') / 10.0;
    sc.subclass = v;
  }
  return sc;
}

double TemperatureFromSpectralClass(const SpectralClass& sc) {
  switch (sc.letter) {
    case 'W': return 45000;  // Wolf-Rayet: hotter than any O dwarf of the table
    case 'C':
    case 'N': return 2800;   // carbon stars
    case 'R': return 4000;
    case 'S': return 3100;
    case 'D': return 12000;  // a typical white dwarf
    default: break;
  }
  int base = LetterCode(sc.letter);
  if (base < 0) return 0;
  double code = base + (sc.subclass >= 0 ? sc.subclass : 5.0);
  if (code <= kMainSequence[0].code) return kMainSequence[0].temperature;
  for (int i = 1; i < kMainSequenceCount; ++i) {
    if (code <= kMainSequence[i].code) {
      const MainSequencePoint& a = kMainSequence[i - 1];
      const MainSequencePoint& b = kMainSequence[i];
      return Lerp(a.temperature, b.temperature, (code - a.code) / (b.code - a.code));
    }
  }
  return kMainSequence[kMainSequenceCount - 1].temperature;
}

double TemperatureFromBv(double bv) {
  return 4600.0 * (1.0 / (0.92 * bv + 1.7) + 1.0 / (0.92 * bv + 0.62));
}

double BolometricCorrection(double temperature) {
  // Below 3300 K the polynomial, fitted to giants, runs away: continue it in a straight line
  // with the slope of the late M dwarfs (about 1.5 mag per 1000 K).
  if (temperature < 3300) return BolometricCorrection(3300) - (3300 - temperature) * 0.0015;
  double x = std::log10(temperature);
  static constexpr double kCool[] = {-0.190537291496456E+05, 0.155144866764412E+05, -0.421278819301717E+04,
                                     0.381476328422343E+03};
  static constexpr double kMid[] = {-0.370510203809015E+05, 0.385672629965804E+05, -0.150651486316025E+05,
                                    0.261724637119416E+04, -0.170623810323864E+03};
  static constexpr double kHot[] = {-0.118115450538963E+06, 0.137145973583929E+06, -0.636233812100225E+05,
                                    0.147412923562646E+05, -0.170587278406872E+04, 0.788731721804990E+02};
  const double* c = kHot;
  int n = 6;
  if (x < 3.70) {
    c = kCool;
    n = 4;
  } else if (x < 3.90) {
    c = kMid;
    n = 5;
  }
  double sum = 0, p = 1;
  for (int i = 0; i < n; ++i) {
    sum += c[i] * p;
    p *= x;
  }
  return sum;
}

double LuminosityFromAbsoluteMagnitude(double absoluteMagnitude, double temperature) {
  double bolometric = absoluteMagnitude + BolometricCorrection(temperature);
  return std::pow(10.0, -0.4 * (bolometric - kSunBolometricMagnitude));
}

double RadiusFromLuminosity(double luminosity, double temperature) {
  double t = kSunTemperature / temperature;
  return std::sqrt(luminosity) * t * t;
}

double AbsoluteMagnitude(double visualMagnitude, double distanceLy) {
  return visualMagnitude + 5.0 - 5.0 * std::log10(distanceLy / kLightYearsPerParsec);
}

Rgb ColourFromTemperature(double temperature) {
  double X = 0, Y = 0, Z = 0;
  for (double l = 380; l <= 780; l += 5) {
    double p = Planck(l, temperature);
    double x = 1.056 * Lobe(l, 599.8, 37.9, 31.0) + 0.362 * Lobe(l, 442.0, 16.0, 26.7) -
               0.065 * Lobe(l, 501.1, 20.4, 26.2);
    double y = 0.821 * Lobe(l, 568.8, 46.9, 40.5) + 0.286 * Lobe(l, 530.9, 16.3, 31.1);
    double z = 1.217 * Lobe(l, 437.0, 11.8, 36.0) + 0.681 * Lobe(l, 459.0, 26.0, 13.8);
    X += p * x;
    Y += p * y;
    Z += p * z;
  }
  double r = 3.2406 * X - 1.5372 * Y - 0.4986 * Z;
  double g = -0.9689 * X + 1.8758 * Y + 0.0415 * Z;
  double b = 0.0557 * X - 0.2040 * Y + 1.0570 * Z;
  r = std::max(r, 0.0);
  g = std::max(g, 0.0);
  b = std::max(b, 0.0);
  double m = std::max({r, g, b});
  auto channel = [m](double c) { return static_cast<int>(std::lround(255.0 * GammaEncode(c / m))); };
  return {channel(r), channel(g), channel(b)};
}

char LetterFromTemperature(double temperature) {
  if (temperature >= 30000) return 'O';
  if (temperature >= 10000) return 'B';
  if (temperature >= 7500) return 'A';
  if (temperature >= 6000) return 'F';
  if (temperature >= 5200) return 'G';
  if (temperature >= 3700) return 'K';
  return 'M';
}

int ColourClass(char letter, double temperature) {
  switch (letter) {
    case 'G': return 1;
    case 'O':
    case 'W': return 2;
    case 'A':
    case 'D': return 3;
    case 'F': return 4;
    case 'B': return 5;
    case 'K': return 6;
    case 'M':
    case 'C':
    case 'N':
    case 'R':
    case 'S': return 7;
    default: return ColourClass(LetterFromTemperature(temperature), temperature);
  }
}

double RotationPeriodDays(double radius, double temperature) {
  double t = std::clamp((temperature - 6000.0) / 1000.0, 0.0, 1.0);
  double speed = Lerp(2.0, 150.0, t);  // km/s at the equator
  return 50.6 * radius / speed;
}

double MainSequenceAbsoluteMagnitude(double temperature) {
  if (temperature >= kMainSequence[0].temperature) return kMainSequence[0].absoluteMagnitude;
  for (int i = 1; i < kMainSequenceCount; ++i) {
    if (temperature >= kMainSequence[i].temperature) {
      const MainSequencePoint& a = kMainSequence[i - 1];
      const MainSequencePoint& b = kMainSequence[i];
      return Lerp(a.absoluteMagnitude, b.absoluteMagnitude,
                  (a.temperature - temperature) / (a.temperature - b.temperature));
    }
  }
  return kMainSequence[kMainSequenceCount - 1].absoluteMagnitude;
}

std::string LuminosityClass(double absoluteMagnitude, double temperature) {
  // Absolute magnitudes of giants (III) by temperature, after the standard calibrations;
  // supergiants (I) lie near -5.5 at every temperature cooler than the O stars.
  static constexpr double kGiants[][2] = {{44900, -6.0}, {31400, -5.0}, {15700, -2.2}, {9700, 0.0},
                                          {7200, 1.3},   {5930, 1.0},   {5270, 0.7},   {4440, -0.2},
                                          {3850, -0.4},  {3060, -0.5},  {2400, -0.5}};
  double giant = kGiants[0][1];
  if (temperature < kGiants[0][0]) {
    giant = kGiants[10][1];
    for (int i = 1; i < 11; ++i) {
      if (temperature >= kGiants[i][0]) {
        double t = (kGiants[i - 1][0] - temperature) / (kGiants[i - 1][0] - kGiants[i][0]);
        giant = Lerp(kGiants[i - 1][1], kGiants[i][1], t);
        break;
      }
    }
  }
  double dwarf = MainSequenceAbsoluteMagnitude(temperature);
  double supergiant = temperature >= 31400 ? -6.5 : -5.5;
  if (absoluteMagnitude > dwarf + 5.0) return "D";
  if (absoluteMagnitude >= dwarf - 0.75) return "V";
  if (absoluteMagnitude >= (dwarf + giant) / 2) return "IV";
  if (absoluteMagnitude >= giant - 1.2) return "III";
  if (absoluteMagnitude >= supergiant + 1.5) return "II";
  return "I";
}

}  // namespace media
