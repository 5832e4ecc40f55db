// The panels of the Solar System's bodies on the built planet and moon catalogues (skipped
// while the media build has not written them): the Earth, Jupiter, the comet, the belt, the
// Moon and three small moons, with and without the scientific data, with their own lines and
// rotation periods, and what is left out while another star's system is entered.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/os/hooks.h"
#include "stars/state.h"
#include "support/temp_workdir.h"

#include "../catalogue/built_star_packs.h"
#include "support/required.h"

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

constexpr int kEarth = 123, kJupiter = 125, kComet = 130, kBelt = 131;
constexpr int kMoon = 0, kPhobos = 1, kDeimos = 2, kMimas = 7;
// Scene units per AU inside the Sun's system.
constexpr double kScale = 4000;

class BuiltBodyPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::StartOnBuiltStarPacks() && testing_support::LinkBuiltPacks(),
                      "no built planet packs");
    AsteroidsOn = 1;  // the belt shown
    LoadStartupData();
    InitOrbitalElements();
    LoadPlanets();
    StartupPhase = 0;
    // "1,234.5", whatever the machine's locale.
    plat::hooks::numberSeparators = [] { return plat::hooks::NumberSeparators{".", ","}; };
    ReadLocaleFormat();
    DataLabelMode = 2;
    LabelAlpha = 254;
    EnteredSystemStar = 0;
    SceneScale = kScale;
    ViewWidth = 1024, ViewHeight = 768;
    // The Earth 1.0167 AU from the Sun, Jupiter straight ahead of it along the z axis, the
    // camera 0.3 AU from each body.
    StarDistanceOfBody[kEarth] = 1.0167 * kScale;
    PlanetPosX[kEarth] = kScale;
    PlanetPosX[kJupiter] = kScale, PlanetPosZ[kJupiter] = 4.5 * kScale;
    for (int r = 121; r <= 131; ++r) PlanetDistanceSq[r] = std::pow(0.3 * kScale, 2);
    for (int m = 0; m < 13; ++m) MoonDistanceSq[m] = std::pow(0.3 * kScale, 2);
    StarDistanceSq[0] = std::pow(5 * kScale, 2);
  }
  void TearDown() override { plat::Shutdown(); }

  static Lines Read(void (*draw)(int, int, int, int, int), int row) {
    ItemCursor = row;
    ProjectedX = 500, ProjectedY = 300;
    draw(255, 0, 0, 1, 14);
    Lines lines;
    for (int i = 0; i < PanelLineCount; ++i) lines.emplace_back(PanelLabels[i], PanelValues[i]);
    return lines;
  }
  static Lines Planet(int row) { return Read(DrawPlanetInfoPanel, row); }
  static Lines Moon(int row) { return Read(DrawMoonInfoPanel, row); }
  static std::string Value(const Lines& lines, const std::string& label) {
    for (const auto& [l, v] : lines)
      if (l == label) return v;
    return "(no line)";
  }

  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(BuiltBodyPanelsTest, TheEarthAndJupiter) {
  EXPECT_EQ(Planet(kEarth), (Lines{{"Name: ", "Earth"},
                                   {"Planet: ", "Oceanic terrestrial"},
                                   {"Radius: ", "6,378 km"},
                                   {"Orbital Radius: ", "149,597,871 km (1.0 AU)"},
                                   {"Observing Distance: ", "44,879,361.2 km"},
                                   {"Orbital Period: ", "1.0 years"}}));
  ScientificDataShown = 1;
  RaDecShown = 1;
  EXPECT_EQ(Planet(kEarth), (Lines{{"Name: ", "Earth"},
                                   {"Planet: ", "Oceanic terrestrial"},
                                   {"Radius: ", "6,378 km"},
                                   {"Orbital Radius: ", "152,096,155.13 km"},
                                   {"Observing Distance: ", "44,879,361.21 km"},
                                   {"Orbital Period: ", "365.26 days"},
                                   {"Rotation Period: ", "23.93 hours"},
                                   {"Orbit Eccentricity: ", "0.017"}}))
      << "never coordinates: they are seen from the Earth";
  const Lines jupiter = Planet(kJupiter);
  ASSERT_GE(jupiter.size(), 4u);
  const size_t n = jupiter.size();
  EXPECT_EQ(jupiter[n - 4], (std::pair<std::string, std::string>{"Rotation Period: ", "9.92 hours"}));
  EXPECT_EQ(jupiter[n - 3].first, "Orbit Eccentricity: ");
  EXPECT_EQ(jupiter[n - 3].second, "0.048");
  EXPECT_EQ(jupiter[n - 2], (std::pair<std::string, std::string>{"Right Ascension: ", " 6h  0m  0.0s"}));
  EXPECT_EQ(jupiter[n - 1], (std::pair<std::string, std::string>{"Declination: ", "23\xBA 26' 21.4''"}));
}

TEST_F(BuiltBodyPanelsTest, TheCometAndTheBelt) {
  const Lines comet = Planet(kComet);
  ASSERT_GE(comet.size(), 3u);
  EXPECT_EQ(comet[1], (std::pair<std::string, std::string>{"Minor body: ", "Comet"}));
  EXPECT_EQ(comet[2], (std::pair<std::string, std::string>{"Diameter: ", "15 km"}));
  EXPECT_EQ(Value(comet, "Orbital Radius: "), "17.9 AU");
  const Lines belt{{"Name: ", "Asteroid belt"},
                   {"Minor body: ", "Asteroid"},
                   {"Orbital Radius: ", "2.50 AU"},
                   {"Observing Distance: ", "44,879,361.2 km"}};
  EXPECT_EQ(Planet(kBelt), belt);
  ScientificDataShown = 1;
  RaDecShown = 1;
  EXPECT_EQ(Value(Planet(kComet), "Rotation Period: "), "(no line)");
  const Lines sciBelt = Planet(kBelt);
  EXPECT_EQ(sciBelt.size(), 4u) << "no period, no scientific lines, no coordinates";
}

TEST_F(BuiltBodyPanelsTest, TheMoonAndTheSmallMoons) {
  EXPECT_EQ(Moon(kMoon), (Lines{{"Name: ", "Moon"},
                                {"Moon: ", "Rocky"},
                                {"Radius: ", "1,737.4 km"},
                                {"Orbital Radius: ", "382,970.5 km"},
                                {"Observing Distance: ", "44,879,361.2 km"},
                                {"Orbital Period: ", "27.3 days"}}));
  ScientificDataShown = 1;
  EXPECT_EQ(Value(Moon(kMoon), "Rotation Period: "), "27.32 days");
  EXPECT_EQ(Value(Moon(kPhobos), "Rotation Period: "), "7.65 hours");
  EXPECT_EQ(Value(Moon(kMimas), "Rotation Period: "), "22.62 hours");
  EXPECT_EQ(Value(Moon(kDeimos), "Rotation Period: "), "1.26 days");
  RaDecShown = 1;
  EXPECT_NE(Value(Moon(kMoon), "Right Ascension: "), "(no line)");

  // Seen from another star's system: no rotation, no coordinates, the Sun's distance.
  EnteredSystemStar = 7;
  StarDistanceSq[0] = std::pow(4.2 * 63240 * kScale, 2);
  const Lines far = Moon(kMoon);
  EXPECT_EQ(Value(far, "Rotation Period: "), "(no line)");
  EXPECT_EQ(Value(far, "Right Ascension: "), "(no line)");
  EXPECT_EQ(Value(far, "Observing Distance: "), "4.200 ly");
  EXPECT_EQ(Value(far, "Orbital Radius: "), "382,970.54 km") << "the catalogue's";
}
