#include "platform/engine/objects.h"

#include "platform/engine/error.h"
#include "platform/engine/registry.h"

namespace {

plat::Registry<plat::ObjectState>& Objects() {
  static plat::Registry<plat::ObjectState> objects;
  return objects;
}

// Looks an object up, recording 7006 for an illegal number and 7008 for a missing one.
plat::ObjectState* Find(int n) {
  if (n < 1 || n > plat::kMaxObjectNumber) {
    plat::SetError(plat::kErrObjectNumberIllegal);
    return nullptr;
  }
  plat::ObjectState* o = Objects().Find(n);
  if (!o) plat::SetError(plat::kErrObjectNotFound);
  return o;
}

}  // namespace

namespace plat {

ObjectState* Object(int n) { return Objects().Find(n); }
void ResetObjects() { Objects().Clear(); }

}  // namespace plat

namespace plat::test {
void MakeBareObject(int n) { Objects().Create(n); }
}  // namespace plat::test

namespace eng {

int ObjectExists(int n) { return n >= 1 && n <= plat::kMaxObjectNumber && Objects().Exists(n) ? 1 : 0; }

void DeleteObject(int n) {
  if (n >= 1 && n <= plat::kMaxObjectNumber) Objects().Erase(n);
}

void ShowObject(int n) {
  if (auto* o = Find(n)) o->shown = true;
}
void HideObject(int n) {
  if (auto* o = Find(n)) o->shown = false;
}
void IncludeObject(int n) {
  if (auto* o = Find(n)) o->included = true;
}
void ExcludeObject(int n) {
  if (auto* o = Find(n)) o->included = false;
}
int ObjectVisible(int n) {
  auto* o = Find(n);
  return o && o->shown ? 1 : 0;
}
void SetObjectCull(int n, int mode) {
  if (auto* o = Find(n)) o->cull = mode;
}
void PositionObject(int n, float x, float y, float z) {
  if (auto* o = Find(n)) {
    o->x = x;
    o->y = y;
    o->z = z;
  }
}
float ObjectPositionX(int n) {
  auto* o = Find(n);
  return o ? o->x : 0;
}
float ObjectPositionY(int n) {
  auto* o = Find(n);
  return o ? o->y : 0;
}
float ObjectPositionZ(int n) {
  auto* o = Find(n);
  return o ? o->z : 0;
}

}  // namespace eng
