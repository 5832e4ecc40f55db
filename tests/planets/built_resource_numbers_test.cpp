// The resource plan lets some formula-built numbers meet on the understanding that the
// catalogue keeps them apart. Against the built planet and moon catalogues (skipped while the
// media build has not written them): every system's own objects get numbers of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "support/required.h"
#include "support/temp_workdir.h"

#include "../catalogue/built_star_packs.h"

namespace {

bool Stellar(int kind) { return kind >= kStellarBodyKind; }

class BuiltResourceNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::StartOnBuiltStarPacks() && testing_support::LinkBuiltPacks(), "no built planet packs");
    LoadStartupData();
    InitOrbitalElements();
    LoadPlanets();
  }
  template <class Visit>
  void ForEachSystem(Visit visit) {
    for (int s = 0; s < kStarCount; ++s) {
      int first = StarCatalog.firstPlanet[s], count = StarCatalog.planetCount[s];
      if (count > 0 && first >= 0 && first + count <= kPlanetRows) visit(s, first, count);
    }
  }
  testing_support::TempWorkdir dir_;
};

// A system gets at most five stellar bodies, within ten rows, none in rows 1 to 4: their
// effects, heat haze and particle sets keep to their own numbers then.
TEST_F(BuiltResourceNumbers, StellarBodiesStayWithinThePlansBounds) {
  for (int r = 1; r <= 4; ++r) EXPECT_FALSE(Stellar(PlanetCatalog.kind[r])) << "row " << r;
  // A further member's flare set (55041 ..) meets the flare numbers of rows 279 to 327: no
  // member of a multiple system of catalogue stars has a stellar body there.
  for (int r = 279; r <= 327; ++r) {
    int host = PlanetHostStar[r];
    if (Stellar(PlanetCatalog.kind[r]) && host >= 0 && host < kStarCount) {
      EXPECT_LE(StarCatalog.multipleCode[host], 0) << "row " << r << " of star " << host;
    }
  }
  int systemsWithBodies = 0;
  ForEachSystem([&](int s, int first, int count) {
    int stellar = 0, lowest = -1, highest = -1;
    for (int r = first; r < first + count; ++r) {
      if (Stellar(PlanetCatalog.kind[r]) && PlanetCatalog.kind[r] != kSystemStarKind) {
        ++stellar;
        if (lowest < 0) lowest = r;
        highest = r;
        EXPECT_LE(PlanetStellarBodyOrdinal[r], PlanCompanions) << "row " << r;
      }
      for (int m = PlanetCatalog.firstMoon[r]; m >= 0 && m < PlanetCatalog.firstMoon[r] + PlanetCatalog.moonCount[r] && m < kMoonRows; ++m)
        if (Stellar(MoonCatalog.kind[m]) && MoonCatalog.kind[m] != kSystemStarKind) {
          ++stellar;
          EXPECT_LE(MoonStellarBodyOrdinal[m], PlanCompanions) << "moon row " << m;
        }
    }
    for (int r = first; r < first + count; ++r)
      for (int m = PlanetCatalog.firstMoon[r]; m >= 0 && m < PlanetCatalog.firstMoon[r] + PlanetCatalog.moonCount[r] && m < kMoonRows; ++m)
        if (MoonCatalog.closeKind[m] > 0) {
          // Body particles 100000 + 7 (s + r) + i stay below the halo pool and the star shells.
          EXPECT_LE(s + r, 8548) << "star " << s << " row " << r;
        }
    systemsWithBodies += stellar > 0;
    EXPECT_LE(stellar, PlanCompanions) << "star " << s;
    if (lowest >= 0) {
      EXPECT_LT(highest - lowest, 10) << "star " << s;
    }
  });
  EXPECT_GT(systemsWithBodies, 0);
}

// Within one shown system (and beside the Sun's objects, which stay), no two of its objects
// take one number: bodies, shells, rings, halos, flashes, moons and their parts, flare sets.
TEST_F(BuiltResourceNumbers, EverySystemsObjectsHaveNumbersOfTheirOwn) {
  std::map<int, std::string> sun;
  auto add = [](std::map<int, std::string>& taken, int number, const std::string& what) {
    auto [it, fresh] = taken.emplace(number, what);
    EXPECT_TRUE(fresh) << what << " takes " << number << ", already " << it->second;
  };
  auto addSystem = [&](std::map<int, std::string>& taken, int s, int first, int count) {
    for (int r = first; r < first + count; ++r) {
      const std::string row = "star " + std::to_string(s) + " row " + std::to_string(r);
      const int kind = PlanetCatalog.kind[r];
      if (s == 0) continue;  // the Sun's own numbers are its fixed ones, added below
      add(taken, BodyObjects.Number(s + r), row + " body");
      if (kind != 3 && kind != 4 && kind != kBeltKind) add(taken, CloudShellObjects.Number(s + r), row + " shell");
      if (PlanetCatalog.ringType[r] > 0) add(taken, RingObjects.Number(s + r), row + " ring");
      if (PlanetCatalog.haloClass[r] > 0) add(taken, HaloBodyObjects.Number(s + r), row + " halo");
      if (kind != 3 && kind != 4 && kind != kBeltKind) add(taken, FlashObjects.Number(s + r), row + " flash");
      if (Stellar(kind) && kind != kSystemStarKind) {
        for (int i = 0; i < 15; ++i) add(taken, FlareElementObject(r, i), row + " flare element");
        add(taken, MarkerGlowObject(r), row + " marker glow");
      }
      for (int m = PlanetCatalog.firstMoon[r]; m >= 0 && m < PlanetCatalog.firstMoon[r] + PlanetCatalog.moonCount[r] && m < kMoonRows; ++m) {
        const std::string moon = row + " moon " + std::to_string(m);
        if (MoonCatalog.kind[m] != 3 && MoonCatalog.kind[m] != 4) add(taken, MoonShellObjects.Number(m), moon + " shell");
        // A storm's flash picture, on the moons of planet kind that have a shell.
        if (MoonCatalog.kind[m] < 49 && MoonCatalog.kind[m] != 3 && MoonCatalog.kind[m] != 4)
          add(taken, MoonFlashObjects.Number(m), moon + " flash");
        if (MoonCatalog.ringType[m] > 0) add(taken, MoonRingObjects.Number(m), moon + " ring");
        if (MoonCatalog.mapNumber[m] > 0) add(taken, MoonHaloObjects.Number(m), moon + " halo");
        // A moon-table stellar body's corona and flare set.
        if (Stellar(MoonCatalog.kind[m]) && MoonCatalog.kind[m] != kSystemStarKind) {
          add(taken, MoonOrdinalHaloObject(s, r, m - PlanetCatalog.firstMoon[r] + 1), moon + " corona");
          for (int i = 0; i < 15; ++i) add(taken, MoonFlareElementObject(m, i), moon + " flare element");
          add(taken, MoonMarkerGlowObject(m), moon + " marker glow");
        }
      }
    }
  };
  // The Sun's fixed numbers (its bodies, shells, rings, halos and their moons' halos).
  for (int r = PlanSolarFirstRow; r < PlanSolarFirstRow + PlanSolarRows; ++r) {
    add(sun, BodyObjects.Number(r), "Sun row " + std::to_string(r) + " body");
    add(sun, SolarHaloObjects.Number(r), "Sun row " + std::to_string(r) + " halo");
  }
  for (int r : {122, 123, 124, 148}) add(sun, AtmosphereShellObjects.Number(r), "Sun shell " + std::to_string(r));
  for (int r : {126, 127}) add(sun, SolarRingObjects.Number(r), "Sun ring " + std::to_string(r));
  add(sun, BodyObjects.Number(PlanSolarFirstRow + 33), "the comet's envelope");
  int systems = 0;
  ForEachSystem([&](int s, int first, int count) {
    if (s == 0) return;
    std::map<int, std::string> taken = sun;
    addSystem(taken, s, first, count);
    ++systems;
  });
  EXPECT_GT(systems, 50);
}

// The lights of one shown system: light 0, the system's own, the lightning lights of its
// cloud-covered planets and moons, its centres of mass's and its stellar bodies' lights are
// all apart.
TEST_F(BuiltResourceNumbers, EverySystemsLightsHaveNumbersOfTheirOwn) {
  int systems = 0;
  ForEachSystem([&](int s, int first, int count) {
    std::map<int, std::string> taken;
    auto add = [&](int number, const std::string& what) {
      auto [it, fresh] = taken.emplace(number, what);
      EXPECT_TRUE(fresh) << what << " takes light " << number << ", already " << it->second;
    };
    add(DefaultLight, "light 0");
    add(SystemLights.Number(s), "star " + std::to_string(s) + " light");
    for (int r = first; r < first + count; ++r) {
      const std::string row = "star " + std::to_string(s) + " row " + std::to_string(r);
      const int kind = PlanetCatalog.kind[r];
      if (kind == kCentreOfMassKind || (kind < 49 && kind != 3 && kind != 4 && kind != kBeltKind))
        add(BodyLights.Number(s + r), row + (kind == kCentreOfMassKind ? " marker" : " lightning"));
      if (kind == kStellarBodyKind) add(BodyLights.Number(s + r), row + " stellar body");
      for (int m = PlanetCatalog.firstMoon[r]; m >= 13 && m < PlanetCatalog.firstMoon[r] + PlanetCatalog.moonCount[r] && m < kMoonRows; ++m)
        if (MoonCatalog.kind[m] < 49 && MoonCatalog.kind[m] != 3 && MoonCatalog.kind[m] != 4)
          add(MoonLightningLights.Number(m), row + " moon " + std::to_string(m) + " lightning");
        else if (MoonCatalog.kind[m] == kStellarBodyKind)
          add(MoonBodyLights.Number(m), row + " moon " + std::to_string(m) + " stellar body");
    }
    ++systems;
  });
  EXPECT_GT(systems, 50);
}

// Every moon of another system that gets a sphere finds the packs its kind reads: the
// surface, the lava map of the volcanic kinds, the shell of all but kinds 3 and 4, and the
// halo of the moons the loader gives a map number; and no other halo pack is written.
TEST_F(BuiltResourceNumbers, EveryOtherSystemsMoonFindsItsMapPacks) {
  auto exists = [](int number) {
    char pack[40];
    std::snprintf(pack, sizeof pack, "dat0001\\dat%05d.orv", number);
    return (DataFileExists(pack) & 1) != 0;
  };
  int moons = 0;
  for (int m = 13; m < kMoonRows; ++m) {
    const int kind = MoonCatalog.kind[m], p = MoonCatalog.planetRow[m];
    if (p < 0 || p >= kPlanetRows || kind >= kStellarBodyKind) continue;
    if (!(m >= PlanetCatalog.firstMoon[p] && m < PlanetCatalog.firstMoon[p] + PlanetCatalog.moonCount[p])) continue;
    ++moons;
    EXPECT_TRUE(exists(8426 + m)) << "moon row " << m;
    EXPECT_EQ(exists(6926 + m), kind == 3 || kind == 7 || kind == 8 || kind == 14) << "moon row " << m;
    EXPECT_EQ(exists(9926 + m), kind != 3 && kind != 4) << "moon row " << m;
    EXPECT_EQ(exists(11426 + m), MoonCatalog.mapNumber[m] > 0) << "moon row " << m;
  }
  EXPECT_GT(moons, 0);
}

}  // namespace
