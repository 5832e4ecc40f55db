// The name label of the star under the cursor.
#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "stars/state.h"

namespace {

// Message-table slot of "(System center of mass)".
constexpr int kCentreOfMassText = 103;

}  // namespace

void DrawStarNameLabel() {
  int star = ItemCursor;
  if (star < 0 || star >= kStarCount) return;
  // A dim deeper than the label's fade hides the label; it must not wrap to opaque.
  int alpha = LabelAlpha - PanelDim;
  SetTextColour(DataTextColour.r, DataTextColour.g, DataTextColour.b, alpha < 0 ? 0 : alpha);
  BeginTextSprite();
  DrawScreenText(StarCatalog.name[star], ProjectedX, 1, ProjectedY + LabelLineHeight, 1);
  if (HasStellarBodies[star] && SceneScale > 4 && star == EnteredSystemStar)
    DrawScreenText(MessageTexts[kCentreOfMassText], ProjectedX, 1, ProjectedY + 2 * LabelLineHeight, 1);
  EndTextSprite();
}
