/*
 * Keeps the numbered cameras in one registry and derives their matrices, viewports and pick rays
 * from the stored state on request. The eng calls change or read a camera by number and record a
 * camera error when it is missing, while the plat lookups return null or a fallback quietly. The
 * forms ending in Cur pass g_current to the numbered form. Matrices use row vectors, so row 2 of a
 * camera's rotation is its look vector and a turn multiplied on the left acts in the camera's own
 * axes. PickScreen leaves its result in g_pick, which the three GetPickVector calls read until the
 * next pick.
 */
#include "platform/engine/camera.h"

#include <cmath>
#include <numbers>

#include "platform/engine/display.h"
#include "platform/engine/effects.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/error.h"
#include "platform/engine/registry.h"

namespace {


plat::Registry<plat::CameraState>& Cameras() { return plat::CameraRegistry(); }

// Number of the current camera. It is a number rather than a pointer, so deleting a camera cannot
// leave it dangling; CurrentCamera falls back to 0 when the number no longer exists.
int g_current = 0;

// Lookup for the eng calls: a missing camera records the family error and gives null, on which the
// callers do nothing or return 0.
plat::CameraState* Find(int n) {
  plat::CameraState* c = Cameras().Find(n);
  if (!c) plat::SetFamilyError(plat::kFamilyCamera);
  return c;
}


// The local turn stands on the left, so it is applied before the camera's present rotation, about
// the camera's own axes. The product is split back into Euler angles because those are what the
// camera stores.
void TurnLocal(plat::CameraState& c, const plat::Mat4& local) {
  plat::Mat4 r = plat::Multiply(local, plat::CameraRotation(c));
  plat::DecomposeXyzDegrees(r, c.ax, c.ay, c.az);
}

void Point(plat::CameraState& c, float x, float y, float z) {
  double dx = x - c.x, dy = y - c.y, dz = z - c.z;
  // atan2 would turn a zero direction into angle 0, so the camera's old angles are kept instead.
  if (dx == 0 && dy == 0 && dz == 0) return;
  double yaw = std::atan2(dx, dz);
  // dy is negated because positive x looks down. From the origin, a target at (0, 1, 1) gives a
  // pitch of -45, stored as 315, and one at (1, 0, 0) gives a yaw of 90.
  double pitch = std::atan2(-dy, std::sqrt(dx * dx + dz * dz));
  c.ax = eng::WrapAngle(float(pitch * 180.0 / std::numbers::pi));
  c.ay = eng::WrapAngle(float(yaw * 180.0 / std::numbers::pi));
  c.az = 0;
}

}  // namespace

namespace plat {

// Camera 0 is created together with the registry on first use, so it exists even before
// ResetCameras has run.
Registry<CameraState>& CameraRegistry() {
  static Registry<CameraState> cameras = [] {
    Registry<CameraState> r;
    r.Create(0);
    return r;
  }();
  return cameras;
}

// An effect number counts only while that effect exists; a camera whose effect is gone draws to
// the screen again, unless it has an image target.
bool CameraDrawsToScreen(const CameraState& c) {
  return !(c.cameraEffect && CameraEffect(c.cameraEffect)) && !(c.targetImage && c.targetWidth > 0);
}

CameraRecordView CameraRecord(int n) {
  CameraRecordView r;
  const CameraState* c = Cameras().Find(n);
  if (!c) return r;
  r.view = CameraViewMatrix(*c);
  r.projection = CameraProjectionMatrix(*c);
  r.viewport = CameraViewport(*c);
  r.valid = true;
  return r;
}

CameraState* Camera(int n) { return Cameras().Find(n); }

// A stale current number is repaired to 0 here, and camera 0 is made again if it is missing, so
// the caller gets a valid reference.
CameraState& CurrentCamera() {
  if (CameraState* c = Cameras().Find(g_current)) return *c;
  g_current = 0;
  if (CameraState* c = Cameras().Find(0)) return *c;
  return Cameras().Create(0);
}

int CurrentCameraNumber() { return g_current; }

// A view rectangle with positive width and height wins, then the target image's size, then the
// screen. The rectangle (100, 50) to (740, 530) gives 640 x 480 at (100, 50); one that is empty or
// reversed counts as not set.
Viewport CameraViewport(const CameraState& c) {
  Viewport v;
  if (c.viewX2 > c.viewX1 && c.viewY2 > c.viewY1) {
    v.x = c.viewX1;
    v.y = c.viewY1;
    v.width = c.viewX2 - c.viewX1;
    v.height = c.viewY2 - c.viewY1;
  } else if (c.targetImage && c.targetWidth > 0) {
    v.width = c.targetWidth;
    v.height = c.targetHeight;
  } else {
    v.width = eng::ScreenWidth();
    v.height = eng::ScreenHeight();
  }
  return v;
}

Viewport CurrentCameraViewport() { return CameraViewport(CurrentCamera()); }

Mat4 CameraRotation(const CameraState& c) { return RotationXyzDegrees(c.ax, c.ay, c.az); }

Mat4 CameraViewMatrix(const CameraState& c) {
  // Inverse of rotation then translation: translate by -position, then the transposed rotation.
  Mat4 r = CameraRotation(c);
  // The loops write the 3 x 3 turn and the translation; the fourth column keeps what a default
  // Mat4 holds.
  Mat4 v;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) v.m[i][j] = r.m[j][i];
  // The sum is taken in double and rounded once, since large terms can nearly cancel far from the
  // origin. An unturned camera at (0, 0, -10) gives a translation of (0, 0, 10).
  double px = c.x, py = c.y, pz = c.z;
  for (int j = 0; j < 3; ++j)
    v.m[3][j] = float(-(px * v.m[0][j] + py * v.m[1][j] + pz * v.m[2][j]));
  return v;
}

Mat4 CameraProjectionMatrix(const CameraState& c) {
  Viewport vp = CameraViewport(c);
  // A positive aspect set on the camera overrides the view's shape; otherwise an 800 x 600 view
  // gives 1.333, and a view without height falls back to 1 rather than dividing by zero.
  float aspect = c.aspect > 0 ? c.aspect : (vp.height > 0 ? float(vp.width) / float(vp.height) : 1.0f);
  return PerspectiveFovLH(float(c.fov * std::numbers::pi / 180.0), aspect, c.nearRange, c.farRange);
}

// Clearing removes the camera records, so pointers from Camera or CurrentCamera must not be kept
// across this call.
void ResetCameras() {
  Cameras().Clear();
  Cameras().Create(0);
  g_current = 0;
}

}  // namespace plat

namespace eng {

// Position, angles, aspect, backdrop, image target and effect are not taken from camera 0; they
// start at the CameraState defaults.
void MakeCamera(int n) {
  plat::CameraState base;
  if (plat::CameraState* c0 = plat::Camera(0)) {
    base.fov = c0->fov;
    base.nearRange = c0->nearRange;
    base.farRange = c0->farRange;
    base.viewX1 = c0->viewX1;
    base.viewY1 = c0->viewY1;
    base.viewX2 = c0->viewX2;
    base.viewY2 = c0->viewY2;
  }
  Cameras().Create(n, base);
}

void DeleteCamera(int n) {
  // Camera 0 is the fallback for the current camera and the template for new ones, so a request to
  // delete it is ignored without an error.
  if (n == 0) return;
  if (!Cameras().Erase(n)) plat::SetFamilyError(plat::kFamilyCamera);
  if (g_current == n) g_current = 0;
}

int CameraExists(int n) { return Cameras().Exists(n) ? 1 : 0; }

void SetCurrentCamera(int n) {
  // An unknown number records the error and leaves the current camera as it was.
  if (Find(n)) g_current = n;
}

void PositionCamera(int n, float x, float y, float z) {
  if (plat::CameraState* c = Find(n)) {
    c->x = x;
    c->y = y;
    c->z = z;
  }
}
void PositionCameraCur(float x, float y, float z) { PositionCamera(g_current, x, y, z); }

float CameraPositionX(int n) {
  plat::CameraState* c = Find(n);
  return c ? float(c->x) : 0;
}
float CameraPositionY(int n) {
  plat::CameraState* c = Find(n);
  return c ? float(c->y) : 0;
}
float CameraPositionZ(int n) {
  plat::CameraState* c = Find(n);
  return c ? float(c->z) : 0;
}
float CameraPositionXCur() { return CameraPositionX(g_current); }
float CameraPositionYCur() { return CameraPositionY(g_current); }
float CameraPositionZCur() { return CameraPositionZ(g_current); }

// Angles are wrapped as they are stored: -90 is kept and read back as 270.
void RotateCamera(int n, float ax, float ay, float az) {
  if (plat::CameraState* c = Find(n)) {
    c->ax = eng::WrapAngle(ax);
    c->ay = eng::WrapAngle(ay);
    c->az = eng::WrapAngle(az);
  }
}
void RotateCameraCur(float ax, float ay, float az) { RotateCamera(g_current, ax, ay, az); }

void PointCamera(int n, float x, float y, float z) {
  if (plat::CameraState* c = Find(n)) Point(*c, x, y, z);
}
void PointCameraCur(float x, float y, float z) { PointCamera(g_current, x, y, z); }

// Steps along the look vector, backwards for a negative distance. With a y angle of 90 the look is
// +x, so a distance of 5 adds 5 to x.
void MoveCamera(int n, float d) {
  if (plat::CameraState* c = Find(n)) {
    plat::Mat4 r = plat::CameraRotation(*c);
    c->x += double(r.m[2][0]) * d;
    c->y += double(r.m[2][1]) * d;
    c->z += double(r.m[2][2]) * d;
  }
}
void MoveCameraCur(float d) { MoveCamera(g_current, d); }

// The callers turn the camera and their proxy object together: + yaws left as TurnObjectLeft
// does, + pitches up as PitchObjectUp does, + rolls left as RollObjectLeft does.
void YawCamera(int n, float a) {
  // The y angle grows to the right, so the sign is flipped to make a positive yaw go left.
  if (plat::CameraState* c = Find(n)) TurnLocal(*c, plat::RotationY(float(-a * std::numbers::pi / 180.0)));
}
void YawCameraCur(float a) { YawCamera(g_current, a); }
void PitchCamera(int n, float a) {
  // The x angle grows downwards, hence the minus for a positive pitch going up.
  if (plat::CameraState* c = Find(n)) TurnLocal(*c, plat::RotationX(float(-a * std::numbers::pi / 180.0)));
}
void PitchCameraCur(float a) { PitchCamera(g_current, a); }
void RollCamera(int n, float a) {
  if (plat::CameraState* c = Find(n)) TurnLocal(*c, plat::RotationZ(float(a * std::numbers::pi / 180.0)));
}
void RollCameraCur(float a) { RollCamera(g_current, a); }

float CameraAngleX(int n) {
  plat::CameraState* c = Find(n);
  return c ? c->ax : 0;
}
float CameraAngleY(int n) {
  plat::CameraState* c = Find(n);
  return c ? c->ay : 0;
}
float CameraAngleZ(int n) {
  plat::CameraState* c = Find(n);
  return c ? c->az : 0;
}
float CameraAngleXCur() { return CameraAngleX(g_current); }
float CameraAngleYCur() { return CameraAngleY(g_current); }
float CameraAngleZCur() { return CameraAngleZ(g_current); }

// The look calls rebuild the rotation from the angles and read row 2, a unit vector. A missing
// camera gives 0 for all three parts, which is no direction at all.
float CameraLookX(int n) {
  plat::CameraState* c = Find(n);
  return c ? plat::CameraRotation(*c).m[2][0] : 0;
}
float CameraLookY(int n) {
  plat::CameraState* c = Find(n);
  return c ? plat::CameraRotation(*c).m[2][1] : 0;
}
float CameraLookZ(int n) {
  plat::CameraState* c = Find(n);
  return c ? plat::CameraRotation(*c).m[2][2] : 0;
}

void SetCameraFov(int n, float d) {
  if (plat::CameraState* c = Find(n)) c->fov = d;
}
void SetCameraFovCur(float d) { SetCameraFov(g_current, d); }
void SetCameraRange(int n, float nearRange, float farRange) {
  if (plat::CameraState* c = Find(n)) {
    c->nearRange = nearRange;
    c->farRange = farRange;
  }
}
void SetCameraRangeCur(float nearRange, float farRange) { SetCameraRange(g_current, nearRange, farRange); }
// Zero or a negative value hands the aspect back to the view's width / height.
void SetCameraAspect(int n, float a) {
  if (plat::CameraState* c = Find(n)) c->aspect = a;
}
void SetCameraAspectCur(float a) { SetCameraAspect(g_current, a); }
// Stored unchecked: CameraViewport ignores a rectangle with x2 <= x1 or y2 <= y1, so four zeros go
// back to the whole target.
void SetCameraView(int n, int x1, int y1, int x2, int y2) {
  if (plat::CameraState* c = Find(n)) {
    c->viewX1 = x1;
    c->viewY1 = y1;
    c->viewX2 = x2;
    c->viewY2 = y2;
  }
}
void ColorBackdropCam(int n, uint32_t colour) {
  if (plat::CameraState* c = Find(n)) c->backdropColour = colour;
}
void BackdropOn(int n) {
  if (plat::CameraState* c = Find(n)) c->backdropOn = true;
}
void BackdropOff(int n) {
  if (plat::CameraState* c = Find(n)) c->backdropOn = false;
}
// The layer never moves a camera on its own, so there is nothing to switch off.
void AutoCamOff() {}

void GetProjectionMatrix(int matrix) {
  plat::Mat4 m = plat::CameraProjectionMatrix(plat::CurrentCamera());
  if (!plat::Matrix(matrix)) MakeMatrix4(matrix);
  *plat::Matrix(matrix) = m;
}
void GetViewMatrix(int matrix) {
  plat::Mat4 m = plat::CameraViewMatrix(plat::CurrentCamera());
  if (!plat::Matrix(matrix)) MakeMatrix4(matrix);
  *plat::Matrix(matrix) = m;
}
void GetWorldMatrix(int matrix) {
  if (!plat::Matrix(matrix)) MakeMatrix4(matrix);
  *plat::Matrix(matrix) = plat::Mat4{};
}

void SetCameraToImage(int n, int image, int width, int height) {
  plat::CameraState* c = Find(n);
  if (!c) return;
  // Switching back to the screen only clears the camera's link; the image stays, with its last
  // picture and its renderTarget flag.
  if (width <= 0 || height <= 0) {
    c->targetImage = 0;
    c->targetWidth = c->targetHeight = 0;
    return;
  }
  // Resized in place when it exists, so objects already textured with it see the new picture.
  std::shared_ptr<plat::ImageData> data;
  if (plat::ImageState* s = plat::Image(image); s && s->data) {
    data = s->data;
    data->width = width;
    data->height = height;
    // Refilled with opaque black at the new size, which keeps the pixel count equal to width x
    // height.
    data->pixels.assign(size_t(width) * height, 0xFF000000u);
  } else {
    data = plat::CreateImage(image, width, height, 1);
  }
  data->renderTarget = true;
  data->textureFlag = 1;
  c->targetImage = image;
  c->targetWidth = width;
  c->targetHeight = height;
}

void SetCameraToObjectOrientation(int n, int object) {
  plat::CameraState* c = Find(n);
  if (!c) return;
  const plat::ObjectState* o = plat::Object(object);
  if (!o) {
    // Separates a number outside 1 to kMaxObjectNumber from a legal number that has no object.
    plat::SetError(object < 1 || object > plat::kMaxObjectNumber ? plat::kErrObjectNumberIllegal
                                                                 : plat::kErrObjectNotFound);
    return;
  }
  // With row vectors the pivot is applied first and the object's rotation after it. The camera's
  // position is left alone.
  plat::DecomposeXyzDegrees(plat::Multiply(o->pivot, o->rotation), c->ax, c->ay, c->az);
}
void SetCameraToObjectOrientationCur(int object) { SetCameraToObjectOrientation(g_current, object); }

namespace {
plat::Vec3 g_pick;

// What un-projecting a pixel needs of the current camera: its view rectangle, the projection's
// two scale factors and its turn. Billboards are placed at screen points hundreds of times a
// frame with one camera, so these are made again only when the camera has changed.
struct PickFrame {
  // Differs from the initial current camera 0, so the first call fills the record.
  int camera = -1;
  float ax = 0, ay = 0, az = 0, fov = 0, aspect = 0, nearRange = 0, farRange = 0;
  plat::Viewport view;
  double sx = 0, sy = 0;
  plat::Mat4 rotation;
  // The camera's position is left out on purpose: picks are vectors from the camera, so moving it
  // changes nothing kept here. A new camera field that affects the projection or rotation must be
  // compared here too, or picks would use old values.
  bool Matches(int number, const plat::CameraState& c, const plat::Viewport& v) const {
    return camera == number && ax == c.ax && ay == c.ay && az == c.az && fov == c.fov && aspect == c.aspect &&
           nearRange == c.nearRange && farRange == c.farRange && view.x == v.x && view.y == v.y &&
           view.width == v.width && view.height == v.height;
  }
};
PickFrame g_pickFrame;

const PickFrame& CurrentPickFrame() {
  // Has to come before g_current is read below, because it may set a stale number back to 0.
  plat::CameraState& c = plat::CurrentCamera();
  plat::Viewport v = plat::CameraViewport(c);
  PickFrame& f = g_pickFrame;
  if (f.Matches(g_current, c, v)) return f;
  plat::Mat4 p = plat::CameraProjectionMatrix(c);
  f.camera = g_current;
  f.ax = c.ax, f.ay = c.ay, f.az = c.az, f.fov = c.fov, f.aspect = c.aspect;
  f.nearRange = c.nearRange, f.farRange = c.farRange;
  f.view = v;
  // These are the projection's x and y scales: a vertical fov of 90 with aspect 4:3 gives sy = 1
  // and sx = 0.75.
  f.sx = p.m[0][0];
  f.sy = p.m[1][1];
  f.rotation = plat::CameraRotation(c);
  return f;
}
}  // namespace

// The ray through the pixel (pixel (0, 0) is the view's top-left corner, its centre the
// camera's look), cut at the distance from the camera and turned into the world.
void PickScreen(int x, int y, float distance) {
  const PickFrame& f = CurrentPickFrame();
  const plat::Viewport& v = f.view;
  // Guards the divisions below; g_pick then keeps the previous pick.
  if (v.width <= 0 || v.height <= 0 || f.sx == 0 || f.sy == 0) return;
  // Maps the pixel to -1 .. 1 and undoes the projection scale. In an 800 x 600 view with sx =
  // 0.75, x = 625 gives 0.5625 and then vx = 0.75. The y formula is mirrored because screen rows
  // run downwards.
  double vx = (2.0 * (x - v.x) / v.width - 1) / f.sx;
  double vy = (1 - 2.0 * (y - v.y) / v.height) / f.sy;
  // Length of (vx, vy, 1), so the distance is measured along the ray and not as depth. With vx =
  // 0.75 and vy = 0 it is 1.25, and a distance of 10 gives (6, 0, 8).
  double length = std::sqrt(vx * vx + vy * vy + 1);
  plat::Vec3 local{float(vx / length * distance), float(vy / length * distance), float(distance / length)};
  const plat::Mat4& r = f.rotation;  // row vectors: local times the rotation
  g_pick = {local.x * r.m[0][0] + local.y * r.m[1][0] + local.z * r.m[2][0],
            local.x * r.m[0][1] + local.y * r.m[1][1] + local.z * r.m[2][1],
            local.x * r.m[0][2] + local.y * r.m[1][2] + local.z * r.m[2][2]};
}
float GetPickVectorX() { return g_pick.x; }
float GetPickVectorY() { return g_pick.y; }
float GetPickVectorZ() { return g_pick.z; }

}  // namespace eng
