// The start values LoadStartupData gives to other subsystems' tables.
#include <gtest/gtest.h>

#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "catalogue_load_fixture.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {
using StartupDefaultsTest = testing_support::CatalogueLoadTest;
}  // namespace

TEST_F(StartupDefaultsTest, SolarSystemObjectNumbersFollowTheSunsFirstBody) {
  Load();
  ASSERT_EQ(StarCatalog.firstPlanet[0], 121);
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(SolarPlanetObject[k], 100120 + k) << k;
  EXPECT_EQ(EarthAtmosphereObject, 102460);
  EXPECT_EQ(VenusAtmosphereObject, 102440);
  EXPECT_EQ(MarsAtmosphereObject, 102480);
  EXPECT_EQ(MoonAtmosphereObject, 102960);
  EXPECT_EQ(SaturnRingObject, 103780);
  EXPECT_EQ(UranusRingObject, 103810);
  EXPECT_EQ(CometNucleusObject, 100130);
  EXPECT_EQ(CometEnvelopeObject, 100154);
  // Below the corona layers 100000 - s - k of near stars, which 95025 .. 95144 would meet.
  EXPECT_EQ(AsteroidObjectBase, 45000);
}

TEST_F(StartupDefaultsTest, ScalarsMessagesAndTheSettingsSnapshot) {
  LanguageFlag = 0;
  OrbitScale = 1;
  std::strcpy(PreviousSettingsRecords[55], "muon\n");
  Load();
  EXPECT_EQ(OrbitDistance, 500);
  EXPECT_EQ(OrbitScale, 4000);
  EXPECT_EQ(DegreesPerSecond, 360.0 / 86400);
  for (const SettingsRecord& r : PreviousSettingsRecords) EXPECT_STREQ(r, "X");
  EXPECT_EQ(DateReadoutWidth, 14);
  EXPECT_STREQ(MessageTexts[170], "Control Mode: ");
  for (int m : {3, 4, 5}) EXPECT_EQ(eng::MatrixExists(m), 1) << m;
}

TEST_F(StartupDefaultsTest, LensFlareElementsAndClassRadii) {
  Load();
  struct Case {
    int element;
    const char* name;
    int size;
    float factor;
  };
  const Case cases[] = {{0, "dat0001\\L_Flare9", 10, 0},
                        {8, "dat0001\\L_Flare4", 120, 50},
                        {10, "dat0001\\L_Flare0", 50, 90},
                        {14, "dat0001\\L_Flare1", 20, -45}};
  for (const Case& c : cases) {
    EXPECT_STREQ(LensFlareElements[c.element].name, c.name);
    EXPECT_EQ(LensFlareElements[c.element].size, c.size);
    EXPECT_EQ(LensFlareElements[c.element].distanceFactor, c.factor);
  }
  EXPECT_EQ(LensFlareElementCount, 15);
  const float radii[] = {1.1f, 60, 3.2f, 1.7f, 18, 0.8f, 0.3f};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(ClassReferenceRadius[k], radii[k - 1]) << k;
}

TEST_F(StartupDefaultsTest, EffectPoolsAreEmptied) {
  HaloSlotOwner[499] = 5;
  HaloSlotCreated[7] = 1;
  GlowSlotOwner[0] = 3;
  GlowSlotCreated[2][199] = 1;
  StarWindPool[2].created[249] = 1;
  CompanionWindPool[10][2].created[0] = 1;
  CompanionWindPool[1][0].speed = 7;
  CompanionWindActive[3][1] = 1;
  CompanionWind3Shown[10] = 1;
  CompanionWind3Push[4][100] = 0.5f;
  CompanionWind3Crossed[2][7] = 1;
  CompanionBurstLeaderSlot[5] = 12;
  TipShowCounts[12] = 40;
  TipVisible[0] = 1;
  Load();
  EXPECT_EQ(HaloSlotOwner[499], -1);
  EXPECT_EQ(HaloSlotOwner[0], -1);
  EXPECT_EQ(HaloSlotCreated[7], 0);
  EXPECT_EQ(GlowSlotOwner[0], -1);
  EXPECT_EQ(GlowSlotCreated[2][199], 0);
  EXPECT_EQ(StarWindPool[2].created[249], 0);
  EXPECT_EQ(StarWindPool[0].particleCount, 100);  // the near star's parameters keep their start values
  EXPECT_EQ(CompanionWindPool[10][2].created[0], 0);
  EXPECT_EQ(CompanionWindPool[1][0].speed, 0);
  EXPECT_EQ(CompanionWindActive[3][1], 0);
  EXPECT_EQ(CompanionWind3Shown[10], 0);
  EXPECT_EQ(CompanionWind3Push[4][100], 0);
  EXPECT_EQ(CompanionWind3Crossed[2][7], 0);
  EXPECT_EQ(CompanionBurstLeaderSlot[5], -1);
  EXPECT_EQ(TipShowCounts[12], 0);
  EXPECT_EQ(TipVisible[0], 0);
}
