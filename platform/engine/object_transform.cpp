// Objects: position, rotation, relative turns and moves, scale and pivot, sizes and the
// screen position. Row vectors, left-handed: the world transform is v · pivot · S · R · T.
//
// Contents: rotation helpers; limb and world matrices, bounds (plat::); position and
// rotation; relative turns and moves; pointing and orientation copies; scale and pivot;
// sizes; screen position.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/camera.h"
#include "platform/engine/error.h"
#include "platform/engine/object_turns.h"
#include "platform/engine/objects_internal.h"

namespace {

// Angles are kept in degrees, while the single-axis rotation functions used below take radians.
constexpr float kRadPerDeg = float(std::numbers::pi / 180.0);

using plat::objects::Find;

// A turn about a local axis: the local rotation comes first in row-vector order.
void TurnLocal(plat::ObjectState& o, const plat::Mat4& local) {
  plat::objects::SetRotationMatrix(o, plat::Multiply(local, o.rotation));
}

// With row vectors, rows 0, 1 and 2 of the rotation are the object's right, up and forward axes in
// the world. After a yaw of 90 degrees row 2 is (1, 0, 0), so moving 5 forward adds 5 to x. Scale
// plays no part.
void MoveAlong(plat::ObjectState& o, int axis, float d) {
  o.x += o.rotation.m[axis][0] * d;
  o.y += o.rotation.m[axis][1] * d;
  o.z += o.rotation.m[axis][2] * d;
}

// The key changes with the limb settings, the model in use and the positions in any of its meshes.
// An edit through another object that shares a mesh therefore refreshes this one's bounds too.
uint64_t SizeKey(const plat::ObjectState& o) {
  uint64_t key = o.geometrySerial * 0x9E3779B97F4A7C15ull ^ uint64_t(uintptr_t(o.model.get()));
  if (o.model)
    for (const plat::Limb& l : o.model->limbs)
      if (l.mesh) key += l.mesh->positionsVersion * 0x100000001B3ull;
  return key;
}

// Full extent of the pivot-space bounds along one axis, times |scale| when scaled is 1.
float Extent(int n, int scaled, int axis) {
  auto* o = Find(n);
  if (!o) return 0;
  plat::Vec3 lo, hi;
  float r;
  plat::ObjectBounds(*o, lo, hi, r);
  const float extent[3] = {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
  const float scale[3] = {o->sx, o->sy, o->sz};
  // A mirrored axis has a negative scale, so its absolute value is used: a width of 4 at -50
  // percent gives 2.
  return extent[axis] * (scaled == 1 ? std::fabs(scale[axis]) / 100.0f : 1.0f);
}

// The bounding sphere has to cover the most stretched axis: scales of 100, 200 and -300 give a
// factor of 3.
float MaxAbsScale(const plat::ObjectState& o) {
  return std::max({std::fabs(o.sx), std::fabs(o.sy), std::fabs(o.sz)}) / 100.0f;
}

}  // namespace

namespace plat {

namespace objects {

// Angles to matrix: call it after each change of an angle or of the order, since moves and the
// world matrix read only the matrix.
void RebuildRotation(ObjectState& o) {
  o.rotation = o.order == RotationOrder::Xyz ? RotationXyzDegrees(o.ax, o.ay, o.az)
                                             : RotationZyxDegrees(o.ax, o.ay, o.az);
}

// Matrix to angles, the opposite way to RebuildRotation. The matrix is kept as given instead of
// being rebuilt from the angles, so rounding in the decomposition does not build up over many
// turns.
void SetRotationMatrix(ObjectState& o, const Mat4& r) {
  if (o.order == RotationOrder::Xyz) DecomposeXyzDegrees(r, o.ax, o.ay, o.az);
  else
    DecomposeZyxDegrees(r, o.ax, o.ay, o.az);
  o.rotation = r;
}

}  // namespace objects

// Builds the limb's matrix in object space: the rest or key-frame matrix first, then offset, scale
// and parent. The pivot is left to the callers. A bad limb number or unequal limb lists give the
// identity.
Mat4 LimbMatrix(const ObjectState& o, int limb) {
  if (!o.model || limb < 0 || size_t(limb) >= o.model->limbs.size() || o.limbs.size() != o.model->limbs.size())
    return Mat4{};
  const Model& model = *o.model;
  const Limb& l = model.limbs[size_t(limb)];
  const LimbState& s = o.limbs[size_t(limb)];
  Mat4 base = l.local;
  if (!model.frames.empty()) {
    // Frames past either end stick to the nearest one: of 10 frames, 25 shows frame 9 and -1 shows
    // frame 0.
    int f = std::clamp(o.frame, 0, int(model.frames.size()) - 1);
    // The key-frame matrix replaces the rest matrix instead of being combined with it.
    if (model.frames[size_t(f)].size() == model.limbs.size()) base = model.frames[size_t(f)][size_t(limb)];
  }
  // Applied after the frame is chosen, so a limb with an offset stays there while its animation
  // still turns it.
  if (s.offsetSet) {
    base.m[3][0] = s.offset.x;
    base.m[3][1] = s.offset.y;
    base.m[3][2] = s.offset.z;
  }
  if (s.scale.x != 100 || s.scale.y != 100 || s.scale.z != 100) {
    Mat4 sc;
    sc.m[0][0] = s.scale.x / 100;
    sc.m[1][1] = s.scale.y / 100;
    sc.m[2][2] = s.scale.z / 100;
    // The scale comes first in row-vector order, so it acts along the limb's own axes and leaves
    // its translation as it was. Child limbs inherit it through the parent product.
    base = Multiply(sc, base);
  }
  // Following only lower-numbered parents guarantees that the recursion ends.
  if (l.parent >= 0 && l.parent < limb) return Multiply(base, LimbMatrix(o, l.parent));
  return base;
}

DMat4 ToDouble(const Mat4& a) {
  DMat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = a.m[i][j];
  return r;
}

DMat4 ObjectWorldMatrix(const ObjectState& o) {
  // pivot · S · R, then the translation in the last row.
  DMat4 p = ToDouble(o.pivot), r = ToDouble(o.rotation);
  double s[3] = {o.sx / 100.0, o.sy / 100.0, o.sz / 100.0};
  // Multiplying the columns of the pivot equals a product with the scale matrix on its right.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) p.m[i][j] *= s[j];
  DMat4 w = Multiply(p, r);
  // The position is written over the last row, so it is neither scaled nor turned.
  w.m[3][0] = o.x;
  w.m[3][1] = o.y;
  w.m[3][2] = o.z;
  w.m[3][3] = 1;
  // A glued object is carried by its target's turn and position, through a few glued
  // targets at most (a cycle stops there).
  const ObjectState* t = &o;
  for (int depth = 0; depth < 8 && t->glueTarget > 0; ++depth) {
    t = Object(t->glueTarget);
    // The chain ends when a target no longer exists or when it leads back to this object.
    if (!t || t == &o) break;
    // Only the target's turn and position are passed on, not its scale or pivot. An object at (0,
    // 0, 5) glued to an unturned target at (10, 0, 0) appears at (10, 0, 5).
    DMat4 frame = ToDouble(t->rotation);
    frame.m[3][0] = t->x;
    frame.m[3][1] = t->y;
    frame.m[3][2] = t->z;
    frame.m[3][3] = 1;
    w = Multiply(w, frame);
  }
  return w;
}

// Gives the box and radius in pivot space, before the object's scale, rotation and position, so
// moving, turning or scaling an object does not cost a new pass over its vertices. Results come
// from the cache while the key is unchanged.
void ObjectBounds(const ObjectState& o, Vec3& lo, Vec3& hi, float& radius) {
  uint64_t key = SizeKey(o);
  if (o.sizeCache.key != key) {
    bool any = false;
    Vec3 a{}, b{};
    // The transformed points are kept because the radius is measured from the box centre, which is
    // known only after the last one.
    std::vector<Vec3> points;
    if (o.model)
      for (size_t i = 0; i < o.model->limbs.size(); ++i) {
        const Limb& l = o.model->limbs[i];
        if (!l.mesh) continue;
        Mat4 m = Multiply(LimbMatrix(o, int(i)), o.pivot);
        for (const Vec3& p : l.mesh->positions) {
          Vec3 q = TransformCoord(p, m);
          points.push_back(q);
          // The first point starts the box; starting from zero would always pull the origin into
          // it.
          if (!any) a = b = q;
          a = {std::min(a.x, q.x), std::min(a.y, q.y), std::min(a.z, q.z)};
          b = {std::max(b.x, q.x), std::max(b.y, q.y), std::max(b.z, q.z)};
          any = true;
        }
      }
    Vec3 c{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    // Squared distances are compared and the root is taken once at the end. A box with corners at
    // plus and minus 1 has a radius of about 1.73, and an object without vertices has zero for
    // everything.
    float r2 = 0;
    for (const Vec3& q : points) {
      float dx = q.x - c.x, dy = q.y - c.y, dz = q.z - c.z;
      r2 = std::max(r2, dx * dx + dy * dy + dz * dz);
    }
    o.sizeCache.key = key;
    o.sizeCache.boundsMin = a;
    o.sizeCache.boundsMax = b;
    o.sizeCache.radius = std::sqrt(r2);
  }
  lo = o.sizeCache.boundsMin;
  hi = o.sizeCache.boundsMax;
  radius = o.sizeCache.radius;
}

}  // namespace plat

namespace eng {

void PositionObject(int n, float x, float y, float z) {
  if (auto* o = Find(n)) {
    o->x = x;
    o->y = y;
    o->z = z;
  }
}
// The stored position: for a glued object this is relative to its target, not its place in the
// world.
float ObjectPositionX(int n) {
  auto* o = Find(n);
  return o ? o->x : 0;
}
float ObjectPositionY(int n) {
  auto* o = Find(n);
  return o ? o->y : 0;
}
float ObjectPositionZ(int n) {
  auto* o = Find(n);
  return o ? o->z : 0;
}

void RotateObject(int n, float ax, float ay, float az) {
  if (auto* o = Find(n)) {
    o->ax = eng::WrapAngle(ax);
    o->ay = eng::WrapAngle(ay);
    o->az = eng::WrapAngle(az);
    plat::objects::RebuildRotation(*o);
  }
}
// The other two angles stay as stored; after a relative turn those are the ones read back from the
// matrix.
void XRotateObject(int n, float a) {
  if (auto* o = Find(n)) {
    o->ax = eng::WrapAngle(a);
    plat::objects::RebuildRotation(*o);
  }
}
void YRotateObject(int n, float a) {
  if (auto* o = Find(n)) {
    o->ay = eng::WrapAngle(a);
    plat::objects::RebuildRotation(*o);
  }
}
void ZRotateObject(int n, float a) {
  if (auto* o = Find(n)) {
    o->az = eng::WrapAngle(a);
    plat::objects::RebuildRotation(*o);
  }
}
// The three angles are kept and read in the new order, so an object turned about more than one
// axis can change its orientation.
void SetObjectRotationXyz(int n) {
  if (auto* o = Find(n)) {
    o->order = plat::RotationOrder::Xyz;
    plat::objects::RebuildRotation(*o);
  }
}
void SetObjectRotationZyx(int n) {
  if (auto* o = Find(n)) {
    o->order = plat::RotationOrder::Zyx;
    plat::objects::RebuildRotation(*o);
  }
}
float ObjectAngleX(int n) {
  auto* o = Find(n);
  return o ? o->ax : 0;
}
float ObjectAngleY(int n) {
  auto* o = Find(n);
  return o ? o->ay : 0;
}
float ObjectAngleZ(int n) {
  auto* o = Find(n);
  return o ? o->az : 0;
}

void TurnObjectRight(int n, float a) {
  if (auto* o = Find(n)) TurnLocal(*o, plat::RotationY(a * kRadPerDeg));
}
// Left, up and right variants reuse the opposite turn with the sign reversed.
void TurnObjectLeft(int n, float a) { TurnObjectRight(n, -a); }
void PitchObjectDown(int n, float a) {
  if (auto* o = Find(n)) TurnLocal(*o, plat::RotationX(a * kRadPerDeg));
}
void PitchObjectUp(int n, float a) { PitchObjectDown(n, -a); }
void RollObjectLeft(int n, float a) {
  if (auto* o = Find(n)) TurnLocal(*o, plat::RotationZ(a * kRadPerDeg));
}
void RollObjectRight(int n, float a) { RollObjectLeft(n, -a); }
// Gives the same result as RotateObject followed by TurnObjectLeft, PitchObjectUp and
// RollObjectLeft, but reads the angles back from the matrix only once.
void RotateThenTurnObject(int n, float ax, float ay, float az, float left, float up, float roll) {
  auto* o = Find(n);
  if (!o) return;
  o->ax = eng::WrapAngle(ax);
  o->ay = eng::WrapAngle(ay);
  o->az = eng::WrapAngle(az);
  plat::objects::RebuildRotation(*o);
  // Each turn's read-back angles would be replaced by the next one's.
  plat::Mat4 r = plat::Multiply(plat::RotationY(-left * kRadPerDeg), o->rotation);
  r = plat::Multiply(plat::RotationX(-up * kRadPerDeg), r);
  plat::objects::SetRotationMatrix(*o, plat::Multiply(plat::RotationZ(roll * kRadPerDeg), r));
}

void MoveObject(int n, float d) {
  if (auto* o = Find(n)) MoveAlong(*o, 2, d);
}
void MoveObjectLeft(int n, float d) {
  if (auto* o = Find(n)) MoveAlong(*o, 0, -d);
}
void MoveObjectRight(int n, float d) {
  if (auto* o = Find(n)) MoveAlong(*o, 0, d);
}
void MoveObjectUp(int n, float d) {
  if (auto* o = Find(n)) MoveAlong(*o, 1, d);
}
void MoveObjectDown(int n, float d) {
  if (auto* o = Find(n)) MoveAlong(*o, 1, -d);
}

void PointObject(int n, float x, float y, float z) {
  auto* o = Find(n);
  if (!o) return;
  double dx = double(x) - o->x, dy = double(y) - o->y, dz = double(z) - o->z;
  // A target at the object's own position has no direction, so the orientation stays as it is.
  // This also keeps the length l below from being zero.
  if (dx == 0 && dy == 0 && dz == 0) return;
  const double h = std::sqrt(dx * dx + dz * dz);
  // Yaw is measured from +z towards +x, so a target straight along +x gives 90 degrees.
  float yaw = eng::WrapAngle(float(std::atan2(dx, dz) * 180.0 / std::numbers::pi));
  // A target above gives a negative pitch: one unit up and one unit ahead is -45 degrees before
  // wrapping.
  float pitch = eng::WrapAngle(float(std::atan2(-dy, h) * 180.0 / std::numbers::pi));
  if (o->order == plat::RotationOrder::Xyz) {
    o->ax = pitch;
    o->ay = yaw;
    o->az = 0;
    // Rx(pitch) Ry(yaw) straight from the direction, without the angles' sines and cosines:
    // the wind points every particle's sprite and streak each frame.
    const double l = std::sqrt(h * h + dy * dy);
    // For a target straight above or below, h is 0; the fixed values then mean a yaw of 0, which
    // avoids a division by zero.
    const double sy = h > 0 ? dx / h : 0, cy = h > 0 ? dz / h : 1, sp = -dy / l, cp = h / l;
    plat::Mat4& r = o->rotation;
    r = plat::Mat4{};
    r.m[0][0] = float(cy), r.m[0][1] = 0, r.m[0][2] = float(-sy);
    r.m[1][0] = float(sp * sy), r.m[1][1] = float(cp), r.m[1][2] = float(sp * cy);
    // The forward row works out to (dx, dy, dz) divided by l, the unit vector to the target.
    r.m[2][0] = float(cp * sy), r.m[2][1] = float(-sp), r.m[2][2] = float(cp * cy);
  } else {
    // Pitch and yaw describe the turn in Xyz order, so for the other order the matrix is built
    // first and its angles are then read back in the object's own order.
    plat::objects::SetRotationMatrix(*o, plat::RotationXyzDegrees(pitch, yaw, 0));
  }
}

void SetObjectToObjectOrientation(int n, int other) {
  auto* o = Find(n);
  auto* s = Find(other);
  if (!o || !s) return;
  o->ax = s->ax;
  o->ay = s->ay;
  o->az = s->az;
  // The order is copied with the angles, which would describe another turn without it. As the
  // matrix is copied too, nothing needs rebuilding.
  o->order = s->order;
  o->rotation = s->rotation;
}

void SetObjectToCameraOrientation(int n) {
  // Takes the camera's rotation as it is now; the object does not follow later camera turns by
  // itself.
  if (auto* o = Find(n)) plat::objects::SetRotationMatrix(*o, plat::CameraRotation(plat::CurrentCamera()));
}

// Percentages. The cached bounds are unscaled, so they remain valid.
void ScaleObject(int n, float x, float y, float z) {
  if (auto* o = Find(n)) {
    o->sx = x;
    o->sy = y;
    o->sz = z;
  }
}

// Makes the present turn the new zero orientation. With equal scales on all three axes the object
// looks the same afterwards; otherwise the scale now acts along the new axes.
void FixObjectPivot(int n) {
  auto* o = Find(n);
  if (!o) return;
  // Per object: instances fold their own turn and the shared mesh stays as it is.
  o->pivot = plat::Multiply(o->pivot, o->rotation);
  o->ax = o->ay = o->az = 0;
  o->rotation = plat::Mat4{};
  // Bounds are measured after the pivot, so they have to be taken again.
  ++o->geometrySerial;
}

void LockObjectOn(int n) {
  if (auto* o = Find(n)) o->lockedToScreen = true;
}
void LockObjectOff(int n) {
  if (auto* o = Find(n)) o->lockedToScreen = false;
}

void GlueObjectToLimb(int n, int target, int) {
  // The limb number is ignored and the object follows the target as a whole. A target that is the
  // object itself or not positive removes the glue.
  if (auto* o = Find(n)) o->glueTarget = target != n && target > 0 ? target : 0;
}
void UnglueObject(int n) {
  // The position is not converted, so the object goes from its place relative to the target to the
  // same numbers in the world.
  if (auto* o = Find(n)) o->glueTarget = 0;
}

// The size is the bounding radius, not the diameter.
float ObjectSize(int n, int scaled) {
  auto* o = Find(n);
  if (!o) return 0;
  plat::Vec3 lo, hi;
  float r;
  plat::ObjectBounds(*o, lo, hi, r);
  return scaled == 1 ? r * MaxAbsScale(*o) : r;
}
// Here any non-zero value asks for the scaled size, while ObjectSize scales only for exactly 1.
float ObjectSizeActual(int n, int scaled) { return ObjectSize(n, scaled == 0 ? 0 : 1); }

float ObjectSizeX(int n, int scaled) { return Extent(n, scaled, 0); }
float ObjectSizeY(int n, int scaled) { return Extent(n, scaled, 1); }
float ObjectSizeZ(int n, int scaled) { return Extent(n, scaled, 2); }

}  // namespace eng

namespace {

// The object's centre in the current camera's view rectangle; false when behind the camera.
bool ScreenPoint(const plat::ObjectState& o, float& sx, float& sy, bool& inFront) {
  const plat::CameraState& c = plat::CurrentCamera();
  plat::Viewport vp = plat::CameraViewport(c);
  plat::Mat4 view = plat::CameraViewMatrix(c), projection = plat::CameraProjectionMatrix(c);
  plat::Vec4 v = plat::Transform({o.x, o.y, o.z, 1}, view);
  inFront = v.z > 0;
  // The position is already in world space, so the world matrix passed is the identity.
  plat::Vec3 p = plat::Project({o.x, o.y, o.z}, vp, projection, view, plat::Mat4{});
  sx = p.x;
  sy = p.y;
  return inFront;
}

}  // namespace

namespace eng {

int ObjectScreenX(int n) {
  auto* o = Find(n);
  if (!o) return 0;
  float x, y;
  bool front;
  ScreenPoint(*o, x, y, front);
  // The cast cuts towards zero: 12.9 gives 12 and -0.5 gives 0.
  return int(x);
}

int ObjectScreenY(int n) {
  auto* o = Find(n);
  if (!o) return 0;
  float x, y;
  bool front;
  ScreenPoint(*o, x, y, front);
  return int(y);
}

int ObjectInScreen(int n) {
  auto* o = Find(n);
  if (!o) return 0;
  float x, y;
  bool front;
  ScreenPoint(*o, x, y, front);
  plat::Viewport vp = plat::CurrentCameraViewport();
  // Only the centre counts, so an object partly in view can still give 0. The far edges are
  // excluded: in a view 800 wide starting at 0, x = 799 is inside and 800 is not. The front test
  // is needed because a point behind the camera can also project into the rectangle.
  return front && x >= vp.x && x < vp.x + vp.width && y >= vp.y && y < vp.y + vp.height ? 1 : 0;
}

}  // namespace eng
