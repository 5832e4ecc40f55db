// The body-map step: the surface maps of the Sun's planets and moons at the three sizes the
// texture qualities read ("_1k", "_2k", "_512": 1024, 2048 and 512 wide, never above the
// source), their shells, the normal maps of the relief bodies, the Earth's night, specular
// and cloud maps, Io's night side, the illumination ramp and the two relief effects. Every
// map pack is an empty member the loader steps over, then the map.
//
// Contents
//   Sources
//   Packs of one map at three sizes
//   Surfaces, shells and normal maps
//   The Earth's and Io's night-side maps
//   Effects and the ramp
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "media/builder/steps.h"
#include "media/lib/body_effects.h"
#include "media/lib/body_maps.h"
#include "media/lib/pack_writer.h"
#include "media/lib/pictures.h"

namespace media {

namespace {

// ---- Sources ----

constexpr int kJpegQuality = 90;
constexpr int kNormalJpegQuality = 95;  // relief shows every block of a coarser one
// Where the clouded map is brighter than the clear one by more than this, there are clouds.
constexpr double kCloudThreshold = 0.12;

struct BodySources {
  std::filesystem::path textures, xplanet;
  bool present = false, earth = false;
};

BodySources FindBodySources(const DataFolders& data) {
  BodySources s;
  s.textures = data.stellariumData / "textures";
  s.xplanet = data.xplanet / "images";
  s.present = std::filesystem::exists(s.textures / "mercury.png") && std::filesystem::exists(s.textures / "moon_4k.jpg");
  s.earth = std::filesystem::exists(s.xplanet / "earth.jpg") && std::filesystem::exists(s.xplanet / "night.jpg") &&
            std::filesystem::exists(s.textures / "earth-clouds.png");
  return s;
}

// The stellarium-data maps of the Sun's planets (rows 121 to 129 but the Earth) and moons
// (rows 0 to 12; the Moon from the 4096-wide map).
const std::map<int, const char*> kPlanetMaps = {{121, "mercury.png"}, {122, "venus.png"},   {124, "mars.png"},
                                                {125, "jupiter.png"}, {126, "saturn.png"},  {127, "uranus.png"},
                                                {128, "neptune.png"}, {129, "pluto.png"},   {130, "comet.png"}};
const char* const kMoonMaps[13] = {"moon_4k.jpg", "phobos.png",  "deimos.png", "io.png",      "europa.png",
                                   "ganymede.png", "callisto.png", "mimas.png", "titan.png", "titania.png",
                                   "oberon.png",  "triton.png",   "charon.png"};
// The relief bodies and, for the inner planets' effects, Venus, the Earth and Mars.
const int kPlanetNormalRows[] = {121, 122, 123, 124, 129};
const int kMoonNormalRows[] = {0, 3, 4, 5, 6, 7, 9, 10, 11, 12};

// ---- Packs of one map at three sizes ----

// Pack numbers of the 1024, 2048 and 512 wide map.
struct ThreePacks {
  int size1k, size2k, size512;
};
const int kWidths[3] = {1024, 2048, 512};

// The source at each pack's width, encoded by `encode`.
void WriteThreeSizes(const BuildContext& c, const ThreePacks& packs, const Picture& source,
                     const std::function<std::string(const Picture&)>& encode) {
  const int numbers[3] = {packs.size1k, packs.size2k, packs.size512};
  for (int k = 0; k < 3; ++k) WriteNumberedPack(c, numbers[k], {"", encode(MapAtWidth(source, kWidths[k]))});
}

std::string Jpeg(const Picture& p) { return JpegBytes(p, kJpegQuality); }
std::string Png(const Picture& p) { return PngBytes(p); }
// A normal map derived from the map at that size, so its slopes match the map it lies under.
std::string NormalJpeg(const Picture& map) {
  return JpegBytes(NormalMapFromHeight(map, NormalStrengthFor(map.width)), kNormalJpegQuality);
}
// The Earth's normal map carries the sea's glint mask (its specular map) in its alpha, so that
// the ground reads both at once: its colours are the JPEG's as the engine decodes them, and a
// PNG keeps the mask exact.
std::string EarthNormalPng(const Picture& map) {
  Picture normal = PictureFromBytes(NormalJpeg(map), "the Earth's normal map");
  const Picture sea = SpecularFromDayMap(map);
  for (size_t i = 0; i < normal.rgba.size(); i += 4) normal.rgba[i + 3] = sea.rgba[i];
  return Png(normal);
}

// ---- Surfaces, shells and normal maps ----

void WriteSurfacesAndNormals(const BuildContext& c, const std::map<int, Picture>& planets,
                             const std::vector<Picture>& moons) {
  for (const auto& [row, map] : planets) WriteThreeSizes(c, {14000 + row, 17000 + row, 23000 + row}, map, Jpeg);
  for (int m = 0; m < int(moons.size()); ++m) WriteThreeSizes(c, {15000 + m, 18000 + m, 24000 + m}, moons[size_t(m)], Jpeg);
  for (int row : kPlanetNormalRows)
    if (planets.count(row))
      WriteThreeSizes(c, {26000 + row, 27000 + row, 28000 + row}, planets.at(row), row == 123 ? EarthNormalPng : NormalJpeg);
  for (int m : kMoonNormalRows) WriteThreeSizes(c, {29000 + m, 30000 + m, 31000 + m}, moons[size_t(m)], NormalJpeg);
}

// ---- The Earth's and Io's night-side maps ----

void WriteEarthMaps(const BuildContext& c, const BodySources& s, const Picture& day, const Picture& clouds) {
  Picture night = ReadPicture(s.xplanet / "night.jpg");
  WriteThreeSizes(c, {32123, 33123, 34123}, night, Jpeg);
  WriteThreeSizes(c, {35123, 36123, 37123}, day, [](const Picture& p) { return Png(SpecularFromDayMap(p)); });
  WriteThreeSizes(c, {38123, 39123, 40123}, clouds, NormalJpeg);
  WriteThreeSizes(c, {41123, 42123, 43123}, CloudNightMap(clouds, night), Jpeg);
}

// ---- Effects and the ramp ----

void WriteEffectsAndRamp(const BuildContext& c) {
  WriteNumberedPack(c, 13021, {"", ReliefEffectText()});
  WriteNumberedPack(c, 60027, {"", NightLightsReliefEffectText()});
  WriteNumberedPack(c, 13022, {Png(IlluminationRamp(256, 4))});
}

}  // namespace

void WriteBodyMapPacks(BuildContext& context) {
  WriteEffectsAndRamp(context);
  BodySources s = FindBodySources(context.data);
  if (!s.present) {
    std::printf("orvex_media: %s has no planet and moon maps: their packs are not written\n",
                (context.data.stellariumData / "textures").string().c_str());
    return;
  }
  std::map<int, Picture> planets;
  for (const auto& [row, file] : kPlanetMaps) planets[row] = ReadPicture(s.textures / file);
  planets[122] = Scaled(planets[122], 0.5);  // the clouds' colour, darker: the ground beneath them
  planets[131] = WrappedRockMap(1024, 512, {128, 124, 120}, 131);
  std::vector<Picture> moons;
  for (const char* file : kMoonMaps) moons.push_back(ReadPicture(s.textures / file));

  Picture clouds;
  if (s.earth) {
    planets[123] = ReadPicture(s.xplanet / "earth.jpg");
    Picture clouded = ReadPicture(s.textures / "earth-clouds.png");
    clouds = CloudLayer(clouded, AreaResampled(planets[123], clouded.width, clouded.height), kCloudThreshold);
  } else {
    std::printf("orvex_media: %s has no Earth maps: the Earth's packs are not written\n", s.xplanet.string().c_str());
  }
  WriteSurfacesAndNormals(context, planets, moons);

  WriteThreeSizes(context, {16122, 19122, 25122}, ReadPicture(s.textures / "venus.png"), Png);
  Picture mars = planets[124];
  WriteThreeSizes(context, {16124, 19124, 25124}, HazePicture(512, 256, MeanColour(mars)), Png);
  if (s.earth) {
    WriteThreeSizes(context, {16123, 19123, 25123}, clouds, Png);
    WriteEarthMaps(context, s, planets[123], clouds);
  }
  WriteThreeSizes(context, {52003, 53003, 54003}, HotSpotNightMap(512, 256, 3), Png);
}

}  // namespace media
