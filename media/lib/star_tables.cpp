/*
 * Supplies fixed star data as five tables, each built on the first call of its function and
 * returned by reference afterwards. The rows carry no logic: code that reads them has to apply
 * them. They are tied together by two kinds of reference, the HD number and the text key of a
 * published star, so a key or number changed in one table must be changed wherever another row
 * uses it. Zero and the empty string mean that a field gives no value.
 */
#include "media/lib/star_tables.h"

namespace media {

namespace {
// Turns hours, minutes and seconds into decimal hours, not degrees: Hours(14, 39, 36.49) is 14 +
// 0.65 + 0.010136 = 14.660136. One hour of right ascension is 15 degrees.
constexpr double Hours(double h, double m, double s) { return h + m / 60 + s / 3600; }
// The sign is a separate argument because a minus on the degrees would be lost when they are 0, as
// for a declination just south of the equator. It applies to the whole sum: Degrees(-1, 60, 50,
// 2.4) is -(60 + 0.833333 + 0.000667) = -60.834, whereas adding the minutes to -60 would move the
// star north.
constexpr double Degrees(double sign, double d, double m, double s) { return sign * (d + m / 60 + s / 3600); }
}  // namespace

// Keys must be unique, since owners and placed stars refer to them. An owner must be the key of
// another row here; each one now stands before its companions. Several rows have 0 as HD or
// Hipparcos number, so a lookup by number must skip 0 or it would confuse unrelated stars. The
// replacement radius is a choice for each row: 20 arc seconds keeps the two pairs of epsilon Lyrae
// apart, but Trapezium A and B lie only about 9 apart, so one entry of the data can fall within
// the radius of both.
const std::vector<PublishedStar>& PublishedStars() {
  // Positions, distances, V magnitudes and types from the published catalogues (SIMBAD,
  // RECONS, the Bright Star Catalogue and the Washington Double Star Catalog). The KStars files
  // end near magnitude 8, hold alpha Centauri without HD numbers and merge the pairs of
  // epsilon Lyrae and the Trapezium into blends, so these stars come from here.
  static const std::vector<PublishedStar> table = {
      {"alp Cen A", "Rigil Kentaurus (HD128620)", Hours(14, 39, 36.49), Degrees(-1, 60, 50, 2.4), 4.37, -0.01,
       "G2V", 128620, 71683, "alp Cen", "", 60},
      {"alp Cen B", "Toliman (HD128621)", Hours(14, 39, 35.06), Degrees(-1, 60, 50, 15.1), 4.37, 1.33, "K1V",
       128621, 71681, "alp Cen", "alp Cen A", 60},
      {"Proxima Cen", "Proxima Centauri (GJ551)", Hours(14, 29, 42.95), Degrees(-1, 62, 40, 46.2), 4.2465,
       11.13, "M5.5Ve", 0, 70890, "", "", 30},
      {"Barnard", "Barnard's Star (GJ699)", Hours(17, 57, 48.50), Degrees(1, 4, 41, 36.2), 5.96, 9.51, "M4.0V",
       0, 87937, "", "", 30},
      {"Wolf 359", "Wolf 359 (GJ406)", Hours(10, 56, 28.83), Degrees(1, 7, 0, 52.3), 7.86, 13.54, "M6.0V", 0, 0,
       "", "", 30},
      {"Ross 128", "Ross 128 (GJ447)", Hours(11, 47, 44.40), Degrees(1, 0, 48, 16.4), 11.01, 11.13, "M4.0V", 0,
       57548, "", "", 30},
      {"Luyten", "Luyten's Star (GJ273)", Hours(7, 27, 24.50), Degrees(1, 5, 13, 32.8), 12.35, 9.87, "M3.5V", 0,
       36208, "", "", 30},
      {"Kapteyn", "Kapteyn's Star (HD33793)", Hours(5, 11, 40.58), Degrees(-1, 45, 1, 6.4), 12.83, 8.85, "M1VI",
       33793, 24186, "", "", 30},
      {"Wolf 1061", "Wolf 1061 (GJ628)", Hours(16, 30, 18.06), Degrees(-1, 12, 39, 45.3), 14.05, 10.07,
       "M3.5V", 0, 80824, "", "", 30},
      {"Gliese 876", "Gliese 876 (GJ876)", Hours(22, 53, 16.73), Degrees(-1, 14, 15, 49.3), 15.24, 10.17,
       "M4V", 0, 113020, "", "", 30},
      {"Gliese 581", "Gliese 581 (GJ581)", Hours(15, 19, 26.83), Degrees(-1, 7, 43, 20.2), 20.55, 10.57, "M3V",
       0, 74995, "", "", 30},
      {"Teegarden", "Teegarden's Star (GJ1002.1)", Hours(2, 53, 0.85), Degrees(1, 16, 52, 53.3), 12.50, 15.13,
       "M7.0V", 0, 0, "", "", 30},
      {"GJ 436", "Gliese 436 (GJ436)", Hours(11, 42, 11.09), Degrees(1, 26, 42, 23.7), 31.88, 10.67, "M2.5V", 0,
       57087, "", "", 30},
      {"TRAPPIST-1", "TRAPPIST-1 (2MASS J23062928-0502285)", Hours(23, 6, 29.28), Degrees(-1, 5, 2, 28.5),
       40.66, 18.80, "M8V", 0, 0, "", "", 30},
      // A Mira the data lacks (the KStars files hold it at none of its phases).
      {"R Cas", "R Cassiopeiae (HD224490)", Hours(23, 58, 24.87), Degrees(1, 51, 23, 19.7), 570, 4.4, "M7IIIe",
       224490, 118188, "", "", 30},
      // Epsilon Lyrae, the double double: epsilon1 (A, B) and epsilon2 (C, D), 208" apart; B and D,
      // 2.3" from their primaries, share the primaries' positions as companions.
      {"eps Lyr A", "Epsilon1 Lyrae A (HD173582)", Hours(18, 44, 20.34), Degrees(1, 39, 40, 12.4), 162, 5.15,
       "A4V", 173582, 91919, "eps Lyr", "", 20},
      {"eps Lyr C", "Epsilon2 Lyrae C (HD173607)", Hours(18, 44, 22.78), Degrees(1, 39, 36, 45.8), 161, 5.25,
       "A8Vn", 173607, 91926, "eps Lyr", "", 20},
      {"eps Lyr B", "Epsilon1 Lyrae B (HD173583)", Hours(18, 44, 20.34), Degrees(1, 39, 40, 12.4), 162, 6.10,
       "F1V", 173583, 0, "eps Lyr", "eps Lyr A", 20},
      {"eps Lyr D", "Epsilon2 Lyrae D (HD173608)", Hours(18, 44, 22.78), Degrees(1, 39, 36, 45.8), 161, 5.38,
       "F0Vn", 173608, 0, "eps Lyr", "eps Lyr C", 20},
      // The Trapezium of the Orion Nebula, theta1 Orionis A to D.
      {"the1 Ori A", "Theta1 Orionis A (HD37020)", Hours(5, 35, 15.83), Degrees(-1, 5, 23, 14.3), 1300, 6.73,
       "B0.5V", 37020, 26220, "Trapezium", "", 20},
      {"the1 Ori B", "Theta1 Orionis B (HD37021)", Hours(5, 35, 16.13), Degrees(-1, 5, 23, 6.8), 1300, 7.96,
       "B3V", 37021, 0, "Trapezium", "", 20},
      {"the1 Ori C", "Theta1 Orionis C (HD37022)", Hours(5, 35, 16.46), Degrees(-1, 5, 23, 22.8), 1300, 5.13,
       "O7V", 37022, 26221, "Trapezium", "", 20},
      {"the1 Ori D", "Theta1 Orionis D (HD37023)", Hours(5, 35, 17.26), Degrees(-1, 5, 23, 16.6), 1300, 6.71,
       "B1.5V", 37023, 26224, "Trapezium", "", 20},
  };
  // The vector lives until the program ends and its texts are literals, so references and pointers
  // to rows may be kept.
  return table;
}

// Each row changes one thing and leaves the other at its neutral value: Capella gets a new type
// with oblateness 0, the other five an oblateness with an empty type. The oblateness is a rounded
// percentage, not a fraction, and is polar over equatorial: Altair's 1.63 / 2.03 = 0.803 gives 80,
// and Achernar's ratio, quoted the other way round as 1.35, gives 1 / 1.35 = 0.741, or 74.
const std::vector<DataCorrection>& DataCorrections() {
  // Oblateness of the rapid rotators measured by interferometry (polar / equatorial radius).
  static const std::vector<DataCorrection> table = {
      {34029, "G8III", 0, "Capella: the data gives M1; the primary is a G8 giant"},
      {10144, "", 74, "Achernar: Req / Rpol = 1.35"},
      {187642, "", 80, "Altair: Rpol 1.63, Req 2.03 solar radii"},
      {87901, "", 75, "Regulus: Rpol 3.14, Req 4.16 solar radii"},
      {172167, "", 85, "Vega: Rpol 2.31, Req 2.73 solar radii"},
      {203280, "", 77, "Alderamin: Rpol 2.18, Req 2.82 solar radii"},
  };
  return table;
}

// These entries can't be looked up by HD number, as that is what they lack, so the position alone
// identifies them. A mistyped coordinate would therefore miss the star or give the number to a
// neighbour; 4 seconds of right ascension already make a whole arc minute at the equator. The
// empty name in the first row leaves that star's name alone.
const std::vector<HdAssignment>& HdAssignments() {
  static const std::vector<HdAssignment> table = {
      {20794, Hours(3, 19, 55.65), Degrees(-1, 43, 4, 11.2), "",
       "82 Eridani, a figure star of Eridanus: the data holds it as e Eri without its HD number"},
      {98230, Hours(11, 18, 10.90), Degrees(1, 31, 31, 44.9), "Alula Australis",
       "xi Ursae Majoris, a figure star of Ursa Major: the data holds it unnamed, without its HD number"},
      {115617, Hours(13, 18, 24.31), Degrees(-1, 18, 18, 40.3), "61 Vir",
       "61 Virginis, host of three planets: the data holds it unnamed, without its HD number"},
  };
  return table;
}

// HD 209458 and HD 217014 are also placed at fixed indices by PlacedStars, so dropping either row
// here could leave a placed index without its star.
const std::vector<RequiredStar>& RequiredStars() {
  // Hosts of the planet table's planets and binaries that the magnitude limit might leave out.
  static const std::vector<RequiredStar> table = {
      {189733, "HD 189733, host of the transiting hot Jupiter HD 189733 b"},
      {75732, "55 Cancri, host of five planets"},
      {218396, "HR 8799, host of four imaged giants"},
      {69830, "HD 69830, host of three Neptunes"},
      {209458, "HD 209458, host of the first transiting planet"},
      {217014, "51 Pegasi, host of the first hot Jupiter of a Sun-like star"},
  };
  return table;
}

// The kind decides which field finds the star: the HD number for kHd, the key for kPublished,
// neither for the Sun and the galactic centre. Published rows leave the HD number at 0 even where
// the star has one. Where a name is forced, the expected text repeats it; for published stars it
// is the beginning of PublishedStar::name, so renaming a star there means editing it here too. The
// indices of epsilon Lyrae follow the owners in that table: B at 5385 belongs to A at 5383, and D
// at 5386 to C at 5384.
const std::vector<PlacedStar>& PlacedStars() {
  // Rows of the simulator's built-in variable-star table are (index, magnitude, amplitude);
  // the star at each such index must have that magnitude and swing.
  static const std::vector<PlacedStar> table = {
      {0, PlacedKind::kSun, 0, "", "Sol", "Sol", 0, 0,
       "the Sun, stored under its Spanish name; the English name is written over it"},
      {1, PlacedKind::kHd, 8890, "", "", "Polaris", 0, 0,
       "Polaris: the variable-table row (1, 2.02, 0.04) is its magnitude and small Cepheid swing"},
      {7, PlacedKind::kHd, 4502, "", "", "Zeta And", 0, 0,
       "row (7, 3.92, 0.22): the GCVS range of zeta Andromedae is 3.92 to 4.14"},
      {12, PlacedKind::kHd, 32068, "", "", "Sadatoni (HD32068)", 0, 0,
       "row (12, 3.69, 0.28): zeta Aurigae, 3.70 to 3.97, is the closest GCVS range"},
      {909, PlacedKind::kHd, 120136, "", "", "Tau Boo", 0, 3.3128,
       "rotation period 3.3128 d and an untilted object: tau Bootis turns in step with the 3.31-day "
       "orbit of its planet"},
      {1354, PlacedKind::kHd, 110914, "", "Superba (HD110914)", "Superba (HD110914)", 0, 0,
       "Y Canum Venaticorum, the carbon star La Superba, under the name the simulator gives it"},
      {2060, PlacedKind::kHd, 187796, "", "", "Chi Cyg", 0, 0,
       "row (2060, 3.41, 13.09): a Mira with its maximum near 3.4 and the widest swing, chi Cygni "
       "(3.3 to 14.2)"},
      {4154, PlacedKind::kPublished, 0, "R Cas", "", "R Cassiopeiae", 0, 0,
       "row (4154, 4.41, 13.39): the Mira R Cassiopeiae, 4.4 to 13.5"},
      {4829, PlacedKind::kHd, 209458, "", "", "V376 Peg (HD209458)", 0, 0,
       "object tilted 86 degrees: the transiting planet host HD 209458, whose planet's orbit is "
       "inclined 86.7 degrees"},
      {2568, PlacedKind::kHd, 217014, "", "51 Pegasi (HD217014)", "51 Pegasi (HD217014)", 0, 0,
       "a single star whose planet rows lie above row 131: 51 Pegasi, with 51 Pegasi b at row 700"},
      {5378, PlacedKind::kHd, 172167, "", "", "Vega", 0, 0,
       "row (5378, -0.02, 0.09): Vega's GCVS range is -0.02 to 0.07; epsilon Lyrae follows it"},
      {5383, PlacedKind::kPublished, 0, "eps Lyr A", "", "Epsilon1 Lyrae A", 0, 0,
       "epsilon Lyrae, the two interleaved pairs: 5383 and 5385 are epsilon1 A and B"},
      {5384, PlacedKind::kPublished, 0, "eps Lyr C", "", "Epsilon2 Lyrae C", 0, 0,
       "epsilon Lyrae: 5384 and 5386 are epsilon2 C and D"},
      {5385, PlacedKind::kPublished, 0, "eps Lyr B", "", "Epsilon1 Lyrae B", 0, 0,
       "epsilon1 B, companion of 5383"},
      {5386, PlacedKind::kPublished, 0, "eps Lyr D", "", "Epsilon2 Lyrae D", 0, 0,
       "epsilon2 D, companion of 5384"},
      {6027, PlacedKind::kHd, 39801, "", "", "Betelgeuse", 0, 0,
       "Betelgeuse: row (6027, 0.0, 1.3) is its GCVS range 0.0 to 1.3"},
      {6028, PlacedKind::kHd, 34085, "", "", "Rigel", 0, 0, "Rigel: row (6028, 0.12, 0.1)"},
      {6036, PlacedKind::kPublished, 0, "the1 Ori A", "", "Theta1 Orionis A", 1300, 0,
       "the Trapezium, theta1 Orionis A to D, at the 1300 light-years the loader gives them"},
      {6037, PlacedKind::kPublished, 0, "the1 Ori B", "", "Theta1 Orionis B", 1300, 0, "the Trapezium, B"},
      {6038, PlacedKind::kPublished, 0, "the1 Ori C", "", "Theta1 Orionis C", 1300, 0, "the Trapezium, C"},
      {6039, PlacedKind::kPublished, 0, "the1 Ori D", "", "Theta1 Orionis D", 1300, 0, "the Trapezium, D"},
      {6450, PlacedKind::kPublished, 0, "GJ 436", "", "Gliese 436", 0, 0,
       "the host of row 110, the evaporating warm Neptune Gliese 436 b"},
      {7853, PlacedKind::kHd, 146233, "", "18 Sco (HD146233)", "18 Sco (HD146233)", 0, 0,
       "the reference of the sky's brightness scale: 18 Scorpii, a single solar twin 45.7 light-years "
       "away (parallax 70.7 mas, known to half a percent), whose absolute magnitude is the Sun's"},
      {9124, PlacedKind::kHd, 95950, "", "", "V528 Car", 0, 0,
       "row (9124, 6.52, 0.24): the supergiant V528 Carinae, 6.51 to 6.75"},
      {9132, PlacedKind::kGalacticCentre, 0, "", "", "", 0, 0,
       "the galactic centre, Sagittarius A*, whose record the loader writes"},
  };
  // Each index occurs once, but the rows aren't sorted (2568 follows 4829), so a search has to go
  // through them all.
  return table;
}

}  // namespace media
