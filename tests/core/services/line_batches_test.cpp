// The line and point batches keep at most 10000 vertices; further additions are dropped.
#include <gtest/gtest.h>

#include "core/core.h"
#include "core/services/state.h"

namespace {

using AddLine = void (*)(uint32_t, float, float, float, float, float, float);
// Pairs an add function with the batch it fills, so one test body can serve three batches. The two
// must match, because the test adds through one and checks the other.
struct BatchCase {
  const char* name;
  AddLine add;
  LineBatch* batch;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BatchCase.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }


class LineBatchLimitTest : public ::testing::TestWithParam<BatchCase> {};

// A segment takes two vertices, so 5000 of them fill the 10000 places exactly. The index goes into
// the colour and x, which shows who owns the last places: segment 4999 holds vertices 9998 and
// 9999, the latter being its second end with y = 1. This needs a batch that is empty at the start.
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

// A point takes one vertex, so the limit is reached after 10000 calls. The extra point differs in
// colour and size, so overwriting the last place would show.
TEST(PointBatchLimitTest, The10001stPointIsDropped) {
  for (int i = 0; i < 10000; ++i) AddNavPoint(uint32_t(i), float(i), 0, 0, 2);
  EXPECT_EQ(NavPointBatch.count, 10000);
  AddNavPoint(0xFFFFFFFFu, -1, -1, -1, 9);
  EXPECT_EQ(NavPointBatch.count, 10000);
  EXPECT_EQ(NavPointBatch.vertices[9999].colour, 9999u);
  EXPECT_EQ(NavPointBatch.vertices[9999].size, 2.0f);
}

}  // namespace

// ---- Flushes: one recorded draw per batch, emptied after it ----

#include "effects/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "spaceship/state.h"

namespace {

class BatchFlushTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    Direct3DDevice = eng::GetDirect3DDevice();
    MainCameraRecord = plat::Camera(0);
    // The tests count draws from zero, so the record is emptied last, after the device and camera
    // are set.
    plat::immediate::Clear();
  }
  void TearDown() override { plat::Shutdown(); }
  // Needs at least one recorded draw, since back() on an empty list is undefined; callers assert
  // that first.
  static const plat::immediate::Draw& LastDraw() { return plat::immediate::Draws().back(); }
};

TEST_F(BatchFlushTest, FlushDrawsEverySegmentOnceAndTheBatchAcceptsSegmentsAgain) {
  // One segment too many: the draw still has 10000 vertices, not 10002.
  for (int i = 0; i < 5001; ++i) AddOrbitLine(0xFFFFFFFF, 0, 0, 10, 1, 1, 10);
  FlushOrbitLines();
  ASSERT_EQ(plat::immediate::Draws().size(), 1u);
  EXPECT_EQ(LastDraw().primitive, plat::immediate::Primitive::Lines);
  EXPECT_EQ(LastDraw().count, 10000u);
  EXPECT_EQ(OrbitLineBatch.count, 0);
  AddOrbitLine(0xFFFFFFFF, 0, 0, 10, 1, 1, 10);
  EXPECT_EQ(OrbitLineBatch.count, 2);
}

TEST_F(BatchFlushTest, EmptyBatchDrawsNothing) {
  FlushOrbitLines();
  FlushSkyLines();
  FlushNavLines(true);
  FlushNavPoints(MainCameraRecord, true);
  EXPECT_TRUE(plat::immediate::Draws().empty());
  EXPECT_EQ(SkyLineBatch.count, 0);
}

TEST_F(BatchFlushTest, WithoutTheCameraRecordTheBatchIsKept) {
  MainCameraRecord = nullptr;
  AddSkyLine(0xFFFFFFFF, 0, 0, 10, 1, 1, 10);
  // Cleared first, so that the 7203 read below can only come from this flush.
  eng::ClearErrorNumber();
  FlushSkyLines();
  EXPECT_EQ(eng::ErrorNumber(), 7203);
  EXPECT_EQ(SkyLineBatch.count, 2);
  EXPECT_TRUE(plat::immediate::Draws().empty());
}

// Bloom alone turns depth testing off for orbit and sky lines. Nav lines lose it when the caller
// passes false, or when bloom and view 1 come together; either one alone keeps it.
TEST_F(BatchFlushTest, DepthTestRules) {
  struct Case {
    const char* name;
    uint8_t bloom;
    int32_t shipView;
    void (*flush)();
    void (*add)();
    bool depth;
  } cases[] = {
      {"orbit", 0, 0, [] { FlushOrbitLines(); }, [] { AddOrbitLine(~0u, 0, 0, 5, 1, 0, 5); }, true},
      {"orbit with bloom", 1, 0, [] { FlushOrbitLines(); }, [] { AddOrbitLine(~0u, 0, 0, 5, 1, 0, 5); }, false},
      {"sky with bloom", 1, 0, [] { FlushSkyLines(); }, [] { AddSkyLine(~0u, 0, 0, 5, 1, 0, 5); }, false},
      {"nav asked", 1, 0, [] { FlushNavLines(true); }, [] { AddNavLine(~0u, 0, 0, 5, 1, 0, 5); }, true},
      {"nav not asked", 0, 0, [] { FlushNavLines(false); }, [] { AddNavLine(~0u, 0, 0, 5, 1, 0, 5); }, false},
      {"nav bloom, view 1", 1, 1, [] { FlushNavLines(true); }, [] { AddNavLine(~0u, 0, 0, 5, 1, 0, 5); }, false},
      {"nav no bloom, view 1", 0, 1, [] { FlushNavLines(true); }, [] { AddNavLine(~0u, 0, 0, 5, 1, 0, 5); }, true},
  };
  // Draws pile up over the cases, so the last one belongs to the flush just made.
  for (const Case& c : cases) {
    BloomLoaded = c.bloom;
    ShipCameraView = c.shipView;
    c.add();
    c.flush();
    ASSERT_FALSE(plat::immediate::Draws().empty()) << c.name;
    EXPECT_EQ(LastDraw().state.depthTest, c.depth) << c.name;
    EXPECT_TRUE(LastDraw().state.smoothLines) << c.name;
  }
}

TEST_F(BatchFlushTest, PointsAreDrawnWithTheGivenCameraAndTheirSizes) {
  eng::MakeCamera(8);
  AddNavPoint(0xFF00FF00, 0, 0, 10, 7);
  eng::ClearErrorNumber();
  // MainCameraRecord is set here, yet the null argument still gives 7203 and keeps the point: the
  // camera passed in is what counts.
  FlushNavPoints(nullptr, true);
  EXPECT_EQ(eng::ErrorNumber(), 7203);
  EXPECT_EQ(NavPointBatch.count, 1);
  FlushNavPoints(plat::Camera(8), false);
  ASSERT_EQ(plat::immediate::Draws().size(), 1u);
  EXPECT_EQ(LastDraw().primitive, plat::immediate::Primitive::Points);
  EXPECT_FALSE(LastDraw().state.depthTest);
  EXPECT_EQ(plat::immediate::Vertices()[LastDraw().first].size, 7.0f);
  EXPECT_EQ(Direct3DDevice->GetRenderState(d3d::D3DRS_AMBIENT), 0u);
  EXPECT_EQ(NavPointBatch.count, 0);
}

}  // namespace
