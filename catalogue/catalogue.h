// Catalogues and astronomy: loaders, clock, ephemerides and the sky overlays.
#pragma once
#include <string_view>

// ---- Start-up loader of the star catalogue, constellations and texts ----
// Fills the sky once at start-up: every step below in its order, with the loading progress
// and the boot-log tags.
void LoadStartupData();
// visualMagnitude + 5 + 5 log10(3.2616 / distance).
double AbsoluteMagnitude(float visualMagnitude, double distanceLy);
// The first pass over the catalogue (positions in AU, system frames, tilts, system scales,
// magnitudes against the reference, light factors, companions); ItemCursor is its index.
void DeriveStarTables(double referenceMagnitude);
// The second pass: nearest-neighbour ranges, outermost orbits, object radii, reset slots.
void DeriveSystemTables();
// The nearest-neighbour ranges of the whole catalogue at once (the second pass's scan).
void ComputeNeighbourRanges();
// An oblate star's tilt within 45 to 135 or 225 to 315 degrees (exclusive) is turned back
// by a quarter turn; the result is not brought into [0, 360).
float ApplyQuarterRule(float angle, float oblateness);
void LoadConstellations();
// "Initializing..." with its progress, then the selectors' constellation lists.
void LoadConstellationNameLists();
// StarNameMain and StarNameExtra from every name; constellations of stars 1 to 9132 in one
// case ("URSA MAJOR" becomes "Ursa major").
void SplitStarNames();
// The built-in variable-star table over the catalogue, and the ranges derived from it.
void InitVariableStars();
void ComputeVariableRanges();

// ---- Texts in the current language ----
// Star 0's name and constellation, the galactic centre's type, the variable and binary types.
void BuildCatalogueTexts();
// MessageTexts, HintTexts and the widths derived from them, as start-up fills them.
void BuildMessageTexts();
// Both, as a switch of the language setting makes them.
void BuildLanguageTexts();
// The hover hint of arrow panel slot 4 (orientation) or 5 (movement) in the current language,
// for the ship or for the camera; "" for any other slot.
const char* ArrowPanelHint(int slot, bool steersShip);

// ---- Start-up defaults of other subsystems' tables ----
void SetLensFlareElements();
// The engine's projection, view and world matrices into its matrices 3, 4 and 5.
void CopyEngineMatrices();
void SetCameraAndOrbitDefaults();
void SetSolarObjectNumbers();
void SetClassReferenceRadii();
void ResetEffectPools();

// ---- Simulation clock ----
// One step of SimCalendar by TimeMode and TimeSpeed, then the calendar carries.
void AdvanceSimClock();
// SimCalendar from the computer's local clock (time-zone rules re-read first).
void SetClockToRealTime();
// Brings SimCalendar's fields back into range forwards / backwards.
void CarryForward();
void CarryBackward();
// Only their day, month and year stages, on any calendar copy.
struct CalendarTime;
void CarryDaysForward(CalendarTime& c);
void CarryDaysBackward(CalendarTime& c);
// Gregorian leap-year rule on the year truncated toward zero.
bool IsLeapYear(double year);
// Days of the month (1..12) in that year.
int MonthLength(int month, double year);
// The year after / before: there is no year 0, and the years wrap at +-9999.
double NextCalendarYear(double year);
double PreviousCalendarYear(double year);

// ---- Universal time and day number ----
// UniversalTime from SimCalendar and TimeZoneOffset.
void ComputeUniversalTime();
// Days since J2000.0 for that universal year and month, the universal day and UniversalHours.
double ComputeDayNumber(int year, int month);
// ComputeUniversalTime, UniversalHours, PreviousDayNumber and DayNumber.
void UpdateDayNumber();
// The frame loop's follow-up: DayNumberStep, then DayNumber kept from running against the
// clock's direction (lifted once by DateJustSet).
void GuardDayNumberDirection();
// TimeZoneOffset from the standard time-zone bias of the settings (minutes, UTC = local +
// bias) and the daylight state at start; fractional zones keep their minutes.
void SetTimeZoneOffset(int standardBiasMinutes);

// ---- Daylight saving ----
// Reads config\fecDST.sol into DstTableText; a missing file changes nothing, a damaged one
// is reported and turns daylight saving off.
void ReadDstTable(std::string_view path);
// Fills the daylight-saving state from DstTableText.
void ParseDstTable();
// The daylight tests for month, day and hour of a year of the table.
bool InsideDaylightPeriod(int year, double month, double day, double hour);
bool OutsideDaylightPeriod(int year, double month, double day, double hour);
// DstDisplayTime: SimCalendar as shown to the user.
void ComputeDstDisplayTime();
// SimCalendar, just set from an entered (displayed) time, moved back to clock time.
void AdjustEnteredTimeForDst();

// ---- Orbital elements, Kepler's equation and angles ----
void InitOrbitalElements();
// True anomaly (degrees, 0 to below 360) for a mean anomaly in degrees.
double SolveKepler(double meanAnomaly, double eccentricity, double precision);
double ReduceAngle(double degrees);
double NormalizeAngle(double degrees);
// The light strength of a spectral letter ("G" 1, "O" 1.8 ...); 0 for any other text.
float LightFactorOf(const char* spectralType);
double TruncateTowardZero(double x);
// Direction of (x, y) in degrees.
double Atan2Degrees(double y, double x);

// ---- Moon ----
// The Moon relative to the Earth for DayNumber: OrbitPoint (ecliptic, scene units) and
// MoonDistance.
void ComputeMoonPosition();
// The same model at d days since 1999 December 31, 0:00 universal time, without side
// effects: the ecliptic position and the perturbed distance.
struct Vector3d;
Vector3d LunarPosition(double d, double& distance);

// ---- Right ascension and declination of the object in ItemCursor ----
// Each sets RightAscensionHours and DeclinationDegrees and fills both texts.
void ComputeStarRaDec();
void ComputePlanetRaDec();
void ComputeMoonRaDec();
void ComputeNebulaRaDec();
void ComputeClusterRaDec();
void ComputeGalaxyRaDec();
// RightAscensionText from an angle in degrees.
void FormatRightAscension(double degrees);
// DeclinationText from DeclinationDegrees.
void FormatDeclination();
// Direction of (x, y) in radians, 0 to below 2 pi; 0 for (0, 0).
double Atan2Radians(double y, double x);

// ---- Orbit samples of the shown system (the star in ItemCursor) ----
// One orbit's samples in day order, relative to its centre in scene axes (a catalogue row
// turned into the star's system frame); kept until the next call for the same row. A row
// outside its table, or with no usable period, has none.
struct OrbitSample {
  float x, y, z;
};
struct OrbitSamples {
  const OrbitSample* points = nullptr;
  int count = 0;
};
OrbitSamples CataloguePlanetOrbitSamples(int row);
OrbitSamples CatalogueMoonOrbitSamples(int row);
// Planet rows 121 to 130 and moon rows 0 to 12 of the Sun, from OrbitalElements; moon row 0
// is the Moon over the four weeks from the current day.
OrbitSamples SolarPlanetOrbitSamples(int row);
OrbitSamples SolarMoonOrbitSamples(int row);

// ---- Orbit lines of the shown system (the star in ItemCursor) ----
// A planet row of another star, or a moon row around its planet, from the catalogue elements.
void DrawPlanetOrbit(int row);
void DrawMoonOrbit(int row);
// Planet rows 121 to 130 and moon rows 0 to 12 of the Sun, from OrbitalElements.
void DrawSolarPlanetOrbit(int row);
void DrawSolarMoonOrbit(int row);

// ---- Exploration statistics ----
// ExploredFlags from statistics.dat; a file that cannot be opened leaves them unchanged.
void LoadExplorationStats();
// Replaces statistics.dat with the 9503 flags (little-endian int32); a file that cannot be
// written is left as it was and the flags stay in memory.
void SaveExplorationStats();
// Marks the target the orbital camera has arrived at, by its kind: a star (the entered
// system's, with its companions the first time), a planet slot, a moon with a slot, a
// nebula (SceneGlowOwner), a cluster or a galaxy. Nothing outside the target's block.
void MarkExplored();
// The panel's percentages: the share of flags that are 1, cut to tenths, within 0 to 100.
struct ExplorationShares {
  float stars, planets, nebulae, clusters, galaxies, overall;
};
ExplorationShares ComputeExplorationShares();
// The statistics panel in red at StatsPanelAlpha - PanelDim, font slot 8.
void DrawExplorationStats();

// ---- Sky overlays ----
// The constellation of the object of that kind and index (a planet or moon by its row, its
// host star's); empty for any other kind or a row outside its table.
std::string_view ObjectConstellation(int kind, int index);
void DrawConstellationFigures();
// The star's constellation name two label lines above ProjectedX, ProjectedY.
void DrawConstellationName(int star);
// The name of the star ItemCursor under its screen position ProjectedX, ProjectedY.
void DrawStarNameLabel();
void DrawConstellationBoundaries();
void DrawCelestialGrid();
// A point of an equatorial grid at that radius about the origin, in the ecliptic scene axes
// (the grid's pole turned by the obliquity), from the cosine and sine of its right ascension
// and declination.
struct GridOffset {
  double x, y, z;
};
GridOffset CelestialGridOffset(double radius, double cosAlpha, double sinAlpha, double cosDelta, double sinDelta);
// The number and "h", or the number and the degree sign, beside ProjectedX, ProjectedY.
void DrawGridHourLabel(int hours);
void DrawGridDegreeLabel(int degrees);

// Every global of catalogue/state.h back to its first value (tests call it between cases).
void ResetCatalogueState();
