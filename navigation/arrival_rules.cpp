// The arrival distance rules: a star's, a body's and a moon's from their catalogue radii, a
// deep-sky object's from its displayed extent.
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "deepsky/state.h"
#include "navigation/arrival_rules.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "stars/state.h"

namespace {

bool Stellar(int kind) { return kind == kStellarBodyKind || kind == kSystemStarKind; }

double Scaled(double radius) { return radius * BodyScale * 100; }

}  // namespace

bool StarArrivalDistance(int s, double& distance) {
  if (s < 0 || s >= kStarCount) return false;
  distance = Scaled(StarCatalog.radius[s]) * kSolarRadiusFactor;
  return true;
}

// Bodies of a kind that is not stellar are measured in Jupiter radii whatever the form says.
bool BodyArrivalDistance(int p, StellarBody form, double& distance) {
  if (p < 0 || p >= kPlanetRows) return false;
  if (!Stellar(PlanetCatalog.kind[p])) {
    distance = Scaled(PlanetCatalog.radius[p]) * kJupiterRadiusFactor;
  } else if (form == StellarBody::kProductOnly) {
    // Tested ahead of the galactic centre, so this form keeps to the catalogue radius there as
    // well.
    distance = Scaled(PlanetCatalog.radius[p]) * kSolarRadiusFactor;
  } else if (EnteredSystemStar == kGalacticCentre) {
    distance = GetObjectSizeX(RogueStarObject) / 2 + CameraNearRange;
  } else {
    distance = Scaled(PlanetCatalog.radius[p]) * kSolarRadiusFactor + CameraNearRange;
  }
  return true;
}

bool MoonArrivalDistance(int m, StellarBody form, double& distance) {
  if (m < 0 || m >= kMoonRows) return false;
  if (Stellar(MoonCatalog.kind[m])) {
    // The galactic centre has no case of its own here; the form decides about the near range
    // alone.
    distance = Scaled(MoonCatalog.radius[m]) * kSolarRadiusFactor + (form == StellarBody::kWithNearRange ? CameraNearRange : 0);
    return true;
  }
  // The Sun's moons are held in Earth radii, those of other stars in Jupiter radii.
  distance = Scaled(MoonCatalog.radius[m]);
  // Star 0 is the Sun, so its moons keep the plain product; around another star a radius of 2
  // counts as 2 x 11.209 = 22.42.
  if (EnteredSystemStar != 0) distance *= kJupiterRadiusFactor;
  return true;
}

bool NebulaArrivalDistance(int n, double share, double& distance) {
  if (n < 0 || n >= kNebulaCount) return false;
  // The share applies to the full extent: a model extent of 30 at size scale 2 with a share of one
  // sixth gives 10.
  distance = double(NebulaModelExtent[n]) * NebulaWork.sizeScale[n] * share;
  return true;
}

bool ClusterArrivalDistance(int c, double& distance) {
  if (c < 0 || c >= kClusterCount) return false;
  // The share is fixed at one half here and for galaxies, so an extent of 30 at scale 2 gives 30.
  distance = double(ClusterModelExtent[c]) * ClusterWork.sizeScale[c] * 0.5;
  return true;
}

bool GalaxyArrivalDistance(int g, double& distance) {
  if (g < 0 || g >= kGalaxyCount) return false;
  distance = double(GalaxyModelExtent[g]) * GalaxyWork.sizeScale[g] * 0.5;
  return true;
}
