// The atmosphere step: the effect packs of the bodies with air (each an empty member the
// loader steps over, then the effect), the moon-shadow picture, the inner planets' ground and
// space sky ramps, the ground illumination ramp of every row with air (the picture first:
// the Sun's rows 122 to 128, Titan, and the planets and moons of other stars), and the ring
// shaders with their pebbles and glow, all generated.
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
#include "media/lib/ring_effects.h"

namespace media {

namespace {

constexpr int kRampWidth = 256, kRampHeight = 4;
constexpr int kFirstStellarKind = 50;
constexpr int kBeltKind = 9;

std::string Ramp(Rgb day) { return PngBytes(SkyRamp(kRampWidth, kRampHeight, day)); }

void WriteEffects(const BuildContext& c) {
  WriteNumberedPack(c, 60000, {"", PlanetSpaceEffectText(PlanetSpaceKind::kPlain, 0)});
  WriteNumberedPack(c, 60021, {"", PlanetSpaceEffectText(PlanetSpaceKind::kRinged, 0)});
  for (int m = 1; m <= 4; ++m) {
    WriteNumberedPack(c, 60119 + m, {"", PlanetSpaceEffectText(PlanetSpaceKind::kPlain, m)});
    WriteNumberedPack(c, 60000 + m, {"", PlanetSpaceEffectText(PlanetSpaceKind::kRinged, m)});
    WriteNumberedPack(c, 60030 + m, {"", InnerGroundEffectText(m)});
  }
  WriteNumberedPack(c, 60022, {"", PlanetSpaceEffectText(PlanetSpaceKind::kBrownDwarf, 0)});
  WriteNumberedPack(c, 60023, {"", PlanetSpaceEffectText(PlanetSpaceKind::kHotPlanet, 0)});
  WriteNumberedPack(c, 60024, {"", PngBytes(MoonShadowPicture(128))});
  WriteNumberedPack(c, 60025, {"", EarthCloudEffectText(false)});
  WriteNumberedPack(c, 60026, {"", EarthCloudEffectText(true)});
  WriteNumberedPack(c, 60030, {"", InnerGroundEffectText(0)});
  WriteNumberedPack(c, 13020,
              {"", SkyFromSpaceEffectText(), GroundHazeEffectText(), SkyFromInsideEffectText()});
  // The moons' two-light forms.
  WriteNumberedPack(c, 60051, {"", PlanetSpaceEffectText(PlanetSpaceKind::kRinged, 0, true)});
  WriteNumberedPack(c, 60052, {"", PlanetSpaceEffectText(PlanetSpaceKind::kPlain, 0, true)});
  WriteNumberedPack(c, 60053, {"", PlanetSpaceEffectText(PlanetSpaceKind::kHotPlanet, 0, true)});
}

// The ring shaders and their pebble and glow pictures.
void WriteRingPacks(const BuildContext& c) {
  WriteNumberedPack(c, 13035, {"", RingEffectText(RingShaderKind::kBlackHole)});
  WriteNumberedPack(c, 13036, {"", RingEffectText(RingShaderKind::kDisc)});
  WriteNumberedPack(c, 13037, {"", RingEffectText(RingShaderKind::kPlain)});
  WriteNumberedPack(c, 60054, {"", RingEffectText(RingShaderKind::kSolar)});
  WriteNumberedPack(c, 60055, {"", RingEffectText(RingShaderKind::kOther)});
  WriteNumberedPack(c, 60056, {"", RingEffectText(RingShaderKind::kMoonTwoLights)});
  WriteNumberedPack(c, 13038, {"", PngBytes(PebblesPicture(512, 1038))});
  WriteNumberedPack(c, 13039, {"", PngBytes(PebblesPicture(1024, 1039))});
  WriteNumberedPack(c, 13041, {"", PngBytes(LavaGradientPicture(512))});
  WriteNumberedPack(c, 13042, {"", PngBytes(LavaGradientPicture(1024))});
}

// The day colours of the Sun's planets with air: Venus pale yellow, the Earth blue, Mars
// butterscotch, the giants their own hues. (The Earth's ground texture is the night-side
// ramp of the body-map step, dat13022.)
const std::map<int, Rgb> kSolarAir = {{122, {255, 235, 170}}, {123, {80, 140, 255}},  {124, {225, 160, 90}},
                                      {125, {225, 200, 160}}, {126, {230, 215, 170}}, {127, {170, 220, 230}},
                                      {128, {110, 150, 240}}};

// Titan's orange haze.
constexpr int kTitanRow = 8;
constexpr Rgb kTitanAir = {230, 165, 80};

// Another star's body: its colour, lightened halfway to white (air scatters paler).
Rgb AirOf(const PlanetRow& row) {
  return {(row.colour[0] + 255) / 2, (row.colour[1] + 255) / 2, (row.colour[2] + 255) / 2};
}

}  // namespace

void WriteAtmospherePacks(BuildContext& context) {
  WriteEffects(context);
  WriteRingPacks(context);
  WriteNumberedPack(context, 13024, {Ramp(kSolarAir.at(122))});
  WriteNumberedPack(context, 13025, {Ramp(kSolarAir.at(124))});
  WriteNumberedPack(context, 13026, {Ramp(kSolarAir.at(123))});
  WriteNumberedPack(context, 13027, {Ramp(kSolarAir.at(122))});
  WriteNumberedPack(context, 13028, {Ramp(kSolarAir.at(124))});
  int ramps = 0;
  for (const auto& [row, air] : kSolarAir) WriteNumberedPack(context, 13100 + row, {Ramp(air)}), ++ramps;
  WriteNumberedPack(context, 51000 + kTitanRow, {Ramp(kTitanAir)}), ++ramps;
  if (context.planets) {
    const std::vector<PlanetRow>& rows = context.planets->rows;
    // The moons with air: Titan and other stars' moons that are neither belts nor stars.
    const std::vector<MoonRow>& moons = context.planets->moons;
    for (int m = 13; m < int(moons.size()) && m < kMoonRows; ++m) {
      const MoonRow& moon = moons[size_t(m)];
      if (moon.planetRow < 0 || moon.kind == kBeltKind || moon.kind >= kFirstStellarKind) continue;
      WriteNumberedPack(context, 51000 + m, {Ramp({(moon.colour[0] + 255) / 2, (moon.colour[1] + 255) / 2, (moon.colour[2] + 255) / 2})});
      ++ramps;
    }
    for (int r = 0; r < int(rows.size()) && r < kPlanetRows; ++r) {
      const PlanetRow& row = rows[size_t(r)];
      if (row.host < 0 || (r >= 121 && r <= 131) || row.kind == kBeltKind || row.kind >= kFirstStellarKind) continue;
      WriteNumberedPack(context, 13100 + r, {Ramp(AirOf(row))});
      ++ramps;
    }
  } else {
    std::printf("orvex_media: no planet catalogue: the air of other systems' planets is not written\n");
  }
  std::printf("orvex_media: %d ground illumination ramps\n", ramps);
}

}  // namespace media
