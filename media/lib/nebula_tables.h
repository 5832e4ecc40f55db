// The builder's table of the nebula catalogue: which OpenNGC object each of the pack's 30
// rows is, its name, the reflection-nebula refinement of OpenNGC's "nebula" type, its model
// shape, its distance with the source of the figure, and the stellarium-data pictures it is
// cut from. Row 30, the Tarantula, is built into the simulator; its picture is made here too.
#pragma once
#include <string>
#include <vector>

namespace media {

struct NebulaEntry {
  const char* identifier;  // OpenNGC's catalog_identifier ("NGC1976", "IC0434")
  const char* name;        // the display name, common name and code in parentheses
  const char* code;        // names the nebula's picture members ("NGC1976")
  const char* type;        // "" takes OpenNGC's type; "R" or "RE" where the nebula reflects
  int shape;               // 1 round, 2 flat, 3 elongated
  int distanceLy;
  const char* distanceSource;
  // Where OpenNGC gives no major axis, arc minutes; 0 takes OpenNGC's.
  double majorAxisArcmin;
  std::vector<const char*> pictures;  // stellarium-data's nebulae/default files
};

inline constexpr int kNebulaPackRows = 30;
inline constexpr int kNebulaRows = 31;  // with the built-in Tarantula

// Rows 0 to 29 of the pack.
const std::vector<NebulaEntry>& NebulaTable();

// The built-in row 30 as the simulator fills it, for its picture: unit direction, size and
// distance in light years.
struct BuiltInNebula {
  double direction[3];
  int sizeLy, distanceLy;
  const char* code;
  std::vector<const char*> pictures;
};
const BuiltInNebula& Tarantula();

// The rows whose place, size or name the simulator's loader sets itself, whatever the pack
// holds: the Witch Head (row 25, direction, name, code and a 52 light-year size) and row 27
// (its size times 0.82).
inline constexpr int kWitchHeadRow = 25;
inline constexpr int kWitchHeadSizeLy = 52;
inline constexpr double kWitchHeadDirection[3] = {0.227806042, -0.125621823, 0.965569037};
inline constexpr int kShrunkRow = 27;
inline constexpr double kShrunkRowFactor = 0.82;

// The rows that hold a star cluster (the cluster catalogue names them).
inline constexpr int kClusterHostRows[6] = {5, 10, 15, 17, 26, 27};

}  // namespace media
