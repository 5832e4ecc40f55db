// Which of the shown system's objects are drawn: a body that looks smaller than the minimum
// screen size is left to its point of light and its objects are hidden and excluded, and they
// come back once it grows again. The flags record what was last done, so each object is
// switched once per change and not every frame.
#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/objects.h"

namespace {

constexpr int kFirstSunRow = 121;
constexpr int kTitanRow = 8;
constexpr float kHelperPixels = 100, kFadePixels = 50;

void Hide(int object) {
  eng::HideObject(object);
  eng::ExcludeObject(object);
}
void Show(int object) {
  eng::IncludeObject(object);
  eng::ShowObject(object);
}
void ShowMoon(int object) {
  eng::ShowObject(object);
  eng::IncludeObject(object);
}


// The shell a row carries, or 0: the Sun's atmosphere shells on kinds 16 to 18, another
// system's cloud shells on every kind but the star-like 3 and 4.
int ShellOf(int s, int i) {
  const int kind = PlanetCatalog.kind[i];
  if (s == 0) return kind >= kFirstShelledKind && kind <= kLastShelledKind ? AtmosphereShellObjects.Number(i) : 0;
  return kind != 3 && kind != 4 ? CloudShellObjects.Number(s + i) : 0;
}
int RingOf(int s, int i) {
  if (PlanetCatalog.ringType[i] <= 0) return 0;
  return s == 0 ? SolarRingObjects.Number(i) : RingObjects.Number(s + i);
}
int HaloOf(int s, int i) {
  if (PlanetCatalog.haloClass[i] <= 0) return 0;
  return s == 0 ? SolarHaloObjects.Number(i) : HaloBodyObjects.Number(s + i);
}
int MoonHaloOf(int s, int i, int m, int j) {
  if (MoonCatalog.mapNumber[m] <= 0) return 0;
  return s == 0 ? SolarMoonExtraObjects.Number(6 * (i - kFirstSunRow) + j - 1) : MoonHaloObjects.Number(m);
}

// The body, its ring and its shell, in that order.
void SwitchBody(int s, int i, bool shown) {
  void (*apply)(int) = shown ? Show : Hide;
  apply(BodyObjects.Number(s + i));
  if (int ring = RingOf(s, i)) apply(ring);
  if (int shell = ShellOf(s, i)) apply(shell);
  BodyShown[i] = shown;
}

bool NeverHidden(int i) { return i == kFirstSunRow || PlanetCatalog.kind[i] == kBeltKind; }

// The atmosphere shader's helpers of Mercury to the Earth and of Titan, only in the Sun's system.
bool HasHelper(int s, int i) {
  return s == 0 && AtmosphereShaderOn && PlanetCatalog.hasAtmosphere[i] && i >= 122 && i <= 124;
}
bool MoonHasHelper(int s, int m) { return s == 0 && AtmosphereShaderOn && MoonCatalog.hasAtmosphere[m] && m == kTitanRow; }
void SwitchHelper(int ordinal, bool shown) {
  const int object = BodyEffectObjects.Number(6 * ordinal);
  shown ? Show(object) : Hide(object);
}

void SwitchBelt(bool shown) {
  for (int n = AsteroidBeltObjects.first; n <= AsteroidBeltObjects.last; ++n)
    shown ? ShowMoon(AsteroidObjectBase + n) : Hide(AsteroidObjectBase + n);
}
bool BeltShown() { return eng::ObjectVisible(AsteroidObjectBase + AsteroidBeltObjects.first) != 0; }

void UpdateMoons(int s, int i) {
  const RowRange moons = MoonRowsOf(i);
  for (int m = moons.first; m < moons.end; ++m) {
    if (s != 0 && m == StarMoonRow[s]) continue;
    const float size = MoonApparentSize[m];
    const int moon = MoonObjects.Number(m);
    const bool titan = s == 0 && m == kTitanRow;
    if (size < MinimumScreenSize) {
      if (MoonShown[m]) {
        Hide(moon);
        if (titan) eng::HideObject(MoonAtmosphereObject);
        MoonShown[m] = 0;
      }
    } else {
      if (!MoonShown[m]) {
        ShowMoon(moon);
        if (titan) eng::ShowObject(MoonAtmosphereObject);
        MoonShown[m] = 1;
      }
      if (titan && size <= kFadePixels) eng::FadeObject(MoonAtmosphereObject, 2 * size);
    }
    if (MoonHasHelper(s, m)) SwitchHelper(MoonStellarBodyOrdinal[m], size >= kHelperPixels);
  }
}

}  // namespace

void MarkRowShown(int row) {
  BodyShown[row] = 1;
  const RowRange moons = MoonRowsOf(row);
  for (int m = moons.first; m < moons.end; ++m) MoonShown[m] = 1;
}

void ShowSystemRow(int star, int row) {
  SwitchBody(star, row, true);
  const RowRange moons = MoonRowsOf(row);
  for (int m = moons.first; m < moons.end; ++m)
    if (MoonCatalog.kind[m] < kStellarBodyKind) ShowMoon(MoonObjects.Number(m));
  MarkRowShown(row);
}

void UpdateBodyVisibility() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  const RowRange rows = StarRows(s);
  for (int i = rows.first; i < rows.end; ++i) {
    if (i == StarPlanetRow[s]) continue;
    const float size = PlanetApparentSize[i];
    if (size < MinimumScreenSize) {
      if (BodyShown[i] && !NeverHidden(i)) SwitchBody(s, i, false);
    } else if (!BodyShown[i]) {
      SwitchBody(s, i, true);
    }
    if (HasHelper(s, i)) SwitchHelper(PlanetStellarBodyOrdinal[i], size >= kHelperPixels);
    UpdateMoons(s, i);
  }
  for (int i = rows.first; i < rows.end; ++i) {
    const float size = PlanetApparentSize[i];
    if (i == StarPlanetRow[s] || size < MinimumScreenSize || size > kFadePixels) continue;
    if (int shell = ShellOf(s, i)) eng::FadeObject(shell, 2 * size);
  }
  if (!AsteroidsOn || s != 0) return;
  for (int i = rows.first; i < rows.end; ++i) {
    if (PlanetCatalog.kind[i] != kBeltKind) continue;
    const bool large = PlanetApparentSize[i] >= MinimumScreenSize;
    if (large != BeltShown()) SwitchBelt(large);
  }
}

void HideSystemBodies() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  const RowRange rows = StarRows(s);
  for (int i = rows.first; i < rows.end; ++i) {
    if (i == StarPlanetRow[s]) continue;
    if (BodyShown[i] && !NeverHidden(i)) {
      SwitchBody(s, i, false);
      if (int halo = HaloOf(s, i)) eng::HideObject(halo);
    }
    if (HasHelper(s, i)) SwitchHelper(PlanetStellarBodyOrdinal[i], false);
    const RowRange moons = MoonRowsOf(i);
    for (int m = moons.first; m < moons.end; ++m) {
      if (s != 0 && m == StarMoonRow[s]) continue;
      if (MoonShown[m]) {
        Hide(MoonObjects.Number(m));
        if (s == 0 && m == kTitanRow) eng::HideObject(MoonAtmosphereObject);
        MoonShown[m] = 0;
      }
      if (MoonHasHelper(s, m)) SwitchHelper(MoonStellarBodyOrdinal[m], false);
      if (int halo = MoonHaloOf(s, i, m, m - moons.first + 1)) eng::HideObject(halo);
    }
  }
  if (!AsteroidsOn || s != 0) return;
  for (int i = rows.first; i < rows.end; ++i)
    if (PlanetCatalog.kind[i] == kBeltKind && BeltShown()) SwitchBelt(false);
}

void HideSunBodiesLeftShown() {
  const RowRange rows = StarRows(0);
  if (rows.end <= rows.first) return;
  const int first = BodyObjects.Number(rows.first);
  if (!eng::ObjectExists(first) || !eng::ObjectVisible(first)) return;
  const int kept = ItemCursor;
  ItemCursor = 0;
  HideSystemBodies();
  ItemCursor = kept;
  // The first row too, which the size pass never hides: the Sun's entry pass waits for it.
  SwitchBody(0, rows.first, false);
  if (int halo = HaloOf(0, rows.first)) eng::HideObject(halo);
}
