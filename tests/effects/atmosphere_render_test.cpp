// The built Earth's air rendered offscreen (Mesa llvmpipe) and read back: from space its limb
// glows beyond the disc on the day side and not on the night side; from just above the
// ground on the day side the sky overhead is blue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "effects/body_fixture.h"
#include "platform/engine/camera.h"
#include "platform/engine/lights.h"
#include "platform/engine/render_programs.h"
#include "support/render_frame.h"
#include "support/required.h"

namespace {

using namespace body_fixture;
using testing_support::Frame;

constexpr int kWidth = 400, kHeight = 300;
constexpr float kFov = 40, kDistance = 10, kRadius = 2, kAirTop = 2.04f;

struct Rgb8 {
  int r, g, b;
  int Sum() const { return r + g + b; }
};
Rgb8 Split(uint32_t c) { return {int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255)}; }

// The packs the Earth's air reads, from the built run folder.
const int kEarthPacks[] = {17123, 19123, 26123, 27123, 32123, 33123, 35123, 36123, 38123, 39123, 41123, 42123, 13020, 13022,
                           13026, 60025, 60026, 60024, 60030, 60031, 60052, 51008};

class AtmosphereRender : public SolarBodies {
 protected:
  void SetUp() override {
    const char* run = std::getenv("ORVEX_RUN_DIR");
    const std::filesystem::path packs = std::filesystem::path(run ? run : "") / "dat0001";
    have_ = run && std::filesystem::exists(packs / "dat60025.orv") && std::filesystem::exists(packs / "dat17123.orv") &&
            std::filesystem::exists(packs / "dat60052.orv");
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    Common();
    if (!have_) return;
    for (int pack : kEarthPacks) {
      const std::string name = "dat" + std::to_string(pack) + ".orv";
      std::filesystem::copy_file(packs / name, std::filesystem::path("dat0001") / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    eng::SetCameraFovCur(kFov);
    eng::SetCameraAspectCur(float(kWidth) / kHeight);
    eng::SetCameraRangeCur(0.01f, 1000);
    eng::SetAmbientLight(0);
    eng::HideLight(0);
    LoadFixtureImage(BlackDotImage, 0, 0, 0);
    AtmosphereShaderOn = NightLightsOn = 1;
    BodyObjectRadius[kEarth] = kRadius;
    AtmosphereShellRadius[kEarth] = kAirTop;
    PlanetCatalog.moonCount[kEarth] = 1;
    SoftShaderShadowsOn = 1;
    MoonPosX[kMoon] = 0, MoonPosY[kMoon] = 0, MoonPosZ[kMoon] = 40;
  }
  // The Earth at `at` on the camera's axis, its star far away along +x.
  void LoadEarthAt(double z) {
    StarCatalog.x[0] = 1e6, StarCatalog.y[0] = 0, StarCatalog.z[0] = z;
    PlanetPosX[kEarth] = 0, PlanetPosY[kEarth] = 0, PlanetPosZ[kEarth] = z;
    PlanetDistanceSq[kEarth] = z * z;
    LoadInnerPlanetAtmosphere(kEarth, PlanetNumber(kEarth));
    LoadMaps();
    for (int o : {BodyObjects.Number(kEarth), AtmosphereShellObjects.Number(kEarth)}) {
      eng::PositionObject(o, 0, 0, float(z));
      eng::ShowObject(o);
    }
    UpdateInnerPlanetAtmosphere(kEarth, PlanetNumber(kEarth));
  }
  static void LoadMaps() {
    LoadBodySurfaceMap(AtmosphereShellObjects.Number(kEarth), kEarth, kRolePlanetLayer);
    LoadBodySurfaceMap(BodyObjects.Number(kEarth), kEarth, kRolePlanet);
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
      std::ofstream(std::string(dump) + "air" + std::to_string(k++) + ".png", std::ios::binary) << Png(p);
    }
    return f;
  }
  // Pixels per scene unit at the Earth's distance.
  static double PixelsPerUnit() { return kHeight / 2.0 / (std::tan(kFov / 2 * std::numbers::pi / 180) * kDistance); }
  bool have_ = false;
};

// Just outside the disc (within 3 % of its radius) the day side's rim is lit; the night
// side's is at least five times darker.
TEST_F(AtmosphereRender, TheLimbGlowsOnTheDaySideOnly) {
  ORVEX_SKIP_UNLESS(have_, "no built Earth packs (xplanet-images)");
  LoadEarthAt(kDistance);
  ASSERT_EQ(eng::EffectExists(42501 + 6 * PlanetNumber(kEarth)), 1);
  ASSERT_EQ(VideoMemoryLow, 0) << VideoMemoryReading;
  Frame f = Render();
  const double unit = PixelsPerUnit(), cx = kWidth / 2.0, cy = kHeight / 2.0;
  // The disc's apparent radius (the sphere seen from 10 units) and the band beyond it.
  const double disc = kRadius * kDistance / std::sqrt(kDistance * kDistance - kRadius * kRadius) * unit;
  long day = 0, night = 0;
  int lit = 0;
  int dayPixels = 0, nightPixels = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy);
      if (r < disc + 0.3 || r > disc * 1.03 + 1 || std::fabs(dy) > disc * 0.5) continue;
      const int v = Split(f.At(x, y)).Sum();
      if (dx > 0) day += v, ++dayPixels, lit += v > 30;
      if (dx < 0) night += v, ++nightPixels;
    }
  ASSERT_GT(dayPixels, 10);
  ASSERT_GT(nightPixels, 10);
  EXPECT_GT(lit, dayPixels / 4);
  EXPECT_GE(double(day) / dayPixels, 5 * (double(night) / nightPixels + 1));
}

// From 0.25 above the day side's ground, looking up, the sky is blue (B above R).
TEST_F(AtmosphereRender, TheDaySkyFromTheGroundIsBlue) {
  ORVEX_SKIP_UNLESS(have_, "no built Earth packs (xplanet-images)");
  // The camera 0.25 above the ground at the planet's sunlit point (+x), looking out along +x.
  const double z = 0;
  StarCatalog.x[0] = 1e6, StarCatalog.y[0] = 0, StarCatalog.z[0] = 0;
  PlanetPosX[kEarth] = -(kRadius + 0.25), PlanetPosY[kEarth] = 0, PlanetPosZ[kEarth] = z;
  PlanetDistanceSq[kEarth] = std::pow(kRadius + 0.25, 2);
  AtmosphereShellRadius[kEarth] = 2.5f;  // air deep enough to stand 0.25 above the ground in
  LoadInnerPlanetAtmosphere(kEarth, PlanetNumber(kEarth));
  LoadMaps();
  for (int o : {BodyObjects.Number(kEarth), AtmosphereShellObjects.Number(kEarth)}) {
    eng::PositionObject(o, float(PlanetPosX[kEarth]), 0, 0);
    eng::ShowObject(o);
  }
  UpdateInnerPlanetAtmosphere(kEarth, PlanetNumber(kEarth));
  EXPECT_EQ(InsideAtmosphere, 1);
  eng::PointCameraCur(1, 0.3f, 0);
  Frame f = Render();
  long r = 0, b = 0;
  for (int y = 0; y < kHeight / 3; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Rgb8 c = Split(f.At(x, y));
      r += c.r, b += c.b;
    }
  EXPECT_GT(b, r);
  EXPECT_GT(b, long(kWidth) * (kHeight / 3) * 20);  // a lit sky, not black
}

// The night side's mean brightness (the disc's pixels left of its centre) grows with the
// ambient level the ambient pass gives the Earth's ground and cloud effects.
TEST_F(AtmosphereRender, TheNightSideBrightensWithTheAmbientLevel) {
  ORVEX_SKIP_UNLESS(have_, "no built Earth packs (xplanet-images)");
  LoadEarthAt(kDistance);
  const double unit = PixelsPerUnit(), cx = kWidth / 2.0, cy = kHeight / 2.0;
  const double disc = kRadius * unit * 0.9;
  double mean[2] = {};
  for (int k = 0; k < 2; ++k) {
    SetPlanetAmbient(k == 0 ? 0 : 40);
    Frame f = Render();
    long sum = 0;
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        if (dx > -disc * 0.3 || std::hypot(dx, dy) > disc) continue;
        sum += Split(f.At(x, y)).Sum(), ++count;
      }
    ASSERT_GT(count, 100);
    mean[k] = double(sum) / count;
  }
  EXPECT_GT(mean[1], mean[0] + 5) << mean[0] << " at 0, " << mean[1] << " at 40";
}

// While the Moon cannot shade the Earth its shadow's term is left out of the ground's and the
// clouds' programs, and with the Moon sunward it stays in: either way the frame is the one the
// effects as written draw, and the Moon's shadow darkens the day side where it falls.
TEST_F(AtmosphereRender, AMoonShadowLeftOutOfThePrograms) {
  ORVEX_SKIP_UNLESS(have_, "no built Earth packs (xplanet-images)");
  MoonObjectRadius[kMoon] = 0.5f;
  PlanetOrbitNormal[kEarth][0] = 0, PlanetOrbitNormal[kEarth][1] = 1, PlanetOrbitNormal[kEarth][2] = 0;
  // A point of the day side facing the camera, and where it is drawn.
  const double px = 1.5, pz = kDistance - std::sqrt(kRadius * kRadius - px * px);
  const int sx = int(kWidth / 2.0 + px / pz * PixelsPerUnit() * kDistance), sy = kHeight / 2;
  const struct {
    const char* where;
    double x, z;
  } kMoons[] = {{"beyond the Earth", 0, 40}, {"sunward, its shadow on that point", 6, pz}};
  long spot[2] = {};
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(kMoons[k].where);
    MoonPosX[kMoon] = kMoons[k].x, MoonPosY[kMoon] = 0, MoonPosZ[kMoon] = kMoons[k].z;
    LoadEarthAt(kDistance);
    plat::debug::SwitchEffectTerms(false);
    const Frame written = Render();
    plat::debug::SwitchEffectTerms(true);
    const Frame switched = Render();
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) differing += written.At(x, y) != switched.At(x, y);
    EXPECT_EQ(differing, 0);
    for (int y = sy - 8; y <= sy + 8; ++y)
      for (int x = sx - 8; x <= sx + 8; ++x) spot[k] += Split(switched.At(x, y)).Sum();
  }
  EXPECT_GT(spot[0], 17 * 17 * 60);  // the day side is lit there
  EXPECT_LT(spot[1], spot[0] * 3 / 4) << spot[1] << " in the shadow, " << spot[0] << " without";
}

// A sunward Moon whose shadow passes just above the Earth: its matrix goes far, so the
// programs leave the shadow out, and the picture is the one the Moon's own matrix gives
// with every term drawn.
TEST_F(AtmosphereRender, AMoonShadowPassingByDrawsTheSamePixelsLeftOut) {
  ORVEX_SKIP_UNLESS(have_, "no built Earth packs (xplanet-images)");
  MoonObjectRadius[kMoon] = 0.5f;
  PlanetOrbitNormal[kEarth][0] = 0, PlanetOrbitNormal[kEarth][1] = 1, PlanetOrbitNormal[kEarth][2] = 0;
  // The picture spans four moon radii (2 units) and is clear from 0.6 units off its axis.
  // The axis runs along x through the plane of the day side's front (as in the test above),
  // 2.57 above the centre: 2.89 from the centre's line, clear of the air's top (2.04) by
  // 0.25 units.
  const float mx = 6, my = 2.57f, mz = float(kDistance - std::sqrt(kRadius * kRadius - 1.5 * 1.5));
  MoonPosX[kMoon] = mx, MoonPosY[kMoon] = my, MoonPosZ[kMoon] = mz;
  LoadEarthAt(kDistance);
  const int n = PlanetNumber(kEarth), ground = 42505 + 6 * n, clouds = 42501 + 6 * n;
  for (int effect : {ground, clouds}) {
    const plat::EffectState* e = plat::Effect(effect);
    ASSERT_TRUE(e && e->values.count("moonInvProjection"));
    EXPECT_EQ(e->values.at("moonInvProjection").v[10], 1.0f) << effect;  // the far matrix
  }
  plat::debug::SwitchEffectTerms(true);
  const Frame switched = Render();
  // The Moon's own matrix, as it is made for a shadow that falls: from the Moon, turned to
  // its star's direction, its disc across half the picture.
  eng::TranslateMatrix(990, -mx, -my, -mz);
  eng::SetVector3(991, 0, -1, 0);
  const float turn = -eng::ATan2Deg(float(mx - StarCatalog.x[0]), float(mz - StarCatalog.z[0]));
  eng::BuildRotationAxisMatrix(992, 991, float(turn * std::numbers::pi / 180));
  eng::MultiplyMatrix(990, 990, 992);
  eng::ScaleMatrix(992, 0.5f, 0.5f, 0);
  eng::MultiplyMatrix(990, 990, 992);
  eng::TranslateMatrix(992, 0.5f, 0.5f, 0);
  eng::MultiplyMatrix(990, 990, 992);
  for (int effect : {ground, clouds}) eng::SetEffectConstantMatrix(effect, "moonInvProjection", 990);
  plat::debug::SwitchEffectTerms(false);
  const Frame written = Render();
  plat::debug::SwitchEffectTerms(true);
  int differing = 0, lit = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      differing += written.At(x, y) != switched.At(x, y);
      lit += Split(switched.At(x, y)).Sum() > 60;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(lit, 2000);  // the day side is drawn
  // The same matrix 1.9 units lower puts the shadow on the day side's front.
  eng::TranslateMatrix(992, 0, 0.5f * 1.9f, 0);
  eng::MultiplyMatrix(990, 990, 992);
  for (int effect : {ground, clouds}) eng::SetEffectConstantMatrix(effect, "moonInvProjection", 990);
  plat::debug::SwitchEffectTerms(false);
  const Frame shaded = Render();
  plat::debug::SwitchEffectTerms(true);
  differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) differing += shaded.At(x, y) != switched.At(x, y);
  EXPECT_GT(differing, 50);
}

// Titan lit from +x: its haze glows just outside the disc on the lit side.
TEST_F(AtmosphereRender, TitansHazeShowsARimOnItsLitSide) {
  ORVEX_SKIP_UNLESS(have_, "no built Titan packs");
  const int titan = MoonObjects.Number(kTitan), n = MoonNumber(kTitan);
  DetailedMoon[kTitan] = 1;
  eng::MakeObjectSphere(titan, 2 * kRadius, 48, 48);
  LoadFixtureImage(titan, 150, 120, 70);
  MoonObjectRadius[kTitan] = kRadius;
  MoonShellRadius[kTitan] = kRadius * 1.1f;  // Titan's haze stands high over its ground
  StarCatalog.x[0] = 1e6, StarCatalog.y[0] = 0, StarCatalog.z[0] = kDistance;
  for (int r : {126, 127}) PlanetPosX[r] = 1e6, PlanetPosY[r] = 0, PlanetPosZ[r] = kDistance;
  MoonPosX[kTitan] = 0, MoonPosY[kTitan] = 0, MoonPosZ[kTitan] = kDistance;
  MoonDistanceSq[kTitan] = kDistance * kDistance;
  LoadMoonAtmosphere(kTitan, n);
  ASSERT_EQ(eng::EffectExists(42501 + 6 * n), 1);
  ASSERT_EQ(VideoMemoryLow, 0) << VideoMemoryReading;
  eng::PositionObject(titan, 0, 0, kDistance);
  eng::ShowObject(titan);
  eng::HideObject(MoonAtmosphereObject);
  UpdateMoonAtmosphere(kTitan, n);
  Frame f = Render();
  const double unit = PixelsPerUnit(), cx = kWidth / 2.0, cy = kHeight / 2.0;
  const double disc = kRadius * kDistance / std::sqrt(kDistance * kDistance - kRadius * kRadius) * unit;
  int lit = 0, pixels = 0, litNight = 0, nightPixels = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy);
      if (r < disc + 0.5 || r > disc * 1.06 || std::fabs(dy) > disc * 0.5) continue;
      const bool on = Split(f.At(x, y)).Sum() > 30;
      if (dx > 0) ++pixels, lit += on;
      else ++nightPixels, litNight += on;
    }
  ASSERT_GT(pixels, 10);
  EXPECT_GT(lit, pixels / 4);
  EXPECT_LT(litNight, lit);
}

}  // namespace
