// The Sun's asteroid belt: 120 segments in five interleaved rings about the Sun, turning back
// a quarter of a degree a day, and row 131 as a body of its own, stood for by the hidden
// marker 20005 that moves along the belt, with its label and its place as the nearest object.
#include <cmath>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/solar_system.h"

using namespace placement;

namespace {

// The orbit-size modes' factor: real, reduced, smallest.
double ModeFactor() { return OrbitSizeMode == 1 ? 0.017 : OrbitSizeMode == 2 ? 0.001275 : 1.0; }
// The segments' scale percent in the three modes.
double SegmentScale() { return OrbitSizeMode == 1 ? 100 : OrbitSizeMode == 2 ? 7.5 : 500; }

constexpr int kCloseUpOffsets[3] = {-150, -7350, -14550};

void LabelTheBelt() {
  if (DataLabelMode <= 0) return;
  const int row = solar::kBeltRow;
  const bool selected = SelectedObject.kind == kTargetPlanet && SelectedObject.index == HelperConeObject;
  int x, y;
  float facing;
  if (TravelActive == 0 && CameraMode == 2 && selected) {
    x = ViewCentreX, y = ViewCentreY, facing = 1;
  } else {
    eng::SetVector3(2, float(PlanetPosX[row]), float(PlanetPosY[row]), float(PlanetPosZ[row]));
    eng::ProjectVector3(1, 2, 3, 4, 5);
    x = int(eng::GetXVector3(1)), y = int(eng::GetYVector3(1));
    eng::SetVector3(9, float(-PlanetPosX[row]), float(-PlanetPosY[row]), float(-PlanetPosZ[row]));
    facing = eng::DotProductVector3(8, 9);
  }
  PlanetScreenX[row] = x, PlanetScreenY[row] = y, PlanetFacing[row] = facing;
  if (!(facing > 0 && x > 0 && x < ViewWidth && y > 0 && y < ViewHeight)) return;
  const bool clear = IsScreenPointClear(kTargetPlanet, row, float(PlanetDistanceSq[row]), x, y);
  LabelQueueTable& q = LabelQueues;
  if (selected) {
    if (clear) q.planetData = 1, q.planetDataRow = row;
    return;
  }
  const int s = EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount ? EnteredSystemStar : 0;
  const double d = std::sqrt(StarDistanceSq[s]);
  const double size = d > 0 ? ViewHeight * (2.5 * 2.0 * SceneScale / d * 57.3) / CameraFov : 0;
  // A bounded append: the planet queue holds 21 names however many frames run in one pass.
  if (size > 5 && clear) q.planetNames.Add(row);
}

template <class Visit>
void ForEachSegment(Visit visit) {
  for (int i = AsteroidBeltObjects.first; i <= AsteroidBeltObjects.last; ++i) visit(AsteroidObjectBase + i);
}

void LayOutSegments() {
  const Point sun = StarPoint(0);
  solar::TurnSegmentsIntoRings(0, 0);
  BeltRingsArranged = 1;
  BeltCloseUpSteps = 0;
  const double scale = SegmentScale();
  for (int i = AsteroidBeltObjects.first; i <= AsteroidBeltObjects.last; ++i) {
    const int segment = AsteroidObjectBase + i;
    PositionAt(segment, sun);
    if (OrbitScale >= 4001) eng::MoveObject(segment, float(BeltRadiusAU * OrbitScale));
    uint8_t& scaled = BeltSegmentScaled[i - AsteroidBeltObjects.first];
    if (OrbitLineScale > 1) {
      PositionAt(segment, ObjectPoint(segment) * (OrbitLineScale * 1.1));
      ScaleAll(segment, scale * 1.1 * OrbitLineScale);
      scaled = 1;
    } else if (scaled) {
      ScaleAll(segment, scale);
      scaled = 0;
    }
  }
}

}  // namespace

namespace solar {

void TurnSegmentsIntoRings(float x, float z) {
  for (int k = 0; k < 5; ++k)
    for (int j = 1; j <= 24; ++j)
      eng::RotateObject(AsteroidObjectBase + 25 + 24 * k + (j - 1), x,
                        float(NormalizeAngle(3 * k + 15 * j - DayNumber / 4)), z);
}

void NoteBeltAsNearest() {
  if (!AsteroidsOn) return;
  const int s = EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount ? EnteredSystemStar : 0;
  const Point u = Unit(StarPoint(s));
  const double* pole = BodyPole[kBeltRow];
  const float c = float(std::fabs(u.x * float(pole[0]) + u.y * float(pole[1]) + u.z * float(pole[2])));
  const double R = 2.5 * SceneScale, m = ModeFactor();
  const double q = std::fabs(StarDistanceSq[s] - (1 - 1.1 * c) * (m * m * 1.001 * R * R * 1.001));
  if (q < NearestObject.distanceSq)
    NearestObject = {kTargetPlanet, kBeltRow, q, float(-SceneScale / SystemScale[s])};
}

void PlaceBelt() {
  if (!AsteroidsOn) return;
  // Hidden by a start-up outside the system, when the entry pass has no cause to run again.
  if (!eng::ObjectVisible(AsteroidObjectBase + AsteroidBeltObjects.first))
    ForEachSegment([](int segment) {
      eng::ShowObject(segment);
      eng::IncludeObject(segment);
    });
  LabelTheBelt();
  if (SelectedObject.kind == kTargetPlanet && SelectedObject.index == BodyObjects.Number(kBeltRow))
    SelectedObject.index = HelperConeObject;
  BeltCloseUpActive = 0;
  if (!BeltRingsArranged)
    for (int n : kCloseUpOffsets)
      for (int v = 1; v <= 24; ++v) {
        eng::HideObject(AsteroidObjectBase + n + v);
        eng::ExcludeObject(AsteroidObjectBase + n + v);
      }
  LayOutSegments();
  const int marker = HelperConeObject;
  if (SelectedObject.index == HelperConeObject && ArrivedTarget == HelperConeObject) {
    PositionAt(marker, PlanetPoint(kBeltRow));
    return;
  }
  PositionAt(marker, StarPoint(0));
  eng::YRotateObject(marker, float(NormalizeAngle(DayNumber / -4)));
  eng::MoveObject(marker, float(2.5 * SceneScale * ModeFactor()));
  const Point placed = ObjectPoint(marker);
  PlanetPosX[kBeltRow] = placed.x, PlanetPosY[kBeltRow] = placed.y, PlanetPosZ[kBeltRow] = placed.z;
}

}  // namespace solar

void RunFirstSolarPass() {
  ItemCursor = EnteredSystemStar;
  SceneScale = SystemScaleOfRadius(StarCatalog.radius[0]);
  BodyScale = BodyScaleAt(SceneScale);
  UpdatePlanetarySystem();
  SceneScale = 1.0;
  BodyScale = kStartBodyScale;
  // The belt's rings are sized for the Sun's scale: at the interstellar scale they would stand
  // as a band across the sky of every star until the camera reaches the Sun's system.
  if (AsteroidsOn) ForEachSegment([](int segment) { eng::HideObject(segment); });
}
