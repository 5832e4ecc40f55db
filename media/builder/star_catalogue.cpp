// Assembly of the star catalogue. Table of contents:
//   Candidates: the KStars entries with Hipparcos photometry, the published stars
//   Multiple systems
//   Selection: the stars the simulator needs, then the brightest
//   Placement: the index table, then the rest by magnitude
//   Columns: distance, radius, colour, class, names, variability
//   Constellations from the boundaries
//   Checks
#include "media/builder/star_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>
#include <unordered_map>

#include "media/lib/media_error.h"
#include "media/lib/star_physics.h"
#include "media/lib/star_tables.h"

namespace media {

namespace {

constexpr int kCatalogueStars = 9131;      // indices 1 to 9131
constexpr double kNearStarsLy = 25.0;      // every star this close is kept, however faint
constexpr double kSystemArcsec = 300.0;    // members of one system lie within 5 arc minutes
constexpr double kSystemAu = 20000.0;      // and within 0.32 light-years of each other across the sky
constexpr double kCompanionAu = 1000.0;    // closer than this a member shares its primary's place
constexpr double kAuPerLy = 63240.0;
constexpr int kMaxSystemMembers = 20;      // the simulator's companion list holds 20 entries

// ---- Candidates ----

struct Candidate {
  int hd = 0;
  std::vector<int> otherHds;
  int hip = 0;
  double raHours = 0, decDegrees = 0;
  Vec3 direction;
  double parallaxMas = 0;     // 0 unknown
  double distanceLy = 0;      // published distance, 0 when it comes from the parallax
  double vmag = 0;
  double bv = 0;
  bool hasBv = false;
  std::string spectral;       // as given
  std::string designation;    // KStars Bayer or Flamsteed
  std::string properName;
  std::string publishedName;
  std::string publishedKey;
  std::string systemKey;      // published systems
  std::string ownerKey;
  bool kstarsMultiple = false;
  const GcvsEntry* gcvs = nullptr;
  double oblateness = 100;
  int system = -1;            // index into the systems list
  bool required = false;
};

std::vector<Candidate> GatherCandidates(const DataFolders& folders, const StellariumTables& stellarium) {
  std::vector<Candidate> out;
  for (const PublishedStar& p : PublishedStars()) {
    Candidate c;
    c.hd = p.hd;
    c.hip = p.hip;
    c.raHours = p.raHours;
    c.decDegrees = p.decDegrees;
    c.direction = EquatorialUnitVector(p.raHours, p.decDegrees);
    c.distanceLy = p.distanceLy;
    c.vmag = p.vmag;
    c.spectral = p.spectral;
    c.publishedName = p.name;
    c.publishedKey = p.key;
    c.systemKey = p.system;
    c.ownerKey = p.owner;
    c.required = true;
    out.push_back(c);
  }
  std::size_t publishedCount = out.size();

  std::vector<HipparcosRow> hipparcos = ReadHipparcosText(folders);
  DirectionGrid hipGrid;
  for (std::size_t i = 0; i < hipparcos.size(); ++i) hipGrid.Add(hipparcos[i].direction, static_cast<int>(i));

  std::vector<KStarsStar> kstars = ReadKStarsStars(folders);
  // The Hipparcos row of the same star gives Johnson V (the binary files' magnitude is not V
  // for red stars), B-V and the parallax the binary files sometimes lack or misstate. A row
  // serves one entry only, the nearest: the two entries of a close pair would otherwise both
  // take the pair's combined magnitude. The pairs are made on the files' own epoch, as before
  // the places were carried to J2000.0, so that no magnitude and no index changes with them.
  std::vector<int> rowOf(kstars.size(), -1);
  std::vector<double> rowSeparation(kstars.size(), 0);
  std::unordered_map<int, int> entryOfRow;
  for (std::size_t k = 0; k < kstars.size(); ++k) {
    const KStarsStar& s = kstars[k];
    double bestSep = 5.0;
    hipGrid.Near(s.fileEpochDirection, [&](int id) {
      double sep = SeparationArcsec(hipparcos[id].direction, s.fileEpochDirection);
      if (sep < bestSep && std::fabs(hipparcos[id].vmag - s.magnitude) < 1.0) {
        bestSep = sep;
        rowOf[k] = id;
      }
    });
    if (rowOf[k] < 0) continue;
    rowSeparation[k] = bestSep;
    auto [it, fresh] = entryOfRow.emplace(rowOf[k], static_cast<int>(k));
    if (!fresh) {
      int other = it->second;
      if (rowSeparation[other] <= bestSep) {
        rowOf[k] = -1;
      } else {
        rowOf[other] = -1;
        it->second = static_cast<int>(k);
      }
    }
  }
  for (std::size_t k = 0; k < kstars.size(); ++k) {
    const KStarsStar& s = kstars[k];
    bool replaced = false;
    for (std::size_t p = 0; p < publishedCount; ++p)
      if (SeparationArcsec(out[p].direction, s.direction) < PublishedStars()[p].replacesArcsec) replaced = true;
    if (replaced) continue;
    Candidate c;
    c.hd = s.hd;
    c.otherHds = s.otherHds;
    c.raHours = s.raHours;
    c.decDegrees = s.decDegrees;
    c.direction = s.direction;
    c.parallaxMas = s.parallaxMas;
    c.vmag = s.magnitude;
    c.bv = s.bv;
    c.hasBv = s.bv != 0;
    c.spectral = s.spectral;
    c.designation = s.designation;
    c.properName = s.properName;
    c.kstarsMultiple = s.multiple;
    if (rowOf[k] >= 0) {
      const HipparcosRow& h = hipparcos[rowOf[k]];
      c.vmag = h.vmag;
      if (h.parallaxMas > 0) c.parallaxMas = h.parallaxMas;
      if (h.hasBv) {
        c.bv = h.bv;
        c.hasBv = true;
      }
    }
    out.push_back(c);
  }

  // HD numbers the data omits.
  for (const HdAssignment& a : HdAssignments()) {
    Vec3 v = EquatorialUnitVector(a.raHours, a.decDegrees);
    int best = -1;
    double bestSep = 60;
    for (std::size_t i = publishedCount; i < out.size(); ++i) {
      double sep = SeparationArcsec(out[i].direction, v);
      if (sep < bestSep) {
        bestSep = sep;
        best = static_cast<int>(i);
      }
    }
    Check(best >= 0, "no entry of the data near the position of HD " + std::to_string(a.hd));
    out[best].hd = a.hd;
    if (*a.properName) out[best].properName = a.properName;
  }

  std::map<int, const DataCorrection*> corrections;
  for (const DataCorrection& d : DataCorrections()) corrections[d.hd] = &d;
  for (Candidate& c : out) {
    if (c.hd > 0) {
      auto it = corrections.find(c.hd);
      if (it != corrections.end()) {
        if (*it->second->spectral) c.spectral = it->second->spectral;
        if (it->second->oblateness > 0) c.oblateness = it->second->oblateness;
      }
      if (c.hip == 0) {
        auto h = stellarium.hipByHd.find(c.hd);
        if (h != stellarium.hipByHd.end()) c.hip = h->second;
      }
    }
    if (c.hip > 0) {
      auto g = stellarium.gcvsByHip.find(c.hip);
      if (g != stellarium.gcvsByHip.end()) c.gcvs = &g->second;
    }
  }
  return out;
}

double CandidateDistanceLy(const Candidate& c) {
  if (c.distanceLy > 0) return c.distanceLy;
  // Parallaxes below 1 mas are within their own error of zero: such stars stand at 1 kpc.
  return kLightYearsPerParsec * 1000.0 / std::max(c.parallaxMas, 1.0);
}

// ---- Multiple systems ----

struct System {
  std::vector<int> members;  // candidate ids, primary first
};

int FindRoot(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// Two entries are members of one system when they lie within 5 arc minutes and 20000 AU of
// each other across the sky and their parallaxes, both reliable (at least 5 mas), agree within
// 10 percent plus 1 mas. The published systems are given as such.
std::vector<System> FindSystems(std::vector<Candidate>& candidates) {
  int n = static_cast<int>(candidates.size());
  std::vector<int> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  DirectionGrid grid;
  for (int i = 0; i < n; ++i) grid.Add(candidates[i].direction, i);
  std::map<std::string, int> publishedRoot;
  for (int i = 0; i < n; ++i) {
    const Candidate& a = candidates[i];
    if (!a.systemKey.empty()) {
      auto [it, fresh] = publishedRoot.emplace(a.systemKey, i);
      if (!fresh) parent[FindRoot(parent, i)] = FindRoot(parent, it->second);
      continue;
    }
    if (a.parallaxMas < 5 || !a.publishedKey.empty()) continue;
    grid.Near(a.direction, [&](int j) {
      if (j <= i) return;
      const Candidate& b = candidates[j];
      if (b.parallaxMas < 5 || !b.publishedKey.empty()) return;
      double mean = (a.parallaxMas + b.parallaxMas) / 2;
      if (std::fabs(a.parallaxMas - b.parallaxMas) > 0.1 * mean + 1.0) return;
      double arcsec = SeparationArcsec(a.direction, b.direction);
      double au = arcsec / 206264.806 * kLightYearsPerParsec * 1000.0 / mean * kAuPerLy;
      if (arcsec > kSystemArcsec || au > kSystemAu) return;
      parent[FindRoot(parent, j)] = FindRoot(parent, i);
    });
  }
  std::map<int, std::vector<int>> groups;
  for (int i = 0; i < n; ++i) groups[FindRoot(parent, i)].push_back(i);
  std::vector<System> systems;
  for (auto& [root, members] : groups) {
    if (members.size() < 2) continue;
    std::stable_sort(members.begin(), members.end(),
                     [&](int a, int b) { return candidates[a].vmag < candidates[b].vmag; });
    for (int m : members) candidates[m].system = static_cast<int>(systems.size());
    systems.push_back({members});
  }
  return systems;
}

// ---- Selection ----

struct Unit {
  std::vector<int> members;  // candidate ids in catalogue order
  double vmag = 0;
  bool required = false;
};

const PlacedStar* PlacementOf(const Candidate& c) {
  for (const PlacedStar& p : PlacedStars()) {
    if (p.kind == PlacedKind::kHd && c.hd == p.hd && c.publishedKey.empty()) return &p;
    if (p.kind == PlacedKind::kPublished && c.publishedKey == p.key) return &p;
  }
  return nullptr;
}

std::vector<Unit> SelectUnits(std::vector<Candidate>& candidates, const std::vector<System>& systems,
                              const std::set<int>& figureHds) {
  std::set<int> requiredHds;
  for (const RequiredStar& r : RequiredStars()) requiredHds.insert(r.hd);
  for (Candidate& c : candidates) {
    if (PlacementOf(c)) c.required = true;
    if (c.hd > 0 && requiredHds.erase(c.hd)) c.required = true;
    if (c.hd > 0 && figureHds.count(c.hd)) c.required = true;
    for (int hd : c.otherHds)
      if (figureHds.count(hd)) c.required = true;
    if (CandidateDistanceLy(c) <= kNearStarsLy) c.required = true;
  }
  Check(requiredHds.empty(), "a star the catalogue must keep is not in the data: HD " +
                                 (requiredHds.empty() ? std::string() : std::to_string(*requiredHds.begin())));
  std::vector<Unit> units;
  std::vector<bool> inSystem(candidates.size(), false);
  for (const System& s : systems) {
    Unit u;
    u.members = s.members;
    u.vmag = candidates[s.members.front()].vmag;
    for (int m : s.members) {
      u.required = u.required || candidates[m].required;
      inSystem[m] = true;
    }
    units.push_back(u);
  }
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (!inSystem[i]) units.push_back({{static_cast<int>(i)}, candidates[i].vmag, candidates[i].required});
  // Required units first, then by magnitude; ties by position keep the order deterministic.
  std::stable_sort(units.begin(), units.end(), [&](const Unit& a, const Unit& b) {
    if (a.required != b.required) return a.required;
    if (a.vmag != b.vmag) return a.vmag < b.vmag;
    return candidates[a.members[0]].raHours < candidates[b.members[0]].raHours;
  });
  std::vector<Unit> chosen;
  int count = 0;
  for (const Unit& u : units) {
    int size = static_cast<int>(u.members.size());
    if (count + size > kCatalogueStars) {
      Check(!u.required, "the stars the simulator needs do not fit the catalogue");
      continue;
    }
    chosen.push_back(u);
    count += size;
    if (count == kCatalogueStars) break;
  }
  Check(count == kCatalogueStars, "the data holds fewer than 9131 stars");
  return chosen;
}

// ---- Placement ----

// Catalogue index of every chosen candidate: the index table first, then every other unit in
// order of magnitude at the lowest run of free indices. A system must not touch another
// system, or the loader would read the two as one.
std::map<int, int> PlaceUnits(const std::vector<Candidate>& candidates, std::vector<Unit> units) {
  std::vector<int> slot(kStarRows, -2);  // -2 free, -1 reserved (Sun, galactic centre), else id
  std::vector<bool> multiple(kStarRows, false);
  slot[0] = slot[kGalacticCentre] = -1;
  std::map<int, int> indexOf;
  std::vector<Unit> rest;
  for (const Unit& u : units) {
    int placed = 0;
    for (int m : u.members)
      if (const PlacedStar* p = PlacementOf(candidates[m])) {
        Check(slot[p->index] == -2, "index " + std::to_string(p->index) + " placed twice");
        slot[p->index] = m;
        multiple[p->index] = u.members.size() > 1;
        indexOf[m] = p->index;
        ++placed;
      }
    Check(placed == 0 || placed == static_cast<int>(u.members.size()),
          "a system is only partly in the index table");
    if (placed == 0) rest.push_back(u);
  }
  std::stable_sort(rest.begin(), rest.end(), [](const Unit& a, const Unit& b) { return a.vmag < b.vmag; });
  int firstFree = 1;
  for (const Unit& u : rest) {
    int size = static_cast<int>(u.members.size());
    while (firstFree < kStarRows && slot[firstFree] != -2) ++firstFree;
    int at = -1;
    if (size == 1) {
      at = firstFree;
    } else {
      for (int i = firstFree; i + size <= kGalacticCentre && at < 0; ++i) {
        bool ok = !multiple[i - 1] && (i + size >= kStarRows || !multiple[i + size]);
        for (int k = 0; k < size && ok; ++k) ok = slot[i + k] == -2;
        if (ok) at = i;
      }
    }
    Check(at > 0 && at < kGalacticCentre, "no free indices left for a catalogue star");
    for (int k = 0; k < size; ++k) {
      slot[at + k] = u.members[k];
      multiple[at + k] = size > 1;
      indexOf[u.members[k]] = at + k;
    }
  }
  for (int i = 1; i < kGalacticCentre; ++i) Check(slot[i] >= 0, "index " + std::to_string(i) + " left empty");
  return indexOf;
}

// ---- Columns ----

std::string ExpandDesignation(const std::string& d) {
  // KStars writes a designation as three characters of name (Greek abbreviation, Flamsteed
  // number or letter), one superscript digit or blank, and the constellation abbreviation.
  static const std::map<std::string, std::string> greek = {
      {"alp", "Alpha"}, {"bet", "Beta"},   {"gam", "Gamma"},   {"del", "Delta"}, {"eps", "Epsilon"},
      {"zet", "Zeta"},  {"eta", "Eta"},    {"the", "Theta"},   {"iot", "Iota"},  {"kap", "Kappa"},
      {"lam", "Lambda"}, {"mu", "Mu"},     {"nu", "Nu"},       {"xi", "Xi"},     {"omi", "Omicron"},
      {"pi", "Pi"},     {"rho", "Rho"},    {"sig", "Sigma"},   {"tau", "Tau"},   {"ups", "Upsilon"},
      {"phi", "Phi"},   {"chi", "Chi"},    {"psi", "Psi"},     {"ome", "Omega"}};
  if (d.size() < 7) return d;
  std::string head = d.substr(0, 3);
  while (!head.empty() && head.back() == ' ') head.pop_back();
  head.erase(std::remove(head.begin(), head.end(), '.'), head.end());
  auto it = greek.find(head);
  if (it != greek.end()) head = it->second;
  if (d[3] != ' ') head += d[3];
  return head + " " + d.substr(4);
}

// A few names come with a Greek letter itself, in UTF-8 (two bytes): the names are
// Windows-1252, which has no Greek, so the letter is spelt out as the designations are.
std::string SpellOutGreek(const std::string& name) {
  static const char* const letters[] = {"Alpha", "Beta",  "Gamma", "Delta",   "Epsilon", "Zeta", "Eta",
                                        "Theta", "Iota",  "Kappa", "Lambda",  "Mu",      "Nu",   "Xi",
                                        "Omicron", "Pi",  "Rho",   "Sigma",   "Sigma",   "Tau",  "Upsilon",
                                        "Phi",   "Chi",   "Psi",   "Omega"};
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned lead = static_cast<unsigned char>(name[i]);
    unsigned tail = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
    unsigned codePoint = (lead & 0x1F) << 6 | (tail & 0x3F);  // U+03B1 alpha ... U+03C9 omega
    if ((lead == 0xCE || lead == 0xCF) && (tail & 0xC0) == 0x80 && codePoint >= 0x3B1 && codePoint <= 0x3C9) {
      out += letters[codePoint - 0x3B1];
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

// "Proper name (HD n)"; without a proper name the Bayer or Flamsteed designation, then the GCVS
// name, with the HD number; otherwise the HD number, or a J2000 position designation.
std::string CatalogueName(const Candidate& c) {
  if (!c.publishedName.empty()) return c.publishedName;
  std::string hd = c.hd > 0 ? "HD" + std::to_string(c.hd) : "";
  std::string main = c.properName;
  if (main.empty() && !c.designation.empty()) main = ExpandDesignation(c.designation);
  if (main.empty() && c.gcvs) main = c.gcvs->designation;
  main = SpellOutGreek(main);
  if (!main.empty()) return hd.empty() ? main : main + " (" + hd + ")";
  if (c.hd > 0) return "HD " + std::to_string(c.hd);
  char buf[32];
  double ra = c.raHours * 3600, dec = std::fabs(c.decDegrees) * 3600;
  std::snprintf(buf, sizeof buf, "J%02d%02d%04.1f%c%02d%02d%02d", int(ra / 3600), int(std::fmod(ra, 3600) / 60),
                std::fmod(ra, 60), c.decDegrees < 0 ? '-' : '+', int(dec / 3600), int(std::fmod(dec, 3600) / 60),
                int(std::fmod(dec, 60)));
  return buf;
}

// Variability classes of the simulator from the GCVS type: 1 eruptive, 2 eclipsing binary,
// 3 rotating, 4 pulsating, 5 cataclysmic; 0 where the type is unknown or unclassified.
int VariableTypeOf(const std::string& gcvsType) {
  std::string code;
  for (char ch : gcvsType) {
    if (ch == '/' || ch == '+' || ch == ':' || ch == '(' || ch == ' ') break;
    code += ch;
  }
  static const std::map<std::string, int> exact = {
      {"FU", 1},    {"GCAS", 1}, {"I", 1},     {"IA", 1},    {"IB", 1},   {"IN", 1},    {"INA", 1},
      {"INB", 1},   {"INT", 1},  {"IT", 1},    {"IS", 1},    {"ISA", 1},  {"ISB", 1},   {"RCB", 1},
      {"RS", 1},    {"SDOR", 1}, {"UV", 1},    {"UVN", 1},   {"WR", 1},   {"BE", 1},    {"INS", 1},
      {"E", 2},     {"EA", 2},   {"EB", 2},    {"EW", 2},    {"EP", 2},
      {"ACV", 3},   {"ACVO", 3}, {"BY", 3},    {"ELL", 3},   {"FKCOM", 3}, {"PSR", 3},  {"SXARI", 3},
      {"ROT", 3},   {"R", 3},
      {"ACYG", 4},  {"BCEP", 4}, {"BCEPS", 4}, {"BLBOO", 4}, {"CEP", 4},  {"CW", 4},    {"CWA", 4},
      {"CWB", 4},   {"DCEP", 4}, {"DCEPS", 4}, {"DSCT", 4},  {"DSCTC", 4}, {"GDOR", 4}, {"L", 4},
      {"LB", 4},    {"LC", 4},   {"LPB", 4},   {"M", 4},     {"PVTEL", 4}, {"RPHS", 4}, {"RR", 4},
      {"RRAB", 4},  {"RRC", 4},  {"RV", 4},    {"RVA", 4},   {"RVB", 4},  {"SR", 4},    {"SRA", 4},
      {"SRB", 4},   {"SRC", 4},  {"SRD", 4},   {"SRS", 4},   {"SXPHE", 4}, {"ZZ", 4},
      {"N", 5},     {"NA", 5},   {"NB", 5},    {"NC", 5},    {"NL", 5},   {"NR", 5},    {"SN", 5},
      {"UG", 5},    {"UGSS", 5}, {"UGSU", 5},  {"UGZ", 5},   {"ZAND", 5}, {"AM", 5},    {"DQ", 5},
  };
  auto it = exact.find(code);
  return it == exact.end() ? 0 : it->second;
}

bool IrregularType(const std::string& gcvsType) {
  return gcvsType.rfind("L", 0) == 0 || gcvsType.rfind("I", 0) == 0;
}

void FillColumns(const Candidate& c, CatalogueRow& row) {
  row.hd = c.hd;
  row.otherHds = c.otherHds;
  row.direction = c.direction;
  row.distanceLy = CandidateDistanceLy(c);
  row.visualMagnitude = static_cast<float>(c.vmag);
  row.oblateness = static_cast<float>(c.oblateness);

  std::string spectralText = c.gcvs && !c.gcvs->spectral.empty() && c.spectral.size() <= 2 ? c.gcvs->spectral : c.spectral;
  SpectralClass sc = ParseSpectralClass(c.spectral);
  if (sc.letter == 'P') sc.letter = 0;  // "P": a nebula's nucleus; no class of its own
  double fromType = TemperatureFromSpectralClass(sc);
  // Hot stars are reddened and their B-V saturates: their type gives the temperature. For the
  // others the measured colour does, or the type when no colour is known.
  bool hot = sc.letter == 'O' || sc.letter == 'B' || sc.letter == 'W';
  double t = (!hot && c.hasBv) ? TemperatureFromBv(c.bv) : fromType;
  if (t <= 0) t = c.hasBv ? TemperatureFromBv(c.bv) : kSunTemperature;
  t = std::clamp(t, 2300.0, 50000.0);

  char letter = sc.letter;
  if (std::string("OBAFGKMNSCWD").find(letter ? letter : '?') == std::string::npos) letter = LetterFromTemperature(t);
  if (letter == 'N' || letter == 'R') letter = 'C';
  row.spectralType = std::string(1, letter);

  double absolute = AbsoluteMagnitude(c.vmag, row.distanceLy);
  double luminosity = LuminosityFromAbsoluteMagnitude(absolute, t);
  row.radius = static_cast<float>(RadiusFromLuminosity(luminosity, t));
  Rgb rgb = ColourFromTemperature(t);
  row.colour = {rgb.r, rgb.g, rgb.b};
  row.colourClass = ColourClass(letter, t);
  row.rotationPeriod = static_cast<float>(RotationPeriodDays(row.radius, t));

  // The descriptive class: the full MK type where a catalogue gives one, else the type letter
  // and subclass with the luminosity class the absolute magnitude implies.
  if (spectralText.size() > 2 && spectralText.size() < 20) {
    row.starClass = spectralText;
  } else {
    std::string sub = sc.subclass >= 0 ? std::to_string(static_cast<int>(sc.subclass)) : "";
    row.starClass = std::string(1, letter) + sub + LuminosityClass(absolute, t);
  }

  row.name = CatalogueName(c);
  row.brightness = 1;
  if (c.gcvs) {
    row.variableType = VariableTypeOf(c.gcvs->type);
    if (row.variableType > 0) {
      double amplitude = c.gcvs->minIsAmplitude ? c.gcvs->minMagnitude
                         : c.gcvs->hasMin      ? c.gcvs->minMagnitude - c.gcvs->maxMagnitude
                                               : 0.0;
      amplitude = std::max(amplitude, 0.0);
      row.variableMax = c.gcvs->maxMagnitude;
      row.variableAmplitude = amplitude;
      // The simulator subtracts 1 and uses the rest as the swing of size and colour: half the
      // amplitude in magnitudes, between 0.01 and 1.
      row.variableFactor = static_cast<float>(1.0 + std::clamp(amplitude / 2, 0.01, 1.0));
      row.variablePeriod = IrregularType(c.gcvs->type) ? 0.0f : static_cast<float>(c.gcvs->periodDays);
      row.variableEpoch = static_cast<float>(c.gcvs->epochJd);
      std::string type = c.gcvs->type.substr(0, 15);
      row.scientificType = type;
    }
  }
  if (row.scientificType.empty() && c.kstarsMultiple) row.scientificType = "Multiple star";
}

void FillSun(CatalogueRow& row) {
  // The Sun sits at the origin; any unit direction keeps the loader's frame maths finite.
  row.direction = {1, 0, 0};
  row.distanceLy = 0;
  row.radius = 1;
  row.colour = {255, 243, 234};
  row.colourClass = 1;
  row.name = "Sol";
  row.spectralType = "G";
  row.visualMagnitude = -26.74f;
  row.firstPlanet = 121;  // Mercury ... Pluto at rows 121 to 129; the loader adds the comet and belt
  row.planetCount = 9;
  row.rotationPeriod = 25.38f;
  row.starClass = "G2V";
}

void FillGalacticCentre(CatalogueRow& row) {
  // The record the loader writes over this row, so that the pack agrees with what is shown.
  row.direction = {-0.05495320885151, -0.4837916260555, -0.87345624240457};
  row.distanceLy = 26000;
  row.radius = 4000;
  row.colour = {65, 65, 65};
  row.colourClass = 2;
  row.name = "Saggitarius A*";
  row.constellation = "Saggitarius";
  row.spectralType = "Black hole";
  row.brightness = 0;
  row.visualMagnitude = 20;
  row.rotationPeriod = 100;
}

}  // namespace

// ---- Constellations ----

// The capitalisation the loader gives every constellation ("Ursa major"), with Serpens whole.
std::string ConstellationName(const std::string& region) {
  std::string name = region;
  if (name.rfind("Serpens", 0) == 0) name = "Serpens";
  for (std::size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<char>(i == 0 ? std::toupper(static_cast<unsigned char>(name[i]))
                                       : std::tolower(static_cast<unsigned char>(name[i])));
  return name;
}

StarCatalogue AssembleStarCatalogue(const DataFolders& folders) {
  StarCatalogue catalogue;
  StellariumTables stellarium = ReadStellariumTables(folders);
  catalogue.figureLines = ReadFigureLines(folders);
  std::set<int> figureHds;
  for (const auto& line : catalogue.figureLines) figureHds.insert(line.begin(), line.end());

  std::vector<Candidate> candidates = GatherCandidates(folders, stellarium);
  std::vector<System> systems = FindSystems(candidates);
  std::vector<Unit> units = SelectUnits(candidates, systems, figureHds);
  std::map<int, int> indexOf = PlaceUnits(candidates, units);

  catalogue.rows.assign(kStarRows, CatalogueRow{});
  FillSun(catalogue.rows[0]);
  FillGalacticCentre(catalogue.rows[kGalacticCentre]);
  std::map<std::string, int> indexOfKey;
  for (auto [id, index] : indexOf) {
    FillColumns(candidates[id], catalogue.rows[index]);
    if (!candidates[id].publishedKey.empty()) indexOfKey[candidates[id].publishedKey] = index;
  }

  // Systems: every member carries the multiple code; a member closer to its primary than
  // 1000 AU, or one the published table ties to its primary, shares the primary's place.
  for (const Unit& u : units) {
    if (u.members.size() < 2) continue;
    Check(u.members.size() <= kMaxSystemMembers, "a multiple system of more than 20 members");
    const Candidate& primary = candidates[u.members[0]];
    int primaryIndex = indexOf.at(u.members[0]);
    for (int m : u.members) {
      CatalogueRow& row = catalogue.rows[indexOf.at(m)];
      row.multipleCode = 1;
      const Candidate& c = candidates[m];
      if (!c.ownerKey.empty()) {
        row.systemOwner = indexOfKey.at(c.ownerKey);
      } else if (c.publishedKey.empty() && m != u.members[0]) {
        double au = SeparationArcsec(c.direction, primary.direction) / 206264.806 * row.distanceLy * kAuPerLy;
        if (au < kCompanionAu) row.systemOwner = primaryIndex;
      }
    }
  }

  // The index table's own values.
  for (const PlacedStar& p : PlacedStars()) {
    CatalogueRow& row = catalogue.rows[p.index];
    if (*p.name) row.name = p.name;
    if (p.distanceLy > 0) row.distanceLy = p.distanceLy;
    if (p.rotationDays > 0) row.rotationPeriod = static_cast<float>(p.rotationDays);
  }

  // Constellations: the boundary region that holds the star.
  catalogue.boundaries = ReadBoundaries(folders);
  std::vector<SkyPolygon> regions;
  for (const BoundaryTrace& t : catalogue.boundaries) {
    std::vector<Vec3> v;
    for (auto [ra, dec] : t.raDec) v.push_back(EquatorialUnitVector(ra, dec));
    regions.push_back(MakeSkyPolygon(t.name, v));
    Check(regions.back().capCos > 0, "boundary of " + t.name + " spans more than a hemisphere");
  }
  for (int i = 1; i < kGalacticCentre; ++i) {
    CatalogueRow& row = catalogue.rows[i];
    for (const SkyPolygon& region : regions)
      if (PolygonContains(region, row.direction)) {
        row.boundaryRegion = region.name;
        row.constellation = ConstellationName(region.name);
        break;
      }
    Check(!row.constellation.empty(), "no constellation holds " + row.name);
  }
  return catalogue;
}

}  // namespace media
