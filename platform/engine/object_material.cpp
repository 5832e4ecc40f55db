// Objects: material, render state, texture stages and effects.
#include <algorithm>

#include "platform/engine/error.h"
#include "platform/engine/objects_internal.h"

namespace {

using plat::objects::Find;

// Image 0 clears the stage; another missing image records the error and changes nothing.
bool StageImage(int image, std::shared_ptr<plat::ImageData>& out) {
  // Clearing counts as success with a null image, which lets callers tell it from an image that
  // does not exist.
  if (image == 0) {
    out.reset();
    return true;
  }
  out = plat::ImageShared(image);
  return out != nullptr;
}

// Pointer and number are set together, and without data the number becomes 0, so LimbTextureImage
// never names an image the stage does not hold.
void SetStage(plat::LimbState& l, int stage, const std::shared_ptr<plat::ImageData>& data, int image) {
  l.stages[size_t(stage)].image = data;
  l.stages[size_t(stage)].imageNumber = data ? image : 0;
}

// Must be passed before SetStage, which casts the stage to an unsigned index without a test.
bool ValidStage(int stage) { return stage >= 0 && stage < plat::kTextureStages; }

// Stands in when ObjectRecord is asked for an unknown object, since a reference has to refer to
// something.
plat::ObjectRecordFields g_dummyRecord;

uint64_t g_keptChanges = 0;

}  // namespace

namespace plat {
// The count only grows, so a caller can compare it with the value it saw last to learn whether to
// look at the flags again.
uint64_t KeptInBackgroundChanges() { return g_keptChanges; }
}  // namespace plat

namespace eng {

// Like the other setters here, this does nothing for an unknown object. The colour belongs to the
// object's material, so the mesh and other objects keep theirs.
void ColorObject(int n, uint32_t c) {
  if (auto* o = Find(n)) o->material.diffuse = c;
}
void SetObjectAmbience(int n, uint32_t c) {
  if (auto* o = Find(n)) o->material.ambience = c;
}
void SetObjectEmissive(int n, uint32_t c) {
  if (auto* o = Find(n)) o->material.emissive = c;
}
void SetObjectSpecular(int n, uint32_t c) {
  if (auto* o = Find(n)) o->material.specular = c;
}
void SetObjectSpecularPower(int n, float p) {
  if (auto* o = Find(n)) o->material.specularPower = p;
}
// Any non-zero value switches the flag on.
void SetObjectAmbient(int n, int on) {
  if (auto* o = Find(n)) o->ambient = on != 0;
}
void SetObjectLight(int n, int on) {
  if (auto* o = Find(n)) o->light = on != 0;
}
void SetObjectFog(int n, int on) {
  if (auto* o = Find(n)) o->fog = on != 0;
}
// Fade values of 10,000 and more are brightness factors: stored as given.
void FadeObject(int n, float percent) {
  if (auto* o = Find(n)) o->material.fade = percent;
}
void FadeObjectInt(int n, int percent) { FadeObject(n, float(percent)); }
// Stored without limits, unlike the alpha of SetObjectAlpha.
void SetAlphaMappingOn(int n, float percent) {
  if (auto* o = Find(n)) o->material.alphaMapping = percent;
}
void SetAlphaMappingOnInt(int n, int percent) { SetAlphaMappingOn(n, float(percent)); }
// Limited to the percentage range: 130 is stored as 100 and -5 as 0.
void SetObjectAlpha(int n, float percent) {
  if (auto* o = Find(n)) o->material.alpha = std::clamp(percent, 0.0f, 100.0f);
}
void SetObjectAlphaInt(int n, int percent) { SetObjectAlpha(n, float(percent)); }
void GhostObjectOn(int n) { GhostObjectOnMode(n, 0); }
void GhostObjectOnMode(int n, int mode) {
  if (auto* o = Find(n)) {
    o->ghost = true;
    // A mode outside 0 to 2 still turns ghosting on, but with mode 0.
    o->ghostMode = mode >= 0 && mode <= 2 ? mode : 0;
  }
}
void DisableObjectZWrite(int n) {
  if (auto* o = Find(n)) o->depthWrite = false;
}
void KeepObjectInBackground(int n, int on) {
  if (auto* o = Find(n)) {
    o->keptInBackground = on != 0;
    // Counts each call on an existing object, even when the flag keeps its value.
    ++g_keptChanges;
  }
}
void EnableObjectZWrite(int n) {
  if (auto* o = Find(n)) o->depthWrite = true;
}
void SetObjectOverLitTiles(int n, int on) {
  if (auto* o = Find(n)) o->overLitTiles = on != 0;
}
void DisableObjectZRead(int n) {
  if (auto* o = Find(n)) o->depthTest = false;
}
void EnableObjectZRead(int n) {
  if (auto* o = Find(n)) o->depthTest = true;
}
void SetObjectCull(int n, int mode) {
  if (auto* o = Find(n)) o->cull = mode;
}
void SetObjectWireframe(int n, int on) {
  if (auto* o = Find(n)) o->wireframe = on != 0;
}
void SetObjectTransparency(int n, int mode) {
  // Only 0, 1, 2 and 4 are kept; another value, such as 3, becomes 1.
  if (auto* o = Find(n)) o->transparency = mode == 0 || mode == 1 || mode == 2 || mode == 4 ? mode : 1;
}
void SetObjectLateRenderOn(int n) {
  if (auto* o = Find(n)) o->lateRender = true;
}
void SetObjectLateRenderOff(int n) {
  if (auto* o = Find(n)) o->lateRender = false;
}
void SetObjectRenderFlags(int n, int a, int b, int c) {
  if (auto* o = Find(n)) {
    o->renderFlags[0] = a;
    o->renderFlags[1] = b;
    o->renderFlags[2] = c;
  }
}
// These seven values are held apart from the three of SetObjectRenderFlags, and setting one group
// leaves the other alone.
void SetObjectRenderFlagsFull(int n, int a, int b, int c, int d, int e, int f, int g) {
  if (auto* o = Find(n)) {
    int v[7] = {a, b, c, d, e, f, g};
    std::copy(v, v + 7, o->renderFlagsFull);
  }
}
// Works on the model's meshes, so objects sharing them change too, and normals made earlier by
// SetLimbSmoothing are replaced.
void SetObjectNormals(int n) {
  auto* o = Find(n);
  if (!o || !o->model) return;
  for (plat::Limb& l : o->model->limbs)
    if (l.mesh) plat::ComputeSmoothNormals(*l.mesh);
}
void SetObjectFilter(int n, int mode) {
  // Out-of-range modes move to the nearest end: 5 becomes 2.
  if (auto* o = Find(n)) o->filter = std::clamp(mode, 0, 2);
}

// The dummy is reset on each such call, so values written through an earlier one do not show up.
// Two references to it are the same record.
plat::ObjectRecordFields& ObjectRecord(int n) {
  if (auto* o = Find(n)) return o->record;
  g_dummyRecord = {};
  return g_dummyRecord;
}

void TextureObject(int n, int image) { TextureObjectStage(n, 0, image); }

void TextureObjectStage(int n, int stage, int image) {
  auto* o = Find(n);
  if (!o || !ValidStage(stage)) return;
  std::shared_ptr<plat::ImageData> data;
  // The image is resolved once before the loop, so a missing one changes no limb and a found one
  // is shared by all of them. Limbs added later start without it.
  if (!StageImage(image, data)) return;
  for (plat::LimbState& l : o->limbs) SetStage(l, stage, data, image);
}

// The operation and coordinate mode are set on every limb even when image 0 clears the stage.
void SetObjectTextureStageBlend(int n, int stage, int image, int coordinateMode, int operation) {
  auto* o = Find(n);
  if (!o || !ValidStage(stage)) return;
  std::shared_ptr<plat::ImageData> data;
  if (!StageImage(image, data)) return;
  for (plat::LimbState& l : o->limbs) {
    SetStage(l, stage, data, image);
    l.stages[size_t(stage)].operation = operation;
    l.stages[size_t(stage)].coordinateMode = coordinateMode;
  }
}

// Stage 1 blended over stage 0 by its own alpha (Direct3D's BLENDTEXTUREALPHA, 13).
void SetObjectStage1Blend(int n, int image) { SetObjectTextureStageBlend(n, 1, image, 0, 13); }

// Offsets add up from call to call without wrapping: two scrolls of 0.25 leave 0.5. Only stage 0
// moves.
void ScrollObjectTexture(int n, float du, float dv) {
  if (auto* o = Find(n))
    for (plat::LimbState& l : o->limbs) {
      l.stages[0].uvOffset.u += du;
      l.stages[0].uvOffset.v += dv;
    }
}

// Callers pass offsets here ((0.5, 0) for a half-turn shift), so it adds like a scroll.
void ScaleObjectTexture(int n, float u, float v) { ScrollObjectTexture(n, u, v); }

// Kept on the object, separate from the per-limb value of SetLimbEffect.
void SetObjectEffect(int n, int effect) {
  if (auto* o = Find(n)) o->effect = effect;
}

}  // namespace eng
