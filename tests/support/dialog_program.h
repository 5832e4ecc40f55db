// Running a dialog program as its own process in a test's working folder: the program and
// the pictures the build wrote for it copied in, fixture config files, a script for the
// toolkit's test mode, and the record of its window calls read back.
#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/unprivileged.h"

extern char** environ;

namespace testing_support {

// A settings file of 56 four-character records with CR LF; the records given replace blanks.
inline std::string SettingsFile(const std::vector<std::pair<int, std::string>>& records) {
  std::vector<std::string> lines(56, "    ");
  for (auto& [index, value] : records) lines[size_t(index)] = value;
  std::string text;
  for (auto& line : lines) text += line + "\r\n";
  return text;
}

// A short 16-bit mono wave file.
inline std::string WaveFile(int milliseconds) {
  int rate = 22050, frames = rate * milliseconds / 1000;
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string data;
  for (int i = 0; i < frames; ++i) data += u16(uint16_t(i % 50 < 25 ? 6000 : -6000));
  return "RIFF" + u32(uint32_t(36 + data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(uint32_t(rate)) +
         u32(uint32_t(rate * 2)) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

// Copies the pictures the media builder wrote for a program into `folder`/forms/res/<program>;
// false when the build has none.
inline bool CopyProgramPictures(const std::string& program, const std::string& folder) {
  std::filesystem::path from = std::filesystem::path(std::getenv("ORVEX_RUN_DIR")) / "forms/res" / program;
  std::filesystem::path to = std::filesystem::path(folder) / "forms/res" / program;
  if (!std::filesystem::is_directory(from)) return false;
  std::filesystem::create_directories(to);
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  return true;
}

// Copies a program of the built run folder into `folder` (so its own folder, where its
// pictures are looked for, is the test's) and returns the copy's path.
inline std::string CopyProgram(const std::string& name, const std::string& folder) {
  std::string from = std::string(std::getenv("ORVEX_RUN_DIR")) + "/" + name;
  std::string to = folder + "/" + name;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(to, std::filesystem::perms::owner_all);
  return to;
}

// Starts the program by absolute path in the current folder with extra "NAME=value"
// settings (an empty value removes the setting's old value); the process id, -1 when it could
// not start.
inline pid_t StartProcess(const std::string& path, const std::vector<std::string>& settings,
                          const std::vector<std::string>& arguments = {}, RunAs as = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    bool replaced = false;
    for (auto& s : settings)
      if (entry.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0) replaced = true;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), settings.begin(), settings.end());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args{path};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (as.uid == uid_t(-1)) {
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
  }
  // The child gives up root before it becomes the program; it exits 127 when it cannot.
  pid = fork();
  if (pid == 0) {
    if (!BecomeUser(as)) _exit(127);
    execve(path.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

// Waits for a started process; its exit code, or -1 when it was killed or ran past the limit
// (it is then killed).
inline int WaitProcess(pid_t pid, int limitMs = 30000) {
  if (pid < 0) return -1;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts the program and waits for it.
inline int RunProcess(const std::string& path, const std::vector<std::string>& settings, int limitMs = 30000,
                      RunAs as = {}) {
  return WaitProcess(StartProcess(path, settings, {}, as), limitMs);
}

inline std::vector<std::string> ReadLogLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Position of the first recorded call that starts with the text; -1 when none.
inline int CallIndex(const std::vector<std::string>& calls, const std::string& prefix) {
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].rfind(prefix, 0) == 0) return int(i);
  return -1;
}

// How many recorded calls start with the text.
inline int CountCalls(const std::vector<std::string>& calls, const std::string& prefix) {
  int n = 0;
  for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0;
  return n;
}

// The first step with no call starting with it after the previous step's; empty when every step
// was recorded in order.
inline std::string FirstStepOutOfOrder(const std::vector<std::string>& calls, const std::vector<std::string>& steps) {
  size_t from = 0;
  for (const std::string& step : steps) {
    size_t i = from;
    while (i < calls.size() && calls[i].rfind(step, 0) != 0) ++i;
    if (i == calls.size()) return step;
    from = i + 1;
  }
  return "";
}

// Waits until the call log holds at least `count` calls starting with the text: a page that
// another one opens takes clicks only once it is shown, however loaded the machine is.
inline bool WaitForCalls(const std::string& path, const std::string& prefix, int count, int limitMs = 10000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  do {
    int seen = 0;
    for (const std::string& line : ReadLogLines(path))
      if (line.rfind(prefix, 0) == 0) ++seen;
    if (seen >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace testing_support
