// The drifting smoke cloud of planet row 110: additive sprites that each follow the body's
// orbit on a slowly widening orbit of their own, with a clock running backwards frame by
// frame, fading as they go and born again at the body.
#include <cmath>
#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/timing.h"
#include "platform/os/files.h"
#include "stars/state.h"

namespace {

constexpr int kRow = 110;
constexpr char kPack[] = "dat0001\\dat00686.orv";

int Sprites() { return SmokePuffCount < kSmokePuffSlots ? SmokePuffCount : kSmokePuffSlots - 1; }
int Sprite(int star, int i) { return SmokePuffObject(star, i); }
int Texture(int star, int n) { return SmokePuffObject(star, 0) - n; }

// Only the cloud star's numbers lie in the plan: row 110 under another star (a damaged pack)
// gets no cloud rather than objects over someone else's.
bool PlannedStar(int star) {
  return SmokeObjects.Contains(Sprite(star, 1)) && SmokeImages.Contains(Texture(star, 1)) &&
         SmokeImages.Contains(Texture(star, 5));
}

// The reach of the spread (scene units, whole).
int SpreadReach() { return int(PlanetCatalog.radius[kRow] * BodyScale * 100 * 11.20891 / 5); }
float SpriteScale() {
  const double R = PlanetCatalog.radius[kRow];
  return float(81 * R * 14 * 11.20891 * BodyScale * (1 + 0.05 / R));
}

// Birth at the body: the spread (drawn y, x, z), then the position.
void SpreadAtBody(int i) {
  SmokeParticle& p = SmokeParticles[i];
  const int m = SpreadReach();
  p.spreadY = -double(eng::Random(m) * eng::Random(1));
  p.spreadX = -double(eng::Random(m) * eng::Random(1));
  p.spreadZ = -double(eng::Random(m) * eng::Random(1));
  SmokePuffPositions.x[i] = PlanetPosX[kRow] + p.spreadX;
  SmokePuffPositions.y[i] = PlanetPosY[kRow] + p.spreadY;
  SmokePuffPositions.z[i] = PlanetPosZ[kRow] + p.spreadZ;
}
void StartOrbit(int i) {
  SmokeParticle& p = SmokeParticles[i];
  p.distance = PlanetCatalog.orbitRadius[kRow];
  p.distanceStep = eng::Random(100) / 1e7 + 0.00001;
  p.clockStep = (eng::Random(2500) + 2000) / 1e7;
  p.clock = DayNumber;
}
void PlaceSprite(int object, int i) {
  eng::PositionObject(object, float(SmokePuffPositions.x[i]), float(SmokePuffPositions.y[i]),
                      float(SmokePuffPositions.z[i]));
  eng::PointObject(object, 0, 0, 0);
}

}  // namespace

void LoadSmokeParticleElements(int i) {
  LoadPlanetElements(kRow);
  ElementSet.semiMajorAxis = SmokeParticles[i].distance * SceneScale;
}

void SolveSmokeParticleOrbit(int i, double& x, double& y, double& z) {
  LoadSmokeParticleElements(i);
  SolveLoadedElementsAt(SmokeParticles[i].clock);
  x = ElementSet.x, y = ElementSet.y, z = ElementSet.z;
  OrientSystemPosition(x, y, z);
}

void AdvanceSmokeParticle(int i) {
  SmokeParticle& p = SmokeParticles[i];
  p.clock -= p.clockStep;
  double x = 0, y = 0, z = 0;
  SolveSmokeParticleOrbit(i, x, y, z);
  const int star = EnteredSystemStar;
  SmokePuffPositions.x[i] = StarCatalog.x[star] + x + p.spreadX;
  SmokePuffPositions.y[i] = StarCatalog.y[star] + y + p.spreadY;
  SmokePuffPositions.z[i] = StarCatalog.z[star] + z + p.spreadZ;
}

void LoadSmokeCloud() {
  const int S = EnteredSystemStar;
  if (!PlannedStar(S)) return;
  if (!plat::PathExists(DataPath(kPack))) {
    if (!SmokePackMissingReported)
      ReportDataFault("The smoke pack dat00686.orv is missing: Gliese 436 b is shown without its smoke.",
                      "Falta el paquete de humo dat00686.orv: Gliese 436 b se muestra sin su humo.");
    SmokePackMissingReported = 1;
    return;
  }
  OpenPack(kPack, 1);
  PackSkip("dat0001\\image19.jpg");
  for (int n = 1; n <= 5; ++n) {
    char name[40];
    std::snprintf(name, sizeof name, "dat0001\\smoke-%d-blue256.jpg", n);
    PackLoadImage(name, Texture(S, n), TextureFlag);
  }
  eng::CloseFile(1);
  const float s = SpriteScale();
  for (int i = 1; i <= Sprites(); ++i) {
    const int N = Sprite(S, i);
    eng::InstanceObject(N, CoronaLayerMaster);
    eng::ShowObject(N);  // an instance takes over the hidden master's visibility
    eng::ScaleObject(N, s, s, s);
    eng::TextureObject(N, Texture(S, 1 + eng::Random(4)));
    eng::SetObjectRenderFlagsFull(N, 1, 1, 1, 1, 0, 0, 0);
    // The plane already faces along its z axis, the one PointObject aims: turned a quarter
    // about x first, it stood edge-on to the camera and the cloud never showed.
    eng::SetObjectCull(N, 0);
    eng::SetObjectLight(N, 1);
    eng::GhostObjectOn(N);
    eng::DisableObjectZWrite(N);
    SpreadAtBody(i);
    PlaceSprite(N, i);
    SmokeParticles[i].life = eng::Random(100) + 100;
    StartOrbit(i);
  }
}

void UpdateSmokeCloud() {
  const int S = EnteredSystemStar;
  // Without its pack the cloud was never made.
  if (!PlannedStar(S) || !eng::ObjectExists(Sprite(S, 1))) return;
  for (int i = 1; i <= Sprites(); ++i) {
    const int N = Sprite(S, i);
    SmokeParticle& p = SmokeParticles[i];
    p.distance += p.distanceStep;
    AdvanceSmokeParticle(i);
    PlaceSprite(N, i);
    p.life -= 1;
    eng::FadeObjectInt(N, p.life);
    if (p.life >= 0) continue;
    p.life = eng::Random(100) + 100;
    SpreadAtBody(i);
    StartOrbit(i);
    eng::TextureObject(N, Texture(S, 1 + eng::Random(4)));
    PlaceSprite(N, i);
  }
}

void RemoveSmokeCloud() {
  const int S = PlanetHostStar[kRow];
  if (!PlannedStar(S)) return;
  for (int n = 1; n <= 5; ++n) eng::DeleteImage(Texture(S, n));
  for (int i = 1; i <= Sprites(); ++i) eng::DeleteObject(Sprite(S, i));
}
