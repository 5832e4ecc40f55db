// Loading one body map or effect from its pack, and the size rules the loaders share.
#include "effects/body_maps.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"

namespace body_maps {

namespace {

std::string PackName(int pack) {
  char name[32];
  std::snprintf(name, sizeof name, "dat0001\\dat%d.orv", pack);
  return name;
}

bool FailedBefore(int pack) {
  const FailedMapPackList& f = FailedMapPacks;
  for (int i = 0; i < f.count; ++i)
    if (f.pack[i] == pack) return true;
  return false;
}

void RememberFailure(int pack) {
  FailedMapPackList& f = FailedMapPacks;
  if (!FailedBefore(pack) && f.count < kFailedMapPackSlots) f.pack[f.count++] = pack;
}

// Opens the pack as file 1 and steps over its first member; false (and nothing left open)
// when it has failed before.
bool OpenMapPack(int pack, const char* firstMember) {
  if (FailedBefore(pack)) return false;
  OpenPack(PackName(pack).c_str(), 1);
  if (firstMember) PackSkip(firstMember);
  return true;
}

// The image number still holds the picture LoadDetailMap read into it from this member at
// the current texture flag: not replaced, not a camera's target and no surface handed out
// (writers store through its raw pointer).
bool HoldsDetailMap(int image, int pack, const std::string& file) {
  auto it = DetailMapSources.find(image);
  if (it == DetailMapSources.end()) return false;
  const DetailMapSource& source = it->second;
  const plat::ImageState* held = plat::Image(image);
  std::shared_ptr<plat::ImageData> picture = source.picture.lock();
  return picture && held && held->data == picture && !picture->surfaceOpen && !picture->renderTarget &&
         source.pack == pack && source.member == file && source.textureFlag == TextureFlag;
}

}  // namespace

void ShowRowProgress(const RowRange& rows, int row) {
  int count = rows.end - rows.first;
  ShowLoadingProgress(count > 1 ? (row - rows.first) * 100 / (count - 1) : 100);
}

MapSize ReliefSize(bool mediumMap) {
  if (MaxLodOn) return LowTextures() || !mediumMap ? kMap1k : kMap2k;
  return LowTextures() ? kMap512 : kMap1k;
}

std::string MapFileName(const char* name, int row, MapSize size, const char* extension) {
  char file[96];
  std::snprintf(file, sizeof file, "dat0001\\%s%d%s%s", name, row, Suffix(size), extension);
  return file;
}

void LoadPackedMap(int pack, const char* firstMember, const std::string& file, int image) {
  if (!OpenMapPack(pack, firstMember)) return;
  std::shared_ptr<plat::ImageData> before = plat::ImageShared(image);
  PackLoadImage(file.c_str(), image, TextureFlag);
  bool stopped = PackReads[1].failed != 0;  // reported by the pack reader
  eng::CloseFile(1);
  std::shared_ptr<plat::ImageData> after = plat::ImageShared(image);
  if (stopped) {
    RememberFailure(pack);
  } else if (!after || after == before) {
    ReportDataFault("The map " + file + " of " + PackName(pack) + " is not a readable picture.",
                    "El mapa " + file + " de " + PackName(pack) + " no es una imagen legible.");
    RememberFailure(pack);
  }
}

void LoadDetailMap(const MapPacks& packs, MapSize size, const char* firstMember, const char* name, int row,
                   int image) {
  const int pack = packs.Number(size);
  const std::string file = MapFileName(name, row, size, ".jpg");
  if (HoldsDetailMap(image, pack, file)) return;
  DetailMapSources.erase(image);
  if (eng::ImageExists(image)) eng::DeleteImage(image);
  LoadPackedMap(pack, firstMember, file, image);
  if (const plat::ImageState* loaded = plat::Image(image); loaded && loaded->data)
    DetailMapSources[image] = {pack, file, TextureFlag, loaded->data};
}

void LoadIlluminationRamp(int image) { LoadPackedMap(13022, nullptr, "dat0001\\IlluminationGround.dds", image); }

void EuropaSpecular(int row, int role) {
  if (role != 5 || row != 4) return;
  eng::SetObjectSpecular(MoonObjects.Number(4), eng::Rgb(100, 100, 100));
  eng::SetObjectSpecularPower(MoonObjects.Number(4), 15);
}

void LoadPackedEffects(int pack, const char* firstMember, std::initializer_list<int> effects) {
  std::vector<std::vector<uint8_t>> members;
  if (OpenMapPack(pack, firstMember)) {
    for (size_t k = 0; k < effects.size(); ++k) {
      std::vector<uint8_t> bytes;
      if (!TakePackMember(1, bytes)) break;
      members.push_back(std::move(bytes));
    }
    eng::CloseFile(1);
    if (members.size() < effects.size()) RememberFailure(pack);
  }
  size_t k = 0;
  for (int effect : effects) {
    if (k < members.size())
      eng::LoadEffectFromMemory(members[k].data(), members[k].size(), effect);
    else
      eng::DeleteEffect(effect);  // as a failed load leaves it
    ++k;
  }
}

void LoadPackedEffect(int pack, const char* firstMember, int effect) { LoadPackedEffects(pack, firstMember, {effect}); }

}  // namespace body_maps
