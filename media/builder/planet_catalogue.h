// The planet and moon catalogues as the builder assembles them from its tables: 723 planet
// rows and 595 moon rows, each row a body of one host star of the star catalogue, and the
// host columns (first planet row, planet count) of those stars.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "media/builder/sources.h"
#include "media/builder/star_catalogue.h"
#include "media/lib/pack_writer.h"

namespace media {

constexpr int kPlanetRows = 723;
constexpr int kMoonRows = 595;

// The columns of dat00933, in member order, and what the builder keeps about the row.
struct PlanetRow {
  float orbitRadius = 0, radius = 0, mass = 0;
  std::string name;
  int kind = 0, ringType = 0;
  float period = 0, eccentricity = 0, inclination = 0, perihelionArg = 0, perihelionDate = 0;
  int moonCount = 0, firstMoon = 0, colourClass = 0;
  std::string spectralLetter;
  float visualMagnitude = 0;
  std::string className;
  int detectionType = 0;
  float ascendingNode = 0, albedo = 0;
  std::array<int, 3> colour{};
  std::array<float, 3> spin{};
  int spinFlag = 0;
  int host = -1;  // star index; -1 an empty row
};

// The columns of dat00934, in member order.
struct MoonRow {
  std::string name;
  float radius = 0, orbitRadius = 0, period = 0, eccentricity = 0, perihelionDate = 0, perihelionArg = 0,
        inclination = 0;
  int kind = 0, colourClass = 0;
  std::string spectralLetter;
  float mass = 0, visualMagnitude = 0;
  int closeKind = 0;
  std::string className;
  int detectionType = 0;
  float ascendingNode = 0, albedo = 0;
  std::array<int, 3> colour{};
  int planetRow = -1;  // -1 an empty row
};

struct PlanetCatalogue {
  std::vector<PlanetRow> rows = std::vector<PlanetRow>(kPlanetRows);
  std::vector<MoonRow> moons = std::vector<MoonRow>(kMoonRows);
};

// Assembles the catalogue and writes the host columns into the star catalogue; throws
// MediaError when a host is missing, two bodies claim a row, a star's rows do not follow each
// other or a range leaves its table.
PlanetCatalogue AssemblePlanetCatalogue(StarCatalogue& stars, const DataFolders& folders);

// Each row the simulator names holds what the layout table says; throws MediaError otherwise.
void CheckFixedRows(const PlanetCatalogue& planets, const StarCatalogue& stars);

PackWriter PlanetPack(const PlanetCatalogue& planets);
PackWriter MoonPack(const PlanetCatalogue& planets);
// dat00703: the orbit radii the star loader reads.
PackWriter PlanetRadiusPack(const PlanetCatalogue& planets);

}  // namespace media
