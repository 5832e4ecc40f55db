// The start-up loader of the sky: the star catalogue's 26 columns, its built-in corrections
// and the galactic centre, then the constellations, the message tables and the start-up
// defaults, in the order in which later steps rely on them.
//
// Contents
//   Star columns
//   Damaged rows
//   Built-in corrections and the galactic centre
//   Planet orbit radii and their host stars
//   LoadStartupData
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

void Tag(const char* tag) {
  if (StartupPhase == 1) LogBootTag(tag);
}

// ---- Star columns ----

struct StarColumn {
  const char* member;
  void* data;
  size_t elementSize;
  size_t count;
};

// Zero-terminates every field of a text column, so that a field filled to its width cannot
// run into the next one.
template <size_t Rows, size_t Width>
void TerminateFields(char (&column)[Rows][Width]) {
  for (auto& field : column) field[Width - 1] = 0;
}

void ReadStarColumns() {
  StarColumns& c = StarCatalog;
  // The name member is also the star selector's name list, which ends before the galactic
  // centre: its record is written by the loader below.
  const StarColumn columns[] = {
      {"star-x.txt", c.x, sizeof c.x[0], kStarCount},
      {"star-y.txt", c.y, sizeof c.y[0], kStarCount},
      {"star-z.txt", c.z, sizeof c.z[0], kStarCount},
      {"star-dist.txt", c.distance, sizeof c.distance[0], kStarCount},
      {"star-size.txt", c.radius, sizeof c.radius[0], kStarCount},
      {"star-colr.txt", c.colourR, sizeof c.colourR[0], kStarCount},
      {"star-colg.txt", c.colourG, sizeof c.colourG[0], kStarCount},
      {"star-colb.txt", c.colourB, sizeof c.colourB[0], kStarCount},
      {"star-color.txt", c.colourClass, sizeof c.colourClass[0], kStarCount},
      {"dat00700.orv", c.name, sizeof c.name[0], kGalacticCentre},
      {"star-constel.txt", c.constellation, sizeof c.constellation[0], kStarCount},
      {"star-tipo.txt", c.spectralType, sizeof c.spectralType[0], kStarCount},
      {"star-brillo.txt", c.brightness, sizeof c.brightness[0], kStarCount},
      {"star-factorv.txt", c.variableFactor, sizeof c.variableFactor[0], kStarCount},
      {"star-tipov.txt", c.variableType, sizeof c.variableType[0], kStarCount},
      {"star-kplanet.txt", c.firstPlanet, sizeof c.firstPlanet[0], kStarCount},
      {"star-numplanets.txt", c.planetCount, sizeof c.planetCount[0], kStarCount},
      {"star-tipom.txt", c.multipleCode, sizeof c.multipleCode[0], kStarCount},
      {"star-periodov.txt", c.variablePeriod, sizeof c.variablePeriod[0], kStarCount},
      {"star-epocav.txt", c.variableEpoch, sizeof c.variableEpoch[0], kStarCount},
      {"star-mag.txt", c.visualMagnitude, sizeof c.visualMagnitude[0], kStarCount},
      {"star-oblat.txt", c.oblateness, sizeof c.oblateness[0], kStarCount},
      {"star-spinp.txt", c.rotationPeriod, sizeof c.rotationPeriod[0], kStarCount},
      {"star-overrides.txt", c.systemOwner, sizeof c.systemOwner[0], kStarCount},
      {"star-sclass.txt", c.starClass, sizeof c.starClass[0], kStarCount},
      {"star-scityp.txt", c.scientificType, sizeof c.scientificType[0], kStarCount},
  };
  OpenPack("dat0001\\dat00701.orv", 1);
  PackSkip("dat0001\\music1.wav");
  for (const StarColumn& column : columns) {
    std::string file = std::string("dat0001\\") + column.member;
    PackExtract(file.c_str(), 1);
    ReadRawFile(file.c_str(), column.data, column.elementSize, column.count);
    DeleteDataFile(file.c_str());
  }
  eng::CloseFile(1);
  TerminateFields(c.name);
  TerminateFields(c.constellation);
  TerminateFields(c.spectralType);
  TerminateFields(c.starClass);
  TerminateFields(c.scientificType);
}

// ---- Damaged rows ----

// What a damaged field is loaded as: the direction the Sun's row carries, the distance of an
// ordinary far star (light-years) and no owner.
constexpr double kFallbackDirection[3] = {1, 0, 0};
constexpr double kFallbackDistance = 1000;

// The faults of one load, each reported once when the loader is done with the columns.
struct RowFaults {
  int rows = 0, positions = 0, distances = 0, owners = 0;
  bool sunRows = false;  // the Sun's rows were cut already (its extra bodies may cut them again)
};

// A star's bodies are consecutive rows of the planet catalogue, at most as many as its
// system's list holds; rows outside are cut away, so no later sum over them can overflow.
// True when something was cut.
bool CutStarRows(int s) {
  int32_t& first = StarCatalog.firstPlanet[s];
  int32_t& count = StarCatalog.planetCount[s];
  bool cut = false;
  if (first < 0 || first >= kCataloguePlanetRows) {
    cut = true;
    first = 0;
    count = 0;
  }
  int room = kCataloguePlanetRows - first < kSystemPlanetLimit ? kCataloguePlanetRows - first : kSystemPlanetLimit;
  if (count < 0 || count > room) {
    cut = true;
    count = count < 0 ? 0 : room;
  }
  return cut;
}

// A part of a unit direction: at most 1 but for rounding (not a number fails too).
bool DirectionPart(double v) { return std::fabs(v) <= 1 + 1e-9; }

void MendStarRow(int s, RowFaults& faults) {
  StarColumns& c = StarCatalog;
  if (CutStarRows(s)) {
    ++faults.rows;
    faults.sunRows = faults.sunRows || s == 0;
  }
  if (!DirectionPart(c.x[s]) || !DirectionPart(c.y[s]) || !DirectionPart(c.z[s])) {
    ++faults.positions;
    c.x[s] = kFallbackDirection[0];
    c.y[s] = kFallbackDirection[1];
    c.z[s] = kFallbackDirection[2];
  }
  // The Sun lies at distance 0; every other star at some distance that gives a position.
  double& d = c.distance[s];
  if (!std::isfinite(d * kAuPerLightYear) || (s != 0 && !(d > 0))) {
    ++faults.distances;
    d = s == 0 ? 0 : kFallbackDistance;
  }
  if (c.systemOwner[s] < 0 || c.systemOwner[s] >= kStarCount) {
    ++faults.owners;
    c.systemOwner[s] = 0;
  }
}

void ReportRowFaults(const RowFaults& f) {
  auto report = [](int stars, const char* english, const char* spanish) {
    if (stars == 0) return;
    ReportDataFault("The star catalogue " + std::string(english) + " (" + std::to_string(stars) + " stars).",
                    "El cat\xE1logo de estrellas " + std::string(spanish) + " (" + std::to_string(stars) +
                        " estrellas).");
  };
  report(f.rows, "names planet rows outside the planet catalogue: they are cut to it",
         "nombra filas de planetas fuera del cat\xE1logo de planetas: se recortan a \xE9l");
  report(f.positions, "holds directions that are not directions: those stars are put in the Sun's direction",
         "contiene direcciones que no son direcciones: esas estrellas se ponen en la direcci\xF3n del Sol");
  report(f.distances, "holds distances that are not positive numbers: those stars are put 1000 light-years away",
         "contiene distancias que no son n\xFAmeros positivos: esas estrellas se ponen a 1000 a\xF1os luz");
  report(f.owners, "names system owners outside the catalogue: those stars are no companions",
         "nombra estrellas principales fuera del cat\xE1logo: esas estrellas no son compa\xF1" "eras");
}

// ---- Built-in corrections and the galactic centre ----

template <size_t N>
void PutText(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

void WriteGalacticCentre() {
  StarColumns& c = StarCatalog;
  const int g = kGalacticCentre;
  c.x[g] = -0.05495320885151;
  c.y[g] = -0.4837916260555;
  c.z[g] = -0.87345624240457;
  c.distance[g] = 26000;
  c.radius[g] = 4000;
  c.colourR[g] = c.colourG[g] = c.colourB[g] = 65;
  c.colourClass[g] = 2;
  PutText(c.name[g], "Saggitarius A*");
  PutText(c.constellation[g], "Saggitarius");
  PutText(c.spectralType[g], LanguageFlag == 0 ? "Black hole" : "Agujero negro");
  c.brightness[g] = 0;
  c.variableFactor[g] = 0;
  c.variableType[g] = 0;
  c.variablePeriod[g] = 0;
  c.firstPlanet[g] = 0;
  c.planetCount[g] = 0;
  c.multipleCode[g] = 0;
  c.visualMagnitude[g] = 20.0f;
  c.oblateness[g] = 100.0f;
  c.rotationPeriod[g] = 100.0f;
  StarPlanetRow[g] = 0;
  StarMoonRow[g] = 0;
  StarBodyLink[g] = 0;
}

void ApplyCatalogueCorrections(RowFaults& faults) {
  StarColumns& c = StarCatalog;
  c.rotationPeriod[909] = 3.3128f;
  for (int i = 6036; i <= 6039; ++i) c.distance[i] = 1300;
  PutText(c.name[1354], "Superba (HD110914)");
  c.distance[892] += double(5e-5f);
  c.distance[2898] += double(5e-5f);
  BuildCatalogueTexts();
  // The Sun's extra bodies: the comet, and the asteroid belt while it is shown (inside the
  // table, as for every star).
  c.planetCount[0] += AsteroidsOn != 0 ? 2 : 1;
  if (CutStarRows(0) && !faults.sunRows) ++faults.rows;
  WriteGalacticCentre();
  c.colourR[0] = 255;
  c.colourG[0] = 243;
  c.colourB[0] = 234;
  c.oblateness[0] = 100.0f;
}

// ---- Planet orbit radii and their host stars ----

void ReadPlanetOrbitRadii() {
  OpenPack("dat0001\\dat00703.orv", 1);
  PackSkip("dat0001\\music5.wav");
  const char* file = "dat0001\\planet-dist.txt";
  PackExtract(file, 1);
  ReadRawFile(file, PlanetCatalog.orbitRadius, sizeof PlanetCatalog.orbitRadius[0], kCataloguePlanetRows);
  DeleteDataFile(file);
  eng::CloseFile(1);
}

// Every star's rows lie inside the table by now (CutStarRows).
void AssignPlanetHosts() {
  for (int s = 0; s < kStarCount; ++s)
    for (int k = 0; k < StarCatalog.planetCount[s]; ++k) PlanetHostStar[StarCatalog.firstPlanet[s] + k] = s;
}

void SetReferenceAxes() {
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::memcpy(ReferenceAxisX, axes[0], sizeof ReferenceAxisX);
  std::memcpy(ReferenceAxisY, axes[1], sizeof ReferenceAxisY);
  std::memcpy(ReferenceAxisZ, axes[2], sizeof ReferenceAxisZ);
  eng::SetVector3(24, 1, 0, 0);
  eng::SetVector3(25, 0, 1, 0);
  eng::SetVector3(26, 0, 0, 1);
}

}  // namespace

double AbsoluteMagnitude(float visualMagnitude, double distanceLy) {
  // 3.2616 light-years to the parsec, as the single-precision constant widened.
  return visualMagnitude + 5 + 5 * std::log10(double(3.2616f) / distanceLy);
}

// ---- LoadStartupData ----

void LoadStartupData() {
  ViewHeight = eng::ScreenHeight();
  ViewWidth = eng::ScreenWidth();
  ViewCentreX = ViewWidth / 2;
  ViewCentreY = ViewHeight / 2;
  Tag("Vini");

  ReadStarColumns();
  RowFaults faults;
  for (int s = 0; s < kStarCount; ++s) MendStarRow(s, faults);
  Tag("Vstl");
  ApplyCatalogueCorrections(faults);
  ReportRowFaults(faults);
  InitVariableStars();
  Tag("Vstl");
  LoadConstellations();

  ReadPlanetOrbitRadii();
  AssignPlanetHosts();
  Tag("Vppl");

  SetReferenceAxes();
  Tag("Vpst");
  // Star 7853 is the reference of every star's point intensity.
  double reference = AbsoluteMagnitude(StarCatalog.visualMagnitude[7853], StarCatalog.distance[7853]);
  DeriveStarTables(reference);
  DeriveSystemTables();
  Tag("Vpst");

  BodyScale = kStartBodyScale;
  StarAbsoluteMagnitude[0] = double(4.83f);
  StarPointIntensity[0] = std::pow(10.0, -0.4 * (StarAbsoluteMagnitude[0] - reference));
  ComputeVariableRanges();

  StarTiltX[4829] = 86.0f;
  StarTiltZ[4829] = 0;
  StarTiltX[909] = 0;
  StarTiltZ[909] = 0;
  Tag("Vstf");

  SetLensFlareElements();
  Tag("Vflr");
  CopyEngineMatrices();
  Tag("Vmtx");
  SetCameraAndOrbitDefaults();
  BuildMessageTexts();
  Tag("Vgen");
  SetSolarObjectNumbers();
  Tag("Vg2n");
  LoadConstellationNameLists();
  Tag("Vnam");
  SetClassReferenceRadii();
  ResetEffectPools();
  SplitStarNames();
  Tag("Vnam");
}
