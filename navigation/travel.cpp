// The travel to the target: the view turns until the target sits in the middle of the screen,
// the orbit centre moves onto it and the distance eases to a goal of at least three arrival
// distances (fewer among the System gallery's close neighbours); within 1 % of the goal the
// target is reached. The star form runs inside the camera step, StepOrbitalCamera serves the
// other kinds.
//
// Contents
//   Positions of the target and of the previous target
//   Arrival distance of the frame
//   Facing, turning and the centre
//   Arrival
//   Name and label
//   The travel frame, StepStarTravel, StepOrbitalCamera, SetArrivalDistance
#include <cmath>
#include <cstring>
#include <numbers>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/arrival_rules.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "navigation/target_rows.h"
#include "navigation/travel_form.h"
#include "overlay/overlay.h"
#include "planets/gallery.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
// A leg of one light-year (63240 AU) per 63240000 divides the easing down to 1 + 5.
constexpr double kEasingLeg = 63240000.0;
constexpr int64_t kTurnLimitMs = 10000;
// 15000 and 500000 times 64320: the far limits of the deep-sky orbits at scale 1.
constexpr double kNebulaClusterLimit = 15000.0 * 64320, kGalaxyLimit = 500000.0 * 64320;
constexpr int kBeltKindMarker = HelperConeObject;  // a star's first body of kind 9 (20005)

bool ValidStar(int s) { return s >= 0 && s < kStarCount; }
Vector3d StarPosition(int s) {
  if (!ValidStar(s)) s = 0;
  return {StarCatalog.x[s], StarCatalog.y[s], StarCatalog.z[s]};
}
double LengthSq(const Vector3d& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
bool Arrived() { return ArrivedTarget == SelectedObject.index; }

// ---- Positions of the target and of the previous target ----

struct TargetPlace {
  Vector3d position;
  int object = 0;          // the engine object tested on screen; 0 when the star's point is
  int screenStar = -1;     // the star whose point stands for it
  int row = -1;            // its catalogue row for the labels
};

TargetPlace PlaceOfTarget() {
  TargetPlace t;
  int i = SelectedObject.index, host = SelectedObject.hostStar;
  switch (SelectedObject.kind) {
    case kTargetStar:
      t.screenStar = t.row = ValidStar(i) ? i : 0;
      t.position = StarPosition(t.screenStar);
      break;
    case kTargetPlanet: {
      int row = TargetBodyRow();
      t.row = row;
      if (row >= 0 && eng::ObjectExists(i)) {
        t.position = {PlanetPosX[row], PlanetPosY[row], PlanetPosZ[row]};
        t.object = i;
      } else {
        t.screenStar = ValidStar(host) ? host : 0;
        t.position = StarPosition(host);
      }
      break;
    }
    case kTargetMoon: {
      int row = TargetMoonRow();
      t.row = row;
      if (row >= 0 && host == EnteredSystemStar) {
        t.position = {MoonPosX[row], MoonPosY[row], MoonPosZ[row]};
        if (eng::ObjectExists(i)) t.object = i;
      }
      if (!t.object) {
        t.screenStar = ValidStar(host) ? host : 0;
        if (row < 0 || host != EnteredSystemStar) t.position = StarPosition(host);
      }
      break;
    }
    case kTargetNebula:
      if (i >= 0 && i < kNebulaCount) t.position = {NebulaCatalog.x[i], NebulaCatalog.y[i], NebulaCatalog.z[i]};
      t.object = NebulaSliceObjects.Number(i);
      t.row = i;
      break;
    case kTargetCluster:
      if (i >= 0 && i < kClusterCount) t.position = {ClusterCatalog.x[i], ClusterCatalog.y[i], ClusterCatalog.z[i]};
      t.object = ClusterObjects.Number(i);
      t.row = i;
      break;
    case kTargetGalaxy:
      if (i >= 0 && i < kGalaxyCount) t.position = {GalaxyCatalog.x[i], GalaxyCatalog.y[i], GalaxyCatalog.z[i]};
      t.object = GalaxyObjects.Number(i);
      t.row = i;
      break;
    default:
      t.position = StarPosition(0);
      t.screenStar = 0;
      break;
  }
  return t;
}

// The previous target by its kind; a body that decodes to no row of the current host's
// system (the disc marker, a stale index) stands at its host star.
Vector3d PreviousPosition() {
  int i = PreviousSelectedObject.index, host = SelectedObject.hostStar;
  switch (PreviousSelectedObject.kind) {
    case kTargetStar: return StarPosition(ValidStar(i) ? i : host);
    case kTargetPlanet: {
      int row = i - 100000 - host;
      if (i != kBeltKindMarker && ValidStar(host) && row >= 0 && row < kPlanetRows &&
          row >= StarCatalog.firstPlanet[host] && row < StarCatalog.firstPlanet[host] + StarCatalog.planetCount[host])
        return {PlanetPosX[row], PlanetPosY[row], PlanetPosZ[row]};
      return StarPosition(host);
    }
    case kTargetMoon: {
      int row = i - 250000;
      if (row >= 0 && row < kMoonRows && host == EnteredSystemStar) return {MoonPosX[row], MoonPosY[row], MoonPosZ[row]};
      return StarPosition(host);
    }
    case kTargetNebula:
      if (i >= 0 && i < kNebulaCount) return {NebulaCatalog.x[i], NebulaCatalog.y[i], NebulaCatalog.z[i]};
      break;
    case kTargetCluster:
      if (i >= 0 && i < kClusterCount) return {ClusterCatalog.x[i], ClusterCatalog.y[i], ClusterCatalog.z[i]};
      break;
    case kTargetGalaxy:
      if (i >= 0 && i < kGalaxyCount) return {GalaxyCatalog.x[i], GalaxyCatalog.y[i], GalaxyCatalog.z[i]};
      break;
    default:
      break;
  }
  return StarPosition(host);
}

// ---- Arrival distance of the frame ----

// How many arrival distances out the camera circles a body: three, and in the System gallery,
// where the neighbours stand closer than that, within the gap between them.
double ApproachRadii(TravelForm f) {
  return SystemGalleryOn && (f == TravelForm::kPlanet || f == TravelForm::kMoon) ? gallery::kArrivalRadii : 3;
}

void StarArrivalOfFrame(int s) {
  double k = BodyScale * 100, r = StarCatalog.radius[s];
  bool entered = s == EnteredSystemStar;
  if (s == kGalacticCentre) {
    double e = entered ? 2.0 * CameraNearRange : 2.0;
    ArrivalDistance = ((r - 3989) * 4.7 * k * kSolarRadiusFactor + e) / 3;
    return;
  }
  int variable = StarCatalog.variableType[s];
  if (variable == 0) {
    ArrivalDistance = r * k * kSolarRadiusFactor + (entered ? CameraNearRange : 0);
    return;
  }
  // A variable star stops farther out: at its swing outside a system, at its object inside.
  if (SceneScale <= 4) {
    ArrivalDistance = r * k * kSolarRadiusFactor * std::abs(variable);
    return;
  }
  float scale = StarObjectScale[s] > 0 ? StarObjectScale[s] : 100;
  ArrivalDistance = (100 / scale) * GetObjectSizeX(StarObjects.Number(s)) / 2 + (entered ? CameraNearRange : 0);
  if (!DistanceShortcutCloser && OrbitDistance < ArrivalDistance) OrbitDistance = ArrivalDistance;
}

void ArrivalOfFrame(TravelForm f, const TargetPlace& t) {
  int i = SelectedObject.index;
  double d = ArrivalDistance;
  switch (f) {
    case TravelForm::kStar: StarArrivalOfFrame(t.row); return;
    case TravelForm::kPlanet:
      if (!BodyArrivalDistance(t.row, StellarBody::kWithNearRange, d)) return;
      ArrivalDistance = d;
      if (PlanetCatalog.kind[t.row] < kStellarBodyKind && AutoApproachOn) OrbitDistanceGoal = ApproachRadii(f) * ArrivalDistance;
      return;
    case TravelForm::kMoon:
      if (!MoonArrivalDistance(t.row, StellarBody::kWithNearRange, d)) return;
      ArrivalDistance = d;
      if (MoonCatalog.kind[t.row] < kStellarBodyKind && AutoApproachOn) OrbitDistanceGoal = ApproachRadii(f) * ArrivalDistance;
      return;
    case TravelForm::kDeepSky: {
      bool known = SelectedObject.kind == kTargetNebula   ? NebulaArrivalDistance(i, 0.01, d)
                   : SelectedObject.kind == kTargetCluster ? ClusterArrivalDistance(i, d)
                                                           : GalaxyArrivalDistance(i, d);
      if (known) ArrivalDistance = d;
      TargetMaxDistance = (SelectedObject.kind == kTargetGalaxy ? kGalaxyLimit : kNebulaClusterLimit) * SceneScale;
      return;
    }
  }
}

// ---- Facing, turning and the centre ----

Vector3d Forward(float pitch, float yaw) {
  double p = pitch * kRadPerDeg, y = yaw * kRadPerDeg;
  return {std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y)};
}

float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

double PixelsFromCentre(double x, double y) { return std::hypot(x - ViewCentreX, y - ViewCentreY); }

// The target in the middle of the last frame's view: the star's point, or the object's
// position through matrices 3, 4 and 5.
void FacingTest(const TargetPlace& t) {
  if (!t.object) {
    int s = t.screenStar;
    if (PixelsFromCentre(StarScreenX[s], StarScreenY[s]) < 2) {
      OrbitCentre = StarPosition(s);
      TravelActive = 0;
    } else {
      TravelActive = 1;
    }
    return;
  }
  const Vector3d& p = t.position;
  eng::SetVector3(2, float(p.x), float(p.y), float(p.z));
  eng::ProjectVector3(1, 2, 3, 4, 5);
  ProjectedX = int(eng::GetXVector3(1));
  ProjectedY = int(eng::GetYVector3(1));
  double ahead = p.x * eng::CameraLookX(0) + p.y * eng::CameraLookY(0) + p.z * eng::CameraLookZ(0);
  bool outside = ProjectedX < 1 || ProjectedX > ViewWidth - 1 || ProjectedY < 1 || ProjectedY > ViewHeight - 1;
  if (ahead <= 0 || outside) {
    TravelActive = 1;
    return;
  }
  if (PixelsFromCentre(eng::GetXVector3(1), eng::GetYVector3(1)) < 2) {
    OrbitCentre = t.position;
    TravelActive = 0;
  } else if (TravelActive == 0 && OrbitDistanceGoal != 0 && OrbitDistance / OrbitDistanceGoal < 5) {
    // A target drifting off centre close in stops the approach.
    OrbitDistanceGoal = OrbitDistance;
  }
}

// Once the centre has passed the target on an axis, that axis goes back onto the target.
void CorrectCentre(const Vector3d& target) {
  double* centre[3] = {&OrbitCentre.x, &OrbitCentre.y, &OrbitCentre.z};
  const double goal[3] = {target.x, target.y, target.z};
  if (!CentreApproachSideSet) {
    for (int a = 0; a < 3; ++a) CentreApproachSide[a] = *centre[a] < goal[a] ? 1 : 0;
    CentreApproachSideSet = 1;
  }
  for (int a = 0; a < 3; ++a) {
    bool passed = CentreApproachSide[a] ? *centre[a] > goal[a] : *centre[a] < goal[a];
    if (passed) *centre[a] = float(goal[a]);
  }
}

// ---- Arrival ----

void Arrive(const TargetPlace& t) {
  ArrivedTarget = SelectedObject.index;
  bool body = SelectedObject.kind == kTargetPlanet || SelectedObject.kind == kTargetMoon;
  PreviousSelectedObject = SelectedObject;
  if (body) {
    PreviousSelectedObject.index = SelectedObject.hostStar;
    PreviousSelectedObject.kind = kTargetStar;
  }
  OrbitCentre = t.position;
  OrbitDistance = OrbitDistanceGoal;
  TravelStarted = 0;
  TravelActive = 0;
  CentreApproachSideSet = 0;
  float x = eng::CameraAngleXCur();
  OrbitAzimuth = OrbitAzimuthGoal = eng::CameraAngleYCur();
  OrbitElevation = OrbitElevationGoal = x > 90 ? 540.0 - x : 180.0 - x;
}

// ---- Name and label ----

void CopyName(char* to, size_t size, const char* from, size_t width) {
  size_t n = strnlen(from, width);
  if (n >= size) n = size - 1;
  std::memcpy(to, from, n);
  to[n] = 0;
}

// The target's catalogue name, never past its field.
void TargetName(const TargetPlace& t, char* name, size_t size) {
  name[0] = 0;
  int r = t.row;
  switch (SelectedObject.kind) {
    case kTargetStar: CopyName(name, size, StarCatalog.name[r], sizeof StarCatalog.name[r]); break;
    case kTargetPlanet:
      if (r >= 0) CopyName(name, size, PlanetCatalog.name[r], sizeof PlanetCatalog.name[r]);
      break;
    case kTargetMoon:
      if (r >= 0) CopyName(name, size, MoonCatalog.name[r], sizeof MoonCatalog.name[r]);
      break;
    case kTargetNebula:
      if (r >= 0 && r < kNebulaCount) CopyName(name, size, NebulaCatalog.name[r], sizeof NebulaCatalog.name[r]);
      break;
    case kTargetCluster:
      if (r >= 0 && r < kClusterCount) CopyName(name, size, ClusterCatalog.name[r], sizeof ClusterCatalog.name[r]);
      break;
    case kTargetGalaxy:
      if (r >= 0 && r < kGalaxyCount) CopyName(name, size, GalaxyCatalog.name[r], sizeof GalaxyCatalog.name[r]);
      break;
    default: break;
  }
}

// The screen point of the target when it is on screen.
bool TargetOnScreen(const TargetPlace& t, int& x, int& y) {
  switch (SelectedObject.kind) {
    case kTargetStar:
      x = int(StarScreenX[t.row]);
      y = int(StarScreenY[t.row]);
      return StarScreenX[t.row] > 0 && StarScreenY[t.row] > 0;
    case kTargetPlanet:
    case kTargetMoon: {
      int object = SelectedObject.index;
      if (SelectedObject.kind == kTargetMoon || SceneScale > 4) {
        x = eng::ObjectScreenX(object);
        y = eng::ObjectScreenY(object);
        return eng::ObjectInScreen(object) != 0;
      }
      return false;
    }
    default:
      x = eng::ObjectScreenX(t.object);
      y = eng::ObjectScreenY(t.object);
      return x > 0 && y > 0;
  }
}

void DrawPanelOf() {
  const PaletteColour c = DataTextColour;
  switch (SelectedObject.kind) {
    case kTargetStar: DrawStarInfoPanel(c.r, c.g, c.b, 1, LabelLineHeight); break;
    case kTargetPlanet: DrawPlanetInfoPanel(c.r, c.g, c.b, 1, LabelLineHeight); break;
    case kTargetMoon: DrawMoonInfoPanel(c.r, c.g, c.b, 1, LabelLineHeight); break;
    case kTargetNebula: DrawNebulaInfoPanel(c.r, c.g, c.b, 1, LabelLineHeight); break;
    case kTargetCluster: DrawClusterInfoPanel(c.r, c.g, c.b, 1, LabelLineHeight); break;
    case kTargetGalaxy: DrawGalaxyInfoPanel(c.r, c.g, c.b, 1, LabelLineHeight); break;
    default: break;
  }
}

// The host star's name label for a planet seen from outside its system.
bool LabelHostStar() {
  int host = SelectedObject.hostStar;
  if (SelectedObject.kind != kTargetPlanet || SceneScale >= 4 || !ValidStar(host)) return false;
  if (!(StarScreenX[host] > 0 && StarScreenY[host] > 0)) return false;
  int level = DataLabelMode, cursor = ItemCursor;
  DataLabelMode = 1;
  ItemCursor = host;
  ProjectedX = int(StarScreenX[host]);
  ProjectedY = int(StarScreenY[host]);
  DrawStarNameLabel();
  DataLabelMode = level;
  ItemCursor = cursor;
  return true;
}

void NameAndLabel(const TargetPlace& t) {
  if (DataLabelMode >= 1) {
    LabelHostStar();
    return;
  }
  int x = 0, y = 0;
  if (!TargetOnScreen(t, x, y)) {
    if (SelectedObject.kind == kTargetPlanet && SceneScale <= 4) LabelHostStar();
    return;
  }
  int level = DataLabelMode, cursor = ItemCursor;
  DataLabelMode = 1;
  ItemCursor = t.row;
  if (TravelActive == 1) {
    ProjectedX = x;
    ProjectedY = y;
    DrawPanelOf();
    ClearTargetName(x, y);
  } else {
    ProjectedX = ViewCentreX;
    ProjectedY = ViewCentreY;
    DrawPanelOf();
    char name[64];
    TargetName(t, name, sizeof name);
    PostTargetName(name, ViewCentreX, ViewCentreY);
  }
  DataLabelMode = level;
  ItemCursor = cursor;
}

// ---- The travel frame ----

bool DistanceKeysOrShortcut() {
  return eng::UpKey() || eng::DownKey() || WheelGoal != WheelPosition || DistanceShortcutCloser ||
         DistanceShortcutFurther;
}

void DrainMouse(TravelForm f) {
  if (f != TravelForm::kDeepSky)
    while (eng::Running() && eng::MouseClick() == 1) eng::Sleep(1);
  while (eng::Running() && eng::MouseMoveX() > 0) {
  }
  while (eng::Running() && eng::MouseMoveY() > 0) {
  }
  while (eng::Running() && eng::MouseMoveZ() > 0) {
  }
}

void FirstTravelFrame(TravelForm f, const TargetPlace& t, double targetDistance) {
  OrbitCentre = PreviousPosition();
  double current = OrbitDistance;
  if (f == TravelForm::kPlanet && current > SceneScale * 100) current = SceneScale * 100;
  OrbitDistanceGoal = std::fmin(OrbitDistanceGoal, std::fmin(current, targetDistance));
  if (ApproachRadii(f) < 3) OrbitDistanceGoal = std::fmin(OrbitDistanceGoal, ApproachRadii(f) * ArrivalDistance);
  OrbitDistance = targetDistance;
  TravelStartTime = FrameTime;
  TravelElapsed = 0;
  TravelStarted = 1;
  if (f == TravelForm::kDeepSky) TravelActive = 1;
  // The leg: a body's counts only when the travel comes from another star.
  Vector3d from = PreviousPosition();
  double dx = t.position.x - from.x, dy = t.position.y - from.y, dz = t.position.z - from.z;
  TravelLegLength = std::sqrt(dx * dx + dy * dy + dz * dz);
  if ((f == TravelForm::kPlanet || f == TravelForm::kMoon) &&
      !(PreviousSelectedObject.kind == kTargetStar && PreviousSelectedObject.index != SelectedObject.hostStar))
    TravelLegLength = 0;
  TravelEasing = TravelLegLength >= 1 ? kEasingLeg / TravelLegLength + 5 : 5;
}

void TravelFrame(TravelForm f, const TargetPlace& t) {
  if (DistanceKeysOrShortcut()) OrbitDistanceGoal = OrbitDistance;  // the user's own change stops it
  DrainMouse(f);
  if ((f == TravelForm::kStar && EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount &&
       HasStellarBodies[EnteredSystemStar]) ||
      (f == TravelForm::kPlanet && t.row >= 0 && PlanetCatalog.kind[t.row] == kCentreOfMassKind))
    LightFadeCountdown = 500;

  double targetDistance = std::sqrt(LengthSq(t.position));
  if (!TravelStarted) {
    FirstTravelFrame(f, t, targetDistance);
  } else {
    TravelElapsed = FrameTime - TravelStartTime;
    const double floor = ApproachRadii(f) * ArrivalDistance;
    if (OrbitDistanceGoal < floor) OrbitDistanceGoal = floor;
  }
  if (TravelElapsed > 1500) TravelEasing -= double(TravelElapsed) / 100000;
  TravelEasing = std::fmin(std::fmax(TravelEasing, 5.0), 35.0);

  if (TravelActive == 0) OrbitDistance = ApproachValue(float(OrbitDistanceGoal), float(OrbitDistance), float(TravelEasing));

  // Where the view looks now, and the angles that face the target.
  TravelViewAngles[0] = eng::CameraAngleXCur();
  TravelViewAngles[1] = eng::CameraAngleYCur();
  TravelViewAngles[2] = eng::CameraAngleZCur();
  Vector3d look;
  if (f == TravelForm::kStar) {
    eng::SetCameraRangeCur(10, 100);
    eng::PickScreen(ViewCentreX, ViewCentreY, 10);
    look = {eng::GetPickVectorX(), eng::GetPickVectorY(), eng::GetPickVectorZ()};
    eng::SetCameraRangeCur(CameraNearRange, CameraFarRange);
  } else {
    look = Forward(TravelViewAngles[0], TravelViewAngles[1]);
  }
  eng::PointCameraCur(float(t.position.x), float(t.position.y), float(t.position.z));
  TargetFacingAngles[0] = eng::CameraAngleXCur();
  TargetFacingAngles[1] = eng::CameraAngleYCur();
  TargetFacingAngles[2] = eng::CameraAngleZCur();

  FacingTest(t);
  bool aligned = AngleGap(TravelViewAngles[0], TargetFacingAngles[0]) < 0.1f &&
                 AngleGap(TravelViewAngles[1], TargetFacingAngles[1]) < 0.1f &&
                 AngleGap(TravelViewAngles[2], TargetFacingAngles[2]) < 0.1f;
  if (TravelElapsed > kTurnLimitMs || aligned) {
    OrbitCentre = t.position;
    TravelActive = 0;
  }
  CorrectCentre(t.position);

  // The view eases from where it looked towards the target.
  eng::PointCameraCur(float(look.x), float(look.y), float(look.z));
  for (int a = 0; a < 3; ++a)
    TravelViewAngles[a] = ApproachAngle(TargetFacingAngles[a], TravelViewAngles[a], float(TravelEasing));
  if (f == TravelForm::kStar) {
    eng::RotateCameraCur(TravelViewAngles[0], TravelViewAngles[1], TravelViewAngles[2]);
  } else {
    Vector3d v = Forward(TravelViewAngles[0], TravelViewAngles[1]);
    eng::PointCameraCur(float(v.x), float(v.y), float(v.z));
  }

  if (TravelActive == 0 && std::fabs(OrbitDistance - OrbitDistanceGoal) < 0.01 * OrbitDistance) Arrive(t);
}

void TravelStep(TravelForm f) {
  TargetPlace t = PlaceOfTarget();
  if (f == TravelForm::kStar)
    StarDistanceSq[t.row] = LengthSq(t.position);
  else {
    TargetPosition = t.position;
    TargetDistanceSq = LengthSq(t.position);
  }
  ArrivalOfFrame(f, t);
  RunOrbitControls(f);
  if (Arrived() && TravelActive == 0) {
    OrbitCentre = t.position;
    OrbitDistanceGoal = OrbitDistance;
    if (f == TravelForm::kStar && SceneScale > 1) MarkExplored();
  } else {
    TravelFrame(f, t);
  }
  NameAndLabel(t);
  if ((f == TravelForm::kPlanet || f == TravelForm::kMoon) && OrbitDistance < ArrivalDistance)
    OrbitDistance = ArrivalDistance;
}

}  // namespace

void StepStarTravel() { TravelStep(TravelForm::kStar); }

void StepOrbitalCamera() { TravelStep(FormOfTarget()); }

void SetArrivalDistance() {
  int i = SelectedObject.index;
  double d = ArrivalDistance;
  bool known = false;
  switch (SelectedObject.kind) {
    case kTargetPlanet: known = BodyArrivalDistance(TargetBodyRow(), StellarBody::kWithNearRange, d); break;
    case kTargetNebula: known = NebulaArrivalDistance(i, 0.5 / 3, d); break;
    case kTargetCluster: known = ClusterArrivalDistance(i, d); break;
    case kTargetGalaxy: known = GalaxyArrivalDistance(i, d); break;
    case kTargetMoon: known = MoonArrivalDistance(TargetMoonRow(), StellarBody::kWithNearRange, d); break;
    default: break;  // a star keeps the distance it has
  }
  if (known) ArrivalDistance = d;
}
