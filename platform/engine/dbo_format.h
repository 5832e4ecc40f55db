// The project's own binary model format, written by the media builder under ".dbo" names
// and read by LoadObject. Little-endian throughout:
//
//   header   8 bytes magic "ORVXDBO1", uint32 version (1), uint32 limb count, uint32 frame count
//   limb     string name, int32 parent (-1 for the root, else an earlier limb),
//            16 float32 local matrix (row-major, row vectors: the limb relative to its parent),
//            uint32 vertex format (Direct3D FVF bits: 0x002 position, 0x010 normal,
//            0x040 diffuse, texture-coordinate count in bits 8-11, at most 2),
//            uint32 vertex count V, then the streams the format names, each whole:
//            positions 3V float32, normals 3V float32, diffuse V uint32 (0xAARRGGBB),
//            texture coordinates 2V float32 per set;
//            uint32 index count I (a multiple of 3; 0 = every three vertices a triangle),
//            I uint32 indices (< V);
//            uint32 stage count S (at most 8), S strings: texture file per stage ("" = none),
//            relative to the model's folder
//   frames   frame count x limb count x 16 float32: the local matrix of each limb per key frame
//   string   uint32 length (at most 4096), then that many bytes (Windows-1252)
//
// A limb with no vertices has no mesh (a pure transform node). The reader checks every
// count against the bytes left, so a damaged or truncated file is refused, never half read.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::dbo {

inline constexpr char kMagic[8] = {'O', 'R', 'V', 'X', 'D', 'B', 'O', '1'};
inline constexpr uint32_t kVersion = 1;
inline constexpr uint32_t kMaxLimbs = 4096;
inline constexpr uint32_t kMaxStages = 8;
inline constexpr uint32_t kMaxString = 4096;

using Matrix = std::array<float, 16>;
inline constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Limb {
  std::string name;
  int32_t parent = -1;
  Matrix local = kIdentity;
  uint32_t fvf = 0x112;
  std::vector<float> positions;   // 3 per vertex
  std::vector<float> normals;     // 3 per vertex (format bit 0x010)
  std::vector<uint32_t> colours;  // 1 per vertex (format bit 0x040)
  std::vector<float> uv0, uv1;    // 2 per vertex per texture-coordinate set
  std::vector<uint32_t> indices;
  std::vector<std::string> textures;  // per stage
  size_t VertexCount() const { return positions.size() / 3; }
};

struct Model {
  std::vector<Limb> limbs;
  std::vector<std::vector<Matrix>> frames;  // frames[f][limb]
};

// True when the bytes start with the format's magic.
bool IsDbo(const uint8_t* bytes, size_t size);
// False, with the reason, for anything malformed.
bool Read(const uint8_t* bytes, size_t size, Model& model, std::string& reason);
// Writes a model; false (and nothing written) when it is inconsistent (stream sizes that do
// not match the format, indices out of range, bad parents, too many stages or limbs).
bool Write(const Model& model, std::vector<uint8_t>& bytes, std::string& reason);

}  // namespace plat::dbo
