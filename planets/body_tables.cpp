// The tables derived from the planet and moon catalogues at start-up: per-row fields, the
// links between stars, bodies and moons, the structure of systems with stellar bodies,
// eclipsing pairs, the photometry of stellar bodies and every body's display state.
//
// Contents
//   Row ranges cut to their tables
//   Pass 1: planet rows
//   Pass 2: moon rows
//   Pass 4: system structure
//   Pass 6: eclipsing binaries
//   Pass 7: photometry and display state
//   Pass 8: the Sun's fixed flags
//   Pass 9: integrity, names and spectral light
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/timing.h"

namespace {

// Fills the derived columns and links in passes that build on one another, walking from star to
// planet rows to moon rows through StarRows and MoonRowsOf. The structure pass must precede the
// eclipsing pass, which reads its system star rows, and the integrity pass, which splits the names
// it completes. The reference magnitude must be known before the photometry, and the solar flags
// must come after both structure and photometry because they overwrite their defaults. Row ranges
// that had to be cut raise BodyRowRangeCut, which ReportCutRanges later turns into one message.
constexpr int kLastSolarRow = 131;
constexpr int kSingleHostAboveSolarRows = 2568;  // a single star whose rows lie above 131

bool Stellar(int kind) { return kind >= kStellarBodyKind; }
bool PlanetType(int kind) { return kind >= 1 && kind <= 49; }

// x = period + inclination + perihelion argument (summed in single precision) in [0, 360).
float StartAngleOf(float period, float inclination, float perihelionArg) {
  // A sum of 470 leaves 110 after one whole turn is removed; -30 keeps its sign through the
  // truncation and needs the added 360 to become 330.
  double x = period + inclination + perihelionArg;
  double n = std::trunc(x / 360);
  double a = (x / 360 - n) * 360;
  if (a < 0) a += 360;
  return float(a);
}

// Zero, negative and NaN values all give 0, so no NaN spreads from a bad catalogue entry.
float RootOf(float value) { return value > 0 ? std::sqrt(value) : 0.0f; }

bool IsWhiteDwarf(const char (&letter)[2]) { return letter[0] == 'D'; }

// Light of a stellar body by its spectral letter.
float SpectralLightOf(const char (&letter)[2]) {
  switch (letter[0]) {
    case 'O': return 1.8f;
    case 'B': return 1.6f;
    case 'A': return 1.4f;
    case 'F': return 1.2f;
    case 'G': return 1.0f;
    case 'K': return 0.8f;
    case 'M': return 0.6f;
    case 'N': return 0.8f;
    case 'S': return 0.6f;
    case 'C': return 0.6f;
    case 'W': return 1.8f;
    case 'D': return 0.4f;
    default: return 0;
  }
}

// Kinds not named here get class 0.
int HaloClassOf(int kind) {
  switch (kind) {
    case 6: case 7: case 8: case 14: return 1;
    case 1: case 2: return 2;
    case 3: return 3;
    case 4: case 5: return 4;
    case 10: case 11: return 5;
    case 12: case 13: return 6;
    default: return 0;
  }
}

// A body named with fewer than four letters ("A", "Ab") takes its star's name in front.
void CompleteName(char (&name)[60], int star) {
  // The joined text is built in a separate buffer because the name is both source and destination.
  // "Ab" of a star called Mizar becomes "Mizar Ab"; a result too long for the field is cut at 59
  // characters. Names of four letters or more are left alone.
  if (std::strlen(name) >= 4) return;
  char full[60 + 60 + 2];
  std::snprintf(full, sizeof full, "%s %s", StarCatalog.name[star], name);
  std::memcpy(name, full, 59);
  name[59] = 0;
}

}  // namespace

// ---- Row ranges cut to their tables ----

RowRange StarRows(int star) {
  // Returns a half-open range that can index the planet tables directly. A first row of -2 with 5
  // planets ends at 3, so rows 0 to 2 remain and the cut is flagged. An unknown star or a count of
  // 0 or less gives the default range.
  RowRange r;
  if (star < 0 || star >= kStarCount) return r;
  int first = StarCatalog.firstPlanet[star], count = StarCatalog.planetCount[star];
  if (count <= 0) return r;
  long end = long(first) + count;
  if (first < 0 || end > kCataloguePlanetRows) BodyRowRangeCut = 1;
  r.first = first < 0 ? 0 : first;
  r.end = int(end > kCataloguePlanetRows ? kCataloguePlanetRows : end);
  // A range lying wholly outside the table would end before it starts; this makes it empty
  // instead.
  if (r.end < r.first) r.end = r.first;
  return r;
}

// Same cutting as StarRows, against the moon table, for a planet row within the catalogue.
RowRange MoonRowsOf(int row) {
  RowRange r;
  if (row < 0 || row >= kCataloguePlanetRows) return r;
  int first = PlanetCatalog.firstMoon[row], count = PlanetCatalog.moonCount[row];
  if (count <= 0) return r;
  long end = long(first) + count;
  if (first < 0 || end > kMoonRows) BodyRowRangeCut = 1;
  r.first = first < 0 ? 0 : first;
  r.end = int(end > kMoonRows ? kMoonRows : end);
  if (r.end < r.first) r.end = r.first;
  return r;
}

// Repairs the catalogue columns themselves, so code that adds first row and count without
// MoonRowsOf also stays inside the table.
void CutMoonRanges() {
  for (int r = 0; r < kPlanetRows; ++r) {
    int32_t& first = PlanetCatalog.firstMoon[r];
    int32_t& count = PlanetCatalog.moonCount[r];
    // Subtracting from the table size, rather than adding first and count, keeps this test from
    // overflowing on wild values.
    if (first >= 0 && first < kMoonRows && count >= 0 && count <= kMoonRows - first) continue;
    BodyRowRangeCut = 1;
    int begin = first < 0 ? 0 : first > kMoonRows ? kMoonRows : first;
    long end = count > 0 ? std::min(long(first) + count, long(kMoonRows)) : begin;
    if (end < begin) end = begin;
    // A row left without moons keeps a first row inside the table, so no sum with it overflows.
    first = begin < kMoonRows ? begin : 0;
    // Taken from begin, not from first, which the line above may have reset to 0. A first row of
    // -2 with 5 moons becomes first 0, count 3; a negative count becomes 0.
    count = int32_t(end - begin);
  }
}

void ReportCutRanges() {
  if (!BodyRowRangeCut) return;
  // Clearing the flag makes one message cover all cuts so far; a later cut raises it again.
  BodyRowRangeCut = 0;
  ReportDataFault("The catalogues name planet or moon rows beyond their tables: those rows are left out.",
                  "Los cat\xE1logos nombran filas de planetas o lunas fuera de sus tablas: se omiten.");
}

void ReportUnsolvableOrbits() {
  int rows = 0;
  // An eccentricity counts as unusable when UsableEccentricity would change it; a NaN is counted
  // too, as it equals nothing. Centres of mass are exempt.
  auto unsolvable = [](int kind, float period, float e) {
    return kind != kCentreOfMassKind && (!OrbitMoves(period) || UsableEccentricity(e) != double(e));
  };
  for (int s = 0; s < kStarCount; ++s) {
    RowRange range = StarRows(s);
    for (int r = range.first; r < range.end; ++r) {
      const PlanetColumns& p = PlanetCatalog;
      rows += unsolvable(p.kind[r], p.period[r], p.eccentricity[r]);
      RowRange moons = MoonRowsOf(r);
      for (int m = moons.first; m < moons.end; ++m)
        rows += unsolvable(MoonCatalog.kind[m], MoonCatalog.period[m], MoonCatalog.eccentricity[m]);
    }
  }
  if (rows == 0) return;
  ReportDataFault(std::to_string(rows) + " bodies of the catalogues have no usable period or an eccentricity "
                      "outside 0 to 0.99: they stay at their perihelion or move on an orbit held below 0.99.",
                  std::to_string(rows) + " cuerpos de los cat\xE1logos no tienen un periodo v\xE1lido o tienen "
                      "una excentricidad fuera de 0 a 0,99: quedan en su perihelio o siguen una \xF3rbita "
                      "limitada a 0,99.");
}

void ComputeReferenceMagnitude() {
  // Star row 7853 is the zero point of the luminosities: a stellar body of the same absolute
  // magnitude gets luminosity 1.
  ReferenceMagnitude = AbsoluteMagnitude(StarCatalog.visualMagnitude[7853], StarCatalog.distance[7853]);
}

// ---- Pass 1: planet rows ----

void DeriveBodyRows() {
  PlanetColumns& p = PlanetCatalog;
  for (int i = 0; i < kCataloguePlanetRows; ++i) {
    PlanetDistanceSq[i] = 0;
    LightningCountdown[i] = 0;
    p.haloClass[i] = HaloClassOf(p.kind[i]);
    p.polarScale[i] = 97;
    p.startAngle[i] = i == 75 ? 0.0f : StartAngleOf(p.period[i], p.inclination[i], p.perihelionArg[i]);
    p.catalogueOrbitRadius[i] = p.orbitRadius[i];
    // Must follow the halo class set above: beyond row 130 both the halo class and the catalogue's
    // ring type are cleared.
    if (i > 130) p.haloClass[i] = p.ringType[i] = 0;
    // The flag has to be taken before the radius is replaced. A radius of -1 is flagged and
    // becomes 0.5, with root 0.707; a second run would see 0.5 and lose the flag.
    p.radiusUnknown[i] = p.radius[i] < 0;
    if (p.radius[i] < 0) p.radius[i] = 0.5f;
    p.radiusRoot[i] = RootOf(p.radius[i]);
    PlanetWhiteDwarfBody[i] = IsWhiteDwarf(p.spectralLetter[i]);
    if (PlanetWhiteDwarfBody[i]) {
      p.colourClass[i] = 3;
      p.polarScale[i] = 100;
    } else {
      p.polarScale[i] = Stellar(p.kind[i]) ? 98.5f : 97.0f;
    }
    // The start angle above has already used the uncorrected inclination, so moving this line up
    // would shift where such bodies start.
    if (p.detectionType[i] == 6 && p.inclination[i] == 0) p.inclination[i] = 90;
    // A zero albedo would make the size term of the point drawing 0, so 0.5 stands in before the
    // root is taken.
    if (p.albedo[i] == 0) p.albedo[i] = 0.5f;
    PlanetAlbedoRoot[i] = RootOf(p.albedo[i]);
    PlanetScreenX[i] = PlanetScreenY[i] = -1;
    PlanetOrbitSampleFactor[i] = 0;
    BodyGlowFlags[i][0] = BodyGlowFlags[i][1] = BodyGlowFlags[i][2] = 0;
  }
}

// ---- Pass 2: moon rows ----

void DeriveMoonRows() {
  MoonColumns& m = MoonCatalog;
  for (int i = 0; i < kMoonRows; ++i) {
    MoonGlowFlags[i][0] = MoonGlowFlags[i][1] = MoonGlowFlags[i][2] = 0;
    MoonDistanceSq[i] = 0;
  }
  // The first 13 moon rows keep their catalogue values apart from a zero albedo; the rows after
  // them also get defaults for spin, tilt, maps and scale.
  for (int i = 0; i < 13; ++i) {
    if (m.albedo[i] == 0) m.albedo[i] = 0.5f;
    MoonAlbedoRoot[i] = RootOf(m.albedo[i]);
  }
  for (int i = 13; i < kMoonRows; ++i) {
    m.spinSense[i] = 1;
    m.diameterKm[i] = 100;
    m.mapNumber[i] = m.elementsRow[i] = m.ringType[i] = 0;
    MoonOrbitSampleFactor[i] = 0;
    m.fixedTilt[i] = 0;
    m.tiltX[i] = m.tiltY[i] = m.tiltZ[i] = m.spinPhase[i] = 0;
    std::snprintf(MoonClassNames[i], sizeof MoonClassNames[i], "%s", "Extrasolar");
    m.startAngle[i] = StartAngleOf(m.period[i], m.inclination[i], m.perihelionArg[i]);
    // Flag first, replacement second, as for the planets.
    m.radiusUnknown[i] = m.radius[i] < 0;
    if (m.radius[i] < 0) m.radius[i] = 0.5f;
    MoonWhiteDwarfBody[i] = IsWhiteDwarf(m.spectralLetter[i]);
    if (MoonWhiteDwarfBody[i]) {
      m.colourClass[i] = 3;
      m.polarScale[i] = 100;
    } else {
      m.polarScale[i] = Stellar(m.kind[i]) ? 98.5f : 97.0f;
    }
    m.scalePercent[i] = 100;
    if (m.detectionType[i] == 6 && m.inclination[i] == 0) m.inclination[i] = 90;
    if (m.albedo[i] == 0) m.albedo[i] = 0.5f;
    MoonAlbedoRoot[i] = RootOf(m.albedo[i]);
  }
}

// ---- Pass 4: system structure ----

void BuildSystemStructure() {
  PlanetColumns& p = PlanetCatalog;
  MoonColumns& m = MoonCatalog;
  for (int s = 0; s < kStarCount; ++s) {
    HasStellarBodies[s] = 0;
    StarHasCloseModels[s] = 0;
    StarStellarBodyCount[s] = 0;
    OrdinaryBodyCount[s] = 0;
    StarBodyLink[s] = 0;
    RowRange rows = StarRows(s);
    if (rows.end == rows.first) continue;

    // Systems starting at or below row 131 number planets and moons in one run from 0: a planet
    // with one moon followed by another planet gives 0, 1, 2. They keep HasStellarBodies at 0.
    if (rows.first <= kLastSolarRow) {
      int c = 0;
      for (int r = rows.first; r < rows.end; ++r) {
        PlanetStellarBodyOrdinal[r] = c++;
        RowRange moons = MoonRowsOf(r);
        for (int k = moons.first; k < moons.end; ++k) {
          m.planetRow[k] = r;
          MoonStellarBodyOrdinal[k] = c++;
        }
      }
      OrdinaryBodyCount[s] = StarCatalog.planetCount[s];
      continue;
    }

    // Set for any remaining system that has rows, whether or not a stellar body turns up; the one
    // exception is cleared after the loop.
    HasStellarBodies[s] = 1;
    int k = 0;
    for (int r = rows.first; r < rows.end; ++r) {
      if (Stellar(p.kind[r])) {
        ++StarStellarBodyCount[s];
        PlanetStellarBodyOrdinal[r] = ++k;
        CompleteName(p.name[r], s);
        // FindEclipsingBinaries matches this row and the moon counterpart below; if several rows
        // have this kind, the last one stands.
        if (p.kind[r] == kSystemStarKind) StarPlanetRow[s] = r;
      } else if (PlanetType(p.kind[r])) {
        ++OrdinaryBodyCount[s];
      } else if (p.kind[r] == kCentreOfMassKind) {
        CompleteName(p.name[r], s);
      }
      RowRange moons = MoonRowsOf(r);
      for (int mi = moons.first; mi < moons.end; ++mi) {
        m.planetRow[mi] = r;
        if (Stellar(m.kind[mi])) {
          ++StarStellarBodyCount[s];
          MoonStellarBodyOrdinal[mi] = ++k;
          CompleteName(m.name[mi], s);
          if (m.kind[mi] == kSystemStarKind) StarMoonRow[s] = mi;
        } else if (PlanetType(m.kind[mi])) {
          ++OrdinaryBodyCount[s];
          MoonStellarBodyOrdinal[mi] = k++;
        }
        if (m.closeKind[mi] > 0) {
          StarHasCloseModels[s] = 1;
          // The link points at the row just before the close model, provided its kind is above 99;
          // the test on mi keeps row 0 from reading row -1.
          if (mi > 0 && m.kind[mi - 1] > 99) StarBodyLink[s] = mi - 1;
        }
        // The catalogue's last moon row has no next row.
        int next = mi + 1 < kMoonRows ? m.closeKind[mi + 1] : 0;
        if (next == 1 || next == 2) m.nextCloseFlag[mi] = 1;
        // Has to stay after the general rule, since it takes back the flag for this one row.
        if (mi == 424) m.nextCloseFlag[mi] = 0;
      }
    }
  }
  HasStellarBodies[kSingleHostAboveSolarRows] = 0;
}

// ---- Pass 6: eclipsing binaries ----

namespace {

// Smaller over larger radius of a component and the row after it; a missing next row counts
// as none, and two zero radii give 0.
float RadiusRatio(float a, bool hasNext, float b) {
  // Radii 0.5 and 1 give 0.5 in either order, and equal non-zero radii give 1.
  if (!hasNext) b = 0;
  float small = a < b ? a : b, large = a < b ? b : a;
  if (large == 0) return 0;
  return a == b ? a / b : small / large;
}

void MarkEclipsingStar(int s, float ratio, float epoch, float period) {
  StarColumns& c = StarCatalog;
  c.variableType[s] = 2;
  // A ratio of 0.5 gives a factor of 0.125; with positive radii the ratio is at most 1, so the
  // factor stays within 0.25.
  float factor = ratio / 4;
  c.variableFactor[s] = factor > 0.5f ? 0.5f : factor;
  c.variableEpoch[s] = epoch;
  c.variablePeriod[s] = period;
  float level = float(eng::Random(1000)) / 10;
  // A draw of 0 would leave the level at 0, so it is raised to 0.05. Level and target start equal.
  if (level < 0.05f) level = 0.05f;
  StarVariableLevel[s] = StarVariableTarget[s] = level;
}

}  // namespace

void FindEclipsingBinaries() {
  PlanetColumns& p = PlanetCatalog;
  MoonColumns& m = MoonCatalog;
  for (int s = 0; s < kStarCount; ++s) {
    // Stars that already have a variable type keep it. The type is tested once per star, so if
    // both a planet row and a moon row qualify, the moon row handled later overwrites the first
    // result.
    if (!HasStellarBodies[s] || StarCatalog.variableType[s] != 0) continue;
    RowRange rows = StarRows(s);
    for (int r = rows.first; r < rows.end; ++r) {
      // Only the system star's own row counts, and the row after it is taken as its partner.
      if (p.detectionType[r] == 6 && r == StarPlanetRow[s]) {
        bool next = r + 1 < kCataloguePlanetRows;
        MarkEclipsingStar(s, RadiusRatio(p.radius[r], next, next ? p.radius[r + 1] : 0), p.perihelionDate[r],
                          p.period[r]);
      }
      RowRange moons = MoonRowsOf(r);
      for (int k = moons.first; k < moons.end; ++k) {
        if (m.detectionType[k] != 6 || k != StarMoonRow[s]) continue;
        bool next = k + 1 < kMoonRows;
        MarkEclipsingStar(s, RadiusRatio(m.radius[k], next, next ? m.radius[k + 1] : 0), m.perihelionDate[k],
                          m.period[k]);
      }
    }
  }
}

// ---- Pass 7: photometry and display state ----

namespace {

float AtmosphereRadiusOf(float radius, float mass) {
  // The margin shrinks with mass: for radius 1 and mass 0 it is 1.07 at low quality and 1.02
  // otherwise, and for mass 1 the latter drops to 1.01. LoadBodyMasters sets LowObjectQuality, so
  // it must run before the photometry for the low value to apply.
  float k = LowObjectQuality ? 14.0f : 4.0f;
  return radius * (1 + 0.005f * k / (mass + 1));
}

void ResetBodyDisplay(int r) {
  PlanetDistanceSq[r] = 0;
  LightningCountdown[r] = 0;
  PlanetApparentSize[r] = 0;
  BodyObjectRadius[r] = AtmosphereShellRadius[r] = BodyShadowRadius[r] = 0;
  DetailedBody[r] = DetailedBodyMaps[r] = ForceRadiusScale[r] = 0;
  // These map flags are what SetSolarBodyFlags later raises for some rows; a reset after it would
  // wipe them.
  MediumMapsAvailable.body[r] = MediumMapsAvailable.shell[r] = 0;
  HighMapsAvailable.body[r] = HighMapsAvailable.shell[r] = 0;
  BodyShown[r] = 1;
  PlanetScreenX[r] = PlanetScreenY[r] = -1;
  BodyGlowFlags[r][0] = BodyGlowFlags[r][1] = BodyGlowFlags[r][2] = 0;
  PlanetIntegrity[r] = 100;
  PlanetRemnantShown[r] = PlanetDestroyed[r] = 0;
}

void ResetMoonDisplay(int m) {
  MoonDistanceSq[m] = 0;
  MoonApparentSize[m] = 0;
  MoonObjectRadius[m] = 0;
  DetailedMoon[m] = DetailedMoonMaps[m] = 0;
  MoonShown[m] = 1;
  MoonGlowFlags[m][0] = MoonGlowFlags[m][1] = MoonGlowFlags[m][2] = 0;
  MoonIntegrity[m] = 100;
  MoonRemnantShown[m] = MoonDestroyed[m] = 0;
}

}  // namespace

void ComputeBodyPhotometry() {
  PlanetColumns& p = PlanetCatalog;
  MoonColumns& m = MoonCatalog;
  for (int s = 0; s < kStarCount; ++s) {
    RowRange rows = StarRows(s);
    for (int r = rows.first; r < rows.end; ++r) {
      PlanetHostStar[r] = s;
      if (Stellar(p.kind[r])) {
        PlanetAbsoluteMagnitude[r] = float(AbsoluteMagnitude(p.visualMagnitude[r], StarCatalog.distance[s]));
        // Five magnitudes brighter than the reference give 10 to the power 2, a luminosity of 100.
        p.luminosity[r] = float(std::pow(10.0, -0.4 * (PlanetAbsoluteMagnitude[r] - ReferenceMagnitude)));
      }
      ResetBodyDisplay(r);
      // A general default by kind, which SetSolarBodyFlags then replaces for rows 121 to 131.
      p.hasAtmosphere[r] = p.kind[r] != kBeltKind && !Stellar(p.kind[r]);
      p.hasRelief[r] = 0;
      p.atmosphereRadius[r] = AtmosphereRadiusOf(p.radius[r], p.mass[r]);
      RowRange moons = MoonRowsOf(r);
      for (int k = moons.first; k < moons.end; ++k) {
        if (Stellar(m.kind[k])) {
          MoonAbsoluteMagnitude[k] = float(AbsoluteMagnitude(m.visualMagnitude[k], StarCatalog.distance[s]));
          m.luminosity[k] = float(std::pow(10.0, -0.4 * (MoonAbsoluteMagnitude[k] - ReferenceMagnitude)));
        }
        ResetMoonDisplay(k);
        m.hasAtmosphere[k] = m.kind[k] != kBeltKind && !Stellar(m.kind[k]);
        m.hasRelief[k] = 0;
        m.atmosphereRadius[k] = AtmosphereRadiusOf(m.radius[k], m.mass[k]);
      }
    }
  }
}

// ---- Pass 8: the Sun's fixed flags ----

void SetSolarBodyFlags() {
  PlanetColumns& p = PlanetCatalog;
  MoonColumns& m = MoonCatalog;
  for (int r : {121, 129, 130, 131}) p.hasAtmosphere[r] = 0;
  for (int r = 122; r <= 128; ++r) p.hasAtmosphere[r] = 1;
  p.hasRelief[121] = p.hasRelief[129] = 1;
  // The comparison is stored as the flag, so rows 127 and 128 are explicitly set to 0.
  for (int r = 121; r <= 128; ++r) MediumMapsAvailable.body[r] = r <= 126;
  for (int r : {121, 123, 124, 125, 126}) HighMapsAvailable.body[r] = 1;
  MediumMapsAvailable.shell[122] = MediumMapsAvailable.shell[123] = 1;
  HighMapsAvailable.shell[123] = 1;
  for (int i = 0; i < 13; ++i) {
    m.hasAtmosphere[i] = i == 8;  // Titan
    m.hasRelief[i] = i == 0 || (i >= 3 && i <= 7) || i >= 9;
    m.irregularShape[i] = i == 1 || i == 2;  // Phobos, Deimos
    MediumMapsAvailable.moon[i] = i == 0 || (i >= 3 && i <= 6);
    HighMapsAvailable.moon[i] = i == 0 || i == 3 || i == 4;
  }
  // Replaces the interleaved numbering of the structure pass: planet rows 121 to 131 get 0 to 10,
  // then the 13 moons get 11 to 23.
  for (int r = 121; r <= 131; ++r) PlanetStellarBodyOrdinal[r] = r - 121;
  for (int i = 0; i < 13; ++i) MoonStellarBodyOrdinal[i] = 11 + i;
}

// ---- Pass 9: integrity, names and spectral light ----

void ResetBodyIntegrity() {
  PlanetColumns& p = PlanetCatalog;
  MoonColumns& m = MoonCatalog;
  for (int s = 0; s < kStarCount; ++s) {
    RowRange rows = StarRows(s);
    for (int r = rows.first; r < rows.end; ++r) {
      PlanetIntegrity[r] = 100;
      PlanetRemnantShown[r] = PlanetDestroyed[r] = 0;
      BodyShownSizePercent[r] = 100;
      // The name must already carry its star's name from CompleteName, otherwise the split would
      // work on the bare letters.
      SplitBodyName(p.name[r], p.shortName[r], p.nameSuffix[r]);
      // Non-stellar bodies get 0, the same value as a stellar body with an unlisted letter.
      p.spectralLight[r] = Stellar(p.kind[r]) ? SpectralLightOf(p.spectralLetter[r]) : 0;
      RowRange moons = MoonRowsOf(r);
      for (int k = moons.first; k < moons.end; ++k) {
        MoonIntegrity[k] = 100;
        MoonRemnantShown[k] = MoonDestroyed[k] = 0;
        MoonShownSizePercent[k] = 100;
        SplitBodyName(m.name[k], m.shortName[k], m.nameSuffix[k]);
        m.spectralLight[k] = Stellar(m.kind[k]) ? SpectralLightOf(m.spectralLetter[k]) : 0;
      }
    }
  }
}
