// The spaceship's packs and the Scout's own files:
//   the packed Scout model (dat13058: nine placeholders, then Spaceship1.dbo);
//   the limb materials (dat60084 to dat60099: one to eight lights, opaque and translucent) and
//   the engines' ramp effect (dat60100, dat60101);
//   the gauges' ramps (dat60066, dat60068, dat60071 to dat60079), their effect (dat60067) and
//   the gyroscope ring (dat60070);
//   the flames' scrolling effect, which the crash's shell wears too (dat60069);
//   the laser beam, its texture and effect (dat60110 to dat60112);
//   the engine flames' model, effects and pictures, the speed and entry effects and the heat
//   haze (dat60080 to dat60083, dat60102 to dat60109, dat60124);
//   under User\Spaceships\Scout\ its model and its Textures pictures.
// Every pack's first member is an empty placeholder that the loaders step over.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "media/builder/steps.h"
#include "media/lib/audio_encode.h"
#include "media/lib/audio_synth.h"
#include "media/lib/files.h"
#include "media/lib/flame_media.h"
#include "media/lib/pack_writer.h"
#include "media/lib/ship_media.h"

namespace media {

namespace {

struct Rgb8 {
  double r, g, b;
};

// A ramp of `width` x 1 from one colour to the other.
Picture RampPicture(int width, Rgb8 from, Rgb8 to) {
  Picture p = BlankPicture(width, 1);
  for (int x = 0; x < width; ++x) {
    double t = width > 1 ? double(x) / (width - 1) : 0;
    PutPixel(p, x, 0, from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t);
  }
  return p;
}

// The laser's texture: a bright core across u fading to the edges, with soft bands along v.
Picture LaserPicture() {
  const int size = 256;
  Picture p = BlankPicture(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double across = 1 - std::abs((x + 0.5) / size * 2 - 1);
      double band = 0.75 + 0.25 * ((y / 16) % 2);
      double v = 255 * across * across * band;
      PutPixel(p, x, y, v, v, v);
    }
  return p;
}

void WriteModelAndMaterials(const BuildContext& c) {
  std::vector<std::string> model(9, "");  // bitmap1.bmp .. bitmap9.bmp
  model.push_back(DirectXFramesText(ScoutFrames()));
  WriteNumberedPack(c, 13058, model);
  WriteNumberedPack(c, 60084, {"", ShipMaterialEffectText(1, false)});
  WriteNumberedPack(c, 60085, {"", ShipMaterialEffectText(1, true)});
  for (int n = 2; n <= 8; ++n) {
    WriteNumberedPack(c, 60084 + n, {"", ShipMaterialEffectText(n, false)});
    WriteNumberedPack(c, 60091 + n, {"", ShipMaterialEffectText(n, true)});
  }
  WriteNumberedPack(c, 60100, {"", EngineRampEffectText()});
  WriteNumberedPack(c, 60101, {"", EngineRampEffectText()});
}

void WriteGaugesAndLasers(const BuildContext& c) {
  const struct {
    int pack, width;
    Rgb8 from, to;
  } ramps[] = {{60066, 1024, {40, 255, 80}, {255, 40, 40}},   {60068, 1024, {255, 40, 40}, {40, 120, 255}},
               {60071, 128, {20, 40, 120}, {80, 160, 255}},   {60072, 128, {120, 50, 0}, {255, 160, 40}},
               {60073, 128, {0, 100, 30}, {60, 255, 100}},    {60074, 1024, {40, 200, 255}, {255, 255, 255}},
               {60075, 128, {255, 200, 60}, {255, 60, 20}},   {60076, 128, {255, 40, 40}, {40, 255, 80}},
               {60077, 128, {120, 60, 200}, {255, 120, 255}}, {60078, 32, {200, 200, 200}, {255, 255, 255}},
               {60079, 32, {40, 90, 255}, {120, 180, 255}}};
  for (const auto& r : ramps) WriteNumberedPack(c, r.pack, {"", PngBytes(RampPicture(r.width, r.from, r.to))});
  WriteNumberedPack(c, 60067, {"", GaugeRampEffectText()});
  WriteNumberedPack(c, 60069, {"", FlameScrollEffectText()});
  WriteNumberedPack(c, 60070, {"", DirectXModelText(GyroscopeRingMesh(), 0)});
  WriteNumberedPack(c, 60110, {"", DirectXModelText(LaserBeamMesh(), 0)});
  WriteNumberedPack(c, 60111, {"", PngBytes(LaserPicture())});
  WriteNumberedPack(c, 60112, {"", LaserBeamEffectText()});
}

void WriteFlamesAndHaze(const BuildContext& c) {
  WriteNumberedPack(c, 60080, {"", DirectXFramesText(FlameFrames())});
  WriteNumberedPack(c, 60081, {"", EngineGlowEffectText(false)});
  WriteNumberedPack(c, 60082, {"", PngBytes(FlameStreakPicture())});
  WriteNumberedPack(c, 60083, {"", FlameHaloEffectText(false, false)});
  WriteNumberedPack(c, 60102, {"", PngBytes(SpeedOfLightRamp())});
  WriteNumberedPack(c, 60103, {"", PngBytes(AllWhiteRamp())});
  WriteNumberedPack(c, 60104, {"", EngineGlowEffectText(true)});
  WriteNumberedPack(c, 60105, {"", FlameHaloEffectText(true, true)});
  WriteNumberedPack(c, 60106, {"", FlameHaloEffectText(false, true)});
  WriteNumberedPack(c, 60107, {"", FlameHaloEffectText(true, false)});
  WriteNumberedPack(c, 60108, {"", HeatHazeEffectText()});
  WriteNumberedPack(c, 60109, {"", PngBytes(HeatHazeNormalMap())});
  WriteNumberedPack(c, 60124, {"", PngBytes(FlameMaskPicture())});
}

constexpr int kEngineHumRate = 44100;
constexpr double kEngineHumSeconds = 2.0;

void WriteScoutFolder(const BuildContext& c) {
  const std::filesystem::path scout = c.runFolder / "User" / "Spaceships" / "Scout";
  WriteFileAtomically(scout / "Model" / "Scout.x", DirectXFramesText(ScoutFrames()));
  for (const ShipPicture& p : ScoutPictures()) WriteFileAtomically(scout / "Textures" / p.name, PngBytes(p.picture));
  WriteFileAtomically(scout / "Sounds" / "engine.wav",
                      EncodeMono(SynthEngineHum(kEngineHumRate, kEngineHumSeconds), kEngineHumRate,
                                 SF_FORMAT_WAV | SF_FORMAT_PCM_16));
}

}  // namespace

void WriteShipMediaPacks(BuildContext& context) {
  WriteModelAndMaterials(context);
  WriteGaugesAndLasers(context);
  WriteFlamesAndHaze(context);
  WriteScoutFolder(context);
}

}  // namespace media
