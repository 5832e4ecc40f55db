// Which of a system's objects are drawn by apparent size: another star's system built by the
// first frame from hidden masters, as the run's masters are, and a small stand-in of the Sun's
// rows for the first body, the belt and the halos.
#include <gtest/gtest.h>

#include "planets/other_system_fixture.h"
#include "stars/stars.h"

namespace {

class BodyVisibilityTest : public testing_support::OtherSystemFixture {
 protected:
  void SetUp() override {
    OtherSystemFixture::SetUp();
    for (int master : {int(SphereMasterObject), int(VenusShellMasterObject), int(CoronaLayerMaster)})
      eng::HideObject(master);
    UpdatePlanetarySystem();
    // A ring as the ring builder leaves it: an instance of a hidden master.
    PlanetCatalog.ringType[kInner] = 1;
    eng::MakeObjectPlain(Ring(), 10, 10);
    eng::HideObject(Ring());
    // The moon's object, which its own builder makes, shown as that builder leaves it.
    eng::MakeObjectPlain(MoonObjects.Number(kMoon), 1, 1);
    MoonShown[kMoon] = 1;
  }
  void TearDown() override {
    eng::DeleteObject(MoonObjects.Number(kMoon));
    OtherSystemFixture::TearDown();
  }
  static int Shell() { return CloudShellObjects.Number(kStar + kInner); }
  static int Ring() { return RingObjects.Number(kStar + kInner); }
  static bool Drawn(int n) { return Obj(n).shown && Obj(n).included; }
  static bool Gone(int n) { return !Obj(n).shown && !Obj(n).included; }
  static void Sizes(float planet, float moon = 40) {
    PlanetApparentSize[kInner] = PlanetApparentSize[kOuter] = planet;
    MoonApparentSize[kMoon] = moon;
  }
};

TEST_F(BodyVisibilityTest, ABuiltRowStartsShownAndIsHiddenBelowThreePixelsWithItsRingAndShell) {
  // The first frame found the planet small: built shown (its master is hidden), then hidden.
  ASSERT_LT(PlanetApparentSize[kInner], 3);
  EXPECT_TRUE(Gone(BodyOf(kInner)));
  EXPECT_TRUE(Gone(Shell()));
  EXPECT_EQ(BodyShown[kInner], 0);
  struct Case {
    float size;
    bool shown;
  };
  for (Case c : {Case{3.0f, true}, Case{2.99f, false}, Case{1, false}, Case{50, true}}) {
    SCOPED_TRACE(c.size);
    Sizes(c.size);
    UpdateBodyVisibility();
    for (int n : {BodyOf(kInner), Ring(), Shell(), BodyOf(kOuter)}) EXPECT_EQ(Drawn(n), c.shown) << n;
    if (!c.shown) {
      for (int n : {BodyOf(kInner), Ring(), Shell()}) EXPECT_TRUE(Gone(n)) << n;
    }
    EXPECT_EQ(BodyShown[kInner], c.shown);
  }
}

TEST_F(BodyVisibilityTest, ASecondCallWithTheSameSizesSwitchesNothing) {
  Sizes(2);
  UpdateBodyVisibility();
  eng::ShowObject(BodyOf(kInner));  // shown by someone else meanwhile
  Sizes(2, 2);
  UpdateBodyVisibility();
  EXPECT_TRUE(Obj(BodyOf(kInner)).shown);
  EXPECT_TRUE(Gone(MoonObjects.Number(kMoon)));
  eng::ShowObject(MoonObjects.Number(kMoon));
  UpdateBodyVisibility();
  EXPECT_TRUE(Obj(MoonObjects.Number(kMoon)).shown);
  Sizes(2, 3);
  UpdateBodyVisibility();
  EXPECT_EQ(MoonShown[kMoon], 1);
}

TEST_F(BodyVisibilityTest, ShellsFadeInBetweenThreeAndFiftyPixels) {
  struct Case {
    float size, fade;
  };
  for (Case c : {Case{3, 6}, Case{25, 50}, Case{50, 100}, Case{51, 7}, Case{2, 7}}) {
    SCOPED_TRACE(c.size);
    eng::FadeObject(Shell(), 7);
    Sizes(c.size);
    UpdateBodyVisibility();
    EXPECT_FLOAT_EQ(Obj(Shell()).material.fade, c.fade);
  }
}

TEST_F(BodyVisibilityTest, BeltsAndTheStarRowKeepTheirObjects) {
  Sizes(40);
  UpdateBodyVisibility();
  PlanetCatalog.kind[kOuter] = kBeltKind;
  StarPlanetRow[kStar] = kInner;  // the star as a body: skipped with its moons
  Sizes(1, 1);
  UpdateBodyVisibility();
  EXPECT_TRUE(Drawn(BodyOf(kOuter)));
  EXPECT_TRUE(Drawn(BodyOf(kInner)));
  EXPECT_TRUE(Drawn(MoonObjects.Number(kMoon)));
  StarPlanetRow[kStar] = 0;
}

TEST_F(BodyVisibilityTest, HidingTheSystemHidesEveryShownBodyWithItsHaloWhateverItsSize) {
  Sizes(400);
  UpdateBodyVisibility();
  HideSystemBodies();
  for (int r : {kInner, kOuter}) {
    EXPECT_TRUE(Gone(BodyOf(r))) << r;
    EXPECT_FALSE(Obj(HaloBodyObjects.Number(kStar + r)).shown) << r;
    EXPECT_EQ(BodyShown[r], 0);
  }
  EXPECT_TRUE(Gone(MoonObjects.Number(kMoon)));
  EXPECT_EQ(MoonShown[kMoon], 0);
  UpdateBodyVisibility();  // and the pass brings them back
  EXPECT_TRUE(Drawn(BodyOf(kInner)));
  EXPECT_TRUE(Drawn(MoonObjects.Number(kMoon)));
}

TEST_F(BodyVisibilityTest, InTheSunsSystemTheFirstRowStaysAndTheBeltSwitchesAsABlock) {
  const int firstPlanet = StarCatalog.firstPlanet[0], planetCount = StarCatalog.planetCount[0];
  const int beltBase = AsteroidObjectBase, asteroids = AsteroidsOn;
  StarCatalog.firstPlanet[0] = 121, StarCatalog.planetCount[0] = 3;
  PlanetCatalog.kind[121] = 1, PlanetCatalog.kind[122] = 1, PlanetCatalog.kind[123] = kBeltKind;
  for (int r : {121, 122, 123}) PlanetCatalog.ringType[r] = PlanetCatalog.moonCount[r] = 0, BodyShown[r] = 1;
  for (int r : {121, 122, 123}) eng::MakeObjectPlain(BodyObjects.Number(r), 1, 1);
  AsteroidObjectBase = 45000, AsteroidsOn = 1;
  for (int n = 25; n <= 144; ++n) eng::MakeObjectPlain(45000 + n, 1, 1);
  ItemCursor = EnteredSystemStar = 0;
  PlanetApparentSize[121] = PlanetApparentSize[122] = PlanetApparentSize[123] = 1;
  UpdateBodyVisibility();
  EXPECT_TRUE(Drawn(BodyObjects.Number(121)));
  EXPECT_TRUE(Gone(BodyObjects.Number(122)));
  EXPECT_TRUE(Drawn(BodyObjects.Number(123)));
  EXPECT_TRUE(Gone(45025));
  EXPECT_TRUE(Gone(45144));
  PlanetApparentSize[123] = 3;
  UpdateBodyVisibility();
  EXPECT_TRUE(Drawn(45025));
  EXPECT_TRUE(Drawn(45144));
  HideSystemBodies();
  EXPECT_TRUE(Gone(45025));
  EXPECT_TRUE(Drawn(BodyObjects.Number(121)));
  for (int r : {121, 122, 123}) eng::DeleteObject(BodyObjects.Number(r));
  for (int n = 25; n <= 144; ++n) eng::DeleteObject(45000 + n);
  StarCatalog.firstPlanet[0] = firstPlanet, StarCatalog.planetCount[0] = planetCount;
  AsteroidObjectBase = beltBase, AsteroidsOn = int16_t(asteroids);
}

TEST_F(BodyVisibilityTest, EnteringAnotherSystemHidesTheSunsShownBodiesAndTheReturnShowsThemAgain) {
  const int firstPlanet = StarCatalog.firstPlanet[0], planetCount = StarCatalog.planetCount[0];
  StarCatalog.firstPlanet[0] = 121, StarCatalog.planetCount[0] = 3;
  for (int r : {121, 122, 123}) {
    PlanetCatalog.kind[r] = 1, PlanetCatalog.ringType[r] = PlanetCatalog.moonCount[r] = PlanetCatalog.haloClass[r] = 0;
    eng::MakeObjectPlain(BodyObjects.Number(r), 1, 1);
  }
  // The Sun's visibility pass left the near planet and the first row shown, the far one hidden.
  BodyShown[121] = BodyShown[122] = 1;
  eng::HideObject(BodyObjects.Number(123));
  eng::ExcludeObject(BodyObjects.Number(123));
  ItemCursor = kStar;
  EnterStarSystem();
  for (int r : {121, 122, 123}) {
    EXPECT_TRUE(Gone(BodyObjects.Number(r))) << r;
    EXPECT_EQ(BodyShown[r], 0) << r;
  }
  EXPECT_EQ(EnteredSystemStar, kStar);
  // The Sun's entry pass starts from its first row being hidden, and a second entry does nothing.
  eng::ShowObject(BodyObjects.Number(123));
  EnterStarSystem();
  EXPECT_TRUE(Obj(BodyObjects.Number(123)).shown);
  for (int r : {121, 122, 123}) eng::DeleteObject(BodyObjects.Number(r));
  StarCatalog.firstPlanet[0] = firstPlanet, StarCatalog.planetCount[0] = planetCount;
}

TEST_F(BodyVisibilityTest, LeavingTheSystemDeletesThePointBillboardsAndAReEntryStartsShown) {
  const int oldBillboard = 160000 - 2 * kInner;  // where the billboards once were
  eng::MakeObjectPlain(oldBillboard, 1, 1);
  ItemCursor = kStar;
  TearDownStarObjects();
  EXPECT_TRUE(eng::ObjectExists(oldBillboard));
  EXPECT_FALSE(eng::ObjectExists(FarBodyObject(kInner, 0)));
  EXPECT_FALSE(eng::ObjectExists(FarBodyObject(kInner, 1)));
  eng::DeleteObject(oldBillboard);
  EXPECT_EQ(BodyShown[kInner], 0);
  ItemCursor = EnteredSystemStar = kStar;
  // Built again on entry and found small by the same frame: only shown flags get it hidden.
  UpdatePlanetarySystem();
  ASSERT_TRUE(eng::ObjectExists(BodyOf(kInner)));
  ASSERT_LT(PlanetApparentSize[kInner], 3);
  EXPECT_TRUE(Gone(BodyOf(kInner)));
}

}  // namespace
