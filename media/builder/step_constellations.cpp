// The constellations step: dat0001\dat00702.orv (figure polylines, label stars, boundaries)
// and dat0001\dat00704.orv (the constellation name lists of the four selectors).
#include <algorithm>
#include <cstdio>
#include <map>
#include <numbers>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "media/builder/cluster_catalogue.h"
#include "media/builder/nebula_catalogue.h"
#include "media/builder/star_catalogue.h"
#include "media/builder/steps.h"
#include "media/lib/columns.h"
#include "media/lib/fixed_text.h"
#include "media/lib/galaxy_media.h"
#include "media/lib/media_error.h"
#include "media/lib/pack_writer.h"

namespace media {

namespace {

constexpr int kFigureEntries = 881;
constexpr int kFigureRuns = 169;   // the last is a spare the drawing never reaches
constexpr int kDrawnFigureRuns = 168;
constexpr int kLabelStars = 89;    // 87 constellations and the two parts of Serpens
constexpr int kBoundaryVertices = 1566;
constexpr int kBoundaryRuns = 89;
constexpr int kForcedRun = 13;     // the loader sets this run's length to 6 whatever it holds
constexpr int kForcedRunLength = 6;

// ---- Figures ----

std::vector<std::vector<int>> FigureRuns(const StarCatalogue& c) {
  std::map<int, int> indexOfHd;
  for (int i = 1; i < kGalacticCentre; ++i) {
    if (c.rows[i].hd > 0) indexOfHd.emplace(c.rows[i].hd, i);
    for (int hd : c.rows[i].otherHds) indexOfHd.emplace(hd, i);
  }
  std::vector<std::vector<int>> runs;
  for (const std::vector<int>& line : c.figureLines) {
    std::vector<int> run;
    for (int hd : line) {
      auto it = indexOfHd.find(hd);
      Check(it != indexOfHd.end(), "figure star HD " + std::to_string(hd) + " is not in the catalogue");
      run.push_back(it->second);
    }
    if (run.size() >= 2) runs.push_back(run);
  }
  // Run 14 must have 6 segments (7 stars): move such a run there, or cut one from a longer run.
  auto segments = [](const std::vector<int>& r) { return static_cast<int>(r.size()) - 1; };
  Check(runs.size() > kForcedRun, "too few figure polylines");
  if (segments(runs[kForcedRun]) != kForcedRunLength) {
    auto exact = std::find_if(runs.begin(), runs.end(), [&](const auto& r) { return segments(r) == kForcedRunLength; });
    if (exact != runs.end()) {
      std::vector<int> r = *exact;
      runs.erase(exact);
      runs.insert(runs.begin() + kForcedRun, r);
    } else {
      auto longer = std::find_if(runs.begin(), runs.end(), [&](const auto& r) { return segments(r) > kForcedRunLength; });
      Check(longer != runs.end(), "no figure polyline can give run 14 its 6 segments");
      std::vector<int> head(longer->begin(), longer->begin() + kForcedRunLength + 1);
      std::vector<int> tail(longer->begin() + kForcedRunLength, longer->end());
      *longer = tail;
      runs.insert(runs.begin() + kForcedRun, head);
    }
  }
  return runs;
}

// ---- Boundaries ----

struct Region {
  std::string name;
  std::vector<Vec3> trace;
  std::vector<int> kept;  // indices into trace, in trace order
};

// Keeps the corners of every region, then, while the vertex budget allows, the trace point
// that lies farthest from the chord drawn in its place (the long arcs of constant declination,
// which straight chords would cut short near the poles).
std::vector<Region> SimplifiedBoundaries(const StarCatalogue& c) {
  std::vector<Region> regions;
  for (const BoundaryTrace& t : c.boundaries) {
    Region r;
    r.name = t.name;
    for (auto [ra, dec] : t.raDec) r.trace.push_back(EquatorialUnitVector(ra, dec));
    r.kept = BoundaryCorners(t.raDec);
    regions.push_back(r);
  }
  std::sort(regions.begin(), regions.end(), [](const Region& a, const Region& b) { return a.name < b.name; });
  int used = 0;
  for (const Region& r : regions) used += static_cast<int>(r.kept.size()) + 1;  // closed: first again
  Check(used <= kBoundaryVertices, "the boundary corners alone exceed 1566 vertices");
  using Item = std::pair<double, int>;
  std::priority_queue<Item> worst;
  std::vector<ChordError> error(regions.size());
  for (std::size_t i = 0; i < regions.size(); ++i) {
    error[i] = LargestChordError(regions[i].trace, regions[i].kept);
    worst.push({error[i].angle, static_cast<int>(i)});
  }
  constexpr double kGoodEnough = 0.05 * std::numbers::pi / 180;  // radians
  while (used < kBoundaryVertices && !worst.empty()) {
    auto [angle, i] = worst.top();
    worst.pop();
    if (angle != error[i].angle) continue;  // stale entry
    if (angle < kGoodEnough || error[i].insertAt < 0) break;
    std::vector<int>& kept = regions[i].kept;
    kept.insert(std::upper_bound(kept.begin(), kept.end(), error[i].insertAt), error[i].insertAt);
    ++used;
    error[i] = LargestChordError(regions[i].trace, kept);
    worst.push({error[i].angle, i});
  }
  return regions;
}

// ---- Name lists ----

// Constellations of the galaxy catalogue, as its selector lists them.
const std::vector<std::string>& GalaxyConstellations() {
  static const std::vector<std::string> list = GalaxyTableConstellations();
  return list;
}

// A list record: the name padded with blanks to 20 characters, at least one blank after the
// name so that the selectors' cut of the trailing blanks gives the name and its terminator.
std::string NameList(const std::vector<std::string>& names, std::size_t count, const char* what) {
  Check(names.size() == count, std::string(what) + ": " + std::to_string(names.size()) + " names where " +
                                   std::to_string(count) + " are read");
  for (const std::string& n : names) Check(n.size() <= 19, std::string(what) + ": \"" + n + "\" is too long");
  return FixedRecords(names, 20, Padding::kBlanks);
}

}  // namespace

void WriteConstellationPacks(BuildContext& context) {
  if (!context.stars) return;  // the stars step found no data
  const StarCatalogue& c = *context.stars;

  // Figures: run lengths are segment counts; a run of L segments uses L + 1 entries.
  std::vector<std::vector<int>> runs = FigureRuns(c);
  Check(static_cast<int>(runs.size()) <= kDrawnFigureRuns, "more than 168 figure polylines");
  std::vector<int32_t> starIndex, runLength;
  for (const auto& r : runs) {
    runLength.push_back(static_cast<int32_t>(r.size()) - 1);
    starIndex.insert(starIndex.end(), r.begin(), r.end());
  }
  while (static_cast<int>(runLength.size()) < kFigureRuns) {
    runLength.push_back(0);  // an empty run still steps over one entry
    starIndex.push_back(0);
  }
  int entries = 0;
  for (int32_t l : runLength) entries += std::max(l, 0) + 1;
  Check(entries <= kFigureEntries, "the figure runs use " + std::to_string(entries) + " of 881 entries");
  Check(runLength[kForcedRun] == kForcedRunLength, "run 14 does not have 6 segments");
  starIndex.resize(kFigureEntries, 0);

  // Label stars: the brightest catalogue star of each region, in the order of the boundaries.
  std::vector<Region> regions = SimplifiedBoundaries(c);
  Check(regions.size() == kBoundaryRuns, "the boundaries do not hold 89 regions");
  std::vector<int32_t> labels;
  for (const Region& r : regions) {
    int best = -1;
    for (int i = 1; i < kGalacticCentre; ++i)
      if (c.rows[i].boundaryRegion == r.name && (best < 0 || c.rows[i].visualMagnitude < c.rows[best].visualMagnitude))
        best = i;
    Check(best > 0, "no catalogue star lies in " + r.name);
    labels.push_back(best);
  }
  Check(labels.size() == kLabelStars, "not 89 label stars");

  // Boundaries: each region a closed polyline (its first vertex repeated at the end). The
  // drawing stops before the last run; every edge of that region is an edge of a neighbour too.
  std::vector<double> bx, by, bz;
  std::vector<int32_t> boundaryRuns;
  for (const Region& r : regions) {
    for (int k : r.kept) {
      bx.push_back(r.trace[k].x);
      by.push_back(r.trace[k].y);
      bz.push_back(r.trace[k].z);
    }
    bx.push_back(r.trace[r.kept[0]].x);
    by.push_back(r.trace[r.kept[0]].y);
    bz.push_back(r.trace[r.kept[0]].z);
    boundaryRuns.push_back(static_cast<int32_t>(r.kept.size()) + 1);
  }
  int vertices = static_cast<int>(bx.size());
  Check(vertices <= kBoundaryVertices, "the boundaries use " + std::to_string(vertices) + " of 1566 vertices");
  bx.resize(kBoundaryVertices, 0);
  by.resize(kBoundaryVertices, 0);
  bz.resize(kBoundaryVertices, 0);

  PackWriter figures;
  figures.Add("");  // "music3.wav"
  figures.Add(ColumnBytes(starIndex, kFigureEntries, "constel-data-segindice"));
  figures.Add(ColumnBytes(runLength, kFigureRuns, "constel-data-segmen"));
  figures.Add(ColumnBytes(labels, kLabelStars, "constel-data-alfas"));
  figures.Add(ColumnBytes(bx, kBoundaryVertices, "constelbound-x"));
  figures.Add(ColumnBytes(by, kBoundaryVertices, "constelbound-y"));
  figures.Add(ColumnBytes(bz, kBoundaryVertices, "constelbound-z"));
  figures.Add(ColumnBytes(boundaryRuns, kBoundaryRuns, "constelbound-segmen"));
  WritePack(context.runFolder / "dat0001/dat00702.orv", figures);

  // Name lists: the constellations the star catalogue holds, alphabetically.
  std::set<std::string> starConstellations;
  for (int i = 1; i < kGalacticCentre; ++i) starConstellations.insert(c.rows[i].constellation);
  PackWriter lists;
  lists.Add("");  // "music7.wav"
  lists.Add(NameList({starConstellations.begin(), starConstellations.end()}, 88, "star constellations"));
  Check(context.nebulae != nullptr, "the nebula catalogue was not assembled");
  lists.Add(NameList(context.nebulae->constellations, kNebulaConstellationCount, "nebula constellations"));
  Check(context.clusters != nullptr, "the star-cluster catalogue was not assembled");
  lists.Add(NameList(context.clusters->constellations, 45, "cluster constellations"));
  lists.Add(NameList(GalaxyConstellations(), 6, "galaxy constellations"));
  // The selectors page these lists by record: 88, 16, 45 and 6 records of 20 characters.
  const size_t records[] = {88, 16, 45, 6};
  for (size_t i = 0; i < 4; ++i)
    Check(lists.MemberSizes()[i + 1] == records[i] * 20, "constellation list " + std::to_string(i + 2) + " of dat00704 is not " +
                                                           std::to_string(records[i]) + " x 20 bytes");
  WritePack(context.runFolder / "dat0001/dat00704.orv", lists);

  std::printf("orvex_media: figures %zu runs, %d entries; boundaries %d vertices\n", runs.size(), entries, vertices);
}

}  // namespace media
