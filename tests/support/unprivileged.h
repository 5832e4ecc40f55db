// Failure paths that read-only files and folders should cause cannot be seen as root, who
// writes them anyway. When the suite runs as root (as CI does), such a check runs as the
// unprivileged user `nobody`: a program it starts, or a test body in a child process of its own.
#pragma once
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "support/required.h"

namespace testing_support {

// The user a program runs as; -1 (the default): the test's own.
struct RunAs {
  uid_t uid = uid_t(-1);
  gid_t gid = gid_t(-1);
};

inline bool UnprivilegedAccount(RunAs& as) {
  const passwd* pw = getpwnam("nobody");
  if (!pw || pw->pw_uid == 0) return false;
  as = {pw->pw_uid, pw->pw_gid};
  return true;
}

// Gives the folder and everything in it to that user, so that it can work there.
inline bool HandOver(const std::string& folder, const RunAs& as) {
  std::error_code ec;
  if (chown(folder.c_str(), as.uid, as.gid) != 0) return false;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (lchown(it->path().c_str(), as.uid, as.gid) != 0) return false;
  return !ec;
}

// In a forked child: takes the user for good; false when it cannot.
inline bool BecomeUser(const RunAs& as) {
  return setgroups(0, nullptr) == 0 && setgid(as.gid) == 0 && setuid(as.uid) == 0;
}

// Runs the body here when the test is not root; as root, gives `folder` to `nobody` and runs
// the body in a child process as that user, whose failures then fail the test.
inline void RunUnprivileged(const std::string& folder, const std::function<void()>& body) {
  if (geteuid() != 0) {
    body();
    return;
  }
  RunAs as;
  ORVEX_SKIP_UNLESS(UnprivilegedAccount(as), "no unprivileged account to run as");
  ASSERT_TRUE(HandOver(folder, as));
  std::fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 2;
    if (BecomeUser(as)) {
      body();
      code = ::testing::Test::HasFailure() ? 1 : 0;
    }
    std::fflush(nullptr);
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the check run as nobody failed (its messages are above)";
}

}  // namespace testing_support
