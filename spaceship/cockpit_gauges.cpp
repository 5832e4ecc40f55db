// The gauges placed beside the ship for the outside views: the turning-rate, speed, thrust and
// fuel bars with their frames at the pilot's station, the navigation displays' two anchors at
// the navigator's and the two arrows and cones at the science officer's, all moved by the
// outside camera's place so that they stand where the on-board views show them.
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/objects.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr float kBarForward = -2.53f;

int Gauge(int i) { return ShipGaugeObjects.Number(i); }

// Places the object at the ship, turned as the ship, then moved along the ship's axes.
void Place(int object, float down, float right, float forward) {
  const float x = float(ShipPosition.x + ShipFreeViewOffset.x), y = float(ShipPosition.y + ShipFreeViewOffset.y),
              z = float(ShipPosition.z + ShipFreeViewOffset.z);
  eng::PositionObject(object, x, y, z);
  eng::SetObjectToObjectOrientation(object, ShipObject);
  eng::MoveObjectDown(object, down);
  eng::MoveObjectRight(object, right);
  eng::MoveObject(object, forward);
}

// A quotient whose divisor is 0 gives the bar nothing.
float Ratio(double value, double maximum) { return maximum != 0 ? float(value / maximum) : 0.0f; }

void PointAlong(int object, double x, double y, double z) {
  eng::PointObject(object, eng::ObjectPositionX(object) + float(x), eng::ObjectPositionY(object) + float(y),
                   eng::ObjectPositionZ(object) + float(z));
}

// Where the nearest object lies from the scene origin; false for a kind outside 0 to 5.
bool NearestPosition(double& x, double& y, double& z) {
  const int i = NearestObject.index;
  switch (NearestObject.kind) {
    case 0:
      if (i < 0 || i >= kStarCount) return false;
      x = StarCatalog.x[i], y = StarCatalog.y[i], z = StarCatalog.z[i];
      return true;
    case 1:
      if (i < 0 || i >= kPlanetRows) return false;
      x = PlanetPosX[i], y = PlanetPosY[i], z = PlanetPosZ[i];
      return true;
    case 2:
      if (i < 0 || i >= kNebulaCount) return false;
      x = NebulaCatalog.x[i], y = NebulaCatalog.y[i], z = NebulaCatalog.z[i];
      return true;
    case 3:
      if (i < 0 || i >= kClusterCount) return false;
      x = ClusterCatalog.x[i], y = ClusterCatalog.y[i], z = ClusterCatalog.z[i];
      return true;
    case 4:
      if (i < 0 || i >= kGalaxyCount) return false;
      x = GalaxyCatalog.x[i], y = GalaxyCatalog.y[i], z = GalaxyCatalog.z[i];
      return true;
    case 5:
      if (i < 0 || i >= kMoonRows) return false;
      x = MoonPosX[i], y = MoonPosY[i], z = MoonPosZ[i];
      return true;
    default: return false;
  }
}

}  // namespace

void PlaceCockpitGauges() {
  const SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  const int t = ShipCameraView;
  ShipPlace o{0, 0, 0};
  if (t >= 3 && t <= 5) o = {-d.CameraPlace[t].down, -d.CameraPlace[t].right, -d.CameraPlace[t].forward};
  const float h = CockpitGaugeLength / 2;

  // Bars and frames at the pilot's station: the rates on one side, speed, thrust and fuel on
  // the other; each bar grows from its frame's end by its value.
  const ShipPlace& hud0 = d.HudPlace[0];
  const ShipPlace& cam0 = d.CameraPlace[0];
  const float right[3] = {-0.6f, -0.75f, -0.9f};
  auto placeBar = [&](int object, float side, int k) {
    eng::ShowObject(object);
    Place(object, hud0.down + side + cam0.down + o.down, hud0.right + right[k] + cam0.right + CockpitGaugeInset + o.right,
          hud0.forward + kBarForward + cam0.forward + o.forward);
  };
  auto sizeBar = [&](int object, float v) {
    eng::ScaleObject(object, 100 * v, 100, 100);
    eng::MoveObjectDown(object, h - h * v);
  };
  const float rates[3] = {ShipYawRate, ShipPitchRate, ShipRollRate};
  for (int k = 0; k < 3; ++k) {
    placeBar(Gauge(5 + k), 0.91f, k);
    sizeBar(Gauge(5 + k), (rates[k] < 0 ? -rates[k] : rates[k]) / 180);
  }
  for (int k = 0; k < 3; ++k) placeBar(Gauge(11 + k), 0.91f, k);
  placeBar(Gauge(8), -0.91f, 0);
  sizeBar(Gauge(8), Ratio(ShipSpeed, d.SpeedGaugeMax));
  const int thrustBar = Gauge(9);
  placeBar(thrustBar, -0.91f, 1);
  if (ShipThrust > 0) {
    const float v = Ratio(ShipThrust, d.MaxEnginePower);
    eng::ScaleObject(thrustBar, 100 * v, 100, 100);
    eng::SetEffectConstantFloat(ShipGaugeEffects.Number(6), "look_up_coordinate", v);
    eng::MoveObjectDown(thrustBar, h - h * v);
  } else {
    const float v = Ratio(ShipThrust, d.MaxReversePower);
    eng::ScaleObject(thrustBar, 100 * v, 100, 100);
    eng::SetEffectConstantFloat(ShipGaugeEffects.Number(6), "look_up_coordinate", -v);
    eng::MoveObjectDown(thrustBar, h + h * v);
  }
  placeBar(Gauge(10), -0.91f, 2);
  const float fuel = Ratio(ShipFuel, d.FuelCapacity);
  sizeBar(Gauge(10), fuel);
  eng::SetEffectConstantFloat(ShipGaugeEffects.Number(7), "look_up_coordinate", fuel);
  for (int k = 0; k < 3; ++k) placeBar(Gauge(14 + k), -0.91f, k);

  // The navigation displays' anchors at the navigator's station, never shown.
  const ShipPlace& hud1 = d.HudPlace[1];
  const ShipPlace& cam1 = d.CameraPlace[1];
  const int anchorA = Gauge(20), anchorB = Gauge(21);
  Place(anchorA, cam1.down + o.down, hud1.right - 0.4f + cam1.right + o.right, hud1.forward + 0.2f + cam1.forward + o.forward);
  OverlayAnchorA[0] = eng::ObjectPositionX(anchorA);
  OverlayAnchorA[1] = eng::ObjectPositionY(anchorA);
  OverlayAnchorA[2] = eng::ObjectPositionZ(anchorA);
  Place(anchorB, cam1.down - hud1.down + o.down, hud1.right + cam1.right + o.right, hud1.forward + cam1.forward + o.forward);
  OverlayAnchorB[0] = eng::ObjectPositionX(anchorB);
  OverlayAnchorB[1] = eng::ObjectPositionY(anchorB);
  OverlayAnchorB[2] = eng::ObjectPositionZ(anchorB);

  // The arrows and cones at the science officer's station.
  const ShipPlace& hud2 = d.HudPlace[2];
  const ShipPlace& cam2 = d.CameraPlace[2];
  const int nearest = Gauge(18), home = Gauge(19);
  eng::ShowObject(nearest);
  Place(nearest, cam2.down - hud2.down + o.down, hud2.right + cam2.right + o.right, hud2.forward + cam2.forward + o.forward);
  double x = 0, y = 0, z = 0;
  if (NearestPosition(x, y, z)) PointAlong(nearest, x, y, z);
  eng::ShowObject(home);
  Place(home, cam2.down + o.down, cam2.right + o.right, hud2.forward + cam2.forward + o.forward);
  if (EnteredSystemStar == 0) PointAlong(home, PlanetPosX[kEarthRow], PlanetPosY[kEarthRow], PlanetPosZ[kEarthRow]);
  else
    PointAlong(home, StarCatalog.x[0], StarCatalog.y[0], StarCatalog.z[0]);
  for (int cone : {Gauge(0), Gauge(1)})
    Place(cone, hud2.down + cam2.down + o.down, hud2.right + cam2.right + o.right, hud2.forward + cam2.forward + o.forward);
}
