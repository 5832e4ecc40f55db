// The Sun's system as the body routines read it, set up by hand: the rows and moons of the
// Sun's bodies with their kinds, body numbers, effect switches, the sphere master 20001, and
// fixture packs written into the test's working folder.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "media/lib/body_effects.h"
#include "media/lib/pictures.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "stars/state.h"
#include "support/pack_bytes.h"
#include "support/temp_workdir.h"

namespace body_fixture {

// ---- Pictures and packs ----

inline media::Picture Flat(int width, int height, int r, int g, int b, int a = 255) {
  media::Picture p;
  p.width = width;
  p.height = height;
  for (int i = 0; i < width * height; ++i) p.rgba.insert(p.rgba.end(), {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)});
  return p;
}
inline std::string Png(const media::Picture& p) { return media::PngBytes(p); }

inline void WritePack(int number, const std::vector<std::string>& members) {
  std::filesystem::create_directories("dat0001");
  char name[40];
  std::snprintf(name, sizeof name, "dat0001/dat%d.orv", number);
  std::ofstream(name, std::ios::binary) << testing_support::PackOf(members);
}
// A map pack ([placeholder, map]) whose 4 x 2 map has the pack number as its colour.
inline void WriteIdentifiedPack(int number) {
  WritePack(number, {"", Png(Flat(4, 2, 0, (number >> 8) & 255, number & 255))});
}
// The pack an image was loaded from, read back from its colour (-1 when it does not exist).
inline int PackOfImage(int image) {
  if (!eng::ImageExists(image)) return -1;
  uint32_t c = eng::ImagePixel(image, 0, 0);
  return int(c & 0xFFFF);
}
// An image of that number made from a small flat picture.
inline void LoadFixtureImage(int image, int r = 90, int g = 90, int b = 90) {
  std::string png = Png(Flat(4, 2, r, g, b));
  eng::LoadImageFromMemory(reinterpret_cast<const uint8_t*>(png.data()), png.size(), image, 1, 0);
}
inline void WriteEffectPacks() {
  WritePack(13021, {"", media::ReliefEffectText()});
  WritePack(60027, {"", media::NightLightsReliefEffectText()});
}

// ---- The Sun's rows ----

inline constexpr int kMercury = 121, kEarth = 123, kMars = 124, kJupiter = 125, kPluto = 129;
inline constexpr int kMoon = 0, kIo = 3, kEuropa = 4, kMimas = 7, kTitan = 8;

// Body number of a row (the Sun's bodies 0 to 10, its moons 11 to 23).
inline int PlanetNumber(int row) { return row - 121; }
inline int MoonNumber(int moonRow) { return 11 + moonRow; }

inline void SetUpSunsRows() {
  EnteredSystemStar = 0;
  StarCatalog.firstPlanet[0] = 121;
  StarCatalog.planetCount[0] = 11;
  const int kinds[11] = {15, 16, 17, 18, 22, 22, 22, 22, 19, 20, 9};
  const int moonCounts[11] = {0, 0, 1, 2, 4, 2, 2, 1, 1, 0, 0};
  int moon = 0;
  for (int i = 0; i < 11; ++i) {
    int r = 121 + i;
    PlanetCatalog.kind[r] = kinds[i];
    PlanetCatalog.firstMoon[r] = moon;
    PlanetCatalog.moonCount[r] = moonCounts[i];
    PlanetCatalog.radius[r] = 0.0892f * (i + 1);
    PlanetCatalog.polarScale[r] = 100;
    PlanetCatalog.atmosphereRadius[r] = 1.001254284f;
    PlanetCatalog.hasAtmosphere[r] = r >= 122 && r <= 128;
    PlanetCatalog.hasRelief[r] = r == 121 || r == 129;
    PlanetStellarBodyOrdinal[r] = PlanetNumber(r);
    PlanetHostStar[r] = 0;
    BodyObjectRadius[r] = 2;
    AtmosphereShellRadius[r] = 2.01f;
    for (int k = 0; k < moonCounts[i]; ++k, ++moon) MoonCatalog.planetRow[moon] = r;
  }
  for (int m = 0; m < 13; ++m) {
    MoonCatalog.kind[m] = 23;
    MoonCatalog.radius[m] = 0.27f;
    MoonCatalog.polarScale[m] = 100;
    MoonCatalog.scalePercent[m] = 100;
    MoonCatalog.hasAtmosphere[m] = m == 8;
    MoonCatalog.hasRelief[m] = m == 0 || (m >= 3 && m <= 7) || m >= 9;
    MoonCatalog.irregularShape[m] = m == 1 || m == 2;
    MoonStellarBodyOrdinal[m] = MoonNumber(m);
    MoonObjectRadius[m] = 0.5f;
  }
  MoonAtmosphereObject = AtmosphereShellObjects.Number(148);
  MoonShellRadius[8] = 0.6f;
  BodyMeshFactor = 2;
  SphereUnitScale = 2;
  BodyScale = 0.5;
  TextureFlag = 1;
  MemoryReadings[0] = MemoryReadings[1] = 4096;  // MiB: full-size images
}

// The null renderer, the sphere master and the Sun's rows; settings all off.
class SolarBodies : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::SetSyncRate(0);
    Common();
  }
  void TearDown() override { plat::Shutdown(); }
  void Common() {
    StartupPhase = 0;
    AtmosphereShaderOn = ReliefShaderOn = NightLightsOn = 0;
    MaxLodOn = DynamicLodOn = 0;
    TextureQualityLow = 0;
    TextureQualityMedium = 1;
    SetUpSunsRows();
    eng::MakeObjectSphere(SphereMasterObject, 100, 16, 16);
    eng::HideObject(SphereMasterObject);
    WriteEffectPacks();
  }
  static const plat::ObjectState* Obj(int n) { return plat::Object(n); }
  static int Stage(int object, int stage) {
    const plat::ObjectState* o = plat::Object(object);
    return o && !o->limbs.empty() ? o->limbs[0].stages[size_t(stage)].imageNumber : -1;
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace body_fixture
