// LoadStartupData on a synthetic sky written by each test into its own working folder.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "support/catalogue_packs.h"
#include "support/temp_workdir.h"

namespace testing_support {

inline const double kCosE = std::cos(23.439291 * std::numbers::pi / 180), kSinE = std::sin(23.439291 * std::numbers::pi / 180);

inline double ScaleOf(double radius) { return SystemScaleOfRadius(radius); }
inline double Absolute(float visual, double distance) {
  return visual + 5 + 5 * std::log10(double(3.2616f) / distance);
}

class CatalogueLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    StartupPhase = 1;
  }
  void TearDown() override { plat::Shutdown(); }
  void Load() {
    sky_.WriteTo(dir_.path());
    LoadStartupData();
  }
  // A star far outside the synthetic sphere (3000 ly), alone unless a test adds a neighbour.
  void PlaceAlone(int i, double distanceLy = 3000) {
    sky_.SetDirection(i, 0.6, 0.0, 0.8);
    sky_.distance[size_t(i)] = distanceLy;
  }
  // The visual magnitude a star has after the built-in variable-star table.
  float VisualAfterTable(int i) const {
    for (int k = 0; k < VariableStarTableRows; ++k)
      if (VariableStarTable[k].star == i) return VariableStarTable[k].visualMagnitude;
    return sky_.visualMagnitude[size_t(i)];
  }
  std::vector<std::string> BootTags() const {
    std::vector<std::string> tags;
    std::istringstream lines(dir_.Read("bootlog.txt"));
    for (std::string line; std::getline(lines, line);) tags.push_back(line.substr(0, 4));
    return tags;
  }

  TempWorkdir dir_;
  SyntheticCatalogue sky_;
};

}  // namespace testing_support
