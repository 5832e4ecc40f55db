// The maps of the Sun's planets and moons and what the relief and night-side effects sample:
// surface maps resampled to the packs' sizes, normal maps derived from a map's brightness,
// the Earth's specular, cloud and cloud-night maps, Io's night side, the illumination ramp
// and generated rock and haze. Every map is 2:1 in longitude and latitude, west at the left.
#pragma once
#include <cstdint>
#include <string>

#include "media/lib/pictures.h"

namespace media {

// The picture resampled to the size by area: each new pixel the mean of the source pixels it
// covers (fractions at the edges weighted by their share). RGBA all four.
Picture AreaResampled(const Picture& picture, int width, int height);
// The 2:1 map at the width (512, 1024 or 2048), never larger than the source: a source
// narrower than the width is kept at its own size.
Picture MapAtWidth(const Picture& source, int width);

// Each channel times the factor (alpha kept).
Picture Scaled(const Picture& picture, double factor);
// Brightness 0 to 1 of a pixel (Rec. 601 weights).
double Luminance(const Picture& picture, int x, int y);

// A tangent-space normal map: the brightness as height, its Sobel slope times `strength`,
// wrapped across the longitude seam and held at the poles; (n + 1) / 2 in RGB with +z out of
// the surface, x east (right) and y north (up).
Picture NormalMapFromHeight(const Picture& map, double strength);
// The Sobel strength that gives the same slopes for a feature at every map width.
double NormalStrengthFor(int width);

// The Earth's water white, land black: a pixel is water when its blue exceeds its red by more
// than 30 and its green by more than 20 (the day map's oceans; ice and land fail it).
Picture SpecularFromDayMap(const Picture& day);
// Clouds from a day map with clouds and one without (the same size): where the clouded map is
// brighter than the clear one by more than `threshold` (0 to 1), the excess stretched to white,
// as grey with the same alpha.
Picture CloudLayer(const Picture& clouded, const Picture& clear, double threshold);
// A box blur of that radius (pixels), wrapped in longitude.
Picture Blurred(const Picture& picture, int radius);
// The clouds lit from below by the cities: cloud amount times the blurred night map.
Picture CloudNightMap(const Picture& clouds, const Picture& night);

// Io's night side: dark, with glowing hot spots (orange-red, a white-yellow core) at places
// fixed by the seed.
Picture HotSpotNightMap(int width, int height, uint32_t seed);
// The night-side ramp the night-lights effect reads by (N.L + 1) / 2 along its width: 1 on the
// night side (N.L at most -0.2), falling to 0 at the terminator and beyond, the same in every row.
Picture IlluminationRamp(int width, int height);
// The colour of a body's scattered light by the sun's height, read along the width at
// (cos + 1) / 2: black on the night side, reddened through the terminator, the day colour
// from a sun 20 degrees up; the same in every row.
Picture SkyRamp(int width, int height, Rgb day);
// A moon's shadow as the atmosphere effects project it: the moon's disc (a quarter of the
// picture across from the centre) white, soft at its edge, black towards the picture's edges.
Picture MoonShadowPicture(int size);
// Grey rock of value noise that wraps in longitude (the belt's body).
Picture WrappedRockMap(int width, int height, Rgb tint, uint32_t seed);

// The picture as a baseline JPEG of that quality (1 to 100), alpha dropped.
std::string JpegBytes(const Picture& picture, int quality);

}  // namespace media
