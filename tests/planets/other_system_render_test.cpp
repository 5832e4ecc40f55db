// Another star's planets drawn offscreen on llvmpipe after the system's first frame: each
// shows its own map's tint on the side facing its star and is dark on the far side; a ringed
// planet's ring lies between its two projected radii and is lit on the star's side, and shows
// its star's half light from the other.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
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
#include "platform/engine/lights.h"
#include "stars/state.h"
#include "media/lib/solar_models.h"
#include "support/pack_bytes.h"
#include "support/render_frame.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kStar = 45, kFirst = 60;

std::string SolidPng(uint32_t rgb) {
  uint8_t px[16];
  for (int i = 0; i < 4; ++i)
    px[4 * i] = uint8_t(rgb >> 16), px[4 * i + 1] = uint8_t(rgb >> 8), px[4 * i + 2] = uint8_t(rgb), px[4 * i + 3] = 255;
  std::string out;
  stbi_write_png_to_func([](void* c, void* d, int n) { static_cast<std::string*>(c)->append(static_cast<char*>(d), n); },
                         &out, 2, 2, 4, px, 8);
  return out;
}

TEST(OtherSystemRenderTest, EachPlanetShowsItsTintOnTheStarSideAndIsDarkBehind) {
  testing_support::TempWorkdir dir;
  const uint32_t tints[2] = {0xD04020, 0x30C050};
  for (int k = 0; k < 2; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "dat0001/dat%05d.orv", 937 + kFirst + k);
    dir.Write(name, testing_support::PackOf({"", SolidPng(tints[k])}));
  }
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  CreateEngineRegisters();
  StartupPhase = 0;
  eng::MakeObjectSphere(SphereMasterObject, 100, 32, 32);
  eng::MakeObjectPlain(FlareElementObject(0, 0), 1, 1);
  SphereUnitScale = 2;
  EnteredSystemStar = ItemCursor = kStar;
  SceneScale = SystemScale[kStar] = 1000;
  BodyScale = BodyScaleAt(SceneScale);
  CameraMode = 0;
  CameraNearRange = 0.01f;
  SelectedObject.kind = kTargetStar;
  StarCatalog.firstPlanet[kStar] = kFirst;
  StarCatalog.planetCount[kStar] = 2;
  StarCatalog.colourR[kStar] = StarCatalog.colourG[kStar] = StarCatalog.colourB[kStar] = 255;
  OrdinaryBodyCount[kStar] = 2;
  const float toSun[3] = {-1, 0, 0}, horizontal[3] = {0, 0, -1}, axis[3] = {0, 1, 0};
  for (int i = 0; i < 3; ++i)
    SystemFrameForward[kStar][i] = toSun[i], SystemFrameRight[kStar][i] = horizontal[i], SystemFrameUp[kStar][i] = axis[i];
  StarDirection[kStar][0] = 1;
  for (int k = 0; k < 2; ++k) {
    PlanetColumns& p = PlanetCatalog;
    int r = kFirst + k;
    p.kind[r] = 4;  // no cloud shell
    p.radius[r] = 1;
    p.radiusRoot[r] = 1;
    p.polarScale[r] = 100;
    p.orbitRadius[r] = 1.0f + k;
    p.period[r] = 365.0f * (1 + k);
    p.haloClass[r] = 0;
    BodyShownSizePercent[r] = 100;
  }
  eng::HideLight(0);
  eng::SetAmbientLight(0);
  UpdatePlanetarySystem();  // builds both rows

  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const int r = kFirst + k;
    // The planet 2 units ahead of the camera, its star off to its side, across the view.
    SolvePlanetOrbit(r);
    double px = PlanetPosX[r], py = PlanetPosY[r], pz = PlanetPosZ[r];
    double length = std::sqrt(px * px + py * py + pz * pz);
    ASSERT_GT(length, 100);
    // A view direction at right angles to the star-to-planet offset.
    double vx = py, vy = -px, vz = 0;  // P x (0, 0, 1)
    if (std::hypot(vx, vy) < 1e-6 * length) vx = 0, vy = pz, vz = -py;  // P x (1, 0, 0)
    double vl = std::sqrt(vx * vx + vy * vy + vz * vz);
    vx /= vl, vy /= vl, vz /= vl;
    const double D = 2;
    StarCatalog.x[kStar] = vx * D - px, StarCatalog.y[kStar] = vy * D - py, StarCatalog.z[kStar] = vz * D - pz;
    UpdatePlanetarySystem();
    eng::PositionCamera(0, 0, 0, 0);
    eng::PointCamera(0, float(vx * D), float(vy * D), float(vz * D));
    eng::SetCameraFov(0, 55);
    eng::SetCameraRange(0, 0.01f, 1e7f);
    testing_support::Frame f = testing_support::RenderFrame([] {});

    // Where the star lies on the screen decides the lit side.
    const plat::Vec3 toStar{float(-px), float(-py), float(-pz)};
    const plat::Mat4 view = plat::CameraViewMatrix(*plat::Camera(0));
    float sx = toStar.x * view.m[0][0] + toStar.y * view.m[1][0] + toStar.z * view.m[2][0];
    float sy = toStar.x * view.m[0][1] + toStar.y * view.m[1][1] + toStar.z * view.m[2][1];
    float sl = std::hypot(sx, sy);
    ASSERT_GT(sl, 0);
    const int dx = int(std::lround(25 * sx / sl)), dy = int(std::lround(-25 * sy / sl));
    const uint32_t lit = f.At(kWidth / 2 + dx, kHeight / 2 + dy), dark = f.At(kWidth / 2 - dx, kHeight / 2 - dy);
    const int r8 = (lit >> 16) & 255, g8 = (lit >> 8) & 255, b8 = lit & 255;
    // The map's dominant channel leads as it does in the tint (3.25 and 2.4 times the next).
    const int main = k == 0 ? r8 : g8, second = k == 0 ? std::max(g8, b8) : std::max(r8, b8);
    EXPECT_GT(main, 40);
    EXPECT_GT(main, 1.8 * second) << std::hex << lit;
    EXPECT_LT(((dark >> 16) & 255) + ((dark >> 8) & 255) + (dark & 255), 40u);
  }
  plat::Shutdown();
}

// The ring face-on to the camera, 60 and 110 mesh units across its two edges, with its star
// behind the camera, behind the ring, or its light out: between its radii only, lit by the star
// on the star's side, and never darker than its star's half light.
TEST(OtherSystemRenderTest, ARingLiesBetweenItsRadiiAndIsLitOnItsStarsSide) {
  testing_support::TempWorkdir dir;
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  CreateEngineRegisters();
  StartupPhase = 0;
  eng::MakeObjectSphere(SphereMasterObject, 100, 32, 32);
  eng::MakeObjectPlain(FlareElementObject(0, 0), 1, 1);
  const std::string ring = media::DirectXModelText(media::RingMesh(60, 110, 96), 1);
  ASSERT_TRUE(eng::LoadObjectFromMemory(reinterpret_cast<const uint8_t*>(ring.data()), ring.size(),
                                        SaturnRingMasterObject, "ring.x"));
  auto picture = plat::CreateImage(RingImages.Number(1), 4, 4);
  for (uint32_t& px : picture->pixels) px = 0xFFFFFFFF;
  SphereUnitScale = 2;
  EnteredSystemStar = ItemCursor = kStar;
  SceneScale = SystemScale[kStar] = 1000;
  BodyScale = BodyScaleAt(SceneScale);
  CameraMode = 0;
  CameraNearRange = 0.01f;
  SelectedObject.kind = kTargetStar;
  StarCatalog.firstPlanet[kStar] = kFirst;
  StarCatalog.planetCount[kStar] = 1;
  StarCatalog.colourR[kStar] = StarCatalog.colourG[kStar] = StarCatalog.colourB[kStar] = 200;
  OrdinaryBodyCount[kStar] = 1;
  PlanetColumns& p = PlanetCatalog;
  p.kind[kFirst] = 4;  // no cloud shell
  p.radius[kFirst] = 1;
  p.radiusRoot[kFirst] = 1;
  p.polarScale[kFirst] = 100;
  p.orbitRadius[kFirst] = 1;
  p.period[kFirst] = 365;
  p.haloClass[kFirst] = 0;
  p.ringType[kFirst] = 1;
  p.spinX[kFirst] = -90;  // the ring's face (its +y) towards -z, the camera
  BodyShownSizePercent[kFirst] = 100;
  eng::HideLight(0);
  eng::SetAmbientLight(0);
  StarCatalog.x[kStar] = 1e9;  // far off: the planet keeps its true size
  UpdatePlanetarySystem();     // builds the row
  PlanetApparentSize[kFirst] = 300;  // seen from close below, not from where the frame put it
  UpdateBodyVisibility();
  const int body = BodyObjects.Number(kStar + kFirst), object = RingObjects.Number(kStar + kFirst);
  ASSERT_TRUE(eng::ObjectExists(object));
  // The ring's outer edge at a third of the view's height.
  const double scale = plat::Object(object)->sx / 100, outer = 110 * scale, inner = 60 * scale;
  const double focal = (kHeight / 2.0) / std::tan(55.0 / 2 * std::numbers::pi / 180);
  const double D = outer * focal / (kHeight / 3.0);
  const double planetPx = eng::ObjectSizeX(body, 1) / 2 / D * focal;
  const double innerPx = inner / D * focal, outerPx = outer / D * focal;
  ASSERT_GT(innerPx, planetPx + 5);
  double brightness[3] = {0, 0, 0};
  for (int side = 0; side < 3; ++side) {
    SCOPED_TRACE(side == 0 ? "star behind the camera" : side == 1 ? "star behind the ring" : "no light");
    // The planet D ahead; its star far off behind the camera or beyond the ring, a little aside.
    PlanetPosX[kFirst] = 0, PlanetPosY[kFirst] = 0, PlanetPosZ[kFirst] = D;
    const double far = 50 * D * (side == 0 ? -1 : 1);
    StarCatalog.x[kStar] = 0.3 * std::fabs(far), StarCatalog.y[kStar] = 0, StarCatalog.z[kStar] = D + far;
    eng::PositionLight(kStar + 1, float(StarCatalog.x[kStar]), 0, float(StarCatalog.z[kStar]));
    eng::SetLightRange(kStar + 1, float(1000 * D));
    if (side == 2) eng::HideLight(kStar + 1);
    eng::PositionObject(body, 0, 0, float(D));
    PlaceBodyEffects(kFirst);  // the ring with its body, its lit face to the star
    eng::PositionCamera(0, 0, 0, 0);
    eng::RotateCamera(0, 0, 0, 0);
    eng::SetCameraFov(0, 55);
    eng::SetCameraRange(0, float(D / 100), float(1000 * D));
    testing_support::Frame f = testing_support::RenderFrame([] {});
    int ringPixels = 0, outside = 0;
    double sum = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint32_t c = f.At(x, y);
        if (c == 0) continue;
        const double r = std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0);
        if (r <= planetPx + 1.5) continue;  // the planet's disc
        if (r >= innerPx - 1.5 && r <= outerPx + 1.5) {
          ++ringPixels;
          sum += ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255);
        } else {
          ++outside;
        }
      }
    const double annulus = std::numbers::pi * (outerPx * outerPx - innerPx * innerPx);
    EXPECT_GT(ringPixels, 0.9 * annulus);
    EXPECT_EQ(outside, 0);
    brightness[side] = ringPixels ? sum / ringPixels : 0;
  }
  // Its star's half light alone shows it; from the star's side the star lights it beyond that,
  // and from the other it is no darker.
  EXPECT_GT(brightness[2], 100);
  EXPECT_GT(brightness[0], 1.3 * brightness[2]);
  EXPECT_GE(brightness[1], 0.95 * brightness[2]);
  plat::Shutdown();
}

}  // namespace
