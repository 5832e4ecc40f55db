// The one failure of the media builder: an input that cannot be read or a check on the data
// being written that does not hold. The step that meets it stops and the build fails, so a
// run folder is never left with packs the simulator would misread.
#pragma once
#include <stdexcept>
#include <string>

namespace media {

struct MediaError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws MediaError with the text when the condition is false.
inline void Check(bool condition, const std::string& what) {
  if (!condition) throw MediaError(what);
}

}  // namespace media
