// The data-colour picker's pack: its one member is the picture (PNG bytes under the member's
// .bmp name; the simulator finds the format by content).
#include "media/builder/steps.h"
#include "media/lib/colour_picture.h"
#include "media/lib/pack_writer.h"

namespace media {

void WriteColourPickerPack(BuildContext& context) {
  PackWriter pack;
  pack.Add(PngBytes(ColourPickerPicture()));
  WritePack(context.runFolder / "dat0001" / "dat13045.orv", pack);
}

}  // namespace media
