// The user manuals beside the programs, written from the menu table.
#include "media/builder/steps.h"
#include "media/lib/files.h"
#include "media/lib/user_manual.h"

namespace media {

void WriteUserManuals(BuildContext& context) {
  WriteFileAtomically(context.runFolder / kEnglishManualName, UserManualHtml(false));
  WriteFileAtomically(context.runFolder / kSpanishManualName, UserManualHtml(true));
}

}  // namespace media
