// The Solar System's entry pass: in the first frame in which Mercury's object is hidden (at
// start-up, after leaving the system, after the System gallery) every body, shell, ring, halo
// and moon of the Sun is shown again, measured and given its effects, the belt is laid out
// afresh and the Sun's light is made. Everything here can run again: objects are made only
// when missing (the halos are always rebuilt), and the light and shadows only once.
// CreateAtmosphereShells rebuilds the four atmosphere shells.
#include <cstdio>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/solar_system.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/lights.h"
#include "platform/engine/particles.h"

using namespace placement;

namespace {

// The range includes both ends. The answer decides two things in EnterRow: whether the row has an
// atmosphere shell to show, and whether its halo is enlarged.
bool Shelled(int kind) { return kind >= kFirstShelledKind && kind <= kLastShelledKind; }

void ShowAndInclude(int object) {
  eng::ShowObject(object);
  eng::IncludeObject(object);
}

// The comet's nucleus, loaded again from its pack while asteroids are off or it is missing.
void LoadCometNucleus() {
  const int comet = CometNucleusObject;
  // With asteroids off, the nucleus is loaded on every entry, even when the object is still there.
  // With them on, an existing nucleus is kept.
  if (AsteroidsOn && eng::ObjectExists(comet)) return;
  OpenPack("dat0001\\dat0016.orv", 1);
  // The pack is read in sequence, so this entry has to be passed over before the nucleus can be
  // read.
  PackSkip("dat0001\\object11.3ds");
  PackLoadObject("dat0001\\halley low2.dbo", comet);
  eng::CloseFile(1);
  eng::TextureObject(comet, comet);
  ScaleAll(comet, CometMeshFactor * 100 * 0.000104907 * BodyScale);
  eng::SetObjectSpecular(comet, eng::Rgb(100, 100, 100));
  eng::SetObjectSpecularPower(comet, 15);
  eng::SetAlphaMappingOnInt(comet, 100);
}

// X widens the halo in steps of the body's radius r: the size term r + (X + 70) * r is 71 r for X
// = 0 and 76 r for X = 5.
void RebuildHalo(int row, double X) {
  const int halo = SolarHaloObjects.Number(row);
  const double r = PlanetCatalog.radius[row];
  // The halo is always made anew from the shared master under the same object number, so the old
  // one has to go first.
  if (eng::ObjectExists(halo)) eng::DeleteObject(halo);
  eng::InstanceObject(halo, CoronaLayerMaster);
  ScaleAll(halo, BodyMeshFactor * 14 * 11.2089099884 * (r + (X + 70) * r) * BodyScale);
  // One missing image is enough to call the loader, and this has to come before the texturing
  // below, which uses that image.
  if (!eng::ImageExists(SolarHaloImages.Number(row))) LoadPlanetHalos();
  // The row's own halo image is used only with star flares on and flare effects not switched off.
  // Otherwise the plain star glow stands in.
  eng::TextureObject(halo, StarFlaresOn && !FlareEffectsOff ? SolarHaloImages.Number(row) : StarGlowImage);
  solar::DressHalo(halo);
}

// Brings back one planet row with its shell, ring, halo and moons. The objects are shown before
// they are measured, and bodies flagged as detailed keep the radius they already have.
void EnterRow(int row) {
  const PlanetColumns& p = PlanetCatalog;
  const MoonColumns& mc = MoonCatalog;
  const int body = BodyObjects.Number(row), kind = p.kind[row], slot = PlanetStellarBodyOrdinal[row];
  ShowAndInclude(body);
  PlanetHostStar[row] = 0;
  if (Shelled(kind)) {
    const int shell = AtmosphereShellObjects.Number(row);
    // CreateAtmosphereShells replaces all four shells, not just this one, so it runs only when
    // this row's shell is missing.
    if (!eng::ObjectExists(shell)) CreateAtmosphereShells();
    ShowAndInclude(shell);
    if (!DetailedBody[row]) AtmosphereShellRadius[row] = eng::ObjectSizeX(shell, 1) / 2;
  }
  if (AtmosphereShaderOn && p.hasAtmosphere[row] && !NoShaderEffects[row]) {
    if (row <= 124)
      LoadInnerPlanetAtmosphere(row, slot);
    else
      LoadPlanetAtmosphere(row, slot);
  }
  if (p.ringType[row] > 0) {
    const int ring = SolarRingObjects.Number(row);
    ShowAndInclude(ring);
    if (row == 126) LoadSaturnRings();
    if (row == 127) LoadUranusRings();
    // The shadow radius comes from the ring's full width, not the planet's: a ring 7 units wide
    // gives 2.
    BodyShadowRadius[row] = eng::ObjectSizeX(ring, 1) / 3.5f;
  }
  if (p.haloClass[row] > 0) RebuildHalo(row, Shelled(kind) ? 5 : 0);
  RowRange moons = MoonRowsOf(row);
  PointBillboard(FarBodyObject(row, 0));
  // Far-body slot 0 is the planet and its moons count from 1. If the moons start at row 3, moon
  // row 4 takes slot 2.
  for (int m = moons.first; m < moons.end; ++m) PointBillboard(FarBodyObject(row, m - moons.first + 1));
  if (!DetailedBody[row]) BodyObjectRadius[row] = eng::ObjectSizeX(body, 1) / 2;
  for (int m = moons.first; m < moons.end; ++m) {
    if (!DetailedMoon[m]) MoonObjectRadius[m] = eng::ObjectSizeX(MoonObjects.Number(m), 1) / 2;
    if (ReliefShaderOn && mc.hasRelief[m] && !MoonNoShaderEffects[m])
      LoadMoonRelief(m, MoonStellarBodyOrdinal[m], m - moons.first + 1);
    if (AtmosphereShaderOn && mc.hasAtmosphere[m] && !MoonNoShaderEffects[m])
      LoadMoonAtmosphere(m, MoonStellarBodyOrdinal[m]);
  }
  if (ReliefShaderOn && p.hasRelief[row] && !NoShaderEffects[row]) LoadPlanetRelief(row, slot);
}

void EnterBelt() {
  if (!AsteroidsOn) return;
  // This range includes its last number, unlike the RowRange loops, which stop before end.
  for (int i = AsteroidBeltObjects.first; i <= AsteroidBeltObjects.last; ++i) {
    const int segment = AsteroidObjectBase + i;
    ShowAndInclude(segment);
    eng::RotateObject(segment, 0, 0, 0);
  }
  BeltRadiusAU = 2.3f;
  BeltRingsArranged = 0;
  // The cone is a hidden helper, made once. BeltMarkerOffset moves it to find the belt marker's
  // position, and Circled takes its object number as the sign that the belt is selected.
  if (!eng::ObjectExists(HelperConeObject)) {
    eng::MakeObjectCone(HelperConeObject, float(StarCatalog.radius[0] * 10912.2718811 * BodyScale));
    eng::HideObject(HelperConeObject);
  }
  // The belt's row has no body of its own to measure, so the first segment's size is stored, and
  // it is not halved as the planets' widths are.
  BodyObjectRadius[solar::kBeltRow] = eng::ObjectSizeActual(AsteroidObjectBase + AsteroidBeltObjects.first, 1);
}

void Message(const char* english, const char* spanish) {
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s", LanguageFlag == 0 ? english : spanish);
}

// The Sun's light, and while shadows are on the shadow casters, with the start-up's progress.
void LightTheSun() {
  // The light itself marks this work as done. UpdateSolarSystem therefore enters the system before
  // its own call to MakeSunLight; the other way round, this function would return here and skip
  // the shadows' progress.
  if (eng::LightExists(SystemLights.Number(0))) return;
  const bool generating = ShadowsOn == 1;
  const int kept = ShadowsOn;
  ShadowsOn = 0;  // the light alone first; the shadows follow with their progress
  solar::MakeSunLight();
  ShadowsOn = kept;
  if (!generating) return;
  const Point sun = StarPoint(0);
  // With shadows on, the default light takes over at the Sun's position with the same colour and
  // range, and the Sun's own light is hidden so that the two do not add up.
  eng::HideLight(SystemLights.Number(0));
  eng::SetPointLight(DefaultLight, float(sun.x), float(sun.y), float(sun.z));
  eng::ColorLightRgb(DefaultLight, 255, 255, 255);
  eng::SetLightRange(DefaultLight, float(SystemScale[0] * 500));
  eng::ShowLight(DefaultLight);
  const bool starting = StartupPhase == 1;
  if (starting) {
    LogBootTag("Shas");
    Message("Generating shadows...", "Generando sombras...");
    ShowLoadingProgress(0);
  }
  for (int k = 0; k <= 4; ++k) {
    LoadBodyShadow(k);
    // The five casters report 20, 40, 60, 80 and 100 percent.
    if (starting) ShowLoadingProgress((k + 1) * 100 / 5);
  }
  eng::GlobalRenderFlagOn();
  if (starting) {
    LogBootTag("Shal");
    Message("Starting simulation...", "Arrancando simulaci\xF3n...");
    ShowLoadingProgress(100);
    StartupPhase = 0;
  }
}

}  // namespace

void solar::DressHalo(int halo) {
  eng::GhostObjectOnMode(halo, 0);
  eng::DisableObjectZWrite(halo);
  eng::FadeObject(halo, 50);
  // The quarter turn is made part of the mesh by the pivot call after it, so later turns of the
  // halo start from this pose.
  eng::XRotateObject(halo, 90);
  eng::FixObjectPivot(halo);
  eng::SetObjectAmbient(halo, 0);
}

// Runs when UpdateSolarSystem finds the first row's body hidden. Showing that body in EnterRow is
// what keeps the next frame from entering again.
void solar::EnterSolarSystem() {
  LoadCometNucleus();
  RowRange rows = Rows();
  for (int r = rows.first; r < rows.end; ++r) {
    EnterRow(r);
    MarkRowShown(r);
  }
  // The comet's radius is worked out from the catalogue, after the row loop, so that it replaces a
  // width measured there.
  BodyObjectRadius[kCometRow] = float(PlanetCatalog.radius[kCometRow] * BodyScale * 100 * 11.2089099884);
  EnterBelt();
  const int moons[13] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  for (int m : moons) eng::ShowObject(MoonObjects.Number(m));
  for (int m : moons) eng::IncludeObject(MoonObjects.Number(m));
  eng::ShowParticles(CometTailEmitter);
  ShowAndInclude(CometEnvelopeObject);
  ShowAndInclude(MoonAtmosphereObject);
  SelectedObject.hostStar = 0;
  LightTheSun();
  // This comes last because it runs whole UpdateSolarSystem frames, three for each body. They need
  // the bodies visible and the light made, or they would enter the system again from inside this
  // call.
  if (!SolarPlanesDone) ComputeSolarOrbitPlanes();
}

void CreateAtmosphereShells() {
  struct Shell {
    int object;
    double x, y;  // percent of BodyMeshFactor x BodyScale
  };
  // f is the scale of one Earth radius in percent. The Earth's shell, at 1.001254284, stands about
  // 0.125 percent above that radius, and the factors match those in ScaleSolarBodies.
  const double f = BodyMeshFactor * 100 * BodyScale;
  const Shell shells[4] = {
      {EarthAtmosphereObject, f * 1.001254284, BodyMeshFactor * 99.66463577 * 1.001254284 * BodyScale},
      {MarsAtmosphereObject, f * 0.534198045731, BodyMeshFactor * 99.41139924 * 0.534198045731 * BodyScale},
      {VenusAtmosphereObject, f * 0.953224608, f * 0.953224608},
      {MoonAtmosphereObject, f * 0.416265542, f * 0.416265542},
  };
  for (const Shell& s : shells) {
    eng::DeleteObject(s.object);
    eng::InstanceObject(s.object, SphereMasterObject);
  }
  for (const Shell& s : shells) ResetBodyMaterial(s.object);
  for (const Shell& s : shells) {
    // z takes the x scale, so a shell is flattened only along y, its polar axis.
    Scale(s.object, s.x, s.y, s.x);
    eng::GhostObjectOnMode(s.object, 0);
    eng::DisableObjectZWrite(s.object);
  }
  eng::TextureObject(MoonAtmosphereObject, MoonAtmosphereObject);
  // The three planets' shell maps (part 6) by the detail settings and the texture quality.
  const int rows[3] = {123, 122, 124};
  // Kept in the same order as rows, since the loops below pair the two by index: Earth 123, Venus
  // 122, Mars 124.
  const int objects[3] = {EarthAtmosphereObject, VenusAtmosphereObject, MarsAtmosphereObject};
  for (int k = 0; k < 3; ++k) {
    const int r = rows[k];
    // Low quality always counts as available, while medium and high need this row's shell map in
    // their own list.
    bool full = TextureQualityLow || (TextureQualityMedium && MediumMapsAvailable.shell[r]) ||
                (TextureQualityHigh && HighMapsAvailable.shell[r]);
    if (DynamicMapDetail || !MaxLodOn || !full)
      LoadBodySurfaceMapLow(objects[k], r, 6);
    else
      LoadBodySurfaceMap(objects[k], r, 6);
  }
  // The shells are new objects at this point, so their atmosphere effects have to be loaded again.
  // Row 8 is the moon that carries the fourth shell.
  if (AtmosphereShaderOn) {
    for (int r : rows) LoadInnerPlanetAtmosphere(r, PlanetStellarBodyOrdinal[r]);
    LoadMoonAtmosphere(8, MoonStellarBodyOrdinal[8]);
  }
  if (!DynamicLodOn && MaxLodOn) {
    for (int k = 0; k < 3; ++k) SetupBodyObject(objects[k], rows[k], 6, AtmosphereShellRadius[rows[k]]);
    SetupBodyObject(MoonAtmosphereObject, 8, 7, MoonShellRadius[8]);
  }
}
