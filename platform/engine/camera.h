// Numbered cameras. Camera 0 exists from the start and is the screen's view.
// Angles are Euler degrees in XYZ order; positive x looks down, positive y turns right.
#pragma once
#include <cstdint>

#include "platform/engine/vecmat.h"

namespace plat {

struct CameraState {
  double x = 0, y = 0, z = 0;
  float ax = 0, ay = 0, az = 0;  // Euler degrees, XYZ
  float fov = 61.9621391296f;    // vertical, degrees (Direct3D's default of pi / 2.9)
  float nearRange = 1.0f, farRange = 3000.0f;
  float aspect = 0;  // 0 = view width / height
  int viewX1 = 0, viewY1 = 0, viewX2 = 0, viewY2 = 0;  // 0, 0, 0, 0 = the whole back buffer
  uint32_t backdropColour = 0xFF000000;
  bool backdropOn = true;
  int targetImage = 0;  // renders into this image (0 = the screen or its camera effect)
  int targetWidth = 0, targetHeight = 0;
  int cameraEffect = 0, effectOutputImage = 0;
  // An object laying the effect's output over the whole view as it stands, opaque (0: none):
  // with the scene drawn by camera 0, the last pass draws into the back buffer in its place.
  int overScreenQuad = 0;
  bool spritesAtBackground = false;
};

CameraState* Camera(int number);
CameraState& CurrentCamera();
int CurrentCameraNumber();
// The camera's view rectangle in back-buffer pixels.
Viewport CameraViewport(const CameraState& camera);
Viewport CurrentCameraViewport();
Mat4 CameraRotation(const CameraState& camera);
// Direct3D view and projection matrices of a camera.
Mat4 CameraViewMatrix(const CameraState& camera);
Mat4 CameraProjectionMatrix(const CameraState& camera);
// Resets the cameras to camera 0 alone (Init).
void ResetCameras();
template <class F>
void ForEachCamera(F&& visit);
// A camera without an image target or camera effect draws into the back buffer.
bool CameraDrawsToScreen(const CameraState& camera);

// What the line batches keep of a camera, fetched by number at each flush: a deleted camera
// gives valid = false instead of a dangling record.
struct CameraRecordView {
  Mat4 view, projection;
  Viewport viewport;
  bool valid = false;
};
CameraRecordView CameraRecord(int camera);

}  // namespace plat

namespace eng {

void MakeCamera(int camera);  // copies camera 0's range, fov and view
void DeleteCamera(int camera);
int CameraExists(int camera);
void SetCurrentCamera(int camera);

void PositionCamera(int camera, float x, float y, float z);
void PositionCameraCur(float x, float y, float z);
float CameraPositionX(int camera);
float CameraPositionY(int camera);
float CameraPositionZ(int camera);
float CameraPositionXCur();
float CameraPositionYCur();
float CameraPositionZCur();
void RotateCamera(int camera, float ax, float ay, float az);
void RotateCameraCur(float ax, float ay, float az);
// Aims the look vector at the point: x and y angles from the direction, z angle 0. A zero
// direction leaves the camera as it is.
void PointCamera(int camera, float x, float y, float z);
void PointCameraCur(float x, float y, float z);
void MoveCamera(int camera, float distance);
void MoveCameraCur(float distance);
void YawCamera(int camera, float angle);
void YawCameraCur(float angle);
void PitchCamera(int camera, float angle);
void PitchCameraCur(float angle);
void RollCamera(int camera, float angle);
void RollCameraCur(float angle);
// In [0, 360).
float CameraAngleX(int camera);
float CameraAngleY(int camera);
float CameraAngleZ(int camera);
float CameraAngleXCur();
float CameraAngleYCur();
float CameraAngleZCur();
float CameraLookX(int camera);
float CameraLookY(int camera);
float CameraLookZ(int camera);
void SetCameraFov(int camera, float degrees);
void SetCameraFovCur(float degrees);
void SetCameraRange(int camera, float nearRange, float farRange);
void SetCameraRangeCur(float nearRange, float farRange);
void SetCameraAspect(int camera, float aspect);
void SetCameraAspectCur(float aspect);
void SetCameraView(int camera, int x1, int y1, int x2, int y2);
void ColorBackdropCam(int camera, uint32_t colour);
void BackdropOn(int camera);
void BackdropOff(int camera);
void AutoCamOff();
// The current camera's matrices into matrix registers.
void GetProjectionMatrix(int matrix);
void GetViewMatrix(int matrix);
void GetWorldMatrix(int matrix);
// The camera renders into the image (made or resized to that size); other objects and
// sprites may sample it. Width or height 0 switches the camera back to the screen.
void SetCameraToImage(int camera, int image, int width, int height);
// The point at that distance from the current camera under the screen pixel, as a vector
// from the camera; read with the three GetPickVector calls.
void PickScreen(int x, int y, float distance);
float GetPickVectorX();
float GetPickVectorY();
float GetPickVectorZ();
// Copies the object's world rotation, pivot included.
void SetCameraToObjectOrientation(int camera, int object);
void SetCameraToObjectOrientationCur(int object);

}  // namespace eng

#include "platform/engine/registry.h"
namespace plat {
Registry<CameraState>& CameraRegistry();
template <class F>
void ForEachCamera(F&& visit) {
  for (auto& [number, camera] : CameraRegistry()) visit(number, camera);
}
}  // namespace plat
