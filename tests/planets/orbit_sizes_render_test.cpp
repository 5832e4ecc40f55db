// Another star's three planets seen face-on (the camera on the normal of their plane) offscreen on llvmpipe, each drawn as its point of
// light where its orbit puts it: at real size the outer two lie outside the view, after S has
// reduced the orbits all three points are inside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/scene_frame.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/state.h"
#include "support/render_frame.h"
#include "support/scene_frame_calls.h"

namespace {

constexpr int kWidth = 160, kHeight = 120, kStar = 45, kFirst = 60;
constexpr double kStarDistance = 3000;  // scene units ahead of the camera: 3 AU
constexpr float kOrbits[3] = {1, 2.5f, 4};

// Each planet where its orbit puts it about the star, with the tables its point reads: lit in
// full, bright enough to show at its distance.
void PlaceOnOrbits() {
  for (int r = kFirst; r < kFirst + 3; ++r) {
    SolvePlanetOrbit(r);
    PlanetPosX[r] += StarCatalog.x[kStar], PlanetPosY[r] += StarCatalog.y[kStar], PlanetPosZ[r] += StarCatalog.z[kStar];
    const double d2 = PlanetPosX[r] * PlanetPosX[r] + PlanetPosY[r] * PlanetPosY[r] + PlanetPosZ[r] * PlanetPosZ[r];
    PlanetDistanceSq[r] = d2;
    StarDistanceOfBody[r] = std::sqrt(d2) + 1;
    // Magnitude 3: the size from m = 2.5 log10(d² r² / 0.6666) - 5 log10(size).
    const double size = std::sqrt(d2) * (std::sqrt(d2) + 1) / std::sqrt(0.6666) * std::pow(10, -3.0 / 5);
    PlanetCatalog.radius[r] = float(size * 1329 / 142984);
  }
  StarDistanceSq[kStar] = 1;
}

testing_support::Frame DrawPoints() {
  return testing_support::RenderFrame([] {
    ClearPlottedPixels();
    MarkerPixels.count = 0;
    LockMarkerSurface();
    for (int r = kFirst; r < kFirst + 3; ++r) DrawPlanetAsPoint(r, 1);
  });
}

bool Inside(int r) {
  return PlanetScreenX[r] >= 0 && PlanetScreenX[r] < kWidth && PlanetScreenY[r] >= 0 && PlanetScreenY[r] < kHeight;
}

TEST(OrbitSizesRenderTest, AfterTheReductionAllThreePlanetsLieInsideTheView) {
  ASSERT_TRUE(testing_support::OpenSkyWindow(kWidth, kHeight));
  EnteredSystemStar = ItemCursor = kStar;
  SceneScale = 1000;
  BodyScale = BodyScaleAt(SceneScale);
  StarPointThreshold = 1, AmbientLight = 0, InsideAtmosphereFactor = 0;
  ExposureMagnitude = 7.5f;
  ComplexFlaresOn = 0, DataLabelMode = 0, TravelActive = 0, CameraMode = 2;
  SystemMessagesOff = 1;
  StarColumns& c = StarCatalog;
  c.x[kStar] = 0, c.y[kStar] = 0, c.z[kStar] = kStarDistance;
  c.radius[kStar] = 0.01f;
  c.firstPlanet[kStar] = kFirst;
  c.planetCount[kStar] = 3;
  StarLightFactor[kStar] = 1;
  const float toSun[3] = {-1, 0, 0}, horizontal[3] = {0, 0, -1}, axis[3] = {0, 1, 0};
  for (int k = 0; k < 3; ++k)
    SystemFrameForward[kStar][k] = toSun[k], SystemFrameRight[kStar][k] = horizontal[k], SystemFrameUp[kStar][k] = axis[k];
  PlanetColumns& p = PlanetCatalog;
  for (int k = 0; k < 3; ++k) {
    const int r = kFirst + k;
    p.kind[r] = 5;
    p.orbitRadius[r] = p.catalogueOrbitRadius[r] = kOrbits[k];
    p.period[r] = 365.0f * (k + 1);
    p.perihelionDate[r] = 40.0f * k;
    p.eccentricity[r] = p.inclination[r] = 0;
    p.moonCount[r] = 0;
    p.colourR[r] = 200, p.colourG[r] = 150, p.colourB[r] = 100;
    PlanetHostStar[r] = kStar;
    PlanetDestroyed[r] = 0;
    PlanetAlbedoRoot[r] = 1;
    eng::MakeObjectPlain(FarBodyObject(r, 0), 1, 1);
  }
  PlanetHostStar[kFirst + 3] = kStar + 1;

  // The camera looks at the star along the normal of the orbits' plane.
  PlaceOnOrbits();
  double o[2][3];
  for (int k = 0; k < 2; ++k)
    o[k][0] = PlanetPosX[kFirst + k] - c.x[kStar], o[k][1] = PlanetPosY[kFirst + k] - c.y[kStar],
    o[k][2] = PlanetPosZ[kFirst + k] - c.z[kStar];
  double n[3] = {o[0][1] * o[1][2] - o[0][2] * o[1][1], o[0][2] * o[1][0] - o[0][0] * o[1][2],
                 o[0][0] * o[1][1] - o[0][1] * o[1][0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  ASSERT_GT(length, 0);
  for (double& v : n) v /= length;
  c.x[kStar] = n[0] * kStarDistance, c.y[kStar] = n[1] * kStarDistance, c.z[kStar] = n[2] * kStarDistance;
  eng::PointCamera(0, float(c.x[kStar]), float(c.y[kStar]), float(c.z[kStar]));
  eng::GetViewMatrix(4);
  eng::SetVector3(8, float(-n[0]), float(-n[1]), float(-n[2]));
  PlaceOnOrbits();
  for (int r = kFirst; r < kFirst + 3; ++r) {
    // All three orbits lie in that plane.
    const double dx = PlanetPosX[r] - c.x[kStar], dy = PlanetPosY[r] - c.y[kStar], dz = PlanetPosZ[r] - c.z[kStar];
    ASSERT_LT(std::fabs(dx * n[0] + dy * n[1] + dz * n[2]), 1e-3 * std::sqrt(dx * dx + dy * dy + dz * dz)) << r;
  }
  testing_support::Frame real = DrawPoints();
  EXPECT_TRUE(Inside(kFirst));
  EXPECT_NE(real.At(PlanetScreenX[kFirst], PlanetScreenY[kFirst]) & 0xFFFFFF, 0u);
  EXPECT_FALSE(Inside(kFirst + 1));
  EXPECT_FALSE(Inside(kFirst + 2));

  // S, its animation frames running through a services table that draws nothing else.
  for (int r = kFirst; r < kFirst + 3; ++r) p.radius[r] = 0.001f;
  SceneFrameCalls = testing_support::RecordingSceneFrameServices();
  std::memset(SystemKeyLatch, 0, sizeof SystemKeyLatch);
  Key.KeyStates['S'] = 0x80;
  HandleSystemKeys();
  Key.KeyStates['S'] = 0;
  SceneFrameCalls = RealSceneFrameServices();
  ASSERT_EQ(OrbitSizeMode, 1);

  PlaceOnOrbits();
  testing_support::Frame reduced = DrawPoints();
  int lit = 0;
  for (uint32_t px : reduced.pixels) lit += (px & 0xFFFFFF) != 0;
  for (int r = kFirst; r < kFirst + 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_TRUE(Inside(r));
    EXPECT_NE(reduced.At(PlanetScreenX[r], PlanetScreenY[r]) & 0xFFFFFF, 0u);
    // Its shown orbit from the view's centre: a fifth of the real one for the inner two, the
    // outermost held outside twice its inner neighbour's.
    const double dx = PlanetScreenX[r] - kWidth / 2.0, dy = PlanetScreenY[r] - kHeight / 2.0;
    const double fromCentre = std::hypot(dx, dy);
    const double expected = p.orbitRadius[r] * SceneScale / kStarDistance * (kHeight / 2.0) *
                            plat::Matrix(3)->m[1][1];
    EXPECT_NEAR(fromCentre, expected, 2);
  }
  EXPECT_EQ(p.orbitRadius[kFirst], 0.2f);
  EXPECT_EQ(p.orbitRadius[kFirst + 1], 0.5f);
  EXPECT_GE(p.orbitRadius[kFirst + 2], 2 * p.orbitRadius[kFirst + 1]);
  EXPECT_GE(lit, 3);
  OrbitSizeMode = 0;
  EnlargedMoonOrbits = 0;
  plat::Shutdown();
}

}  // namespace
