// The mesh shatter: an object rebuilt as loose triangles, its tables laid out by triangle and
// vertex, the slots taken, started, stepped, reclaimed and ended, and the memblock pool's guard.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/mesh_explosion_tables.h"
#include "flight/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/memblocks.h"
#include "platform/engine/mesh.h"
#include "platform/os/messagebox.h"

namespace {

// Checks the mesh shatter on an engine started with the null renderer, reading results straight
// from the slots, the memblocks and the object's vertices. The usual path is prepare, which takes
// a slot and fills four memblocks, then start, which sets the clock and velocities, then steps
// that move and shrink the triangles until the slot ends and gives its memblocks back. Time passes
// only when a test assigns FrameTime or DayNumberStep. The slots, the pool's marks and the clocks
// are globals that outlive a test, so the fixture resets them before each one.
constexpr int kObject = 4000;

// Two triangles, not indexed: (0,0,0) (3,0,0) (0,3,0) and (0,0,6) (6,0,6) (0,6,6).
const float kTwoTriangles[6][3] = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, 6}, {6, 0, 6}, {0, 6, 6}};

// Mesh 90 is only a carrier: it is deleted once the object is built, so the number is free for the
// next call and the object has to stand without it.
void MakeTwoTriangleObject(int object) {
  auto mesh = std::make_shared<plat::Mesh>();
  mesh->SetFormat(plat::kFvfStandard, 6);
  for (int v = 0; v < 6; ++v) mesh->positions[v] = {kTwoTriangles[v][0], kTwoTriangles[v][1], kTwoTriangles[v][2]};
  mesh->Changed();
  plat::StoreMesh(90, mesh);
  eng::MakeObject(object, 90, 0);
  eng::DeleteMesh(90);
}

// Locks and unlocks around a single read, so calls can be mixed freely with steps that rewrite the
// vertices. Any k other than 0 or 1 reads z.
float Vertex(int object, int v, int k) {
  eng::LockVertexDataForLimbMode(object, 0, 1);
  float value = k == 0 ? eng::GetVertexDataPositionX(v) : k == 1 ? eng::GetVertexDataPositionY(v)
                                                                  : eng::GetVertexDataPositionZ(v);
  eng::UnlockVertexData();
  return value;
}

// Length between two vertices. Within one triangle it does not depend on drift or spin, so it
// measures the shrinking alone: 3 for vertices 0 and 1, 6 for 3 and 4.
float Edge(int object, int a, int b) {
  float d2 = 0;
  for (int k = 0; k < 3; ++k) d2 += std::pow(Vertex(object, a, k) - Vertex(object, b, k), 2.f);
  return std::sqrt(d2);
}

class MeshExplosionTest : public ::testing::Test {
 protected:
  // MemblockInUse is cleared apart from the flight state. A DayNumberStep of 0 switches the
  // stretching of the centres off, and the clock starts at 1000, the base for the elapsed times
  // below.
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    plat::test::ClearMessageBoxes();
    ResetFlightState();
    for (auto& flag : MemblockInUse) flag = 0;
    WarningMessagesOn = 0;
    DayNumberStep = 0;
    FrameTime = 1000;
  }
  void TearDown() override { plat::Shutdown(); }
};

TEST_F(MeshExplosionTest, PreparationLaysOutCentresAnglesAndFramesByTriangleAndVertex) {
  MakeTwoTriangleObject(kObject);
  const int slot = PrepareMeshExplosion(kObject, -1000);
  ASSERT_EQ(slot, 0);
  const ExplosionSlot& s = ExplosionSlots[0];
  EXPECT_EQ(s.object, kObject);
  EXPECT_EQ(s.vertexCount, 6);
  EXPECT_EQ(s.triangleCount, 2);
  // A slot never used before holds 0 until it is started; one that has ended holds -1 instead.
  EXPECT_EQ(s.startTime, 0);
  EXPECT_FLOAT_EQ(s.floor, -1000);
  EXPECT_EQ(ExplosionSlotsUsed, 1);
  // Three floats a triangle make 2 x 3 x 4 = 24 bytes of centres, and one float a triangle makes 8
  // bytes of angles.
  EXPECT_EQ(eng::MemblockSize(s.centresMemblock), 24);
  EXPECT_EQ(eng::MemblockSize(s.anglesMemblock), 8);
  // Velocities are read from byte 4 on, so the sixth component ends at byte 28, within the 36.
  EXPECT_EQ(eng::MemblockSize(s.velocitiesMemblock), 36);
  // One record of nine floats, 36 bytes, for each of the six vertices, plus room for one more.
  // Records begin at byte 4, so the last ends at 4 + 6 x 36 = 220 of 252.
  EXPECT_EQ(eng::MemblockSize(s.framesMemblock), 7 * 36);
  // Four distinct pool numbers, all marked.
  std::set<int> numbers = {s.centresMemblock, s.anglesMemblock, s.velocitiesMemblock, s.framesMemblock};
  EXPECT_EQ(numbers.size(), 4u);
  for (int n : numbers) EXPECT_EQ(MemblockInUse[n], 1) << n;
  // The centres by hand: (1, 1, 0) and (2, 2, 6).
  const float centres[2][3] = {{1, 1, 0}, {2, 2, 6}};
  for (int t = 0; t < 2; ++t) {
    EXPECT_FLOAT_EQ(eng::MemblockFloat(s.anglesMemblock, 4 * t), 0);
    for (int k = 0; k < 3; ++k)
      EXPECT_FLOAT_EQ(eng::MemblockFloat(s.centresMemblock, (3 * t + k) * 4), centres[t][k]) << t << k;
  }
  // Each vertex's frame: parallel + perpendicular is the vertex less its centre, the parallel part
  // lies along a unit axis of the allowed components, the side vector is the perpendicular part
  // turned a right angle about it.
  for (int v = 0; v < 6; ++v) {
    float f[9];
    // Floats 0 to 2 are the parallel part, 3 to 5 the perpendicular part and 6 to 8 the side
    // vector.
    for (int i = 0; i < 9; ++i) f[i] = eng::MemblockFloat(s.framesMemblock, 36 * v + 4 + 4 * i);
    const float* c = centres[v / 3];
    // Vertex 0 with centre (1, 1, 0) must give parts that add up to (-1, -1, 0).
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(f[k] + f[3 + k], kTwoTriangles[v][k] - c[k], 1e-5f) << v << k;
    EXPECT_NEAR(f[0] * f[3] + f[1] * f[4] + f[2] * f[5], 0, 1e-4f);
    EXPECT_NEAR(f[3] * f[6] + f[4] * f[7] + f[5] * f[8], 0, 1e-4f);
    EXPECT_NEAR(f[0] * f[6] + f[1] * f[7] + f[2] * f[8], 0, 1e-4f);
    // Equal lengths keep a turning vertex on a circle; a longer side vector would make it an
    // ellipse.
    EXPECT_NEAR(std::hypot(f[3], f[4], f[5]), std::hypot(f[6], f[7], f[8]), 1e-4f);
  }
  // The object made again under its number as the loose triangles, culling off.
  ASSERT_TRUE(eng::ObjectExists(kObject));
  for (int v = 0; v < 6; ++v)
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(Vertex(kObject, v, k), kTwoTriangles[v][k]);
  // Spin rates among the twelve, never 0.
  ASSERT_EQ(ExplosionBufferCapacity, 2);
  for (float rate : ExplosionSpinRates) {
    EXPECT_NE(rate, 0);
    // Allowed sizes are 0.25, 0.75 and so on up to 2.75, six in all, each with either sign. These
    // fractions are exact in binary, so the remainder is exactly 0.
    EXPECT_FLOAT_EQ(std::fmod(std::fabs(rate) - 0.25f, 0.5f), 0) << rate;
    EXPECT_LE(std::fabs(rate), 2.75f);
  }
}

TEST_F(MeshExplosionTest, StartingSetsTheClockAndVelocitiesFromTheCentre) {
  MakeTwoTriangleObject(kObject);
  ASSERT_EQ(PrepareMeshExplosion(kObject, -1000), 0);
  EXPECT_FALSE(StartMeshExplosion(kObject + 1, 8, 0, 0, 0));  // no slot
  FrameTime = 5000;
  EXPECT_TRUE(StartMeshExplosion(kObject, 8, 1, 2, 3));
  const ExplosionSlot& s = ExplosionSlots[0];
  EXPECT_EQ(s.startTime, 5000);
  // Below 10 the spread is Random(0): every triangle 8 - 8 / 20.
  for (int t = 0; t < 2; ++t) EXPECT_FLOAT_EQ(ExplosionTriangleSpeeds[size_t(t)], 7.6f);
  const float centres[2][3] = {{1, 1, 0}, {2, 2, 6}};
  const float base[3] = {1, 2, 3};
  for (int t = 0; t < 2; ++t) {
    // Negative means not yet known; the first axis with a nonzero centre sets it and the
    // triangle's other axes must agree.
    float burst = -1;
    for (int k = 0; k < 3; ++k) {
      const float v = eng::MemblockFloat(s.velocitiesMemblock, (3 * t + k + 1) * 4);
      // A centre component of 0 gets no push along that axis, leaving the base velocity, and would
      // divide by zero below.
      if (centres[t][k] == 0) {
        EXPECT_FLOAT_EQ(v, base[k]);
        continue;
      }
      // Solves velocity = base + centre x speed x burst / 100000 for the burst. With centre 6,
      // base 3 and burst 10 the velocity is 3 + 6 x 7.6 x 10 / 100000 = 3.00456.
      const float b = (v - base[k]) / (centres[t][k] * 7.6f / 100000);
      if (burst < 0) burst = b;
      EXPECT_NEAR(b, burst, burst * 1e-3f);
      EXPECT_GE(b, 0.1f - 1e-4f);
      EXPECT_LE(b, 16.1f + 1e-3f);
    }
  }
  // A second start changes nothing.
  const float first = eng::MemblockFloat(s.velocitiesMemblock, 4);
  FrameTime = 9000;
  // The later clock and the speed of 500 would show in the slot if they were taken. The answer is
  // still true, because the object has a slot.
  EXPECT_TRUE(StartMeshExplosion(kObject, 500, 0, 0, 0));
  EXPECT_EQ(s.startTime, 5000);
  EXPECT_FLOAT_EQ(eng::MemblockFloat(s.velocitiesMemblock, 4), first);
  EXPECT_TRUE(IsMeshExploding(kObject));
}

TEST_F(MeshExplosionTest, TrianglesShrinkWithTheClockStoppedAndEndAfterAMinute) {
  MakeTwoTriangleObject(kObject);
  ASSERT_EQ(PrepareMeshExplosion(kObject, -1000), 0);
  // Set by hand so that its fall to 0 at the end can be seen.
  MeshExplosionsPending = 1;
  const float edge0 = Edge(kObject, 0, 1), edge1 = Edge(kObject, 3, 4);
  ASSERT_TRUE(StartMeshExplosion(kObject, 0, 0, 0, 0));
  struct Case {
    int64_t elapsed;
    float size;
  };
  // The size is 1 / (1 + elapsed / 10000): 10000 gives 1/2 and 60000 gives 1/7. At exactly 60000
  // the slot still runs.
  for (const Case& c : {Case{0, 1.f}, Case{10000, 0.5f}, Case{60000, 1.f / 7}}) {
    FrameTime = 1000 + c.elapsed;
    EXPECT_FALSE(UpdateMeshExplosions());
    EXPECT_NEAR(Edge(kObject, 0, 1), edge0 * c.size, 1e-4f) << c.elapsed;
    EXPECT_NEAR(Edge(kObject, 3, 4), edge1 * c.size, 1e-4f) << c.elapsed;
    // At speed 0 the centres stay where they were.
    EXPECT_NEAR(eng::MemblockFloat(ExplosionSlots[0].centresMemblock, 20), 6, 1e-5f);
    EXPECT_TRUE(eng::ObjectVisible(kObject));
  }
  // Copied before the ending step, so the checks below do not depend on what the ended slot still
  // holds.
  const int centres = ExplosionSlots[0].centresMemblock;
  FrameTime = 1000 + 60001;
  EXPECT_FALSE(UpdateMeshExplosions());  // it ran in this step
  EXPECT_FALSE(eng::ObjectVisible(kObject));
  EXPECT_EQ(ExplosionSlots[0].object, -1);
  EXPECT_EQ(ExplosionSlots[0].startTime, -1);
  EXPECT_FALSE(eng::MemblockExists(centres));
  EXPECT_EQ(MemblockInUse[centres], 0);
  EXPECT_TRUE(eng::ObjectExists(kObject));  // hidden, not deleted
  // With no slot left to run, the step answers true and clears the pending flag.
  EXPECT_TRUE(UpdateMeshExplosions());
  EXPECT_EQ(MeshExplosionsPending, 0);
}

TEST_F(MeshExplosionTest, TheCentresDriftByTheirVelocityAndStretchWithTheSimulationClock) {
  MakeTwoTriangleObject(kObject);
  ASSERT_EQ(PrepareMeshExplosion(kObject, -1000), 0);
  // Speed 0 removes the push from the centre, so the velocity is exactly the base (0.5, 0, 0).
  ASSERT_TRUE(StartMeshExplosion(kObject, 0, 0.5f, 0, 0));
  const int centres = ExplosionSlots[0].centresMemblock;
  FrameTime = 1000;
  UpdateMeshExplosions();
  // No time has passed since the start, yet the centre moved from 1 to 1.5: the velocity is added
  // once a step, not scaled by milliseconds.
  EXPECT_FLOAT_EQ(eng::MemblockFloat(centres, 0), 1.5f);
  DayNumberStep = 0.5;
  FrameTime = 3000;  // moved 2.0, stretched by 0.5 x 2.0 x 2000 / 1000
  UpdateMeshExplosions();
  // Drift comes before stretch: 1.5 + 0.5 = 2, then 2 + 2 = 4. The other order would give 3 + 0.5
  // = 3.5.
  EXPECT_FLOAT_EQ(eng::MemblockFloat(centres, 0), 4.f);
}

TEST_F(MeshExplosionTest, VerticesBelowTheFloorStopAndAStepWithNoneMovedEndsTheSlot) {
  MakeTwoTriangleObject(kObject);
  ASSERT_EQ(PrepareMeshExplosion(kObject, 12.5f), 0);  // world heights 10 ... 16
  // The floor is compared with world height. Without this offset of 10 the highest vertex would be
  // at 6, below 12.5, and the first step would end the slot.
  eng::PositionObject(kObject, 0, 10, 0);
  ASSERT_TRUE(StartMeshExplosion(kObject, 0, 0, 0, 0));
  UpdateMeshExplosions();
  // The first triangle lies below 12.5 but its top vertex (y 3 + 10 = 13): that one moves.
  EXPECT_EQ(ExplosionSlots[0].object, kObject);
  // Everything sinks: every vertex stays, the slot ends.
  ExplosionSlots[0].floor = 100;
  const float before = Vertex(kObject, 2, 1);
  UpdateMeshExplosions();
  EXPECT_FLOAT_EQ(Vertex(kObject, 2, 1), before);
  EXPECT_EQ(ExplosionSlots[0].object, -1);
  EXPECT_FALSE(eng::ObjectVisible(kObject));
}

TEST_F(MeshExplosionTest, AnObjectOfTwoVerticesEndsAtItsFirstStep) {
  auto mesh = std::make_shared<plat::Mesh>();
  mesh->SetFormat(plat::kFvfStandard, 2);
  mesh->positions[1] = {1, 1, 1};
  mesh->Changed();
  plat::StoreMesh(91, mesh);
  eng::MakeObject(kObject, 91, 0);
  eng::DeleteMesh(91);
  ASSERT_EQ(PrepareMeshExplosion(kObject, -1000), 0);
  // Two vertices divided by three round down to no triangles, yet preparing and starting both
  // succeed. The first step then moves nothing, which ends the slot.
  EXPECT_EQ(ExplosionSlots[0].triangleCount, 0);
  ASSERT_TRUE(StartMeshExplosion(kObject, 50, 0, 0, 0));
  EXPECT_FALSE(UpdateMeshExplosions());
  EXPECT_EQ(ExplosionSlots[0].object, -1);
  EXPECT_FALSE(eng::ObjectVisible(kObject));
  EXPECT_TRUE(UpdateMeshExplosions());
}

TEST_F(MeshExplosionTest, TheFiftyFirstPreparationReclaimsTheEarliestStarted) {
  for (int i = 0; i < 50; ++i) {
    eng::MakeObjectTriangle(kObject + i, 0, 0, 0, 1, 0, 0, 0, 1, 0);
    // Free slots are handed out lowest first, so the slot number matches i.
    ASSERT_EQ(PrepareMeshExplosion(kObject + i, -1000), i);
  }
  // All started in one millisecond: nothing has run, no slot.
  FrameTime = 2000;
  for (int i = 0; i < 50; ++i) StartMeshExplosion(kObject + i, 10, 0, 0, 0);
  eng::MakeObjectTriangle(kObject + 60, 0, 0, 0, 1, 0, 0, 0, 1, 0);
  EXPECT_EQ(PrepareMeshExplosion(kObject + 60, -1000), -1);
  EXPECT_EQ(ExplosionSlotsUsed, 50);
  EXPECT_TRUE(eng::ObjectExists(kObject + 60));
  // Slots 7 and 9 restarted earlier: 7 (the lower of the tie) is taken, its old object left.
  ExplosionSlots[7].startTime = ExplosionSlots[9].startTime = 1500;
  FrameTime = 2100;
  // At 2100 slots 7 and 9 have run for 600 and the others for 100.
  EXPECT_EQ(PrepareMeshExplosion(kObject + 60, -1000), 7);
  EXPECT_EQ(ExplosionSlots[7].object, kObject + 60);
  EXPECT_EQ(ExplosionSlots[9].object, kObject + 9);
  EXPECT_TRUE(eng::ObjectExists(kObject + 7));
  EXPECT_FALSE(IsMeshExploding(kObject + 7));
  EXPECT_EQ(ExplosionSlots[7].startTime, -1);  // prepared in an ended slot, not started
  // A free slot comes first.
  CancelMeshExplosion(kObject + 30);
  // Slots 7 and 30 both hold a start time of -1 here, and the lower number is returned.
  EXPECT_EQ(ReclaimOldestExplosion(), 7);
}

TEST_F(MeshExplosionTest, CancellingFreesTheSlotAndLeavesTheObject) {
  MakeTwoTriangleObject(kObject);
  ASSERT_EQ(PrepareMeshExplosion(kObject, -1000), 0);
  ASSERT_TRUE(StartMeshExplosion(kObject, 10, 0, 0, 0));
  // A copy, not a reference: cancelling rewrites the slot, and the memblock numbers are needed
  // afterwards.
  const ExplosionSlot s = ExplosionSlots[0];
  CancelMeshExplosion(kObject);
  for (int n : {s.centresMemblock, s.anglesMemblock, s.velocitiesMemblock, s.framesMemblock}) {
    EXPECT_FALSE(eng::MemblockExists(n));
    EXPECT_EQ(MemblockInUse[n], 0);
  }
  EXPECT_EQ(ExplosionSlots[0].object, -1);
  EXPECT_EQ(ExplosionSlots[0].startTime, -1);
  EXPECT_TRUE(eng::ObjectVisible(kObject));
  EXPECT_FALSE(FreeExplosionSlot(kObject));
}

TEST_F(MeshExplosionTest, AnAsteroidsCancelEndsAsteroidsAndFragmentsOnly) {
  // The first four are the ends of two number ranges, 525000 to 525049 and 520000 to 520199;
  // kObject lies outside both and must go on exploding.
  const int objects[] = {525000, 525049, 520000, 520199, kObject};
  for (int o : objects) {
    eng::MakeObjectTriangle(o, 0, 0, 0, 1, 0, 0, 0, 1, 0);
    ASSERT_GE(PrepareMeshExplosion(o, -1000), 0);
    ASSERT_TRUE(StartMeshExplosion(o, 10, 0, 0, 0));
  }
  CancelAsteroidExplosions();
  for (int o : objects) EXPECT_EQ(IsMeshExploding(o), o == kObject) << o;
}

TEST_F(MeshExplosionTest, ADryPoolLeavesOthersMemblocksAndTheObjectAlone) {
  struct Case {
    const char* name;
    bool warnings;
  };
  for (const Case& c : {Case{"silent", false}, Case{"warned", true}}) {
    SCOPED_TRACE(c.name);
    plat::test::ClearMessageBoxes();
    ResetFlightState();
    for (auto& flag : MemblockInUse) flag = 0;
    WarningMessagesOn = c.warnings;
    // Made directly through the engine, so the numbers exist while their MemblockInUse marks are
    // still 0. The search has to notice the blocks themselves.
    for (int n = 1; n < 256; ++n) ASSERT_TRUE(eng::MakeMemblock(n, 4));
    // A marker in the last block, to show that a failed preparation writes nothing there.
    eng::WriteMemblockFloat(255, 0, 42);
    MakeTwoTriangleObject(kObject);
    EXPECT_EQ(FindFreeMemblock(), -1);
    EXPECT_EQ(PrepareMeshExplosion(kObject, -1000), -1);
    EXPECT_FLOAT_EQ(eng::MemblockFloat(255, 0), 42);
    EXPECT_EQ(eng::MemblockSize(255), 4);
    EXPECT_EQ(MemblockInUse[255], 1);  // found existing: someone else's
    EXPECT_EQ(ExplosionSlots[0].object, -1);
    EXPECT_TRUE(eng::ObjectExists(kObject));
    EXPECT_TRUE(eng::ObjectVisible(kObject));
    if (!c.warnings) {
      EXPECT_TRUE(plat::test::MessageBoxes().empty());
    } else {
      ASSERT_FALSE(plat::test::MessageBoxes().empty());
      EXPECT_EQ(plat::test::MessageBoxes()[0].title, "WARNING:");
      EXPECT_EQ(plat::test::MessageBoxes()[0].text, "Memory low.");
    }
    // SetUp runs once for the test, not for each case, so the blocks and the object are removed
    // here before the next pass makes them again.
    for (int n = 1; n < 256; ++n) eng::DeleteMemblock(n);
    eng::DeleteObject(kObject);
  }
}

TEST_F(MeshExplosionTest, TheGuardDeletesOnlyWhatItsOwnCallMade) {
  struct Case {
    const char* name;
    bool fromMesh, heldByOther;
    int language;
    const char* warning;
  };
  // The memblock number is 12 and the mesh number 77, so the text shows which is reported: the
  // memblock for a plain request, the mesh for one made from a mesh.
  const Case cases[] = {
      {"size 0 refused", false, false, 0, "Cannot make memblock: 12"},
      {"number held", false, true, 1, "No se puede construir memblock: 12"},
      {"mesh missing", true, false, 0, "Cannot make memblock for mesh: 77"},
      {"mesh into a held number", true, true, 1, "No se puede construir memblock para objeto: 77"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::test::ClearMessageBoxes();
    for (auto& flag : MemblockInUse) flag = 0;
    if (eng::MemblockExists(12)) eng::DeleteMemblock(12);
    WarningMessagesOn = 1;
    LanguageFlag = c.language;
    if (c.heldByOther) {
      ASSERT_TRUE(eng::MakeMemblock(12, 8));
      eng::WriteMemblockFloat(12, 4, 9);
      MemblockInUse[12] = 1;
    }
    // The held case asks for 16 bytes, a size that works below, so the refusal comes from the
    // number being taken.
    EXPECT_FALSE(c.fromMesh ? TryMakeMemblockFromMesh(12, 77) : TryMakeMemblock(12, c.heldByOther ? 16 : 0));
    // After a failure the block exists only if the other holder made it, and its mark and contents
    // are as that holder left them.
    EXPECT_EQ(eng::MemblockExists(12) != 0, c.heldByOther);
    EXPECT_EQ(MemblockInUse[12], c.heldByOther ? 1 : 0);
    if (c.heldByOther) {
      EXPECT_FLOAT_EQ(eng::MemblockFloat(12, 4), 9);
    }
    ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
    EXPECT_EQ(plat::test::MessageBoxes()[0].text, c.warning);
  }
  LanguageFlag = 0;
  plat::test::ClearMessageBoxes();
  // The last case leaves block 12 held, so it is removed and unmarked before the successful
  // request.
  eng::DeleteMemblock(12);
  MemblockInUse[12] = 0;
  EXPECT_TRUE(TryMakeMemblock(12, 16));
  EXPECT_EQ(MemblockInUse[12], 1);
  EXPECT_EQ(eng::MemblockSize(12), 16);
  EXPECT_FLOAT_EQ(eng::MemblockFloat(12, 4), 0);  // zeroed
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
}

TEST_F(MeshExplosionTest, FreeNumbersSkipMarkedAndExistingOnesAndMarkThem) {
  ASSERT_TRUE(eng::MakeMemblock(1, 4));
  // Number 1 exists without a mark and number 2 is marked without existing; either is enough to be
  // passed over.
  MemblockInUse[2] = 1;
  EXPECT_EQ(FindFreeMemblock(), 3);
  EXPECT_EQ(MemblockInUse[1], 1);
  EXPECT_EQ(MemblockInUse[3], 1);
  // No block was made under 3, so the mark alone reserves a number between finding it and using
  // it.
  EXPECT_EQ(FindFreeMemblock(), 4);
}

}  // namespace
