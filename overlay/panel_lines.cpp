// Panel values built from catalogue fields, message entries and formatted numbers, and the
// value rules of the stars that several panels share.
//
// Contents
//   Values
//   Common lines
//   Value rules of the stars
#include <cmath>
#include <cstring>
#include <iterator>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "overlay/panel_lines.h"

namespace {

constexpr int kNameLabel = 10;            // "Name: "
constexpr int kStarLabel = 12;            // "Star: "
constexpr int kScientificTypeLabel = 161; // "Scientific Type: "
constexpr int kRightAscensionLabel = 128;
constexpr int kDeclinationLabel = 129;
constexpr int kTimesOurSun = 28;
constexpr int kLightYears = 29;
constexpr int kParsecs = 130;
constexpr int kDays = 32;
constexpr int kHours = 36;
constexpr int kYears = 37;
constexpr int kIrregular = 159;
constexpr int kRapidRotator = 100;
constexpr double kParsecsPerLightYear = 0.306601394;
// Below it a star turns fast enough to be flattened.
constexpr float kRapidRotatorOblateness = 90.0f;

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
