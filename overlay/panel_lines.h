// The lines of the information panels and data labels: values built from texts and numbers,
// and the value rules that the star, deep-sky and body panels share.
#pragma once
#include <cstddef>

#include "overlay/state.h"

// A value being built: at most 255 characters. A catalogue field is read up to its width (a
// full field has no terminating zero), a message entry outside the table reads empty, and a
// number that is not finite reads empty.
struct PanelText {
  char text[kPanelTextSize] = "";
  int length = 0;

  PanelText& Add(const char* s, size_t width = kPanelTextSize);
  template <size_t N>
  PanelText& Field(const char (&field)[N]) {
    return Add(field, N);
  }
  // MessageTexts entry, in the current language.
  PanelText& Message(int entry);
  // FormatDataNumber (one more decimal while the scientific data are shown) and
  // FormatLocaleNumber, with the user's separators.
  PanelText& Data(int decimals, double value);
  PanelText& Locale(int decimals, double value);
  bool Empty() const { return length == 0; }
};

// The MessageTexts entry as a label, empty outside the table.
const char* MessageText(int entry);
// A line whose label is a MessageTexts entry.
void AddPanelLine(int labelEntry, const PanelText& value, int lineHeight);

// "Name: " and the base of the name; with the scientific data, the note on a continuation line.
void AddNameLines(const PanelText& base, const PanelText& note, int lineHeight);
// "Right Ascension: " and "Declination: " from the readout of the object in ItemCursor.
void AddRaDecLines(void (*computeRaDec)(), int lineHeight);

// ---- Value rules of the stars, shared with the star bodies of the planet panels ----
// L(0, v) from 100, D(1, v) from 10, D(2, v) below, then " times our Sun".
void AddSolarUnits(PanelText& value, double v);
// Light-years from the Sun, parsecs with the scientific data.
void AddDistanceToSun(PanelText& value, int star);
// The variability continuation: a blank, the variable type's word, " - Rapid rotator".
bool HasVariabilityLine(int star);
void AddVariability(PanelText& value, int star);
// The reference label of the variability continuation's width.
const char* VariabilityReference();
void AddVariableFactor(PanelText& value, int star);
void AddVariablePeriod(PanelText& value, int star);
