#include "platform/engine/gpu.h"

#include <epoxy/gl.h>

#include <vector>

namespace {

uint64_t g_generation = 1;
bool g_live = false;
std::vector<unsigned> g_textures, g_buffers, g_arrays, g_framebuffers, g_renderbuffers, g_programs;

}  // namespace

namespace plat::gpu {

uint64_t ContextGeneration() { return g_live ? g_generation : 0; }

void OnContextCreated() {
  ++g_generation;
  g_live = true;
  g_textures.clear();
  g_buffers.clear();
  g_arrays.clear();
  g_framebuffers.clear();
  g_renderbuffers.clear();
  g_programs.clear();
}

void OnContextDestroyed() {
  g_live = false;
  g_programs.clear();
  g_textures.clear();
  g_buffers.clear();
  g_arrays.clear();
  g_framebuffers.clear();
  g_renderbuffers.clear();
}

void Release(TextureHandle& h) {
  if (h.Live()) g_textures.push_back(h.id);
  h = {};
}

void Release(MeshHandle& h) {
  if (h.Live()) {
    g_arrays.push_back(h.vao);
    if (h.vertexBuffer) g_buffers.push_back(h.vertexBuffer);
    if (h.indexBuffer) g_buffers.push_back(h.indexBuffer);
  }
  h = {};
}

void Release(TargetHandle& h) {
  if (h.Live()) {
    g_framebuffers.push_back(h.framebuffer);
    if (h.depth) g_renderbuffers.push_back(h.depth);
  }
  h = {};
}

void ReleaseProgram(unsigned program, uint64_t generation) {
  if (program && generation == ContextGeneration()) g_programs.push_back(program);
}

void FreeReleased() {
  if (!g_live) return;
  for (unsigned p : g_programs) glDeleteProgram(p);
  g_programs.clear();
  if (!g_textures.empty()) glDeleteTextures(GLsizei(g_textures.size()), g_textures.data());
  if (!g_buffers.empty()) glDeleteBuffers(GLsizei(g_buffers.size()), g_buffers.data());
  if (!g_arrays.empty()) glDeleteVertexArrays(GLsizei(g_arrays.size()), g_arrays.data());
  if (!g_framebuffers.empty()) glDeleteFramebuffers(GLsizei(g_framebuffers.size()), g_framebuffers.data());
  if (!g_renderbuffers.empty()) glDeleteRenderbuffers(GLsizei(g_renderbuffers.size()), g_renderbuffers.data());
  g_textures.clear();
  g_buffers.clear();
  g_arrays.clear();
  g_framebuffers.clear();
  g_renderbuffers.clear();
}

}  // namespace plat::gpu
