// Coronae on the null renderer: the layers a load makes at their numbers and a delete removes,
// the growth values, the timers and their step by the time mode, the fade-out, the eased level
// change, the numbers of member slots and companions kept apart, the fire members taken in
// order, and a missing fire pack.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "media/lib/pictures.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "platform/os/menu.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/pack_bytes.h"
#include "support/solar_packs.h"
#include "support/star_packs.h"
#include "support/temp_workdir.h"

namespace {

// Catalogue rows used by the tests: kStar is the star entered in SetUp, and the other two become
// its member stars in the test with CompanionList.
constexpr int kStar = 90, kOther = 91, kThird = 92;

// A 4 x 4 picture of red value 10 w, so that a layer's image tells which member it came from.
std::string CodedPng(int w) {
  media::Picture p;
  p.width = p.height = 4;
  // The factor of ten must stay in step with CodeOf, which divides by it. Codes up to 25 fit in
  // the byte: 26 would give 260 and wrap to 4.
  for (int i = 0; i < 16; ++i) p.rgba.insert(p.rgba.end(), {uint8_t(10 * w), 150, 100, 255});
  return media::PngBytes(p);
}
// Takes the red byte, bits 16 to 23, of the top left pixel and undoes the factor of CodedPng:
// member 4 is stored as red 40 and read back as 4.
int CodeOf(int image) { return int((eng::ImagePixel(image, 0, 0) >> 16) & 0xFF) / 10; }

// The members are coded 1 upwards in pack order, so a picture's code is also its place in the
// pack. The number must have three digits, as 287 gives dat00287.orv, and the folder dat0001 must
// exist, since a file stream does not make it.
void WriteFirePack(int number, int members = 5) {
  std::vector<std::string> m;
  for (int k = 1; k <= members; ++k) m.push_back(CodedPng(k));
  std::ofstream("dat0001/dat00" + std::to_string(number) + ".orv", std::ios::binary) << testing_support::PackOf(m);
}

// Counts lines holding the word, not occurrences of it. With no log file the first getline fails
// and the result is 0.
int ReportLines(const std::string& word) {
  std::ifstream in("bootlog.txt");
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line.find(word) != std::string::npos;
  return n;
}

// The lookup is dereferenced unchecked, so the object must exist; where that is in question a test
// asserts it first.
const plat::ObjectState& Obj(int o) { return *plat::Object(o); }
// Looks at the first stage of the first limb. An object without limbs also gives 0, the same
// answer as an untextured one.
int TextureOf(int o) { return Obj(o).limbs.empty() ? 0 : Obj(o).limbs[0].stages[0].imageNumber; }

// Gives each test a fresh folder, the null renderer and one plain baseline star, from which a test
// changes just the values it is about. dir_ is built before SetUp and destroyed after TearDown, so
// the folder outlasts the platform that reads from it.
class CoronaeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    std::filesystem::create_directories("dat0001");
    // One pack per colour class: class 2 reads dat00288 and class 3 dat00289. The second run of
    // numbers, 100 lower, serves the medium texture quality.
    for (int n = 287; n <= 293; ++n) WriteFirePack(n);
    for (int n = 187; n <= 193; ++n) WriteFirePack(n);
    std::ofstream("dat0001/dat13015.orv", std::ios::binary)
        << testing_support::PackOf({"", testing_support::kStarColourEffect});
    // The unnamed stream closes at the end of the statement, so the model is whole on disk before
    // LoadObject reads it.
    std::ofstream("dat0001/plane.x") << testing_support::TinyModel();
    eng::LoadObject("dat0001/plane.x", CoronaLayerMaster);
    // A fixed seed makes the random part of the layer timers repeat from run to run.
    eng::Randomize(55);
    BodyScale = 0.001;
    SphereUnitScale = 1;
    StarColumns& c = StarCatalog;
    for (int s : {kStar, kOther, kThird}) {
      c.x[s] = 1000, c.y[s] = 0, c.z[s] = 5000;
      c.radius[s] = 2;
      c.colourClass[s] = 2;
      c.colourR[s] = 255, c.colourG[s] = 128, c.colourB[s] = 64;
      c.variableType[s] = 0;
      c.variableFactor[s] = 0;
      c.spectralType[s][0] = 'G';
      // Set by hand and not worked out from the position above, whose own squared distance is
      // 1000² + 5000² = 2.6e7. A test can therefore change the distance without moving the star.
      StarDistanceSq[s] = 1e12;
    }
    EnteredSystemStar = kStar;
    CoronaLayerCount = 5;
    CoronaEffectLevel = 2;
    // In mode 0 a frame steps the timers by 1, which the frame counts in the tests below rely on.
    TimeMode = 0;
    RealStarColours = 0;
  }
  void TearDown() override {
    // MainMenu is a global that outlives the fixture, so it is cleared after the destroy;
    // otherwise the next TearDown would destroy a stale handle.
    if (MainMenu) win::DestroyMenu(MainMenu);
    MainMenu = nullptr;
    plat::Shutdown();
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace

// ---- Load and delete ----

TEST_F(CoronaeTest, ALoadMakesHiddenLayersUpToTheDetailLevelAndTheDeleteRemovesThem) {
  // The round of 3 comes after the round of 5, so a layer 4 or 5 left behind by the first delete
  // would show up here.
  for (int count : {5, 3}) {
    SCOPED_TRACE(count);
    CoronaLayerCount = count;
    LoadStarCorona();
    for (int k = 1; k <= 5; ++k) {
      const int o = CoronaStarObject(kStar, k);
      ASSERT_EQ(eng::ObjectExists(o), k <= count ? 1 : 0) << k;
      if (k > count) continue;
      EXPECT_FALSE(Obj(o).shown);
      EXPECT_TRUE(Obj(o).ghost);
      EXPECT_FLOAT_EQ(Obj(o).material.fade, 0);
      // A timer of -1 marks a layer that has not been started; the first animate call replaces it
      // with a positive one.
      EXPECT_EQ(CoronaLayerRates[0][k - 1], -1);
      EXPECT_EQ(CoronaLayerFade[0][k - 1], 0);
      EXPECT_EQ(TextureOf(o), CoronaFireImage(2, k));
      EXPECT_TRUE(eng::ImageExists(CoronaFireImage(2, k)));
    }
    DeleteStarCorona();
    for (int k = 1; k <= 5; ++k) {
      EXPECT_FALSE(eng::ObjectExists(CoronaStarObject(kStar, k))) << k;
      EXPECT_FALSE(eng::ImageExists(CoronaFireImage(2, k))) << k;
    }
  }
}

TEST_F(CoronaeTest, TheGrowthValueFollowsTheKindOfStar) {
  struct Case {
    const char* name;
    const char* spectral;
    int variableType;
    float factor;
    // Expected size value for radius 2 and factor 0.3: a plain star gives 4 + 1675 = 1679, a W
    // star 600 + 10 + 3500 = 4110 and a pulsating one 600 + 10 + 2500 = 3110.
    double growth;
  };
  const Case cases[] = {
      {"plain", "G", 0, 0.3f, 2 * 2 + 1675},
      {"Wolf-Rayet", "W", 0, 0.3f, 2000 * 0.3 + 5 * 2 + 3500},
      {"pulsating 1", "G", 1, 0.3f, 2000 * 0.3 + 5 * 2 + 2500},
      {"pulsating 5", "G", 5, 0.3f, 2000 * 0.3 + 5 * 2 + 2500},
      {"eclipsing 2", "G", 2, 0.3f, 2 * 2 + 1675},
      {"WN is no W", "WN", 0, 0.3f, 2 * 2 + 1675},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::snprintf(StarCatalog.spectralType[kStar], sizeof StarCatalog.spectralType[kStar], "%s", c.spectral);
    StarCatalog.variableType[kStar] = c.variableType;
    StarCatalog.variableFactor[kStar] = c.factor;
    // There is no delete between the cases, so a load over existing layers must still take the new
    // growth value.
    LoadStarCorona();
    EXPECT_NEAR(CoronaLayerSizes[0][0], c.growth, 1e-3);
  }
  // A white dwarf companion grows by its mass, another companion by its radius.
  const int row = 300;
  // The ordinal is also the index of the companion's record, which is why the sizes are read from
  // CoronaLayerSizes[2] below.
  PlanetStellarBodyOrdinal[row] = 2;
  PlanetCatalog.radius[row] = 0.5f;
  PlanetCatalog.mass[row] = 0.6f;
  PlanetCatalog.colourClass[row] = 3;
  PlanetWhiteDwarfBody[row] = 1;
  LoadCompanionCorona(row);
  // With mass 0.6 this is 1500 - 600 = 900. Clearing the flag alone switches to the radius
  // formula, 1 + 1675 = 1676.
  EXPECT_NEAR(CoronaLayerSizes[2][0], 1500 - 1000 * 0.6, 1e-3);
  PlanetWhiteDwarfBody[row] = 0;
  LoadCompanionCorona(row);
  EXPECT_NEAR(CoronaLayerSizes[2][0], 2 * 0.5 + 1675, 1e-3);
}

// ---- Timers ----

TEST_F(CoronaeTest, TheTimersStepByTheTimeModeAndTheFirstRespawnsFallOutOfStep) {
  LoadStarCorona();
  AnimateStarCorona();
  for (int k = 1; k <= 5; ++k) {
    const int t = CoronaLayerRates[0][k - 1];
    // The bands do not overlap: layer 1 starts between 155 and 175, layer 2 between 180 and 200,
    // and so on up to 255 to 275 for layer 5. That gap keeps the layers from respawning together.
    EXPECT_GE(t, 130 + 25 * k) << k;
    EXPECT_LE(t, 150 + 25 * k) << k;
    EXPECT_TRUE(Obj(CoronaStarObject(kStar, k)).shown);
  }
  struct Step {
    int mode, step;
  };
  // Negative modes freeze the timers. The six steps add up to 9, far below the lowest first timer
  // of 155, so no respawn can upset the differences.
  for (Step s : {Step{-1, 0}, Step{-2, 0}, Step{0, 1}, Step{11, 1}, Step{10, 5}, Step{3, 2}}) {
    SCOPED_TRACE(s.mode);
    TimeMode = s.mode;
    const int before = CoronaLayerRates[0][0], fadeBefore = CoronaLayerFade[0][0];
    AnimateStarCorona();
    EXPECT_EQ(CoronaLayerRates[0][0], before - s.step);
    EXPECT_EQ(CoronaLayerFade[0][0], fadeBefore + s.step);
  }
}

TEST_F(CoronaeTest, AShownCoronaFadesOutAndHidesWithinFiftyFrames) {
  LoadStarCorona();
  // 300 frames outlast the longest first timer, 150 + 25 * 5 = 275, so the fade-out starts from
  // layers that have run past their first life.
  for (int i = 0; i < 300; ++i) AnimateStarCorona();
  for (int i = 0; i < 50; ++i) FadeStarCorona();
  for (int k = 1; k <= 5; ++k) {
    const int o = CoronaStarObject(kStar, k);
    EXPECT_LT(CoronaLayerRates[0][k - 1], 0) << k;
    EXPECT_FLOAT_EQ(Obj(o).material.fade, 0) << k;
  }
  // After 50 calls the layers are fully faded and their timers have run out; the hiding is checked
  // after one more call.
  FadeStarCorona();
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(Obj(CoronaStarObject(kStar, k)).shown) << k;
}

TEST_F(CoronaeTest, EveryAnimatedLayerStaysFiniteAtAnyDistance) {
  LoadStarCorona();
  for (double d : {0.0, 1.0, 1e12, std::nan(""), double(INFINITY)}) {
    SCOPED_TRACE(d);
    StarDistanceSq[kStar] = d;
    for (int i = 0; i < 3; ++i) AnimateStarCorona();
    for (int k = 1; k <= 5; ++k) {
      const plat::ObjectState& o = Obj(CoronaStarObject(kStar, k));
      // One NaN or infinity among the six values makes the sum non-finite, and opposite infinities
      // add to NaN, so a single check covers them all.
      EXPECT_TRUE(std::isfinite(o.x + o.y + o.z + o.sx + o.sy + o.sz)) << k;
    }
  }
  // A squared distance of 0 swells nothing: the layer keeps the far size.
  StarDistanceSq[kStar] = 1e30;
  AnimateStarCorona();
  const float far = Obj(CoronaStarObject(kStar, 1)).sx;
  // The animate call above took 1 from the timer. Giving it back lets the next call work from the
  // same timer value, so the two sizes can differ by distance alone.
  CoronaLayerRates[0][0] += 1;  // the same timer again
  StarDistanceSq[kStar] = 0;
  AnimateStarCorona();
  EXPECT_FLOAT_EQ(Obj(CoronaStarObject(kStar, 1)).sx, far);
}

// ---- Level change ----

TEST_F(CoronaeTest, ALevelChangeShrinksToSevenTenthsFirstAndGivesTheMenuBackAtTheEnd) {
  const win::MenuTemplateRow rows[] = {{1, win::MenuTemplateRow::kPopup, 0, "Solar Atmosphere"},
                                       {2, win::MenuTemplateRow::kItem, 40103, "Max"},
                                       {2, win::MenuTemplateRow::kItem, 40104, "Med"},
                                       {2, win::MenuTemplateRow::kItem, 40105, "Min"}};
  MainMenu = win::LoadMenuA(rows, 4);
  ASSERT_NE(MainMenu, nullptr);
  LoadStarCorona();
  // Max to Med, as the settings start it.
  SolarAtmosphereFade = 1.08f;
  // The items are greyed by hand, as they are during a change, so that the check at the end proves
  // the transition itself enables them again.
  for (unsigned item : {40103u, 40104u, 40105u}) win::EnableMenuItem(MainMenu, item, win::MF_GRAYED);
  CoronaLevelRequest = 1;
  CoronaLevelRequestPending = 1;
  CoronaTransitionActive = 1;
  float lowest = 2;
  int frames = 0;
  // The limit of 1000 frames ends the loop if the transition does not finish; the checks after it
  // then fail instead of the test hanging.
  for (; frames < 1000 && CoronaTransitionActive; ++frames) {
    AnimateStarCorona();
    lowest = std::min(lowest, SolarAtmosphereFade);
    if (CoronaTransitionActive) {
      EXPECT_TRUE(win::MenuItemGrayed(MainMenu, 40104)) << frames;
    }
    // The old level stays in force while the fade shrinks; the new one is taken when the request
    // stops pending.
    if (CoronaLevelRequestPending) {
      EXPECT_EQ(CoronaEffectLevel, 2);
    }
  }
  EXPECT_NEAR(lowest, 0.7f, 0.0011f);
  EXPECT_EQ(CoronaEffectLevel, 1);
  EXPECT_FLOAT_EQ(SolarAtmosphereFade, 0.85f);
  for (unsigned item : {40103u, 40104u, 40105u}) EXPECT_FALSE(win::MenuItemGrayed(MainMenu, item));
  // To Min: shrinks to 0.7, takes the level and stays active; fading runs the same tail.
  CoronaLevelRequest = 0;
  CoronaLevelRequestPending = 1;
  CoronaTransitionActive = 1;
  for (int i = 0; i < 500; ++i) FadeStarCorona();
  EXPECT_EQ(CoronaEffectLevel, 0);
  EXPECT_EQ(CoronaLevelRequestPending, 0);
  // Unlike Med, which eases back up to 0.85 and clears the flag, level 0 rests at 0.7 with the
  // transition still marked active.
  EXPECT_EQ(CoronaTransitionActive, 1);
  EXPECT_NEAR(SolarAtmosphereFade, 0.7f, 0.0011f);
}

// ---- Numbers kept apart ----

TEST_F(CoronaeTest, TwoConsecutiveMembersAndTheEnteredStarKeepTheirOwnNumbersColoursAndTimers) {
  RealStarColours = 1;
  StarCatalog.multipleCode[kOther] = StarCatalog.multipleCode[kThird] = 1;
  // The slot decides the numbers: slot 0 is kOther and slot 1 is kThird, so CoronaMemberObject(1,
  // k) below belongs to kThird.
  CompanionList[0] = kOther;
  CompanionList[1] = kThird;
  CompanionCount = 1;
  StarCatalog.colourR[kOther] = 10;
  StarCatalog.colourR[kThird] = 20;
  StarCatalog.radius[kThird] = 7;
  LoadStarCorona();
  ForEachMemberSlot(kOther, LoadMemberCorona);
  ForEachMemberSlot(kThird, LoadMemberCorona);
  std::set<int> objects, effects;
  for (int k = 1; k <= 5; ++k)
    for (int o : {CoronaStarObject(kStar, k), CoronaMemberObject(0, k), CoronaMemberObject(1, k)}) {
      EXPECT_TRUE(eng::ObjectExists(o)) << o;
      // insert reports false for a number already in the set, so the 15 layers must have 15
      // different objects and, on the next line, 15 different effects.
      EXPECT_TRUE(objects.insert(o).second) << o;
      EXPECT_TRUE(effects.insert(Obj(o).effect).second) << o << " shares effect " << Obj(o).effect;
    }
  EXPECT_EQ(EnteredSystemStar, kStar);
  EXPECT_EQ(Obj(CoronaMemberObject(1, 1)).effect, CoronaMemberEffect(1, 1));
  // The effect holds colours from 0 to 1, so red 10 becomes about 0.039. Different reds per star
  // show whose colour an effect received.
  EXPECT_NEAR(plat::Effect(CoronaMemberEffect(0, 1))->values["colour"].v[0], 10 / 255.0, 1e-4);
  EXPECT_NEAR(plat::Effect(CoronaMemberEffect(1, 1))->values["colour"].v[0], 20 / 255.0, 1e-4);
  EXPECT_NEAR(plat::Effect(CoronaStarEffect(1))->values["colour"].v[0], 1.0, 1e-4);
  // Each keeps its own growth and timers.
  EXPECT_NEAR(CoronaLayerSizes[CoronaMemberRecord(0)][0], 2 * 2 + 1675, 1e-3);
  // Radius 7 gives 1689 against 1679 for radius 2, so a record shared between the two slots would
  // fail one of these checks.
  EXPECT_NEAR(CoronaLayerSizes[CoronaMemberRecord(1)][0], 2 * 7 + 1675, 1e-3);
  AnimateStarCorona();
  ForEachMemberSlot(kOther, AnimateMemberCorona);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_GT(CoronaLayerRates[0][k - 1], 0);
    EXPECT_GT(CoronaLayerRates[CoronaMemberRecord(0)][k - 1], 0);
    EXPECT_EQ(CoronaLayerRates[CoronaMemberRecord(1)][k - 1], -1);  // not animated yet
  }
  // A member's corona stands at the member, the star's at the star.
  StarCatalog.x[kThird] = -7000;
  // kThird was moved after its load, so the position must be read when animating and not kept from
  // the load.
  ForEachMemberSlot(kThird, AnimateMemberCorona);
  EXPECT_NEAR(CoronaLayerPosition[CoronaMemberRecord(1)][0][0], -7000, 1e-9);
  EXPECT_NEAR(CoronaLayerPosition[0][0][0], 1000, 1e-9);
  // The layer that first met a neighbour's is the neighbour's no more: its own size.
  EXPECT_NE(Obj(CoronaMemberObject(0, 2)).sx, Obj(CoronaMemberObject(1, 1)).sx);
  ForEachMemberSlot(kOther, DeleteMemberCorona);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_FALSE(eng::ObjectExists(CoronaMemberObject(0, k)));
    EXPECT_FALSE(eng::EffectExists(CoronaMemberEffect(0, k)));
    EXPECT_TRUE(eng::ObjectExists(CoronaMemberObject(1, k)));
    EXPECT_TRUE(eng::ObjectExists(CoronaStarObject(kStar, k)));
  }
  // The list and its count are globals that outlive the fixture, so they are emptied for the tests
  // that follow.
  CompanionList[0] = CompanionList[1] = -1;
  CompanionCount = 0;
}

TEST_F(CoronaeTest, CompanionsOfBothTablesTakeTheirOrdinalsNumbersAndPlaces) {
  RealStarColours = 1;
  const int planetRow = 300, moonRow = 400;
  // The two rows index different tables, but their ordinals share one range of object, effect and
  // record numbers, so they must differ.
  PlanetStellarBodyOrdinal[planetRow] = 1;
  MoonStellarBodyOrdinal[moonRow] = 3;
  PlanetCatalog.radius[planetRow] = MoonCatalog.radius[moonRow] = 1;
  // Different x values show that each animate call reads its own table: record 1 must hold 11 and
  // record 3 must hold 33.
  PlanetPosX[planetRow] = 11, MoonPosX[moonRow] = 33;
  PlanetDistanceSq[planetRow] = MoonDistanceSq[moonRow] = 1e12;
  LoadCompanionCorona(planetRow);
  LoadMoonCompanionCorona(moonRow);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(Obj(CoronaCompanionObject(1, k)).effect, CoronaCompanionEffect(1, k));
    EXPECT_EQ(Obj(CoronaCompanionObject(3, k)).effect, CoronaCompanionEffect(3, k));
  }
  AnimateCompanionCorona(planetRow);
  AnimateMoonCompanionCorona(moonRow);
  EXPECT_NEAR(CoronaLayerPosition[1][0][0], 11, 1e-9);
  EXPECT_NEAR(CoronaLayerPosition[3][0][0], 33, 1e-9);
  DeleteCompanionCorona(planetRow);
  DeleteMoonCompanionCorona(moonRow);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_FALSE(eng::ObjectExists(CoronaCompanionObject(1, k)));
    EXPECT_FALSE(eng::EffectExists(CoronaCompanionEffect(3, k)));
  }
  // An ordinal outside the plan's five makes nothing.
  PlanetStellarBodyOrdinal[planetRow] = 6;
  // Counted after the deletes above, so any layer made for ordinal 6 would raise the number.
  const size_t before = plat::ObjectCount();
  LoadCompanionCorona(planetRow);
  EXPECT_EQ(plat::ObjectCount(), before);
}

// ---- Fire members ----

TEST_F(CoronaeTest, LayersWhoseImagesAreLoadedStepOverTheirMembers) {
  // Images 1 to 3 present: layers 4 and 5 take members 4 and 5.
  for (int k = 1; k <= 3; ++k) {
    // Code 9 cannot come from the pack, whose members are coded 1 to 5, so finding it after the
    // load proves the image was kept.
    const std::string png = CodedPng(9);
    eng::LoadImageFromMemory(reinterpret_cast<const uint8_t*>(png.data()), png.size(), CoronaFireImage(2, k), 0, 0);
  }
  LoadStarCorona();
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(CodeOf(CoronaFireImage(2, k)), 9) << k;
  // A skipped layer still uses up its member: if it did not, layer 4 would show code 1 here.
  EXPECT_EQ(CodeOf(CoronaFireImage(2, 4)), 4);
  EXPECT_EQ(CodeOf(CoronaFireImage(2, 5)), 5);
}

TEST_F(CoronaeTest, AMissingOrShortFirePackLeavesItsLayersUntexturedAndIsReportedOnce) {
  std::filesystem::remove("dat0001/dat00288.orv");
  WriteFirePack(289, 2);  // class 3 holds two members
  for (int round = 0; round < 2; ++round) {
    LoadStarCorona();
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(TextureOf(CoronaStarObject(kStar, k)), 0) << k;
    // Animating untextured layers has to work too, as a missing pack must not stop the corona.
    AnimateStarCorona();
    DeleteStarCorona();
  }
  EXPECT_EQ(ReportLines("dat00288"), 1);
  StarCatalog.colourClass[kStar] = 3;
  LoadStarCorona();
  EXPECT_EQ(TextureOf(CoronaStarObject(kStar, 2)), CoronaFireImage(3, 2));
  // The short pack ends after member 2, so layers 1 and 2 keep their fire and layer 3 goes
  // without.
  EXPECT_EQ(TextureOf(CoronaStarObject(kStar, 3)), 0);
  DeleteStarCorona();
  // Not read again in the run: the layers stay untextured, nothing more is told.
  LoadStarCorona();
  EXPECT_EQ(TextureOf(CoronaStarObject(kStar, 3)), 0);
  EXPECT_EQ(ReportLines("dat00289"), 1);
  // The medium quality reads the 256-pixel packs.
  TextureQualityMedium = 1;
  // The star is still of class 3, hence 189. The full-quality loads above did not use this pack,
  // so removing it now still counts as missing at its first read.
  std::filesystem::remove("dat0001/dat00189.orv");
  LoadStarCorona();
  LoadStarCorona();
  EXPECT_EQ(ReportLines("dat00189"), 1);
  TextureQualityMedium = 0;
}
