// The star-cluster catalogue and its models: 201 rows from dat0001\dat0073.orv, each cluster
// a main model and up to five further layers chosen by its star count, textured with the
// shared colour images or its own picture, faded by distance and given a halo effect; the
// halo spheres of the nearest rich cluster; the built-in magnitudes; and the cluster switch's
// steps (the step of the clusters shown, on, off).
//
// Contents
//   Model classes
//   Reading the catalogue pack
//   Objects of one row
//   LoadClusters
//   ApplyClusterAmount, PlaceClustersInScene, RemoveClustersFromScene
#include <cctype>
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
#include "deepsky/pack_columns.h"
#include "deepsky/nebulae.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

// Reads the cluster table column by column, patches and turns it, then builds, places and checks
// the objects of the sound rows one row at a time, collecting the bad rows for one report.
// LoadClusters drives this, and its helpers share globals: ItemCursor holds the current row,
// ClusterObjectCounter numbers the extra layers, and the parallel ClusterMember arrays tie objects
// to rows. Halo spheres come after the rows because they use an effect loaded there. The other
// entry points work on the member lists: one shows every nth row, one converts positions and sizes
// to scene scale, one hides the clusters and restores their scale.
constexpr const char* kCataloguePack = "dat0001\\dat0073.orv";
constexpr double kHalfDiameterAu = 31620;  // half a light year in AU: size x this is the radius

// ---- Model classes ----

// Masters: 0 CLUSTER10, 1 CLUSTER10b, 2 CLUSTER10c, 3 CLUSTER20, 4 CLUSTER20b, 5 CLUSTER50,
// 6 CLUSTER50b, 7 CLUSTER50c, 8 CLUSTER50d, 9 GCLUSTER. Colours 0 .. 4, -1 none.
struct Layer {
  // Only a main layer may have colour -1: MakeObjects tests for it there, but textures each extra
  // without a test.
  int master, colour;
  // Set where a class uses the same master twice, as class 60 does with master 3. The 45 degree
  // turn keeps the two copies from coinciding.
  bool turned;
};
struct ModelClass {
  int low, high;  // star counts, both included
  Layer main;
  // Must equal the number of extras listed. Unlisted entries are zero-filled and would pass for a
  // real layer of master 0 in colour 0.
  int extraCount;
  Layer extras[5];
};
constexpr int kAbove = 0x7fffffff;
// The ranges do not overlap, so their order does not matter, but they leave gaps: 14, 26 to 29 or
// 51 to 59 stars match no class. The first range also takes zero and negative counts.
constexpr ModelClass kClasses[] = {
    {-kAbove, 13, {0, 1, false}, 0, {}},
    {15, 25, {3, 1, false}, 0, {}},
    {30, 35, {1, 2, false}, 1, {{4, 1, false}}},
    {40, 45, {3, 1, false}, 1, {{4, 2, false}}},
    {50, 50, {3, 2, false}, 2, {{4, 1, false}, {1, 0, false}}},
    {60, 60, {3, 2, false}, 2, {{4, 1, false}, {3, 0, true}}},
    {70, 70, {5, 1, false}, 1, {{4, 2, false}}},
    {80, 80, {5, 1, false}, 2, {{3, 1, false}, {2, 0, false}}},
    {100, 100, {5, 2, false}, 1, {{6, 1, false}}},
    {120, 120, {7, 1, false}, 2, {{8, 2, false}, {3, 0, false}}},
    {150, 150, {5, 2, false}, 2, {{6, 0, false}, {7, 1, false}}},
    {160, 160, {5, 0, false}, 3, {{6, 1, false}, {7, 2, false}, {0, 3, false}}},
    {200, 200, {5, 3, false}, 3, {{6, 0, false}, {7, 2, false}, {8, 1, false}}},
    {300, 300, {5, 2, false}, 5, {{6, 0, false}, {7, 1, false}, {8, 3, false}, {5, 4, true}, {6, 2, true}}},
    {10000, 10000, {9, -1, false}, 3, {{4, 4, false}, {3, 3, false}, {2, 1, false}}},
    {70000, 70000, {9, -1, false}, 4, {{5, 4, false}, {4, 3, false}, {1, 0, false}, {2, 1, false}}},
    {100000, 100000, {9, -1, false}, 4, {{5, 4, false}, {4, 3, false}, {1, 0, false}, {2, 1, false}}},
    {149001, kAbove, {9, -1, false}, 4, {{6, 4, false}, {5, 4, false}, {8, 3, false}, {2, 1, false}}},
};

// Returns null for a count in a gap between the ranges. MakeObjects then builds nothing, and the
// row stays without objects and without a fault message.
const ModelClass* ClassOf(int32_t starCount) {
  for (const ModelClass& c : kClasses)
    if (starCount >= c.low && starCount <= c.high) return &c;
  return nullptr;
}

// Rows 59 and 159 are dressed blue where their class says otherwise.
int ColourOf(int row, const ModelClass& c, int extra) {
  // An extra of -1 asks for the main layer. The two row tests together form the condition, so row
  // 59 in class 60 gets colour 1 instead of 2, and so does row 159 in class 100. The class is
  // tested too, so the exception lapses if the star count of the row changes.
  if (extra < 0) return (row == 59 && c.low == 60) || (row == 159 && c.low == 100) ? 1 : c.main.colour;
  if (row == 59 && c.low == 60 && extra == 1) return 1;
  return c.extras[extra].colour;
}

// ---- Reading the catalogue pack ----

// Members 2 to 10; the number of rows every member filled.
int ReadCatalogue() {
  // The pack holds x, y and z as separate columns, while the catalogue keeps them together per
  // row, so they pass through local arrays. These start from the current catalogue values, so that
  // a column that cannot be read does not copy uninitialised numbers back.
  auto& c = ClusterCatalog;
  double x[kClusterCount], y[kClusterCount], z[kClusterCount];
  for (int n = 0; n < kClusterCount; ++n) {
    x[n] = c.direction[n][0];
    y[n] = c.direction[n][1];
    z[n] = c.direction[n][2];
  }
  struct Column {
    void* data;
    size_t stride, elementBytes;
  };
  // The calls below name no member, so this order has to follow the order of the columns in the
  // pack. The type takes 3 bytes a row, which leaves index 3 free for the terminator set further
  // down.
  const Column columns[] = {
      {x, sizeof x[0], 8},
      {y, sizeof y[0], 8},
      {z, sizeof z[0], 8},
      {c.distance, sizeof c.distance[0], 4},
      {c.size, sizeof c.size[0], 4},
      {c.name, sizeof c.name[0], 40},
      {c.constellation, sizeof c.constellation[0], 20},
      {c.type, sizeof c.type[0], 3},
      {ClusterStarCount, sizeof ClusterStarCount[0], 4},
  };
  int rows = kClusterCount;
  for (const Column& column : columns) {
    // The shortest column decides: if one gives 150 rows and the others 201, the result is 150. A
    // negative answer counts as 0, which leaves every row unsound.
    int got = ReadPackColumn(column.data, column.stride, column.elementBytes, kClusterCount);
    if (got < rows) rows = got < 0 ? 0 : got;
  }
  for (int n = 0; n < kClusterCount; ++n) {
    c.direction[n][0] = x[n];
    c.direction[n][1] = y[n];
    c.direction[n][2] = z[n];
    EndPackText(c.name[n], sizeof c.name[n]);
    EndPackText(c.constellation[n], sizeof c.constellation[n]);
    c.type[n][3] = 0;
    EndPackText(c.type[n], 4);
  }
  return rows;
}

// Has to run after the read, which would overwrite these values, and before LoadClusters turns the
// directions, since they are given in the frame of the pack. The shift of row 147 changes its
// length by less than 0.0002, well inside the 0.001 tolerance of the soundness test.
void CorrectRecords() {
  auto& c = ClusterCatalog;
  c.direction[59][0] = -0.305278281555425;
  c.direction[59][1] = -0.421893132415754;
  c.direction[59][2] = 0.853704489639705;
  c.distance[59] = 3198;
  c.distance[159] = 410;
  for (double& v : c.direction[147]) v += double(0.0001f);
}

// Gathers row numbers by cause, so that a broken catalogue gives at most three messages instead of
// one a row. Each list is text such as "3, 17", and an empty list reports nothing.
struct Faults {
  std::string unfilled, place, model;
  static void Add(std::string& rows, int n) { rows += (rows.empty() ? "" : ", ") + std::to_string(n); }
  // The accented Spanish letters are hexadecimal escapes. An escape swallows every hexadecimal
  // digit after it, so one followed by a letter from a to f needs the literal split in two.
  static void Report(const std::string& rows, const char* english, const char* spanish) {
    if (rows.empty()) return;
    ReportDataFault(std::string("Star clusters ") + rows + ": " + english,
                    std::string("C\xFAmulos de estrellas ") + rows + ": " + spanish);
  }
  void ReportAll() const {
    Report(unfilled, "the cluster catalogue dat0001\\dat0073.orv does not hold them; they are not shown.",
           "el cat\xE1logo de c\xFAmulos dat0001\\dat0073.orv no los contiene; no se muestran.");
    Report(place, "the catalogue's direction or distance is not sound (the distance must be above zero); they are not shown.",
           "la direcci\xF3n o la distancia del cat\xE1logo no es v\xE1lida (la distancia debe ser mayor que cero); no se muestran.");
    Report(model, "a model is missing or has no extent; they are not shown.",
           "falta un modelo o no tiene tama\xF1o; no se muestran.");
  }
};

// ---- Objects of one row ----

void AppendMember(int object, int row, int colour) {
  // The four arrays share one index, and the count is also the next free index. It never passes
  // the capacity.
  if (ClusterMemberCount >= kClusterMemberCapacity) return;
  ClusterMemberObject[ClusterMemberCount] = object;
  ClusterMemberCluster[ClusterMemberCount] = row;
  ClusterMemberShown[ClusterMemberCount] = 1;
  ClusterMemberColour[ClusterMemberCount] = int8_t(colour);
  ++ClusterMemberCount;
}

// The fade is the row's base less 50 for each step of glow and less a share of the squared
// distance. With base 10000, glow 10 and a squared distance times BodyScale of 5e11 it is 10000 -
// 500 - 1000 = 8500. Both fadeBase and distanceSq of the row must be set before the call, and the
// result is not clamped.
float LoadFade(int row) {
  const double d = ClusterWork.distanceSq[row];
  return float(double(ClusterWork.fadeBase[row]) - 50.0 * double(SceneGlowLevel) - d * BodyScale / 500000000.0);
}

// Only the exact text "O" counts. Any other type, an empty one included, takes the path with its
// own picture and the lower fade base.
bool IsOpen(int row) { return std::strcmp(ClusterCatalog.type[row], "O") == 0; }

// Takes its row from ItemCursor, not from a parameter, so the cursor must be a valid row. It also
// overwrites the row's fadeBase, with 3500 for a cluster that is not open. LoadClusters puts its
// own value back before the final fade is worked out.
void PrepareLayer(int object) {
  const int row = ItemCursor;
  const auto& c = ClusterCatalog;
  eng::GhostObjectOnMode(object, 0);
  eng::DisableObjectZWrite(object);
  ClusterWork.fadeBase[row] = IsOpen(row) ? 10000.0f : 3500.0f;
  ClusterWork.distanceSq[row] = c.x[row] * c.x[row] + c.y[row] * c.y[row] + c.z[row] * c.z[row];
  eng::FadeObject(object, LoadFade(row));
  eng::SetObjectCull(object, 0);
  eng::SetObjectAmbient(object, 0);
}

// Makes the row's objects by its class; false for a class gap.
bool MakeObjects(int row) {
  const ModelClass* c = ClassOf(ClusterStarCount[row]);
  if (!c) return false;
  const int main = ClusterMainObject(row);
  eng::InstanceObject(main, ClusterMaster(c->main.master));
  const int mainColour = ColourOf(row, *c, -1);
  if (mainColour >= 0) {
    eng::TextureObject(main, ClusterColourImage(mainColour));
  } else {
    // There is no shared colour to apply here. A row that is not open gets its picture later, from
    // GiveOwnTexture.
    eng::SetObjectCull(main, 0);
  }
  eng::SetObjectAmbient(main, 0);
  // Taken before the first append, so it is the index of the main object's entry. The extras
  // follow directly after it.
  ClusterMemberRun[row] = ClusterMemberCount;
  AppendMember(main, row, mainColour);
  for (int k = 0; k < c->extraCount; ++k) {
    // The counter runs on through all rows, and the row number is added to it, so object numbers
    // keep rising and never repeat. If row 2 makes the first two extras of a load they get base +
    // 2 and base + 3, and the first extra of row 3 gets base + 5.
    ++ClusterObjectCounter;
    const int object = ClusterLayerObjects.base + row + ClusterObjectCounter - 1;
    eng::InstanceObject(object, ClusterMaster(c->extras[k].master));
    const int colour = ColourOf(row, *c, k);
    eng::TextureObject(object, ClusterColourImage(colour));
    if (c->extras[k].turned) {
      eng::YRotateObject(object, 45);
      // Makes the turn part of the model. Otherwise PointObject in PlaceRow, which sets the
      // orientation anew, would undo it.
      eng::FixObjectPivot(object);
    }
    PrepareLayer(object);
    AppendMember(object, row, colour);
  }
  return true;
}

// The halo effect file, read once a load.
struct HaloSource {
  bool read = false;
  std::vector<uint8_t> bytes;
  const std::vector<uint8_t>& Get() {
    if (!read) {
      // Set before the attempt, so a pack that fails is not opened again for each later row. The
      // bytes then stay empty, which is why callers test for that before making an effect.
      read = true;
      OpenPack("dat0001\\dat0078.orv", 1);
      PackSkip("dat0001\\image11.jpg");
      TakePackMember(1, bytes);
      eng::CloseFile(1);
    }
    return bytes;
  }
};

void SetLimits(int effect, float bright, float dim) {
  eng::SetEffectConstantFloat(effect, "MinLimit", 0.0f);
  eng::SetEffectConstantFloat(effect, "MaxLimit", 1.0f);
  eng::SetEffectConstantFloat(effect, "BrightLimit", bright);
  eng::SetEffectConstantFloat(effect, "DimLimit", dim);
  eng::SetEffectConstantFloat(effect, "AlphaLowLimit", 0.5f);
  eng::SetEffectConstantFloat(effect, "AlphaHiLimit", 1.0f);
}

// Each row has its own pack, numbered packBase + row: with 61000, row 51 reads dat61051.orv. The
// member name is built from the catalogue name, so that name must still be as it was read.
void LoadOwnPicture(int row, int packBase, const char* size) {
  char pack[40];
  std::snprintf(pack, sizeof pack, "dat0001\\dat%d.orv", packBase + row);
  OpenPack(pack, 1);
  PackSkip("dat0001\\image3.jpg");
  const std::string member = std::string("dat0001\\") + ClusterCatalog.name[row] + size;
  PackLoadImage(member.c_str(), ClusterOwnImage(row), TextureFlag);
  eng::CloseFile(1);
}

// Expects the main object to exist. The picture is loaded and file 1 closed before the halo source
// is asked for its bytes, because both read through file number 1. The shared halo effect is made
// by the first row to get this far and then reused, while each row has an effect of its own.
void GiveOwnTexture(int row, HaloSource& halo) {
  const int main = ClusterMainObject(row);
  if (eng::ImageExists(ClusterOwnImage(row))) eng::DeleteImage(ClusterOwnImage(row));
  LoadOwnPicture(row, 61000, "_256.dds");
  eng::TextureObject(main, ClusterOwnImage(row));
  if (!NebulaShadersOn()) return;
  const std::vector<uint8_t>& bytes = halo.Get();
  if (!eng::EffectExists(ClusterHaloEffect) && !bytes.empty())
    eng::LoadEffectFromMemory(bytes.data(), bytes.size(), ClusterHaloEffect);
  SetLimits(ClusterHaloEffect, 4.0f, 0.1f);
  const int own = ClusterOwnEffect(row);
  if (!eng::EffectExists(own) && !bytes.empty()) eng::LoadEffectFromMemory(bytes.data(), bytes.size(), own);
  SetLimits(own, 1.5f, 0.5f);
  eng::SetObjectEffect(main, own);
  // These replace the DimLimit that SetLimits has just written: 0.1 becomes 0.05 for the shared
  // effect and 0.5 becomes 0 for the row's own. They must stay after both SetLimits calls.
  eng::SetEffectConstantFloat(ClusterHaloEffect, "DimLimit", 0.05f);
  eng::SetEffectConstantFloat(own, "DimLimit", 0.0f);
}

void DeleteRowObjects(int row) {
  ForEachClusterMember(row, [](int e) {
    if (eng::ObjectExists(ClusterMemberObject[e])) eng::DeleteObject(ClusterMemberObject[e]);
  });
  // The entries stay (the numbering of later rows depends on them) but name no row.
  ForEachClusterMember(row, [](int e) { ClusterMemberCluster[e] = -1; });
  // The same value LoadClusters gives a row before building it, so a row whose model failed ends
  // up like one that was never built.
  ClusterMemberRun[row] = -1;
}

// Steps 8.2 to 8.7 for a row whose objects exist; false when its model has no extent.
bool PlaceRow(int row) {
  auto& c = ClusterCatalog;
  auto& w = ClusterWork;
  const int main = ClusterMainObject(row);
  const float extent = eng::ObjectSize(main);
  // Written as a negated test so that NaN fails as well as zero. The extent is a divisor below.
  if (!(extent > 0)) return false;
  w.distanceSq[row] = c.x[row] * c.x[row] + c.y[row] * c.y[row] + c.z[row] * c.z[row];
  ClusterDraw.fade[row] = LoadFade(row);
  // A cluster of size 10 with a model extent of 1000 gets 10 x 31620 / 1000 = 316.2. This is a
  // plain factor, while ScaleObject takes percent, hence the extra 100 in the loop below.
  w.sizeScale[row] = float(double(c.size[row]) * kHalfDiameterAu / extent);
  ClusterModelExtent[row] = extent;
  bool sound = true;
  ForEachClusterMember(row, [&](int e) {
    const int o = ClusterMemberObject[e];
    const float size = eng::ObjectSize(o);
    if (!(size > 0)) {
      sound = false;
      // Leaves only this member's visit. The walk goes on to the remaining layers, and the false
      // result makes LoadClusters delete the whole row.
      return;
    }
    eng::PositionObject(o, float(c.x[row]), float(c.y[row]), float(c.z[row]));
    eng::GhostObjectOnMode(o, 0);
    eng::DisableObjectZWrite(o);
    eng::FadeObject(o, ClusterDraw.fade[row]);
    // Each layer is divided by its own measured size, so layers from models of different extents
    // end up equally large.
    const float s = float(double(c.size[row]) * 100 * kHalfDiameterAu / size);
    eng::ScaleObject(o, s, s, s);
    eng::PointObject(o, 0, 0, 0);
    eng::SetAlphaMappingOnInt(o, 100);
    eng::SetObjectAmbient(o, 0);
  });
  return sound;
}

// A step of zero or less becomes 1. Without this the loop in LoadClusters that adds the step would
// never end, and ApplyClusterAmount would divide by zero.
int Step() { return ObjectSteps[1] > 0 ? ObjectSteps[1] : 1; }

void LoadingText() {
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s",
                LanguageFlag == 0 ? "Loading star clusters..." : "Cargando c\xFAmulos de estrellas...");
}

// The position in this list is the master number used in kClasses, so reordering it would change
// the model of every class.
const char* const kMasterNames[10] = {
    "dat0001\\CLUSTER10.dbo",  "dat0001\\CLUSTER10b.dbo", "dat0001\\CLUSTER10c.dbo", "dat0001\\CLUSTER20.dbo",
    "dat0001\\CLUSTER20b.dbo", "dat0001\\CLUSTER50.dbo",  "dat0001\\CLUSTER50b.dbo", "dat0001\\CLUSTER50c.dbo",
    "dat0001\\CLUSTER50d.dbo", "dat0001\\GCLUSTER.dbo"};

void LoadSharedMedia() {
  OpenPack("dat0001\\dat0074.orv", 1);
  PackSkip("dat0001\\image3.jpg");
  const char* const colours[7] = {"AMARILLA1-LOW.jpg",  "AZUL1-LOW.jpg",      "BLANCO-AMARILLA1-LOW.jpg",
                                  "NARANJA1-LOW.jpg",   "ROJO1-LOW.jpg",      "GAMARILLA3-LOW.jpg",
                                  "GBLANCO-AMARILLA3-LOW.jpg"};
  for (int k = 0; k < 7; ++k) {
    const std::string name = std::string("dat0001\\") + colours[k];
    if (eng::ImageExists(ClusterColourImage(k))) eng::DeleteImage(ClusterColourImage(k));
    PackLoadImage(name.c_str(), ClusterColourImage(k), TextureFlag);
  }
  eng::CloseFile(1);
  for (int k : {5, 6})
    if (eng::ImageExists(ClusterColourImage(k))) eng::DeleteImage(ClusterColourImage(k));

  OpenPack("dat0001\\dat0076.orv", 1);
  PackSkip("dat0001\\image7.jpg");
  if (eng::ImageExists(kClusterHaloSphereImage)) eng::DeleteImage(kClusterHaloSphereImage);
  PackLoadImage("dat0001\\GLOBE4-LOW.jpg", kClusterHaloSphereImage, TextureFlag);
  eng::CloseFile(1);
  LogStartupTag("Lcim");

  OpenPack("dat0001\\dat0077.orv", 1);
  PackSkip("dat0001\\image9.jpg");
  for (int k = 0; k < 10; ++k) {
    const int master = ClusterMaster(k);
    // A master left from an earlier load is removed first, so its number is free for the new
    // model. The load may fail, so existence is tested again before hiding.
    if (eng::ObjectExists(master)) eng::DeleteObject(master);
    PackLoadObject(kMasterNames[k], master);
    if (eng::ObjectExists(master)) eng::HideObject(master);
  }
  eng::CloseFile(1);
  LogStartupTag("Lcob");
  ShowLoadingProgress(10);
}

}  // namespace

// ---- LoadClusters ----

void SetClusterMagnitudes() {
  // Matched to the clusters by position alone: the value at index 159, 1.2, belongs to catalogue
  // row 159. A change in the row order of the pack needs the same change here.
  static const float kMagnitudes[kClusterCount] = {
      5.6f,  5.7f,  6.7f, 7.5f,  5.2f, 5.9f,  6.9f, 7.2f,  5.4f,  5.6f,  6.0f, 6.4f,  7.0f, 7.5f,  5.7f,  3.1f,  6.9f,
      1.9f,  3.0f,  3.8f, 3.9f,  4.2f, 4.3f,  4.4f, 4.7f,  4.7f,  5.0f,  5.5f, 6.6f,  6.7f, 8.2f,  4.4f,  5.7f,  6.4f,
      6.5f,  6.5f,  6.5f, 6.5f,  6.7f, 6.7f,  6.9f, 7.0f,  7.1f,  7.4f,  4.5f, 5.3f,  5.5f, 5.6f,  5.9f,  6.0f,  6.3f,
      3.5f,  6.1f,  7.2f, 8.1f,  7.9f, 2.6f,  3.5f, 3.6f,  4.1f,  4.5f,  6.5f, 7.2f,  1.8f, 4.2f,  6.9f,  4.6f,  5.2f,
      6.6f,  6.8f,  7.0f, 7.2f,  7.3f, 7.4f,  7.6f, 7.8f,  5.0f,  5.7f,  5.9f, 6.7f,  5.8f, 6.4f,  6.5f,  3.8f,  3.9f,
      3.9f,  4.8f,  5.1f, 5.4f,  5.9f, 6.0f,  6.7f, 7.1f,  7.6f,  7.2f,  5.4f, 5.6f,  6.7f, 7.2f,  5.3f,  3.0f,  4.2f,
      4.6f,  0.4f,  2.8f, 3.7f,  4.2f, 6.4f,  6.8f, 1.2f,  4.3f,  4.4f,  5.2f, 5.9f,  6.2f, 6.4f,  6.6f,  6.7f,  8.4f,
      0.6f,  2.1f,  2.8f, 4.4f,  5.8f, 6.1f,  6.2f, 6.3f,  6.5f,  6.5f,  6.7f, 6.9f,  7.0f, 4.5f,  2.6f,  3.3f,  4.2f,
      5.4f,  5.5f,  5.7f, 5.8f,  6.0f, 6.4f,  7.2f, 8.6f,  5.8f,  8.0f,  4.6f, 6.0f,  6.5f, 4.6f,  4.6f,  5.5f,  5.9f,
      6.0f,  6.3f,  6.9f, 6.9f,  8.0f, 0.5f,  1.2f, 6.1f,  6.4f,  5.1f,  0.4f, 2.5f,  4.6f, 4.6f,  4.7f,  5.9f,  6.0f,
      6.1f,  7.2f,  7.4f, 5.3f,  5.7f, 6.3f,  7.1f, 6.47f, 5.73f, 6.19f, 6.2f, 3.68f, 6.3f, 5.78f, 6.44f, 6.91f, 6.7f,
      6.6f,  6.45f, 6.77f, 5.4f, 6.2f, 6.79f, 5.1f, 6.32f, 5.63f, 6.72f, 5.65f, 3.95f, 6.4f, 6.75f,
  };
  for (int n = 0; n < kClusterCount; ++n) ClusterWork.apparentMagnitude[n] = kMagnitudes[n];
}

// Works out the object number as MakeObjects does, so ItemCursor and ClusterObjectCounter must
// both already stand at the layer that is meant.
void PrepareClusterLayer() { PrepareLayer(ClusterLayerObjects.base + ItemCursor + ClusterObjectCounter - 1); }

// Must run after the rows are built: it overwrites the counter that numbers their layers, and it
// uses the halo effect that GiveOwnTexture loads. A ClusterHaloCount of 7 gives two spheres,
// turned by 75 and 90 degrees, and a count of 5 gives none.
void BuildClusterHaloSpheres() {
  ClusterObjectCounter = 999;
  for (int k = 5; k < ClusterHaloCount; ++k) {
    ++ClusterObjectCounter;
    const int o = ClusterHaloSphere(k);
    if (eng::ObjectExists(o)) eng::DeleteObject(o);
    eng::MakeObjectSphereDefault(o, 100);
    eng::TextureObject(o, kClusterHaloSphereImage);
    eng::YRotateObject(o, float(75 + 15 * (k - 5)));
    eng::FixObjectPivot(o);
    eng::SetObjectCull(o, 0);
    eng::GhostObjectOnMode(o, 0);
    eng::DisableObjectZWrite(o);
    eng::SetAlphaMappingOnInt(o, 100);
    eng::SetObjectAmbient(o, 0);
    eng::HideObject(o);
    if (NebulaShadersOn()) eng::SetObjectEffect(o, ClusterHaloEffect);
    eng::ExcludeObject(o);
  }
}

void LoadClusters() {
  auto& c = ClusterCatalog;
  auto& w = ClusterWork;
  // Both counters restart together, since member entries and layer numbers are built afresh by the
  // row loop. Without the reset a second load would append after the old entries.
  ClusterMemberCount = 0;
  ClusterObjectCounter = 0;
  if (RecordIs(3, "meob")) ClusterHaloCount = 7;
  if (RecordIs(3, "loob")) ClusterHaloCount = 5;
  LoadingText();
  ShowLoadingProgress(0);

  OpenPack(kCataloguePack, 1);
  PackSkip("dat0001\\image1.jpg");
  const int rows = ReadCatalogue();
  // A pack that could not be opened or broke off has said so itself.
  const bool packStopped = PackReads[1].failed != 0;
  // The failure mark has been copied by now. It must be, because LoadSharedMedia goes on to use
  // file number 1 for other packs.
  eng::CloseFile(1);
  LogStartupTag("Lcdt");
  CorrectRecords();
  LoadSharedMedia();

  Faults faults;
  HaloSource halo;
  const double e = double(kEclipticObliquity) * DegToRad;
  for (int row = 0; row < kClusterCount; ++row) {
    ItemCursor = row;
    ClusterDraw.detailLoaded[row] = 0;
    // Fills the progress bar between the 10 of the shared media and the final 100: row 0 shows 11
    // and row 200 shows int(200 x 0.4 + 1) + 10 = 91.
    if (row % 20 == 0) ShowLoadingProgress(int(float(row) * 0.4f + 1) + 10);
    // A row is drawn only when it is whole and sound: a short catalogue, a distance not
    // above 0 (its log10 would be NaN) or a broken direction would put NaN into the scene.
    // Such a row still gets a finite place, so that a travel to it ends somewhere.
    bool sound = row < rows;
    if (!sound && !packStopped) Faults::Add(faults.unfilled, row);
    const double length = std::sqrt(c.direction[row][0] * c.direction[row][0] + c.direction[row][1] * c.direction[row][1] +
                                    c.direction[row][2] * c.direction[row][2]);
    // The comparisons are negated as a group so that NaN fails them. A direction may differ from
    // unit length by less than 0.001.
    if (!(std::isfinite(length) && std::fabs(length - 1) < 1e-3 && c.distance[row] > 0 && c.size[row] > 0 &&
          std::isfinite(c.size[row]))) {
      // Only a row that the catalogue did fill is listed here, so a row already counted as
      // unfilled does not appear in two messages.
      if (sound) Faults::Add(faults.place, row);
      sound = false;
      if (!(std::isfinite(length) && std::fabs(length - 1) < 1e-3)) {
        c.direction[row][0] = 1;
        c.direction[row][1] = c.direction[row][2] = 0;
      }
      if (!(c.distance[row] > 0)) c.distance[row] = 1000;
      if (!(c.size[row] > 0 && std::isfinite(c.size[row]))) c.size[row] = 1;
    }
    // Copies are needed because the new y and z each use both old ones. This is a turn about the x
    // axis by e: x and the length stay as they are, and a direction of (0, 1, 0) becomes (0, cos
    // e, sin e).
    const double x = c.direction[row][0], y = c.direction[row][1], z = c.direction[row][2];
    c.direction[row][0] = x;
    c.direction[row][1] = y * std::cos(e) - z * std::sin(e);
    c.direction[row][2] = y * std::sin(e) + z * std::cos(e);
    const double au = double(c.distance[row]) * kAuPerLightYear;
    c.x[row] = c.direction[row][0] * au;
    c.y[row] = c.direction[row][1] * au;
    c.z[row] = c.direction[row][2] * au;
    w.distanceSq[row] = c.x[row] * c.x[row] + c.y[row] * c.y[row] + c.z[row] * c.z[row];

    ClusterMemberRun[row] = -1;
    const bool open = IsOpen(row);
    w.fadeBase[row] = open ? 10000.0f : 1000.0f;
    ClusterDraw.ownTexture[row] = open ? 0 : 1;
    ClusterDraw.fade[row] = 0;
    // An unsound row never reaches MakeObjects. If either test fails, the run stays at -1 and the
    // row keeps only its position and table values.
    if (sound && MakeObjects(row)) {
      // PrepareLayer may have left 3500 here for a cluster that is not open. PlaceRow reads this
      // value for the final fade, so it has to be restored first.
      w.fadeBase[row] = open ? 10000.0f : 1000.0f;
      if (!open) GiveOwnTexture(row, halo);
      if (!PlaceRow(row)) {
        Faults::Add(faults.model, row);
        DeleteRowObjects(row);
      }
    }
    SelectionMasks.clusters[row] = 1;
    ClusterDraw.hostNebula[row] = kNoHostNebula;
  }
  faults.ReportAll();
  const int hosts[6][2] = {{37, 5}, {51, 10}, {86, 15}, {105, 17}, {147, 26}, {159, 27}};
  // Done after the row loop, which sets every row to kNoHostNebula and would wipe these out.
  for (const auto& h : hosts) ClusterDraw.hostNebula[h[0]] = h[1];

  SetClusterMagnitudes();
  for (int row = 0; row < kClusterCount; ++row) {
    // The distance is in light years, and 3.2616 of them make a parsec. For row 159, at 410 light
    // years and magnitude 1.2, the result is 5 x log10(3.2616 / 410) + 5 + 1.2, about -4.3. The
    // row loop has replaced distances not above zero, so the logarithm has a valid argument.
    const float quotient = float(3.2616 / double(c.distance[row]));
    w.absoluteMagnitude[row] = float(5.0 * std::log10(double(quotient)) + 5.0 + double(w.apparentMagnitude[row]));
  }
  LogStartupTag("Lclu");
  LoadingText();
  ShowLoadingProgress(100);
  for (int k = 0; k < 10; ++k)
    if (eng::ObjectExists(ClusterMaster(k))) eng::DeleteObject(ClusterMaster(k));
  LogStartupTag("Lcld");
  BuildClusterHaloSpheres();
  LogStartupTag("Lcgl");
  if (ObjectSteps[1] > 1) ApplyClusterAmount();
  LogStartupTag("Lclf");
  if (LabelsBuilt) BuildClusterLabelTexts();
  for (int row = 0; row < kClusterCount; ++row) {
    // Both parts are emptied first, so that no text of an earlier load can remain in a part the
    // split does not write.
    c.nameBase[row][0] = 0;
    c.nameNote[row][0] = 0;
    SplitNameAtParenthesis(c.name[row], c.nameBase[row], c.nameNote[row]);
    RecaseConstellation(c.constellation[row]);
  }
  FillDeepSkyTypeMessages();
  for (int row = 0; row < kClusterCount; row += Step()) {
    // RestoreClusterTextures takes no row, so the cursor is set before it is called.
    ItemCursor = row;
    if (!ClusterBuilt(row)) continue;
    eng::IncludeObject(ClusterMainObject(row));
    eng::ShowObject(ClusterMainObject(row));
    RestoreClusterTextures();
  }
  // One past the last row, so it names no cluster. Code that indexes by ItemCursor must set it
  // again first.
  ItemCursor = kClusterCount;
  if (RecordIs(3, "meob")) ClusterHaloScale = 2.1f;
}

// ---- ApplyClusterAmount, PlaceClustersInScene, RemoveClustersFromScene ----

void ApplyClusterAmount() {
  const int step = Step();
  // Visits all rows, not just the shown ones, so that rows hidden under an earlier step come back.
  // With a step of 3, rows 0, 3 and so on to 198 are shown, 67 of the 201.
  for (int row = 0; row < kClusterCount; ++row) {
    ItemCursor = row;
    const bool shown = row % step == 0;
    ForEachClusterMember(row, [&](int e) {
      const int o = ClusterMemberObject[e];
      if (shown) {
        eng::ShowObject(o);
        eng::IncludeObject(o);
      } else {
        eng::HideObject(o);
        eng::ExcludeObject(o);
      }
      ClusterMemberShown[e] = shown ? 1 : 0;
    });
  }
  ItemCursor = kClusterCount;
}

void PlaceClustersInScene() {
  auto& c = ClusterCatalog;
  auto& w = ClusterWork;
  for (int row = 0; row < kClusterCount; ++row) {
    // Positions are converted in place, scaled by SceneScale and then moved by the position of
    // star 0. A second call without a reload would scale and move them again. Rows without objects
    // are converted too, so their places stay usable as destinations.
    eng::SetVector3(10, float(c.x[row]), float(c.y[row]), float(c.z[row]));
    eng::MultiplyVector3(10, float(SceneScale));
    c.x[row] = double(eng::GetXVector3(10)) + StarCatalog.x[0];
    c.y[row] = double(eng::GetYVector3(10)) + StarCatalog.y[0];
    c.z[row] = double(eng::GetZVector3(10)) + StarCatalog.z[0];
    // Leaving the system divides what entering it multiplied.
    w.sizeScale[row] = float(double(w.sizeScale[row]) * SceneScale);
    // Worked out again because the position has just changed. From here on it is in scene units,
    // no longer in AU.
    w.distanceSq[row] = c.x[row] * c.x[row] + c.y[row] * c.y[row] + c.z[row] * c.z[row];
    const float s = w.sizeScale[row] * 100;
    ForEachClusterMember(row, [&](int e) {
      const int o = ClusterMemberObject[e];
      eng::PositionObject(o, float(c.x[row]), float(c.y[row]), float(c.z[row]));
      eng::ScaleObject(o, s, s, s);
    });
  }
}

void RemoveClustersFromScene() {
  auto& w = ClusterWork;
  for (int row = 0; row < kClusterCount; ++row) {
    if (!ClusterBuilt(row)) continue;
    ForEachClusterMember(row, [](int e) {
      eng::HideObject(ClusterMemberObject[e]);
      // Back to 100 percent before the size is measured below, because PlaceRow also measured the
      // model before scaling it.
      eng::ScaleObject(ClusterMemberObject[e], 100, 100, 100);
      ClusterMemberShown[e] = 0;
    });
    const float extent = eng::ObjectSize(ClusterMainObject(row));
    if (extent > 0) {
      // The factor is derived afresh from the catalogue size, by the same formula as in PlaceRow,
      // which cancels the SceneScale multiplied in by PlaceClustersInScene without rounding drift.
      // An extent of zero keeps the old values and avoids a division by zero.
      w.sizeScale[row] = float(double(ClusterCatalog.size[row]) * kHalfDiameterAu / extent);
      ClusterModelExtent[row] = extent;
    }
  }
}
