// Internal: the 3D object pass of one camera, drawn into the bound target.
#pragma once
#include "platform/engine/camera.h"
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
};
const ObjectPassStats& LastObjectPass();

void ResetObjectPass();

}  // namespace plat::render

namespace plat::debug {
// Off: limbs whose sphere reaches no pixel centre are drawn all the same (the reference the
// cull must match).
void CullBetweenPixelCentres(bool on);
}  // namespace plat::debug
