// A working folder for loading ships: the ship packs written from the builder's own texts and
// models, packed models of box limbs, and a ship folder "T" whose Data files the cases write.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/services/resource_plan.h"
#include "media/lib/pictures.h"
#include "media/lib/ship_media.h"
#include "media/lib/x_model.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "platform/os/messagebox.h"
#include "ship_fixture.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "support/pack_bytes.h"
#include "support/temp_workdir.h"

namespace ship_load_fixture {

using ship_fixture::FileOf;
using ship_fixture::Lines;

inline void WritePack(int number, const std::vector<std::string>& members) {
  std::filesystem::create_directories("dat0001");
  char name[40];
  std::snprintf(name, sizeof name, "dat0001/dat%d.orv", number);
  std::ofstream(name, std::ios::binary) << testing_support::PackOf(members);
}

// A model of `limbs` boxes named L1, L2, ...; box k is k / 10 wide and stands k units along x.
inline std::string BoxModel(int limbs, const std::string& prefix = "L") {
  std::vector<media::ModelFrame> frames;
  for (int k = 1; k <= limbs; ++k) {
    media::ModelFrame f;
    f.name = prefix + std::to_string(k);
    f.x = float(k);
    f.mesh = media::BoxMesh(0.1f * float(k), 0.1f, 0.1f);
    frames.push_back(f);
  }
  return media::DirectXFramesText(frames);
}

// Packed model n (pack 13057 + n): nine placeholders, then the model.
inline void WritePackedModel(int n, const std::string& model) {
  std::vector<std::string> members(9, "");
  members.push_back(model);
  WritePack(13057 + n, members);
}

inline std::string Png(int r, int g, int b) {
  media::Picture p = media::BlankPicture(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) media::PutPixel(p, x, y, r, g, b);
  return media::PngBytes(p);
}

// The materials, ramps, gauges and lasers as the builder writes them.
inline void WriteShipPacks() {
  WritePack(60084, {"", media::ShipMaterialEffectText(1, false)});
  WritePack(60085, {"", media::ShipMaterialEffectText(1, true)});
  for (int n = 2; n <= 8; ++n) {
    WritePack(60084 + n, {"", media::ShipMaterialEffectText(n, false)});
    WritePack(60091 + n, {"", media::ShipMaterialEffectText(n, true)});
  }
  WritePack(60100, {"", media::EngineRampEffectText()});
  WritePack(60101, {"", media::EngineRampEffectText()});
  for (int pack : {60066, 60068, 60071, 60072, 60073, 60074, 60075, 60076, 60077, 60078, 60079})
    WritePack(pack, {"", Png(pack & 255, 100, 50)});
  WritePack(60067, {"", media::GaugeRampEffectText()});
  WritePack(60070, {"", media::DirectXModelText(media::GyroscopeRingMesh(), 0)});
  WritePack(60110, {"", media::DirectXModelText(media::LaserBeamMesh(), 0)});
  WritePack(60111, {"", Png(255, 255, 255)});
  WritePack(60112, {"", media::LaserBeamEffectText()});
}

class ShipLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    plat::test::ClearMessageBoxes();
    WriteShipPacks();
    ship_fixture::NameShip(dir_, "T");
  }
  void TearDown() override { plat::Shutdown(); }
  // spaceship_basic_info.txt with the limb count, packed model and lasers (no lights).
  void Basic(int limbs, int packed, int lasers = 0) const {
    File("spaceship_basic_info.txt", FileOf(14, {{1, "2"}, {2, "2"}, {12, std::to_string(lasers)},
                                               {13, std::to_string(limbs)}, {14, std::to_string(packed)}}));
  }
  void File(const std::string& name, const Lines& lines) const { ship_fixture::WriteShipFile(dir_, "T", name, lines); }
  // The ghosted file: alpha 0.5, then the limbs.
  void Ghosted(const std::vector<int>& limbs) const {
    Lines lines{"0.5"};
    for (int l : limbs) lines.push_back(std::to_string(l));
    File("spaceship_limb_normalmap_ghosted_info.txt", lines);
  }
  void Cockpit(int limb) const { File("spaceship_cockpit_info.txt", {std::to_string(limb)}); }
  // A picture in the ship's Textures folder, and the name a ship file gives it.
  std::string Picture(const std::string& name, const std::string& bytes) const {
    dir_.Write("User/Spaceships/T/Textures/" + name, bytes);
    return "User\\Spaceships\\T\\Textures\\" + name;
  }
  testing_support::TempWorkdir dir_;
};

inline bool LimbHidden(int limb) { return plat::Object(ShipObject)->limbs[size_t(limb)].hidden; }
inline int LimbStageImage(int limb, int stage) {
  return plat::Object(ShipObject)->limbs[size_t(limb)].stages[size_t(stage)].imageNumber;
}
inline int LimbEffect(int limb) { return plat::Object(ShipObject)->limbs[size_t(limb)].effect; }

}  // namespace ship_load_fixture
