// What the six near galaxies are built from: the catalogue table (places the builder cannot
// take from OpenNGC, distances and sizes with their sources, names in both languages), the
// Milky Way seen face-on (a seeded barred spiral, plain or with the Sun's place and the arms
// named), the outline halos, and the disc and lens models.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "media/lib/pictures.h"
#include "media/lib/x_model.h"

namespace media {

struct GalaxyTableRow {
  const char* openNgc;        // OpenNGC identifier of its place, "" where the table gives it
  double raDegrees, decDegrees;  // J2000, used where openNgc is ""
  int distanceLy;
  const char* distanceSource;
  int sizeLy;                 // 0: OpenNGC's major axis at the distance
  const char* sizeSource;
  const char* english;        // Windows-1252
  const char* spanish;
  const char* constellation;
  const char* type;
};
inline constexpr int kGalaxyRows = 6;
// M31, NGC 253, the SMC, M33, the LMC, the Milky Way (its place is the galactic centre's).
const std::vector<GalaxyTableRow>& GalaxyTable();
// The catalogue's constellations, sorted and each once, as the galaxy selector lists them.
std::vector<std::string> GalaxyTableConstellations();

// The Milky Way face-on, `size` pixels square: bulge, bar and four arms over a thin disc,
// alpha from the brightness. The same seed gives the same galaxy at every size.
Picture MilkyWayFaceOn(int size, uint32_t seed);
// The same with the Sun's place marked and the arms named in the font (Windows-1252 names).
Picture AnnotatedMilkyWay(const Picture& faceOn, const std::string& font);

// A flat disc of radius 1 in the xy plane, both faces wound, the whole picture across it.
ModelMesh GalaxyDiscMesh(int rings, int segments);
// A lens: a sphere of radius 1 flattened along z to `thickness`, the picture across its face.
ModelMesh GalaxyLensMesh(float thickness, int rings, int segments);

// halo_gal_velmora.dbs: the picture times BrightLimit, less DimLimit, clamped to MinLimit ..
// MaxLimit; alpha its brightness clamped to AlphaLowLimit .. AlphaHiLimit. The object's fade
// is not applied: the halo's limits carry the galaxy's brightness (the spirals keep a load-time
// fade of thousands of millions percent for the plain pipeline).
std::string GalaxyHaloEffectText();

}  // namespace media
