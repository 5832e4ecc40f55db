// The panels name a nebula's or cluster's type in the current language: each object keeps the
// message entry its catalogue's type letters stand for.
#include <cstring>

#include "deepsky/deepsky.h"
#include "deepsky/state.h"

namespace {

struct TypeWord {
  const char* letters;
  int message;
};

// "Planetary", "Emissive", "Reflective", "Reflective-emissive", "Supernova remnant".
constexpr TypeWord kNebulaTypes[] = {{"P", 49}, {"E", 50}, {"R", 51}, {"RE", 52}, {"S", 53}};
constexpr int kOpenCluster = 54;      // "Open"
constexpr int kGlobularCluster = 55;  // "Globular"

// The type field up to its width: a full field has no terminating zero.
template <size_t N>
bool TypeIs(const char (&field)[N], const char* letters) {
  return std::strlen(letters) == strnlen(field, N) && std::strncmp(field, letters, N) == 0;
}

}  // namespace

void FillDeepSkyTypeMessages() {
  for (int n = 0; n < kNebulaCount; ++n) {
    NebulaTypeMessage[n] = -1;
    for (const TypeWord& t : kNebulaTypes)
      if (TypeIs(NebulaCatalog.type[n], t.letters)) NebulaTypeMessage[n] = t.message;
  }
  for (int n = 0; n < kClusterCount; ++n)
    ClusterTypeMessage[n] = TypeIs(ClusterCatalog.type[n], "O") ? kOpenCluster : kGlobularCluster;
}
