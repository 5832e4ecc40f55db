// The free camera over the drawn star field: after a flight forward and after a turn, every
// star point is drawn where the flight's summed steps and the turn project it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "support/render_frame.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;
constexpr double kRadPerDeg = std::numbers::pi / 180.0;

struct FixtureStar {
  int index;
  double px, py;  // where it is drawn before the flight
  double x = 0, y = 0, z = 0;
};

class FreeCameraRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenSkyWindow(kWidth, kHeight));
    CameraMode = 0;
    CameraFov = 55;
    FrameTime = 100000;
    LastMoveTime = FrameTime;
    CameraOffsetDistance = 0.01;
    CameraSpeedFactor = 0.01f;
    stars_ = {{10, 40.5, 30.5}, {11, 120.5, 50.5}, {12, 70.5, 95.5}};
    for (FixtureStar& s : stars_) {
      testing_support::PlaceStar(s.index, s.px, s.py, 0.5, 200, 200, 200);
      s.x = StarCatalog.x[s.index];
      s.y = StarCatalog.y[s.index];
      s.z = StarCatalog.z[s.index];
    }
  }
  void TearDown() override { plat::Shutdown(); }

  // One camera frame, with the nearest object a million AU away (the goal of the step is
  // then 10000 AU at normal speed).
  void CameraFrame() {
    FrameTime += 16;
    NearestObject.distanceSq = 1e12;
    UpdateCamera();
  }

  // The pixel of a point in camera space through camera 0's projection (matrix 3).
  static void Project(double x, double y, double z, int& px, int& py) {
    const plat::Mat4& p = *plat::Matrix(3);
    px = int((x / z * p.m[0][0] + 1) / 2 * kWidth);
    py = int((1 - y / z * p.m[1][1]) / 2 * kHeight);
  }

  void ExpectLit(const testing_support::Frame& f, int x, int y, const char* what) {
    ASSERT_TRUE(x > 0 && x < kWidth && y > 0 && y < kHeight) << what;
    EXPECT_NE(f.At(x, y), 0u) << what << " at " << x << ", " << y;
  }

  std::vector<FixtureStar> stars_;
};

}  // namespace

TEST_F(FreeCameraRenderTest, StarsAreDrawnWhereTheFlightsStepsAndTheTurnProjectThem) {
  plat::test::MutableInput().diKeys[plat::dik::kUp] = true;
  double flown = 0;
  for (int frame = 0; frame < 30; ++frame) {
    double step = CameraOffsetDistance;
    CameraFrame();
    ASSERT_NEAR(WorldShift.z, step, step * 1e-6) << "frame " << frame;
    ASSERT_EQ(WorldShift.x, 0);
    flown += step;
  }
  plat::test::MutableInput().diKeys[plat::dik::kUp] = false;
  ASSERT_GT(flown, 1e5);  // a tenth of the stars' distance: the points spread out

  testing_support::Frame f = testing_support::RenderFrame([] { UpdateStarField(); });
  for (const FixtureStar& s : stars_) {
    int x, y;
    Project(s.x, s.y, s.z - flown, x, y);
    ExpectLit(f, x, y, "after the flight");
    EXPECT_TRUE(std::abs(x - int(s.px)) + std::abs(y - int(s.py)) >= 2) << "the star moved outwards";
  }

  // Ten degrees to the right: a point at yaw angle a is seen at a - 10.
  CameraYawGoal = 10;
  for (int frame = 0; frame < 90; ++frame) CameraFrame();
  ASSERT_NEAR(eng::CameraAngleYCur(), 10, 1e-3);
  f = testing_support::RenderFrame([] { UpdateStarField(); });
  double c = std::cos(10 * kRadPerDeg), sn = std::sin(10 * kRadPerDeg);
  for (const FixtureStar& s : stars_) {
    double z = s.z - flown;
    int x, y;
    Project(s.x * c - z * sn, s.y, s.x * sn + z * c, x, y);
    ExpectLit(f, x, y, "after the turn");
  }
}
