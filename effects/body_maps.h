// What the body routines share: the resource numbers of body n, the three map sizes and the
// packs that hold them, the objects of a planet or moon row, and the loading of one map or
// effect from its pack.
#pragma once
#include <initializer_list>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "stars/state.h"

namespace body_maps {

// ---- Resources of body n (PlanetStellarBodyOrdinal, MoonStellarBodyOrdinal) ----
inline int BodyEffect(int n) { return BodyShaderEffects.Number(6 * n); }            // atmosphere or relief
inline int GroundSphereEffect(int n) { return BodyShaderEffects.Number(6 * n + 2); }
inline int InnerGroundEffect(int n) { return BodyShaderEffects.Number(6 * n + 4); }  // the inner planets' ground
inline int GroundSphereObject(int n) { return BodyEffectObjects.Number(6 * n + 1); }
inline int ReliefNormalImage(int n) { return BodyEffectImages.Number(6 * n); }      // 85002 + 6 n
inline int MoonNightImage(int n) { return BodyEffectImages.Number(6 * n + 1); }     // 85003 + 6 n
inline int NightOrRampImage(int n) { return BodyEffectImages.Number(6 * n + 2); }   // 85004 + 6 n
inline int InnerNormalImage(int n) { return BodyEffectImages.Number(6 * n + 3); }   // 85005 + 6 n
inline int SpecularImage(int n) { return BodyEffectImages.Number(6 * n + 4); }      // 85006 + 6 n

// ---- Objects of a row ----
inline bool InSolarSystem() { return EnteredSystemStar == 0; }
inline bool ValidPlanetRow(int row) { return row >= 0 && row < kPlanetRows; }
inline bool ValidMoonRow(int row) { return row >= 0 && row < kMoonRows; }
// A body number its resources can be numbered from.
inline bool ValidBodyNumber(int n) { return n >= 0 && n < PlanBodySlots; }
inline int PlanetBodyObject(int row) { return BodyObjects.Number(EnteredSystemStar + row); }
// The Sun's bodies' shells are 20 (row + 5000); elsewhere 100000 + 2 (star + row).
inline int PlanetLayerObject(int row) {
  return InSolarSystem() ? AtmosphereShellObjects.Number(row) : CloudShellObjects.Number(EnteredSystemStar + row);
}
inline int MoonBodyObject(int row) { return MoonObjects.Number(row); }
// Only Titan (moon row 8) has a layer among the Sun's moons.
inline int MoonLayerObject(int row) { return InSolarSystem() ? MoonAtmosphereObject : MoonShellObjects.Number(row); }
// The moon of that ordinal (1 ..) among the moons of the moon row's planet.
inline int MoonOfOrdinal(int row, int ordinal) {
  int host = MoonCatalog.planetRow[row];
  return ValidPlanetRow(host) ? PlanetCatalog.firstMoon[host] + ordinal - 1 : row;
}
// A moon row's ordinal among its planet's moons, from 1.
inline int MoonOrdinal(int row) {
  int host = MoonCatalog.planetRow[row];
  return ValidPlanetRow(host) ? row - PlanetCatalog.firstMoon[host] + 1 : 1;
}
// Other systems' moons and moon layers show the image 50000 below their object number.
inline int MoonImageOffset() { return EnteredSystemStar > 0 ? 50000 : 0; }
// Europa's (moon row 4, object 250004) polished ice, given to its moon body (role 5).
void EuropaSpecular(int row, int role);

// The loading box at a row of a star's rows: (row - first) x 100 / (count - 1); a system of
// one row shows 100 rather than divide by zero.
void ShowRowProgress(const RowRange& rows, int row);

// ---- Map sizes and packs ----
enum MapSize { kMap1k, kMap2k, kMap512 };
inline const char* Suffix(MapSize size) { return size == kMap1k ? "_1k" : size == kMap2k ? "_2k" : "_512"; }
// The pack numbers of one map at each size.
struct MapPacks {
  int size1k, size2k, size512;
  int Number(MapSize size) const { return size == kMap1k ? size1k : size == kMap2k ? size2k : size512; }
};
// Texture quality "high" has no packs of its own and reads the medium ones.
inline bool LowTextures() { return TextureQualityLow != 0; }
// The packs of each map (surface maps by BodyRole).
inline MapPacks SurfacePacks(int role, int row) {
  if (role == 5) return {15000 + row, 18000 + row, 24000 + row};
  if (role == 6) return {16000 + row, 19000 + row, 25000 + row};
  return {14000 + row, 17000 + row, 23000 + row};
}
inline MapPacks PlanetNormalPacks(int row) { return {26000 + row, 27000 + row, 28000 + row}; }
inline MapPacks MoonNormalPacks(int row) { return {29000 + row, 30000 + row, 31000 + row}; }
inline constexpr MapPacks kEarthNightPacks{32123, 33123, 34123};
inline constexpr MapPacks kEarthSpecularPacks{35123, 36123, 37123};
inline constexpr MapPacks kEarthCloudNormalPacks{38123, 39123, 40123};
inline constexpr MapPacks kEarthCloudNightPacks{41123, 42123, 43123};
inline constexpr MapPacks kIoNightPacks{52003, 53003, 54003};
inline constexpr int kIoRow = 3;  // the moon row with a night side
// The full and the low resolution of the texture quality.
inline MapSize FullSize() { return LowTextures() ? kMap1k : kMap2k; }
inline MapSize LowSize() { return LowTextures() ? kMap512 : kMap1k; }
inline MapSize SizeFor(int full) { return full ? FullSize() : LowSize(); }
// The relief maps: by the level-of-detail maximum, the quality and whether the body's maps
// exist at medium quality in full resolution.
MapSize ReliefSize(bool mediumMap);

// "dat0001\" + name + row + suffix + extension, the name the pack's member is loaded under.
std::string MapFileName(const char* name, int row, MapSize size, const char* extension);
// Loads the image from the map's pack after stepping over the pack's first member (none when
// firstMember is null). A pack that fails (missing, damaged, or holding no readable picture)
// is reported once and never opened again; the image is then left as it was.
void LoadPackedMap(int pack, const char* firstMember, const std::string& file, int image);
// The detail map: the target image deleted, then loaded from the map's pack.
void LoadDetailMap(const MapPacks& packs, MapSize size, const char* firstMember, const char* name, int row,
                   int image);
// The illumination ramp of the night-side effects: dat13022's only member, nothing skipped.
void LoadIlluminationRamp(int image);
// Loads the pack's effect, the member after its first, from memory as the effect number; the
// number is left empty when the pack fails (reported once, as for maps).
void LoadPackedEffect(int pack, const char* firstMember, int effect);
// The pack's members after its first into the effects in order (a pack of fewer members
// leaves the rest empty).
void LoadPackedEffects(int pack, const char* firstMember, std::initializer_list<int> effects);

}  // namespace body_maps
