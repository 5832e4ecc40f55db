// The planet loader's steps: the two catalogue packs, their corrections and the fixed data of
// the Sun's bodies, and the passes that derive the body and system tables. LoadPlanets runs
// them in order; each is a step of its own so that tests can run the passes on a fixture.
#pragma once

// ---- The packs (dat00933, dat00934) ----
void ReadPlanetCatalogue();
void ReadMoonCatalogue();

// ---- Corrections and fixed data ----
// Names of rows 681 and 49 to 52, the periods of rows 688, 693 and 694, row 502's
// perihelion argument and Pluto's colour.
void ApplyPlanetCorrections();
void ApplyMoonColourCorrections();
// Row 60's orbit radius, the ring types of eight giants and discs, and the comet's kind
// held at 0 through the per-row pass.
void ApplyOrbitAndRingCorrections();
// The Sun's moons' orbits and radii, the Sun's bodies' radii, kinds, moon links, the comet's
// and the belt's elements and the belt's name (after the per-row pass).
void WriteSolarBodyData();
// The Sun's bodies' and moons' masses in Earth masses (after the last pass).
void WriteSolarBodyMasses();

// The name split at its first "(" into the short name and the suffix (empty without one).
void SplitBodyName(const char* name, char (&shortName)[60], char (&suffix)[60]);

// ---- Derived tables, in the order they run ----
// The reference magnitude of every stellar body's luminosity: that of star 7853.
void ComputeReferenceMagnitude();
void DeriveBodyRows();          // pass 1, every planet row
void DeriveMoonRows();          // pass 2, every moon row
void WriteFixedBodyData();      // pass 3: the Sun's bodies and selected binary components
void BuildSystemStructure();    // pass 4, every star
void SetMoonParticleSettings(); // pass 5
void FindEclipsingBinaries();   // pass 6
void ComputeBodyPhotometry();   // pass 7
void SetSolarBodyFlags();       // pass 8
void ResetBodyIntegrity();      // pass 9
// Every planet row's first moon and moon count cut to the moon table in place (a negative
// count to none, a first row outside the table too), so that every later walk over a row's
// moons stays inside it; a cut is remembered for ReportCutRanges.
void CutMoonRanges();
// The catalogue's ranges (a star's rows, a row's moons) that left their tables, reported once.
void ReportCutRanges();
// The bodies (not centres of mass) whose orbit the solver cannot follow as loaded: no
// period above 0, or an eccentricity outside 0 to 0.99; reported once.
void ReportUnsolvableOrbits();

// The reference magnitude pass 7 uses.
inline double ReferenceMagnitude = 0;

// The orbit-line sample factor of a row whose period is under 15 days and that no table
// lists: the smallest factor whose whole-day samples go once round the orbit in small steps.
int OrbitSampleFactorFor(double periodDays);

// A star's planet rows [first, end) and a row's moon rows, cut to their tables; a cut is
// remembered for ReportCutRanges.
struct RowRange {
  int first = 0, end = 0;
};
RowRange StarRows(int star);
RowRange MoonRowsOf(int planetRow);
