// Readers of the real data. Table of contents:
//   KStars binary star files (namedstars, starnames, unnamedstars)
//   Hipparcos text catalogue (stars.dat)
//   Stellarium cross-index and GCVS part
//   Constellation boundaries (cbounds.dat) and lines (clines.dat)
#include "media/builder/sources.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

#include "media/lib/files.h"
#include "media/lib/kstars_star_file.h"
#include "media/lib/media_error.h"

namespace media {

namespace {

std::string Trim(std::string s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

bool ParseDouble(const std::string& text, double& out) {
  std::string t = Trim(text);
  if (t.empty()) return false;
  char* end = nullptr;
  out = std::strtod(t.c_str(), &end);
  return end && *end == '\0';
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (true) {
    std::size_t tab = line.find('\t', at);
    out.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
    if (tab == std::string::npos) break;
    at = tab + 1;
  }
  return out;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::string all = ReadWholeFile(path);
  std::vector<std::string> lines;
  std::istringstream in(all);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// ---- KStars binary star files ----

void AppendStars(const KStarsStarFile& file, const KStarsStarFile* names, std::vector<KStarsStar>& out) {
  const KStarsField& ra = file.Field("RA");
  const KStarsField& dec = file.Field("Dec");
  // Milliarcseconds a year, eastward (mu alpha times cos delta) and northward.
  const KStarsField& eastMotion = file.Field("dRA");
  const KStarsField& northMotion = file.Field("dDec");
  const KStarsField& plx = file.Field("parallax");
  const KStarsField& hd = file.Field("HD");
  const KStarsField& mag = file.Field("mag");
  const KStarsField& bv = file.Field("bv_index");
  const KStarsField& typeField = file.Field("spec_type");
  const KStarsField& flags = file.Field("flags");
  const KStarsField* bayer = names ? &names->Field("bayerName") : nullptr;
  const KStarsField* longName = names ? &names->Field("longName") : nullptr;
  Check(!names || names->RecordCount() == file.RecordCount(), "starnames.dat does not pair with namedstars.dat");
  for (std::size_t i = 0; i < file.RecordCount(); ++i) {
    KStarsStar s;
    RaDec fileEpoch{file.Scaled(i, ra), file.Scaled(i, dec)};
    s.fileEpochDirection = EquatorialUnitVector(fileEpoch.raHours, fileEpoch.decDegrees);
    RaDec place = MoveByProperMotion(fileEpoch, file.Scaled(i, eastMotion), file.Scaled(i, northMotion),
                                     kKStarsEpochStepYears);
    s.raHours = place.raHours;
    s.decDegrees = place.decDegrees;
    s.direction = EquatorialUnitVector(s.raHours, s.decDegrees);
    s.parallaxMas = file.Scaled(i, plx);
    // The HD descriptor carries a scale the stored numbers do not follow: they are the
    // catalogue numbers themselves.
    s.hd = static_cast<int>(file.Integer(i, hd));
    s.magnitude = file.Scaled(i, mag);
    s.bv = file.Scaled(i, bv);
    s.spectral = file.Text(i, typeField);
    int64_t f = file.Integer(i, flags);
    s.named = f & 1;
    s.multiple = f & 2;
    s.variable = f & 4;
    if (names) {
      s.designation = Trim(names->Text(i, *bayer));
      s.properName = Trim(names->Text(i, *longName));
    }
    out.push_back(std::move(s));
  }
}

}  // namespace

std::vector<KStarsStar> ReadKStarsStars(const DataFolders& folders) {
  KStarsStarFile named = KStarsStarFile::Parse(ReadWholeFile(folders.kstars / "namedstars.dat"), "namedstars.dat");
  KStarsStarFile names = KStarsStarFile::Parse(ReadWholeFile(folders.kstars / "starnames.dat"), "starnames.dat");
  KStarsStarFile unnamed =
      KStarsStarFile::Parse(ReadWholeFile(folders.kstars / "unnamedstars.dat"), "unnamedstars.dat");
  std::vector<KStarsStar> all;
  AppendStars(named, &names, all);
  AppendStars(unnamed, nullptr, all);

  // Repeats of one record in several blocks.
  std::vector<KStarsStar> unique;
  {
    std::map<std::tuple<double, double, double>, int> seen;
    for (KStarsStar& s : all) {
      auto key = std::make_tuple(s.raHours, s.decDegrees, s.magnitude);
      if (seen.emplace(key, 1).second) unique.push_back(std::move(s));
    }
  }
  // Brightest first, so a duplicate is always met after the entry it repeats.
  std::stable_sort(unique.begin(), unique.end(),
                   [](const KStarsStar& a, const KStarsStar& b) { return a.magnitude < b.magnitude; });
  // The files also hold second entries of double stars taken from another catalogue: unnamed,
  // within half an arc minute of a brighter entry, with no parallax or no full spectral type.
  // The kept entry takes the second entry's HD number, as its own when it has none, else as
  // another number of the same star (the figures name either component of a close pair).
  std::vector<KStarsStar> kept;
  DirectionGrid grid;
  for (KStarsStar& s : unique) {
    int repeats = -1;
    if (!s.named && (s.parallaxMas <= 0 || s.spectral.find('?') != std::string::npos)) {
      grid.Near(s.direction, [&](int id) {
        if (repeats < 0 && SeparationArcsec(kept[id].direction, s.direction) < 30) repeats = id;
      });
    }
    if (repeats >= 0) {
      if (kept[repeats].hd == 0) kept[repeats].hd = s.hd;
      else if (s.hd > 0 && s.hd != kept[repeats].hd) kept[repeats].otherHds.push_back(s.hd);
      continue;
    }
    grid.Add(s.direction, static_cast<int>(kept.size()));
    kept.push_back(std::move(s));
  }
  return kept;
}

// ---- Hipparcos text catalogue ----

std::vector<HipparcosRow> ReadHipparcosText(const DataFolders& folders) {
  // Columns of stars.dat (its header names them: RA, DEC, pmRA, pmDEC, plx, mag, BV, SpT, ...),
  // fixed-width: RA hhmmss.ss [0,9), Dec +ddmmss.s [10,19), plx [38,45), mag [45,51), BV [51,56).
  std::vector<HipparcosRow> rows;
  for (const std::string& line : ReadLines(folders.kstars / "stars.dat")) {
    if (line.empty() || line[0] == '#' || line.size() < 58) continue;
    double h, m, s, dd, dm, ds, plx, mag, bv;
    if (!ParseDouble(line.substr(0, 2), h) || !ParseDouble(line.substr(2, 2), m) ||
        !ParseDouble(line.substr(4, 5), s) || !ParseDouble(line.substr(11, 2), dd) ||
        !ParseDouble(line.substr(13, 2), dm) || !ParseDouble(line.substr(15, 4), ds) ||
        !ParseDouble(line.substr(38, 7), plx) || !ParseDouble(line.substr(45, 6), mag))
      continue;
    double sign = line[10] == '-' ? -1 : 1;
    HipparcosRow row;
    row.direction = EquatorialUnitVector(h + m / 60 + s / 3600, sign * (dd + dm / 60 + ds / 3600));
    row.parallaxMas = plx;
    row.vmag = mag;
    row.hasBv = ParseDouble(line.substr(51, 5), bv);
    row.bv = row.hasBv ? bv : 0;
    rows.push_back(row);
  }
  return rows;
}

// ---- Stellarium tables ----

StellariumTables ReadStellariumTables(const DataFolders& folders) {
  StellariumTables t;
  std::filesystem::path cross = folders.stellarium / "cross-id.dat";
  std::filesystem::path gcvs = folders.stellarium / "gcvs_hip_part.dat";
  if (!std::filesystem::exists(cross) || !std::filesystem::exists(gcvs)) return t;
  t.present = true;
  // cross-id.dat: HIP, component, SAO, HD, HR (tab separated); the first HIP of an HD wins.
  for (const std::string& line : ReadLines(cross)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f = SplitTabs(line);
    double hip, hd;
    if (f.size() < 4 || !ParseDouble(f[0], hip) || !ParseDouble(f[3], hd)) continue;
    t.hipByHd.emplace(static_cast<int>(hd), static_cast<int>(hip));
  }
  // gcvs_hip_part.dat: HIP, designation, type, max, flag (1: the next value is the amplitude),
  // min, second min, band, epoch (JD - 2400000), period, rise time, spectral type.
  for (const std::string& line : ReadLines(gcvs)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f = SplitTabs(line);
    double hip, v;
    if (f.size() < 12 || !ParseDouble(f[0], hip)) continue;
    GcvsEntry e;
    e.designation = Trim(f[1]);
    e.type = Trim(f[2]);
    if (!ParseDouble(f[3], e.maxMagnitude)) continue;
    e.minIsAmplitude = Trim(f[4]) == "1";
    e.hasMin = ParseDouble(f[5], e.minMagnitude);
    if (ParseDouble(f[8], v)) e.epochJd = v + 2400000.0;
    if (ParseDouble(f[9], v)) e.periodDays = v;
    e.spectral = Trim(f[11]);
    t.gcvsByHip.emplace(static_cast<int>(hip), e);
  }
  return t;
}

// ---- Constellation boundaries and lines ----

std::vector<BoundaryTrace> ReadBoundaries(const DataFolders& folders) {
  // cbounds.dat: ":Name" opens a region; then "hours degrees flag" lines, the trace closed by
  // repeating its first point.
  std::vector<BoundaryTrace> traces;
  for (const std::string& line : ReadLines(folders.kstars / "cbounds.dat")) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == ':') {
      traces.push_back({Trim(line.substr(1)), {}});
      continue;
    }
    Check(!traces.empty(), "cbounds.dat: a point before the first region");
    std::istringstream in(line);
    double ra, dec;
    if (in >> ra >> dec) traces.back().raDec.emplace_back(ra < 0 ? ra + 24 : ra, dec);
  }
  for (BoundaryTrace& t : traces) {
    Check(t.raDec.size() >= 3, "cbounds.dat: region " + t.name + " has too few points");
    auto& first = t.raDec.front();
    auto& last = t.raDec.back();
    if (std::fabs(first.first - last.first) < 1e-6 && std::fabs(first.second - last.second) < 1e-6)
      t.raDec.pop_back();
  }
  return traces;
}

std::vector<std::vector<int>> ReadFigureLines(const DataFolders& folders) {
  // clines.dat: "C culture" opens a sky culture; "M hd" starts a polyline, "D hd" continues it.
  std::vector<std::vector<int>> lines;
  bool western = false;
  for (const std::string& line : ReadLines(folders.kstars / "clines.dat")) {
    if (line.rfind("C ", 0) == 0) {
      western = Trim(line.substr(2)) == "Western";
      continue;
    }
    if (!western || line.size() < 3 || (line[0] != 'M' && line[0] != 'D')) continue;
    double hd;
    Check(ParseDouble(line.substr(2), hd), "clines.dat: bad line \"" + line + "\"");
    if (line[0] == 'M' || lines.empty()) lines.emplace_back();
    lines.back().push_back(static_cast<int>(hd));
  }
  Check(!lines.empty(), "clines.dat holds no Western figures");
  return lines;
}

}  // namespace media
