// Orientation helpers of the planet, star and weapon passes. Matrices are Direct3D's
// (row vectors, point x matrix); angles come in and go out in degrees.
#include <cmath>

#include "core/services/services.h"
#include "core/services/state.h"

using plat::Mat4;
using plat::Vec3;

Vec3 MatrixToEulerDegrees(Mat4 m) {
  float m11 = m.m[0][0], m12 = m.m[0][1], m13 = m.m[0][2];
  float m23 = m.m[1][2], m33 = m.m[2][2];
  // Rounding can push m13 just past 1: the gimbal pole, where x and z are not separable.
  if (std::fabs(m13) > 1.0f) return {0, m13 > 1.0f ? -90.0f : 90.0f, 0};
  return {float(std::atan2(double(m23), double(m33)) * AxisRadToDeg), float(std::asin(-double(m13)) * AxisRadToDeg),
          float(std::atan2(double(m12), double(m11)) * AxisRadToDeg)};
}

Mat4 RotateAboutAxis(Mat4 m, Vec3 point, double angle) {
  Vec3 axis{point.x - m.m[3][0], point.y - m.m[3][1], point.z - m.m[3][2]};
  Mat4 rotation, result;
  d3d::D3DXMatrixRotationAxis(&rotation, &axis, float(AxisDegToRad * angle));
  d3d::D3DXMatrixMultiply(&result, &m, &rotation);
  return result;
}

Mat4 BuildBasisFromVector(double angle, Vec3 direction) {
  float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  float a = direction.x, b = direction.y, c = direction.z;
  if (length > 0) {
    a /= length;
    b /= length;
    c /= length;
  }
  // Row 2 is the direction, row 3 = (1, 0, 0) x v, row 1 = v x row 3.
  Mat4 basis;
  basis.m[0][0] = b * b + c * c;
  basis.m[0][1] = -a * b;
  basis.m[0][2] = -a * c;
  basis.m[0][3] = 0;
  basis.m[1][0] = a;
  basis.m[1][1] = b;
  basis.m[1][2] = c;
  basis.m[1][3] = 0;
  basis.m[2][0] = 0;
  basis.m[2][1] = -c;
  basis.m[2][2] = b;
  basis.m[2][3] = 0;
  Vec3 axis{a, b, c};
  Mat4 rotation, result;
  d3d::D3DXMatrixRotationAxis(&rotation, &axis, float(AxisDegToRad * angle));
  d3d::D3DXMatrixMultiply(&result, &basis, &rotation);
  return result;
}

Vec3 TriangleNormal(Vec3 p1, Vec3 p2, Vec3 p3) {
  Vec3 u{p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
  Vec3 v{p3.x - p2.x, p3.y - p2.y, p3.z - p2.z};
  Vec3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (length == 0) return {0, 0, 1};
  return {n.x / length, n.y / length, n.z / length};
}

float ApproachValue(float target, float current, float steps) {
  float divisor = steps > 1.0f ? steps : 1.0f;
  return current + (target - current) / divisor;
}

namespace {
float WrapTurn(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  return r >= 360.0f ? 0.0f : r;
}
}  // namespace

float ApproachAngle(float target, float current, float steps) {
  float t = WrapTurn(target), c = WrapTurn(current);
  float difference = t - c;
  if (difference > 180.0f) difference -= 360.0f;
  if (difference < -180.0f) difference += 360.0f;
  float divisor = steps > 1.0f ? steps : 1.0f;
  return WrapTurn(c + difference / divisor);
}
