// The bloom's packs: the camera effects dat60057 to dat60063 and the quad's effect dat60064,
// each after the placeholder member the loader steps over.
#include "media/builder/steps.h"
#include "media/lib/bloom_effects.h"
#include "media/lib/pack_writer.h"

namespace media {

void WriteBloomPacks(BuildContext& context) {
  const std::filesystem::path packs = context.runFolder / "dat0001";
  auto write = [&](int number, const std::string& text) {
    PackWriter pack;
    pack.Add("");
    pack.Add(text);
    WritePack(packs / ("dat" + std::to_string(number) + ".orv"), pack);
  };
  for (int width = 1; width <= 3; ++width) {
    write(60056 + width, BloomCameraEffectText(BloomMode::AdaptiveBloom, width));
    write(60059 + width, BloomCameraEffectText(BloomMode::AdaptiveExposure, width));
  }
  write(60063, BloomCameraEffectText(BloomMode::Plain, 2));
  write(60064, BloomQuadEffectText());
}

}  // namespace media
