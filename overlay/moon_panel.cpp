// The information panel of a row of the moon catalogue and the selected moon's data label: a
// moon of the Solar System with its class, size and rotation, a body orbiting a stellar row of a
// multiple system, and a stellar row's companion or own star by their builders.
//
// Contents
//   Texts
//   The lines of a moon
//   DrawMoonInfoPanel and DrawMoonDataLabel
#include <iterator>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/panel_lines.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "stars/state.h"

namespace {

// ---- Texts ----

enum Text {
  kMass = 13,
  kObservingDistance = 15,
  kPlanet = 25,
  kOrbitalRadius = 26,
  kOrbitalPeriod = 27,
  kDays = 32,
  kTimesJupiter = 33,
  kMoon = 34,
  kHours = 36,
  kYears = 37,
  kVisualMagnitude = 86,
  kRotationPeriod = 126,
  kEccentricity = 127,
  kRadius = 160,
};

constexpr int kBrownDwarfKind = 3, kCompanionKind = 50, kOwnStarKind = 100;
constexpr double kKmPerAu = 149597870.691;
constexpr double kJupitersPerSun = 1047.56;
// Up to it a mass reads with two decimals.
constexpr float kSmallMass = 0.1f;
// Phobos and Mimas turn in less than a day.
constexpr int kPhobosRow = 1, kMimasRow = 7;

int HostStar(int m) { return PlanetHostStar[MoonCatalog.planetRow[m]]; }

bool ValidRow(int m) {
  if (m < 0 || m >= kMoonRows) return false;
  const int planet = MoonCatalog.planetRow[m];
  return planet >= 0 && planet < kPlanetRows && PlanetHostStar[planet] >= 0 && PlanetHostStar[planet] < kStarCount;
}

// ---- The lines of a moon ----

// Hours up to a day, then days, then years.
PanelText MoonPeriod(double days) {
  PanelText v;
  if (days >= 365)
    v.Data(1, days / 365).Message(kYears);
  else if (days <= 1)
    v.Data(1, days * 24).Message(kHours);
  else
    v.Data(1, days).Message(kDays);
  return v;
}

// Observing distance and period.
void AddDistanceAndPeriod(int m, int h) {
  PanelText seen;
  AddObservingDistance(seen, MoonDistanceSq[m], HostStar(m), false);
  AddPanelLine(kObservingDistance, seen, h);
  AddPanelLine(kOrbitalPeriod, MoonPeriod(MoonCatalog.period[m]), h);
}

// With the scientific data: the eccentricity and, in the data label, the magnitude.
void AddEccentricityAndMagnitude(int m, int h, bool dataLabel) {
  if (!ScientificDataShown) return;
  PanelText e;
  AddEccentricity(e, MoonCatalog.eccentricity[m]);
  AddPanelLine(kEccentricity, e, h);
  if (dataLabel) {
    PanelText magnitude;
    AddApparentMagnitude(magnitude, MoonApparentMagnitude[m]);
    AddPanelLine(kVisualMagnitude, magnitude, h);
  }
}

void AddNames(int m, int h) {
  AddNameLines(PanelText().Field(MoonCatalog.shortName[m]), PanelText().Field(MoonCatalog.nameSuffix[m]), h);
}

// A planet or brown dwarf orbiting a stellar row; no coordinates.
void AddSystemBodyLines(int m, int h, bool dataLabel) {
  const MoonColumns& c = MoonCatalog;
  const int k = c.kind[m], host = HostStar(m);
  AddNames(m, h);
  AddPanelLine(kPlanet, PanelText().Add(PlanetClassName(k)), h);
  // A brown dwarf's mass is given in solar masses.
  const double w = k == kBrownDwarfKind ? c.mass[m] * kJupitersPerSun : c.mass[m];
  AddPanelLine(kMass, PanelText().Data(c.mass[m] <= kSmallMass ? 2 : 1, w).Message(kTimesJupiter), h);
  PanelText radius;
  AddOrbitRadius(radius, c.orbitRadius[m], MoonDistanceOfBody[m], host);
  AddPanelLine(kOrbitalRadius, radius, h);
  AddDistanceAndPeriod(m, h);
  AddEccentricityAndMagnitude(m, h, dataLabel);
  AddReducedOrbitNote(h);
}

// The class and size of the rows above the Solar System's moons are those their loader gives;
// only the Solar System's have a rotation rate.
void AddSolarMoonLines(int m, int h, bool dataLabel) {
  const MoonColumns& c = MoonCatalog;
  const int host = HostStar(m);
  AddNames(m, h);
  AddPanelLine(kMoon, PanelText().Field(MoonClassNames[m]), h);
  AddPanelLine(kRadius, PanelText().Data(1, c.diameterKm[m] / 2).Add(" km"), h);
  PanelText radius;
  if (ScientificDataShown && EnteredSystemStar == host)
    AddCurrentOrbitRadius(radius, MoonDistanceOfBody[m] / BodyUnitsPerAu(host));
  else
    radius.Data(1, c.orbitRadius[m] * kKmPerAu).Add(" km");
  AddPanelLine(kOrbitalRadius, radius, h);
  AddDistanceAndPeriod(m, h);
  if (ScientificDataShown && EnteredSystemStar == 0 && m < int(std::size(MoonRotationRates))) {
    PanelText rotation;
    AddRotationPeriod(rotation, MoonRotationRates[m], m == kPhobosRow || m == kMimasRow);
    AddPanelLine(kRotationPeriod, rotation, h);
  }
  AddEccentricityAndMagnitude(m, h, dataLabel);
  if (RaDecShown && EnteredSystemStar == 0) AddRaDecLines(ComputeMoonRaDec, h);
  AddReducedOrbitNote(h);
}

// The name alone, or the lines of the row's kind and their drawing. The Sun's moons carry the
// classes of their pictures as kinds: they are told by their star, as a row of kind 0 or less.
void DrawMoonLines(int m, int slot, int h, bool dataLabel) {
  const int k = MoonCatalog.kind[m];
  if (DataLabelMode < 2) {
    DrawPanelName(PanelText().Field(MoonCatalog.name[m]).text, nullptr, slot, h);
    return;
  }
  if (k == kCompanionKind) {
    AddNames(m, h);
    BuildMoonStellarBodyLines(h);
  } else if (k == kOwnStarKind) {
    BuildMoonPrimaryStarBodyLines(h);
  } else if (k >= 1 && HostStar(m) != 0) {
    AddSystemBodyLines(m, h, dataLabel);
  } else {
    AddSolarMoonLines(m, h, dataLabel);
  }
  DrawInfoPanelText(slot, h);
}

}  // namespace

// ---- DrawMoonInfoPanel and DrawMoonDataLabel ----

void DrawMoonInfoPanel(int red, int green, int blue, int slot, int h) {
  const int m = ItemCursor;
  if (!ValidRow(m)) return;
  StartPanel(red, green, blue, LabelAlpha - PanelDim);
  DrawMoonLines(m, slot, h, false);
}

void DrawMoonDataLabel() {
  const int m = LabelQueues.moonDataRow;
  if (!ValidRow(m)) return;
  ItemCursor = m;
  AnchorBodyDataLabel(MoonPosX[m], MoonPosY[m], MoonPosZ[m]);
  const PaletteColour c = DataTextColour;
  StartPanel(c.r, c.g, c.b, LabelAlpha - PanelDim);
  DrawMoonLines(m, 1, LabelLineHeight, true);
}
