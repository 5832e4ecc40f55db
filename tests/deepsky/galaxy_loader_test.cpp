// The galaxy loader on small packs: the layer sets by object quality and the masters they
// come from, the irregular layers' scale, the colours brightened, the names of the language
// whatever the pack holds, the magnitudes and facings, bad rows (reported once, left without
// objects) and the galaxy switch.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/galaxy_packs.h"
#include "support/temp_workdir.h"

namespace {

using namespace testing_support;

// Runs the loader on the Null renderer with a fresh engine for each test. Only the engine is torn
// down afterwards: catalogue, settings and scene variables are globals that outlive it, so SetUp
// writes again the ones it relies on.
class GalaxyLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    Quality("meob");
    std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "metx\n");
    // The pixel shader version as the galaxy code sees it, set by hand here where the render tests
    // ask the engine for it.
    EngineStatistic = 3.0f;
    EffectsMinimum = 0;
    StartupPhase = 0;
  }
  void TearDown() override { plat::Shutdown(); }
  // Writes the quality record and the flag derived from it together, so that code reading either
  // one sees the same choice. Only "loob" counts as low.
  static void Quality(const char* q) {
    std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "%s\n", q);
    LowObjectQuality = std::string(q) == "loob" ? 1 : 0;
  }
  // The packs have to be on disk before the load reads them. Tests call this several times within
  // one engine session, so a load also has to cope with the objects of the one before.
  void Load(const std::vector<GalaxyFixtureRow>& rows = GalaxyFixtureRows()) {
    WriteGalaxyFixturePacks(dir_, rows);
    LoadGalaxies();
  }
  // The master an object was instanced from, by its model's radius.
  static int MasterOf(int object) { return int(std::lround(eng::ObjectSize(object))); }
  // Treats every non-empty boot log line without "...Ok" as a fault. A missing log gives no
  // faults, and a last line without a newline still counts.
  std::vector<std::string> Faults() const {
    std::vector<std::string> lines;
    std::string log = dir_.Exists("bootlog.txt") ? dir_.Read("bootlog.txt") : "";
    size_t at = 0;
    while (at < log.size()) {
      size_t end = log.find('\n', at);
      std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (line.find("...Ok") == std::string::npos && !line.empty()) lines.push_back(line);
      at = end == std::string::npos ? log.size() : end + 1;
    }
    return lines;
  }
  TempWorkdir dir_;
};

TEST_F(GalaxyLoaderTest, ObjectQualityChoosesTheLayerSets) {
  struct Case {
    const char* quality;
    int row;
    std::vector<int> volumes;   // k, each with its master's radius below
    std::vector<int> volumeMasters;
    std::vector<int> outlines;  // every k from 10 to 100 that exists
    // One radius is enough, as all outline layers of a row come from the same master.
    int outlineMaster;
  };
  const Case cases[] = {
      {"loob", 0, {3}, {22}, {10, 30, 50, 70, 90}, 21},
      {"loob", 5, {3}, {22}, {10, 30, 50, 70, 90}, 21},
      {"loob", 4, {3}, {32}, {10, 30, 50, 70, 90}, 31},
      {"meob", 0, {3, 4}, {22, 23}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 21},
      {"meob", 2, {3}, {35}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 34},
      {"meob", 4, {3}, {32}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 31},
      // The Milky Way's extra layers 25, 55, 85 with the regular ones.
      {"meob", 5, {3, 4}, {22, 23}, {10, 20, 25, 30, 40, 50, 55, 60, 70, 80, 85, 90, 100}, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.quality) + " row " + std::to_string(c.row));
    Quality(c.quality);
    Load();
    // The fixture's masters differ in radius, which makes the rounded size an identity: 20 to 23
    // for the spirals, 30 to 32 for row 4 and 33 to 35 for row 2, each range starting with the
    // main object's master.
    EXPECT_EQ(MasterOf(GalaxyObjects.Number(c.row)), c.row == 2 ? 33 : c.row == 4 ? 30 : 20);
    std::vector<int> volumes, masters, outlines;
    for (int k = 3; k <= 4; ++k)
      if (eng::ObjectExists(GalaxyLayerObject(c.row, k))) {
        volumes.push_back(k);
        masters.push_back(MasterOf(GalaxyLayerObject(c.row, k)));
      }
    // Steps by 5 although regular layers lie on the tens, so that 25, 55 and 85 are found and a
    // stray layer such as 15 would lengthen the list and fail the comparison.
    for (int k = 10; k <= 100; k += 5) {
      const int o = GalaxyLayerObject(c.row, k);
      if (!eng::ObjectExists(o)) continue;
      outlines.push_back(k);
      EXPECT_EQ(MasterOf(o), c.outlineMaster) << k;
      EXPECT_FALSE(eng::ObjectVisible(o)) << k;
      // Hidden and left out are separate states. All outlines start hidden, but only the Milky
      // Way's 25, 55 and 85 are also excluded from drawing.
      EXPECT_EQ(plat::Object(o)->included, !(c.row == 5 && k % 10 == 5)) << k;
    }
    EXPECT_EQ(volumes, c.volumes);
    EXPECT_EQ(masters, c.volumeMasters);
    EXPECT_EQ(outlines, c.outlines);
    // The masters are gone after the load, but for the centre volume's, which stays hidden.
    for (int m : {499999, 499998, 499997, 498999, 498998, 498997, 497999, 497998, 497997})
      EXPECT_FALSE(eng::ObjectExists(m)) << m;
  }
  // Read after the last case, so these are the values for "meob": volumes end at 4 and outlines
  // come every 10.
  EXPECT_EQ(GalaxyPartCount, 4);
  EXPECT_EQ(GalaxyLayerStep, 10);
}

TEST_F(GalaxyLoaderTest, AnIrregularOutlineLayerBeyond75IsTurnedInsideOut) {
  Load();
  const double s = GalaxyWork.sizeScale[2];
  const plat::ObjectState* layer = plat::Object(GalaxyLayerObject(2, 80));
  ASSERT_NE(layer, nullptr);
  EXPECT_FLOAT_EQ(layer->sx, float(80 * s));
  // The depth factor is 75 - k, which gives -5 at k = 80; the negative scale mirrors the layer.
  EXPECT_FLOAT_EQ(layer->sz, float(-5 * s));
  // A spiral's layer k: (148 - k) across, (193 - k) deep.
  const plat::ObjectState* spiral = plat::Object(GalaxyLayerObject(0, 80));
  EXPECT_FLOAT_EQ(spiral->sx, float(68 * GalaxyWork.sizeScale[0]));
  EXPECT_FLOAT_EQ(spiral->sz, float(113 * GalaxyWork.sizeScale[0]));
  EXPECT_GT(GalaxyWork.sizeScale[2], 0);
  // 31620 is half the 63240 scene units in a light year, so the scaled model extent is a radius:
  // 50000 light years across gives 50000 * 31620 = 1.581e9 units.
  EXPECT_NEAR(GalaxyWork.sizeScale[2] * GalaxyModelExtent[2], 50000 * 31620.0, 1);
}

TEST_F(GalaxyLoaderTest, BrightenColourToMaxRaisesTheLargestChannelTo255) {
  struct Case {
    int in[3];
    float out[3];
  };
  const Case cases[] = {
      {{149, 164, 204}, {200, 215, 255}},
      {{255, 255, 255}, {255, 255, 255}},
      {{0, 0, 0}, {255, 255, 255}},
      {{10, 250, 3}, {15, 255, 8}},
  };
  // The same amount, 255 minus the largest channel, is added to all three: 204 needs 51, so 149
  // and 164 become 200 and 215. Black therefore turns white. The result lands in the global
  // ShipLightColour, which the next call overwrites.
  for (const Case& c : cases) {
    BrightenColourToMax(c.in[0], c.in[1], c.in[2]);
    for (int a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(ShipLightColour[a], c.out[a]) << c.in[0] << " " << a;
  }
  Load();
  const int want[6][3] = {{200, 215, 255}, {255, 240, 250}, {243, 255, 252},
                          {236, 230, 255}, {225, 220, 255}, {198, 216, 255}};
  for (int g = 0; g < kGalaxyCount; ++g)
    for (int a = 0; a < 3; ++a) EXPECT_EQ(GalaxyDraw.colour[g][a], want[g][a]) << g;
}

TEST_F(GalaxyLoaderTest, NamesTypesAndSplitsFollowTheLanguageWhateverThePackHolds) {
  struct Case {
    int language;
    int row;
    const char *name, *base, *note, *type;
  };
  // The names are single-byte Latin text. A literal is split after an escape when the next letter
  // is a hex digit, as in "\xF1" "a", because the escape would otherwise swallow it. The base
  // keeps its trailing space and the note its brackets; without brackets the note is empty.
  const Case cases[] = {
      {0, 0, "Andromeda (M31)", "Andromeda ", "(M31)", "Spiral"},
      {0, 4, "Large Magellanic Cloud (ESO 56-115)", "Large Magellanic Cloud ", "(ESO 56-115)", "Irregular"},
      {0, 5, "Milky Way", "Milky Way", "", "Spiral"},
      {1, 0, "Andr\xF3meda (M31)", "Andr\xF3meda ", "(M31)", "Espiral"},
      {1, 2, "Peque\xF1" "a Nube de Magallanes (NGC292)", "Peque\xF1" "a Nube de Magallanes ", "(NGC292)", "Irregular"},
      {1, 5, "V\xED" "a L\xE1" "ctea", "V\xED" "a L\xE1" "ctea", "", "Espiral"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must be set before the load, which picks the names by it.
    LanguageFlag = c.language;
    Load();
    EXPECT_STREQ(GalaxyCatalog.name[c.row], c.name);
    EXPECT_STREQ(GalaxyCatalog.type[c.row], c.type);
    EXPECT_STREQ(GalaxyCatalog.nameBase[c.row], c.base);
    EXPECT_STREQ(GalaxyCatalog.nameNote[c.row], c.note);
    EXPECT_STREQ(GalaxyCatalog.constellation[c.row], "Andromeda");
  }
  // The language switch at run time fills and splits them again.
  LanguageFlag = 0;
  // Filling comes first, since the split works on the names just filled in; the other way round
  // the parts would stay in the previous language.
  FillGalaxyNames();
  SplitGalaxyNames();
  EXPECT_STREQ(GalaxyCatalog.nameBase[2], "Small Magellanic Cloud ");
}

TEST_F(GalaxyLoaderTest, MagnitudesFacingsAndPlaces) {
  Load();
  for (int g = 0; g < kGalaxyCount; ++g) {
    SCOPED_TRACE(g);
    const float* n = GalaxyWork.planeNormal[g];
    EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0, 1e-5);
    EXPECT_EQ(GalaxyWork.typeCode[g], g == 2 || g == 4 ? 2 : 1);
    EXPECT_EQ(GalaxyWork.fadeBase[g], g == 2 || g == 4 ? 12500.0f : 50000.0f);
    EXPECT_TRUE(GalaxyDraw.built[g]);
    EXPECT_EQ(SelectionMasks.galaxies[g], 1);
    // The main object stands at the place after the facing was measured.
    EXPECT_FLOAT_EQ(eng::ObjectPositionX(GalaxyObjects.Number(g)), float(GalaxyCatalog.x[g]));
  }
  EXPECT_FLOAT_EQ(GalaxyWork.absoluteMagnitude[5], -20.5f);
  EXPECT_EQ(GalaxyCatalog.distance[5], 26000);
  // The absolute magnitude is m + 5 - 5 log10(parsecs). With 3.2616 light years to the parsec,
  // magnitude 4.36 at 1000000 light years gives about -18.07.
  EXPECT_NEAR(GalaxyWork.absoluteMagnitude[0], 5 * std::log10(3.2616 / 1000000) + 5 + 4.36, 1e-4);
  // Row 1 from (0, 1, 0) in equatorial axes, turned into the ecliptic's.
  const double e = 23.439291 * std::numbers::pi / 180;
  // The tilt splits 1100000 light years, about 6.956e10 units, into roughly 6.382e10 along y and
  // 2.767e10 along z. The tolerance of 1000 is finer than the 4096 between neighbouring floats at
  // that y, so the place needs double precision.
  EXPECT_NEAR(GalaxyCatalog.y[1], std::cos(e) * 1100000 * 63240.0, 1e3);
  EXPECT_NEAR(GalaxyCatalog.z[1], std::sin(e) * 1100000 * 63240.0, 1e3);
  EXPECT_FLOAT_EQ(GalaxyDraw.fade[5], 305);
  EXPECT_FLOAT_EQ(SideViewFade, 305);
  // The halo effects carry their starting limits; the side view has its effect.
  EXPECT_TRUE(eng::EffectExists(GalaxyHaloEffects.Number(0)));
  EXPECT_TRUE(eng::EffectExists(MilkyWaySideViewEffect));
  EXPECT_FALSE(eng::ObjectVisible(MilkyWaySideViewObject));
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(Faults().empty()) << Faults().front();
}

TEST_F(GalaxyLoaderTest, UnsoundRowsAreReportedOnceAndGetNoObjects) {
  std::vector<GalaxyFixtureRow> rows = GalaxyFixtureRows();
  // Three different kinds of bad value: a zero distance, a negative size and a direction that is
  // not a number.
  rows[1].distance = 0;
  rows[3].size = -5;
  rows[0].direction[0] = NAN;
  Load(rows);
  const std::vector<std::string> faults = Faults();
  // Three bad rows still make a single line, which lists them in row order.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("Galaxies 0, 1, 3"), std::string::npos) << faults[0];
  for (int g : {0, 1, 3}) {
    EXPECT_FALSE(GalaxyDraw.built[g]) << g;
    EXPECT_FALSE(eng::ObjectExists(GalaxyObjects.Number(g))) << g;
    EXPECT_FALSE(eng::ObjectExists(GalaxyLayerObject(g, 10))) << g;
    // Even the row with the NaN direction must end up with finite numbers, so that later
    // arithmetic on the catalogue is not spoilt by it.
    EXPECT_TRUE(std::isfinite(GalaxyCatalog.x[g]) && std::isfinite(GalaxyWork.sizeScale[g])) << g;
  }
  EXPECT_TRUE(GalaxyDraw.built[2]);
  // A pass over them leaves them alone.
  UpdateGalaxies();
  EXPECT_FALSE(eng::ObjectExists(GalaxyObjects.Number(1)));

  // A short pack: the rows it lacks.
  plat::Shutdown();
  plat::Init({plat::Renderer::Null, 320, 240, 32});
  CreateEngineRegisters();
  // Emptied so that the fault line of the first load is not counted again.
  dir_.Write("bootlog.txt", "");
  WriteGalaxyFixturePacks(dir_, GalaxyFixtureRows());
  // Replaces the catalogue after the full set is written, leaving the other packs complete: four
  // rows cover galaxies 0 to 3.
  dir_.Write("dat0001/dat00688.orv", GalaxyCataloguePack(GalaxyFixtureRows(), 4));
  LoadGalaxies();
  const std::vector<std::string> short_ = Faults();
  ASSERT_EQ(short_.size(), 1u);
  EXPECT_NE(short_[0].find("Galaxies 4, 5"), std::string::npos) << short_[0];
  EXPECT_TRUE(GalaxyDraw.built[3]);
  EXPECT_FALSE(GalaxyDraw.built[4]);
}

TEST_F(GalaxyLoaderTest, TheSwitchDeletesAndPlacesTheObjects) {
  Load();
  DeleteGalaxyObjects();
  for (int g = 0; g < kGalaxyCount; ++g) {
    EXPECT_FALSE(eng::ObjectExists(GalaxyObjects.Number(g)));
    EXPECT_FALSE(eng::ObjectExists(GalaxyLayerObject(g, 3)));
    EXPECT_FALSE(eng::ObjectExists(GalaxyLayerObject(g, 10)));
  }
  // Layer 25 lies off the regular step of ten, so deletion has to reach it separately.
  EXPECT_FALSE(eng::ObjectExists(GalaxyLayerObject(5, 25)));
  // On again inside a system ten times the scale, the Sun 1000 units away.
  SceneScale = 10;
  StarCatalog.x[0] = 1000;
  StarCatalog.y[0] = StarCatalog.z[0] = 0;
  LoadGalaxies();
  // Kept from before the call, because placing rewrites both globals in place.
  const double x = GalaxyCatalog.x[0], s = GalaxyWork.sizeScale[0];
  PlaceGalaxiesInScene();
  // The place is scaled first and the Sun's offset added afterwards, unscaled. The tolerance is
  // relative, as x is far larger than the offset.
  EXPECT_NEAR(GalaxyCatalog.x[0], float(x * 10) + 1000.0, std::fabs(x) * 1e-6);
  EXPECT_DOUBLE_EQ(GalaxyWork.sizeScale[0], s * 10);
  EXPECT_FLOAT_EQ(eng::ObjectPositionX(GalaxyObjects.Number(0)), float(GalaxyCatalog.x[0]));
  EXPECT_FLOAT_EQ(plat::Object(GalaxyLayerObject(0, 3))->sx, float(133 * s * 10));
  // The outline rule 148 - k gives 123 here. sizeScale already holds the tenfold value, whereas
  // the line above multiplies the saved one itself.
  EXPECT_FLOAT_EQ(plat::Object(GalaxyLayerObject(5, 25))->sx, float(123 * GalaxyWork.sizeScale[5]));
}

}  // namespace
