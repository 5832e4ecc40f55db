// LoadSolarSystem: every engine object of the Sun's system built once at start-up, by the
// object and texture quality, at real size and rest orientation, and left hidden until the
// per-frame update shows it.
//
// Contents
//   Object numbers and helpers
//   Body objects (medium and low quality)
//   Ring, haze and glow pictures
//   Surface maps
//   Sizes, comet and belt, radii
//   Atmosphere, relief and detailed meshes
#include <cstdio>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/files.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "stars/state.h"

namespace {

// ---- Object numbers and helpers ----

enum SolarMoon { kMoon, kPhobos, kDeimos, kIo, kEuropa, kGanymede, kCallisto, kMimas, kTitan, kTitania, kOberon,
                 kTriton, kCharon };
// The SolarMoon enumerators double as moon catalogue rows, so kMoon is row 0 and kCharon row 12;
// reordering them would send meshes and maps to the wrong moons.
int MoonObject(int row) { return MoonObjects.Number(row); }
// Here k is a place from 1 to 9, not a catalogue row; the planet rows start at 121 with Mercury.
int Planet(int k) { return SolarPlanetObject[k]; }  // 1 Mercury ... 9 Pluto
enum { kMercury = 1, kVenus, kEarth, kMars, kJupiter, kSaturn, kUranus, kNeptune, kPluto };

// The text goes through "%s", so a percent sign in a message stays plain text, and a message
// longer than LoadingMessage is cut rather than overrunning it.
void Message(const char* english, const char* spanish) {
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s", LanguageFlag == 0 ? english : spanish);
}

void Instance(int object, int master = SphereMasterObject) { eng::InstanceObject(object, master); }
void Hide(std::initializer_list<int> objects) {
  for (int o : objects) eng::HideObject(o);
}
// The shell of a body of kind 16 to 18 (Venus, the Earth, Mars).
int ShellOf(int row) { return AtmosphereShellObjects.Number(row); }
// Test this before calling ShellOf: the other kinds have no shell object of their own in these
// passes.
bool Shelled(int kind) { return kind >= kFirstShelledKind && kind <= kLastShelledKind; }

// Gives Europa a highlight the other moons lack. LoadSolarPictures leaves Europa out of its
// material reset for that reason, and LoadSolarSystem calls this again after the surface maps.
void EuropaMaterial() {
  int europa = MoonObject(kEuropa);
  eng::SetObjectSpecular(europa, eng::Rgb(100, 100, 100));
  eng::SetObjectSpecularPower(europa, 15);
  eng::SetAlphaMappingOnInt(europa, 100);
}

// ---- Body objects (medium and low quality) ----

// Items 2 to 6 of both paths: everything but the Earth, its shell and the Moon.
void InstanceOtherBodies(bool medium) {
  Instance(Planet(kMars));
  Instance(MarsAtmosphereObject);
  ShowLoadingProgress(10);
  Instance(Planet(kMercury));
  ShowLoadingProgress(15);
  Instance(Planet(kVenus));
  Instance(VenusAtmosphereObject);
  ShowLoadingProgress(20);
  Instance(Planet(kJupiter));
  ShowLoadingProgress(25);
  Instance(Planet(kSaturn));
  LoadSaturnRings();
  Hide({Planet(kSaturn), SaturnRingObject});
  ShowLoadingProgress(30);
  Instance(Planet(kUranus));
  LoadUranusRings();
  Hide({Planet(kUranus), UranusRingObject});
  ShowLoadingProgress(35);
  Instance(Planet(kNeptune));
  Instance(Planet(kPluto));
  Hide({Planet(kNeptune), Planet(kPluto)});
  ShowLoadingProgress(40);

  // Each pack in these functions is opened as file 1, so it has to be closed before the next one
  // is opened.
  OpenPack(medium ? "dat0001\\dat0011.orv" : "dat0001\\dat0012.orv", 1);
  PackSkip(medium ? "dat0001\\object1.3ds" : "dat0001\\object3.3ds");
  PackLoadObject(medium ? "dat0001\\DeimosH2.dbo" : "dat0001\\DeimosL2.dbo", MoonObject(kDeimos));
  PackLoadObject(medium ? "dat0001\\PhobosH5.dbo" : "dat0001\\PhobosL5.dbo", MoonObject(kPhobos));
  eng::CloseFile(1);

  Instance(MoonObject(kIo));
  Instance(MoonObject(kEuropa));
  EuropaMaterial();
  Hide({MoonObject(kDeimos), MoonObject(kPhobos), MoonObject(kIo), MoonObject(kEuropa)});
  ShowLoadingProgress(45);

  Instance(MoonObject(kGanymede));
  // Callisto has to exist before Titania, Oberon and Triton are made, because at medium quality it
  // is their master.
  Instance(MoonObject(kCallisto));
  Instance(MoonObject(kTitan));
  Instance(MoonAtmosphereObject);
  // Titania, Oberon and Triton share Callisto's mesh at medium quality.
  int icyMaster = medium ? MoonObject(kCallisto) : SphereMasterObject;
  for (int m : {kTitania, kOberon, kTriton}) Instance(MoonObject(m), icyMaster);
  Instance(MoonObject(kCharon));
  Instance(MoonObject(kMimas));
  Hide({MoonObject(kGanymede), MoonObject(kCallisto), MoonObject(kTitan), MoonAtmosphereObject,
        MoonObject(kTitania), MoonObject(kOberon), MoonObject(kTriton), MoonObject(kCharon), MoonObject(kMimas)});
  ShowLoadingProgress(50);
}

// Fills the object numbers with instances of shared masters. On the low path the Earth and its
// shell get a sphere built on the spot, while the other planets and most moons still come from
// SphereMasterObject.
void BuildBodyObjects() {
  // Any object quality but the medium one takes the low path, as the start-up masters do.
  bool medium = RecordIs(3, "meob");
  if (medium) {
    Instance(Planet(kEarth));
    ResetBodyMaterial(Planet(kEarth));
    Instance(EarthAtmosphereObject);
  } else {
    LogStartupTag("Lslo");
    LowObjectQuality = 1;
    CoronaLayerCount = 3;
    OpenPack("dat0001\\dat13010.orv", 1);
    // The model is loaded only to be measured: its size sets the sphere that replaces it under the
    // same scratch number.
    PackLoadObject("dat0001\\EARTH.dbo", AnalysisSphereObject);
    eng::CloseFile(1);
    float s = eng::ObjectSize(AnalysisSphereObject);
    // Written as a negated test so that a NaN size is caught along with zero and negative ones.
    if (!(s > 0)) {
      ReportDataFault("The Earth's model of dat13010.orv is missing or empty: a sphere of radius 50 stands for it.",
                      "Falta el modelo de la Tierra de dat13010.orv o est\xE1 vac\xEDo: lo sustituye una esfera de "
                      "radio 50.");
      s = 50;
    }
    eng::DeleteObject(AnalysisSphereObject);
    // ObjectSize is taken as a radius and the sphere call wants a diameter, so the fallback of 50
    // gives a sphere 100 across.
    eng::MakeObjectSphere(AnalysisSphereObject, 2 * s, 64, 64);
    // Fixing the pivot makes the quarter turn part of the mesh, so later rotations of the Earth
    // start from this position. Both steps must come before the instances are made.
    eng::YRotateObject(AnalysisSphereObject, -90);
    eng::FixObjectPivot(AnalysisSphereObject);
    Instance(Planet(kEarth), AnalysisSphereObject);
    ResetBodyMaterial(Planet(kEarth));
    Instance(EarthAtmosphereObject, AnalysisSphereObject);
    eng::DeleteObject(AnalysisSphereObject);
  }
  Instance(MoonObject(kMoon));
  ShowLoadingProgress(5);
  InstanceOtherBodies(medium);
}

// ---- Ring, haze and glow pictures ----

void LoadSolarPictures() {
  Message("Loading solar system textures...", "Cargando texturas del sistema solar...");
  LogStartupTag("Lsob");
  // Texture quality is a separate setting from the object quality read in BuildBodyObjects, so
  // medium maps can go with low meshes and the other way round.
  bool medium = RecordIs(2, "metx");
  LogStartupTag(medium ? "Lsht" : "Lslt");
  ShowLoadingProgress(55);
  ShowLoadingProgress(60);
  OpenPack(medium ? "dat0001\\dat0013.orv" : "dat0001\\dat0014.orv", 1);
  PackSkip(medium ? "dat0001\\object5.3ds" : "dat0001\\object7.3ds");
  // Each picture takes the number of the object that wears it, which is what lets the last loop of
  // this function texture object o with image o.
  PackLoadImage(medium ? "dat0001\\saturnringcolormix_1024.dds" : "dat0001\\saturnringcolormix-l.jpg",
                SaturnRingObject, TextureFlag);
  ShowLoadingProgress(65);
  PackLoadImage(medium ? "dat0001\\uranusringcolormix_1024.dds" : "dat0001\\uranusringcolormix-l.jpg",
                UranusRingObject, TextureFlag);
  ShowLoadingProgress(70);
  ShowLoadingProgress(75);
  PackLoadImage(medium ? "dat0001\\moon_atmos_8_1k.dds" : "dat0001\\moon_atmos_8_512.jpg", MoonAtmosphereObject,
                TextureFlag);
  ShowLoadingProgress(80);
  ShowLoadingProgress(85);
  PackLoadImage("dat0001\\sky1.bmp", StarGlowImage, TextureFlag);
  eng::CloseFile(1);
  LogStartupTag("Lstx");

  // Two bodies are missing from this list on purpose of their state: the Earth was reset when it
  // was built, and Europa keeps the highlight from EuropaMaterial.
  for (int o : {EarthAtmosphereObject, MoonObject(kMoon), Planet(kMars), MarsAtmosphereObject, Planet(kMercury),
                Planet(kVenus), VenusAtmosphereObject, Planet(kJupiter), Planet(kSaturn), Planet(kUranus),
                Planet(kNeptune), Planet(kPluto), MoonObject(kDeimos), MoonObject(kPhobos), MoonObject(kIo),
                MoonObject(kGanymede), MoonObject(kCallisto), MoonObject(kTitan), MoonAtmosphereObject,
                MoonObject(kTitania), MoonObject(kOberon), MoonObject(kTriton), MoonObject(kCharon),
                MoonObject(kMimas)})
    ResetBodyMaterial(o);
  for (int o : {SaturnRingObject, UranusRingObject, MoonAtmosphereObject}) eng::TextureObject(o, o);
}

// ---- Surface maps ----

struct SolarRows {
  // Rows run from first up to, but not including, first + count; a count of 0 makes the loops
  // below do nothing.
  int first = 0, count = 0;
};
// Turns the half-open range into a start and a count: first 121 and end 132 give a count of 11.
SolarRows SunRows() {
  RowRange r = StarRows(0);
  return {r.first, r.end - r.first};
}
void RowProgress(const SolarRows& rows, int r) {
  // The last row has to reach 100, hence count - 1: with 11 rows from 121, row 126 gives 5 * 100 /
  // 10 = 50 and row 131 gives 100. A single row would divide by zero, so it reports 100 directly.
  ShowLoadingProgress(rows.count > 1 ? (r - rows.first) * 100 / (rows.count - 1) : 100);
}

// The full map where the texture quality has one for the object, else the low map.
bool FullMap(bool medium, bool high) {
  // With "lotx" the availability flags are not consulted and the ordinary loader is used for each
  // object; the flags matter only at the medium and higher settings.
  if (RecordIs(2, "lotx")) return true;
  if (RecordIs(2, "metx")) return medium;
  return high;
}
// The part code tells the loaders how to read row: 1 is a planet row's body, 6 its shell, and 5 a
// moon row.
void SurfaceMap(int object, int row, int part, bool full) {
  if (full)
    LoadBodySurfaceMap(object, row, part);
  else
    LoadBodySurfaceMapLow(object, row, part);
}

void LoadSurfaceMaps(const SolarRows& rows) {
  ItemCursor = 0;
  // While detail changes at run time, or full detail is off, start-up takes each map from the low
  // loader. SetUpDetailedMeshes returns early on the same condition, so the two should change
  // together.
  bool lowOnly = DynamicLodOn || !MaxLodOn;
  if (!lowOnly) {
    LogStartupTag("Loam");
    Message("Loading textures...", "Cargando texturas...");
  }
  for (int r = rows.first; r < rows.first + rows.count; ++r) {
    int kind = PlanetCatalog.kind[r];
    // Skips the row's moons and its progress step as well as its map. On the low-only path these
    // rows are not skipped and go through the low loader.
    if (!lowOnly && (kind == kBeltKind || kind == 20)) continue;
    RowProgress(rows, r);
    if (Shelled(kind))
      SurfaceMap(ShellOf(r), r, 6, !lowOnly && FullMap(MediumMapsAvailable.shell[r], HighMapsAvailable.shell[r]));
    SurfaceMap(BodyObjects.Number(r), r, 1,
               !lowOnly && FullMap(MediumMapsAvailable.body[r], HighMapsAvailable.body[r]));
    // The moon range is half-open too, so a planet without moons simply gives an empty loop.
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m)
      SurfaceMap(MoonObject(m), m, 5, !lowOnly && FullMap(MediumMapsAvailable.moon[m], HighMapsAvailable.moon[m]));
  }
}

// ---- Sizes, comet and belt, radii ----

void SetSizes() {
  Message("Loading solar system...", "Cargando sistema solar...");
  ShowLoadingProgress(90);
  // Sizes are worked out at the Sun's system scale, not the start-up scale. LoadComet also reads
  // BodyScale, so it must run after this and before LoadSolarSystem puts the start values back.
  SceneScale = SystemScaleOfRadius(StarCatalog.radius[0]);
  BodyScale = BodyScaleAt(SceneScale);
  float earth = eng::ObjectSize(Planet(kEarth));
  if (!(earth > 0)) {
    ReportDataFault("The Earth's object is missing or empty: the bodies are sized as spheres of radius 50.",
                    "Falta el objeto de la Tierra o est\xE1 vac\xEDo: los cuerpos se dimensionan como esferas de "
                    "radio 50.");
    earth = 50;
  }
  // Brings the Earth's mesh to a common size of 100: a measured size of 50 gives a factor of 2.
  // The check above keeps this from dividing by zero.
  BodyMeshFactor = 100.0 / earth;
  ScaleSolarBodies();
  ShowLoadingProgress(95);
  LogStartupTag("Lsso");
}

// Reads the radii off the finished objects, halving their width, so it needs the sizes from
// SetSizes and the comet and belt already loaded.
void MeasureRadii(const SolarRows& rows) {
  ItemCursor = 0;
  for (int r = rows.first; r < rows.first + rows.count; ++r) {
    if (Shelled(PlanetCatalog.kind[r])) AtmosphereShellRadius[r] = eng::ObjectSizeX(ShellOf(r), 1) / 2;
    BodyObjectRadius[r] = eng::ObjectSizeX(BodyObjects.Number(r), 1) / 2;
    // Replaces the value just stored for the comet's row with one taken from the nucleus object: a
    // width of 0.001 gives 0.001 * 3000000 / 2 = 1500.
    if (r == 130) BodyObjectRadius[130] = eng::ObjectSizeX(CometNucleusObject, 1) * 3000000 / 2;
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) MoonObjectRadius[m] = eng::ObjectSizeX(MoonObject(m), 1) / 2;
  }
  // Object base + 25 is group 1, segment 1 (24 * 1 + 1). It exists only when the belt was loaded,
  // and its size is stored whole, not halved.
  if (AsteroidsOn) BodyObjectRadius[131] = eng::ObjectSizeActual(AsteroidObjectBase + 25, 1);
}

// ---- Atmosphere, relief and detailed meshes ----

void LoadSolarEffects(const SolarRows& rows) {
  const PlanetColumns& p = PlanetCatalog;
  const MoonColumns& mc = MoonCatalog;
  if (AtmosphereShaderOn) {
    LogStartupTag("Lsha");
    Message("Loading effects...", "Cargando efectos...");
    for (int r = rows.first; r < rows.first + rows.count; ++r) {
      RowProgress(rows, r);
      if (p.hasAtmosphere[r] && !NoShaderEffects[r]) {
        // Rows 121 to 124, Mercury to Mars, use the inner-planet loader; Jupiter's row 125 and
        // those after it use the general one.
        if (r < 125)
          LoadInnerPlanetAtmosphere(r, PlanetStellarBodyOrdinal[r]);
        else
          LoadPlanetAtmosphere(r, PlanetStellarBodyOrdinal[r]);
      }
      RowRange moons = MoonRowsOf(r);
      for (int m = moons.first; m < moons.end; ++m)
        if (mc.hasAtmosphere[m] && !MoonNoShaderEffects[m]) LoadMoonAtmosphere(m, MoonStellarBodyOrdinal[m]);
    }
  }
  if (ReliefShaderOn) {
    LogStartupTag("Lsha");
    Message("Loading effects...", "Cargando efectos...");
    for (int r = rows.first; r < rows.first + rows.count; ++r) {
      RowProgress(rows, r);
      if (p.hasRelief[r] && !NoShaderEffects[r]) LoadPlanetRelief(r, PlanetStellarBodyOrdinal[r]);
      RowRange moons = MoonRowsOf(r);
      // The last argument counts moons within their own planet from 1, so the first moon of each
      // planet passes 1 whatever its catalogue row.
      for (int m = moons.first; m < moons.end; ++m)
        if (mc.hasRelief[m] && !MoonNoShaderEffects[m]) LoadMoonRelief(m, MoonStellarBodyOrdinal[m], m - moons.first + 1);
    }
  }
}

void SetUpDetailedMeshes(const SolarRows& rows) {
  // The same condition that made LoadSurfaceMaps take low maps leaves the simple meshes in place
  // here.
  if (DynamicLodOn || !MaxLodOn) return;
  LogStartupTag("Loao");
  Message("Loading objects...", "Cargando objetos...");
  for (int r = rows.first; r < rows.first + rows.count; ++r) {
    RowProgress(rows, r);
    int kind = PlanetCatalog.kind[r];
    // The comet's row is passed over because LoadComet sets its ForceRadiusScale. This is an if
    // rather than a continue so that the moons of a skipped planet are still handled.
    if (kind != kBeltKind && !DetailedBody[r] && !ForceRadiusScale[r]) {
      if (Shelled(kind)) {
        SetupBodyObject(ShellOf(r), r, 6, AtmosphereShellRadius[r]);
        eng::HideObject(ShellOf(r));
      }
      SetupBodyObject(BodyObjects.Number(r), r, 1, BodyObjectRadius[r]);
      eng::HideObject(BodyObjects.Number(r));
    }
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      if (DetailedMoon[m] || MoonCatalog.irregularShape[m]) continue;
      // Titan's haze is a separate object outside the shell table, so it is set up by hand under
      // part code 7, before Titan itself.
      if (m == kTitan) {
        SetupBodyObject(MoonAtmosphereObject, kTitan, 7, MoonShellRadius[kTitan]);
        eng::HideObject(MoonAtmosphereObject);
      }
      SetupBodyObject(MoonObject(m), m, 5, MoonObjectRadius[m]);
      eng::HideObject(MoonObject(m));
    }
  }
}

}  // namespace

// The order matters: objects are built before their pictures and maps, sizes are set before the
// comet reads BodyScale, and radii are measured before SetUpDetailedMeshes uses them.
void LoadSolarSystem() {
  Message("Loading solar system...", "Cargando sistema solar...");
  ShowLoadingProgress(0);
  LogStartupTag("Lsos");
  BuildBodyObjects();
  LoadSolarPictures();

  SolarRows rows = SunRows();
  LoadSurfaceMaps(rows);
  eng::ScaleObjectTexture(MoonObject(kMimas), 0.5f, 0.0f);
  LogStartupTag("Lstx");
  LogStartupTag("Lsnl");
  EuropaMaterial();
  LogStartupTag("L2nl");

  SetSizes();
  LoadComet();
  LogStartupTag("Lhal");
  if (AsteroidsOn) {
    LogStartupTag("Last");
    LoadAsteroids();
  }
  LogStartupTag("Lsos");

  // Hiding and excluding are separate engine states, so whatever shows a body later has to undo
  // both.
  for (int r = rows.first; r < rows.first + rows.count; ++r) {
    eng::HideObject(BodyObjects.Number(r));
    eng::ExcludeObject(BodyObjects.Number(r));
  }
  for (int o : {MoonAtmosphereObject, VenusAtmosphereObject, MarsAtmosphereObject, EarthAtmosphereObject}) {
    eng::HideObject(o);
    eng::ExcludeObject(o);
  }
  LogStartupTag("L2os");

  // The scales used for sizing are dropped only now that the bodies, comet and belt are built; the
  // objects keep the sizes already given to them.
  SceneScale = 1;
  BodyScale = kStartBodyScale;
  ComputeSolarOrientation();
  LogStartupTag("Lsof");
  // A map w texels wide wraps a disc w / pi texels across, so 512 gives 162.97, cut to 162. At
  // other qualities the threshold keeps its earlier value.
  if (RecordIs(2, "lotx")) MapDetailThreshold = 162;       // 512 / pi
  else if (RecordIs(2, "metx")) MapDetailThreshold = 325;  // 1024 / pi

  MeasureRadii(rows);
  LoadSolarEffects(rows);
  SetUpDetailedMeshes(rows);
}
