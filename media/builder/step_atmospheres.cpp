// The atmosphere step: the effect packs of the bodies with air (each an empty member the
// loader steps over, then the effect), the moon-shadow picture, the inner planets' ground and
// space sky ramps, and the ground illumination ramp of every row with air (the picture first:
// the Sun's rows 122 to 128 and the planets of other stars), all generated.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "media/builder/planet_catalogue.h"
#include "media/builder/steps.h"
#include "media/lib/atmosphere_effects.h"
#include "media/lib/body_maps.h"
#include "media/lib/pack_writer.h"
#include "media/lib/pictures.h"

namespace media {

namespace {

constexpr int kRampWidth = 256, kRampHeight = 4;
constexpr int kFirstStellarKind = 50;
constexpr int kBeltKind = 9;

void WritePackOf(const BuildContext& c, int number, const std::vector<std::string>& members) {
  PackWriter writer;
  for (const std::string& m : members) writer.Add(m);
  char name[24];
  std::snprintf(name, sizeof name, "dat%d.orv", number);
  WritePack(c.runFolder / "dat0001" / name, writer);
}

std::string Ramp(Rgb day) { return PngBytes(SkyRamp(kRampWidth, kRampHeight, day)); }

void WriteEffects(const BuildContext& c) {
  WritePackOf(c, 60000, {"", PlanetSpaceEffectText(PlanetSpaceKind::kPlain, 0)});
  WritePackOf(c, 60021, {"", PlanetSpaceEffectText(PlanetSpaceKind::kRinged, 0)});
  for (int m = 1; m <= 4; ++m) {
    WritePackOf(c, 60119 + m, {"", PlanetSpaceEffectText(PlanetSpaceKind::kPlain, m)});
    WritePackOf(c, 60000 + m, {"", PlanetSpaceEffectText(PlanetSpaceKind::kRinged, m)});
    WritePackOf(c, 60030 + m, {"", InnerGroundEffectText(m)});
  }
  WritePackOf(c, 60022, {"", PlanetSpaceEffectText(PlanetSpaceKind::kBrownDwarf, 0)});
  WritePackOf(c, 60023, {"", PlanetSpaceEffectText(PlanetSpaceKind::kHotPlanet, 0)});
  WritePackOf(c, 60024, {"", PngBytes(MoonShadowPicture(128))});
  WritePackOf(c, 60025, {"", EarthCloudEffectText(false)});
  WritePackOf(c, 60026, {"", EarthCloudEffectText(true)});
  WritePackOf(c, 60030, {"", InnerGroundEffectText(0)});
  WritePackOf(c, 13020,
              {"", SkyFromSpaceEffectText(), GroundHazeEffectText(), SkyFromInsideEffectText()});
}

// The day colours of the Sun's planets with air: Venus pale yellow, the Earth blue, Mars
// butterscotch, the giants their own hues. (The Earth's ground texture is the night-side
// ramp of the body-map step, dat13022.)
const std::map<int, Rgb> kSolarAir = {{122, {255, 235, 170}}, {123, {80, 140, 255}},  {124, {225, 160, 90}},
                                      {125, {225, 200, 160}}, {126, {230, 215, 170}}, {127, {170, 220, 230}},
                                      {128, {110, 150, 240}}};

// Another star's body: its colour, lightened halfway to white (air scatters paler).
Rgb AirOf(const PlanetRow& row) {
  return {(row.colour[0] + 255) / 2, (row.colour[1] + 255) / 2, (row.colour[2] + 255) / 2};
}

}  // namespace

void WriteAtmospherePacks(BuildContext& context) {
  WriteEffects(context);
  WritePackOf(context, 13024, {Ramp(kSolarAir.at(122))});
  WritePackOf(context, 13025, {Ramp(kSolarAir.at(124))});
  WritePackOf(context, 13026, {Ramp(kSolarAir.at(123))});
  WritePackOf(context, 13027, {Ramp(kSolarAir.at(122))});
  WritePackOf(context, 13028, {Ramp(kSolarAir.at(124))});
  int ramps = 0;
  for (const auto& [row, air] : kSolarAir) WritePackOf(context, 13100 + row, {Ramp(air)}), ++ramps;
  if (context.planets) {
    const std::vector<PlanetRow>& rows = context.planets->rows;
    for (int r = 0; r < int(rows.size()) && r < kPlanetRows; ++r) {
      const PlanetRow& row = rows[size_t(r)];
      if (row.host < 0 || (r >= 121 && r <= 131) || row.kind == kBeltKind || row.kind >= kFirstStellarKind) continue;
      WritePackOf(context, 13100 + r, {Ramp(AirOf(row))});
      ++ramps;
    }
  } else {
    std::printf("orvex_media: no planet catalogue: the air of other systems' planets is not written\n");
  }
  std::printf("orvex_media: %d ground illumination ramps\n", ramps);
}

}  // namespace media
