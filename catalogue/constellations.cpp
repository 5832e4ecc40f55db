// The constellation figures and boundaries, the constellation lists of the four selectors,
// and the split star names with their constellations in one letter case.
#include <cmath>
#include <cstdio>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "platform/engine/engine.h"

namespace {

void Tag(const char* tag) {
  if (StartupPhase == 1) LogBootTag(tag);
}

// Reads the next member of the pack open as file 1 whole, straight from the pack: the name
// lists' members are named like packs beside them (dat12934 is also the ring pictures' pack),
// so no file of theirs is ever written there.
void ReadMember(const char* member, void* data, size_t elementSize, size_t count) {
  const std::string name = std::string("dat0001\\") + member;
  ReadRawPackMember(name.c_str(), 1, data, elementSize, count);
}

}  // namespace

void LoadConstellations() {
  ConstellationFigureTable& f = ConstellationFigures;
  ConstellationBoundTable& b = ConstellationBounds;
  OpenPack("dat0001\\dat00702.orv", 1);
  PackSkip("dat0001\\music3.wav");
  ReadMember("constel-data-segindice.txt", f.starIndex, sizeof f.starIndex[0], kFigureEntries);
  ReadMember("constel-data-segmen.txt", f.runLength, sizeof f.runLength[0], kFigureRuns);
  ReadMember("constel-data-alfas.txt", f.labelStar, sizeof f.labelStar[0], kConstellationCount);
  // The fourteenth figure has six entries whatever the data says.
  f.runLength[13] = 6;
  ReadMember("constelbound-x.txt", b.x, sizeof b.x[0], kBoundVertices);
  ReadMember("constelbound-y.txt", b.y, sizeof b.y[0], kBoundVertices);
  ReadMember("constelbound-z.txt", b.z, sizeof b.z[0], kBoundVertices);
  ReadMember("constelbound-segmen.txt", b.runLength, sizeof b.runLength[0], kConstellationCount);
  eng::CloseFile(1);
  Tag("Vcns");

  // Equatorial to ecliptic axes, at the radius of the sky sphere the lines are drawn on.
  const double e = 23.439291 * DegToRad;
  const double cosE = std::cos(e), sinE = std::sin(e);
  for (int v = 0; v < kBoundVertices; ++v) {
    double y = b.y[v], z = b.z[v];
    b.x[v] = 10000 * b.x[v];
    b.y[v] = 10000 * (y * cosE - z * sinE);
    b.z[v] = 10000 * (y * sinE + z * cosE);
  }
  Tag("Vcns");
}

void LoadConstellationNameLists() {
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s", LanguageFlag == 0 ? "Initializing..." : "Inicializando...");
  ShowLoadingProgress(99);
  TimeSpeedArrows[0] = 0;
  ConstellationNameListTable& n = ConstellationNameLists;
  OpenPack("dat0001\\dat00704.orv", 1);
  PackSkip("dat0001\\music7.wav");
  ReadMember("dat12934.orv", n.stars, sizeof n.stars[0], 88);
  ReadMember("dat12936.orv", n.nebulae, sizeof n.nebulae[0], 16);
  ReadMember("dat12938.orv", n.clusters, sizeof n.clusters[0], 45);
  ReadMember("dat12940.orv", n.galaxies, sizeof n.galaxies[0], 6);
  eng::CloseFile(1);
}

void SplitStarNames() {
  for (ItemCursor = 0; ItemCursor < kStarCount; ++ItemCursor) {
    const int i = ItemCursor;
    StarNameMain[i][0] = 0;
    StarNameExtra[i][0] = 0;
    SplitNameAtParenthesis(StarCatalog.name[i], StarNameMain[i], StarNameExtra[i]);
    // Star 0's "None" / "Ninguna" stays as written.
    char* constellation = StarCatalog.constellation[i];
    if (i == 0 || constellation[0] == 0) continue;
    if (constellation[0] >= 'a' && constellation[0] <= 'z') constellation[0] = char(constellation[0] - 'a' + 'A');
    for (int k = 1; constellation[k] != 0; ++k)
      if (constellation[k] >= 'A' && constellation[k] <= 'Z') constellation[k] = char(constellation[k] - 'A' + 'a');
  }
}
