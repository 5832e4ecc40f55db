// The maps of the bodies of other stars: for each planet row of another star (not the Sun's
// rows 121 to 131) and each moon of kind below 50 of another star (moon rows from 13), a pack
// of two members, a placeholder and the map, numbered by the row for each kind of map its
// body reads. Generated from the row as seed: bands for gas giants,
// mottled rock for terrestrial bodies, clouds for their shells, dark crust with bright cracks
// for lava worlds and a radial glow for halos, tinted by the row's colour class. The pictures
// are PNG whatever the member's name (the engine loads images by content).
#include <cstdio>
#include <set>
#include <string>

#include "media/builder/planet_catalogue.h"
#include "media/builder/steps.h"
#include "media/lib/media_error.h"
#include "media/lib/pack_writer.h"
#include "media/lib/pictures.h"

namespace media {

namespace {

// The tint of each colour class (0 to 7).
constexpr Rgb kTints[8] = {{200, 170, 130}, {150, 170, 220}, {220, 200, 160}, {235, 235, 240},
                           {210, 140, 90},  {120, 180, 140}, {190, 120, 160}, {170, 160, 150}};

// Kinds whose surface is banded gas (the joviani and the brown dwarf), the others rock.
bool GasGiant(int kind) {
  switch (kind) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 10: case 11: case 12: case 13: case 14: case 22:
      return true;
    default: return false;
  }
}
bool Lava(int kind) { return kind == 3 || kind == 7 || kind == 8 || kind == 14; }
bool Planet(int kind) { return kind != 0 && kind != 9 && kind != 50 && kind != 100; }
// The halo classes the planet loader derives from the kind (rows up to 130 only).
bool HasHalo(int row, int kind) {
  if (row > 130) return false;
  switch (kind) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 10: case 11: case 12: case 13: case 14:
      return true;
    default: return false;
  }
}

// The moons whose halo map the planet loader asks for (their map number is set).
constexpr int kMappedMoons[] = {15, 67, 68, 69, 89, 456, 457, 507, 508, 588};
bool MappedMoon(int m) {
  for (int row : kMappedMoons)
    if (row == m) return true;
  return false;
}

// Every number is written once: two maps meeting on one pack would leave only the later.
std::set<int> writtenPacks;

int WriteMapPack(const BuildContext& context, int number, const Picture& map) {
  Check(writtenPacks.insert(number).second, "map pack dat" + std::to_string(number) + " would be written twice");
  PackWriter pack;
  pack.Add("");
  pack.Add(PngBytes(map));
  char name[32];
  std::snprintf(name, sizeof name, "dat%05d.orv", number);
  WritePack(context.runFolder / "dat0001" / name, pack);
  return 1;
}

}  // namespace

void WriteSystemMapPacks(BuildContext& context) {
  if (!context.planets) {
    std::printf("orvex_media: no planet catalogue: the maps of other systems are not written\n");
    return;
  }
  int packs = 0;
  writtenPacks.clear();
  const std::vector<PlanetRow>& rows = context.planets->rows;
  for (int r = 0; r < int(rows.size()); ++r) {
    const PlanetRow& row = rows[r];
    if (row.host < 0 || (r >= 121 && r <= 131) || !Planet(row.kind)) continue;
    const Rgb tint = kTints[(row.colourClass % 8 + 8) % 8];
    const uint32_t seed = 7919u * uint32_t(r + 1);
    packs += WriteMapPack(context, 937 + r,
                          GasGiant(row.kind) ? BandedSurfacePicture(256, 128, tint, seed)
                                             : RockySurfacePicture(256, 128, tint, seed));
    if (row.kind != 3 && row.kind != 4) packs += WriteMapPack(context, 2057 + r, CloudPicture(128, 64, tint, seed + 1));
    if (Lava(row.kind)) packs += WriteMapPack(context, 4297 + r, LavaPicture(128, 64, seed + 2));
    if (HasHalo(r, row.kind)) packs += WriteMapPack(context, 3177 + r, RadialGlowPicture(128, 64, tint));
  }
  // The moons, seeded by their moon row apart from the planets' seeds.
  const std::vector<MoonRow>& moons = context.planets->moons;
  for (int m = 13; m < int(moons.size()); ++m) {
    const MoonRow& moon = moons[size_t(m)];
    if (moon.planetRow < 0 || moon.kind >= 50) continue;
    const Rgb tint = kTints[(moon.colourClass % 8 + 8) % 8];
    const uint32_t seed = 104729u * uint32_t(m + 1);
    packs += WriteMapPack(context, 8426 + m,
                          GasGiant(moon.kind) ? BandedSurfacePicture(256, 128, tint, seed)
                                              : RockySurfacePicture(256, 128, tint, seed));
    if (Lava(moon.kind)) packs += WriteMapPack(context, 6926 + m, LavaPicture(128, 64, seed + 2));
    if (moon.kind != 3 && moon.kind != 4) packs += WriteMapPack(context, 9926 + m, CloudPicture(128, 64, tint, seed + 1));
    if (MappedMoon(m)) packs += WriteMapPack(context, 11426 + m, RadialGlowPicture(128, 64, tint));
  }
  std::printf("orvex_media: %d map packs of other systems\n", packs);
}

}  // namespace media
