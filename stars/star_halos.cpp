// Glare billboards at the screen points of bright stars and bodies: a halo from a pool of 500
// for each bright star of the star field, up to three glow sprites of shrinking size from a
// pool of 200 for a star whose glow is strong enough against the field of view, and the same
// three sprites for planets, moons and stellar bodies. All are instances of the lens-flare
// master 50001.
//
// Contents
//   Strength and size
//   AssignStarHalo
//   UpdateStarGlow, FreeStarGlow
//   Body and companion glows
#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/objects.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// ---- Strength and size ----

constexpr double kSolarRadii = 109.12271881103516;
constexpr int kGlowLevels = 3;
constexpr int kWhiteGlare = LensFlareImages.base + 3;  // 20031

// G = f^2 / 2 of the point brightness factor f = (ref - m) / 2.5 x 0.4 (0 for a negative f).
float StrengthOf(double reference, double magnitude) {
  double f = (reference - magnitude) / 2.5 * 0.4;
  return f < 0 ? 0.0f : float(f * f * 0.5);
}

// The size factor of an object whose diameter A covers more than 0.06 of its distance.
float SizeFactor(double radius, double distanceSq, float otherwise) {
  const double a = 2 * kSolarRadii * 100 * radius * BodyScale, d = std::sqrt(distanceSq);
  if (d > 0 && a / d > 0.06) return float(a / (0.06 * d));
  return otherwise;
}

// The size factor held where the glare, G x d percent of the flare master, would grow past the
// view's height at the billboards' depth of 7: beyond that the view shows only the white middle
// of its picture, and every star seen close up would turn the whole view white. A glare smaller
// than the view, and an unresolved star's (d at most 1), keep their size.
float HeldSizeFactor(float g, float d) {
  if (!(d > 1) || !(g > 0)) return d;
  const float side = eng::ObjectSizeX(FlareElementObjects.Number(0));
  if (!(side > 0)) return d;
  const float view = float(2 * 7.0 * std::tan(double(CameraFov) * std::numbers::pi / 360));
  return std::clamp(100 * view / side / g, 1.0f, d);
}

// The field of view's measure: a narrow view (zoom) lets weaker glows through.
float FieldOfViewMeasure() { return CameraFov / 250.0f; }

void ScaleAll(int object, float s) { eng::ScaleObject(object, s, s, s); }

// An instance of the flare master drawn over everything, blended; shown, though the master
// it copies is hidden.
void MakeGlowSprite(int object) {
  eng::InstanceObject(object, FlareElementObjects.Number(0));
  eng::ShowObject(object);
  eng::TextureObject(object, kWhiteGlare);
  eng::DisableObjectZRead(object);
  eng::SetObjectTransparency(object, 1);
}

void PlaceGlowSprite(int object, float scale) {
  eng::PositionObject(object, float(ScreenPointPosition.x), float(ScreenPointPosition.y), float(ScreenPointPosition.z));
  eng::PointObject(object, 0, 0, 0);
  ScaleAll(object, scale);
}

int FirstFreeHaloSlot(int s) {
  for (int k = 0; k < kHaloSlots; ++k)
    if (HaloSlotOwner[k] == s && !HaloSlotInUse[k]) return k;
  if (RealStarColours) {
    for (int k = 0; k < kHaloSlots; ++k)
      if (!HaloSlotInUse[k]) return k;
    return -1;
  }
  const int cls = StarCatalog.colourClass[s];
  for (int k = 0; k < kHaloSlots; ++k) {
    const int owner = HaloSlotOwner[k];
    if (!HaloSlotInUse[k] && owner >= 0 && owner < kStarCount && StarCatalog.colourClass[owner] == cls) return k;
  }
  for (int k = 0; k < kHaloSlots; ++k)
    if (!HaloSlotInUse[k]) return k;
  return -1;
}

}  // namespace

// ---- AssignStarHalo ----

void AssignStarHalo() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  int slot = StarHaloSlot[s];
  if (slot >= 0 && slot < kHaloSlots) {
    eng::IncludeObject(HaloObjects.Number(slot));
    eng::ShowObject(HaloObjects.Number(slot));
  } else {
    slot = FirstFreeHaloSlot(s);
    // A full pool gives no billboard this pass.
    if (slot < 0) return;
    const int object = HaloObjects.Number(slot);
    if (HaloSlotCreated[slot]) {
      eng::IncludeObject(object);
      eng::ShowObject(object);
    } else {
      eng::InstanceObject(object, FlareElementObjects.Number(0));
      eng::ShowObject(object);
      HaloPlacement[slot].epoch = -1;
      ScaleAll(object, 1.25f);
      eng::FadeObject(object, 5);
      eng::DisableObjectZRead(object);
      eng::SetObjectTransparency(object, 1);
      ++HaloSlotsUsed;
      HaloSlotCreated[slot] = 1;
      HaloAllocationAge = 0;
    }
    const int owner = HaloSlotOwner[slot];
    if (RealStarColours) {
      if (owner < 0 || !HaloSlotWhite[slot]) {
        eng::TextureObject(object, kWhiteGlare);
        HaloSlotWhite[slot] = 1;
      }
      const int effect = HaloEffects.Number(slot);
      if (!HaloSlotEffect[slot]) {
        LoadStarEffect(effect);
        eng::SetObjectEffect(object, effect);
        HaloSlotEffect[slot] = 1;
      }
      SetStarColourConstant(effect, s, 0);
    } else if (!(owner >= 0 && owner < kStarCount && StarCatalog.colourClass[owner] == StarCatalog.colourClass[s])) {
      eng::TextureObject(object, LensFlareImages.Number(ColourClassOf(StarCatalog.colourClass[s])));
      HaloSlotWhite[slot] = 0;
    }
  }
  StarHaloFlag[s] = 1;
  HaloSlotOwner[slot] = s;
  HaloSlotInUse[slot] = 1;
  StarHaloSlot[s] = slot;
  PlaceAtScreenPointOnce(HaloObjects.Number(slot), ProjectedX, ProjectedY, 7.0f, HaloPlacement[slot]);
  UpdateStarGlow(HaloObjects.Number(slot));
}

// ---- UpdateStarGlow, FreeStarGlow ----

namespace {

bool IsShownSystemStar(int s) {
  return SceneScale > 4 && (s == EnteredSystemStar || s == CompanionList[0]);
}

// Inside its system the star's magnitude is measured again (its body row's when it is one)
// and it may become the frame's brightest object.
void ShownStarStrength(int s, float& g, float& d) {
  const int planetRow = StarPlanetRow[s] > 0 && StarPlanetRow[s] < kPlanetRows ? StarPlanetRow[s] : 0;
  const int moonRow = !planetRow && StarMoonRow[s] > 0 && StarMoonRow[s] < kMoonRows ? StarMoonRow[s] : 0;
  double absolute = StarAbsoluteMagnitude[s], radius = StarCatalog.radius[s];
  if (planetRow) {
    absolute = PlanetAbsoluteMagnitude[planetRow];
    radius = PlanetCatalog.radius[planetRow];
  } else if (moonRow) {
    absolute = MoonAbsoluteMagnitude[moonRow];
    radius = MoonCatalog.radius[moonRow];
  }
  const double m = ApparentMagnitude(absolute, StarDistanceSq[s], SceneScale);
  if (planetRow)
    PlanetApparentMagnitude[planetRow] = float(m);
  else if (moonRow)
    MoonApparentMagnitude[moonRow] = float(m);
  else
    StarApparentMagnitude[s] = m;
  if (CloseStarActive && m < double(BrightestObject.magnitude)) {
    BrightestObject.index = s;
    BrightestObject.kind = kTargetStar;
    BrightestObject.magnitude = float(m);
  }
  const bool brightest = BrightestObject.kind == kTargetStar && BrightestObject.index == s;
  g = StrengthOf(brightest ? BrightReferenceMagnitude : ExposureMagnitude, m);
  d = SizeFactor(radius, StarDistanceSq[s], 1);
  if ((planetRow || moonRow) && d < 0.8f) d = 0.8f;
}

int TakeGlowSlot(int s) {
  int slot = StarGlowSlot[s];
  if (slot >= 0 && slot < kGlowSlots) return slot;
  for (int k = 0; k < kGlowSlots; ++k)
    if (!GlowSlotInUse[k]) {
      GlowSlotOwner[k] = s;
      GlowSlotInUse[k] = 1;
      StarGlowSlot[s] = k;
      return k;
    }
  return -1;
}

}  // namespace

void UpdateStarGlow(int object) {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  float g = 0, d = 1;
  if (IsShownSystemStar(s)) {
    ShownStarStrength(s, g, d);
  } else {
    const double f = StarPointIntensity[s];
    g = f < 0 ? 0.0f : float(f * f * 0.5 * (1 - double(SkyGlare)));
    d = SizeFactor(StarCatalog.radius[s], StarDistanceSq[s], 1);
  }
  d = HeldSizeFactor(g, d);
  ScaleAll(object, SolarFilterOn ? g : g * d);
  if (!ComplexFlaresOn) {
    FreeStarGlow(s);
    return;
  }
  const int slot = TakeGlowSlot(s);
  if (slot < 0) return;
  const float e = FieldOfViewMeasure();
  for (int level = 1; level <= kGlowLevels; ++level) {
    const int sprite = GlowPoolObject(slot, level);
    const float share = g / float(level + 1);
    if (!(e < share)) {
      eng::HideObject(sprite);
      eng::ExcludeObject(sprite);
      if (level == 1) FreeStarGlow(s);
      return;
    }
    ScreenPlacement& placed = GlowPlacement[slot][level - 1];
    if (GlowSlotCreated[level - 1][slot]) {
      eng::IncludeObject(sprite);
      eng::ShowObject(sprite);
    } else {
      MakeGlowSprite(sprite);
      GlowSlotCreated[level - 1][slot] = 1;
      placed.epoch = -1;
    }
    // Where its billboard was just placed, unless it is there already for this camera.
    const Vector3d& p = ScreenPointPosition;
    if (placed.epoch == ScreenPlacementEpoch && placed.point.x == p.x && placed.point.y == p.y && placed.point.z == p.z) {
      ScaleAll(sprite, d * share);
    } else {
      PlaceGlowSprite(sprite, d * share);
      placed = {ScreenPlacementEpoch, 0, 0, p};
    }
  }
}

void FreeStarGlow(int s) {
  if (s < 0 || s >= kStarCount) return;
  const int slot = StarGlowSlot[s];
  if (slot < 0 || slot >= kGlowSlots) return;
  for (int level = 1; level <= kGlowLevels; ++level) {
    eng::HideObject(GlowPoolObject(slot, level));
    eng::ExcludeObject(GlowPoolObject(slot, level));
  }
  GlowSlotOwner[slot] = -1;
  GlowSlotInUse[slot] = 0;
  StarGlowSlot[s] = -1;
}

// ---- Body and companion glows ----

namespace {

// One row's three sprites by a strength and size factor: a level that passes is made when
// missing, placed and scaled; the first that fails is deleted, the later ones not visited.
void UpdateRowSprites(int row, bool moon, float g, float d) {
  uint8_t* flags = moon ? MoonGlowFlags[row] : BodyGlowFlags[row];
  const float e = FieldOfViewMeasure();
  for (int level = 1; level <= kGlowLevels; ++level) {
    const int sprite = moon ? MoonGlowObject(row, level) : PlanetGlowObject(row, level);
    const float share = g / float(level + 1);
    if (!(e < share)) {
      if (flags[level - 1]) {
        eng::DeleteObject(sprite);
        flags[level - 1] = 0;
      }
      return;
    }
    if (!flags[level - 1]) {
      MakeGlowSprite(sprite);
      flags[level - 1] = 1;
    }
    PlaceGlowSprite(sprite, d * share);
  }
}

void DeleteRowSprites(int row, bool moon) {
  uint8_t* flags = moon ? MoonGlowFlags[row] : BodyGlowFlags[row];
  for (int level = 1; level <= kGlowLevels; ++level) {
    if (!flags[level - 1]) continue;
    eng::DeleteObject(moon ? MoonGlowObject(row, level) : PlanetGlowObject(row, level));
    flags[level - 1] = 0;
  }
}

bool ValidRow(int row, bool moon) { return row >= 0 && row < (moon ? kMoonRows : kPlanetRows); }

// A stellar body's glow: its magnitude from its distance, the frame's brightest object
// perhaps, its billboard scaled and its sprites unless it is a white dwarf.
void UpdateStellarBodyGlow(int row, int object, bool moon) {
  if (!ValidRow(row, moon)) return;
  const double distanceSq = moon ? MoonDistanceSq[row] : PlanetDistanceSq[row];
  const double absolute = moon ? MoonAbsoluteMagnitude[row] : PlanetAbsoluteMagnitude[row];
  const double m = ApparentMagnitude(absolute, distanceSq, SceneScale);
  (moon ? MoonApparentMagnitude[row] : PlanetApparentMagnitude[row]) = float(m);
  const int kind = moon ? kTargetMoon : kTargetPlanet;
  double reference = ExposureMagnitude;
  if (m < double(BrightestObject.magnitude)) {
    BrightestObject.index = row;
    BrightestObject.kind = kind;
    BrightestObject.magnitude = float(m);
    reference = BrightReferenceMagnitude;
  } else if (BrightestObject.kind == kind && BrightestObject.index == row) {
    reference = BrightReferenceMagnitude;
  }
  const double f = (reference - m) / 2.5 * 0.4;
  (moon ? MoonPointIntensity[row] : PlanetPointIntensity[row]) = float(f);
  GlowStrength = StrengthOf(reference, m);
  const double radius = moon ? MoonCatalog.radius[row] : PlanetCatalog.radius[row];
  float d = SizeFactor(radius, distanceSq, 0);
  if (d < 0.4f) d = 0.4f;
  d = HeldSizeFactor(GlowStrength, d);
  ScaleAll(object, SolarFilterOn ? GlowStrength : GlowStrength * d);
  const bool whiteDwarf = moon ? MoonWhiteDwarfBody[row] : PlanetWhiteDwarfBody[row];
  if (ComplexFlaresOn && !whiteDwarf)
    UpdateRowSprites(row, moon, GlowStrength, d);
  else
    DeleteRowSprites(row, moon);
}

}  // namespace

// The sprites are numbered by the row: k (the caller's ordinal) no longer takes part.
void UpdateBodyGlow(int row, int, int table) {
  const bool moon = table == 2;
  if (ValidRow(row, moon)) UpdateRowSprites(row, moon, GlowStrength, 1);
}

void DeleteBodyGlow(int row, int, int table) {
  const bool moon = table == 2;
  if (ValidRow(row, moon)) DeleteRowSprites(row, moon);
}

void UpdateCompanionGlow(int row, int object) { UpdateStellarBodyGlow(row, object, false); }
void UpdateMoonCompanionGlow(int row, int object) { UpdateStellarBodyGlow(row, object, true); }

void DeleteCompanionGlow(int row) {
  if (ValidRow(row, false)) DeleteRowSprites(row, false);
}
void DeleteMoonCompanionGlow(int row) {
  if (ValidRow(row, true)) DeleteRowSprites(row, true);
}
