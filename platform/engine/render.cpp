// The renderer at Sync: the cameras of the sync mask, image cameras first in ascending
// number, then the screen cameras into the back buffer and the frame's 2D overlay.
//
// Each camera: clear (the backdrop colour when on; depth, to 0, the far end of the reversed
// range, put off until a draw uses it), the sprites of its background step, the object
// pass, the particles. An image camera with nothing to draw whose texture already holds its
// backdrop is not drawn again; camera 0 may find the back buffer still holding its last
// background (render2d.h).
//
// Every image keeps its top row first (Direct3D texture coordinates work on it unchanged).
// Targets hold their pictures the same way up when the clip origin is at the upper left
// (gl_context.h): a camera that draws into an image then draws straight into the image's
// texture, and a camera with a camera effect into the effect's scene texture; the effect's
// passes then draw into their targets and the output image. Otherwise a camera renders into
// a framebuffer of its own and the picture is copied in turned over.
//
// Contents: targets; clears and the put-off depth; drawing a camera; camera effects; image
// and effect cameras; RenderCameras.
#include "platform/engine/render.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/effect_runs.h"
#include "platform/engine/effects.h"
#include "platform/engine/frame_account.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/gpu.h"
#include "platform/engine/images.h"
#include "platform/engine/particles.h"
#include "platform/engine/render2d.h"
#include "platform/engine/render_objects.h"
#include "platform/engine/render_programs.h"
#include "platform/engine/sprites.h"
#include "platform/engine/textures.h"
#include "platform/engine/timing.h"

namespace plat::render {

namespace {

// ---- Targets ----

// A framebuffer with a colour texture and, when asked, a float depth buffer.
struct Target {
  gpu::TargetHandle fbo;
  gpu::TextureHandle colour;
  bool depth = false;
  ~Target() {
    gpu::Release(fbo);
    gpu::Release(colour);
  }
  bool Ensure(int w, int h, bool withDepth) {
    if (w <= 0 || h <= 0) return false;
    if (fbo.Live() && colour.Live() && fbo.width == w && fbo.height == h && depth == withDepth) return true;
    gpu::Release(fbo);
    gpu::Release(colour);
    uint64_t g = gpu::ContextGeneration();
    glGenTextures(1, &colour.id);
    colour.generation = g;
    colour.width = w;
    colour.height = h;
    glBindTexture(GL_TEXTURE_2D, colour.id);
    glTexImage2D(GL_TEXTURE_2D, 0, gl::kColourFormat, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenFramebuffers(1, &fbo.framebuffer);
    fbo.generation = g;
    fbo.width = w;
    fbo.height = h;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.id, 0);
    if (withDepth) {
      glGenRenderbuffers(1, &fbo.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, fbo.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fbo.depth);
    }
    depth = withDepth;
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
};

// A framebuffer around an image's own texture (cameras, copies and effect outputs draw into
// it), with a float depth buffer of the image's size when a camera draws into it.
struct ImageTarget {
  gpu::TargetHandle fbo;
  unsigned texture = 0;
  int depthWidth = 0, depthHeight = 0;
  bool depthAttached = false;
  ~ImageTarget() { gpu::Release(fbo); }
  bool Bind(ImageData& image, bool withDepth) {
    unsigned id = ImageTexture(image);
    if (!fbo.Live()) {
      gpu::Release(fbo);
      glGenFramebuffers(1, &fbo.framebuffer);
      fbo.generation = gpu::ContextGeneration();
      texture = 0;
      depthWidth = depthHeight = 0;
      depthAttached = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo.framebuffer);
    if (texture != id) {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
      texture = id;
    }
    if (withDepth && (depthWidth != image.width || depthHeight != image.height)) {
      if (!fbo.depth) glGenRenderbuffers(1, &fbo.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, fbo.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, image.width, image.height);
      depthWidth = image.width;
      depthHeight = image.height;
    }
    if (withDepth != depthAttached) {
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, withDepth ? fbo.depth : 0);
      depthAttached = withDepth;
    }
    fbo.width = image.width;
    fbo.height = image.height;
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
};

// A picture of nothing but the backdrop: drawn again only when the backdrop, the view or the
// texture it went into changes.
struct EmptyPicture {
  bool valid = false;
  uint32_t colour = 0;
  Viewport view;
  unsigned texture = 0;
  bool Same(const EmptyPicture& o) const {
    return valid && o.valid && colour == o.colour && texture == o.texture && view.x == o.view.x &&
           view.y == o.view.y && view.width == o.view.width && view.height == o.view.height;
  }
};

struct CameraTargets {
  Target render;  // the camera's own picture, GL's way up (no clip control, or a resized image)
  Target scene;   // camera effects: the picture top row first (fx_Scene)
  std::unordered_map<std::string, Target> effectTargets;
  ImageTarget output;  // the image the camera or its effect writes
  EmptyPicture empty;  // what the camera's texture holds when it drew nothing last
};

std::unordered_map<int, CameraTargets> g_targets;
// The camera that drew last into a texture (-1: an effect pass), so that a camera keeps an
// empty picture only while no other one has drawn over it.
std::unordered_map<unsigned, int> g_textureWriter;
unsigned g_emptyVao = 0;
uint64_t g_emptyVaoGeneration = 0;

// ---- Clears and the put-off depth ----

// A rectangle in GL window coordinates; whole = all of its target.
struct ClearRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool whole = false;
};

// Depth clears wait for the first draw of the target that tests or writes depth
// (NeedDepth), so a camera whose picture is all 2D never clears its depth. The screen
// cameras' clears run in their order, so the frame's lines meet the depth they always met.
std::vector<ClearRect> g_pendingDepth;

// Where the back buffer's depth may hold anything but the far value, in GL window
// coordinates: what depth writes reached since its last whole clear. Unknown (anywhere) until
// a whole clear; drawing into the back buffer notes the reach, into other targets not.
struct DepthReach {
  bool anywhere = true;
  bool any = true;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
DepthReach g_depthReach;
bool g_intoBackBuffer = false;
int g_viewX = 0, g_viewY = 0, g_viewHeight = 0;  // the camera's view in GL window coordinates

void Scissor(const ClearRect& r) {
  // A scissored clear costs llvmpipe a drawn quad; a whole target is cleared in place.
  if (r.whole) {
    glDisable(GL_SCISSOR_TEST);
  } else {
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.w, r.h);
  }
}

// The camera's clear: its backdrop colour now when it is on, its depth when first needed.
void Clear(const CameraState& camera, int targetWidth, int targetHeight, int x, int y, int w, int h) {
  ClearRect r{x, y, w, h, x <= 0 && y <= 0 && x + w >= targetWidth && y + h >= targetHeight};
  g_pendingDepth.push_back(r);
  if (!camera.backdropOn) return;
  account::Scope scope(account::Pass::Clear);
  account::Count(account::Pass::Clear, int64_t(w) * h);
  gl::NoteWrite();
  Scissor(r);
  uint32_t c = camera.backdropColour;
  glClearColor(float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float(c & 0xFF) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

// ---- Camera 0's sky layer ----

// A layer whose picture moves by less than this many pixels is the picture it had.
constexpr double kLayerStill = 1.0 / 64;

// The sky layer (eng::KeepObjectInBackground) drawn alone into a picture of its own while it
// stands still, which the background step adds to the covering sprite.
struct SkyLayer {
  LayerPicture last, drawn;  // as the camera saw it last frame; as its picture holds it
  bool haveLast = false, haveDrawn = false;
  render2d::BackgroundLayer picture;
  Target target;
  uint64_t serials = 0;
};
SkyLayer g_sky;
int g_skyObject = -1;
bool g_keepSkyLayers = true;  // debug: off draws it in the object pass every frame

// Draws the layer alone over black and reads its picture back, top row first.
bool DrawSkyPicture(int n, const CameraState& camera, int w, int h, int object) {
  if (!g_sky.target.Ensure(w, h, true)) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, g_sky.target.fbo.framebuffer);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClearDepth(0.0);  // reversed Z: far is 0
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  {
    account::Scope scope(account::Pass::Objects);
    DrawObjectAlone(n, camera, w, h, object);
  }
  render2d::BackgroundLayer& p = g_sky.picture;
  p.width = w;
  p.height = h;
  p.pixels.resize(size_t(w) * size_t(h));
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, p.pixels.data());
  if (!gl::TopRowFirst())
    for (int y = 0; y < h / 2; ++y)
      std::swap_ranges(p.pixels.begin() + long(y) * w, p.pixels.begin() + long(y + 1) * w,
                       p.pixels.begin() + long(h - 1 - y) * w);
  p.columns = (w + 7) / 8;
  p.lit.assign(size_t(p.columns) * size_t((h + 7) / 8), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (p.pixels[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFFu) p.lit[size_t((y >> 3) * p.columns + (x >> 3))] = 1;
  p.serial = ++g_sky.serials;
  return true;
}

// The layer camera n's background step adds this frame: its picture while the layer stands
// still (drawn again once it has stood still for a frame at a new place), else none, and the
// object pass draws it.
const render2d::BackgroundLayer* PrepareSkyLayer(int n, const CameraState& camera, int bw, int bh) {
  const Viewport vp = CameraViewport(camera);
  LayerPicture now;
  if (!g_keepSkyLayers || !camera.spritesAtBackground || vp.x != 0 || vp.y != 0 || vp.width != bw ||
      vp.height != bh || !BackgroundLayerPicture(n, camera, bw, bh, now)) {
    g_sky.haveLast = g_sky.haveDrawn = false;
    return nullptr;
  }
  g_skyObject = now.number;
  if (g_sky.haveDrawn && SameLayerPicture(now, g_sky.drawn, kLayerStill)) return &g_sky.picture;
  g_sky.haveDrawn = false;
  const bool still = g_sky.haveLast && SameLayerPicture(now, g_sky.last, kLayerStill);
  g_sky.last = now;
  g_sky.haveLast = true;
  if (!still || !DrawSkyPicture(n, camera, bw, bh, now.number)) return nullptr;
  g_sky.drawn = std::move(now);
  g_sky.haveDrawn = true;
  return &g_sky.picture;
}

// ---- Drawing a camera ----

// Draws one camera into the bound framebuffer of that size, in its view rectangle given in
// GL window coordinates. picture: what the target holds for the background step (a cleared
// backdrop makes a kept picture fresh). Returns the write count after the background step.
uint64_t DrawCamera(int n, const CameraState& camera, int targetWidth, int targetHeight, int x, int y, int w, int h,
                    render2d::Picture picture = render2d::Picture::Other, bool background = true) {
  const bool screenPicture = picture != render2d::Picture::Other;
  uint64_t before = gl::Writes();
  Clear(camera, targetWidth, targetHeight, x, y, w, h);
  // A backdrop cleared now is not the kept picture.
  if (picture == render2d::Picture::Kept && gl::Writes() != before) picture = render2d::Picture::Fresh;
  uint64_t afterBackground;
  if (background) {
    account::Scope scope(account::Pass::Background);
    render2d::BackgroundStep(camera, targetWidth, targetHeight, picture);
    afterBackground = gl::Writes();
  } else {
    afterBackground = gl::Writes();
  }
  // What is drawn over camera 0's background from here to the next frame's background step.
  if (screenPicture) gl::ResetWrittenTiles();
  glViewport(x, y, w, h);
  {
    account::Scope scope(account::Pass::Objects);
    g_viewX = x;
    g_viewY = y;
    g_viewHeight = h;
    // A sky layer the background step put into the picture is not drawn over it again.
    if (screenPicture && render2d::BackgroundLayerDrawn()) LeaveOutOfPass(g_skyObject);
    DrawObjects(n, camera, w, h);
    LeaveOutOfPass(-1);
  }
  account::Scope scope(account::Pass::Particles);
  render2d::ParticleStep(n, camera, targetWidth, targetHeight);
  return afterBackground;
}

// Copies a camera's picture into a top-row-first texture, turning it over unless the
// camera drew it top row first.
void CopyPicture(unsigned fromFbo, int fw, int fh, unsigned toFbo, int tw, int th) {
  account::Scope scope(account::Pass::ImageCopy);
  account::Count(account::Pass::ImageCopy, int64_t(tw) * th);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fromFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, toFbo);
  gl::NoteWrite();
  if (gl::TopRowFirst()) glBlitFramebuffer(0, 0, fw, fh, 0, 0, tw, th, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  else
    glBlitFramebuffer(0, 0, fw, fh, 0, th, tw, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, toFbo);
}

// ---- Camera effects ----

// Where the passes of a camera effect read the scene and lay a pass over it: by default the
// scene texture, and a pass over the scene into the output image, which starts as a copy of
// it. Folded: the scene is the back buffer itself (top row first, the view's size), which a
// pass over the scene then draws into, and the other passes leave its kept background alone.
struct EffectPlace {
  unsigned sceneTexture = 0;
  unsigned overFramebuffer = 0;
  bool folded = false;
};

// A folded over pass's colour and lit tiles as its targets held them at the end of the last
// frame (read after the present, when the frame's rendering is done). The tiles grow by one
// tile each way, so that a glow that moved by up to a tile since is still reached.
constexpr int kFeedbackGrow = 1;
struct OverFeedback {
  bool valid = false, wanted = false;
  unsigned colourFbo = 0, litFbo = 0;
  int litWidth = 0, litHeight = 0, vw = 0, vh = 0;
  float colour = 1.0f;
  std::vector<float> runs;
  std::vector<int> pixels;
  bool Same(const Target* c, const Target* lit, int w, int h) const {
    return colourFbo == (c ? c->fbo.framebuffer : 0u) && litFbo == (lit ? lit->fbo.framebuffer : 0u) &&
           (!lit || (litWidth == lit->fbo.width && litHeight == lit->fbo.height)) && vw == w && vh == h;
  }
  void Want(const Target* c, const Target* lit, int w, int h) {
    wanted = true;
    colourFbo = c ? c->fbo.framebuffer : 0u;
    litFbo = lit ? lit->fbo.framebuffer : 0u;
    litWidth = lit ? lit->fbo.width : 0;
    litHeight = lit ? lit->fbo.height : 0;
    vw = w;
    vh = h;
  }
};
OverFeedback g_overFeedback;

bool KeepsDestination(unsigned factor, float colour) { return factor == GL_ONE || (factor == GL_CONSTANT_COLOR && colour == 1.0f); }

// The pass over the scene into the bound framebuffer of vw x vh: its blend colour read back,
// and, into the back buffer, drawn only over the tiles its lit target reaches while the rest
// stays as it is (an output image is drawn whole).
void DrawOverScene(const EffectPassSpec& pass, const PassProgram& program, CameraTargets& t,
                   const EffectSource& source, int vw, int vh, bool folded) {
  GLint into = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &into);
  const Target* colourTarget = pass.colourTarget.empty() ? nullptr : &t.effectTargets[pass.colourTarget];
  const bool tileable = !pass.litTarget.empty() && source.targets.size() <= size_t(kRunsUnit - kFirstTargetUnit);
  const Target* litTarget = tileable ? &t.effectTargets[pass.litTarget] : nullptr;
  // In the frame the last frame's readings stand in for this frame's: reading the targets now
  // would wait for the scene's rasterisation in the middle of the frame.
  OverFeedback& fb = g_overFeedback;
  const bool fed = folded && fb.valid && fb.Same(colourTarget, litTarget, vw, vh);
  if (folded) fb.Want(colourTarget, litTarget, vw, vh);
  float colour = 1.0f;
  if (colourTarget) colour = fed ? fb.colour : ReadPassColour(colourTarget->fbo.framebuffer);
  const unsigned src = pass.blendSet && pass.blend ? pass.blendSource : GL_ONE;
  const unsigned dst = pass.blendSet && pass.blend ? pass.blendDest : GL_ZERO;
  const bool keeps = KeepsDestination(dst, colour);
  if (keeps && (src == GL_ZERO || (src == GL_CONSTANT_COLOR && colour == 0.0f))) return;  // changes nothing
  static std::vector<float> ownRuns;
  static std::vector<int> ownPixels;
  const std::vector<float>* runsIn = &ownRuns;
  const std::vector<int>* pixelsIn = &ownPixels;
  bool tiles = false;
  if (folded && keeps && litTarget) {
    if (fed) {
      runsIn = &fb.runs;
      pixelsIn = &fb.pixels;
    } else {
      LitTileRuns(litTarget->fbo.framebuffer, litTarget->fbo.width, litTarget->fbo.height, vw, vh, ownRuns, ownPixels,
                  kFeedbackGrow);
    }
    if (runsIn->empty()) return;
    tiles = true;
  }
  const std::vector<float>& runs = *runsIn;
  const std::vector<int>& pixels = *pixelsIn;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(into));
  glEnable(GL_BLEND);
  glBlendColor(colour, colour, colour, 1.0f);
  // The picture stays opaque.
  glBlendFuncSeparate(src, dst, GL_ONE, GL_ZERO);
  if (tiles) BindRuns(runs, kRunsUnit);
  if (program.builtin.runCount >= 0) glUniform1i(program.builtin.runCount, tiles ? int(runs.size() / 4) : 0);
  account::BeforeDraw();
  if (folded && tiles) {
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) gl::NoteWriteIn(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
  } else {
    gl::NoteWrite();
  }
  glDrawArrays(GL_TRIANGLES, 0, tiles ? GLsizei(runs.size() / 4 * 6) : 3);
  if (tiles) {
    glActiveTexture(GLenum(GL_TEXTURE0 + kRunsUnit));
    glBindTexture(GL_TEXTURE_BUFFER, 0);
  }
}

void RunCameraEffect(EffectState& effect, CameraTargets& t, ImageData& output, int w, int h,
                     const EffectPlace& place = {}) {
  EffectGpu* programs = EffectPrograms(effect);
  if (!programs) return;
  account::Scope scope(account::Pass::Effect);
  if (!g_emptyVao || g_emptyVaoGeneration != gpu::ContextGeneration()) {
    glGenVertexArrays(1, &g_emptyVao);
    g_emptyVaoGeneration = gpu::ContextGeneration();
  }
  for (const EffectTargetSpec& target : effect.source.targets)
    t.effectTargets[target.name].Ensure(std::max(1, int(w * target.scale)), std::max(1, int(h * target.scale)), false);
  const std::vector<EffectPassSpec>& passes = effect.source.techniques.front().passes;
  const unsigned sceneTexture = place.sceneTexture ? place.sceneTexture : t.scene.colour.id;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(g_emptyVao);
  float time = float(double(MonotonicMs()) / 1000.0);
  for (size_t p = 0; p < passes.size() && p < programs->passes.size(); ++p) {
    const EffectPassSpec& pass = passes[p];
    const PassProgram& program = programs->passes[p];
    bool last = p + 1 == passes.size();
    std::string into = pass.target.empty() ? (last ? "output" : "") : pass.target;
    const bool over = pass.overScene && (into == "output" || into.empty());
    int vw = 0, vh = 0;
    if (over && place.overFramebuffer) {
      glBindFramebuffer(GL_FRAMEBUFFER, place.overFramebuffer);
      vw = w;
      vh = h;
    } else if (into == "output" || into.empty()) {
      if (!t.output.Bind(output, false)) continue;
      g_textureWriter[t.output.texture] = -1;
      vw = output.width;
      vh = output.height;
      if (over) {
        // The output starts as the scene.
        account::Scope copy(account::Pass::ImageCopy);
        account::Count(account::Pass::ImageCopy, int64_t(vw) * vh);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.scene.fbo.framebuffer);
        glBlitFramebuffer(0, 0, t.scene.fbo.width, t.scene.fbo.height, 0, 0, vw, vh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, t.output.fbo.framebuffer);
      }
    } else {
      Target& target = t.effectTargets[into];
      g_textureWriter[target.colour.id] = -1;
      glBindFramebuffer(GL_FRAMEBUFFER, target.fbo.framebuffer);
      vw = target.fbo.width;
      vh = target.fbo.height;
    }
    glViewport(0, 0, vw, vh);
    if (pass.blendSet && pass.blend) {
      glEnable(GL_BLEND);
      glBlendFunc(pass.blendSource, pass.blendDest);
    } else {
      glDisable(GL_BLEND);
    }
    glUseProgram(program.program);
    if (program.builtin.viewSize >= 0) glUniform2f(program.builtin.viewSize, float(vw), float(vh));
    if (program.builtin.time >= 0) glUniform1f(program.builtin.time, time);
    UploadConstants(effect, program);
    glActiveTexture(GL_TEXTURE0 + kSceneUnit);
    glBindTexture(GL_TEXTURE_2D, over ? 0 : sceneTexture);
    glBindSampler(kSceneUnit, 0);
    if (!over) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    for (const auto& [name, unit] : program.targetSamplers) {
      glActiveTexture(GL_TEXTURE0 + unsigned(unit));
      glBindTexture(GL_TEXTURE_2D, t.effectTargets[name].colour.id);
      glBindSampler(unsigned(unit), 0);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (over) {
      DrawOverScene(pass, program, t, effect.source, vw, vh, place.folded);
      continue;
    }
    if (program.builtin.runCount >= 0) glUniform1i(program.builtin.runCount, 0);
    account::BeforeDraw();
    if (!place.folded) gl::NoteWrite();
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// ---- A camera rendered alone ----

struct AloneRender {
  int camera = -1;
  int image = 0;
  uint64_t serial = 0;
  bool drew = false;
  bool valid = false;
  // Left to camera 0: it draws the stamped objects into the back buffer, whose picture the
  // effect then takes (RunDeferredPicture), so the scene is drawn once.
  bool deferred = false;
};
AloneRender g_alone;
uint64_t g_aloneSerials = 0, g_stamping = 0;

// ---- Image and effect cameras ----

// Nothing of the scene is drawn by the camera: no object of its mask, no sprite at its
// background step, no particles (camera 0's alone).
bool CameraDrawsNothing(int n, const CameraState& camera) {
  uint32_t bit = n >= 0 && n < 32 ? 1u << n : 0;
  bool any = false;
  ForEachObject([&](int, const ObjectState& o) {
    if (o.shown && o.included && o.model && (!bit || (o.record.cameraMask & bit))) any = true;
  });
  if (any) return false;
  if (camera.spritesAtBackground)
    for (int s : SpriteNumbers())
      if (const SpriteState* sprite = Sprite(s); sprite && sprite->shown && !sprite->pasteOnly) return false;
  if (n == 0)
    for (auto& [number, e] : Emitters())
      if (e.shown && !e.particles.empty()) return false;
  return true;
}

// Draws the camera into the bound texture unless it draws nothing and the texture already
// holds that: its backdrop (or, with the backdrop off, what it held before).
void DrawCameraOnce(int n, const CameraState& camera, CameraTargets& t, unsigned texture, int targetWidth,
                    int targetHeight, int x, int y, int w, int h,
                    render2d::Picture picture = render2d::Picture::Other) {
  EmptyPicture now;
  auto writer = g_textureWriter.find(texture);
  bool ours = writer != g_textureWriter.end() && writer->second == n;
  if (CameraDrawsNothing(n, camera)) {
    now = {true, camera.backdropOn ? camera.backdropColour : 0, Viewport{x, y, w, h}, texture};
    // With its backdrop off an empty camera changes no pixel.
    if (!camera.backdropOn || (ours && now.Same(t.empty))) {
      t.empty = now;
      return;
    }
  }
  DrawCamera(n, camera, targetWidth, targetHeight, x, y, w, h, picture);
  g_textureWriter[texture] = n;
  t.empty = now;
}

void RenderIntoImage(int n, CameraState& camera) {
  g_pendingDepth.clear();
  CameraTargets& t = g_targets[n];
  EffectState* effect = camera.cameraEffect ? CameraEffect(camera.cameraEffect) : nullptr;
  std::shared_ptr<ImageData> output =
      ImageShared(effect ? camera.effectOutputImage : camera.targetImage);
  if (!output) return;
  output->renderTarget = true;
  Viewport vp = CameraViewport(camera);
  int w = effect ? vp.width : camera.targetWidth, h = effect ? vp.height : camera.targetHeight;
  if (gl::TopRowFirst()) {
    // Straight into the texture that is sampled: the effect's scene, or the image itself
    // while it still has the camera's size.
    if (effect) {
      if (!t.scene.Ensure(w, h, true)) return;
      // A lone camera seeing as camera 0 does takes camera 0's kept sky layer into its
      // background step, so that the layer is not drawn again each frame.
      const bool alone = g_stamping != 0;
      if (alone) render2d::SetBackgroundLayer(PrepareSkyLayer(n, camera, w, h));
      glBindFramebuffer(GL_FRAMEBUFFER, t.scene.fbo.framebuffer);
      DrawCameraOnce(n, camera, t, t.scene.colour.id, w, h, 0, 0, w, h,
                     alone ? render2d::Picture::Fresh : render2d::Picture::Other);
      if (alone) render2d::SetBackgroundLayer(nullptr);
      RunCameraEffect(*effect, t, *output, w, h);
      return;
    }
    if (output->width == w && output->height == h) {
      if (!t.output.Bind(*output, true)) return;
      DrawCameraOnce(n, camera, t, t.output.texture, w, h, vp.x, vp.y, vp.width, vp.height);
      return;
    }
  }
  t.empty = {};
  if (!t.render.Ensure(w, h, true)) return;
  glBindFramebuffer(GL_FRAMEBUFFER, t.render.fbo.framebuffer);
  if (effect) DrawCamera(n, camera, w, h, 0, 0, w, h);
  else
    DrawCamera(n, camera, w, h, vp.x, gl::GlRow(vp.y, vp.height, h), vp.width, vp.height);
  if (effect) {
    if (!t.scene.Ensure(w, h, false)) return;
    CopyPicture(t.render.fbo.framebuffer, w, h, t.scene.fbo.framebuffer, w, h);
    RunCameraEffect(*effect, t, *output, w, h);
  } else {
    if (!t.output.Bind(*output, false)) return;
    CopyPicture(t.render.fbo.framebuffer, w, h, t.output.fbo.framebuffer, output->width, output->height);
  }
}

// ---- RenderCameras ----

std::vector<int> g_cameraOrder;
// The last frame's picture began with camera 0's background step alone (the next frame's
// background step may keep it where nothing else drew since).
bool g_keptBackground = false;
bool g_keepUnderDraws = true;  // debug: off keeps it only where nothing drew since
bool g_deferAlone = true;      // debug: off renders every lone camera at once
bool g_fold = true;            // debug: off draws an over-screen quad as any other

}  // namespace

namespace {

bool SameMatrix(const Mat4& a, const Mat4& b) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (a.m[i][j] != b.m[i][j]) return false;
  return true;
}

// An effect camera that sees exactly as camera 0 does, over the whole back buffer, into an
// output image of that size: its scene is camera 0's picture up to the objects it draws.
bool SeesAsScreen(const CameraState& c) {
  const CameraState* c0 = Camera(0);
  if (!c0 || !c.cameraEffect || !CameraEffect(c.cameraEffect) || !g_deferAlone) return false;
  std::shared_ptr<ImageData> output = ImageShared(c.effectOutputImage);
  int bw = 0, bh = 0;
  gl::BackBufferSize(bw, bh);
  const Viewport v = CameraViewport(c), v0 = CameraViewport(*c0);
  auto whole = [&](const Viewport& p) { return p.x == 0 && p.y == 0 && p.width == bw && p.height == bh; };
  if (!output || output->width != bw || output->height != bh || !whole(v) || !whole(v0)) return false;
  if (c.spritesAtBackground != c0->spritesAtBackground) return false;
  return c.x == c0->x && c.y == c0->y && c.z == c0->z && SameMatrix(CameraViewMatrix(c), CameraViewMatrix(*c0)) &&
         SameMatrix(CameraProjectionMatrix(c), CameraProjectionMatrix(*c0));
}

}  // namespace

void RenderCameraAlone(int n) {
  CameraState* c = Camera(n);
  if (!gl::Available() || !c || CameraDrawsToScreen(*c)) return;
  gpu::FreeReleased();
  g_alone = {n, c->cameraEffect ? c->effectOutputImage : c->targetImage, ++g_aloneSerials, false, true};
  if (SeesAsScreen(*c)) {
    // Only what it would draw is noted now; camera 0 draws it at the next frame.
    g_alone.deferred = true;
    const uint32_t bit = 1u << n;
    ForEachObject([&](int, ObjectState& o) {
      if (o.shown && o.included && o.model && o.limbs.size() == o.model->limbs.size() && (o.record.cameraMask & bit)) {
        o.drawnAloneSerial = g_alone.serial;
        g_alone.drew = true;
      }
    });
    return;
  }
  BeginTextureFrame();
  g_stamping = g_alone.serial;
  RenderIntoImage(n, *c);
  g_stamping = 0;
  gl::BindBackBuffer();
}

uint64_t AloneSerial() { return g_stamping; }
void NoteDrawnAlone() { g_alone.drew = true; }

bool AlonePicture(int& image, uint64_t& serial, bool& drew, bool* deferred) {
  if (!g_alone.valid) return false;
  image = g_alone.image;
  serial = g_alone.serial;
  drew = g_alone.drew;
  if (deferred) *deferred = g_alone.deferred;
  return true;
}

int RunDeferredPicture(int w, int h) {
  if (!g_alone.valid || !g_alone.deferred || !g_intoBackBuffer) return 0;
  g_alone.deferred = false;  // once a frame
  CameraState* c = Camera(g_alone.camera);
  EffectState* effect = c && c->cameraEffect ? CameraEffect(c->cameraEffect) : nullptr;
  std::shared_ptr<ImageData> output = c ? ImageShared(c->effectOutputImage) : nullptr;
  if (!effect || !output) return 0;
  output->renderTarget = true;
  GLint draw = 0;  // the back buffer (making a target binds it)
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  CameraTargets& t = g_targets[g_alone.camera];
  if (!t.scene.Ensure(w, h, true)) {
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(draw));
    return 0;
  }
  // The quad would lay the opaque output over the whole view as it stands: a copy does that.
  int quad =
      c->overScreenQuad > 0 && g_fold && g_viewX == 0 && g_viewY == 0 && output->width == w && output->height == h
          ? c->overScreenQuad
          : 0;
  int bw = 0, bh = 0;
  gl::BackBufferSize(bw, bh);
  const std::vector<EffectPassSpec>& passes = effect->source.techniques.front().passes;
  if (quad && gl::TopRowFirst() && GLuint(draw) == gl::BackBufferFramebuffer() && bw == w && bh == h &&
      !passes.empty() && passes.back().overScene) {
    // The back buffer is the scene the passes read, and the last pass lays itself over it in
    // place; the output image keeps its last picture.
    RunCameraEffect(*effect, t, *output, w, h, EffectPlace{gl::BackBufferTexture(), GLuint(draw), true});
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(draw));
    glViewport(g_viewX, g_viewY, w, h);
    return quad;
  }
  {
    account::Scope scope(account::Pass::ImageCopy);
    account::Count(account::Pass::ImageCopy, int64_t(w) * h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(draw));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.scene.fbo.framebuffer);
    // The scene texture holds its picture top row first, as the back buffer does only with
    // the clip origin at the upper left.
    if (gl::TopRowFirst()) glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    else
      glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  g_textureWriter[t.scene.colour.id] = -1;
  t.empty = {};
  RunCameraEffect(*effect, t, *output, w, h);
  if (quad && t.output.fbo.Live() && t.output.texture == ImageTexture(*output)) {
    account::Scope scope(account::Pass::ImageCopy);
    account::Count(account::Pass::ImageCopy, int64_t(w) * h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.output.fbo.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
    gl::NoteWrite();
    if (gl::TopRowFirst()) glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    else
      glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  } else {
    quad = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(draw));
  glViewport(g_viewX, g_viewY, w, h);
  return quad;
}

bool CopyAloneDepth(int w, int h) {
  auto it = g_targets.find(g_alone.camera);
  if (it == g_targets.end()) return false;
  Target& from = gl::TopRowFirst() && it->second.scene.depth ? it->second.scene : it->second.render;
  if (!g_intoBackBuffer || g_viewX != 0 || g_viewY != 0 || !from.fbo.Live() || !from.depth || from.fbo.width != w ||
      from.fbo.height != h)
    return false;
  GLint draw = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo.framebuffer);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(draw));
  NoteDepthAnywhere();
  return true;
}

void NeedDepth() {
  if (g_pendingDepth.empty()) return;
  account::Scope scope(account::Pass::Clear);
  glDepthMask(GL_TRUE);
  glClearDepth(0.0);  // reversed Z: far is 0
  for (ClearRect r : g_pendingDepth) {
    const bool whole = r.whole;
    if (g_intoBackBuffer && whole && !g_depthReach.anywhere) {
      // Beyond the reach the depth is still far: only the reach needs clearing. The reach's
      // scissored clear costs llvmpipe a drawn quad, the whole target's is made in place: once
      // the reach is half the target (the Earth's and Saturn's views reach a little more) the
      // whole costs about 2 ms less CPU.
      if (!g_depthReach.any) continue;
      ClearRect reach{g_depthReach.x0, g_depthReach.y0, g_depthReach.x1 - g_depthReach.x0,
                      g_depthReach.y1 - g_depthReach.y0, false};
      if (2 * reach.w * int64_t(reach.h) < r.w * int64_t(r.h)) r = reach;
    }
    account::Count(account::Pass::Clear, int64_t(r.w) * r.h);
    Scissor(r);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (g_intoBackBuffer && whole) g_depthReach = {false, false};
  }
  glDisable(GL_SCISSOR_TEST);
  g_pendingDepth.clear();
}

void NoteDepthReach(double x0, double x1, double y0, double y1) {
  if (!g_intoBackBuffer || g_depthReach.anywhere) return;
  // Whole pixels a pixel wider on each side: the draw's depth lies within its pixels.
  int bw = 0, bh = 0;
  gl::BackBufferSize(bw, bh);
  const double top = gl::TopRowFirst() ? g_viewHeight - y1 : y0, bottom = gl::TopRowFirst() ? g_viewHeight - y0 : y1;
  const int gx0 = std::max(0, int(std::floor(g_viewX + x0)) - 1), gx1 = std::min(bw, int(std::ceil(g_viewX + x1)) + 1);
  const int gy0 = std::max(0, int(std::floor(g_viewY + top)) - 1), gy1 = std::min(bh, int(std::ceil(g_viewY + bottom)) + 1);
  if (gx0 >= gx1 || gy0 >= gy1) return;
  DepthReach& d = g_depthReach;
  if (!d.any) {
    d = {false, true, gx0, gy0, gx1, gy1};
    return;
  }
  d.x0 = std::min(d.x0, gx0);
  d.y0 = std::min(d.y0, gy0);
  d.x1 = std::max(d.x1, gx1);
  d.y1 = std::max(d.y1, gy1);
}

void NoteColourReach(double x0, double x1, double y0, double y1) {
  if (!g_intoBackBuffer) {
    gl::NoteWrite();
    return;
  }
  int bw = 0, bh = 0;
  gl::BackBufferSize(bw, bh);
  // Top-down rows: the view's top, then NDC y = +1 downwards.
  const int viewTop = gl::TopRowFirst() ? g_viewY : bh - g_viewY - g_viewHeight;
  gl::NoteWriteIn(int(std::floor(g_viewX + x0)) - 1, int(std::floor(viewTop + g_viewHeight - y1)) - 1,
                  int(std::ceil(g_viewX + x1)) + 1, int(std::ceil(viewTop + g_viewHeight - y0)) + 1);
}

void NoteDepthAnywhere() {
  if (g_intoBackBuffer) g_depthReach.anywhere = true;
}

bool RenderCameras(uint32_t syncMask) {
  g_cameraOrder.clear();
  ForEachCamera([&](int n, CameraState&) {
    if (n >= 0 && n < 32 && (syncMask >> n & 1u)) g_cameraOrder.push_back(n);
  });
  std::sort(g_cameraOrder.begin(), g_cameraOrder.end());
  bool screen = false;
  for (int n : g_cameraOrder)
    if (CameraDrawsToScreen(*Camera(n))) screen = true;
  if (!gl::Available()) return screen;
  gpu::FreeReleased();
  BeginTextureFrame();
  // Targets of deleted cameras go.
  for (auto it = g_targets.begin(); it != g_targets.end();)
    it = Camera(it->first) ? std::next(it) : g_targets.erase(it);

  for (int n : g_cameraOrder) {
    CameraState& c = *Camera(n);
    if (!CameraDrawsToScreen(c)) RenderIntoImage(n, c);
  }
  if (screen) {
    int bw = 0, bh = 0;
    gl::BackBufferSize(bw, bh);
    g_pendingDepth.clear();
    // The back buffer holds the last frame's background but where a draw since its
    // background step reached, and those draws said where.
    bool kept = g_keptBackground && !gl::WrittenAnywhere() && (g_keepUnderDraws || gl::WrittenTiles().empty());
    g_keptBackground = false;
    const CameraState* first = nullptr;
    for (int n : g_cameraOrder)
      if (CameraDrawsToScreen(*Camera(n))) {
        if (n == 0) first = Camera(0);
        break;
      }
    // A lone camera's opaque picture over the whole view hides camera 0's background.
    const bool covered = first && PictureCoversView(0, *first, bw, bh);
    render2d::SetBackgroundLayer(first && !covered ? PrepareSkyLayer(0, *first, bw, bh) : nullptr);
    int screenCameras = 0, firstScreen = -1;
    for (int n : g_cameraOrder) {
      CameraState& c = *Camera(n);
      if (!CameraDrawsToScreen(c)) continue;
      gl::BindBackBuffer();
      Viewport vp = CameraViewport(c);
      render2d::Picture picture = render2d::Picture::Other;
      if (screenCameras++ == 0) {
        firstScreen = n;
        if (n == 0) picture = kept && !covered ? render2d::Picture::Kept : render2d::Picture::Fresh;
      }
      g_intoBackBuffer = true;
      const CameraState* lone = n == 0 && g_alone.valid && g_alone.deferred ? Camera(g_alone.camera) : nullptr;
      if (lone) {
        // The lone camera's picture starts from its own backdrop; a black one is left to the
        // covering sprite's clear when the background step begins with one, and the picture is
        // then camera 0's own, which may keep its last background.
        CameraState drawn = c;
        const bool coverClears =
            (lone->backdropColour & 0xFFFFFFu) == 0 && render2d::BackgroundCovers(c, bw, bh);
        drawn.backdropOn = lone->backdropOn && !coverClears;
        drawn.backdropColour = lone->backdropColour;
        DrawCamera(n, drawn, bw, bh, vp.x, gl::GlRow(vp.y, vp.height, bh), vp.width, vp.height,
                   drawn.backdropOn ? render2d::Picture::Fresh : picture);
      } else {
        DrawCamera(n, c, bw, bh, vp.x, gl::GlRow(vp.y, vp.height, bh), vp.width, vp.height, picture,
                   !(covered && n == 0));
      }
      g_intoBackBuffer = false;
    }
    gl::BindBackBuffer();
    {
      // Lines, points, texts and pasted sprites over camera 0's picture, in call order.
      account::Scope scope(account::Pass::Overlay);
      g_intoBackBuffer = true;
      if (const CameraState* c0 = Camera(0)) render2d::OverlayStep(*c0, bw, bh);
      g_intoBackBuffer = false;
    }
    if (screenCameras == 1 && firstScreen == 0 && !covered && render2d::BackgroundKeepable()) g_keptBackground = true;
    g_alone.valid = false;
  }
  g_pendingDepth.clear();
  gl::BindBackBuffer();
  return screen;
}

void ReadEffectFeedback() {
  OverFeedback& fb = g_overFeedback;
  fb.valid = fb.wanted && gl::Available();
  fb.wanted = false;
  if (!fb.valid) return;
  if (fb.colourFbo) fb.colour = ReadPassColour(fb.colourFbo);
  if (fb.litFbo) LitTileRuns(fb.litFbo, fb.litWidth, fb.litHeight, fb.vw, fb.vh, fb.runs, fb.pixels, kFeedbackGrow);
  gl::BindBackBuffer();
}

void ResetRenderTargets() {
  g_overFeedback = {};
  g_targets.clear();
  g_textureWriter.clear();
  g_alone = {};
  g_stamping = 0;
  g_depthReach = {};
  g_keptBackground = false;
  g_sky.last = g_sky.drawn = {};
  g_sky.haveLast = g_sky.haveDrawn = false;
  g_sky.picture = {};
  g_skyObject = -1;
  render2d::SetBackgroundLayer(nullptr);
}

}  // namespace plat::render

namespace plat::debug {
void KeepBackgroundUnderDraws(bool on) { render::g_keepUnderDraws = on; }
void KeepSkyLayersInBackground(bool on) { render::g_keepSkyLayers = on; }
void DeferScreenLikeCameras(bool on) { render::g_deferAlone = on; }
void FoldOverScreenQuads(bool on) { render::g_fold = on; }
}  // namespace plat::debug
