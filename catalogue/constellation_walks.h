// The walks over the constellation tables, shared by the sky and the navigation displays: the
// figures' runs of segments between catalogue stars and the boundaries' runs of points. Only
// the first runs are walked; the tables' last entries are spares.
#pragma once
#include "catalogue/state.h"

inline constexpr int kDrawnFigureRuns = 168;
inline constexpr int kDrawnBoundaryRuns = 88;

// segment(a, b) for each figure segment, a and b star indices as the table holds them
// (unchecked). A run of n segments joins n + 1 consecutive entries; the next run starts after
// them; a run longer than the table holds stops at its end.
template <class Segment>
void ForEachFigureSegment(Segment&& segment) {
  const ConstellationFigureTable& t = ConstellationFigures;
  int p = 0;
  for (int run = 0; run < kDrawnFigureRuns; ++run) {
    const int length = t.runLength[run];
    if (length <= 0) {
      ++p;
      continue;
    }
    for (int j = 0; j < length; ++j) {
      if (p + j + 1 >= kFigureEntries) return;
      segment(t.starIndex[p + j], t.starIndex[p + j + 1]);
    }
    p += length + 1;
  }
}

// segment(a, b) for each boundary segment, a and b vertex indices: a run of n points gives
// n - 1 segments and the next run begins after its last point.
template <class Segment>
void ForEachBoundarySegment(Segment&& segment) {
  const ConstellationBoundTable& t = ConstellationBounds;
  int q = 0;
  for (int run = 0; run < kDrawnBoundaryRuns; ++run) {
    const int length = t.runLength[run];
    if (length <= 0) {
      ++q;
      continue;
    }
    for (int j = 0; j < length - 1; ++j) {
      if (q + j + 1 >= kBoundVertices) return;
      segment(q + j, q + j + 1);
    }
    q += length;
  }
}
