// Panel values built from catalogue fields, message entries and formatted numbers, and the
// value rules of the stars that several panels share.
//
// Contents
//   Values
//   Common lines
//   Value rules of the stars
//   Value rules of the bodies
#include <cmath>
#include <cstring>
#include <iterator>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/panel_lines.h"
#include "planets/state.h"
#include "stars/state.h"

namespace {

constexpr int kNameLabel = 10;            // "Name: "
constexpr int kConstellationLabel = 11;
constexpr int kStarLabel = 12;            // "Star: "
constexpr int kVariableFactorLabel = 16;
constexpr int kVariablePeriodLabel = 17;
constexpr int kScientificTypeLabel = 161; // "Scientific Type: "
constexpr int kRightAscensionLabel = 128;
constexpr int kDeclinationLabel = 129;
constexpr int kTimesOurSun = 28;
constexpr int kLightYears = 29;
constexpr int kParsecs = 130;
constexpr int kDays = 32;
constexpr int kHours = 36;
constexpr int kYears = 37;
constexpr int kAstronomicalUnits = 30;
constexpr int kShowingReducedOrbits = 92;  // another star's system
constexpr int kReducedOrbits = 93;         // the Solar System
constexpr int kIrregular = 159;
constexpr int kRapidRotator = 100;
constexpr double kParsecsPerLightYear = 0.306601394;
// Below it a star turns fast enough to be flattened.
constexpr float kRapidRotatorOblateness = 90.0f;

constexpr double kKmPerAu = 149597870.691;
constexpr double kAuPerLy = 63240;
// Below half an AU distances read in km; from 31620 AU (half a light-year) in light-years.
constexpr double kKmTier = 0.5, kLightYearTier = 31620;

bool ValidStar(int star) { return star >= 0 && star < kStarCount; }

}  // namespace

// ---- Values ----

PanelText& PanelText::Add(const char* s, size_t width) {
  if (!s) return *this;
  const size_t room = size_t(kPanelTextSize - 1 - length);
  const size_t n = strnlen(s, width < room ? width : room);
  std::memcpy(text + length, s, n);
  length += int(n);
  text[length] = 0;
  return *this;
}

const char* MessageText(int entry) { return entry >= 0 && entry < kMessageCount ? MessageTexts[entry] : ""; }

PanelText& PanelText::Message(int entry) { return Add(MessageText(entry), sizeof MessageTexts[0]); }

PanelText& PanelText::Data(int decimals, double value) { return Add(FormatDataNumber(decimals, value)); }

PanelText& PanelText::Locale(int decimals, double value) { return Add(FormatLocaleNumber(decimals, value)); }

// ---- Common lines ----

void AddPanelLine(int labelEntry, const PanelText& value, int lineHeight) {
  AddPanelLine(MessageText(labelEntry), value.text, lineHeight);
}

void AddNameLines(const PanelText& base, const PanelText& note, int lineHeight) {
  AddPanelLine(kNameLabel, base, lineHeight);
  if (ScientificDataShown && !note.Empty()) AddPanelContinuation(note.text, MessageText(kNameLabel), lineHeight);
}

void AddRaDecLines(void (*computeRaDec)(), int lineHeight) {
  computeRaDec();
  AddPanelLine(kRightAscensionLabel, PanelText().Field(RightAscensionText), lineHeight);
  AddPanelLine(kDeclinationLabel, PanelText().Field(DeclinationText), lineHeight);
}

// ---- Value rules of the stars ----

void AddSolarUnits(PanelText& value, double v) {
  if (v >= 100)
    value.Locale(0, v);
  else if (v >= 10)
    value.Data(1, v);
  else
    value.Data(2, v);
  value.Message(kTimesOurSun);
}

void AddDistanceToSun(PanelText& value, int star) {
  const double ly = ValidStar(star) ? StarCatalog.distance[star] : NAN;
  if (ScientificDataShown)
    value.Data(2, ly * kParsecsPerLightYear).Message(kParsecs);
  else
    value.Data(2, ly).Message(kLightYears);
}

bool HasVariabilityLine(int star) {
  return ValidStar(star) &&
         (StarCatalog.variableType[star] > 0 || StarCatalog.oblateness[star] < kRapidRotatorOblateness);
}

void AddVariability(PanelText& value, int star) {
  if (!ValidStar(star)) return;
  const int v = StarCatalog.variableType[star];
  value.Add(" ");
  // A type outside the table has no word.
  if (v > 0 && v < int(std::size(VariableTypeNames))) value.Field(VariableTypeNames[v]);
  if (StarCatalog.oblateness[star] < kRapidRotatorOblateness) {
    if (v > 0) value.Add(" - ");
    value.Message(kRapidRotator);
  }
}

const char* VariabilityReference() { return MessageText(ScientificDataShown ? kScientificTypeLabel : kStarLabel); }

void AddVariableFactor(PanelText& value, int star) {
  if (!ValidStar(star)) return;
  // In the catalogue's single precision, so that a factor of 0.01 reads 0.01.
  const float f = std::fabs(StarCatalog.variableFactor[star]);
  // Not a number reads empty, like every number the formatter refuses.
  if (f >= 0.01f || std::isnan(f))
    value.Data(2, f);
  else if (!ScientificDataShown)
    value.Add("<").Data(2, 0.01);
  else if (f >= 0.001f)
    value.Data(2, f);
  else
    value.Add("<").Data(2, 0.001);
}

void AddVariablePeriod(PanelText& value, int star) {
  if (!ValidStar(star)) return;
  const double p = StarCatalog.variablePeriod[star];
  if (p == 0)
    value.Message(kIrregular);
  else if (p < 1)
    value.Data(1, p * 24).Message(kHours);
  else if (p < 365)
    value.Data(1, p).Message(kDays);
  else
    value.Data(1, p / 365).Message(kYears);
}

void AddStarTypeLines(int star, int h) {
  if (!ValidStar(star)) return;
  const StarColumns& c = StarCatalog;
  AddPanelLine(kConstellationLabel, PanelText().Field(c.constellation[star]), h);
  PanelText type;
  if (ScientificDataShown)
    type.Field(c.starClass[star]);
  else
    type.Field(c.spectralType[star]);
  AddPanelLine(kStarLabel, type, h);
  if (ScientificDataShown && c.scientificType[star][0])
    AddPanelLine(kScientificTypeLabel, PanelText().Field(c.scientificType[star]), h);
  if (HasVariabilityLine(star)) {
    PanelText variability;
    AddVariability(variability, star);
    AddPanelContinuation(variability.text, VariabilityReference(), h);
  }
}

void AddVariableLines(int star, int h) {
  if (!ValidStar(star) || StarCatalog.variableType[star] <= 0) return;
  PanelText factor, period;
  AddVariableFactor(factor, star);
  AddVariablePeriod(period, star);
  AddPanelLine(kVariableFactorLabel, factor, h);
  AddPanelLine(kVariablePeriodLabel, period, h);
}

// ---- Value rules of the bodies ----

const char* PlanetClassName(int kind) {
  return kind >= 1 && kind <= int(std::size(PlanetClassNames)) ? PlanetClassNames[kind - 1] : "?";
}

double BodyUnitsPerAu(int host) { return host == 0 ? OrbitScale : SceneScale; }

void AddCameraDistance(PanelText& value, double d2, double unitsPerAu, bool lightYears) {
  const double S = unitsPerAu, d = std::sqrt(d2);
  // The distance from the centre: the km tier meets the AU tier at half an AU.
  if (d2 < (kKmTier * S) * (kKmTier * S))
    value.Data(1, d * kKmPerAu / S).Add(" km");
  else if (!lightYears || d2 < (kLightYearTier * S) * (kLightYearTier * S))
    value.Data(2, d / S).Message(kAstronomicalUnits);
  else
    value.Data(2, d / S / kAuPerLy).Message(kLightYears);
}

void AddObservingDistance(PanelText& value, double d2, int host, bool lightYears) {
  if (EnteredSystemStar == host)
    AddCameraDistance(value, d2, BodyUnitsPerAu(host), lightYears);
  else if (ValidStar(host))
    value.Data(2, std::sqrt(StarDistanceSq[host]) / SceneScale / kAuPerLy).Message(kLightYears);
}

void AddApparentMagnitude(PanelText& value, float apparent) {
  // Not a number is refused by the formatter like every other.
  if (apparent > 98.0f)
    value.Add("?");
  else
    value.Data(2, apparent);
}

void AddVisualMagnitude(PanelText& value, float catalogue, float apparent) {
  if (catalogue > 98.0f)
    value.Add("?");
  else if (ScientificDataShown)
    AddApparentMagnitude(value, apparent);
  else
    value.Data(2, catalogue);
}

void AddCurrentOrbitRadius(PanelText& value, double au) {
  if (au < kKmTier)
    value.Data(1, au * kKmPerAu).Add(" km");
  else
    value.Data(2, au).Message(kAstronomicalUnits);
}

void AddOrbitRadius(PanelText& value, float catalogueAu, double current, int host) {
  if (ScientificDataShown && EnteredSystemStar == host)
    AddCurrentOrbitRadius(value, current / BodyUnitsPerAu(host));
  else
    value.Data(2, catalogueAu).Message(kAstronomicalUnits);
}

void AddMoonOrbitRadius(PanelText& value, float catalogueAu, double current, int host) {
  if (ScientificDataShown && EnteredSystemStar == host)
    AddCurrentOrbitRadius(value, current / BodyUnitsPerAu(host));
  else if (catalogueAu < kKmTier)
    value.Data(1, catalogueAu * kKmPerAu).Add(" km");
  else
    value.Data(2, catalogueAu).Message(kAstronomicalUnits);
}

void AddOrbitalPeriod(PanelText& value, double days) {
  if (days >= 365000)
    value.Locale(0, days / 365).Message(kYears);
  else if (days >= 365)
    value.Data(1, days / 365).Message(kYears);
  else if (days > 1)
    value.Data(1, days).Message(kDays);
  else
    value.Data(1, days * 24).Message(kHours);
}

void AddEccentricity(PanelText& value, float e) {
  // In the catalogue's single precision, so that an eccentricity of 0.001 reads 0.001.
  if (e >= 0.001f || std::isnan(e))
    value.Data(2, e);
  else
    value.Add("<").Data(2, 0.001);
}

void AddReducedOrbitNote(int lineHeight) {
  if (OrbitSizeMode > 0)
    AddPanelLine(MessageText(EnteredSystemStar == 0 ? kReducedOrbits : kShowingReducedOrbits), "", lineHeight);
}

void AnchorBodyDataLabel(double x, double y, double z) {
  if (TravelActive == 0 && CameraMode == 2)
    ProjectedX = ViewCentreX, ProjectedY = ViewCentreY;
  else
    ProjectBodyToScreen(x, y, z, ProjectedX, ProjectedY);
}

void AddRotationPeriod(PanelText& value, float degreesPerDay, bool hours) {
  const double days = 360 / double(degreesPerDay);
  if (hours)
    value.Data(1, days * 24).Message(kHours);
  else
    value.Data(1, days).Message(kDays);
}
