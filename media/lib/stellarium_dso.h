// The star clusters of stellarium-data's deep-sky catalogue (nebulae/default/catalog.dat, a
// gzip stream of Qt data-stream records): their designations, places, sizes and visual
// magnitudes, which OpenNGC gives for few clusters (most of its magnitudes are photographic).
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace media {

struct StellariumCluster {
  // Catalogue numbers, 0 where the object has none.
  int ngc = 0, ic = 0, messier = 0, melotte = 0, collinder = 0, trumpler = 0, stock = 0, ruprecht = 0;
  double raDegrees = 0, decDegrees = 0;  // J2000.0; 0 <= ra < 360
  double visualMagnitude = 0;
  double majorArcmin = 0;  // 0 where the catalogue gives none
  bool globular = false;
};

// "Trumpler 16", "Melotte 20", ... the first of its numbers outside NGC and IC, in that order
// (Trumpler, Melotte, Stock, Ruprecht, Collinder); empty when it has none.
std::string OtherDesignation(const StellariumCluster& c);

// The clusters (star, open and globular clusters and clusters in nebulae) that have a visual
// magnitude and a place on the sky, from the unpacked catalogue. Throws MediaError when it is not a catalogue of
// the 3.x layout or ends inside a record.
std::vector<StellariumCluster> ParseStellariumClusters(const std::string& catalogue);

// The same from the gzip file. Throws MediaError when it cannot be read or unpacked.
std::vector<StellariumCluster> ReadStellariumClusters(const std::filesystem::path& file);

}  // namespace media
