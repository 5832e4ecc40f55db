// Objects: models from bytes. The project's .dbo format is recognised by its magic; every
// other model (.x, .3ds, .obj) goes through assimp from memory, with the format hint taken
// from the content rather than the name.
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include "platform/engine/dbo_format.h"
#include "platform/engine/error.h"
#include "platform/engine/objects_internal.h"
#include "platform/os/files.h"

namespace {

// Larger models are refused before assimp sees them (the ship model comes from a user path).
constexpr size_t kMaxModelBytes = size_t(256) << 20;
// Each frame stores one matrix per limb, so this bounds the memory a long animation can take.
constexpr size_t kMaxFrames = 10000;

// Keeps the trailing separator so a file name can be appended directly: "data/ship.x" gives
// "data/", and a bare "ship.x" gives an empty folder.
std::string FolderOf(const std::string& name) {
  size_t cut = name.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

std::string BaseName(const std::string& name) {
  size_t cut = name.find_last_of("\\/");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

// Texture files named by a model, looked up beside the model; each file is decoded once per load.
class TextureFiles {
 public:
  // The folder is used as a plain prefix, so it must be empty or end in a separator, as FolderOf
  // returns it.
  explicit TextureFiles(std::string folder) : folder_(std::move(folder)) {}
  // Failures are cached as null as well, so a missing file is searched for and logged once per
  // load even when many limbs name it.
  std::shared_ptr<plat::ImageData> Get(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    std::shared_ptr<plat::ImageData> image;
    // The name is tried as written and then without its directories: with folder "data/", the name
    // "art/hull.png" is looked for as "data/art/hull.png" and then as "data/hull.png".
    for (const std::string& path : {folder_ + name, folder_ + BaseName(name)}) {
      std::string bytes;
      if (!plat::ReadWholeFile(path, bytes)) continue;
      auto data = std::make_shared<plat::ImageData>();
      std::string reason;
      if (plat::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0, *data, reason)) {
        data->MarkAllDirty();
        image = data;
        break;
      }
    }
    if (!image) plat::Log("model texture not found or not decodable: " + name);
    cache_[name] = image;
    return image;
  }
  // Enters an image that has no file of its own, so that a later Get with the same key finds it
  // without going to disk.
  void Put(const std::string& key, std::shared_ptr<plat::ImageData> image) { cache_[key] = std::move(image); }
  // True for a key stored with a null image too, which stops a failed embedded texture from being
  // decoded again.
  bool Has(const std::string& key) const { return cache_.count(key) != 0; }

 private:
  std::string folder_;
  std::map<std::string, std::shared_ptr<plat::ImageData>> cache_;
};

plat::Mat4 FromDbo(const plat::dbo::Matrix& a) {
  plat::Mat4 m;
  // Values run row by row without a transpose: number 13 lands in row 3, column 1.
  for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = a[size_t(i)];
  return m;
}

// Limbs keep their order, since parent numbers and the matrices of each frame refer to limbs by
// position.
std::shared_ptr<plat::Model> FromDboModel(const plat::dbo::Model& in, TextureFiles& textures) {
  auto model = std::make_shared<plat::Model>();
  for (const plat::dbo::Limb& l : in.limbs) {
    plat::Limb out;
    out.name = l.name;
    out.parent = l.parent;
    out.local = FromDbo(l.local);
    size_t v = l.VertexCount();
    // A limb without vertices keeps a null mesh and serves only as a joint.
    if (v > 0) {
      auto mesh = std::make_shared<plat::Mesh>();
      // The format must be set before the loop, which writes vertices by index into arrays that
      // already have their size.
      mesh->SetFormat(l.fvf, v);
      for (size_t i = 0; i < v; ++i) {
        // The source arrays are flat: vertex 2 takes its position from elements 6 to 8 and its
        // texture coordinates from elements 4 and 5.
        mesh->positions[i] = {l.positions[3 * i], l.positions[3 * i + 1], l.positions[3 * i + 2]};
        if (!l.normals.empty()) mesh->normals[i] = {l.normals[3 * i], l.normals[3 * i + 1], l.normals[3 * i + 2]};
        if (!l.colours.empty()) mesh->colours[i] = l.colours[i];
        if (!l.uv0.empty()) mesh->uv0[i] = {l.uv0[2 * i], l.uv0[2 * i + 1]};
        if (!l.uv1.empty()) mesh->uv1[i] = {l.uv1[2 * i], l.uv1[2 * i + 1]};
      }
      mesh->indices = l.indices;
      // Called once all vertex data and indices are in place.
      mesh->Changed();
      out.mesh = std::move(mesh);
    }
    // Textures beyond the engine's stages are dropped, and an empty name leaves its stage null.
    for (size_t s = 0; s < l.textures.size() && s < size_t(plat::kTextureStages); ++s)
      out.textures[s] = textures.Get(l.textures[s]);
    model->limbs.push_back(std::move(out));
  }
  for (const auto& frame : in.frames) {
    std::vector<plat::Mat4> f;
    for (const auto& m : frame) f.push_back(FromDbo(m));
    model->frames.push_back(std::move(f));
  }
  return model;
}

// assimp's matrices are for column vectors; ours are for row vectors.
plat::Mat4 FromAssimp(const aiMatrix4x4& a) {
  plat::Mat4 m;
  // The sixteen floats lie row by row from a1 on. The translation, at elements 3, 7 and 11, ends
  // up in row 3, columns 0 to 2.
  const float* p = &a.a1;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m.m[j][i] = p[i * 4 + j];
  return m;
}

// Lengths are tested before the bytes are read. Wavefront text has no signature, so it is what
// remains when the other two do not match.
const char* HintFromContent(const uint8_t* b, size_t n) {
  if (n >= 4 && std::memcmp(b, "xof ", 4) == 0) return "x";
  if (n >= 2 && b[0] == 0x4D && b[1] == 0x4D) return "3ds";
  return "obj";
}

std::shared_ptr<plat::ImageData> EmbeddedTexture(const aiScene& scene, const aiString& path) {
  const aiTexture* t = scene.GetEmbeddedTexture(path.C_Str());
  if (!t) return nullptr;
  auto data = std::make_shared<plat::ImageData>();
  std::string reason;
  // In assimp a height of 0 marks a compressed image file, and the width is then its size in
  // bytes.
  if (t->mHeight == 0) {
    if (!plat::DecodeImage(reinterpret_cast<const uint8_t*>(t->pcData), t->mWidth, 0, *data, reason)) return nullptr;
  } else {
    data->width = int(t->mWidth);
    data->height = int(t->mHeight);
    // Widening before the multiplication keeps large dimensions from overflowing 32 bits.
    data->pixels.resize(size_t(t->mWidth) * t->mHeight);
    for (size_t i = 0; i < data->pixels.size(); ++i) {
      const aiTexel& x = t->pcData[i];
      // Packs alpha into the top byte: a 255, r 16, g 32, b 48 becomes 0xFF102030.
      data->pixels[i] = uint32_t(x.a) << 24 | uint32_t(x.r) << 16 | uint32_t(x.g) << 8 | x.b;
    }
  }
  data->MarkAllDirty();
  return data;
}

// Joins several assimp meshes into one. Pass uv1 only when this mesh has a second coordinate set,
// because it is read without a test.
void AppendMesh(const aiMesh& in, plat::Mesh& out, bool uv1) {
  // Indices of the added mesh start at 0, so they are shifted by the vertices already present:
  // after 100 vertices, index 5 becomes 105.
  uint32_t base = uint32_t(out.positions.size());
  for (unsigned v = 0; v < in.mNumVertices; ++v) {
    const aiVector3D& p = in.mVertices[v];
    out.positions.push_back({p.x, p.y, p.z});
    // Missing normals and coordinates get defaults, so each array stays as long as the positions.
    aiVector3D n = in.HasNormals() ? in.mNormals[v] : aiVector3D(0, 1, 0);
    out.normals.push_back({n.x, n.y, n.z});
    aiVector3D t = in.HasTextureCoords(0) ? in.mTextureCoords[0][v] : aiVector3D();
    out.uv0.push_back({t.x, t.y});
    if (uv1) out.uv1.push_back({in.mTextureCoords[1][v].x, in.mTextureCoords[1][v].y});
  }
  for (unsigned f = 0; f < in.mNumFaces; ++f) {
    const aiFace& face = in.mFaces[f];
    // The index list holds plain triples, so a face of another size would shift every triangle
    // after it.
    if (face.mNumIndices != 3) continue;
    for (int k = 0; k < 3; ++k) out.indices.push_back(base + face.mIndices[k]);
  }
}

std::shared_ptr<plat::Model> FromAssimpScene(const aiScene& scene, TextureFiles& textures) {
  auto model = std::make_shared<plat::Model>();
  std::map<std::string, int> limbOfNode;
  std::vector<const aiNode*> nodes;
  // Depth-first: the root is limb 0.
  std::function<void(const aiNode*, int)> visit = [&](const aiNode* node, int parent) {
    // The limb is pushed before its children are visited, so a parent's number is lower than its
    // child's. LimbMatrix follows a parent only under that condition.
    int index = int(model->limbs.size());
    plat::Limb limb;
    limb.name = node->mName.C_Str();
    limb.parent = parent;
    limb.local = FromAssimp(node->mTransformation);
    if (node->mNumMeshes > 0) {
      auto mesh = std::make_shared<plat::Mesh>();
      // A second texture-coordinate set is kept only when every mesh of the node has one.
      bool secondSet = true;
      for (unsigned k = 0; k < node->mNumMeshes; ++k) secondSet &= scene.mMeshes[node->mMeshes[k]]->HasTextureCoords(1);
      mesh->fvf = secondSet ? 0x212 : plat::kFvfStandard;
      for (unsigned k = 0; k < node->mNumMeshes; ++k) {
        const aiMesh* m = scene.mMeshes[node->mMeshes[k]];
        if (!(m->mPrimitiveTypes & aiPrimitiveType_TRIANGLE)) continue;
        AppendMesh(*m, *mesh, secondSet);
        // The first mesh's material gives the limb its textures.
        if (k == 0 && m->mMaterialIndex < scene.mNumMaterials) {
          const aiMaterial* mat = scene.mMaterials[m->mMaterialIndex];
          aiTextureType types[2] = {aiTextureType_DIFFUSE, aiTextureType_NORMALS};
          // The diffuse texture goes to stage 0 and the normal map to stage 1.
          for (int s = 0; s < 2; ++s) {
            aiString path;
            if (mat->GetTexture(types[s], 0, &path) != AI_SUCCESS) continue;
            std::string key = path.C_Str();
            // A leading star, as in "*0", is assimp's reference to a texture inside the model. It
            // is put in the cache first, so that the Get below returns it like a file.
            if (!key.empty() && key[0] == '*') {
              if (!textures.Has(key)) textures.Put(key, EmbeddedTexture(scene, path));
            }
            limb.textures[size_t(s)] = textures.Get(key);
          }
        }
      }
      // If no triangles were gathered, the limb keeps a null mesh.
      if (!mesh->positions.empty()) {
        mesh->Changed();
        limb.mesh = std::move(mesh);
      }
    }
    // Animation channels find their limb by node name; for a repeated name the last node visited
    // counts.
    limbOfNode[limb.name] = index;
    nodes.push_back(node);
    model->limbs.push_back(std::move(limb));
    for (unsigned c = 0; c < node->mNumChildren; ++c) visit(node->mChildren[c], index);
  };
  visit(scene.mRootNode, -1);

  // Key frames: the first animation sampled at every whole tick.
  if (scene.mNumAnimations > 0) {
    const aiAnimation& a = *scene.mAnimations[0];
    // Both ends are included: a duration of 30 ticks gives 31 frames, and a duration of zero or
    // less gives one.
    size_t frames = std::min(kMaxFrames, size_t(std::max(0.0, a.mDuration)) + 1);
    std::vector<const aiNodeAnim*> channelOf(model->limbs.size(), nullptr);
    for (unsigned c = 0; c < a.mNumChannels; ++c) {
      auto it = limbOfNode.find(a.mChannels[c]->mNodeName.C_Str());
      if (it != limbOfNode.end()) channelOf[size_t(it->second)] = a.mChannels[c];
    }
    for (size_t f = 0; f < frames; ++f) {
      std::vector<plat::Mat4> pose(model->limbs.size());
      for (size_t l = 0; l < pose.size(); ++l) {
        const aiNodeAnim* ch = channelOf[l];
        // Limbs without a channel repeat their rest matrix, because a frame needs a matrix for
        // every limb to be used.
        if (!ch) {
          pose[l] = model->limbs[l].local;
          continue;
        }
        double t = double(f);
        // Times before the first key or after the last take that key's value, and a track without
        // keys takes the rest pose. With keys at ticks 0 and 10, tick 4 blends with weight 0.4.
        auto pick = [t](auto* keys, unsigned count, auto fallback, auto lerp) {
          if (count == 0) return fallback;
          if (t <= keys[0].mTime) return keys[0].mValue;
          for (unsigned k = 0; k + 1 < count; ++k)
            if (t < keys[k + 1].mTime) {
              float w = float((t - keys[k].mTime) / (keys[k + 1].mTime - keys[k].mTime));
              return lerp(keys[k].mValue, keys[k + 1].mValue, w);
            }
          return keys[count - 1].mValue;
        };
        aiVector3D scale0, pos0;
        aiQuaternion rot0;
        aiMatrix4x4 base = nodes[l]->mTransformation;
        // The node's rest transform is split up so that a channel lacking, say, scaling keys still
        // gets the node's own scale.
        base.Decompose(scale0, rot0, pos0);
        auto vlerp = [](const aiVector3D& a, const aiVector3D& b, float w) { return a + (b - a) * w; };
        auto qlerp = [](const aiQuaternion& a, const aiQuaternion& b, float w) {
          aiQuaternion r;
          // Quaternions are interpolated on the sphere; blending their components like vectors
          // would not keep unit length.
          aiQuaternion::Interpolate(r, a, b, w);
          return r;
        };
        aiVector3D p = pick(ch->mPositionKeys, ch->mNumPositionKeys, pos0, vlerp);
        aiQuaternion q = pick(ch->mRotationKeys, ch->mNumRotationKeys, rot0, qlerp);
        aiVector3D s = pick(ch->mScalingKeys, ch->mNumScalingKeys, scale0, vlerp);
        pose[l] = FromAssimp(aiMatrix4x4(s, q, p));
      }
      model->frames.push_back(std::move(pose));
    }
  }
  return model;
}

}  // namespace

namespace plat::objects {

// Returns null with a reason on failure. The name hint only supplies the folder for textures and
// has no say in the format.
std::shared_ptr<Model> ImportModel(const uint8_t* bytes, size_t size, const std::string& nameHint,
                                   std::string& reason) {
  if (!bytes || size == 0) {
    reason = "no bytes";
    return nullptr;
  }
  if (size > kMaxModelBytes) {
    reason = "model file too large";
    return nullptr;
  }
  TextureFiles textures(FolderOf(nameHint));
  // The project's own format is tested first, because the hint function below would take it for
  // Wavefront text.
  if (dbo::IsDbo(bytes, size)) {
    dbo::Model in;
    if (!dbo::Read(bytes, size, in, reason)) return nullptr;
    if (in.limbs.empty()) {
      reason = "model without limbs";
      return nullptr;
    }
    return FromDboModel(in, textures);
  }
  try {
    Assimp::Importer importer;
    // Together with sorting by primitive type, this drops points and lines, which leaves meshes
    // made of triangles.
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    unsigned flags = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals |
                     aiProcess_SortByPType | aiProcess_ValidateDataStructure;
    const aiScene* scene = importer.ReadFileFromMemory(bytes, size, flags, HintFromContent(bytes, size));
    // Normals are made in assimp's own right-handed frame first, then everything turns
    // left-handed (z mirrored, winding flipped, texture origin at the top left).
    if (scene) scene = importer.ApplyPostProcessing(aiProcess_ConvertToLeftHanded);
    // Assimp can return a scene that it marks as incomplete, so a non-null pointer alone is not
    // enough.
    if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
      reason = importer.GetErrorString();
      if (reason.empty()) reason = "not a model";
      return nullptr;
    }
    // The importer owns the scene and frees it on leaving this block, so the conversion copies
    // everything it keeps.
    return FromAssimpScene(*scene, textures);
  } catch (const std::exception& e) {
    // Exceptions end here as a reason text, so a failed import looks the same to the caller
    // whatever its cause.
    reason = e.what();
    return nullptr;
  }
}

}  // namespace plat::objects
