// The information panel of a star and the data labels of the stars the star pass queued: name,
// constellation, type, variability, radius, distances, magnitude, planets and components, with
// lines of their own for the Sun, the galactic centre and a multiple system's centre of mass.
//
// Contents
//   Texts and distances
//   The lines of each kind of star
//   DrawStarInfoPanel
//   DrawStarDataLabels
#include <cmath>
#include <cstdlib>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/panel_lines.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "stars/state.h"

namespace {

// ---- Texts and distances ----

enum Text {
  kConstellation = 11,
  kStar = 12,
  kMass = 13,
  kDistanceToSun = 14,
  kObservingDistance = 15,
  kPlanets = 19,
  kTimesOurSun = 28,
  kLightYears = 29,
  kAstronomicalUnits = 30,
  kDays = 32,
  kTimesEarth = 35,
  kSingularity = 48,
  kVisualMagnitude = 86,
  kReducedSize = 94,
  kComponents = 96,
  kSystemCentreValue = 98,
  kSystemCentreLine = 103,
  kCore = 107,
  kRotationPeriod = 126,
  kRadius = 160,
};

// From 31620 AU (half a light-year) distances read in light-years.
constexpr double kLightYearTier = 31620;
// The Sun turns 14.1844 degrees a day.
constexpr double kSunRotationDegreesPerDay = 14.1844;
constexpr double kSunRadiusKm = 696000;
// Two points this close in both x and y lie on each other (pixels).
constexpr int kCoveredPixels = 20;

bool ValidStar(int s) { return s >= 0 && s < kStarCount; }

double SunDistanceSqFromOrigin() {
  return StarCatalog.x[0] * StarCatalog.x[0] + StarCatalog.y[0] * StarCatalog.y[0] +
         StarCatalog.z[0] * StarCatalog.z[0];
}

// From the camera: km close up, AU within half a light-year, then light-years; inside another
// star's system, far from the Sun's place, its catalogue distance from the Sun.
PanelText ObservingDistance(int s, double d2, bool sun) {
  const double S = SceneScale;
  PanelText v;
  if (!sun && d2 >= (kLightYearTier * S) * (kLightYearTier * S)) {
    StarDistanceSq[0] = SunDistanceSqFromOrigin();
    if (!(StarDistanceSq[0] >= (1000 * S) * (1000 * S) || S <= 4.0))
      return v.Data(2, StarCatalog.distance[s]).Message(kLightYears);
  }
  AddCameraDistance(v, d2, S, true);
  return v;
}

PanelText VisualMagnitude(int s) {
  return PanelText().Data(2, ScientificDataShown ? StarApparentMagnitude[s] : double(StarCatalog.visualMagnitude[s]));
}

PanelText DistanceToSun(int s) {
  PanelText v;
  AddDistanceToSun(v, s);
  return v;
}

PanelText Count(int n) { return PanelText().Locale(0, n); }

void AddRaDec(int h) {
  if (RaDecShown) AddRaDecLines(ComputeStarRaDec, h);
}

// ---- The lines of each kind of star ----

void AddSunLines(int h) {
  PanelText star;
  if (!ScientificDataShown) {
    star.Field(StarCatalog.spectralType[0]);
  } else {
    star.Field(StarCatalog.starClass[0]);
    if (StarCatalog.scientificType[0][0]) star.Add(" - ").Field(StarCatalog.scientificType[0]);
  }
  AddPanelLine(kStar, star, h);
  AddPanelLine(kRadius, PanelText().Locale(0, kSunRadiusKm).Add(" km"), h);
  // Its width counts the value only.
  AddPanelContinuation(PanelText().Add("(109").Message(kTimesEarth).Add(")").text, "", h);
  AddPanelLine(kObservingDistance, ObservingDistance(0, StarDistanceSq[0], true), h);
  AddPanelLine(kVisualMagnitude, VisualMagnitude(0), h);
  if (ScientificDataShown)
    AddPanelLine(kRotationPeriod, PanelText().Data(1, 360 / kSunRotationDegreesPerDay).Message(kDays), h);
  AddPanelLine(kPlanets, PanelText().Add("13"), h);
  if (EnteredSystemStar == 0) AddRaDec(h);
}

void AddGalacticCentreLines(int h) {
  const int s = kGalacticCentre;
  AddPanelLine(kConstellation, PanelText().Field(StarCatalog.constellation[s]), h);
  AddPanelLine(kSingularity, PanelText().Field(StarCatalog.spectralType[s]), h);
  PanelText radius;
  radius.Add("240").Message(kAstronomicalUnits);
  if (ScientificDataShown) radius.Message(kCore).Add("11").Message(kTimesOurSun);
  AddPanelLine(kRadius, radius, h);
  PanelText mass;
  mass.Locale(0, 3700000);
  if (ScientificDataShown) mass.Message(kCore).Locale(0, 2600000);
  AddPanelLine(kMass, mass.Message(kTimesOurSun), h);
  AddPanelLine(kDistanceToSun, DistanceToSun(s), h);
  AddPanelLine(kObservingDistance, ObservingDistance(s, StarDistanceSq[s], false), h);
  AddRaDec(h);
}

void AddOtherStarLines(int s, int h) {
  AddStarTypeLines(s, h);
  const double r = StarCatalog.radius[s];
  PanelText radius;
  AddSolarUnits(radius, r);
  AddPanelLine(kRadius, radius, h);
  AddPanelLine(kDistanceToSun, DistanceToSun(s), h);
  AddPanelLine(kObservingDistance, ObservingDistance(s, StarDistanceSq[s], false), h);
  AddPanelLine(kVisualMagnitude, VisualMagnitude(s), h);
  AddVariableLines(s, h);
  if (OrdinaryBodyCount[s] > 0) AddPanelLine(kPlanets, Count(OrdinaryBodyCount[s]), h);
  if (HasStellarBodies[s]) AddPanelLine(kComponents, Count(StarStellarBodyCount[s]), h);
  AddRaDec(h);
}

bool IsShownSystemCentre(int s) { return HasStellarBodies[s] == 1 && EnteredSystemStar == s; }

// The second line of the name-only form of a shown multiple system's star.
const char* CentreOfMassNote(int s) {
  return HasStellarBodies[s] && SceneScale > 4.0 && EnteredSystemStar == s ? MessageText(kSystemCentreLine) : nullptr;
}

// The name lines and the lines of the star's kind; the data labels add a note of their own.
void AddStarLines(int s, int h, bool dataLabel) {
  AddNameLines(PanelText().Field(StarNameMain[s]), PanelText().Field(StarNameExtra[s]), h);
  if (s == 0) {
    AddSunLines(h);
    if (dataLabel && OrbitSizeMode > 1) AddPanelLine(MessageText(kReducedSize), "", h);
  } else if (s == kGalacticCentre) {
    AddGalacticCentreLines(h);
  } else if (IsShownSystemCentre(s)) {
    BuildSystemCentreLines(h);
  } else {
    AddOtherStarLines(s, h);
    const int e = EnteredSystemStar;
    if (dataLabel && StarCatalog.multipleCode[s] == 1 && SceneScale > 4.0 && e > s - CompanionCount &&
        e < s + CompanionCount)
      AddPanelLine(LanguageFlag == 0 ? "(Uncertain orbit)" : "(\xD3rbita incierta)", "", h);
  }
}

}  // namespace

void BuildSystemCentreLines(int h) {
  const int s = ItemCursor;
  if (!ValidStar(s)) return;
  AddPanelLine(kConstellation, PanelText().Field(StarCatalog.constellation[s]), h);
  AddPanelLine(kSingularity, PanelText().Message(kSystemCentreValue), h);
  AddPanelLine(kDistanceToSun, DistanceToSun(s), h);
  StarDistanceSq[s] = StarCatalog.x[s] * StarCatalog.x[s] + StarCatalog.y[s] * StarCatalog.y[s] +
                      StarCatalog.z[s] * StarCatalog.z[s];
  AddPanelLine(kObservingDistance, ObservingDistance(s, StarDistanceSq[s], false), h);
  if (OrdinaryBodyCount[s] > 0) AddPanelLine(kPlanets, Count(OrdinaryBodyCount[s]), h);
  AddPanelLine(kComponents, Count(StarStellarBodyCount[s]), h);
  AddRaDec(h);
}

// ---- DrawStarInfoPanel ----

void DrawStarInfoPanel(int r, int g, int b, int slot, int h) {
  const int s = ItemCursor;
  if (!ValidStar(s)) return;
  StartPanel(r, g, b, LabelAlpha - PanelDim);
  if (DataLabelMode < 2) {
    DrawPanelName(PanelText().Field(StarCatalog.name[s]).text, CentreOfMassNote(s), slot, h);
    return;
  }
  AddStarLines(s, h, false);
  DrawInfoPanelText(slot, h);
}

// ---- DrawStarDataLabels ----

namespace {

bool SeenBefore(const LabelQueue& q, int i) {
  for (int k = 0; k < i; ++k)
    if (q.entries[k] == q.entries[i]) return true;
  return false;
}

// With a planet or moon of the star selected, its label stands there instead.
bool CoveredBySelectedBody() {
  int x = 0, y = 0;
  const int planet = LabelQueues.planetDataRow, moon = LabelQueues.moonDataRow;
  if (SelectedObject.kind == kTargetPlanet && planet >= 0 && planet < kPlanetRows)
    ProjectBodyToScreen(PlanetPosX[planet], PlanetPosY[planet], PlanetPosZ[planet], x, y);
  else if (SelectedObject.kind == kTargetMoon && moon >= 0 && moon < kMoonRows)
    ProjectBodyToScreen(MoonPosX[moon], MoonPosY[moon], MoonPosZ[moon], x, y);
  else
    return false;
  return std::abs(ProjectedX - x) < kCoveredPixels && std::abs(ProjectedY - y) < kCoveredPixels;
}

}  // namespace

void DrawStarDataLabels() {
  const int faded = LabelAlpha - LabelDimming < 1 ? 0 : LabelAlpha - LabelDimming;
  const PaletteColour c = DataTextColour;
  const bool namesOnly = DataLabelMode < 2;
  const int h = LabelLineHeight;
  SetTextColour(c.r, c.g, c.b, faded);
  if (namesOnly) BeginTextSprite();
  const LabelQueue& q = LabelQueues.starData;
  for (int i = 0; i < q.count && i < kLabelQueueLength; ++i) {
    const int s = q.entries[i];
    if (SeenBefore(q, i) || !ValidStar(s)) continue;
    // Each data label sets its own colour: the selected star's must not carry over.
    if (!namesOnly) StartPanel(c.r, c.g, c.b, faded);
    ItemCursor = s;
    ProjectedX = int(StarScreenX[s]);
    ProjectedY = int(StarScreenY[s]);
    if (SelectedObject.kind == kTargetStar && s == SelectedObject.index) {
      if (!namesOnly) StartPanel(c.r, c.g, c.b, LabelAlpha - PanelDim);
      // The orbital camera that faces its star has it at the view's centre.
      if (TravelActive == 0 && CameraMode == 2) ProjectedX = ViewCentreX, ProjectedY = ViewCentreY;
    } else if (StarCatalog.planetCount[s] > 0 && CoveredBySelectedBody()) {
      continue;
    }
    if (ProjectedX <= 0) continue;
    if (namesOnly) {
      DrawScreenText(PanelText().Field(StarCatalog.name[s]).text, ProjectedX, 1, ProjectedY + h, 1);
      if (const char* note = CentreOfMassNote(s)) DrawScreenText(note, ProjectedX, 1, ProjectedY + 2 * h, 1);
      continue;
    }
    AddStarLines(s, h, true);
    DrawInfoPanelText(1, h);
  }
  if (namesOnly) EndTextSprite();
}
