// Another star's planetary system on the engine's scene model (null renderer): a synthetic star
// 45 on the +x axis with two planets (rows 60 and 61) and a moon of the first (row 40), map
// packs of its own in the case's working folder, the masters the row builder instances, and
// the objects a case built deleted again after it.
#pragma once
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/lights.h"
#include "stars/state.h"
#include "support/pack_bytes.h"
#include "support/temp_workdir.h"

namespace testing_support {

// A 2 x 2 opaque picture of one colour, as PNG bytes.
inline std::string SolidPng(uint32_t rgb) {
  uint8_t px[16];
  for (int i = 0; i < 4; ++i) {
    px[4 * i] = uint8_t(rgb >> 16), px[4 * i + 1] = uint8_t(rgb >> 8), px[4 * i + 2] = uint8_t(rgb), px[4 * i + 3] = 255;
  }
  std::string out;
  stbi_write_png_to_func([](void* c, void* d, int n) { static_cast<std::string*>(c)->append(static_cast<char*>(d), n); },
                         &out, 2, 2, 4, px, 8);
  return out;
}

class OtherSystemFixture : public ::testing::Test {
 protected:
  static constexpr int kStar = 45, kInner = 60, kOuter = 61, kMoon = 40;
  static constexpr double F = double(11.2089099884f), G = double(109.122718811f), U = 2;

  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    CreateEngineRegisters();
    StartupPhase = 0;
    NightLightsOn = AtmosphereShaderOn = RingShaderOn = 0;
    CameraMode = 0;
    TravelActive = 0;
    ArrivedTarget = -1;
    SelectedObject = {};
    SelectedObject.kind = kTargetStar;
    DataLabelMode = 0;
    OrbitLinesMode = 0;
    CameraNearRange = 1;
    NearestObject = {};
    NearestObject.distanceSq = 1e30;
    for (int master : {int(SphereMasterObject), int(VenusShellMasterObject)}) eng::MakeObjectSphere(master, 100, 8, 8);
    for (int master : {int(CoronaLayerMaster), int(SaturnRingMasterObject), int(UranusRingMasterObject),
                       FlareElementObject(0, 0)})
      eng::MakeObjectPlain(master, 100, 100);
    SphereUnitScale = U;
    EnteredSystemStar = ItemCursor = kStar;
    SceneScale = 1000;
    BodyScale = BodyScaleAt(SceneScale);
    SystemScale[kStar] = 1000;
    DayNumber = 0;
    StarCatalog.x[kStar] = 5000, StarCatalog.y[kStar] = 0, StarCatalog.z[kStar] = 0;
    StarCatalog.radius[kStar] = 1;
    StarCatalog.oblateness[kStar] = 100;
    StarCatalog.colourR[kStar] = 250, StarCatalog.colourG[kStar] = 200, StarCatalog.colourB[kStar] = 150;
    StarCatalog.firstPlanet[kStar] = kInner;
    StarCatalog.planetCount[kStar] = 2;
    OrdinaryBodyCount[kStar] = 3;
    eng::MakeObjectSphere(StarObjects.Number(kStar), 100, 8, 8);
    // The star's system frame as the catalogue loader derives it for a star on the +x axis.
    const float toSun[3] = {-1, 0, 0}, horizontal[3] = {0, 0, -1}, axis[3] = {0, 1, 0};
    for (int k = 0; k < 3; ++k)
      SystemFrameForward[kStar][k] = toSun[k], SystemFrameRight[kStar][k] = horizontal[k],
      SystemFrameUp[kStar][k] = axis[k];
    StarDirection[kStar][0] = 1, StarDirection[kStar][1] = StarDirection[kStar][2] = 0;
    std::memset(MapPackFailed, 0, sizeof MapPackFailed);
    for (int r : {kInner, kOuter, 62, 63}) {
      PlanetWhiteDwarfBody[r] = 0;
      PlanetCatalog.ringType[r] = 0;
      BodyShownEnlarged[r] = DetailedBody[r] = 0;
    }
    Body(kInner, 5, 1.0f, 1, 365);
    Body(kOuter, 5, 0.5f, 2, 1000);
    PlanetCatalog.firstMoon[kInner] = kMoon;
    PlanetCatalog.moonCount[kInner] = 1;
    MoonColumns& m = MoonCatalog;
    m.kind[kMoon] = 15;
    m.radius[kMoon] = 0.05f;
    m.orbitRadius[kMoon] = 0.01f;
    m.period[kMoon] = 10;
    m.polarScale[kMoon] = 97;
    m.scalePercent[kMoon] = 100;
    m.planetRow[kMoon] = kInner;
    MoonOrbitPeriapsis[kMoon] = 1e12f;
    for (int r : {kInner, kOuter}) {
      Pack(937 + r, SolidPng(0x2040C0 + 0x100000 * (r - kInner)));
      Pack(2057 + r, SolidPng(0xFFFFFF));
      Pack(3177 + r, SolidPng(0x808080));
    }
  }
  void TearDown() override {
    // The scene model outlives plat::Shutdown: what a case built goes, so the next builds anew.
    for (int r : {kInner, kOuter, 62, 63}) {
      for (int n : {BodyOf(r), CloudShellObjects.Number(kStar + r), RingObjects.Number(kStar + r),
                    HaloBodyObjects.Number(kStar + r), FarBodyObject(r, 0), FarBodyObject(r, 1)}) {
        eng::DeleteObject(n);
        eng::DeleteImage(n);
      }
    }
    eng::DeleteLight(kStar + 1);
    plat::Shutdown();
  }

  static void Body(int r, int kind, float radius, float orbitAu, float period) {
    PlanetColumns& p = PlanetCatalog;
    p.kind[r] = kind;
    p.radius[r] = radius;
    p.radiusRoot[r] = std::sqrt(radius);
    p.polarScale[r] = 97;
    p.atmosphereRadius[r] = radius * 1.02f;
    p.orbitRadius[r] = orbitAu;
    p.period[r] = period;
    p.haloClass[r] = 4;
    p.mass[r] = 2;
    BodyShownSizePercent[r] = 100;
  }
  // dat0001/dat<number>.orv holding a placeholder and the member.
  void Pack(int number, const std::string& member) const {
    char name[32];
    std::snprintf(name, sizeof name, "dat0001/dat%05d.orv", number);
    dir_.Write(name, testing_support::PackOf({"", member}));
  }
  static plat::ObjectState& Obj(int n) { return *plat::Object(n); }
  static int BodyOf(int r) { return BodyObjects.Number(kStar + r); }
  static uint32_t StageColour(int object, int stage) {
    const plat::TextureStage& t = Obj(object).limbs[0].stages[size_t(stage)];
    return t.image ? t.image->pixels[0] & 0xFFFFFF : 0;
  }

  testing_support::TempWorkdir dir_;
};

}  // namespace testing_support
