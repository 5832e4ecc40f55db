// A star whose system lists stellar bodies, as the planet loader leaves it: planet rows 200
// and 201 are companions 1 and 2, row 202 is the centre of mass of a binary whose moon rows
// 300 and 301 are companion 3 and the star itself (kind 100, companion 4). The scene is at
// the system's scale with the camera at the origin. Header-only so that the benchmarks can use
// it too.
#pragma once
#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "stars/state.h"

namespace testing_support {

struct StellarBodies {
  static constexpr int kStar = 90;
  static constexpr int kCompanion1 = 200, kCompanion2 = 201, kCentre = 202;
  static constexpr int kMoonCompanion = 300, kStarMoon = 301;
  static constexpr double kSceneScale = 19735.0;
};

struct BodyRow {
  int row;
  int ordinal;
  int kind;
  float radius;        // Jupiter radii
  float objectRadius;  // scene units
  float mass;          // Jupiter masses
  double x, y, z;
};

inline void PutPlanetRow(const BodyRow& b) {
  PlanetColumns& p = PlanetCatalog;
  p.kind[b.row] = b.kind;
  p.radius[b.row] = b.radius;
  p.mass[b.row] = b.mass;
  p.colourClass[b.row] = 2;
  p.moonCount[b.row] = 0;
  PlanetStellarBodyOrdinal[b.row] = b.ordinal;
  BodyObjectRadius[b.row] = b.objectRadius;
  PlanetPosX[b.row] = b.x, PlanetPosY[b.row] = b.y, PlanetPosZ[b.row] = b.z;
  PlanetApparentSize[b.row] = 40;
  PlanetHostStar[b.row] = StellarBodies::kStar;
}

inline void PutMoonRow(const BodyRow& b) {
  MoonColumns& m = MoonCatalog;
  m.kind[b.row] = b.kind;
  m.radius[b.row] = b.radius;
  m.mass[b.row] = b.mass;
  m.colourClass[b.row] = 3;
  m.planetRow[b.row] = StellarBodies::kCentre;
  MoonStellarBodyOrdinal[b.row] = b.ordinal;
  MoonObjectRadius[b.row] = b.objectRadius;
  MoonPosX[b.row] = b.x, MoonPosY[b.row] = b.y, MoonPosZ[b.row] = b.z;
  MoonApparentSize[b.row] = 40;
}

inline void BuildStellarBodies() {
  using S = StellarBodies;
  SceneScale = S::kSceneScale;
  BodyScale = BodyScaleAt(SceneScale);
  StarColumns& c = StarCatalog;
  c.x[S::kStar] = 20000, c.y[S::kStar] = 1000, c.z[S::kStar] = 150000;
  c.radius[S::kStar] = 12;
  c.oblateness[S::kStar] = 100;
  c.colourClass[S::kStar] = 4;
  c.firstPlanet[S::kStar] = S::kCompanion1;
  c.planetCount[S::kStar] = 3;
  StarObjectRadius[S::kStar] = 700;
  VariableStarRadius[S::kStar] = 12;
  HasStellarBodies[S::kStar] = 1;
  StarMoonRow[S::kStar] = S::kStarMoon;
  StarPlanetRow[S::kStar] = 0;
  EnteredSystemStar = S::kStar;
  ItemCursor = S::kStar;
  PutPlanetRow({S::kCompanion1, 1, kStellarBodyKind, 86, 600, 2500, 5000, -2000, 60000});
  PutPlanetRow({S::kCompanion2, 2, kStellarBodyKind, 50, 400, 1000, -8000, 3000, 90000});
  PutPlanetRow({S::kCentre, 0, kCentreOfMassKind, -1, 100, 3300, 20000, 1000, 150000});
  PlanetCatalog.firstMoon[S::kCentre] = S::kMoonCompanion;
  PlanetCatalog.moonCount[S::kCentre] = 2;
  PutMoonRow({S::kMoonCompanion, 3, kStellarBodyKind, 30, 300, 800, 24000, 1000, 150000});
  PutMoonRow({S::kStarMoon, 4, kSystemStarKind, 116, 700, 2000, 19000, 1000, 150000});
}

}  // namespace testing_support
