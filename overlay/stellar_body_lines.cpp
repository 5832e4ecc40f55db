// The lines of the stellar rows of a multiple system, in the planet and the moon catalogue
// alike: a companion star, the system's own star seen as one of its bodies, and the centre of
// mass the members orbit.
//
// Contents
//   A stellar row of either catalogue
//   The lines the builders share
//   The five builders
#include <iterator>

#include "catalogue/state.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "overlay/panel_lines.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "stars/state.h"

namespace {

enum Text {
  kConstellation = 11,
  kStar = 12,
  kMass = 13,
  kDistanceToSun = 14,
  kObservingDistance = 15,
  kPlanets = 19,
  kOrbitalRadius = 26,
  kOrbitalPeriod = 27,
  kSingularity = 48,
  kVisualMagnitude = 86,
  kComponents = 96,
  kCentreOfMass = 97,
  kComponent = 99,
  kWhiteDwarf = 102,
  kContact = 110,
  kEccentricity = 127,
  kRadius = 160,
  kBinaryType = 162,
};

constexpr int kEclipsingBinary = 2;    // a star's variable type
constexpr int kEclipsingDetection = 6; // a body's binary code

// ---- A stellar row of either catalogue ----

// What the builders read of a row, with the star of its system.
struct StellarRow {
  bool moon;
  int row, host;
  const char* name;  // base, 60 characters
  const char* note;
  const char* spectralLetter;  // 2 characters
  const char* className;  // 10 characters
  int detectionType;
  float radius, mass, orbitRadius, period, eccentricity, visualMagnitude, apparentMagnitude;
  bool radiusUnknown, whiteDwarf, contact;
  int component, moonCount;
  double cameraDistanceSq, orbitDistance;
};

bool ValidStar(int s) { return s >= 0 && s < kStarCount; }

bool ContactKind(int closeKind) { return closeKind >= 1 && closeKind <= 3; }

// False when the row or the star of its system lies outside its table.
bool ReadPlanetRow(int r, StellarRow& out) {
  if (r < 0 || r >= kPlanetRows || !ValidStar(PlanetHostStar[r])) return false;
  const PlanetColumns& p = PlanetCatalog;
  out = {false,
         r,
         PlanetHostStar[r],
         p.shortName[r],
         p.nameSuffix[r],
         p.spectralLetter[r],
         p.className[r],
         p.detectionType[r],
         p.radius[r],
         p.mass[r],
         p.orbitRadius[r],
         p.period[r],
         p.eccentricity[r],
         p.visualMagnitude[r],
         PlanetApparentMagnitude[r],
         p.radiusUnknown[r] != 0,
         PlanetWhiteDwarfBody[r] != 0,
         false,
         PlanetStellarBodyOrdinal[r],
         p.moonCount[r],
         PlanetDistanceSq[r],
         StarDistanceOfBody[r]};
  return true;
}

// A contact pair is marked on either of its rows: this one's close-up kind, or the next row's
// under the same planet (the last row has none after it).
bool ReadMoonRow(int m, StellarRow& out) {
  if (m < 0 || m >= kMoonRows) return false;
  const MoonColumns& c = MoonCatalog;
  const int planet = c.planetRow[m];
  if (planet < 0 || planet >= kPlanetRows || !ValidStar(PlanetHostStar[planet])) return false;
  const bool contact = ContactKind(c.closeKind[m]) ||
                       (m + 1 < kMoonRows && c.planetRow[m + 1] == planet && ContactKind(c.closeKind[m + 1]));
  out = {true,
         m,
         PlanetHostStar[planet],
         c.shortName[m],
         c.nameSuffix[m],
         c.spectralLetter[m],
         c.className[m],
         c.detectionType[m],
         c.radius[m],
         c.mass[m],
         c.orbitRadius[m],
         c.period[m],
         c.eccentricity[m],
         c.visualMagnitude[m],
         MoonApparentMagnitude[m],
         c.radiusUnknown[m] != 0,
         MoonWhiteDwarfBody[m] != 0,
         contact,
         MoonStellarBodyOrdinal[m],
         0,
         MoonDistanceSq[m],
         MoonDistanceOfBody[m]};
  return true;
}

// ---- The lines the builders share ----

PanelText Count(int n) { return PanelText().Locale(0, n); }

// A code outside the table has no name; the planets' own star under an eclipsing-binary host
// has none for the eclipsing code and above (its variability says it already).
PanelText BinaryType(const StellarRow& b, bool primary) {
  PanelText v;
  const int code = b.detectionType;
  const bool told = primary && !b.moon && code >= kEclipsingDetection &&
                    StarCatalog.variableType[b.host] == kEclipsingBinary;
  if (code >= 0 && code < int(std::size(BinaryTypeNames)) && !told) v.Field(BinaryTypeNames[code]);
  if (b.contact) v.Message(kContact);
  return v;
}

PanelText SolarUnits(double v) {
  PanelText t;
  AddSolarUnits(t, v);
  return t;
}

// Radius, mass, the two distances and the magnitude.
void AddSizeAndDistances(const StellarRow& b, int h) {
  AddPanelLine(kRadius, b.radiusUnknown ? PanelText().Add("?") : SolarUnits(b.radius), h);
  AddPanelLine(kMass, SolarUnits(b.mass), h);
  PanelText sun, seen, magnitude;
  AddDistanceToSun(sun, b.host);
  AddPanelLine(kDistanceToSun, sun, h);
  AddObservingDistance(seen, b.cameraDistanceSq, b.host, true);
  AddPanelLine(kObservingDistance, seen, h);
  AddVisualMagnitude(magnitude, b.visualMagnitude, b.apparentMagnitude);
  AddPanelLine(kVisualMagnitude, magnitude, h);
}

// Orbital radius and period, the eccentricity with the scientific data.
void AddOrbit(const StellarRow& b, int h) {
  PanelText radius, period;
  if (b.moon)
    AddMoonOrbitRadius(radius, b.orbitRadius, b.orbitDistance, b.host);
  else
    AddOrbitRadius(radius, b.orbitRadius, b.orbitDistance, b.host);
  AddPanelLine(kOrbitalRadius, radius, h);
  AddOrbitalPeriod(period, b.period);
  AddPanelLine(kOrbitalPeriod, period, h);
  if (ScientificDataShown) {
    PanelText e;
    AddEccentricity(e, b.eccentricity);
    AddPanelLine(kEccentricity, e, h);
  }
}

void AddStellarBodyLines(const StellarRow& b, int h) {
  AddPanelLine(kConstellation, PanelText().Field(StarCatalog.constellation[b.host]), h);
  PanelText star;
  star.Add(ScientificDataShown ? b.className : b.spectralLetter, ScientificDataShown ? 10 : 2);
  if (b.whiteDwarf) star.Message(kWhiteDwarf);
  AddPanelLine(kStar, star, h);
  AddPanelLine(kBinaryType, BinaryType(b, false), h);
  AddSizeAndDistances(b, h);
  AddOrbit(b, h);
  AddPanelLine(kComponent, Count(b.component), h);
  AddReducedOrbitNote(h);
}

void AddPrimaryStarBodyLines(const StellarRow& b, int h) {
  const int s = b.host;
  AddNameLines(PanelText().Add(b.name, 60), PanelText().Add(b.note, 60), h);
  AddStarTypeLines(s, h);
  AddPanelLine(kBinaryType, BinaryType(b, true), h);
  AddSizeAndDistances(b, h);
  AddVariableLines(s, h);
  AddOrbit(b, h);
  if (OrdinaryBodyCount[s] > 0) AddPanelLine(kPlanets, Count(OrdinaryBodyCount[s]), h);
  AddPanelLine(kComponent, Count(b.component), h);
  AddReducedOrbitNote(h);
}

}  // namespace

// ---- The five builders ----

void BuildStellarBodyLines(int h) {
  StellarRow b;
  if (ReadPlanetRow(ItemCursor, b)) AddStellarBodyLines(b, h);
}

void BuildPrimaryStarBodyLines(int h) {
  StellarRow b;
  if (ReadPlanetRow(ItemCursor, b)) AddPrimaryStarBodyLines(b, h);
}

void BuildCentreOfMassLines(int h) {
  StellarRow b;
  if (!ReadPlanetRow(ItemCursor, b)) return;
  AddPanelLine(kSingularity, PanelText().Message(kCentreOfMass), h);
  AddPanelLine(kMass, SolarUnits(b.mass), h);
  PanelText seen;
  AddObservingDistance(seen, b.cameraDistanceSq, b.host, true);
  AddPanelLine(kObservingDistance, seen, h);
  AddOrbit(b, h);
  // The rows under it.
  AddPanelLine(kComponents, Count(b.moonCount), h);
  AddReducedOrbitNote(h);
}

void BuildMoonStellarBodyLines(int h) {
  StellarRow b;
  if (ReadMoonRow(ItemCursor, b)) AddStellarBodyLines(b, h);
}

void BuildMoonPrimaryStarBodyLines(int h) {
  StellarRow b;
  if (ReadMoonRow(ItemCursor, b)) AddPrimaryStarBodyLines(b, h);
}
