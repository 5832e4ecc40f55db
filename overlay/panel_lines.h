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
// A star's constellation, type (its class and scientific type with the scientific data) and
// variability continuation.
void AddStarTypeLines(int star, int lineHeight);
// The variable factor and period of a variable star.
void AddVariableLines(int star, int lineHeight);

// ---- Value rules of the bodies: planet and moon rows, their stars and centres of mass ----
// The class text of a planet kind (1 ... 22); "?" for a kind outside the table.
const char* PlanetClassName(int kind);
// Scene units per AU of the bodies of star `host`'s system: the Sun's are laid out at the orbit
// scale, which is not the scene scale before the camera first enters the Sun's system.
double BodyUnitsPerAu(int host);
// From the camera, the body at d2 (squared scene units) in the system of star `host`: km below
// half an AU, AU below half a light-year, then light-years (with lightYears false AU on); a body
// out of view is as far as its host star, in light-years.
void AddObservingDistance(PanelText& value, double d2, int host, bool lightYears);
// The in-view tiers alone (km, AU, light-years) at that many scene units per AU, as the star
// panels share them.
void AddCameraDistance(PanelText& value, double d2, double unitsPerAu, bool lightYears);
// The magnitude seen from the camera; above 98 none was computed: "?".
void AddApparentMagnitude(PanelText& value, float apparent);
// A catalogue magnitude above 98 is unknown ("?"); with the scientific data the apparent one.
void AddVisualMagnitude(PanelText& value, float catalogue, float apparent);
// The current distance from its star or planet (AU): km below half an AU, else AU.
void AddCurrentOrbitRadius(PanelText& value, double au);
// The catalogue semi-major axis in AU; with the scientific data and the system in view the
// current distance. A moon's catalogue axis below half an AU reads in km.
void AddOrbitRadius(PanelText& value, float catalogueAu, double current, int host);
void AddMoonOrbitRadius(PanelText& value, float catalogueAu, double current, int host);
// A stellar row's period (days): hours up to a day, days, years, whole years from 1000.
void AddOrbitalPeriod(PanelText& value, double days);
// Three decimals with the scientific data; below 0.001 "<0.001".
void AddEccentricity(PanelText& value, float e);
// The last line of a body panel while the orbits are shown reduced.
void AddReducedOrbitNote(int lineHeight);
// The data label's anchor: the view's centre once the orbital camera faces its body, else the
// body's screen point.
void AnchorBodyDataLabel(double x, double y, double z);
// The rotation period from a rate in degrees a day, in days or hours.
void AddRotationPeriod(PanelText& value, float degreesPerDay, bool hours);
