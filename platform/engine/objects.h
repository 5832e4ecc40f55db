// 3D objects by number: the scene model's records. The renderer reads them at Sync.
#pragma once
#include <cstdint>
#include <memory>

namespace plat {

struct Model;  // shared mesh data of an object and its instances

struct ObjectState {
  std::shared_ptr<Model> model;
  float x = 0, y = 0, z = 0;
  float ax = 0, ay = 0, az = 0;  // Euler degrees
  float sx = 100, sy = 100, sz = 100;  // percent
  bool shown = true;
  bool included = true;
  int cull = 1;  // 0 draws both sides
};

ObjectState* Object(int number);
// Object numbers the layer accepts.
inline constexpr int kMaxObjectNumber = 22000000;
// Removes every object (Init).
void ResetObjects();

}  // namespace plat

namespace plat::test {
// An object without a mesh, for tests of callers that only show, hide and delete.
void MakeBareObject(int number);
}  // namespace plat::test

namespace eng {

int ObjectExists(int object);
void DeleteObject(int object);
void ShowObject(int object);
void HideObject(int object);
void IncludeObject(int object);
void ExcludeObject(int object);
// The shown flag (not a frustum test).
int ObjectVisible(int object);
void SetObjectCull(int object, int mode);
void PositionObject(int object, float x, float y, float z);
float ObjectPositionX(int object);
float ObjectPositionY(int object);
float ObjectPositionZ(int object);

}  // namespace eng
