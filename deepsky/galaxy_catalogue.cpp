// The six near galaxies from dat0001\dat00688.orv and their 3D presence: a main model, volume
// layers and translucent outline layers for each, their textures, halo shaders, orientation,
// colours, magnitudes and names in the current language; the Milky Way's side view round the
// viewer; and the galaxy switch's steps.
//
// Contents
//   Reading the catalogue pack
//   Media
//   Objects of one row
//   The side view
//   LoadGalaxies
//   Names, colours, the switch
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/clusters.h"
#include "deepsky/deepsky.h"
#include "deepsky/galaxies.h"
#include "deepsky/nebulae.h"
#include "deepsky/pack_columns.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/mesh.h"
#include "platform/engine/vecmat.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr const char* kCataloguePack = "dat0001\\dat00688.orv";
// Half of the 63240 astronomical units in a light year: a catalogue size in light years times this
// is the galaxy's radius.
constexpr double kHalfDiameterAu = 31620;

struct BuiltInText {
  const char* english;
  const char* spanish;
};
// Row order here is the catalogue's and holds for the tables below too. Accented letters are
// single bytes, and a literal is broken after an escape where the next letter would be read as
// another hex digit, as in \xF1 followed by a.
constexpr BuiltInText kNames[kGalaxyCount] = {
    {"Andromeda (M31)", "Andr\xF3meda (M31)"},
    {"Silver Coin (NGC253)", "Moneda de Plata (NGC253)"},
    {"Small Magellanic Cloud (NGC292)", "Peque\xF1" "a Nube de Magallanes (NGC292)"},
    {"Triangulum (M33)", "Triangulum (M33)"},
    {"Large Magellanic Cloud (ESO 56-115)", "Gran Nube de Magallanes (ESO 56-115)"},
    {"Milky Way", "V\xED" "a L\xE1" "ctea"},
};
// Code 2 marks the two irregular clouds, rows 2 and 4. It decides their scaling, fade, textures,
// outline shape and outline effect.
constexpr int kTypeCodes[kGalaxyCount] = {1, 1, 2, 1, 2, 1};
constexpr float kApparentMagnitudes[kGalaxyCount] = {4.36f, 8.04f, 2.7f, 6.27f, 0.91f, 5.0f};
constexpr float kOrientations[kGalaxyCount][3] = {{60, 380, -10}, {105, 55, 30}, {21, 186, 199},
                                                  {45, 40, -15},  {10, 10, 5},   {-90, 0, -100}};
constexpr int kColours[kGalaxyCount][3] = {{149, 164, 204}, {177, 162, 172}, {128, 140, 137},
                                           {156, 150, 175}, {138, 133, 168}, {148, 166, 205}};
constexpr float kBrightLimitScales[kGalaxyCount] = {800000, 350000, 200000, 400000, 400000, 600000};

// ---- Reading the catalogue pack ----

// Members 2 to 9; the number of rows every member filled.
int ReadCatalogue() {
  auto& c = GalaxyCatalog;
  // The pack holds each axis as a column of its own while the catalogue keeps three values per
  // row. The present values are copied in first, so elements a short column does not fill go back
  // unchanged.
  double x[kGalaxyCount], y[kGalaxyCount], z[kGalaxyCount];
  for (int g = 0; g < kGalaxyCount; ++g) {
    x[g] = c.direction[g][0];
    y[g] = c.direction[g][1];
    z[g] = c.direction[g][2];
  }
  // The stride is the distance between elements in memory, elementBytes the width of one in the
  // pack; they may differ for the text columns.
  struct Column {
    void* data;
    size_t stride, elementBytes;
  };
  // Listed in the order the members stand in the pack, which is read forwards; moving a line would
  // fill the wrong field.
  const Column columns[] = {
      {x, sizeof x[0], 8},
      {y, sizeof y[0], 8},
      {z, sizeof z[0], 8},
      {c.distance, sizeof c.distance[0], 4},
      {c.size, sizeof c.size[0], 4},
      {c.name, sizeof c.name[0], 50},
      {c.constellation, sizeof c.constellation[0], 12},
      {c.type, sizeof c.type[0], 10},
  };
  int rows = kGalaxyCount;
  for (const Column& column : columns) {
    const int got = ReadPackColumn(column.data, column.stride, column.elementBytes, kGalaxyCount);
    // The shortest column decides: counts of 6, 6 and 4 give 4 usable rows, and a negative count,
    // a failed read, gives 0.
    if (got < rows) rows = got < 0 ? 0 : got;
  }
  for (int g = 0; g < kGalaxyCount; ++g) {
    c.direction[g][0] = x[g];
    c.direction[g][1] = y[g];
    c.direction[g][2] = z[g];
    EndPackText(c.name[g], sizeof c.name[g]);
    EndPackText(c.constellation[g], sizeof c.constellation[g]);
    EndPackText(c.type[g], sizeof c.type[g]);
  }
  return rows;
}

// Gathers bad rows by kind while LoadGalaxies runs, so that each kind gives one message naming its
// rows, such as "Galaxies 1, 4", instead of one message per row.
struct Faults {
  std::string unfilled, place, model;
  static void Add(std::string& rows, int g) { rows += (rows.empty() ? "" : ", ") + std::to_string(g); }
  static void Report(const std::string& rows, const char* english, const char* spanish) {
    if (rows.empty()) return;
    ReportDataFault(std::string("Galaxies ") + rows + ": " + english, std::string("Galaxias ") + rows + ": " + spanish);
  }
  void ReportAll() const {
    Report(unfilled, "the galaxy catalogue dat0001\\dat00688.orv does not hold them; they are not shown.",
           "el cat\xE1logo de galaxias dat0001\\dat00688.orv no las contiene; no se muestran.");
    Report(place,
           "the catalogue's direction, distance or size is not sound (distance and size must be above zero); they are "
           "not shown.",
           "la direcci\xF3n, la distancia o el tama\xF1o del cat\xE1logo no es v\xE1lido (distancia y tama\xF1o deben ser "
           "mayores que cero); no se muestran.");
    Report(model, "a model is missing or has no extent; they are not shown.",
           "falta un modelo o no tiene tama\xF1o; no se muestran.");
  }
};

// ---- Media ----

bool TextureQualityLoads() { return RecordIs(2, "lotx") || RecordIs(2, "metx"); }

void Reload(int image) {
  // Only frees the image number; the caller loads the new picture into it.
  if (eng::ImageExists(image)) eng::DeleteImage(image);
}

void LoadPictures() {
  // At other quality settings no picture is loaded here.
  if (!TextureQualityLoads()) return;
  OpenPack("dat0001\\dat64000.orv", 1);
  PackSkip("dat0001\\image3.jpg");
  Reload(kGalaxyImage[kMilkyWay]);
  PackLoadImage("dat0001\\236085main_MilkyWay-full-256.dds", kGalaxyImage[kMilkyWay], TextureFlag);
  eng::CloseFile(1);
  // The annotated picture (16 MB at 2048) waits until the Milky Way first wears it.
  if (eng::ImageExists(kMilkyWayAnnotatedImage)) eng::DeleteImage(kMilkyWayAnnotatedImage);
  OpenPack("dat0001\\dat00689.orv", 1);
  PackSkip("dat0001\\media5.png");
  struct Member {
    const char* name;
    int image;
    bool textureFlag;
  };
  // In pack order. The last column chooses between the user's TextureFlag and a fixed 1 for the
  // load.
  const Member members[9] = {
      {"dat0001\\LMC_v13_256_2.dds", kGalaxyImage[4], true},
      {"dat0001\\SMC_v13_256_1.dds", kGalaxyImage[2], true},
      {"dat0001\\WHITE-mod100-low_halo.dds", kWhiteHaloImage, false},
      {"dat0001\\YELLOW-mod100-low_halo.dds", kYellowHaloImage, false},
      {"dat0001\\BLUE-mod100-low.dds", kBlueOutlineImage, false},
      {"dat0001\\YELLOW2-mod100-low_halo.dds", kYellow2HaloImage, false},
      {"dat0001\\f_M31_compo5_256_H-s-35b.dds", kGalaxyImage[0], false},
      {"dat0001\\f_ngc253_M51_heic0506a_mod2_256_C.dds", kGalaxyImage[1], false},
      {"dat0001\\f_m33_Pinwheel_heic0602a_256_C.dds", kGalaxyImage[3], false},
  };
  for (const Member& m : members) {
    Reload(m.image);
    PackLoadImage(m.name, m.image, m.textureFlag ? TextureFlag : 1);
  }
  eng::CloseFile(1);
}

void LoadMaster(const char* name, int object, bool hide) {
  // The number is freed first, so a second load replaces the model. If the pack lacks the model no
  // object exists afterwards, which MakeRow tests for.
  if (eng::ObjectExists(object)) eng::DeleteObject(object);
  PackLoadObject(name, object);
  if (hide && eng::ObjectExists(object)) eng::HideObject(object);
}

void LoadModels() {
  // Masters count down from the highest number: main model, outline, then the volume layers.
  // GalaxyMaster and the sums in MakeRow rely on this order.
  const int spiral = GalaxySpiralMasterObjects.Highest();  // 499999
  OpenPack("dat0001\\dat00694.orv", 1);
  PackSkip("dat0001\\media15.png");
  LoadMaster("dat0001\\GALAXY-mw5-LOW.dbo", spiral, true);
  LoadMaster("dat0001\\contorno GALAXY-mw2-LOW.dbo", spiral - 1, true);
  ShowLoadingProgress(20);
  // Left visible for now; it is hidden further down, after it has been textured.
  LoadMaster("dat0001\\VOLUMEN GALAXY-mw1.dbo", spiral - 2, false);
  eng::CloseFile(1);
  // The image may already be there from elsewhere, so the pack is opened only when it is missing.
  // The members before the wanted one have to be skipped in order.
  if (!eng::ImageExists(MilkyWayVolumeImage)) {
    OpenPack("dat0001\\dat13005.orv", 1);
    PackSkip("dat0001\\bitmap4.bmp");
    PackSkip("dat0001\\SUNG1.jpg");
    PackSkip("dat0001\\SUNO1.jpg");
    PackLoadImage("dat0001\\SUNA1.jpg", MilkyWayVolumeImage, 1);
    eng::CloseFile(1);
  }
  eng::TextureObject(spiral - 2, MilkyWayVolumeImage);
  // Deleted before the record is tested, so a centre model from an earlier load does not outlive a
  // change of the setting.
  if (eng::ObjectExists(spiral - 3)) eng::DeleteObject(spiral - 3);
  if (RecordIs(3, "meob")) {
    OpenPack("dat0001\\dat00695.orv", 1);
    PackSkip("dat0001\\media17.png");
    LoadMaster("dat0001\\centro VOLUMEN GALAXY-mw1.dbo", spiral - 3, true);
    eng::CloseFile(1);
    eng::TextureObject(spiral - 3, MilkyWayVolumeImage);
  }
  if (eng::ObjectExists(spiral - 2)) eng::HideObject(spiral - 2);
  ShowLoadingProgress(30);

  const bool meob = RecordIs(3, "meob");
  // With "meob" there are volume layers 3 and 4 and ten outlines, k = 10, 20 to 100; without it
  // only layer 3 and five outlines, k = 10, 30, 50, 70, 90. These must be set before a row is
  // made, since the ForEach helpers loop by them.
  GalaxyPartCount = meob ? 4 : 3;
  GalaxyLayerStep = meob ? 10 : 20;
  GalaxyOutlineLimit = 101;
  ShowLoadingProgress(40);

  // The two irregular galaxies have a set of masters each: lmc serves row 4 and smc row 2, as
  // GalaxyMaster chooses them.
  const int lmc = GalaxyCloudMasterObjects.Highest(), smc = GalaxyMasterObjects.Highest();
  OpenPack("dat0001\\dat00696.orv", 1);
  PackSkip("dat0001\\media19.png");
  LoadMaster("dat0001\\clusterlmc1.dbo", lmc, true);
  LoadMaster("dat0001\\lmc low.dbo", lmc - 1, true);
  ShowLoadingProgress(50);
  LoadMaster("dat0001\\volumen lmc high a.dbo", lmc - 2, true);
  LoadMaster("dat0001\\clustersmc1.dbo", smc, true);
  ShowLoadingProgress(60);
  LoadMaster("dat0001\\smc low.dbo", smc - 1, true);
  LoadMaster("dat0001\\volumen smc high a.dbo", smc - 2, true);
  eng::CloseFile(1);
  ShowLoadingProgress(70);
  // The clouds' volume layers borrow the star clusters' colour image 1. It is loaded here only if
  // it is not in memory yet.
  if (!eng::ImageExists(ClusterColourImage(1))) {
    OpenPack("dat0001\\dat0074.orv", 1);
    PackSkip("dat0001\\image3.jpg");
    PackSkip("dat0001\\AMARILLA1-LOW.jpg");
    PackLoadImage("dat0001\\AZUL1-LOW.jpg", ClusterColourImage(1), 1);
    eng::CloseFile(1);
  }
  eng::TextureObject(lmc - 2, ClusterColourImage(1));
  eng::TextureObject(smc - 2, ClusterColourImage(1));
  ShowLoadingProgress(80);
  LogStartupTag("Lgob");
}

// ---- Objects of one row ----

void Rotate(int object, int g) {
  const float* o = GalaxyDraw.orientation[g];
  eng::RotateObject(object, o[0], o[1], o[2]);
}

uint32_t Grey(int v) { return eng::Rgb(v, v, v); }

// Outline layer k of row g from master `master` (a spiral row's also serves the Milky Way's
// extra layers).
void MakeOutlineLayer(int g, int k, int master) {
  const double s = GalaxyWork.sizeScale[g];
  const int o = GalaxyLayerObject(g, k);
  eng::InstanceObject(o, master);
  eng::SetObjectAmbient(o, 0);
  eng::GhostObjectOn(o);
  eng::DisableObjectZWrite(o);
  eng::SetAlphaMappingOnInt(o, 100);
  eng::HideObject(o);
  if (IrregularGalaxy(g)) {
    // The cloud's outlines widen and flatten as k grows: k = 10 gives 10 by 10 by 65 and k = 50
    // gives 50 by 50 by 25, times the size scale. The fade drops from 1 to 0.2 between the same
    // two.
    eng::ScaleObject(o, float(k * s), float(k * s), float((75 - k) * s));
    eng::FadeObject(o, 10.0f / float(k));
    eng::TextureObject(o, kBlueOutlineImage);
  } else {
    eng::TextureObject(o, g == 0 ? kYellowHaloImage : g == 3 ? kYellow2HaloImage : kWhiteHaloImage);
    eng::FadeObject(o, float(k) * 0.15f);
    // A spiral's outlines shrink as k grows: k = 10 gives 138 by 138 by 183 and k = 90 gives 58 by
    // 58 by 103, times the size scale. PlaceGalaxiesInScene repeats these formulas, so change both
    // together.
    eng::ScaleObject(o, float((148 - k) * s), float((148 - k) * s), float((193 - k) * s));
    // Cut to a whole number this is 0 for k below 44 and 1 from there to 100, so the layers give
    // off next to no light of their own.
    eng::SetObjectEmissive(o, Grey(int(std::pow(1.01, k * 0.25 - 11))));
    // Spreads the layers round a full turn so that their pictures do not lie on one another: k =
    // 10 is rolled by 35 degrees, k = 50 by 178.
    eng::RollObjectLeft(o, float(int(k * 360 / 101) % 360));
  }
  Rotate(o, g);
  eng::SetObjectCull(o, 1);
}

// Steps 9.3 to 9.8 for a sound row; false when its model has no extent.
bool MakeRow(int g) {
  auto& c = GalaxyCatalog;
  auto& w = GalaxyWork;
  const int main = GalaxyMainObject(g), master = GalaxyMaster(g);
  // Without the master nothing is made, and the caller lists the row as a model fault.
  if (!eng::ObjectExists(master)) return false;
  eng::InstanceObject(main, master);
  eng::PositionObject(main, float(c.x[g]), float(c.y[g]), float(c.z[g]));
  eng::GhostObjectOn(main);
  eng::DisableObjectZWrite(main);
  eng::SetObjectAmbient(main, 0);
  eng::HideObject(main);
  // Measured before any scaling, because the size scale is worked out from the bare model. The
  // negated test also refuses a value that is not a number, and a zero would otherwise be a
  // divisor.
  const float extent = eng::ObjectSize(main);
  if (!(extent > 0)) {
    eng::DeleteObject(main);
    return false;
  }
  // Model units to scene size: 100000 light years on a model 1000 across gives a scale of 3162000.
  w.sizeScale[g] = double(c.size[g]) * kHalfDiameterAu / extent;
  GalaxyModelExtent[g] = extent;
  const double s = w.sizeScale[g];
  if (IrregularGalaxy(g)) {
    w.fadeBase[g] = 12500;
    eng::ScaleObject(main, float(166 * s), float(166 * s), float(100 * s));
    eng::SetObjectEmissive(main, eng::Rgb(100, 100, 255));
    eng::TextureObject(main, kGalaxyImage[g]);
    eng::SetObjectCull(main, 0);
    // Row 2 gets its turn here and is left out of Rotate below, while row 4 takes both turns, with
    // the pivot fixed between them.
    if (g == 2) eng::YRotateObject(main, -45);
    if (g == 4) eng::XRotateObject(main, 25);
    eng::FixObjectPivot(main);
  } else {
    w.fadeBase[g] = 50000;
    eng::ScaleObject(main, float(133 * s), float(133 * s), float(100 * s));
    eng::FadeObject(main, w.fadeBase[g] * 100000);
    eng::SetObjectEmissive(main, eng::Rgb(255, 255, 255));
    // Spirals start with the Milky Way's picture; LoadGalaxies puts their own on rows 0, 1 and 3
    // afterwards.
    eng::TextureObject(main, kGalaxyImage[kMilkyWay]);
  }
  eng::SetAlphaMappingOnInt(main, 100);
  if (g != 2) Rotate(main, g);

  ForEachVolumeLayer(g, [&](int o, int k) {
    // Layer 3 uses the master two below the main one and layer 4 the master three below. A layer
    // whose master was not loaded is passed over.
    const int volumeMaster = master + 1 - k;
    if (!eng::ObjectExists(volumeMaster)) return;
    eng::InstanceObject(o, volumeMaster);
    eng::SetObjectAmbient(o, 0);
    eng::ScaleObject(o, float(133 * s), float(133 * s), float(133 * s));
    eng::GhostObjectOn(o);
    eng::DisableObjectZWrite(o);
    Rotate(o, g);
    eng::SetObjectEmissive(o, Grey(100));
  });
  ForEachOutlineLayer(g, [&](int, int k) { MakeOutlineLayer(g, k, master - 1); });
  if (g == kMilkyWay && !LowObjectQuality && RecordIs(3, "meob"))
    ForEachInnerLayer([&](int o, int k) {
      // With a step of 10 the layers 10, 40, 70 and 100 already exist, so only 25, 55 and 85 are
      // added. They start excluded from drawing.
      if (eng::ObjectExists(o)) return;
      MakeOutlineLayer(g, k, master - 1);
      eng::ExcludeObject(o);
    });
  return true;
}

void DeleteRowObjects(int g) {
  auto drop = [](int o) {
    if (eng::ObjectExists(o)) eng::DeleteObject(o);
  };
  drop(GalaxyMainObject(g));
  // Goes over every number a row can have under any setting, not the present GalaxyPartCount and
  // step. In steps of 5 it meets the regular outlines and also 25, 55 and 85, so layers made under
  // another setting are removed too.
  for (int k = 3; k <= 4; ++k) drop(GalaxyLayerObject(g, k));
  for (int k = 10; k <= 100; k += 5) drop(GalaxyLayerObject(g, k));
}

// ---- The side view ----

void SideViewSphere(float diameter) {
  // Callers delete an earlier sphere before coming here.
  const int o = MilkyWaySideViewObject;
  SideViewLeftOut = 0;  // a new object is drawn
  // Finer than the default sphere, so that the cells of dark sky can be left out (below).
  eng::MakeObjectSphere(o, diameter, 36, 72);
  // The viewer stands inside the sphere, so its inner faces have to be drawn.
  eng::SetObjectCull(o, 0);
  eng::GhostObjectOnMode(o, 0);
  eng::DisableObjectZWrite(o);
  eng::FadeObjectInt(o, 5);
  eng::SetAlphaMappingOnInt(o, 100);
  eng::SetObjectAmbient(o, 0);
  // It stands round the viewer, so a still view need not shade it again each frame.
  eng::KeepObjectInBackground(o, 1);
  // Our effects multiply by the object's fade: at 0 the side view's effect would draw nothing,
  // so it keeps the 5 the fade form gives it near the Sun.
  if (!NebulaShadersOn()) eng::FadeObjectInt(o, 0);
}

void MakeSideViewRegisters() {
  // Made only where missing, because both LoadGalaxies and SetUpSideViewEffect call this in one
  // load.
  for (int v = 0; v < SideViewVectors.Count(); ++v)
    if (!eng::VectorExists(SideViewVectors.Number(v))) eng::MakeVector4(SideViewVectors.Number(v));
  for (int m = 0; m < SideViewMatrices.Count(); ++m)
    if (!eng::MatrixExists(SideViewMatrices.Number(m))) eng::MakeMatrix4(SideViewMatrices.Number(m));
}

// Effect 71 loaded and given its constants (with `apply`, put on the sphere as well).
void SetUpSideViewEffect(bool apply) {
  OpenPack("dat0001\\dat00930.orv", 1);
  PackSkip("dat0001\\object1.3ds");
  std::vector<uint8_t> bytes;
  TakePackMember(1, bytes);
  eng::CloseFile(1);
  const int e = MilkyWaySideViewEffect;
  if (eng::EffectExists(e)) eng::DeleteEffect(e);
  // With an empty or unusable effect the old one is already gone and the function stops, leaving
  // the sphere without constants or matrices.
  if (bytes.empty() || !eng::LoadEffectFromMemory(bytes.data(), bytes.size(), e)) return;
  if (apply) eng::SetObjectEffect(MilkyWaySideViewObject, e);
  eng::SetEffectConstantBoolean(e, "dentro", 1);
  MakeSideViewRegisters();
  eng::SetVector4(kSideViewAmbient, -0.6f, -0.6f, -0.6f, 1);
  eng::SetEffectConstantVector(e, "mtrlAmbient", kSideViewAmbient);
  eng::SetVector4(kSideViewDiffuse, 1, 1, 1, 1);
  eng::SetEffectConstantVector(e, "mtrlDiffuse", kSideViewDiffuse);
  eng::SetEffectConstantFloat(e, "param1", 2);
  eng::SetEffectConstantFloat(e, "param2", 1);
  eng::SetEffectConstantFloat(e, "param3", 2);
  // Comes last, since the effect and the registers have to exist by then.
  UpdateSideViewMatrices();
}

// The side view covers the whole screen from inside, yet only its band shows: the triangles
// whose picture (with the effect's blur round it) is dark sky are made empty, which spares the
// shading of most of the screen.
void TrimSideViewToItsBand() {
  // Counts the triangles emptied on this sphere, so it starts again at 0 with each call.
  SideViewTrimmed = 0;
  const int image = kSideViewImage;
  if (!eng::ObjectExists(MilkyWaySideViewObject) || !eng::ImageExists(image)) return;
  const int w = eng::ImageWidth(image), h = eng::ImageHeight(image);
  if (w <= 0 || h <= 0) return;
  plat::MeshEdit edit = eng::BeginMeshEdit(MilkyWaySideViewObject, 0);
  plat::Mesh* mesh = edit.mesh.get();
  // The corners' picture coordinates are needed one for one with the positions. A mesh without
  // them stays whole, but an edit that was begun still has to be ended.
  if (!mesh || mesh->indices.empty() || mesh->uv0.size() != mesh->positions.size()) {
    if (mesh) eng::EndMeshEdit(edit);
    return;
  }
  constexpr float kBlur = 0.02f;  // the brighter part of the effect's blur
  constexpr int kDark = 168;      // at most this adds under 10 of 255 (the picture's floor is 153)
  for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
    // The box starts inside out, so the first corner sets both ends of each axis.
    float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
    for (size_t k = 0; k < 3; ++k) {
      const plat::Vec2& uv = mesh->uv0[mesh->indices[t + k]];
      u0 = std::min(u0, uv.u), u1 = std::max(u1, uv.u), v0 = std::min(v0, uv.v), v1 = std::max(v1, uv.v);
    }
    // Widened on each side, because the effect's blur can carry light into a cell from just
    // outside it.
    u0 -= kBlur, u1 += kBlur, v0 -= kBlur, v1 += kBlur;
    // A cell lit only by a speck (a star of the picture) is dark sky too: the stars are drawn.
    int lit = 0;
    for (int i = 0; i <= 8; ++i)
      for (int j = 0; j <= 8; ++j) {
        // Nine by nine points are sampled across the box. Past the picture's side edge u wraps, so
        // -0.01 reads at 0.99; v has no wrap at the poles and is clamped.
        float u = u0 + (u1 - u0) * float(i) / 8, v = v0 + (v1 - v0) * float(j) / 8;
        u -= std::floor(u);  // round the sphere
        v = std::clamp(v, 0.0f, 1.0f);
        const uint32_t p = eng::ImagePixel(image, int(u * float(w - 1)), int(v * float(h - 1)));
        // One channel above the limit is enough to count the point as lit.
        lit += int(p >> 16 & 0xFF) > kDark || int(p >> 8 & 0xFF) > kDark || int(p & 0xFF) > kDark ? 1 : 0;
      }
    if (lit < 6) {
      // Fewer than 6 of the 81 points are lit. Three equal indices make a triangle without area,
      // and the index count stays as it was, so the other triangles need no renumbering.
      mesh->indices[t + 1] = mesh->indices[t + 2] = mesh->indices[t];
      ++SideViewTrimmed;
    }
  }
  mesh->Changed();
  eng::EndMeshEdit(edit);
}

void LoadSideViewPicture(bool fromPacks) {
  Reload(kSideViewImage);
  // Low and medium quality read the small picture from its pack. Otherwise the rebuild on leaving
  // a system takes the packed JPG and the first load the loose DDS file.
  if (TextureQualityLoads()) {
    OpenPack("dat0001\\dat00698.orv", 1);
    PackSkip("dat0001\\media3.png");
    PackLoadImage("dat0001\\SIDE1-WIP4-LOW_v13.dds", kSideViewImage, TextureFlag);
    eng::CloseFile(1);
  } else if (fromPacks) {
    OpenPack("dat0001\\dat00699.orv", 1);
    PackSkip("dat0001\\media5.png");
    PackLoadImage("dat0001\\SIDE1-WIP4.jpg", kSideViewImage, TextureFlag);
    eng::CloseFile(1);
  } else {
    eng::LoadImage(DataPath("Media\\galaxy\\SIDE1-WIP4_v13.dds").c_str(), kSideViewImage);
  }
  eng::TextureObjectStage(MilkyWaySideViewObject, 0, kSideViewImage);
  // Reads the picture's pixels and edits the sphere's mesh, so both must exist by now.
  TrimSideViewToItsBand();
}

void LoadingText() {
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s",
                LanguageFlag == 0 ? "Loading galaxies..." : "Cargando galaxias...");
}

}  // namespace

// ---- LoadGalaxies ----

void BrightenColourToMax(int32_t r, int32_t g, int32_t b) {
  // The same amount is added to each channel, not a factor: 149, 164, 204 has 51 to spare and
  // becomes 200, 215, 255. The differences between channels stay, so the colour grows paler.
  const int32_t top = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const float raise = float(255 - top);
  ShipLightColour[0] = float(r) + raise;
  ShipLightColour[1] = float(g) + raise;
  ShipLightColour[2] = float(b) + raise;
}

void LoadGalaxies() {
  auto& c = GalaxyCatalog;
  auto& w = GalaxyWork;
  auto& draw = GalaxyDraw;
  LoadingText();
  ShowLoadingProgress(0);
  OpenPack(kCataloguePack, 1);
  PackSkip("dat0001\\media3.png");
  // The order below matters: catalogue, pictures and masters come before the rows, the rows before
  // the effects and the side view, and the masters go once they have been instanced.
  const int rows = ReadCatalogue();
  // Taken before the pack is closed. When the pack itself stopped, the rows it did not fill are
  // not listed as a second fault.
  const bool packStopped = PackReads[1].failed != 0;
  eng::CloseFile(1);
  LogStartupTag("Lgdt");

  for (int g = 0; g < kGalaxyCount; ++g) {
    w.apparentMagnitude[g] = kApparentMagnitudes[g];
    w.typeCode[g] = kTypeCodes[g];
  }
  LoadPictures();
  LogStartupTag("Lgim");
  ShowLoadingProgress(10);
  LoadModels();
  for (int g = 0; g < kGalaxyCount; ++g)
    for (int a = 0; a < 3; ++a) draw.orientation[g][a] = kOrientations[g][a];
  // Replaces the pack's value and must stand before the magnitudes and the places, which are
  // worked out from the distance.
  c.distance[kMilkyWay] = 26000;
  for (int g = 0; g < kGalaxyCount; ++g) {
    // An unsound distance would give log10 of a negative and NaN places.
    const float quotient = float(3.2616 / double(c.distance[g] > 0 ? c.distance[g] : 1));
    // Absolute magnitude from the apparent one, with 3.2616 light years to the parsec: at 32.616
    // light years, ten parsecs, the logarithm is -1 and the two magnitudes are equal.
    w.absoluteMagnitude[g] = float(5.0 * std::log10(double(quotient)) + 5.0 + double(w.apparentMagnitude[g]));
  }
  // The Milky Way does not use the formula; a fixed value takes the place of its result.
  w.absoluteMagnitude[kMilkyWay] = -20.5f;

  Faults faults;
  const double e = double(kEclipticObliquity) * DegToRad;
  for (int g = 0; g < kGalaxyCount; ++g) {
    ItemCursor = g;
    draw.detailLoaded[g] = 0;
    draw.built[g] = 0;
    ShowLoadingProgress(80 + 3 * g);
    // Done for each row, sound or not, so a repeated load leaves no object of the earlier one.
    DeleteRowObjects(g);
    bool sound = g < rows;
    if (!sound && !packStopped) Faults::Add(faults.unfilled, g);
    double* d = c.direction[g];
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // The direction must have length 1 to within a thousandth: 0.9995 passes and 1.002 does not.
    const bool unit = std::isfinite(length) && std::fabs(length - 1) < 1e-3;
    if (!(unit && c.distance[g] > 0 && c.size[g] > 0)) {
      // Rows the catalogue did not fill have been dealt with above, so a row is not named under
      // both faults.
      if (sound) Faults::Add(faults.place, g);
      sound = false;
      if (!unit) {
        d[0] = 1;
        d[1] = d[2] = 0;
      }
      if (!(c.distance[g] > 0)) c.distance[g] = 1000000;
      if (!(c.size[g] > 0)) c.size[g] = 1;
    }
    // A rotation about the x axis by the obliquity of the ecliptic. The old values are copied
    // first because the new y and z each need both of them; the length does not change.
    const double x = d[0], y = d[1], z = d[2];
    d[1] = y * std::cos(e) - z * std::sin(e);
    d[2] = y * std::sin(e) + z * std::cos(e);
    d[0] = x;
    const double au = double(c.distance[g]) * kAuPerLightYear;
    c.x[g] = d[0] * au;
    c.y[g] = d[1] * au;
    c.z[g] = d[2] * au;
    w.distanceSq[g] = au;
    w.fadeBase[g] = IrregularGalaxy(g) ? 12500.0f : 50000.0f;
    if (sound) {
      if (MakeRow(g)) {
        draw.built[g] = 1;
      } else {
        Faults::Add(faults.model, g);
        // MakeRow can refuse a row after it has begun, so whatever it made is cleared.
        DeleteRowObjects(g);
      }
    }
    if (!draw.built[g]) {
      // An unbuilt row counts as a model of extent 1, so scale times extent still gives the size
      // the catalogue asks for.
      w.sizeScale[g] = double(c.size[g]) * kHalfDiameterAu;
      GalaxyModelExtent[g] = 1;
    }
    SelectionMasks.galaxies[g] = 1;
  }
  ItemCursor = kGalaxyCount;
  faults.ReportAll();

  const int milkyWay = GalaxyMainObject(kMilkyWay);
  if (draw.built[kMilkyWay]) {
    const double s = w.sizeScale[kMilkyWay];
    // The Milky Way's disc is stretched unevenly and rolled a little, replacing the even scale
    // from MakeRow. It is done before the side view measures this object, and PlaceGalaxiesInScene
    // repeats the same factors.
    eng::ScaleObject(milkyWay, float((133 + 2.019819f) * s), float((133 + 11.19f) * s), float(100 * s));
    eng::RollObjectLeft(milkyWay, -6.169889f);
  }
  LogStartupTag("Lgpc");
  // The clouds got their own pictures in MakeRow, and the Milky Way already wears its own.
  for (int g : {0, 1, 3})
    if (draw.built[g]) eng::TextureObject(GalaxyMainObject(g), kGalaxyImage[g]);
  LogStartupTag("Lgtx");
  LoadingText();
  ShowLoadingProgress(100);
  const int masters[] = {GalaxySpiralMasterObjects.Number(3),  GalaxySpiralMasterObjects.Number(2),
                         GalaxySpiralMasterObjects.Number(1),  GalaxyCloudMasterObjects.Number(2),
                         GalaxyCloudMasterObjects.Number(1),   GalaxyCloudMasterObjects.Number(0),
                         GalaxyMasterObjects.Number(2),        GalaxyMasterObjects.Number(1),
                         GalaxyMasterObjects.Number(0)};
  // The rows are instanced by now, so the masters are no longer needed; LoadModels brings them
  // back on a later load.
  for (int m : masters)
    if (eng::ObjectExists(m)) eng::DeleteObject(m);
  LogStartupTag("Lgdl");
  LogStartupTag("Lgdl");
  // Puts the built-in names and type words of the current language over those read from the pack.
  FillGalaxyNames();
  LogStartupTag("Lgpx");

  if (NebulaShadersOn()) {
    LogStartupTag("Lgpx");
    OpenPack("dat0001\\dat00697.orv", 1);
    PackSkip("dat0001\\media1.png");
    std::vector<uint8_t> bytes;
    TakePackMember(1, bytes);
    eng::CloseFile(1);
    // One effect file is loaded under eight numbers, two for outlines and one per galaxy, so that
    // each copy holds its own constants.
    auto load = [&](int effect) {
      if (eng::EffectExists(effect)) eng::DeleteEffect(effect);
      return !bytes.empty() && eng::LoadEffectFromMemory(bytes.data(), bytes.size(), effect);
    };
    load(GalaxyOutlineEffect);
    LogStartupTag("Lg1s");
    load(IrregularOutlineEffect);
    LogStartupTag("Lg2s");
    for (int g = 0; g < kGalaxyCount; ++g) {
      const int effect = GalaxyHaloEffects.Number(g);
      // A row whose effect did not load goes without one, and its outline layers are passed over
      // as well.
      if (!load(effect)) continue;
      eng::SetEffectConstantFloat(effect, "MinLimit", 0);
      eng::SetEffectConstantFloat(effect, "MaxLimit", 1);
      eng::SetEffectConstantFloat(effect, "BrightLimit", 1.5f);
      eng::SetEffectConstantFloat(effect, "DimLimit", 0.1f);
      eng::SetEffectConstantFloat(effect, "AlphaLowLimit", 0.5f);
      eng::SetEffectConstantFloat(effect, "AlphaHiLimit", 1);
      if (!draw.built[g]) continue;
      eng::SetObjectEffect(GalaxyMainObject(g), effect);
      // A galaxy that is shown takes a lower limit than the 0.1 set just above.
      eng::SetEffectConstantFloat(effect, "DimLimit", 0.01f);
      const int outline = IrregularGalaxy(g) ? IrregularOutlineEffect : GalaxyOutlineEffect;
      ForEachOutlineLayer(g, [&](int o, int) {
        if (eng::ObjectExists(o)) eng::SetObjectEffect(o, outline);
      });
    }
    LogStartupTag("Lg3s");
    LogStartupTag("Lg3s");
    // Bright and dim limit, first for the spirals' outline effect, then for the clouds'. The rows
    // share these two effects, so their constants are set once, outside the row loop.
    const float limits[2][2] = {{0.1f, 0.07f}, {1.5f, 0.3f}};
    const int outlines[2] = {GalaxyOutlineEffect, IrregularOutlineEffect};
    for (int k = 0; k < 2; ++k) {
      eng::SetEffectConstantFloat(outlines[k], "MinLimit", 0);
      eng::SetEffectConstantFloat(outlines[k], "MaxLimit", 1);
      eng::SetEffectConstantFloat(outlines[k], "BrightLimit", limits[k][0]);
      eng::SetEffectConstantFloat(outlines[k], "DimLimit", limits[k][1]);
      eng::SetEffectConstantFloat(outlines[k], "AlphaLowLimit", 1);
      eng::SetEffectConstantFloat(outlines[k], "AlphaHiLimit", 1);
    }
    LogStartupTag("Lg4s");
  }

  LogStartupTag("Lg5s");
  for (int g = 0; g < kGalaxyCount; ++g) draw.brightLimitScale[g] = kBrightLimitScales[g];
  if (eng::ObjectExists(MilkyWaySideViewObject)) eng::DeleteObject(MilkyWaySideViewObject);
  // The sphere is as wide as the Milky Way's scaled model. Without that model, or with a measure
  // that is not positive, 10000 is used.
  const float diameter = draw.built[kMilkyWay] ? eng::ObjectSizeActual(milkyWay, 1) : 10000.0f;
  SideViewSphere(diameter > 0 ? diameter : 10000.0f);
  eng::HideObject(MilkyWaySideViewObject);
  eng::RotateObject(MilkyWaySideViewObject, -180, 180, -100);
  LogStartupTag("Lgoo");
  LoadSideViewPicture(false);
  LogStartupTag("Lg2o");
  // Made even when the shaders are off and no effect is set up.
  MakeSideViewRegisters();
  if (NebulaShadersOn()) {
    LogStartupTag("Lg6s");
    SetUpSideViewEffect(true);
    LogStartupTag("Lgaf");
  }
  if (LabelsBuilt) BuildGalaxyLabelTexts();
  draw.fade[kMilkyWay] = 305;
  SideViewFade = 305;
  SplitGalaxyNames();
  for (int g = 0; g < kGalaxyCount; ++g) RecaseConstellation(c.constellation[g]);

  for (int g = 0; g < kGalaxyCount; ++g) {
    const int o = GalaxyMainObject(g);
    if (!draw.built[g]) {
      // A row without an object has no orientation to measure, so it gets the unit z axis.
      for (int a = 0; a < 3; ++a) w.planeNormal[g][a] = a == 2 ? 1.0f : 0.0f;
      continue;
    }
    // Finds which way the galaxy faces: from the origin it is moved one step forward, and where it
    // lands is the direction. It is put back in its place afterwards.
    eng::PositionObject(o, 0, 0, 0);
    eng::MoveObject(o, 1);
    const int v = ScratchVectors.Number(6);  // engine vector 12
    eng::SetVector3(v, eng::ObjectPositionX(o), eng::ObjectPositionY(o), eng::ObjectPositionZ(o));
    eng::NormalizeVector3(v, v);
    w.planeNormal[g][0] = eng::GetXVector3(v);
    w.planeNormal[g][1] = eng::GetYVector3(v);
    w.planeNormal[g][2] = eng::GetZVector3(v);
    eng::PositionObject(o, float(c.x[g]), float(c.y[g]), float(c.z[g]));
  }
  for (int g = 0; g < kGalaxyCount; ++g) {
    draw.shown[g] = 0;
    // ShipLightColour only carries the result over to the galaxy's colour here, and it is left
    // holding the last row's value.
    BrightenColourToMax(kColours[g][0], kColours[g][1], kColours[g][2]);
    for (int a = 0; a < 3; ++a) draw.colour[g][a] = int32_t(ShipLightColour[a]);
  }
}

void LoadAnnotatedMilkyWay() {
  // Does nothing once the picture is in memory, so it can be asked for repeatedly. Low quality
  // takes the 1024 picture and medium the 2048 one.
  if (eng::ImageExists(kMilkyWayAnnotatedImage) || !TextureQualityLoads()) return;
  const bool low = RecordIs(2, "lotx");
  OpenPack(low ? "dat0001\\dat64001.orv" : "dat0001\\dat64002.orv", 1);
  PackSkip("dat0001\\image3.jpg");
  PackLoadImage(low ? "dat0001\\236084main_MilkyWay-full-annotated-MOD1-1024.dds"
                    : "dat0001\\236084main_MilkyWay-full-annotated-MOD1-2048.dds",
                kMilkyWayAnnotatedImage, TextureFlag);
  eng::CloseFile(1);
}

// ---- The side view on leaving a system ----

void BuildMilkyWaySideView() {
  if (eng::EffectExists(MilkyWaySideViewEffect)) eng::DeleteEffect(MilkyWaySideViewEffect);
  if (eng::ObjectExists(MilkyWaySideViewObject)) eng::DeleteObject(MilkyWaySideViewObject);
  // Uses a fixed diameter instead of the Milky Way's measured size. The turn that follows is the
  // one LoadGalaxies gives its sphere, so the band lies the same way.
  SideViewSphere(10000);
  eng::RotateObject(MilkyWaySideViewObject, -180, 180, -100);
  LoadSideViewPicture(true);
  SetUpSideViewEffect(false);
  SideViewRebuilt = 1;
}

void RemoveMilkyWaySideView() {
  // Effect, sphere and picture go; the vector and matrix registers stay, and MakeSideViewRegisters
  // finds them again at the next build.
  if (eng::EffectExists(MilkyWaySideViewEffect)) eng::DeleteEffect(MilkyWaySideViewEffect);
  if (eng::ObjectExists(MilkyWaySideViewObject)) eng::DeleteObject(MilkyWaySideViewObject);
  if (eng::ImageExists(kSideViewImage)) eng::DeleteImage(kSideViewImage);
}

// ---- Names, colours, the switch ----

void FillGalaxyNames() {
  for (int g = 0; g < kGalaxyCount; ++g) {
    std::snprintf(GalaxyCatalog.name[g], sizeof GalaxyCatalog.name[g], "%s",
                  LanguageFlag > 0 ? kNames[g].spanish : kNames[g].english);
    // Reads the built-in table and not GalaxyWork, so the names can be filled whether or not the
    // loader has run. After a change of language SplitGalaxyNames has to follow, or the split
    // halves keep the old text.
    const bool irregular = kTypeCodes[g] == 2;
    std::snprintf(GalaxyCatalog.type[g], sizeof GalaxyCatalog.type[g], "%s",
                  irregular ? "Irregular" : LanguageFlag > 0 ? "Espiral" : "Spiral");
  }
}

void SplitGalaxyNames() {
  auto& c = GalaxyCatalog;
  for (int g = 0; g < kGalaxyCount; ++g) {
    // Both halves are emptied first, so nothing of an earlier language's name remains.
    c.nameBase[g][0] = 0;
    c.nameNote[g][0] = 0;
    SplitNameAtParenthesis(c.name[g], c.nameBase[g], c.nameNote[g]);
  }
}

void PlaceGalaxiesInScene() {
  auto& c = GalaxyCatalog;
  auto& w = GalaxyWork;
  for (int g = 0; g < kGalaxyCount; ++g) {
    // Places and size scales are changed in the catalogue itself, so this must run once on freshly
    // loaded values; a second call would multiply by SceneScale again. The result is moved so that
    // the scene's origin offset, star 0, is included.
    eng::SetVector3(10, float(c.x[g]), float(c.y[g]), float(c.z[g]));
    eng::MultiplyVector3(10, float(SceneScale));
    c.x[g] = double(eng::GetXVector3(10)) + StarCatalog.x[0];
    c.y[g] = double(eng::GetYVector3(10)) + StarCatalog.y[0];
    c.z[g] = double(eng::GetZVector3(10)) + StarCatalog.z[0];
    w.sizeScale[g] *= SceneScale;
    w.distanceSq[g] = c.x[g] * c.x[g] + c.y[g] * c.y[g] + c.z[g] * c.z[g];
    if (!GalaxyDraw.built[g]) continue;
    const float s = float(w.sizeScale[g]), x = float(c.x[g]), y = float(c.y[g]), z = float(c.z[g]);
    const bool cloud = IrregularGalaxy(g);
    const int main = GalaxyMainObject(g);
    eng::PositionObject(main, x, y, z);
    if (g == kMilkyWay)
      eng::ScaleObject(main, (133 + 2.019819f) * s, (133 + 11.19f) * s, 100 * s);
    else
      eng::ScaleObject(main, (cloud ? 166 : 133) * s, (cloud ? 166 : 133) * s, 100 * s);
    ForEachVolumeLayer(g, [&](int o, int) {
      eng::PositionObject(o, x, y, z);
      eng::ScaleObject(o, 133 * s, 133 * s, 133 * s);
    });
    auto outline = [&](int o, int k) {
      // Layers 25, 55 and 85 exist only under some settings. Those that belong to both sets of the
      // Milky Way are visited twice and get the same values again.
      if (!eng::ObjectExists(o)) return;
      eng::PositionObject(o, x, y, z);
      if (cloud)
        eng::ScaleObject(o, float(k) * s, float(k) * s, float(75 - k) * s);
      else
        eng::ScaleObject(o, float(148 - k) * s, float(148 - k) * s, float(193 - k) * s);
    };
    ForEachOutlineLayer(g, outline);
    if (g == kMilkyWay) ForEachInnerLayer(outline);
  }
}

void DeleteGalaxyObjects() {
  for (int g = 0; g < kGalaxyCount; ++g) {
    DeleteRowObjects(g);
    // The flags are cleared with the objects, so that code testing them does not reach for objects
    // that are gone.
    GalaxyDraw.built[g] = 0;
    GalaxyDraw.shown[g] = 0;
    GalaxyDraw.detailLoaded[g] = 0;
  }
  // No galaxy holds the sharp picture any longer.
  DetailGalaxy = -1;
}
