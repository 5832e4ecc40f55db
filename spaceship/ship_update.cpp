// One ship update: gravity and the engines into the velocity within the speed limits, the ship
// measured on the screen, the free camera following it, the ship placed for the view, and
// its fuel burnt and scooped.
//
// Contents
//   Small helpers
//   Gravity and thrust
//   Free camera
//   Fuel
//   UpdateSpaceship
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/objects.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// ---- Small helpers ----

constexpr double kGravity = 6.67e-11;
constexpr double kSolarMass = 1.989e30, kEarthMass = 5.98e24;
constexpr double kGalacticCentreMasses = 3700000;
constexpr double kMetresPerAu = 149597870691, kKmPerAu = 149597870.691;
constexpr double kLightKmS = 299792.458;
constexpr double kFlybyLimitMs = 100000;
constexpr double kSecondsPerFuelUnit = 31536000;
constexpr int kJupiterRow = 125;
constexpr int kNoticeFlyby = 202, kNoticeFlybyTooFast = 203, kNoticeFollowing = 204;
// Solar masses by colour class 0 to 7.
constexpr double kStarClassMass[8] = {0, 1.1, 60, 3.2, 1.7, 18, 0.8, 0.3};

double Length(const Vector3d& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vector3d Add(const Vector3d& a, const Vector3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3d Scaled(const Vector3d& v, double k) { return {v.x * k, v.y * k, v.z * k}; }
bool Finite(const Vector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Shortened to at most length (a zero vector stays).
void Cap(Vector3d& v, double length) {
  // Example: (6, 8, 0) is 10 long, so a limit of 5 halves it to (3, 4, 0).
  const double l = Length(v);
  if (l > length && l > 0) v = Scaled(v, length / l);
}

bool InsideStarSystem() { return EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount; }
bool StarIsSystemBody(int s) { return StarPlanetRow[s] > 0 || StarMoonRow[s] > 0; }
double SunScale() { return SystemScale[0]; }
// Engine units of the ship model into metres; 0 for a ship of no size.
double MetresPerUnit() { return ShipSize > 0 ? ShipViewSpan / ShipSize : 0; }

// ---- Gravity and thrust ----

// The pull of mass M (kg) at (x, y, z): added to ShipGravity, and to the velocity with
// gravity on. A body at the ship's own place pulls nothing.
void Pull(double x, double y, double z, double mass, double scale, double kdt) {
  const float dx = float(x - ShipPosition.x), dy = float(y - ShipPosition.y), dz = float(z - ShipPosition.z);
  const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Written as !(d > 0) so that a NaN distance is turned away as well.
  if (!(d > 0) || !std::isfinite(d) || !(scale > 0)) return;
  const double D = d * kMetresPerAu / scale;
  // Newton's law in SI units, then back to scene units: one solar mass at 1 AU gives about 0.0059
  // m/s², which is multiplied by scale / kMetresPerAu.
  const double a = kGravity * mass / (D * D) * scale / kMetresPerAu;
  if (!std::isfinite(a)) return;
  const double ax = a * dx / d, ay = a * dy / d, az = a * dz / d;
  ShipGravity[0] += float(ax);
  ShipGravity[1] += float(ay);
  ShipGravity[2] += float(az);
  if (SpaceshipOptions.gravity) ShipVelocity = Add(ShipVelocity, Scaled({ax, ay, az}, kdt));
}

void PullOfSystem(double kdt) {
  const int s = EnteredSystemStar;
  const double scale = SystemScale[s];
  const StarColumns& stars = StarCatalog;
  // A star that has a planet or moon row pulls through that row in the loops below; pulling here
  // as well would count it twice.
  if (!StarIsSystemBody(s)) {
    double m = s == 0 ? 1 : s == kGalacticCentre ? kGalacticCentreMasses : 0;
    if (s != 0 && s != kGalacticCentre) {
      const int c = stars.colourClass[s];
      m = c >= 0 && c < 8 ? kStarClassMass[c] : 0;
    }
    Pull(stars.x[s], stars.y[s], stars.z[s], kSolarMass * m, scale, kdt);
  }
  const double jupiter = PlanetCatalog.mass[kJupiterRow];
  const int first = stars.firstPlanet[s], count = stars.planetCount[s];
  for (int r = std::max(0, first); r < first + count && r < kPlanetRows; ++r) {
    const int kind = PlanetCatalog.kind[r];
    if (kind != kCentreOfMassKind && kind != kBeltKind) {
      // The unit of the mass column depends on the system: Earth masses in system 0, elsewhere
      // solar masses for stellar kinds and multiples of the kJupiterRow mass for the rest. If that
      // row holds 318, a 2 means 2 * 318 * 5.98e24, about 3.8e27 kg.
      const double u = s == 0 ? kEarthMass : kind >= kStellarBodyKind ? kSolarMass : kEarthMass * jupiter;
      Pull(PlanetPosX[r], PlanetPosY[r], PlanetPosZ[r], u * PlanetCatalog.mass[r], scale, kdt);
    }
    const int m0 = PlanetCatalog.firstMoon[r], moons = PlanetCatalog.moonCount[r];
    for (int m = std::max(0, m0); m < m0 + moons && m < kMoonRows; ++m) {
      const int mk = MoonCatalog.kind[m];
      const double u = s == 0 ? kEarthMass : mk >= kStellarBodyKind || mk == 3 ? kSolarMass : kEarthMass * jupiter;
      Pull(MoonPosX[m], MoonPosY[m], MoonPosZ[m], u * MoonCatalog.mass[m], scale, kdt);
    }
  }
}

void IntegrateMotion(double k) {
  const double now = double(FrameTime);
  // FrameTime is in milliseconds. A repeated or earlier time changes nothing, so a second call
  // within one frame does not add thrust or gravity twice.
  if (!(now > LastPhysicsTime)) return;
  const double dt = (now - LastPhysicsTime) / 1000;
  const Vector3d kept = ShipVelocity;
  ShipGravity[0] = ShipGravity[1] = ShipGravity[2] = 0;
  if (InsideStarSystem()) PullOfSystem(k * dt);
  const double A = ShipThrust >= 0 ? MainThrustFactor : RetroThrustFactor;
  ShipVelocity = Add(ShipVelocity, Scaled(ShipForward, ShipThrust * A * k * dt));
  // A result that is not finite gives way to the velocity before the step. The clock still
  // advances, so that step is dropped and not tried again.
  if (!Finite(ShipVelocity)) ShipVelocity = kept;
  LastPhysicsTime = now;
}

void LimitSpeed() {
  // Velocities are in scene units of system 0 per second, and this factor turns km/s into them.
  // When both caps apply, the lower one wins.
  const double perKmS = SunScale() / kKmPerAu;
  if (SpaceshipOptions.limitSpeedOfLight) Cap(ShipVelocity, kLightKmS * perKmS);
  Cap(ShipVelocity, SpaceshipDefinition.SpeedGaugeMax * perKmS);
}

void MeasureOnScreen() {
  ShipCameraDistance = Length(ShipFreeView ? Add(ShipFreeViewOffset, ShipPosition) : ShipPosition);
  // Without a distance or a ship size the divisions below have no meaning; angular and apparent
  // size then keep their old values.
  if (!(ShipCameraDistance > 0) || !(ShipSize > 0)) {
    ShipViewDistance = 0;
    ShowAllShipLimbs();
    return;
  }
  // 57.3 is the rounded number of degrees in a radian. A ShipSize of 10 at 573 spans 1 degree, and
  // with a ShipViewSpan of 30 m the view distance is 1719 m.
  ShipAngularSize = ShipSize / ShipCameraDistance * 57.3;
  ShipViewDistance = ShipViewSpan * 57.3 / ShipAngularSize;
  ShipApparentSize = float(ShipAngularSize * ViewHeight / CameraFov);
  UpdateShipLimbDetail();
}

// ---- Free camera ----

void ShowNotice(int n) {
  // After one notice the others are held back too, until FollowInFreeCamera finds the ship within
  // R again and clears the flag.
  if (FlybyNoticeShown) return;
  FlybyNoticeShown = 1;
  PostNoticeMessage(MessageTexts[n], 7, NoticeLineY);
}

void FollowInFreeCamera(double k) {
  // The distance at which the camera starts to act: ViewHeight 600 and ShipSize 10 give about
  // 6251.
  const double R = ViewHeight * ShipSize * 57.3 / 55;
  const Vector3d ship = Add(ShipFreeViewOffset, ShipPosition);
  if (ShipCameraDistance < R) {
    FlybyNoticeShown = 0;
  } else {
    Vector3d w;
    const double speedMs = Length(ShipVelocity) * kMetresPerAu / SunScale();
    if (!SpaceshipOptions.cameraFreeFlyby) {
      const double l = Length(ship);
      // The part of the distance beyond R: at 120 with R = 100, w is 20 long and the ship returns
      // to 100.
      w = l > 0 ? Scaled(ship, (ShipCameraDistance - R) / l) : Vector3d{};
      ShowNotice(kNoticeFollowing);
    } else if (speedMs <= kFlybyLimitMs) {
      const double v = Length(ShipVelocity);
      // Subtracting this puts the ship R behind the camera along its own motion, so that it then
      // flies past. With no velocity it lands on the camera.
      w = Add(v > 0 ? Scaled(ShipVelocity, R / v) : Vector3d{}, ship);
      if (!ShipFreeViewMouse) {
        ShipFreeViewMouse = 1;
        ShipMouseCamera = 1;
        if (UserTipsOn) SetControlHelpTexts();
      }
      ShowNotice(kNoticeFlyby);
    } else {
      OrbitalViewRequest = 1;
      w = ShipVelocity;
      ShowNotice(kNoticeFlybyTooFast);
    }
    // The ship stepping back by w stands for the camera stepping forward, so the scene must shift
    // by the same step. CameraStep carries it to RebaseOrigin, converted from engine units through
    // metres to scene units.
    ShipPosition = {ShipPosition.x - w.x, ShipPosition.y - w.y, ShipPosition.z - w.z};
    const double l = Length(w);
    if (l > 0 && MetresPerUnit() > 0) {
      CameraStepStart = {};
      CameraStep = Scaled(w, MetresPerUnit() / kMetresPerAu * SceneScale);
      RebaseOrigin();
      CameraStep = {};
    }
  }
  const double now = double(FrameTime);
  if (now > LastDriftTime) {
    // On contact the drift gives way to the vector ContactTest left. Otherwise a velocity of 2
    // with k = 1, ShipSceneFactor 3 and 500 ms moves the ship by 2 * 3 * 0.5 = 3.
    if (ShipSurfaceDistance <= 0) {
      ShipPosition = ShipPenetration;
    } else {
      ShipPosition = Add(ShipPosition, Scaled(ShipVelocity, k * ShipSceneFactor * (now - LastDriftTime) / 1000));
      AdvanceShipDisplayOffset();
    }
    LastDriftTime = now;
  }
}

void PlaceShip() {
  if (!eng::ObjectExists(ShipObject)) return;
  const Vector3d p = Add(ShipFreeViewOffset, ShipPosition);
  eng::PositionObject(ShipObject, float(p.x), float(p.y), float(p.z));
  const int view = ShipCameraView >= 0 && ShipCameraView < kShipCameraPlaces ? ShipCameraView : 0;
  const ShipPlace& place = SpaceshipDefinition.CameraPlace[view];
  // These relative moves must follow the absolute placement, which would undo them. The negated
  // offsets bring the chosen camera place, not the model's own origin, to the point.
  eng::MoveObjectDown(ShipObject, -place.down);
  eng::MoveObjectRight(ShipObject, -place.right);
  eng::MoveObject(ShipObject, -place.forward);
}

void Align() {
  Vector3d nine = {-(ShipForward.x + ShipPosition.x), -(ShipForward.y + ShipPosition.y),
                   -(ShipForward.z + ShipPosition.z)};
  const double l = Length(nine);
  if (l > 0) nine = Scaled(nine, 1 / l);
  const Vector3d& eight = ShipViewDirection;
  ShipViewAlignment = float(nine.x * eight.x + nine.y * eight.y + nine.z * eight.z);
  const Vector3d twelve = {-(ShipVelocity.x + ShipPosition.x), -(ShipVelocity.y + ShipPosition.y),
                           -(ShipVelocity.z + ShipPosition.z)};
  // Only nine has unit length here, so the result grows with the length of velocity plus position,
  // and its sign says more than its size.
  ShipMotionAlignment = float(nine.x * twelve.x + nine.y * twelve.y + nine.z * twelve.z);
}

// ---- Fuel ----

// The nearest object's spectral factor when it is a star to scoop from, else 0.
double ScoopFactor() {
  const int i = NearestObject.index;
  switch (NearestObject.kind) {
    case kTargetStar:
      return i >= 0 && i < kStarCount && !StarIsSystemBody(i) ? StarLightFactor[i] : 0;
    case kTargetPlanet:
      return i >= 0 && i < kPlanetRows && PlanetCatalog.kind[i] >= kStellarBodyKind
                 ? LightFactorOf(PlanetCatalog.spectralLetter[i]) : 0;
    case kTargetMoon:
      return i >= 0 && i < kMoonRows && MoonCatalog.kind[i] >= kStellarBodyKind
                 ? LightFactorOf(MoonCatalog.spectralLetter[i]) : 0;
    default:
      return 0;
  }
}

void BurnAndScoop(double k) {
  const SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  // Reverse thrust is negative, so its sign is turned to keep the burn positive: -1 with two retro
  // engines gives 2000.
  const double burn = ShipThrust > 0 ? ShipThrust * 1000 * std::max(0, d.MainEngineCount)
                                     : -ShipThrust * 1000 * std::max(0, d.RetroEngineCount);
  ShipFuel -= burn * k / kSecondsPerFuelUnit;
  if (ShipFuel < 0) {
    ShipFuel = 0;
    CutShipEngines();
  }
  if (!InsideStarSystem()) return;
  const double f = ScoopFactor();
  if (f <= 0) return;
  // Inside the body the divisor stays 1.
  const double divisor = std::max(1.0, ShipSurfaceDistance + 1);
  ShipFuel = std::min(d.FuelCapacity, ShipFuel + f / divisor * (ShipSpeed / kLightKmS) * k);
}

}  // namespace

// ---- UpdateSpaceship ----

void UpdateSpaceship() {
  // The order matters: the motion and its limits come first, MeasureOnScreen then gives the
  // distances UpdateShipTargetInfo needs, and that call gives the surface distance used by the
  // free camera and the scooping.
  ComputeShipTimeFactor();
  const double k = 1 + ShipTimeFactor;
  ShipSceneFactor = SunScale() > 0 ? SceneScale / SunScale() : 0;
  IntegrateMotion(k);
  LimitSpeed();
  MeasureOnScreen();
  UpdateShipTargetInfo();
  // Applied once per update, not per second: ten updates leave about 35 percent of the velocity.
  if (SpaceshipOptions.controlAutostop) ShipVelocity = Scaled(ShipVelocity, 0.9);
  ShipSpeed = SunScale() > 0 ? Length(ShipVelocity) * kKmPerAu / SunScale() : 0;
  if (ShipFreeView)
    FollowInFreeCamera(k);
  else
    ShipFreeViewOffset = {};
  PlaceShip();
  if (ShipShaking && eng::ObjectExists(ShipObject)) ShakeShip(eng::ObjectSizeActual(ShipObject) / 1000);
  Align();
  if (ShipFrameStep) DrawShipHud();
  AnimateEngineFlames();
  if (SpaceshipDefinition.PositionLightCount > 0) AnimatePositionLights();
  if (SpaceshipDefinition.LaserCount > 0) UpdateLasers();
  if (SpaceshipOptions.fuelConsume) BurnAndScoop(k);
  if (SpaceshipOptions.crashing && (ShipOnSurface || ShipHitByAsteroid)) {
    // The amplitudes flag is cleared only when the shaking starts, while RunShipCrash is called on
    // each update that meets the condition. ShakeShip stands earlier in the update, so a shake
    // begun here shows from the next one.
    if (!ShipShaking) {
      ShipShaking = 1;
      ShipShakeAmplitudesSet = 0;
    }
    RunShipCrash();
  }
}
