// The on-screen buttons' pack: a placeholder the loader steps over, then the 18 pictures as
// PNG bytes (the simulator finds the format by content, whatever the member's name).
#include "media/builder/steps.h"
#include "media/lib/gui_button_pictures.h"
#include "media/lib/pack_writer.h"

namespace media {

void WriteGuiButtonsPack(BuildContext& context) {
  PackWriter pack;
  pack.Add("");
  for (const WordPicture& picture : GuiButtonPictures()) pack.Add(PngBytes(picture));
  WritePack(context.runFolder / "dat0001" / "dat13044.orv", pack);
}

}  // namespace media
