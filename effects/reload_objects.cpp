// ReloadPlanetObjects: a whole system's body objects rebuilt after the level-of-detail
// switches change (or the relief and atmosphere effects are removed): every body its own
// sphere at the maximum detail without dynamic detail, else back to instances; then the Solar
// System's maps reloaded at the resolution the switches ask for.
#include <cstdio>

#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/body_maps.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "platform/engine/objects.h"
#include "stars/state.h"

using namespace body_maps;

namespace {

// Kinds 1 to 48 but discs and belts: bodies with a surface.
bool ReloadedKind(int kind) { return kind >= 1 && kind <= 48 && kind != kBeltKind; }
bool Shelled(int kind) { return kind >= kFirstShelledKind && kind <= kLastShelledKind; }
// The Sun's bodies have a layer for kinds 16 to 18; other systems' for every kind but lava
// worlds (3 and 4).
bool PlanetHasLayer(int kind) { return InSolarSystem() ? Shelled(kind) : kind != 3 && kind != 4; }
bool MoonHasLayer(int row, int kind) { return InSolarSystem() ? row == 8 : kind != 3 && kind != 4; }

void Shown(int object) {
  eng::IncludeObject(object);
  eng::ShowObject(object);
}

void Message(const char* english, const char* spanish) {
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s", LanguageFlag == 0 ? english : spanish);
}

// Every body its own sphere.
void MakeOwnSpheres(int row) {
  const int kind = PlanetCatalog.kind[row];
  if (!DetailedBody[row] && !ForceRadiusScale[row]) {
    if (PlanetHasLayer(kind)) {
      SetupBodyObject(PlanetLayerObject(row), row, kRolePlanetLayer, AtmosphereShellRadius[row]);
      Shown(PlanetLayerObject(row));
    }
    SetupBodyObject(PlanetBodyObject(row), row, kRolePlanet, BodyObjectRadius[row]);
    Shown(PlanetBodyObject(row));
  }
  RowRange moons = MoonRowsOf(row);
  for (int m = moons.first; m < moons.end; ++m) {
    const int moonKind = MoonCatalog.kind[m];
    if (!ReloadedKind(moonKind) || DetailedMoon[m] || MoonCatalog.irregularShape[m]) continue;
    if (MoonHasLayer(m, moonKind)) {
      SetupBodyObject(MoonLayerObject(m), m, kRoleMoonLayer, MoonShellRadius[m]);
      Shown(MoonLayerObject(m));
    }
    SetupBodyObject(MoonBodyObject(m), m, kRoleMoon, MoonObjectRadius[m]);
    Shown(MoonBodyObject(m));
  }
}

// Bodies that have their own sphere back to instances, unless an atmosphere effect is built on
// the sphere (relief effects are attached to the instance again).
void MakeInstances(int row) {
  const int kind = PlanetCatalog.kind[row];
  if (DetailedBody[row] && !ForceRadiusScale[row] && (!PlanetEffectLoaded[row] || PlanetCatalog.hasRelief[row])) {
    if (PlanetHasLayer(kind)) {
      InstanceBodyObject(PlanetLayerObject(row), row, kRolePlanetLayer);
      Shown(PlanetLayerObject(row));
    }
    InstanceBodyObject(PlanetBodyObject(row), row, kRolePlanet);
    Shown(PlanetBodyObject(row));
  }
  RowRange moons = MoonRowsOf(row);
  for (int m = moons.first; m < moons.end; ++m) {
    const int moonKind = MoonCatalog.kind[m];
    if (!ReloadedKind(moonKind) || !DetailedMoon[m] || MoonCatalog.irregularShape[m]) continue;
    if (MoonEffectLoaded[m] && !MoonCatalog.hasRelief[m]) continue;
    if (MoonHasLayer(m, moonKind)) {
      InstanceBodyObject(MoonLayerObject(m), m, kRoleMoonLayer);
      Shown(MoonLayerObject(m));
    }
    InstanceBodyObject(MoonBodyObject(m), m, kRoleMoon);
    Shown(MoonBodyObject(m));
  }
}

// The Solar System's maps: full where the maximum detail asks for them and the texture quality
// has them, else low.
void ReloadMaps(int row) {
  const bool shelled = Shelled(PlanetCatalog.kind[row]);
  const int body = PlanetBodyObject(row), layer = PlanetLayerObject(row);
  if (MaxLodOn) {
    if (!DetailedBodyMaps[row]) {
      if (shelled) {
        if (LowTextures() || MediumMapsAvailable.shell[row])
          LoadBodySurfaceMap(layer, row, kRolePlanetLayer);
        else
          LoadBodySurfaceMapLow(layer, row, kRolePlanetLayer);
      }
      if (LowTextures() || MediumMapsAvailable.body[row])
        LoadBodySurfaceMap(body, row, kRolePlanet);
      else
        LoadBodySurfaceMapLow(body, row, kRolePlanet);
    }
  } else if (DetailedBodyMaps[row]) {
    if (shelled) LoadBodySurfaceMapLow(layer, row, kRolePlanetLayer);
    LoadBodySurfaceMapLow(body, row, kRolePlanet);
  }
  RowRange moons = MoonRowsOf(row);
  for (int m = moons.first; m < moons.end; ++m) {
    if (!ReloadedKind(MoonCatalog.kind[m])) continue;
    if (MaxLodOn) {
      if (DetailedMoonMaps[m]) continue;
      if (LowTextures() || MediumMapsAvailable.moon[m])
        LoadBodySurfaceMap(MoonBodyObject(m), m, kRoleMoon);
      else
        LoadBodySurfaceMapLow(MoonBodyObject(m), m, kRoleMoon);
    } else if (DetailedMoonMaps[m]) {
      LoadBodySurfaceMapLow(MoonBodyObject(m), m, kRoleMoon);
    }
  }
}

}  // namespace

void ReloadPlanetObjects(int star) {
  if (star < 0 || star >= kStarCount || star != EnteredSystemStar) return;
  RowRange rows = StarRows(star);
  Message("Reloading objects...", "Recargando objetos...");
  for (int r = rows.first; r < rows.end; ++r) {
    ShowRowProgress(rows, r);
    if (!ReloadedKind(PlanetCatalog.kind[r])) continue;
    if (MaxLodOn && !DynamicLodOn)
      MakeOwnSpheres(r);
    else
      MakeInstances(r);
  }
  if (star != 0 || DynamicLodOn) return;
  Message("Reloading textures...", "Recargando texturas...");
  for (int r = rows.first; r < rows.end; ++r) {
    ShowRowProgress(rows, r);
    if (ReloadedKind(PlanetCatalog.kind[r])) ReloadMaps(r);
  }
}
