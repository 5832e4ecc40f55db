// The corona fire pictures stay black beyond the middle square that the corona effect draws,
// whatever their ring and tongues, and keep their fire inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "media/lib/star_pictures.h"

namespace {

TEST(FireRingPicture, LeavesNothingBeyondTheMiddleTheCoronaEffectDraws) {
  struct Case {
    int size;
    uint32_t seed;
    int tongues;
    double ring;
  };
  // The built layers (ring 0.13), and rings wide enough for tongues to reach past the square.
  for (const Case& c : {Case{256, 901, 21, 0.13}, Case{512, 965, 33, 0.13}, Case{256, 7, 30, 0.3},
                        Case{128, 3, 40, 0.45}}) {
    const media::Picture p = media::FireRingPicture(c.size, {255, 200, 120}, c.seed, c.tongues, c.ring);
    const double half = 0.5 * (c.size - 1);
    int outside = 0, inside = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const size_t i = (size_t(y) * p.width + x) * 4;
        const bool lit = p.rgba[i] || p.rgba[i + 1] || p.rgba[i + 2];
        const double edge = std::max(std::abs(x - half), std::abs(y - half)) / half;
        if (edge > media::kFireExtent) outside += lit;
        else if (edge > 0.8 * std::min(media::kFireExtent, c.ring * 2)) inside += lit;
      }
    EXPECT_EQ(outside, 0) << c.size << " ring " << c.ring;
    EXPECT_GT(inside, 0) << c.size << " ring " << c.ring;
  }
}

}  // namespace
