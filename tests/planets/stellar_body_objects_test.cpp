// The stellar bodies of another star's system (rows of kind 50) and its ordinary moons on the
// engine's scene model (null renderer): what their creation makes by row, neighbour and
// setting, that their removal takes it all away again, the lens-flare set's frame, the
// per-frame update, and the moons' maps, shells, rings and halos.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "catalogue/catalogue.h"
#include "effects/state.h"
#include "planets/other_system_fixture.h"
#include "planets/star_bodies.h"
#include "platform/engine/bitmaps.h"
#include "platform/engine/effects.h"
#include "platform/engine/vecmat.h"
#include "platform/os/messagebox.h"
#include "support/solar_packs.h"
#include "support/star_packs.h"

namespace {

using testing_support::SolidPng;

// Gives every test a star system with one companion in the planet table and a run of stellar rows
// in the moon table. Tests name the table by the last argument, 1 for planet rows and 2 for moon
// rows. CreateBodyObject takes the row before the object number, RemoveStarBody the object before
// the row, so swapping two ints still compiles.
class StellarBodyObjectsTest : public testing_support::OtherSystemFixture {
 protected:
  // Planet row 62 is companion 1; planet 61's moons are the star itself (41, kind 100) and
  // companions 2 and 3 (42, 43).
  static constexpr int kCompanion = 62, kStarMoon = 41, kMoonA = 42, kMoonB = 43;

  // The base set-up runs first because the star's object and the helpers used below come from it.
  // Settings and catalogue rows are globals, so everything a test may change is written again here
  // instead of being restored by each test.
  void SetUp() override {
    OtherSystemFixture::SetUp();
    for (int i = 1; i < 15; ++i) eng::MakeObjectPlain(FlareElementObject(0, i), 100, 100);
    eng::MakeObjectPlain(FlarePlaneObject, 100, 100);
    // Each colour class gets its own grey, 0x040404 for class 4, in all four image ranges.
    for (int c = 1; c <= 7; ++c)
      for (const ResourceRange* r : {&StarDiscFlareImages, &StarDiscPlainImages, &SurfaceMapImages, &LensFlareImages})
        Image(r->Number(c), 0x010101u * uint32_t(c));
    for (int n : {int(WhiteDwarfLightImage), int(WhiteDwarfHaloImage), int(StarPointImage), int(StarShaderMapImage),
                  int(StarGlowImage)})
      Image(n, 0x808080);
    for (int i = 0; i < 15; ++i) Image(FlareElementImages.Number(i), 0x404040);
    // The common starting point is lens flares on, real colours off and the costly extras off. A
    // test then switches on just what it looks at, and a value left by an earlier test cannot leak
    // in.
    LensFlareOn = StarFlaresOn = 1;
    FlareEffectsOff = RealStarColours = 0;
    SolarParticlesOn = CompanionParticles = StarSound3D = HeatHazeOn = StarSurfaceOscillationOn = 0;
    CoronaEffectLevel = CoronaLevelRequest = 0;
    StarObjectPreviousScale = Obj(StarObjects.Number(kStar)).sx;
    PlanetColumns& p = PlanetCatalog;
    // Radius 2 and orbit radius 3 come back as factors in the expected sizes and orbits below, as
    // do the polar scale of 98 and the eccentricity of 0.2.
    Body(kCompanion, kStellarBodyKind, 2.0f, 3, 2000);
    p.colourClass[kCompanion] = 4;
    p.colourR[kCompanion] = 255, p.colourG[kCompanion] = 200, p.colourB[kCompanion] = 100;
    p.polarScale[kCompanion] = 98;
    p.inclination[kCompanion] = 5;
    p.eccentricity[kCompanion] = 0.2f;
    PlanetStellarBodyOrdinal[kCompanion] = 1;
    PlanetHostStar[kCompanion] = PlanetHostStar[kOuter] = kStar;
    PlanetAbsoluteMagnitude[kCompanion] = 1;
    // Straight ahead of the camera at 3000 units, so the squared distance the light is computed
    // from is 9,000,000.
    PlanetPosX[kCompanion] = 0, PlanetPosY[kCompanion] = 0, PlanetPosZ[kCompanion] = 3000;
    p.firstMoon[kOuter] = kStarMoon;
    p.moonCount[kOuter] = 3;
    StarMoonRow[kStar] = kStarMoon;
    MoonColumns& m = MoonCatalog;
    // The radii come out as 0.5, 0.75 and 1.0 and the ordinals as 1, 2 and 3 for rows 41, 42 and
    // 43. Row 42 is the one the model tests build, hence their 0.75.
    for (int r : {kStarMoon, kMoonA, kMoonB}) {
      m.kind[r] = kStellarBodyKind;
      m.radius[r] = 0.5f + 0.25f * float(r - kStarMoon);
      m.polarScale[r] = 99;
      m.colourClass[r] = 2;
      m.colourR[r] = 150, m.colourG[r] = 170, m.colourB[r] = 255;
      m.planetRow[r] = kOuter;
      m.closeKind[r] = 0;
      m.nextCloseFlag[r] = m.irregularShape[r] = 0;
      m.inclination[r] = 3;
      m.orbitRadius[r] = 0.1f;
      MoonWhiteDwarfBody[r] = 0;
      MoonStellarBodyOrdinal[r] = 1 + r - kStarMoon;
      MoonAbsoluteMagnitude[r] = 2;
      MoonPosX[r] = 100.0 * (r - kStarMoon), MoonPosY[r] = 0, MoonPosZ[r] = 2000;
    }
    // Has to follow the loop, which gave all three rows the stellar body kind.
    m.kind[kStarMoon] = kSystemStarKind;
    // A moon row looks at the row after it for a close partner. Row 44 is therefore made harmless,
    // with no close kind and another planet, so that row 43 finds none.
    m.closeKind[44] = 0;
    m.planetRow[44] = 63;
    eng::SetVector3(8, 0, 0, -1);  // the camera looks along +z
    SetLensFlareElements();
  }
  // Objects and lights go before the base class closes down, so nothing a test left standing
  // reaches the next one.
  void TearDown() override {
    plat::ResetObjects();
    plat::ResetLights();
    OtherSystemFixture::TearDown();
  }

  // Loads straight into an image number, without a pack. The PNG bytes stay in a named string
  // because the loader is handed a pointer into them.
  static void Image(int n, uint32_t rgb) {
    const std::string png = SolidPng(rgb);
    eng::LoadImageFromMemory(reinterpret_cast<const uint8_t*>(png.data()), png.size(), n, 0, 0);
  }
  static int StageImage(int object, int stage) {
    return Obj(object).limbs[0].stages[size_t(stage)].imageNumber;
  }
  // Scale factor of an object for a catalogue radius; multiplied by a percentage it gives the
  // expected sx or sy. BodyObjectRadius is checked without the factor U, so this helper does not
  // fit there.
  static double Size(double radius) { return U * G * radius * BodyScale; }
  static int MoonOf(int m) { return MoonObjects.Number(m); }
  void ModelPack(int number) const { Pack(number, testing_support::TinyModel()); }
  // The number is padded to five digits, so 5460 removes dat05460.orv. A file that is not there is
  // no error, as the result of remove is ignored.
  void RemovePack(int number) const {
    char name[40];
    std::snprintf(name, sizeof name, "/dat0001/dat%05d.orv", number);
    std::remove((dir_.path() + name).c_str());
  }
  // Counts boxes, not occurrences: the comparison adds 0 or 1 for each box, even if the word
  // stands in it twice.
  static int Reports(const char* word) {
    int n = 0;
    for (const plat::test::RecordedBox& box : plat::test::MessageBoxes()) n += box.text.find(word) != std::string::npos;
    return n;
  }

  float StarObjectPreviousScale = 0;
};

// ---- Creation ----

TEST_F(StellarBodyObjectsTest, APlanetRowIsASphereOfTheMasterAtItsRadiusAndFlattening) {
  const int O = BodyOf(kCompanion);
  CreateBodyObject(kCompanion, O, 1);
  ASSERT_TRUE(eng::ObjectExists(O));
  EXPECT_EQ(Obj(O).model, Obj(SphereMasterObject).model);
  // The catalogue's polar scale is a percentage of the equatorial one: x is scaled by 100 and y by
  // 98 times the same size.
  EXPECT_FLOAT_EQ(Obj(O).sx, float(100 * Size(2)));
  EXPECT_FLOAT_EQ(Obj(O).sy, float(98 * Size(2)));
  EXPECT_EQ(StageImage(O, 0), SurfaceMapImages.Number(4));
  EXPECT_FLOAT_EQ(BodyObjectRadius[kCompanion], float(100 * G * 2 * BodyScale));
  EXPECT_EQ(Obj(O).effect, 0);  // neither the sun shader nor real colours
}

TEST_F(StellarBodyObjectsTest, AMoonRowTakesItsOwnOrItsNeighboursCloseUpModel) {
  // One row per way of choosing the model. The pack is the row plus 5418 for close kinds 1 and 2,
  // so 42 gives 5460, while kind 4 uses the fixed pack 6918. With a model, yPercent replaces the
  // row's own polar scale of 99.
  struct Case {
    int ownClose, nextClose, pack;  // pack 0: the sphere
    double yPercent;
    bool nextFlag, starRescaled;
  };
  const Case cases[] = {
      {4, 0, 6918, 97.5, false, false},       // "124Aa", the star's own object left as it is
      {1, 0, kMoonA + 5418, 100, false, true},  // "42Ab", the star's object takes its row's size
      {0, 4, 6918, 97.5, false, false},       // the neighbour's "124Aa"
      {0, 2, kMoonA + 5418, 100, true, false},  // "42Aa" and the next-close flag
      {0, 0, 0, 99, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ownClose << " " << c.nextClose);
    MoonColumns& m = MoonCatalog;
    m.closeKind[kMoonA] = c.ownClose, m.closeKind[kMoonB] = c.nextClose;
    // Creation writes both flags into the catalogue, so they are cleared before each case;
    // otherwise one case's result would pass for the next one's.
    m.nextCloseFlag[kMoonA] = m.irregularShape[kMoonA] = 0;
    // Back to 100 so that a rescaling by this case can be told from one by the case before.
    eng::ScaleObject(StarObjects.Number(kStar), 100, 100, 100);
    if (c.pack) ModelPack(c.pack);
    CreateBodyObject(kMoonA, MoonOf(kMoonA), 2);
    const plat::ObjectState& o = Obj(MoonOf(kMoonA));
    EXPECT_EQ(o.model == Obj(SphereMasterObject).model, c.pack == 0);
    EXPECT_EQ(m.irregularShape[kMoonA] != 0, c.pack != 0);
    EXPECT_FLOAT_EQ(o.sx, float(100 * Size(0.75)));
    EXPECT_FLOAT_EQ(o.sy, float(c.yPercent * Size(0.75)));
    EXPECT_EQ(m.nextCloseFlag[kMoonA] != 0, c.nextFlag);
    // When the star is rescaled it takes the size of its own moon row, 41, whose radius is 0.5.
    EXPECT_FLOAT_EQ(Obj(StarObjects.Number(kStar)).sx, c.starRescaled ? float(100 * Size(0.5)) : 100.0f);
    // Body and pack both go before the next case, which must neither find the object already there
    // nor read a pack it did not ask for.
    RemoveStarBody(MoonOf(kMoonA), kMoonA, 2);
    if (c.pack) RemovePack(c.pack);
  }
}

TEST_F(StellarBodyObjectsTest, AMissingModelPackIsToldOnceAndTheSphereStands) {
  WarningMessagesOn = 1;
  plat::test::ClearMessageBoxes();
  MoonCatalog.closeKind[kMoonA] = 1;
  // The body is removed after each pass, so the second pass really tries the missing pack again;
  // the single report shows that the message is remembered, not that the load was skipped by an
  // existing object.
  for (int pass = 0; pass < 2; ++pass) {
    CreateBodyObject(kMoonA, MoonOf(kMoonA), 2);
    ASSERT_TRUE(eng::ObjectExists(MoonOf(kMoonA)));
    EXPECT_EQ(Obj(MoonOf(kMoonA)).model, Obj(SphereMasterObject).model);
    // The fallback sphere keeps the row's own flattening of 99, not the 100 that the close-up
    // model of kind 1 would have had.
    EXPECT_FLOAT_EQ(Obj(MoonOf(kMoonA)).sy, float(99 * Size(0.75)));
    RemoveStarBody(MoonOf(kMoonA), kMoonA, 2);
  }
  EXPECT_EQ(Reports("dat05460"), 1);
  WarningMessagesOn = 0;
}

// The flare picture needs lens flares on and flare effects not switched off; either one failing
// gives the plain picture. Real colours pick picture 3 in place of the companion's class 4, and
// also put the colour effect on the corona.
TEST_F(StellarBodyObjectsTest, TheCoronaTakesItsImageFromTheFlareAndColourSettings) {
  struct Case {
    uint8_t lensFlare, effectsOff, realColours;
    int image;
  };
  const Case cases[] = {
      {1, 0, 0, StarDiscFlareImages.Number(4)}, {1, 0, 1, StarDiscFlareImages.Number(3)},
      {0, 0, 0, StarDiscPlainImages.Number(4)}, {1, 1, 1, StarDiscPlainImages.Number(3)},
  };
  // Corona numbers are offset by the star's number, so a companion's corona does not take the
  // star's own.
  const int H = HaloBodyObjects.Number(kStar + kCompanion);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    LensFlareOn = c.lensFlare, FlareEffectsOff = c.effectsOff, RealStarColours = c.realColours;
    Pack(13000, testing_support::kStarColourEffect);
    CreateBodyObject(kCompanion, BodyOf(kCompanion), 1);
    ASSERT_TRUE(eng::ObjectExists(H));
    EXPECT_EQ(StageImage(H, 0), c.image);
    EXPECT_TRUE(Obj(H).ghost);
    EXPECT_FALSE(Obj(H).depthWrite);
    EXPECT_FLOAT_EQ(Obj(H).sx, float(90 * 7500 * U * 2 * BodyScale));
    EXPECT_EQ(Obj(H).effect, c.realColours ? GlowColourEffects.Number(1) : 0);
    // Flare effects off: the marker glow alone, no flare set.
    EXPECT_EQ(eng::ObjectExists(FlareElementObject(kCompanion, 0)) != 0, !c.effectsOff);
    EXPECT_TRUE(eng::ObjectExists(MarkerGlowObject(kCompanion)));
    RemoveStarBody(BodyOf(kCompanion), kCompanion, 1);
  }
}

TEST_F(StellarBodyObjectsTest, AWhiteDwarfHasItsOwnPicturesSizeAndOrbitButNoWindOrHaze) {
  std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "metx\n");
  HeatHazeOn = 1;
  const int haze = StarHeatHazeObjects.Number(2);
  eng::MakeObjectPlain(haze, 10, 10);
  PlanetWhiteDwarfBody[kCompanion] = 1;
  // Cleared by hand because the array is global; without this, the zero expected after creation
  // would prove nothing.
  CompanionWind3Shown[1] = 0;
  CreateBodyObject(kCompanion, BodyOf(kCompanion), 1);
  const int H = HaloBodyObjects.Number(kStar + kCompanion);
  EXPECT_EQ(StageImage(BodyOf(kCompanion), 0), int(WhiteDwarfLightImage));
  EXPECT_EQ(StageImage(H, 0), int(WhiteDwarfHaloImage));
  EXPECT_FLOAT_EQ(Obj(H).sx, float(500 * G * 14 * U * 2 * BodyScale));
  EXPECT_FLOAT_EQ(Obj(H).limbs[0].stages[0].uvOffset.u, 0);
  // With orbit radius 3 and eccentricity 0.2 the far point is 3 x 1.2 = 3.6. The near point is 3 x
  // 0.96 / 1.2 = 2.4, the same as 3 x 0.8. Both are then multiplied by SceneScale.
  EXPECT_FLOAT_EQ(OrbitApoapsis[kCompanion], float(3 * 1.2 * SceneScale));
  EXPECT_FLOAT_EQ(OrbitPeriapsis[kCompanion], float(3 * (1 - 0.04) * SceneScale / 1.2));
  EXPECT_EQ(CompanionWind3Shown[1], 0);
  // Still the scale of a newly made object: the white dwarf left the haze untouched.
  EXPECT_FLOAT_EQ(Obj(haze).sx, 100);
  // A star that is not a white dwarf gets both: its pool 3 counts as shown, its haze is sized.
  RemoveStarBody(BodyOf(kCompanion), kCompanion, 1);
  PlanetWhiteDwarfBody[kCompanion] = 0;
  CreateBodyObject(kCompanion, BodyOf(kCompanion), 1);
  EXPECT_EQ(CompanionWind3Shown[1], 1);
  EXPECT_FLOAT_EQ(Obj(haze).sx, float(10 * 100 * G * U * 2 * BodyScale));
  EXPECT_NE(Obj(H).limbs[0].stages[0].uvOffset.u, 0);
}

TEST_F(StellarBodyObjectsTest, TheLightIsMadeOnceAndOnlyWhereThereAreBodiesToLight) {
  const int O = BodyOf(kCompanion);
  PlanetAbsoluteMagnitude[kCompanion] = 25;  // m about -4 at 3000 units: c below 1
  // With no ordinary bodies around the star there is nothing to light, so no light may be made,
  // whatever the brightness.
  OrdinaryBodyCount[kStar] = 0;
  CreateBodyObject(kCompanion, O, 1);
  EXPECT_EQ(plat::Light(O), nullptr);
  RemoveStarBody(O, kCompanion, 1);
  OrdinaryBodyCount[kStar] = 3;
  CreateBodyObject(kCompanion, O, 1);
  const plat::LightState* light = plat::Light(O);
  ASSERT_NE(light, nullptr);
  const float c = StellarBodyLightLevel(25, 3000.0 * 3000.0);
  // The level must lie strictly between the limits. At 1 the red would be 255 with or without the
  // factor, and the colour checks below could not see a missing multiplication.
  EXPECT_GT(c, 0.1);
  EXPECT_LT(c, 1);
  EXPECT_EQ(light->red, int(c * 255));
  EXPECT_EQ(light->blue, int(c * 100));
  EXPECT_FLOAT_EQ(light->range, float(3 * 500 * SceneScale));
  EXPECT_DOUBLE_EQ(PlanetDistanceSq[kCompanion], 3000.0 * 3000.0);
  // A colour that creation would not compute serves as a marker: if the second call made or
  // recoloured the light, red would no longer be 1.
  eng::ColorLightRgb(O, 1, 2, 3);
  CreateBodyObject(kCompanion, O, 1);  // a second call keeps the light as it is
  EXPECT_EQ(plat::Light(O)->red, 1);
}

TEST_F(StellarBodyObjectsTest, LightLevelAndSoundSpeedKeepToTheirRanges) {
  // The magnitude at the distance where 5 (log10 (pc) - 1) is 0: 10 parsecs.
  const double tenParsecs = 10 * 3.2616 * SceneScale * 63240;
  struct Light {
    float absolute;
    double distanceSq;
    float level;
  };
  // Faint stars end at 0 and very bright ones at 1. A distance of 0 and a magnitude that is not a
  // number must both give 0, because an infinity or NaN would go on into the light's colour.
  const Light lights[] = {{7.5f, tenParsecs * tenParsecs, 0}, {12, tenParsecs * tenParsecs, 0},
                          {-20, tenParsecs * tenParsecs, 1}, {2, 0, 0}, {NAN, 1, 0}};
  for (const Light& l : lights) EXPECT_NEAR(StellarBodyLightLevel(l.absolute, l.distanceSq), l.level, 1e-6) << l.absolute;
  // A radius of 256 gives half of 44100. Radius 1 gives the full rate, and so do zero, negative
  // and NaN radii, for which no sensible speed can be computed.
  const std::pair<double, int> speeds[] = {{256, 22050}, {1, 44100}, {0, 44100}, {-3, 44100}, {NAN, 44100}};
  for (auto [radius, hz] : speeds) EXPECT_EQ(StellarBodySoundSpeed(radius), hz) << radius;
}

TEST_F(StellarBodyObjectsTest, ANextCloseRowHalvesTheBodyParticlesUntilItIsRemoved) {
  std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "meob\n");
  BodyParticleCount = 100;
  // The close kind stands on row 43, yet it is row 42 that reacts, since a row reads its
  // successor. The count goes from 100 to 50, and removal has to undo exactly that or it would
  // shrink with every visit.
  MoonCatalog.closeKind[kMoonB] = 1;
  ModelPack(kMoonA + 5418);
  ModelPack(kMoonB + 5418);
  CreateBodyObject(kMoonA, MoonOf(kMoonA), 2);
  EXPECT_EQ(BodyParticleCount, 50);
  RemoveStarBody(MoonOf(kMoonA), kMoonA, 2);
  EXPECT_EQ(BodyParticleCount, 100);
}

// Creation then removal leaves the scene as it was, lights included, but for the effects
// kept for the next body of the slot.
TEST_F(StellarBodyObjectsTest, RemovalTakesAwayEverythingCreationMade) {
  HeatHazeOn = 1;
  // Number sets are compared instead of counts, so a lost object cannot be hidden by a leftover
  // one.
  const auto objects = [] {
    std::set<int> n;
    plat::ForEachObject([&](int number, const plat::ObjectState&) { n.insert(number); });
    return n;
  };
  const auto lights = [] {
    std::set<int> n;
    plat::ForEachLight([&](int number, const plat::LightState&) { n.insert(number); });
    return n;
  };
  // Both paths are run because they build different things: with flare effects off, the 15 flare
  // elements of a body are not made and removal must cope with their absence.
  for (uint8_t effectsOff : {0, 1}) {
    FlareEffectsOff = effectsOff;
    const std::set<int> before = objects(), lit = lights();
    const int images = plat::ImageCount();
    // Kind 2 on row 43 makes rows 42 and 43 both take close-up models, which is why two packs are
    // written.
    MoonCatalog.closeKind[kMoonB] = 2;
    ModelPack(kMoonA + 5418);
    ModelPack(kMoonB + 5418);
    CreateBodyObject(kCompanion, BodyOf(kCompanion), 1);
    CreateBodyObject(kMoonA, MoonOf(kMoonA), 2);
    CreateBodyObject(kMoonB, MoonOf(kMoonB), 2);
    EXPECT_GT(objects().size(), before.size() + (effectsOff ? 6 : 30));
    EXPECT_EQ(lights().size(), lit.size() + 3);
    RemoveStarBody(BodyOf(kCompanion), kCompanion, 1);
    RemoveStarBody(MoonOf(kMoonA), kMoonA, 2);
    RemoveStarBody(MoonOf(kMoonB), kMoonB, 2);
    EXPECT_EQ(objects(), before);
    EXPECT_EQ(lights(), lit);
    EXPECT_EQ(plat::ImageCount(), images);
  }
}

// A planet row and a moon row of one number are both stellar bodies: each keeps its own set.
TEST_F(StellarBodyObjectsTest, APlanetRowAndAMoonRowOfOneNumberKeepTheirOwnFlareSets) {
  // Planet row 42 and moon row 42 exist at once here, so an object number derived from the row
  // alone would clash.
  const int r = kMoonA;
  Body(r, kStellarBodyKind, 1, 2, 500);
  PlanetStellarBodyOrdinal[r] = 4;
  CreateGlowSprites(r, 1);
  CreateGlowSprites(r, 2);
  std::set<int> numbers;
  for (int i = 0; i < 15; ++i) {
    numbers.insert(StellarBodyFlareElement(r, 1, i));
    numbers.insert(StellarBodyFlareElement(r, 2, i));
  }
  numbers.insert(StellarBodyMarker(r, 1));
  numbers.insert(StellarBodyMarker(r, 2));
  // Two tables times 15 elements and a marker make 32. A number used twice would collapse in the
  // set and lower the count.
  EXPECT_EQ(numbers.size(), 32u);
  for (int n : numbers) EXPECT_TRUE(eng::ObjectExists(n)) << n;
  RemoveGlowSprites(r, 2);
  for (int i = 0; i < 15; ++i) {
    EXPECT_TRUE(eng::ObjectExists(FlareElementObject(r, i)));
    EXPECT_FALSE(eng::ObjectExists(MoonFlareElementObject(r, i)));
  }
  EXPECT_TRUE(eng::ObjectExists(MarkerGlowObject(r)));
}

// ---- The flare set's frame ----

class GlowSpritesTest : public StellarBodyObjectsTest {
 protected:
  // The companion is created once for every test here. The scripted white pixel has R + G + B =
  // 765, and (765 + 10) / 450 is about 1.72, well above the 0.7 limit, so the ghosts grow unless a
  // test scripts something darker.
  void SetUp() override {
    StellarBodyObjectsTest::SetUp();
    CreateBodyObject(kCompanion, BodyOf(kCompanion), 1);
    plat::test::ScriptPointColour([](int, int) { return eng::Rgb(255, 255, 255); });
  }
  void TearDown() override {
    // The script is global state of the test platform and would otherwise answer pixel reads in
    // later tests.
    plat::test::ScriptPointColour(nullptr);
    StellarBodyObjectsTest::TearDown();
  }
  static bool Shown(int i) { return Obj(FlareElementObject(kCompanion, i)).shown; }
  // The orbital camera on its way to the companion: the body is drawn at the view centre.
  static void Approach() {
    CameraMode = 2;
    TravelActive = 0;
    SelectedObject = {BodyOf(kCompanion), kTargetPlanet, kStar, 1, 1};
    ArrivedTarget = -1;
  }
  // Flare sizes move step by step from frame to frame, so tests run one frame to see a step and 40
  // or 60 to see where it settles.
  static void Frames(int n) {
    for (int k = 0; k < n; ++k) UpdateGlowSprites(kCompanion, BodyOf(kCompanion), 1);
  }
};

TEST_F(GlowSpritesTest, ABodyBehindTheCameraHidesAllSixteen) {
  // A few frames in front of the camera come first, so the sprites have been through normal
  // updates before the body goes behind.
  Frames(3);
  PlanetPosZ[kCompanion] = -3000;
  Frames(1);
  EXPECT_LT(PlanetFacing[kCompanion], 0);
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(Shown(i)) << i;
  EXPECT_FALSE(Obj(MarkerGlowObject(kCompanion)).shown);
  for (int level = 1; level <= 3; ++level) EXPECT_FALSE(eng::ObjectExists(PlanetGlowObject(kCompanion, level)));
}

TEST_F(GlowSpritesTest, AnApproachedTargetIsAnchoredAtTheCentreWithItsGlowAlone) {
  Approach();
  for (float& s : FlareElementScales) s = 3;
  Frames(1);
  EXPECT_EQ(PlanetScreenX[kCompanion], ViewCentreX);
  EXPECT_EQ(PlanetScreenY[kCompanion], ViewCentreY);
  EXPECT_TRUE(Shown(0));
  // From 3 the first frame takes away 3 / 5 and leaves 2.4. At that rate 40 more frames bring it
  // to about 0.0003.
  EXPECT_NEAR(FlareElementScales[1], 3 - 3.0f / 5, 1e-5);  // a fifth of the way to nothing
  Frames(40);
  for (int i = 1; i < 15; ++i) EXPECT_FALSE(Shown(i)) << i;
  EXPECT_TRUE(Shown(0));
}

TEST_F(GlowSpritesTest, ADarkPixelAtTheBodyShrinksTheGhostsAndABrightOneGrowsThem) {
  // Well off the centre: the body projects where the view's matrices put it.
  PlanetPosX[kCompanion] = 0.5;
  Frames(1);
  const int x = PlanetScreenX[kCompanion], y = PlanetScreenY[kCompanion];
  // The test needs a body away from the centre; if the projection put it in the middle, this stops
  // the test before its checks lose their meaning.
  ASSERT_TRUE(std::abs(x - ViewCentreX) > 2 || std::abs(y - ViewCentreY) > 2) << x << " " << y;
  Frames(60);
  for (int i = 1; i < 15; ++i) {
    EXPECT_TRUE(Shown(i)) << i;
    // On a bright pixel a ghost settles at its table size divided by 30 and does not grow past it.
    EXPECT_NEAR(FlareElementScales[i], LensFlareElements[i].size / 30.0f, 1e-3) << i;
  }
  // R + G + B = 304: (304 + 10) / 450 is below 0.7.
  plat::test::ScriptPointColour([](int, int) { return eng::Rgb(101, 101, 102); });
  Frames(1);
  EXPECT_LT(FlareElementScales[1], LensFlareElements[1].size / 30.0f);
  Frames(60);
  for (int i = 1; i < 15; ++i) EXPECT_FALSE(Shown(i)) << i;
}

// ---- The frame of a stellar body ----

TEST_F(StellarBodyObjectsTest, WithFlareEffectsOffOnlyTheMarkerIsPlacedAndOnlyStrictlyInside) {
  FlareEffectsOff = 1;
  CreateBodyObject(kCompanion, BodyOf(kCompanion), 1);
  const int M = MarkerGlowObject(kCompanion);
  SelectedObject = {BodyOf(kCompanion), kTargetPlanet, kStar, 1, 1};
  CameraMode = 2;
  ArrivedTarget = -1;
  eng::PositionObject(BodyOf(kCompanion), 0, 0, 3000);
  UpdateStarBody(kCompanion, BodyOf(kCompanion), 1);
  // Compared with the engine's own answer, so the check holds whatever the null renderer says
  // about the body being on screen.
  EXPECT_EQ(Obj(M).shown, eng::ObjectInScreen(BodyOf(kCompanion)) == 1);
  EXPECT_FALSE(eng::ObjectExists(FlareElementObject(kCompanion, 0)));
  // At the view's edge it is not strictly inside.
  const int centreX = ViewCentreX;
  // An approached target is anchored at the view centre, so moving the centre to the view's width
  // puts the marker exactly on the right edge without touching the body.
  ViewCentreX = ViewWidth;
  UpdateStarBody(kCompanion, BodyOf(kCompanion), 1);
  EXPECT_FALSE(Obj(M).shown);
  ViewCentreX = centreX;
}

TEST_F(StellarBodyObjectsTest, TheFramePlacesCoronaAndLightAndRunsTheWindOnce) {
  SolarParticlesOn = 1;
  const int O = BodyOf(kCompanion);
  CreateBodyObject(kCompanion, O, 1);
  PlanetApparentSize[kCompanion] = 40;
  // Moved after creation, so an x of 500 on corona and light can come only from the update.
  PlanetPosX[kCompanion] = 500;
  UpdateStarBody(kCompanion, O, 1);
  const int H = HaloBodyObjects.Number(kStar + kCompanion);
  EXPECT_FLOAT_EQ(Obj(H).x, 500);
  EXPECT_FLOAT_EQ(plat::Light(O)->position.x, 500);
  // Pools 1 and 2 started once by this frame's wind step.
  EXPECT_EQ(CompanionWindStarted[1][0], 1);
  EXPECT_EQ(CompanionWindStarted[1][1], 1);
  // The first index is the companion's ordinal and the second counts pools from 0, so this is pool
  // 3, which the step leaves unstarted.
  EXPECT_EQ(CompanionWindStarted[1][2], 0);
}

TEST_F(StellarBodyObjectsTest, TheHeatHazeFadesInWithNearnessUpToThreeQuarters) {
  // Reference distance for a star of radius 2. At twice this distance the squared ratio is 1/4,
  // the expected 0.25. At the distance itself it would be 1, and the cap holds it at 0.75, as it
  // does at distance 0.
  const double size = 2 * 300 * BodyScale * 109.12272;
  EXPECT_FLOAT_EQ(HeatHazeAlpha(2, size * size * 4), 0.25f);
  EXPECT_FLOAT_EQ(HeatHazeAlpha(2, size * size), 0.75f);
  EXPECT_FLOAT_EQ(HeatHazeAlpha(2, 0), 0.75f);
}

// The close-up range grows with the radius; a white dwarf counts one solar radius more, and
// its stored radius stays as it was. A radius not above 0 leaves the range as it was.
TEST_F(StellarBodyObjectsTest, TheApproachRangeFollowsTheStarsRadius) {
  struct Case {
    float radius;
    bool whiteDwarf;
    double s;  // the radius the range is taken from; 0: the range stays
  };
  const Case cases[] = {{1, false, 1}, {0.01f, true, 1.01}, {30, false, 30}, {0, false, 0}, {-2, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    // The same values go into a planet row and a moon row, since both range functions must agree.
    PlanetCatalog.radius[kCompanion] = MoonCatalog.radius[kMoonA] = c.radius;
    PlanetWhiteDwarfBody[kCompanion] = MoonWhiteDwarfBody[kMoonA] = c.whiteDwarf;
    const double s = double(c.radius) + (c.whiteDwarf ? 1.0 : 0.0);
    // The radius cancels out, leaving 1.5e10 x (10 s + 236701.1), so the range grows only slowly
    // with s. For a radius of 0 this divides by zero, but the result is then not used.
    const double b = (10 * s + 236701.09941875364) / s, near = s * 1000 * 15000000 * b;
    for (int table : {1, 2}) {
      // A marker value that no computed range comes near; it must survive when the radius is not
      // above 0.
      ApproachRangeSq = 7;
      if (table == 1)
        ComputeBodyViewRange(kCompanion);
      else
        ComputeMoonViewRange(kMoonA);
      EXPECT_DOUBLE_EQ(ApproachRangeSq, c.s > 0 ? near * near : 7) << table;
    }
    EXPECT_FLOAT_EQ(PlanetCatalog.radius[kCompanion], c.radius);
  }
}

// ---- Moons of other systems ----

class SystemMoonsTest : public StellarBodyObjectsTest {
 protected:
  void SetUp() override {
    StellarBodyObjectsTest::SetUp();
    for (int i = 0; i <= 4; ++i) Image(MoonRingImages.Number(i), 0x999999);  // shared, kept
  }
  // Fills one ordinary moon row and writes its four picture packs, each numbered by a base plus
  // the row. Row 73 gets 8499 for the surface, 9999 for the shell, 6999 for the lava map and
  // 11499. Call it before changing single fields, as it resets ring type and map number to 0.
  void Moon(int m, int kind) {
    MoonColumns& mc = MoonCatalog;
    mc.kind[m] = kind;
    mc.radius[m] = 0.05f;
    mc.polarScale[m] = 97;
    mc.atmosphereRadius[m] = 0.06f;
    mc.planetRow[m] = kInner;
    mc.ringType[m] = 0;
    mc.mapNumber[m] = 0;
    mc.inclination[m] = 2;
    mc.orbitRadius[m] = 0.01f;
    MoonTiltAngles[m][0] = 10, MoonTiltAngles[m][1] = 20, MoonTiltAngles[m][2] = 30;
    Pack(8426 + m, SolidPng(0x112233));
    Pack(9926 + m, SolidPng(0x445566));
    Pack(6926 + m, SolidPng(0x700000 + uint32_t(m)));
    Pack(11426 + m, SolidPng(0x778899));
  }
};

TEST_F(SystemMoonsTest, AMoonGetsItsMapShellRingAndHaloByKind) {
  // These two rows straddle the step from four to five digits in the shell's pack number, 9926 +
  // 73 = 9999 and 9926 + 74 = 10000.
  for (int m : {73, 74}) {
    SCOPED_TRACE(m);
    Moon(m, 15);
    // Replaces the shared shell colour with one per row, so a shell that read its neighbour's pack
    // would show.
    Pack(9926 + m, SolidPng(0x445500 + uint32_t(m)));
    MoonCatalog.ringType[m] = 6;
    MoonCatalog.mapNumber[m] = 1;
    CreateMoonObject(MoonOf(m), kInner);
    EXPECT_EQ(StageColour(MoonOf(m), 0), 0x112233u);
    const int shell = MoonShellObjects.Number(m);
    ASSERT_TRUE(eng::ObjectExists(shell));
    EXPECT_EQ(StageColour(shell, 0), 0x445500u + uint32_t(m));  // dat09999 and dat10000
    EXPECT_GT(MoonShellRadius[m], 0);
    const int ring = MoonRingObjects.Number(m);
    ASSERT_TRUE(eng::ObjectExists(ring));
    EXPECT_EQ(Obj(ring).model, Obj(UranusRingMasterObject).model);
    EXPECT_EQ(StageImage(ring, 0), 200720);
    EXPECT_FLOAT_EQ(Obj(ring).sx, float(110 * U * F * 0.05 * BodyScale));
    EXPECT_TRUE(eng::ObjectExists(MoonHaloObjects.Number(m)));
    EXPECT_FLOAT_EQ(Obj(MoonOf(m)).ax, 10);
  }
  // Kind 4 makes no shell; inclination 0 takes the system's orientation.
  Moon(75, 4);
  // With an inclination other than 0 the moon uses its own tilt angles, as the 10 above shows; 0
  // switches to the three system angles set here.
  MoonCatalog.inclination[75] = 0;
  SystemOrientation[0] = 5, SystemOrientation[1] = 6, SystemOrientation[2] = 7;
  CreateMoonObject(MoonOf(75), kInner);
  EXPECT_FALSE(eng::ObjectExists(MoonShellObjects.Number(75)));
  EXPECT_FLOAT_EQ(Obj(MoonOf(75)).ax, 5);
  EXPECT_FLOAT_EQ(Obj(MoonOf(75)).az, 7);
}

TEST_F(SystemMoonsTest, EachLavaMoonKeepsItsOwnLavaMapWhenAnotherIsBuiltOrRemoved) {
  NightLightsOn = 1;
  Moon(80, 7);
  Moon(81, 7);
  CreateMoonObject(MoonOf(80), kInner);
  CreateMoonObject(MoonOf(81), kInner);
  EXPECT_EQ(StageColour(MoonOf(80), 1), 0x700000u + 80);
  EXPECT_EQ(StageColour(MoonOf(81), 1), 0x700000u + 81);
  // Removing one lava moon must not free or replace the picture the other still shows in stage 1.
  RemovePlanetObjects(MoonOf(81));
  EXPECT_FALSE(eng::ObjectExists(MoonOf(81)));
  EXPECT_EQ(StageColour(MoonOf(80), 1), 0x700000u + 80);
  NightLightsOn = 0;
}

TEST_F(SystemMoonsTest, AMissingMapPackIsToldOnceAndTheMoonStaysUntextured) {
  WarningMessagesOn = 1;
  plat::test::ClearMessageBoxes();
  Moon(82, 15);
  // 8426 + 82 = 8508, the surface pack Moon has just written.
  RemovePack(8508);
  for (int pass = 0; pass < 2; ++pass) {
    CreateMoonObject(MoonOf(82), kInner);
    EXPECT_TRUE(eng::ObjectExists(MoonOf(82)));
    // Colour 0 stands for no picture here: the moon is still built, just without its map.
    EXPECT_EQ(StageColour(MoonOf(82), 0), 0u);
    RemovePlanetObjects(MoonOf(82));
  }
  EXPECT_EQ(Reports("dat08508"), 1);
  WarningMessagesOn = 0;
}

TEST_F(SystemMoonsTest, RemovalLeavesOnlyTheSharedRingPicture) {
  Moon(83, 15);
  MoonCatalog.ringType[83] = 2;
  MoonCatalog.mapNumber[83] = 1;
  const size_t objects = plat::ObjectCount();
  CreateMoonObject(MoonOf(83), kInner);
  // The four objects are the moon, its shell, its ring and its halo.
  EXPECT_EQ(plat::ObjectCount(), objects + 4);
  RemovePlanetObjects(MoonOf(83));
  EXPECT_EQ(plat::ObjectCount(), objects);
  // These pictures belong to the moon's own row and must go with it. The ring picture comes from
  // the shared range loaded in SetUp, so it is not in this list.
  for (int n : {MoonSurfaceImages.Number(83), MoonShellImages.Number(83), MoonHaloImages.Number(83)})
    EXPECT_FALSE(eng::ImageExists(n)) << n;
}

}  // namespace
