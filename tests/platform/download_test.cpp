// The https download against a local openssl s_server with a certificate made for the test:
// a file arrives whole, an answer above the limit leaves nothing, the peer and host checks
// hold, http is refused before connecting, and a closed port fails within the connect time.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/os/download.h"
#include "platform/os/hooks.h"
#include "support/required.h"
#include "support/temp_workdir.h"

namespace {

// A port nothing listens on at the moment (bound and let go).
int FreePort() {
  // The port is left at zero, which asks the system to pick a free one; getsockname then tells
  // which it was.
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

// Probes by making a real connection and dropping it at once, without a TLS handshake. The result
// is taken before the socket is closed.
bool Accepts(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

// Each test gets its own certificate, port and server process. SetUp returns only once the server
// accepts connections, and TearDown stops it through the pid file.
class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Checked first, because the certificate and the server below both need the openssl command.
    ORVEX_SKIP_UNLESS(std::system("command -v openssl >/dev/null 2>&1") == 0, "openssl is not installed");
    // Only this subfolder is served; the key, certificate, log and pid file stay one level above
    // it, hence the ../ paths in the server's command.
    web_ = dir_.path() + "/web";
    std::filesystem::create_directories(web_);
    const std::string make = "cd '" + dir_.path() +
                             "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 "
                             "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    port_ = FreePort();
    // The server answers with files from its working directory, so the command changes into the
    // web folder first. It runs in the background, and $! is its process id, kept for TearDown.
    const std::string serve = "cd '" + web_ + "' && (openssl s_server -WWW -quiet -accept 127.0.0.1:" +
                              std::to_string(port_) + " -cert ../cert.pem -key ../key.pem </dev/null >../server.log 2>&1 & echo $! > ../server.pid)";
    ASSERT_EQ(std::system(serve.c_str()), 0);
    // The shell returns before the server is listening, so this polls up to 100 times, 50 ms
    // apart, about five seconds in all.
    for (int i = 0; i < 100 && !Accepts(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(Accepts(port_)) << "the test server did not start";
    // With a hook set the download could be answered without the network; clearing it makes these
    // tests use the real transfer.
    plat::hooks::download = nullptr;
    plat::test::SetDownloadCaFile(dir_.path() + "/cert.pem");
  }
  void TearDown() override {
    plat::test::SetDownloadCaFile("");
    std::ifstream pid(dir_.path() + "/server.pid");
    int p = 0;
    // TearDown also runs when SetUp skipped or failed, and then there may be no pid file. The
    // check for a positive number matters: kill with 0 would signal the test's own process group.
    if (pid >> p && p > 0) kill(p, SIGTERM);
  }
  std::string Url(const std::string& file, const char* host = "127.0.0.1") const {
    return std::string("https://") + host + ":" + std::to_string(port_) + "/" + file;
  }
  void Serve(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // request can ask for it.
    std::ofstream(web_ + "/" + name, std::ios::binary) << bytes;
  }

  testing_support::TempWorkdir dir_;
  std::string web_;
  int port_ = 0;
};

}  // namespace

TEST_F(DownloadTest, AFileArrivesWholeAndAnAnswerAboveTheLimitLeavesNothing) {
  std::string version = "v1.6\r\n";
  Serve("version.txt", version);
  // The download doesn't create the target's folder: the same call succeeds once the folder
  // exists.
  EXPECT_NE(win::DownloadToFile(Url("version.txt"), "config/version.txt"), 0) << "no folder to write into";
  std::filesystem::create_directories(dir_.path() + "/config");
  ASSERT_EQ(win::DownloadToFile(Url("version.txt"), "config/version.txt"), 0);
  EXPECT_EQ(dir_.Read("config/version.txt"), version);
  EXPECT_FALSE(dir_.Exists("config/version.txt.tmp"));

  // 64 KiB exactly arrives; one KiB more fails and the older file stays as it was.
  std::string limit(64 * 1024, 'a');
  Serve("limit.txt", limit);
  ASSERT_EQ(win::DownloadToFile(Url("limit.txt"), "config/limit.txt"), 0);
  EXPECT_EQ(dir_.Read("config/limit.txt").size(), limit.size());
  Serve("big.txt", std::string(65 * 1024, 'b'));
  EXPECT_NE(win::DownloadToFile(Url("big.txt"), "config/big.txt"), 0);
  EXPECT_FALSE(dir_.Exists("config/big.txt"));
  EXPECT_FALSE(dir_.Exists("config/big.txt.tmp"));
  // The same oversized answer aimed at a file that already exists: the old content must survive,
  // so the target may be replaced only after the whole answer has passed the limit.
  EXPECT_NE(win::DownloadToFile(Url("big.txt"), "config/version.txt"), 0);
  EXPECT_EQ(dir_.Read("config/version.txt"), version);
}

TEST_F(DownloadTest, ThePeerAndItsNameAreCheckedAndOnlyHttpsConnects) {
  Serve("version.txt", "v1.6");
  std::filesystem::create_directories(dir_.path() + "/config");
  // A certificate nobody trusts, or one for another name, is refused.
  plat::test::SetDownloadCaFile("");
  EXPECT_NE(win::DownloadToFile(Url("version.txt"), "config/a.txt"), 0);
  plat::test::SetDownloadCaFile(dir_.path() + "/cert.pem");
  // The CA file is right again here, so only the name differs: the certificate has no entry for
  // localhost.
  EXPECT_NE(win::DownloadToFile(Url("version.txt", "localhost"), "config/a.txt"), 0);
  EXPECT_FALSE(dir_.Exists("config/a.txt"));

  // http:// never reaches the listener.
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  // The system completes connections to a listening socket by itself and queues them, so an
  // attempt would still be found by the accept after the loop.
  ASSERT_EQ(listen(s, 4), 0);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  const int port = ntohs(a.sin_port);
  for (const std::string& url : {"http://127.0.0.1:" + std::to_string(port) + "/version.txt",
                                 "HTTP://127.0.0.1:" + std::to_string(port) + "/version.txt", std::string("ftp://127.0.0.1/x"),
                                 std::string("https://"), std::string("")})
    EXPECT_NE(win::DownloadToFile(url, "config/b.txt"), 0) << url;
  // Without this the accept would wait for ever in the good case, where the queue is empty.
  fcntl(s, F_SETFL, O_NONBLOCK);
  EXPECT_LT(accept(s, nullptr, nullptr), 0) << "nothing connected";
  close(s);
  EXPECT_FALSE(dir_.Exists("config/b.txt"));
}

TEST_F(DownloadTest, AClosedPortFailsWithinTheConnectTime) {
  std::filesystem::create_directories(dir_.path() + "/config");
  const int closed = FreePort();
  auto start = std::chrono::steady_clock::now();
  // Nothing listens on this port, so the call has to return an error by itself; the steady clock
  // keeps the measured time free of changes to the wall clock.
  EXPECT_NE(win::DownloadToFile("https://127.0.0.1:" + std::to_string(closed) + "/version.txt", "config/c.txt"), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(11));
  EXPECT_FALSE(dir_.Exists("config/c.txt"));
}
