// The ring masters every ring of another star's planet is instanced from, and the rings of
// Saturn and Uranus, each loaded in the detail the object quality asks for; the plain ring's
// look that every ring takes while no ring shader draws it.
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "stars/state.h"
#include "platform/engine/files.h"
#include "platform/engine/effects.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"

namespace {

// The ring engine files: masters come through file 1, the Sun's rings through file 17.
constexpr int kRingFile = 17;

struct SolarRing {
  int row;
  const char* mediumPack;
  const char* mediumModel;
  const char* lowPack;
  const char* lowModel;
  double radius;     // the planet's radius in Earth radii (the ring is scaled with it)
  double yPercent;   // the planet's flattening
};
const SolarRing kSaturn = {126, "dat0001\\dat13011.orv", "dat0001\\anillo-sat7.dbo", "dat0001\\dat13012.orv",
                           "dat0001\\anillo-sat4t.dbo", 9.449149752, 90.20375655};
const SolarRing kUranus = {127, "dat0001\\dat13013.orv", "dat0001\\anillo4-urac-up.dbo", "dat0001\\dat13014.orv",
                           "dat0001\\anillo4-ura.dbo", 4.00728112, 97.70726554};

void LoadSolarRing(const SolarRing& ring, int object) {
  double sceneScale = SceneScale, bodyScale = BodyScale;
  SceneScale = SystemScaleOfRadius(StarCatalog.radius[0]);
  BodyScale = BodyScaleAt(SceneScale);
  if (eng::ObjectExists(object)) eng::DeleteObject(object);
  bool medium = MediumObjectQuality != 0;
  OpenPack(medium ? ring.mediumPack : ring.lowPack, kRingFile);
  PackLoadObjectFrom(medium ? ring.mediumModel : ring.lowModel, object, kRingFile);
  eng::CloseFile(kRingFile);
  eng::TextureObject(object, object);  // the ring's picture has the ring's number
  if (RingShaderOn) LoadRingEffect(object, PlanetStellarBodyOrdinal[ring.row], 1, ring.row);
  eng::SetObjectCull(object, 0);
  RegularizeRingMesh(object);
  double k = BodyMeshFactor;
  float across = float(100 * k * ring.radius * BodyScale), up = float(ring.yPercent * k * ring.radius * BodyScale);
  eng::ScaleObject(object, across, up, across);
  eng::SetObjectAmbient(object, 0);
  eng::SetObjectAlphaInt(object, 60);
  SceneScale = sceneScale;
  BodyScale = bodyScale;
  const StarColumns& sun = StarCatalog;
  eng::SetObjectSpecular(object, eng::Rgb(sun.colourR[0] / 2, sun.colourG[0] / 2, sun.colourB[0] / 2));
  eng::SetObjectSpecularPower(object, 1.0f);
  DressPlainRing(object, 0);
}

}  // namespace

bool RingDrawnByItsShader(int object) {
  const plat::ObjectState* o = plat::Object(object);
  if (!RingShaderOn || !o) return false;
  if (o->effect && eng::EffectExists(o->effect)) return true;
  for (const plat::LimbState& limb : o->limbs)
    if (limb.effect && eng::EffectExists(limb.effect)) return true;
  return false;
}

void DressPlainRing(int object, int star) {
  if (RingDrawnByItsShader(object) || star < 0 || star >= kStarCount) return;
  // Alpha-tested without the ring shader; with its switch on and no shader to draw it, blended
  // as the shader's ring is.
  if (!RingShaderOn) eng::SetObjectTransparency(object, 4);
  // The plain ring is a layer of ice, not a surface: it takes half its star's light whatever
  // the star's angle and from either face (a planet's star stands within a few degrees of the
  // ring's plane for years around each equinox).
  const StarColumns& c = StarCatalog;
  eng::SetObjectEmissive(object, eng::Rgb(c.colourR[star] / 2, c.colourG[star] / 2, c.colourB[star] / 2));
}

void LoadSaturnRings() { LoadSolarRing(kSaturn, SaturnRingObject); }
void LoadUranusRings() { LoadSolarRing(kUranus, UranusRingObject); }

void LoadRingModels() {
  bool medium = RecordIs(3, "hiob") || RecordIs(3, "exob") || RecordIs(3, "meob");
  const struct {
    int master;
    const SolarRing& models;
  } masters[2] = {{SaturnRingMasterObject, kSaturn}, {UranusRingMasterObject, kUranus}};
  for (const auto& m : masters) {
    if (eng::ObjectExists(m.master)) eng::DeleteObject(m.master);
    OpenPack(medium ? m.models.mediumPack : m.models.lowPack, 1);
    PackLoadObject(medium ? m.models.mediumModel : m.models.lowModel, m.master);
    eng::CloseFile(1);
  }
  for (const auto& m : masters) RegularizeRingMesh(m.master);
  for (const auto& m : masters) {
    eng::SetObjectAmbient(m.master, 0);
    eng::SetObjectAlphaInt(m.master, 60);
    eng::SetObjectCull(m.master, 0);
    eng::HideObject(m.master);
  }
}
