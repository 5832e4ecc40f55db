// The system map drawn offscreen (Mesa llvmpipe) and read back: the Earth's curve about a
// display centre in front of the camera lights the pixels where its samples project, and
// none at the centre inside it; the Sun's map seen from above lights every one of its nine
// ellipses and the comet's curve.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "planets/state.h"
#include "spaceship/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/render_frame.h"

namespace {

using testing_support::Frame;
using testing_support::RenderFrame;

constexpr int kWidth = 480, kHeight = 360;

// Light within a pixel of (x, y).
bool LitNear(const Frame& f, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int px = x + dx, py = y + dy;
      if (px >= 0 && py >= 0 && px < f.width && py < f.height && f.At(px, py)) return true;
    }
  return false;
}

TEST(SystemMapRenderTest, TheEarthsCurveLightsItsProjectedPixels) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  CreateEngineRegisters();
  Direct3DDevice = eng::GetDirect3DDevice();
  MainCameraRecord = plat::Camera(0);
  eng::SetCameraRange(0, 0.1f, 1000);
  eng::PositionCamera(0, 0, 0, 0);
  eng::PointCamera(0, 0, 0, 1);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  OrbitScale = 4000;
  SceneScale = 1;
  InitOrbitalElements();
  ItemCursor = 0;
  // The Earth's orbit (1 AU, 4000 scene units) two display units wide about C; the map lies
  // in the display's horizontal plane, so the camera looks down on it from above.
  const float cx = 0, cy = -2, cz = 5;
  eng::PointCamera(0, cx, cy, cz);
  eng::GetViewMatrix(4);
  DrawMapSolarPlanetOrbits(kEarthRow, 2000, cx, cy, cz);
  ASSERT_EQ(NavLineBatch.count, 2 * 92);
  // Where the samples project, before the flush empties the batch.
  std::vector<std::pair<int, int>> pixels;
  for (int i = 0; i < NavLineBatch.count; i += 8) {
    const LineVertex& v = NavLineBatch.vertices[i];
    eng::SetVector3(2, v.x, v.y, v.z);
    eng::ProjectVector3(1, 2, 3, 4, 5);
    pixels.emplace_back(int(std::lround(eng::GetXVector3(1))), int(std::lround(eng::GetYVector3(1))));
  }
  eng::SetVector3(2, cx, cy, cz);
  eng::ProjectVector3(1, 2, 3, 4, 5);
  const int centreX = int(eng::GetXVector3(1)), centreY = int(eng::GetYVector3(1));
  Frame f = RenderFrame([] { FlushNavLines(false); });
  ASSERT_EQ(f.width, kWidth);
  int lit = 0;
  for (auto [x, y] : pixels) lit += LitNear(f, x, y);
  EXPECT_EQ(lit, int(pixels.size()));
  EXPECT_FALSE(LitNear(f, centreX, centreY));
  plat::Shutdown();
}

TEST(SystemMapRenderTest, TheSunsMapLightsNineEllipsesAndTheCometsCurve) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  CreateEngineRegisters();
  Direct3DDevice = eng::GetDirect3DDevice();
  MainCameraRecord = plat::Camera(0);
  OrbitScale = 4000;
  SceneScale = 4000;
  InitOrbitalElements();
  // The Sun's ten bodies without moons, the camera at the Sun and a target 25 AU out: the
  // main display's unit is 25 AU and its reach 50.
  EnteredSystemStar = 0;
  StarCatalog.x[0] = StarCatalog.y[0] = StarCatalog.z[0] = 0;
  StarDistanceSq[0] = 0;
  ShipTarget.distance = 25;
  StarCatalog.firstPlanet[0] = 121, StarCatalog.planetCount[0] = 10;
  for (int r = 121; r <= 130; ++r) {
    const int element = r == 130 ? 22 : r - 120;
    PlanetCatalog.orbitRadius[r] = float(OrbitalElements[element][kElSemiMajorAxis] / OrbitScale);
    PlanetCatalog.moonCount[r] = 0;
  }
  // The map below the camera, seen from above.
  const float cx = 0, cy = -4, cz = 0.5f;
  eng::SetCameraRange(0, 0.1f, 1000);
  eng::PositionCamera(0, 0, 0, 0);
  eng::PointCamera(0, cx, cy, cz);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  // Each body's share of the batch, from its curve drawn alone.
  int counts[10];
  ItemCursor = 0;
  for (int r = 121; r <= 130; ++r) {
    NavLineBatch.count = 0;
    DrawMapSolarPlanetOrbits(r, 25, cx, cy, cz);
    counts[r - 121] = NavLineBatch.count;
  }
  NavLineBatch.count = 0;
  NavPointBatch.count = 0;
  DrawSystemMap(1, cx, cy, cz);
  std::vector<std::vector<std::pair<int, int>>> curves(10);
  int first = 0;
  for (int b = 0; b < 10; ++b) {
    ASSERT_GT(counts[b], 0) << b;
    for (int i = first; i < first + counts[b]; i += 6) {
      const LineVertex& v = NavLineBatch.vertices[i];
      eng::SetVector3(2, v.x, v.y, v.z);
      eng::ProjectVector3(1, 2, 3, 4, 5);
      curves[b].emplace_back(int(std::lround(eng::GetXVector3(1))), int(std::lround(eng::GetYVector3(1))));
    }
    first += counts[b];
  }
  // Every curve in row order, then the grid's nine lines each way (-40 to 40 AU).
  ASSERT_EQ(NavLineBatch.count, first + 2 * 2 * 9);
  NavPointBatch.count = 0;  // the points need their own flush
  Frame f = RenderFrame([] { FlushNavLines(false); });
  for (int b = 0; b < 10; ++b) {
    int lit = 0;
    for (auto [x, y] : curves[b]) lit += LitNear(f, x, y);
    // The inner planets' curves lie close to the star's point: most of their samples suffice.
    EXPECT_GE(lit, int(curves[b].size()) * 9 / 10) << "body " << 121 + b;
  }
  plat::Shutdown();
}

}  // namespace
