// A disc round another star drawn offscreen on llvmpipe after the system's first frame, seen
// face-on from above its star: its pixels lie in the annulus between the projected inner and
// outer radii of its ring mesh, and nothing is drawn inside or beyond it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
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
#include "media/lib/solar_models.h"
#include "support/render_frame.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;
// Both index the catalogues, and their sum, 105, numbers the disc's body object further down.
constexpr int kStar = 45, kDisc = 60;

TEST(DiscRenderTest, TheDiscShowsBetweenItsProjectedRadii) {
  testing_support::TempWorkdir dir;
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  CreateEngineRegisters();
  StartupPhase = 0;
  // Inner radius 60 and outer radius 110 in mesh units; the expected radii below use the same two
  // numbers, so they must change together.
  const std::string ring = media::DirectXModelText(media::RingMesh(60, 110, 96), 1);
  ASSERT_TRUE(eng::LoadObjectFromMemory(reinterpret_cast<const uint8_t*>(ring.data()), ring.size(),
                                        SaturnRingMasterObject, "ring.x"));
  eng::SetObjectAmbient(SaturnRingMasterObject, 0);
  eng::SetObjectAlphaInt(SaturnRingMasterObject, 60);
  eng::SetObjectCull(SaturnRingMasterObject, 0);
  eng::HideObject(SaturnRingMasterObject);
  auto picture = plat::CreateImage(RingImages.Number(1), 4, 4);
  // Every texel is white and opaque, so the ring's picture leaves no black gaps that the pixel
  // count would take for sky.
  for (uint32_t& px : picture->pixels) px = 0xFFFFFFFF;
  EnteredSystemStar = ItemCursor = kStar;
  SceneScale = SystemScale[kStar] = 1000;
  BodyScale = BodyScaleAt(SceneScale);
  CameraMode = 0;
  CameraNearRange = 0.01f;
  SelectedObject.kind = kTargetStar;
  AsteroidsOn = 0;
  // The star's planets start at row 60 and number one, so the disc is its only body.
  StarCatalog.firstPlanet[kStar] = kDisc;
  StarCatalog.planetCount[kStar] = 1;
  StarCatalog.colourR[kStar] = StarCatalog.colourG[kStar] = StarCatalog.colourB[kStar] = 255;
  StarCatalog.radius[kStar] = 1;
  StarCatalog.distance[kStar] = 1000;
  OrdinaryBodyCount[kStar] = 1;
  PlanetColumns& p = PlanetCatalog;
  p.kind[kDisc] = kBeltKind;
  p.orbitRadius[kDisc] = 1;
  p.ringType[kDisc] = 1;
  p.moonCount[kDisc] = 0;
  eng::HideLight(0);
  // With light 0 hidden and no ambient light, the disc depends on the star's own light, placed
  // below.
  eng::SetAmbientLight(0);
  // The star below the camera: the disc's face, in its x-z plane, looks up at it.
  StarCatalog.x[kStar] = 0, StarCatalog.y[kStar] = -1, StarCatalog.z[kStar] = 0;
  // This first update has to come before the object's scale can be read; the star's height of -1
  // is provisional until the viewing distance is known.
  UpdatePlanetarySystem();  // builds the disc
  const int disc = BodyObjects.Number(kStar + kDisc);
  ASSERT_TRUE(eng::ObjectExists(disc));
  // Object scale is a percentage, hence the division by 100.
  const double scale = plat::Object(disc)->sx / 100, outer = 110 * scale, inner = 60 * scale;
  // Focal length in pixels: 120 / tan(27.5 degrees), about 230.5. It must match the 55 degree
  // camera set below.
  const double focal = (kHeight / 2.0) / std::tan(55.0 / 2 * std::numbers::pi / 180);
  // Solves outer / D * focal = kHeight / 3, so whatever the scale, the outer edge lands 80 pixels
  // from the centre, within the 120 available, and the inner edge at 80 * 60 / 110, about 43.6.
  const double D = outer * focal / (kHeight / 3.0);
  StarCatalog.y[kStar] = -D;
  // Run again so that the disc follows its star to the new depth.
  UpdatePlanetarySystem();
  eng::PositionLight(kStar + 1, 0, float(-D), 0);
  eng::SetLightRange(kStar + 1, float(1000 * D));
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 90, 0, 0);  // looking down
  eng::SetCameraFov(0, 55);
  // Near and far planes scale with D, so the disc at depth D lies well between them.
  eng::SetCameraRange(0, float(D / 100), float(1000 * D));
  testing_support::Frame f = testing_support::RenderFrame([] {});
  const double innerPx = inner / D * focal, outerPx = outer / D * focal;
  int inside = 0, stray = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Exact zero counts as undrawn, so even a faintly lit pixel is tested.
      if (f.At(x, y) == 0) continue;
      // Measured from the pixel's centre; the 1.5 pixel margin below absorbs rasterised edges.
      const double r = std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0);
      if (r >= innerPx - 1.5 && r <= outerPx + 1.5)
        ++inside;
      else
        ++stray;
    }
  // About 14,100 pixels for radii 43.6 and 80; a tenth may be missing.
  const double annulus = std::numbers::pi * (outerPx * outerPx - innerPx * innerPx);
  EXPECT_GT(inside, 0.9 * annulus) << "inner " << innerPx << " outer " << outerPx;
  // Covers the hole as well as the sky beyond the rim.
  EXPECT_EQ(stray, 0);
  plat::Shutdown();
}

}  // namespace
