// Small stand-ins for the packs of the start-up body models and images, of the screen-colour
// quad and of the Solar System's objects: every pack with its members in the loaders' order, each model a small
// DirectX text tetrahedron and each picture a 1 x 1 PNG, so that a start-up on a synthetic
// sky reads every member it asks for. Header-only so that the benchmarks can use it too.
#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pack_bytes.h"

namespace testing_support {

// A tetrahedron of radius about 50 in the engine's text model format; `ringLimb` puts the
// mesh in limb 1 under an empty root frame, as ring models keep it.
inline std::string TinyModel(bool ringLimb = false) {
  std::string mesh =
      "Frame Body {\nFrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }\n"
      "Mesh {\n4;\n50.0;0.0;0.0;,\n-25.0;43.3;0.0;,\n-25.0;-43.3;0.0;,\n0.0;0.0;50.0;;\n"
      "4;\n3;0,1,2;,\n3;0,3,1;,\n3;1,3,2;,\n3;2,3,0;;\n"
      "MeshTextureCoords {\n4;\n0.0;0.0;,\n1.0;0.0;,\n0.0;1.0;,\n1.0;1.0;;\n}\n}\n}\n";
  if (ringLimb)
    mesh = "Frame Root {\nFrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, "
           "0.0,0.0,0.0,1.0;; }\n" + mesh + "}\n";
  return "xof 0303txt 0032\n" + mesh;
}

// A 1 x 1 grey PNG.
inline std::string TinyPicture() {
  static const unsigned char png[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
      0x0C, 0x49, 0x44, 0x41, 0x54, 0x08, 0xD7, 0x63, 0x68, 0x68, 0x68, 0x00, 0x00, 0x03, 0x04, 0x01, 0x81, 0x4B,
      0xB2, 0x0F, 0x5E, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  return std::string(reinterpret_cast<const char*>(png), sizeof png);
}

inline void WriteSolarSystemPacks(const std::string& folder) {
  std::filesystem::path d = std::filesystem::path(folder) / "dat0001";
  std::filesystem::create_directories(d);
  auto write = [&](const std::string& name, const std::vector<std::string>& members) {
    std::ofstream(d / name, std::ios::binary) << PackOf(members);
  };
  const std::string model = TinyModel(), picture = TinyPicture();
  for (const char* p : {"dat13010.orv", "dat13050.orv", "dat00931.orv", "dat00932.orv"}) write(p, {model});
  for (const char* p : {"dat13011.orv", "dat13012.orv", "dat13013.orv", "dat13014.orv"}) write(p, {TinyModel(true)});
  for (const char* p : {"dat00935.orv", "dat00936.orv"}) write(p, std::vector<std::string>(10, picture));
  for (const char* p : {"dat60116.orv", "dat60117.orv"}) write(p, std::vector<std::string>(9, picture));
  for (const char* p : {"dat0013.orv", "dat0014.orv"}) write(p, std::vector<std::string>(5, picture));
  for (const char* p : {"dat0011.orv", "dat0012.orv"}) write(p, {"", model, model});
  write("dat0016.orv", {"", model, picture, model, picture});
  std::vector<std::string> belt = {""};
  for (int g = 1; g <= 5; ++g) {
    if (g != 4) belt.push_back(picture);
    for (int n = 0; n < 24; ++n) belt.push_back(model);
  }
  write("dat0015.orv", belt);
  for (int k = 17; k <= 56; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "dat%04d.orv", k);
    write(name, {picture});
  }
  // The bodies' maps at the three sizes, the normal maps, the Earth's and Io's detail maps,
  // the illumination ramp and a stand-in for the two relief effects.
  auto map = [&](int pack) {
    char name[24];
    std::snprintf(name, sizeof name, "dat%d.orv", pack);
    write(name, {"", picture});
  };
  for (int base : {14000, 17000, 23000, 26000, 27000, 28000})
    for (int r = 121; r <= 131; ++r) map(base + r);
  for (int base : {15000, 18000, 24000, 29000, 30000, 31000})
    for (int m = 0; m <= 12; ++m) map(base + m);
  for (int base : {16000, 19000, 25000})
    for (int r = 122; r <= 124; ++r) map(base + r);
  for (int pack : {32123, 33123, 34123, 35123, 36123, 37123, 38123, 39123, 40123, 41123, 42123, 43123, 52003,
                   53003, 54003})
    map(pack);
  write("dat13022.orv", {picture});
  const std::string effect = "//@effect\n//@fragment\nvoid main() { fx_FragColour = vec4(1.0); }\n";
  write("dat13021.orv", {"", effect});
  write("dat60027.orv", {"", effect});
  // The screen-colour quad's effect and picture.
  write("dat60118.orv", {"", "//@effect\n//@param vec4 BackgroundColor 0 0 0 0\n//@param vec4 InvViewSize 0 0 0 0\n"
                             "//@fragment\nuniform vec4 BackgroundColor;\nvoid main() { fx_FragColour = BackgroundColor; }\n"});
  write("dat60119.orv", {"", picture});
  // The atmospheres: stand-ins for every effect, the moon shadow and the sky ramps.
  for (int pack : {60000, 60001, 60002, 60003, 60004, 60021, 60022, 60023, 60025, 60026, 60030, 60031, 60032,
                   60033, 60034, 60120, 60121, 60122, 60123})
    write("dat" + std::to_string(pack) + ".orv", {"", effect});
  write("dat13020.orv", {"", effect, effect, effect});
  write("dat60024.orv", {"", picture});
  for (int pack : {13024, 13025, 13026, 13027, 13028}) write("dat" + std::to_string(pack) + ".orv", {picture});
  for (int r = 122; r <= 128; ++r) write("dat" + std::to_string(13100 + r) + ".orv", {picture});
  // Titan's two-light effects and ground ramp; the ring shaders, pebbles and glow.
  for (int pack : {60051, 60052, 60053, 13035, 13036, 13037, 60054, 60055, 60056})
    write("dat" + std::to_string(pack) + ".orv", {"", effect});
  for (int pack : {13038, 13039, 13041, 13042}) write("dat" + std::to_string(pack) + ".orv", {"", picture});
  write("dat51008.orv", {picture});
}

}  // namespace testing_support
