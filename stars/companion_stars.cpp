// The members of the multiple star being shown, nearest first.
#include <algorithm>

#include "catalogue/state.h"
#include "core/services/state.h"
#include "stars/star_projection.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// Entries 5383 to 5386 are two pairs listed alternately.
constexpr int kInterleavedFirst = 5383, kInterleavedLast = 5386;

void EndListAt(int count) {
  CompanionCount = count;
  for (int k = count; k <= kCompanionListLength; ++k) CompanionList[k] = -1;
}

}  // namespace

void SortCompanionStars() {
  const int p = ItemCursor;
  if (p < 0 || p >= kStarCount) return;
  int count = 1;
  CompanionList[0] = p;
  // A longer run than the list holds stops at its end.
  for (int j = p + 1; j < kStarCount && count < kCompanionListLength && StarCatalog.multipleCode[j] == 1; ++j) {
    CompanionList[count++] = j;
    StarDistanceSq[j] = StarPositionSq(j);
  }
  std::stable_sort(CompanionList, CompanionList + count,
                   [](int32_t a, int32_t b) { return StarDistanceSq[a] < StarDistanceSq[b]; });
  EndListAt(count);
  if (p < kInterleavedFirst || p > kInterleavedLast) return;
  int a = (p == 5383 || p == 5385) ? 5383 : 5384;
  int b = a + 2;
  // The member before p in the catalogue was not measured by the run above.
  StarDistanceSq[a] = StarPositionSq(a);
  StarDistanceSq[b] = StarPositionSq(b);
  if (StarDistanceSq[b] < StarDistanceSq[a]) std::swap(a, b);
  CompanionList[0] = a;
  CompanionList[1] = b;
  EndListAt(2);
}
