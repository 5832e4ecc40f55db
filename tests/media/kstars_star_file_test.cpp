// The KStars binary star files are read through the descriptors in their headers: these
// fixtures put the fields in their own order and sizes, with gaps between the blocks, so a
// reader that assumed the layout of the real files would read them wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/lib/kstars_star_file.h"
#include "media/lib/media_error.h"

namespace {

struct FieldSpec {
  const char* name;
  int size;
  int type;
  int32_t scale;
};

class FixtureWriter {
 public:
  explicit FixtureWriter(bool bigEndian) : big_(bigEndian) {}
  void Number(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) {
      int shift = big_ ? 8 * (n - 1 - i) : 8 * i;
      bytes_ += static_cast<char>((v >> shift) & 0xFF);
    }
  }
  void Chars(const std::string& s, std::size_t n) {
    std::string f = s;
    f.resize(n, '\0');
    bytes_ += f;
  }
  std::string& Bytes() { return bytes_; }

 private:
  bool big_;
  std::string bytes_;
};

const std::vector<FieldSpec> kFields = {
    {"mag", 2, 3, 100},  {"HD", 4, 5, 10},  {"spec_type", 2, 7, 0}, {"flags", 1, 0, 0},
    {"RA", 4, 5, 1000000}, {"pad", 1, 2, 0}, {"Dec", 4, 5, 100000}, {"name", 6, 8, 0},
};
constexpr int kRecordSize = 2 + 4 + 2 + 1 + 4 + 1 + 4 + 6;

struct Star {
  int16_t mag;
  int32_t hd;
  const char* spectral;
  uint8_t flags;
  int32_t ra, dec;
  const char* name;
};

void WriteRecord(FixtureWriter& w, const Star& s) {
  w.Number(static_cast<uint16_t>(s.mag), 2);
  w.Number(static_cast<uint32_t>(s.hd), 4);
  w.Chars(s.spectral, 2);
  w.Number(s.flags, 1);
  w.Number(static_cast<uint32_t>(s.ra), 4);
  w.Number(0xAB, 1);
  w.Number(static_cast<uint32_t>(s.dec), 4);
  w.Chars(s.name, 6);
}

// Three blocks: block 7 with two stars, block 3 empty, block 9 with one star; five unused
// bytes after the index and three between the two filled blocks.
std::string Fixture(bool bigEndian) {
  FixtureWriter w(bigEndian);
  w.Chars("Test star data", 124);
  w.Bytes() += bigEndian ? "KS" : "SK";
  w.Number(1, 1);
  w.Number(kFields.size(), 2);
  for (const FieldSpec& f : kFields) {
    w.Chars(f.name, 10);
    w.Number(static_cast<uint8_t>(f.size), 1);
    w.Number(static_cast<uint8_t>(f.type), 1);
    w.Number(static_cast<uint32_t>(f.scale), 4);
  }
  uint32_t indexStart = static_cast<uint32_t>(w.Bytes().size()) + 4;
  uint32_t dataStart = indexStart + 3 * 12 + 5;
  uint32_t block9 = dataStart + 2 * kRecordSize + 3;
  w.Number(3, 4);
  w.Number(7, 4), w.Number(dataStart, 4), w.Number(2, 4);
  w.Number(3, 4), w.Number(0, 4), w.Number(0, 4);
  w.Number(9, 4), w.Number(block9, 4), w.Number(1, 4);
  w.Bytes() += std::string(5, '\x55');
  WriteRecord(w, {-144, 48915, "A0", 1, 6752569, -1671314, "Sirius"});
  WriteRecord(w, {3, 172167, "A0", 5, 18615607, 3878299, "Vega"});
  w.Bytes() += std::string(3, '\x77');
  WriteRecord(w, {665, 14386, "M5", 4, 2322441, -297765, "Mira"});
  return w.Bytes();
}

class KStarsStarFileTest : public ::testing::TestWithParam<bool> {};

TEST_P(KStarsStarFileTest, ReadsRecordsThroughTheDescriptors) {
  media::KStarsStarFile f = media::KStarsStarFile::Parse(Fixture(GetParam()), "fixture");
  ASSERT_EQ(f.Fields().size(), kFields.size());
  EXPECT_EQ(f.RecordSize(), static_cast<std::size_t>(kRecordSize));
  EXPECT_EQ(f.Field("Dec").offset, 14u);
  ASSERT_EQ(f.RecordCount(), 3u);
  EXPECT_EQ(f.BlockOf(0), 7u);
  EXPECT_EQ(f.BlockOf(2), 9u);

  const media::KStarsField& mag = f.Field("mag");
  const media::KStarsField& ra = f.Field("RA");
  const media::KStarsField& dec = f.Field("Dec");
  const media::KStarsField& hd = f.Field("HD");
  const media::KStarsField& flags = f.Field("flags");
  EXPECT_DOUBLE_EQ(f.Scaled(0, mag), -1.44);
  EXPECT_DOUBLE_EQ(f.Scaled(0, ra), 6.752569);
  EXPECT_DOUBLE_EQ(f.Scaled(0, dec), -16.71314);
  EXPECT_EQ(f.Integer(1, hd), 172167);
  EXPECT_EQ(f.Integer(1, flags), 5);
  EXPECT_EQ(f.Text(0, f.Field("spec_type")), "A0");
  EXPECT_EQ(f.Text(1, f.Field("name")), "Vega");    // stops at the zero byte
  EXPECT_EQ(f.Text(0, f.Field("name")), "Sirius");  // fills the field, no zero byte
  EXPECT_EQ(f.Integer(2, f.Field("pad")), 0xAB);
  EXPECT_DOUBLE_EQ(f.Scaled(2, mag), 6.65);
  EXPECT_EQ(f.Text(2, f.Field("name")), "Mira");
  EXPECT_FALSE(f.HasField("parallax"));
  EXPECT_THROW(f.Field("parallax"), media::MediaError);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, KStarsStarFileTest, ::testing::Values(false, true));

TEST(KStarsStarFile, RefusesDamagedFiles) {
  std::string good = Fixture(false);

  std::string noMark = good;
  noMark[124] = 'X';
  EXPECT_THROW(media::KStarsStarFile::Parse(noMark, "fixture"), media::MediaError);

  std::string badType = good;
  badType[124 + 2 + 1 + 2 + 11] = 42;  // type byte of the first descriptor
  EXPECT_THROW(media::KStarsStarFile::Parse(badType, "fixture"), media::MediaError);

  std::string cut = good.substr(0, good.size() - 10);  // the last block runs past the end
  EXPECT_THROW(media::KStarsStarFile::Parse(cut, "fixture"), media::MediaError);

  EXPECT_THROW(media::KStarsStarFile::Parse(good.substr(0, 100), "fixture"), media::MediaError);
}

}  // namespace
