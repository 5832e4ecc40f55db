// The Sun's system as LoadPlanets and LoadSolarSystem leave it: rest orientations from the
// poles, and on the built run folder's packs (skipped while the media build has not written
// them) the object table at both object qualities, the belt, the halos and the boot tags.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame.h"
#include "platform/engine/objects.h"
#include "stars/state.h"
#include "support/temp_workdir.h"
#include "support/required.h"
#include "support/run_packs.h"

namespace {

namespace fs = std::filesystem;

void SetRecord(int record, const char* token) { std::snprintf(SettingsRecords[record], 6, "%s\n", token); }

TEST(SolarOrientationTest, PolesBecomeRestAnglesInTheEclipticFrame) {
  plat::Init({plat::Renderer::Null});
  CreateEngineRegisters();
  StartupPhase = 0;
  ComputeSolarOrientation();
  // The Earth's pole (alpha 0, delta 90) tilts by the obliquity.
  EXPECT_NEAR(BodyPole[123][0], 0, 1e-12);
  EXPECT_NEAR(BodyPole[123][1], 0.9174820004, 1e-9);
  EXPECT_NEAR(BodyPole[123][2], 0.3977772983, 1e-9);
  EXPECT_NEAR(BodyTiltAngles[123][0], 90, 1e-3);
  EXPECT_NEAR(BodyTiltAngles[123][1], -66.5607, 1e-3);
  EXPECT_NEAR(BodyTiltAngles[123][2], -90, 1e-3);
  // The Sun's pole, 7.25 degrees from the scene's y axis.
  EXPECT_NEAR(BodyPole[0][0], 0.1223534935, 1e-9);
  EXPECT_NEAR(BodyPole[0][1], 0.9920011506, 1e-9);
  EXPECT_NEAR(BodyPole[0][2], -0.0310377163, 1e-9);
  EXPECT_NEAR(std::acos(BodyPole[0][1]) * 180 / std::numbers::pi, 7.25, 0.01);
  // Twins: Oberon and Titania in pole and node; Pluto and Charon, Neptune and Triton share
  // their node.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(MoonTiltAngles[10][k], MoonTiltAngles[9][k]);
    EXPECT_DOUBLE_EQ(MoonNode[12][k], BodyNode[129][k]);
    EXPECT_DOUBLE_EQ(MoonNode[11][k], BodyNode[128][k]);
  }
  EXPECT_NE(MoonPole[11][1], BodyPole[128][1]);
  // The rest angles turn the body's y axis onto its pole and its x axis onto its node.
  for (int r : {121, 125, 127, 129}) {
    SCOPED_TRACE(r);
    eng::MakeObjectSphere(3000, 2, 8, 8);
    eng::SetObjectRotationXyz(3000);
    eng::RotateObject(3000, BodyTiltAngles[r][0], BodyTiltAngles[r][1], BodyTiltAngles[r][2]);
    const plat::Mat4& m = plat::Object(3000)->rotation;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(m.m[1][k], BodyPole[r][k], 1e-5);
      EXPECT_NEAR(m.m[0][k], BodyNode[r][k], 1e-5);
    }
    eng::DeleteObject(3000);
  }
  // Start angles are the float32 of the decimal sums; the fixed shape tables.
  EXPECT_EQ(MoonCatalog.startAngle[1], 26.311f);
  EXPECT_EQ(MoonCatalog.startAngle[12], 218.689f);
  EXPECT_FLOAT_EQ(PlanetCatalog.polarScale[126], 90.20375655f);
  EXPECT_FLOAT_EQ(MoonCatalog.scalePercent[7], 94.88910318f);
  plat::Shutdown();
}

// ---- On the built packs ----

using testing_support::LinkRunPacks;

class SolarSystemLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(LinkRunPacks(), "no built Solar System packs");
    plat::Init({plat::Renderer::Null});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    StartupPhase = 1;
    LanguageFlag = 0;
    for (int r = 0; r < kSettingsRecordCount; ++r) SetRecord(r, DefaultSettingsRecords[r]);
    SetRecord(49, "LODD");  // no dynamic detail, no maximum detail
    SetRecord(50, "MLOD");
    AsteroidsOn = 1;
    AtmosphereShaderOn = 0;
    ReliefShaderOn = 0;
  }
  void TearDown() override { plat::Shutdown(); }

  void Load(const char* objects, const char* textures) {
    SetRecord(3, objects);
    SetRecord(2, textures);
    LoadStartupData();
    InitOrbitalElements();
    int64_t before = plat::SyncCalls();
    LoadPlanets();
    planetFrames_ = plat::SyncCalls() - before;
    LoadSolarSystem();
    solarFrames_ = plat::SyncCalls() - before - planetFrames_;
  }
  std::vector<std::string> Tags(const std::string& from) const {
    std::vector<std::string> tags;
    std::istringstream lines(dir_.Read("bootlog.txt"));
    bool started = false;
    for (std::string line; std::getline(lines, line);) {
      std::string tag = line.substr(0, 4);
      if (tag == from) started = true;
      if (started) tags.push_back(line.find("...Ok") != std::string::npos ? tag : line);
    }
    return tags;
  }
  static const plat::ObjectState* Obj(int n) { return plat::Object(n); }

  testing_support::TempWorkdir dir_;
  int64_t planetFrames_ = 0, solarFrames_ = 0;  // loading boxes shown
};

std::vector<int> SolarObjects() {
  std::vector<int> objects;
  for (int k = 1; k <= 9; ++k) objects.push_back(SolarPlanetObject[k]);
  for (int m = 0; m <= 12; ++m) objects.push_back(MoonObjects.Number(m));
  for (int o : {CometNucleusObject, CometEnvelopeObject, EarthAtmosphereObject, VenusAtmosphereObject,
                MarsAtmosphereObject, MoonAtmosphereObject, SaturnRingObject, UranusRingObject})
    objects.push_back(o);
  return objects;
}

TEST_F(SolarSystemLoad, MediumQualityBuildsTheObjectTableHidden) {
  Load("meob", "metx");
  for (int o : SolarObjects()) {
    SCOPED_TRACE(o);
    ASSERT_TRUE(eng::ObjectExists(o));
    EXPECT_FALSE(Obj(o)->shown);
  }
  // Planets, the comet and the shells are also excluded; moons and rings only hidden.
  for (int k = 1; k <= 9; ++k) EXPECT_FALSE(Obj(SolarPlanetObject[k])->included) << k;
  for (int o : {CometNucleusObject, EarthAtmosphereObject, VenusAtmosphereObject, MarsAtmosphereObject,
                MoonAtmosphereObject})
    EXPECT_FALSE(Obj(o)->included) << o;
  EXPECT_TRUE(Obj(MoonObjects.Number(0))->included);
  EXPECT_TRUE(Obj(SaturnRingObject)->included);
  // The belt too: left shown, it stood as a band across the sky of every other star.
  for (int n = AsteroidBeltObjects.first; n <= AsteroidBeltObjects.last; ++n) {
    ASSERT_TRUE(eng::ObjectExists(AsteroidObjectBase + n)) << n;
    EXPECT_FALSE(Obj(AsteroidObjectBase + n)->shown) << n;
    EXPECT_TRUE(Obj(AsteroidObjectBase + n)->included) << n;
  }
  // Titania, Oberon and Triton share Callisto's mesh; the Moon and Callisto the sphere's.
  const auto& callisto = Obj(MoonObjects.Number(6))->model;
  for (int m : {9, 10, 11}) EXPECT_EQ(Obj(MoonObjects.Number(m))->model, callisto) << m;
  EXPECT_EQ(Obj(MoonObjects.Number(0))->model, Obj(SphereMasterObject)->model);
  EXPECT_EQ(CoronaLayerCount, 5);
  EXPECT_EQ(LowObjectQuality, 0);
  EXPECT_EQ(MediumObjectQuality, 1);
  // Sizes: the Earth's radius is 100 x BodyScale of the Solar System per Earth radius.
  double solarBody = 0.100937;  // BodyScale at the Sun's system scale
  EXPECT_NEAR(BodyObjectRadius[123], 100 * solarBody, 0.05);
  EXPECT_NEAR(BodyObjectRadius[125] / BodyObjectRadius[123], 11.20891043, 0.01);
  EXPECT_GT(AtmosphereShellRadius[122], BodyObjectRadius[122]);
  EXPECT_GT(MoonShellRadius[8], 0);
  EXPECT_NEAR(BodyMeshFactor, 2, 1e-4);  // the Earth's object is a sphere of radius 50
  EXPECT_GT(CometMeshFactor, 0);
  EXPECT_EQ(MapDetailThreshold, 325);
  EXPECT_EQ(SceneScale, 1);
  EXPECT_EQ(BodyScale, kStartBodyScale);
  EXPECT_EQ(ForceRadiusScale[130], 1);
  // Deimos and Phobos are their own shapes, not spheres.
  EXPECT_NE(Obj(MoonObjects.Number(1))->model, Obj(SphereMasterObject)->model);
}

TEST_F(SolarSystemLoad, LowQualityTakesTheEarthFromAFinerSphere) {
  Load("loob", "lotx");
  EXPECT_EQ(CoronaLayerCount, 3);
  EXPECT_EQ(LowObjectQuality, 1);
  EXPECT_FALSE(eng::ObjectExists(AnalysisSphereObject));
  // The Earth and its shell: an engine sphere of 64 x 64; the other bodies the 32 x 32 master.
  int earth = SolarPlanetObject[3];
  EXPECT_EQ(Obj(earth)->model, Obj(EarthAtmosphereObject)->model);
  EXPECT_NE(Obj(earth)->model, Obj(SphereMasterObject)->model);
  eng::LockVertexDataForLimbMode(earth, 0, 1);
  int earthVertices = eng::GetVertexDataVertexCount();
  eng::UnlockVertexData();
  eng::LockVertexDataForLimbMode(SolarPlanetObject[5], 0, 1);
  int jupiterVertices = eng::GetVertexDataVertexCount();
  eng::UnlockVertexData();
  EXPECT_GT(earthVertices, 3 * jupiterVertices);
  for (int m : {9, 10, 11}) EXPECT_EQ(Obj(MoonObjects.Number(m))->model, Obj(SphereMasterObject)->model) << m;
  EXPECT_EQ(MapDetailThreshold, 162);
  for (int o : SolarObjects()) EXPECT_TRUE(eng::ObjectExists(o)) << o;
}

TEST_F(SolarSystemLoad, AnyOtherObjectQualityIsTakenAsLow) {
  Load("xxxx", "lotx");
  EXPECT_EQ(CoronaLayerCount, 3);
  for (int o : SolarObjects()) EXPECT_TRUE(eng::ObjectExists(o)) << o;
}

TEST_F(SolarSystemLoad, TheBeltComesOnlyWithTheAsteroids) {
  AsteroidsOn = 0;
  ItemCursor = 0;
  Load("meob", "metx");
  EXPECT_FALSE(eng::ObjectExists(AsteroidObjectBase + 25));
  EXPECT_EQ(BodyObjectRadius[131], 0);
  ItemCursor = 77;
  LoadAsteroids();
  EXPECT_EQ(ItemCursor, 77);  // the loader counts with its own counter
  for (int n = 25; n <= 144; ++n) {
    ASSERT_TRUE(eng::ObjectExists(AsteroidObjectBase + n)) << n;
    EXPECT_FALSE(Obj(AsteroidObjectBase + n)->shown) << "switched on outside the Sun's system: " << n;
  }
  // Group 1 runs from segment 24 down: segment 24 is turned by 0 degrees, segment 1 by 15.
  EXPECT_EQ(eng::ObjectAngleY(AsteroidObjectBase + 24 + 24), 0);
  EXPECT_FLOAT_EQ(eng::ObjectAngleY(AsteroidObjectBase + 24 + 1), 15);
  EXPECT_FLOAT_EQ(Obj(AsteroidObjectBase + 25)->sx, 500);
  // Group 4 has group 1's segments.
  auto first = [](int object) {
    eng::LockVertexDataForLimbMode(object, 0, 1);
    float x = eng::GetVertexDataPositionX(0);
    eng::UnlockVertexData();
    return x;
  };
  EXPECT_EQ(first(AsteroidObjectBase + 96 + 7), first(AsteroidObjectBase + 24 + 7));
  EXPECT_NE(first(AsteroidObjectBase + 48 + 7), first(AsteroidObjectBase + 24 + 7));
  float size = eng::ObjectSizeActual(AsteroidObjectBase + 25, 1);
  EXPECT_FLOAT_EQ(BeltSegmentSizeSq, size * size);
  EXPECT_EQ(BodyPole[131][1], 1);
}

TEST_F(SolarSystemLoad, HalosLoadOnceAndTheBootTagsRunInOrder) {
  SetRecord(47, "SHAA");
  AtmosphereShaderOn = 1;
  Load("meob", "metx");
  for (int image : {104840, 105160, 107396, 107766}) EXPECT_TRUE(eng::ImageExists(image)) << image;
  // A second call reads no pack: with the halo packs gone, nothing is reported.
  for (int k = 37; k <= 56; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "dat0001/dat%04d.orv", k);
    fs::remove(name);
  }
  std::string before = dir_.Read("bootlog.txt");
  LoadPlanetHalos();
  EXPECT_EQ(dir_.Read("bootlog.txt"), before);

  // The loading box at every progress step: 0, 5, ... 100 for the planets; for the Solar
  // System 0 to 50 (11), the pictures' 55 to 85 (7), one per body row for the maps and the
  // atmospheres (11 each), 90 and 95, the belt's 10 to 100 (5) and the comet's 100.
  EXPECT_EQ(planetFrames_, 14);
  EXPECT_EQ(solarFrames_, 11 + 7 + 11 + 2 + 5 + 1 + 11);
  const std::vector<std::string> planets = {"Lpst", "Lpob", "Lpdt", "Lpmd", "Lptx", "Lppd", "Lpdp",
                                            "Lp2d", "Lplx", "Lp2x", "Lp2y", "Lpdf", "Lplf"};
  std::vector<std::string> tags = Tags("Lpst");
  ASSERT_GE(tags.size(), planets.size());
  EXPECT_EQ(std::vector<std::string>(tags.begin(), tags.begin() + long(planets.size())), planets);
  const std::vector<std::string> solar = {"Lsos", "Lsob", "Lsht", "Lstx", "Lstx", "Lsnl", "L2nl", "Lsso",
                                          "Lhap", "Lhal", "Last", "Lsos", "L2os", "Leul", "Lsof", "Lsha"};
  EXPECT_EQ(std::vector<std::string>(tags.begin() + long(planets.size()), tags.end()), solar);
}

TEST_F(SolarSystemLoad, TheRingsLieAtExactlyTwoRadii) {
  Load("meob", "metx");
  for (int ring : {SaturnRingObject, UranusRingObject, SaturnRingMasterObject, UranusRingMasterObject}) {
    SCOPED_TRACE(ring);
    eng::LockVertexDataForLimb(ring, 1);
    int count = eng::GetVertexDataVertexCount();
    ASSERT_GT(count, 100);
    std::set<float> radii;
    for (int v = 0; v < count; ++v) {
      float x = eng::GetVertexDataPositionX(v), z = eng::GetVertexDataPositionZ(v);
      EXPECT_EQ(eng::GetVertexDataPositionY(v), 0);
      radii.insert(std::round(std::sqrt(x * x + z * z) * 100) / 100);
    }
    eng::UnlockVertexData();
    EXPECT_EQ(radii.size(), 2u);
  }
}

}  // namespace

namespace {

TEST_F(SolarSystemLoad, MissingPacksAreReportedAndTheStartUpGoesOn) {
  for (const char* pack : {"dat13050.orv", "dat0016.orv", "dat0015.orv", "dat0013.orv", "dat0011.orv"})
    fs::remove(fs::path("dat0001") / pack);
  Load("meob", "metx");
  std::string log = dir_.Read("bootlog.txt");
  // The sphere master stands in at radius 50; the comet is left out; the rest is built.
  EXPECT_NE(log.find("Hi-EARTH.dbo of dat0001\\dat13050.orv is missing"), std::string::npos) << log;
  EXPECT_NE(log.find("comet's model is missing"), std::string::npos);
  EXPECT_NE(log.find("dat0015.orv cannot be opened"), std::string::npos);
  EXPECT_NEAR(eng::ObjectSize(SphereMasterObject), 50, 1e-3);
  EXPECT_NEAR(BodyMeshFactor, 2, 1e-4);
  EXPECT_FALSE(eng::ObjectExists(CometNucleusObject));
  EXPECT_FALSE(eng::ObjectExists(MoonObjects.Number(1)));
  for (int k = 1; k <= 9; ++k) EXPECT_TRUE(eng::ObjectExists(SolarPlanetObject[k])) << k;
  EXPECT_TRUE(std::isfinite(BodyObjectRadius[123]));
  EXPECT_EQ(Tags("Lsos").back(), "Lsof");
}

}  // namespace
