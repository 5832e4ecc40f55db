// The close star's objects: the bookkeeping of which star shows the shared effects, its shell
// billboard, the sun shader's constants, a further member's flare set, the hiding of all of
// them, the screen-point placement every billboard uses, the two shell masters and the small
// effect loaders.
//
// Contents
//   Shell variants and colours
//   ApproachStar
//   BuildStarShell
//   UpdateMemberStarFlares
//   Hiding, placement and the far-star toggle
//   Loaders (LoadSunRing, LoadLavaEffect, LoadStarEffect, SetStarShaderColours)
#include <cmath>
#include <numbers>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/files.h"
#include "platform/engine/objects.h"
#include "platform/engine/particles.h"
#include "platform/engine/vecmat.h"
#include "spaceship/state.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// ---- Shell variants and colours ----

constexpr int kWhiteDisc = 3;  // the A class's disc is the white one the colour effects tint

double SinDegrees(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }
double CosDegrees(double degrees) { return std::cos(degrees * std::numbers::pi / 180.0); }

}  // namespace

// With real colours all stars share the white disc and an effect per star tints it; otherwise the
// picture itself carries the colour class.
void TextureShellVariant(int object, int s, bool flare) {
  const int base = flare ? StarDiscFlareImages.base : StarDiscPlainImages.base;
  if (RealStarColours) {
    const int effect = StarColourEffects.Number(s);
    // The effect is loaded on first use and coloured at once, since a freshly loaded effect does
    // not yet hold this star's colour.
    if (!eng::EffectExists(effect)) {
      LoadStarEffect(effect);
      SetDistantStarColour(s);
    }
    eng::TextureObject(object, base + kWhiteDisc);
    eng::SetObjectEffect(object, effect);
  } else {
    eng::TextureObject(object, base + ColourClassOf(StarCatalog.colourClass[s]));
  }
}

// The same choice as for the shell, but with the lens flare pictures; UpdateMemberStarFlares uses
// it for element 0 of the second set.
void TextureStarGlare(int object, int s) {
  if (RealStarColours) {
    const int effect = StarColourEffects.Number(s);
    if (!eng::EffectExists(effect)) {
      LoadStarEffect(effect);
      SetDistantStarColour(s);
    }
    eng::TextureObject(object, LensFlareImages.Number(kWhiteDisc));
    eng::SetObjectEffect(object, effect);
  } else {
    eng::TextureObject(object, LensFlareImages.Number(ColourClassOf(StarCatalog.colourClass[s])));
  }
}

// Gives stars of one system different effect numbers, so that colouring one sphere does not
// recolour another.
int LavaEffectNumber(int s) {
  // Detail level 3 gives index 0, and each level above moves the base on by 2.
  const int base = LavaEffects.Number(2 * (EffectDetailLevel - 3));  // 14134 + 2 x EffectDetailLevel
  if (StarPlanetRow[s] > 0 && StarPlanetRow[s] < kPlanetRows) return base + PlanetStellarBodyOrdinal[StarPlanetRow[s]];
  if (StarMoonRow[s] > 0 && StarMoonRow[s] < kMoonRows) return base + MoonStellarBodyOrdinal[StarMoonRow[s]];
  // The list holds CompanionCount + 1 entries, hence the <=. Its first entry gets base + 1, and
  // the bare base is left for stars that match none of the cases.
  if (StarCatalog.multipleCode[s] == 1)
    for (int k = 0; k <= CompanionCount && k < kCompanionListLength; ++k)
      if (CompanionList[k] == s) return base + 1 + k;
  return base;
}

// Returns the star's halo object to the pool. Both directions of the link, slot to star and star
// to slot, are cleared together; a second call finds -1 and does nothing.
void FreeHaloSlotOf(int s) {
  const int slot = StarHaloSlot[s];
  if (slot < 0 || slot >= kHaloSlots) return;
  eng::HideObject(HaloObjects.Number(slot));
  eng::ExcludeObject(HaloObjects.Number(slot));
  HaloSlotOwner[slot] = -1;
  // The slot is free again for other stars.
  HaloSlotInUse[slot] = 0;
  StarHaloSlot[s] = -1;
}

void ShadeStarSphere(int s) {
  const int sphere = StarObjects.Number(s);
  eng::TextureObjectStage(sphere, 1, StarShaderMapImage);
  if (RealStarColours) {
    const int lava = LavaEffectNumber(s);
    eng::TextureObjectStage(sphere, 0, SurfaceMapImages.Number(kWhiteDisc));
    // The load happens once, but the colours below are written on every call, so an effect that
    // already exists still gets this star's values.
    if (!eng::EffectExists(lava)) LoadLavaEffect(lava);
    const float ob = StarCatalog.oblateness[s];
    // The darkening switch is on for oblateness values below 90; the value itself is passed either
    // way.
    SetStarShaderColours(lava, StarCatalog.colourR[s], StarCatalog.colourG[s], StarCatalog.colourB[s],
                         ob < 90 ? 1.0f : 0.0f, ob);
    eng::SetObjectEffect(sphere, lava);
  } else {
    eng::SetObjectEffect(sphere, SunShaderEffect);
  }
}

// ---- ApproachStar ----

namespace {

// The sphere's shader, once per star while it stays in range.
void ApplySphereShader(int s) {
  // StarCloseModelFlag stops the textures and constants from being set again each frame. While it
  // is set, a change of RealStarColours does not reach the sphere through here.
  if (!eng::EffectExists(SunShaderEffect) || StarCloseModelFlag[s]) return;
  ShadeStarSphere(s);
  StarCloseModelFlag[s] = 1;
}

// A degree angle reduced into [0, 360).
double Reduced(double a) {
  // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 on the next line.
  a = std::fmod(a, 360.0);
  return a < 0 ? a + 360 : a;
}

// Feeds two slowly changing numbers to the shader. The rotation period acts as a phase offset, so
// stars with different periods are out of step.
void AnimateSunShader(int s) {
  const double period = StarCatalog.rotationPeriod[s];
  // Ranges from 0 to 0.00003: the sine term spans 0.00002 either way, is shifted by 0.00001 and
  // then made positive.
  const float rand1 = float(std::fabs(SinDegrees(Reduced(SunShaderPhase / 2) + period) / 50000 - 0.00001));
  // Swings 0.0025 either side of 0.1144, plus the shift.
  const float rand2 = float(CosDegrees(Reduced(SunShaderPhase * 20) + period) / 400 + 0.1144 + StarShaderPhaseShift);
  eng::SetEffectConstantFloat(SunShaderEffect, "sunRand1", rand1);
  eng::SetEffectConstantFloat(SunShaderEffect, "sunRand2", rand2);
  // With real colours the sphere wears its own lava effect, which needs the same two constants as
  // the shared one.
  if (RealStarColours) {
    eng::SetEffectConstantFloat(LavaEffectNumber(s), "sunRand1", rand1);
    eng::SetEffectConstantFloat(LavaEffectNumber(s), "sunRand2", rand2);
  }
}

}  // namespace

// Works on the star in ItemCursor. A single star, or the first of a multiple system, takes the
// shared effects; a further member gets its own flare set and normally ends there. The index is
// kept in s and written back after calls that may move the cursor.
void ApproachStar() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  // A close star is drawn by its shell, so its halo slot is handed back first.
  FreeHaloSlotOf(s);
  if (StarCatalog.multipleCode[s] != 1) {
    EffectsStar = s;
  } else if (s == CompanionList[0]) {
    PreviousEffectsStar = EffectsStar;
    EffectsStar = s;
    // The star was last shown as a further member, so that set is hidden before it takes the
    // shared effects.
    if (s == ModelsStar) {
      HideCloseStarModels();
      ItemCursor = s;
      CloseStarTracked = 0;
    }
  } else {
    PreviousModelsStar = ModelsStar;
    ModelsStar = s;
    // The reverse change of role: the shared effects still stand on this star and are hidden
    // before its own set is updated.
    if (s == EffectsStar) {
      HideCloseStarEffects();
      CloseStarTracked = 0;
    }
    UpdateMemberStarFlares();
    ItemCursor = s;
    // Past this point the code serves the star that owns the shared effects.
    if (s != EffectsStar) return;
  }
  CloseStarSphere = StarObjects.Number(s);
  // The shell is set up again just when the close star changes, compared by its sphere's object
  // number.
  if (ShellBuiltFor != StarObjects.Number(s)) {
    CloseStarTracked = 0;
    BuildStarShell();
    ShellBuiltFor = StarObjects.Number(s);
  }
  eng::ShowObject(StarShellObject(s));
  eng::IncludeObject(StarShellObject(s));
  StarShellShown[s] = 1;
  UpdateCloseStar();
  ItemCursor = s;
  ApplySphereShader(s);
  if (eng::EffectExists(SunShaderEffect)) AnimateSunShader(s);
  if (!HeatHazeOn && !SpaceshipModeActive) CountFramesPerSecond();
  // Divided by the frame rate so the phase advances 0.025 per second whatever the speed: at 50
  // frames each call adds 0.0005. A rate not yet measured counts as 30.
  SunShaderPhase += 5.0f / float(FramesPerSecond > 0 ? FramesPerSecond : 30) * 0.005f;
}

// ---- BuildStarShell ----

void BuildStarShell() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  const StarColumns& c = StarCatalog;
  const int shell = StarShellObject(s);
  // Picks the mesh: the flat flare plane for oblateness below 98.5, or for type 4 with no period;
  // otherwise the sun ring.
  const bool plane = c.oblateness[s] < 98.5f || (c.variablePeriod[s] == 0 && c.variableType[s] == 4);
  if (!eng::ObjectExists(shell)) {
    // An instance borrows its master's mesh, so LoadSunRing must have run before. The mesh is
    // chosen once, when the shell is created.
    eng::InstanceObject(shell, plane ? FlarePlaneObject : SunRingMasterObject);
    StarShellBuilt[s] = 1;
    if (RecordIs(2, "lotx") || RecordIs(2, "metx")) eng::ScaleObjectTexture(shell, 0.003f, -0.003f);
  }
  const bool flare = HasStellarBodies[s] && LensFlareOn && !FlareEffectsOff;
  const int k = RealStarColours ? kWhiteDisc : ColourClassOf(c.colourClass[s]);
  eng::TextureObject(shell, (flare ? StarDiscFlareImages.base : StarDiscPlainImages.base) + k);
  eng::ShowObject(shell);
  eng::IncludeObject(shell);
  // The two meshes differ in size, so the plane needs a factor about 65 times that of the ring.
  const float scale = float(StarBodyRadius(s) * (plane ? 675000 : 10350) * BodyScale);
  eng::ScaleObject(shell, scale, scale, scale);
  if (RealStarColours) {
    const int effect = StarColourEffects.Number(s);
    if (!eng::EffectExists(effect)) LoadStarEffect(effect);
    // Set on every build, not just after a load, unlike in TextureShellVariant.
    SetDistantStarColour(s);
    eng::SetObjectEffect(shell, effect);
  }
}

// ---- UpdateMemberStarFlares ----

namespace {

bool AnyMemberHasPlanets() {
  // A negative entry ends the list early, and is tested before it is used as a star index.
  for (int k = 0; k <= CompanionCount && k < kCompanionListLength && CompanionList[k] >= 0; ++k)
    if (StarCatalog.planetCount[CompanionList[k]] > 0) return true;
  return false;
}

// The further member's own flare set: the master elements' meshes and pictures, fainter.
void BuildSecondFlareSet() {
  OpenPack("dat0001\\dat00705.orv", 1);
  PackSkip("dat0001\\music9.wav");
  // At most 15 elements, which matches the loops that show and hide the set and fits the 20
  // numbers reserved for it.
  for (int i = 0; i < LensFlareElementCount && i < 15; ++i) {
    const LensFlareElement& e = LensFlareElements[i];
    const int object = SecondFlareBase + i;
    PackLoadObject((std::string(e.name) + ".dbo").c_str(), object);
    PackSkip((std::string(e.name) + ".jpg").c_str());
    eng::TextureObject(object, FlareElementImages.Number(i));
    // The turn is fixed into the mesh, so that PointObject can later set the angles without
    // undoing it.
    eng::XRotateObject(object, 90);
    eng::FixObjectPivot(object);
    // A size of 30 is scale 1. The result is also kept in SecondFlareScale as the starting point
    // for growing and shrinking.
    const float scale = float(e.size) / 30.0f;
    eng::ScaleObject(object, scale, scale, scale);
    eng::GhostObjectOn(object);
    eng::DisableObjectZWrite(object);
    eng::SetObjectAmbient(object, 0);
    eng::HideObject(object);
    eng::FadeObject(object, 600);
    SecondFlareScale[i] = scale;
  }
  eng::CloseFile(1);
  // Element 0, the glare itself, gets a much lower fade than the rest; this has to follow the
  // loop, which gives it 600 like the others.
  eng::FadeObject(SecondFlareBase, 50);
}

void ShrinkElement(int object, float& scale) {
  // Loses a fifth per call: from 1.0 it falls below 0.1 on the eleventh call and is then hidden.
  // The scale is kept, so a returning flare grows from there.
  scale += (0 - scale) / 5;
  if (scale < 0.1f) {
    eng::HideObject(object);
  } else {
    eng::ScaleObject(object, scale, scale, scale);
  }
}

}  // namespace

// Shifts the element along the line through the view centre. With directionX -0.5 a factor of 200
// moves it 100 pixels left. ScreenGlowData must already describe this star, so
// MeasureStarVisibility comes first.
void PlaceFlareElement(int object, int x, int y, float factor) {
  PlaceAtScreenPoint(object, x + int(factor * ScreenGlowData.directionX), y + int(factor * ScreenGlowData.directionY),
                     7.0f);
}

// Runs for the star in ItemCursor: places its shell, then either hides its flare set or measures
// the star and eases each element in or out.
void UpdateMemberStarFlares() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  CloseStarModelsShown = 1;
  FreeHaloSlotOf(s);
  BuildStarShell();
  const int shell = StarShellObject(s);
  const float scale = float(StarBodyRadius(s) * 10350 * BodyScale);
  eng::ScaleObject(shell, scale, scale, scale);
  const StarColumns& c = StarCatalog;
  eng::PositionObject(shell, float(c.x[s]), float(c.y[s]), float(c.z[s]));
  eng::PointObject(shell, 0, 0, 0);
  // Each companion count has its own block of 20 object numbers: with 2 companions the set starts
  // at 55061.
  SecondFlareBase = SecondFlareObjects.base - 20 + 20 * CompanionCount;  // 55021 + 20 x CompanionCount
  if (!eng::ObjectExists(SecondFlareBase)) BuildSecondFlareSet();
  TextureStarGlare(SecondFlareBase, s);
  const bool cameraOnIt = SelectedObject.index == s && SelectedObject.kind == kTargetStar && ArrivedTarget == s &&
                          CameraMode == 2;
  // When the camera rests on this star, a count of 1 keeps the loop over elements 1 and up from
  // running, so just the glare can appear.
  SecondFlareCount = cameraOnIt ? 1 : 15;
  if (cameraOnIt)
    for (int i = 0; i < 15; ++i) eng::HideObject(SecondFlareBase + i);
  const int sphere = StarObjects.Number(s);
  const int x = eng::ObjectScreenX(sphere), y = eng::ObjectScreenY(sphere);
  // With the sphere outside the view there is no screen point to place anything at, so the set is
  // hidden and the glow released.
  if (!eng::ObjectInScreen(sphere) || !(x > 1 && x < ViewWidth) || !(y > 1 && y < ViewHeight)) {
    for (int i = 0; i < 15; ++i) eng::HideObject(SecondFlareBase + i);
    FreeStarGlow(s);
    return;
  }
  if (SceneGlowLevel < 1) PlotCloseStarDot(s, x, y, false);
  // Must come before the elements are placed, as it fills the direction they are shifted along and
  // the ratio tested next.
  MeasureStarVisibility(s, x, y, true);
  const bool visible = StarVisibilityRatio >= 0.7f;
  // At the exact centre the direction is zero and all elements would pile up on the star.
  const bool flares = visible && LensFlareOn && !(x == ViewCentreX && y == ViewCentreY);
  for (int i = 1; i < SecondFlareCount; ++i) {
    const int element = SecondFlareBase + i;
    if (flares) {
      PlaceFlareElement(element, x, y, LensFlareElements[i].distanceFactor);
      eng::ShowObject(element);
      float& sc = SecondFlareScale[i];
      // Closes a fifth of the gap to full size per call: from 0 towards 1 it goes 0.2, then 0.36.
      sc += (float(LensFlareElements[i].size) / 30.0f - sc) / 5;
      eng::ScaleObject(element, sc, sc, sc);
    } else {
      ShrinkElement(element, SecondFlareScale[i]);
    }
  }
  TextureShellVariant(shell, s, visible);
  // A covered star loses its glare if some member of the system has planets; otherwise the glare
  // stays subject to StarFlaresOn.
  if (!visible && AnyMemberHasPlanets())
    eng::HideObject(SecondFlareBase);
  else if (StarFlaresOn)
    eng::ShowObject(SecondFlareBase);
  PlaceAtScreenPoint(SecondFlareBase, x, y, 7.0f);
  UpdateStarGlow(SecondFlareBase);
}

// ---- Hiding, placement and the far-star toggle ----

void HideCloseStarEffects() {
  for (int i = 0; i < LensFlareElementCount && i < 15; ++i) eng::HideObject(FlareElementObjects.Number(i));
  const int s = ItemCursor;
  if (s >= 0 && s < kStarCount && eng::ObjectExists(StarShellObject(s))) eng::HideObject(StarShellObject(s));
  for (int set = 2; set <= 4; ++set) eng::HideParticles(set);
  eng::HideObject(FlameObjectA);
  eng::HideObject(FlameObjectB);
  eng::HideObject(FlarePlaneObject);
  eng::HideObject(MarkerGlowObjects.Number(0));
  CloseStarEffectsShown = 0;
}

void HideCloseStarModels() {
  // A base of 0 means that no set has been chosen yet, and there is nothing to hide.
  if (SecondFlareBase > 0)
    for (int i = 0; i <= SecondFlareCount && i < 15; ++i)
      if (eng::ObjectExists(SecondFlareBase + i)) eng::HideObject(SecondFlareBase + i);
  // Kept because sorting the companions may move ItemCursor; it is put back at the end.
  const int s = ItemCursor;
  if (s >= 0 && s < kStarCount) {
    if (eng::ObjectExists(StarShellObject(s))) eng::HideObject(StarShellObject(s));
    if (StarCatalog.multipleCode[s] == 1) {
      // The list is refreshed first, so the loop hides the shells of this star's own system.
      SortCompanionStars();
      for (int k = 0; k <= CompanionCount && k < kCompanionListLength && CompanionList[k] >= 0; ++k)
        if (eng::ObjectExists(StarShellObject(CompanionList[k]))) eng::HideObject(StarShellObject(CompanionList[k]));
    }
  }
  ItemCursor = s;
  CloseStarModelsShown = 0;
}

// Puts an object where the pixel x, y lies at the given depth in front of the current camera, and
// leaves the point in ScreenPointPosition for the caller.
void PlaceAtScreenPoint(int object, int x, int y, float depth) {
  // The pick is made with a fixed near and far range, and the scene's own range is put back at the
  // end; an early return in between would leave the wrong range in force.
  eng::SetCameraRangeCur(10, 100);
  eng::PickScreen(x, y, depth);
  // The picked vector is relative to the camera, so the camera position is added, in double
  // precision.
  ScreenPointPosition.x = double(eng::CameraPositionXCur()) + eng::GetPickVectorX();
  ScreenPointPosition.y = double(eng::CameraPositionYCur()) + eng::GetPickVectorY();
  ScreenPointPosition.z = double(eng::CameraPositionZCur()) + eng::GetPickVectorZ();
  eng::PositionObject(object, float(ScreenPointPosition.x), float(ScreenPointPosition.y), float(ScreenPointPosition.z));
  eng::PointObject(object, 0, 0, 0);
  eng::SetCameraRangeCur(CameraNearRange, CameraFarRange);
}

namespace {

// All that decides where a screen point falls in the world. The comparison is defaulted, so a new
// field is included in it without further work.
struct PlacementCamera {
  int number = -1;
  double x = 0, y = 0, z = 0;
  float ax = 0, ay = 0, az = 0, fov = 0, aspect = 0;
  int viewX1 = 0, viewY1 = 0, viewX2 = 0, viewY2 = 0;
  bool operator==(const PlacementCamera&) const = default;
};
PlacementCamera LastPlacementCamera;

}  // namespace

// Raises ScreenPlacementEpoch when the camera differs from the last one noted, which makes all
// remembered placements stale at once. Call it after the camera has moved and before
// PlaceAtScreenPointOnce.
void NoteScreenPlacementCamera() {
  const plat::CameraState& c = plat::CurrentCamera();
  const PlacementCamera now{plat::CurrentCameraNumber(), c.x, c.y, c.z, c.ax, c.ay, c.az, c.fov, c.aspect,
                            c.viewX1, c.viewY1, c.viewX2, c.viewY2};
  if (now == LastPlacementCamera) return;
  LastPlacementCamera = now;
  ++ScreenPlacementEpoch;
}

// Skips the pick when neither camera nor pixel has changed. Object and depth are not compared, so
// each ScreenPlacement must be kept for one object at one depth, and nothing else may move that
// object.
void PlaceAtScreenPointOnce(int object, int x, int y, float depth, ScreenPlacement& placement) {
  if (placement.epoch == ScreenPlacementEpoch && placement.x == x && placement.y == y) {
    // Restored even when the work is skipped, so callers can read the point as after a real
    // placement.
    ScreenPointPosition = placement.point;
    return;
  }
  PlaceAtScreenPoint(object, x, y, depth);
  placement = {ScreenPlacementEpoch, x, y, ScreenPointPosition};
}

void ToggleFarStarObject() {
  const int s = EnteredSystemStar;
  if (s < 0 || s >= kStarCount || s == kGalacticCentre) return;
  // The star's own size is replaced by that of its planet or moon row when it has one.
  float size = StarApparentSize[s];
  if (StarPlanetRow[s] > 0 && StarPlanetRow[s] < kPlanetRows)
    size = PlanetApparentSize[StarPlanetRow[s]];
  else if (StarMoonRow[s] > 0 && StarMoonRow[s] < kMoonRows)
    size = MoonApparentSize[StarMoonRow[s]];
  // Below 3 pixels the star is a point of the star field.
  const int sphere = StarObjects.Number(s);
  // The engine's own visibility is asked, so objects are switched just when the size crosses the
  // limit and not on every frame.
  const bool shown = eng::ObjectVisible(sphere) != 0;
  if (size < 3 && shown) {
    eng::HideObject(sphere);
    eng::ExcludeObject(sphere);
  } else if (size >= 3 && !shown) {
    eng::ShowObject(sphere);
    eng::IncludeObject(sphere);
  }
}

// ---- Loaders ----

namespace {

// Masters stay hidden; what is seen are the instances BuildStarShell makes from them. Ghosting and
// the missing depth write let the shell blend over the scene without blocking what is drawn later.
void PrepareShellMaster(int object) {
  eng::XRotateObject(object, 90);
  eng::FixObjectPivot(object);
  eng::GhostObjectOn(object);
  eng::DisableObjectZWrite(object);
  eng::SetObjectAmbient(object, 0);
  eng::HideObject(object);
}

}  // namespace

void LoadSunRing() {
  LogStartupTag("Llte");
  // Each master is loaded if it does not exist yet, so a repeated call loads nothing twice.
  if (eng::ObjectExists(SunRingMasterObject)) {
    LogStartupTag("Llob");
  } else {
    OpenPack("dat0001\\dat06924.orv", 1);
    PackSkip("dat0001\\media9.png");
    PackLoadObject("dat0001\\NEW_RING_SUN.dbo", SunRingMasterObject);
    eng::CloseFile(1);
    PrepareShellMaster(SunRingMasterObject);
    LogStartupTag("Lltl");
    LogStartupTag("Llob");
  }
  if (!eng::ObjectExists(FlarePlaneObject)) {
    eng::LoadObject("Media\\flares3\\plano.dbo", FlarePlaneObject);
    if (!eng::ObjectExists(FlarePlaneObject))
      ReportDataFault("Media\\flares3\\plano.dbo cannot be loaded: stars have no flare plane.",
                      "No se puede cargar Media\\flares3\\plano.dbo: las estrellas no tienen plano de destellos.");
    PrepareShellMaster(FlarePlaneObject);
    LogStartupTag("Llll");
  }
  ShowLoadingProgress(75);
}

void LoadLavaEffect(int effect) {  // "Fresnel lava7.fx"
  LoadPackEffect("dat0001\\dat13016.orv", "dat0001\\bitmap6.bmp", effect);
}

void LoadStarEffect(int effect) {  // "MOD 3d OBJECT Stars.fx"
  LoadPackEffect("dat0001\\dat13000.orv", "dat0001\\bitmap1.bmp", effect);
}

void SetStarShaderColours(int effect, int r, int g, int b, float darkeningOn, float oblateness) {
  // The solar filter takes a tenth off, after the clamp, so a full channel becomes 0.9.
  const float k = SolarFilterOn ? 0.9f : 1.0f;
  // Vector 23 is a scratch slot filled anew for each constant, so each one is sent before the next
  // overwrites it. A red of 60 gives 0.04, 0.71, 0.47 and 0.24 in the four calls below; a red of
  // 255 would give 3 for the centre and is cut to 1.
  auto set = [&](const char* name, float red, float green, float blue) {
    eng::SetVector4(23, std::fmin(red, 1.0f) * k, std::fmin(green, 1.0f) * k, std::fmin(blue, 1.0f) * k, 0);
    eng::SetEffectConstantVector(effect, name, 23);
  };
  set("colour", r / 6.0f / 255, g / 6.0f / 255, b / 6.0f / 255);
  set("centreColour", r * 3 / 255.0f, g * 3 / 255.0f, b * 3 / 255.0f);
  set("limbColour", r * 2 / 255.0f, g * 2 / 255.0f, b * 2 / 255.0f);
  set("granulationColour", r / 255.0f, g / 255.0f, b / 255.0f);
  eng::SetEffectConstantFloat(effect, "eq_dark", oblateness);
  eng::SetEffectConstantFloat(effect, "eq_dark_sw", darkeningOn);
}

// Writes the colour into the star's own effect, which the callers here load beforehand; an index
// out of range is ignored.
void SetDistantStarColour(int s) {
  if (s < 0 || s >= kStarCount) return;
  SetStarColourConstant(StarColourEffects.Number(s), s, 0);
}
