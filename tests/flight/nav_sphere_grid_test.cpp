// The navigation displays' wire sphere: its 425 + 475 segments on the sphere about the centre
// by the sky grid's formula, and its labels only in the navigator's view with the camera
// looking ahead, drawn as the same texts at the same places as drawn directly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/null_device.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "spaceship/state.h"

namespace {

constexpr float kCx = 1, kCy = -2, kCz = 40;

// The grid point of right ascension a and declination d (degrees) at radius s about C.
plat::Vec3 SpherePoint(double s, int a, int d) {
  const double r = std::numbers::pi / 180, e = double(23.439291f) * r;
  const double P1 = s * std::cos(d * r) * std::sin(a * r), P2 = s * std::cos(d * r) * std::cos(a * r);
  const double Y = s * std::sin(d * r);
  return {float(kCx + P2), float(kCy + Y * std::cos(e) - P1 * std::sin(e)),
          float(kCz + P1 * std::cos(e) + Y * std::sin(e))};
}

class NavSphereGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::StartNullDevice();
    CreateScreenFont(12, 10, 1);
    eng::SetCameraRange(0, 0.1f, 1e6f);
    plat::Viewport v = plat::CurrentCameraViewport();
    ViewWidth = v.width, ViewHeight = v.height, ViewCentreX = v.width / 2, ViewCentreY = v.height / 2;
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
    HudLineHeight = 13;
    NavLineBatch.count = 0;
  }
  void TearDown() override { plat::Shutdown(); }

  // The immediate vertices drawn so far, then the list emptied.
  static std::vector<plat::immediate::Vertex> TakeDrawn() {
    std::vector<plat::immediate::Vertex> v = plat::immediate::Vertices();
    plat::immediate::Clear();
    return v;
  }
};

TEST_F(NavSphereGridTest, CirclesAndMeridiansLieOnTheSphereWithTheirZeroLengthSteps) {
  for (float s : {1.0f, 0.5f}) {
    NavLineBatch.count = 0;
    ShipCameraView = 0;
    DrawNavSphereGrid(s, kCx, kCy, kCz);
    ASSERT_EQ(NavLineBatch.count / 2, 17 * 25 + 25 * 19);
    int zeroLength = 0;
    for (int i = 0; i < NavLineBatch.count; i += 2) {
      const LineVertex& a = NavLineBatch.vertices[i];
      const LineVertex& b = NavLineBatch.vertices[i + 1];
      ASSERT_EQ(a.colour, eng::Rgb(130, 30, 160)) << i;
      ASSERT_NEAR(std::hypot(a.x - kCx, a.y - kCy, a.z - kCz), s, 1e-5) << i;
      zeroLength += a.x == b.x && a.y == b.y && a.z == b.z;
    }
    EXPECT_EQ(zeroLength, 17 + 25);  // the first step of each circle and of each meridian
    // The first circle's second step: from 15 h... to 0 h at declination -80, current first.
    const LineVertex& from = NavLineBatch.vertices[2];
    const LineVertex& to = NavLineBatch.vertices[3];
    plat::Vec3 p15 = SpherePoint(s, 15, -80), p0 = SpherePoint(s, 0, -80);
    EXPECT_NEAR(from.x, p15.x, 1e-6);
    EXPECT_NEAR(from.y, p15.y, 1e-6);
    EXPECT_NEAR(from.z, p15.z, 1e-6);
    EXPECT_NEAR(to.x, p0.x, 1e-6);
    EXPECT_NEAR(to.z, p0.z, 1e-6);
    // Its last step closes back on 0 h, the first point.
    const LineVertex& closing = NavLineBatch.vertices[2 * 24];
    EXPECT_EQ(closing.x, NavLineBatch.vertices[0].x);
    EXPECT_EQ(closing.z, NavLineBatch.vertices[0].z);
    // The first meridian climbs from the pole at -90 to -80 at 0 h.
    const LineVertex& climb = NavLineBatch.vertices[2 * (17 * 25 + 1)];
    EXPECT_NEAR(climb.y, SpherePoint(s, 0, -80).y, 1e-6);
  }
}

TEST_F(NavSphereGridTest, LabelsOnlyInTheNavigatorsViewLookingAhead) {
  struct Case {
    int view;
    float forwardDot;
    bool labels;
  } cases[] = {{1, 0.7f, true}, {1, 0.0f, false}, {1, -0.5f, false}, {0, 0.7f, false}, {2, 0.7f, false}, {4, 1, false}};
  // The labels as drawn directly: hours 0 to 23 up and right of their equator point, then
  // degrees -90 to 90 left of their point on the meridian of 0 h.
  auto project = [](plat::Vec3 p, int& x, int& y) {
    eng::SetVector3(2, p.x, p.y, p.z);
    eng::ProjectVector3(1, 2, 3, 4, 5);
    x = int(eng::GetXVector3(1)), y = int(eng::GetYVector3(1));
  };
  auto label = [](const std::string& text, int x, int y) {
    SetTextColour(130, 30, 160, 255);
    BeginTextSprite();
    DrawScreenText(text.c_str(), x, 12, y, 1);
    EndTextSprite();
  };
  plat::immediate::Clear();
  int hour0x = 0, hour0y = 0, degree0x = 0, degree0y = 0;
  for (int h = 0; h < 24; ++h) {
    int x, y;
    project(SpherePoint(1, 15 * h, 0), x, y);
    if (h == 0) hour0x = x, hour0y = y;
    label(std::to_string(h) + "h", x + 13, y - 13);
  }
  for (int d = -90; d <= 90; d += 10) {
    int x, y;
    project(SpherePoint(1, 0, d), x, y);
    if (d == 0) degree0x = x, degree0y = y;
    label(std::to_string(d) + "\xBA", x - 6, y);
  }
  const std::vector<plat::immediate::Vertex> expected = TakeDrawn();
  ASSERT_GT(expected.size(), 43u * 6);
  // Hour 0 and degree 0 stand on one projected point.
  EXPECT_EQ(hour0x, degree0x);
  EXPECT_EQ(hour0y, degree0y);

  for (const Case& c : cases) {
    ShipCameraView = c.view;
    ShipViewAlignment = c.forwardDot;
    DrawNavSphereGrid(1, kCx, kCy, kCz);
    const std::vector<plat::immediate::Vertex> drawn = TakeDrawn();
    if (!c.labels) {
      EXPECT_TRUE(drawn.empty()) << c.view << " " << c.forwardDot;
      continue;
    }
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      ASSERT_EQ(drawn[i].x, expected[i].x) << i;
      ASSERT_EQ(drawn[i].y, expected[i].y) << i;
      ASSERT_EQ(drawn[i].colour, expected[i].colour) << i;
    }
  }
}

}  // namespace
