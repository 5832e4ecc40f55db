// Objects: limbs, key frames, vertex data locking and the mesh edits of the core.
#include <algorithm>
#include <cmath>

#include "platform/engine/error.h"
#include "platform/engine/objects_internal.h"

namespace {

using plat::objects::Find;
using plat::objects::FindLimb;

// One lock at a time. The lock holds the mesh itself, so an instance reaches the shared
// mesh and a deleted object cannot leave it dangling.
struct VertexLock {
  // Null means that nothing is locked; the readers and the writer below test it before they touch
  // a vertex.
  std::shared_ptr<plat::Mesh> mesh;
  // Both matrices are copies taken at lock time, so a later FixObjectPivot does not change the
  // space an open lock works in.
  plat::Mat4 pivot, inversePivot;
} g_lock;

plat::Vec3 LockedPosition(int v) {
  // Without a lock, or for a vertex number outside the mesh, the answer is the zero vector.
  if (!g_lock.mesh || v < 0 || v >= g_lock.mesh->VertexCount()) return {};
  return plat::TransformCoord(g_lock.mesh->positions[size_t(v)], g_lock.pivot);
}

plat::Vec3 LimbPosition(int n, int limb) {
  plat::ObjectState* o = FindLimb(n, limb);
  if (!o) return {};
  plat::Mat4 m = plat::LimbMatrix(*o, limb);
  // With row vectors the translation sits in the last row. A limb 1 unit along x in an unrotated
  // object scaled to 200 percent is reported at x = 2.
  plat::Vec3 offset{m.m[3][0], m.m[3][1], m.m[3][2]};
  plat::DMat4 w = plat::ObjectWorldMatrix(*o);
  // Rotated and scaled by the object, relative to its position (no translation).
  double x = offset.x * w.m[0][0] + offset.y * w.m[1][0] + offset.z * w.m[2][0];
  double y = offset.x * w.m[0][1] + offset.y * w.m[1][1] + offset.z * w.m[2][1];
  double z = offset.x * w.m[0][2] + offset.y * w.m[1][2] + offset.z * w.m[2][2];
  return {float(x), float(y), float(z)};
}

}  // namespace

namespace plat {

// Setters ignore a call when the format lacks the component or the index is out of range. The
// array's own size is tested beside the count taken by BeginMeshEdit, because the mesh may have
// changed size since then. Moving a vertex also drops the pick tree, which was built from the old
// positions.
void MeshEdit::SetPosition(size_t v, float x, float y, float z) {
  if (mesh && hasPosition && v < vertexCount && v < mesh->positions.size()) {
    mesh->positions[v] = {x, y, z};
    mesh->pickTree.reset();
  }
}
void MeshEdit::SetNormal(size_t v, float x, float y, float z) {
  if (mesh && hasNormal && v < vertexCount && v < mesh->normals.size()) mesh->normals[v] = {x, y, z};
}
// Writes the first texture-coordinate set only, however many the format has.
void MeshEdit::SetUv(size_t v, float u, float w) {
  if (mesh && textureCount >= 1 && v < vertexCount && v < mesh->uv0.size()) mesh->uv0[v] = {u, w};
}
void MeshEdit::SetDiffuse(size_t v, uint32_t c) {
  if (mesh && hasDiffuse && v < vertexCount && v < mesh->colours.size()) mesh->colours[v] = c;
}
// The value is stored as given, so the caller keeps it below the vertex count. A changed index
// changes a triangle, hence the pick tree goes here too.
void MeshEdit::SetIndex(size_t i, uint32_t value) {
  if (mesh && i < indexCount && i < mesh->indices.size()) {
    mesh->indices[i] = value;
    mesh->pickTree.reset();
  }
}

}  // namespace plat

namespace eng {

// The edit shares ownership of the limb's own mesh rather than a copy, so changes show in every
// object that uses that mesh. For an unknown limb or one without a mesh the edit stays empty and
// its setters do nothing.
plat::MeshEdit BeginMeshEdit(int n, int limb) {
  plat::MeshEdit edit;
  plat::ObjectState* o = FindLimb(n, limb);
  if (!o) return edit;
  edit.mesh = o->model->limbs[size_t(limb)].mesh;
  if (!edit.mesh) return edit;
  uint32_t f = edit.mesh->fvf;
  edit.hasPosition = (f & plat::kFvfPosition) != 0;
  edit.hasNormal = (f & plat::kFvfNormal) != 0;
  edit.hasDiffuse = (f & plat::kFvfDiffuse) != 0;
  edit.textureCount = plat::FvfTexCount(f);
  edit.vertexCount = edit.mesh->positions.size();
  edit.indexCount = edit.mesh->indices.size();
  return edit;
}

// Call this once after the last setter: they write raw data, and the mesh is told of the change
// only here.
void EndMeshEdit(plat::MeshEdit& edit) {
  if (edit.mesh) edit.mesh->Changed();
}

void AddLimb(int n, int limb, int meshNumber) {
  plat::ObjectState* o = Find(n);
  if (!o) return;
  std::shared_ptr<plat::Mesh> mesh = plat::MeshShared(meshNumber);
  if (!mesh) return;
  size_t count = o->model ? o->model->limbs.size() : 0;
  // Limbs can only be appended: an object with 3 limbs accepts number 3 and ignores any other.
  if (limb < 0 || size_t(limb) != count) return;
  // Detaching comes after the checks, so a refused call leaves the sharing as it was, and before
  // the push, so other users of the model do not gain a limb.
  plat::objects::DetachModel(*o);
  plat::Limb l;
  // The first limb becomes the root; later ones hang directly from limb 0.
  l.parent = count > 0 ? 0 : -1;
  // The limb gets its own copy, so editing it leaves the numbered mesh alone.
  l.mesh = std::make_shared<plat::Mesh>(*mesh);
  o->model->limbs.push_back(std::move(l));
  // The object's limb states run parallel to the model's limbs; LimbMatrix gives up when the two
  // counts differ.
  o->limbs.emplace_back();
}

void RemoveLimb(int n, int limb) {
  plat::ObjectState* o = FindLimb(n, limb);
  if (!o) return;
  plat::objects::DetachModel(*o);
  std::vector<plat::Limb>& limbs = o->model->limbs;
  const plat::Limb removed = limbs[size_t(limb)];
  // With parents -1, 0, 1, 2, removing limb 1 gives old limb 2 the parent 0 and lowers old limb
  // 3's parent from 2 to 1, which is where old limb 2 then sits.
  for (size_t i = size_t(limb) + 1; i < limbs.size(); ++i) {
    plat::Limb& l = limbs[i];
    // Children keep their place: they take over the removed limb's transform and parent.
    if (l.parent == limb) {
      l.local = plat::Multiply(l.local, removed.local);
      l.parent = removed.parent;
    } else if (l.parent > limb) {
      --l.parent;
    }
  }
  // This must run before the limb is erased, since a frame is matched against the old limb count.
  for (auto& frame : o->model->frames)
    if (frame.size() == limbs.size()) frame.erase(frame.begin() + limb);
  limbs.erase(limbs.begin() + limb);
  o->limbs.erase(o->limbs.begin() + limb);
}

// The offset replaces the limb's translation in LimbMatrix instead of adding to it. Raising the
// serial makes ObjectBounds measure again.
void OffsetLimb(int n, int limb, float x, float y, float z) {
  if (plat::ObjectState* o = FindLimb(n, limb)) {
    o->limbs[size_t(limb)].offsetSet = true;
    o->limbs[size_t(limb)].offset = {x, y, z};
    ++o->geometrySerial;
  }
}

// Scales are percentages, 100 being unchanged.
void ScaleLimb(int n, int limb, float x, float y, float z) {
  if (plat::ObjectState* o = FindLimb(n, limb)) {
    o->limbs[size_t(limb)].scale = {x, y, z};
    ++o->geometrySerial;
  }
}

// ObjectBounds counts hidden limbs as well, so the serial can stay as it is.
void HideLimb(int n, int limb) {
  if (plat::ObjectState* o = FindLimb(n, limb)) o->limbs[size_t(limb)].hidden = true;
}
void ShowLimb(int n, int limb) {
  if (plat::ObjectState* o = FindLimb(n, limb)) o->limbs[size_t(limb)].hidden = false;
}

int ObjectLimbCount(int n) {
  plat::ObjectState* o = Find(n);
  return o ? int(o->limbs.size()) : 0;
}

std::string LimbName(int n, int limb) {
  plat::ObjectState* o = FindLimb(n, limb);
  return o ? o->model->limbs[size_t(limb)].name : std::string();
}

float LimbPositionX(int n, int limb) { return LimbPosition(n, limb).x; }
float LimbPositionY(int n, int limb) { return LimbPosition(n, limb).y; }
float LimbPositionZ(int n, int limb) { return LimbPosition(n, limb).z; }

int LimbTextureImage(int n, int limb) {
  plat::ObjectState* o = FindLimb(n, limb);
  return o ? o->limbs[size_t(limb)].stages[0].imageNumber : 0;
}

void TextureLimb(int n, int limb, int stage, int image) {
  plat::ObjectState* o = FindLimb(n, limb);
  if (!o || stage < 0 || stage >= plat::kTextureStages) return;
  std::shared_ptr<plat::ImageData> data;
  // The image is looked up before the stage is touched, so a missing one keeps the old texture,
  // while image 0 clears the stage.
  if (image != 0 && !(data = plat::ImageShared(image))) return;
  o->limbs[size_t(limb)].stages[size_t(stage)].image = data;
  o->limbs[size_t(limb)].stages[size_t(stage)].imageNumber = data ? image : 0;
}

void SetLimbEffect(int n, int limb, int effect) {
  if (plat::ObjectState* o = FindLimb(n, limb)) o->limbs[size_t(limb)].effect = effect;
}

void SetLimbSmoothing(int n, int limb, float percent) {
  plat::ObjectState* o = FindLimb(n, limb);
  if (!o || !o->model->limbs[size_t(limb)].mesh) return;
  // Percent becomes a crease angle in degrees: 50 gives 90 and 100 gives 180.
  plat::ComputeNormalsWithCrease(*o->model->limbs[size_t(limb)].mesh, std::clamp(percent, 0.0f, 100.0f) * 1.8f);
}

void SetObjectFrame(int n, int frame) {
  if (plat::ObjectState* o = Find(n)) {
    // The number is stored unclamped; LimbMatrix limits it to the frames that exist.
    o->frame = frame;
    ++o->geometrySerial;
  }
}

float ObjectFloatProperty(int n, int) {
  plat::ObjectState* o = Find(n);
  return o && o->model ? float(o->model->frames.size()) : 0;
}

void LockVertexDataForLimb(int n, int limb) { LockVertexDataForLimbMode(n, limb, 0); }

void LockVertexDataForLimbMode(int n, int limb, int) {
  // Any earlier lock is closed first, so a call that then fails leaves nothing locked.
  UnlockVertexData();
  plat::ObjectState* o = FindLimb(n, limb);
  if (!o || !o->model->limbs[size_t(limb)].mesh) return;
  g_lock.mesh = o->model->limbs[size_t(limb)].mesh;
  g_lock.pivot = o->pivot;
  // The pivot only ever holds folded rotations, so its inverse is its transpose.
  g_lock.inversePivot = plat::Transpose(o->pivot);
}

int GetVertexDataVertexCount() { return g_lock.mesh ? g_lock.mesh->VertexCount() : 0; }
float GetVertexDataPositionX(int v) { return LockedPosition(v).x; }
float GetVertexDataPositionY(int v) { return LockedPosition(v).y; }
float GetVertexDataPositionZ(int v) { return LockedPosition(v).z; }

void SetVertexDataPosition(int v, float x, float y, float z) {
  if (!g_lock.mesh || v < 0 || v >= g_lock.mesh->VertexCount()) return;
  // Callers work in pivot space, so the position is turned back before it is stored.
  g_lock.mesh->positions[size_t(v)] = plat::TransformCoord({x, y, z}, g_lock.inversePivot);
  g_lock.mesh->pickTree.reset();
}

void UnlockVertexData() {
  // The mesh is told once for the whole batch of writes, and before the lock lets go of it.
  if (g_lock.mesh) g_lock.mesh->PositionsChanged();
  g_lock = {};
}

}  // namespace eng
