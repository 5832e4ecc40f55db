#include "support/case_reset.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

namespace {

void SetDefaultEnvironment() {
  const char* defaults[][2] = {
      {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"},   {"ALSOFT_DRIVERS", "null"},
      {"ORVEX_TEST_MODE", "1"},         {"LIBGL_ALWAYS_SOFTWARE", "1"}, {"ORVEX_RUN_DIR", ORVEX_DEFAULT_RUN_DIR},
      {"ORVEX_SOURCE_DIR", ORVEX_DEFAULT_SOURCE_DIR},
  };
  for (const auto& [name, value] : defaults) setenv(name, value, 0);
}

// What a case may change of the process itself: the environment, the working folder, the C
// locale and with the environment the time zone.
class ProcessState {
 public:
  ProcessState() {
    for (char** e = environ; e && *e; ++e) environment_.emplace_back(*e);
    folder_ = std::filesystem::current_path().string();
    const char* locale = std::setlocale(LC_ALL, nullptr);
    locale_ = locale ? locale : "C";
  }
  void Restore() const {
    clearenv();
    for (const std::string& entry : environment_) {
      size_t equals = entry.find('=');
      if (equals != std::string::npos) setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1);
    }
    tzset();
    std::setlocale(LC_ALL, locale_.c_str());
    std::error_code ignored;
    std::filesystem::current_path(folder_, ignored);
  }

 private:
  std::vector<std::string> environment_;
  std::string folder_;
  std::string locale_;
};

class CaseReset : public ::testing::EmptyTestEventListener {
 public:
  explicit CaseReset(void (*reset)()) : reset_(reset) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    // The first case finds everything as the program started (ctest runs one case a process).
    if (!first_) {
      process_.Restore();
      reset_();
    }
    first_ = false;
  }

 private:
  void (*reset_)();
  bool first_ = true;
  ProcessState process_;
};

}  // namespace

bool ResetBeforeEveryCase(void (*reset)()) {
  SetDefaultEnvironment();
  ::testing::UnitTest::GetInstance()->listeners().Append(new CaseReset(reset));
  return true;
}

}  // namespace testing_support
