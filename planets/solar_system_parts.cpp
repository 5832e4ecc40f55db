// The parts of the Solar System that are loaded again later: the plain body material, the
// asteroid belt's segments, the comet with its tail and particle stream, and the halos of
// the Sun's planets and moons.
#include <cmath>
#include <cstdio>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "stars/state.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/particles.h"
#include "platform/engine/vecmat.h"

void ResetBodyMaterial(int object) {
  eng::SetObjectSpecular(object, 0);
  eng::SetObjectSpecularPower(object, 0.0f);
  eng::SetAlphaMappingOnInt(object, 180);
  eng::SetObjectEmissive(object, 0);
}

// ---- The asteroid belt ----

void LoadAsteroids() {
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s",
                LanguageFlag == 0 ? "Loading asteroids..." : "Cargando asteroides...");
  ShowLoadingProgress(10);
  OpenPack("dat0001\\dat0015.orv", 1);
  PackSkip("dat0001\\object9.3ds");
  struct Group {
    const char* image;  // "" none: the group takes another group's texture
    const char* stem;
    bool downwards;
    int texture;  // group whose image it takes
  };
  const Group groups[5] = {{"dat0001\\rock-map4s.jpg", "Sastfield", true, 1},
                           {"dat0001\\rock-map3s.jpg", "lastfield", false, 2},
                           {"dat0001\\rock-map24s.jpg", "Rastfield", false, 3},
                           {"", "Sastfield", false, 1},
                           {"dat0001\\rock-map25s.jpg", "Bastfield", false, 5}};
  const float sun[3] = {float(StarCatalog.x[0]), float(StarCatalog.y[0]), float(StarCatalog.z[0])};
  for (int g = 1; g <= 5; ++g) {
    const Group& group = groups[g - 1];
    if (*group.image) PackLoadImage(group.image, AsteroidObjectBase + 24 * g, TextureFlag);
    // The segment counter is the loader's own: the current star stays as the caller set it.
    for (int k = 1; k <= 24; ++k) {
      int n = group.downwards ? 25 - k : k;
      char member[64];
      std::snprintf(member, sizeof member, "dat0001\\%s%d-SL.dbo", group.stem, n);
      int object = AsteroidObjectBase + 24 * g + n;
      PackLoadObject(member, object);
      eng::PositionObject(object, sun[0], sun[1], sun[2]);
      double turn = 15.0 * n;
      turn -= 360 * std::trunc(turn / 360);
      if (turn < 0) turn += 360;
      eng::YRotateObject(object, float(turn));
      eng::ScaleObject(object, 500, 500, 500);
      ResetBodyMaterial(object);
      eng::TextureObject(object, AsteroidObjectBase + 24 * group.texture);
      // Hidden until the camera is in the Sun's system: the entry pass shows the belt there.
      eng::HideObject(object);
    }
    if (g <= 4) ShowLoadingProgress(25 * g);
  }
  eng::CloseFile(1);
  float size = eng::ObjectSizeActual(AsteroidObjectBase + 25, 1);
  BeltSegmentSizeSq = size * size;
  BodyPole[131][0] = 0;
  BodyPole[131][1] = 1;
  BodyPole[131][2] = 0;
}

// ---- The comet ----

void LoadComet() {
  const int comet = CometNucleusObject, tail = CometEnvelopeObject;
  OpenPack("dat0001\\dat0016.orv", 1);
  PackSkip("dat0001\\object11.3ds");
  PackLoadObject("dat0001\\halley low2.dbo", comet);
  PackLoadImage("dat0001\\halley2.jpg", comet, TextureFlag);
  eng::TextureObject(comet, comet);
  ForceRadiusScale[130] = 1;
  PackLoadObject("dat0001\\comet6.dbo", tail);
  float size = eng::ObjectSize(comet);
  if (size > 0) {
    CometMeshFactor = 100 / size;
    float percent = float(100 * CometMeshFactor * 0.000104907 * BodyScale);
    eng::ScaleObject(comet, percent, percent, percent);
    eng::SetObjectSpecular(comet, eng::Rgb(100, 100, 100));
    eng::SetObjectSpecularPower(comet, 15);
    eng::SetAlphaMappingOnInt(comet, 100);
  } else {
    ReportDataFault("The comet's model is missing or empty: the comet is not shown.",
                    "Falta el modelo del cometa o est\xE1 vac\xEDo: el cometa no se muestra.");
  }
  float tailPercent = float(0.000104907 * 100 * BodyScale);
  eng::ScaleObject(tail, tailPercent, tailPercent, tailPercent);
  eng::GhostObjectOn(tail);
  eng::DisableObjectZWrite(tail);
  eng::HideObject(tail);
  eng::ExcludeObject(tail);
  LogStartupTag("Lhap");
  PackLoadImage("dat0001\\sky-star.jpg", CometTailImage, TextureFlag);
  eng::CloseFile(1);
  eng::MakeParticles(CometTailEmitter, CometTailImage, 1, float(600 * BodyScale));
  eng::SetParticleSize(CometTailEmitter, 0.005f);
  eng::SetParticleGravity(CometTailEmitter, 50);
  // The stream's axis follows the tail towards the Sun: its particles fall away from it.
  eng::SetParticleGravityAlongDirection(CometTailEmitter, 1);
  eng::SetParticleChaos(CometTailEmitter, 0);
  eng::SetParticleVelocity(CometTailEmitter, 0.0f);
  eng::SetParticleLife(CometTailEmitter, 0);
  eng::MakeVector3(comet);
  ShowLoadingProgress(100);
}

// ---- Halos of the Sun's planets and moons ----

void LoadPlanetHalos() {
  struct Halo {
    const char* member;
    int image;
  };
  // The planets' halos are 100000 + 40 row; the moons' 100000 + 60 (their planet's row) + map.
  const Halo halos[20] = {
      {"halo-mercury", SolarHaloImages.Number(121)}, {"halo-venus", SolarHaloImages.Number(122)},
      {"halo-tierra", SolarHaloImages.Number(123)},  {"halo-mars", SolarHaloImages.Number(124)},
      {"halo-jupiter", SolarHaloImages.Number(125)}, {"halo-saturn", SolarHaloImages.Number(126)},
      {"halo-uranus", SolarHaloImages.Number(127)},  {"halo-neptune", SolarHaloImages.Number(128)},
      {"halo-pluto", SolarHaloImages.Number(129)},   {"halo-moon", 107396},
      {"halo-io", 107517},       {"halo-europa", 107518}, {"halo-ganimedes", 107519}, {"halo-calisto", 107520},
      {"halo-mimas", 107581},    {"halo-titan", 107582},  {"halo-titania", 107643},   {"halo-oberon", 107644},
      {"halo-triton", 107705},   {"halo-charon", 107766},
  };
  int firstPack = RecordIs(2, "lotx") ? 17 : 37;
  for (int k = 0; k < 20; ++k) {
    if (eng::ImageExists(halos[k].image)) continue;
    char pack[32], member[48];
    std::snprintf(pack, sizeof pack, "dat0001\\dat%04d.orv", firstPack + k);
    std::snprintf(member, sizeof member, "dat0001\\%s.jpg", halos[k].member);
    OpenPack(pack, 1);
    PackLoadImage(member, halos[k].image, TextureFlag);
    eng::CloseFile(1);
  }
}
