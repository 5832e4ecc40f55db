// The stars step: dat0001\dat00701.orv (the 26 star columns), the planet and moon catalogues
// dat0001\dat00933.orv and dat0001\dat00934.orv, and dat0001\dat00703.orv (the planets' orbit
// radii read with the stars), checked before they are written. The planet table decides the
// host columns of the star catalogue.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "media/builder/planet_catalogue.h"
#include "media/builder/star_catalogue.h"
#include "media/builder/steps.h"
#include "media/lib/columns.h"
#include "media/lib/files.h"
#include "media/lib/fixed_text.h"
#include "media/lib/media_error.h"
#include "media/lib/pack_writer.h"
#include "media/lib/star_tables.h"

namespace media {

namespace {

// Turns the assembled star and planet catalogues into packs, and checks them on the way. Rows
// become columns: Column and TextColumn each pull one field out of all the rows, and StarPack adds
// the results in a fixed member order that carries the meaning. WriteStarPacks sets the sequence:
// assemble stars, assemble planets from them, check, write, and only then share both catalogues
// through the context. The row index is the star's identity throughout, so rows must not be
// reordered between these stages.
template <class T, class F>
std::string Column(const StarCatalogue& c, F&& get, const char* what) {
  std::vector<T> values;
  values.reserve(c.rows.size());
  for (const CatalogueRow& row : c.rows) values.push_back(static_cast<T>(get(row)));
  return ColumnBytes(values, kStarRows, what);
}

// Takes the first count rows, not always all of them, because the name list leaves out the last
// row. The count must not exceed the number of rows; CheckCatalogue has confirmed that number
// before StarPack calls this.
template <class F>
std::string TextColumn(const StarCatalogue& c, F&& get, std::size_t width, std::size_t count, Padding pad) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < count; ++i) texts.push_back(get(c.rows[i]));
  return FixedRecords(texts, width, pad);
}

// Tests the rules that the packs and the indexing below rely on. It must run after the catalogue
// is complete and before StarPack, and each message names the star by index and name so that a bad
// row can be found.
void CheckCatalogue(const StarCatalogue& c) {
  Check(c.rows.size() == kStarRows, "the catalogue does not have 9133 rows");
  for (int i = 0; i < kStarRows; ++i) {
    const CatalogueRow& r = c.rows[i];
    std::string who = "star " + std::to_string(i) + " (" + r.name + ")";
    Check(std::isfinite(r.radius) && r.radius > 0, who + ": radius not above 0");
    // The Sun is row 0 and must be at exactly 0; every other row needs a finite distance above 0.
    Check(i == 0 ? r.distanceLy == 0 : (std::isfinite(r.distanceLy) && r.distanceLy > 0),
          who + ": distance not above 0");
    double len = std::sqrt(r.direction.x * r.direction.x + r.direction.y * r.direction.y +
                           r.direction.z * r.direction.z);
    // A NaN component also fails here, since a comparison with NaN is false.
    Check(std::fabs(len - 1) < 1e-9, who + ": direction is not a unit vector");
    for (int v : r.colour) Check(v >= 0 && v <= 255, who + ": colour outside 0-255");
    Check(r.colourClass >= 1 && r.colourClass <= 7, who + ": colour class outside 1-7");
    Check(r.variableType >= 0 && r.variableType <= 5, who + ": variability type outside 0-5");
    // The Sun and the galactic centre are the two rows allowed to have no constellation.
    Check(i == 0 || i == kGalacticCentre || !r.constellation.empty(), who + ": no constellation");
    if (r.systemOwner > 0) {
      // The upper bound on the owner comes before the loop that uses it as a row index.
      Check(r.systemOwner < kGalacticCentre && r.multipleCode > 0, who + ": companion outside a system");
      // The owner may stand before or after its companion, so the range is ordered first. For star
      // 100 with owner 98, rows 98, 99 and 100 must all have a multiple code; a gap would split
      // the system.
      int lo = std::min(i, r.systemOwner), hi = std::max(i, r.systemOwner);
      for (int k = lo; k <= hi; ++k) Check(c.rows[k].multipleCode > 0, who + ": owner outside its system");
    }
  }
  // A system is a run of consecutive records with the multiple code; the simulator's list of
  // the members of the shown system has room for 20.
  int run = 0;
  for (int i = 0; i < kStarRows; ++i) {
    // A row without a code sets the run back to 0. Owners are not looked at, so two systems with
    // no single star between them count as one run: 12 and 10 members in a row make 22 and are
    // refused.
    run = c.rows[i].multipleCode > 0 ? run + 1 : 0;
    Check(run <= 20, "a multiple system of more than 20 members ends at star " + std::to_string(i));
  }
  // Mismatches are gathered and reported together, so one build shows every index that has moved.
  std::string wrong;
  for (const PlacedStar& p : PlacedStars()) {
    const CatalogueRow& r = c.rows[p.index];
    // The expected text needs only to be the start of the name, as rfind with position 0 tests the
    // beginning alone. Entries of kind kHd must match the HD number as well.
    if (r.name.rfind(p.expect, 0) != 0 || (p.kind == PlacedKind::kHd && r.hd != p.hd))
      wrong += "\n  star " + std::to_string(p.index) + " is " + r.name + ", not " + p.expect + " (" + p.reason + ")";
  }
  Check(wrong.empty(), "the index table does not hold:" + wrong);
}

// Member 11 is also the star selector's name list: 9132 records of 60 characters from the
// Sun on, each a Windows-1252 name, a zero byte and blanks.
void CheckStarNameList(const std::string& names) {
  Check(names.size() == size_t(kStarRows - 1) * 60, "the star name list is not 9132 x 60 bytes");
  // The explicit length of 4 keeps the zero byte in the comparison, so a name that merely starts
  // with "Sol" does not pass.
  Check(names.compare(0, 4, std::string("Sol\0", 4)) == 0, "the star name list does not begin with \"Sol\"");
  // The size check above makes every 60-byte step land on a whole record.
  for (size_t record = 0; record < names.size(); record += 60) {
    std::string_view r(names.data() + record, 60);
    std::string who = "star name " + std::to_string(record / 60);
    size_t end = r.find('\0');
    // An empty name is refused as well as a missing zero byte. This comes before the padding test
    // because npos + 1 would wrap to 0 and search the name itself.
    Check(end != std::string_view::npos && end > 0, who + " has no zero byte after a name");
    // A name of 59 bytes has its zero in the last byte, so the search starts at 60, finds nothing
    // and passes.
    Check(r.find_first_not_of(' ', end + 1) == std::string_view::npos, who + " is not padded with blanks");
    Check(IsWindows1252Text(r.substr(0, end)), who + " is not Windows-1252 text");
  }
}

// The members have no names in the pack, so the order of the Add calls is the format; the labels
// given to Column are for its own use. A new column in the middle would move every later one.
PackWriter StarPack(const StarCatalogue& c) {
  PackWriter pack;
  // The empty member keeps the first place filled, so star-x is member 2.
  pack.Add("");  // "music1.wav": stepped over by the loader
  pack.Add(Column<double>(c, [](const CatalogueRow& r) { return r.direction.x; }, "star-x"));
  pack.Add(Column<double>(c, [](const CatalogueRow& r) { return r.direction.y; }, "star-y"));
  pack.Add(Column<double>(c, [](const CatalogueRow& r) { return r.direction.z; }, "star-z"));
  pack.Add(Column<double>(c, [](const CatalogueRow& r) { return r.distanceLy; }, "star-dist"));
  pack.Add(Column<float>(c, [](const CatalogueRow& r) { return r.radius; }, "star-size"));
  pack.Add(Column<int32_t>(c, [](const CatalogueRow& r) { return r.colour[0]; }, "star-colr"));
  pack.Add(Column<int32_t>(c, [](const CatalogueRow& r) { return r.colour[1]; }, "star-colg"));
  pack.Add(Column<int32_t>(c, [](const CatalogueRow& r) { return r.colour[2]; }, "star-colb"));
  pack.Add(Column<int32_t>(c, [](const CatalogueRow& r) { return r.colourClass; }, "star-color"));
  // The names are also the star selector's list, which holds the Sun to star 9131: the
  // galactic centre's record is added by its readers. Each name ends with a zero byte for the
  // simulator and is padded with blanks for the selector.
  pack.Add(TextColumn(c, [](const CatalogueRow& r) { return r.name; }, 60, kStarRows - 1, Padding::kZeroThenBlanks));
  pack.Add(TextColumn(c, [](const CatalogueRow& r) { return r.constellation; }, 20, kStarRows, Padding::kZeros));
  pack.Add(TextColumn(c, [](const CatalogueRow& r) { return r.spectralType; }, 15, kStarRows, Padding::kZeros));
  pack.Add(Column<int32_t>(c, [](const CatalogueRow& r) { return r.brightness; }, "star-brillo"));
  pack.Add(Column<float>(c, [](const CatalogueRow& r) { return r.variableFactor; }, "star-factorv"));
  pack.Add(Column<int32_t>(c, [](const CatalogueRow& r) { return r.variableType; }, "star-tipov"));
  pack.Add(Column<int32_t>(c, [](const CatalogueRow& r) { return r.firstPlanet; }, "star-kplanet"));
  pack.Add(Column<int32_t>(c, [](const CatalogueRow& r) { return r.planetCount; }, "star-numplanets"));
  pack.Add(Column<int32_t>(c, [](const CatalogueRow& r) { return r.multipleCode; }, "star-tipom"));
  pack.Add(Column<float>(c, [](const CatalogueRow& r) { return r.variablePeriod; }, "star-periodov"));
  pack.Add(Column<float>(c, [](const CatalogueRow& r) { return r.variableEpoch; }, "star-epocav"));
  pack.Add(Column<float>(c, [](const CatalogueRow& r) { return r.visualMagnitude; }, "star-mag"));
  pack.Add(Column<float>(c, [](const CatalogueRow& r) { return r.oblateness; }, "star-oblat"));
  pack.Add(Column<float>(c, [](const CatalogueRow& r) { return r.rotationPeriod; }, "star-spinp"));
  pack.Add(Column<int32_t>(c, [](const CatalogueRow& r) { return r.systemOwner; }, "star-overrides"));
  pack.Add(TextColumn(c, [](const CatalogueRow& r) { return r.starClass; }, 20, kStarRows, Padding::kZeros));
  pack.Add(TextColumn(c, [](const CatalogueRow& r) { return r.scientificType; }, 16, kStarRows, Padding::kZeros));
  // 27 is the skipped member and the 26 columns.
  Check(pack.MemberCount() == 27, "dat00701 must hold 27 members");
  // Index 10 counts from 0 and is member 11, the names. They are read back from the finished pack
  // bytes, so the check covers the padding as it will be stored.
  CheckStarNameList(SplitPack(pack.Bytes())[10]);
  return pack;
}

// The catalogue's variable stars for the simulator's built-in table: index, maximum
// magnitude and amplitude, one a line, by index.
void WriteVariableList(const BuildContext& context, const StarCatalogue& c) {
  // Each line has four fields separated by tabs, the last being the variability type. The loop
  // leaves out the Sun and stops before the galactic centre, and rows of type 0 are skipped, so
  // the indexes rise but have gaps.
  std::string text;
  char line[96];
  for (int i = 1; i < kGalacticCentre; ++i) {
    const CatalogueRow& r = c.rows[i];
    if (r.variableType <= 0) continue;
    std::snprintf(line, sizeof line, "%d\t%.2f\t%.2f\t%d\n", i, r.variableMax, r.variableAmplitude, r.variableType);
    text += line;
  }
  WriteFileAtomically(context.workFolder / "variable_stars.txt", text);
}

}  // namespace

void WriteStarPacks(BuildContext& context) {
  // One file stands for the whole KStars folder. Without it the step prints a message and returns
  // normally, leaving context.stars and context.planets as they were, so whoever uses them must
  // allow for that.
  if (!std::filesystem::exists(context.data.kstars / "namedstars.dat")) {
    std::printf("orvex_media: %s has no KStars star files: the star packs are not written\n",
                context.data.kstars.string().c_str());
    return;
  }
  // The planets are assembled from the star catalogue, and the star pack stores firstPlanet and
  // planetCount, so both assemblies come before the check and the first pack.
  auto catalogue = std::make_shared<StarCatalogue>(AssembleStarCatalogue(context.data));
  auto assembled = std::make_shared<PlanetCatalogue>(AssemblePlanetCatalogue(*catalogue, context.data));
  const PlanetCatalogue& planets = *assembled;
  CheckCatalogue(*catalogue);
  WritePack(context.runFolder / "dat0001/dat00701.orv", StarPack(*catalogue));
  WritePack(context.runFolder / "dat0001/dat00703.orv", PlanetRadiusPack(planets));
  WritePack(context.runFolder / "dat0001/dat00933.orv", PlanetPack(planets));
  WritePack(context.runFolder / "dat0001/dat00934.orv", MoonPack(planets));
  WriteVariableList(context, *catalogue);
  // The context shares ownership of both catalogues, so they outlive this function without being
  // copied. They are set last, after all the files are written.
  context.stars = catalogue;
  context.planets = assembled;
}

}  // namespace media
