// The shared start-up objects and images of the planetary systems: the sphere master every
// body is instanced from, the Venus shell master, the halo plane's size, and the lightning,
// glow and ring pictures with the Sun's halos.
#include <cstdio>
#include <string>

#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "stars/state.h"
#include "platform/engine/files.h"
#include "platform/engine/objects.h"

namespace {

// Every body object is instanced from this many scene units per catalogue radius.
constexpr double kSolarRadiusFactor = 109.122718811;

bool MediumObjects() { return RecordIs(3, "meob") || RecordIs(3, "hiob") || RecordIs(3, "exob"); }

// The model of the pack is measured (its bounding radius; a missing or empty one counts as
// the radius-50 sphere it stands for) and rebuilt as a sphere of that radius.
void BuildMaster(int object, const char* pack, const char* member, int segments) {
  OpenPack(pack, 1);
  PackLoadObject(member, object);
  eng::CloseFile(1);
  float r = eng::ObjectSize(object);
  if (!(r > 0)) {
    ReportDataFault(std::string(member) + " of " + pack + " is missing or empty: a sphere of radius 50 stands for it.",
                    std::string(member) + " de " + pack + " falta o est\xE1 vac\xEDo: lo sustituye una esfera de "
                                                            "radio 50.");
    r = 50;
  }
  eng::DeleteObject(object);
  eng::MakeObjectSphere(object, 2 * r, segments, segments);
  eng::YRotateObject(object, -90);
  eng::FixObjectPivot(object);
  eng::DeleteObject(object);
  BuildSphereObject(object, 2 * r, segments, segments);
  eng::YRotateObject(object, -180);
  eng::FixObjectPivot(object);
}

}  // namespace

float BodyMasterScale() { return float(SphereUnitScale * 100 * kSolarRadiusFactor * BodyScale); }

void LoadBodyMasters() {
  bool medium = MediumObjects();
  int segments = medium ? 64 : 32;
  if (medium) {
    SmokePuffCount = 20;
    BodyParticleCount = 100;
    if (RecordIs(3, "meob")) MediumObjectQuality = 1;
  } else {
    LowObjectQuality = 1;
    SmokePuffCount = 10;
    BodyParticleCount = 50;
  }
  BuildMaster(SphereMasterObject, medium ? "dat0001\\dat13050.orv" : "dat0001\\dat13010.orv",
              medium ? "dat0001\\Hi-EARTH.dbo" : "dat0001\\EARTH.dbo", segments);
  SphereUnitScale = 100.0 / eng::ObjectSize(SphereMasterObject);
  float p = BodyMasterScale();
  eng::ScaleObject(SphereMasterObject, p, p, p);
  eng::HideObject(SphereMasterObject);
  ShowLoadingProgress(5);

  BuildMaster(VenusShellMasterObject, medium ? "dat0001\\dat00931.orv" : "dat0001\\dat00932.orv",
              medium ? "dat0001\\venus atmos.dbo" : "dat0001\\Low-venus atmos.dbo", segments);
  ShowLoadingProgress(10);
  eng::ScaleObject(VenusShellMasterObject, p, p, p);
  eng::HideObject(VenusShellMasterObject);
}

void LoadPlanetImages() {
  bool low = RecordIs(2, "lotx");
  OpenPack(low ? "dat0001\\dat00935.orv" : "dat0001\\dat00936.orv", 1);
  PackSkip(low ? "dat0001\\object18.3ds" : "dat0001\\object20.3ds");
  char name[64];
  for (int k = 0; k < 4; ++k) {
    std::snprintf(name, sizeof name, "dat0001\\rayo%d-%s.jpg", k + 1, low ? "128" : "256");
    PackLoadImage(name, LightningImages.Number(k), TextureFlag);
  }
  ShowLoadingProgress(30);
  ShowLoadingProgress(40);
  PackLoadImage("dat0001\\PROTO2-V12c-GLOW.jpg", DiskGlowImage, TextureFlag);
  ShowLoadingProgress(50);
  ShowLoadingProgress(60);
  // Ring pictures of ring types 1 to 4.
  for (int t = 1; t <= 4; ++t) {
    std::snprintf(name, sizeof name, "dat0001\\anillo-planet%d.jpg", t);
    PackLoadImage(name, RingImages.Number(t), TextureFlag);
    if (t == 2) ShowLoadingProgress(75);
  }
  eng::CloseFile(1);

  OpenPack(low ? "dat0001\\dat60116.orv" : "dat0001\\dat60117.orv", 1);
  PackSkip("dat0001\\bitmap4.bmp");
  for (int t = 1; t <= 4; ++t) {
    std::snprintf(name, sizeof name, "dat0001\\inv_anillo-planet%dd_1024.dds", t);
    PackLoadImage(name, RingImages.Number(4 + t), TextureFlag);
  }
  PackLoadImage("dat0001\\inv4_saturnringcolormix.dds", RingImages.Number(9), TextureFlag);
  PackLoadImage("dat0001\\inv3_uranusringcolormix.dds", RingImages.Number(10), TextureFlag);
  // The ring shader's pictures of types 1 and 2, kept above the moons' own maps.
  PackLoadImage(low ? "dat0001\\anillo-planet1.jpg" : "dat0001\\anillo-planet1_1024.dds", MoonRingImages.Number(1),
                TextureFlag);
  PackLoadImage(low ? "dat0001\\anillo-planet2.jpg" : "dat0001\\anillo-planet2_1024.dds", MoonRingImages.Number(2),
                TextureFlag);
  eng::CloseFile(1);
  ShowLoadingProgress(70);
  ShowLoadingProgress(80);
  LoadPlanetHalos();
  ShowLoadingProgress(90);
}
