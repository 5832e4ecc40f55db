// Internal: GL objects derived from the scene model. Records of the model (images, meshes)
// carry one of these handles as a cache; the renderer fills it at Sync and never reads GL
// state back into the model. A handle made under an older context is stale and is rebuilt.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat::gpu {

// Bumped each time a GL context is made, so handles of a destroyed context are ignored.
uint64_t ContextGeneration();
void OnContextCreated();
void OnContextDestroyed();

struct TextureHandle {
  unsigned id = 0;
  uint64_t generation = 0;
  int width = 0, height = 0;
  bool mipmapped = false;
  bool Live() const { return id != 0 && generation == ContextGeneration(); }
};

struct MeshHandle {
  unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
  uint64_t generation = 0;
  uint64_t uploadedVersion = 0;  // Mesh::version at the last full upload
  uint64_t uploadedPositionsVersion = 0;
  size_t vertexCapacity = 0, indexCapacity = 0;
  bool Live() const { return vao != 0 && generation == ContextGeneration(); }
};

// Render target of a camera: a framebuffer with a colour texture and a float depth buffer.
struct TargetHandle {
  unsigned framebuffer = 0, depth = 0;
  uint64_t generation = 0;
  int width = 0, height = 0;
  bool Live() const { return framebuffer != 0 && generation == ContextGeneration(); }
};

// Destructors of model records queue their GL names here; the renderer frees them at the
// next Sync on the main thread (a record may die where no context is current).
void Release(TextureHandle& handle);
void Release(MeshHandle& handle);
void Release(TargetHandle& handle);
void ReleaseProgram(unsigned program, uint64_t generation);
void FreeReleased();

}  // namespace plat::gpu
