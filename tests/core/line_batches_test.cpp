// The line and point batches keep at most 10000 vertices; further additions are dropped.
#include <gtest/gtest.h>

#include "core/core.h"
#include "core/state.h"

namespace {

using AddLine = void (*)(uint32_t, float, float, float, float, float, float);
struct BatchCase {
  const char* name;
  AddLine add;
  LineBatch* batch;
};
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }


class LineBatchLimitTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(LineBatchLimitTest, The5001stSegmentIsDropped) {
  const BatchCase& c = GetParam();
  for (int i = 0; i < 5000; ++i) c.add(0xFF000000u | uint32_t(i), float(i), 0, 0, float(i), 1, 0);
  EXPECT_EQ(c.batch->count, 10000);
  c.add(0xFFFFFFFFu, -1, -1, -1, -2, -2, -2);
  EXPECT_EQ(c.batch->count, 10000);
  const LineVertex& last = c.batch->vertices[9999];
  EXPECT_EQ(last.colour, 0xFF000000u | 4999u);
  EXPECT_EQ(last.x, 4999.0f);
  EXPECT_EQ(last.y, 1.0f);
  EXPECT_EQ(c.batch->vertices[9998].colour, last.colour);
}

INSTANTIATE_TEST_SUITE_P(Batches, LineBatchLimitTest,
                         ::testing::Values(BatchCase{"Orbit", AddOrbitLine, &OrbitLineBatch},
                                           BatchCase{"Sky", AddSkyLine, &SkyLineBatch},
                                           BatchCase{"Nav", AddNavLine, &NavLineBatch}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointBatchLimitTest, The10001stPointIsDropped) {
  for (int i = 0; i < 10000; ++i) AddNavPoint(uint32_t(i), float(i), 0, 0, 2);
  EXPECT_EQ(NavPointBatch.count, 10000);
  AddNavPoint(0xFFFFFFFFu, -1, -1, -1, 9);
  EXPECT_EQ(NavPointBatch.count, 10000);
  EXPECT_EQ(NavPointBatch.vertices[9999].colour, 9999u);
  EXPECT_EQ(NavPointBatch.vertices[9999].size, 2.0f);
}

}  // namespace
