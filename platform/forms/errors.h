// Toolkit and runtime errors. A handler with an error trap catches FormError; an error that
// no handler catches ends the program after a message box naming it.
#pragma once
#include <exception>
#include <string>

namespace forms {

// Error numbers the programs meet, with the runtime's descriptions.
namespace err {
inline constexpr int kInvalidCall = 5;         // Invalid procedure call or argument
inline constexpr int kOverflow = 6;            // Overflow
inline constexpr int kTypeMismatch = 13;       // Type mismatch
inline constexpr int kFileNotFound = 53;       // File not found
inline constexpr int kInputPastEnd = 62;       // Input past end of file
inline constexpr int kAccessError = 75;        // Path/File access error
inline constexpr int kPathNotFound = 76;       // Path not found
inline constexpr int kInvalidProperty = 380;   // Invalid property value
inline constexpr int kNoLayeredWindows = 453;  // the window system refused translucency
inline constexpr int kInvalidPicture = 481;    // Invalid picture
}  // namespace err

struct FormError : std::exception {
  int number = 0;
  std::string description;
  std::string source;  // the program's title
  FormError(int n, std::string d, std::string s)
      : number(n), description(std::move(d)), source(std::move(s)) {}
  const char* what() const noexcept override { return description.c_str(); }
};

// The runtime's description of an error number.
std::string ErrorDescription(int number);
// Throws FormError with the program's title as source; an empty description takes the
// runtime's own.
[[noreturn]] void Raise(int number, const std::string& description = {});

// End: leaves every handler at once. Only the program loop and the test helpers catch it.
struct EndRequest {
  int exitCode = 0;
};

}  // namespace forms
