// The galaxy step: the catalogue pack dat00688 with its English name list and the Spanish
// list's pack dat12941, the galaxies' pictures (stellarium-data's where it has them, area-
// resampled), the Milky Way face-on and annotated, the outline halos, the disc and lens
// models, the halo effect and the side view's picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "media/builder/star_catalogue.h"
#include "media/builder/steps.h"
#include "media/lib/body_maps.h"
#include "media/lib/columns.h"
#include "media/lib/files.h"
#include "media/lib/fixed_text.h"
#include "media/lib/galaxy_media.h"
#include "media/lib/media_error.h"
#include "media/lib/nebula_pictures.h"
#include "media/lib/openngc.h"
#include "media/lib/pack_writer.h"

namespace media {

namespace {

constexpr double kRadians = std::numbers::pi / 180;

struct GalaxyRowBuilt {
  Vec3 direction;
  int distanceLy = 0, sizeLy = 0;
};

std::vector<GalaxyRowBuilt> AssembleRows(const BuildContext& context) {
  std::vector<std::string> ids;
  for (const GalaxyTableRow& t : GalaxyTable())
    if (*t.openNgc) ids.push_back(t.openNgc);
  const auto openNgc = ReadOpenNgc(context.data.kstars / "OpenNGC.kscat", ids);
  std::vector<GalaxyRowBuilt> rows;
  for (int g = 0; g < kGalaxyRows; ++g) {
    const GalaxyTableRow& t = GalaxyTable()[size_t(g)];
    GalaxyRowBuilt r;
    r.distanceLy = t.distanceLy;
    if (g == kGalaxyRows - 1) {
      r.direction = context.stars->rows[size_t(kGalacticCentre)].direction;
    } else if (*t.openNgc) {
      const OpenNgcObject& o = openNgc.at(t.openNgc);
      r.direction = EquatorialUnitVector(o.raDegrees / 15, o.decDegrees);
      r.sizeLy = int(std::lround(2 * t.distanceLy * std::tan(o.majorArcmin / 60 / 2 * kRadians)));
    } else {
      r.direction = EquatorialUnitVector(t.raDegrees / 15, t.decDegrees);
    }
    if (t.sizeLy > 0) r.sizeLy = t.sizeLy;
    Check(r.distanceLy > 0 && r.sizeLy > 0, std::string(t.english) + ": distance and size must be above 0");
    Check(std::fabs(std::sqrt(Dot(r.direction, r.direction)) - 1) < 1e-9, std::string(t.english) + ": not a unit direction");
    rows.push_back(r);
  }
  return rows;
}

std::string NameList(bool spanish) {
  std::vector<std::string> names;
  for (const GalaxyTableRow& t : GalaxyTable()) names.push_back(spanish ? t.spanish : t.english);
  return FixedRecords(names, 50, Padding::kZeroThenBlanks);
}

PackWriter CataloguePack(const std::vector<GalaxyRowBuilt>& rows) {
  std::vector<double> x, y, z;
  std::vector<int32_t> distance, size;
  std::vector<std::string> constellations, types;
  for (size_t g = 0; g < rows.size(); ++g) {
    x.push_back(rows[g].direction.x);
    y.push_back(rows[g].direction.y);
    z.push_back(rows[g].direction.z);
    distance.push_back(rows[g].distanceLy);
    size.push_back(rows[g].sizeLy);
    constellations.push_back(GalaxyTable()[g].constellation);
    types.push_back(GalaxyTable()[g].type);
  }
  PackWriter p;
  p.Add("");  // media3.png
  p.Add(ColumnBytes(x, kGalaxyRows, "galaxy-x"));
  p.Add(ColumnBytes(y, kGalaxyRows, "galaxy-y"));
  p.Add(ColumnBytes(z, kGalaxyRows, "galaxy-z"));
  p.Add(ColumnBytes(distance, kGalaxyRows, "galaxy-dist"));
  p.Add(ColumnBytes(size, kGalaxyRows, "galaxy-size"));
  p.Add(NameList(false));
  p.Add(FixedRecords(constellations, 12, Padding::kZeros));
  p.Add(FixedRecords(types, 10, Padding::kZeros));
  return p;
}

// What the start-up decodes is stored unfiltered (it decodes as fast as it copies); the sharp
// pictures are compressed, being read one at a time as a galaxy comes near.
enum class Decoded { kAtStartUp, kNearBy };

void WritePictures(const std::filesystem::path& path, const std::vector<Picture>& pictures,
                   Decoded when = Decoded::kNearBy) {
  PackWriter p;
  p.Add("");  // the member the loader steps over
  for (const Picture& picture : pictures)
    p.Add(when == Decoded::kAtStartUp || picture.width <= 256 ? StoredPngBytes(picture) : PngBytes(picture));
  WritePack(path, p);
}

// M31, NGC 253, the SMC, M33 and the LMC from stellarium-data; the Clouds' tiles joined over
// their own square of sky. A generated glow where the package has no picture.
struct GalaxyPictureSource {
  std::vector<std::string> files;
  double raDegrees, decDegrees, boxDegrees;  // the Clouds' square of sky; 0 for one whole picture
  Rgb glow;
};

Picture GalaxyPicture(const GalaxyPictureSource& s, const std::map<std::string, SkyTile>& tiles,
                      const std::filesystem::path& folder) {
  if (s.boxDegrees == 0) {
    if (std::filesystem::exists(folder / s.files[0])) return ReadPicture(folder / s.files[0], true);
  } else {
    std::vector<PlacedPicture> placed;
    for (const std::string& file : s.files) {
      auto it = tiles.find(file);
      if (it == tiles.end() || !std::filesystem::exists(folder / file)) continue;
      placed.push_back({it->second, ReadPicture(folder / file, true)});
    }
    if (!placed.empty()) return CutSkyPicture(placed, s.raDegrees, s.decDegrees, s.boxDegrees, 1);
  }
  std::printf("orvex_media: no picture for %s: a generated glow\n", s.files[0].c_str());
  return GlowPicture(512, s.glow, 2);
}

std::vector<std::string> Numbered(const char* format, int from, int to) {
  std::vector<std::string> names;
  for (int k = from; k <= to; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, format, k);
    names.push_back(name);
  }
  return names;
}

// The sky's Milky Way, its faint haze cut, lifted onto a floor of 0.6: the side view's effect
// takes 0.59 off every channel near the Sun (more farther out), so the dark sky stays black
// and the band shows.
Picture SideViewPicture(Picture sky) {
  for (size_t i = 0; i < sky.rgba.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) {
      const double v = std::max(0.0, sky.rgba[i + c] / 255.0 - 0.06) / 0.94;
      sky.rgba[i + c] = uint8_t(std::lround(255 * (0.6 + 0.4 * std::min(1.0, 3 * v))));
    }
    sky.rgba[i + 3] = 255;
  }
  return sky;
}

std::string Pack(int number) {
  char name[24];
  std::snprintf(name, sizeof name, "dat%05d.orv", number);
  return name;
}

}  // namespace

void WriteGalaxyPacks(BuildContext& context) {
  if (!context.stars) return;  // the stars step found no data
  const std::filesystem::path packs = context.runFolder / "dat0001";
  const std::vector<GalaxyRowBuilt> rows = AssembleRows(context);
  WritePack(packs / "dat00688.orv", CataloguePack(rows));
  PackWriter spanish;
  spanish.Add("");  // music17.wav
  spanish.Add(NameList(true));
  WritePack(packs / "dat12941.orv", spanish);

  const std::filesystem::path folder = context.data.stellariumData / "nebulae/default";
  std::map<std::string, SkyTile> tiles;
  if (std::filesystem::exists(folder / "textures.json")) tiles = ReadSkyTiles(folder / "textures.json");
  // Rows 0 .. 4.
  const GalaxyPictureSource sources[5] = {
      {{"m31.png"}, 0, 0, 0, {149, 164, 204}},
      {{"n253.png"}, 0, 0, 0, {177, 162, 172}},
      {Numbered("smc29-%d.png", 1, 4), 13.19, -72.83, 5.5, {128, 140, 137}},
      {{"m33.png"}, 0, 0, 0, {156, 150, 175}},
      {Numbered("lmc_%02d.png", 1, 16), 80.89, -69.76, 11.0, {138, 133, 168}},
  };
  std::vector<Picture> pictures;
  for (const GalaxyPictureSource& s : sources) pictures.push_back(GalaxyPicture(s, tiles, folder));
  auto at = [&](int g, int size) { return NebulaPictureAtSize(pictures[size_t(g)], size); };
  WritePictures(packs / "dat00689.orv",
                {at(4, 256), at(2, 256), GlowPicture(256, {255, 255, 255}, 1.5), GlowPicture(256, {255, 236, 170}, 1.5),
                 GlowPicture(256, {150, 180, 255}, 1.5), GlowPicture(256, {255, 220, 140}, 2.5), at(0, 256), at(1, 256),
                 at(3, 256)});
  for (int g = 0; g < 5; ++g) {
    WritePictures(packs / Pack(64003 + 2 * g), {at(g, 2048)});
    WritePictures(packs / Pack(64004 + 2 * g), {at(g, 1024)});
  }

  const Picture milkyWay = MilkyWayFaceOn(2048, 7310);
  WritePictures(packs / Pack(64000), {AreaResampled(milkyWay, 256, 256)});
  WritePictures(packs / Pack(13054), {AreaResampled(milkyWay, 1024, 1024)});
  WritePictures(packs / Pack(13055), {milkyWay});
  if (std::filesystem::exists(kWordFont)) {
    WritePictures(packs / Pack(64001), {AnnotatedMilkyWay(AreaResampled(milkyWay, 1024, 1024), kWordFont.string())});
    WritePictures(packs / Pack(64002), {AnnotatedMilkyWay(milkyWay, kWordFont.string())});
  } else {
    std::printf("orvex_media: no font: the annotated Milky Way is the plain one\n");
    WritePictures(packs / Pack(64001), {AreaResampled(milkyWay, 1024, 1024)});
    WritePictures(packs / Pack(64002), {milkyWay});
  }

  // dat00694's members: main disc, outline disc, volume lens (the ship's crash reads member 3).
  PackWriter spiral;
  spiral.Add("");  // media15.png
  spiral.Add(DirectXModelText(GalaxyDiscMesh(8, 48), 0));
  spiral.Add(DirectXModelText(GalaxyDiscMesh(4, 48), 0));
  spiral.Add(DirectXModelText(GalaxyLensMesh(0.12f, 12, 32), 0));
  WritePack(packs / "dat00694.orv", spiral);
  PackWriter centre;
  centre.Add("");  // media17.png
  centre.Add(DirectXModelText(GalaxyLensMesh(0.3f, 12, 32), 0));
  WritePack(packs / "dat00695.orv", centre);
  PackWriter clouds;
  clouds.Add("");  // media19.png
  for (int cloud = 0; cloud < 2; ++cloud) {
    clouds.Add(DirectXModelText(GalaxyDiscMesh(8, 40), 0));
    clouds.Add(DirectXModelText(GalaxyDiscMesh(4, 40), 0));
    clouds.Add(DirectXModelText(GalaxyLensMesh(0.35f, 10, 24), 0));
  }
  WritePack(packs / "dat00696.orv", clouds);
  PackWriter halo;
  halo.Add("");  // media1.png
  halo.Add(GalaxyHaloEffectText());
  WritePack(packs / "dat00697.orv", halo);

  // The side view: the sky's Milky Way round the viewer.
  const std::filesystem::path side = context.data.stellariumData / "textures/milkyway.png";
  const Picture sky = SideViewPicture(std::filesystem::exists(side) ? ReadPicture(side) : MilkyWayFaceOn(512, 7311));
  if (!std::filesystem::exists(side)) std::printf("orvex_media: no textures/milkyway.png: a generated side view\n");
  WritePictures(packs / "dat00698.orv", {AreaResampled(sky, sky.width / 2, sky.height / 2)}, Decoded::kAtStartUp);
  WritePictures(packs / "dat00699.orv", {sky});
  std::filesystem::create_directories(context.runFolder / "Media/galaxy");
  WriteFileAtomically(context.runFolder / "Media/galaxy/SIDE1-WIP4_v13.dds", PngBytes(sky));
  std::printf("orvex_media: galaxies %d rows\n", kGalaxyRows);
}

}  // namespace media
