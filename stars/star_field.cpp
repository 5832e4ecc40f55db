// The star field: every catalogue entry, every pass, projected through the camera and drawn
// as a point of light in the marker overlay, or handed to the near-star objects.
//
// Contents
//   Halo release
//   Far star: magnitude, point, labels, halo
//   Star out of view
//   Start and end of the pass, the star sound
//   UpdateStarField
//   ProjectStars
#include <cmath>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "stars/near_star.h"
#include "stars/star_projection.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr int kHaloPoolPressure = 250;  // halo objects beyond which released ones are deleted

// Every star's screen point, depth and squared distance, made in one sweep before the stars
// are handled (and again for the stars after a near star that moved the scene).
int ProjectedPixelX[kStarCount], ProjectedPixelY[kStarCount];
float ProjectedDepth[kStarCount];
double ProjectedDistanceSq[kStarCount];

// ---- Halo release ----

// The billboard is hidden; under pool pressure, at most once per pass, it is deleted as well
// (for a far star only when it has become fainter than the halo limit).
void ReleaseStarHalo(int i, bool deleteWhateverMagnitude, double m) {
  int slot = StarHaloSlot[i];
  if (slot < 0 || slot >= kHaloSlots) {
    StarHaloSlot[i] = -1;
    return;
  }
  int object = HaloObjects.Number(slot);
  eng::HideObject(object);
  eng::ExcludeObject(object);
  if (HaloSlotsUsed > kHaloPoolPressure && HaloReleaseAge > 0 && (deleteWhateverMagnitude || m > HaloMagnitudeLimit)) {
    eng::DeleteObject(object);
    --HaloSlotsUsed;
    StarHaloFlag[i] = 0;
    HaloReleaseAge = 0;
    HaloSlotCreated[slot] = 0;
    HaloSlotWhite[slot] = 0;
    HaloSlotOwner[slot] = -1;
    if (HaloSlotEffect[slot]) {
      eng::DeleteEffect(HaloEffects.Number(slot));
      HaloSlotEffect[slot] = 0;
    }
  }
  HaloSlotInUse[slot] = 0;
  StarHaloSlot[i] = -1;
  if (StarShellShown[i] == 1) {
    eng::HideObject(StarShellObject(i));
    eng::ExcludeObject(StarShellObject(i));
    StarShellShown[i] = 0;
  }
}

// ---- Far star: magnitude, point, labels, halo ----

// The reference magnitude of the point: the brightest object of the frame is drawn against
// the fixed reference, every other star against the exposure.
float PointReference(int i, double m) {
  if (double(BrightestObject.magnitude) > m && CloseStarActive == 0) {
    BrightestObject.index = i;
    BrightestObject.kind = kTargetStar;
    BrightestObject.magnitude = float(m);
    return BrightReferenceMagnitude;
  }
  const BrightestObjectState& b = BrightestObject;
  bool itself = (b.kind == kTargetStar && b.index == i) || (b.kind == kTargetPlanet && b.index == StarPlanetRow[i]) ||
                (b.kind == kTargetMoon && b.index == StarMoonRow[i] && EnteredSystemStar > 0);
  return itself ? BrightReferenceMagnitude : ExposureMagnitude;
}

void PlotRing(int x, int y, const int (*offsets)[2], uint32_t colour) {
  for (int k = 0; k < 4; ++k) PlotMarkerPixel(x + offsets[k][0], y + offsets[k][1], colour);
}

// One to thirteen pixels: the centre in the star's colour, and for a star whose brightness
// overflows 255, a plus-shaped flare of the overflow.
void PlotStarPoint(int i, int x, int y, double intensity) {
  const int32_t colour[3] = {StarCatalog.colourR[i], StarCatalog.colourG[i], StarCatalog.colourB[i]};
  float v[3], o[3];
  for (int c = 0; c < 3; ++c) {
    float value = float((1.0 - double(SkyGlare)) * intensity * colour[c]);
    if (value > 255) {
      float overflow = value - 255;
      o[c] = overflow > float(colour[c]) ? float(colour[c]) : overflow;
      v[c] = 255;
    } else {
      o[c] = 0;
      v[c] = value > 0 ? value : 0;
    }
  }
  const float t = float(StarPointThreshold);
  if (v[0] + v[1] + v[2] > t) PlotMarkerPixel(x, y, eng::Rgb(int(v[0]), int(v[1]), int(v[2])));
  if (!(o[0] + o[1] + o[2] > t && x > 2 && x < ViewWidth - 2 && y > 2 && y < ViewHeight - 2)) return;
  static const int kAxis[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  static const int kDiagonal[4][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
  static const int kAxisTwo[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
  PlotRing(x, y, kAxis, eng::Rgb(int(o[0]), int(o[1]), int(o[2])));
  if (o[0] / 4 + o[1] / 4 + o[2] / 4 > t) PlotRing(x, y, kDiagonal, eng::Rgb(int(o[0] / 4), int(o[1] / 4), int(o[2] / 4)));
  if (o[0] / 2 + o[1] / 2 + o[2] / 2 > t) PlotRing(x, y, kAxisTwo, eng::Rgb(int(o[0] / 2), int(o[1] / 2), int(o[2] / 2)));
}

bool MarkedForLabel(int i) { return AdvanceBySelection == 1 && SelectionMasks.stars[i] == 1; }

void QueueStarLabels(int i, double distanceSq, int x, int y) {
  bool selected = i == SelectedObject.index && SelectedObject.kind == kTargetStar;
  if (EnteredSystemStar >= 0) {
    if (selected) {
      if (IsScreenPointClear(0, i, float(distanceSq), x, y)) LabelQueues.starData.Add(i);
    } else if (MarkedForLabel(i) && LabelQueues.starNames.count < kLabelQueueLength &&
               IsScreenPointClear(0, i, float(distanceSq), x, y)) {
      LabelQueues.starNames.Add(i);
    }
    return;
  }
  int kind = SelectedObject.kind;
  if (kind != kTargetStar && kind != kTargetPlanet && kind != kTargetMoon) return;
  if (selected)
    LabelQueues.starData.Add(i);
  else if (MarkedForLabel(i))
    LabelQueues.starNames.Add(i);
}

void UpdateStarHalo(int i, double m) {
  if (i == kGalacticCentre || StarFlaresOn != 1 || FlareEffectsOff != 0) return;
  if (m < HaloMagnitudeLimit && m < ExposureMagnitude) {
    // A new halo at most every second pass, except for the brightest stars.
    if (StarHaloSlot[i] >= 0 || HaloAllocationAge > 1 || m < HaloMagnitudeLimit / 3) AssignStarHalo();
    return;
  }
  if (StarHaloSlot[i] >= 0) ReleaseStarHalo(i, false, m);
  if (StarGlowSlot[i] >= 0) FreeStarGlow(i);
}

// A star behind a body of the entered system: its halo and glow sprites, drawn over
// everything, are hidden (the halo keeps its slot for when the star comes out again).
void HideBehindBody(int i) {
  const int slot = StarHaloSlot[i];
  if (slot >= 0 && slot < kHaloSlots) {
    eng::HideObject(HaloObjects.Number(slot));
    eng::ExcludeObject(HaloObjects.Number(slot));
  }
  if (StarGlowSlot[i] >= 0) FreeStarGlow(i);
}

// A visible star outside its object range: a point of light, unless a body hides it.
void DrawFarStar(int i, int x, int y, bool hasObject) {
  if (hasObject) {
    // It has just left its range.
    TearDownStarObjects();
    if (SceneScale > 4) LeaveStarSystem();
  }
  const double scale = SceneScale;
  const double distanceSq = StarDistanceSq[i];
  double m;
  if (BrightnessCompensationOn) {
    m = StarApparentMagnitude[i];
  } else {
    if (StarCatalog.variableType[i] > 0) ApplyVariableToMagnitude();
    m = ApparentMagnitude(StarAbsoluteMagnitude[i], distanceSq, scale);
    StarApparentMagnitude[i] = m;
  }
  if (HidingBodies.count > 0 && BodyHidesPoint(StarCatalog.x[i], StarCatalog.y[i], StarCatalog.z[i])) {
    HideBehindBody(i);
    return;
  }
  float reference = PointReference(i, m);
  double intensity = (double(reference) - m) / 2.5 * double(0.4f);
  StarPointIntensity[i] = intensity;
  PlotStarPoint(i, x, y, intensity);
  if (DataLabelMode > 0) QueueStarLabels(i, distanceSq, x, y);
  UpdateStarHalo(i, m);
}

// ---- Star out of view ----

void PassStarOutOfView(int i, bool hasObject) {
  const double scale = SceneScale;
  if (hasObject) {
    double distanceSq = ProjectedDistanceSq[i];
    StarDistanceSq[i] = distanceSq;
    if (StarObjectRangeSq(i, scale) < distanceSq) {
      TearDownStarObjects();
      if (SceneScale > 4) LeaveStarSystem();
    } else {
      UpdateNearStarOffScreen();
    }
    return;
  }
  if (StarHaloSlot[i] >= 0) ReleaseStarHalo(i, true, 0);
  if (StarGlowSlot[i] >= 0) FreeStarGlow(i);
  int shell = StarShellObject(i);
  // Asked only of a shell that was built: most stars never had one.
  if (StarShellBuilt[i] && eng::ObjectExists(shell) && eng::ObjectVisible(shell)) {
    eng::HideObject(shell);
    eng::ExcludeObject(shell);
    if (StarShellShown[i] == 1) StarShellShown[i] = 0;
  }
  if (scale < 4) {
    double distanceSq = ProjectedDistanceSq[i];
    StarDistanceSq[i] = distanceSq;
    ConsiderNearestStar(i, distanceSq);
  }
}

// ---- Start and end of the pass, the star sound ----

void BeginStarFieldPass() {
  // With nebulae on and pixel shaders the nebula pass of the frame refreshes it too; doing it
  // here as well gives the same matrix and keeps the points right while that pass is absent.
  eng::GetViewMatrix(4);
  eng::SetVector3(8, -eng::CameraLookX(0), -eng::CameraLookY(0), -eng::CameraLookZ(0));
  CompanionList[0] = -1;
  NoteScreenPlacementCamera();
  MarkerPixels.count = 0;
  LockMarkerSurface();
  LabelQueues.starNames.count = 0;
  GatherHidingBodies();
  if (++HaloAllocationAge > 999999) HaloAllocationAge = 100;
  if (++HaloReleaseAge > 999999) HaloReleaseAge = 100;
  if (BrightnessCompensationOn) FindBrightestObject();
}

// One volume step per pass: in while a system is entered, out after it was left.
void FadeStarSound() {
  if (!(StarSound3D && MusicActive == 1)) return;
  int v = eng::SoundVolume(StarLoopSound);
  StarSoundVolume = v;
  if (SceneScale < 4 || StarSoundFading) {
    if (v > 0) {
      eng::SetSoundVolume(StarLoopSound, v - 1);
      StarSoundFading = v > 25;
    } else {
      eng::StopSound(StarLoopSound);
      StarSoundFading = 0;
    }
    for (int n = StarLoopCopySounds.first; n <= StarLoopCopySounds.last; ++n) {
      if (v > 0)
        eng::SetSoundVolume(StarLoopCopySounds.Number(n), v - 1);
      else
        eng::StopSound(StarLoopCopySounds.Number(n));
    }
    return;
  }
  int s = EnteredSystemStar;
  double r = s >= 0 && s < kStarCount ? StarCatalog.radius[s] : 1;
  double target = r > 1 ? MasterVolume * 100.0 : MasterVolume * (100 * r > 75 ? 100 * r : 75.0);
  if (v < target) eng::SetSoundVolume(StarLoopSound, v + 1);
}

}  // namespace

// ---- UpdateStarField ----

namespace {


// The near-star work may move the whole scene (entering or leaving a system rescales it, the
// free camera is kept outside the nearest body by a shift): the stars after it are projected
// again from where they now are.
struct SceneMark {
  double x, y, z;
};
SceneMark MarkScene() {
  const int last = kStarCount - 1;
  return {StarCatalog.x[last], StarCatalog.y[last], StarCatalog.z[last]};
}
void ReprojectIfMoved(const StarProjectionFrame& frame, const SceneMark& before, int next) {
  const SceneMark now = MarkScene();
  if (now.x == before.x && now.y == before.y && now.z == before.z) return;
  ProjectStarRange(frame, next, kStarCount, ProjectedPixelX, ProjectedPixelY, ProjectedDepth, ProjectedDistanceSq);
  GatherHidingBodies();
}

}  // namespace

void UpdateStarField() {
  BeginStarFieldPass();
  const StarProjectionFrame frame = BeginStarProjection();
  const int step = ObjectSteps[0] > 0 ? ObjectSteps[0] : 1;
  ProjectStarRange(frame, 0, kStarCount, ProjectedPixelX, ProjectedPixelY, ProjectedDepth, ProjectedDistanceSq);
  for (int i = 0; i < kStarCount; i += step) {
    ItemCursor = i;
    if (CompanionFlag[i] == 1) continue;  // drawn within its owner's system
    ScreenPoint p{ProjectedPixelX[i], ProjectedPixelY[i]};
    ProjectedX = p.x;
    ProjectedY = p.y;
    StarScreenX[i] = float(p.x);
    StarScreenY[i] = float(p.y);
    if (!BrightnessCompensationOn) StarOnScreen[i] = ProjectedDepth[i];
    const bool hasObject = eng::ObjectExists(i + 1);
    if (!IsInView(StarOnScreen[i], p.x, p.y)) {
      if (hasObject) {
        const SceneMark before = MarkScene();
        PassStarOutOfView(i, true);
        ReprojectIfMoved(frame, before, i + 1);
      } else {
        PassStarOutOfView(i, false);
      }
      continue;
    }
    if (IsOrbitCentreStar(i)) {
      ProjectedX = p.x = ViewCentreX;
      ProjectedY = p.y = ViewCentreY;
      StarScreenX[i] = float(p.x);
      StarScreenY[i] = float(p.y);
    }
    const double scale = SceneScale;
    const double distanceSq = ProjectedDistanceSq[i];
    StarDistanceSq[i] = distanceSq;
    const double rangeSq = StarObjectRangeSq(i, scale);
    if (scale < 4) ConsiderNearestStar(i, distanceSq);
    if (rangeSq < distanceSq && !hasObject) {
      DrawFarStar(i, p.x, p.y, false);
      continue;
    }
    const SceneMark before = MarkScene();
    if (rangeSq < distanceSq)
      DrawFarStar(i, p.x, p.y, true);
    else
      UpdateNearStar();
    ReprojectIfMoved(frame, before, i + 1);
  }
  // The layer's marker surface needs no unlocking: its rows reach the texture at Sync, and
  // the far-galaxy pass may still plot into it this frame.
  FadeStarSound();
}

// ---- ProjectStars ----

void ProjectStars() {
  eng::GetViewMatrix(4);
  // Vector 8 as the last star-field pass left it.
  const StarProjectionFrame frame = BeginStarProjection();
  const double scale = SceneScale;
  const double limit = 10000 * scale;
  const int step = ObjectSteps[0] > 0 ? ObjectSteps[0] : 1;
  for (int i = 0; i < kStarCount; i += step) {
    StarScreenX[i] = -1;
    StarScreenY[i] = -1;
    ScreenPoint p = ProjectStar(frame, i);
    // Normalising the negated position would not change the sign of the product.
    if (!IsInView(StarDepth(frame, i), p.x, p.y)) continue;
    double distanceSq = StarPositionSq(i);
    StarDistanceSq[i] = distanceSq;
    // Stars within their object range are picked as objects instead.
    if (StarObjectRangeSq(i, scale) < distanceSq && distanceSq < limit * limit) {
      StarScreenX[i] = float(p.x);
      StarScreenY[i] = float(p.y);
    }
  }
}
