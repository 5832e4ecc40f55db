// The ship's target record and the readouts of the object nearest to the ship, with the
// contact between the ship and that body.
//
// Contents
//   Texts and radii
//   The selection as the ship's target
//   UpdateShipTargetData
//   UpdateShipTargetInfo
#include <cmath>
#include <cstdio>
#include <cstring>

#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "navigation/target_rows.h"
#include "planets/state.h"
#include "platform/engine/vecmat.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// ---- Texts and radii ----

constexpr int kTextStar = 150, kTextPlanet = 151, kTextMoon = 152, kTextNebula = 153, kTextCluster = 154,
              kTextGalaxy = 155, kTextSingularity = 165, kTextBrownDwarf = 166, kTextMinorBody = 167,
              kTextWhiteDwarf = 168;
constexpr int kGalacticCentrePlanetRow = kPlanetRows - 1;
constexpr double kMetresPerAu = 149597870691.0;
// Stored in ShipSurfaceDistance when the nearest object gets no contact test. It must stay above
// 0, since FollowInFreeCamera reads 0 or less as contact.
constexpr double kNoSurface = 99;

// The size comes from the array type, so a text too long for the field is cut and still ends in a
// zero byte.
template <size_t N>
void Copy(char (&to)[N], const char* from) {
  std::snprintf(to, N, "%s", from);
}

// The type of a planet or moon row by its kind, compared unsigned so that a negative kind is
// "any other".
int BodyTypeText(int kind, const char* spectral, bool moon) {
  switch (unsigned(kind)) {
    case 0: return moon ? kTextMoon : kTextSingularity;
    case 3: return kTextBrownDwarf;
    case 9: return moon ? kTextPlanet : kTextMinorBody;
    case 20: return kTextMinorBody;
    // Only the exact string "D" makes a white dwarf; a longer one such as "DA" gets the plain star
    // text.
    case 50: return std::strcmp(spectral, "D") == 0 ? kTextWhiteDwarf : kTextStar;
    case 100: return kTextStar;
    default: return kTextPlanet;
  }
}

bool StarIsSystemBody(int s) { return StarPlanetRow[s] > 0 || StarMoonRow[s] > 0; }

// With enteredOnly, a star that also has a body row reads as a singularity only while its own
// system is entered. UpdateShipTargetData asks for that; UpdateShipTargetInfo passes false and
// gets the singularity text either way.
int StarTypeText(int s, bool enteredOnly) {
  if (s == kGalacticCentre) return kTextSingularity;
  if (StarIsSystemBody(s) && (!enteredOnly || s == EnteredSystemStar)) return kTextSingularity;
  return kTextStar;
}

// The galactic centre's radius in scene units, from its catalogue radius in float32 steps.
double GalacticCentreRadius() {
  // With BodyScale 1, a catalogue radius of 3990 gives r = 0.8 and a result of about 8730.8.
  const float r = (StarCatalog.radius[kGalacticCentre] - 3989.0f) * 0.8f;
  return double(r) * BodyScale * 100.0 * 109.12271881103516 + 1.0;
}

double StarRadius(int s) { return s == kGalacticCentre ? GalacticCentreRadius() : double(StarObjectRadius[s]); }

double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// Measured from ShipPosition as it stands, while ContactTest measures from ShipScenePoint, so the
// target record and ShipSurfaceDistance can differ for one body.
double DistanceFromShip(double x, double y, double z) {
  return Length(ShipPosition.x - x, ShipPosition.y - y, ShipPosition.z - z);
}

bool ValidStar(int s) { return s >= 0 && s < kStarCount; }
bool ValidPlanet(int r) { return r >= 0 && r < kPlanetRows && ValidStar(PlanetHostStar[r]); }
// Each check includes the one above it: a valid moon has a valid planet row, and that row a valid
// host star. Callers index through the whole chain without testing again.
bool ValidMoon(int m) { return m >= 0 && m < kMoonRows && ValidPlanet(MoonCatalog.planetRow[m]); }

// A deep-sky family's record by kind.
struct DeepSkyRow {
  double x, y, z;
  const char* name;
  const char* constellation;
  int32_t distance;
  float screenSize;
  int typeText;
};

// Returns false for another kind or an index outside the family's table and leaves the row unset,
// so the caller must not read it then.
bool DeepSkyOf(int kind, int n, DeepSkyRow& row) {
  switch (kind) {
    case kTargetNebula:
      if (n < 0 || n >= kNebulaCount) return false;
      row = {NebulaCatalog.x[n], NebulaCatalog.y[n], NebulaCatalog.z[n], NebulaCatalog.nameBase[n],
             NebulaCatalog.constellation[n], NebulaCatalog.distance[n], NebulaDraw.screenSize[n], kTextNebula};
      return true;
    case kTargetCluster:
      if (n < 0 || n >= kClusterCount) return false;
      row = {ClusterCatalog.x[n], ClusterCatalog.y[n], ClusterCatalog.z[n], ClusterCatalog.nameBase[n],
             ClusterCatalog.constellation[n], ClusterCatalog.distance[n], ClusterDraw.screenSize[n], kTextCluster};
      return true;
    case kTargetGalaxy:
      if (n < 0 || n >= kGalaxyCount) return false;
      // The galaxies' pass keeps no screen size yet.
      row = {GalaxyCatalog.x[n], GalaxyCatalog.y[n], GalaxyCatalog.z[n], GalaxyCatalog.nameBase[n],
             GalaxyCatalog.constellation[n], GalaxyCatalog.distance[n], 0.0f, kTextGalaxy};
      return true;
    default: return false;
  }
}

// Facing (above 0 in front of the camera) and screen point of a scene position.
void Project(double x, double y, double z, float& sx, float& sy, float& facing) {
  // Vector 8 is not set here and must be loaded beforehand. The position is not normalised, so
  // facing grows with distance and only its sign tells front from behind. Slots 1, 2 and 9 are
  // overwritten for everyone.
  eng::SetVector3(9, float(-x), float(-y), float(-z));
  facing = eng::DotProductVector3(9, 8);
  eng::SetVector3(2, float(x), float(y), float(z));
  eng::ProjectVector3(1, 2, 3, 4, 5);
  sx = eng::GetXVector3(1);
  sy = eng::GetYVector3(1);
}

}  // namespace

// ---- The selection as the ship's target ----

ShipTargetChoice ShipTargetOfSelection() {
  // A planet or moon without a row falls back to its host star. The other kinds pass through with
  // their index unchecked, as UpdateShipTargetData tests the range itself.
  const TargetState& t = SelectedObject;
  switch (t.kind) {
    case kTargetPlanet: {
      if (EnteredSystemStar == kGalacticCentre) return {kTargetPlanet, kGalacticCentrePlanetRow};
      const int row = TargetBodyRow();
      return row >= 0 ? ShipTargetChoice{kTargetPlanet, row} : ShipTargetChoice{kTargetStar, t.hostStar};
    }
    case kTargetMoon: {
      const int row = TargetMoonRow();
      return row >= 0 ? ShipTargetChoice{kTargetMoon, row} : ShipTargetChoice{kTargetStar, t.hostStar};
    }
    default: return {t.kind, t.index};
  }
}

// ---- UpdateShipTargetData ----

void UpdateShipTargetData() {
  // An index out of range returns before anything is written, so the record keeps its last good
  // target. A case that breaks out must leave t.x, t.y and t.z set, since the lines after the
  // switch build on them.
  ShipTargetRecord& t = ShipTarget;
  const int k = ShipTargetKind, i = ShipTargetIndex, e = EnteredSystemStar;
  // The entered system's bodies stand where its last placement put them.
  bool placedBySystem = false;
  switch (k) {
    case kTargetStar: {
      if (!ValidStar(i)) return;
      t.x = StarCatalog.x[i], t.y = StarCatalog.y[i], t.z = StarCatalog.z[i];
      t.screenX = StarScreenX[i], t.screenY = StarScreenY[i], t.onScreen = StarOnScreen[i];
      t.screenSize = StarApparentSize[i];
      Copy(t.name, StarNameMain[i]);
      Copy(t.typeText, MessageTexts[StarTypeText(i, true)]);
      // The entered star's distance is measured in the scene: a StarDistanceSq of 400 with a
      // SceneScale of 10 gives 20 / 10 = 2. Other stars show the catalogue's figure.
      t.distance = i == e ? std::sqrt(StarDistanceSq[i]) / SceneScale : StarCatalog.distance[i];
      if (StarIsSystemBody(i)) {
        t.surfaceDistance = 0, t.size = 0;
      } else {
        const double d = DistanceFromShip(t.x, t.y, t.z);
        // Outside a system the radius counts as 0, so the surface distance equals the centre
        // distance and the size is 0.
        const double r = e < 0 ? 0 : StarRadius(i);
        t.surfaceDistance = d - r, t.size = float(2 * r);
      }
      break;
    }
    case kTargetPlanet: {
      if (!ValidPlanet(i)) return;
      const int h = PlanetHostStar[i];
      // Only a planet of the entered system uses its own place and screen point. One from another
      // system is shown at its host star, with screen size 0.
      if (h == e) {
        placedBySystem = true;
        t.x = PlanetPosX[i], t.y = PlanetPosY[i], t.z = PlanetPosZ[i];
        t.screenX = float(PlanetScreenX[i]), t.screenY = float(PlanetScreenY[i]), t.onScreen = PlanetFacing[i];
        t.distance = PlanetCatalog.orbitRadius[i];
        t.screenSize = PlanetApparentSize[i];
      } else {
        t.x = StarCatalog.x[h], t.y = StarCatalog.y[h], t.z = StarCatalog.z[h];
        t.screenX = StarScreenX[h], t.screenY = StarScreenY[h], t.onScreen = StarOnScreen[h];
        t.distance = StarCatalog.distance[h];
        t.screenSize = 0;
      }
      const int kind = PlanetCatalog.kind[i];
      Copy(t.name, PlanetCatalog.shortName[i]);
      Copy(t.typeText, MessageTexts[BodyTypeText(kind, PlanetCatalog.spectralLetter[i], false)]);
      if (kind == 0 || kind == 9) {
        t.surfaceDistance = 0, t.size = 0;
      } else {
        const double r = BodyObjectRadius[i];
        t.surfaceDistance = DistanceFromShip(t.x, t.y, t.z) - r, t.size = float(2 * r);
      }
      break;
    }
    case kTargetNebula:
    case kTargetCluster:
    case kTargetGalaxy: {
      DeepSkyRow row;
      if (!DeepSkyOf(k, i, row)) return;
      t.x = row.x, t.y = row.y, t.z = row.z;
      t.screenSize = row.screenSize;
      Project(t.x, t.y, t.z, t.screenX, t.screenY, t.onScreen);
      Copy(t.name, row.name);
      Copy(t.typeText, MessageTexts[row.typeText]);
      t.distance = row.distance;
      t.surfaceDistance = 0, t.size = 0;
      break;
    }
    case kTargetMoon: {
      if (!ValidMoon(i)) return;
      const int p = MoonCatalog.planetRow[i], h = PlanetHostStar[p];
      if (h == e) {
        placedBySystem = true;
        t.x = MoonPosX[i], t.y = MoonPosY[i], t.z = MoonPosZ[i];
        t.screenX = float(MoonScreenX[i]), t.screenY = float(MoonScreenY[i]), t.onScreen = MoonFacing[i];
        // A sum of two orbit radii, not a measured gap: 5.2 for the planet and 0.003 for the moon
        // give 5.203. The cast makes the addition run in double.
        t.distance = double(PlanetCatalog.orbitRadius[p]) + MoonCatalog.orbitRadius[i];
        t.screenSize = MoonApparentSize[i];
      } else {
        t.x = StarCatalog.x[h], t.y = StarCatalog.y[h], t.z = StarCatalog.z[h];
        t.screenX = StarScreenX[h], t.screenY = StarScreenY[h], t.onScreen = StarOnScreen[h];
        t.distance = StarCatalog.distance[h];
        t.screenSize = 0;
      }
      Copy(t.name, MoonCatalog.shortName[i]);
      Copy(t.typeText, MessageTexts[BodyTypeText(MoonCatalog.kind[i], MoonCatalog.spectralLetter[i], true)]);
      const double r = MoonObjectRadius[i];
      t.surfaceDistance = DistanceFromShip(t.x, t.y, t.z) - r, t.size = float(2 * r);
      break;
    }
    default: break;
  }
  // Saved before the new distance overwrites it, so the pair shows whether the target nears or
  // recedes. Just after a change of target the previous value still belongs to the old one.
  t.previousOriginDistance = t.originDistance;
  t.originDistance = Length(t.x, t.y, t.z);
  t.place = {t.x - CatalogueOrigin.x, t.y - CatalogueOrigin.y, t.z - CatalogueOrigin.z};
  // A body placed by the entered system carries the day of that placement, which need not be
  // DayNumber; the other places count as current.
  t.placedDay = placedBySystem ? SystemPlacedDay : DayNumber;
}

// ---- UpdateShipTargetInfo ----

namespace {

// Keeps the ship's direction from the camera but sets its distance to ShipViewDistance in scene
// units. MeasureOnScreen must have run first, as it supplies both camera and view distance. With
// no camera distance the point stays at the origin.
void ComputeShipScenePoint() {
  ShipScenePoint = {};
  if (ShipCameraDistance <= 0) return;
  const double metres = ShipViewDistance / kMetresPerAu * SceneScale;
  if (!ShipFreeView) {
    // Here metres already holds scene units. ShipCameraDistance is the length of ShipPosition in
    // this view, so (0, 0, 5) with a wanted length of 10 gives f = 2 and the point (0, 0, 10).
    const double f = metres / ShipCameraDistance;
    ShipScenePoint = {ShipPosition.x * f, ShipPosition.y * f, ShipPosition.z * f};
    return;
  }
  // Normalised as the engine does, in float32 components.
  const float x = float(ShipFreeViewOffset.x + ShipPosition.x), y = float(ShipFreeViewOffset.y + ShipPosition.y),
              z = float(ShipFreeViewOffset.z + ShipPosition.z);
  const float n = std::sqrt(x * x + y * y + z * z);
  if (n <= 0) return;
  ShipScenePoint = {x / n * metres, y / n * metres, z / n * metres};
}

// The surface distance is signed: 2.5 from the centre of a body of radius 3 gives -0.5, and
// exactly 0 counts as contact. Without contact, closing speed and penetration keep the values of
// the last contact.
void ContactTest(double cx, double cy, double cz, double radius) {
  ComputeShipScenePoint();
  const Vector3d& p = ShipScenePoint;
  ShipSurfaceDistance = Length(p.x - cx, p.y - cy, p.z - cz) - radius;
  if (ShipSurfaceDistance > 0) {
    ShipOnSurface = 0;
    return;
  }
  // The cosine between the motion and the outward direction from the centre, times the speed, so
  // it is negative while the ship heads into the body. UpdateSpaceship sets ShipSpeed after this
  // call, so the speed is that of the update before.
  eng::SetVector3(12, float(ShipVelocity.x), float(ShipVelocity.y), float(ShipVelocity.z));
  eng::NormalizeVector3(12, 12);
  eng::SetVector3(11, float(ShipPosition.x - cx), float(ShipPosition.y - cy), float(ShipPosition.z - cz));
  eng::NormalizeVector3(11, 11);
  ShipClosingSpeed = eng::DotProductVector3(12, 11) * ShipSpeed;
  ShipOnSurface = 1;
  // The depth laid along the outward direction: 0.5 deep with (0, 1, 0) gives (0, 0.5, 0).
  // FollowInFreeCamera takes this vector as the ship's new position.
  const double depth = std::fabs(ShipSurfaceDistance);
  ShipPenetration = {depth * eng::GetXVector3(11), depth * eng::GetYVector3(11), depth * eng::GetZVector3(11)};
}

}  // namespace

// Run it after MeasureOnScreen, since ContactTest builds the ship's point from those distances. A
// bad index leaves the readouts, ShipSurfaceDistance included, as they were.
void UpdateShipTargetInfo() {
  const int k = NearestObject.kind, i = NearestObject.index;
  switch (k) {
    case kTargetStar: {
      if (!ValidStar(i)) return;
      Copy(NearestObjectName, StarNameMain[i]);
      Copy(NearestObjectType, MessageTexts[StarTypeText(i, false)]);
      const double x = StarCatalog.x[i], y = StarCatalog.y[i], z = StarCatalog.z[i];
      NearestObjectOriginDistance = Length(x, y, z);
      Copy(NearestObjectConstellation, StarCatalog.constellation[i]);
      NearestObjectScreenX = StarScreenX[i], NearestObjectScreenY = StarScreenY[i];
      NearestObjectOnScreen = StarOnScreen[i];
      // Contact with a star is tested only inside an entered system, and only when no planet or
      // moon row stands for that star.
      if (StarIsSystemBody(i) || EnteredSystemStar < 0)
        ShipSurfaceDistance = kNoSurface;
      else
        ContactTest(x, y, z, StarRadius(i));
      break;
    }
    case kTargetPlanet: {
      if (!ValidPlanet(i)) return;
      const int kind = PlanetCatalog.kind[i];
      Copy(NearestObjectName, PlanetCatalog.shortName[i]);
      Copy(NearestObjectType, MessageTexts[BodyTypeText(kind, PlanetCatalog.spectralLetter[i], false)]);
      const double x = PlanetPosX[i], y = PlanetPosY[i], z = PlanetPosZ[i];
      // Kinds 50 and 100 are stars held as planet rows; the destroyed flag is ignored for them, so
      // they keep their contact test.
      const bool stellar = kind == 50 || kind == 100;
      if (kind == 0 || kind == 9 || (!stellar && PlanetDestroyed[i]))
        ShipSurfaceDistance = kNoSurface;
      else
        ContactTest(x, y, z, BodyObjectRadius[i]);
      NearestObjectOriginDistance = Length(x, y, z);
      Copy(NearestObjectConstellation, StarCatalog.constellation[PlanetHostStar[i]]);
      NearestObjectScreenX = float(PlanetScreenX[i]), NearestObjectScreenY = float(PlanetScreenY[i]);
      NearestObjectOnScreen = PlanetFacing[i];
      break;
    }
    case kTargetNebula:
    case kTargetCluster:
    case kTargetGalaxy: {
      DeepSkyRow row;
      if (!DeepSkyOf(k, i, row)) return;
      Copy(NearestObjectName, row.name);
      Copy(NearestObjectType, MessageTexts[row.typeText]);
      NearestObjectOriginDistance = Length(row.x, row.y, row.z);
      Copy(NearestObjectConstellation, row.constellation);
      Project(row.x, row.y, row.z, NearestObjectScreenX, NearestObjectScreenY, NearestObjectOnScreen);
      // A deep-sky row has a place but no radius, so there is no surface to measure to.
      ShipSurfaceDistance = kNoSurface;
      break;
    }
    case kTargetMoon: {
      if (!ValidMoon(i)) return;
      Copy(NearestObjectName, MoonCatalog.shortName[i]);
      Copy(NearestObjectType, MessageTexts[BodyTypeText(MoonCatalog.kind[i], MoonCatalog.spectralLetter[i], true)]);
      const double x = MoonPosX[i], y = MoonPosY[i], z = MoonPosZ[i];
      NearestObjectOriginDistance = Length(x, y, z);
      Copy(NearestObjectConstellation, StarCatalog.constellation[PlanetHostStar[MoonCatalog.planetRow[i]]]);
      NearestObjectScreenX = float(MoonScreenX[i]), NearestObjectScreenY = float(MoonScreenY[i]);
      NearestObjectOnScreen = MoonFacing[i];
      if (MoonDestroyed[i])
        ShipSurfaceDistance = kNoSurface;
      else
        ContactTest(x, y, z, MoonObjectRadius[i]);
      break;
    }
    default: break;
  }
}
