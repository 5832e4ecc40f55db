// A synthetic sky written as the catalogue loader's four media packs: 9133 stars spread over
// a sphere of 2000 light-years (the Sun at 0, no two stars within ten light-years unless a
// test puts them there), the constellation figures and boundaries, the Sun's orbit radii and
// the selectors' constellation lists. Header-only so that the benchmarks can use it too.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "pack_bytes.h"

namespace testing_support {

class SyntheticCatalogue {
 public:
  static constexpr int kStars = 9133;
  static constexpr int kPlanetRows = 723;

  // The 26 columns in pack order, one entry per star.
  std::vector<double> x, y, z, distance;
  std::vector<float> radius;
  std::vector<int32_t> colourR, colourG, colourB, colourClass;
  std::vector<std::string> name, constellation, spectralType;
  std::vector<int32_t> brightness;
  std::vector<float> variableFactor;
  std::vector<int32_t> variableType, firstPlanet, planetCount, multipleCode;
  std::vector<float> variablePeriod, variableEpoch, visualMagnitude, oblateness, rotationPeriod;
  std::vector<int32_t> systemOwner;
  std::vector<std::string> starClass, scientificType;

  // dat00702: the figure polylines, label stars and boundaries (equatorial unit vectors).
  std::vector<int32_t> figureStars = std::vector<int32_t>(881), figureRuns = std::vector<int32_t>(169, 5),
                       labelStars = std::vector<int32_t>(89);
  std::vector<double> boundX = std::vector<double>(1566), boundY = std::vector<double>(1566),
                      boundZ = std::vector<double>(1566);
  std::vector<int32_t> boundRuns = std::vector<int32_t>(89, 17);
  // dat00703: orbit radii of the planet rows (AU).
  std::vector<float> planetOrbitRadius = std::vector<float>(kPlanetRows, 1.0f);
  // dat00704: the constellation lists of the star, nebula, cluster and galaxy selectors.
  std::vector<std::string> starConstellations = std::vector<std::string>(88, "Orion"),
                           nebulaConstellations = std::vector<std::string>(16, "Orion"),
                           clusterConstellations = std::vector<std::string>(45, "Orion"),
                           galaxyConstellations = std::vector<std::string>(6, "Orion");

  SyntheticCatalogue()
      : x(kStars), y(kStars), z(kStars), distance(kStars), radius(kStars, 1.0f), colourR(kStars, 200),
        colourG(kStars, 210), colourB(kStars, 220), colourClass(kStars, 1), name(kStars), constellation(kStars, "ORION"),
        spectralType(kStars, "G"), brightness(kStars, 1), variableFactor(kStars, 0), variableType(kStars, 0),
        firstPlanet(kStars, 0), planetCount(kStars, 0), multipleCode(kStars, 0), variablePeriod(kStars, 0),
        variableEpoch(kStars, 0), visualMagnitude(kStars, 5.0f), oblateness(kStars, 100.0f),
        rotationPeriod(kStars, 1.0f), systemOwner(kStars, 0), starClass(kStars, "G2V"), scientificType(kStars, "") {
    // A Fibonacci sphere of directions, distances from 100 to 2000 ly: neighbours lie about
    // 150 ly apart.
    const double golden = std::numbers::pi * (3 - std::sqrt(5.0));
    for (int i = 1; i < kStars; ++i) {
      double v = 1 - 2 * (i + 0.5) / kStars;
      double r = std::sqrt(1 - v * v), a = golden * i;
      SetDirection(i, r * std::cos(a), v, r * std::sin(a));
      distance[size_t(i)] = 100 + std::fmod(i * 617.0, 1900.0);
      name[size_t(i)] = "Star " + std::to_string(i);
    }
    SetDirection(0, 1, 0, 0);
    distance[0] = 0;
    name[0] = "Sol";
    firstPlanet[0] = 121;
    planetCount[0] = 9;
    for (int k = 0; k < 881; ++k) figureStars[size_t(k)] = 1 + k;
    for (int k = 0; k < 89; ++k) labelStars[size_t(k)] = 1 + k;
    for (int v = 0; v < 1566; ++v) {
      double a = v * 0.01;
      boundX[size_t(v)] = std::cos(a);
      boundY[size_t(v)] = 0;
      boundZ[size_t(v)] = std::sin(a);
    }
  }

  // Equatorial unit direction, as the pack stores it.
  void SetDirection(int i, double dx, double dy, double dz) {
    x[size_t(i)] = dx;
    y[size_t(i)] = dy;
    z[size_t(i)] = dz;
  }
  // A star at the position of star `near` moved `au` astronomical units away from the Sun.
  void PlaceBehind(int i, int near, double au) {
    SetDirection(i, x[size_t(near)], y[size_t(near)], z[size_t(near)]);
    distance[size_t(i)] = distance[size_t(near)] + au / 63240.0;
  }

  // The packs under folder/dat0001/.
  void WriteTo(const std::string& folder) const {
    std::filesystem::path d = std::filesystem::path(folder) / "dat0001";
    std::filesystem::create_directories(d);
    Write(d / "dat00701.orv", StarPack());
    Write(d / "dat00702.orv", FigurePack());
    Write(d / "dat00703.orv", PackOf({"", Raw(planetOrbitRadius)}));
    Write(d / "dat00704.orv", PackOf({"", Records(starConstellations, 20, 88), Records(nebulaConstellations, 20, 16),
                                    Records(clusterConstellations, 20, 45), Records(galaxyConstellations, 20, 6)}));
  }

  std::string StarPack() const {
    // The name member is the star selector's list too: it ends before the galactic centre.
    return PackOf({"", Raw(x), Raw(y), Raw(z), Raw(distance), Raw(radius), Raw(colourR), Raw(colourG), Raw(colourB),
                 Raw(colourClass), Records(name, 60, kStars - 1), Texts(constellation, 20), Texts(spectralType, 15),
                 Raw(brightness), Raw(variableFactor), Raw(variableType), Raw(firstPlanet), Raw(planetCount),
                 Raw(multipleCode), Raw(variablePeriod), Raw(variableEpoch), Raw(visualMagnitude), Raw(oblateness),
                 Raw(rotationPeriod), Raw(systemOwner), Texts(starClass, 20), Texts(scientificType, 16)});
  }
  std::string FigurePack() const {
    return PackOf({"", Raw(figureStars), Raw(figureRuns), Raw(labelStars), Raw(boundX), Raw(boundY), Raw(boundZ),
                 Raw(boundRuns)});
  }


 private:
  template <class T>
  static std::string Raw(const std::vector<T>& column) {
    return std::string(reinterpret_cast<const char*>(column.data()), column.size() * sizeof(T));
  }
  // Zero-padded fixed-width fields.
  static std::string Texts(const std::vector<std::string>& column, size_t width) {
    std::string out;
    for (const std::string& t : column) {
      std::string field = t.substr(0, width - 1);
      field.resize(width, '\0');
      out += field;
    }
    return out;
  }
  // Selector records: the text, a zero when there is room, blanks to the width.
  static std::string Records(const std::vector<std::string>& column, size_t width, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
      std::string field = column[i].substr(0, width);
      if (field.size() < width) field += '\0';
      field.resize(width, ' ');
      out += field;
    }
    return out;
  }
  static void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), std::streamsize(bytes.size()));
  }
};

}  // namespace testing_support
