// The panels of nebulae, star clusters and galaxies on fixture rows: the same lines for the
// three families with a type line of each, the clusters' member stars, the distance rules,
// and the selected object's data label at its object or at the view's centre.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/panel_fixture.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

using Lines = testing_support::PanelLines;
using testing_support::Put;

constexpr double kAuPerLy = 63240;

class DeepSkyPanelsTest : public testing_support::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // Nebula 3: the Orion nebula, a reflective-emissive cloud.
    Put(NebulaCatalog.name[3], "Orion Nebula (M42)");
    Put(NebulaCatalog.nameBase[3], "Orion Nebula ");
    Put(NebulaCatalog.nameNote[3], "(M42)");
    Put(NebulaCatalog.constellation[3], "Orion");
    Put(NebulaCatalog.type[3], "RE");
    NebulaCatalog.size[3] = 24;
    NebulaCatalog.distance[3] = 1350;
    NebulaWork.distanceSq[3] = std::pow(1350.25 * kAuPerLy, 2);
    // Clusters 10 (open) and 11 (globular).
    Put(ClusterCatalog.nameBase[10], "Pleiades ");
    Put(ClusterCatalog.constellation[10], "Taurus");
    Put(ClusterCatalog.type[10], "O");
    ClusterCatalog.size[10] = 12.7f;
    ClusterCatalog.distance[10] = 444;
    ClusterWork.distanceSq[10] = std::pow(20000.0, 2);
    ClusterStarCount[10] = 0;
    Put(ClusterCatalog.nameBase[11], "Omega Centauri ");
    Put(ClusterCatalog.type[11], "GB");
    ClusterStarCount[11] = 1200;
    // Galaxy 2, a spiral.
    Put(GalaxyCatalog.name[2], "Andromeda Galaxy (M31)");
    Put(GalaxyCatalog.nameBase[2], "Andromeda Galaxy ");
    Put(GalaxyCatalog.nameNote[2], "(M31)");
    Put(GalaxyCatalog.constellation[2], "Andromeda");
    Put(GalaxyCatalog.type[2], "Spiral");
    GalaxyCatalog.size[2] = 220000;
    GalaxyCatalog.distance[2] = 2537000;
    GalaxyWork.distanceSq[2] = std::pow(2537000.0 * kAuPerLy, 2);
    FillDeepSkyTypeMessages();
  }
};

}  // namespace

TEST_F(DeepSkyPanelsTest, ANebula) {
  EXPECT_EQ(Panel(DrawNebulaInfoPanel, 3), (Lines{{"Name: ", "Orion Nebula "},
                                                  {"Constellation: ", "Orion"},
                                                  {"Nebula: ", "Reflective-emissive"},
                                                  {"Diameter: ", "24 ly"},
                                                  {"Distance to Sun: ", "1,350 ly"},
                                                  {"Observing Distance: ", "1,350.25 ly"}}));
  ScientificDataShown = 1;
  RaDecShown = 1;
  const Lines sci = Panel(DrawNebulaInfoPanel, 3);
  ComputeNebulaRaDec();
  EXPECT_EQ(sci, (Lines{{"Name: ", "Orion Nebula "},
                        {"", "(M42)"},
                        {"Constellation: ", "Orion"},
                        {"Nebula: ", "Reflective-emissive"},
                        {"Diameter: ", "24 ly"},
                        {"Distance to Sun: ", "413.91 pc"},
                        {"Observing Distance: ", "1,350.250 ly"},
                        {"Right Ascension: ", RightAscensionText},
                        {"Declination: ", DeclinationText}}));
}

TEST_F(DeepSkyPanelsTest, StarClustersOpenAndGlobularWithTheirStars) {
  EXPECT_EQ(Panel(DrawClusterInfoPanel, 10), (Lines{{"Name: ", "Pleiades "},
                                                    {"Constellation: ", "Taurus"},
                                                    {"Cluster: ", "Open"},
                                                    {"Diameter: ", "13 ly"},
                                                    {"Distance to Sun: ", "444 ly"},
                                                    {"Observing Distance: ", "20,000.00 AU"},
                                                    {"Stars: ", "0"}}));
  EXPECT_EQ(Value(DrawClusterInfoPanel, 11, "Cluster: "), "Globular");
  EXPECT_EQ(Value(DrawClusterInfoPanel, 11, "Stars: "), "1,200");
  EXPECT_EQ(Value(DrawNebulaInfoPanel, 3, "Stars: "), "(no line)");
}

TEST_F(DeepSkyPanelsTest, AGalaxyAndItsDistanceInsideAnotherSystem) {
  EXPECT_EQ(Panel(DrawGalaxyInfoPanel, 2), (Lines{{"Name: ", "Andromeda Galaxy "},
                                                  {"Constellation: ", "Andromeda"},
                                                  {"Galaxy: ", "Spiral"},
                                                  {"Diameter: ", "220,000 ly"},
                                                  {"Distance to Sun: ", "2,537,000 ly"},
                                                  {"Observing Distance: ", "2,537,000.00 ly"}}));
  // Inside another star's system near the Sun's place: the catalogue distance, no decimals.
  SceneScale = 10;
  StarCatalog.x[0] = 9000;
  GalaxyWork.distanceSq[2] = std::pow(2537000.5 * kAuPerLy * 10, 2);
  EXPECT_EQ(Value(DrawGalaxyInfoPanel, 2, "Observing Distance: "), "2,537,000 ly");
  EXPECT_EQ(StarDistanceSq[0], 9000.0 * 9000.0);
  StarCatalog.x[0] = 11000;
  EXPECT_EQ(Value(DrawGalaxyInfoPanel, 2, "Observing Distance: "), "2,537,000.50 ly");
}

TEST_F(DeepSkyPanelsTest, ObservingDistanceTiers) {
  struct Case {
    double au;
    const char* text;
  };
  for (const Case& c : {Case{20000, "20,000.00 AU"}, Case{31619.5, "31,619.50 AU"}, Case{31620, "0.50 ly"}}) {
    NebulaWork.distanceSq[3] = c.au * c.au;
    EXPECT_EQ(Value(DrawNebulaInfoPanel, 3, "Observing Distance: "), c.text) << c.au;
  }
}

TEST_F(DeepSkyPanelsTest, InSpanish) {
  Language(1);
  FillDeepSkyTypeMessages();
  EXPECT_EQ(Panel(DrawNebulaInfoPanel, 3), (Lines{{"Nombre: ", "Orion Nebula "},
                                                  {"Constelaci\xF3n: ", "Orion"},
                                                  {"Nebulosa: ", "De reflexi\xF3n-emisi\xF3n"},
                                                  {"Di\xE1metro: ", "24 a.l."},
                                                  {"Distancia al Sol: ", "1,350 a.l."},
                                                  {"Distancia de Observaci\xF3n: ", "1,350.25 a.l."}}));
  EXPECT_EQ(Value(DrawClusterInfoPanel, 10, "C\xFAmulo: "), "Abierto");
  EXPECT_EQ(Value(DrawClusterInfoPanel, 10, "Estrellas: "), "0");
}

TEST_F(DeepSkyPanelsTest, BadRowsAndNamesOnly) {
  // An unknown type gives an empty value; a cursor outside the catalogue draws nothing.
  Put(NebulaCatalog.type[3], "X");
  FillDeepSkyTypeMessages();
  EXPECT_EQ(Value(DrawNebulaInfoPanel, 3, "Nebula: "), "");
  const int lines = PanelLineCount;
  struct Outside {
    void (*draw)(int, int, int, int, int);
    int n;
  };
  for (const Outside& o : {Outside{DrawNebulaInfoPanel, kNebulaCount}, Outside{DrawClusterInfoPanel, -1},
                           Outside{DrawGalaxyInfoPanel, kGalaxyCount}}) {
    ItemCursor = o.n;
    o.draw(255, 0, 0, 1, 14);
    EXPECT_EQ(PanelLineCount, lines) << o.n;
  }
  DataLabelMode = 1;
  EXPECT_TRUE(Panel(DrawGalaxyInfoPanel, 2).empty()) << "the name alone, no panel";
}

TEST_F(DeepSkyPanelsTest, TheDataLabelStandsAtItsObjectWhileTravellingAndCentredAfter) {
  struct Family {
    int kind, index, object;
    void (*label)();
    uint8_t LabelQueueTable::*flag;
  };
  const Family families[] = {
      {kTargetNebula, 3, NebulaSliceObject(3, 0), DrawNebulaDataLabel, &LabelQueueTable::nebulaData},
      {kTargetCluster, 10, ClusterObjects.Number(10), DrawClusterDataLabel, &LabelQueueTable::clusterData},
      {kTargetGalaxy, 2, GalaxyObjects.Number(2), DrawGalaxyDataLabel, &LabelQueueTable::galaxyData},
  };
  DataTextColour = {10, 20, 30};
  LabelAlpha = 200;
  PanelDim = 50;
  for (const Family& f : families) {
    eng::MakeObjectBox(f.object, 1, 1, 1);
    eng::PositionObject(f.object, -5, 2, 20);
    const int x = eng::ObjectScreenX(f.object), y = eng::ObjectScreenY(f.object);
    ASSERT_LT(x, 450) << "the fixture stands left of the centre";
    SelectedObject.index = f.index;
    SelectedObject.kind = f.kind;
    for (int arrived = 0; arrived < 2; ++arrived) {
      TravelActive = int16_t(arrived ? 0 : 1);
      CameraMode = 2;
      PanelLineCount = 9;
      LabelQueues.*f.flag = 1;
      DrawQueuedLabels();
      EXPECT_EQ(LabelQueues.*f.flag, 0);
      EXPECT_EQ(ItemCursor, f.index);
      EXPECT_GE(PanelLineCount, 6) << f.kind;
      const int left = ProjectedX - PanelWidth;
      EXPECT_EQ(ProjectedX, arrived ? 512 : std::max(x, PanelWidth)) << f.kind << " arrived " << arrived;
      EXPECT_EQ(ProjectedY, arrived ? 384 : y) << f.kind << " arrived " << arrived;
      EXPECT_GE(left, 0);
      EXPECT_EQ(TextColour.r, 10);
      EXPECT_EQ(TextColour.a, 150) << "the data alpha less the dialogs' dimming";
    }
    SelectedObject.index = -1;
    PanelLineCount = 9;
    LabelQueues.*f.flag = 1;
    DrawQueuedLabels();
    EXPECT_EQ(PanelLineCount, 0) << f.kind << ": a selection outside the catalogue draws nothing";
  }
}
