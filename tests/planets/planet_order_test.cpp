// The planets of one star ordered by their orbits for the start-up loader and the orbit-size
// animation.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "catalogue/state.h"
#include "planets/planets.h"
#include "planets/state.h"

namespace {

void GiveRows(int star, int first, std::initializer_list<float> radii) {
  StarCatalog.firstPlanet[star] = first;
  StarCatalog.planetCount[star] = int(radii.size());
  int r = first;
  for (float radius : radii) {
    PlanetHostStar[r] = star;
    PlanetCatalog.orbitRadius[r++] = radius;
  }
}

}  // namespace

TEST(PlanetOrderTest, OutermostFirstEqualRadiiKeepTheirOrder) {
  struct Case {
    std::initializer_list<float> radii;
    std::vector<int> order;  // offsets from the first row
  };
  const Case cases[] = {{{3, 1, 2}, {0, 2, 1}},
                        {{1, 2, 3, 4}, {3, 2, 1, 0}},
                        {{2, 5, 2, 1}, {1, 0, 2, 3}},
                        {{7}, {0}}};
  for (const Case& c : cases) {
    GiveRows(40, 200, c.radii);
    PlanetHostStar[200 + int(c.radii.size())] = 41;  // the next star's row ends the list
    SortSystemPlanets(200);
    for (size_t k = 0; k < c.order.size(); ++k) EXPECT_EQ(SortedPlanets[k], 200 + c.order[k]) << k;
    for (size_t k = c.order.size(); k < 20; ++k) EXPECT_EQ(SortedPlanets[k], -1) << k;
  }
}

TEST(PlanetOrderTest, TheListHoldsAtMostTwentyRows) {
  std::initializer_list<float> radii = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  GiveRows(50, 300, radii);
  SortSystemPlanets(300);
  // The first twenty rows, outermost first; the two beyond the list are not taken.
  for (int k = 0; k < 20; ++k) EXPECT_EQ(SortedPlanets[k], 319 - k) << k;
}

TEST(PlanetOrderTest, EntriesBeyondTheStarsPlanetCountAreCleared) {
  GiveRows(60, 400, {1, 4, 2});
  StarCatalog.planetCount[60] = 2;
  SortSystemPlanets(400);
  EXPECT_EQ(SortedPlanets[0], 401);
  EXPECT_EQ(SortedPlanets[1], 402);
  EXPECT_EQ(SortedPlanets[2], -1);
}
