// Physical values of a star derived from what the catalogues give (spectral type, B-V colour,
// apparent magnitude, distance): effective temperature, luminosity, radius, display colour,
// colour class and rotation period. Each formula is stated beside its function.
#pragma once
#include <string>

namespace media {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

constexpr double kSunTemperature = 5772.0;         // K (IAU nominal)
constexpr double kSunBolometricMagnitude = 4.74;   // IAU 2015 zero point
constexpr double kLightYearsPerParsec = 3.26156;

// Spectral letter and subclass digit of a type text such as "K2", "B8Ia", "M5.5Ve", "WC8":
// letter 0 when the text starts with no class letter; subclass -1 when no digit follows.
struct SpectralClass {
  char letter = 0;
  double subclass = -1;
};
SpectralClass ParseSpectralClass(const std::string& text);

// Effective temperature of a dwarf of the class, interpolated in a table of the main sequence
// (O3 to M9, subclass 5 when none is given); 0 for a letter the table does not know.
double TemperatureFromSpectralClass(const SpectralClass& sc);

// Ballesteros (2012): T = 4600 K (1 / (0.92 (B-V) + 1.7) + 1 / (0.92 (B-V) + 0.62)).
double TemperatureFromBv(double bv);

// Bolometric correction of Flower (1996) in the coefficients of Torres (2010), by log10 T.
double BolometricCorrection(double temperature);

// L / Lsun = 10^(-0.4 (M_V + BC(T) - 4.74)).
double LuminosityFromAbsoluteMagnitude(double absoluteMagnitude, double temperature);

// Stefan-Boltzmann: R / Rsun = sqrt(L / Lsun) (5772 K / T)^2.
double RadiusFromLuminosity(double luminosity, double temperature);

// M_V = V + 5 - 5 log10(d / 3.26156 ly).
double AbsoluteMagnitude(double visualMagnitude, double distanceLy);

// Colour of a black body of the temperature as seen on an sRGB screen: the Planck spectrum
// weighted by the CIE 1931 2-degree observer (analytic fit of Wyman, Sloan and Shirley 2013),
// turned into linear sRGB, scaled so that the strongest channel is 1, then gamma-encoded.
Rgb ColourFromTemperature(double temperature);

// The simulator's colour classes: 1 G, 2 O, 3 A, 4 F, 5 B, 6 K, 7 M. The spectral letter
// decides (W as O, carbon and S stars as M, white dwarfs as A); a star without a known letter
// is classed by temperature with the letters' temperature bounds.
int ColourClass(char letter, double temperature);

// The letter a star without a usable spectral type gets from its temperature.
char LetterFromTemperature(double temperature);

// Rotation period in days, P = 2 pi R / v: cool stars (T <= 6000 K) spin down to v = 2 km/s
// (the Sun's equatorial speed), hot stars (T >= 7000 K) keep v = 150 km/s, and v runs linearly
// in T between the two. 50.6 = 2 pi x 696000 km / 86400 s.
double RotationPeriodDays(double radius, double temperature);

// Luminosity class from where the absolute magnitude lies among the dwarf, giant and
// supergiant sequences at the temperature: "V" within 0.75 mag of the dwarfs, "IV" up to halfway
// to the giants, "III" to 1.2 mag above them, "II" to 1.5 mag below the supergiants, then "I";
// "D" for a star more than 5 mag below the dwarfs (a white dwarf).
std::string LuminosityClass(double absoluteMagnitude, double temperature);

// Absolute visual magnitude of a dwarf of the temperature (same main-sequence table).
double MainSequenceAbsoluteMagnitude(double temperature);

}  // namespace media
