// A stand-in dialog program for the round-trip tests, started as a real process without
// arguments from the simulator's working folder. It appends to stub.log what it was started
// with and which files it finds, then writes the answers it is told to:
//   ORVEX_STUB_CHECK  names separated by ';': a line "<name> present <size>" or "<name> absent"
//   ORVEX_STUB_COPY   pairs "from>to" separated by ';': the file copied byte for byte
//   ORVEX_STUB_SLEEP_MS  how long it stays before it ends
//   ORVEX_STUB_EXIT   the exit code (0 when unset)
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const char* text) {
  std::vector<std::string> parts;
  if (!text) return parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ';');)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  std::ofstream log("stub.log", std::ios::app);
  std::string self = argc > 0 ? argv[0] : "";
  log << "start " << self.substr(self.rfind('/') + 1) << " argc " << argc << " absolute "
      << (!self.empty() && self[0] == '/' ? 1 : 0) << "\n";
  for (const std::string& name : Split(std::getenv("ORVEX_STUB_CHECK"))) {
    std::ifstream f(name, std::ios::binary);
    if (!f) {
      log << name << " absent\n";
      continue;
    }
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    log << name << " present " << bytes.size() << "\n";
  }
  for (const std::string& pair : Split(std::getenv("ORVEX_STUB_COPY"))) {
    size_t sep = pair.find('>');
    if (sep == std::string::npos) continue;
    std::ifstream from(pair.substr(0, sep), std::ios::binary);
    std::ofstream to(pair.substr(sep + 1), std::ios::binary | std::ios::trunc);
    to << from.rdbuf();
  }
  if (const char* ms = std::getenv("ORVEX_STUB_SLEEP_MS"))
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms)));
  const char* code = std::getenv("ORVEX_STUB_EXIT");
  return code ? std::atoi(code) : 0;
}
