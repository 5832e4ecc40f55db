// Where the star clusters' catalogue and own pictures come from, on small fixtures: the
// clusters of stellarium's deep-sky catalogue with their visual magnitudes (other objects and
// clusters without one left out, a damaged catalogue refused), the tile that pictures a
// cluster's square of sky, and the own picture: its stars kept over a third of the glow, its
// cells faded round.
#include <gtest/gtest.h>

#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>

#include "media/lib/cluster_media.h"
#include "media/lib/files.h"
#include "media/lib/media_error.h"
#include "media/lib/nebula_pictures.h"
#include "media/lib/stellarium_dso.h"

namespace {

using namespace media;

// Qt data-stream fields, big-endian, as stellarium writes its catalogue.
struct StreamWriter {
  std::string bytes;
  void Word(uint32_t v) {
    for (int i = 3; i >= 0; --i) bytes += char((v >> (8 * i)) & 0xFF);
  }
  void Real(double v) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    Word(uint32_t(bits >> 32));
    Word(uint32_t(bits));
  }
  void Text(const std::string& s) {
    Word(uint32_t(s.size() * 2));
    for (char c : s) {
      bytes += '\0';
      bytes += c;
    }
  }
  void NullText() { Word(0xFFFFFFFFu); }
};

struct Entry {
  uint32_t type;
  double raDegrees, decDegrees, visual, majorDegrees;
  uint32_t ngc, ic, messier, collinder, melotte, trumpler;
};

void WriteEntry(StreamWriter& w, const Entry& e) {
  constexpr double kRadians = std::numbers::pi / 180;
  w.Word(7);  // the catalogue's own number
  w.Real(e.raDegrees * kRadians);
  w.Real(e.decDegrees * kRadians);
  w.Real(99);  // blue
  w.Real(e.visual);
  w.Word(e.type);
  w.Text("I3r");
  w.Real(e.majorDegrees);
  w.Real(e.majorDegrees);
  w.Word(90);
  for (int k = 0; k < 6; ++k) w.Real(0);
  const uint32_t numbers[14] = {e.ngc, e.ic, e.messier, 0, 0, 0, 0, 0, 0, 0, e.collinder, e.melotte, 0, 0};
  for (uint32_t n : numbers) w.Word(n);
  w.NullText();  // Ced
  w.Word(0);
  w.Word(0);
  for (int k = 0; k < 7; ++k) w.Text("");
  w.Word(0);
  w.Word(e.trumpler);
  w.Word(0);
  w.Word(0);
  w.Word(0);
}

std::string Catalogue(const std::vector<Entry>& entries, const std::string& version = "3.16") {
  StreamWriter w;
  w.Text(version);
  w.Text("standard");
  for (const Entry& e : entries) WriteEntry(w, e);
  return w.bytes;
}

TEST(StellariumClustersTest, ClustersWithAVisualMagnitudeAreReadWithTheirNumbers) {
  const std::string bytes = Catalogue({
      {6, 101.5, -20.75, 4.1, 0.15, 2362, 0, 0, 136, 65, 0},  // an open cluster
      {0, 10.68, 41.27, 3.4, 3.0, 224, 0, 31, 0, 0, 0},       // a galaxy: left out
      {7, 250.42, 36.46, 5.8, 0.33, 6205, 0, 13, 0, 0, 0},    // a globular cluster
      {5, 161.1, -59.7, 99, 0.1, 0, 0, 0, 232, 0, 0},         // no visual magnitude: left out
      {16, 161.2, -59.72, 5.0, 0.2, 0, 0, 0, 233, 0, 16},     // a cluster in a nebula
  });
  const std::vector<StellariumCluster> c = ParseStellariumClusters(bytes);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].ngc, 2362);
  EXPECT_EQ(c[0].collinder, 136);
  EXPECT_EQ(c[0].melotte, 65);
  EXPECT_NEAR(c[0].raDegrees, 101.5, 1e-9);
  EXPECT_NEAR(c[0].decDegrees, -20.75, 1e-9);
  EXPECT_DOUBLE_EQ(c[0].visualMagnitude, 4.1);
  EXPECT_NEAR(c[0].majorArcmin, 9, 1e-9) << "the catalogue gives degrees";
  EXPECT_FALSE(c[0].globular);
  EXPECT_TRUE(c[1].globular);
  EXPECT_EQ(c[1].messier, 13);
  // The name outside NGC and IC: Trumpler before Melotte before Collinder.
  EXPECT_EQ(OtherDesignation(c[2]), "Trumpler 16");
  EXPECT_EQ(OtherDesignation(c[0]), "Melotte 65");
  EXPECT_EQ(OtherDesignation(c[1]), "");

  // Gzip-packed as the package ships it.
  z_stream z{};
  ASSERT_EQ(deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string packed(deflateBound(&z, uLong(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = uInt(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = uInt(packed.size());
  ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  packed.resize(z.total_out);
  deflateEnd(&z);
  EXPECT_EQ(Gunzipped(packed, "catalog.dat"), bytes);
  EXPECT_THROW(Gunzipped(packed, "catalog.dat", 100), MediaError) << "beyond its limit";
  EXPECT_THROW(Gunzipped(packed.substr(0, packed.size() / 2), "catalog.dat"), MediaError) << "cut short";
}

TEST(StellariumClustersTest, ADamagedCatalogueStopsTheBuild) {
  const std::string whole = Catalogue({{6, 101.5, -20.75, 4.1, 0.15, 2362, 0, 0, 136, 65, 0}});
  for (size_t cut : {size_t(3), size_t(40), whole.size() - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_THROW(ParseStellariumClusters(whole.substr(0, cut)), MediaError);
  }
  EXPECT_THROW(ParseStellariumClusters(Catalogue({}, "2.1")), MediaError) << "another layout";
  // A right ascension whose degrees overflow is no place on the sky: the record is left out.
  std::string huge = whole;
  StreamWriter ra;
  ra.Real(1e307);
  huge.replace(12 + 20 + 4, 8, ra.bytes);  // after the two header texts and the record's number
  EXPECT_TRUE(ParseStellariumClusters(huge).empty());
  EXPECT_TRUE(ParseStellariumClusters(Catalogue({})).empty());
  // A size whose minutes overflow, or that is no number, reads as no size.
  for (double major : {1e307, std::nan(""), -2.0}) {
    SCOPED_TRACE(major);
    const std::vector<StellariumCluster> c =
        ParseStellariumClusters(Catalogue({{6, 101.5, -20.75, 4.1, major, 2362, 0, 0, 136, 65, 0}}));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].majorArcmin, 0);
  }
}

SkyTile Tile(const char* image, double ra, double dec, double halfDegrees) {
  SkyTile t;
  t.image = image;
  // East left, north up: texture s grows westwards.
  const double corners[4][2] = {{ra + halfDegrees, dec - halfDegrees}, {ra - halfDegrees, dec - halfDegrees},
                                {ra - halfDegrees, dec + halfDegrees}, {ra + halfDegrees, dec + halfDegrees}};
  for (int k = 0; k < 4; ++k) {
    t.corners[k][0] = corners[k][0];
    t.corners[k][1] = corners[k][1];
  }
  return t;
}

TEST(ClusterSkyPictureTest, TheTileAboutAClusterCoversItAndIsItsSubject) {
  const std::map<std::string, SkyTile> tiles = {
      {"close.png", Tile("close.png", 90.05, 0, 0.5)},  // 1 degree wide, a little off
      {"centred.png", Tile("centred.png", 90, 0, 0.6)},
      {"wide.png", Tile("wide.png", 90, 0, 5)},  // a field of 10 degrees
      {"beside.png", Tile("beside.png", 92, 0, 0.5)},
  };
  struct Case {
    double ra, box, widest;
    const char* image;  // nullptr: none
  } cases[] = {
      {90, 0.5, 4, "centred.png"},  // both near ones cover it: the nearer centre
      {90, 1.8, 6, "wide.png"},     // only the wide field covers 1.8 degrees, 5.6 times as wide
      {90, 1.8, 4, nullptr},        // ... more than 4 times as wide
      {92.3, 0.5, 4, "beside.png"},  // its unfaded circle reaches 0.48 off the tile's centre
      {92.4, 0.5, 4, nullptr},       // ... and here past its edge
      {93, 0.2, 4, nullptr},         // the wide field is 50 times as wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ra << " " << c.box << " " << c.widest);
    const SkyTile* t = TileAbout(tiles, c.ra, 0, c.box, c.widest);
    if (!c.image) {
      EXPECT_EQ(t, nullptr);
      continue;
    }
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->image, c.image);
  }
}

TEST(ClusterSkyPictureTest, TheOwnPictureKeepsTheStarsOverAThirdOfTheGlowAndFadesEachCellRound) {
  // A glow of 90 with a star of 2 x 2 pixels at the centre and at the corner of every cell.
  Picture sky = BlankPicture(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int u = x % 16, v = y % 16;
      const bool star = (u == 7 || u == 8) && (v == 7 || v == 8);
      const bool corner = (u <= 1 && v <= 1);
      const double level = star || corner ? 255 : 90;
      PutPixel(sky, x, y, level, level, level * 0.8, 255);
    }
  const Picture p = ClusterSkyPicture(sky);
  auto at = [&](int x, int y, int c) { return int(p.rgba[(size_t(y) * 64 + size_t(x)) * 4 + size_t(c)]); };
  for (int cell = 0; cell < 16; ++cell) {
    const int x0 = cell % 4 * 16, y0 = cell / 4 * 16;
    SCOPED_TRACE(cell);
    EXPECT_GT(at(x0 + 7, y0 + 7, 0), 200) << "the star at the centre, brought up";
    EXPECT_LT(at(x0 + 7, y0 + 7, 2), at(x0 + 7, y0 + 7, 0)) << "in its own colour";
    EXPECT_GT(at(x0 + 8, y0 + 3, 0), 20) << "a third of the glow is kept";
    EXPECT_LT(at(x0 + 8, y0 + 3, 0), 60);
    EXPECT_EQ(at(x0, y0, 0), 0) << "the star at the cell's corner is faded out";
    EXPECT_LT(at(x0 + 8, y0, 0), 10) << "the edge is dark";
  }
  for (size_t i = 0; i < p.rgba.size(); i += 4)
    ASSERT_EQ(p.rgba[i + 3], std::max({p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]})) << "alpha is the brightness";
}

}  // namespace
