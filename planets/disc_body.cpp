// A disc of dust or rock round another star (a body row of kind 9): a flat ring centred on the
// star and turned like it, the target marker 20005 standing on its rim, and while asteroids are
// shown the Sun's 120 belt segments laid out as five rings inside it. Flying into the disc's band
// throws one ring of segments into a cloud of rocks just ahead of the camera.
//
// Contents
//   Small helpers
//   The disc's turn
//   Building the disc
//   The belt: ring layout and close-up bursts
//   The disc's frame
#include <cmath>
#include <string>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "planets/placement.h"
#include "planets/planets.h"
#include "planets/solar_system.h"
#include "platform/engine/images.h"
#include "platform/engine/timing.h"

using namespace placement;

namespace {

// ---- Small helpers ----

bool DiscRow(int star, int row) {
  return star >= 0 && star < kStarCount && row >= 0 && row < kCataloguePlanetRows &&
         PlanetCatalog.kind[row] == kBeltKind;
}

// The disc's radius in AU; one that is not a positive number is reported once and taken as 0.
double DiscRadius(int row) {
  const double a = PlanetCatalog.orbitRadius[row];
  if (a > 0 && std::isfinite(a)) return a;
  if (!DiscRadiusFault) {
    DiscRadiusFault = 1;
    ReportDataFault("The disc of body row " + std::to_string(row) +
                        " has no usable radius: it is shown at its star without its asteroid belt.",
                    "El disco de la fila " + std::to_string(row) +
                        " no tiene un radio utilizable: se muestra en su estrella sin su cintur\xF3n de asteroides.");
  }
  return 0;
}

template <class Visit>
void ForEachSegment(Visit visit) {
  for (int i = AsteroidBeltObjects.first; i <= AsteroidBeltObjects.last; ++i) visit(AsteroidObjectBase + i);
}

constexpr const ResourceRange* kCloseUpRows[3] = {&AsteroidOuterRowCObjects, &AsteroidOuterRowBObjects,
                                                  &AsteroidOuterRowAObjects};

void SwitchCloseUpPieces(bool shown) {
  for (const ResourceRange* row : kCloseUpRows)
    for (int i = row->first; i <= row->last; ++i) {
      const int piece = AsteroidObjectBase + i;
      if (shown) {
        eng::ShowObject(piece);
        eng::IncludeObject(piece);
      } else {
        eng::HideObject(piece);
        eng::ExcludeObject(piece);
      }
    }
}

bool CirclingABody() { return CameraMode == 2 && SelectedObject.kind == kTargetPlanet; }
bool MarkerSelectedAndReached() {
  return SelectedObject.index == HelperConeObject && ArrivedTarget == HelperConeObject;
}
bool ArrivedAtMarker() { return CirclingABody() && MarkerSelectedAndReached(); }

// The marker on the disc's rim, along the star object's facing; the row follows it. While the
// camera sits at the marker the marker keeps the row's place instead.
void PlaceMarker(int star, int row, double a, bool kept) {
  const int marker = HelperConeObject;
  if (kept) {
    PositionAt(marker, PlanetPoint(row));
    return;
  }
  PositionAt(marker, StarPoint(star));
  eng::SetObjectToObjectOrientation(marker, StarObjects.Number(star));
  eng::MoveObject(marker, float(a * SceneScale));
  const Point at = ObjectPoint(marker);
  PlanetPosX[row] = at.x, PlanetPosY[row] = at.y, PlanetPosZ[row] = at.z;
}

}  // namespace

// ---- The disc's turn ----

void TurnDiscLikeItsStar(int star, int row) {
  if (!DiscRow(star, row)) return;
  const StarColumns& c = StarCatalog;
  const int disc = BodyObjects.Number(star + row), type = c.variableType[star];
  const bool round = c.oblateness[star] >= 90;
  const bool aboutX = type > 0 ? type != 3 && round && c.variableFactor[star] > 0
                               : Quotient(c.distance[star], c.radius[star]) < 80 && c.radius[star] > 0 && round;
  if (aboutX) {
    eng::SetObjectRotationZyx(disc);
    eng::XRotateObject(disc, StarTiltX[star]);
  } else {
    eng::ZRotateObject(disc, StarTiltZ[star]);
  }
  if (!AsteroidsOn || !(DiscRadius(row) > 0)) return;
  ForEachSegment([aboutX](int segment) {
    if (aboutX)
      eng::SetObjectRotationZyx(segment);
    else
      eng::SetObjectRotationXyz(segment);
    eng::ShowObject(segment);
    eng::IncludeObject(segment);
  });
  const int kept = ItemCursor;
  ItemCursor = star;
  PlaceAsteroidBelt(row);
  ItemCursor = kept;
  BeltInnerRadius = float(PlanetCatalog.orbitRadius[row] - 1);
}

// ---- Building the disc ----

void BuildDiscBody(int row) {
  const int s = ItemCursor;
  if (!DiscRow(s, row)) return;
  PlanetColumns& p = PlanetCatalog;
  const int disc = BodyObjects.Number(s + row), t = p.ringType[row];
  const double a = DiscRadius(row), K = BodyScale, F = kJupiterRadii;
  eng::InstanceObject(disc, SaturnRingMasterObject);
  Scale(disc, F * 10000 * 11 * a * K, F * 9500 * 11 * a * K, F * 10000 * 11 * a * K);
  // Types 5 and above share the pictures of type - 5, as every ring does.
  const int image = RingImages.Number(t <= 4 ? t : t - 5);
  if (!eng::ImageExists(image)) LoadRingTexture(t, image);
  eng::TextureObject(disc, image);
  if (RingShaderOn)
    LoadRingEffect(disc, -1, 1, row);
  else if (NightLightsOn)
    eng::SetObjectStage1Blend(disc, DiskGlowImage);
  p.radius[row] = float(a);
  PlanetHostStar[row] = s;
  SelectedObject.hostStar = s;
  eng::FadeObject(disc, 75);
  eng::SetObjectEmissive(disc, 0);
  RegularizeRingMesh(disc);
  eng::DisableObjectZWrite(disc);
  // Its star's light runs along the disc's plane and lights none of it: until a ring shader
  // draws it, the disc takes the plain ring's half star light, as every ring does.
  DressPlainRing(disc, s);
  // The ring master is hidden and its instances start as it is.
  eng::ShowObject(disc);
  eng::IncludeObject(disc);
  TurnDiscLikeItsStar(s, row);
  const Point p0 = ObjectPoint(disc);
  eng::MoveObjectRight(disc, 100);
  const Point axis = Unit(ObjectPoint(disc) - p0);
  eng::MoveObjectLeft(disc, 100);
  BeltAxis[row][0] = axis.x, BeltAxis[row][1] = axis.y, BeltAxis[row][2] = axis.z;
  if (!eng::ObjectExists(HelperConeObject)) {
    eng::MakeObjectCone(HelperConeObject, float(StarCatalog.radius[s] * 100 * kSolarRadii * K));
    eng::HideObject(HelperConeObject);
  }
}

// ---- The belt: ring layout and close-up bursts ----

void PlaceAsteroidBelt(int row) {
  const int s = ItemCursor;
  if (!DiscRow(s, row)) return;
  const int disc = BodyObjects.Number(s + row);
  // The segments take the disc's turn, each then turned about the disc's axis to its place.
  solar::TurnSegmentsIntoRings(eng::ObjectAngleX(disc), eng::ObjectAngleZ(disc));
}

namespace {

// A new burst: the next ring of 24 segments thrown about a point 3000 units ahead of the camera.
void StartBurst() {
  BeltCloseUpSteps = BeltCloseUpSteps > 119 ? 24 : BeltCloseUpSteps + 24;
  BeltCloseUpActive = 1;
  BeltRingsArranged = 0;
  const float lift = float(CameraOffsetDistance + TravelEasing);
  float* c = BeltCloseUpCentre;
  c[0] = lift - 3000 * eng::GetXVector3(8);
  c[1] = lift - 3000 * eng::GetYVector3(8);
  c[2] = lift - 3000 * eng::GetZVector3(8);
  const int first = AsteroidObjectBase + BeltCloseUpSteps;
  auto g = [first](int i) { return first + i; };
  for (int i = 1; i <= 24; ++i) {
    eng::RotateObject(g(i), 0, 0, 0);
    eng::PositionObject(g(i), c[0], c[1], c[2]);
  }
  const float t = float(eng::Random(30));
  for (int i = 0; i < 4; ++i) eng::TurnObjectRight(g(2 + i), t + 45 * (i + 1));
  for (int i = 0; i < 3; ++i) {
    eng::TurnObjectLeft(g(6 + i), t + 45 * (i + 1));
    eng::PitchObjectUp(g(9 + i), t + 45 * (i + 1));
    eng::PitchObjectDown(g(12 + i), t + 45 * (i + 1));
  }
  for (int i = 0; i < 2; ++i) {
    const float second = t + 45 + 90 * i;  // t + 45, then t + 135
    eng::TurnObjectRight(g(15 + i), t + 90);
    eng::PitchObjectUp(g(15 + i), second);
    eng::TurnObjectRight(g(17 + i), t + 90);
    eng::PitchObjectDown(g(17 + i), second);
    eng::RollObjectRight(g(19 + i), second);
    eng::PitchObjectUp(g(19 + i), t + 45);
    eng::RollObjectLeft(g(21 + i), second);
    eng::PitchObjectUp(g(21 + i), t + 45);
  }
  eng::TurnObjectRight(g(23), t + 135);
  eng::PitchObjectUp(g(23), t + 45);
  eng::TurnObjectLeft(g(24), t + 135);
  eng::PitchObjectDown(g(24), t + 45);
  const float u = float(eng::Random(360));
  for (int i = 1; i <= 24; ++i) eng::RollObjectRight(g(i), u);
  SwitchCloseUpPieces(true);
}

}  // namespace

void UpdateBeltCloseUp(int row, int inner, int outer) {
  const int s = ItemCursor;
  if (!DiscRow(s, row)) return;
  const double D = StarDistanceSq[s], in = inner * SceneScale, out = outer * SceneScale;
  if (!(in * in < D && D < out * out)) {
    BeltCloseUpActive = 0;
    if (!BeltRingsArranged) SwitchCloseUpPieces(false);
    PlaceAsteroidBelt(row);
    BeltRingsArranged = 1;
    BeltCloseUpSteps = 0;
    const Point star = StarPoint(s);
    const float reach = float(BeltInnerRadius * SceneScale);
    ForEachSegment([star, reach](int segment) {
      PositionAt(segment, star);
      eng::MoveObject(segment, reach);
    });
  } else {
    if (!BeltCloseUpActive) StartBurst();
    float* c = BeltCloseUpCentre;
    if (CirclingABody()) {
      // The scene is re-centred on the circled body: the rocks keep their place in it.
      const Vector3d& d = SystemShift;
      c[0] = float(c[0] - d.x), c[1] = float(c[1] - d.y), c[2] = float(c[2] - d.z);
      ForEachSegment([](int segment) {
        const Vector3d& s = SystemShift;
        eng::PositionObject(segment, float(eng::ObjectPositionX(segment) - s.x),
                            float(eng::ObjectPositionY(segment) - s.y), float(eng::ObjectPositionZ(segment) - s.z));
      });
    }
    if (double(c[0]) * c[0] + double(c[1]) * c[1] + double(c[2]) * c[2] > 4.0 * BeltSegmentSizeSq)
      BeltCloseUpActive = 0;
  }
  PlaceMarker(s, row, DiscRadius(row), MarkerSelectedAndReached());
}

// ---- The disc's frame ----

void UpdateDiscBody(int row) {
  const int s = ItemCursor;
  if (!DiscRow(s, row)) return;
  const StarColumns& c = StarCatalog;
  const int disc = BodyObjects.Number(s + row);
  const double a = DiscRadius(row);
  if (SelectedObject.kind == kTargetPlanet && SelectedObject.index == disc) SelectedObject.index = HelperConeObject;
  const bool arrived = ArrivedAtMarker();
  if (arrived) PlanetPosX[row] = -CameraStep.x, PlanetPosY[row] = -CameraStep.y, PlanetPosZ[row] = -CameraStep.z;
  const Point star = StarPoint(s);
  PositionAt(disc, star);
  PlaceMarker(s, row, a, arrived);
  const Point at = PlanetPoint(row);
  PlanetDistanceSq[row] = Dot(at, at);
  const Point u = Unit(star);
  const double cosine = std::fabs(BeltAxis[row][0] * u.x + BeltAxis[row][1] * u.y + BeltAxis[row][2] * u.z);
  const double reach = 1.001 * a * SceneScale;
  const double q = std::fabs(StarDistanceSq[s] - (1 - 1.1 * cosine) * reach * reach);
  if (q < NearestObject.distanceSq) {
    const int e = EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount ? EnteredSystemStar : s;
    NearestObject = {kTargetPlanet, row, q, float(Quotient(-SceneScale, SystemScale[e]))};
  }
  const double day = DayNumber;
  if (c.variableType[s] > 0) {
    const double period = c.variablePeriod[s];
    const double w = period != 0 ? Quotient(day * 360, period) + period
                                 : Quotient(day * 360, std::sqrt(double(c.radius[s])) * 25.3);
    eng::YRotateObject(disc, float(NormalizeAngle(w)));
  } else {
    const double factor = c.variableFactor[s];
    eng::YRotateObject(disc, float(NormalizeAngle(Quotient(day * 360, factor) + factor)));
    if (row == 67 || row == 115)
      eng::YRotateObject(disc, float(NormalizeAngle(Quotient(day * -360, factor) + factor)));
  }
  if (AsteroidsOn && a > 0) UpdateBeltCloseUp(row, int(a - (a / 5 + 1)), int(a / 5 + 1 + a));
  if (arrived) MarkExplored();
}
