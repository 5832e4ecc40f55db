// Directions on the sky in the equatorial axes of the star columns: x = cos d cos a,
// y = sin d (towards the north celestial pole), z = cos d sin a.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace media {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

Vec3 EquatorialUnitVector(double raHours, double decDegrees);
double Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
// Angle between two unit vectors, in arc seconds.
double SeparationArcsec(const Vec3& a, const Vec3& b);

struct RaDec {
  double raHours = 0, decDegrees = 0;
};
// The place of a unit vector, right ascension 0 .. 24 hours: EquatorialUnitVector turned back.
RaDec RaDecOf(const Vec3& v);

// The place a star reaches after `years` of its proper motion, in milliarcseconds a year
// eastward (mu alpha times cos delta) and northward, moved along the great circle the motion
// starts on so that the pole and 24h are no edge. Without motion the place is kept to the bit.
RaDec MoveByProperMotion(RaDec at, double eastMasPerYear, double northMasPerYear, double years);

// Directions binned in cells of about 0.3 degrees, for finding the neighbours of a direction:
// `Near` visits every id within at least half a degree of it.
class DirectionGrid {
 public:
  void Add(const Vec3& v, int id) { cells_[Key(v, 0, 0, 0)].push_back(id); }
  template <class F>
  void Near(const Vec3& v, F&& visit) const {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
          auto it = cells_.find(Key(v, dx, dy, dz));
          if (it != cells_.end())
            for (int id : it->second) visit(id);
        }
  }

 private:
  static int64_t Key(const Vec3& v, int dx, int dy, int dz) {
    auto cell = [](double c, int d) { return static_cast<int64_t>((c + 1) * 200) + d; };
    return (cell(v.x, dx) * 1000 + cell(v.y, dy)) * 1000 + cell(v.z, dz);
  }
  std::unordered_map<int64_t, std::vector<int>> cells_;
};

// A closed polygon on the sphere (the last vertex joins the first), edges as great-circle arcs.
struct SkyPolygon {
  std::string name;
  std::vector<Vec3> vertices;  // without the closing repeat
  Vec3 centre;                 // mean direction of the vertices
  double capCos = -1;          // cosine of the largest vertex distance from the centre
};
SkyPolygon MakeSkyPolygon(std::string name, std::vector<Vec3> vertices);

// Winding of the polygon around the direction: the sum of the angles its edges turn as seen
// from the point, about +-2 pi inside and 0 outside, whichever way the polygon runs. Only
// points inside the polygon's cap are tested, since the tangent-plane angles cannot tell a
// polygon around the point from one around its antipode.
bool PolygonContains(const SkyPolygon& polygon, const Vec3& point);

// The corners of a boundary traced point by point along lines of constant right ascension or
// declination: a vertex is kept where the trace turns from one kind of line to the other.
// `raDec` holds (hours, degrees) pairs without the closing repeat; returns indices into it.
std::vector<int> BoundaryCorners(const std::vector<std::pair<double, double>>& raDec);

// Largest angle (radians) between the traced boundary and the chords through the kept vertices.
struct ChordError {
  double angle = 0;
  int insertAt = -1;  // vertex of the trace that lies farthest from its chord
};
ChordError LargestChordError(const std::vector<Vec3>& trace, const std::vector<int>& kept);

}  // namespace media
