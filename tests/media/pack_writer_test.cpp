// Packs as the builder writes them: members in order, each a 4-byte little-endian length and
// its bytes, nothing else.
#include <gtest/gtest.h>

#include <string>

#include "media/lib/files.h"
#include "media/lib/media_error.h"
#include "media/lib/pack_writer.h"
#include "tests/support/temp_workdir.h"

namespace {

TEST(PackWriter, WritesLengthPrefixedMembersAndNothingElse) {
  media::PackWriter pack;
  pack.Add("wav");
  pack.Add("");
  pack.Add(std::string("\0\1\2", 3));
  std::string expected = std::string("\3\0\0\0wav", 7) + std::string("\0\0\0\0", 4) + std::string("\3\0\0\0\0\1\2", 7);
  EXPECT_EQ(pack.Bytes(), expected);
  EXPECT_EQ(pack.MemberCount(), 3u);
}

TEST(PackWriter, LengthIsLittleEndianOverAllFourBytes) {
  media::PackWriter pack;
  pack.Add(std::string(0x010203, 'x'));
  ASSERT_GE(pack.Bytes().size(), 4u);
  EXPECT_EQ(pack.Bytes().substr(0, 4), std::string("\x03\x02\x01\x00", 4));
}

TEST(PackWriter, RoundTripKeepsOrderSkippedFirstMemberAndEmptyMember) {
  testing_support::TempWorkdir dir;
  media::PackWriter pack;
  pack.Add("RIFF....WAVE");  // the member a reader steps over
  pack.Add("first column");
  pack.Add("");              // a member of length 0 is an empty file for the reader
  pack.Add("last");
  media::WritePack("dat0001/dat09999.orv", pack);

  std::vector<std::string> members = media::SplitPack(dir.Read("dat0001/dat09999.orv"));
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0], "RIFF....WAVE");
  EXPECT_EQ(members[1], "first column");
  EXPECT_EQ(members[2], "");
  EXPECT_EQ(members[3], "last");
  EXPECT_FALSE(dir.Exists("dat0001/dat09999.orv.tmp"));
}

TEST(PackWriter, SplitRejectsTruncatedPacks) {
  media::PackWriter pack;
  pack.Add("abcdef");
  std::string cut = pack.Bytes().substr(0, pack.Bytes().size() - 1);
  EXPECT_THROW(media::SplitPack(cut), media::MediaError);
  EXPECT_THROW(media::SplitPack(std::string("\1\0", 2)), media::MediaError);
  EXPECT_TRUE(media::SplitPack("").empty());
}

TEST(Files, TextFilesGetCrLfLineEnds) {
  EXPECT_EQ(media::WithCrLf("wind\n   3\n"), "wind\r\n   3\r\n");
  EXPECT_EQ(media::WithCrLf("no end"), "no end");
}

}  // namespace
