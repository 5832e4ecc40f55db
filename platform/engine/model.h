// The shared part of an object: its limbs (sub-meshes in a tree) and key frames. An object
// and all its instances point at one Model; vertex edits through any of them reach all.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/images.h"
#include "platform/engine/mesh.h"
#include "platform/engine/vecmat.h"

namespace plat {

inline constexpr int kTextureStages = 8;

struct Limb {
  std::string name;
  int parent = -1;  // an earlier limb, or -1 for a root
  Mat4 local;       // relative to the parent (row vectors); its translation is the offset
  std::shared_ptr<Mesh> mesh;  // null for a pure transform node
  // Textures the model file named, per stage (objects copy them into their stages).
  std::array<std::shared_ptr<ImageData>, kTextureStages> textures;
};

struct Model {
  std::vector<Limb> limbs;               // limb 0 is the root
  std::vector<std::vector<Mat4>> frames;  // frames[f][limb]: local matrices per key frame
};

}  // namespace plat
