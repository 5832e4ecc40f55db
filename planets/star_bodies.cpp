// The objects of a stellar body (a planet or moon row of kind 50) of another star's system:
// its sphere or close-up model, corona billboard, colour and surface effects, lens-flare set or
// marker glow, point light, loop sound, heat-haze size, body particles and wind state; their
// removal; and the range within which a stellar body's close-up is built.
//
// Contents
//   The row as both tables give it
//   Body object (sphere or close-up model)
//   CreateBodyObject
//   RemoveStarBody
//   ComputeBodyViewRange, ComputeMoonViewRange
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/placement.h"
#include "planets/planets.h"
#include "planets/star_bodies.h"
#include "platform/engine/effects.h"
#include "platform/engine/files.h"
#include "platform/engine/lights.h"
#include "platform/engine/particles.h"
#include "platform/engine/sound.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

using namespace placement;

// ---- The row as both tables give it ----

StellarBody StellarBodyOf(int row, int table) {
  StellarBody b;
  // Any table number other than 1 is read as the moon table, so the rest of the file needs to test
  // only for 1.
  b.table = table == 1 ? 1 : 2;
  b.row = row;
  const bool planet = b.table == 1;
  // A row outside its table returns before valid is set at the end; callers must check valid
  // before using any other field.
  if (row < 0 || row >= (planet ? kPlanetRows : kMoonRows)) return b;
  const PlanetColumns& p = PlanetCatalog;
  const MoonColumns& m = MoonCatalog;
  b.ordinal = planet ? PlanetStellarBodyOrdinal[row] : MoonStellarBodyOrdinal[row];
  b.radius = planet ? p.radius[row] : m.radius[row];
  b.polarScale = planet ? p.polarScale[row] : m.polarScale[row];
  b.colourClass = planet ? p.colourClass[row] : m.colourClass[row];
  b.red = planet ? p.colourR[row] : m.colourR[row];
  b.green = planet ? p.colourG[row] : m.colourG[row];
  b.blue = planet ? p.colourB[row] : m.colourB[row];
  b.whiteDwarf = (planet ? PlanetWhiteDwarfBody[row] : MoonWhiteDwarfBody[row]) != 0;
  // The result is a copy taken at the time of the call, so a position read here does not follow
  // the body as it moves.
  b.x = planet ? PlanetPosX[row] : MoonPosX[row];
  b.y = planet ? PlanetPosY[row] : MoonPosY[row];
  b.z = planet ? PlanetPosZ[row] : MoonPosZ[row];
  b.host = planet ? -1 : m.planetRow[row];
  b.valid = true;
  return b;
}

// A planet's corona number depends on the star as well as the row, so removal must pass the star
// used at creation or it will look for a different object.
int StellarBodyCorona(const StellarBody& b, int star) {
  if (b.table == 1) return HaloBodyObjects.Number(star + b.row);
  return StellarMoonObject(star, b.row);
}

// Each detail level above 3 moves the numbers up by two: ordinal 1 is number 1 at level 3 and
// number 3 at level 4.
int StellarBodyShader(int ordinal) { return LavaEffects.Number(2 * (EffectDetailLevel - 3) + ordinal); }

namespace {

constexpr double G = kSolarRadii;

bool MediumOrBetterObjects() { return RecordIs(3, "meob") || RecordIs(3, "hiob") || RecordIs(3, "exob"); }

// Gives a scale as a fraction; callers multiply by 100, or by a polar percentage, to get the
// engine's percent.
double BodySize(double radius) { return SphereUnitScale * G * radius * BodyScale; }

// ---- Body object (sphere or close-up model) ----

// A moon row's close-up model as the object; a pack or model that cannot be read is reported
// once and leaves no object, so the sphere stands in.
void LoadCloseModel(int object, int row, int closeKind, bool own) {
  // An earlier failure for this row ends the call at once, so the pack is not tried again and the
  // report is not repeated.
  if (MoonModelPackFailed[row]) return;
  char pack[40], first[40], model[40];
  if (closeKind == 4) {
    std::snprintf(pack, sizeof pack, "dat0001\\dat06918.orv");
    std::snprintf(first, sizeof first, "dat0001\\object11.3ds");
    std::snprintf(model, sizeof model, "dat0001\\124Aa.dbo");
  } else {
    // The row picks the pack and the model: row 300 opens dat05718.orv and loads 300Ab.dbo for its
    // own model or 300Aa.dbo for its partner's. Close kind 4 uses one fixed pack and model
    // instead.
    std::snprintf(pack, sizeof pack, "dat0001\\dat0%d.orv", row + 5418);
    std::snprintf(first, sizeof first, own ? "dat0001\\image6.jpg" : "dat0001\\image11.jpg");
    std::snprintf(model, sizeof model, own ? "dat0001\\%dAb.dbo" : "dat0001\\%dAa.dbo", row);
  }
  if (DataFileExists(pack) & 1) {
    OpenPack(pack, 1);
    PackSkip(first);
    PackLoadObject(model, object);
    eng::CloseFile(1);
  }
  // One test covers both a missing pack and a model that did not load, since neither leaves an
  // object behind.
  if (eng::ObjectExists(object)) return;
  MoonModelPackFailed[row] = 1;
  ReportDataFault("The close-up model " + std::string(model) + " of " + pack +
                      " could not be read: moon row " + std::to_string(row) + " is shown as a sphere.",
                  "No se pudo leer el modelo cercano " + std::string(model) + " de " + pack +
                      ": la fila de luna " + std::to_string(row) + " se muestra como una esfera.");
}

void DressCloseModel(int object, int row, double q, double R) {
  // The mark stays in the catalogue after the object is gone, and code that builds detailed
  // spheres, such as SetUpDetailedMeshes, skips rows that carry it.
  MoonCatalog.irregularShape[row] = 1;
  eng::SetObjectNormals(object);
  // The half turn is fixed into the pivot so that the absolute rotation set later by Orient is
  // applied on top of it instead of replacing it.
  eng::YRotateObject(object, 180);
  eng::FixObjectPivot(object);
  ResetBodyMaterial(object);
  Scale(object, 100 * BodySize(R), q * BodySize(R), 100 * BodySize(R));
}

// An inclination of exactly 0 means the body lies in the system's plane and takes its orientation;
// any other value uses the body's own tilt angles.
void Orient(int object, float inclination, const float* tilt) {
  const float* a = inclination == 0 ? SystemOrientation : tilt;
  eng::RotateObject(object, a[0], a[1], a[2]);
}

bool CoronaWanted() { return CoronaEffectLevel > 0 || CoronaLevelRequest > 0; }

void BuildPlanetBody(int r, int O) {
  const PlanetColumns& p = PlanetCatalog;
  const double R = p.radius[r];
  eng::InstanceObject(O, SphereMasterObject);
  eng::TextureObjectStage(O, 0, SurfaceMapImages.Number(p.colourClass[r]));
  // The polar scale is a percentage of the equator: 98 makes y 98 parts where x and z get 100.
  Scale(O, 100 * BodySize(R), p.polarScale[r] * BodySize(R), 100 * BodySize(R));
  Orient(O, p.inclination[r], BodyTiltAngles[r]);
  if (CoronaWanted()) LoadCompanionCorona(r);
  // The stored radius leaves out SphereUnitScale, which belongs to the scaling of the mesh, so it
  // cannot be swapped for the scale used above.
  BodyObjectRadius[r] = float(100 * G * R * BodyScale);
}

// Tries three shapes in turn: the row's own close-up model, the partner model when the next row
// has one, and a plain sphere when neither applies or the load failed.
void BuildMoonBody(int r, int O) {
  MoonColumns& m = MoonCatalog;
  const double R = m.radius[r];
  const int E = EnteredSystemStar;
  if (m.closeKind[r] > 0) {
    const double q = m.closeKind[r] == 4 ? 97.5 : 100;
    LoadCloseModel(O, r, m.closeKind[r], true);
    if (eng::ObjectExists(O)) DressCloseModel(O, r, q, R);
    // When the row before is the system's star itself, the star is matched to this companion:
    // resized from its own moon row under the conditions below, and turned to the same tilt.
    // Testing r > 0 first keeps r - 1 inside the table.
    if (r > 0 && m.kind[r - 1] == kSystemStarKind && E >= 0 && E < kStarCount) {
      const int own = StarObjects.Number(E);
      const int starRow = StarMoonRow[E];
      if (m.closeKind[r] != 4 && StarCatalog.oblateness[ItemCursor] > 98 && starRow >= 0 && starRow < kMoonRows)
        ScaleAll(own, 100 * BodySize(m.radius[starRow]));
      Orient(own, m.inclination[r], MoonTiltAngles[r]);
    }
  } else if (r < 593 && m.closeKind[r + 1] > 0 && m.kind[r] < 100 && m.planetRow[r] == m.planetRow[r + 1]) {
    // This row is the partner of the next one under the same planet, so it loads that pair's other
    // model, with false selecting the "Aa" name.
    const int next = m.closeKind[r + 1];
    LoadCloseModel(O, r, next, false);
    if (eng::ObjectExists(O)) DressCloseModel(O, r, next == 4 ? 97.5 : 100, R);
    // The flag outlives this call: BuildBodyParticles uses it to start a second stream and
    // RemoveStarBody to take that stream away.
    if (next == 1 || next == 2) m.nextCloseFlag[r] = 1;
  }
  // Also reached after a failed model load, so a body always ends up with an object to texture and
  // turn below.
  if (!eng::ObjectExists(O)) {
    eng::InstanceObject(O, SphereMasterObject);
    Scale(O, 100 * BodySize(R), m.polarScale[r] * BodySize(R), 100 * BodySize(R));
  }
  eng::TextureObjectStage(O, 0, SurfaceMapImages.Number(m.colourClass[r]));
  Orient(O, m.inclination[r], MoonTiltAngles[r]);
  // Fixed angles from the catalogue come last because they replace the orientation just set.
  if (m.fixedTilt[r]) eng::RotateObject(O, m.tiltX[r], m.tiltY[r], m.tiltZ[r]);
  if (CoronaWanted()) LoadMoonCompanionCorona(r);
  MoonObjectRadius[r] = float(100 * G * R * BodyScale);
}

// "colour" of the star-colour effect of the body's slot, loaded once.
void ColourEffect(const StellarBody& b) {
  // Each ordinal has its own effect, loaded once, but the colour is set on each call because
  // another body may have used the slot before. Vector 23 is a scratch value.
  const int effect = GlowColourEffects.Number(b.ordinal);
  if (!eng::EffectExists(effect)) LoadStarEffect(effect);
  eng::SetVector4(23, b.red / 255.0f, b.green / 255.0f, b.blue / 255.0f, 0);
  // The filter dims the colour by 5 percent: a red of 200 goes from 0.784 to about 0.745.
  if (SolarFilterOn) eng::MultiplyVector4(23, 0.95f);
  eng::SetEffectConstantVector(effect, "colour", 23);
}

void BuildCorona(const StellarBody& b, int H) {
  eng::InstanceObject(H, FlarePlaneObject);
  eng::GhostObjectOn(H);
  // The billboard is see-through, so writing depth would let it cut out things drawn behind it.
  eng::DisableObjectZWrite(H);
  eng::SetObjectAmbient(H, 0);
  // A white dwarf's own halo picture is never rescaled.
  if (!b.whiteDwarf && (RecordIs(2, "lotx") || RecordIs(2, "metx"))) eng::ScaleObjectTexture(H, 0.003f, -0.003f);
  const bool flares = LensFlareOn && !FlareEffectsOff;
  const ResourceRange& discs = flares ? StarDiscFlareImages : StarDiscPlainImages;
  // With real colours each class shares picture 3, because the tint then comes from the colour
  // effect rather than from the picture.
  eng::TextureObject(H, discs.Number(RealStarColours ? 3 : b.colourClass));
  ScaleAll(H, 90 * 7500 * SphereUnitScale * b.radius * BodyScale);
  if (RealStarColours) {
    ColourEffect(b);
    eng::SetObjectEffect(H, GlowColourEffects.Number(b.ordinal));
  }
}

// a(1 + e) and a(1 - e^2)/(1 + e) with e held below 1, as the orbit solver holds it.
void StoreOrbitExtremes(int row, int table) {
  const bool planet = table == 1;
  const double a = planet ? PlanetCatalog.orbitRadius[row] : MoonCatalog.orbitRadius[row];
  const double e = UsableEccentricity(planet ? PlanetCatalog.eccentricity[row] : MoonCatalog.eccentricity[row]);
  // The periapsis form equals a(1 - e): with a = 10 and e = 0.5 the apoapsis is 15 and the
  // periapsis 7.5 / 1.5 = 5, before SceneScale.
  const float apo = float(a * (1 + e) * SceneScale), peri = float(a * (1 - e * e) * SceneScale / (1 + e));
  (planet ? OrbitApoapsis : MoonOrbitApoapsis)[row] = apo;
  (planet ? OrbitPeriapsis : MoonOrbitPeriapsis)[row] = peri;
}

// Runs after BuildCorona and overrides the halo's picture and size set there.
void BuildWhiteDwarf(const StellarBody& b, int O, int H) {
  eng::TextureObjectStage(O, 0, WhiteDwarfLightImage);
  eng::TextureObject(H, WhiteDwarfHaloImage);
  if (RealStarColours) {
    ColourEffect(b);
    eng::SetObjectEffect(H, GlowColourEffects.Number(b.ordinal));
  }
  ScaleAll(H, 500 * G * 14 * SphereUnitScale * b.radius * BodyScale);
  StoreOrbitExtremes(b.row, b.table);
}

void BuildMarker(const StellarBody& b) {
  const int M = StellarBodyMarker(b.row, b.table);
  eng::InstanceObject(M, FlareElementObject(0, 0));
  eng::TextureObject(M, StarPointImage);
  eng::ScaleObject(M, 0.5f, 0.5f, 0.5f);
}

void BuildSurfaceEffect(const StellarBody& b, int O) {
  // Without real colours, bodies share the one Sun effect. With them each ordinal gets its own, so
  // that colours do not mix. If neither branch applies, the body keeps its plain texture.
  if (eng::EffectExists(SunShaderEffect) && !RealStarColours) {
    eng::TextureObjectStage(O, 1, StarShaderMapImage);
    eng::SetObjectEffect(O, SunShaderEffect);
  } else if (!EffectsMinimum && RealStarColours) {
    // A white dwarf keeps the light picture that BuildWhiteDwarf put on stage 0.
    if (!b.whiteDwarf) {
      eng::TextureObjectStage(O, 1, StarShaderMapImage);
      eng::TextureObjectStage(O, 0, SurfaceMapImages.Number(3));
    }
    const int L = StellarBodyShader(b.ordinal);
    if (!eng::EffectExists(L)) LoadLavaEffect(L);
    SetStarShaderColours(L, b.red, b.green, b.blue, 0.0f, b.polarScale);
    eng::SetObjectEffect(O, L);
  }
}

}  // namespace

float StellarBodyLightLevel(float absoluteMagnitude, double distanceSq) {
  // The distance goes to light years (63240 orbit units each) and then parsecs (3.2616 light
  // years), so at 10 parsecs the magnitude equals the absolute one. A distance of 0 gives an
  // infinite logarithm, which the next line turns into level 0.
  const double m = absoluteMagnitude + 5 * (std::log10(std::sqrt(distanceSq) / (SceneScale * 63240) / 3.2616) - 1);
  if (!std::isfinite(m)) return 0;
  // Magnitude 7.5 or fainter gives 0, -6.25 gives 0.5 and -20 gives 1. There is no upper limit, so
  // a brighter body goes above 1.
  return float(std::max(0.0, (7.5 - m) / 27.5));
}

int StellarBodySoundSpeed(double radius) {
  if (!(radius > 0) || !std::isfinite(radius)) return 44100;
  // Three square roots make the eighth root, so pitch falls slowly with size: radius 1 plays at
  // 44100 and radius 256 at 44100 / 2 = 22050. The clamp keeps the conversion to int in range.
  const double eighth = std::sqrt(std::sqrt(std::sqrt(radius)));
  return int(std::clamp(44100 / eighth, 1.0, 1e9));
}

namespace {

void BuildLight(const StellarBody& b, int O) {
  const int E = EnteredSystemStar;
  // The light shares the body's object number. One that already exists is left as it is, and none
  // is made when the system has no ordinary bodies to light.
  if (eng::LightExists(O) || E < 0 || E >= kStarCount || OrdinaryBodyCount[E] <= 0) return;
  eng::MakeLight(O);
  eng::SetPointLight(O, float(b.x), float(b.y), float(b.z));
  // Positions are measured from the frame's origin, so the sum of squares is the squared distance;
  // it is also stored for the row.
  const double d2 = b.x * b.x + b.y * b.y + b.z * b.z;
  const bool planet = b.table == 1;
  (planet ? PlanetDistanceSq : MoonDistanceSq)[b.row] = d2;
  const float M = planet ? PlanetAbsoluteMagnitude[b.row] : MoonAbsoluteMagnitude[b.row];
  const double m = M + 5 * (std::log10(std::sqrt(d2) / (SceneScale * 63240) / 3.2616) - 1);
  (planet ? PlanetApparentMagnitude : MoonApparentMagnitude)[b.row] = float(m);
  const float c = StellarBodyLightLevel(M, d2);
  eng::ColorLightRgb(O, int(c * b.red), int(c * b.green), int(c * b.blue));
  const double a = planet ? PlanetCatalog.orbitRadius[b.row] : MoonCatalog.orbitRadius[b.row];
  eng::SetLightRange(O, float(a * 500 * SceneScale));
}

void BuildBodyParticles(const StellarBody& b) {
  const MoonColumns& m = MoonCatalog;
  const int r = b.row, p = b.host;
  // Close kinds 1 to 3 pair this row with the one before it; kind 4 has no stream.
  if (m.closeKind[r] > 0 && m.closeKind[r] < 4) LoadBodyParticles(p, r, r - 1);
  if (m.nextCloseFlag[r]) {
    // The second stream is filed under host + 1 to keep it apart from the first; RemoveStarBody
    // must pass the same value.
    LoadBodyParticles(p + 1, r, r + 1);
    // The count is half of what RemoveStarBody restores: 50 against 100 with medium or better
    // objects, 25 against 50 otherwise.
    BodyParticleCount = MediumOrBetterObjects() ? 50 : 25;
  }
}

void BuildSound(const StellarBody& b) {
  if (!StarSound3D || MusicActive != 1) return;
  const int n = StarLoopCopySounds.Number(b.ordinal);
  // The sound is loaded once per ordinal, while its speed is set each time to suit the present
  // body's radius.
  if (eng::SoundExists(n) != 1) LoadStarSound(b.ordinal);
  eng::SetSoundSpeed(n, StellarBodySoundSpeed(b.radius));
  eng::LoopSound(n);
}

void SizeHeatHaze(const StellarBody& b) {
  if (!HeatHazeOn || b.whiteDwarf) return;
  const double s = 10 * 100 * G * SphereUnitScale * b.radius * BodyScale;
  for (int i : {0, 1}) {
    // Each ordinal owns two neighbouring haze objects: ordinal 1 has numbers 2 and 3, ordinal 2
    // has 4 and 5.
    const int haze = StarHeatHazeObjects.Number(2 * b.ordinal + i);
    if (eng::ObjectExists(haze)) ScaleAll(haze, s);
  }
}

// Ordinals count from 1, and effects, sounds and haze objects are numbered by them, so a value
// outside the plan would reach into other numbers.
bool UsableSlot(int ordinal) { return ordinal >= 1 && ordinal <= PlanCompanions; }

}  // namespace

// ---- CreateBodyObject ----

void CreateBodyObject(int r, int O, int t) {
  const StellarBody b = StellarBodyOf(r, t);
  const int E = EnteredSystemStar;
  // Every check is made before anything is built, so a refused call leaves no half-made body.
  if (!b.valid || E < 0 || E >= kStarCount || !UsableSlot(b.ordinal)) return;
  if (b.table == 1 && r == 0) return;  // row 0's flare set is the masters
  if (b.table == 1)
    BuildPlanetBody(r, O);
  else
    BuildMoonBody(r, O);
  // The body glows by itself: its own emissive colour lights it, while ambient light and scene
  // lights are switched off for it.
  eng::SetObjectEmissive(O, eng::Rgb(190, 190, 190));
  eng::FadeObject(O, 10000);
  eng::SetObjectAmbient(O, 0);
  eng::SetObjectLight(O, 0);
  eng::SetObjectSpecular(O, 0);
  eng::SetObjectSpecularPower(O, 0);
  const int H = StellarBodyCorona(b, E);
  // The plain corona comes first because the white dwarf step changes it, and the surface effect
  // comes later because it relies on the textures already set.
  BuildCorona(b, H);
  if (b.whiteDwarf)
    BuildWhiteDwarf(b, O, H);
  else
    PrepareCompanionWind(r, b.table);
  if (!FlareEffectsOff)
    CreateGlowSprites(r, b.table);
  else
    BuildMarker(b);
  BuildSurfaceEffect(b, O);
  BuildLight(b, O);
  if (b.table == 2) BuildBodyParticles(b);
  BuildSound(b);
  SizeHeatHaze(b);
}

// ---- RemoveStarBody ----

void RemoveStarBody(int O, int r, int t) {
  const StellarBody b = StellarBodyOf(r, t);
  if (!b.valid) return;
  if (eng::ObjectExists(O)) eng::DeleteObject(O);
  // The body's light goes with it, or a left system's companion would light the next scene.
  if (eng::LightExists(O)) eng::DeleteLight(O);
  const int E = EnteredSystemStar;
  if (b.table == 1) {
    // The planet's own host star is preferred because the entered star may have changed since
    // creation; the entered one serves only when the host is out of range.
    const int h = PlanetHostStar[r] >= 0 && PlanetHostStar[r] < kStarCount ? PlanetHostStar[r] : E;
    if (h >= 0 && h < kStarCount && eng::ObjectExists(StellarBodyCorona(b, h))) eng::DeleteObject(StellarBodyCorona(b, h));
    if (CoronaEffectLevel > 0) DeleteCompanionCorona(r);
  } else {
    const int p = b.host;
    // A moon row has no star of its own, so the host star is found through its planet, with both
    // indexes checked first.
    const int h = p >= 0 && p < kPlanetRows && PlanetHostStar[p] >= 0 && PlanetHostStar[p] < kStarCount ? PlanetHostStar[p] : E;
    if (h >= 0 && h < kStarCount && eng::ObjectExists(StellarBodyCorona(b, h))) eng::DeleteObject(StellarBodyCorona(b, h));
    if (CoronaEffectLevel > 0) DeleteMoonCompanionCorona(r);
  }
  RemoveCompanionWind(r, b.table);
  if (r < PlanPlanetRows) {
    eng::DeleteParticles(StellarBodyEmitters.Number(r));
    eng::DeleteParticles(StellarBodyTrailEmitters.Number(r));
  }
  RemoveGlowSprites(r, b.table);
  if (b.table == 2) {
    const MoonColumns& m = MoonCatalog;
    if (m.closeKind[r] > 0 && m.closeKind[r] < 4) {
      // The first slot is set before each removal to choose the stream: 0 for the one with the row
      // before, 100 for the one with the row after.
      BodyParticleFirstSlot = 0;
      RemoveBodyParticles(r, b.host);
    }
    if (m.nextCloseFlag[r]) {
      BodyParticleFirstSlot = 100;
      RemoveBodyParticles(r, b.host + 1);
      BodyParticleCount = MediumOrBetterObjects() ? 100 : 50;
    }
  }
}

// ---- ComputeBodyViewRange, ComputeMoonViewRange ----

namespace {

void ViewRange(double radius, bool whiteDwarf) {
  const double s = radius + (whiteDwarf ? 1.0 : 0.0);
  // A zero, negative or non-finite size leaves ApproachRangeSq at its previous value, as do the
  // row checks in the two callers.
  if (!(s > 0) || !std::isfinite(s)) return;
  const double b = (10 * s + 236701.09941875364) / s;
  const double near = s * 1000 * 15000000 * b, far = 1000 * b;
  // Both distances are positive, so comparing squares picks the larger one. For s = 1, b is about
  // 236711, near about 3.55e15 and far about 2.37e8, so near decides.
  ApproachRangeSq = std::max(near * near, far * far);
}

}  // namespace

void ComputeBodyViewRange(int row) {
  if (row < 0 || row >= kPlanetRows) return;
  ViewRange(PlanetCatalog.radius[row], PlanetWhiteDwarfBody[row] != 0);
}

void ComputeMoonViewRange(int row) {
  if (row < 0 || row >= kMoonRows) return;
  ViewRange(MoonCatalog.radius[row], MoonWhiteDwarfBody[row] != 0);
}
