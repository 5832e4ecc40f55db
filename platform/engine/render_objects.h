// Internal: the 3D object pass of one camera, drawn into the bound target.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/objects.h"

namespace plat::render {

// The GL projection of a camera: the Direct3D one with depth reversed (near 1, far 0), in
// double. Only the renderer uses it; callers always see the Direct3D matrix.
DMat4 ReversedProjection(const CameraState& camera, double aspect);
DMat4 ViewMatrixD(const CameraState& camera);

// Objects of the camera's mask, in order: opaque; blended (transparency 1 and 4, alpha below
// 100) back to front; transparency 2 without depth writes; ghosts; then late-render objects.
// viewWidth/Height: the camera's view in pixels (its aspect and fx_ViewSize).
void DrawObjects(int cameraNumber, const CameraState& camera, int viewWidth, int viewHeight);

// Counters of the last DrawObjects, for tests and benchmarks.
struct ObjectPassStats {
  int considered = 0, culled = 0, drawnLimbs = 0, drawCalls = 0;
  int betweenCentres = 0;  // of the culled: limbs whose sphere reaches no pixel centre
  int overCentres = 0;     // draws of a few pixels that took only their triangles over centres
  int sideSplits = 0;      // draws split by the side of their light's terminator
};
const ObjectPassStats& LastObjectPass();

void ResetObjectPass();

// ---- A sky layer kept in the background (eng::KeepObjectInBackground) ----

// What decides the pixels of an object drawn alone by a camera.
struct LayerPicture {
  struct Limb {
    // Held, so that a new mesh or picture is never taken for the old one at its address.
    std::shared_ptr<Mesh> mesh;
    uint64_t meshVersion = 0;
    float world[16] = {}, wvp[16] = {};
    std::shared_ptr<ImageData> images[4];
  };
  int number = -1;
  int width = 0, height = 0;
  bool still = true;  // false: a texture it reads changes by itself (a camera's, a surface)
  const void* effect = nullptr;
  std::map<std::string, EffectValue> values;
  std::vector<float> lights, state;  // its light block; its material and drawing flags
  std::vector<Limb> limbs;
};
// The first object of the camera's mask kept in the background, as the camera sees it now
// in a view of w x h pixels; false when there is none to draw.
bool BackgroundLayerPicture(int cameraNumber, const CameraState& camera, int w, int h, LayerPicture& out);
// Whether the two give the same pixels: equal inputs, and no vertex more than `pixels` apart.
bool SameLayerPicture(const LayerPicture& a, const LayerPicture& b, double pixels);
// The object alone, into the bound target (its view w x h at the origin, depth cleared).
void DrawObjectAlone(int cameraNumber, const CameraState& camera, int w, int h, int number);
// The next object passes leave the object out (-1: none).
void LeaveOutOfPass(int number);

}  // namespace plat::render

namespace plat::debug {
// Off: limbs whose sphere reaches no pixel centre are drawn all the same (the reference the
// cull must match).
void CullBetweenPixelCentres(bool on);
}  // namespace plat::debug
