// Picking: the nearest shown object hit by the ray through a pixel within the camera's range,
// and the first hit of a segment on one object, both against the triangles in double.
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/objects.h"
#include "platform/engine/objects_internal.h"

namespace {

float g_pickDistance = 0;

struct Ray {
  double o[3];
  double d[3];  // unit length
};

void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}
double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The distance along the ray to the triangle (either side), or -1 for a miss.
double HitTriangle(const Ray& r, const double a[3], const double b[3], const double c[3]) {
  double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  double p[3];
  Cross(r.d, e2, p);
  double det = Dot(e1, p);
  if (std::fabs(det) < 1e-300) return -1;
  double inv = 1 / det;
  double s[3] = {r.o[0] - a[0], r.o[1] - a[1], r.o[2] - a[2]};
  double u = Dot(s, p) * inv;
  if (u < 0 || u > 1) return -1;
  double q[3];
  Cross(s, e1, q);
  double v = Dot(r.d, q) * inv;
  if (v < 0 || u + v > 1) return -1;
  return Dot(e2, q) * inv;
}

void Apply(const plat::DMat4& m, const plat::Vec3& v, double out[3]) {
  for (int j = 0; j < 3; ++j) out[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j] + m.m[3][j];
}

// Whether the ray passes within the sphere before tMax: a cheap reject before the triangles.
bool NearSphere(const Ray& r, const double c[3], double radius, double tMax) {
  double oc[3] = {c[0] - r.o[0], c[1] - r.o[1], c[2] - r.o[2]};
  double along = Dot(oc, r.d);
  double closestSq = Dot(oc, oc) - along * along;
  if (closestSq > radius * radius) return false;
  return along + radius >= 0 && along - radius <= tMax;
}

// The nearest hit of the object's limbs that are not hidden with tMin <= t <= tMax, or -1.
double NearestHit(const plat::ObjectState& o, const Ray& r, double tMin, double tMax) {
  if (!o.model) return -1;
  const plat::DMat4 world = plat::ObjectWorldMatrix(o);
  double best = -1;
  for (size_t limb = 0; limb < o.model->limbs.size(); ++limb) {
    const plat::Limb& l = o.model->limbs[limb];
    if (!l.mesh || (limb < o.limbs.size() && o.limbs[limb].hidden)) continue;
    const plat::Mesh& mesh = *l.mesh;
    const plat::DMat4 m = plat::Multiply(plat::ToDouble(plat::LimbMatrix(o, int(limb))), world);
    double centre[3];
    Apply(m, mesh.centre, centre);
    double scale = 0;
    for (int i = 0; i < 3; ++i)
      scale = std::fmax(scale, std::sqrt(m.m[i][0] * m.m[i][0] + m.m[i][1] * m.m[i][1] + m.m[i][2] * m.m[i][2]));
    if (!NearSphere(r, centre, mesh.radius * scale * 1.0001 + 1e-9, tMax)) continue;
    const size_t n = mesh.indices.empty() ? mesh.positions.size() : mesh.indices.size();
    const size_t vertices = mesh.positions.size();
    for (size_t i = 0; i + 2 < n; i += 3) {
      size_t k[3] = {i, i + 1, i + 2};
      if (!mesh.indices.empty())
        for (size_t& v : k) v = mesh.indices[v];
      if (k[0] >= vertices || k[1] >= vertices || k[2] >= vertices) continue;
      double a[3], b[3], c[3];
      Apply(m, mesh.positions[k[0]], a);
      Apply(m, mesh.positions[k[1]], b);
      Apply(m, mesh.positions[k[2]], c);
      double t = HitTriangle(r, a, b, c);
      if (t >= tMin && t <= tMax && (best < 0 || t < best)) best = t;
    }
  }
  return best;
}

}  // namespace

namespace eng {

int PickObject(int x, int y, int first, int last) {
  const plat::CameraState& camera = plat::CurrentCamera();
  PickScreen(x, y, 1);
  Ray r{{camera.x, camera.y, camera.z}, {GetPickVectorX(), GetPickVectorY(), GetPickVectorZ()}};
  double length = std::sqrt(Dot(r.d, r.d));
  if (!(length > 0)) return 0;
  for (double& c : r.d) c /= length;
  const double nearRange = camera.nearRange, farRange = camera.farRange;
  int found = 0;
  double best = farRange;
  auto consider = [&](int number, const plat::ObjectState& o) {
    if (number < first || number > last || !o.shown || !o.included) return;
    double t = NearestHit(o, r, nearRange, best);
    if (t >= 0 && (found == 0 || t < best || (t == best && number < found))) {
      found = number;
      best = t;
    }
  };
  // A narrow range is walked by number; a wide one over the objects that exist.
  if (first <= last && size_t(last - first) < plat::ObjectCount()) {
    for (int n = first; n <= last; ++n)
      if (const plat::ObjectState* o = plat::Object(n)) consider(n, *o);
  } else {
    plat::ForEachObject([&](int number, const plat::ObjectState& o) { consider(number, o); });
  }
  if (found) {
    g_pickDistance = float(best);
    PickScreen(x, y, float(best));
  }
  return found;
}

float GetPickDistance() { return g_pickDistance; }

float IntersectObject(int object, float x1, float y1, float z1, float x2, float y2, float z2) {
  const plat::ObjectState* o = plat::objects::Find(object);
  if (!o) return 0;
  double d[3] = {double(x2) - x1, double(y2) - y1, double(z2) - z1};
  double length = std::sqrt(Dot(d, d));
  if (!(length > 0)) return 0;
  Ray r{{x1, y1, z1}, {d[0] / length, d[1] / length, d[2] / length}};
  double t = NearestHit(*o, r, 0, length);
  return t > 0 ? float(t) : 0;
}

}  // namespace eng
