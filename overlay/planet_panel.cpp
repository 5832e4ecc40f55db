// The information panel of a row of the planet catalogue and the selected planet's data label:
// a planet, the comet, the belt or a minor body with its class, size, orbit and distances, the
// Solar System's own lines for the Earth, the comet and the belt and its rotation periods, and a
// multiple system's stars and centre of mass by their builders.
//
// Contents
//   Texts
//   The lines of a body
//   DrawPlanetInfoPanel and DrawPlanetDataLabel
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
  kDiameter = 21,
  kPlanet = 25,
  kOrbitalRadius = 26,
  kOrbitalPeriod = 27,
  kAstronomicalUnits = 30,
  kDays = 32,
  kTimesJupiter = 33,
  kTimesEarth = 35,
  kYears = 37,
  kVisualMagnitude = 86,
  kCentreOfMassNote = 95,
  kRotationPeriod = 126,
  kEccentricity = 127,
  kMinorBody = 131,
  kRadius = 160,
};

constexpr int kEarthRow = 123, kCometRow = 130;
constexpr int kCentreOfMassKind = 0, kDiscKind = 9, kHotSuperEarthKind = 8, kCometKind = 20, kAsteroidKind = 21;
constexpr int kCompanionKind = 50, kOwnStarKind = 100;
constexpr double kKmPerAu = 149597870.691;
constexpr double kEarthRadiiPerJupiter = 11.20891, kEarthMassesPerJupiter = 317.83;
constexpr double kEarthRadiusKm = 6378.14;

bool ValidRow(int r) { return r >= 0 && r < kPlanetRows && PlanetHostStar[r] >= 0 && PlanetHostStar[r] < kStarCount; }

PanelText ClassOf(int kind) { return PanelText().Add(PlanetClassName(kind)); }

// ---- The lines of a body ----

// Class, size and orbital radius: another star's system's rows, then the Solar System's own.
void AddClassAndOrbit(int r, int h) {
  const PlanetColumns& p = PlanetCatalog;
  const int k = p.kind[r], host = PlanetHostStar[r];
  const bool current = ScientificDataShown && EnteredSystemStar == host;
  const double d = StarDistanceOfBody[r], au = d / BodyUnitsPerAu(host);
  PanelText radius;
  if (host != 0) {
    if (k == kDiscKind) {
      AddPanelLine(kPlanet, ClassOf(kDiscKind), h);
      AddPanelLine(kOrbitalRadius, PanelText().Data(2, p.orbitRadius[r]).Message(kAstronomicalUnits), h);
      return;
    }
    AddPanelLine(kPlanet, ClassOf(k), h);
    PanelText mass;
    if (k == kHotSuperEarthKind)
      mass.Data(1, p.mass[r] * kEarthMassesPerJupiter).Message(kTimesEarth);
    else
      mass.Data(1, p.mass[r]).Message(kTimesJupiter);
    AddPanelLine(kMass, mass, h);
    AddOrbitRadius(radius, p.orbitRadius[r], d, host);
  } else if (r == kCometRow) {
    AddPanelLine(kMinorBody, ClassOf(k), h);
    AddPanelLine(kDiameter, PanelText().Add("15 km"), h);
    if (current)
      AddCurrentOrbitRadius(radius, au);
    else
      radius.Data(1, p.orbitRadius[r]).Message(kAstronomicalUnits);
  } else if (r == kEarthRow) {
    AddPanelLine(kPlanet, ClassOf(k), h);
    AddPanelLine(kRadius, PanelText().Locale(0, kEarthRadiusKm).Add(" km"), h);
    if (current)
      radius.Data(1, au * kKmPerAu).Add(" km");
    else
      radius.Locale(0, kKmPerAu).Add(" km (1.0").Message(kAstronomicalUnits).Add(")");
  } else if (k == kDiscKind) {
    AddPanelLine(kMinorBody, ClassOf(kAsteroidKind), h);
    radius.Data(2, p.orbitRadius[r]).Message(kAstronomicalUnits);
  } else {
    AddPanelLine(kPlanet, ClassOf(k), h);
    AddPanelLine(kRadius, PanelText().Data(1, p.radius[r] * kEarthRadiiPerJupiter).Message(kTimesEarth), h);
    AddOrbitRadius(radius, p.orbitRadius[r], d, host);
  }
  AddPanelLine(kOrbitalRadius, radius, h);
}

// Only the Solar System's planets have a rate: any other row has no rotation line.
void AddRotation(int r, int h) {
  const int i = r - kFirstRotatingPlanet;
  if (i < 0 || i >= int(std::size(PlanetRotationRates))) return;
  // The Earth, Mars and the giants turn in about a day or less.
  const bool hours = r >= kEarthRow && r <= kEarthRow + 5;
  PanelText v;
  AddRotationPeriod(v, PlanetRotationRates[i], hours);
  AddPanelLine(kRotationPeriod, v, h);
}

void AddBodyLines(int r, int h, bool dataLabel) {
  const PlanetColumns& p = PlanetCatalog;
  const int k = p.kind[r], host = PlanetHostStar[r];
  AddNameLines(PanelText().Field(p.shortName[r]), PanelText().Field(p.nameSuffix[r]), h);
  AddClassAndOrbit(r, h);
  PanelText seen;
  AddObservingDistance(seen, PlanetDistanceSq[r], host, false);
  AddPanelLine(kObservingDistance, seen, h);
  if (k != kDiscKind) {
    // No hours here: half a day reads 0.5 days.
    const float days = p.period[r];
    PanelText period;
    if (days >= 365 && !(r == kEarthRow && ScientificDataShown))
      period.Data(1, days / 365).Message(kYears);
    else
      period.Data(1, days).Message(kDays);
    AddPanelLine(kOrbitalPeriod, period, h);
  }
  if (ScientificDataShown && k != kDiscKind) {
    if (k != kCometKind && EnteredSystemStar == 0) AddRotation(r, h);
    PanelText e;
    AddEccentricity(e, p.eccentricity[r]);
    AddPanelLine(kEccentricity, e, h);
    if (dataLabel) {
      PanelText magnitude;
      AddApparentMagnitude(magnitude, PlanetApparentMagnitude[r]);
      AddPanelLine(kVisualMagnitude, magnitude, h);
    }
  }
  if (RaDecShown && EnteredSystemStar == 0 && k != kDiscKind && r != kEarthRow) AddRaDecLines(ComputePlanetRaDec, h);
  AddReducedOrbitNote(h);
}

void AddFictitiousStarLines(int h) {
  const bool english = LanguageFlag == 0;
  AddPanelLine(english ? "Fictitious star" : "Estrella ficticia", "", h);
  AddPanelLine(english ? "-No data available-" : "-No hay datos disponibles-", "", h);
}

// The name alone, or the lines of the row's kind and their drawing.
void DrawPlanetLines(int r, int slot, int h, bool dataLabel) {
  const PlanetColumns& p = PlanetCatalog;
  const int k = p.kind[r];
  if (DataLabelMode < 2) {
    DrawPanelName(PanelText().Field(p.name[r]).text, k == kCentreOfMassKind ? MessageText(kCentreOfMassNote) : nullptr,
                  slot, h);
    return;
  }
  // Inside the galactic centre's system its stars are made up; the data label says so for the
  // system's own star and centre of mass too.
  const bool stellar = k == kCompanionKind || k == kOwnStarKind || k == kCentreOfMassKind;
  if (EnteredSystemStar == kGalacticCentre && (k == kCompanionKind || (dataLabel && stellar))) {
    AddFictitiousStarLines(h);
  } else if (k == kCompanionKind || k == kCentreOfMassKind) {
    AddNameLines(PanelText().Field(p.shortName[r]), PanelText().Field(p.nameSuffix[r]), h);
    if (k == kCompanionKind)
      BuildStellarBodyLines(h);
    else
      BuildCentreOfMassLines(h);
  } else if (k == kOwnStarKind) {
    BuildPrimaryStarBodyLines(h);
  } else {
    AddBodyLines(r, h, dataLabel);
  }
  DrawInfoPanelText(slot, h);
}

}  // namespace

// ---- DrawPlanetInfoPanel and DrawPlanetDataLabel ----

void DrawPlanetInfoPanel(int red, int green, int blue, int slot, int h) {
  const int r = ItemCursor;
  if (!ValidRow(r)) return;
  StartPanel(red, green, blue, LabelAlpha - PanelDim);
  DrawPlanetLines(r, slot, h, false);
}

void DrawPlanetDataLabel() {
  const int r = LabelQueues.planetDataRow;
  if (!ValidRow(r)) return;
  ItemCursor = r;
  AnchorBodyDataLabel(PlanetPosX[r], PlanetPosY[r], PlanetPosZ[r]);
  const PaletteColour c = DataTextColour;
  StartPanel(c.r, c.g, c.b, LabelAlpha - PanelDim);
  DrawPlanetLines(r, 1, LabelLineHeight, true);
}
