// Pictures the builder reads from stellarium-data or generates: RGBA rows top-down, written
// as PNG whatever name the pack gives them (the engine loads images by content). Generated
// pictures come from fixed seeds, so every build writes the same bytes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "media/lib/star_physics.h"
#include "media/lib/word_pictures.h"

namespace media {

using Picture = WordPicture;

// The local selector's sphere map: 256 x 128 neutral grey with a faint fixed noise.
Picture GreySpherePicture();
// A transparent black picture of that size.
Picture BlankPicture(int width, int height);
// One pixel set, each channel rounded and clamped to 0 to 255.
void PutPixel(Picture& p, int x, int y, double r, double g, double b, double a = 255);
// The file as RGBA; a picture without alpha gets its brightness as alpha when
// alphaFromBrightness is set, else 255. Throws MediaError when it cannot be read.
Picture ReadPicture(const std::filesystem::path& path, bool alphaFromBrightness = false);
// A PNG or JPEG picture from its bytes, decoded as the engine decodes it.
Picture PictureFromBytes(const std::string& bytes, const std::string& name);
// The mean colour of the opaque pixels (alpha above half).
Rgb MeanColour(const Picture& picture);
// Mirrored left to right: a radial ring profile read from the outer edge inwards.
Picture MirroredAcross(const Picture& picture);
// Resampled to the size by the nearest pixel (ring profiles keep their sharp edges).
Picture Resampled(const Picture& picture, int width, int height);

// A jagged white-blue lightning bolt from top to bottom on black, varied by the seed.
Picture LightningPicture(int size, uint32_t seed);
// A round glow of the colour: opaque at the centre, fading to nothing at the rim; `hardness`
// 1 is a smooth fall-off, larger values a tighter core.
Picture GlowPicture(int size, Rgb colour, double hardness);
// A halo: the glow of a body's atmosphere around its disc, strongest just outside a disc of
// half the picture's width.
Picture HaloPicture(int size, Rgb colour);
// A radial ring profile of faint dusty bands (u from the inner edge to the outer).
Picture DustyRingProfile(int width, uint32_t seed);
// A radial ring profile of a dozen narrow bright ringlets on clear gaps.
Picture RingletProfile(int width, uint32_t seed);
// A ring profile (its first row) at another width and that many rows: each column takes the
// densest pixel of the span it covers, so that a ringlet one pixel wide survives the narrowing.
Picture RingProfileAt(const Picture& profile, int width, int height = 2);
// The profile's alpha scaled so that its densest band is opaque: the plain ring's alpha test
// (at 60 percent alpha) then keeps its bands, however thin the ring's own picture is.
Picture DensestBandOpaque(Picture profile);
// Smooth value noise (0 to 1) over a lattice of unit cells that repeats every `period` cells
// in both directions.
double ValueNoise(double x, double y, int period, uint32_t seed);
// Grey-brown rock: value noise of four octaves, tinted.
Picture RockPicture(int size, Rgb tint, uint32_t seed);
// A haze of one colour whose alpha thins towards the picture's top and bottom (the poles).
Picture HazePicture(int width, int height, Rgb colour);

// ---- Maps of the bodies of other stars (width 2:1, u round the body, v pole to pole) ----
// Bands of a gas giant, or mottled rock for a terrestrial body, tinted.
Picture BandedSurfacePicture(int width, int height, Rgb tint, uint32_t seed);
Picture RockySurfacePicture(int width, int height, Rgb tint, uint32_t seed);
// Clouds: white, their alpha from noise (thin towards the poles for the gas giants' hazes).
Picture CloudPicture(int width, int height, Rgb tint, uint32_t seed);
// Dark crust with bright glowing cracks.
Picture LavaPicture(int width, int height, uint32_t seed);
// A radial glow from the centre out, opaque black beyond (the halo plane's picture).
Picture RadialGlowPicture(int width, int height, Rgb tint);

}  // namespace media
