// The real data the builder reads: Debian's kstars-data (star files, the Hipparcos text
// catalogue, constellation lines and boundaries) and stellarium-data (the Hipparcos-HD
// cross-index and the variable-star part of the GCVS).
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "media/lib/sky.h"

namespace media {

struct DataFolders {
  std::filesystem::path kstars;      // /usr/share/kstars
  std::filesystem::path stellarium;  // /usr/share/stellarium/stars/default
  std::filesystem::path stellariumData = "/usr/share/stellarium";  // the package's whole folder
  std::filesystem::path xplanet = "/usr/share/xplanet";  // xplanet-images: the Earth's day and night maps
};

// One entry of the KStars binary star files, deduplicated (the files repeat a star in every
// block its proper motion carries it through).
struct KStarsStar {
  double raHours = 0, decDegrees = 0;  // J2000.0, moved from the files' epoch by the proper motion
  Vec3 direction;
  // The place at the files' own epoch, for the pairing with the Hipparcos rows.
  Vec3 fileEpochDirection;
  double parallaxMas = 0;
  double magnitude = 0;  // the file's own magnitude (not Johnson V for every star)
  double bv = 0;
  std::string spectral;  // two characters, such as "K2", "B?", "WC"
  int hd = 0;
  std::vector<int> otherHds;  // numbers of components merged into this entry
  bool named = false, multiple = false, variable = false;  // the flags byte: bits 0, 1, 2
  std::string designation;                                // Bayer or Flamsteed, "alp UMi"
  std::string properName;                                 // "Polaris"
};

// Reads namedstars.dat with the names of starnames.dat and unnamedstars.dat.
std::vector<KStarsStar> ReadKStarsStars(const DataFolders& folders);

// A row of the Hipparcos text catalogue stars.dat: Johnson V, parallax and B-V.
struct HipparcosRow {
  Vec3 direction;
  double parallaxMas = 0, vmag = 0, bv = 0;
  bool hasBv = false;
};
std::vector<HipparcosRow> ReadHipparcosText(const DataFolders& folders);

// GCVS variability of a Hipparcos star.
struct GcvsEntry {
  std::string designation;  // "R Cas"
  std::string type;         // "M", "EA/RS", "SRC"
  double maxMagnitude = 0;
  double minMagnitude = 0;  // fainter limit, or the amplitude when minIsAmplitude
  bool hasMin = false, minIsAmplitude = false;
  double epochJd = 0;       // full Julian date, 0 unknown
  double periodDays = 0;    // 0 irregular or unknown
  std::string spectral;
};

struct StellariumTables {
  std::map<int, int> hipByHd;
  std::map<int, GcvsEntry> gcvsByHip;
  bool present = false;
};
StellariumTables ReadStellariumTables(const DataFolders& folders);

// Constellation boundaries: one closed trace per region (Serpens in two), as (hours, degrees).
struct BoundaryTrace {
  std::string name;  // "Andromeda", "Serpens Caput"
  std::vector<std::pair<double, double>> raDec;  // without the closing repeat
};
std::vector<BoundaryTrace> ReadBoundaries(const DataFolders& folders);

// Figure polylines of the Western sky culture, as HD numbers.
std::vector<std::vector<int>> ReadFigureLines(const DataFolders& folders);

}  // namespace media
