// The maker's product page of config\prodpage.sol: opened in the user's language when set,
// and only as a web address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/os/shell.h"
#include "support/temp_workdir.h"

namespace {

std::vector<std::string> Opened(const testing_support::TempWorkdir& dir, const char* file, int language) {
  if (file) dir.Write("config/prodpage.sol", file);
  LanguageFlag = language;
  size_t before = plat::test::ShellOpens().size();
  OpenProductPage();
  const auto& all = plat::test::ShellOpens();
  return std::vector<std::string>(all.begin() + long(before), all.end());
}

}  // namespace

TEST(ProductPageTest, NothingIsOpenedWithoutAnAddress) {
  testing_support::TempWorkdir dir;
  EXPECT_TRUE(Opened(dir, nullptr, 0).empty()) << "no file";
  EXPECT_TRUE(Opened(dir, "", 0).empty()) << "empty file";
  EXPECT_TRUE(Opened(dir, "https://example.org/en\r\n", 1).empty()) << "no Spanish line";
  EXPECT_TRUE(Opened(dir, "\r\nhttps://example.org/es\r\n", 0).empty()) << "empty English line";
}

TEST(ProductPageTest, TheAddressOfTheUsersLanguageIsOpened) {
  testing_support::TempWorkdir dir;
  const char* file = "https://example.org/en  \r\nhttp://example.org/es\r\n";
  EXPECT_EQ(Opened(dir, file, 0), std::vector<std::string>{"https://example.org/en"});
  EXPECT_EQ(Opened(dir, file, 1), std::vector<std::string>{"http://example.org/es"});
  EXPECT_EQ(Opened(dir, "HTTPS://Example.org/A?b=1&c=2\n", 0), std::vector<std::string>{"https://Example.org/A?b=1&c=2"});
}

// Anything but one plain web address is refused and reported, never handed to the opener.
TEST(ProductPageTest, OnlyWebAddressesAreOpened) {
  testing_support::TempWorkdir dir;
  const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "--help",
                           "https://example.org/a b", "https://", "ftp://example.org", "https://x\tny"};
  for (const char* address : refused) {
    EXPECT_TRUE(Opened(dir, (std::string(address) + "\r\n").c_str(), 0).empty()) << address;
    EXPECT_NE(dir.Read("bootlog.txt").find("not an http:// or https:// address"), std::string::npos) << address;
  }
}

// An address longer than 2048 characters is refused whole: cut, it would be some other page.
TEST(ProductPageTest, AnAddressOverTheLimitIsRefusedNotCut) {
  testing_support::TempWorkdir dir;
  std::string atLimit = "https://example.org/" + std::string(2048 - 20, 'a');
  EXPECT_EQ(Opened(dir, (atLimit + "\r\n").c_str(), 0), std::vector<std::string>{atLimit});
  EXPECT_TRUE(Opened(dir, (atLimit + "b\r\n").c_str(), 0).empty());
  EXPECT_NE(dir.Read("bootlog.txt").find("longer than 2048 characters"), std::string::npos);
}
