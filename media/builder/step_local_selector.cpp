// The local selector's grey sphere map: the one member of its pack, the backdrop's picture and
// the icon of a body without a picture of its own.
#include "media/builder/steps.h"
#include "media/lib/pack_writer.h"
#include "media/lib/pictures.h"

namespace media {

void WriteLocalSelectorPack(BuildContext& context) {
  PackWriter pack;
  pack.Add(PngBytes(GreySpherePicture()));
  WritePack(context.runFolder / "dat0001" / "dat13047.orv", pack);
}

}  // namespace media
