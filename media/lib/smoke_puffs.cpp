#include "media/lib/smoke_puffs.h"

#include <algorithm>
#include <cmath>

#include "media/lib/random.h"

namespace media {

Picture SmokePuffPicture(int size, uint32_t seed) {
  Picture p = BlankPicture(size, size);
  Rng rng(seed);
  // Each puff a different blue: from deep to pale, so a cloud of them is not one flat colour.
  const double r = rng.Range(0.15, 0.45), g = rng.Range(0.45, 0.75), b = 1.0;
  const double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double u = (x - c) / c, v = (y - c) / c;
      double noise = 0, amplitude = 0.5;
      for (int octave = 0; octave < 4; ++octave) {
        const int cells = 4 << octave;
        noise += amplitude * ValueNoise((u + 1) * cells / 2, (v + 1) * cells / 2, cells, seed + uint32_t(octave));
        amplitude /= 2;
      }
      // A ragged edge: the noise moves the fall-off in and out; nothing reaches the rim.
      const double d = std::sqrt(u * u + v * v) / (0.62 + 0.3 * noise);
      const double fall = d >= 1 ? 0 : std::pow(1 - d * d, 2);
      const double k = std::clamp(fall * (0.55 + 0.6 * noise), 0.0, 1.0) * 255;
      PutPixel(p, x, y, r * k, g * k, b * k, 255);
    }
  }
  return p;
}

}  // namespace media
