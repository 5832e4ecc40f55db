// The star-cluster step: the catalogue pack dat0073 (its name list the cluster selector
// reads), the colour speckle pictures at low and full resolution, the halo sphere's picture,
// the ten layer models, the halo effect and the own pictures of every cluster not of type "O".
//
// Contents
//   Assembling the catalogue
//   The packs
//   WriteClusterPacks
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "media/builder/cluster_catalogue.h"
#include "media/builder/nebula_catalogue.h"
#include "media/builder/star_catalogue.h"
#include "media/builder/steps.h"
#include "media/lib/cluster_media.h"
#include "media/lib/cluster_tables.h"
#include "media/lib/columns.h"
#include "media/lib/fixed_text.h"
#include "media/lib/media_error.h"
#include "media/lib/nebula_pictures.h"
#include "media/lib/openngc.h"
#include "media/lib/pack_writer.h"
#include "media/lib/stellarium_dso.h"

namespace media {

namespace {

constexpr double kRadians = std::numbers::pi / 180;

// ---- Assembling the catalogue ----

struct Candidate {
  std::string identifier, name;
  double raDegrees, decDegrees, magnitude, majorArcmin;
  bool globular;
};

std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// "h Persei Cluster (NGC869)" from OpenNGC's names; the bare name where there is no common one.
std::string DisplayName(const OpenNgcCluster& c) {
  std::string code = c.name;
  code.erase(std::remove(code.begin(), code.end(), ' '), code.end());
  std::string common = c.longName.substr(0, c.longName.find(','));
  if (common.empty() || common.rfind("NGC", 0) == 0 || common.rfind("IC", 0) == 0) return c.name;
  std::string name = common + " (" + code + ")";
  return name.size() <= 39 ? name : c.name;
}

// The names a Stellarium cluster is known by here: OpenNGC's identifiers ("NGC0869",
// "IC2602", "M 45") and the extras' ("Melotte 25", "IC 2602").
std::vector<std::string> Keys(const StellariumCluster& s) {
  std::vector<std::string> keys;
  char text[32];
  if (s.ngc > 0) {
    std::snprintf(text, sizeof text, "NGC%04d", s.ngc);
    keys.push_back(text);
  }
  if (s.ic > 0) {
    std::snprintf(text, sizeof text, "IC%04d", s.ic);
    keys.push_back(text);
    keys.push_back("IC " + std::to_string(s.ic));
  }
  if (s.messier > 0) keys.push_back("M " + std::to_string(s.messier));
  const std::pair<const char*, int> others[] = {{"Melotte ", s.melotte}, {"Collinder ", s.collinder},
                                                {"Trumpler ", s.trumpler}, {"Stock ", s.stock},
                                                {"Ruprecht ", s.ruprecht}};
  for (auto [name, number] : others)
    if (number > 0) keys.push_back(name + std::to_string(number));
  return keys;
}

// OpenNGC's clusters and the extras, with Stellarium's visual magnitude wherever it gives one
// (OpenNGC's, many photographic, run fainter than the table's visual ones), and Stellarium's
// clusters outside NGC and IC that neither holds, at Stellarium's place and size.
using VisualMagnitudes = std::map<std::string, double>;

VisualMagnitudes VisualByKey(const std::vector<StellariumCluster>& stellarium) {
  VisualMagnitudes byKey;
  for (const StellariumCluster& s : stellarium)
    for (const std::string& key : Keys(s)) byKey.emplace(key, s.visualMagnitude);
  return byKey;
}

std::vector<Candidate> Candidates(const std::vector<OpenNgcCluster>& openNgc,
                                  const std::vector<StellariumCluster>& stellarium) {
  const VisualMagnitudes byKey = VisualByKey(stellarium);
  auto visual = [&](const std::string& id, double own) {
    auto it = byKey.find(id);
    return it == byKey.end() ? own : it->second;
  };
  std::vector<Candidate> all;
  std::set<std::string> known;
  for (const OpenNgcCluster& c : openNgc) {
    all.push_back({c.identifier, DisplayName(c), c.raDegrees, c.decDegrees, visual(c.identifier, c.magnitude),
                   c.majorArcmin, c.globular});
    known.insert(c.identifier);
  }
  for (const ClusterExtra& e : ClusterExtras()) {
    all.push_back({e.identifier, e.name, e.raDegrees, e.decDegrees, visual(e.identifier, e.magnitude), e.majorArcmin, false});
    known.insert(e.identifier);
  }
  for (const StellariumCluster& s : stellarium) {
    const std::string id = OtherDesignation(s);
    if (s.ngc > 0 || s.ic > 0 || id.empty() || !(s.majorArcmin > 0)) continue;
    const std::vector<std::string> keys = Keys(s);
    if (std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return known.count(k) > 0; })) continue;
    all.push_back({id, id, s.raDegrees, s.decDegrees, s.visualMagnitude, s.majorArcmin, s.globular});
    known.insert(keys.begin(), keys.end());
  }
  return all;
}

void Distance(ClusterRow& row, const Candidate& c) {
  for (const ClusterDistance& d : ClusterDistances())
    if (c.identifier == d.identifier) {
      row.distanceLy = d.distanceLy;
      row.distanceSource = d.source;
      return;
    }
  row.distanceLy = PhotometricDistanceLy(c.magnitude, c.globular);
  row.distanceSource = kPhotometricSource;
}

ClusterRow MakeRow(const Candidate& c) {
  ClusterRow row;
  row.identifier = c.identifier;
  row.direction = EquatorialUnitVector(c.raDegrees / 15, c.decDegrees);
  Distance(row, c);
  row.sizeLy = float(std::max(0.5, 2 * row.distanceLy * std::tan(c.majorArcmin / 60 / 2 * kRadians)));
  row.name = c.name;
  row.magnitude = c.magnitude;
  row.type = c.globular ? (c.majorArcmin >= 10 ? "GA" : "GB") : "O";
  row.starCount = c.globular ? GlobularClusterClass(c.magnitude) : OpenClusterClass(c.majorArcmin);
  return row;
}

// How far from its row's magnitude a free row's cluster may lie.
constexpr double kMagnitudeReach = 0.5 + 1e-6;
// The cluster selector pages 45 constellations.
constexpr size_t kClusterConstellations = 45;

// Moves free rows to other clusters within half a magnitude of the row until the rows lie in
// 45 constellations: a constellation of one free row's cluster is given up for one already
// held, or a row sharing its constellation takes a cluster in a new one. Each move takes the
// unused cluster nearest the row's magnitude; the rows are tried in order.
template <class ConstellationOfCandidate>
void ChooseFortyFiveConstellations(std::vector<const Candidate*>& chosen, const std::vector<const Candidate*>& pool,
                                   const std::vector<float>& magnitudes, ConstellationOfCandidate constellationOf,
                                   const std::map<std::string, int>& hosted) {
  for (int move = 0; move <= kClusterRows; ++move) {
    std::map<std::string, int> count = hosted;
    std::set<const Candidate*> taken;
    for (const Candidate* c : chosen)
      if (c) {
        ++count[constellationOf(*c)];
        taken.insert(c);
      }
    if (count.size() == kClusterConstellations) return;
    const bool fewer = count.size() > kClusterConstellations;
    bool moved = false;
    for (size_t r = 0; r < chosen.size() && !moved; ++r) {
      if (!chosen[r]) continue;
      const std::string from = constellationOf(*chosen[r]);
      if (fewer ? count[from] != 1 : count[from] < 2) continue;
      const Candidate* best = nullptr;
      for (const Candidate* c : pool) {
        if (taken.count(c) || std::fabs(c->magnitude - magnitudes[r]) > kMagnitudeReach) continue;
        if (count.count(constellationOf(*c)) != (fewer ? 1u : 0u)) continue;
        if (!best || std::fabs(c->magnitude - magnitudes[r]) < std::fabs(best->magnitude - magnitudes[r])) best = c;
      }
      if (best) {
        chosen[r] = best;
        moved = true;
      }
    }
    Check(moved, "no choice of clusters lies in the selector's 45 constellations");
  }
  throw MediaError("no choice of clusters lies in the selector's 45 constellations");
}

}  // namespace

ClusterCatalogue AssembleClusterCatalogue(const DataFolders& folders, const StarCatalogue& stars,
                                          const NebulaCatalogue& nebulae) {
  const std::vector<StellariumCluster> stellarium =
      ReadStellariumClusters(folders.stellariumData / "nebulae/default/catalog.dat");
  const VisualMagnitudes visual = VisualByKey(stellarium);
  const std::vector<Candidate> candidates = Candidates(ReadOpenNgcClusters(folders.kstars / "OpenNGC.kscat"), stellarium);
  std::vector<std::string> hostIds;
  for (const HostedCluster& h : HostedClusters()) hostIds.push_back(h.identifier);
  // The hosted clusters OpenNGC lists under another type (a nebula's entry) are taken by name.
  std::map<std::string, OpenNgcObject> byId;
  std::vector<std::string> openNgcHosts;
  for (const std::string& id : hostIds) {
    bool listed = std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.identifier == id; });
    if (!listed) openNgcHosts.push_back(id);
  }
  byId = ReadOpenNgc(folders.kstars / "OpenNGC.kscat", openNgcHosts);

  const std::vector<float>& magnitudes = ClusterRowMagnitudes();
  Check(magnitudes.size() == size_t(kClusterRows), "the cluster magnitude table does not hold 201 values");
  std::vector<ClusterRow> rows(kClusterRows);
  std::set<std::string> used;
  for (const HostedCluster& h : HostedClusters()) {
    auto it = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.identifier == h.identifier; });
    Candidate c;
    if (it != candidates.end()) {
      c = *it;
    } else {
      const OpenNgcObject& o = byId.at(h.identifier);
      auto v = visual.find(o.identifier);
      Check(v != visual.end(), "Stellarium's catalogue gives no visual magnitude of " + o.identifier);
      c = {o.identifier, o.identifier, o.raDegrees, o.decDegrees, v->second, o.majorArcmin > 0 ? o.majorArcmin : 20, false};
      c.name = c.identifier.substr(0, 3) == "NGC" ? "NGC " + std::to_string(std::stoi(c.identifier.substr(3))) : c.identifier;
    }
    if (h.majorArcmin > 0) c.majorArcmin = h.majorArcmin;
    // A cluster in a nebula stands at its nebula's distance.
    ClusterRow row = MakeRow(c);
    const NebulaRow& n = nebulae.rows.at(size_t(h.nebulaRow));
    row.distanceLy = n.distanceLy;
    row.distanceSource = "its nebula's, " + n.name;
    row.sizeLy = float(std::max(0.5, 2 * row.distanceLy * std::tan(c.majorArcmin / 60 / 2 * kRadians)));
    rows[size_t(h.row)] = row;
    used.insert(c.identifier);
  }
  // The other rows take the unused clusters in the order of brightness, the brightest row the
  // brightest cluster: of all such matchings the one whose magnitudes lie nearest the rows' in
  // sum, every row within half a magnitude of its own.
  std::vector<int> open;
  for (int r = 0; r < kClusterRows; ++r)
    if (rows[size_t(r)].identifier.empty()) open.push_back(r);
  std::stable_sort(open.begin(), open.end(), [&](int a, int b) { return magnitudes[size_t(a)] < magnitudes[size_t(b)]; });
  std::vector<const Candidate*> pool;
  for (const Candidate& c : candidates)
    if (!used.count(c.identifier)) pool.push_back(&c);
  std::stable_sort(pool.begin(), pool.end(), [](const Candidate* a, const Candidate* b) {
    return a->magnitude != b->magnitude ? a->magnitude < b->magnitude : a->identifier < b->identifier;
  });
  const size_t R = open.size(), N = pool.size();
  Check(N >= R, "too few clusters for the catalogue's rows");
  // best[i][j]: the least sum for the first i rows among the first j clusters.
  const double kNone = 1e300;
  std::vector<std::vector<double>> best(R + 1, std::vector<double>(N + 1, kNone));
  for (size_t j = 0; j <= N; ++j) best[0][j] = 0;
  for (size_t i = 1; i <= R; ++i)
    for (size_t j = i; j <= N; ++j) {
      const double off = std::fabs(pool[j - 1]->magnitude - magnitudes[size_t(open[i - 1])]);
      // A cluster beyond half a magnitude is taken only where no matching avoids it.
      const double take = best[i - 1][j - 1] + (off <= kMagnitudeReach ? off : 100 + off);
      best[i][j] = std::min(best[i][j - 1], take);
    }
  std::vector<const Candidate*> chosen(size_t(kClusterRows), nullptr);
  for (size_t i = R, j = N; i > 0; --j) {
    if (best[i][j] == best[i][j - 1]) continue;  // cluster j - 1 is not taken
    chosen[size_t(open[i - 1])] = pool[j - 1];
    --i;
  }

  std::vector<SkyPolygon> regions;
  for (const BoundaryTrace& t : stars.boundaries) {
    std::vector<Vec3> v;
    for (auto [ra, dec] : t.raDec) v.push_back(EquatorialUnitVector(ra, dec));
    regions.push_back(MakeSkyPolygon(t.name, v));
  }
  std::map<std::string, std::string> constellationOf;  // by cluster identifier
  auto constellation = [&](const std::string& id, const Vec3& direction, const std::string& what) {
    auto it = constellationOf.find(id);
    if (it != constellationOf.end()) return it->second;
    for (const SkyPolygon& region : regions)
      if (PolygonContains(region, direction)) return constellationOf[id] = ConstellationName(region.name);
    throw MediaError("no constellation holds " + what);
  };
  auto candidateConstellation = [&](const Candidate& c) {
    return constellation(c.identifier, EquatorialUnitVector(c.raDegrees / 15, c.decDegrees), c.name);
  };
  ChooseFortyFiveConstellations(chosen, pool, magnitudes, candidateConstellation, [&] {
    std::map<std::string, int> hosts;
    for (const HostedCluster& h : HostedClusters()) {
      const ClusterRow& row = rows[size_t(h.row)];
      ++hosts[constellation(row.identifier, row.direction, row.name)];
    }
    return hosts;
  }());

  std::vector<int> far;
  double worst = 0;
  for (int r : open) {
    const Candidate& c = *chosen[size_t(r)];
    rows[size_t(r)] = MakeRow(c);
    const double off = std::fabs(c.magnitude - magnitudes[size_t(r)]);
    worst = std::max(worst, off);
    if (off > kMagnitudeReach) far.push_back(r);
  }
  ClusterCatalogue catalogue;
  std::set<std::string> constellations;
  for (ClusterRow& row : rows) {
    row.constellation = Upper(constellation(row.identifier, row.direction, row.name));
    constellations.insert(ConstellationName(row.constellation));
  }
  catalogue.rows = rows;
  catalogue.constellations.assign(constellations.begin(), constellations.end());

  // What the simulator relies on.
  for (const HostedCluster& h : HostedClusters()) {
    const ClusterRow& c = rows[size_t(h.row)];
    const NebulaRow& n = nebulae.rows.at(size_t(h.nebulaRow));
    const double dx = c.direction.x * c.distanceLy - n.direction.x * n.distanceLy;
    const double dy = c.direction.y * c.distanceLy - n.direction.y * n.distanceLy;
    const double dz = c.direction.z * c.distanceLy - n.direction.z * n.distanceLy;
    // One lies within the other: the cluster in its nebula, or a small nebula in its cluster.
    const double reach = std::max(double(n.sizeLy), double(c.sizeLy)) / 2;
    Check(std::sqrt(dx * dx + dy * dy + dz * dz) < reach,
          c.name + " (row " + std::to_string(h.row) + ") does not lie in " + n.name);
  }
  std::printf("orvex_media: %zu of the %zu free cluster rows lie within half a magnitude of their rows, the farthest %.2f\n",
              R - far.size(), R, worst);
  Check(far.empty(), "cluster row " + (far.empty() ? std::string() : std::to_string(far[0])) +
                         " lies more than half a magnitude from its row");
  for (const HostedCluster& h : HostedClusters())
    std::printf("orvex_media: cluster row %d (%.1f) holds %s of magnitude %.1f, the cluster of its nebula\n", h.row,
                magnitudes[size_t(h.row)], rows[size_t(h.row)].name.c_str(), rows[size_t(h.row)].magnitude);
  int n = 0;
  for (int r = 0; r < kClusterRows; ++r) {
    for (int k = 0; k < ClusterExtraLayers(rows[size_t(r)].starCount); ++k) {
      ++n;
      Check(r + n >= 1 && r + n <= 1200, "the extra layers of cluster row " + std::to_string(r) + " run past 401401");
    }
  }
  for (const ClusterRow& r : rows) {
    Check(r.distanceLy > 0 && r.sizeLy > 0, r.name + ": distance and size must be above 0");
    Check(IsWindows1252Text(r.name) && r.name.size() <= 39, r.name + ": not a name of at most 39 characters");
    Check(r.constellation.size() <= 19, r.name + ": constellation too long");
  }
  return catalogue;
}

namespace {

// ---- The packs ----

template <class F>
std::string TextMember(const ClusterCatalogue& c, F field, std::size_t width, Padding padding) {
  std::vector<std::string> texts;
  for (const ClusterRow& r : c.rows) texts.push_back(field(r));
  return FixedRecords(texts, width, padding);
}

template <class T, class F>
std::string NumberMember(const ClusterCatalogue& c, F field, const char* what) {
  std::vector<T> values;
  for (const ClusterRow& r : c.rows) values.push_back(T(field(r)));
  return ColumnBytes(values, size_t(kClusterRows), what);
}

PackWriter CataloguePack(const ClusterCatalogue& c) {
  PackWriter p;
  p.Add("");  // image1.jpg
  p.Add(NumberMember<double>(c, [](const ClusterRow& r) { return r.direction.x; }, "cluster-x"));
  p.Add(NumberMember<double>(c, [](const ClusterRow& r) { return r.direction.y; }, "cluster-y"));
  p.Add(NumberMember<double>(c, [](const ClusterRow& r) { return r.direction.z; }, "cluster-z"));
  p.Add(NumberMember<int32_t>(c, [](const ClusterRow& r) { return r.distanceLy; }, "cluster-dist"));
  p.Add(NumberMember<float>(c, [](const ClusterRow& r) { return r.sizeLy; }, "cluster-size"));
  p.Add(TextMember(c, [](const ClusterRow& r) { return r.name; }, 40, Padding::kZeroThenBlanks));
  p.Add(TextMember(c, [](const ClusterRow& r) { return r.constellation; }, 20, Padding::kZeros));
  p.Add(TextMember(c, [](const ClusterRow& r) { return r.type; }, 3, Padding::kZeros));
  p.Add(NumberMember<int32_t>(c, [](const ClusterRow& r) { return r.starCount; }, "cluster-numstre"));
  return p;
}

// Yellow, blue, white-yellow, orange, red, then the two the loader reads and drops.
const Rgb kColours[7] = {{255, 230, 140}, {150, 190, 255}, {255, 250, 215}, {255, 180, 100},
                         {255, 120, 90},  {255, 220, 120}, {255, 245, 200}};

void WritePicturePack(const std::filesystem::path& path, const std::vector<Picture>& pictures) {
  PackWriter p;
  p.Add("");  // the member the loader steps over
  for (const Picture& picture : pictures) p.Add(StoredPngBytes(picture));
  WritePack(path, p);
}

// The ten masters in the pack's order: CLUSTER10, 10b, 10c, 20, 20b, 50, 50b, 50c, 50d, GCLUSTER.
PackWriter ModelPack() {
  const int stars[10] = {10, 10, 10, 20, 20, 50, 50, 50, 50, 150};
  PackWriter p;
  p.Add("");  // image9.jpg
  for (int k = 0; k < 10; ++k) p.Add(DirectXModelText(ClusterCloudMesh(stars[k], uint32_t(7301 + k), k == 9), 0));
  return p;
}

// The cluster's own picture cut from stellarium-data's picture about it, over the cluster's
// own square of sky; none where no picture shows it.
std::optional<Picture> SkyPictureOf(const ClusterRow& row, const std::map<std::string, SkyTile>& tiles,
                                    const std::filesystem::path& folder) {
  const RaDec at = RaDecOf(row.direction);
  const double degrees = 2 * std::atan(row.sizeLy / (2.0 * row.distanceLy)) / kRadians;
  // At most four times as wide as the cluster: a picture of the cluster, not of a field it lies in.
  // A picture a little smaller than the cluster shows its core.
  for (double part : {1.0, 0.75, 0.5}) {
    const SkyTile* tile = TileAbout(tiles, at.raHours * 15, at.decDegrees, part * degrees, 4);
    if (!tile || !std::filesystem::exists(folder / tile->image)) continue;
    return ClusterSkyPicture(CutSkyPicture({{*tile, ReadPicture(folder / tile->image)}}, at.raHours * 15,
                                           at.decDegrees, part * degrees, 1, 1024));
  }
  return std::nullopt;
}

// The colour of a cluster's own picture by its type: globulars old and yellow.
Rgb OwnColour(const ClusterRow& r) { return r.type == "O" ? kColours[1] : r.type == "GA" ? kColours[0] : kColours[5]; }

}  // namespace

// ---- WriteClusterPacks ----

void WriteClusterPacks(BuildContext& context) {
  if (!context.stars || !context.nebulae) return;  // the stars or nebula step found no data
  auto catalogue = std::make_shared<ClusterCatalogue>(AssembleClusterCatalogue(context.data, *context.stars, *context.nebulae));
  const ClusterCatalogue& c = *catalogue;
  context.clusters = catalogue;
  const std::filesystem::path packs = context.runFolder / "dat0001";
  WritePack(packs / "dat0073.orv", CataloguePack(c));

  std::vector<Picture> low;
  for (int k = 0; k < 7; ++k) low.push_back(ClusterSpecklePicture(256, kColours[k], uint32_t(7401 + k)));
  WritePicturePack(packs / "dat0074.orv", low);
  WritePicturePack(packs / "dat0076.orv", {ClusterOwnPicture(256, {255, 240, 210}, 7408)});
  for (int k = 0; k < 5; ++k) {
    char name[24];
    std::snprintf(name, sizeof name, "dat00%d.orv", 79 + k);
    WritePicturePack(packs / name, {ClusterSpecklePicture(1024, kColours[k], uint32_t(7401 + k))});
  }
  WritePack(packs / "dat0077.orv", ModelPack());
  PackWriter halo;
  halo.Add("");  // image11.jpg
  halo.Add(ClusterHaloEffectText());
  WritePack(packs / "dat0078.orv", halo);

  const std::filesystem::path folder = context.data.stellariumData / "nebulae/default";
  std::map<std::string, SkyTile> tiles;
  if (std::filesystem::exists(folder / "textures.json")) tiles = ReadSkyTiles(folder / "textures.json");
  int pictured = 0, own = 0;
  for (int r = 0; r < kClusterRows; ++r) {
    const ClusterRow& row = c.rows[size_t(r)];
    if (row.type == "O") continue;
    ++own;
    const std::optional<Picture> sky = SkyPictureOf(row, tiles, folder);
    pictured += sky.has_value();
    const int sizes[3] = {256, 512, 1024};
    for (int k = 0; k < 3; ++k) {
      char name[24];
      std::snprintf(name, sizeof name, "dat%d.orv", 61000 + 1000 * k + r);
      WritePicturePack(packs / name, {sky ? NebulaPictureAtSize(*sky, sizes[k])
                                          : ClusterOwnPicture(sizes[k], OwnColour(row), uint32_t(7500 + r))});
    }
  }
  std::printf("orvex_media: %d of the %d clusters with their own pictures have one from the sky\n", pictured, own);
  std::printf("orvex_media: clusters %zu rows in %zu constellations\n", c.rows.size(), c.constellations.size());
}

}  // namespace media
