// The planet and moon catalogues read from their packs: each column member a raw array of
// 723 or 595 little-endian elements, taken into memory in member order.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/files.h"
#include "platform/engine/objects.h"

namespace {

enum class Element { kInt, kFloat, kText };

struct Column {
  const char* file;  // the member's name, which only tells the reader what it holds
  void* data;
  size_t elementBytes;
  Element element;
};

// Reads one column member. A missing member leaves the column zero (the pack layer has said
// why); a short one fills what it holds and leaves the rest zero; a longer one is read to the
// column's count. Texts are made to end inside their width and numbers that are not finite
// become 0, so that nothing later reads past a field or carries a NaN into the scene.
// Returns false when the member was shorter than the column.
bool ReadColumn(const Column& c, int rows) {
  std::vector<uint8_t> bytes;
  size_t want = c.elementBytes * size_t(rows);
  std::memset(c.data, 0, want);
  if (!TakePackMember(1, bytes)) return true;
  size_t got = bytes.size() < want ? bytes.size() : want;
  if (got) std::memcpy(c.data, bytes.data(), got);
  auto* raw = static_cast<uint8_t*>(c.data);
  for (int i = 0; i < rows; ++i) {
    uint8_t* e = raw + size_t(i) * c.elementBytes;
    if (c.element == Element::kText) {
      e[c.elementBytes - 1] = 0;
    } else if (c.element == Element::kFloat) {
      float v;
      std::memcpy(&v, e, sizeof v);
      if (!std::isfinite(v)) std::memset(e, 0, sizeof v);
    }
  }
  return bytes.size() >= want;
}

void ReadColumns(const char* pack, const std::vector<Column>& columns, int rows) {
  std::string shortMember;
  for (const Column& c : columns)
    if (!ReadColumn(c, rows) && shortMember.empty()) shortMember = c.file;
  if (!shortMember.empty())
    ReportDataFault(std::string(pack) + ": " + shortMember + " holds fewer than " + std::to_string(rows) +
                        " rows; the rows it lacks are left empty.",
                    std::string(pack) + ": " + shortMember + " tiene menos de " + std::to_string(rows) +
                        " filas; las que faltan quedan vac\xED" "as.");
}

}  // namespace

void ReadPlanetCatalogue() {
  PlanetColumns& p = PlanetCatalog;
  const char* pack = "dat0001\\dat00933.orv";
  OpenPack(pack, 1);
  PackSkip("dat0001\\object14.3ds");
  PackLoadObject("dat0001\\PLANOluna.dbo", CoronaLayerMaster);
  float scale = BodyMasterScale();
  eng::ScaleObject(CoronaLayerMaster, scale, scale, scale);
  eng::HideObject(CoronaLayerMaster);
  LogStartupTag("Lpob");
  ShowLoadingProgress(15);
  ReadColumns(pack,
              {
                  {"dat0001\\planet-dist.txt", p.orbitRadius, 4, Element::kFloat},
                  {"dat0001\\planet-size.txt", p.radius, 4, Element::kFloat},
                  {"dat0001\\planet-mass.txt", p.mass, 4, Element::kFloat},
                  {"dat0001\\planet-name.txt", p.name, 60, Element::kText},
                  {"dat0001\\planet-tipo.txt", p.kind, 4, Element::kInt},
                  {"dat0001\\planet-anillo.txt", p.ringType, 4, Element::kInt},
                  {"dat0001\\planet-period.txt", p.period, 4, Element::kFloat},
                  {"dat0001\\planet-excen.txt", p.eccentricity, 4, Element::kFloat},
                  {"dat0001\\planet-incl.txt", p.inclination, 4, Element::kFloat},
                  {"dat0001\\planet-omega.txt", p.perihelionArg, 4, Element::kFloat},
                  {"dat0001\\planet-dperih.txt", p.perihelionDate, 4, Element::kFloat},
                  {"dat0001\\planet-nlunas.txt", p.moonCount, 4, Element::kInt},
                  {"dat0001\\planet-kluna.txt", p.firstMoon, 4, Element::kInt},
                  {"dat0001\\planet-color.txt", p.colourClass, 4, Element::kInt},
                  {"dat0001\\planet-class.txt", p.spectralLetter, 2, Element::kText},
                  {"dat0001\\planet-vmag.txt", p.visualMagnitude, 4, Element::kFloat},
                  {"dat0001\\planet-sclass.txt", p.className, 10, Element::kText},
                  {"dat0001\\planet-tdetbin.txt", p.detectionType, 4, Element::kInt},
                  {"dat0001\\planet-node.txt", p.ascendingNode, 4, Element::kFloat},
                  {"dat0001\\planet-albe.txt", p.albedo, 4, Element::kFloat},
                  {"dat0001\\planet-colr.txt", p.colourR, 4, Element::kInt},
                  {"dat0001\\planet-colg.txt", p.colourG, 4, Element::kInt},
                  {"dat0001\\planet-colb.txt", p.colourB, 4, Element::kInt},
                  {"dat0001\\planet-spinx.txt", p.spinX, 4, Element::kFloat},
                  {"dat0001\\planet-spiny.txt", p.spinY, 4, Element::kFloat},
                  {"dat0001\\planet-spinz.txt", p.spinZ, 4, Element::kFloat},
                  {"dat0001\\planet-rxyz.txt", p.spinFlag, 4, Element::kInt},
              },
              kCataloguePlanetRows);
  eng::CloseFile(1);
}

void ReadMoonCatalogue() {
  MoonColumns& m = MoonCatalog;
  const char* pack = "dat0001\\dat00934.orv";
  OpenPack(pack, 1);
  PackSkip("dat0001\\object16.3ds");
  ReadColumns(pack,
              {
                  {"dat0001\\moon-name.txt", m.name, 60, Element::kText},
                  {"dat0001\\moon-size.txt", m.radius, 4, Element::kFloat},
                  {"dat0001\\moon-dist.txt", m.orbitRadius, 4, Element::kFloat},
                  {"dat0001\\moon-period.txt", m.period, 4, Element::kFloat},
                  {"dat0001\\moon-excen.txt", m.eccentricity, 4, Element::kFloat},
                  {"dat0001\\moon-dperih.txt", m.perihelionDate, 4, Element::kFloat},
                  {"dat0001\\moon-omega.txt", m.perihelionArg, 4, Element::kFloat},
                  {"dat0001\\moon-incl.txt", m.inclination, 4, Element::kFloat},
                  {"dat0001\\moon-tipo.txt", m.kind, 4, Element::kInt},
                  {"dat0001\\moon-color.txt", m.colourClass, 4, Element::kInt},
                  {"dat0001\\moon-class.txt", m.spectralLetter, 2, Element::kText},
                  {"dat0001\\moon-mass.txt", m.mass, 4, Element::kFloat},
                  {"dat0001\\moon-vmag.txt", m.visualMagnitude, 4, Element::kFloat},
                  {"dat0001\\moon-tipo-CLOSE.txt", m.closeKind, 4, Element::kInt},
                  {"dat0001\\moon-sclass.txt", m.className, 10, Element::kText},
                  {"dat0001\\moon-tdetbin.txt", m.detectionType, 4, Element::kInt},
                  {"dat0001\\moon-node.txt", m.ascendingNode, 4, Element::kFloat},
                  {"dat0001\\moon-albe.txt", m.albedo, 4, Element::kFloat},
                  {"dat0001\\moon-colr.txt", m.colourR, 4, Element::kInt},
                  {"dat0001\\moon-colg.txt", m.colourG, 4, Element::kInt},
                  {"dat0001\\moon-colb.txt", m.colourB, 4, Element::kInt},
              },
              kMoonRows);
  eng::CloseFile(1);
}
