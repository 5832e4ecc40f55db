// Assembly of the planet and moon catalogues from the builder's tables. Table of contents:
//   Reading stellarium-data's ssystem_major.ini
//   Finding the hosts
//   Rows of real stars' planets, binaries and Proxima
//   The Sun's bodies and moons
//   Host columns and checks
//   Packs
#include "media/builder/planet_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "media/lib/columns.h"
#include "media/lib/files.h"
#include "media/lib/fixed_text.h"
#include "media/lib/media_error.h"
#include "media/lib/planet_tables.h"
#include "media/lib/star_physics.h"
#include "media/lib/x_model.h"

namespace media {

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kJupiterMassesPerSun = 1047.57;
constexpr double kEarthMassesPerJupiter = 317.83;
constexpr double kJupiterRadiusKm = 71492.0;

// ---- Reading stellarium-data's ssystem_major.ini ----

using IniSections = std::map<std::string, std::map<std::string, std::string>>;

std::string Trimmed(std::string s) {
  std::size_t hash = s.find('#');
  if (hash != std::string::npos) s.erase(hash);
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

IniSections ReadIni(const std::filesystem::path& path) {
  IniSections out;
  if (!std::filesystem::exists(path)) return out;
  std::istringstream in(ReadWholeFile(path));
  std::string section;
  for (std::string line; std::getline(in, line);) {
    std::string t = Trimmed(line);
    if (t.size() > 2 && t.front() == '[' && t.back() == ']') {
      section = t.substr(1, t.size() - 2);
    } else if (std::size_t eq = t.find('='); eq != std::string::npos && !section.empty()) {
      out[section][Trimmed(t.substr(0, eq))] = Trimmed(t.substr(eq + 1));
    }
  }
  return out;
}

double IniNumber(const IniSections& ini, const std::string& section, const char* key) {
  auto s = ini.find(section);
  if (s == ini.end()) return 0;
  auto v = s->second.find(key);
  return v == s->second.end() ? 0 : std::atof(v->second.c_str());
}

// "1., 0.9, 0.75" as 0-255 channels; grey when absent.
std::array<int, 3> IniColour(const IniSections& ini, const std::string& section) {
  std::array<int, 3> c{200, 200, 200};
  auto s = ini.find(section);
  if (s == ini.end()) return c;
  auto v = s->second.find("color");
  if (v == s->second.end()) return c;
  std::istringstream in(v->second);
  std::string part;
  for (int k = 0; k < 3 && std::getline(in, part, ','); ++k)
    c[size_t(k)] = std::clamp(int(std::lround(std::atof(part.c_str()) * 255)), 0, 255);
  return c;
}

// ---- Finding the hosts ----

// The host's index, or -1 with its name added to the missing list.
int FindHost(const StarCatalogue& stars, const HostStar& host, const char* what, std::string& missing) {
  for (int i = 1; i < kGalacticCentre; ++i) {
    const CatalogueRow& r = stars.rows[size_t(i)];
    if (host.hd > 0 ? r.hd == host.hd : r.name.rfind(host.namePrefix, 0) == 0) return i;
  }
  missing += std::string(missing.empty() ? "" : ", ") + what;
  return -1;
}

// ---- Rows of real stars' planets, binaries and Proxima ----

float DayNumberOf(double julianDate) { return julianDate == 0 ? 0.0f : float(julianDate - kJ2000); }
float DayNumberOfYear(double year) { return year == 0 ? 0.0f : float((year - 2000.0) * 365.25); }
float Angle(double degrees) { return float(std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0)); }

// A display colour by body kind (the pictures come from the class; this is the colour of the
// body's point and label).
std::array<int, 3> KindColour(int kind) {
  switch (kind) {
    case 1: return {214, 196, 160};
    case 3: return {150, 75, 45};
    case 4: return {205, 175, 135};
    case 5: return {222, 205, 165};
    case 6: case 7: return {80, 62, 55};
    case 8: return {170, 100, 70};
    case 9: return {185, 165, 145};
    case 10: return {205, 185, 95};
    case 12: return {190, 200, 222};
    case 14: return {125, 135, 175};
    default: return {150, 142, 132};
  }
}

class Assembler {
 public:
  Assembler(PlanetCatalogue& out, StarCatalogue& stars) : out_(out), stars_(stars) {}

  PlanetRow& Claim(int row, int host, const std::string& what) {
    Check(row >= 0 && row < kPlanetRows, what + ": planet row " + std::to_string(row) + " outside the table");
    PlanetRow& r = out_.rows[size_t(row)];
    Check(r.host < 0, what + ": planet row " + std::to_string(row) + " is taken");
    r.host = host;
    hostRows_[host].push_back(row);
    return r;
  }
  MoonRow& ClaimMoon(int moon, int planetRow, const std::string& what) {
    Check(moon >= 0 && moon < kMoonRows, what + ": moon row " + std::to_string(moon) + " outside the table");
    MoonRow& m = out_.moons[size_t(moon)];
    Check(m.planetRow < 0, what + ": moon row " + std::to_string(moon) + " is taken");
    m.planetRow = planetRow;
    return m;
  }

  // A planet as a planet row or as a moon row (the planets of a star that is itself a body).
  template <class Row>
  static void AddPlanet(Row& r, const PublishedPlanet& p) {
    r.name = p.name;
    r.kind = p.kind;
    r.orbitRadius = float(p.semiMajorAxisAu);
    r.radius = float(p.radiusJupiter);
    r.mass = float(p.massJupiter);
    r.period = float(p.periodDays);
    r.eccentricity = float(p.eccentricity);
    r.inclination = float(p.inclination);
    r.perihelionArg = Angle(p.periapsisArg);
    r.ascendingNode = Angle(p.node);
    r.perihelionDate = DayNumberOf(p.periapsisJd);
    r.albedo = float(p.albedo);
    r.colourClass = 1;
    r.colour = KindColour(p.kind);
  }

  void Systems() {
    for (const PlanetarySystem& s : PlanetarySystems()) {
      int host = FindHost(stars_, s.host, s.hostName, missing_);
      if (host < 0) continue;
      for (std::size_t k = 0; k < s.planets.size(); ++k)
        AddPlanet(Claim(s.firstRow + int(k), host, s.hostName), s.planets[k]);
    }
  }

  // A star of a binary or system as a moon row, on its orbit about the centre of mass. Its
  // radius is in solar radii, as the simulator sizes every star-type row.
  static void SetStar(MoonRow& m, const BinaryComponent& c, int kind) {
    m.name = c.name;
    m.kind = kind;
    m.radius = float(c.radiusSun);
    m.mass = float(c.massSun * kJupiterMassesPerSun);
    m.visualMagnitude = float(c.vmag);
    SpectralClass sc = ParseSpectralClass(c.mkType);
    char letter = sc.letter ? sc.letter : LetterFromTemperature(c.temperature);
    m.spectralLetter = std::string(1, letter);
    m.className = std::string(c.mkType).substr(0, 9);
    m.colourClass = ColourClass(letter, c.temperature);
    Rgb rgb = ColourFromTemperature(c.temperature);
    m.colour = {rgb.r, rgb.g, rgb.b};
  }

  void Binaries() {
    for (const PublishedBinary& b : PublishedBinaries()) {
      int host = FindHost(stars_, b.host, b.hostName, missing_);
      if (host < 0) continue;
      PlanetRow& centre = Claim(b.centreRow, host, b.hostName);
      const std::string a = b.primary.name, c = b.companion.name;
      std::size_t same = 0;
      while (same < a.size() && same < c.size() && a[same] == c[same]) ++same;
      centre.name = same > 0 ? a.substr(0, same) : a + c;
      centre.kind = 0;
      // No size of its own: unknown, so the loader gives it the default marker size (a radius
      // of 0 leaves the marker unseen and a travel to it without an arrival distance).
      centre.radius = -1;
      centre.mass = float((b.primary.massSun + b.companion.massSun) * kJupiterMassesPerSun);
      centre.moonCount = 2;
      centre.firstMoon = b.firstMoon;
      double total = b.primary.massSun + b.companion.massSun;
      double axis = std::cbrt(total * std::pow(b.periodDays / 365.25, 2));
      const BinaryComponent* parts[2] = {&b.primary, &b.companion};
      for (int k = 0; k < 2; ++k) {
        MoonRow& m = ClaimMoon(b.firstMoon + k, b.centreRow, b.hostName);
        SetStar(m, *parts[k], k == 0 ? 100 : 50);
        m.orbitRadius = float(axis * parts[1 - k]->massSun / total);
        m.period = float(b.periodDays);
        m.eccentricity = float(b.eccentricity);
        m.inclination = float(b.inclination);
        m.perihelionArg = Angle(b.periapsisArg + 180 * k);
        m.ascendingNode = Angle(b.node);
        m.perihelionDate = DayNumberOfYear(b.periapsisYear);
        m.detectionType = b.detectionType;
        m.closeKind = k == 1 ? b.companionCloseKind : 0;
      }
    }
  }

  void Proxima() {
    const StarBodyInSystem& p = ProximaInAlphaCentauri();
    int host = FindHost(stars_, p.host, "Proxima Centauri", missing_);
    if (host < 0) return;
    PlanetRow& r = Claim(p.row, host, "Proxima Centauri");
    MoonRow star;
    SetStar(star, p.star, 50);
    r.name = star.name;
    r.kind = 50;
    r.radius = star.radius;
    r.mass = star.mass;
    r.visualMagnitude = star.visualMagnitude;
    r.spectralLetter = star.spectralLetter;
    r.className = star.className;
    r.colourClass = star.colourClass;
    r.colour = star.colour;
    r.orbitRadius = float(p.semiMajorAxisAu);
    r.period = float(p.periodDays);
    r.eccentricity = float(p.eccentricity);
    r.inclination = float(p.inclination);
    r.perihelionArg = Angle(p.periapsisArg);
    r.ascendingNode = Angle(p.node);
    r.perihelionDate = DayNumberOfYear(p.periapsisYear);
    r.detectionType = 1;
    r.moonCount = int(p.planets.size());
    r.firstMoon = p.firstMoon;
    for (std::size_t k = 0; k < p.planets.size(); ++k)
      AddPlanet(ClaimMoon(p.firstMoon + int(k), p.row, "Proxima Centauri"), p.planets[k]);
  }

  // ---- The Sun's bodies and moons ----

  void Sun(const IniSections& ini) {
    const std::vector<SolarBody>& bodies = SolarBodies();
    for (std::size_t k = 0; k < bodies.size(); ++k) {
      const SolarBody& b = bodies[k];
      int row = 121 + int(k);
      PlanetRow& r = Claim(row, 0, "the Sun");
      r.name = b.name;
      r.kind = b.kind;
      r.orbitRadius = float(b.semiMajorAxisAu);
      r.period = float(b.periodDays);
      r.eccentricity = float(b.eccentricity);
      r.inclination = float(b.inclination);
      r.perihelionArg = Angle(b.perihelionLongitude - b.node);
      r.ascendingNode = Angle(b.node);
      // A perihelion passage before J2000.0: the mean anomaly then was L - varpi.
      double meanAnomaly = std::fmod(std::fmod(b.meanLongitude - b.perihelionLongitude, 360.0) + 360.0, 360.0);
      r.perihelionDate = float(-meanAnomaly / 360.0 * b.periodDays);
      r.ringType = b.ringType;
      r.mass = float(b.massEarth);
      r.colourClass = 1;
      if (*b.section) {
        r.radius = float(IniNumber(ini, b.section, "radius") / kJupiterRadiusKm);
        r.albedo = float(IniNumber(ini, b.section, "albedo"));
        r.visualMagnitude = float(IniNumber(ini, b.section, "absolute_magnitude"));
        r.colour = IniColour(ini, b.section);
      } else {
        r.colour = KindColour(b.kind);
      }
    }
    PlanetRow& comet = out_.rows[130];
    comet.radius = float(5.5 / kJupiterRadiusKm);  // Halley's mean radius, Giotto
    comet.albedo = 0.04f;
    comet.perihelionDate = DayNumberOf(2446470.959);  // 1986 February 9.46
    out_.rows[131].radius = 0.5f;

    // The Sun's moons, rows 0 to 12 of its planets 123 to 129.
    const int planetOf[13] = {123, 124, 124, 125, 125, 125, 125, 126, 126, 127, 127, 128, 129};
    const std::vector<SolarMoon>& moons = SolarMoons();
    for (int i = 0; i < 13; ++i) {
      const SolarMoon& s = moons[size_t(i)];
      MoonRow& m = ClaimMoon(i, planetOf[i], "the Sun's moons");
      m.name = s.name;
      m.kind = s.kind;
      m.eccentricity = float(s.eccentricity);
      m.inclination = float(s.inclination);
      m.radius = float(IniNumber(ini, s.section, "radius") / kJupiterRadiusKm);
      m.albedo = float(IniNumber(ini, s.section, "albedo"));
      m.visualMagnitude = float(IniNumber(ini, s.section, "absolute_magnitude"));
      m.colour = IniColour(ini, s.section);
      m.colourClass = 1;
    }
    for (int row = 123; row <= 129; ++row) {
      int first = -1, count = 0;
      for (int i = 0; i < 13; ++i)
        if (planetOf[i] == row) {
          if (first < 0) first = i;
          ++count;
        }
      out_.rows[size_t(row)].firstMoon = first;
      out_.rows[size_t(row)].moonCount = count;
    }
  }

  // ---- Host columns and checks ----

  void HostColumns() {
    Check(missing_.empty(), "hosts not in the star catalogue: " + missing_);
    for (auto& [host, rows] : hostRows_) {
      std::sort(rows.begin(), rows.end());
      for (std::size_t k = 1; k < rows.size(); ++k)
        Check(rows[k] == rows[k - 1] + 1, "the rows of " + stars_.rows[size_t(host)].name + " do not follow each other");
      CatalogueRow& star = stars_.rows[size_t(host)];
      if (host == 0) continue;  // the Sun lists its nine planets; the loader adds the comet and belt
      Check(star.planetCount == 0, star.name + " hosts two lists of bodies");
      star.firstPlanet = rows.front();
      star.planetCount = int(rows.size());
    }
    for (const PlanetRow& r : out_.rows)
      if (r.moonCount > 0)
        Check(r.firstMoon >= 0 && r.firstMoon + r.moonCount <= kMoonRows, r.name + ": its moons leave the table");
  }

 private:
  PlanetCatalogue& out_;
  StarCatalogue& stars_;
  std::map<int, std::vector<int>> hostRows_;
  std::string missing_;
};

}  // namespace

PlanetCatalogue AssemblePlanetCatalogue(StarCatalogue& stars, const DataFolders& folders) {
  IniSections ini = ReadIni(folders.stellariumData / "data/ssystem_major.ini");
  if (ini.empty())
    std::printf("orvex_media: %s has no ssystem_major.ini: the Sun's bodies get no radii, albedos or colours\n",
                folders.stellariumData.string().c_str());
  PlanetCatalogue out;
  Assembler a(out, stars);
  a.Sun(ini);
  a.Systems();
  a.Binaries();
  a.Proxima();
  a.HostColumns();
  CheckFixedRows(out, stars);
  return out;
}

void CheckFixedRows(const PlanetCatalogue& planets, const StarCatalogue& stars) {
  std::string wrong;
  for (const FixedRow& f : FixedRows()) {
    const std::string& name =
        f.moon ? planets.moons[size_t(f.row)].name : planets.rows[size_t(f.row)].name;
    bool empty = f.moon ? planets.moons[size_t(f.row)].planetRow < 0 : planets.rows[size_t(f.row)].host < 0;
    bool holds = *f.expect ? !empty && name.rfind(f.expect, 0) == 0 : empty;
    if (!holds) wrong += "\n  " + std::string(f.moon ? "moon " : "row ") + std::to_string(f.row) + ": " + f.reason;
  }
  auto hostOf = [&](int row) { return planets.rows[size_t(row)].host; };
  auto starNamed = [&](int star, const char* prefix) {
    return stars.rows[size_t(star)].name.rfind(prefix, 0) == 0;
  };
  if (hostOf(110) != 6450 || !starNamed(6450, "Gliese 436")) wrong += "\n  row 110 belongs to star 6450, Gliese 436";
  if (hostOf(37) != 909) wrong += "\n  row 37 belongs to tau Bootis, star 909";
  if (hostOf(48) != 4829) wrong += "\n  row 48 belongs to HD 209458, star 4829";
  if (hostOf(700) != 2568 || stars.rows[2568].planetCount != 1) wrong += "\n  star 2568 hosts only row 700";
  if (hostOf(680) != hostOf(681)) wrong += "\n  rows 680 and 681 belong to alpha Centauri";
  for (int r : {67, 115})
    if (planets.rows[size_t(r)].kind != 9) wrong += "\n  row " + std::to_string(r) + " is a disc";
  for (int r : {8, 22, 33, 88, 89, 97})
    if (planets.rows[size_t(r)].mass < 1) wrong += "\n  row " + std::to_string(r) + " is a giant";
  const PlanetRow& gj436b = planets.rows[110];
  if (!(gj436b.mass < 1) || (gj436b.kind != 6 && gj436b.kind != 7 && gj436b.kind != 14))
    wrong += "\n  row 110 is a low-mass hot planet";
  Check(wrong.empty(), "the planet row layout does not hold:" + wrong);
}

// ---- Packs ----

namespace {

template <class Row, class T, class F>
std::string RowColumn(const std::vector<Row>& rows, F&& get, const char* what) {
  std::vector<T> values;
  for (const Row& r : rows) values.push_back(static_cast<T>(get(r)));
  return ColumnBytes(values, rows.size(), what);
}

template <class Row, class F>
std::string RowTexts(const std::vector<Row>& rows, F&& get, std::size_t width) {
  std::vector<std::string> texts;
  for (const Row& r : rows) texts.push_back(get(r));
  return FixedRecords(texts, width, Padding::kZeros);
}

// The halo billboard plane: a square of side 100 facing -z, textured whole.
std::string HaloPlaneModel() {
  ModelMesh m;
  m.vertices = {{-50, 50, 0, 0, 0, -1, 0, 0}, {50, 50, 0, 0, 0, -1, 1, 0},
                {-50, -50, 0, 0, 0, -1, 0, 1}, {50, -50, 0, 0, 0, -1, 1, 1}};
  m.indices = {0, 1, 2, 1, 3, 2};
  return DirectXModelText(m, 0);
}

}  // namespace

PackWriter PlanetPack(const PlanetCatalogue& p) {
  using R = PlanetRow;
  const auto& rows = p.rows;
  PackWriter pack;
  pack.Add("");  // "object14.3ds": stepped over by the loader
  pack.Add(HaloPlaneModel());
  pack.Add(RowColumn<R, float>(rows, [](const R& r) { return r.orbitRadius; }, "planet-dist"));
  pack.Add(RowColumn<R, float>(rows, [](const R& r) { return r.radius; }, "planet-size"));
  pack.Add(RowColumn<R, float>(rows, [](const R& r) { return r.mass; }, "planet-mass"));
  pack.Add(RowTexts(rows, [](const R& r) { return r.name; }, 60));
  pack.Add(RowColumn<R, int32_t>(rows, [](const R& r) { return r.kind; }, "planet-tipo"));
  pack.Add(RowColumn<R, int32_t>(rows, [](const R& r) { return r.ringType; }, "planet-anillo"));
  pack.Add(RowColumn<R, float>(rows, [](const R& r) { return r.period; }, "planet-period"));
  pack.Add(RowColumn<R, float>(rows, [](const R& r) { return r.eccentricity; }, "planet-excen"));
  pack.Add(RowColumn<R, float>(rows, [](const R& r) { return r.inclination; }, "planet-incl"));
  pack.Add(RowColumn<R, float>(rows, [](const R& r) { return r.perihelionArg; }, "planet-omega"));
  pack.Add(RowColumn<R, float>(rows, [](const R& r) { return r.perihelionDate; }, "planet-dperih"));
  pack.Add(RowColumn<R, int32_t>(rows, [](const R& r) { return r.moonCount; }, "planet-nlunas"));
  pack.Add(RowColumn<R, int32_t>(rows, [](const R& r) { return r.firstMoon; }, "planet-kluna"));
  pack.Add(RowColumn<R, int32_t>(rows, [](const R& r) { return r.colourClass; }, "planet-color"));
  pack.Add(RowTexts(rows, [](const R& r) { return r.spectralLetter; }, 2));
  pack.Add(RowColumn<R, float>(rows, [](const R& r) { return r.visualMagnitude; }, "planet-vmag"));
  pack.Add(RowTexts(rows, [](const R& r) { return r.className; }, 10));
  pack.Add(RowColumn<R, int32_t>(rows, [](const R& r) { return r.detectionType; }, "planet-tdetbin"));
  pack.Add(RowColumn<R, float>(rows, [](const R& r) { return r.ascendingNode; }, "planet-node"));
  pack.Add(RowColumn<R, float>(rows, [](const R& r) { return r.albedo; }, "planet-albe"));
  for (int k = 0; k < 3; ++k)
    pack.Add(RowColumn<R, int32_t>(rows, [k](const R& r) { return r.colour[size_t(k)]; }, "planet-col"));
  for (int k = 0; k < 3; ++k)
    pack.Add(RowColumn<R, float>(rows, [k](const R& r) { return r.spin[size_t(k)]; }, "planet-spin"));
  pack.Add(RowColumn<R, int32_t>(rows, [](const R& r) { return r.spinFlag; }, "planet-rxyz"));
  Check(pack.MemberCount() == 29, "dat00933 must hold 29 members");
  return pack;
}

PackWriter MoonPack(const PlanetCatalogue& p) {
  using M = MoonRow;
  const auto& moons = p.moons;
  PackWriter pack;
  pack.Add("");  // "object16.3ds"
  pack.Add(RowTexts(moons, [](const M& m) { return m.name; }, 60));
  pack.Add(RowColumn<M, float>(moons, [](const M& m) { return m.radius; }, "moon-size"));
  pack.Add(RowColumn<M, float>(moons, [](const M& m) { return m.orbitRadius; }, "moon-dist"));
  pack.Add(RowColumn<M, float>(moons, [](const M& m) { return m.period; }, "moon-period"));
  pack.Add(RowColumn<M, float>(moons, [](const M& m) { return m.eccentricity; }, "moon-excen"));
  pack.Add(RowColumn<M, float>(moons, [](const M& m) { return m.perihelionDate; }, "moon-dperih"));
  pack.Add(RowColumn<M, float>(moons, [](const M& m) { return m.perihelionArg; }, "moon-omega"));
  pack.Add(RowColumn<M, float>(moons, [](const M& m) { return m.inclination; }, "moon-incl"));
  pack.Add(RowColumn<M, int32_t>(moons, [](const M& m) { return m.kind; }, "moon-tipo"));
  pack.Add(RowColumn<M, int32_t>(moons, [](const M& m) { return m.colourClass; }, "moon-color"));
  pack.Add(RowTexts(moons, [](const M& m) { return m.spectralLetter; }, 2));
  pack.Add(RowColumn<M, float>(moons, [](const M& m) { return m.mass; }, "moon-mass"));
  pack.Add(RowColumn<M, float>(moons, [](const M& m) { return m.visualMagnitude; }, "moon-vmag"));
  pack.Add(RowColumn<M, int32_t>(moons, [](const M& m) { return m.closeKind; }, "moon-tipo-CLOSE"));
  pack.Add(RowTexts(moons, [](const M& m) { return m.className; }, 10));
  pack.Add(RowColumn<M, int32_t>(moons, [](const M& m) { return m.detectionType; }, "moon-tdetbin"));
  pack.Add(RowColumn<M, float>(moons, [](const M& m) { return m.ascendingNode; }, "moon-node"));
  pack.Add(RowColumn<M, float>(moons, [](const M& m) { return m.albedo; }, "moon-albe"));
  for (int k = 0; k < 3; ++k)
    pack.Add(RowColumn<M, int32_t>(moons, [k](const M& m) { return m.colour[size_t(k)]; }, "moon-col"));
  Check(pack.MemberCount() == 22, "dat00934 must hold 22 members");
  return pack;
}

PackWriter PlanetRadiusPack(const PlanetCatalogue& p) {
  PackWriter pack;
  pack.Add("");  // "music5.wav"
  pack.Add(RowColumn<PlanetRow, float>(p.rows, [](const PlanetRow& r) { return r.orbitRadius; }, "planet-dist"));
  return pack;
}

}  // namespace media
