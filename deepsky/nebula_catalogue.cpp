// The nebula catalogue and its models: 30 rows from dat0001\dat00723.orv and the Tarantula
// built in, each nebula a stack of textured translucent slices facing the Sun, its halo
// effect, the fog layers, and the nebula switch's steps (the step of the nebulae shown, on,
// off, and the re-basing of their positions).
//
// Contents
//   Reading the catalogue pack
//   Built-in record and corrections
//   Slices of one nebula
//   LoadNebulae
//   ApplyNebulaAmount, PlaceNebulaeInScene, RemoveNebulaeFromScene, RebaseNebulaPositions
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/pack_columns.h"
#include "deepsky/nebulae.h"
#include "deepsky/state.h"
#include "effects/effects.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

constexpr const char* kCataloguePack = "dat0001\\dat00723.orv";
constexpr double kHalfDiameterAu = 31620;  // half of a light-year in AU: size x this is R

// ---- Reading the catalogue pack ----

// The faults of one load, each kind reported once with its rows.
struct Faults {
  std::string unfilled, direction, extent, model, picture;
  static void Add(std::string& rows, int n) { rows += (rows.empty() ? "" : ", ") + std::to_string(n); }
  static void Report(const std::string& rows, const char* english, const char* spanish) {
    if (rows.empty()) return;
    ReportDataFault(std::string("Nebulae ") + rows + ": " + english, std::string("N\xE9" "bulas ") + rows + ": " + spanish);
  }
  void ReportAll() const {
    Report(unfilled, "the nebula catalogue dat0001\\dat00723.orv does not hold them; they are not shown.",
           "el cat\xE1logo de n\xE9" "bulas dat0001\\dat00723.orv no las contiene; no se muestran.");
    Report(direction, "the catalogue's direction is not a unit vector; they are not shown.",
           "la direcci\xF3n del cat\xE1logo no es un vector unitario; no se muestran.");
    Report(extent, "the catalogue's distance or diameter is not above zero; they are not shown.",
           "la distancia o el di\xE1metro del cat\xE1logo no es mayor que cero; no se muestran.");
    Report(model, "a slice model is missing or has no extent; they are not shown.",
           "falta un modelo de capa o no tiene tama\xF1o; no se muestran.");
    Report(picture, "the picture is missing; they are not shown.", "falta la imagen; no se muestran.");
  }
};

// Reads members 2 to 12 into the catalogue. Marks the rows every member filled.
void ReadCatalogue(bool (&filled)[kNebulaCount]) {
  auto& c = NebulaCatalog;
  auto& d = NebulaDetail;
  double x[kNebulaPackRecords], y[kNebulaPackRecords], z[kNebulaPackRecords];
  for (int n = 0; n < kNebulaPackRecords; ++n) {
    x[n] = c.direction[n][0];
    y[n] = c.direction[n][1];
    z[n] = c.direction[n][2];
  }
  struct Column {
    void* data;
    size_t stride, elementBytes;
  };
  const Column columns[] = {
      {x, sizeof x[0], 8},
      {y, sizeof y[0], 8},
      {z, sizeof z[0], 8},
      {c.distance, sizeof c.distance[0], 4},
      {c.size, sizeof c.size[0], 4},
      {d.colourScheme, sizeof d.colourScheme[0], 9},
      {c.name, sizeof c.name[0], 40},
      {c.constellation, sizeof c.constellation[0], 12},
      {c.type, sizeof c.type[0], 3},
      {d.code, sizeof d.code[0], 8},
      {d.shape, sizeof d.shape[0], 4},
  };
  int rows = kNebulaPackRecords;
  for (const Column& column : columns) {
    int got = ReadPackColumn(column.data, column.stride, column.elementBytes, kNebulaPackRecords);
    if (got < rows) rows = got < 0 ? 0 : got;
  }
  for (int n = 0; n < kNebulaPackRecords; ++n) {
    filled[n] = n < rows;
    c.direction[n][0] = x[n];
    c.direction[n][1] = y[n];
    c.direction[n][2] = z[n];
    EndPackText(d.colourScheme[n], sizeof d.colourScheme[n]);
    EndPackText(c.name[n], sizeof c.name[n]);
    EndPackText(c.constellation[n], sizeof c.constellation[n]);
    c.type[n][3] = 0;
    EndPackText(c.type[n], 4);
    EndPackText(d.code[n], sizeof d.code[n]);
  }
  filled[kNebulaPackRecords] = true;
}

// ---- Built-in record and corrections ----

void SetText(char* field, size_t width, const char* text) { std::snprintf(field, width, "%s", text); }

void CorrectRecords() {
  auto& c = NebulaCatalog;
  auto& d = NebulaDetail;
  const int t = 30;
  c.direction[t][0] = 0.03310708625859;
  c.direction[t][1] = -0.93420447432103;
  c.direction[t][2] = 0.35519842482482;
  SetText(c.name[t], sizeof c.name[t], "Tarantula Nebula (NGC2070)");
  SetText(c.constellation[t], sizeof c.constellation[t], "DORADO");
  SetText(d.code[t], sizeof d.code[t], "NGC2070");
  SetText(c.type[t], sizeof c.type[t], "E");
  SetText(d.colourScheme[t], sizeof d.colourScheme[t], "red");
  d.shape[t] = 1;
  c.size[t] = 1978;
  c.distance[t] = 170000;

  const int w = 25;
  c.direction[w][0] = 0.227806042;
  c.direction[w][1] = -0.125621823;
  c.direction[w][2] = 0.965569037;
  SetText(c.name[w], sizeof c.name[w], "Witch Head Nebula (NGC1909)");
  SetText(c.constellation[w], sizeof c.constellation[w], "ERIDANUS");
  SetText(d.code[w], sizeof d.code[w], "NGC1909");
  c.size[w] = 52;

  c.size[kNudgedNebula] = int32_t(double(c.size[kNudgedNebula]) * 0.82);
}

bool IsUnitDirection(const double (&v)[3]) {
  double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  return std::isfinite(length) && std::fabs(length - 1) < 1e-3;
}

// ---- Slices of one nebula ----

const char* const kSlicePrefix[3] = {"dat0001\\NEBULA-redonda-lo-slices3PLANAR-FX",
                                     "dat0001\\NEBULA-plana-lo-slices3PLANAR-FX",
                                     "dat0001\\NEBULA-ALARGADA-lo-slices3-FX"};
const char* const kSingleModel[3] = {"dat0001\\NEBULA-redonda-low-slices3PLANAR.dbo",
                                     "dat0001\\NEBULA-plana-low-slices3PLANAR.dbo",
                                     "dat0001\\NEBULA-ALARGADA-low-slices3.dbo"};

void DeleteSlices(int n) {
  for (int k = 0; k < kNebulaSlicesMax; ++k)
    if (eng::ObjectExists(NebulaSliceObject(n, k))) eng::DeleteObject(NebulaSliceObject(n, k));
}

// Takes the nebula's models from the open model pack; a row that is left out still takes its
// members, so that the next row's stay in step. False when a model did not load.
bool LoadSliceModels(int n, bool keep, bool shaders) {
  const int shape = NebulaDetail.shape[n] - 1;
  std::vector<uint8_t> bytes;
  bool loaded = true;
  for (int k = 0; k < (shaders ? 5 : 1); ++k) {
    std::string name = shaders ? std::string(kSlicePrefix[shape]) + std::to_string(k + 1) + ".dbo" : kSingleModel[shape];
    if (!TakePackMember(shaders ? 2 : 4, bytes)) {
      loaded = false;
      continue;
    }
    if (!keep) continue;
    int o = NebulaSliceObject(n, k);
    if (!eng::LoadObjectFromMemory(bytes.data(), bytes.size(), o, DataPath(name.c_str()).c_str())) loaded = false;
    eng::TextureObjectStage(o, 0, NebulaImage(n));
  }
  return loaded;
}

void LoadPicture(int n) {
  char pack[40];
  std::snprintf(pack, sizeof pack, "dat0001\\dat00%d.orv", 824 + n);
  OpenPack(pack, 5);
  std::vector<uint8_t> bytes;
  TakePackMember(5, bytes);  // media5.png
  if (eng::ImageExists(NebulaImage(n))) eng::DeleteImage(NebulaImage(n));
  std::string name = std::string("dat0001\\") + NebulaDetail.code[n] + "_256.dds";
  PackLoadImageFrom(name.c_str(), 5, NebulaImage(n), TextureFlag);
  eng::CloseFile(5);
  NebulaDraw.textureLevel[n] = 0;
}

// Steps 7.5 to 7.7: the working sizes from the models as loaded, then the slices placed and
// scaled. False when a slice has no extent.
bool PlaceSlices(int n, bool shaders) {
  auto& w = NebulaWork;
  const double size = double(NebulaCatalog.size[n]) * kHalfDiameterAu;
  float extent = eng::ObjectSize(NebulaSliceObject(n, 0));
  if (!(extent > 0)) return false;
  w.sizeScale[n] = float(size / extent);
  NebulaModelExtent[n] = extent;
  for (int k = 0; k < NebulaSlices(); ++k)
    if (!(eng::ObjectSize(NebulaSliceObject(n, k)) > 0)) return false;
  const auto& c = NebulaCatalog;
  ForEachNebulaSlice(n, [&](int o, int k) {
    eng::PositionObject(o, float(c.x[n]), float(c.y[n]), float(c.z[n]));
    eng::SetObjectCull(o, 0);
    eng::GhostObjectOnMode(o, 0);
    eng::DisableObjectZWrite(o);
    if (shaders) {
      eng::FadeObject(o, float(k) + NebulaFadeBase);
      w.sliceScale[n][k] = float(size / eng::ObjectSize(o));
    } else {
      eng::FadeObject(o, NebulaFadeBase);
      // The engine's own shading darkens a lit object by its fade: at 1.5 percent the picture
      // would not show at all. Unlit, it is drawn as it is.
      eng::SetObjectLight(o, 0);
    }
    eng::YRotateObject(o, 90);
    eng::FixObjectPivot(o);
    float s = w.sizeScale[n] * 100;
    eng::ScaleObject(o, s, s, s);
    if (shaders) {
      float t = float(100 - 2 * k) * w.sliceScale[n][k];
      eng::ScaleObject(o, t, t, t);
      w.depthFactor[n] = 2.0f;
    }
    if (n == 11)
      eng::RotateObject(o, 75, 35, -50);
    else if (n == 12)
      eng::RotateObject(o, 295, -30, 150);
    else
      eng::PointObject(o, 0, 0, 0);
    eng::SetAlphaMappingOnInt(o, 100);
    eng::SetObjectAmbient(o, 0);
  });
  const int main = NebulaSliceObject(n, 0);
  NebulaDetail.startAngleX[n] = eng::ObjectAngleX(main);
  NebulaDetail.startAngleY[n] = eng::ObjectAngleY(main);
  NebulaDetail.startAngleZ[n] = eng::ObjectAngleZ(main);
  return true;
}

// The halo effect of every nebula comes from one pack member, read once per load.
struct HaloSource {
  bool read = false;
  std::vector<uint8_t> bytes;
  const std::vector<uint8_t>& Get() {
    if (!read) {
      read = true;
      OpenPack("dat0001\\dat00928.orv", 5);
      std::vector<uint8_t> skipped;
      TakePackMember(5, skipped);  // media17.png
      TakePackMember(5, bytes);
      eng::CloseFile(5);
    }
    return bytes;
  }
};

void GiveHalo(int n, HaloSource& source) {
  const int effect = NebulaHaloEffect(n);
  if (!eng::EffectExists(effect)) {
    const std::vector<uint8_t>& bytes = source.Get();
    if (!bytes.empty()) eng::LoadEffectFromMemory(bytes.data(), bytes.size(), effect);
  }
  ForEachNebulaSlice(n, [&](int o, int) { eng::SetObjectEffect(o, effect); });
  eng::SetEffectConstantFloat(effect, "MinLimit", 0.0f);
  eng::SetEffectConstantFloat(effect, "MaxLimit", 1.0f);
  eng::SetEffectConstantFloat(effect, "BrightLimit", NebulaBrightLimit);
}

void LoadFogLayers() {
  const int moving = NebulaFogObjects.Number(3), second = NebulaFogObjects.Number(2);
  if (eng::ObjectExists(second)) eng::DeleteObject(second);
  OpenPack("dat0001\\dat00929.orv", 1);
  PackSkip("dat0001\\media19.png");
  PackLoadObject("dat0001\\niebla1.dbo", moving);
  eng::CloseFile(1);
  if (!eng::ObjectExists(moving)) return;
  eng::PositionObject(moving, 0, 0, 0);
  eng::SetObjectLight(moving, 0);
  eng::InstanceObject(second, moving);
  eng::PositionObject(second, 0, 0, 0);
  for (int o : {moving, second}) {
    eng::GhostObjectOn(o);
    eng::SetObjectLight(o, 1);
    eng::DisableObjectZWrite(o);
    eng::PitchObjectDown(o, 90);
    eng::FixObjectPivot(o);
    eng::HideObject(o);
  }
  eng::MakeLight(NebulaFogLight);
  eng::SetLightRange(NebulaFogLight, 150);
  eng::SetPointLight(NebulaFogLight, 0, 0, 0);
  eng::HideLight(NebulaFogLight);
  eng::ScaleObject(moving, 100, 1250, 100);
  eng::ScaleObject(second, 100, 1300, 100);
  // Loaded again with the nebulae switched on: the fog's picture of this run goes back on.
  if (eng::ImageExists(NebulaFogImage)) {
    eng::TextureObject(moving, NebulaFogImage);
    eng::TextureObject(second, NebulaFogImage);
  }
}

}  // namespace

// ---- LoadNebulae ----

void LoadNebulae() {
  auto& c = NebulaCatalog;
  auto& d = NebulaDetail;
  auto& w = NebulaWork;
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s",
                LanguageFlag == 0 ? "Loading nebulae..." : "Cargando n\xE9" "bulas...");
  ShowLoadingProgress(0);
  for (int n = 0; n < kNebulaCount; ++n) {
    w.sizeScale[n] = 1.0f;
    for (float& s : w.sliceScale[n]) s = 1.0f;
  }

  bool filled[kNebulaCount] = {};
  OpenPack(kCataloguePack, 1);
  PackSkip("dat0001\\media3.png");
  ReadCatalogue(filled);
  // A pack that could not be opened or broke off has said so itself.
  const bool packStopped = PackReads[1].failed != 0;
  eng::CloseFile(1);
  LogStartupTag("Lndt");
  CorrectRecords();

  const bool shaders = NebulaShadersOn();
  if (shaders) {
    NebulaSliceCount = 5;
    NebulaBrightLimit = 0.05f;
    NebulaDofDepthScale = 6.0f;
    NebulaDofBrightLimit = 0.08f;
  } else {
    NebulaSliceCount = 1;
  }
  NebulaFadeBase = 1.5f;
  ShowLoadingProgress(2);

  const bool models = RecordIs(3, "loob") || RecordIs(3, "meob");
  if (models) {
    OpenPack(shaders ? "dat0001\\dat00925.orv" : "dat0001\\dat00927.orv", shaders ? 2 : 4);
    std::vector<uint8_t> skipped;
    TakePackMember(shaders ? 2 : 4, skipped);  // media11.png or media15.png
    LogStartupTag("Lndt");
  }

  Faults faults;
  HaloSource halo;
  const double e = double(kEclipticObliquity) * DegToRad;
  for (int n = 0; n < kNebulaCount; ++n) {
    ItemCursor = n;
    if (n % 5 == 0) ShowLoadingProgress(3 * n + 2);
    NebulaDraw.built[n] = 0;

    // The row is drawn only when it is whole: a short catalogue, a broken direction, a
    // distance or size not above 0 would put NaN or an endless scale into the scene. Such a
    // row still gets a place, so that a travel to it ends somewhere.
    bool sound = filled[n];
    if (!filled[n] && !packStopped) Faults::Add(faults.unfilled, n);
    if (!IsUnitDirection(c.direction[n])) {
      if (sound) Faults::Add(faults.direction, n);
      c.direction[n][0] = 1;
      c.direction[n][1] = c.direction[n][2] = 0;
      sound = false;
    }
    if (!(c.distance[n] > 0 && c.size[n] > 0)) {
      if (sound) Faults::Add(faults.extent, n);
      if (!(c.distance[n] > 0)) c.distance[n] = 1000;
      if (!(c.size[n] > 0)) c.size[n] = 1;
      sound = false;
    }
    const double x = c.direction[n][0], y = c.direction[n][1], z = c.direction[n][2];
    c.direction[n][1] = y * std::cos(e) - z * std::sin(e);
    c.direction[n][2] = y * std::sin(e) + z * std::cos(e);
    c.direction[n][0] = x;
    const double au = double(c.distance[n]) * kAuPerLightYear;
    c.x[n] = c.direction[n][0] * au;
    c.y[n] = c.direction[n][1] * au;
    c.z[n] = c.direction[n][2] * au;
    w.distanceSq[n] = c.x[n] * c.x[n] + c.y[n] * c.y[n] + c.z[n] * c.z[n];

    const bool shaped = d.shape[n] >= 1 && d.shape[n] <= 3;
    if (sound && shaped && models) LoadPicture(n);
    if (sound && shaped && models && !eng::ImageExists(NebulaImage(n))) {
      Faults::Add(faults.picture, n);
      sound = false;
    }
    DeleteSlices(n);
    if (shaped && models) {
      bool loaded = LoadSliceModels(n, sound, shaders);
      if (sound && !(loaded && PlaceSlices(n, shaders))) {
        Faults::Add(faults.model, n);
        DeleteSlices(n);
        sound = false;
      }
      NebulaDraw.built[n] = sound ? 1 : 0;
    }

    SelectionMasks.nebulae[n] = 1;
    NebulaDraw.fade[n] = NebulaFadeBase;
    NebulaDraw.dofApplied[n] = false;
    if (shaders && NebulaDraw.built[n]) GiveHalo(n, halo);
  }
  ItemCursor = kNebulaCount;
  LogStartupTag("Lnep");
  if (models) eng::CloseFile(shaders ? 2 : 4);
  faults.ReportAll();

  ShowLoadingProgress(100);
  if (ObjectSteps[2] > 1) ApplyNebulaAmount();

  // Row 27's objects stand where the catalogue puts it; its place moves only now, and its
  // unit direction keeps the catalogue's (the re-basing nudges it the same way).
  c.x[kNudgedNebula] *= kNudgeX;
  c.y[kNudgedNebula] *= kNudgeY;

  LoadFogLayers();
  LogStartupTag("Lnef");
  if (LabelsBuilt) BuildNebulaLabelTexts();
  for (int n = 0; n < kNebulaCount; ++n) {
    c.nameBase[n][0] = 0;
    c.nameNote[n][0] = 0;
    SplitNameAtParenthesis(c.name[n], c.nameBase[n], c.nameNote[n]);
    RecaseConstellation(c.constellation[n]);
  }
  FillDeepSkyTypeMessages();
}

// ---- ApplyNebulaAmount, PlaceNebulaeInScene, RemoveNebulaeFromScene, RebaseNebulaPositions ----

void ApplyNebulaAmount() {
  const int step = ObjectSteps[2] > 0 ? ObjectSteps[2] : 1;
  for (int n = 0; n < kNebulaCount; ++n) {
    ItemCursor = n;
    if (!NebulaDraw.built[n]) continue;
    const bool shown = n % step == 0;
    ForEachNebulaSlice(n, [&](int o, int) {
      if (shown) {
        eng::ShowObject(o);
        eng::IncludeObject(o);
      } else {
        eng::HideObject(o);
        eng::ExcludeObject(o);
      }
    });
  }
  ItemCursor = kNebulaCount;
}

void PlaceNebulaeInScene() {
  auto& c = NebulaCatalog;
  auto& w = NebulaWork;
  const bool shaders = NebulaShadersOn();
  for (int n = 0; n < kNebulaCount; ++n) {
    eng::SetVector3(10, float(c.x[n]), float(c.y[n]), float(c.z[n]));
    eng::MultiplyVector3(10, float(SceneScale));
    c.x[n] = double(eng::GetXVector3(10)) + StarCatalog.x[0];
    c.y[n] = double(eng::GetYVector3(10)) + StarCatalog.y[0];
    c.z[n] = double(eng::GetZVector3(10)) + StarCatalog.z[0];
    // The slices keep their loaded steps, in the scene's scale, so that leaving the system
    // divides what entering it multiplied.
    w.sizeScale[n] = float(double(w.sizeScale[n]) * SceneScale);
    for (float& s : w.sliceScale[n]) s = float(double(s) * SceneScale);
    w.distanceSq[n] = c.x[n] * c.x[n] + c.y[n] * c.y[n] + c.z[n] * c.z[n];
    if (!NebulaDraw.built[n]) continue;
    ForEachNebulaSlice(n, [&](int o, int k) {
      eng::PositionObject(o, float(c.x[n]), float(c.y[n]), float(c.z[n]));
      float s = shaders ? float(100 - 2 * k) * w.sliceScale[n][k] : w.sizeScale[n] * 100;
      eng::ScaleObject(o, s, s, s);
    });
  }
}

void RemoveNebulaeFromScene() {
  auto& w = NebulaWork;
  for (int n = 0; n < kNebulaCount; ++n) {
    if (!NebulaDraw.built[n]) continue;
    ForEachNebulaSlice(n, [](int o, int) {
      eng::HideObject(o);
      eng::ScaleObject(o, 100, 100, 100);
    });
    float extent = eng::ObjectSize(NebulaSliceObject(n, 0));
    if (extent > 0) {
      w.sizeScale[n] = float(double(NebulaCatalog.size[n]) * kHalfDiameterAu / extent);
      NebulaModelExtent[n] = extent;
    }
  }
  ReleaseNebulaGlow();
  ClearNebulaFog();
}

void RebaseNebulaPositions(double ox, double oy, double oz) {
  auto& c = NebulaCatalog;
  for (int n = 0; n < kNebulaCount; ++n) {
    double au = double(c.distance[n]) * kAuPerLightYear;
    double nx = n == kNudgedNebula ? kNudgeX : 1, ny = n == kNudgedNebula ? kNudgeY : 1;
    c.x[n] = ox + c.direction[n][0] * au * nx;
    c.y[n] = oy + c.direction[n][1] * au * ny;
    c.z[n] = oz + c.direction[n][2] * au;
  }
}
