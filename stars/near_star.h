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

// The call for the star (slot -1), or for a member of the shown multiple star once for each
// place it holds in CompanionList (the slot), with EnteredSystemStar borrowed for the call.
template <class F>
void ForEachMemberSlot(int star, F call) {
  const int entered = EnteredSystemStar;
  if (StarCatalog.multipleCode[star] != 1) {
    EnteredSystemStar = star;
    call(-1);
    EnteredSystemStar = entered;
    return;
  }
  for (int k = 0; k <= CompanionCount && k < kCompanionListLength; ++k) {
    if (CompanionList[k] != star) continue;
    EnteredSystemStar = star;
    call(k);
    EnteredSystemStar = entered;
  }
}

// ---- The close star's billboards ----
// The shell or glare plane in its flare or plain star-disc picture, or the white one under the
// star's colour effect (loaded and coloured when missing).
void TextureShellVariant(int object, int star, bool flare);
// A flare set's first element in the lens-flare picture of the star's class, or the white one
// under its colour effect.
void TextureStarGlare(int object, int star);
// A lens-flare element at the star's screen point plus the factor times ScreenGlowData's
// direction to the view centre (depth 7.0).
void PlaceFlareElement(int object, int x, int y, float factor);
// The number of the star's lava surface shader.
int LavaEffectNumber(int star);
// The star's sphere under the sun shader with its second map, or under its lava shader in its
// own colours with real star colours.
void ShadeStarSphere(int star);
// The particle sets and flames made for the star at the lighting radius, its own kept.
void SetupParticlesAtLightingRadius(int star);
// The two flames in the white pictures under their fade-scroll effects in the star's colour.
void ShadeStarFlames(int star);
// The sun shader (effect 1) from its pack, and its second map when missing; true when the
// effect exists after.
bool ReadSunShaderPack();
// The surface maps and both star-disc sets read again by the settings (the start-up packs at
// low texture quality, the larger ones otherwise), each over its old picture.
void ReloadStarMapsAndDiscs();
// The star's halo billboard hidden and its slot freed.
void FreeHaloSlotOf(int star);
// The star's own dot in the marker overlay at its screen point (whole pixels), unless (with
// the planet test) it has planets whose first body row is 132 or above.
void PlotCloseStarDot(int star, int x, int y, bool planetTest);
// StarVisibilityRatio from last frame's pixel at the point, and ScreenGlowData's distance (0
// unless measured) and direction to the view centre.
void MeasureStarVisibility(int star, int x, int y, bool measureDistance);

// ---- Billboards placed again only when needed ----
// Counts ScreenPlacementEpoch up when the current camera has moved, turned or changed its view
// since the last call (once a star-field pass).
void NoteScreenPlacementCamera();
// PlaceAtScreenPoint, unless the object was placed at that point for this camera already;
// ScreenPointPosition is set either way.
void PlaceAtScreenPointOnce(int object, int x, int y, float depth, ScreenPlacement& placement);

// The galactic centre's black hole: its objects and light, and their removal.
void CreateBlackHoleModel(int star);
void DeleteBlackHoleModel(int star);
// The objects of star i (ItemCursor) when it comes within range.
void CreateStarObjects(int star);

// The bodies of the entered system that can hide a point (HidingBodies), gathered again.
void GatherHidingBodies();
// A body of the entered system stands between the camera and the scene point (scene units
// about the camera) and hides it.
bool BodyHidesPoint(double x, double y, double z);
