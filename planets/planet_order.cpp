// The planets of one star in order of their orbits, outermost first.
#include "catalogue/state.h"
#include "planets/planets.h"
#include "planets/state.h"

void SortSystemPlanets(int firstRow) {
  constexpr int kListLength = 20;
  for (int32_t& entry : SortedPlanets) entry = -1;
  if (firstRow < 0 || firstRow >= kPlanetRows) return;
  int host = PlanetHostStar[firstRow];

  // The star's rows follow each other; the list has room for 20 of them.
  int n = 0;
  while (n < kListLength && firstRow + n < kPlanetRows && PlanetHostStar[firstRow + n] == host) {
    SortedPlanets[n] = firstRow + n;
    ++n;
  }
  // Bubble passes from the inner end; equal radii keep their row order.
  for (int j = 1; j <= n - 1; ++j)
    for (int k = n - 1; k >= j; --k)
      if (PlanetCatalog.orbitRadius[SortedPlanets[k]] > PlanetCatalog.orbitRadius[SortedPlanets[k - 1]]) {
        int32_t swap = SortedPlanets[k];
        SortedPlanets[k] = SortedPlanets[k - 1];
        SortedPlanets[k - 1] = swap;
      }
  int count = host >= 0 && host < kStarCount ? StarCatalog.planetCount[host] : n;
  for (int i = count < 0 ? 0 : count; i < kListLength; ++i) SortedPlanets[i] = -1;
}
