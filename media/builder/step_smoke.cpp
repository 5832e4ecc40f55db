// The smoke cloud's pack: a stepped-over first member, then its five puffs.
#include "media/builder/steps.h"
#include "media/lib/pack_writer.h"
#include "media/lib/smoke_puffs.h"

namespace media {

void WriteSmokePack(BuildContext& context) {
  PackWriter pack;
  pack.Add("");
  for (uint32_t n = 1; n <= 5; ++n) pack.Add(PngBytes(SmokePuffPicture(256, 6450 + n)));
  WritePack(context.runFolder / "dat0001" / "dat00686.orv", pack);
}

}  // namespace media
