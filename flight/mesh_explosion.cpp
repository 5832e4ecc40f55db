// The mesh shatter: an object rebuilt as loose triangles that fly from its centre, each spinning
// about an axis of its own and shrinking, for at most a minute.
//
// Contents
//   PrepareMeshExplosion
//   StartMeshExplosion
//   UpdateMeshExplosions
//   IsMeshExploding, CancelMeshExplosion, CancelAsteroidExplosions
//   FreeExplosionSlot, ReclaimOldestExplosion
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/mesh_explosion_tables.h"
#include "flight/state.h"
#include "platform/engine/memblocks.h"
#include "platform/engine/mesh.h"
#include "platform/engine/objects.h"
#include "platform/engine/timing.h"
#include "platform/engine/vecmat.h"
#include "spaceship/state.h"

namespace {

// Frames memblock: nine floats a vertex from byte 36v + 4 (parallel, perpendicular, side).
constexpr int FrameAt(int v) { return 36 * v + 4; }

// Takes the number by reference and zeroes it, so a second call on the same field does nothing.
// The in-use mark is cleared even when the memblock itself no longer exists; a number outside 1 to
// 255 is only reset.
void DeleteTakenMemblock(int& memblock) {
  if (memblock > 0 && memblock < 256) {
    if (eng::MemblockExists(memblock)) eng::DeleteMemblock(memblock);
    MemblockInUse[memblock] = 0;
  }
  memblock = 0;
}

void FreeSlotMemblocks(ExplosionSlot& slot) {
  DeleteTakenMemblock(slot.centresMemblock);
  DeleteTakenMemblock(slot.anglesMemblock);
  DeleteTakenMemblock(slot.velocitiesMemblock);
  DeleteTakenMemblock(slot.framesMemblock);
}

// The slot's own memblocks, not those of another slot of the same object.
void EndSlot(ExplosionSlot& slot) {
  // A start time above zero is what marks a slot as running, so -1 takes it out of
  // UpdateMeshExplosions and IsMeshExploding at once. The object itself is left alone.
  slot.startTime = -1;
  FreeSlotMemblocks(slot);
  slot.object = -1;
}

// Probes upward from 1. Nothing reserves the number, so the caller has to make its mesh before
// asking for another.
int FirstFreeMesh() {
  int mesh = 1;
  while (eng::MeshExists(mesh)) ++mesh;
  return mesh;
}

// A slot's memblocks made before the object is touched; on any refusal every one taken is freed.
bool MakeSlotMemblocks(ExplosionSlot& slot) {
  int* numbers[] = {&slot.centresMemblock, &slot.anglesMemblock, &slot.framesMemblock, &slot.velocitiesMemblock};
  // Same order as the numbers above. Frames and velocities hold one record more than they need
  // because their data begins at byte 4. For two triangles (six vertices) the sizes are 24, 8, 252
  // and 36 bytes; the last frame float ends at byte 220 and the last velocity at 28.
  const int sizes[] = {slot.triangleCount * 12, slot.triangleCount * 4, (slot.vertexCount + 1) * 36,
                       (slot.triangleCount + 1) * 12};
  bool ok = true;
  for (int i = 0; i < 4 && ok; ++i) {
    // A table of no triangle needs no memblock (a make of 0 bytes is refused).
    if (sizes[i] <= 0) continue;
    *numbers[i] = FindFreeMemblock();
    ok = *numbers[i] > 0 && TryMakeMemblock(*numbers[i], sizes[i]);
    if (!ok && *numbers[i] > 0) {
      // The guard unmarked what it made; a number held by someone else stays theirs.
      *numbers[i] = 0;
    }
  }
  // Numbers taken before the refusal go back here, and the slot's fields end at 0.
  if (!ok)
    for (int* n : numbers) DeleteTakenMemblock(*n);
  return ok;
}

// The mesh of the object as an unindexed triangle list under a free mesh number, or 0.
int LooseTriangleMesh(int object, int& vertexCount) {
  int mesh = FirstFreeMesh();
  eng::MakeMeshFromObject(mesh, object);
  if (!eng::MeshExists(mesh)) return 0;
  // The mesh's corners, every limb's: a model's limb 0 is often an empty frame.
  const std::shared_ptr<plat::Mesh> made = plat::MeshShared(mesh);
  // A provisional count, used to see whether there is a triangle at all; the memblock's own count
  // replaces it below. A result of 0 to 2 gives a triangle count of 0 in the caller.
  vertexCount = made ? int(made->indices.empty() ? made->positions.size() : made->indices.size()) : 0;
  // Fewer than three vertices hold no triangle: nothing to loosen, the mesh is taken as it is.
  if (vertexCount / 3 == 0) return mesh;
  int copy = FindFreeMemblock();
  // The trip through a memblock is what drops the index list: the same mesh number is rebuilt from
  // the copy. Each step runs only if the one before it succeeded.
  bool ok = copy > 0 && TryMakeMemblockFromMesh(copy, mesh) && eng::MakeMeshFromMemblock(mesh, copy);
  if (copy > 0) {
    // The vertex count is read from the copy's header, so it must come before the copy is deleted.
    vertexCount = ok ? int(eng::MemblockDword(copy, 8)) : 0;
    DeleteTakenMemblock(copy);
  }
  if (!ok) {
    eng::DeleteMesh(mesh);
    return 0;
  }
  return mesh;
}

}  // namespace

// ---- PrepareMeshExplosion ----

int PrepareMeshExplosion(int object, float floor) {
  // Returns the slot index, or -1 with the object untouched. Success leaves the object whole in
  // appearance, rebuilt under its old number, with its centres and corner frames stored; nothing
  // moves until StartMeshExplosion gives the slot a start time and velocities.
  int index;
  if (ExplosionSlotsUsed < kExplosionSlots) {
    // Unused slots are handed out first. The count is not lowered when a slot ends, so ended slots
    // come round again only through ReclaimOldestExplosion, once all have been used.
    index = ExplosionSlotsUsed++;
  } else {
    index = ReclaimOldestExplosion();
    if (index < 0) return -1;
  }
  ExplosionSlot& slot = ExplosionSlots[index];
  // A reused slot that was prepared and never started still holds its memblocks.
  FreeSlotMemblocks(slot);
  slot.object = object;
  slot.floor = floor;
  int vertexCount = 0;
  const int mesh = eng::ObjectExists(object) ? LooseTriangleMesh(object, vertexCount) : 0;
  slot.vertexCount = vertexCount;
  slot.triangleCount = vertexCount / 3;
  // Everything that can be refused is had before the object is deleted.
  if (mesh == 0 || !MakeSlotMemblocks(slot)) {
    if (mesh) eng::DeleteMesh(mesh);
    slot.object = -1;
    slot.startTime = -1;
    return -1;
  }
  // The number stays the same, so those who hold it still reach the object.
  eng::DeleteObject(object);
  eng::MakeObject(object, mesh, 1);
  eng::DeleteMesh(mesh);
  // A spinning triangle shows both its faces, so neither may be culled.
  eng::SetObjectCull(object, 0);

  eng::LockVertexDataForLimbMode(object, 0, 1);
  // The smaller of the two counts keeps reads inside the locked data and writes inside the
  // memblocks, which were sized from the slot's count.
  const int vertices = std::min(eng::GetVertexDataVertexCount(), slot.vertexCount);
  const int triangles = vertices / 3;
  std::vector<float> p(size_t(vertices) * 3);
  for (int v = 0; v < vertices; ++v) {
    p[3 * v] = eng::GetVertexDataPositionX(v);
    p[3 * v + 1] = eng::GetVertexDataPositionY(v);
    p[3 * v + 2] = eng::GetVertexDataPositionZ(v);
  }
  eng::UnlockVertexData();

  // The capacity is the length of both shared tables, and other loops rely on it as their bound.
  // Spin rates are drawn only when the tables grow, so explosions share them by triangle index. A
  // draw of 3 gives (3 - 5.5) * 0.5 = -1.25.
  if (slot.triangleCount > ExplosionBufferCapacity) {
    ExplosionSpinRates.assign(size_t(slot.triangleCount), 0.f);
    ExplosionBufferCapacity = slot.triangleCount;
    for (float& rate : ExplosionSpinRates) rate = (float(eng::Random(11)) - 5.5f) * 0.5f;
    ExplosionTriangleSpeeds.assign(size_t(slot.triangleCount), 0.f);
  }

  for (int t = 0; t < triangles; ++t) {
    float* q = &p[size_t(9) * t];
    for (int k = 0; k < 3; ++k) {
      // The corners become offsets from their triangle's centre, so the centre can fly while the
      // corners turn about it.
      const float centre = (q[k] + q[3 + k] + q[6 + k]) / 3;
      eng::WriteMemblockFloat(slot.centresMemblock, (3 * t + k) * 4, centre);
      q[k] -= centre;
      q[3 + k] -= centre;
      q[6 + k] -= centre;
    }
    float a[3];
    // A whole number less 2.5 is never zero, so the length divided by below cannot be zero either.
    for (float& c : a) c = float(eng::Random(5)) - 2.5f;
    const float length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    for (float& c : a) c /= length;
    for (int l = 0; l < 3; ++l) {
      const float* r = q + 3 * l;
      // Splits the corner into a part along the axis, a part at right angles to it, and that part
      // crossed with the axis. UpdateMeshExplosions then turns it with one sine and cosine. Axis
      // (0, 0, 1) and corner (1, 0, 2) give (0, 0, 2), (1, 0, 0) and (0, -1, 0), so at 90 degrees
      // the corner is at (0, -1, 2).
      const float along = r[0] * a[0] + r[1] * a[1] + r[2] * a[2];
      const float par[3] = {along * a[0], along * a[1], along * a[2]};
      const float perp[3] = {r[0] - par[0], r[1] - par[1], r[2] - par[2]};
      const float side[3] = {perp[1] * a[2] - perp[2] * a[1], perp[2] * a[0] - perp[0] * a[2],
                             perp[0] * a[1] - perp[1] * a[0]};
      const float nine[9] = {par[0], par[1], par[2], perp[0], perp[1], perp[2], side[0], side[1], side[2]};
      const int at = FrameAt(3 * t + l);
      for (int i = 0; i < 9; ++i) eng::WriteMemblockFloat(slot.framesMemblock, at + 4 * i, nine[i]);
    }
  }
  return index;
}

// ---- StartMeshExplosion ----

bool StartMeshExplosion(int object, float speed, float baseX, float baseY, float baseZ) {
  // Needs a slot from PrepareMeshExplosion, else returns false. The search runs on to the end, so
  // the latest slot wins if several name the object.
  int found = -1;
  for (int i = 0; i < ExplosionSlotsUsed; ++i)
    if (ExplosionSlots[i].object == object) found = i;
  if (found < 0) return false;
  ExplosionSlot& slot = ExplosionSlots[found];
  // A second start neither restarts the clock nor draws new velocities.
  if (slot.startTime > 0) return true;
  slot.startTime = int32_t(FrameTime);
  const float base[3] = {baseX, baseY, baseZ};
  const int spread = int(std::trunc(speed / 10));
  for (int t = 0; t < slot.triangleCount && t < ExplosionBufferCapacity; ++t) {
    // One draw serves all three axes, so the burst keeps its direction. The 0.1 leaves some
    // outward speed when the draw is 0.
    const float burst = std::sqrt(float(eng::Random(256))) + 0.1f;
    // Scatters the speed about the one asked for: at speed 100 the spread is 10, so a draw of 0
    // gives 95 and a draw of 10 gives 105.
    const float triangleSpeed = speed + float(eng::Random(spread)) - speed / 20;
    ExplosionTriangleSpeeds[size_t(t)] = triangleSpeed;
    for (int k = 0; k < 3; ++k) {
      const float centre = eng::MemblockFloat(slot.centresMemblock, (3 * t + k) * 4);
      // The base is a drift common to all triangles; the rest grows with the distance from the
      // model's origin. A centre at 50 with speed 100 and burst 10.1 adds 50 * 0.001 * 10.1 =
      // 0.505 an update. The + 1 skips the first float, as the update does when reading.
      eng::WriteMemblockFloat(slot.velocitiesMemblock, (3 * t + k + 1) * 4,
                              base[k] + centre * (triangleSpeed / 100000) * burst);
    }
  }
  return true;
}

// ---- UpdateMeshExplosions ----

bool UpdateMeshExplosions() {
  // A slot that ends during this pass still counts as running, so the pending mark is cleared, and
  // true returned, on a later call.
  bool anyRunning = false;
  for (int i = 0; i < ExplosionSlotsUsed; ++i) {
    ExplosionSlot& slot = ExplosionSlots[i];
    if (slot.startTime <= 0) continue;
    anyRunning = true;
    const float elapsed = float(FrameTime - slot.startTime);
    bool moved = false;
    plat::MemblockState* centres = plat::Memblock(slot.centresMemblock);
    plat::MemblockState* angles = plat::Memblock(slot.anglesMemblock);
    plat::MemblockState* velocities = plat::Memblock(slot.velocitiesMemblock);
    plat::MemblockState* frames = plat::Memblock(slot.framesMemblock);
    const int triangles = std::min(slot.triangleCount, ExplosionBufferCapacity);
    // The memblocks were made at these sizes; one resized since is not walked.
    const bool whole = triangles == 0 ||
                       (centres && angles && velocities && frames && centres->bytes.size() >= size_t(triangles) * 12 &&
                        angles->bytes.size() >= size_t(triangles) * 4 &&
                        velocities->bytes.size() >= size_t(triangles + 1) * 12 &&
                        frames->bytes.size() >= size_t(3 * triangles + 1) * 36);
    eng::LockVertexDataForLimbMode(slot.object, 0, 1);
    const int lockedVertices = eng::GetVertexDataVertexCount();
    // When this fails, or there are no triangles, nothing is moved and the slot is ended below.
    if (whole && lockedVertices >= 3 * triangles) {
      float* c = triangles ? reinterpret_cast<float*>(centres->bytes.data()) : nullptr;
      float* ang = triangles ? reinterpret_cast<float*>(angles->bytes.data()) : nullptr;
      const float* vel = triangles ? reinterpret_cast<const float*>(velocities->bytes.data()) + 1 : nullptr;
      const float* fr = triangles ? reinterpret_cast<const float*>(frames->bytes.data() + 4) : nullptr;
      // Written back into the centre each update, so it compounds. A step of 0.01 at 2000 ms gives
      // 0.02 and takes 50 to 51.
      const float stretch = float(DayNumberStep) * elapsed / 1000;
      // Divides the corner offsets only, not the centre: half size after 10 seconds, a seventh
      // after 60.
      const float shrink = 1 + elapsed / 10000;
      // Vertices are relative to the object while the floor is a scene height, so the object's
      // height is added before comparing.
      const float lift = eng::ObjectPositionY(slot.object);
      for (int t = 0; t < triangles; ++t) {
        // A step per update, not per elapsed time: speed 100 at rate -1.25 turns the triangle by
        // about -2.08 degrees.
        float angle = eng::WrapAngle(ang[t] + ExplosionTriangleSpeeds[size_t(t)] * ExplosionSpinRates[size_t(t)] / 60);
        ang[t] = angle;
        float* ct = c + 3 * t;
        for (int k = 0; k < 3; ++k) {
          const float m = ct[k] + vel[3 * t + k];
          ct[k] = m + m * stretch;
        }
        const float co = eng::CosDeg(angle), si = eng::SinDeg(angle);
        for (int l = 0; l < 3; ++l) {
          const int v = 3 * t + l;
          const float* f = fr + 9 * v;
          float r[3];
          for (int k = 0; k < 3; ++k) r[k] = (f[k] + f[3 + k] * co + f[6 + k] * si) / shrink;
          // A corner that would fall below the floor keeps its last written place. Once every
          // corner is refused, the explosion is over.
          if (lift + ct[1] + r[1] >= slot.floor) {
            eng::SetVertexDataPosition(v, ct[0] + r[0], ct[1] + r[1], ct[2] + r[2]);
            moved = true;
          }
        }
      }
    }
    eng::UnlockVertexData();
    eng::SetObjectRadius(slot.object, -1);
    // The object is hidden and excluded, not deleted. EndSlot comes last because it overwrites the
    // object number used here.
    if (!moved || elapsed > 60000) {
      eng::HideObject(slot.object);
      eng::ExcludeObject(slot.object);
      EndSlot(slot);
    }
  }
  if (!anyRunning) {
    MeshExplosionsPending = 0;
    return true;
  }
  return false;
}

// ---- IsMeshExploding, CancelMeshExplosion, CancelAsteroidExplosions ----

bool IsMeshExploding(int object) {
  // A slot that is prepared but not started does not count.
  for (int i = 0; i < ExplosionSlotsUsed; ++i)
    if (ExplosionSlots[i].object == object && ExplosionSlots[i].startTime > 0) return true;
  return false;
}

// Goes through every slot, since more than one may name the object. The object keeps its loose
// mesh as last drawn.
void CancelMeshExplosion(int object) {
  for (int i = 0; i < ExplosionSlotsUsed; ++i)
    if (ExplosionSlots[i].object == object) EndSlot(ExplosionSlots[i]);
}

void CancelAsteroidExplosions() {
  for (int i = 0; i < AsteroidCount; ++i) CancelMeshExplosion(AsteroidObjects.Number(i));
  for (int i = 0; i < FragmentCount; ++i) CancelMeshExplosion(AsteroidFragmentObjects.Number(i));
}

// ---- FreeExplosionSlot, ReclaimOldestExplosion ----

bool FreeExplosionSlot(int object) {
  // Unlike EndSlot this leaves the object number and start time in place, and stops at the first
  // match.
  for (int i = 0; i < ExplosionSlotsUsed; ++i) {
    ExplosionSlot& slot = ExplosionSlots[i];
    if (slot.object != object) continue;
    FreeSlotMemblocks(slot);
    return true;
  }
  return false;
}

int ReclaimOldestExplosion() {
  // An idle slot may still hold the memblocks of a preparation that was never started;
  // PrepareMeshExplosion frees them.
  for (int i = 0; i < kExplosionSlots; ++i)
    if (ExplosionSlots[i].startTime <= 0) return i;
  int kept = -1;
  float longest = 0;
  for (int i = 0; i < kExplosionSlots; ++i) {
    const float run = float(FrameTime - ExplosionSlots[i].startTime);
    // The strict test passes over explosions started in this very frame; if all were, the answer
    // is -1. At frame time 9000, starts of 2000 and 5000 have run 7000 and 4000, so the first
    // gives way.
    if (run > longest) {
      longest = run;
      kept = i;
    }
  }
  if (kept < 0) return -1;
  EndSlot(ExplosionSlots[kept]);
  return kept;
}
