// Surface maps of the Solar System's bodies at full or low resolution, and the detail maps
// their effects sample: the inner planets' normal, night, specular and cloud maps, the
// relief normal maps and Io's night side.
//
// Contents
//   Surface maps
//   Detail maps and atmosphere bindings
#include <string>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/body_maps.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/state.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "stars/state.h"

using namespace body_maps;

namespace {

// Puts a body's packed surface map on its object and, where the body's effect is loaded, fills the
// further texture stages and attaches the effects. LoadSurfaceMap is the common path for both
// resolutions: it validates, loads, then passes the full flag on to the detail loaders. The
// surface image takes the number of the object it was loaded for, which is why the binding
// functions use an object number as an image number. Stages are held on the black dot image while
// the image meant for them is loaded, then pointed at it.
const char* SurfacePrefix(int role) {
  return role == kRoleMoon ? "moon_map_" : role == kRolePlanetLayer ? "planet_atmos_" : "planet_map_";
}

// ---- Surface maps ----

void LoadSurfaceMap(int object, int row, int role, int full) {
  const bool moon = role == kRoleMoon;
  if (object <= 0 || (moon ? !ValidMoonRow(row) : !ValidPlanetRow(row))) return;
  // Only the planet and moon roles record the resolution; loading a planet's layer leaves the flag
  // of the planet itself untouched.
  if (role == kRolePlanet) DetailedBodyMaps[row] = uint8_t(full);
  if (moon) DetailedMoonMaps[row] = uint8_t(full);
  MapSize size = SizeFor(full);
  // The object is moved to the black dot first, so it does not refer to the image deleted or
  // replaced below.
  eng::TextureObject(object, BlackDotImage);
  if (StartupPhase < 1 && eng::ImageExists(object)) eng::DeleteImage(object);
  LoadPackedMap(SurfacePacks(role, row).Number(size), "dat0001\\media20.png",
                MapFileName(SurfacePrefix(role), row, size, ".dds"), object);
  // After startup, a full map that left no image is taken as a shortage of video memory, and the
  // object's number is kept as the reading. Low-resolution loads do not raise the flag.
  if (full && StartupPhase > 0 && !eng::ImageExists(object)) {
    VideoMemoryLow = 1;
    VideoMemoryReading = object;
  }
  // Without a loaded effect the object simply wears its own map. With one it stays on the black
  // dot here, and stage 0 is set by the binding functions; a planet layer gets its stage 0 when
  // LoadPlanetDetailMaps runs for the planet.
  if (!BodyTakesEffects(row, role)) {
    eng::TextureObject(object, object);
  } else if (role == kRolePlanetLayer) {
    if (!PlanetEffectLoaded[row]) eng::TextureObject(object, object);
  } else if (!moon) {
    if (!PlanetEffectLoaded[row]) {
      eng::TextureObject(object, object);
    } else {
      const int n = PlanetStellarBodyOrdinal[row];
      // In the Solar System row 124 gets detail maps and row 125 only the binding. Relief comes
      // second on purpose of order: for a planet with both, LoadPlanetNormalMap replaces stage 1
      // and the effect that the atmosphere step gave the body.
      if (PlanetCatalog.hasAtmosphere[row]) {
        if (InSolarSystem() && row < 125)
          LoadPlanetDetailMaps(row, n, full);
        else
          BindPlanetAtmosphereMaps(n, row);
      }
      if (PlanetCatalog.hasRelief[row]) LoadPlanetNormalMap(row, n, full);
    }
  } else if (!MoonEffectLoaded[row]) {
    eng::TextureObject(object, object);
  } else {
    const int n = MoonStellarBodyOrdinal[row];
    if (MoonCatalog.hasAtmosphere[row]) BindMoonAtmosphereMaps(n, row);
    if (InSolarSystem() && MoonCatalog.hasRelief[row]) LoadMoonDetailMaps(row, n, MoonOrdinal(row), full);
  }
  EuropaSpecular(row, role);
}

}  // namespace

void LoadBodySurfaceMap(int object, int row, int role) { LoadSurfaceMap(object, row, role, 1); }
void LoadBodySurfaceMapLow(int object, int row, int role) { LoadSurfaceMap(object, row, role, 0); }

// ---- Detail maps and atmosphere bindings ----

void LoadPlanetDetailMaps(int row, int n, int full) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n)) return;
  const int body = PlanetBodyObject(row), ground = GroundSphereObject(n), layer = PlanetLayerObject(row);
  const MapSize size = SizeFor(full);
  const bool earth = row == kEarthRow;
  eng::TextureObjectStage(body, 0, body);
  // The ground sphere samples the body's own image, so the surface map is not loaded twice.
  eng::TextureObjectStage(ground, 0, body);
  eng::TextureObjectStage(layer, 0, layer);
  // The night map is loaded here but bound to the body's stage 4 further down, because stage 2
  // goes to the specular map.
  if (earth && NightLightsOn) {
    eng::TextureObjectStage(body, 2, BlackDotImage);
    eng::TextureObjectStage(ground, 2, BlackDotImage);
    LoadDetailMap(kEarthNightPacks, size, "dat0001\\media5.png", "planet_nightmap_", row, NightOrRampImage(n));
  }
  eng::TextureObjectStage(body, 1, BlackDotImage);
  LoadDetailMap(PlanetNormalPacks(row), size, "dat0001\\media3.png", "planet_normalmap_", row, InnerNormalImage(n));
  eng::TextureObjectStage(body, 1, InnerNormalImage(n));
  if (earth) {
    eng::TextureObjectStage(body, 2, BlackDotImage);
    LoadDetailMap(kEarthSpecularPacks, size, "dat0001\\media4.png", "planet_specularmap_", row, SpecularImage(n));
    eng::TextureObjectStage(body, 2, SpecularImage(n));
    if (NightLightsOn) eng::TextureObjectStage(body, 4, NightOrRampImage(n));
    LoadDetailMap(kEarthCloudNormalPacks, size, "dat0001\\media6.png", "planet_cloudnormal_", row,
                  EarthCloudNormalImage);
    // Stage 2 of the layer is set in both cases, so switching the night lights off replaces a
    // cloud night map bound earlier.
    if (NightLightsOn) {
      LoadDetailMap(kEarthCloudNightPacks, size, "dat0001\\media6.png", "planet_cloudnight_", row,
                    EarthCloudNightImage);
      eng::TextureObjectStage(layer, 2, EarthCloudNightImage);
    } else {
      eng::TextureObjectStage(layer, 2, BlackDotImage);
    }
    eng::TextureObjectStage(layer, 3, EarthCloudNormalImage);
  }
  // Here the layer takes BodyEffect and the body InnerGroundEffect; BindPlanetAtmosphereMaps,
  // which has no detail maps to offer, gives BodyEffect to the body instead.
  eng::SetObjectEffect(layer, BodyEffect(n));
  eng::SetObjectEffect(body, InnerGroundEffect(n));
  eng::SetObjectEffect(ground, GroundSphereEffect(n));
}

void BindPlanetAtmosphereMaps(int n, int row) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n)) return;
  const int body = PlanetBodyObject(row), ground = GroundSphereObject(n);
  eng::TextureObjectStage(body, 0, body);
  eng::TextureObjectStage(ground, 0, body);
  eng::SetObjectEffect(body, BodyEffect(n));
  eng::SetObjectEffect(ground, GroundSphereEffect(n));
}

void BindMoonAtmosphereMaps(int n, int row) {
  if (!ValidMoonRow(row) || !ValidBodyNumber(n)) return;
  // Titan (moon row 8) is the one Solar-System moon with an atmosphere.
  const int moon = InSolarSystem() ? MoonObjects.Number(8) : MoonBodyObject(row), ground = GroundSphereObject(n);
  // Moon and ground sphere share one image, whose number is the object's less the offset. In the
  // Solar System the object is Titan's whatever row was passed; the row is then only validated.
  const int image = moon - MoonImageOffset();
  eng::TextureObjectStage(moon, 0, image);
  eng::TextureObjectStage(ground, 0, image);
  eng::SetObjectEffect(moon, BodyEffect(n));
  eng::SetObjectEffect(ground, GroundSphereEffect(n));
}

void LoadPlanetNormalMap(int row, int n, int full) {
  if (!ValidPlanetRow(row) || !ValidBodyNumber(n)) return;
  const int body = PlanetBodyObject(row);
  eng::TextureObjectStage(body, 0, body);
  eng::TextureObjectStage(body, 1, BlackDotImage);
  LoadDetailMap(PlanetNormalPacks(row), SizeFor(full), "dat0001\\media10.png", "planet_normalmap_", row,
                ReliefNormalImage(n));
  eng::TextureObjectStage(body, 1, ReliefNormalImage(n));
  eng::SetObjectEffect(body, BodyEffect(n));
}

void LoadMoonDetailMaps(int row, int n, int ordinal, int full) {
  if (!ValidMoonRow(row) || !ValidBodyNumber(n)) return;
  const int moon = MoonObjects.Number(MoonOfOrdinal(row, ordinal));
  const MapSize size = SizeFor(full);
  eng::TextureObjectStage(moon, 0, moon);
  eng::TextureObjectStage(moon, 1, BlackDotImage);
  LoadDetailMap(MoonNormalPacks(row), size, "dat0001\\media5.png", "moon_normalmap_", row, ReliefNormalImage(n));
  eng::TextureObjectStage(moon, 1, ReliefNormalImage(n));
  // Io needs two images: NightOrRampImage holds the illumination ramp here, so the night map goes
  // to MoonNightImage. Both stages leave their images before the old night map is deleted.
  if (row == kIoRow && NightLightsOn) {
    eng::TextureObjectStage(moon, 2, BlackDotImage);
    eng::TextureObjectStage(moon, 3, BlackDotImage);
    if (eng::ImageExists(MoonNightImage(n))) eng::DeleteImage(MoonNightImage(n));
    LoadIlluminationRamp(NightOrRampImage(n));
    eng::TextureObjectStage(moon, 2, NightOrRampImage(n));
    LoadDetailMap(kIoNightPacks, size, "dat0001\\media1.png", "moon_nightmap_", row, MoonNightImage(n));
    eng::TextureObjectStage(moon, 3, MoonNightImage(n));
  }
  eng::SetObjectEffect(moon, BodyEffect(n));
}
