// The overlay steps of a frame run once more for a repaint or a screenshot, the target's data
// labels they queue, and the line-of-sight test against the nearest body.
//
// Contents
//   IntersectNearestBody
//   QueueTargetDataLabels and its host-star test
//   DrawFrameOverlays
#include <cmath>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/catalogue.h"
#include "planets/scene_frame.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

constexpr int kMoonObjectBase = 250000;
constexpr int kMoonObjectLast = 250595;

int HaloObjectOf(int star, int row) { return 100000 + 4 * HaloNumberFactor * (star + row); }

bool ValidStar(int s) { return s >= 0 && s < kStarCount; }
bool ValidBodyRow(int r) { return r >= 0 && r < kPlanetRows; }
bool ValidMoonRow(int m) { return m >= 0 && m < kMoonRows; }

// The distance of the segment from the origin towards (x, y, z) times the factor.
float SegmentHit(int object, float x, float y, float z, double factor) {
  eng::SetVector3(12, x, y, z);
  eng::MultiplyVector3(12, float(factor));
  return eng::IntersectObject(object, 0, 0, 0, eng::GetXVector3(12), eng::GetYVector3(12), eng::GetZVector3(12));
}

double HaloReach(int row) { return BodyShownSizePercent[row] * std::sqrt(PlanetDistanceSq[row]) * 3 / 100; }

}  // namespace

// ---- IntersectNearestBody ----

float IntersectNearestBody(float x, float y, float z) {
  const int i = NearestObject.index, e = EnteredSystemStar;
  switch (NearestObject.kind) {
    case kTargetPlanet:
      if (!ValidBodyRow(i)) return 0;
      return SegmentHit(HaloObjectOf(e, i), x, y, z, HaloReach(i));
    case kTargetMoon: {
      if (!ValidMoonRow(i)) return 0;
      const int p = MoonCatalog.planetRow[i];
      if (!ValidBodyRow(p)) return 0;
      float first = SegmentHit(HaloObjectOf(e, p), x, y, z, HaloReach(p));
      return first + SegmentHit(kMoonObjectBase + i, x, y, z, std::sqrt(MoonDistanceSq[i]));
    }
    case kTargetStar:
      if (!ValidStar(i)) return 0;
      return SegmentHit(e + 1, x, y, z, std::sqrt(StarDistanceSq[i]) * 3 * StarObjectScale[i] / 100);
    default:
      return 0;
  }
}

// ---- QueueTargetDataLabels ----

namespace {

bool OnScreen(int x, int y) { return x > 1 && x < ViewWidth && y > 1 && y < ViewHeight; }

// The target's screen point: its object's while travelling, else the view's centre.
void ProjectTarget(int object) {
  if (TravelActive) {
    ProjectedX = eng::ObjectScreenX(object);
    ProjectedY = eng::ObjectScreenY(object);
  } else {
    ProjectedX = ViewCentreX;
    ProjectedY = ViewCentreY;
  }
}

// The selected body's row, -1 when its ordinal lies outside its star's rows.
int SelectedBodyRow() {
  const int s = SelectedObject.hostStar, ordinal = SelectedObject.planetOrdinal;
  if (!ValidStar(s) || ordinal < 1) return -1;
  const RowRange rows = StarRows(s);
  long r = long(StarCatalog.firstPlanet[s]) + ordinal - 1;
  return r >= rows.first && r < rows.end ? int(r) : -1;
}

int SelectedMoonRow(int bodyRow) {
  const int ordinal = SelectedObject.moonOrdinal;
  if (bodyRow < 0 || ordinal < 1) return -1;
  const RowRange moons = MoonRowsOf(bodyRow);
  long m = long(PlanetCatalog.firstMoon[bodyRow]) + ordinal - 1;
  return m >= moons.first && m < moons.end ? int(m) : -1;
}

// A pick at the point found one of those objects.
bool Picks(int first, int last) { return eng::PickObject(ProjectedX, ProjectedY, first, last) != 0; }

// The host star's data label is queued once when no body covers the star's screen point.
void QueueHostStar(bool moonForm) {
  const int s = SelectedObject.hostStar, e = EnteredSystemStar;
  if (!ValidStar(s) || !StarOnScreen[s]) return;
  ProjectedX = eng::ObjectScreenX(s + 1);
  ProjectedY = eng::ObjectScreenY(s + 1);
  if (!OnScreen(ProjectedX, ProjectedY)) return;
  eng::SetCameraRangeCur(1, 10000);
  bool covered = false;
  if (SystemGalleryOn || OrbitSizeMode == 2) {
    if (ValidStar(e)) {
      const int fp = StarCatalog.firstPlanet[e], pc = StarCatalog.planetCount[e];
      covered = Picks(HaloObjectOf(e, fp), HaloObjectOf(e, fp + pc));
    }
    if (!covered && (moonForm || e == 0)) covered = Picks(kMoonObjectBase, kMoonObjectLast);
  } else if (IntersectNearestBody(float(StarCatalog.x[s]), float(StarCatalog.y[s]), float(StarCatalog.z[s])) == 0) {
    const RowRange rows = StarRows(e);
    for (int r = rows.first; r < rows.end && !covered; ++r) {
      const double reach = PlanetCatalog.radius[r] * 10000 * BodyScale * 11.20890998840332;
      if (reach * reach <= PlanetDistanceSq[r]) continue;  // the camera is not close to it
      const int halo = HaloObjectOf(e, r);
      covered = Picks(halo, halo);
      const int moons = PlanetCatalog.moonCount[r];
      if (!covered && moons > 0) {
        const int firstMoon = kMoonObjectBase + PlanetCatalog.firstMoon[r];
        covered = Picks(firstMoon, firstMoon + moons);
      }
    }
  } else {
    covered = true;  // the nearest body hides it
  }
  if (!covered) LabelQueues.starData.Add(s);
  eng::SetCameraRangeCur(CameraNearRange, CameraFarRange);
}

}  // namespace

void QueueTargetDataLabels() {
  if (SelectedObject.index == -1 || DataLabelMode <= 0) return;
  const int keptCursor = ItemCursor;
  const int target = SelectedObject.index;
  LabelQueueTable& q = LabelQueues;
  switch (SelectedObject.kind) {
    case kTargetPlanet: {
      if (!eng::ObjectExists(target)) break;
      const int r = SelectedBodyRow();
      if (r < 0) break;
      if (eng::ObjectInScreen(target)) {
        ProjectTarget(target);
        if (OnScreen(ProjectedX, ProjectedY)) q.planetData = 1;
        q.planetDataRow = r;
      }
      QueueHostStar(false);
      break;
    }
    case kTargetNebula:
    case kTargetCluster:
    case kTargetGalaxy: {
      const int kind = SelectedObject.kind;
      ProjectTarget((kind == kTargetNebula ? 300000 : kind == kTargetCluster ? 400000 : 500000) + target);
      if (!OnScreen(ProjectedX, ProjectedY)) break;
      (kind == kTargetNebula ? q.nebulaData : kind == kTargetCluster ? q.clusterData : q.galaxyData) = 1;
      break;
    }
    case kTargetMoon: {
      const int m = SelectedMoonRow(SelectedBodyRow());
      if (m < 0) break;
      ProjectTarget(target);
      if (OnScreen(ProjectedX, ProjectedY)) q.moonData = 1;
      q.moonDataRow = m;
      QueueHostStar(true);
      break;
    }
    default:
      break;
  }
  ItemCursor = keptCursor;
}

// ---- DrawFrameOverlays ----

void DrawFrameOverlays() {
  using namespace scene_steps;
  const SceneFrameServices& call = SceneFrameCalls;
  const bool inside = OpeningSteps();
  call.QueueTargetDataLabels();
  BloomHeatHaze();
  MoonViewOrbitLines();
  eng::PlaceSprite(MarkerSprite, 0, 0, MarkerImage);
  if (inside && TargetIsStar()) UpdateEnteredSystem(false);
  StepBrightnessCompensation();
  LastHeatHaze();
  OnScreenButtons(false);
  if (DateReadoutShown) call.DrawDateTime();
  if (StatsPanelShown) call.DrawExplorationStats();
  if (UserTipsOn && TipShowCounts[2] < 3) {
    // The command handler shows user tip 2.
    ++TipShowCounts[2];
    for (uint8_t& visible : TipVisible) visible = 0;
    TipVisible[2] = 1;
    TipShowing = 0;
  }
}
