// Opening an address with the desktop's opener: xdg-open gets the target as its one
// argument, nothing goes through a shell, and the opener is reaped.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/messagebox.h"
#include "platform/os/shell.h"
#include "support/temp_workdir.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// A stand-in xdg-open on the PATH writes one line per argument it got.
TEST(ShellOpenTest, OpenerGetsTheAddressAsItsOneArgument) {
  testing_support::TempWorkdir dir;
  std::string bin = dir.path() + "/bin";
  dir.Write("bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" + dir.path() +
                                "/args\"; done\nprintf done >> \"" + dir.path() + "/ended\"\n");
  std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
  setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
  unsetenv("ORVEX_TEST_MODE");  // start the opener for real
  plat::Init({plat::Renderer::Null});
  const std::string url = "https://example.org/a;touch pwned$(id)`id`&b=\"1\"|x";
  ASSERT_TRUE(win::ShellOpen(url));
  for (int i = 0; i < 500 && !dir.Exists("ended"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(dir.Exists("ended"));
  EXPECT_EQ(ReadFile(dir.path() + "/args"), url + "\n");
  EXPECT_FALSE(dir.Exists("pwned"));
  // The next pumps reap it: no child is left to wait for.
  for (int i = 0; i < 200; ++i) {
    plat::PumpEvents();
    int status;
    if (waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  int status;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  plat::Shutdown();
}

// An opener that is missing, that ends with a failure (as xdg-open does without a browser),
// or a file that is not there: the caller's box, once; an opener that succeeds shows none.
TEST(ShellOpenTest, FailuresShowTheCallersBox) {
  testing_support::TempWorkdir dir;
  dir.Write("guide.html", "<p>");
  std::string bin = dir.path() + "/bin";
  dir.Write("bin/xdg-open", "#!/bin/sh\n[ -e \"" + dir.path() + "/fail\" ] && exit 3\nexit 0\n");
  std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
  unsetenv("ORVEX_TEST_MODE");  // start the opener for real
  setenv("ORVEX_MESSAGEBOX_LOG", (dir.path() + "/boxes").c_str(), 1);  // recorded, never shown
  plat::Init({plat::Renderer::Null});
  const win::OpenFailureBox box{"Guide", "The guide is at guide.html"};
  auto boxesAfterReaping = [] {
    for (int i = 0; i < 300; ++i) {
      plat::PumpEvents();
      int status;
      if (waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    plat::PumpEvents();
    return plat::test::MessageBoxes().size();
  };
  setenv("PATH", (dir.path() + "/nothing").c_str(), 1);
  EXPECT_FALSE(win::ShellOpen("guide.html", box)) << "no xdg-open";
  EXPECT_EQ(plat::test::MessageBoxes().size(), 1u);
  setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
  EXPECT_TRUE(win::ShellOpen("guide.html", box));
  EXPECT_EQ(boxesAfterReaping(), 1u) << "it opened";
  dir.Write("fail", "");
  EXPECT_TRUE(win::ShellOpen("guide.html", box));
  EXPECT_EQ(boxesAfterReaping(), 2u) << "it ended with status 3";
  EXPECT_FALSE(win::ShellOpen("missing.html", box));
  ASSERT_EQ(plat::test::MessageBoxes().size(), 3u);
  EXPECT_EQ(plat::test::MessageBoxes()[2].title, "Guide");
  EXPECT_EQ(plat::test::MessageBoxes()[2].text, "The guide is at guide.html");
  EXPECT_FALSE(win::ShellOpen("missing.html")) << "without a box, nothing to tell";
  EXPECT_EQ(plat::test::MessageBoxes().size(), 3u);
  plat::Shutdown();
}

TEST(ShellOpenTest, FilesAreOpenedByAbsolutePathAndMustExist) {
  testing_support::TempWorkdir dir;
  dir.Write("Manual/guide.pdf", "%PDF");
  std::vector<std::string> seen;
  plat::hooks::shellOpen = [&](const std::string& target) {
    seen.push_back(target);
    return true;
  };
  EXPECT_TRUE(win::ShellOpen("Manual\\guide.pdf"));
  EXPECT_FALSE(win::ShellOpen("Manual\\missing.pdf"));
  EXPECT_FALSE(win::ShellOpen(""));
  EXPECT_TRUE(win::ShellOpen("https://example.org/caf\xE9"));
  plat::hooks::shellOpen = nullptr;
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::filesystem::canonical(dir.path()).string() + "/Manual/guide.pdf");
  EXPECT_EQ(seen[1], "https://example.org/caf\xC3\xA9") << "Windows-1252 goes out as UTF-8";
}

TEST(ShellOpenTest, TestModeRecordsInsteadOfStarting) {
  testing_support::TempWorkdir dir;
  ASSERT_TRUE(win::ShellOpen("https://example.org/"));
  ASSERT_FALSE(plat::test::ShellOpens().empty());
  EXPECT_EQ(plat::test::ShellOpens().back(), "https://example.org/");
}
