// The Sun's bodies at their real sizes and flattening, and their rest orientation: the
// north poles of the Sun, the planets and the moons (right ascension and declination) turned
// into Euler angles in the scene's ecliptic frame.
#include <cmath>
#include <numbers>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "stars/state.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"

namespace {

int Moon(int row) { return MoonObjects.Number(row); }


// ---- Sizes ----

// f: radius in Earth radii; yp, zp: the y and z scale in percent of x.
struct BodySize {
  int object;
  double f, yp, zp;
  float preRotation;  // degrees about y before the uneven scaling, 0 none
  int moonRow;        // the moon whose pre-rotation it is, -1 none
};

// Scales one body, flattening it along y and z. A nonzero pre-rotation turns the mesh first and
// turns it back afterwards, so the uneven scaling acts along axes turned by that angle about y.
// Each turn is fixed into the pivot before the next step.
void Scale(const BodySize& b) {
  double k = BodyMeshFactor, s = BodyScale;
  if (b.preRotation != 0) {
    eng::YRotateObject(b.object, b.preRotation);
    eng::FixObjectPivot(b.object);
  }
  // For Jupiter, with k and s at 1, x is 100 * 11.20891043, about 1120.9, and y is 93.51256085 *
  // 11.20891043, about 1048.2.
  eng::ScaleObject(b.object, float(100 * k * b.f * s), float(b.yp * k * b.f * s), float(b.zp * k * b.f * s));
  if (b.preRotation != 0) {
    eng::YRotateObject(b.object, -b.preRotation);
    eng::FixObjectPivot(b.object);
    // A row with a pre-rotation must therefore name its moon, because the -1 used elsewhere is not
    // a valid index.
    MoonPreRotation[b.moonRow] = b.preRotation;
  }
}

// A shell is blended over its body and leaves the depth buffer alone, so it does not hide what is
// drawn behind it later.
void Shell(int object) {
  eng::GhostObjectOnMode(object, 0);
  eng::DisableObjectZWrite(object);
}

// ---- Rest orientation ----

constexpr double kDegree = std::numbers::pi / 180;

// Gives two unit vectors in equatorial axes, with y towards the celestial north pole. The node
// lies on the equator 90 degrees past the pole's right ascension, so it is at right angles to the
// pole. For the Earth's (0, 90) the pole is (0, 1, 0) and the node (0, 0, 1).
void Equatorial(double alpha, double delta, double (&pole)[3], double (&node)[3]) {
  pole[0] = std::cos(delta * kDegree) * std::cos(alpha * kDegree);
  pole[1] = std::sin(delta * kDegree);
  pole[2] = std::cos(delta * kDegree) * std::sin(alpha * kDegree);
  node[0] = std::cos((alpha + 90) * kDegree);
  node[1] = 0;
  node[2] = std::sin((alpha + 90) * kDegree);
}

// Turns the pole and node into the ecliptic frame and gives the angles that turn a body's y
// axis onto its pole and its x axis onto its node.
void RestAngles(double (&pole)[3], double (&node)[3], float (&angles)[3]) {
  // The obliquity of the ecliptic, the angle between the equatorial and ecliptic frames.
  const double e = 23.4393 * kDegree;
  // Both arrays are changed in place, so a second call on the same arrays would tilt them twice;
  // Equatorial has to refill them first. The Earth's pole (0, 1, 0) becomes about (0, 0.917,
  // 0.398).
  for (double* v : {pole, node}) {
    // Both old values are copied first, because the second line below still needs y after v[1] has
    // been overwritten.
    double y = v[1], z = v[2];
    v[1] = y * std::cos(e) - z * std::sin(e);
    v[2] = z * std::cos(e) + y * std::sin(e);
  }
  // Engine vectors 24, 25 and 26 are scratch space here, and each call overwrites them.
  eng::SetVector3(24, float(pole[0]), float(pole[1]), float(pole[2]));
  eng::SetVector3(25, float(node[0]), float(node[1]), float(node[2]));
  eng::CrossProductVector3(26, 24, 25);
  plat::Vec3 c{eng::GetXVector3(26), eng::GetYVector3(26), eng::GetZVector3(26)};
  plat::Mat4 m;
  // The rows are the body's x, y and z axes, all negated. Node and pole are at right angles to c,
  // so the half turn about c below reverses them and takes the minus signs off the first two rows.
  const float rows[3][3] = {{float(-node[0]), float(-node[1]), float(-node[2])},
                            {float(-pole[0]), float(-pole[1]), float(-pole[2])},
                            {-c.x, -c.y, -c.z}};
  // The three rows fill the upper left corner and the rest is the identity, so the matrix holds a
  // rotation and no shift.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m.m[i][j] = i < 3 && j < 3 ? rows[i][j] : (i == j ? 1.0f : 0.0f);
  plat::Vec3 turned = MatrixToEulerDegrees(RotateAboutAxis(m, c, 180));
  angles[0] = turned.x;
  angles[1] = turned.y;
  angles[2] = turned.z;
}

// The Sun's objects with the rest angles each takes, in the order they are turned: the moons
// with Titan's haze, the Sun, the planets with their shells and rings, then the comet.
template <class F>
void VisitRestOrientations(bool withComet, F visit) {
  // The angles are pointers into the shared tilt tables, not copies, so a visitor reads whatever
  // the tables hold at the time of the visit.
  struct Turned {
    int object;
    const float* angles;
  };
  // Shells and rings point to the angles of the body they belong to, so that they stay aligned
  // with it: Saturn and its ring both read row 126, and Titan and its haze both read moon row 8.
  const Turned turned[] = {
      {Moon(0), MoonTiltAngles[0]},   {Moon(1), MoonTiltAngles[1]},   {Moon(2), MoonTiltAngles[2]},
      {Moon(3), MoonTiltAngles[3]},   {Moon(4), MoonTiltAngles[4]},   {Moon(5), MoonTiltAngles[5]},
      {Moon(6), MoonTiltAngles[6]},   {Moon(7), MoonTiltAngles[7]},   {Moon(8), MoonTiltAngles[8]},
      {MoonAtmosphereObject, MoonTiltAngles[8]}, {Moon(9), MoonTiltAngles[9]},  {Moon(10), MoonTiltAngles[10]},
      {Moon(11), MoonTiltAngles[11]}, {Moon(12), MoonTiltAngles[12]}, {StarObjects.Number(0), BodyTiltAngles[0]},
      {SolarPlanetObject[1], BodyTiltAngles[121]}, {SolarPlanetObject[2], BodyTiltAngles[122]},
      {VenusAtmosphereObject, BodyTiltAngles[122]}, {SolarPlanetObject[3], BodyTiltAngles[123]},
      {EarthAtmosphereObject, BodyTiltAngles[123]}, {SolarPlanetObject[4], BodyTiltAngles[124]},
      {MarsAtmosphereObject, BodyTiltAngles[124]}, {SolarPlanetObject[5], BodyTiltAngles[125]},
      {SolarPlanetObject[6], BodyTiltAngles[126]}, {SaturnRingObject, BodyTiltAngles[126]},
      {SolarPlanetObject[7], BodyTiltAngles[127]}, {UranusRingObject, BodyTiltAngles[127]},
      {SolarPlanetObject[8], BodyTiltAngles[128]}, {SolarPlanetObject[9], BodyTiltAngles[129]},
  };
  for (const Turned& t : turned) visit(t.object, t.angles);
  // ComputeSolarOrientation does not fill entry 130, and its own passes leave the comet out. Only
  // the per-frame call includes it.
  if (withComet) visit(CometNucleusObject, BodyTiltAngles[130]);
}

}  // namespace

// Sets every size from one table in Earth radii. The rings of Saturn and Uranus repeat their
// planet's figures, so that they are scaled and flattened with it.
void ScaleSolarBodies() {
  const BodySize sizes[] = {
      {SolarPlanetObject[3], 1, 99.66463577, 100, 0, -1},
      {EarthAtmosphereObject, 1.001254284, 99.66463577, 100, 0, -1},
      {Moon(0), 0.272399163, 100, 100, 0, -1},
      {SolarPlanetObject[4], 0.532473417, 99.41139924, 100, 0, -1},
      {MarsAtmosphereObject, 0.534198045731, 99.41139924, 100, 0, -1},
      {SolarPlanetObject[1], 0.382509634, 100, 100, 0, -1},
      {SolarPlanetObject[2], 0.948834613, 100, 100, 0, -1},
      {VenusAtmosphereObject, 0.953224608, 100, 100, 0, -1},
      {SolarPlanetObject[5], 11.20891043, 93.51256085, 100, 0, -1},
      {SolarPlanetObject[6], 9.449149752, 90.20375655, 100, 0, -1},
      {SaturnRingObject, 9.449149752, 90.20375655, 100, 0, -1},
      {SolarPlanetObject[7], 4.00728112, 97.70726554, 100, 0, -1},
      {UranusRingObject, 4.00728112, 97.70726554, 100, 0, -1},
      {SolarPlanetObject[8], 3.882636631, 98.2918753, 100, 0, -1},
      {SolarPlanetObject[9], 0.187358697, 100, 100, 0, -1},
      {Moon(1), 0.001740357, 100, 100, 0, -1},
      {Moon(2), 0.000972092, 100, 100, 0, -1},
      {Moon(3), 0.286823431, 99.25112059, 99.44790642, 200.39f, 3},
      {Moon(4), 0.245232936, 99.79541342, 99.81459342, 36.022f, 4},
      {Moon(5), 0.412722204, 99.99810059, 99.9958213, 44.064f, 5},
      {Moon(6), 0.377759033, 99.99584959, 99.99169918, 259.51f, 6},
      {Moon(8), 0.403722715, 100, 100, 0, -1},
      {MoonAtmosphereObject, 0.416265542, 100, 100, 0, -1},
      {Moon(9), 0.123688097, 100, 100, 0, -1},
      {Moon(10), 0.119376495, 100, 100, 0, -1},
      {Moon(11), 0.212068095, 100, 100, 0, -1},
      {Moon(12), 0.09485524, 100, 100, 0, -1},
      {Moon(7), 0.032517317, 91.8997107, 94.88910318, 337.46f, 7},
  };
  for (const BodySize& b : sizes) {
    Scale(b);
    if (b.object == EarthAtmosphereObject || b.object == MarsAtmosphereObject || b.object == VenusAtmosphereObject ||
        b.object == MoonAtmosphereObject)
      Shell(b.object);
    // These three radii repeat the shell factors of the table above and have to change together
    // with them, although they are stored when the planet's row comes up, not the shell's.
    if (b.object == SolarPlanetObject[3]) PlanetCatalog.atmosphereRadius[123] = 1.001254284f;
    if (b.object == SolarPlanetObject[4]) PlanetCatalog.atmosphereRadius[124] = 0.534198045731f;
    if (b.object == SolarPlanetObject[2]) PlanetCatalog.atmosphereRadius[122] = 0.953224608f;
    // Measured after Scale, so the stored radius is that of the shell at its final size.
    if (b.object == MoonAtmosphereObject) MoonShellRadius[8] = eng::ObjectSizeActual(MoonAtmosphereObject, 1);
  }
}

// Fills the catalogue's flattening columns, then turns each pole into rest angles and applies
// them. ApplySolarBodyTilts reads the resulting tables in every frame, so this has to run before
// the first one.
void ComputeSolarOrientation() {
  // The yp column for the planets Mercury to Pluto, yp and zp for the moons.
  const float planetPolar[9] = {100, 100, 99.66463577f, 99.41139924f, 93.51256085f, 90.20375655f, 97.70726554f,
                                98.2918753f, 100};
  // The same figures as yp in ScaleSolarBodies, but in order of moon row, whereas the table there
  // lists row 7 last.
  const float moonPolar[13] = {100, 100, 100, 99.25112059f, 99.79541342f, 99.99810059f, 99.99584959f,
                               91.8997107f, 100, 100, 100, 100, 100};
  const float moonDepth[13] = {100, 100, 100, 99.44790642f, 99.81459342f, 99.9958213f, 99.99169918f,
                               94.88910318f, 100, 100, 100, 100, 100};
  // The float32 of each decimal sum.
  const double moonStart[13] = {1.5424,          25.19 + 1.075 + 0.046, 25.19 + 1.793 + 0.897, 3.12 + 0.036,
                                3.12 + 0.469 + 0.02, 3.12 + 0.17 + 0.074, 3.12 + 0.187 + 0.348, 26.73 + 1.566 + 0.005,
                                26.73 + 1.634 + 1.942, 97.86 + 0.079,  97.86 + 0.068,         29.56 + 156.834 + 0.511,
                                119.6 + 99.089};
  // Entry 0 is Mercury in row 121, so the Earth's 99.66463577 at index 2 goes to row 123.
  for (int i = 0; i < 9; ++i) PlanetCatalog.polarScale[121 + i] = planetPolar[i];
  for (int m = 0; m < 13; ++m) {
    MoonCatalog.polarScale[m] = moonPolar[m];
    MoonCatalog.scalePercent[m] = moonDepth[m];
    MoonCatalog.startAngle[m] = float(moonStart[m]);
  }

  // North poles: right ascension, declination (degrees).
  const double sun[2] = {286.13, 63.87};
  // Venus, Uranus and Pluto keep these poles and turn backwards through the negative rates in
  // solar_frame.cpp, so a pole and its spin rate have to be changed together. The Earth's pole is
  // that of the equatorial frame itself.
  const double planets[9][2] = {{281.01, 61.45},    {272.76, 67.16},     {0, 90},        {317.68143, 52.8865},
                                {268.056595, 64.495303}, {40.589, 83.537}, {257.311, -15.175}, {299.36, 43.46},
                                {312.993, 6.163}};
  const double moons[13][2] = {{269.9949, 66.5392}, {317.68, 52.90}, {316.65, 53.52}, {268.05, 64.50},
                               {268.08, 64.51},     {268.20, 64.57}, {268.72, 64.83}, {40.66, 83.52},
                               {36.41, 83.94},      {257.43, -15.10}, {257.43, -15.10}, {299.36, 41.17},
                               {312.993, 6.163}};
  Equatorial(sun[0], sun[1], BodyPole[0], BodyNode[0]);
  for (int i = 0; i < 9; ++i) Equatorial(planets[i][0], planets[i][1], BodyPole[121 + i], BodyNode[121 + i]);
  for (int m = 0; m < 13; ++m) Equatorial(moons[m][0], moons[m][1], MoonPole[m], MoonNode[m]);
  LogStartupTag("Leul");
  // Every pole and node has been filled by Equatorial by now, and each is converted exactly once
  // here.
  for (int r = 121; r <= 129; ++r) RestAngles(BodyPole[r], BodyNode[r], BodyTiltAngles[r]);
  for (int m = 0; m < 13; ++m) RestAngles(MoonPole[m], MoonNode[m], MoonTiltAngles[m]);
  RestAngles(BodyPole[0], BodyNode[0], BodyTiltAngles[0]);

  // Every object at its rest orientation, turned in the order x, y, z.
  VisitRestOrientations(false, [](int object, const float*) { eng::SetObjectRotationXyz(object); });
  // A separate pass after the one that sets the rotation order, because the same three angles give
  // a different pose in another order.
  VisitRestOrientations(false, [](int object, const float* a) { eng::RotateObject(object, a[0], a[1], a[2]); });
}

// Runs in each frame before the spins. Setting the rest angles outright discards the turn of the
// frame before, so the spin, which is worked out from DayNumber as a full angle, does not pile up
// from frame to frame.
void ApplySolarBodyTilts() {
  VisitRestOrientations(true, [](int object, const float* a) { eng::RotateObject(object, a[0], a[1], a[2]); });
}
