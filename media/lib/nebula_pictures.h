// The nebulae's pictures: cut from stellarium-data's nebula pictures (placed on the sky by
// their textures.json) over the nebula's own square of sky, north up and east left as the
// sky shows it from the Sun, at the pictures' own resolution; faded out towards the rim of the
// slice they are drawn on, with the alpha from the brightness. A generated glow stands in
// where no picture covers the nebula.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "media/lib/pictures.h"

namespace media {

// A stellarium picture's place: its corners' right ascension and declination in degrees, for
// texture corners (0, 0), (1, 0), (1, 1), (0, 1); t = 0 is the picture's bottom row.
struct SkyTile {
  std::string image;
  double corners[4][2] = {};
};

// The tiles of textures.json by picture file name. Tiles whose texture corners are not the
// picture's own are left out. Throws MediaError when the file cannot be read.
std::map<std::string, SkyTile> ReadSkyTiles(const std::filesystem::path& texturesJson);

struct PlacedPicture {
  SkyTile tile;
  Picture picture;
};

// The tile that pictures the square of sky `boxDegrees` wide centred on (ra, dec): it covers
// what a cut of the square shows unfaded (the circle of 0.72 of its half width) and is at most `widest` times as wide (so the square is its subject, not a
// corner of a wide field); of several, the one whose centre lies nearest. Null where none does.
const SkyTile* TileAbout(const std::map<std::string, SkyTile>& tiles, double raDegrees, double decDegrees,
                         double boxDegrees, double widest);

// The square of sky `boxDegrees` wide centred on (ra, dec), at the finest of the tiles' own
// resolutions (at most maxSize pixels a side): every pixel the brightest of the tiles that
// cover it, black where none does. It fades out within the slice of the shape: the inscribed
// circle (1), an ellipse 0.6 (2, flat) or a third (3, elongated) as tall as wide.
Picture CutSkyPicture(const std::vector<PlacedPicture>& tiles, double raDegrees, double decDegrees,
                      double boxDegrees, int shape, int maxSize = 2048);

// A glow of the colour fading to nothing at the slice's rim, for a nebula without a picture.
Picture NebulaGlowPicture(int size, Rgb colour, int shape);

// The picture at a texture size (256, 512 or 1024), area-resampled and never larger than
// the picture itself.
Picture NebulaPictureAtSize(const Picture& picture, int size);

// The fog of a nebula: wisps in the colour's hue on black, repeating across both edges (the
// fog layers wrap it round and along their tubes), varied by the seed.
Picture NebulaFogPicture(int size, Rgb colour, uint32_t seed);

// A PNG of the picture whose rows are stored unfiltered and uncompressed: the simulator
// decodes all 31 small pictures at start-up, and stored rows decode as fast as they copy.
std::string StoredPngBytes(const Picture& picture);

}  // namespace media
