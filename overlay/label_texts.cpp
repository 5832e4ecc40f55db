// The label-text step of the start-up. The name labels draw the catalogue names directly and
// the panels build their own lines, so the per-family steps keep nothing: what remains of the
// step is its trace in bootlog.txt.
#include "core/services/services.h"
#include "core/services/state.h"
#include "overlay/overlay.h"

void BuildNebulaLabelTexts() {}
void BuildClusterLabelTexts() {}
void BuildGalaxyLabelTexts() {}

void BuildObjectLabels() {
  LogStartupTag("Pctx");
  LogStartupTag("Pctf");
  // The family tags are written whether or not the family is shown.
  if (ShowNebulae != 0) BuildNebulaLabelTexts();
  LogStartupTag("Pctn");
  if (ShowClusters != 0) BuildClusterLabelTexts();
  LogStartupTag("Pctc");
  if (ShowGalaxies != 0) BuildGalaxyLabelTexts();
  LogStartupTag("Pctg");
}
