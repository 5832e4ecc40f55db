// The small drawings beside the configuration pages' settings, one a frame, and the flags
// beside the languages: drawn with the dialogs' rasteriser, so every build gives the same bytes.
#pragma once
#include "media/lib/raster.h"

namespace media {

enum class SettingDrawing {
  ObjectQuality,    // a lit sphere's outline with its meridians
  TextureQuality,   // a chequered square
  Asteroid,         // a lumpy rock
  Nebula,           // soft overlapping clouds
  FarGalaxies,      // a scatter of small ellipses
  Galaxy,           // a two-armed spiral
  Cluster,          // a knot of stars
  Music,            // two joined notes
  LensFlare,        // a bright point and its ghosts along a line
  NightLights,      // a dark disc with city lights
  SolarParticles,   // a star throwing out specks
  Shadows,          // a body half in the shadow of another
  SolarAtmosphere,  // a disc with its corona
  SolarFilter,      // a disc behind a dark glass
  Effects,          // a four-pointed sparkle
  TvFonts,          // a screen with lines of large text
};
// The drawing in the pages' blues on black, `size` pixels square.
WordPicture SettingDrawingPicture(SettingDrawing drawing, int size);

// The flags of Spain (red, yellow twice as high, red) and of the United Kingdom, `width` x
// `height` pixels.
WordPicture SpanishFlagPicture(int width, int height);
WordPicture BritishFlagPicture(int width, int height);

}  // namespace media
