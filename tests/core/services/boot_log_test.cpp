// bootlog.txt: one CR LF line per start-up step, numbered from 1 each run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "support/catalogue_packs.h"
#include "support/cluster_packs.h"
#include "support/galaxy_packs.h"
#include "support/nebula_packs.h"
#include "support/planet_packs.h"
#include "support/solar_packs.h"
#include "support/star_packs.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

// Splits at CR LF and drops the line ends. After the loop start lies just past the last line end,
// so a tail without one fails the check and is not returned. An empty file passes and gives no
// lines.
std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(file.substr(start, end - start));
  EXPECT_EQ(start, file.size()) << "every line ends with CR LF";
  return lines;
}

}  // namespace

TEST(BootLogTest, StartUpOfTheMainRoutineGivesThisFile) {
  testing_support::TempWorkdir dir;
  // "Init" stands twice on purpose: the number counts lines, not uses of a tag, so the two become
  // Init1 and Init2.
  const char* tags[] = {"Init", "Init", "Acfg", "Avin", "Adto", "Arho", "Abmp", "Aclu", "Aneb", "Agal",
                        "Afga", "Apln", "Asis", "Acrs", "Alet", "Alfm", "Apct", "Stra", "Strb", "Strc",
                        "Strd", "Stre", "Strf", "Strg", "Strh", "Strm", "Strn", "Stro", "Strp", "Strq",
                        "Smen", "START"};
  for (const char* tag : tags) LogBootTag(tag);
  EXPECT_EQ(dir.Read("bootlog.txt"),
            "Init1...Ok\r\nInit2...Ok\r\nAcfg3...Ok\r\nAvin4...Ok\r\nAdto5...Ok\r\nArho6...Ok\r\n"
            "Abmp7...Ok\r\nAclu8...Ok\r\nAneb9...Ok\r\nAgal10...Ok\r\nAfga11...Ok\r\nApln12...Ok\r\n"
            "Asis13...Ok\r\nAcrs14...Ok\r\nAlet15...Ok\r\nAlfm16...Ok\r\nApct17...Ok\r\nStra18...Ok\r\n"
            "Strb19...Ok\r\nStrc20...Ok\r\nStrd21...Ok\r\nStre22...Ok\r\nStrf23...Ok\r\nStrg24...Ok\r\n"
            "Strh25...Ok\r\nStrm26...Ok\r\nStrn27...Ok\r\nStro28...Ok\r\nStrp29...Ok\r\nStrq30...Ok\r\n"
            "Smen31...Ok\r\nSTART32...Ok\r\n");
}

// The whole start-up as it runs on a synthetic sky: the file holds the main routine's own steps in order,
// numbered without a gap, between the first "Init" and the closing "START".
TEST(BootLogTest, RealStartUpNumbersEveryStepInOrder) {
  testing_support::TempWorkdir dir;
  // All packs and the configuration must be on disk before RunStartup, which reads them from the
  // working folder.
  testing_support::SyntheticCatalogue().WriteTo(dir.path());
  testing_support::SyntheticPlanetCatalogue().WriteTo(dir.path());
  testing_support::WriteSolarSystemPacks(dir.path());
  testing_support::WriteNearStarPacks(dir.path());
  testing_support::WriteNebulaFixturePacks(dir, testing_support::NebulaFixtureRows());
  testing_support::WriteFarGalaxyFixturePack(dir);
  testing_support::WriteClusterFixturePacks(dir, testing_support::ClusterFixtureRows());
  testing_support::WriteGalaxyFixturePacks(dir, testing_support::GalaxyFixtureRows());
  // Without music and click sound no sound pack is wanted.
  testing_support::WriteConfigFolder(dir, {{11, "muof"}, {41, "CSOD"}});
  plat::Init({plat::Renderer::Null});
  eng::SetSyncRate(0);
  CreateEngineRegisters();
  RunStartup();
  std::vector<std::string> lines = Lines(dir.Read("bootlog.txt"));
  // front() and back() on an empty vector are undefined, so the test stops here if no line was
  // read.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Init1...Ok");
  EXPECT_EQ(lines.back(), "START" + std::to_string(lines.size()) + "...Ok");
  std::vector<std::string> tags;
  // Each line must end in its own position counted from 1; the tenth, for example, in "10...Ok".
  // What remains in front is the tag. The size assertion ensures that at least one character
  // remains and that the subtraction cannot wrap below zero.
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string suffix = std::to_string(i + 1) + "...Ok";
    ASSERT_GT(lines[i].size(), suffix.size());
    EXPECT_EQ(lines[i].substr(lines[i].size() - suffix.size()), suffix) << "line " << i + 1;
    tags.push_back(lines[i].substr(0, lines[i].size() - suffix.size()));
  }
  size_t next = 0;
  // The listed tags must appear in this order, but others may stand between them. The search goes
  // on from the last match and never back, so a tag that comes too early is not found, and after
  // one miss the tags behind it fail as well.
  for (const char* tag : {"Init", "Acfg", "Vini", "Vnam", "Avin", "Adto", "Arho", "Abmp", "Alfm", "Apct", "Stra", "Strq", "Smen"}) {
    while (next < tags.size() && tags[next] != tag) ++next;
    EXPECT_LT(next, tags.size()) << tag << " missing or out of order";
  }
  plat::Shutdown();
}

TEST(BootLogTest, FirstLineOfARunReplacesTheLastRunsFile) {
  testing_support::TempWorkdir dir;
  // Three old lines, more than this run writes, so anything left of them would show.
  dir.Write("bootlog.txt", "Init1...Ok\r\nAcfg2...Ok\r\nAvin3...Ok\r\n");
  LogBootTag("Init");
  EXPECT_EQ(dir.Read("bootlog.txt"), "Init1...Ok\r\n");
  // Only the first line of a run replaces the file; from the second on, lines are appended.
  LogBootTag("Acfg");
  EXPECT_EQ(dir.Read("bootlog.txt"), "Init1...Ok\r\nAcfg2...Ok\r\n");
}

TEST(BootLogTest, AtMostTwentyFourCharactersOfALineAreWritten) {
  testing_support::TempWorkdir dir;
  // 21 letters, "1...Ok" and the line feed make 28: the tail and the line end are lost.
  LogBootTag("ABCDEFGHIJKLMNOPQRSTU");
  // Of the 28 characters the first 24 are kept: 21 letters and "1..". With the line feed cut off,
  // the next line follows directly in the file.
  EXPECT_EQ(dir.Read("bootlog.txt"), "ABCDEFGHIJKLMNOPQRSTU1..");
  // 17 letters make exactly 24 with the line feed.
  LogBootTag("ABCDEFGHIJKLMNOPQ");
  // The limit counts the line feed as one character, before it is written as CR LF, so this line
  // takes 25 bytes in the file.
  EXPECT_EQ(dir.Read("bootlog.txt"), "ABCDEFGHIJKLMNOPQRSTU1..ABCDEFGHIJKLMNOPQ2...Ok\r\n");
}

TEST(BootLogTest, UnwritableLogStillCountsTheLine) {
  testing_support::TempWorkdir dir;
  dir.Write("bootlog.txt/inside", "");  // a folder in the file's place cannot be opened
  LogBootTag("Init");
  // The count goes up although nothing could be written, so the numbering does not depend on the
  // disk. The opened flag stays 0, and the tag buffer holds the complete line with a bare line
  // feed.
  EXPECT_EQ(BootLogLineCount, 1);
  EXPECT_EQ(BootLogOpened, 0);
  EXPECT_STREQ(BootLogTag, "Init1...Ok\n");
}
