// The per-pass projection set-up of the catalogue stars.
#include "stars/star_projection.h"

#include "platform/engine/camera.h"
#include "catalogue/state.h"

#include <emmintrin.h>

StarProjectionFrame BeginStarProjection() {
  StarProjectionFrame f;
  const plat::Mat4* projection = plat::Matrix(3);
  const plat::Mat4* view = plat::Matrix(4);
  const plat::Mat4* world = plat::Matrix(5);
  // Without all three matrices the projector is not built. ProjectScenePoint then returns (-1,
  // -1), which IsInView rejects.
  f.valid = projection && view && world;
  if (f.valid) f.projector = plat::MakeProjector(plat::CurrentCameraViewport(), *projection, *view, *world);
  // Independent of the matrices, so depth can be computed for an invalid frame. Without vector 8
  // the look stays zero and no finite point gets a depth above 0.
  if (const plat::Vec3* look = plat::Vector3(8)) {
    f.lookX = look->x;
    f.lookY = look->y;
    f.lookZ = look->z;
  }
  return f;
}

namespace {

// Four floats from four of a column's doubles.
inline __m128 Floats(const double* column, int i) {
  // The first pair fills the low half and the second the high half, so the lanes keep the column's
  // order. The loads need no alignment.
  return _mm_movelh_ps(_mm_cvtpd_ps(_mm_loadu_pd(column + i)), _mm_cvtpd_ps(_mm_loadu_pd(column + i + 2)));
}

// TruncatePixel of four values: clamped to +-1e9, truncated; a value that is not a number -1.
inline __m128i Truncated(__m128 v) {
  const __m128 limit = _mm_set1_ps(1.0e9f), lower = _mm_set1_ps(-1.0e9f);
  // The clamp comes before the conversion because a float beyond the int range would convert to
  // the lowest int, even one far off to the right.
  __m128 clamped = _mm_min_ps(_mm_max_ps(v, lower), limit);
  __m128i whole = _mm_cvttps_epi32(clamped);
  // A value compares unordered with itself only when it is not a number; the mask then swaps in
  // -1, as TruncatePixel does.
  __m128i nan = _mm_castps_si128(_mm_cmpunord_ps(v, v));
  return _mm_or_si128(_mm_andnot_si128(nan, whole), _mm_and_si128(nan, _mm_set1_epi32(-1)));
}

}  // namespace

// The same operations in the same order as ProjectPoint and ScenePointDepth, four points at a
// time: the results are those of the one-point functions to the last bit.
void ProjectPointRange(const StarProjectionFrame& f, const double* cx, const double* cy, const double* cz, int first,
                       int end, int* xs, int* ys, float* depth) {
  // The counter runs on through both loops: for 0 to 10 the first takes 0 to 7 in fours and the
  // second takes 8 and 9. An invalid frame goes entirely through the second.
  int i = first;
  if (f.valid) {
    const plat::Mat4& m = f.projector.combined;
    const plat::Viewport& vp = f.projector.viewport;
    auto k = [](float v) { return _mm_set1_ps(v); };
    // Column 2 of the matrix is not loaded, since depth comes from the look vector.
    const __m128 m00 = k(m.m[0][0]), m10 = k(m.m[1][0]), m20 = k(m.m[2][0]), m30 = k(m.m[3][0]);
    const __m128 m01 = k(m.m[0][1]), m11 = k(m.m[1][1]), m21 = k(m.m[2][1]), m31 = k(m.m[3][1]);
    const __m128 m03 = k(m.m[0][3]), m13 = k(m.m[1][3]), m23 = k(m.m[2][3]), m33 = k(m.m[3][3]);
    const __m128 one = k(1.0f), two = k(2.0f), zero = _mm_setzero_ps();
    const __m128 vx = k(float(vp.x)), vy = k(float(vp.y)), width = k(float(vp.width)), height = k(float(vp.height));
    const __m128 lx = k(f.lookX), ly = k(f.lookY), lz = k(f.lookZ), negative = k(-0.0f);
    for (; i + 4 <= end; i += 4) {
      const __m128 px = Floats(cx, i), py = Floats(cy, i), pz = Floats(cz, i);
      __m128 x = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(px, m00), _mm_mul_ps(py, m10)), _mm_mul_ps(pz, m20)), m30);
      __m128 y = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(px, m01), _mm_mul_ps(py, m11)), _mm_mul_ps(pz, m21)), m31);
      const __m128 w =
          _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(px, m03), _mm_mul_ps(py, m13)), _mm_mul_ps(pz, m23)), m33);
      // Where w is 0 the undivided value is kept. Both results are computed and the mask picks one
      // per lane.
      const __m128 divide = _mm_cmpneq_ps(w, zero);
      x = _mm_or_ps(_mm_and_ps(divide, _mm_div_ps(x, w)), _mm_andnot_ps(divide, x));
      y = _mm_or_ps(_mm_and_ps(divide, _mm_div_ps(y, w)), _mm_andnot_ps(divide, y));
      // Maps -1 to 1 onto the view: with width 800 and left edge 0, x = 0 lands on 400. Y is
      // flipped, so 1 is the top edge.
      const __m128 sx = _mm_add_ps(vx, _mm_div_ps(_mm_mul_ps(_mm_add_ps(one, x), width), two));
      const __m128 sy = _mm_add_ps(vy, _mm_div_ps(_mm_mul_ps(_mm_sub_ps(one, y), height), two));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(xs + i), Truncated(sx));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(ys + i), Truncated(sy));
      // -x * lookX + -y * lookY + -z * lookZ
      const __m128 nx = _mm_xor_ps(px, negative), ny = _mm_xor_ps(py, negative), nz = _mm_xor_ps(pz, negative);
      _mm_storeu_ps(depth + i, _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, lx), _mm_mul_ps(ny, ly)), _mm_mul_ps(nz, lz)));
    }
  }
  for (; i < end; ++i) {
    const float x = float(cx[i]), y = float(cy[i]), z = float(cz[i]);
    ScreenPoint p = ProjectScenePoint(f, x, y, z);
    xs[i] = p.x;
    ys[i] = p.y;
    depth[i] = ScenePointDepth(f, x, y, z);
  }
}

// Results are stored at the star's own index, not counted from first, so the arrays must reach up
// to end. Squared distances stay in double precision, while the projection narrows positions to
// float.
void ProjectStarRange(const StarProjectionFrame& f, int first, int end, int* xs, int* ys, float* depth,
                      double* distanceSq) {
  const StarColumns& c = StarCatalog;
  int i = first;
  for (; i + 2 <= end; i += 2) {
    const __m128d x = _mm_loadu_pd(c.x + i), y = _mm_loadu_pd(c.y + i), z = _mm_loadu_pd(c.z + i);
    _mm_storeu_pd(distanceSq + i, _mm_add_pd(_mm_add_pd(_mm_mul_pd(x, x), _mm_mul_pd(y, y)), _mm_mul_pd(z, z)));
  }
  for (; i < end; ++i) distanceSq[i] = StarPositionSq(i);
  ProjectPointRange(f, c.x, c.y, c.z, first, end, xs, ys, depth);
}
