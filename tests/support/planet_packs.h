// A small planet and moon catalogue written as the planet loader's two packs, dat00933 and
// dat00934: every column in member order, 723 planet rows and 595 moon rows, zero unless a
// test sets a row. Header-only so that the benchmarks can use it too.
#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pack_bytes.h"

namespace testing_support {

class SyntheticPlanetCatalogue {
 public:
  static constexpr int kRows = 723;
  static constexpr int kMoons = 595;

  // dat00933, the 27 columns in member order.
  std::vector<float> orbitRadius = F(kRows), radius = F(kRows), mass = F(kRows);
  std::vector<std::string> name = std::vector<std::string>(kRows);
  std::vector<int32_t> kind = I(kRows), ringType = I(kRows);
  std::vector<float> period = F(kRows), eccentricity = F(kRows), inclination = F(kRows),
                     perihelionArg = F(kRows), perihelionDate = F(kRows);
  std::vector<int32_t> moonCount = I(kRows), firstMoon = I(kRows), colourClass = I(kRows);
  std::vector<std::string> spectralLetter = std::vector<std::string>(kRows);
  std::vector<float> visualMagnitude = F(kRows);
  std::vector<std::string> className = std::vector<std::string>(kRows);
  std::vector<int32_t> detectionType = I(kRows);
  std::vector<float> ascendingNode = F(kRows), albedo = F(kRows);
  std::vector<int32_t> colourR = I(kRows), colourG = I(kRows), colourB = I(kRows);
  std::vector<float> spinX = F(kRows), spinY = F(kRows), spinZ = F(kRows);
  std::vector<int32_t> spinFlag = I(kRows);

  // dat00934, the 21 columns in member order.
  std::vector<std::string> moonName = std::vector<std::string>(kMoons);
  std::vector<float> moonRadius = F(kMoons), moonOrbitRadius = F(kMoons), moonPeriod = F(kMoons),
                     moonEccentricity = F(kMoons), moonPerihelionDate = F(kMoons), moonPerihelionArg = F(kMoons),
                     moonInclination = F(kMoons);
  std::vector<int32_t> moonKind = I(kMoons), moonColourClass = I(kMoons);
  std::vector<std::string> moonSpec = std::vector<std::string>(kMoons);
  std::vector<float> moonMass = F(kMoons), moonVisualMagnitude = F(kMoons);
  std::vector<int32_t> moonCloseKind = I(kMoons);
  std::vector<std::string> moonClassName = std::vector<std::string>(kMoons);
  std::vector<int32_t> moonDetectionType = I(kMoons);
  std::vector<float> moonAscendingNode = F(kMoons), moonAlbedo = F(kMoons);
  std::vector<int32_t> moonColourR = I(kMoons), moonColourG = I(kMoons), moonColourB = I(kMoons);

  // The pack holds the periods of the Sun's planets (the loader writes those of the comet,
  // the belt and the moons).
  SyntheticPlanetCatalogue() {
    const float periods[9] = {87.97f, 224.7f, 365.26f, 686.98f, 4332.6f, 10759.2f, 30685.4f, 60189, 90560};
    for (int k = 0; k < 9; ++k) period[size_t(121 + k)] = periods[k];
  }

  std::vector<std::string> PlanetMembers() const {
    return {"",           "",          Raw(orbitRadius), Raw(radius),        Raw(mass),          Texts(name, 60),
            Raw(kind),    Raw(ringType), Raw(period),    Raw(eccentricity),  Raw(inclination),   Raw(perihelionArg),
            Raw(perihelionDate), Raw(moonCount), Raw(firstMoon), Raw(colourClass), Texts(spectralLetter, 2),
            Raw(visualMagnitude), Texts(className, 10), Raw(detectionType), Raw(ascendingNode), Raw(albedo),
            Raw(colourR), Raw(colourG), Raw(colourB), Raw(spinX),       Raw(spinY),         Raw(spinZ),
            Raw(spinFlag)};
  }
  std::vector<std::string> MoonMembers() const {
    return {"",
            Texts(moonName, 60),
            Raw(moonRadius),
            Raw(moonOrbitRadius),
            Raw(moonPeriod),
            Raw(moonEccentricity),
            Raw(moonPerihelionDate),
            Raw(moonPerihelionArg),
            Raw(moonInclination),
            Raw(moonKind),
            Raw(moonColourClass),
            Texts(moonSpec, 2),
            Raw(moonMass),
            Raw(moonVisualMagnitude),
            Raw(moonCloseKind),
            Texts(moonClassName, 10),
            Raw(moonDetectionType),
            Raw(moonAscendingNode),
            Raw(moonAlbedo),
            Raw(moonColourR),
            Raw(moonColourG),
            Raw(moonColourB)};
  }

  // Both packs under folder/dat0001/.
  void WriteTo(const std::string& folder) const {
    WritePacks(folder, PackOf(PlanetMembers()), PackOf(MoonMembers()));
  }
  static void WritePacks(const std::string& folder, const std::string& planets, const std::string& moons) {
    std::filesystem::path d = std::filesystem::path(folder) / "dat0001";
    std::filesystem::create_directories(d);
    std::ofstream(d / "dat00933.orv", std::ios::binary) << planets;
    std::ofstream(d / "dat00934.orv", std::ios::binary) << moons;
  }

  template <class T>
  static std::string Raw(const std::vector<T>& column) {
    return std::string(reinterpret_cast<const char*>(column.data()), column.size() * sizeof(T));
  }
  // Fixed-width fields, zero-padded; a text as long as the field fills it without its zero.
  static std::string Texts(const std::vector<std::string>& column, size_t width) {
    std::string out;
    for (const std::string& t : column) {
      std::string field = t.substr(0, width);
      field.resize(width, '\0');
      out += field;
    }
    return out;
  }

 private:
  static std::vector<float> F(int n) { return std::vector<float>(size_t(n), 0.0f); }
  static std::vector<int32_t> I(int n) { return std::vector<int32_t>(size_t(n), 0); }
};

}  // namespace testing_support
