// The simulator's star catalogue as the builder assembles it: 9133 rows, the Sun at 0, the
// catalogue stars at 1 to 9131, the galactic centre at 9132, every column of dat00701.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "media/builder/sources.h"
#include "media/lib/sky.h"

namespace media {

constexpr int kStarRows = 9133;
constexpr int kGalacticCentre = 9132;

struct CatalogueRow {
  // Identity and sources.
  int hd = 0;
  std::vector<int> otherHds;  // HD numbers of components merged into this star

  // The 26 columns, in the order of the pack.
  Vec3 direction;  // equatorial unit vector
  double distanceLy = 0;
  float radius = 1;
  std::array<int, 3> colour{};
  int colourClass = 1;
  std::string name;
  std::string constellation;
  std::string spectralType;
  int brightness = 1;
  float variableFactor = 0;
  int variableType = 0;
  int firstPlanet = 0;
  int planetCount = 0;
  int multipleCode = 0;
  float variablePeriod = 0;
  float variableEpoch = 0;
  float visualMagnitude = 0;
  float oblateness = 100;
  float rotationPeriod = 0;
  int systemOwner = 0;
  std::string starClass;
  std::string scientificType;

  // By-products kept for the constellation step and the variable-star list.
  double variableMax = 0, variableAmplitude = 0;
  std::string boundaryRegion;  // "Serpens Caput" as well as "Serpens"
};

struct StarCatalogue {
  std::vector<CatalogueRow> rows;            // kStarRows rows, index = catalogue index
  std::vector<BoundaryTrace> boundaries;      // the 89 regions as the data traces them
  std::vector<std::vector<int>> figureLines;  // HD numbers
};

// The capitalisation the simulator's loaders give every constellation ("Ursa major"), with
// Serpens whole, from a boundary region's name.
std::string ConstellationName(const std::string& region);

// Reads the sources and assembles the catalogue; throws MediaError when a check fails.
StarCatalogue AssembleStarCatalogue(const DataFolders& folders);

}  // namespace media
