// The per-frame nebula pass: each nebula of the step measured, shown or hidden, its picture
// swapped between the 256-pixel one and the sharp one, its slices switched between the halo
// and the depth-of-field effects, its label queued, the camera-inside test for the fog, its
// slices placed, and a shown nebula handed to the shading.
//
// Contents
//   Depth-of-field set
//   Pictures: RaiseNebulaTexture, LowerNebulaTexture
//   One nebula of the pass
//   DrawNebulae, HideAllNebulae
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/nebulae.h"
#include "deepsky/state.h"
#include "effects/effects.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "platform/engine/engine.h"
#include "stars/star_projection.h"
#include "stars/state.h"

namespace {

// ---- Depth-of-field set ----

void PutDepthSetOn(int n) {
  // A slice whose effect did not load keeps the effect it has, yet the nebula still counts as
  // switched, so DropDepthSet later puts the halo back on every slice.
  ForEachNebulaSlice(n, [&](int o, int k) {
    if (InDepthSet(k) && eng::EffectExists(NebulaDepthEffect(n, k))) eng::SetObjectEffect(o, NebulaDepthEffect(n, k));
  });
  NebulaDraw.dofApplied[n] = true;
}

void SetHaloBrightness(int n, float limit) {
  eng::SetEffectConstantFloat(NebulaHaloEffect(n), "BrightLimit", limit / BrightnessCompensation);
}

// Loads the set's effects from dat0001\dat00930.orv. False when the pack gave none: the set
// is then not tried again this run (the pack's fault was reported once).
bool LoadDepthSet(int n) {
  OpenPack("dat0001\\dat00930.orv", 1);
  PackSkip("dat0001\\object1.3ds");
  std::vector<uint8_t> bytes;
  TakePackMember(1, bytes);
  eng::CloseFile(1);
  bool any = false;
  ForEachNebulaSlice(n, [&](int, int k) {
    if (!InDepthSet(k) || bytes.empty()) return;
    // The load stands left of the || so that it runs for each slice; the other way round, the
    // first success would skip the remaining slices. One buffer serves them all, each slice
    // getting its own effect number.
    any = eng::LoadEffectFromMemory(bytes.data(), bytes.size(), NebulaDepthEffect(n, k)) || any;
  });
  return any;
}

// Runs in each pass in which the nebula is within the margins and larger than 100 pixels; d is its
// distance from the camera. The effect of slice 0 stands for the whole set: while it is absent the
// set is loaded and prepared, afterwards only the matrices are refreshed.
void BringInDepthSet(int n, float d) {
  if (!NebulaShadersOn() || NebulaDepthSetUnavailable) return;
  if (!eng::EffectExists(NebulaDepthEffect(n, 0))) {
    if (!LoadDepthSet(n)) {
      NebulaDepthSetUnavailable = 1;
      return;
    }
    // The vectors have to exist before SetNebulaMaterial writes into them, and the matrices before
    // SetNebulaShaderMatrices at the end.
    eng::MakeVector4(NebulaLightVectors.Number(n));
    eng::MakeVector4(NebulaAmbientVectors.Number(n));
    eng::MakeVector4(NebulaDiffuseVectors.Number(n));
    SetNebulaMaterial(n, float(-3.0 * double(d) * BodyScale / (double(NebulaCatalog.size[n]) * NebulaDofDepthScale)));
    eng::MakeMatrix4(NebulaWorldViewMatrices.Number(n));
    eng::MakeMatrix4(NebulaWorldMatrices.Number(n));
    eng::MakeMatrix4(NebulaProjectionMatrices.Number(n));
    SetNebulaFocus(n, InsideAtmosphereFactor);
    const int halo = NebulaHaloEffect(n);
    eng::SetEffectConstantFloat(halo, "MinLimit", 0.0f);
    eng::SetEffectConstantFloat(halo, "MaxLimit", 1.0f);
    SetHaloBrightness(n, NebulaDofBrightLimit);
    PutDepthSetOn(n);
  } else if (!NebulaDraw.dofApplied[n]) {
    // Reached when LoadNebulae ran again: it cleared the flag and gave the slices their halo,
    // while the set's effects still exist. Vectors, matrices and material stay as they were.
    PutDepthSetOn(n);
    SetHaloBrightness(n, NebulaDofBrightLimit);
  }
  SetNebulaShaderMatrices();
}

void DropDepthSet(int n) {
  if (NebulaDraw.dofApplied[n]) {
    // The slices go back to the halo before the set is deleted below, so that none is left wearing
    // a deleted effect.
    ForEachNebulaSlice(n, [&](int o, int) { eng::SetObjectEffect(o, NebulaHaloEffect(n)); });
    NebulaDraw.dofApplied[n] = false;
    SetHaloBrightness(n, NebulaBrightLimit);
  }
  // Deleted even when a second load cleared the flag while they still existed.
  ForEachNebulaSlice(n, [&](int, int k) {
    if (InDepthSet(k) && eng::EffectExists(NebulaDepthEffect(n, k))) eng::DeleteEffect(NebulaDepthEffect(n, k));
  });
}

void ReleaseImmersion(int n) {
  if (ImmersedIn(n)) EndNebulaImmersion();
}

// ---- Pictures ----

void TextureSlices(int n) {
  if (!NebulaDraw.built[n]) return;
  ForEachNebulaSlice(n, [&](int o, int) { eng::TextureObjectStage(o, 0, NebulaImage(n)); });
}

// Replaces the nebula's picture with the member of the pack; false when it gave none (the
// picture is then the pack's business to report, and the image number is empty).
bool LoadPictureFrom(const char* pack, const char* skipped, const char* size, int n) {
  OpenPack(pack, 1);
  PackSkip(skipped);
  // The new picture takes the same image number, so the old one goes first. After a failed load
  // the number is empty, and callers must texture the slices again once a picture is in place.
  eng::DeleteImage(NebulaImage(n));
  std::string name = std::string("dat0001\\") + NebulaDetail.code[n] + size;
  PackLoadImage(name.c_str(), NebulaImage(n), TextureFlag);
  eng::CloseFile(1);
  return eng::ImageExists(NebulaImage(n)) != 0;
}

bool LoadSmallPicture(int n) {
  char pack[40];
  // Row 0 reads dat00824.orv and row 30 reads dat00854.orv, the same packs LoadPicture uses.
  std::snprintf(pack, sizeof pack, "dat0001\\dat00%d.orv", 824 + n);
  return LoadPictureFrom(pack, "dat0001\\media5.png", "_256.dds", n);
}

bool Selected(int n) { return SelectedObject.index == n && SelectedObject.kind == kTargetNebula; }

}  // namespace

// Ambient and diffuse stay 1.3 apart whatever v is: v = -0.3 gives -0.7 and 0.6. The two vectors
// must have been made already.
void SetNebulaMaterial(int n, float v) {
  const int ambient = NebulaAmbientVectors.Number(n), diffuse = NebulaDiffuseVectors.Number(n);
  eng::SetVector4(ambient, v - 0.4f, v - 0.4f, v - 0.4f, v - 0.4f);
  eng::SetVector4(diffuse, v + 0.9f, v + 0.9f, v + 0.9f, v + 0.9f);
  ForEachNebulaSlice(n, [&](int, int k) {
    if (!InDepthSet(k)) return;
    eng::SetEffectConstantVector(NebulaDepthEffect(n, k), "mtrlAmbient", ambient);
    eng::SetEffectConstantVector(NebulaDepthEffect(n, k), "mtrlDiffuse", diffuse);
  });
}

void SetNebulaFocus(int n, float depth) {
  ForEachNebulaSlice(n, [&](int, int k) {
    if (!InDepthSet(k)) return;
    const int effect = NebulaDepthEffect(n, k);
    // The added 0.1 keeps the division finite at depth 0, where the three parameters become 20, 10
    // and 20; at depth 0.9 they are 2, 1 and 2.
    eng::SetEffectConstantFloat(effect, "param1", 2 / (depth + 0.1f));
    eng::SetEffectConstantFloat(effect, "param2", 1 / (depth + 0.1f));
    eng::SetEffectConstantFloat(effect, "param3", 2 / (depth + 0.1f));
  });
}

// Works on the row in ItemCursor. One nebula at a time holds the larger picture, and HiResNebula
// names it; a nearer nebula takes it over and the former holder drops to its small one.
void RaiseNebulaTexture() {
  const int n = ItemCursor;
  if (n < 0 || n >= kNebulaCount) return;
  const int m = HiResNebula;
  if (m >= 0 && m < kNebulaCount && m != n) {
    // Squared distances order the same way as distances, so no root is needed. A refused nebula
    // keeps level 0 and therefore asks again in the next pass.
    if (!(NebulaWork.distanceSq[m] > NebulaWork.distanceSq[n])) return;  // the nearer one keeps it
    // LowerNebulaTexture also takes its row from ItemCursor, so the cursor is lent to the former
    // holder and then given back.
    ItemCursor = m;
    LowerNebulaTexture();
    ItemCursor = n;
  }
  HiResNebula = n;
  // Set before the load and kept even if it fails; otherwise DrawNebula would open the pack again
  // in every pass.
  NebulaDraw.textureLevel[n] = 1;
  char pack[40];
  const bool sharp = TextureQualityMedium || TextureQualityHigh;
  // For row 30 this is dat00754.orv at medium or high quality, and dat60854.orv below that.
  std::snprintf(pack, sizeof pack, sharp ? "dat0001\\dat00%d.orv" : "dat0001\\dat60%d.orv", sharp ? 724 + n : 824 + n);
  // Without its sharp picture the nebula keeps the small one.
  if (!LoadPictureFrom(pack, "dat0001\\media10.png", sharp ? "_1024.dds" : "_512.dds", n)) LoadSmallPicture(n);
  TextureSlices(n);
}

void LowerNebulaTexture() {
  const int n = ItemCursor;
  if (n < 0 || n >= kNebulaCount) return;
  NebulaDraw.textureLevel[n] = 0;
  LoadSmallPicture(n);
  TextureSlices(n);
}

namespace {

// ---- One nebula of the pass ----

struct Projected {
  float front;  // above 0 in front of the camera
  int x, y;
};

Projected Project(const StarProjectionFrame& f, int n) {
  const auto& c = NebulaCatalog;
  const float x = float(c.x[n]), y = float(c.y[n]), z = float(c.z[n]);
  ScreenPoint p = ProjectScenePoint(f, x, y, z);
  return {ScenePointDepth(f, x, y, z), p.x, p.y};
}

bool WithinMargins(const Projected& p, float size) {
  // The centre may lie up to half the size outside the view, since part of the disc still reaches
  // in: at size 200 an x of -99 passes and -100 does not.
  const float half = size / 2;
  return p.front > 0 && -half < float(p.x) && float(p.x) < float(ViewWidth) + half && -half < float(p.y) &&
         float(p.y) < float(ViewHeight) + half;
}

void QueueLabel(int n) {
  const int main = NebulaSliceObject(n, 0);
  const int x = eng::ObjectScreenX(main), y = eng::ObjectScreenY(main);
  // Whether something covers the point is asked only from scene scale 4 upwards; below it the name
  // is queued unchecked.
  if (SceneScale >= 4.0 && !IsScreenPointClear(kTargetNebula, n, float(NebulaWork.distanceSq[n]), x, y)) return;
  LabelQueues.nebulaNames.Add(n);
}

void Labels(int n) {
  if (DataLabelMode <= 0) return;
  const bool selected = Selected(n);
  if (NebulaDraw.large[n] && !selected)
    QueueLabel(n);
  else if (CameraMode == 2) {
    // In camera mode 2 the selected nebula asks for the data label instead of its name, even when
    // it is large.
    if (selected) LabelQueues.nebulaData = 1;
  } else if (selected)
    QueueLabel(n);
}

void Lower(int n) {
  // ItemCursor must already be n, as DrawNebulae sets it.
  LowerNebulaTexture();
  if (HiResNebula == n) HiResNebula = -1;
}

// Decides in order: distance, size on screen, visibility with picture and effects, fog, and last
// the slices themselves. wasShown still holds the previous pass's result until the end, which is
// how leaving the view is noticed.
void DrawNebula(int n, const StarProjectionFrame& frame) {
  auto& w = NebulaWork;
  auto& draw = NebulaDraw;
  const auto& c = NebulaCatalog;
  draw.shown[n] = draw.large[n] = 0;
  const double distanceSq = c.x[n] * c.x[n] + c.y[n] * c.y[n] + c.z[n] * c.z[n];
  w.distanceSq[n] = distanceSq;
  if (SceneScale < 4.0 && distanceSq < NearestObject.distanceSq) {
    NearestObject.distanceSq = distanceSq;
    NearestObject.radius = 0;
    NearestObject.kind = kTargetNebula;
    NearestObject.index = n;
  }
  // The model's extent cancels out of sizeScale, leaving size x 31620, times the scene scale once
  // placed: 62,544,360 for the Tarantula's size of 1978.
  const float radius = NebulaModelExtent[n] * w.sizeScale[n];
  // At the centre the distance counts from the near plane: no endless size.
  float d = float(std::sqrt(distanceSq));
  if (!(d >= CameraNearRange)) d = CameraNearRange > 0 ? CameraNearRange : 1.0f;
  // radius / d is taken as a small angle, turned into degrees by 57.3 and set against the field of
  // view. A ratio of 0.1 with 1000 pixels of height and a field of 57.3 degrees gives 100 pixels.
  const float size = float(ViewHeight) * (radius / d * 57.3f) / CameraFov;
  draw.screenSize[n] = size;
  const double twoRadiiSq = 4.0 * double(radius) * double(radius);

  if (size > 2) {
    Projected p = Project(frame, n);
    if (WithinMargins(p, size)) {
      draw.shown[n] = 1;
      if (size > 100) {
        if (draw.textureLevel[n] == 0) RaiseNebulaTexture();
        if (size > 250) draw.large[n] = 1;
        if (NebulaShadersOn()) BringInDepthSet(n, d);
      } else {
        if (draw.textureLevel[n] == 1) Lower(n);
        if (draw.dofApplied[n]) DropDepthSet(n);
      }
      Labels(n);
    } else if (draw.wasShown[n] == 1 && twoRadiiSq > distanceSq) {
      // Within two radii the slices can still fill the view although the centre is behind the
      // camera or off screen, so a nebula already shown stays. BringInDepthSet is not called on
      // this path, hence the matrices are refreshed here.
      draw.shown[n] = 1;
      if (eng::EffectExists(NebulaDepthEffect(n, 0))) SetNebulaShaderMatrices();
    } else if (draw.wasShown[n] == 1) {
      if (eng::EffectExists(NebulaDepthEffect(n, 0))) DropDepthSet(n);
      ReleaseImmersion(n);
    }
    // Both sides are squared, so this means nearer than four radii.
    if (16.0 * double(radius) * double(radius) > distanceSq) {
      if (NebulaFogOn) {
        CameraInsideNebula = 1;
        // The claim stops nebulae later in the pass from clearing CameraInsideNebula. If several
        // claim, the last one drawn is left in FogNebula.
        NebulaFogClaimed = 1;
        FogNebula = n;
      }
    } else if (!NebulaFogClaimed) {
      CameraInsideNebula = 0;
    }
  } else {
    if (draw.wasShown[n] == 1 && eng::EffectExists(NebulaDepthEffect(n, 0))) DropDepthSet(n);
    ReleaseImmersion(n);
    if (!NebulaFogClaimed) CameraInsideNebula = 0;
    // A selected nebula too small to draw still gets its data label.
    if (DataLabelMode > 0 && CameraMode == 2 && Selected(n) && WithinMargins(Project(frame, n), size))
      LabelQueues.nebulaData = 1;
    if (draw.textureLevel[n] == 1) Lower(n);
  }

  ForEachNebulaSlice(n, [&](int o, int) { eng::PositionObject(o, float(c.x[n]), float(c.y[n]), float(c.z[n])); });
  const int main = NebulaSliceObject(n, 0);
  if (draw.shown[n]) {
    // Slice 0 answers for the whole stack, so the show and hide calls are made only when the state
    // changes.
    if (!eng::ObjectVisible(main))
      ForEachNebulaSlice(n, [](int o, int) {
        eng::ShowObject(o);
        eng::IncludeObject(o);
      });
    draw.wasShown[n] = 1;
    UpdateNebulaImmersion();
    ShadeNebula();
    SpreadNebulaSlices();
  } else {
    if (eng::ObjectVisible(main))
      ForEachNebulaSlice(n, [](int o, int) {
        eng::HideObject(o);
        eng::ExcludeObject(o);
      });
    draw.wasShown[n] = 0;
    if (draw.insideVisited[n] && SceneGlowLevel == 0.0f) UpdateNebulaImmersion();
  }
}

}  // namespace

// ---- DrawNebulae, HideAllNebulae ----

void DrawNebulae() {
  // Cleared once per pass, not per nebula, so that a claim holds for the rows after it.
  NebulaFogClaimed = 0;
  if (NebulaShadersOn()) eng::GetViewMatrix(CameraMatrices.Number(1));
  const StarProjectionFrame frame = BeginStarProjection();
  // A step of 0 would never advance the loop. Step 3 draws rows 0, 3, 6 up to 30, the same rows
  // ApplyNebulaAmount shows.
  const int step = ObjectSteps[2] > 0 ? ObjectSteps[2] : 1;
  int n = 0;
  for (; n < kNebulaCount; n += step) {
    ItemCursor = n;
    // A row without objects (a damaged row, a shape outside 1 .. 3) is left alone.
    if (NebulaDraw.built[n]) DrawNebula(n, frame);
  }
  // The cursor ends past the last row, for example at 32 with step 4, and the two picture
  // functions ignore such a value.
  ItemCursor = n;
  if (CameraInsideNebula)
    ShowNebulaFog();
  else
    FadeNebulaFog();
}

// Covers every built row, not only those of the current step, and leaves wasShown alone;
// DrawNebula shows the slices again because it asks the object whether it is visible.
void HideAllNebulae() {
  for (int n = 0; n < kNebulaCount; ++n) {
    if (!NebulaDraw.built[n]) continue;
    ForEachNebulaSlice(n, [](int o, int) {
      eng::HideObject(o);
      eng::ExcludeObject(o);
    });
  }
}
