// The rings of another star's planets and moons on the scene model (null renderer): each ring
// type takes its master, its picture (from the start-up images, or from its ring pack by the
// texture quality) and its width; a missing ring pack is told once; a switch of object quality
// loads both masters again and every ring of the system is made again from them; without a
// ring shader to draw it a ring is lit by half its star from either face.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "media/lib/solar_models.h"
#include "planets/other_system_fixture.h"
#include "platform/os/messagebox.h"

namespace {

using testing_support::SolidPng;

constexpr int kRingedMoon = 41;

class SystemRingsTest : public testing_support::OtherSystemFixture {
 protected:
  void SetUp() override {
    OtherSystemFixture::SetUp();
    std::memset(RingPackFailed, 0, sizeof RingPackFailed);
    RingTypeFault = 0;
    SetRecord(2, "metx");
    // Each ring pack's picture has a colour of its own: 0x10 x (pack - 12925).
    for (int pack = 12926; pack <= 12934; ++pack) Pack(pack, SolidPng(0x101010u * uint32_t(pack - 12925)));
    for (const ResourceRange* images : {&RingImages, &MoonRingImages})
      for (int i = images->first; i <= images->last; ++i) eng::DeleteImage(images->Number(i));
    // A ringed moon of the outer planet, its object made as the moon's builder makes it.
    PlanetCatalog.firstMoon[kOuter] = kRingedMoon;
    PlanetCatalog.moonCount[kOuter] = 1;
    MoonColumns& m = MoonCatalog;
    m.kind[kRingedMoon] = 15;
    m.radius[kRingedMoon] = 0.04f;
    m.orbitRadius[kRingedMoon] = 0.02f;
    m.period[kRingedMoon] = 12;
    m.polarScale[kRingedMoon] = 97;
    m.planetRow[kRingedMoon] = kOuter;
    m.ringType[kRingedMoon] = 0;
    MoonOrbitPeriapsis[kRingedMoon] = 1e12f;
    eng::MakeObjectSphere(MoonObjects.Number(kRingedMoon), 2, 8, 8);
  }
  void TearDown() override {
    for (int n : {MoonObjects.Number(kRingedMoon), MoonRingObjects.Number(kRingedMoon)}) eng::DeleteObject(n);
    MoonCatalog.ringType[kRingedMoon] = 0;
    PlanetCatalog.firstMoon[kOuter] = PlanetCatalog.moonCount[kOuter] = 0;
    OtherSystemFixture::TearDown();
  }
  static void SetRecord(int record, const char* text) {
    std::snprintf(SettingsRecords[record], sizeof SettingsRecords[record], "%s\n", text);
  }
  static int RingOf(int r) { return RingObjects.Number(kStar + r); }
  static int Reports(const char* text) {
    int n = 0;
    for (const plat::test::RecordedBox& box : plat::test::MessageBoxes()) n += box.text.find(text) != std::string::npos;
    return n;
  }
};

// The picture's colour tells the pack it came from.
uint32_t PackColour(int pack) { return 0x101010u * uint32_t(pack - 12925); }

TEST_F(SystemRingsTest, EachRingTypeTakesItsMasterPictureAndWidth) {
  struct Case {
    int type;
    bool moon;
    int master, image;
    double width;
    int lowPack, otherPack;
  } cases[] = {
      {1, false, SaturnRingMasterObject, 150019, 100, 12926, 12930},
      {4, false, SaturnRingMasterObject, 150022, 100, 12929, 12933},
      // Type 5's pack at low quality is dat12930, which holds the type-1 picture.
      {5, false, UranusRingMasterObject, 150018, 110, 12930, 12934},
      {7, false, UranusRingMasterObject, 150020, 110, 12927, 12931},
      {6, true, UranusRingMasterObject, 200720, 110, 12926, 12930},
      {2, true, SaturnRingMasterObject, 200721, 100, 12927, 12931},
  };
  for (const char* quality : {"lotx", "metx"}) {
    SetRecord(2, quality);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(quality) + " type " + std::to_string(c.type) + (c.moon ? " moon" : ""));
      eng::DeleteImage(c.image);
      const double K = BodyScale;
      int ring;
      double radius, flattening;
      if (c.moon) {
        MoonCatalog.ringType[kRingedMoon] = c.type;
        BuildMoonRing(kRingedMoon);
        ring = MoonRingObjects.Number(kRingedMoon);
        radius = MoonCatalog.radius[kRingedMoon], flattening = 97;
      } else {
        PlanetCatalog.ringType[kInner] = c.type;
        BuildPlanetRing(kStar, kInner);
        ring = RingOf(kInner);
        radius = PlanetCatalog.radius[kInner], flattening = 95;
      }
      ASSERT_TRUE(eng::ObjectExists(ring));
      EXPECT_EQ(Obj(ring).model, Obj(c.master).model);
      EXPECT_EQ(Obj(ring).limbs[0].stages[0].imageNumber, c.image);
      EXPECT_EQ(StageColour(ring, 0), PackColour(std::string(quality) == "lotx" ? c.lowPack : c.otherPack));
      EXPECT_FLOAT_EQ(Obj(ring).sx, float(U * c.width * F * radius * K));
      EXPECT_FLOAT_EQ(Obj(ring).sy, float(U * flattening * F * radius * K));
    }
  }
  // A picture that is there already is used as it stands.
  plat::CreateImage(150019, 1, 1)->pixels[0] = 0xFF123456;
  PlanetCatalog.ringType[kInner] = 1;
  BuildPlanetRing(kStar, kInner);
  EXPECT_EQ(StageColour(RingOf(kInner), 0), 0x123456u);
}

TEST_F(SystemRingsTest, AMissingRingPackIsToldOnceAndItsRingsStayUntextured) {
  WarningMessagesOn = 1;
  plat::test::ClearMessageBoxes();
  std::remove((dir_.path() + "/dat0001/dat12934.orv").c_str());
  PlanetCatalog.ringType[kInner] = PlanetCatalog.ringType[kOuter] = 5;
  UpdatePlanetarySystem();
  BuildSystemRings();
  EXPECT_EQ(Reports("dat12934"), 1);
  for (int r : {kInner, kOuter}) {
    ASSERT_TRUE(eng::ObjectExists(RingOf(r))) << r;
    EXPECT_EQ(StageColour(RingOf(r), 0), 0u) << r;
  }
  // A type without a picture of its own is told once too, and the run goes on.
  PlanetCatalog.ringType[kInner] = 11;
  BuildPlanetRing(kStar, kInner);
  BuildPlanetRing(kStar, kInner);
  EXPECT_EQ(Reports("type 11"), 1);
  WarningMessagesOn = 0;
}

// The two masters in both qualities, told apart by their segments.
std::string RingModel(int segments) { return media::DirectXModelText(media::RingMesh(60, 110, segments), 1); }

TEST_F(SystemRingsTest, AQualitySwitchReloadsBothMastersAndEveryRingIsBuiltAgain) {
  const struct {
    int pack, segments;
  } models[] = {{13011, 64}, {13012, 24}, {13013, 48}, {13014, 16}};
  for (const auto& m : models)
    dir_.Write("dat0001/dat" + std::to_string(m.pack) + ".orv", testing_support::PackOf({RingModel(m.segments)}));
  PlanetCatalog.ringType[kInner] = 3;
  PlanetCatalog.ringType[kOuter] = 8;
  MoonCatalog.ringType[kRingedMoon] = 6;
  auto vertices = [](int object) {
    eng::LockVertexDataForLimb(object, 1);
    const int n = eng::GetVertexDataVertexCount();
    eng::UnlockVertexData();
    return n;
  };
  for (const char* quality : {"meob", "loob", "exob"}) {
    SCOPED_TRACE(quality);
    SetRecord(3, quality);
    LoadRingModels();
    const bool medium = std::string(quality) != "loob";
    EXPECT_EQ(vertices(SaturnRingMasterObject), 2 * ((medium ? 64 : 24) + 1));
    EXPECT_EQ(vertices(UranusRingMasterObject), 2 * ((medium ? 48 : 16) + 1));
    EXPECT_FALSE(Obj(SaturnRingMasterObject).shown);
    if (std::string(quality) == "meob") {
      UpdatePlanetarySystem();  // the system's first frame builds the planets' rings
      BuildMoonRing(kRingedMoon);
    } else {
      BuildSystemRings();
    }
    for (int ring : {RingOf(kInner), RingOf(kOuter), MoonRingObjects.Number(kRingedMoon)})
      ASSERT_TRUE(eng::ObjectExists(ring)) << ring;
    EXPECT_EQ(Obj(RingOf(kInner)).model, Obj(SaturnRingMasterObject).model);
    EXPECT_EQ(Obj(RingOf(kOuter)).model, Obj(UranusRingMasterObject).model);
    EXPECT_EQ(Obj(MoonRingObjects.Number(kRingedMoon)).model, Obj(UranusRingMasterObject).model);
  }
  EXPECT_EQ(ItemCursor, kStar);
  // A row whose objects are not built yet is left to its first frame.
  eng::DeleteObject(BodyOf(kOuter));
  eng::DeleteObject(RingOf(kOuter));
  BuildSystemRings();
  EXPECT_FALSE(eng::ObjectExists(RingOf(kOuter)));
}

TEST_F(SystemRingsTest, WithoutARingShaderTheRingIsLitByHalfItsStarFromEitherFace) {
  PlanetCatalog.ringType[kInner] = 1;
  for (int shader : {0, 1}) {
    SCOPED_TRACE(shader);
    RingShaderOn = uint8_t(shader);
    BuildPlanetRing(kStar, kInner);
    const plat::ObjectState& ring = Obj(RingOf(kInner));
    // Alpha-tested with the switch off; with it on and no shader to draw it, blended.
    EXPECT_EQ(ring.transparency, shader ? 0 : 4);
    EXPECT_EQ(ring.material.alpha, 60);
    EXPECT_EQ(ring.material.emissive & 0xFFFFFF, uint32_t(125 << 16 | 100 << 8 | 75));
    EXPECT_EQ(ring.material.specular & 0xFFFFFF, uint32_t(125 << 16 | 100 << 8 | 75));
    EXPECT_EQ(ring.cull, 0);
    EXPECT_FALSE(RingDrawnByItsShader(RingOf(kInner)));
  }
}

}  // namespace
