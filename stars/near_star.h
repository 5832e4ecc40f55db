// Helpers the near-star files share: the star-disc choice, the catalogue radius a star's
// objects are scaled by, its body-plane angles and its pack effects.
#pragma once
#include <cstdint>

#include "catalogue/state.h"
#include "stars/state.h"

// A colour class outside 1 to 7 reads as 1 (G).
int ColourClassOf(int colourClass);

// Which star-disc pictures the settings choose: both sets from the low-intensity source, or
// the plain set from the bright source (else everything from the normal source).
struct StarDiscSources {
  bool lowIntensity = false;
  bool brightPlain = false;
};
StarDiscSources ChooseStarDiscSources();

// The object of a stellar body in moon row m of star s: 100000 + 6 (s + p) + j, j the 1-based
// place of m among its planet row p's moons; 0 for a row without a planet.
int StellarMoonObject(int star, int moonRow);

// The radius (solar radii) the star's objects are scaled by: its planet row's or moon row's
// when it is listed as a stellar body, else the catalogue's.
float StarBodyRadius(int star);
// Listed as a stellar body of a system (a planet row or a moon row names it).
bool IsListedAsBody(int star);
// The orbit-plane angles of the body row that lists the star (degrees, x y z).
void StarBodyPlaneAngles(int star, float angles[3]);
// The star object turned to its body's orbit plane (only for a star listed as a body).
void TurnToBodyPlane(int object, int star);

// Loads a pack's effect member into the number when it is missing: the pack's first member
// is stepped over, the effect taken from memory.
void LoadPackEffect(const char* pack, const char* skipped, int effect);
// "colour" of an effect: the star's colour / 255 (x 0.95 with the solar filter) and w.
void SetStarColourConstant(int effect, int star, float w);

// The call for the star, or for a member of the shown multiple star once for each place it
// holds in CompanionList, with EnteredSystemStar borrowed for the call.
template <class F>
void ForEachMemberSlot(int star, F call) {
  if (StarCatalog.multipleCode[star] != 1) {
    call();
    return;
  }
  const int entered = EnteredSystemStar;
  for (int k = 0; k <= CompanionCount && k < kCompanionListLength; ++k) {
    if (CompanionList[k] != star) continue;
    EnteredSystemStar = star;
    call();
    EnteredSystemStar = entered;
  }
}

// The galactic centre's black hole: its objects and light, and their removal.
void CreateBlackHoleModel(int star);
void DeleteBlackHoleModel(int star);
// The objects of star i (ItemCursor) when it comes within range.
void CreateStarObjects(int star);
