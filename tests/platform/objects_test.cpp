// The object scene model: existence rules, replacing, instances, limbs and vertex data.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/dbo_format.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"

namespace {

// A two-limb model: limb 0 a root without a mesh, limb 1 a triangle offset by (0, 5, 0).
std::vector<uint8_t> TwoLimbModel() {
  plat::dbo::Model m;
  m.limbs.resize(2);
  m.limbs[0].name = "root";
  m.limbs[0].fvf = 0x112;
  m.limbs[1].name = "ring";
  m.limbs[1].parent = 0;
  m.limbs[1].local[13] = 5;
  m.limbs[1].fvf = 0x112;
  m.limbs[1].positions = {0, 0, 0, 1, 0, 0, 0, 0, 1};
  m.limbs[1].normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
  m.limbs[1].uv0 = {0, 0, 1, 0, 0, 1};
  std::vector<uint8_t> bytes;
  std::string reason;
  EXPECT_TRUE(plat::dbo::Write(m, bytes, reason)) << reason;
  return bytes;
}

}  // namespace

TEST(ObjectExistenceTest, OperationsOnMissingOrIllegalNumbersChangeNothingAndSetTheError) {
  eng::MakeObjectSphere(5, 2, 8, 8);
  const std::pair<const char*, std::function<void(int)>> ops[] = {
      {"PositionObject", [](int n) { eng::PositionObject(n, 1, 2, 3); }},
      {"RotateObject", [](int n) { eng::RotateObject(n, 10, 20, 30); }},
      {"ScaleObject", [](int n) { eng::ScaleObject(n, 50, 50, 50); }},
      {"HideObject", [](int n) { eng::HideObject(n); }},
      {"TextureObject", [](int n) { eng::TextureObject(n, 0); }},
      {"GhostObjectOn", [](int n) { eng::GhostObjectOn(n); }},
      {"HideLimb", [](int n) { eng::HideLimb(n, 0); }},
      {"FixObjectPivot", [](int n) { eng::FixObjectPivot(n); }},
      {"LockVertexDataForLimb", [](int n) { eng::LockVertexDataForLimb(n, 0); }},
      {"ObjectPositionX", [](int n) { EXPECT_EQ(eng::ObjectPositionX(n), 0.0f); }},
      {"ObjectSize", [](int n) { EXPECT_EQ(eng::ObjectSize(n, 1), 0.0f); }},
      {"ObjectVisible", [](int n) { EXPECT_EQ(eng::ObjectVisible(n), 0); }},
      {"ObjectLimbCount", [](int n) { EXPECT_EQ(eng::ObjectLimbCount(n), 0); }},
  };
  const std::pair<int, int> numbers[] = {{6, 7008}, {0, 7006}, {22000001, 7006}};
  for (const auto& [name, op] : ops)
    for (const auto& [number, error] : numbers) {
      eng::ClearErrorNumber();
      op(number);
      EXPECT_EQ(eng::ErrorNumber(), error) << name << " on " << number;
      EXPECT_EQ(eng::ObjectExists(number), 0) << name;
    }
  EXPECT_EQ(eng::GetVertexDataVertexCount(), 0);
  // Object 5 is untouched by all of it.
  const plat::ObjectState* o = plat::Object(5);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->x, 0.0f);
  EXPECT_TRUE(o->shown);
  eng::DeleteObject(6);  // deleting a missing object is harmless
  eng::ClearErrorNumber();
  eng::SetObjectAlpha(5, 40);
  EXPECT_EQ(eng::ErrorNumber(), 0);
  // The record of a missing object is a dummy that is ignored.
  eng::ObjectRecord(77).cameraMask = 256;
  EXPECT_EQ(eng::ObjectExists(77), 0);
  EXPECT_EQ(eng::ObjectRecord(5).cameraMask, 0xFFFFFFFFu) << "every camera draws a new object";
}

TEST(ObjectLifetimeTest, MakingOrLoadingOverANumberReplacesIt) {
  eng::MakeObjectSphere(20001, 2, 32, 32);
  eng::PositionObject(20001, 9, 9, 9);
  eng::HideObject(20001);
  std::vector<uint8_t> bytes = TwoLimbModel();
  ASSERT_TRUE(eng::LoadObjectFromMemory(bytes.data(), bytes.size(), 20001, "dat0001\\EARTH.dbo"));
  EXPECT_EQ(eng::ObjectLimbCount(20001), 2);
  EXPECT_EQ(eng::ObjectPositionX(20001), 0.0f);
  EXPECT_EQ(eng::ObjectVisible(20001), 1);
  // A failed load leaves no object behind.
  eng::ClearErrorNumber();
  EXPECT_FALSE(eng::LoadObjectFromMemory(bytes.data(), bytes.size() - 3, 20001, "x.dbo"));
  EXPECT_EQ(eng::ObjectExists(20001), 0);
  EXPECT_EQ(eng::ErrorNumber(), 7100);
  eng::LoadObject("no such folder\\model.x", 20002);
  EXPECT_EQ(eng::ObjectExists(20002), 0);
}

TEST(ObjectInstanceTest, InstancesShareTheMeshAndKeepTheirOwnState) {
  eng::MakeObjectSphere(20001, 2, 8, 8);
  eng::PositionObject(20001, 1, 2, 3);
  eng::FadeObject(20001, 60000);
  eng::InstanceObject(100005, 20001);
  const plat::ObjectState* master = plat::Object(20001);
  const plat::ObjectState* inst = plat::Object(100005);
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(inst->model, master->model);
  EXPECT_EQ(inst->x, 1.0f);  // takes over the current placement
  EXPECT_EQ(inst->material.fade, 60000.0f);
  eng::PositionObject(100005, 7, 0, 0);
  eng::HideLimb(100005, 0);
  EXPECT_EQ(master->x, 1.0f);
  EXPECT_FALSE(master->limbs[0].hidden);
  EXPECT_TRUE(inst->limbs[0].hidden);
  // The instance outlives its master.
  std::shared_ptr<plat::Model> model = inst->model;
  eng::DeleteObject(20001);
  EXPECT_EQ(plat::Object(100005)->model, model);
  EXPECT_EQ(eng::ObjectLimbCount(100005), 1);
}

TEST(VertexDataTest, AnEditThroughOneInstanceIsSeenByAllAndByTheMaster) {
  eng::MakeObjectSphere(20001, 2, 4, 4);
  eng::InstanceObject(100001, 20001);
  eng::InstanceObject(100002, 20001);
  eng::LockVertexDataForLimbMode(100002, 0, 1);
  ASSERT_EQ(eng::GetVertexDataVertexCount(), 25);
  EXPECT_FLOAT_EQ(eng::GetVertexDataPositionY(0), 1.0f);  // the +y pole comes first
  eng::SetVertexDataPosition(0, 0, 3, 0);
  eng::SetVertexDataPosition(25, 9, 9, 9);  // out of range: ignored
  EXPECT_EQ(eng::GetVertexDataPositionX(-1), 0.0f);
  eng::UnlockVertexData();
  EXPECT_EQ(eng::GetVertexDataVertexCount(), 0);
  for (int n : {20001, 100001}) {
    eng::LockVertexDataForLimb(n, 0);
    EXPECT_FLOAT_EQ(eng::GetVertexDataPositionY(0), 3.0f) << n;
  }
  eng::UnlockVertexData();
  // Bounds follow the edit.
  EXPECT_FLOAT_EQ(eng::ObjectSizeY(100001), 4.0f);
  // A second lock first unlocks the first; locking a missing limb leaves nothing locked.
  eng::LockVertexDataForLimb(20001, 0);
  eng::LockVertexDataForLimb(20001, 1);
  EXPECT_EQ(eng::GetVertexDataVertexCount(), 0);
}

TEST(VertexDataTest, PositionsAreReadAndWrittenInPivotSpacePerInstance) {
  eng::MakeObjectPlain(30007, 2, 2);
  // 50 instances of one plane each turn 90 degrees and fix the pivot: the mesh never turns.
  for (int k = 0; k < 50; ++k) {
    eng::InstanceObject(30010 + k, 30007);
    eng::XRotateObject(30010 + k, 90);
    eng::FixObjectPivot(30010 + k);
  }
  eng::LockVertexDataForLimb(30007, 0);
  EXPECT_FLOAT_EQ(eng::GetVertexDataPositionY(0), 1.0f);  // top-left corner, as made
  eng::LockVertexDataForLimb(30059, 0);
  // Rx(90) takes +y to +z.
  EXPECT_NEAR(eng::GetVertexDataPositionY(0), 0.0f, 1e-6);
  EXPECT_NEAR(eng::GetVertexDataPositionZ(0), 1.0f, 1e-6);
  eng::SetVertexDataPosition(0, -1, 0, 2);  // pivot space: stored through the inverse
  eng::UnlockVertexData();
  eng::LockVertexDataForLimb(30007, 0);
  EXPECT_NEAR(eng::GetVertexDataPositionY(0), 2.0f, 1e-6);
  eng::UnlockVertexData();
  EXPECT_EQ(eng::ObjectAngleX(30059), 0.0f);
  EXPECT_NEAR(eng::ObjectSizeZ(30059), 3.0f, 1e-5);  // sizes are in pivot space: z from -1 to 2
  EXPECT_NEAR(eng::ObjectSizeY(30059), 0.0f, 1e-5);
}

TEST(LimbTest, LimbsHideOffsetAndCountIncludingLimbZero) {
  std::vector<uint8_t> bytes = TwoLimbModel();
  ASSERT_TRUE(eng::LoadObjectFromMemory(bytes.data(), bytes.size(), 550000, "ship.dbo"));
  EXPECT_EQ(eng::ObjectLimbCount(550000), 2);
  EXPECT_EQ(eng::LimbName(550000, 1), "ring");
  EXPECT_FLOAT_EQ(eng::LimbPositionY(550000, 1), 5.0f);
  eng::ScaleObject(550000, 200, 200, 200);
  eng::YRotateObject(550000, 90);
  eng::OffsetLimb(550000, 1, 0, 0, 1);
  EXPECT_NEAR(eng::LimbPositionX(550000, 1), 2.0f, 1e-5);  // +z turned right by 90 is +x
  // A loop one past the last limb is harmless.
  for (int k = 0; k <= 2; ++k) eng::HideLimb(550000, k);
  EXPECT_TRUE(plat::Object(550000)->limbs[1].hidden);
  eng::ShowLimb(550000, 1);
  EXPECT_FALSE(plat::Object(550000)->limbs[1].hidden);
  EXPECT_EQ(eng::LimbName(550000, 2), "");
}

TEST(LimbTest, AddRemoveAndCopyLimbs) {
  std::vector<uint8_t> bytes = TwoLimbModel();
  ASSERT_TRUE(eng::LoadObjectFromMemory(bytes.data(), bytes.size(), 550000, "ship.dbo"));
  eng::InstanceObject(550001, 550000);
  eng::MakeObjectFromLimb(999999, 550000, 1);
  EXPECT_EQ(eng::ObjectLimbCount(999999), 1);
  EXPECT_FLOAT_EQ(eng::ObjectSizeX(999999), 1.0f);
  eng::MakeMeshFromObject(999999, 999999);
  ASSERT_EQ(eng::MeshExists(999999), 1);
  eng::AddLimb(550000, 3, 999999);  // not the next free number: refused
  EXPECT_EQ(eng::ObjectLimbCount(550000), 2);
  eng::AddLimb(550000, 2, 999999);
  EXPECT_EQ(eng::ObjectLimbCount(550000), 3);
  EXPECT_EQ(eng::ObjectLimbCount(550001), 2);  // the instance keeps the model it had
  eng::RemoveLimb(550000, 1);
  EXPECT_EQ(eng::ObjectLimbCount(550000), 2);
  EXPECT_EQ(plat::Object(550000)->model->limbs[1].mesh->VertexCount(), 3);
  eng::DeleteMesh(999999);
  EXPECT_EQ(eng::MeshExists(999999), 0);
}

TEST(MeshObjectTest, EmptyMeshObjectsNeedWholeTriangles) {
  struct Case {
    uint32_t vertices, indices;
    bool made;
  } cases[] = {{1089, 5952, true}, {0, 0, false}, {4, 5, false}, {34, 0, false}, {33, 0, true}};
  for (const Case& c : cases) {
    eng::DeleteObject(40);
    EXPECT_EQ(eng::MakeMeshObject(40, 0x112, c.vertices, c.indices), c.made) << c.vertices << "/" << c.indices;
    EXPECT_EQ(eng::ObjectExists(40), c.made ? 1 : 0);
  }
  plat::MeshEdit edit = eng::BeginMeshEdit(40, 0);
  ASSERT_EQ(edit.vertexCount, 33u);
  EXPECT_FALSE(edit.hasDiffuse);
  edit.SetPosition(2, 0, 4, 0);
  edit.SetPosition(33, 9, 9, 9);  // outside the storage: skipped
  edit.SetDiffuse(0, 0xFFFFFFFF);  // the format has no diffuse: skipped
  edit.SetIndex(0, 1);             // no index storage: skipped
  eng::EndMeshEdit(edit);
  EXPECT_FLOAT_EQ(eng::ObjectSizeY(40), 4.0f);
  EXPECT_TRUE(plat::Object(40)->model->limbs[0].mesh->colours.empty());
}

TEST(SphereMeshTest, VertexOrderIsRingMajorFromThePositivePole) {
  std::shared_ptr<plat::Mesh> m = plat::BuildSphereMesh(2, 32, 32);
  EXPECT_EQ(m->VertexCount(), 1089);
  EXPECT_EQ(m->indices.size(), 5952u);
  // Vertex i * 33 + j at latitude i * 180 / 32 and longitude j * 360 / 32.
  struct Case {
    int ring, segment;
    float x, y, z, u, v;
  } cases[] = {
      {0, 0, 0, 1, 0, 0, 0},     {16, 0, 1, 0, 0, 0, 0.5f},  {16, 8, 0, 0, 1, 0.25f, 0.5f},
      {16, 32, 1, 0, 0, 1, 0.5f}, {32, 5, 0, -1, 0, 5 / 32.0f, 1},
  };
  for (const Case& c : cases) {
    size_t v = size_t(c.ring) * 33 + size_t(c.segment);
    EXPECT_NEAR(m->positions[v].x, c.x, 1e-5) << v;
    EXPECT_NEAR(m->positions[v].y, c.y, 1e-5) << v;
    EXPECT_NEAR(m->positions[v].z, c.z, 1e-5) << v;
    EXPECT_FLOAT_EQ(m->uv0[v].u, c.u) << v;
    EXPECT_FLOAT_EQ(m->uv0[v].v, c.v) << v;
  }
  // First band: (T + j, B + j + 1, B + j); later bands add (T + j, T + j + 1, B + j + 1).
  EXPECT_EQ(m->indices[0], 0u);
  EXPECT_EQ(m->indices[1], 34u);
  EXPECT_EQ(m->indices[2], 33u);
  EXPECT_EQ(m->indices[3 * 32 + 0], 33u);
  EXPECT_EQ(m->indices[3 * 32 + 1], 67u);
  EXPECT_EQ(m->indices[3 * 32 + 2], 66u);
  // A negative diameter turns the sphere inside out: the normals point inwards.
  std::shared_ptr<plat::Mesh> shell = plat::BuildSphereMesh(-2, 8, 8);
  plat::Vec3 p = shell->positions[40], n = shell->normals[40];
  EXPECT_LT(p.x * n.x + p.y * n.y + p.z * n.z, 0.0f);
}
