// Bodies rendered offscreen (Mesa llvmpipe) and read back: a plainly mapped Earth lit from one
// side, Io's relief with and without its night side, the relief effect against Lambert's law
// on a flat normal map, and the real build's Earth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <fstream>
#include <set>

#include "effects/body_fixture.h"
#include "media/lib/body_maps.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/lights.h"
#include "platform/engine/vecmat.h"
#include "support/render_frame.h"
#include "support/required.h"

namespace {

using namespace body_fixture;
using testing_support::Frame;

constexpr int kWidth = 160, kHeight = 120;
constexpr float kFov = 40, kDistance = 10, kRadius = 2;

struct Rgb8 {
  int r, g, b;
};
Rgb8 Split(uint32_t c) { return {int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255)}; }

class BodyRender : public SolarBodies {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    Common();
    eng::DeleteObject(SphereMasterObject);
    eng::MakeObjectSphere(SphereMasterObject, 100, 64, 64);
    eng::HideObject(SphereMasterObject);
    eng::SetCameraFovCur(kFov);
    eng::SetCameraAspectCur(float(kWidth) / kHeight);
    eng::SetCameraRangeCur(0.5f, 1000);
    eng::SetAmbientLight(0);
    eng::HideLight(0);
    LoadFixtureImage(BlackDotImage, 0, 0, 0);
    AmbientLight = 0;
  }
  // The body 4 units across, 10 ahead of the camera.
  static void Place(int object) {
    eng::ScaleObject(object, 4, 4, 4);
    eng::PositionObject(object, 0, 0, kDistance);
    eng::ShowObject(object);
  }
  // The star far away in that direction from the body; the system light there too.
  static void StarTowards(double x, double y, double z) {
    StarCatalog.x[0] = 1e5 * x, StarCatalog.y[0] = 1e5 * y, StarCatalog.z[0] = kDistance + 1e5 * z;
    eng::MakeLight(1);
    eng::SetPointLight(1, float(StarCatalog.x[0]), float(StarCatalog.y[0]), float(StarCatalog.z[0]));
    eng::SetLightRange(1, 1e7f);
    eng::ColorLightRgb(1, 255, 255, 255);
  }
  // The unit normal of the sphere where the pixel's ray meets it; false off the sphere or
  // within a tenth of its radius of the rim (where the mesh's outline differs).
  static bool SurfaceNormal(int px, int py, double n[3]) {
    double t = std::tan(kFov / 2 * std::numbers::pi / 180);
    double d[3] = {((px + 0.5) / kWidth * 2 - 1) * t * kWidth / kHeight, (1 - (py + 0.5) / kHeight * 2) * t, 1};
    double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (double& v : d) v /= len;
    double along = d[2] * kDistance, miss2 = kDistance * kDistance - along * along;
    if (miss2 > 0.81 * kRadius * kRadius) return false;
    double hit = along - std::sqrt(kRadius * kRadius - miss2);
    double p[3] = {d[0] * hit, d[1] * hit, d[2] * hit - kDistance};
    for (int k = 0; k < 3; ++k) n[k] = p[k] / kRadius;
    return true;
  }
  static Frame Render() {
    Frame f = testing_support::RenderFrame([] {});
    if (const char* dump = std::getenv("DUMP_FRAME")) {
      media::Picture p = Flat(f.width, f.height, 0, 0, 0);
      for (int i = 0; i < f.width * f.height; ++i) {
        Rgb8 c = Split(f.pixels[size_t(i)]);
        p.rgba[size_t(i) * 4] = uint8_t(c.r), p.rgba[size_t(i) * 4 + 1] = uint8_t(c.g), p.rgba[size_t(i) * 4 + 2] = uint8_t(c.b);
      }
      static int k = 0;
      std::string bytes = Png(p);
      std::ofstream(std::string(dump) + std::to_string(k++) + ".png", std::ios::binary) << bytes;
    }
    return f;
  }
};

// The plain path: the Earth's map on the side towards the star, black behind.
TEST_F(BodyRender, APlainEarthShowsItsMapOnTheStarsSide) {
  // Eight stripes of longitude, neighbours of different hues.
  const int stripes[8][3] = {{220, 40, 40}, {40, 220, 40}, {40, 40, 220},  {220, 220, 40},
                             {40, 220, 220}, {220, 40, 220}, {220, 40, 40}, {40, 220, 40}};
  media::Picture map = Flat(64, 32, 0, 0, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      for (int c = 0; c < 3; ++c) map.rgba[size_t(y * 64 + x) * 4 + size_t(c)] = uint8_t(stripes[x / 8][c]);
  WritePack(17123, {"", Png(map)});
  InstanceBodyObject(100123, kEarth, kRolePlanet);
  LoadBodySurfaceMap(100123, kEarth, kRolePlanet);
  ASSERT_EQ(Stage(100123, 0), 100123);
  Place(100123);
  StarTowards(1, 0, 0);
  Frame f = Render();
  int lit = 0, darkWrong = 0;
  std::set<int> hues;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      double n[3];
      if (!SurfaceNormal(x, y, n)) continue;
      Rgb8 c = Split(f.At(x, y));
      if (n[0] > 0.3) {
        ++lit;
        int top = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
        EXPECT_GT(top - low, 30) << x << "," << y;  // a stripe's colour, not grey
        hues.insert((c.r > low + 20) * 4 + (c.g > low + 20) * 2 + (c.b > low + 20));
      } else if (n[0] < -0.2 && std::max({c.r, c.g, c.b}) > 6) {
        ++darkWrong;
      }
    }
  EXPECT_GT(lit, 300);
  EXPECT_GE(hues.size(), 2u);  // more than one stripe of the map
  EXPECT_EQ(darkWrong, 0);
}

// Io with its relief: with night lights its night side glows in the night map's colour and
// its day side shows the grey surface; without them the night side is black.
TEST_F(BodyRender, IoGlowsOnItsNightSideOnlyWithNightLights) {
  const int n = MoonNumber(kIo);
  WritePack(29003, {"", Png(Flat(8, 4, 128, 128, 255))});
  WritePack(13022, {Png(media::IlluminationRamp(256, 4))});
  WritePack(52003, {"", Png(Flat(8, 4, 255, 128, 0))});
  LoadFixtureImage(250003, 128, 128, 128);
  ReliefShaderOn = 1;
  for (int night : {1, 0}) {
    SCOPED_TRACE(night);
    NightLightsOn = uint8_t(night);
    InstanceBodyObject(250003, kIo, kRoleMoon);
    LoadMoonRelief(kIo, n, 1);
    ASSERT_EQ(eng::EffectExists(42501 + 6 * n), 1);
    Place(250003);
    StarTowards(1, 0, 0);
    MoonPosX[kIo] = 0, MoonPosY[kIo] = 0, MoonPosZ[kIo] = kDistance;
    UpdateMoonReliefLight(kIo, n);
    Frame f = Render();
    int glowing = 0, nightPixels = 0, dayWrong = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        double nn[3];
        if (!SurfaceNormal(x, y, nn)) continue;
        Rgb8 c = Split(f.At(x, y));
        if (nn[0] < -0.4) {
          ++nightPixels;
          glowing += c.r > 200 && c.g > 90 && c.g < 160 && c.b < 30;
          if (!night) {
            EXPECT_LE(std::max({c.r, c.g, c.b}), 4) << x << "," << y;
          }
        } else if (nn[0] > 0.2) {
          dayWrong += std::abs(c.r - c.b) > 6 || c.r < 40;  // lit grey, no glow
        }
      }
    EXPECT_GT(nightPixels, 200);
    EXPECT_EQ(glowing, night ? nightPixels : 0);
    EXPECT_EQ(dayWrong, 0);
  }
}

// On a flat normal map the relief effect is the map times Lambert's cosine (plus the even
// sheen of exponent 0 on the lit side), computed here per pixel from the sphere.
TEST_F(BodyRender, AFlatNormalMapGivesTheMapTimesLambert) {
  const double map[3] = {200, 160, 120};
  LoadFixtureImage(100121, 200, 160, 120);
  WritePack(26121, {"", Png(Flat(8, 4, 128, 128, 255))});
  ReliefShaderOn = 1;
  InstanceBodyObject(100121, kMercury, kRolePlanet);
  LoadPlanetRelief(kMercury, 0);
  ASSERT_EQ(eng::EffectExists(42501), 1);
  Place(100121);
  const double l[3] = {0.6, 0.48, -0.64};  // towards the star, unit length
  StarTowards(l[0], l[1], l[2]);
  PlanetPosX[kMercury] = 0, PlanetPosY[kMercury] = 0, PlanetPosZ[kMercury] = kDistance;
  UpdatePlanetReliefLight(kMercury, 0);
  for (float sheen : {0.0f, 0.2f}) {
    SCOPED_TRACE(sheen);
    eng::SetEffectConstantFloat(42501, "specLevel", sheen);
    Frame f = Render();
    int compared = 0, worst = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        double n[3];
        if (!SurfaceNormal(x, y, n)) continue;
        double cosine = n[0] * l[0] + n[1] * l[1] + n[2] * l[2];
        Rgb8 c = Split(f.At(x, y));
        const int got[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k) {
          double want = cosine > 0 ? std::min(255.0, map[k] * cosine + 255 * sheen) : 0;
          if (std::fabs(cosine) < 0.02) continue;  // the sheen's edge at the terminator
          worst = std::max(worst, int(std::fabs(got[k] - want) + 0.5));
        }
        ++compared;
      }
    EXPECT_GT(compared, 1000);
    EXPECT_LE(worst, 2);
  }
}

// The built Earth map: its day side is mostly ocean blue (both hemispheres looked at).
TEST_F(BodyRender, TheBuiltEarthsDaySideIsOceanBlue) {
  const char* run = std::getenv("ORVEX_RUN_DIR");
  std::filesystem::path pack = std::filesystem::path(run ? run : "") / "dat0001/dat17123.orv";
  ORVEX_SKIP_UNLESS(run && std::filesystem::exists(pack), "no built Earth maps (xplanet-images)");
  std::filesystem::copy_file(pack, "dat0001/dat17123.orv", std::filesystem::copy_options::overwrite_existing);
  InstanceBodyObject(100123, kEarth, kRolePlanet);
  LoadBodySurfaceMap(100123, kEarth, kRolePlanet);
  ASSERT_EQ(eng::ImageWidth(100123), 2048);
  Place(100123);
  StarTowards(0, 0, -1);  // behind the camera: the whole disc is day
  int disc = 0, ocean = 0;
  for (float turn : {0.0f, 180.0f}) {
    eng::YRotateObject(100123, turn);
    Frame f = Render();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        double n[3];
        if (!SurfaceNormal(x, y, n)) continue;
        Rgb8 c = Split(f.At(x, y));
        ++disc;
        ocean += c.b > c.r + 15 && c.b > c.g + 10;
      }
  }
  EXPECT_GT(disc, 2000);
  EXPECT_GT(ocean, disc / 2);
}

}  // namespace
