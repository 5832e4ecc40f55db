// The ship's limb maps and materials: each limb's colour texture, normal map and light map from
// the definition's path lists (one image per distinct file and kind, shared by the limbs that
// name it), the four bump-and-light-map materials chosen by the lighting options, and the
// exhaust, retro-engine and intake ramps.
//
// Contents
//   Image numbers and what they hold
//   FindSharedLimbImage and the three limb loaders
//   LoadShipMaterials
//   DressShatteredShip
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "spaceship/ship_lines.h"
#include "spaceship/ship_model.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

// ---- Image numbers and what they hold ----

struct MapKind {
  const char* name;
  char (*paths)[kShipPathLength + 1];
  int32_t* images;
  int stage;
};

MapKind KindOf(ShipMapKind kind) {
  SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  switch (kind) {
    case ShipMapKind::kTexture: return {"texture", d.LimbTexturePaths, ShipLimbTextureImage, 0};
    case ShipMapKind::kNormal: return {"normal map", d.LimbNormalMapPaths, ShipLimbNormalImage, 1};
    default: return {"light map", d.LimbLightMapPaths, ShipLimbLightImage, 2};
  }
}

int ModelLimbs() { return SpaceshipDefinition.LimbCount < 0 ? 0 : SpaceshipDefinition.LimbCount; }

// One entry for every number the ship's images take, from the lowest light map up to the
// first limb's texture (the ramps among them).
std::string& SourceOf(int image) {
  const int lowest = ShipLimbLightImages.Lowest(), highest = ShipLimbTextureImages.Highest();
  if (ShipImageSources.empty()) ShipImageSources.resize(size_t(highest - lowest + 1));
  return ShipImageSources[size_t(image - lowest)];
}

// The picture the ship file names as image `image`, unless the number already holds that very
// file of that kind. A refused path or a file that is no picture leaves the number empty.
void LoadShipPicture(const char* kind, const char* named, int image) {
  std::string real = ResolveShipPath(named, ShipFileKind::kPicture);
  std::string& source = SourceOf(image);
  const std::string wanted = std::string(kind) + '\0' + real;
  if (real.empty()) {
    if (eng::ImageExists(image)) eng::DeleteImage(image);
    source.clear();
    return;
  }
  if (eng::ImageExists(image) && source == wanted) return;
  eng::LoadImageFlag(real.c_str(), image, TextureFlag);
  if (eng::ImageExists(image)) {
    source = wanted;
  } else {
    source.clear();
    ship_files::LogShipFault("The ship's " + std::string(kind) + " \"" + named + "\"", "cannot be read as a picture.");
  }
}

bool InMaterialList(int limb) {
  const SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  for (int j = 0; j < PlanShipLimbs; ++j)
    if (d.SpecularMediumLimbs[j] == limb || d.SpecularHighLimbs[j] == limb || d.SpecularNoneLimbs[j] == limb ||
        d.GhostedLimbs[j] == limb)
      return true;
  return false;
}

void LoadLimbMaps(ShipMapKind which) {
  const MapKind kind = KindOf(which);
  const int limbs = ModelLimbs();
  for (int k = 1; k <= limbs; ++k) {
    const char* path = kind.paths[k];
    if (!FindSharedLimbImage(which, k) && *path) LoadShipPicture(kind.name, path, kind.images[k]);
    if (!*path || !eng::ImageExists(kind.images[k])) continue;
    // Normal and light maps only reach limbs that have one of the four materials.
    if (which == ShipMapKind::kTexture || InMaterialList(k))
      eng::TextureLimb(ShipObject, k, kind.stage, kind.images[k]);
  }
}

// ---- LoadShipMaterials ----

void SetVector(int effect, const char* name, float x, float y, float z, float w) {
  eng::SetVector4(23, x, y, z, w);
  eng::SetEffectConstantVector(effect, name, 23);
}

void SetMaterialConstants(int effect, float level, float exponent) {
  const float a = float(AmbientLight) / 255.0f;
  SetVector(effect, "lightDir", 0, 0, 0, 0);
  SetVector(effect, "ambiColor", a, a, a, 0);
  SetVector(effect, "lightColor", 1, 1, 1, 0);
  eng::SetEffectConstantFloat(effect, "specLevel", level);
  eng::SetEffectConstantFloat(effect, "specExpon", exponent);
}

// Every entry of the list, entry 0 included.
void AssignList(const int32_t (&list)[PlanShipLimbs], int effect) {
  for (int32_t limb : list)
    if (limb > 0 && limb <= ModelLimbs()) eng::SetLimbEffect(ShipObject, limb, effect);
}

void AssignEngines(const int32_t (&limbs)[PlanShipEngines], int image, int effect) {
  for (int32_t limb : limbs) {
    if (limb <= 0) continue;
    if (eng::ImageExists(image)) eng::TextureLimb(ShipObject, limb, 1, image);
    eng::SetLimbEffect(ShipObject, limb, effect);
  }
}

void SetRampConstants(int effect, bool withFade) {
  SetVector(effect, "colour", 0, 0, 0, 0);
  if (withFade) eng::SetEffectConstantFloat(effect, "fade", 1);
  eng::SetEffectConstantFloat(effect, "look_up_coordinate", 0);
  SetVector(effect, "saturation", 0, 0, 0, 0);
}

}  // namespace

void LoadShipPackEffect(int pack, const char* placeholder, int effect) {
  if (eng::EffectExists(effect)) return;
  char name[32];
  std::snprintf(name, sizeof name, "dat0001\\dat%d.orv", pack);
  OpenPack(name, 1);
  PackSkip(placeholder);
  std::vector<uint8_t> bytes;
  if (TakePackMember(1, bytes)) eng::LoadEffectFromMemory(bytes.data(), bytes.size(), effect);
  eng::CloseFile(1);
}

// ---- FindSharedLimbImage and the three limb loaders ----

int DefaultLimbImage(ShipMapKind kind, int k) {
  switch (kind) {
    case ShipMapKind::kTexture: return ShipLimbTextureImages.Number(k);
    case ShipMapKind::kNormal: return ShipLimbTextureImages.Number(ModelLimbs() + k);
    default: return ShipLimbLightImages.Number(k);
  }
}

bool FindSharedLimbImage(ShipMapKind which, int k) {
  const MapKind kind = KindOf(which);
  const int own = DefaultLimbImage(which, k);
  kind.images[k] = own;
  for (int i = 1; i <= ModelLimbs(); ++i) {
    if (i == k || std::string_view(kind.paths[i]) != kind.paths[k]) continue;
    if (kind.images[i] != 0 && eng::ImageExists(kind.images[i])) {
      kind.images[k] = kind.images[i];
      break;
    }
  }
  return kind.images[k] != own;
}

void LoadShipLimbTextures() { LoadLimbMaps(ShipMapKind::kTexture); }
void LoadShipLimbNormalMaps() { LoadLimbMaps(ShipMapKind::kNormal); }
void LoadShipLimbLightMaps() { LoadLimbMaps(ShipMapKind::kLight); }

void LoadShipMaterials() {
  const SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  const int n = ShipLightCount;
  const bool advanced = SpaceshipOptions.advancedLighting != 0;
  // The one-light files, or those of n lights (2 to 8); any other count has none.
  int solid = 0, translucent = 0;
  if (!advanced || n == 1) {
    solid = 60084, translucent = 60085;
  } else if (n >= 2 && n <= 8) {
    solid = 60084 + n, translucent = 60091 + n;
  }
  const int medium = ShipMaterialEffects.Number(0), high = ShipMaterialEffects.Number(1),
            none = ShipMaterialEffects.Number(5);
  if (solid) {
    LoadShipPackEffect(solid, "dat0001\\bitmap11.bmp", medium);
    LoadShipPackEffect(translucent, "dat0001\\bitmap11.bmp", ShipTranslucentEffect);
  }
  SetMaterialConstants(medium, 0.4f, 0.2f);
  AssignList(d.SpecularMediumLimbs, medium);
  SetMaterialConstants(ShipTranslucentEffect, 0.8f, 0.4f);
  AssignList(d.GhostedLimbs, ShipTranslucentEffect);
  eng::SetEffectConstantFloat(ShipTranslucentEffect, "Alpha", d.GhostAlpha);
  if (solid) LoadShipPackEffect(solid, "dat0001\\bitmap11.bmp", high);
  SetMaterialConstants(high, 0.8f, 0.4f);
  AssignList(d.SpecularHighLimbs, high);
  if (solid) LoadShipPackEffect(solid, "dat0001\\bitmap11.bmp", none);
  SetMaterialConstants(none, 0, 0);
  AssignList(d.SpecularNoneLimbs, none);
  if (advanced && n >= 2) {
    for (int i = 2; i <= n; ++i) {
      const std::string dir = "lightDir_" + std::to_string(i), colour = "lightColor_" + std::to_string(i);
      for (int effect : {medium, high, none, int(ShipTranslucentEffect)}) {
        SetVector(effect, dir.c_str(), 0, 0, 0, 0);
        SetVector(effect, colour.c_str(), 0, 0, 0, 0);
      }
    }
  }
  const int intakeRamp = ShipRampImages.Number(0), exhaustRamp = ShipRampImages.Number(1);
  LoadShipPicture("exhaust ramp", d.ExhaustRampPath, exhaustRamp);
  const int mainRamp = ShipMaterialEffects.Number(2), retroRamp = ShipMaterialEffects.Number(3),
            intake = ShipMaterialEffects.Number(4);
  LoadShipPackEffect(60100, "dat0001\\bitmap14.bmp", mainRamp);
  SetRampConstants(mainRamp, true);
  AssignEngines(d.MainEngineLimbs, exhaustRamp, mainRamp);
  LoadShipPackEffect(60100, "dat0001\\bitmap14.bmp", retroRamp);
  SetRampConstants(retroRamp, true);
  AssignEngines(d.RetroEngineLimbs, exhaustRamp, retroRamp);
  LoadShipPicture("intake ramp", d.IntakeRampPath, intakeRamp);
  LoadShipPackEffect(60101, "dat0001\\bitmap14.bmp", intake);
  SetRampConstants(intake, false);
  AssignEngines(d.IntakeLimbs, intakeRamp, intake);
}

// ---- DressShatteredShip ----

void DressShatteredShip() {
  const SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  int k = 0;
  for (int i = 1; i <= ModelLimbs(); ++i)
    if (k == 0 || LimbSize[i] > LimbSize[k]) k = i;
  if (k == 0) return;
  for (ShipMapKind which : {ShipMapKind::kTexture, ShipMapKind::kNormal, ShipMapKind::kLight}) {
    const MapKind kind = KindOf(which);
    if (!*kind.paths[k] || !eng::ImageExists(kind.images[k])) continue;
    if (which == ShipMapKind::kTexture || InMaterialList(k)) eng::TextureLimb(ShipObject, 0, kind.stage, kind.images[k]);
  }
  // The material the lists give the limb, the later list winning as in LoadShipMaterials.
  const std::pair<const int32_t (*)[PlanShipLimbs], int> lists[] = {
      {&d.SpecularMediumLimbs, ShipMaterialEffects.Number(0)},
      {&d.GhostedLimbs, ShipTranslucentEffect},
      {&d.SpecularHighLimbs, ShipMaterialEffects.Number(1)},
      {&d.SpecularNoneLimbs, ShipMaterialEffects.Number(5)}};
  int effect = 0;
  for (const auto& [list, material] : lists)
    for (int32_t limb : *list)
      if (limb == k) effect = material;
  if (effect != 0) eng::SetLimbEffect(ShipObject, 0, effect);
}
