// Check for Updates against canned answers of the download hook: the latest version, an
// outdated one with the server's address or the fixed page, failed downloads, answers that
// are not addresses of the server, a second check, and the Spanish boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/os/hooks.h"
#include "support/temp_workdir.h"

namespace {

// The length of this address (27 characters, no trailing slash) is what the download hook cuts off
// a fetched URL, so answers are keyed by the path that remains, such as "/version.txt".
constexpr const char* kServer = "https://updates.example.org";

// Each test fills answers_, calls Check() and compares what the three hooks recorded: URLs asked
// for, boxes shown and addresses opened. The hooks stand in for the network, the message box and
// the shell, so CheckForUpdates itself runs unchanged.
class UpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ORVEX_UPDATE_SERVER", kServer, 1);
    dir_.Write("config/keep", "");
    LanguageFlag = 0;
    // Returns 0 for success and 1 for failure, as a path without an entry in answers_ does. The
    // URL is recorded before the lookup, so failed downloads are counted in fetched_ too.
    plat::hooks::download = [this](const std::string& url, const std::string& file) {
      fetched_.push_back(url);
      auto answer = answers_.find(url.substr(std::string(kServer).size()));
      if (answer == answers_.end()) return 1;
      // An answer of "(unreadable)" is a download that left no file to read.
      if (answer->second == "(unreadable)")
        std::filesystem::remove(dir_.path() + "/" + file);
      else
        dir_.Write(file, answer->second);
      // An "(unreadable)" answer also ends here: the hook reports success although no file is
      // there, which is a different path through the check than a failed download.
      return 0;
    };
    // Title and text are joined by one blank, so a single string comparison covers both.
    plat::hooks::messageBox = [this](const std::string& title, const std::string& text) {
      boxes_.push_back(title + " " + text);
      return 1;
    };
    plat::hooks::shellOpen = [this](const std::string& target) {
      opened_.push_back(target);
      return true;
    };
  }
  // The lambdas hold this fixture's address and each test has a fixture of its own, so hooks left
  // in place would point at a destroyed object.
  void TearDown() override {
    plat::hooks::download = nullptr;
    plat::hooks::messageBox = nullptr;
    plat::hooks::shellOpen = nullptr;
    unsetenv("ORVEX_UPDATE_SERVER");
  }
  // Only the records are cleared. The answers and the files of an earlier check stay, which lets a
  // test run a second check over what the first one left behind.
  void Check() {
    boxes_.clear();
    opened_.clear();
    fetched_.clear();
    CheckForUpdates();
  }

  testing_support::TempWorkdir dir_;
  std::map<std::string, std::string> answers_;
  std::vector<std::string> boxes_, opened_, fetched_;
};

const std::string kOutdated = "Warning: This version is outdated, please, download the new version.";
const std::string kNoVersion = "Error: Could not check version. Please ensure you can access the internet.";
const std::string kNoAddress = "Error: Could not download new version. Please ensure you can access the internet.";
const std::string kFixed = std::string(kServer) + "/downloads.htm";

}  // namespace

TEST_F(UpdateCheckTest, TheLatestVersionIsToldByItsFirstFourCharacters) {
  answers_["/version.txt"] = "v1.5xyz";
  Check();
  EXPECT_EQ(boxes_, std::vector<std::string>{"Message: Comprobation done. This is the latest version."});
  EXPECT_TRUE(opened_.empty());
  // A single fetch: url.txt is not asked for when the version is the latest.
  EXPECT_EQ(fetched_, std::vector<std::string>{std::string(kServer) + "/version.txt"});
  EXPECT_EQ(dir_.Read("config/version.txt"), "v1.5xyz") << "left for the next check to overwrite";
}

// The address answer is four digits of length, then the address: "0030", a 30-character page and
// "trailing" open the page alone. An address that never arrives adds a second box; one that
// arrives but is refused leads to the fixed page without it.
TEST_F(UpdateCheckTest, AnOutdatedVersionOpensTheServersAddressOrElseTheFixedPage) {
  const std::string page = "https://updates.example.org/a1";  // 30 characters
  // The prefixes "0030" and "0031" in the table are written out for this length, so a changed page
  // has to stop the test here.
  ASSERT_EQ(page.size(), 30u);
  struct Case {
    const char* what;
    const char* version;
    std::string url;  // "" = the download fails
    std::string opened;
    bool secondError;
  } cases[] = {
      {"v1.6 and 0030", "v1.6", "0030" + page + "trailing", page, false},
      {"shorter than four", "v1", "0030" + page, page, false},
      {"host in capitals, a port", "v1.6", "0037https://UPDATES.example.org:8443/a1/x", "https://UPDATES.example.org:8443/a1/x", false},
      {"url download fails", "v1.6", "", kFixed, true},
      {"url unreadable", "v1.6", "(unreadable)", kFixed, true},
      {"length 00x9", "v1.6", "00x9https://updates.example.org/", kFixed, false},
      {"length 0", "v1.6", "0000" + page, kFixed, false},
      {"length above 2048", "v1.6", "2049" + page, kFixed, false},
      {"length beyond the bytes", "v1.6", "0031" + page, kFixed, false},
      {"three characters", "v1.6", "003", kFixed, false},
      {"http", "v1.6", "0029http://updates.example.org/a1", kFixed, false},
      {"another host", "v1.6", "0025https://evil.example.org/", kFixed, false},
      {"a host ending like it", "v1.6", "0031https://xupdates.example.org/a1", kFixed, false},
      {"user details", "v1.6", "0043https://updates.example.org@evil.example/a1", kFixed, false},
      {"a blank inside", "v1.6", "0031https://updates.example.org/a 1", kFixed, false},
      {"another scheme", "v1.6", "0029file://updates.example.org/a1", kFixed, false},
      {"the scheme in capitals", "v1.6", "0030httpS://updates.example.org/a1", kFixed, false},
  };
  for (const Case& c : cases) {
    answers_.clear();
    answers_["/version.txt"] = c.version;
    // An empty url leaves the path out of answers_, which makes the hook return 1. Without the
    // clearing above, the row before would still supply its address.
    if (!c.url.empty()) answers_["/url.txt"] = c.url;
    Check();
    std::vector<std::string> boxes{kOutdated};
    if (c.secondError) boxes.push_back(kNoAddress);
    // Comparing whole vectors also fixes the order: the outdated box comes before the download
    // error.
    EXPECT_EQ(boxes_, boxes) << c.what;
    EXPECT_EQ(opened_, std::vector<std::string>{c.opened}) << c.what;
  }
}

TEST_F(UpdateCheckTest, WithoutNetworkOnlyTheFirstErrorShowsAndASecondCheckComparesAnew) {
  Check();
  EXPECT_EQ(boxes_, std::vector<std::string>{kNoVersion});
  EXPECT_TRUE(opened_.empty());
  // After a failed version download the address is not fetched.
  EXPECT_EQ(fetched_.size(), 1u);
  // A version file that cannot be read is a failed download of that step.
  answers_["/version.txt"] = "(unreadable)";
  Check();
  EXPECT_EQ(boxes_, std::vector<std::string>{kNoVersion});

  answers_["/version.txt"] = "v1.6";
  answers_["/url.txt"] = "0030https://updates.example.org/a1";
  Check();
  EXPECT_EQ(boxes_.front(), kOutdated);
  // The version file still holds "v1.6" from the check before, so this passes only if the new
  // answer replaces it and is compared afresh.
  answers_["/version.txt"] = "v1.5";
  Check();
  EXPECT_EQ(boxes_, std::vector<std::string>{"Message: Comprobation done. This is the latest version."});
  EXPECT_TRUE(opened_.empty());
}

TEST_F(UpdateCheckTest, SpanishBoxesAndTheSpanishFixedPage) {
  LanguageFlag = 1;
  answers_["/version.txt"] = "v1.5";
  Check();
  // The accented letters are single Latin-1 bytes, so UTF-8 text would fail here. A hex escape
  // runs on while hex digits follow; the letters after these ("n", "l") are none, so the literals
  // need no splitting.
  EXPECT_EQ(boxes_, std::vector<std::string>{"Mensaje: Comprobaci\xF3n realizada. Esta es la \xFAltima versi\xF3n."});
  answers_["/version.txt"] = "v2.0";
  answers_.erase("/url.txt");
  Check();
  EXPECT_EQ(boxes_, (std::vector<std::string>{
                        "Advertencia: Esta versi\xF3n est\xE1 obsoleta, por favor, descargue la nueva versi\xF3n.",
                        "Error: No se pudo descargar la nueva versi\xF3n. Por favor aseg\xFArese de que puede acceder a "
                        "internet."}));
  // The fixed page depends on the language as well: descargas.htm here, downloads.htm in English.
  EXPECT_EQ(opened_, std::vector<std::string>{std::string(kServer) + "/descargas.htm"});
  answers_.clear();
  Check();
  EXPECT_EQ(boxes_, std::vector<std::string>{
                        "Error: No se pudo comprobar la versi\xF3n. Por favor aseg\xFArese de que puede acceder a internet."});
  LanguageFlag = 0;
}

TEST_F(UpdateCheckTest, TheServerIsASettingWithTheProjectsAddressByDefault) {
  setenv("ORVEX_UPDATE_SERVER", "https://mirror.example.net/orvex/", 1);
  // The trailing slash is dropped, so that appending "/version.txt" gives one slash and not two.
  EXPECT_EQ(UpdateServer(), "https://mirror.example.net/orvex");
  unsetenv("ORVEX_UPDATE_SERVER");
  // rfind from position 0 can match only at the start, so this is a prefix test; the default
  // address itself is not pinned.
  EXPECT_EQ(UpdateServer().rfind("https://", 0), 0u);
}
