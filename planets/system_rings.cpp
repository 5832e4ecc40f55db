// The rings of another star's planets and moons: a ring picture loaded from its pack when a ring
// type needs one, the ring of a planet row or a moon row made from its master, and every ring of
// the entered system made again when a setting that changes rings is applied.
//
// Contents
//   LoadRingTexture
//   Planet and moon rings
//   BuildSystemRings
#include <cstdio>
#include <string>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/placement.h"
#include "planets/planets.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"

using namespace placement;

namespace {

// Ring pictures of types 1 to 5: dat12926 .. dat12930 at low texture quality, dat12930 ..
// dat12934 otherwise (dat12930 serves both: the low type 5 and the other type 1).
constexpr int kLowRingPacks = 12925, kRingPacks = 12929, kFirstRingPack = 12926;

void ReportRingType(int ringType) {
  if (RingTypeFault) return;
  RingTypeFault = 1;
  ReportDataFault("Ring type " + std::to_string(ringType) + " has no ring picture: its rings are shown without one.",
                  "El tipo de anillo " + std::to_string(ringType) +
                      " no tiene imagen: sus anillos se muestran sin ella.");
}

}  // namespace

// ---- LoadRingTexture ----

void LoadRingTexture(int ringType, int image) {
  const int t = ringType > 5 ? ringType - 5 : ringType;
  if (t < 1 || t > 5) {
    ReportRingType(ringType);
    return;
  }
  const int number = (RecordIs(2, "lotx") ? kLowRingPacks : kRingPacks) + t;
  uint8_t& failed = RingPackFailed[number - kFirstRingPack];
  if (failed) return;
  char pack[32], picture[40];
  std::snprintf(pack, sizeof pack, "dat0001\\dat%05d.orv", number);
  std::snprintf(picture, sizeof picture, "dat0001\\anillo-planet%d.jpg", t);
  if (!(DataFileExists(pack) & 1)) {
    failed = 1;
    ReportDataFault("Media pack " + std::string(pack) + " is missing: rings of type " + std::to_string(ringType) +
                        " are shown without their picture.",
                    "Falta el paquete de datos " + std::string(pack) + ": los anillos del tipo " +
                        std::to_string(ringType) + " se muestran sin su imagen.");
    return;
  }
  OpenPack(pack, 1);
  PackSkip("dat0001\\object16.3ds");
  PackLoadImage(picture, image, TextureFlag);
  const bool cut = PackReads[1].failed;  // the pack reader has told what was wrong
  eng::CloseFile(1);
  if (!cut && eng::ImageExists(image)) return;
  failed = 1;
  if (!cut)
    ReportDataFault("The ring picture in " + std::string(pack) + " cannot be read: rings of type " +
                        std::to_string(ringType) + " are shown without it.",
                    "La imagen de anillo de " + std::string(pack) + " no se puede leer: los anillos del tipo " +
                        std::to_string(ringType) + " se muestran sin ella.");
}

// ---- Planet and moon rings ----

namespace {

// Master, picture and width factor of a ring type: types 1 to 4 the Saturn type, 5 and above
// the Uranus type, whose pictures are those of type - 5.
struct RingKind {
  int master, image;
  double width;
};
RingKind RingKindOf(int t, const ResourceRange& images) {
  if (t <= 4) return {SaturnRingMasterObject, images.Number(t), 100};
  return {UranusRingMasterObject, images.Number(t - 5), 110};
}

// What every ring of another system takes after its scale and orientation, lit by the star.
void DressRing(int ring, int kind, int star) {
  eng::SetObjectAmbient(ring, 0);
  eng::SetObjectAlphaInt(ring, 60);
  eng::SetObjectCull(ring, 0);
  if (NightLightsOn && kind == 6) {
    if (ShadowsOn != 1) eng::SetObjectTransparency(ring, 2);
    eng::SetObjectStage1Blend(ring, BlackHoleExhaustImages.Number(2));  // the exhaust glow 30010
  }
  if (star < 0 || star >= kStarCount) return;
  const StarColumns& c = StarCatalog;
  eng::SetObjectSpecular(ring, eng::Rgb(c.colourR[star] / 2, c.colourG[star] / 2, c.colourB[star] / 2));
  eng::SetObjectSpecularPower(ring, 1);
  DressPlainRing(ring, star);
}

// The ring instanced from its type's master with its picture, its effect and its mesh made
// regular, scaled to the body's radius with that polar factor.
void MakeRing(int ring, int t, const ResourceRange& images, int slot, int part, int row, double radius,
              double polar) {
  const RingKind k = RingKindOf(t, images);
  const double U = SphereUnitScale, F = kJupiterRadii, K = BodyScale;
  if (eng::ObjectExists(ring)) eng::DeleteObject(ring);
  eng::InstanceObject(ring, k.master);
  if (!eng::ImageExists(k.image)) LoadRingTexture(t, k.image);
  eng::TextureObject(ring, k.image);
  if (RingShaderOn) LoadRingEffect(ring, slot, part, row);
  RegularizeRingMesh(ring);
  Scale(ring, U * k.width * F * radius * K, U * polar * F * radius * K, U * k.width * F * radius * K);
}

}  // namespace

void BuildPlanetRing(int star, int row) {
  if (star < 0 || star >= kStarCount || row < 0 || row >= kPlanetRows) return;
  const PlanetColumns& p = PlanetCatalog;
  const int t = p.ringType[row], ring = RingObjects.Number(star + row);
  if (t <= 0) return;
  MakeRing(ring, t, RingImages, PlanetStellarBodyOrdinal[row], 1, row, p.radius[row], 95);
  BodyRestOrientation(ring, row);
  DressRing(ring, p.kind[row], EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount ? EnteredSystemStar : star);
  BodyShadowRadius[row] = eng::ObjectSizeX(ring, 1) / 3.5f;
}

void BuildMoonRing(int m) {
  if (m < MoonRingObjects.first || m > MoonRingObjects.last) return;
  const MoonColumns& mc = MoonCatalog;
  const int t = mc.ringType[m], ring = MoonRingObjects.Number(m);
  if (t <= 0) return;
  MakeRing(ring, t, MoonRingImages, MoonStellarBodyOrdinal[m], 5, m, mc.radius[m], mc.polarScale[m]);
  const float* a = mc.inclination[m] == 0 ? SystemOrientation : MoonTiltAngles[m];
  eng::RotateObject(ring, a[0], a[1], a[2]);
  DressRing(ring, mc.kind[m], EnteredSystemStar);
}

// ---- BuildSystemRings ----

// Only rows whose objects stand are given their ring again: a row not built yet gets it with
// its other objects in its first frame.
void BuildSystemRings() {
  const int s = EnteredSystemStar;
  if (s <= 0 || s >= kStarCount) return;
  const int kept = ItemCursor;
  ItemCursor = s;
  const RowRange rows = StarRows(s);
  for (int r = rows.first; r < rows.end; ++r) {
    if (eng::ObjectExists(BodyObjects.Number(s + r))) BuildPlanetRing(s, r);
    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m)
      if (eng::ObjectExists(MoonObjects.Number(m))) BuildMoonRing(m);
  }
  ItemCursor = kept;
}
