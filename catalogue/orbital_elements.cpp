// The Solar System's mean elements at J2000.0, rebuilt in scene units whenever the scale of
// the orbits changes, and the catalogue columns that follow from them.
#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "stars/state.h"

namespace {

// Fills the working element table from constant mean elements and derives the catalogue's
// eccentricities and periods from it. Angles and daily motions take MeanMotionFactor, while
// semi-major axes take OrbitScale. Moon axes then get a second pass that compares them with the
// drawn size of their host. Only after that are the PlanetCatalog and MoonCatalog columns written,
// and the orbit samplers read both the elements and those columns.
struct ElementRow {
  double inclination, node, perihelion, semiMajorAxisAu, meanMotion, eccentricity, meanLongitude;
};

// Saturn's sidereal period is 10759.22 days; the 10832-day figure found in some tables
// would put Saturn 8 degrees a century off (16 to 19 degrees at 1800 and 2200).
constexpr double kSaturnMeanMotion = 360 / 10759.22;

// Rows are addressed by position from the lists below and from the orbit samplers, so a row
// inserted in the middle would shift every later orbit onto the wrong body. Angles are in degrees
// and the mean motion in degrees a day: row 3 gives 360 / 0.985614, about 365.25 days.
const ElementRow kElementTable[kElementRows] = {
    {0, 0, 0, 0, 0, 0, 0},
    {7.00501581774664, 48.3305412456167, 77.4548198348157, 0.387098212180484, 4.0923461535798, 0.205630294212849, 252.250703852085},
    {3.3945899723872, 76.6783819811614, 131.864339789779, 0.723326927487206, 1.60214808839692, 0.00675578658029798, 181.979113136003},
    {0.000103915593458054, 140.382251261947, 102.917932276338, 0.999996427240967, 0.985614448976815, 0.0167023622009266, 100.463136413115},
    {1.84987626954185, 49.562018397514, 336.099388010601, 1.5236789923378, 0.524039380202899, 0.0933151015237068, 355.455871515129},
    {1.30462579102682, 100.491580217698, 15.557630812544, 5.20426657893418, 0.0830561897702076, 0.0487748880699846, 34.376104296686},
    {2.48524035059663, 113.642810975526, 89.656672573679, 9.58201719681287, kSaturnMeanMotion, 0.0557232192505296, 50.004422600957},
    {0.772555500153561, 73.9898214825984, 170.531139044344, 19.2294119473886, 0.0116886552584667, 0.0444055864551395, 313.486855671658},
    {1.76797500423638, 131.794310421109, 37.441163850095, 30.1036615065137, 0.00596741548173501, 0.0112142689248565, 305.208444826974},
    {17.1513941500893, 110.286832311349, 224.050328852403, 39.2642099774606, 0.00400598003090219, 0.24467166435554, 239.073391225015},
    {5.2402735026076, 123.9580570778, 72.880728120538, 0.00252165704765, 13.17635815, 0.0631472168679833, 219.554001710707},
    {26.056446639017, 84.8082604201963, 67.5214894468203, 6.269205029e-05, 1128.844585, 0.014703321759751, 257.411402452184},
    {27.5678185813458, 83.669963507864, 296.842830292358, 0.000156808257377594, 285.161897, 0.00030555408499852, 300.647352277371},
    {2.21263272051943, 336.851770240193, 43.4604550400383, 0.00282189401865542, 203.4889538, 0.00496445853864306, 18.1785642807233},
    {1.79097299695702, 332.628598161847, 226.676830379428, 0.00448719323058839, 101.3747235, 0.00983938285311717, 212.681688997546},
    {2.21413483813525, 343.173750808047, 294.050002035719, 0.00715740089406637, 50.3176081, 0.00144572950362631, 220.026419030402},
    {2.01690959733179, 337.943919991525, 355.288936864674, 0.0125872721168023, 21.5710715, 0.00743710399034074, 79.1887488237619},
    {27.7183527710617, 169.239053142056, 333.641586552338, 0.00816618717179, 22.5769768, 0.0285987173069032, 137.084277444924},
    {97.817516961074, 167.621428124838, 10.550562001359, 0.00291604640755158, 41.3514316, 0.00251617221942524, 84.1753763473188},
    {97.8733177107829, 167.753278572812, 59.581894287109, 0.00390074372664547, 26.7394932, 0.000533792049561316, 155.273801150967},
    {130.262017518257, 215.846586136283, 264.05883696477, 0.00237096645510373, 61.2572637, 2.8144778635821e-05, 290.476733131303},
    {112.811974522868, 227.416007643159, 180.784324797591, 0.000118542826008924, 56.3625225, 0.00949801575427069, 188.830524708199},
    {162.196040591782, 59.5078696728986, 171.957543985751, 17.9215074799363, 0.0129909905583864, 0.967270166679983, 237.806444115988},
    {27.001761045915, 172.05368890271, 283.473292841208, 0.00124796506802467, 381.994555, 0.023251489273432, 318.162624790413},
};

// A moon's orbit is kept clear of its host planet as drawn: host row and clearance factor.
struct MoonClearance {
  int elementRow, hostRow;
  double factor;
};
const MoonClearance kMoonClearances[] = {
    {10, 123, 3}, {11, 124, 1.5}, {12, 124, 2.5}, {13, 125, 1.5}, {14, 125, 2},
    {15, 125, 2.5}, {16, 125, 3.5}, {17, 126, 3}, {18, 127, 2}, {19, 127, 3},
    {20, 128, 3}, {21, 129, 3}, {23, 126, 2.5},
};

// Element rows behind PlanetCatalog rows 121..130 and MoonCatalog rows 0..12.
const int kPlanetRowElements[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 22};
// Entry 7 is element row 23, which sits out of sequence at the end of the table. The sampler's own
// list of moon elements has the same order and must change together with this one.
const int kMoonRowElements[13] = {10, 11, 12, 13, 14, 15, 16, 23, 17, 18, 19, 20, 21};
constexpr int kFirstSolarPlanetRow = 121;

}  // namespace

// Every value is computed from the constant table, never from the previous contents of
// OrbitalElements, so repeated calls do not compound the scales. The host radii, the scales and a
// nonzero MeanMotionFactor must be in place before the call.
void InitOrbitalElements() {
  // SolarMeanAnomaly subtracts 2451545 from the first epoch, so with this value its day numbers
  // count straight from J2000.0.
  for (double& epoch : ElementEpochs) epoch = 2451545.0;

  // Row 0 is skipped; the lists of element rows start at 1.
  for (int k = 1; k < kElementRows; ++k) {
    const ElementRow& t = kElementTable[k];
    double* row = OrbitalElements[k];
    row[kElInclination] = t.inclination * MeanMotionFactor;
    row[kElNode] = t.node * MeanMotionFactor;
    row[kElPerihelion] = t.perihelion * MeanMotionFactor;
    row[kElMeanMotion] = t.meanMotion * MeanMotionFactor;
    row[kElMeanLongitude] = t.meanLongitude * MeanMotionFactor;
    // A pure ratio, so it takes neither the angle factor nor the orbit scale.
    row[kElEccentricity] = t.eccentricity;
    row[kElSemiMajorAxis] = t.semiMajorAxisAu * OrbitScale;
  }
  // This has to follow the loop above, which writes the plain scaled axis for the same rows.
  for (const MoonClearance& m : kMoonClearances) {
    double drawnHost = m.factor * double(PlanetCatalog.radius[m.hostRow]) * BodyScale * 100 * 11.20890998840332;
    double scaled = kElementTable[m.elementRow].semiMajorAxisAu * OrbitScale;
    // An axis that already clears the host is kept; a shorter one is added to the clearance, not
    // just raised to it. With a clearance of 300, 350 stays 350 but 200 becomes 500.
    OrbitalElements[m.elementRow][kElSemiMajorAxis] = scaled >= drawnHost ? scaled : scaled + drawnHost;
  }

  // Dividing the factor back out gives the period in days whatever MeanMotionFactor is. For
  // element row 10 that is 360 / 13.17635815, about 27.32 days.
  auto period = [](int k) { return float(360 / (OrbitalElements[k][kElMeanMotion] / MeanMotionFactor)); };
  for (int i = 0; i < 10; ++i) {
    int k = kPlanetRowElements[i];
    PlanetCatalog.eccentricity[kFirstSolarPlanetRow + i] = float(OrbitalElements[k][kElEccentricity]);
    // SolarPlanetOrbitSamples uses this column as the span it samples, so row 130, with a period
    // of about 27711.5 days, is sampled up to day 27711.
    PlanetCatalog.period[kFirstSolarPlanetRow + i] = period(k);
  }
  for (int i = 0; i < 13; ++i) {
    int k = kMoonRowElements[i];
    MoonCatalog.eccentricity[i] = float(OrbitalElements[k][kElEccentricity]);
    // For moon rows after 0 the sampler multiplies this period by the row's sample factor to get
    // its span.
    MoonCatalog.period[i] = period(k);
  }
}
