// A stellar body's lens-flare set (fifteen billboards placed in screen space: the central glow
// and fourteen ghosts strung through the view centre), and its per-frame update: corona, light,
// flares or marker, wind, sound, surface breathing, shader constants and heat haze.
//
// Contents
//   CreateGlowSprites, RemoveGlowSprites
//   UpdateGlowSprites
//   UpdateStarBody
#include <algorithm>
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/star_bodies.h"
#include "planets/state.h"
#include "platform/engine/bitmaps.h"
#include "platform/engine/effects.h"
#include "platform/engine/lights.h"
#include "platform/engine/objects.h"
#include "platform/engine/particles.h"
#include "platform/engine/sound.h"
#include "platform/engine/vecmat.h"
#include "stars/star_projection.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// Element 0 is the central glow, with its own texture, effect and placement; 1 to 14 are the
// ghosts, so a loop that starts at 1 leaves the glow out on purpose.
constexpr int kElements = 15;

// A table number other than 1 is bounded as a moon table, the same way the element helpers choose
// their block.
bool RowInTable(int row, int table) { return row >= 0 && row < (table == 1 ? kPlanetRows : kMoonRows); }

// A tabled size of 30 is scale 1, so 45 gives 1.5. UpdateGlowSprites grows the ghosts back towards
// this same value.
float ElementSize(int i) { return float(LensFlareElements[i].size) / 30.0f; }

}  // namespace

// ---- CreateGlowSprites, RemoveGlowSprites ----

void CreateGlowSprites(int row, int table) {
  // Planet row 0 is refused because its elements are the models instanced below; moon row 0 is let
  // through, since moon rows number their elements from a block of their own.
  if (!RowInTable(row, table) || (table == 1 && row == 0)) return;
  const StellarBody b = StellarBodyOf(row, table);
  for (int i = 0; i < kElements; ++i) {
    const int e = StellarBodyFlareElement(row, table, i);
    eng::InstanceObject(e, FlareElementObject(0, i));
    eng::TextureObject(e, FlareElementImages.Number(i));
    const float s = ElementSize(i);
    eng::ScaleObject(e, s, s, s);
    eng::GhostObjectOn(e);
    eng::DisableObjectZWrite(e);
    eng::SetObjectAmbient(e, 0);
    eng::HideObject(e);
    eng::FadeObject(e, 60000);
    eng::SetObjectEmissive(e, eng::Rgb(255, 255, 255));
    // The glow is rebuilt through the temporary number T: T is instanced from e, e is deleted and
    // made again from T, then T is freed. The settings the glow needs are therefore made again
    // after the swap.
    if (i == 0) {
      const int T = StellarBodyFlareTemp(row, table);
      eng::InstanceObject(T, e);
      eng::DeleteObject(e);
      eng::InstanceObject(e, T);
      eng::DeleteObject(T);
      eng::FadeObject(e, 5);
      eng::DisableObjectZRead(e);
      eng::SetObjectTransparency(e, 1);
    }
  }
  const int e0 = StellarBodyFlareElement(row, table, 0);
  eng::FadeObject(e0, 50);
  // With real colours one neutral choice, image 3, serves all classes and the tint comes from the
  // effect below; otherwise the colour class itself picks the image.
  eng::TextureObject(e0, RealStarColours ? LensFlareImages.Number(3) : LensFlareImages.Number(b.colourClass));
  eng::HideObject(e0);
  // The effect number is built from the ordinal, so an ordinal outside 1 to PlanCompanions gets no
  // tint rather than a number beyond the planned block.
  if (RealStarColours && b.ordinal >= 1 && b.ordinal <= PlanCompanions) {
    const int effect = GlowColourEffects.Number(b.ordinal);
    if (!eng::EffectExists(effect)) LoadStarEffect(effect);
    // Colour bytes become shares of 1, so 51 turns into 0.2. The solar filter must dim the vector
    // before it is handed to the effect: a full 1.0 goes in as 0.95.
    eng::SetVector4(23, b.red / 255.0f, b.green / 255.0f, b.blue / 255.0f, 0);
    if (SolarFilterOn) eng::MultiplyVector4(23, 0.95f);
    eng::SetEffectConstantVector(effect, "colour", 23);
    eng::SetObjectEffect(e0, effect);
  }
  const int M = StellarBodyMarker(row, table);
  eng::InstanceObject(M, FlareElementObject(0, 0));
  eng::TextureObject(M, StarPointImage);
  eng::ScaleObject(M, 0.5f, 0.5f, 0.5f);
}

// Each billboard is tested before it is deleted, so a row with a partial set or none can be
// passed. The marker of row 0 is shared and is hidden, not deleted.
void RemoveGlowSprites(int row, int table) {
  if (!RowInTable(row, table) || (table == 1 && row == 0)) return;
  for (int i = 0; i < kElements; ++i) {
    const int e = StellarBodyFlareElement(row, table, i);
    if (eng::ObjectExists(e)) eng::DeleteObject(e);
  }
  const int M = StellarBodyMarker(row, table);
  if (eng::ObjectExists(M)) eng::DeleteObject(M);
  if (eng::ObjectExists(MarkerGlowObject(0))) eng::HideObject(MarkerGlowObject(0));
  if (table == 1)
    DeleteCompanionGlow(row);
  else
    DeleteMoonCompanionGlow(row);
}

// ---- UpdateGlowSprites ----

namespace {

TargetKindCode KindOf(int table) { return table == 1 ? kTargetPlanet : kTargetMoon; }

bool IsSelected(int object, int table) {
  return SelectedObject.index == object && SelectedObject.kind == KindOf(table);
}

// The body's screen point; the orbital camera's target on its way in stays at the view centre.
ScreenPoint BodyScreenPoint(const StellarBody& b, int object) {
  if (IsSelected(object, b.table) && TravelActive == 0 && CameraMode == 2 && ArrivedTarget != SelectedObject.index)
    return {ViewCentreX, ViewCentreY};
  // Vectors 1 and 2 are overwritten as scratch; slots 3, 4 and 5 are read by the projection and
  // must have been filled before this call.
  eng::SetVector3(2, float(b.x), float(b.y), float(b.z));
  eng::ProjectVector3(1, 2, 3, 4, 5);
  return {TruncatePixel(eng::GetXVector3(1)), TruncatePixel(eng::GetYVector3(1))};
}

void PlaceOrHide(int e, bool show, int x, int y) {
  if (!eng::ObjectExists(e)) return;
  if (show) {
    PlaceAtScreenPoint(e, x, y, 7);
    eng::ShowObject(e);
  } else {
    eng::HideObject(e);
  }
}

}  // namespace

// Stores the body's facing and screen point in its table's arrays, then hides the whole set if the
// body is behind the view, or else places ghosts, glow, marker and companion glow. The arrays are
// written before the early return, so they are current for a hidden body too.
void UpdateGlowSprites(int row, int object, int table) {
  if (!RowInTable(row, table) || (table == 1 && row == 0)) return;
  const StellarBody b = StellarBodyOf(row, table);
  const bool planet = b.table == 1;
  eng::SetVector3(2, float(b.x), float(b.y), float(b.z));
  eng::SetVector3(9, float(-b.x), float(-b.y), float(-b.z));
  // Vector 9 points from the body back to the scene origin; vector 8 must already be set for this
  // frame. A positive product counts as in front.
  const float f = eng::DotProductVector3(9, 8);
  (planet ? PlanetFacing : MoonFacing)[row] = f;
  const ScreenPoint at = BodyScreenPoint(b, object);
  (planet ? PlanetScreenX : MoonScreenX)[row] = at.x;
  (planet ? PlanetScreenY : MoonScreenY)[row] = at.y;
  const int M = StellarBodyMarker(row, table);
  // Written as a negation so that zero and a value that is not a number also count as behind.
  if (!(f > 0)) {
    for (int i = 0; i < kElements; ++i) {
      const int e = StellarBodyFlareElement(row, table, i);
      if (eng::ObjectExists(e)) eng::HideObject(e);
    }
    if (eng::ObjectExists(M)) eng::HideObject(M);
    if (planet)
      DeleteCompanionGlow(row);
    else
      DeleteMoonCompanionGlow(row);
    return;
  }
  const int e0 = StellarBodyFlareElement(row, table, 0);
  // The glow's existence stands for the whole set: the ghosts in the loop are not tested one by
  // one, which relies on CreateGlowSprites making all fifteen together.
  if (eng::ObjectExists(e0)) {
    const uint32_t c = eng::PointColour(at.x, at.y);
    // The pixel under the body decides whether ghosts show. A white pixel gives (765 + 10) / 450,
    // about 1.72; the 0.7 limit below needs the three channels to add up to at least 305.
    const float brightness = float(eng::RgbRed(c) + eng::RgbGreen(c) + eng::RgbBlue(c) + 10) / 450;
    const float cx = float(std::max(ViewCentreX, 1)), cy = float(std::max(ViewCentreY, 1));
    // The offset is a share of the half view, and the lower bound of 1 keeps a zero view centre
    // from dividing. With the centre at 960 and the body at 1440, fx is -0.5: a distance factor of
    // 960 puts the ghost at the centre, a larger one beyond it.
    const float fx = (ViewCentreX - at.x) / cx, fy = (ViewCentreY - at.y) / cy;
    const float d = float(planet ? PlanetDistanceSq[row] : MoonDistanceSq[row]);
    const bool arrived = IsSelected(object, table) && CameraMode == 2 && ArrivedTarget == SelectedObject.index;
    // The occlusion test stands last, so it runs only when the pixel is bright enough and the
    // orbital camera has not yet arrived at this body.
    const bool visible = brightness >= 0.7f && !arrived && IsScreenPointClear(KindOf(table), row, d, at.x, at.y);
    // Within two pixels of the centre fx and fy are almost zero and all the ghosts would pile up
    // on the body, so they are shrunk away instead.
    const bool centred = std::abs(at.x - ViewCentreX) <= 2 && std::abs(at.y - ViewCentreY) <= 2;
    for (int i = 1; i < kElements; ++i) {
      const int e = StellarBodyFlareElement(row, table, i);
      const float offset = LensFlareElements[i].distanceFactor;
      const int x = int(at.x + fx * offset), y = int(at.y + fy * offset);
      // The scale is carried from frame to frame, which lets ghosts grow in and shrink out. It is
      // kept per element, not per row, so all bodies step the same values.
      float& s = FlareElementScales[i];
      if (visible && LensFlareOn && !centred) {
        PlaceAtScreenPoint(e, x, y, 7);
        eng::ShowObject(e);
        s = ApproachValue(ElementSize(i), s, 5);
        eng::ScaleObject(e, s, s, s);
      } else {
        s = ApproachValue(0, s, 5);
        eng::ScaleObject(e, s, s, s);
        if (s < 0.1f)
          eng::HideObject(e);
        else
          PlaceAtScreenPoint(e, x, y, 7);
      }
    }
    // The glow skips the brightness and occlusion tests; it follows the body whenever the body is
    // in front.
    PlaceAtScreenPoint(e0, at.x, at.y, 7);
    if (StarFlaresOn) eng::ShowObject(e0);
  }
  PlaceOrHide(M, true, at.x, at.y);
  if (planet)
    UpdateCompanionGlow(row, e0);
  else
    UpdateMoonCompanionGlow(row, e0);
}

// ---- UpdateStarBody ----

namespace {

// Stands in for UpdateGlowSprites when flare effects are off. The marker must lie strictly inside
// the view, so a point at x = 1 is already hidden.
void PlaceMarker(const StellarBody& b, int object) {
  const int M = StellarBodyMarker(b.row, b.table);
  const ScreenPoint at = BodyScreenPoint(b, object);
  const bool inside = eng::ObjectInScreen(object) == 1 && 1 < at.x && at.x < ViewWidth && 1 < at.y && at.y < ViewHeight;
  PlaceOrHide(M, inside, at.x, at.y);
}

void UpdateParticles(const StellarBody& b) {
  const int r = b.row;
  // This step only hides emitters, for a body not above size 20 or with particles off. The row
  // limit keeps the emitter numbers within their planned range.
  if (!b.whiteDwarf && r < PlanPlanetRows) {
    const float size = b.table == 1 ? PlanetApparentSize[r] : MoonApparentSize[r];
    if (!SolarParticlesOn || !(size > 20)) {
      eng::HideParticles(StellarBodyEmitters.Number(r));
      eng::HideParticles(StellarBodyTrailEmitters.Number(r));
    }
  }
  UpdateCompanionWind(r, b.table);
  if (b.table != 2 || !SolarParticlesOn || SystemGalleryOn) return;
  const MoonColumns& m = MoonCatalog;
  // Both links may run for one moon: row 12 with closeKind 2 pairs with row 11 under the host, and
  // with nextCloseFlag set it also pairs with row 13 under host + 1.
  if (m.closeKind[r] > 0 && m.closeKind[r] < 4) UpdateBodyParticles(b.host, r, r - 1);
  if (m.nextCloseFlag[r]) UpdateBodyParticles(b.host + 1, r, r + 1);
}

// The first call loads the body's copy of the loop, places it and starts it; later calls find it
// loaded, move it and adjust its volume.
void UpdateSound(const StellarBody& b) {
  if (!StarSound3D || MusicActive != 1) return;
  const int n = StarLoopCopySounds.Number(b.ordinal);
  const float reach = b.table == 1 ? BodyObjectRadius[b.row] : MoonObjectRadius[b.row];
  if (eng::SoundExists(n) == 1) {
    PlaceSound3D(n, float(b.x), float(b.y), float(b.z), reach);
    if (StarSoundFading) return;
    const int V = eng::SoundVolume(StarLoopSound);
    const double r = b.radius;
    // The ceiling follows the radius between 0.75 and 1 and is flat outside: radius 0.8 gives 80
    // times MasterVolume, 0.5 gives 75, 3 gives 100. The level is read from StarLoopSound and set
    // one step higher on the copy.
    const double cap = r > 1 ? 100 * MasterVolume : r >= 0.75 ? 100 * r * MasterVolume : 75 * MasterVolume;
    if (V < cap) eng::SetSoundVolume(n, V + 1);
    return;
  }
  LoadStarSound(b.ordinal);
  PlaceSound3D(n, float(b.x), float(b.y), float(b.z), reach);
  eng::SetSoundSpeed(n, StellarBodySoundSpeed(b.radius));
  eng::LoopSound(n);
}

void Oscillate(const StellarBody& b, int object) {
  if (!StarSurfaceOscillationOn || b.whiteDwarf || !(b.radius > 0)) return;
  const float size = b.table == 1 ? PlanetApparentSize[b.row] : MoonApparentSize[b.row];
  // Larger bodies start to move at a smaller apparent size: radius 10 needs more than 45, radius 1
  // more than 315. The radius test above keeps this division valid.
  if (!(size > 300 / b.radius + 15)) return;
  const float reference = ClassReferenceRadius[std::clamp(b.colourClass, 0, 7)];
  if (b.table == 2 && MoonCatalog.irregularShape[b.row])
    OscillateStarModelMesh(object, float(b.radius), reference);
  else
    OscillateStarMesh(object, float(b.radius), reference);
}

void ShaderConstants(const StellarBody& b) {
  if (EffectsMinimum || !RealStarColours) return;
  const int L = StellarBodyShader(b.ordinal);
  if (!eng::EffectExists(L)) return;
  const double p = b.table == 1 ? PlanetCatalog.radiusRoot[b.row] : MoonCatalog.period[b.row];
  const double T = SunShaderPhase, c = StarShaderPhaseShift;
  // The row's own value p shifts the phase so that bodies do not pulse in step. sunRand1 stays
  // between 0 and 0.00003; sunRand2 swings by 0.0025 around 0.1144 plus the phase shift, at forty
  // times the rate.
  const float rand1 = float(std::fabs(eng::SinDeg(float(NormalizeAngle(T / 2) + p)) / 50000 - 0.00001));
  const float rand2 = float(eng::CosDeg(float(NormalizeAngle(T * 20) + p)) / 400 + 0.1144 + c);
  eng::SetEffectConstantFloat(L, "sunRand1", rand1);
  eng::SetEffectConstantFloat(L, "sunRand2", rand2);
}

}  // namespace

float HeatHazeAlpha(double radius, double distanceSq) {
  const double size = radius * 300 * BodyScale * 109.12272;
  if (!(distanceSq > 0)) return 0.75f;
  // The squared ratio of size to distance: half gives 0.25, while 0.9 would give 0.81 and is held
  // at 0.75. A zero distance or an overflow also ends at 0.75.
  const double a = size * size / distanceSq;
  return std::isfinite(a) ? float(std::min(0.75, a)) : 0.75f;
}

namespace {

void PlaceHeatHaze(const StellarBody& b) {
  if (!HeatHazeOn || b.whiteDwarf) return;
  for (int i : {0, 1}) {
    // Ordinal 1 uses haze objects 2 and 3, because 0 and 1 belong to the star that PlaceStar
    // handles.
    const int haze = StarHeatHazeObjects.Number(2 * b.ordinal + i);
    if (eng::ObjectExists(haze)) eng::PositionObject(haze, float(b.x), float(b.y), float(b.z));
  }
  const int effect = StarHeatHazeEffects.Number(b.ordinal);
  if (!eng::EffectExists(effect)) return;
  const double d = b.table == 1 ? PlanetDistanceSq[b.row] : MoonDistanceSq[b.row];
  eng::SetEffectConstantFloat(effect, "OffsetY", StarHeatHazeOffset);
  eng::SetEffectConstantFloat(effect, "Alpha", HeatHazeAlpha(b.radius, d));
}

}  // namespace

void UpdateStarBody(int row, int object, int table) {
  const StellarBody b = StellarBodyOf(row, table);
  const int E = EnteredSystemStar;
  // The star indexes the catalogue and the ordinal picks sound, shader and haze numbers, so both
  // are checked before any step runs.
  if (!b.valid || E < 0 || E >= kStarCount || b.ordinal < 1 || b.ordinal > PlanCompanions) return;
  const int C = StellarBodyCorona(b, E);
  if (eng::ObjectExists(C)) {
    eng::PositionObject(C, float(b.x), float(b.y), float(b.z));
    eng::PointObject(C, 0, 0, 0);
  }
  // The body's light shares the number of its object, hence the existence test on the light under
  // that number.
  if (OrdinaryBodyCount[E] > 0 && eng::LightExists(object)) eng::PositionLight(object, float(b.x), float(b.y), float(b.z));
  if (!FlareEffectsOff)
    UpdateGlowSprites(row, object, b.table);
  else
    PlaceMarker(b, object);
  UpdateParticles(b);
  UpdateSound(b);
  Oscillate(b, object);
  ShaderConstants(b);
  PlaceHeatHaze(b);
}
