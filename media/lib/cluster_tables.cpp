/*
 * Holds the fixed star-cluster data and the small rules that turn a cluster's size or brightness
 * into a distance, a star-count class and a number of extra layers. Each table is a function-local
 * static, built on the first call and handed out by const reference, so callers share one copy
 * that lasts to the end of the program. The tables refer to each other only by identifier text or
 * row number, and nothing here checks those links. The class functions feed ClusterExtraLayers,
 * which knows only certain counts, so the two sides must change together.
 */
#include "media/lib/cluster_tables.h"

#include <cmath>

namespace media {

const std::vector<ClusterExtra>& ClusterExtras() {
  // J2000 places and sizes of the WEBDA / Kharchenko et al. 2013 (MWSC) entries.
  static const std::vector<ClusterExtra> extras = {
      {"Melotte 25", "Hyades (Melotte 25)", 66.75, 15.87, 0.5, 330, "WEBDA"},
      {"Melotte 20", "Alpha Persei Cluster (Melotte 20)", 51.68, 49.86, 1.2, 300, "WEBDA"},
      {"Melotte 111", "Coma Star Cluster (Melotte 111)", 186.30, 26.10, 1.8, 275, "WEBDA"},
      {"Collinder 285", "Ursa Major Moving Group (Collinder 285)", 183.86, 57.03, 0.4, 1400, "MWSC"},
      {"Collinder 135", "Pi Puppis Cluster (Collinder 135)", 109.32, -36.82, 2.1, 50, "WEBDA"},
      {"Collinder 69", "Lambda Orionis Cluster (Collinder 69)", 83.78, 9.93, 2.8, 65, "WEBDA"},
      {"Collinder 121", "Collinder 121", 103.55, -24.18, 2.6, 50, "WEBDA"},
      {"Collinder 140", "Collinder 140", 110.98, -32.20, 3.5, 42, "WEBDA"},
      {"Collinder 399", "Brocchi's Cluster (Collinder 399)", 291.35, 20.18, 3.6, 60, "WEBDA"},
      {"Stock 2", "Muscleman Cluster (Stock 2)", 33.75, 59.50, 4.4, 60, "WEBDA"},
      {"Trumpler 14", "Trumpler 14", 160.98, -59.55, 5.5, 7, "WEBDA"},
      {"Melotte 15", "Melotte 15", 38.175, 61.45, 6.5, 20, "WEBDA"},
      {"IC 2602", "Southern Pleiades (IC 2602)", 160.74, -64.40, 1.9, 50, "WEBDA"},
  };
  return extras;
}

// Identifiers must keep their exact spelling, spaces and zero padding included: "Melotte 15" is
// also an entry of ClusterExtras, while the NGC names carry no space.
const std::vector<HostedCluster>& HostedClusters() {
  static const std::vector<HostedCluster> hosted = {
      {37, "NGC6530", 5, 14}, {51, "NGC6611", 10, 7}, {86, "NGC2244", 15, 24},
      {105, "Collinder 228", 17, 0}, {147, "Melotte 15", 26, 0}, {159, "M 45", 27, 0},
  };
  return hosted;
}

// Distances are in light years, while the source notes give parsecs: 47 pc times 3.2616 is 153 for
// Melotte 25.
const std::vector<ClusterDistance>& ClusterDistances() {
  static const std::vector<ClusterDistance> distances = {
      {"Melotte 25", 153, "Gaia Collaboration 2018: Gaia DR2 parallaxes, 47 pc"},
      {"Melotte 20", 570, "Gaia Collaboration 2018: Gaia DR2 parallaxes, 175 pc"},
      {"Melotte 111", 280, "Gaia Collaboration 2018: Gaia DR2 parallaxes, 86 pc"},
      {"IC 2602", 490, "Gaia Collaboration 2018: Gaia DR2 parallaxes, 151 pc"},
      {"IC2391", 490, "Gaia Collaboration 2018: Gaia DR2 parallaxes, 151 pc"},
      {"NGC2632", 610, "Gaia Collaboration 2018: Gaia DR2 parallaxes, 187 pc"},
      {"NGC6475", 910, "Gaia Collaboration 2018: Gaia DR2 parallaxes, 280 pc"},
      {"Collinder 285", 80, "the moving group's core, about 25 pc (Hipparcos)"},
      {"NGC0869", 7500, "Currie et al. 2010: 2.3 kpc"},
      {"NGC0884", 7500, "Currie et al. 2010: 2.3 kpc"},
      {"NGC5139", 17000, "Harris 1996 (2010 edition): 5.2 kpc"},
      {"NGC0104", 14700, "Harris 1996 (2010 edition): 4.5 kpc"},
      {"NGC6205", 22200, "Harris 1996 (2010 edition): 7.1 kpc"},
      {"NGC6121", 7200, "Harris 1996 (2010 edition): 2.2 kpc"},
      {"NGC6656", 10400, "Harris 1996 (2010 edition): 3.2 kpc"},
      {"NGC5904", 24500, "Harris 1996 (2010 edition): 7.5 kpc"},
      {"NGC5272", 33900, "Harris 1996 (2010 edition): 10.2 kpc"},
      {"NGC6341", 26700, "Harris 1996 (2010 edition): 8.3 kpc"},
      {"NGC6397", 7800, "Harris 1996 (2010 edition): 2.3 kpc"},
      {"NGC7078", 33600, "Harris 1996 (2010 edition): 10.4 kpc"},
      {"NGC7089", 37500, "Harris 1996 (2010 edition): 11.5 kpc"},
  };
  return distances;
}

// Inverts the distance modulus, m - M = 5 log10(d) - 5, with d in parsecs. Five magnitudes fainter
// means ten times farther. Dust that dims a cluster therefore makes the result too large.
int PhotometricDistanceLy(double magnitude, bool globular) {
  const double absolute = globular ? -7.5 : -4.5;
  // An open cluster of magnitude 5.5 gives (5.5 + 4.5 + 5) / 5 = 3, so 1000 parsecs and 3262 light
  // years; a globular one of the same magnitude gives an exponent of 3.6 and 12985.
  const double parsecs = std::pow(10.0, (magnitude - absolute + 5) / 5);
  return int(std::lround(parsecs * 3.2616));
}

// The position in the list is the row, so a value inserted or dropped shifts every row after it;
// the length has to stay equal to kClusterRows.
const std::vector<float>& ClusterRowMagnitudes() {
  static const std::vector<float> m = {
      5.6f,  5.7f,  6.7f,  7.5f, 5.2f,  5.9f, 6.9f,  7.2f, 5.4f,  5.6f, 6.0f,  6.4f, 7.0f,  7.5f, 5.7f,  3.1f, 6.9f,
      1.9f,  3.0f,  3.8f,  3.9f, 4.2f,  4.3f, 4.4f,  4.7f, 4.7f,  5.0f, 5.5f,  6.6f, 6.7f,  8.2f, 4.4f,  5.7f, 6.4f,
      6.5f,  6.5f,  6.5f,  6.5f, 6.7f,  6.7f, 6.9f,  7.0f, 7.1f,  7.4f, 4.5f,  5.3f, 5.5f,  5.6f, 5.9f,  6.0f, 6.3f,
      3.5f,  6.1f,  7.2f,  8.1f, 7.9f,  2.6f, 3.5f,  3.6f, 4.1f,  4.5f, 6.5f,  7.2f, 1.8f,  4.2f, 6.9f,  4.6f, 5.2f,
      6.6f,  6.8f,  7.0f,  7.2f, 7.3f,  7.4f, 7.6f,  7.8f, 5.0f,  5.7f, 5.9f,  6.7f, 5.8f,  6.4f, 6.5f,  3.8f, 3.9f,
      3.9f,  4.8f,  5.1f,  5.4f, 5.9f,  6.0f, 6.7f,  7.1f, 7.6f,  7.2f, 5.4f,  5.6f, 6.7f,  7.2f, 5.3f,  3.0f, 4.2f,
      4.6f,  0.4f,  2.8f,  3.7f, 4.2f,  6.4f, 6.8f,  1.2f, 4.3f,  4.4f, 5.2f,  5.9f, 6.2f,  6.4f, 6.6f,  6.7f, 8.4f,
      0.6f,  2.1f,  2.8f,  4.4f, 5.8f,  6.1f, 6.2f,  6.3f, 6.5f,  6.5f, 6.7f,  6.9f, 7.0f,  4.5f, 2.6f,  3.3f, 4.2f,
      5.4f,  5.5f,  5.7f,  5.8f, 6.0f,  6.4f, 7.2f,  8.6f, 5.8f,  8.0f, 4.6f,  6.0f, 6.5f,  4.6f, 4.6f,  5.5f, 5.9f,
      6.0f,  6.3f,  6.9f,  6.9f, 8.0f,  0.5f, 1.2f,  6.1f, 6.4f,  5.1f, 0.4f,  2.5f, 4.6f,  4.6f, 4.7f,  5.9f, 6.0f,
      6.1f,  7.2f,  7.4f,  5.3f, 5.7f,  6.3f, 7.1f,  6.47f, 5.73f, 6.19f, 6.2f, 3.68f, 6.3f, 5.78f, 6.44f, 6.91f, 6.7f,
      6.6f,  6.45f, 6.77f, 5.4f, 6.2f,  6.79f, 5.1f, 6.32f, 5.63f, 6.72f, 5.65f, 3.95f, 6.4f, 6.75f,
  };
  return m;
}

int OpenClusterClass(double majorArcmin) {
  // Larger on the sky, more layers.
  struct Step {
    // An exclusive bound in arc minutes: a size equal to it falls through to the next step.
    double above;
    int value;
  };
  // Must stay in descending order, because the first bound exceeded wins. A size of 20 is not
  // above 20 but is above 15, so it gives 120.
  static const Step steps[] = {{60, 300}, {40, 200}, {30, 160}, {20, 150}, {15, 120}, {12, 100}, {10, 80},
                               {8, 70},   {6, 60},   {5, 50},   {4, 40},   {3, 30},   {2, 20}};
  for (const Step& s : steps)
    if (majorArcmin > s.above) return s.value;
  // Sizes of 2 arc minutes or less, zero included, end here; ClusterExtraLayers gives this class
  // no extra layers.
  return 13;
}

// Both limits are exclusive: 6.5 gives 70000 and 8 gives 10000. The brightest class is 149001
// because ClusterExtraLayers tests for more than 149000.
int GlobularClusterClass(double magnitude) { return magnitude < 6.5 ? 149001 : magnitude < 8 ? 70000 : 10000; }

// The count does not rise steadily with the class: 60 gives 2 layers, 70 gives 1 and 80 gives 2
// again, so it can't be replaced by a simple threshold or interpolation.
int ClusterExtraLayers(int n) {
  if (n < 14) return 0;
  if (n >= 15 && n <= 25) return 0;
  if (n >= 30 && n <= 35) return 1;
  if (n >= 40 && n <= 45) return 1;
  // From here on only exact values match: 50 gives 2, but 55 gives 0. A new class in
  // OpenClusterClass needs a case here unless a range above covers it, or it silently gets no
  // extra layers.
  switch (n) {
    case 50: return 2;
    case 60: return 2;
    case 70: return 1;
    case 80: return 2;
    case 100: return 1;
    case 120: return 2;
    case 150: return 2;
    case 160: return 3;
    case 200: return 3;
    case 300: return 5;
    case 10000: return 3;
    case 70000: case 100000: return 4;
    // Catches the 149001 of GlobularClusterClass as well as the gaps, such as 14 or 36 to 39,
    // which give 0.
    default: return n > 149000 ? 4 : 0;
  }
}

}  // namespace media
