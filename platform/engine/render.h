// Internal: the renderer's entry points, called by Sync and FastSync.
#pragma once
#include <cstdint>

namespace plat {
struct CameraState;
}

namespace plat::render {

// Renders the cameras of the mask: those drawing into images (or through a camera effect)
// first, then the screen cameras into the back buffer with the frame's 2D overlay on top.
// Returns true when a screen camera was in the mask (the frame is to be presented).
bool RenderCameras(uint32_t syncMask);
// Renders one image or effect camera at once, alone (RenderCameraWithEffect). Until the next
// frame's screen cameras have drawn, the objects it drew are known: a screen camera drawing
// an object textured with its picture (the picture quad) draws that quad after taking the
// effect camera's depth, then only the objects the effect camera did not draw, so these lie
// over its picture.
void RenderCameraAlone(int camera);
// While a camera renders alone: the serial its drawn objects are stamped with (0 otherwise).
uint64_t AloneSerial();
void NoteDrawnAlone();
// The picture of this frame's lone camera: its output image, the serial its objects carry,
// whether it drew any, and whether it was left to camera 0 (its objects then only stamped).
// False when no camera rendered alone since the last frame.
bool AlonePicture(int& image, uint64_t& serial, bool& drew, bool* deferred = nullptr);
// A lone camera left to camera 0: its effect runs now on the w x h back buffer's picture
// (camera 0 has drawn its background and the objects the lone camera would have), into its
// output image; the back buffer stays bound. Once a frame; nothing for other lone cameras.
// Returns the camera's over-screen quad when its picture was copied into the back buffer in
// the quad's place (the quad is then left out), else 0.
int RunDeferredPicture(int w, int h);
// True when camera n (a screen camera) will draw this frame's lone picture over the whole of
// its view of the w x h back buffer: its background step is then left out.
bool PictureCoversView(int n, const CameraState& camera, int w, int h);
// Copies the lone camera's depth into the bound target when both are w x h; false otherwise.
bool CopyAloneDepth(int w, int h);
// After the present: a camera effect laid over the scene in the frame reads its blend colour
// and lit tiles now, when the frame's rendering is done, for the next frame's pass.
void ReadEffectFeedback();
// Drops the cameras' framebuffers (the context is going away).
void ResetRenderTargets();
// Called before a draw that tests or writes depth: the bound target's depth clears that
// were put off run now.
void NeedDepth();
// Draws that write depth into the back buffer say where: a rectangle of the camera's view
// (pixels from its left edge and from the edge NDC y = -1 reaches; the draw's depth lies
// within it), or anywhere. The back buffer's put-off depth clear then clears only what the
// draws since the last one reached. Elsewhere (image cameras) nothing is noted.
void NoteDepthReach(double x0, double x1, double y0, double y1);
void NoteDepthAnywhere();
// A draw's colour writes within the same rectangle of the camera's view (gl::NoteWriteIn in
// the back buffer; into other targets a write of unknown reach).
void NoteColourReach(double x0, double x1, double y0, double y1);

}  // namespace plat::render

namespace plat::debug {
// Off: camera 0's kept background is drawn whole again after any draw over it (the reference
// for drawing again only the tiles under what was drawn).
void KeepBackgroundUnderDraws(bool on);
// Off: a sky layer kept in the background (eng::KeepObjectInBackground) is drawn in the object
// pass every frame instead (the reference its kept picture must match).
void KeepSkyLayersInBackground(bool on);
// Off: an effect camera seeing as camera 0 does, rendered alone, draws the scene itself
// instead of leaving it to camera 0's picture (the reference the deferred picture must match).
void DeferScreenLikeCameras(bool on);
// Off: a deferred camera's over-screen quad draws its output image as any quad does (the
// reference the copy made in its place must match).
void FoldOverScreenQuads(bool on);
}  // namespace plat::debug
