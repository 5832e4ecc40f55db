/*
 * Does the engine's vector, matrix, angle and colour arithmetic, on plain values in plat and d3d
 * and on numbered registers in eng. A register function looks up its sources, computes into a
 * local value with the plain functions or inline, and then stores it in the result register,
 * creating that if needed. A missing source records a family error and leaves the result as it
 * was, or gives 0 from a function that returns a number. Vectors of three and of four components
 * and matrices have separate registries, so one number can name one of each. Matrices act on row
 * vectors, so in a product the left factor is applied first.
 */
#include "platform/engine/vecmat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/camera.h"
#include "platform/engine/error.h"
#include "platform/engine/registry.h"
#include "platform/engine/module_resets.h"

namespace {

constexpr float kRadPerDeg = float(std::numbers::pi / 180.0);
constexpr float kDegPerRad = float(180.0 / std::numbers::pi);

// A static inside the function is built on first use, so the registry is ready even for a call
// made while other static objects are being set up.
plat::Registry<plat::Vec3>& V3() {
  static plat::Registry<plat::Vec3> r;
  return r;
}
plat::Registry<plat::Vec4>& V4() {
  static plat::Registry<plat::Vec4> r;
  return r;
}
plat::Registry<plat::Mat4>& M4() {
  static plat::Registry<plat::Mat4> r;
  return r;
}

// The setters create missing registers; the getters record the error for them.
plat::Vec3& Get3(int n) {
  if (plat::Vec3* v = V3().Find(n)) return *v;
  return V3().Create(n);
}
plat::Vec4& Get4(int n) {
  if (plat::Vec4* v = V4().Find(n)) return *v;
  return V4().Create(n);
}
// For sources: unlike Get3 it does not create the register, so callers must test for nullptr.
const plat::Vec3* Read3(int n) {
  const plat::Vec3* v = V3().Find(n);
  if (!v) plat::SetFamilyError(plat::kFamilyVector);
  return v;
}
const plat::Vec4* Read4(int n) {
  const plat::Vec4* v = V4().Find(n);
  if (!v) plat::SetFamilyError(plat::kFamilyVector);
  return v;
}
plat::Mat4* FindM(int n) {
  plat::Mat4* m = M4().Find(n);
  if (!m) plat::SetFamilyError(plat::kFamilyMatrix);
  return m;
}
plat::Mat4& GetM(int n) {
  if (plat::Mat4* m = M4().Find(n)) return *m;
  return M4().Create(n);
}

}  // namespace

namespace plat {

Mat4 Identity() { return Mat4{}; }

// Reduces the matrix beside an identity; when the left half has become the identity, the right
// half is the inverse. out is written only on success.
bool Invert(const double (&m)[4][4], double (&out)[4][4]) {
  double a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 8; ++j) a[i][j] = j < 4 ? m[i][j] : (j - 4 == i ? 1.0 : 0.0);
  for (int c = 0; c < 4; ++c) {
    // Taking the largest entry left in the column as pivot avoids dividing by a zero or tiny one
    // while a better row exists.
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    if (!(std::fabs(a[pivot][c]) >= 1e-30)) return false;  // singular, or not finite
    if (pivot != c)
      for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[pivot][j]);
    // Copied first, because the loop overwrites a[c][c] with 1 on its way.
    double d = a[c][c];
    for (int j = 0; j < 8; ++j) a[c][j] /= d;
    // Clears the column above the pivot as well as below it, so no back substitution is needed. f
    // is copied for the same reason as d.
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      double f = a[r][c];
      for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
    }
  }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out[i][j] = a[i][j + 4];
  return true;
}

// With row vectors, row i is where axis i goes: a turn of 90 degrees takes +y to +z.
Mat4 RotationX(float a) {
  Mat4 r;
  float c = std::cos(a), s = std::sin(a);
  r.m[1][1] = c;
  r.m[1][2] = s;
  r.m[2][1] = -s;
  r.m[2][2] = c;
  return r;
}

// The sines have the opposite signs to the other two, so that 90 degrees takes +z to +x.
Mat4 RotationY(float a) {
  Mat4 r;
  float c = std::cos(a), s = std::sin(a);
  r.m[0][0] = c;
  r.m[0][2] = -s;
  r.m[2][0] = s;
  r.m[2][2] = c;
  return r;
}

// 90 degrees takes +x to +y.
Mat4 RotationZ(float a) {
  Mat4 r;
  float c = std::cos(a), s = std::sin(a);
  r.m[0][0] = c;
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}

// The X turn acts on a vector first, then Y, then Z.
Mat4 RotationXyzDegrees(float ax, float ay, float az) {
  return Multiply(Multiply(RotationX(ax * kRadPerDeg), RotationY(ay * kRadPerDeg)), RotationZ(az * kRadPerDeg));
}

Mat4 RotationZyxDegrees(float ax, float ay, float az) {
  return Multiply(Multiply(RotationZ(az * kRadPerDeg), RotationY(ay * kRadPerDeg)), RotationX(ax * kRadPerDeg));
}

namespace {

float WrapDegrees(double radians) {
  // fmod keeps the sign of its argument, so -90 stays -90 here and becomes 270 below.
  double r = std::fmod(radians * 180.0 / std::numbers::pi, 360.0);
  if (r < 0) r += 360.0;
  if (r >= 360.0) r = 0;
  return float(r);
}

}  // namespace

void DecomposeXyzDegrees(const Mat4& m, float& ax, float& ay, float& az) {
  // Rx·Ry·Rz: m02 = -sin y, m12 = sin x cos y, m22 = cos x cos y, m01 = cos y sin z,
  // m00 = cos y cos z.
  double s = std::clamp(-double(m.m[0][2]), -1.0, 1.0);
  // Rounding can leave the entry just beyond 1, where asin would give NaN, hence the clamp. asin
  // yields -90 to 90 degrees only, so a matrix built from (0, 120, 0) comes back as (180, 60,
  // 180), different angles for the same rotation.
  double y = std::asin(s), x, z;
  // Within about 0.06 degrees of a pole cos y is nearly 0, and the four entries used in the other
  // branch hold little but rounding noise. There only x - z (at +90) or x + z (at -90) can be told
  // from the matrix, and x takes it: (50, 90, 20) gives x = 30, z = 0.
  if (std::fabs(s) > 0.9999995) {
    z = 0;
    x = s > 0 ? std::atan2(double(m.m[1][0]), double(m.m[1][1])) : std::atan2(-double(m.m[1][0]), double(m.m[1][1]));
  } else {
    x = std::atan2(double(m.m[1][2]), double(m.m[2][2]));
    z = std::atan2(double(m.m[0][1]), double(m.m[0][0]));
  }
  ax = WrapDegrees(x);
  ay = WrapDegrees(y);
  az = WrapDegrees(z);
}

void DecomposeZyxDegrees(const Mat4& m, float& ax, float& ay, float& az) {
  // Rz·Ry·Rx: m20 = sin y, m21 = -cos y sin x, m22 = cos y cos x, m10 = -sin z cos y,
  // m00 = cos z cos y.
  double s = std::clamp(double(m.m[2][0]), -1.0, 1.0);
  double y = std::asin(s), x, z;
  // The same pole case for the other order. One formula serves both ends: m12 and m11 are the sine
  // and cosine of x + z at +90 and of x - z at -90.
  if (std::fabs(s) > 0.9999995) {
    z = 0;
    x = std::atan2(double(m.m[1][2]), double(m.m[1][1]));
  } else {
    x = std::atan2(-double(m.m[2][1]), double(m.m[2][2]));
    z = std::atan2(-double(m.m[1][0]), double(m.m[0][0]));
  }
  ax = WrapDegrees(x);
  ay = WrapDegrees(y);
  az = WrapDegrees(z);
}

Mat4 Transpose(const Mat4& a) {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = a.m[j][i];
  return r;
}

// Takes v as a row on the left of m, so row 3 of the matrix holds the translation and is scaled by
// v.w.
Vec4 Transform(const Vec4& v, const Mat4& m) {
  Vec4 r;
  r.x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0];
  r.y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1];
  r.z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2];
  r.w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3];
  return r;
}

Vec3 TransformCoord(const Vec3& v, const Mat4& m) {
  // w = 1 makes the translation count. When the transformed w is 0 the coordinates are returned
  // undivided.
  Vec4 r = Transform({v.x, v.y, v.z, 1}, m);
  if (r.w != 0) return {r.x / r.w, r.y / r.w, r.z / r.w};
  return {r.x, r.y, r.z};
}

// Depth zn maps to 0 and zf to 1 after the division by w, which is the view-space z. With zn = 1
// and zf = 101, m22 is 1.01 and m32 is -1.01: z = 1 gives 0, and z = 101 gives 101 / 101 = 1. zn
// and zf must differ.
Mat4 PerspectiveFovLH(float fovY, float aspect, float zn, float zf) {
  Mat4 r;
  float yScale = 1.0f / std::tan(fovY / 2);
  float xScale = aspect != 0 ? yScale / aspect : yScale;
  r.m[0][0] = xScale;
  r.m[1][1] = yScale;
  r.m[2][2] = zf / (zf - zn);
  r.m[2][3] = 1;
  r.m[3][2] = -zn * zf / (zf - zn);
  // A new Mat4 is the identity, so this 1 has to be cleared or w would be z + 1.
  r.m[3][3] = 0;
  return r;
}

Projector MakeProjector(const Viewport& vp, const Mat4& projection, const Mat4& view, const Mat4& world) {
  return {Multiply(Multiply(world, view), projection), vp};
}

Vec3 Project(const Vec3& v, const Viewport& vp, const Mat4& projection, const Mat4& view, const Mat4& world) {
  return ProjectPoint(MakeProjector(vp, projection, view, world), v);
}

// These three lookups record no error for a missing register, unlike Read3, Read4 and FindM.
Vec3* Vector3(int n) { return V3().Find(n); }
Vec4* Vector4(int n) { return V4().Find(n); }
Mat4* Matrix(int n) { return M4().Find(n); }

}  // namespace plat

namespace d3d {

void D3DXMatrixRotationAxis(plat::Mat4* out, const plat::Vec3* axis, float angle) {
  float len = std::sqrt(axis->x * axis->x + axis->y * axis->y + axis->z * axis->z);
  *out = plat::Mat4{};
  // An axis of length 0 has no direction, so the result stays the identity. Any other length is
  // fine, as the axis is normalised next.
  if (len == 0) return;
  float x = axis->x / len, y = axis->y / len, z = axis->z / len;
  float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  out->m[0][0] = t * x * x + c;
  out->m[0][1] = t * x * y + s * z;
  out->m[0][2] = t * x * z - s * y;
  out->m[1][0] = t * x * y - s * z;
  out->m[1][1] = t * y * y + c;
  out->m[1][2] = t * y * z + s * x;
  out->m[2][0] = t * x * z + s * y;
  out->m[2][1] = t * y * z - s * x;
  out->m[2][2] = t * z * z + c;
}

void D3DXMatrixTranslation(plat::Mat4* out, float x, float y, float z) {
  *out = plat::Mat4{};
  out->m[3][0] = x;
  out->m[3][1] = y;
  out->m[3][2] = z;
}

// Multiply builds its result apart from its inputs, so out may be a or b.
void D3DXMatrixMultiply(plat::Mat4* out, const plat::Mat4* a, const plat::Mat4* b) {
  *out = plat::Multiply(*a, *b);
}

}  // namespace d3d

namespace eng {

void MakeVector3(int n) { V3().Create(n); }
void MakeVector4(int n) { V4().Create(n); }
// Removes the number from both vector registries, as one number can hold a Vec3 and a Vec4
// together.
void DeleteVector(int n) {
  V3().Erase(n);
  V4().Erase(n);
}
int VectorExists(int n) { return V3().Exists(n) || V4().Exists(n) ? 1 : 0; }

void SetVector3(int n, float x, float y, float z) { Get3(n) = {x, y, z}; }
void SetVector4(int n, float x, float y, float z, float w) { Get4(n) = {x, y, z, w}; }

float GetXVector3(int n) {
  const plat::Vec3* v = Read3(n);
  return v ? v->x : 0;
}
float GetYVector3(int n) {
  const plat::Vec3* v = Read3(n);
  return v ? v->y : 0;
}
float GetZVector3(int n) {
  const plat::Vec3* v = Read3(n);
  return v ? v->z : 0;
}
float GetXVector4(int n) {
  const plat::Vec4* v = Read4(n);
  return v ? v->x : 0;
}
float GetYVector4(int n) {
  const plat::Vec4* v = Read4(n);
  return v ? v->y : 0;
}
float GetZVector4(int n) {
  const plat::Vec4* v = Read4(n);
  return v ? v->z : 0;
}
float GetWVector4(int n) {
  const plat::Vec4* v = Read4(n);
  return v ? v->w : 0;
}

void NormalizeVector3(int result, int source) {
  const plat::Vec3* s = Read3(source);
  if (!s) return;
  plat::Vec3 v = *s;
  float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // Skipped for length 0, which would divide by zero; the zero vector is then stored as it is.
  if (len > 0) v = {v.x / len, v.y / len, v.z / len};
  Get3(result) = v;
}

void CrossProductVector3(int result, int a, int b) {
  const plat::Vec3* p = Read3(a);
  const plat::Vec3* q = Read3(b);
  if (!p || !q) return;
  // Computed in full before Get3 is called, so result may be the same register as a or b, and p
  // and q are not used once a register may have been created. The other functions with a result
  // register keep the same order.
  plat::Vec3 r{p->y * q->z - p->z * q->y, p->z * q->x - p->x * q->z, p->x * q->y - p->y * q->x};
  Get3(result) = r;
}

float DotProductVector3(int a, int b) {
  const plat::Vec3* p = Read3(a);
  const plat::Vec3* q = Read3(b);
  if (!p || !q) return 0;
  return p->x * q->x + p->y * q->y + p->z * q->z;
}

// Scales in place; a missing register is an error here and is not created, unlike in SetVector3.
void MultiplyVector3(int n, float f) {
  if (plat::Vec3* v = V3().Find(n)) {
    v->x *= f;
    v->y *= f;
    v->z *= f;
  } else {
    plat::SetFamilyError(plat::kFamilyVector);
  }
}

void MultiplyVector4(int n, float f) {
  if (plat::Vec4* v = V4().Find(n)) {
    v->x *= f;
    v->y *= f;
    v->z *= f;
    v->w *= f;
  } else {
    plat::SetFamilyError(plat::kFamilyVector);
  }
}

void DivideVector3(int n, float d) {
  plat::Vec3* v = V3().Find(n);
  // A zero divisor and a missing register record the same error, so the caller cannot tell them
  // apart by it.
  if (!v || d == 0) {
    plat::SetFamilyError(plat::kFamilyVector);
    return;
  }
  v->x /= d;
  v->y /= d;
  v->z /= d;
}

float GetLengthVector3(int n) {
  const plat::Vec3* v = Read3(n);
  if (!v) return 0;
  return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
}

void AddVector3(int result, int a, int b) {
  const plat::Vec3* p = Read3(a);
  const plat::Vec3* q = Read3(b);
  if (!p || !q) return;
  plat::Vec3 r{p->x + q->x, p->y + q->y, p->z + q->z};
  Get3(result) = r;
}

void SubtractVector3(int result, int a, int b) {
  const plat::Vec3* p = Read3(a);
  const plat::Vec3* q = Read3(b);
  if (!p || !q) return;
  plat::Vec3 r{p->x - q->x, p->y - q->y, p->z - q->z};
  Get3(result) = r;
}

void CopyVector3(int result, int source) {
  const plat::Vec3* s = Read3(source);
  if (!s) return;
  plat::Vec3 v = *s;
  Get3(result) = v;
}

void ProjectVector3(int result, int source, int projection, int view, int world) {
  // All four lookups run before the test, so a missing vector and a missing matrix are each
  // recorded.
  const plat::Vec3* s = Read3(source);
  plat::Mat4* p = FindM(projection);
  plat::Mat4* v = FindM(view);
  plat::Mat4* w = FindM(world);
  if (!s || !p || !v || !w) return;
  // The viewport is that of the camera current at this call, so the same registers can give
  // another point after a camera change.
  plat::Vec3 r = plat::Project(*s, plat::CurrentCameraViewport(), *p, *v, *w);
  Get3(result) = r;
}

void TransformCoordsVector3(int result, int source, int matrix) {
  const plat::Vec3* s = Read3(source);
  plat::Mat4* m = FindM(matrix);
  if (!s || !m) return;
  plat::Vec3 r = plat::TransformCoord(*s, *m);
  Get3(result) = r;
}

// Keeps the transformed w as a component and does not divide by it, unlike TransformCoordsVector3.
void TransformVectorCoordinates4(int result, int source, int matrix) {
  const plat::Vec4* s = Read4(source);
  plat::Mat4* m = FindM(matrix);
  if (!s || !m) return;
  plat::Vec4 r = plat::Transform(*s, *m);
  Get4(result) = r;
}

void MakeMatrix4(int n) { M4().Create(n); }
void DeleteMatrix4(int n) { M4().Erase(n); }
int MatrixExists(int n) { return M4().Exists(n) ? 1 : 0; }
void SetIdentityMatrix4(int n) { GetM(n) = plat::Mat4{}; }

void MultiplyMatrix(int result, int a, int b) {
  plat::Mat4* p = FindM(a);
  plat::Mat4* q = FindM(b);
  if (!p || !q) return;
  plat::Mat4 r = plat::Multiply(*p, *q);
  GetM(result) = r;
}

void BuildRotationAxisMatrix(int matrix, int axisVector, float radians) {
  const plat::Vec3* axis = Read3(axisVector);
  if (!axis) return;
  plat::Mat4 r;
  d3d::D3DXMatrixRotationAxis(&r, axis, radians);
  GetM(matrix) = r;
}

// These replace the whole register with a pure rotation and do not turn what it held; ScaleMatrix
// and TranslateMatrix replace it too. To combine them, build each in its own register and use
// MultiplyMatrix.
void RotateXMatrix4(int n, float radians) { GetM(n) = plat::RotationX(radians); }
void RotateYMatrix4(int n, float radians) { GetM(n) = plat::RotationY(radians); }
void RotateZMatrix4(int n, float radians) { GetM(n) = plat::RotationZ(radians); }

void ScaleMatrix(int n, float x, float y, float z) {
  plat::Mat4 r;
  r.m[0][0] = x;
  r.m[1][1] = y;
  r.m[2][2] = z;
  GetM(n) = r;
}

void TranslateMatrix(int n, float x, float y, float z) {
  plat::Mat4 r;
  d3d::D3DXMatrixTranslation(&r, x, y, z);
  GetM(n) = r;
}

// Goes through a local matrix, since transposing in place would overwrite entries still to be
// read.
void TransposeMatrix4(int result, int source) {
  plat::Mat4* s = FindM(source);
  if (!s) return;
  plat::Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = s->m[j][i];
  GetM(result) = r;
}

// Works in double and rounds to float only at the end. Both failures return false, but only a
// missing source records an error.
bool InverseMatrix4(int result, int source) {
  plat::Mat4* s = FindM(source);
  if (!s) return false;
  double in[4][4], out[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) in[i][j] = s->m[i][j];
  if (!plat::Invert(in, out)) return false;
  plat::Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = float(out[i][j]);
  GetM(result) = r;
  return true;
}

void CopyMatrix4(int result, int source) {
  plat::Mat4* s = FindM(source);
  if (!s) return;
  plat::Mat4 r = *s;
  GetM(result) = r;
}

float SinDeg(float d) { return std::sin(d * kRadPerDeg); }
float CosDeg(float d) { return std::cos(d * kRadPerDeg); }
float TanDeg(float d) { return std::tan(d * kRadPerDeg); }
float ATanDeg(float v) {
  // Exactly 45 at 1, so the derived turn constants come out whole.
  if (v == 1.0f) return 45.0f;
  return std::atan(v) * kDegPerRad;
}
// Gives -180 to 180, not wrapped to 0 to 360; WrapAngle does that. With both arguments 0 the
// result is 0.
float ATan2Deg(float y, float x) { return std::atan2(y, x) * kDegPerRad; }
// The clamp here and in ACosDeg2 keeps an argument that rounding pushed just past 1 from giving
// NaN.
float ASinDeg(float v) { return std::asin(std::clamp(v, -1.0f, 1.0f)) * kDegPerRad; }
float ACosDeg2(float v) { return std::acos(std::clamp(v, -1.0f, 1.0f)) * kDegPerRad; }
float AbsF(float v) { return std::fabs(v); }

float WrapAngle(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 rounds to exactly 360 in float, so it is turned into 0 to stay
  // below 360.
  if (r >= 360.0f) r = 0;
  return r;
}

// Clamping also stops a channel from spilling into its neighbour: Rgb(300, -5, 16) gives
// 0xFFFF0010. The top byte is always 0xFF.
uint32_t Rgb(int r, int g, int b) {
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}
int RgbRed(uint32_t c) { return int((c >> 16) & 0xFF); }
int RgbGreen(uint32_t c) { return int((c >> 8) & 0xFF); }
int RgbBlue(uint32_t c) { return int(c & 0xFF); }
std::string IntToString(int v) { return std::to_string(v); }

}  // namespace eng

namespace plat {
// The three registries are independent, so each needs its own call here.
void ResetVectorRegisters() {
  V3().Clear();
  V4().Clear();
  M4().Clear();
}
}  // namespace plat
