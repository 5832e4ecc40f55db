// Published values of the bodies the planet packs hold. Values are rounded from the studies
// named beside each system; where a study gives no periapsis date or angle the field is 0.
//
// Contents
//   Planets and discs of real stars
//   Binaries
//   Proxima Centauri in alpha Centauri's system
//   The Sun's bodies and moons
//   Rows the simulator names
#include "media/lib/planet_tables.h"

namespace media {

// Body kinds used here: 1 clarified jovian (about 350 to 800 K), 3 brown dwarf (above 13
// Jupiter masses), 4 Jupiter twin (cold giant), 5 ammonia-cloud jovian (below about 150 K),
// 6 and 7 dark hot jupiter (about 900 to 1400 K), 8 hot super-earth (small, above about
// 500 K), 9 disc, 10 sulfurous-cloud jovian (about 250 to 350 K), 12 water-cloud jovian (about
// 150 to 250 K), 14 cloudy hot jupiter (above about 1400 K, or hazy), 23 temperate small
// planet (a planet-type body without a class text). Equilibrium temperatures follow from the
// host's luminosity and the orbit.

// ---- Planets and discs of real stars ----

const std::vector<PlanetarySystem>& PlanetarySystems() {
  // A system gives an HD number, or 0 and a name, then its display name and the row of its first
  // body; its bodies take consecutive rows in the order listed. 55 Cancri starts at 49, so b, c, d
  // and e fall on 49 to 52 as FixedRows expects, and sorting them by distance would put e on row
  // 49. Epsilon Eridani's belt likewise stands before its planet to land on row 67. A body's
  // fields are name, kind, semi-major axis (AU), period (days), eccentricity, inclination,
  // argument of periapsis, node, periapsis date, mass, radius and albedo.
  static const std::vector<PlanetarySystem> table = {
      {{9826, ""}, "upsilon Andromedae", 0,
       {
           {"Upsilon Andromedae b (HD9826b)", 6, 0.0594, 4.617111, 0.02, 0, 0, 0, 0, 0.69, -1, 0},
           {"Upsilon Andromedae c (HD9826c)", 1, 0.829, 241.26, 0.26, 7.87, 241.7, 236.85, 0, 13.98, -1, 0},
           {"Upsilon Andromedae d (HD9826d)", 12, 2.53, 1276.46, 0.299, 23.76, 258.8, 4.07, 0, 10.25, -1, 0},
       },
       "Butler et al. 2006 (b); McArthur et al. 2010, astrometric inclinations and true masses (c, d)"},
      {{95128, ""}, "47 Ursae Majoris", 3,
       {
           {"47 Ursae Majoris b (HD95128b)", 12, 2.10, 1078, 0.032, 0, 0, 0, 0, 2.53, -1, 0},
           {"47 Ursae Majoris c (HD95128c)", 5, 3.6, 2391, 0.098, 0, 0, 0, 0, 0.54, -1, 0},
       },
       "Gregory and Fischer 2010"},
      {{39060, ""}, "beta Pictoris", 8,
       {
           {"Beta Pictoris b (HD39060b)", 14, 9.93, 8590, 0.10, 89.0, 0, 31.8, 0, 11.9, 1.46, 0},
           {"Beta Pictoris c (HD39060c)", 14, 2.68, 1205, 0.32, 89.0, 0, 31.1, 0, 8.9, -1, 0},
       },
       "Lacour et al. 2021 (GRAVITY astrometry); radius of b from Chilcote et al. 2017"},
      {{0, "Ross 128"}, "Ross 128", 10,
       {
           {"Ross 128 b (GJ447b)", 23, 0.0496, 9.8658, 0.116, 0, 0, 0, 0, 0.0044, -1, 0},
       },
       "Bonfils et al. 2018"},
      {{0, "Wolf 1061"}, "Wolf 1061", 11,
       {
           {"Wolf 1061 b (GJ628b)", 8, 0.0375, 4.8869, 0, 0, 0, 0, 0, 0.0060, -1, 0},
           {"Wolf 1061 c (GJ628c)", 23, 0.089, 17.867, 0, 0, 0, 0, 0, 0.0107, -1, 0},
           {"Wolf 1061 d (GJ628d)", 23, 0.470, 217.21, 0.55, 0, 0, 0, 0, 0.0242, -1, 0},
       },
       "Astudillo-Defru et al. 2017"},
      {{0, "Luyten"}, "Luyten's Star", 14,
       {
           {"Luyten b (GJ273b)", 23, 0.0911, 18.6498, 0.10, 0, 0, 0, 0, 0.00909, -1, 0},
           {"Luyten c (GJ273c)", 8, 0.0360, 4.7234, 0.17, 0, 0, 0, 0, 0.00371, -1, 0},
       },
       "Astudillo-Defru et al. 2017"},
      {{0, "Teegarden"}, "Teegarden's Star", 16,
       {
           {"Teegarden's Star b (GJ1002.1b)", 23, 0.0252, 4.9100, 0, 0, 0, 0, 0, 0.00330, -1, 0},
           {"Teegarden's Star c (GJ1002.1c)", 23, 0.0443, 11.409, 0, 0, 0, 0, 0, 0.00349, -1, 0},
       },
       "Zechmeister et al. 2019"},
      {{0, "Barnard"}, "Barnard's Star", 18,
       {
           {"Barnard b (GJ699b)", 8, 0.0229, 3.1533, 0, 0, 0, 0, 0, 0.00116, -1, 0},
       },
       "Gonzalez Hernandez et al. 2024"},
      {{209100, ""}, "epsilon Indi", 22,
       {
           {"Epsilon Indi Ab (HD209100b)", 5, 11.55, 16509, 0.26, 64.25, 0, 0, 0, 3.25, -1, 0},
       },
       "Feng et al. 2019"},
      {{189733, ""}, "HD 189733", 31,
       {
           {"HD 189733 b (HD189733b)", 14, 0.03142, 2.21857567, 0, 85.71, 90, 0, 2454279.436714, 1.13, 1.138, 0.40},
       },
       "Torres et al. 2008 and Agol et al. 2010 (orbit, mass, radius); Evans et al. 2013 (albedo in blue light)"},
      {{218396, ""}, "HR 8799", 33,
       {
           {"HR 8799 b (HD218396b)", 4, 68, 166130, 0, 26, 0, 64, 0, 7, 1.2, 0},
           {"HR 8799 c (HD218396c)", 4, 43, 83540, 0, 26, 0, 64, 0, 10, 1.3, 0},
           {"HR 8799 d (HD218396d)", 4, 27, 41565, 0, 26, 0, 64, 0, 10, 1.2, 0},
           {"HR 8799 e (HD218396e)", 4, 16.4, 19676, 0, 26, 0, 64, 0, 10, 1.2, 0},
       },
       "Marois et al. 2008 and 2010 (separations, masses, radii); periods from Kepler's third law with "
       "the host mass 1.52 of Wang et al. 2018"},
      {{120136, ""}, "tau Bootis", 37,
       {
           {"Tau Bootis b (HD120136b)", 6, 0.0481, 3.312433, 0.011, 44.5, 0, 0, 0, 5.95, -1, 0},
       },
       "Butler et al. 2006 (orbit); Brogi et al. 2012 (inclination and true mass)"},
      {{209458, ""}, "HD 209458", 48,
       {
           {"HD 209458 b (HD209458b)", 6, 0.04707, 3.52474859, 0, 86.71, 90, 0, 2452826.628521, 0.69, 1.38, 0.038},
       },
       "Knutson et al. 2007 and Torres et al. 2008 (orbit, mass, radius); Rowe et al. 2008 (albedo)"},
      {{75732, ""}, "55 Cancri", 49,
       {
           {"55 Cancri b (HD75732b)", 1, 0.1134, 14.6516, 0, 0, 0, 0, 0, 0.8306, -1, 0},
           {"55 Cancri c (HD75732c)", 10, 0.2373, 44.3989, 0.03, 0, 0, 0, 0, 0.1714, -1, 0},
           {"55 Cancri d (HD75732d)", 5, 5.957, 5574.2, 0.13, 0, 0, 0, 0, 3.878, -1, 0},
           {"55 Cancri e (HD75732e)", 8, 0.01544, 0.7365474, 0.05, 83.59, 90, 0, 2455733.006, 0.02513, 0.1673, 0},
           {"55 Cancri f (HD75732f)", 12, 0.7708, 259.88, 0.08, 0, 0, 0, 0, 0.141, -1, 0},
       },
       "Bourrier et al. 2018"},
      {{0, "Gliese 876"}, "Gliese 876", 63,
       {
           {"Gliese 876 b (GJ876b)", 12, 0.208317, 61.1166, 0.0324, 59, 0, 0, 0, 2.2756, -1, 0},
           {"Gliese 876 c (GJ876c)", 10, 0.129590, 30.0881, 0.25591, 59, 0, 0, 0, 0.7142, -1, 0},
           {"Gliese 876 e (GJ876e)", 12, 0.3343, 124.26, 0.055, 59, 0, 0, 0, 0.046, -1, 0},
           {"Gliese 876 d (GJ876d)", 8, 0.020807, 1.937780, 0.207, 59, 0, 0, 0, 0.021, -1, 0},
       },
       "Rivera et al. 2010"},
      {{22049, ""}, "epsilon Eridani", 67,
       {
           {"Epsilon Eridani belt (HD22049 disk)", 9, 64, 195900, 0, 34, 0, 0, 0, 0, 0.5, 0},
           {"Epsilon Eridani b (HD22049b)", 12, 3.48, 2692, 0.07, 89, 0, 0, 0, 0.78, -1, 0},
       },
       "Greaves et al. 2014 and MacGregor et al. 2015 (the outer belt at 64 AU, inclined 34 degrees); "
       "Mawet et al. 2019 (planet b)"},
      {{62509, ""}, "Pollux", 88,
       {
           {"Pollux b (HD62509b)", 1, 1.64, 589.64, 0.02, 0, 0, 0, 0, 2.30, -1, 0},
       },
       "Hatzes et al. 2006"},
      {{137759, ""}, "iota Draconis", 89,
       {
           {"Iota Draconis b (HD137759b)", 3, 1.448, 511.1, 0.70, 46.4, 90.7, 0, 0, 16.4, -1, 0},
       },
       "Hill et al. 2021 (true mass from the Hipparcos-Gaia astrometry)"},
      {{0, "Gliese 581"}, "Gliese 581", 90,
       {
           {"Gliese 581 e (GJ581e)", 8, 0.0285, 3.153, 0, 0, 0, 0, 0, 0.00549, -1, 0},
           {"Gliese 581 b (GJ581b)", 8, 0.0406, 5.3686, 0, 0, 0, 0, 0, 0.0497, -1, 0},
           {"Gliese 581 c (GJ581c)", 8, 0.0721, 12.919, 0, 0, 0, 0, 0, 0.0171, -1, 0},
       },
       "Trifonov et al. 2018"},
      {{115617, ""}, "61 Virginis", 94,
       {
           {"61 Virginis b (HD115617b)", 8, 0.050201, 4.2150, 0.12, 0, 0, 0, 0, 0.016, -1, 0},
           {"61 Virginis c (HD115617c)", 1, 0.2175, 38.021, 0.14, 0, 0, 0, 0, 0.0573, -1, 0},
           {"61 Virginis d (HD115617d)", 10, 0.476, 123.01, 0.35, 0, 0, 0, 0, 0.072, -1, 0},
       },
       "Vogt et al. 2010"},
      {{117176, ""}, "70 Virginis", 97,
       {
           {"70 Virginis b (HD117176b)", 1, 0.4837, 116.6926, 0.3988, 0, 358.71, 0, 0, 7.46, -1, 0},
       },
       "Butler et al. 2006"},
      {{0, "TRAPPIST-1"}, "TRAPPIST-1", 100,
       {
           {"TRAPPIST-1 b", 8, 0.01154, 1.510826, 0, 89.728, 0, 0, 0, 0.004323, 0.0996, 0},
           {"TRAPPIST-1 c", 8, 0.01580, 2.421937, 0, 89.778, 0, 0, 0, 0.004115, 0.0979, 0},
           {"TRAPPIST-1 d", 23, 0.02227, 4.049219, 0, 89.896, 0, 0, 0, 0.001221, 0.0703, 0},
           {"TRAPPIST-1 e", 23, 0.02925, 6.101013, 0, 89.793, 0, 0, 0, 0.002177, 0.0821, 0},
           {"TRAPPIST-1 f", 23, 0.03849, 9.207540, 0, 89.740, 0, 0, 0, 0.003269, 0.0932, 0},
           {"TRAPPIST-1 g", 23, 0.04683, 12.352446, 0, 89.742, 0, 0, 0, 0.004156, 0.1007, 0},
           {"TRAPPIST-1 h", 23, 0.06189, 18.772866, 0, 89.805, 0, 0, 0, 0.001026, 0.0674, 0},
       },
       "Agol et al. 2021 (periods, radii and masses from the transit timings)"},
      {{0, "Gliese 436"}, "Gliese 436", 110,
       {
           {"Gliese 436 b (GJ436b)", 7, 0.0291, 2.643898, 0.152, 86.774, 325.8, 0, 0, 0.0799, 0.372, 0},
       },
       "Lanotte et al. 2014; its escaping hydrogen cloud: Ehrenreich et al. 2015"},
      {{216956, ""}, "Fomalhaut", 115,
       {
           {"Fomalhaut belt (HD216956 disk)", 9, 136.3, 419400, 0.12, 65.6, 0, 0, 0, 0, 0.5, 0},
       },
       "MacGregor et al. 2017 (the belt's radius, eccentricity and inclination); period for a host of 1.92 "
       "solar masses"},
      {{69830, ""}, "HD 69830", 116,
       {
           {"HD 69830 b (HD69830b)", 8, 0.0785, 8.667, 0.10, 0, 0, 0, 0, 0.032, -1, 0},
           {"HD 69830 c (HD69830c)", 1, 0.186, 31.56, 0.13, 0, 0, 0, 0, 0.037, -1, 0},
           {"HD 69830 d (HD69830d)", 12, 0.63, 197, 0.07, 0, 0, 0, 0, 0.057, -1, 0},
       },
       "Lovis et al. 2006"},
      {{217014, ""}, "51 Pegasi", 700,
       {
           {"51 Pegasi b (HD217014b)", 6, 0.0527, 4.230785, 0, 80, 0, 0, 0, 0.46, -1, 0},
       },
       "Butler et al. 2006 (orbit); Martins et al. 2015 (inclination and true mass)"},
  };
  // Masses and radii are Jupiter's units: TRAPPIST-1 b's 0.004323 times 317.8 is about 1.37 Earth
  // masses. A radius of -1 means none is given. Dates are Julian days; the bodies that have one
  // also have a periapsis angle of 90 degrees, which puts periapsis at mid-transit, so a transit
  // time serves as the date. HR 8799 b shows a derived period: 68^1.5 / sqrt(1.52) is about 455
  // years, or 166130 days. Before adding a body, look at the next system's first row: 61 Virginis
  // fills 94 to 96 and 70 Virginis starts at 97.
  return table;
}

// ---- Binaries ----

const std::vector<PublishedBinary>& PublishedBinaries() {
  // Component fields: name, MK type, effective temperature, mass and radius (solar), V.
  static const std::vector<PublishedBinary> table = {
      {{19356, ""}, "Algol", 140, 20,
       {"Aa1", "B8V", 12550, 3.17, 2.73, 2.2}, {"Aa2", "K2IV", 4900, 0.70, 3.48, 5.0},
       2.867328, 0, 98.70, 0, 47.4, 0, 6, 0, "Baron et al. 2012 (interferometric orbit, masses and radii)"},
      {{48915, ""}, "Sirius", 141, 40,
       {"A", "A1V", 9940, 2.063, 1.711, -1.46}, {"B", "DA2", 25000, 1.018, 0.0084, 8.44},
       18309.4, 0.59142, 136.336, 329.161, 45.400, 1994.5715, 1, 0, "Bond et al. 2017"},
      {{31964, ""}, "epsilon Aurigae", 142, 124,
       {"A", "F0Ia", 7750, 3.63, 143, 2.98}, {"B", "B5V", 15000, 5.9, 3.9, 12.0},
       9896.0, 0.227, 89.0, 39.2, 0, 1953.0, 6, 0,
       "Stefanik et al. 2010 (orbit); Kloppenborg et al. 2010 and 2015 (inclination, masses, the F star's "
       "radius); the B star hides in its dust disc"},
      {{61421, ""}, "Procyon", 143, 132,
       {"A", "F5IV-V", 6530, 1.478, 2.031, 0.37}, {"B", "DQZ", 7740, 0.592, 0.01234, 10.7},
       14916.8, 0.3984, 31.1, 272.2, 97.3, 1967.97, 1, 0, "Bond et al. 2015"},
      {{34029, ""}, "Capella", 144, 152,
       {"Aa", "G8III", 4970, 2.5687, 11.98, 0.91}, {"Ab", "G0III", 5730, 2.4828, 8.83, 0.76},
       104.02128, 0.00089, 137.156, 342.6, 40.522, 1990.71, 3, 0, "Torres et al. 2015"},
      {{116656, ""}, "Mizar A", 145, 192,
       {"Aa", "A2V", 9000, 2.43, 2.4, 2.9}, {"Ab", "A2V", 9000, 2.50, 2.4, 2.9},
       20.53835, 0.5354, 60.5, 104.2, 106.0, 0, 3, 0, "Hummel et al. 1998"},
      {{128620, ""}, "alpha Centauri", 680, 244,
       {"A", "G2V", 5790, 1.1055, 1.2234, 0.01}, {"B", "K1V", 5260, 0.9373, 0.8632, 1.33},
       29187, 0.5179, 79.205, 51.65, 204.85, 1955.66, 1, 0,
       "Kervella et al. 2016 (orbit and masses) and Kervella et al. 2017 (radii)"},
      {{165341, ""}, "70 Ophiuchi", 146, 246,
       {"A", "K0V", 5300, 0.90, 0.91, 4.2}, {"B", "K4V", 4400, 0.70, 0.67, 6.2},
       32281, 0.499, 121.16, 194.0, 302.12, 1895.94, 1, 0, "Pourbaix 2000; masses from Eggenberger et al. 2008"},
      {{98230, ""}, "xi Ursae Majoris", 147, 250,
       {"A", "F8.5V", 6000, 0.98, 0.97, 4.33}, {"B", "G2V", 5700, 0.85, 0.90, 4.80},
       21870, 0.398, 122.13, 307.94, 101.85, 1995.06, 1, 0, "Mason et al. 1995 (Sixth Catalog of Orbits)"},
      {{4614, ""}, "eta Cassiopeiae", 148,
       260, {"A", "F9V", 5970, 0.972, 1.04, 3.44}, {"B", "K7V", 4000, 0.57, 0.60, 7.51},
       175320, 0.497, 34.76, 268.59, 278.42, 1889.6, 1, 0, "Strand 1969 (Sixth Catalog of Orbits)"},
      {{8890, ""}, "Polaris", 149, 269,
       {"Aa", "F7Ib", 6015, 4.5, 37.5, 2.0}, {"Ab", "F6V", 6500, 1.26, 1.04, 9.2},
       10807, 0.608, 127.6, 303.0, 0, 1987.66, 4, 0, "Evans et al. 2008 (Hubble images and the astrometric orbit)"},
      {{110379, ""}, "Porrima", 150, 277,
       {"A", "F0V", 7100, 1.4, 1.4, 3.48}, {"B", "F0V", 7100, 1.4, 1.4, 3.50},
       61700, 0.8814, 148.0, 256.8, 31.8, 2005.13, 1, 0, "Scardia et al. 2007"},
      {{116658, ""}, "Spica", 151, 295,
       {"A", "B1III-IV", 24700, 10.9, 8.1, 1.2}, {"B", "B2V", 18500, 6.8, 4.4, 3.2},
       4.0145, 0.146, 65.9, 255, 116, 0, 3, 0, "Herbison-Evans et al. 1971 (intensity interferometry)"},
      {{36486, ""}, "delta Orionis", 152, 299,
       {"Aa1", "O9.5II", 29500, 24, 16.5, 2.5}, {"Aa2", "B1V", 25600, 8.4, 6.5, 5.6},
       5.732436, 0.1133, 76.5, 141.3, 0, 0, 6, 0, "Pablo et al. 2015"},
      {{208816, ""}, "VV Cephei", 153, 333,
       {"A", "M2Iab", 3800, 18.2, 1050, 5.0}, {"B", "B0V", 25000, 18.6, 13, 7.0},
       7430, 0.346, 77, 25, 0, 0, 6, 0, "Wright 1977 (orbit and masses); Bauer et al. 2008 (the supergiant's radius)"},
      {{68273, ""}, "gamma2 Velorum", 154, 341,
       {"A", "O7.5III", 35000, 28.5, 17, 1.99}, {"B", "WC8", 57000, 9.0, 6, 4.2},
       78.53, 0.334, 65.5, 68, 247.7, 0, 3, 0, "North et al. 2007 (interferometric orbit)"},
      {{40183, ""}, "Menkalinan", 155, 343,
       {"A", "A1mIV", 9350, 2.376, 2.762, 2.7}, {"B", "A1mIV", 9200, 2.291, 2.568, 2.9},
       3.96004, 0, 76.0, 0, 0, 0, 6, 0, "Southworth et al. 2007"},
      {{32068, ""}, "zeta Aurigae", 156, 345,
       {"A", "K4Ib", 3960, 5.8, 148, 3.9}, {"B", "B5V", 15200, 4.8, 4.5, 5.2},
       972.16, 0.40, 87.0, 328.4, 0, 0, 6, 0, "Bennett et al. 1996"},
      {{25204, ""}, "lambda Tauri", 159, 351,
       {"A", "B3V", 18700, 7.18, 6.4, 3.5}, {"B", "A4IV", 8000, 1.89, 5.3, 5.5},
       3.952952, 0, 70, 0, 0, 0, 6, 0, "Fekel and Tomkin 1982"},
      {{139006, ""}, "Alphecca", 160, 359,
       {"A", "A0V", 9700, 2.58, 3.04, 2.24}, {"B", "G5V", 5800, 0.92, 0.90, 7.3},
       17.3599, 0.370, 88.2, 311, 0, 0, 6, 0, "Tomkin and Popper 1986"},
      {{123999, ""}, "12 Bootis", 161, 370,
       {"A", "F9IV", 6130, 1.4160, 2.5, 5.3}, {"B", "F9IV", 6230, 1.3740, 1.9, 5.8},
       9.604565, 0.19253, 107.99, 286.8, 86.8, 0, 3, 0, "Boden et al. 2005"},
      {{151890, ""}, "mu1 Scorpii", 162, 372,
       {"A", "B1.5V", 24000, 8.3, 3.9, 3.1}, {"B", "B6.5V", 17000, 4.6, 4.6, 4.9},
       1.44627, 0, 65.4, 0, 0, 0, 6, 0, "van Antwerpen and Moon 2010"},
      {{210027, ""}, "iota Pegasi", 163, 376,
       {"A", "F5V", 6580, 1.326, 1.47, 3.94}, {"B", "G8V", 5350, 0.819, 0.75, 6.6},
       10.213033, 0, 95.85, 0, 176.9, 0, 3, 0, "Boden et al. 1999"},
      {{83808, ""}, "omicron Leonis", 164, 402,
       {"A", "F9III", 6100, 2.12, 6.3, 3.6}, {"B", "A7m", 7600, 1.87, 2.2, 4.8},
       14.498, 0, 57.6, 0, 191.6, 0, 3, 0, "Hummel et al. 2001"},
      {{358, ""}, "Alpheratz", 165, 404,
       {"A", "B8IVpMnHg", 13800, 3.6, 2.7, 2.1}, {"B", "A3V", 8500, 1.85, 1.65, 4.3},
       96.7015, 0.535, 105.6, 77.4, 104, 0, 3, 0, "Pan et al. 1992"},
      {{87901, ""}, "Regulus", 166, 408,
       {"A", "B8IVn", 12460, 3.7, 4.16, 1.40}, {"B", "DA", 12000, 0.31, 0.05, 13},
       40.102, 0, 90, 0, 0, 0, 3, 0, "Gies et al. 2020 (the pre-white-dwarf companion)"},
      {{37742, ""}, "Alnitak", 167, 410,
       {"Aa", "O9.5Ib", 29500, 33, 20, 2.08}, {"Ab", "B1IV", 29000, 14, 7.3, 4.28},
       2687.3, 0.338, 98.8, 204.2, 83.9, 0, 1, 0, "Hummel et al. 2013"},
      {{37468, ""}, "sigma Orionis", 168, 412,
       {"Aa", "O9.5V", 35000, 16.99, 5.6, 4.61}, {"Ab", "B0.5V", 31000, 12.81, 4.8, 5.20},
       143.198, 0.77896, 56.378, 204, 292.2, 0, 1, 0, "Schaefer et al. 2016"},
      {{174638, ""}, "Sheliak", 169, 424,
       {"A", "B6-8II", 13300, 2.97, 15.2, 3.52}, {"B", "B0.5", 30000, 12.76, 6.0, 5.5},
       12.9414, 0, 92.25, 0, 254.39, 0, 6, 1,
       "Zhao et al. 2008 (interferometric orbit and masses); the gainer shown with its close-up model, since "
       "the donor overflows onto it"},
      {{23850, ""}, "Atlas", 170, 481,
       {"A", "B8III", 12300, 4.74, 5.2, 3.84}, {"B", "B8V", 11500, 3.42, 2.6, 5.46},
       290.984, 0.2385, 107.87, 154, 0, 0, 1, 0, "Zwahlen et al. 2004"},
      {{150680, ""}, "zeta Herculis", 171, 485,
       {"A", "G0IV", 5820, 1.45, 2.56, 2.90}, {"B", "K0V", 5300, 0.98, 0.90, 5.53},
       12583, 0.46, 131, 0, 0, 0, 1, 0, "Soderhjelm 1999 (Hipparcos orbit and masses)"},
      {{132742, ""}, "delta Librae", 172, 491,
       {"A", "A0IV", 9400, 4.9, 3.5, 4.9}, {"B", "K0IV", 4900, 1.7, 4.0, 7.5},
       2.3273543, 0, 80.5, 0, 0, 0, 6, 0, "Tomkin 1978 (a semidetached Algol-type pair)"},
      {{65818, ""}, "V Puppis", 173, 548,
       {"A", "B1Vp", 26000, 14.9, 6.0, 4.7}, {"B", "B3", 24000, 7.8, 5.4, 5.4},
       1.4545, 0, 78, 0, 0, 0, 6, 0, "Stickland et al. 1998 (a near-contact pair)"},
  };
  // The two numbers after the name are the planet row of the pair's centre of mass and the moon
  // row of its first star; the second star takes the next moon row. Sheliak has 169 and 424, so
  // its gainer B is moon 425, and the 1 before its source marks the close-up model. New pairs
  // therefore need two free moon rows. After the stars come period in days, eccentricity,
  // inclination, argument of periapsis, node and periapsis date, here a calendar year and not a
  // Julian day. No separation is stored, but period and masses fix it: Sirius's 18309.4 days and
  // 3.081 solar masses give about 19.8 AU.
  return table;
}

// ---- Proxima Centauri in alpha Centauri's system ----

const StarBodyInSystem& ProximaInAlphaCentauri() {
  // The HD number is that of alpha Centauri in PublishedBinaries, whose centre of mass is row 680;
  // Proxima follows it on row 681. The star's fields are those of a binary's component. Then come
  // its orbit about the pair, 8700 AU and 199800000 days (about 547000 years), eccentricity,
  // inclination, argument of periapsis, node and date, and last the first moon row of its planets.
  // They count on from 67 in the order listed, so d is 67, b is 68 and c is 69. FixedRows expects
  // c on 69, the moon row that gets a ring, so the order must stay.
  static const StarBodyInSystem proxima = {
      {128620, ""}, 681, {"Proxima Centauri", "M5.5Ve", 3042, 0.1221, 0.1542, 11.13},
      8700, 199800000, 0.50, 107.6, 72.3, 126, 0, 67,
      {
          {"Proxima Centauri d", 8, 0.02885, 5.12338, 0, 0, 0, 0, 0, 0.00082, -1, 0},
          {"Proxima Centauri b", 23, 0.04856, 11.18427, 0.02, 0, 0, 0, 0, 0.00337, -1, 0},
          {"Proxima Centauri c", 4, 1.489, 1928, 0.04, 0, 0, 0, 0, 0.022, -1, 0},
      },
      "Kervella et al. 2017 (Proxima's orbit about alpha Centauri A and B); Faria et al. 2022 (planets b and "
      "d); Damasso et al. 2020 (candidate c, whose possible images by Gratton et al. 2020 suggested rings)"};
  // The planets above use the same fields and Jupiter units as PlanetarySystems, although they
  // occupy moon rows here: b's 0.00337 Jupiter masses are about 1.07 Earth masses.
  return proxima;
}

// ---- The Sun's bodies and moons ----

const std::vector<SolarBody>& SolarBodies() {
  // Mean elements at J2000.0 of Standish's "Keplerian Elements for Approximate Positions of
  // the Major Planets" (JPL, 1800 to 2050): semi-major axis, eccentricity, inclination, mean
  // longitude, longitude of perihelion, node; periods are the sidereal periods of NASA's
  // planetary fact sheets; masses in Earth masses. The comet's and the belt's elements are
  // the loader's own.
  static const std::vector<SolarBody> table = {
      {"mercury", "Mercury", 15, 0.38709927, 87.9691, 0.20563593, 7.00497902, 77.45779628, 48.33076593, 252.25032350,
       0, 0.0553},
      {"venus", "Venus", 16, 0.72333566, 224.701, 0.00677672, 3.39467605, 131.60246718, 76.67984255, 181.97909950, 0,
       0.815},
      {"earth", "Earth", 17, 1.00000261, 365.256, 0.01671123, 0, 102.93768193, 0, 100.46457166, 0, 1},
      {"mars", "Mars", 18, 1.52371034, 686.980, 0.09339410, 1.84969142, -23.94362959, 49.55953891, -4.55343205, 0,
       0.107},
      {"jupiter", "Jupiter", 22, 5.20288700, 4332.589, 0.04838624, 1.30439695, 14.72847983, 100.47390909,
       34.39644051, 0, 317.8},
      {"saturn", "Saturn", 22, 9.53667594, 10759.22, 0.05386179, 2.48599187, 92.59887831, 113.66242448, 49.95424423,
       1, 95.2},
      {"uranus", "Uranus", 22, 19.18916464, 30685.4, 0.04725744, 0.77263783, 170.95427630, 74.01692503,
       313.23810451, 5, 14.5},
      {"neptune", "Neptune", 22, 30.06992276, 60189, 0.00859048, 1.77004347, 44.96476227, 131.78422574,
       -55.12002969, 0, 17.1},
      {"pluto", "Pluto", 19, 39.48211675, 90560, 0.24882730, 17.14001206, 224.06891629, 110.30393684, 238.92903833,
       0, 0.0022},
      // Halley's comet: the elements of its 1986 return (Yeomans and Kiang 1981); the nucleus's
      // albedo 0.04 from Giotto.
      {"", "Halley (1P/Halley)", 20, 17.834, 27740, 0.9672772, 162.2422, 58.86004 + 59.3985, 59.3985, 0, 0, 3.68e-11},
      // The main belt: its total mass of 2.39e21 kg (Pitjeva and Pitjev 2018).
      {"", "Asteroid belt", 9, 2.7, 365, 0, 0, 0, 0, 0, 0, 0.0004},
  };
  // The order of the entries is the order of the rows: Mercury is 121, Earth 123, Saturn 126 and
  // the belt 131, so an entry added or moved shifts those after it and breaks FixedRows. After the
  // eccentricity and inclination come the longitude of perihelion, the node and the mean
  // longitude, in that order. The perihelion is a longitude, not an argument as in the other
  // tables; subtract the node to get the argument, for Mercury 77.46 - 48.33 = 29.13 degrees.
  // Angles are not reduced to 0 to 360: Mars gives -23.94 - 49.56 = -73.50, the same as 286.50.
  return table;
}

// The Sun's moons, whose position in the table is their moon row: the Moon is 0, Io 3, Titan 8 and
// Charon 12. FixedRows reserves 0 to 12 for them, and the next moon rows in these tables start at
// 20 with Algol's stars. A row holds a lowercase identifier, the display name, the body kind, the
// eccentricity and the inclination in degrees.
const std::vector<SolarMoon>& SolarMoons() {
  // Eccentricities and inclinations of JPL's planetary satellite mean elements; radii, albedos,
  // magnitudes and colours come from stellarium-data's ssystem_major.ini.
  static const std::vector<SolarMoon> table = {
      {"moon", "Moon", 15, 0.0549, 5.145},         {"phobos", "Phobos (Mars I)", 21, 0.0151, 1.093},
      {"deimos", "Deimos (Mars II)", 21, 0.0002, 0.93}, {"io", "Io (Jupiter I)", 15, 0.0041, 0.050},
      {"europa", "Europa (Jupiter II)", 15, 0.0094, 0.470}, {"ganymede", "Ganymede (Jupiter III)", 15, 0.0013, 0.204},
      {"callisto", "Callisto (Jupiter IV)", 15, 0.0074, 0.205}, {"mimas", "Mimas (Saturn I)", 15, 0.0196, 1.574},
      {"titan", "Titan (Saturn VI)", 15, 0.0288, 0.306},  {"titania", "Titania (Uranus III)", 15, 0.0011, 0.340},
      {"oberon", "Oberon (Uranus IV)", 15, 0.0014, 0.058}, {"triton", "Triton (Neptune I)", 15, 0.000016, 156.885},
      {"charon", "Charon (Pluto I)", 15, 0.0002, 0.080},
  };
  // The moons are grouped by planet, in the planets' order from the Sun. Triton's inclination of
  // 156.885 degrees is above 90 because it circles Neptune backwards; folding it to 23.115 would
  // reverse its motion.
  return table;
}

// ---- Rows the simulator names ----

const std::vector<FixedRow>& FixedRows() {
  // Rows whose number matters because the loader treats them specially or refers to them. The flag
  // is true for a moon row and false for a planet row; planets and moons are numbered separately,
  // so planet row 0 is upsilon Andromedae b while moon row 0 is the Moon. The name is what the row
  // must hold, without the catalogue name in brackets that PlanetarySystems adds, and the last
  // text says why. Stars of a pair go by their component's name, as A for moon row 424, and a
  // pair's centre of mass by both, as AB for row 680.
  static const std::vector<FixedRow> table = {
      {false, 8, "Beta Pictoris b", "a giant: the loader gives row 8 a ring of type 7"},
      {false, 22, "Epsilon Indi Ab", "a giant: the loader gives row 22 a ring of type 4"},
      {false, 33, "HR 8799 b", "a giant: the loader gives row 33 a ring of type 1"},
      {false, 88, "Pollux b", "a giant: the loader gives row 88 a ring of type 9"},
      {false, 89, "Iota Draconis b", "a giant (a brown dwarf): the loader gives row 89 a ring of type 3"},
      {false, 97, "70 Virginis b", "a giant: the loader gives row 97 a ring of type 3"},
      {false, 31, "HD 189733 b", "an orbit of 2.2 days at row 31, which has its own orbit-line factor"},
      {false, 37, "Tau Bootis b", "tau Bootis (star 909) turns with its planet's 3.31-day orbit"},
      {false, 48, "HD 209458 b", "HD 209458 (star 4829) is tilted by 86 degrees, as its transiting planet's orbit"},
      {false, 49, "55 Cancri b", "rows 49 to 52 are 55 Cancri b to e, which the loader names"},
      {false, 50, "55 Cancri c", "55 Cancri c"},
      {false, 51, "55 Cancri d", "55 Cancri d"},
      {false, 52, "55 Cancri e", "55 Cancri e, the 0.74-day orbit of row 52's orbit-line factor"},
      {false, 60, "", "left empty: the loader sets row 60's orbit radius to 0.1 AU"},
      {false, 67, "Epsilon Eridani belt", "a debris disc (kind 9): the loader gives row 67 a ring of type 4"},
      {false, 110, "Gliese 436 b",
       "an evaporating low-mass hot planet (kind 7, 0.08 Jupiter masses) of star 6450, Gliese 436"},
      {false, 115, "Fomalhaut belt", "a debris disc (kind 9): the loader gives row 115 a ring of type 2"},
      {false, 121, "Mercury", "rows 121 to 131 are the Sun's bodies"},
      {false, 131, "Asteroid belt", "the Sun's asteroid belt, a disc"},
      {false, 502, "", "left empty: the loader turns row 502's periapsis to 180 degrees"},
      {false, 680, "AB", "alpha Centauri A and B's centre of mass, before Proxima"},
      {false, 681, "Proxima Centauri", "Proxima Centauri is row 681 of alpha Centauri's system"},
      {false, 688, "", "left empty: the loader writes a year per AU as row 688's period"},
      {false, 693, "", "left empty, as row 688"},
      {false, 694, "", "left empty, as row 688"},
      {false, 700, "51 Pegasi b", "51 Pegasi (star 2568): a single star whose rows lie above 131"},
      {true, 0, "Moon", "moon rows 0 to 12 are the Sun's moons"},
      {true, 69, "Proxima Centauri c",
       "a ringed body: the loader gives moon row 69 a ring of type 6; moon rows 67 to 69 carry maps"},
      {true, 424, "A", "beta Lyrae: its gainer (moon 425) has a close-up model"},
  };
  // These entries restate positions that follow from first rows and list order in the tables
  // above, so a change there has to be checked against them. Moving 55 Cancri from 49 to 50, for
  // example, would put b where c is expected and break four entries at once. Rows 60, 502, 688,
  // 693 and 694 are to stay free: Gliese 876 starts at 63 and 55 Cancri ends at 53, which leaves
  // 60 in the gap. Like the other tables, this one is built on the first call and lives until the
  // program ends, so callers may hold on to the reference.
  return table;
}

}  // namespace media
