/*
 * Queues the names of GL objects whose owners are done with them and deletes them later, so giving
 * up a handle makes no GL call. A release keeps the names only if the handle belongs to the live
 * context, and FreeReleased, which needs that context current, passes them to GL. Creating or
 * destroying a context drops whatever is still queued.
 */
#include "platform/engine/gpu.h"

#include <epoxy/gl.h>

#include <vector>

namespace {

uint64_t g_generation = 1;
bool g_live = false;

// The release lists are never destroyed: images held by other static objects can still give
// their textures back while the process exits (an exit from the X error handler skips the
// context's teardown), after this file's own statics would have gone.
struct ReleaseLists {
  std::vector<unsigned> textures, buffers, arrays, framebuffers, renderbuffers, programs;
};
ReleaseLists& Lists() {
  static ReleaseLists* lists = new ReleaseLists;
  return *lists;
}

}  // namespace

namespace plat::gpu {

// Gives 0 while no context lives, which matches no handle stamped under one: the first context
// already gets 2.
uint64_t ContextGeneration() { return g_live ? g_generation : 0; }

void OnContextCreated() {
  ++g_generation;
  g_live = true;
  Lists().textures.clear();
  Lists().buffers.clear();
  Lists().arrays.clear();
  Lists().framebuffers.clear();
  Lists().renderbuffers.clear();
  Lists().programs.clear();
}

void OnContextDestroyed() {
  g_live = false;
  // Dropped without GL deletes: a later context may give the same numbers to its own objects.
  Lists().programs.clear();
  Lists().textures.clear();
  Lists().buffers.clear();
  Lists().arrays.clear();
  Lists().framebuffers.clear();
  Lists().renderbuffers.clear();
}

void Release(TextureHandle& h) {
  if (h.Live()) Lists().textures.push_back(h.id);
  // Emptied even when stale, so releasing the same handle twice queues its name once.
  h = {};
}

void Release(MeshHandle& h) {
  if (h.Live()) {
    Lists().arrays.push_back(h.vao);
    if (h.vertexBuffer) Lists().buffers.push_back(h.vertexBuffer);
    if (h.indexBuffer) Lists().buffers.push_back(h.indexBuffer);
  }
  h = {};
}

void Release(TargetHandle& h) {
  if (h.Live()) {
    // The handle has no field for the colour texture, so that is not queued here.
    Lists().framebuffers.push_back(h.framebuffer);
    if (h.depth) Lists().renderbuffers.push_back(h.depth);
  }
  h = {};
}

void ReleaseProgram(unsigned program, uint64_t generation) {
  if (program && generation == ContextGeneration()) Lists().programs.push_back(program);
}

void FreeReleased() {
  if (!g_live) return;
  for (unsigned p : Lists().programs) glDeleteProgram(p);
  Lists().programs.clear();
  if (!Lists().textures.empty()) glDeleteTextures(GLsizei(Lists().textures.size()), Lists().textures.data());
  if (!Lists().buffers.empty()) glDeleteBuffers(GLsizei(Lists().buffers.size()), Lists().buffers.data());
  if (!Lists().arrays.empty()) glDeleteVertexArrays(GLsizei(Lists().arrays.size()), Lists().arrays.data());
  if (!Lists().framebuffers.empty()) glDeleteFramebuffers(GLsizei(Lists().framebuffers.size()), Lists().framebuffers.data());
  if (!Lists().renderbuffers.empty()) glDeleteRenderbuffers(GLsizei(Lists().renderbuffers.size()), Lists().renderbuffers.data());
  // Without this the next call would delete names GL may have handed out again.
  Lists().textures.clear();
  Lists().buffers.clear();
  Lists().arrays.clear();
  Lists().framebuffers.clear();
  Lists().renderbuffers.clear();
}

}  // namespace plat::gpu
