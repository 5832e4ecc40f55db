// The pack of mouse picking's red target button: its one member is the mark (PNG bytes under
// the member's .bmp name; the simulator finds the format by content).
#include "media/builder/steps.h"
#include "media/lib/pack_writer.h"
#include "media/lib/target_mark.h"

namespace media {

void WriteRedTargetPack(BuildContext& context) {
  PackWriter pack;
  pack.Add(PngBytes(RedTargetPicture()));
  WritePack(context.runFolder / "dat0001" / "dat13046.orv", pack);
}

}  // namespace media
