// Vector and matrix registers (float32, Direct3D conventions: row vectors, v' = v · M,
// left-handed) and the engine's scalar maths. Results follow float32 rounding in the order
// D3DX computes, since several callers depend on it.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};
// Row-major 4 x 4; m[row][column].
struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

Mat4 Identity();
// a · b of any row-major 4 x 4 (Mat4, and the renderer's double DMat4), in its own precision.
template <class M>
M Multiply(const M& a, const M& b) {
  M r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
  return r;
}
// The inverse of a 4 x 4 in double (Gauss-Jordan with partial pivoting); false when singular.
bool Invert(const double (&a)[4][4], double (&out)[4][4]);
Mat4 RotationX(float radians);
Mat4 RotationY(float radians);
Mat4 RotationZ(float radians);
// Rx · Ry · Rz of Euler angles in degrees (the engine's XYZ order).
Mat4 RotationXyzDegrees(float ax, float ay, float az);
Mat4 RotationZyxDegrees(float ax, float ay, float az);
// The exact inverses: angles in [0, 360) of a rotation matrix built in that order. At the
// poles (y = +-90) the z angle is 0 and x carries the whole turn.
void DecomposeXyzDegrees(const Mat4& rotation, float& ax, float& ay, float& az);
void DecomposeZyxDegrees(const Mat4& rotation, float& ax, float& ay, float& az);
Mat4 Transpose(const Mat4& m);
Vec3 TransformCoord(const Vec3& v, const Mat4& m);  // with the division by w
Vec4 Transform(const Vec4& v, const Mat4& m);
// D3DXMatrixPerspectiveFovLH.
Mat4 PerspectiveFovLH(float fovYRadians, float aspect, float nearZ, float farZ);

struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
  float minZ = 0, maxZ = 1;
};
// D3DXVec3Project with an explicit viewport.
Vec3 Project(const Vec3& v, const Viewport& viewport, const Mat4& projection, const Mat4& view,
             const Mat4& world);
// The same in two steps, for a caller that projects many points through one set of matrices:
// the combined matrix is built once and each point gives exactly what Project gives.
struct Projector {
  Mat4 combined;  // world · view · projection
  Viewport viewport;
};
Projector MakeProjector(const Viewport& viewport, const Mat4& projection, const Mat4& view, const Mat4& world);
[[gnu::always_inline]] inline Vec3 ProjectPoint(const Projector& p, const Vec3& v) {
  const Mat4& m = p.combined;
  float x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
  float y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
  float z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
  float w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
  if (w != 0) {
    x /= w;
    y /= w;
    z /= w;
  }
  const Viewport& vp = p.viewport;
  return {float(vp.x) + (1.0f + x) * float(vp.width) / 2.0f, float(vp.y) + (1.0f - y) * float(vp.height) / 2.0f,
          vp.minZ + z * (vp.maxZ - vp.minZ)};
}

// Registers, for the layer and for tests. Missing registers give nullptr.
Vec3* Vector3(int number);
Vec4* Vector4(int number);
Mat4* Matrix(int number);

}  // namespace plat

namespace d3d {
// The same functions on plain values, for the core's ellipse drawing and basis helpers.
void D3DXMatrixRotationAxis(plat::Mat4* out, const plat::Vec3* axis, float radians);
void D3DXMatrixTranslation(plat::Mat4* out, float x, float y, float z);
void D3DXMatrixMultiply(plat::Mat4* out, const plat::Mat4* a, const plat::Mat4* b);
}  // namespace d3d

namespace eng {

// Making an existing register again zeroes it. The setters create a missing register, since
// callers use fixed scratch numbers without making them.
void MakeVector3(int vector);
void MakeVector4(int vector);
void DeleteVector(int vector);
int VectorExists(int vector);
void SetVector3(int vector, float x, float y, float z);
void SetVector4(int vector, float x, float y, float z, float w);
float GetXVector3(int vector);
float GetYVector3(int vector);
float GetZVector3(int vector);
float GetXVector4(int vector);
float GetYVector4(int vector);
float GetZVector4(int vector);
float GetWVector4(int vector);
// A zero vector stays zero.
void NormalizeVector3(int result, int source);
void CrossProductVector3(int result, int a, int b);
float DotProductVector3(int a, int b);
void MultiplyVector3(int vector, float factor);
void MultiplyVector4(int vector, float factor);
// Divisor 0 leaves the vector unchanged and records the error.
void DivideVector3(int vector, float divisor);
float GetLengthVector3(int vector);
void AddVector3(int result, int a, int b);
void SubtractVector3(int result, int a, int b);
void CopyVector3(int result, int source);
// World · view · projection, divided by w, mapped into the current camera's view rectangle.
void ProjectVector3(int result, int source, int projection, int view, int world);
void TransformCoordsVector3(int result, int source, int matrix);
void TransformVectorCoordinates4(int result, int source, int matrix);

void MakeMatrix4(int matrix);  // identity
void DeleteMatrix4(int matrix);
int MatrixExists(int matrix);
void SetIdentityMatrix4(int matrix);
void MultiplyMatrix(int result, int a, int b);  // a · b
void BuildRotationAxisMatrix(int matrix, int axisVector, float radians);
void RotateXMatrix4(int matrix, float radians);
void RotateYMatrix4(int matrix, float radians);
void RotateZMatrix4(int matrix, float radians);
void ScaleMatrix(int matrix, float x, float y, float z);
void TranslateMatrix(int matrix, float x, float y, float z);
void TransposeMatrix4(int result, int source);
// false when the matrix is singular (the result is then left unchanged).
bool InverseMatrix4(int result, int source);
void CopyMatrix4(int result, int source);

float SinDeg(float degrees);
float CosDeg(float degrees);
float TanDeg(float degrees);
float ATanDeg(float value);
float ATan2Deg(float y, float x);
float ASinDeg(float value);
// acos with the argument clamped to [-1, 1].
float ACosDeg2(float value);
float AbsF(float value);
// Into [0, 360).
float WrapAngle(float degrees);
// 0xFF000000 | r << 16 | g << 8 | b, each channel clamped to 0 ... 255.
uint32_t Rgb(int r, int g, int b);
int RgbRed(uint32_t colour);
int RgbGreen(uint32_t colour);
int RgbBlue(uint32_t colour);
std::string IntToString(int value);

}  // namespace eng
