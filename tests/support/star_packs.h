// Small stand-ins for the near-star packs and loose folders: every pack with its members in
// the loaders' order, each picture a 1 x 1 BMP whose colour names the pack (red) and the
// member (green), so that a test can tell from an image's pixel where it was loaded from.
// Header-only so that the benchmarks can use it too.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pack_bytes.h"
#include "solar_packs.h"

namespace testing_support {

// A 1 x 1 24-bit BMP of the colour.
inline std::string OnePixelBmp(uint8_t r, uint8_t g, uint8_t b) {
  std::string s(58, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
  };
  s[0] = 'B', s[1] = 'M';
  put32(2, 58);
  put32(10, 54);
  put32(14, 40);
  put32(18, 1);
  put32(22, 1);
  s[26] = 1;
  s[28] = 24;
  put32(34, 4);
  s[54] = char(b), s[55] = char(g), s[56] = char(r);
  return s;
}

// Red codes of the sources.
enum StarPackCode : uint8_t {
  kSurfaceFilterPack = 20,  // dat002
  kSurfaceBrightPack = 30,  // dat003
  kLowIntensityPack = 40,   // dat13002
  kFlarePack = 50,          // dat13003
  kBrightPlainPack = 60,    // dat13004
  kPlainPack = 70,          // dat13005
  kBlackHolePack = 80,      // dat004
  kFlamesPack = 90,         // dat009
  // The run-time reload's larger sets at medium and high quality.
  kReloadFilterPack = 120,        // dat006
  kReloadBrightPack = 130,        // dat007
  kReloadLowIntensityPack = 140,  // dat13006
  kReloadFlarePack = 150,         // dat13007
  kReloadBrightPlainPack = 160,   // dat13008
  kReloadPlainPack = 170,         // dat13009
  kLooseFiles = 200,        // the high quality's folders
};

inline std::vector<std::string> CodedPictures(uint8_t code, int count) {
  std::vector<std::string> m;
  for (int k = 1; k <= count; ++k) m.push_back(OnePixelBmp(code, uint8_t(k), 0));
  return m;
}

// A container effect that draws its object in "colour".
inline const char kStarColourEffect[] =
    "//@effect\n//@param vec4 colour 1 1 1 1\n//@param float fade 1\n//@param float offset_UV 0\n"
    "//@technique main\n//@pass\n//@fragment\nuniform vec4 colour;\nuniform float fade;\n"
    "void main() { fx_FragColour = vec4(colour.rgb * fade, 1.0); }\n";

inline void WriteNearStarPacks(const std::string& folder) {
  std::filesystem::path d = std::filesystem::path(folder) / "dat0001";
  std::filesystem::create_directories(d);
  auto write = [&](const std::string& name, std::vector<std::string> members) {
    members.insert(members.begin(), "");  // the member the loaders step over
    std::ofstream(d / name, std::ios::binary) << PackOf(members);
  };
  write("dat002.orv", CodedPictures(kSurfaceFilterPack, 7));
  write("dat003.orv", CodedPictures(kSurfaceBrightPack, 7));
  write("dat13002.orv", CodedPictures(kLowIntensityPack, 14));
  write("dat13003.orv", CodedPictures(kFlarePack, 7));
  write("dat13004.orv", CodedPictures(kBrightPlainPack, 7));
  write("dat13005.orv", CodedPictures(kPlainPack, 7));
  write("dat004.orv", CodedPictures(kBlackHolePack, 8));
  write("dat009.orv", CodedPictures(kFlamesPack, 26));
  write("dat006.orv", CodedPictures(kReloadFilterPack, 7));
  write("dat007.orv", CodedPictures(kReloadBrightPack, 7));
  write("dat13006.orv", CodedPictures(kReloadLowIntensityPack, 14));
  write("dat13007.orv", CodedPictures(kReloadFlarePack, 7));
  write("dat13008.orv", CodedPictures(kReloadBrightPlainPack, 7));
  write("dat13009.orv", CodedPictures(kReloadPlainPack, 7));
  write("dat13001.orv", {kStarColourEffect});
  const std::string model = TinyModel(), picture = TinyPicture();
  write("dat05417.orv", {model, model, model, picture, model, picture, model, model});
  write("dat05438.orv", {TinyModel(true)});
  write("dat06918.orv", {TinyModel(true)});
  // The effects: the lens-flare elements (model, picture) in their table's order, the flame
  // picture and the two flame models; the sun shader with its map; the ring shell; the colour
  // and lava shaders.
  std::vector<std::string> elements;
  for (int i = 0; i < 15; ++i) {
    elements.push_back(model);
    elements.push_back(OnePixelBmp(255, uint8_t(i), 255));
  }
  for (const std::string& m : {picture, model, model}) elements.push_back(m);
  write("dat00705.orv", elements);
  write("dat00706.orv", {kStarColourEffect, picture});
  write("dat06924.orv", {model});
  write("dat13000.orv", {kStarColourEffect});
  write("dat13016.orv", {kStarColourEffect});
  std::filesystem::create_directories(std::filesystem::path(folder) / "Media" / "flares3");
  std::ofstream(std::filesystem::path(folder) / "Media" / "flares3" / "plano.dbo", std::ios::binary) << model;
  // The loose folders: every file the high quality names, coded as the loose source.
  const std::filesystem::path sun = std::filesystem::path(folder) / "media" / "NEW IMAGES SUN";
  const char* words[7] = {"Amarillo", "AZUL", "bw", "BlancoAmarillo", "BLANCOAZUL", "NARANJA", "ROJO"};
  const char* letters[7] = {"G", "O", "A", "F", "B", "K", "M"};
  auto file = [&](const std::filesystem::path& path, uint8_t member) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << OnePixelBmp(kLooseFiles, member, 0);
  };
  for (int k = 0; k < 7; ++k) {
    file(sun / "HI" / (std::string("sunmap_") + words[k] + ".jpg"), uint8_t(k + 1));
    file(sun / "HI" / (std::string("sunmap_") + words[k] + "_Br.jpg"), uint8_t(k + 11));
    file(sun / "HI-v12" / (std::string("SUN") + letters[k] + "2.jpg"), uint8_t(k + 21));
    file(sun / "HI-v12" / (std::string("SUN") + letters[k] + "1.jpg"), uint8_t(k + 31));
    file(sun / "HI-v12-ILOW" / (std::string("SUN") + letters[k] + "2.jpg"), uint8_t(k + 61));
    file(sun / "HI-v12-ILOW" / (std::string("SUN") + letters[k] + "1.jpg"), uint8_t(k + 71));
    file(sun / "HI-v12-IHI" / (std::string("SUN") + letters[k] + "1.jpg"), uint8_t(k + 41));
  }
  const std::filesystem::path hole = std::filesystem::path(folder) / "media" / "BlackHole";
  file(hole / "BlackHole5.jpg", 51);
  const char* exhausts[7] = {"exhaust-g", "BlackHoleex", "exhaust-a", "exhaust-f", "exhaust-b", "exhaust-k",
                             "exhaust-m"};
  for (int k = 0; k < 7; ++k) file(hole / (std::string(exhausts[k]) + "-v12-2.jpg"), uint8_t(k + 52));
}

}  // namespace testing_support
