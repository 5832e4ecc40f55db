// The screen-colour quad's step: its effect (dat60118) and its picture (dat60119), each after
// the placeholder member the loader steps over.
#include "media/builder/steps.h"
#include "media/lib/pack_writer.h"
#include "media/lib/screen_effects.h"

namespace media {

void WriteScreenQuadPacks(BuildContext& context) {
  const std::filesystem::path packs = context.runFolder / "dat0001";
  PackWriter effect;
  effect.Add("");
  effect.Add(ScreenColourEffectText());
  WritePack(packs / "dat60118.orv", effect);
  PackWriter picture;
  picture.Add("");
  picture.Add(BlackDotPicture());
  WritePack(packs / "dat60119.orv", picture);
}

}  // namespace media
