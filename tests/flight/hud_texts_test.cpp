// The head-up display's readouts in both languages and the gauges' fills, zero maxima and
// values that are not finite included.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/hud.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"

namespace {

// Each test compares whole strings, so the fixture fixes what the readouts depend on: the number
// separators and the language. It starts and ends in English, and a test that switches to Spanish
// does so with one call.
class HudTextsTest : public ::testing::Test {
 protected:
  // The separator hook goes in before ReadLocaleFormat, so the expected texts have a point for
  // decimals and a comma for thousands whatever the machine's locale.
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 640, 480, 32});
    plat::hooks::numberSeparators = [] { return plat::hooks::NumberSeparators{".", ","}; };
    StartupPhase = 0;
    ReadLocaleFormat();
    Language(0);
  }
  void TearDown() override {
    Language(0);
    plat::Shutdown();
  }
  // Setting the flag is not enough: the message texts are rebuilt for it too. 0 gives the English
  // units, 1 the Spanish ones.
  static void Language(int flag) {
    LanguageFlag = flag;
    BuildMessageTexts();
  }
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Speeds are in km/s, and each boundary value stays in the lower tier: 10 still reads as 10 x 3600
// = 36,000 km/h, half of light speed as km/s, and light speed itself as 100%. Above that it is a
// multiple: 600000 / 299792.458 = 2.0.
TEST_F(HudTextsTest, SpeedsTakeTheirUnitByTierInBothLanguages) {
  struct Case {
    double v;
    const char* label;  // the data label's
    const char* panel;  // the flight panel's
  };
  const Case english[] = {{10, "36,000.0 km/h", "36,000.000 km/h"},
                          {10.1, "10.1 km/s", "10.100 km/s"},
                          {149896.229, "149,896.2 km/s", "149,896.229 km/s"},
                          {200000, "66.7% light", "66.71% light"},
                          {299792.458, "100.0% light", "100.00% light"},
                          {600000, "2.0 light", "2.0 light"}};
  for (const Case& c : english) {
    EXPECT_EQ(ShipLabelSpeedText(c.v), c.label) << c.v;
    EXPECT_EQ(PanelSpeedText(c.v), c.panel) << c.v;
  }
  Language(1);
  EXPECT_EQ(ShipLabelSpeedText(200000), "66.7% luz");
  EXPECT_EQ(PanelSpeedText(600000), "2.0 luz");
  EXPECT_EQ(ShipLabelSpeedText(10), "36,000.0 km/h");
  EXPECT_EQ(ShipLabelSpeedText(kNaN), "");
  EXPECT_EQ(PanelSpeedText(kNaN), "");
}

// The distance is divided by the scale to give astronomical units, so 0.3 at scale 1 and 6 at
// scale 20 both read 0.3 x 149,597,870.691 = 44,879,361.21 km.
TEST_F(HudTextsTest, DistancesReadInKilometresAstronomicalUnitsAndLightYears) {
  struct Case {
    double d, scale;
    const char* english;
    const char* spanish;
  };
  const Case cases[] = {{0.3, 1, "44,879,361.21 km", "44,879,361.21 km"},
                        {0.3 * 20, 20, "44,879,361.21 km", "44,879,361.21 km"},
                        {1000, 1, "1,000.00 AU", "1,000.00 UA"},
                        {40000, 1, "0.63 ly", "0.63 a.l."},
                        {0, 1, "0.00 km", "0.00 km"}};
  for (const Case& c : cases) EXPECT_EQ(PanelDistanceText(c.d, c.scale), c.english) << c.d;
  Language(1);
  for (const Case& c : cases) EXPECT_EQ(PanelDistanceText(c.d, c.scale), c.spanish) << c.d;
  EXPECT_EQ(PanelDistanceText(kNaN, 1), "");
  EXPECT_EQ(PanelDistanceText(1, 0), "") << "no scale, no distance";
}

TEST_F(HudTextsTest, GravityTakesFewerDecimalsAsItGrowsAndItsConeScalesWithIt) {
  struct Case {
    double g;
    const char* text;
    float scale;
  };
  const Case cases[] = {{0, "< 0.00001 g", 40},       {0.000009, "< 0.00001 g", 40}, {0.00005, "0.00005 g", 40},
                        {0.0005, "0.0005 g", 40},     {0.005, "0.005 g", 40},        {0.2, "0.20 g", 40},
                        {0.5, "0.50 g", 100},         {1, "1.00 g", 200},            {1.2, "1.20 g", 200}};
  for (const Case& c : cases) {
    EXPECT_EQ(GravityText(c.g), c.text) << c.g;
    EXPECT_FLOAT_EQ(GravityConeScale(c.g), c.scale) << c.g;
  }
  EXPECT_EQ(GravityText(kNaN), "");
  EXPECT_FLOAT_EQ(GravityConeScale(kNaN), 40);
}

TEST_F(HudTextsTest, AGaugeFillIsHeldWithinItsFrameAndAZeroMaximumFillsNothing) {
  EXPECT_DOUBLE_EQ(GaugeFraction(5, 10), 0.5);
  EXPECT_DOUBLE_EQ(GaugeFraction(20, 10), 1);
  EXPECT_DOUBLE_EQ(GaugeFraction(-1, 10), 0);
  EXPECT_DOUBLE_EQ(GaugeFraction(0, 0), 0) << "a ship without retro engines at rest";
  EXPECT_DOUBLE_EQ(GaugeFraction(3, 0), 0);
  EXPECT_DOUBLE_EQ(GaugeFraction(kNaN, 1), 0);
  EXPECT_DOUBLE_EQ(GaugeFraction(1, std::numeric_limits<double>::infinity()), 0);
}

// The argument is in metres, and exactly 1000 already reads in kilometres.
TEST_F(HudTextsTest, TheObservingDistanceReadsInMetresThenKilometres) {
  EXPECT_EQ(ObservingDistanceText(999.94), "999.9 m");
  EXPECT_EQ(ObservingDistanceText(1000), "1.0 km");
  EXPECT_EQ(ObservingDistanceText(25300), "25.3 km");
  EXPECT_EQ(ObservingDistanceText(kNaN), "");
}

}  // namespace
