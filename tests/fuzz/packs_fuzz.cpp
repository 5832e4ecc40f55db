// Media packs: whatever a pack holds, its members come out exactly as the pack's lengths cut
// them, each whole or not at all; the first member that runs past the end (or the end itself)
// stops the pack with one report, after which nothing more is taken; an extracted member's
// file holds the member's bytes; a stopped extraction leaves no file of that name; members
// taken by their places read back the same bytes, with the same stop; the pack itself is left
// as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int kMostMembers = 64;

// The members as the lengths lay them out: whole members only.
std::vector<std::string> MembersOf(const std::string& pack) {
  std::vector<std::string> members;
  size_t at = 0;
  while (at + 4 <= pack.size() && members.size() < size_t(kMostMembers)) {
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= uint32_t(uint8_t(pack[at + size_t(i)])) << (8 * i);
    if (n > pack.size() - at - 4) break;
    members.push_back(pack.substr(at + 4, n));
    at += 4 + size_t(n);
  }
  return members;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("packs", {{"dat0001/dat00702.orv", "dat0001/dat00703.orv", "dat0001/dat00704.orv",
                                      "dat0001/dat00711.orv"},
                                     {}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzzing::ClearReports();
  fuzzing::WriteFile("dat0001/pack.orv", input);
  const std::vector<std::string> expected = MembersOf(input);

  // Engine file 5 takes the members into memory; file 1 extracts the first and skips the next.
  OpenPack("dat0001\\pack.orv", 5);
  std::vector<uint8_t> bytes;
  size_t taken = 0;
  while (taken < expected.size() && TakePackMember(5, bytes)) {
    FUZZ_CHECK(std::string(bytes.begin(), bytes.end()) == expected[taken], "member " + std::to_string(taken));
    ++taken;
  }
  FUZZ_CHECK(taken == expected.size(), "every whole member is taken");
  if (expected.size() < size_t(kMostMembers)) {
    FUZZ_CHECK(!TakePackMember(5, bytes) && bytes.empty(), "nothing past the last whole member");
    FUZZ_CHECK(fuzzing::BootLogHolds("pack.orv"), "the end of the pack stops it with a report");
    std::string once = fuzzing::BootLog();
    FUZZ_CHECK(!TakePackMember(5, bytes) && fuzzing::BootLog() == once, "a stopped pack is reported once");
  }
  eng::CloseFile(5);

  // The same members by their places, read after the pack is closed.
  fuzzing::ClearReports();
  OpenPack("dat0001\\pack.orv", 5);
  std::vector<plat::FilePlace> places;
  plat::FilePlace place;
  while (places.size() < expected.size() && TakePackMemberPlace(5, place)) places.push_back(std::move(place));
  FUZZ_CHECK(places.size() == expected.size(), "every whole member is placed");
  if (expected.size() < size_t(kMostMembers))
    FUZZ_CHECK(!TakePackMemberPlace(5, place) && fuzzing::BootLogHolds("pack.orv"), "the end stops the places too");
  eng::CloseFile(5);
  for (size_t k = 0; k < places.size(); ++k)
    FUZZ_CHECK(plat::ReadFilePlace(places[k], bytes) && std::string(bytes.begin(), bytes.end()) == expected[k],
               "placed member " + std::to_string(k));

  fuzzing::WriteFile("dat0001/member.txt", "an older file");
  OpenPack("dat0001\\pack.orv", 1);
  PackExtract("dat0001\\member.txt", 1);
  if (!expected.empty())
    FUZZ_CHECK(fuzzing::ReadFile("dat0001/member.txt") == expected[0], "the extracted file holds the member");
  else
    FUZZ_CHECK(!fuzzing::FileThere("dat0001/member.txt"), "no file of a member not taken");
  PackSkip("dat0001\\music1.wav");
  FUZZ_CHECK(!fuzzing::FileThere("dat0001/music1.wav"), "a skipped member leaves no file");
  eng::CloseFile(1);
  FUZZ_CHECK(fuzzing::ReadFile("dat0001/pack.orv") == input, "the pack is left as it was");
  return 0;
}
