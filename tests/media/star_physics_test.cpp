// Radius, colour and colour class derived from spectral type and luminosity, checked against
// stars whose values are measured.
#include <gtest/gtest.h>

#include <cmath>

#include "media/lib/star_physics.h"

namespace {

TEST(StarPhysics, SpectralTypesParse) {
  struct Case {
    const char* text;
    char letter;
    double subclass;
  };
  const Case cases[] = {{"K2", 'K', 2}, {"M5.5Ve", 'M', 5.5}, {"WC8", 'W', 8}, {"B?", 'B', -1},
                        {"A0Vp", 'A', 0}, {"", 0, -1}, {"?", 0, -1}};
  for (const Case& c : cases) {
    media::SpectralClass sc = media::ParseSpectralClass(c.text);
    EXPECT_EQ(sc.letter, c.letter) << c.text;
    EXPECT_DOUBLE_EQ(sc.subclass, c.subclass) << c.text;
  }
}

TEST(StarPhysics, TemperaturesFromTypeAndColour) {
  struct Case {
    const char* type;
    double temperature;
  };
  const Case cases[] = {{"G2", 5770}, {"K0", 5270}, {"B5", 15700}, {"A", 8100},  // no subclass: 5
                        {"M5.5", 2935}, {"WN7", 45000}, {"X1", 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(media::TemperatureFromSpectralClass(media::ParseSpectralClass(c.type)), c.temperature, 1) << c.type;
  EXPECT_NEAR(media::TemperatureFromBv(0.65), 5778, 15);  // the Sun's B-V
  EXPECT_NEAR(media::TemperatureFromBv(1.23), 4300, 60);  // Arcturus, measured 4286 K
  EXPECT_NEAR(media::BolometricCorrection(media::kSunTemperature), -0.08, 0.02);
}

TEST(StarPhysics, RadiiOfMeasuredStars) {
  // Absolute V magnitude, effective temperature, measured radius (solar radii), tolerance.
  struct Case {
    const char* star;
    double absoluteMagnitude, temperature, radius, tolerance;
  };
  const Case cases[] = {
      {"Sun", 4.83, 5772, 1.0, 0.03},
      {"Sirius A", 1.42, 9940, 1.71, 0.15},
      {"Arcturus", -0.30, 4286, 25.4, 3.0},
      {"Vega", 0.58, 9600, 2.5, 0.4},
      {"Betelgeuse", -5.85, 3600, 850, 250},
      {"Proxima Centauri", 15.53, 3042, 0.154, 0.05},
  };
  for (const Case& c : cases) {
    double l = media::LuminosityFromAbsoluteMagnitude(c.absoluteMagnitude, c.temperature);
    EXPECT_NEAR(media::RadiusFromLuminosity(l, c.temperature), c.radius, c.tolerance) << c.star;
  }
  EXPECT_NEAR(media::AbsoluteMagnitude(0.03, 25.04), 0.604, 0.001);  // Vega at 7.68 pc
}

TEST(StarPhysics, ColoursFollowTemperature) {
  media::Rgb sun = media::ColourFromTemperature(media::kSunTemperature);
  EXPECT_EQ(sun.r, 255);
  EXPECT_NEAR(sun.g, 243, 6);
  EXPECT_NEAR(sun.b, 234, 8);
  media::Rgb hot = media::ColourFromTemperature(30000);
  EXPECT_EQ(hot.b, 255);
  EXPECT_LT(hot.r, 200);
  media::Rgb cool = media::ColourFromTemperature(3000);
  EXPECT_EQ(cool.r, 255);
  EXPECT_LT(cool.b, 120);
  EXPECT_GT(cool.g, cool.b);
}

TEST(StarPhysics, ColourClassesByLetterThenTemperature) {
  struct Case {
    char letter;
    double temperature;
    int colourClass;
  };
  const Case cases[] = {{'G', 5800, 1}, {'O', 40000, 2}, {'A', 9000, 3}, {'F', 6500, 4}, {'B', 20000, 5},
                        {'K', 4500, 6}, {'M', 3300, 7}, {'W', 60000, 2}, {'C', 2800, 7}, {'S', 3100, 7},
                        {'D', 12000, 3}, {0, 20000, 5},  {0, 4000, 6},   {'G', 3000, 1}};  // the letter wins
  for (const Case& c : cases)
    EXPECT_EQ(media::ColourClass(c.letter, c.temperature), c.colourClass) << c.letter << " " << c.temperature;
}

TEST(StarPhysics, LuminosityClassesAndRotation) {
  EXPECT_EQ(media::LuminosityClass(4.83, 5772), "V");
  EXPECT_EQ(media::LuminosityClass(-0.30, 4286), "III");
  EXPECT_EQ(media::LuminosityClass(-7.0, 12100), "I");   // Rigel
  EXPECT_EQ(media::LuminosityClass(11.2, 25000), "D");   // Sirius B
  EXPECT_NEAR(media::RotationPeriodDays(1.0, 5772), 25.3, 0.1);
  EXPECT_NEAR(media::RotationPeriodDays(2.5, 9600), 0.84, 0.01);
}

}  // namespace
