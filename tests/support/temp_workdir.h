// A fresh working folder for one test: created under the system's temporary folder, made
// the current folder for the test's life, and removed afterwards.
#pragma once
#include <string>

namespace testing_support {

class TempWorkdir {
 public:
  TempWorkdir();
  ~TempWorkdir();
  TempWorkdir(const TempWorkdir&) = delete;
  TempWorkdir& operator=(const TempWorkdir&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file relative to the folder (parents created), bytes as given.
  void Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace testing_support
