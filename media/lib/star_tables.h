// The builder's own star tables: stars given by their published values where the data lacks
// them, corrections of plain errors in the data, and the catalogue indices that the simulator's
// code names, each with the reason it holds its star.
#pragma once
#include <string>
#include <vector>

namespace media {

// A star given by its published values (J2000 position).
struct PublishedStar {
  const char* key;          // how the other tables refer to it
  const char* name;         // its catalogue name
  double raHours;
  double decDegrees;
  double distanceLy;
  double vmag;
  const char* spectral;     // MK type
  int hd;                   // 0 when it has no HD number
  int hip;                  // finds its GCVS variability; 0 when it has none
  const char* system;       // members of one multiple system share this text; "" alone
  const char* owner;        // key of the member whose position a close companion shares
  double replacesArcsec;    // entries of the data within this distance are this star
};
const std::vector<PublishedStar>& PublishedStars();

// A value of the data replaced because it is plainly wrong for the star.
struct DataCorrection {
  int hd;
  const char* spectral;  // "" keeps the data's
  double oblateness;     // polar radius in percent of the equatorial one; 0 keeps 100
  const char* reason;
};
const std::vector<DataCorrection>& DataCorrections();

// An HD number the data omits, given to the entry nearest the position (within an arc minute).
struct HdAssignment {
  int hd;
  double raHours;
  double decDegrees;
  const char* properName;  // "" keeps the data's
  const char* reason;
};
const std::vector<HdAssignment>& HdAssignments();

// Stars of the data kept in the catalogue although they are fainter than its magnitude limit.
struct RequiredStar {
  int hd;
  const char* reason;
};
const std::vector<RequiredStar>& RequiredStars();

// How a placed star is found.
enum class PlacedKind { kSun, kGalacticCentre, kHd, kPublished };

struct PlacedStar {
  int index;
  PlacedKind kind;
  int hd;               // kHd
  const char* key;      // kPublished: PublishedStar::key
  const char* name;     // the catalogue name it must carry ("" keeps the derived name)
  const char* expect;   // text the written name begins with (checked on write and by the tests)
  double distanceLy;    // 0 keeps the derived distance
  double rotationDays;  // 0 keeps the derived period
  const char* reason;
};
const std::vector<PlacedStar>& PlacedStars();

}  // namespace media
