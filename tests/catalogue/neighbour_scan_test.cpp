// The nearest-neighbour ranges on skies laid out to catch a scan that looks only nearby: pairs
// across cell borders, exactly one limit apart, closer than the floor, stars too far out for a
// cell, and coordinates that are not finite. Every range must equal that of measuring each star
// against every other, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"

namespace {

constexpr double kLimit = 632400;  // AU, 10 light-years
constexpr double kFloorSq = 1000.0 * 1000.0;

// Every star against every other (non-finite stars skipped: they are nearer to nobody).
std::vector<double> MeasuredAgainstAll() {
  const StarColumns& c = StarCatalog;
  std::vector<int> finite;
  for (int i = 0; i < kStarCount; ++i)
    if (std::isfinite(c.x[i]) && std::isfinite(c.y[i]) && std::isfinite(c.z[i])) finite.push_back(i);
  std::vector<double> nearest(kStarCount, kLimit * kLimit);
  for (size_t a = 0; a < finite.size(); ++a)
    for (size_t b = a + 1; b < finite.size(); ++b) {
      int i = finite[a], j = finite[b];
      double dx = c.x[j] - c.x[i], dy = c.y[j] - c.y[i], dz = c.z[j] - c.z[i];
      double e = dx * dx + dy * dy + dz * dz;
      if (!(e > kFloorSq)) continue;
      nearest[size_t(i)] = std::min(nearest[size_t(i)], e);
      nearest[size_t(j)] = std::min(nearest[size_t(j)], e);
    }
  std::vector<double> ranges(kStarCount);
  for (int i = 0; i < kStarCount; ++i) {
    double d = std::sqrt(nearest[size_t(i)]);
    ranges[size_t(i)] = d * d / 4;
  }
  return ranges;
}

void Place(int i, double x, double y, double z) {
  StarCatalog.x[i] = x;
  StarCatalog.y[i] = y;
  StarCatalog.z[i] = z;
}

class NeighbourScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Most rows empty (not finite) so that the measuring against all stays quick.
    for (int i = 0; i < kStarCount; ++i) Place(i, NAN, NAN, NAN);
  }
  void ExpectEveryRangeAsMeasuredAgainstAll() {
    std::vector<double> expected = MeasuredAgainstAll();
    ComputeNeighbourRanges();
    for (int i = 0; i < kStarCount; ++i) ASSERT_EQ(StarNeighbourRangeSq[i], expected[size_t(i)]) << "star " << i;
  }
};

}  // namespace

TEST_F(NeighbourScanTest, PairsAcrossCellBordersAndAtTheLimits) {
  int n = 0;
  // Pairs straddling a cell border on each axis and on the corners, just inside the limit.
  for (double border : {0.0, kLimit, -kLimit, 7 * kLimit})
    for (int axis = 0; axis < 4; ++axis) {
      double p[3] = {border + 5, 3 * kLimit + 11, -2 * kLimit + 13};
      double q[3] = {p[0], p[1], p[2]};
      if (axis == 3) {
        for (double& v : q) v -= 0.55 * kLimit;  // through a corner of the cell
      } else {
        q[axis] -= kLimit * 0.999;
      }
      Place(n++, p[0], p[1], p[2]);
      Place(n++, q[0], q[1], q[2]);
    }
  Place(n++, 40 * kLimit, 0, 0);
  Place(n++, 41 * kLimit, 0, 0);  // exactly one limit apart: no nearer than the limit
  Place(n++, -40 * kLimit, 0, 0);
  Place(n++, -40 * kLimit + 999, 0, 0);  // closer than the floor: does not count
  Place(n++, -40 * kLimit + 5000, 0, 0);
  Place(n++, 9 * kLimit, 9 * kLimit, 9 * kLimit);
  Place(n++, 9 * kLimit, 9 * kLimit, 9 * kLimit);  // the same place twice
  ExpectEveryRangeAsMeasuredAgainstAll();
  EXPECT_EQ(StarNeighbourRangeSq[n - 6], kLimit * kLimit / 4);
  EXPECT_EQ(StarNeighbourRangeSq[n - 5], 5000.0 * 5000 / 4);
}

TEST_F(NeighbourScanTest, ClustersFarOutStarsAndCoordinatesThatAreNotFinite) {
  // Clusters of stars, some denser than the floor, from a fixed linear congruential sequence.
  uint64_t seed = 12345;
  auto next = [&] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return double(seed >> 11) / double(1ULL << 53) - 0.5;
  };
  int n = 0;
  for (int cluster = 0; cluster < 40; ++cluster) {
    double cx = next() * 200 * kLimit, cy = next() * 200 * kLimit, cz = next() * 40 * kLimit;
    double spread = cluster % 4 == 0 ? 3000 : 2 * kLimit;
    for (int k = 0; k < 40; ++k) Place(n++, cx + next() * spread, cy + next() * spread, cz + next() * spread);
  }
  // Too far out for a cell, yet near each other, and one just beyond the cells near one just
  // within them.
  const double farOut = std::ldexp(1.0, 62);  // AU; whole multiples of 1024 are exact here
  Place(n++, farOut, 0, 0);
  Place(n++, farOut + 20480, 0, 0);
  const double lastCells = std::ldexp(1.0, 20) - 1;  // cells numbered from this on are too far out
  Place(n++, lastCells * kLimit - 3000, 0, 0);
  Place(n++, lastCells * kLimit + 3000, 0, 0);
  Place(n++, 1e300, 1e300, 1e300);
  Place(n++, -1e300, 1e300, 1e300);
  Place(n++, INFINITY, 0, 0);
  Place(n++, 0, -INFINITY, 0);
  Place(n++, NAN, 0, 0);
  ExpectEveryRangeAsMeasuredAgainstAll();
  EXPECT_EQ(StarNeighbourRangeSq[n - 9], 20480.0 * 20480 / 4);
  EXPECT_EQ(StarNeighbourRangeSq[n - 7], 6000.0 * 6000 / 4);
}

TEST_F(NeighbourScanTest, StarsSharingPlacesAsADamagedCatalogueStacksThem) {
  // Runs of stars at one place (measured as one), beside single stars and others just past
  // the floor, in one cell and across its border.
  int n = 0;
  for (int k = 0; k < 1500; ++k) Place(n++, 5, 5, 5);
  for (int k = 0; k < 300; ++k) Place(n++, 5 + 1001, 5, 5);
  for (int k = 0; k < 300; ++k) Place(n++, 5, kLimit * 0.9, 5);
  Place(n++, 5, 5, 5 + 999);
  Place(n++, -3000, 5, 5);
  Place(n++, kLimit - 1, 5, 5);
  ExpectEveryRangeAsMeasuredAgainstAll();
  EXPECT_EQ(StarNeighbourRangeSq[0], 1001.0 * 1001 / 4);
}
