// A camera effect's last pass laid over the scene picture (over=scene): the blend colour read
// from a 1 x 1 target, and the rectangles of 8 x 8 pixel tiles a small target's lit texels
// reach, so that a pass adding nothing where that target is black is drawn only there.
#pragma once
#include <vector>

namespace plat::render {

inline constexpr int kRunTile = 8;

// 1 - (r + g / 255) of the framebuffer's first texel, both in 0 ... 1.
float ReadPassColour(unsigned framebuffer);

// Reads the w x h framebuffer and gives, for a destination of dw x dh pixels sampling it
// linearly, each row's runs of reached tiles as u0, v0, u1, v1 (texture coordinates, row 0 at
// v 0); the pixels' rectangles as x0, y0, x1, y1 rows from row 0 in `pixels` beside them.
// With `grow`, each reached tile's neighbours that many tiles round are reached too.
void LitTileRuns(unsigned framebuffer, int w, int h, int dw, int dh, std::vector<float>& runs,
                 std::vector<int>& pixels, int grow = 0);

// Binds the runs as the buffer texture of unit `unit` (made on first use).
void BindRuns(const std::vector<float>& runs, int unit);

}  // namespace plat::render
