// Objects: the registry, lifetime, making and the visibility flags.
#include "platform/engine/objects.h"

#include <cmath>

#include "platform/engine/error.h"
#include "platform/engine/objects_internal.h"
#include "platform/engine/registry.h"
#include "platform/os/files.h"

namespace {

// Objects live in one registry under their number, and each record's limb states run parallel to
// its model's limbs. The primitive makers build a mesh, wrap it in a one-limb model and hand it to
// CreateObjectFromModel, where imported models arrive too; that call stores the model and sizes
// the limb states to match. Later operations look a record up through objects::Find, which records
// an error for a bad or missing number, and then change it in place. Models are shared between
// instances, so DetachModel has to come before a change meant for one object alone.
plat::Registry<plat::ObjectState>& Objects() { return plat::ObjectRegistry(); }

bool Legal(int n) { return n >= 1 && n <= plat::kMaxObjectNumber; }

// Borrowed from the caller of ListHiddenObjects, not owned: the vectors must outlive their use
// here, until that call replaces them or sets null.
std::vector<int>* g_hidden = nullptr;
std::vector<int>* g_excluded = nullptr;

std::shared_ptr<plat::Model> SingleLimb(std::shared_ptr<plat::Mesh> mesh) {
  auto model = std::make_shared<plat::Model>();
  model->limbs.resize(1);
  model->limbs[0].mesh = std::move(mesh);
  return model;
}

void MakeFromMesh(int n, std::shared_ptr<plat::Mesh> mesh) {
  if (!Legal(n)) {
    plat::SetError(plat::kErrObjectNumberIllegal);
    return;
  }
  plat::CreateObjectFromModel(n, SingleLimb(std::move(mesh)));
}

// A failed import also erases whatever object already had the number, so the caller never goes on
// with the old one; an illegal number returns before the registry is touched.
bool StoreImported(int n, const uint8_t* bytes, size_t size, const std::string& name) {
  if (!Legal(n)) {
    plat::SetError(plat::kErrObjectNumberIllegal);
    return false;
  }
  std::string reason;
  std::shared_ptr<plat::Model> model = plat::objects::ImportModel(bytes, size, name, reason);
  if (!model) {
    plat::SetError(plat::kErrObjectLoadFailed, "object " + std::to_string(n) + " (" + name + ") not loaded: " + reason);
    Objects().Erase(n);
    return false;
  }
  plat::CreateObjectFromModel(n, std::move(model));
  return true;
}

}  // namespace

namespace plat {

ObjectState* Object(int n) { return Objects().Find(n); }
size_t ObjectCount() { return Objects().Size(); }
void ResetObjects() { Objects().Clear(); }

// The number is not range-checked here, so callers check it first. A null model gives a record
// with no limbs.
ObjectState& CreateObjectFromModel(int n, std::shared_ptr<Model> model) {
  ObjectState& o = Objects().Create(n);
  o.model = std::move(model);
  objects::ResetLimbStates(o);
  return o;
}

namespace objects {

ObjectState* Find(int n) {
  if (!Legal(n)) {
    SetError(kErrObjectNumberIllegal);
    return nullptr;
  }
  ObjectState* o = Objects().Find(n);
  if (!o) SetError(kErrObjectNotFound);
  return o;
}

// A limb out of range returns null without recording an error, whereas a bad object number does
// record one through Find.
ObjectState* FindLimb(int n, int limb) {
  ObjectState* o = Find(n);
  if (!o) return nullptr;
  if (limb < 0 || size_t(limb) >= o->limbs.size()) return nullptr;
  return o;
}

// Drops every per-limb override (hiding, offset, scale, effect) and starts again from the model's
// own textures. The serial is bumped so that cached sizes and pick bounds are not reused for the
// old geometry.
void ResetLimbStates(ObjectState& o) {
  size_t count = o.model ? o.model->limbs.size() : 0;
  o.limbs.assign(count, LimbState{});
  for (size_t i = 0; i < count; ++i) {
    const Limb& l = o.model->limbs[i];
    for (int s = 0; s < kTextureStages; ++s) o.limbs[i].stages[s].image = l.textures[s];
  }
  ++o.geometrySerial;
}

// Copy on write: if objects 5 and 6 share a model, detaching 5 gives it a copy and 6 keeps the
// original. A sole owner keeps its model, and an object without one gets an empty model.
void DetachModel(ObjectState& o) {
  if (!o.model) o.model = std::make_shared<Model>();
  else if (o.model.use_count() > 1)
    o.model = std::make_shared<Model>(*o.model);
  ++o.geometrySerial;
}

}  // namespace objects

}  // namespace plat

namespace plat {
void ListHiddenObjects(std::vector<int>* hidden, std::vector<int>* excluded) {
  g_hidden = hidden;
  g_excluded = excluded;
}
}  // namespace plat

namespace plat::test {
void MakeBareObject(int n) { Objects().Create(n); }
}  // namespace plat::test

namespace eng {

void DeleteObject(int n) {
  if (Legal(n)) Objects().Erase(n);
}

void LoadObject(const char* file, int n) {
  std::string name = file ? file : "";
  std::string bytes;
  if (!plat::ReadWholeFile(name, bytes)) {
    plat::SetError(plat::kErrObjectLoadFailed, "object " + std::to_string(n) + ": cannot open " + name);
    // An unreadable file clears the number just as a failed import does.
    DeleteObject(n);
    return;
  }
  StoreImported(n, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), name);
}

bool LoadObjectFromMemory(const uint8_t* bytes, size_t size, int n, const char* nameHint) {
  return StoreImported(n, bytes, size, nameHint ? nameHint : "");
}

void MakeObject(int n, int meshNumber, int image) {
  std::shared_ptr<plat::Mesh> mesh = plat::MeshShared(meshNumber);
  if (!mesh) return;
  // The object gets its own copy, so later edits to the numbered mesh do not reach it.
  MakeFromMesh(n, std::make_shared<plat::Mesh>(*mesh));
  // MakeFromMesh reports nothing back, so the existence test keeps an illegal number from being
  // textured.
  if (image != 0 && ObjectExists(n)) TextureObject(n, image);
}

void MakeObjectSphere(int n, float diameter, int rows, int columns) {
  MakeFromMesh(n, plat::BuildSphereMesh(diameter, rows, columns));
}
void MakeObjectSphereDefault(int n, float diameter) { MakeObjectSphere(n, diameter, 12, 12); }
void MakeObjectCone(int n, float size) { MakeFromMesh(n, plat::BuildConeMesh(size)); }
void MakeObjectBox(int n, float w, float h, float d) { MakeFromMesh(n, plat::BuildBoxMesh(w, h, d)); }
void MakeObjectPlain(int n, float w, float h) { MakeFromMesh(n, plat::BuildPlainMesh(w, h)); }
void MakeObjectPlain2(int n, float w, float h) { MakeFromMesh(n, plat::BuildPlainMesh(w, h)); }
void MakeObjectTriangle(int n, float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                        float z3) {
  MakeFromMesh(n, plat::BuildTriangleMesh({x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}));
}

bool MakeMeshObject(int n, uint32_t format, uint32_t vertexCount, uint32_t indexCount) {
  if (!Legal(n)) {
    plat::SetError(plat::kErrObjectNumberIllegal);
    return false;
  }
  // Without indices the vertices themselves form the triangles: 4 vertices with 6 indices pass, 4
  // with none fail. A refusal records no error and leaves any existing object alone.
  if (vertexCount == 0 || indexCount % 3 != 0 || (indexCount == 0 && vertexCount % 3 != 0)) return false;
  auto mesh = std::make_shared<plat::Mesh>();
  mesh->SetFormat(format, vertexCount);
  if (mesh->colours.size()) std::fill(mesh->colours.begin(), mesh->colours.end(), 0u);
  mesh->indices.assign(indexCount, 0);
  mesh->Changed();
  MakeFromMesh(n, std::move(mesh));
  return true;
}

void InstanceObject(int n, int master) {
  plat::ObjectState* m = plat::objects::Find(master);
  if (!m) return;
  if (!Legal(n)) {
    plat::SetError(plat::kErrObjectNumberIllegal);
    return;
  }
  if (n == master) return;
  // Copied out before Create changes the registry, so the master's record is not read through m
  // during that change. The model pointer is copied too, which is what makes the two share
  // geometry.
  plat::ObjectState copy = *m;  // placement, material, stages and flags as they are now
  Objects().Create(n, std::move(copy));
}

void MakeObjectFromLimb(int n, int source, int limb) {
  plat::ObjectState* s = plat::objects::FindLimb(source, limb);
  if (!s) return;
  const plat::Limb& l = s->model->limbs[size_t(limb)];
  auto mesh = l.mesh ? std::make_shared<plat::Mesh>(*l.mesh) : std::make_shared<plat::Mesh>();
  // Taken by value before the object is made: when n equals source, making it replaces the record
  // that s points to.
  plat::LimbState state = s->limbs[size_t(limb)];
  MakeFromMesh(n, std::move(mesh));
  if (plat::ObjectState* o = plat::Object(n)) {
    // The new object keeps the limb's textures, not its placement.
    o->limbs[0].stages = state.stages;
    o->limbs[0].effect = state.effect;
  }
}

void MakeMeshFromObject(int meshNumber, int n) {
  plat::ObjectState* o = plat::objects::Find(n);
  if (!o) return;
  auto out = std::make_shared<plat::Mesh>();
  out->SetFormat(plat::kFvfStandard, 0);
  for (size_t i = 0; i < o->limbs.size(); ++i) {
    const plat::Limb& l = o->model->limbs[i];
    if (o->limbs[i].hidden || !l.mesh) continue;
    // The limb's transform applies first, then the pivot; the object's own scale, rotation and
    // position stay out of the result.
    plat::Mat4 m = plat::Multiply(plat::LimbMatrix(*o, int(i)), o->pivot);
    plat::Mat4 normalMatrix = m;
    // Normals are directions, so the translation row is cleared or the limb's offset would bend
    // them.
    normalMatrix.m[3][0] = normalMatrix.m[3][1] = normalMatrix.m[3][2] = 0;
    // Indices restart at 0 in each source mesh: after a first limb of 24 vertices, index 5 of the
    // next becomes 29.
    uint32_t base = uint32_t(out->positions.size());
    const plat::Mesh& src = *l.mesh;
    for (size_t v = 0; v < src.positions.size(); ++v) {
      out->positions.push_back(plat::TransformCoord(src.positions[v], m));
      plat::Vec3 nrm = v < src.normals.size() ? plat::TransformCoord(src.normals[v], normalMatrix) : plat::Vec3{0, 1, 0};
      float len = std::sqrt(nrm.x * nrm.x + nrm.y * nrm.y + nrm.z * nrm.z);
      // A zero-length normal is left as it is, which avoids dividing by zero.
      if (len > 0) nrm = {nrm.x / len, nrm.y / len, nrm.z / len};
      out->normals.push_back(nrm);
      out->uv0.push_back(v < src.uv0.size() ? src.uv0[v] : plat::Vec2{});
    }
    // A mesh without indices is given sequential ones, since the merged mesh may also hold indexed
    // limbs.
    if (src.indices.empty())
      for (size_t v = 0; v < src.positions.size(); ++v) out->indices.push_back(base + uint32_t(v));
    else
      for (uint32_t idx : src.indices) out->indices.push_back(base + idx);
  }
  out->Changed();
  plat::StoreMesh(meshNumber, std::move(out));
}

void ShowObject(int n) {
  if (auto* o = plat::objects::Find(n)) o->shown = true;
}
void HideObject(int n) {
  if (auto* o = plat::objects::Find(n)) {
    // Tested before the flag is cleared, so an object already hidden is not listed and hiding
    // twice lists it once.
    if (g_hidden && o->shown) g_hidden->push_back(n);
    o->shown = false;
  }
}
void IncludeObject(int n) {
  if (auto* o = plat::objects::Find(n)) o->included = true;
}
void ExcludeObject(int n) {
  if (auto* o = plat::objects::Find(n)) {
    if (g_excluded && o->included) g_excluded->push_back(n);
    o->included = false;
  }
}
int ObjectVisible(int n) {
  auto* o = plat::objects::Find(n);
  return o && o->shown ? 1 : 0;
}
void SetObjectRadius(int n, float radius) {
  if (auto* o = plat::objects::Find(n)) {
    // A separate flag is needed because zero and negative radii are real settings, not the absence
    // of one.
    o->radiusSet = true;
    o->cullRadius = radius;
  }
}

}  // namespace eng
