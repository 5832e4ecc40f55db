// The builder's planet tables: published values of the Sun's bodies and moons, of the planets
// of real stars and of the components of real binaries, and the layout that places each at
// the planet or moon row the simulator's code names. Every value carries its source in words.
#pragma once
#include <string>
#include <vector>

namespace media {

// How a host star is found in the star catalogue: by its HD number, or for a star the
// builder gives by its published values (no HD number) by the text its name begins with.
struct HostStar {
  int hd;
  const char* namePrefix;
};

// A planet, disc or other planet-type body. Angles in degrees, the periapsis (or, for a
// near-circular transiting orbit, the mid-transit) as a Julian date, 0 where the source gives
// none (J2000.0 is then used).
struct PublishedPlanet {
  const char* name;
  int kind;             // the simulator's body kind (planets.h lists them)
  double semiMajorAxisAu;
  double periodDays;
  double eccentricity;
  double inclination;   // 0 where unmeasured
  double periapsisArg;
  double node;
  double periapsisJd;
  double massJupiter;   // the minimum mass where the inclination is unknown
  double radiusJupiter; // -1 unmeasured
  double albedo;        // 0 unmeasured
};

// The bodies of one star, at consecutive rows from firstRow.
struct PlanetarySystem {
  HostStar host;
  const char* hostName;  // for messages
  int firstRow;
  std::vector<PublishedPlanet> planets;
  const char* source;
};
const std::vector<PlanetarySystem>& PlanetarySystems();

// One star of a binary.
struct BinaryComponent {
  const char* name;       // "A", "B": the loader puts the star's name in front
  const char* mkType;     // "A1V"
  double temperature;     // K
  double massSun, radiusSun;
  double vmag;
};

// A binary shown as its centre of mass (a planet row of kind 0) with the two components as its
// moon rows, the first the catalogue star itself (kind 100), the second its companion (50).
// Angles of the primary's orbit about the centre of mass; the companion's periapsis lies half
// a turn on. The semi-major axis follows from the period and the masses (Kepler's third law).
struct PublishedBinary {
  HostStar host;
  const char* hostName;
  int centreRow;
  int firstMoon;
  BinaryComponent primary, companion;
  double periodDays;
  double eccentricity, inclination, periapsisArg, node;
  double periapsisYear;  // Besselian-free decimal year of a periastron, 0 unknown (J2000.0)
  int detectionType;     // 1 visual, 3 spectroscopic, 4 astrometric, 6 eclipsing
  int companionCloseKind;  // close-up model of the companion, 0 none
  const char* source;
};
const std::vector<PublishedBinary>& PublishedBinaries();

// Proxima Centauri as a body of alpha Centauri's system: it orbits the centre of mass of A
// and B, and its planets are its moon rows.
struct StarBodyInSystem {
  HostStar host;
  int row;
  BinaryComponent star;
  double semiMajorAxisAu, periodDays, eccentricity, inclination, periapsisArg, node, periapsisYear;
  int firstMoon;
  std::vector<PublishedPlanet> planets;
  const char* source;
};
const StarBodyInSystem& ProximaInAlphaCentauri();

// The Sun's rows 121 to 131 and moon rows 0 to 12: what the tables of the Solar System give
// (the loader writes its own radii, masses, moon orbits and the comet's and belt's elements
// over what is written here).
struct SolarBody {
  const char* section;   // the body's section of stellarium-data's ssystem_major.ini, "" none
  const char* name;
  int kind;
  double semiMajorAxisAu, periodDays, eccentricity, inclination, perihelionLongitude, node, meanLongitude;
  int ringType;
  double massEarth;
};
const std::vector<SolarBody>& SolarBodies();  // rows 121 to 131
struct SolarMoon {
  const char* section;
  const char* name;
  int kind;
  double eccentricity, inclination;
};
const std::vector<SolarMoon>& SolarMoons();  // moon rows 0 to 12

// A planet or moon row that the simulator's code names, with what it must hold.
struct FixedRow {
  bool moon;
  int row;
  const char* expect;  // text the row's name begins with; "" for a row left empty
  const char* reason;
};
const std::vector<FixedRow>& FixedRows();

}  // namespace media
