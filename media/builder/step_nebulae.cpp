// The nebula step: the catalogue pack dat00723 (its name list the selectors read), the three
// pictures of each nebula (256, 512 and 1024 pixels; a generated glow where stellarium-data
// has none) and its two fog pictures in the picture's mean colour, the slice models with and
// without shaders, the halo and depth-of-field effects and the fog layer.
//
// Contents
//   Assembling the catalogue
//   The catalogue pack
//   Pictures
//   Models and effects
//   WriteNebulaPacks
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "media/builder/nebula_catalogue.h"
#include "media/builder/star_catalogue.h"
#include "media/builder/steps.h"
#include "media/lib/body_maps.h"
#include "media/lib/columns.h"
#include "media/lib/fixed_text.h"
#include "media/lib/media_error.h"
#include "media/lib/nebula_effects.h"
#include "media/lib/nebula_models.h"
#include "media/lib/nebula_pictures.h"
#include "media/lib/openngc.h"
#include "media/lib/pack_writer.h"
#include "media/lib/pictures.h"

namespace media {

namespace {

// Radians in one degree: multiply by it to turn degrees into radians, divide by it to go back.
constexpr double kRadians = std::numbers::pi / 180;

// ---- Assembling the catalogue ----

std::string Upper(std::string text) {
  // The cast matters: toupper is undefined for a negative value other than EOF, which is what a
  // byte above 127 becomes where char is signed.
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The table's own type wins when it is not blank, and OpenNGC's class decides otherwise. An object
// that is none of the three nebula classes stops the build, unless the table gives it a type.
const char* TypeOf(const NebulaEntry& e, const OpenNgcObject& o) {
  if (*e.type) return e.type;
  if (o.kstarsType == kKStarsPlanetaryNebula) return "P";
  if (o.kstarsType == kKStarsSupernovaRemnant) return "S";
  Check(o.kstarsType == kKStarsNebula, std::string(e.identifier) + " is not a nebula in OpenNGC");
  return "E";
}

// The colours the catalogue keeps beside each row (nothing reads them).
const char* ColourScheme(const std::string& type) {
  // Types P and S have no branch of their own and fall through to white.
  if (type == "E") return "red";
  if (type == "RE") return "blue-red";
  if (type == "R") return "blue";
  return "white";
}

// The angular size of a diameter at a distance, in degrees.
double Degrees(double sizeLy, double distanceLy) { return 2 * std::atan(sizeLy / (2 * distanceLy)) / kRadians; }

}  // namespace

// Builds the rows in pack order: the table's entries first, then the built-in Tarantula Nebula as
// one more row at the end. Row numbers are positions in this list, and the pack names and special
// cases below depend on them, so reordering the table moves a nebula to other packs. A failed
// check throws before WriteNebulaPacks has written anything.
NebulaCatalogue AssembleNebulaCatalogue(const DataFolders& folders, const StarCatalogue& stars) {
  const std::vector<NebulaEntry>& table = NebulaTable();
  // The loop below indexes the table up to kNebulaPackRows, so the size has to be settled first.
  Check(table.size() == size_t(kNebulaPackRows), "the nebula table does not hold 30 rows");
  std::vector<std::string> ids;
  for (const NebulaEntry& e : table) ids.push_back(e.identifier);
  std::map<std::string, OpenNgcObject> objects = ReadOpenNgc(folders.kstars / "OpenNGC.kscat", ids);

  std::vector<SkyPolygon> regions;
  for (const BoundaryTrace& t : stars.boundaries) {
    std::vector<Vec3> v;
    // The right ascension of a boundary goes in unchanged, in hours, the unit EquatorialUnitVector
    // takes; OpenNGC's degrees are divided by 15 further down for the same reason.
    for (auto [ra, dec] : t.raDec) v.push_back(EquatorialUnitVector(ra, dec));
    regions.push_back(MakeSkyPolygon(t.name, v));
  }
  // The first region that contains the direction wins, in the order of the star catalogue's
  // boundaries. A direction outside them all throws, so a row cannot end up without a
  // constellation.
  auto constellationOf = [&](const Vec3& v, const std::string& what) {
    for (const SkyPolygon& region : regions)
      if (PolygonContains(region, v)) return ConstellationName(region.name);
    throw MediaError("no constellation holds " + what);
  };

  NebulaCatalogue c;
  for (int n = 0; n < kNebulaPackRows; ++n) {
    const NebulaEntry& e = table[size_t(n)];
    const OpenNgcObject& o = objects.at(e.identifier);
    NebulaRow row;
    row.direction = EquatorialUnitVector(o.raDegrees / 15, o.decDegrees);
    row.distanceLy = e.distanceLy;
    // A positive size in the table overrides OpenNGC's. Both are major axes in arcminutes.
    double major = e.majorAxisArcmin > 0 ? e.majorAxisArcmin : o.majorArcmin;
    Check(major > 0, std::string(e.identifier) + " has no size");
    // The diameter is twice the distance times the tangent of half the angle. An axis of 60
    // arcminutes at 1000 light years gives 2 * 1000 * tan(0.5 degrees) = 17.45, stored as 17. The
    // floor of 1 keeps a small, near nebula from rounding to 0, which the size check below would
    // refuse.
    row.sizeLy = std::max(1, int(std::lround(2 * e.distanceLy * std::tan(major / 60 / 2 * kRadians))));
    row.name = e.name;
    row.code = e.code;
    row.type = TypeOf(e, o);
    row.colourScheme = ColourScheme(row.type);
    row.shape = e.shape;
    row.constellation = Upper(constellationOf(row.direction, e.name));
    row.pictures = e.pictures;
    // The picture covers what the loader shows: row 25 at its own place and size, row 27
    // shrunk.
    row.pictureDirection = row.direction;
    // From here on the shown size affects the picture's angle alone; row.sizeLy, which goes into
    // the pack, keeps the catalogue's value.
    double shown = row.sizeLy;
    if (n == kWitchHeadRow) {
      row.pictureDirection = {kWitchHeadDirection[0], kWitchHeadDirection[1], kWitchHeadDirection[2]};
      shown = kWitchHeadSizeLy;
    }
    if (n == kShrunkRow) shown = int(row.sizeLy * kShrunkRowFactor);
    // This reverses the size formula, but from whole light years: the 17 of the example above
    // comes back as 0.974 degrees, not 1.
    row.pictureDegrees = Degrees(shown, row.distanceLy);
    c.rows.push_back(row);
  }

  // The Tarantula comes from its own record and needs no OpenNGC lookup. Its shape is not set
  // here, so NebulaRow's default has to pass the 1 to 3 check below.
  const BuiltInNebula& t = Tarantula();
  NebulaRow tarantula;
  tarantula.direction = {t.direction[0], t.direction[1], t.direction[2]};
  tarantula.distanceLy = t.distanceLy;
  tarantula.sizeLy = t.sizeLy;
  tarantula.name = "Tarantula Nebula (NGC2070)";
  tarantula.code = t.code;
  tarantula.type = "E";
  tarantula.colourScheme = "red";
  tarantula.constellation = Upper(constellationOf(tarantula.direction, "the Tarantula Nebula"));
  tarantula.pictureDirection = tarantula.direction;
  tarantula.pictureDegrees = Degrees(t.sizeLy, t.distanceLy);
  tarantula.pictures = t.pictures;
  c.rows.push_back(tarantula);

  std::set<std::string> constellations;
  // The set drops duplicates and leaves the names in sorted order, so the list does not depend on
  // the order of the rows.
  for (const NebulaRow& r : c.rows) constellations.insert(ConstellationName(r.constellation));
  c.constellations.assign(constellations.begin(), constellations.end());

  // What the simulator and the selectors rely on.
  Check(c.rows[kWitchHeadRow].code == "NGC1909" && c.rows[kWitchHeadRow].constellation == "ERIDANUS",
        "row 25 is not the Witch Head Nebula in Eridanus");
  // Index 30 is the row appended after the table's 30.
  Check(c.rows[30].constellation == "DORADO", "the Tarantula Nebula is not in Dorado");
  Check(c.constellations.size() == kNebulaConstellationCount,
        "the nebulae lie in " + std::to_string(c.constellations.size()) + " constellations where the selector lists 16");
  for (const NebulaRow& r : c.rows) {
    double length = std::sqrt(Dot(r.direction, r.direction));
    Check(std::fabs(length - 1) < 1e-9, r.name + ": direction is not a unit vector");
    Check(r.distanceLy > 0 && r.sizeLy > 0, r.name + ": distance and size must be above 0");
    Check(r.shape >= 1 && r.shape <= 3, r.name + ": shape outside 1 to 3");
    // The limits here and on the next line are the field widths of CataloguePack less one byte for
    // the terminator: 39 of 40 for the name, 7 of 8 for the code, 2 of 3 for the type and 11 of 12
    // for the constellation. Change a width and its limit together.
    Check(IsWindows1252Text(r.name) && r.name.size() <= 39, r.name + ": not a name of at most 39 characters");
    Check(r.code.size() <= 7 && r.type.size() <= 2 && r.constellation.size() <= 11, r.name + ": a field is too long");
  }
  return c;
}

namespace {

// ---- The catalogue pack ----

template <class F>
std::string TextMember(const NebulaCatalogue& c, F field, std::size_t width, Padding padding) {
  // Stops at kNebulaPackRows, so the Tarantula row stays out of the pack; NumberMember does the
  // same.
  std::vector<std::string> texts;
  for (int n = 0; n < kNebulaPackRows; ++n) texts.push_back(field(c.rows[size_t(n)]));
  return FixedRecords(texts, width, padding);
}

// T sets the binary type of the column: the value is converted to it before the bytes are made, so
// it must match what the reader of that member expects.
template <class T, class F>
std::string NumberMember(const NebulaCatalogue& c, F field, const char* what) {
  std::vector<T> values;
  for (int n = 0; n < kNebulaPackRows; ++n) values.push_back(T(field(c.rows[size_t(n)])));
  return ColumnBytes(values, size_t(kNebulaPackRows), what);
}

// Members are added without names, so their order is the layout of the pack. A new column in the
// middle would shift those after it.
PackWriter CataloguePack(const NebulaCatalogue& c) {
  PackWriter p;
  p.Add("");  // media3.png
  p.Add(NumberMember<double>(c, [](const NebulaRow& r) { return r.direction.x; }, "nebula-x"));
  p.Add(NumberMember<double>(c, [](const NebulaRow& r) { return r.direction.y; }, "nebula-y"));
  p.Add(NumberMember<double>(c, [](const NebulaRow& r) { return r.direction.z; }, "nebula-z"));
  p.Add(NumberMember<int32_t>(c, [](const NebulaRow& r) { return r.distanceLy; }, "nebula-dist"));
  p.Add(NumberMember<int32_t>(c, [](const NebulaRow& r) { return r.sizeLy; }, "nebula-size"));
  p.Add(TextMember(c, [](const NebulaRow& r) { return r.colourScheme; }, 9, Padding::kZeros));
  // The name list (dat12935) the nebula selector reads, blank-padded after the terminator.
  p.Add(TextMember(c, [](const NebulaRow& r) { return r.name; }, 40, Padding::kZeroThenBlanks));
  p.Add(TextMember(c, [](const NebulaRow& r) { return r.constellation; }, 12, Padding::kZeros));
  p.Add(TextMember(c, [](const NebulaRow& r) { return r.type; }, 3, Padding::kZeros));
  p.Add(TextMember(c, [](const NebulaRow& r) { return r.code; }, 8, Padding::kZeros));
  p.Add(NumberMember<int32_t>(c, [](const NebulaRow& r) { return r.shape; }, "nebula-forma"));
  return p;
}

// ---- Pictures ----

// The glows of nebulae without a picture, by type.
Rgb GlowColour(const std::string& type) {
  // Type E, and whatever is not listed, gets the reddish glow of the last line.
  if (type == "R") return {120, 150, 255};
  if (type == "RE") return {220, 130, 200};
  if (type == "P") return {120, 230, 210};
  if (type == "S") return {255, 180, 130};
  return {255, 110, 120};
}

// Lays the row's sky pictures together and cuts out the part around its picture direction. A file
// that is missing from the tile list or from the disk is skipped, so a nebula with some of its
// files is still cut from the rest; the glow appears when none is left.
Picture NebulaPicture(const NebulaRow& row, const std::map<std::string, SkyTile>& tiles,
                      const std::filesystem::path& folder) {
  std::vector<PlacedPicture> placed;
  for (const char* file : row.pictures) {
    auto it = tiles.find(file);
    if (it == tiles.end() || !std::filesystem::exists(folder / file)) continue;
    placed.push_back({it->second, ReadPicture(folder / file)});
  }
  if (placed.empty()) return NebulaGlowPicture(256, GlowColour(row.type), row.shape);
  // RaDecOf gives hours, while CutSkyPicture is passed degrees, hence the factor 15: 5.6 hours
  // become 84 degrees.
  RaDec at = RaDecOf(row.pictureDirection);
  return CutSkyPicture(placed, at.raHours * 15, at.decDegrees, row.pictureDegrees, row.shape);
}

void WritePicturePack(const std::filesystem::path& path, const Picture& picture, int size) {
  PackWriter p;
  p.Add("");  // media5.png or media10.png
  // The small pictures are all decoded at start-up; the sharp ones one at a time.
  const Picture sized = NebulaPictureAtSize(picture, size);
  p.Add(size == 256 ? StoredPngBytes(sized) : PngBytes(sized));
  WritePack(path, p);
}

// The fog pictures, each its pack's first member: 512 pixels for medium texture quality,
// 256 for low.
void WriteFogPacks(const std::filesystem::path& packs, Rgb colour, int n) {
  // Both sizes pass the same n + 1, so the value differs between nebulae but not between the two
  // qualities of one nebula. Row 5 goes to dat00591 at 256 pixels and dat00491 at 512.
  for (int medium = 0; medium < 2; ++medium) {
    PackWriter p;
    p.Add(JpegBytes(NebulaFogPicture(medium ? 512 : 256, colour, uint32_t(n + 1)), 90));
    char name[32];
    std::snprintf(name, sizeof name, "dat00%d.orv", (medium ? 486 : 586) + n);
    WritePack(packs / name, p);
  }
}

// ---- Models and effects ----

PackWriter SliceModelPack(const NebulaCatalogue& c, bool shaders) {
  // Covers all rows, the Tarantula included. With shaders a nebula takes five members in a row, so
  // slice k of row n is member 1 + 5n + k counting from 0; slice 2 of row 3 is member 18. Without
  // shaders row n is member 1 + n.
  PackWriter p;
  p.Add("");  // media11.png or media15.png
  for (const NebulaRow& r : c.rows) {
    if (!shaders) {
      p.Add(DirectXModelText(NebulaSingleMesh(r.shape), 0));
      continue;
    }
    for (int k = 0; k < 5; ++k) p.Add(DirectXModelText(NebulaSliceMesh(r.shape, k), 0));
  }
  return p;
}

void WriteOneMemberPack(const std::filesystem::path& path, const std::string& member) {
  PackWriter p;
  p.Add("");  // the member the loader steps over
  p.Add(member);
  WritePack(path, p);
}

}  // namespace

// ---- WriteNebulaPacks ----

void WriteNebulaPacks(BuildContext& context) {
  // Leaves context.nebulae untouched, so a step that uses it must allow for its absence.
  if (!context.stars) return;  // the stars step found no data
  auto catalogue = std::make_shared<NebulaCatalogue>(AssembleNebulaCatalogue(context.data, *context.stars));
  const NebulaCatalogue& c = *catalogue;
  const std::filesystem::path packs = context.runFolder / "dat0001";
  WritePack(packs / "dat00723.orv", CataloguePack(c));

  const std::filesystem::path folder = context.data.stellariumData / "nebulae/default";
  std::map<std::string, SkyTile> tiles;
  // Without the tile list the map stays empty, and NebulaPicture then falls back to the glow for
  // each row.
  if (std::filesystem::exists(folder / "textures.json"))
    tiles = ReadSkyTiles(folder / "textures.json");
  else
    std::printf("orvex_media: %s has no nebula pictures: the nebulae get generated glows\n", folder.string().c_str());
  // The three sizes are scaled from one picture, and the row number picks the packs: row 5 writes
  // dat00829 (256), dat60829 (512) and dat00729 (1024). The format does not pad, so the sums have
  // to stay at three digits.
  for (int n = 0; n < kNebulaRows; ++n) {
    Picture picture = NebulaPicture(c.rows[size_t(n)], tiles, folder);
    char name[32];
    std::snprintf(name, sizeof name, "dat00%d.orv", 824 + n);
    WritePicturePack(packs / name, picture, 256);
    std::snprintf(name, sizeof name, "dat60%d.orv", 824 + n);
    WritePicturePack(packs / name, picture, 512);
    std::snprintf(name, sizeof name, "dat00%d.orv", 724 + n);
    WritePicturePack(packs / name, picture, 1024);
    // The mean is taken from the picture before scaling, so the fog matches a generated glow as
    // well as a real picture.
    WriteFogPacks(packs, MeanColour(picture), n);
  }

  WritePack(packs / "dat00925.orv", SliceModelPack(c, true));
  WritePack(packs / "dat00927.orv", SliceModelPack(c, false));
  WriteOneMemberPack(packs / "dat00928.orv", NebulaHaloEffectText());
  WriteOneMemberPack(packs / "dat00929.orv", DirectXModelText(NebulaFogMesh(), 0));
  WriteOneMemberPack(packs / "dat00930.orv", DepthOfFieldEffectText());
  // Handed on last, so the context does not receive the catalogue if writing a pack throws.
  context.nebulae = catalogue;
  std::printf("orvex_media: nebulae %zu rows in %zu constellations\n", c.rows.size(), c.constellations.size());
}

}  // namespace media
