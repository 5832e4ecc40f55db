// State of the planetary systems: the planet and moon catalogues (one array per column) and
// the per-row tables of the shown system.
#pragma once
#include <cstdint>

#include "core/services/shared_types.h"

// The planet catalogue, one array per column; the derived fields follow the loaded ones. Row
// 723 belongs to the galactic centre's infalling star and is never loaded.
struct PlanetColumns {
  // Loaded from dat00933, in member order.
  float orbitRadius[kPlanetRows];    // semi-major axis, AU
  float radius[kPlanetRows];         // Jupiter radii; negative unknown
  float mass[kPlanetRows];           // Jupiter masses (the Sun's rows Earth masses)
  char name[kPlanetRows][60];
  int32_t kind[kPlanetRows];         // 0 centre of mass, 9 disc, 50 companion star, 100 the star itself
  int32_t ringType[kPlanetRows];     // 0 none, 1-4 Saturn-type ring, 5 and above Uranus-type
  float period[kPlanetRows];         // days
  float eccentricity[kPlanetRows];
  float inclination[kPlanetRows];    // degrees
  float perihelionArg[kPlanetRows];  // degrees
  float perihelionDate[kPlanetRows]; // days from J2000.0
  int32_t moonCount[kPlanetRows];
  int32_t firstMoon[kPlanetRows];
  int32_t colourClass[kPlanetRows];
  char spectralLetter[kPlanetRows][2];  // of a stellar body
  float visualMagnitude[kPlanetRows];
  char className[kPlanetRows][10];
  int32_t detectionType[kPlanetRows];  // 6 eclipsing
  float ascendingNode[kPlanetRows];    // degrees
  float albedo[kPlanetRows];           // 0 unknown
  int32_t colourR[kPlanetRows], colourG[kPlanetRows], colourB[kPlanetRows];
  float spinX[kPlanetRows], spinY[kPlanetRows], spinZ[kPlanetRows];
  int32_t spinFlag[kPlanetRows];       // above 0: spinX/Y/Z turn the body object

  // Derived at load.
  int32_t haloClass[kPlanetRows];      // halo billboard class, 0 none
  float polarScale[kPlanetRows];       // y scale percent of the body object
  float startAngle[kPlanetRows];       // degrees
  float catalogueOrbitRadius[kPlanetRows];  // AU as loaded, kept while orbit sizes change
  uint8_t radiusUnknown[kPlanetRows];
  float radiusRoot[kPlanetRows];
  float luminosity[kPlanetRows];       // stellar bodies, relative to the reference star
  float atmosphereRadius[kPlanetRows]; // Jupiter radii (the Sun's shells Earth radii)
  uint8_t hasAtmosphere[kPlanetRows];
  uint8_t hasRelief[kPlanetRows];
  float spectralLight[kPlanetRows];
  char shortName[kPlanetRows][60];     // the name up to its first "("
  char nameSuffix[kPlanetRows][60];    // from the first "(" on
};
inline PlanetColumns PlanetCatalog;

struct MoonColumns {
  // Loaded from dat00934, in member order.
  char name[kMoonRows][60];
  float radius[kMoonRows];           // Jupiter radii (the Sun's moons Earth radii); negative unknown
  float orbitRadius[kMoonRows];      // AU about its planet
  float period[kMoonRows];           // days
  float eccentricity[kMoonRows];
  float perihelionDate[kMoonRows];   // days from J2000.0
  float perihelionArg[kMoonRows];    // degrees
  float inclination[kMoonRows];      // degrees
  int32_t kind[kMoonRows];
  int32_t colourClass[kMoonRows];
  char spectralLetter[kMoonRows][2];
  float mass[kMoonRows];
  float visualMagnitude[kMoonRows];
  int32_t closeKind[kMoonRows];      // kind of the close-up model, 0 none
  char className[kMoonRows][10];
  int32_t detectionType[kMoonRows];
  float ascendingNode[kMoonRows];    // degrees
  float albedo[kMoonRows];
  int32_t colourR[kMoonRows], colourG[kMoonRows], colourB[kMoonRows];

  // Derived at load.
  int32_t planetRow[kMoonRows];  // the planet row the moon belongs to
  float startAngle[kMoonRows];
  uint8_t radiusUnknown[kMoonRows];
  float polarScale[kMoonRows];
  float scalePercent[kMoonRows];
  float diameterKm[kMoonRows];
  int32_t mapNumber[kMoonRows];
  int32_t elementsRow[kMoonRows];    // OrbitalElements row of the Sun's moons
  int32_t ringType[kMoonRows];
  uint8_t fixedTilt[kMoonRows];      // a binary component turned by tiltX/Y/Z
  float tiltX[kMoonRows], tiltY[kMoonRows], tiltZ[kMoonRows];  // degrees
  float spinPhase[kMoonRows];        // degrees at day number 0
  float spinSense[kMoonRows];        // +1 or -1
  float luminosity[kMoonRows];
  float atmosphereRadius[kMoonRows];
  uint8_t hasAtmosphere[kMoonRows];
  uint8_t hasRelief[kMoonRows];
  uint8_t irregularShape[kMoonRows];
  uint8_t nextCloseFlag[kMoonRows];  // the next row has a close-up model of kind 1 or 2
  float spectralLight[kMoonRows];
  char shortName[kMoonRows][60];
  char nameSuffix[kMoonRows][60];
};
inline MoonColumns MoonCatalog;

// ---- Start-up quality of the body objects (set by the planet loader) ----
inline uint8_t LowObjectQuality = 0;
inline uint8_t MediumObjectQuality = 0;
inline int32_t SmokePuffCount = 0;
inline int32_t BodyParticleCount = 0;
// 100 divided by the bounding radius of the sphere master 20001.
inline double SphereUnitScale = 0;

// Class texts in the current language: slot k of kind k + 1, and one per moon row.
inline char PlanetClassNames[22][40];
inline char MoonClassNames[kMoonRows][25];

// Per star: 1 when its bodies lie in the rows above 131 (a system with stellar bodies).
inline uint8_t HasStellarBodies[kStarCount];
// Per star: stellar bodies (kind above 49) among its rows and their moons; 1 when a moon
// has a close-up model.
inline int32_t StarStellarBodyCount[kStarCount];
inline uint8_t StarHasCloseModels[kStarCount];
// Per star: the variability an eclipsing pair of bodies gives it (percent level and target).
inline float StarVariableLevel[kStarCount];
inline float StarVariableTarget[kStarCount];

// Apparent diameters in pixels, written by whichever pass projects the body.
inline float PlanetApparentSize[kPlanetRows];
inline float MoonApparentSize[kMoonRows];
inline uint8_t PlanetWhiteDwarfBody[kPlanetRows];
inline uint8_t MoonWhiteDwarfBody[kMoonRows];

// ---- Display state of every body, put to its start value by the planet loader ----
inline int32_t LightningCountdown[kPlanetRows];
inline float BodyObjectRadius[kPlanetRows];       // scene units
inline float MoonObjectRadius[kMoonRows];
inline float AtmosphereShellRadius[kPlanetRows];
inline float BodyShadowRadius[kPlanetRows];
inline uint8_t DetailedBody[kPlanetRows], DetailedBodyMaps[kPlanetRows];
inline uint8_t DetailedMoon[kMoonRows], DetailedMoonMaps[kMoonRows];
inline uint8_t ForceRadiusScale[kPlanetRows];     // 1: the body keeps its own model's size
// Medium and high resolution maps exist: the body, its atmosphere shell, a moon.
struct MapAvailability {
  uint8_t body[kPlanetRows];
  uint8_t shell[kPlanetRows];
  uint8_t moon[kMoonRows];
};
inline MapAvailability MediumMapsAvailable;
inline MapAvailability HighMapsAvailable;
inline uint8_t BodyShown[kPlanetRows];            // the object is shown (changes once per switch)
inline uint8_t MoonShown[kMoonRows];
inline uint8_t BodyGlowFlags[kPlanetRows][3];
inline uint8_t MoonGlowFlags[kMoonRows][3];
inline float PlanetIntegrity[kPlanetRows];        // percent left by the asteroids game
inline float MoonIntegrity[kMoonRows];
inline uint8_t PlanetRemnantShown[kPlanetRows];
inline uint8_t MoonRemnantShown[kMoonRows];

// The body-particle settings of selected binary components (moon rows).
struct BodyParticleSetting {
  float setting[14];  // setting1 ... setting14
  int32_t angleRange, particleCount;
};
inline BodyParticleSetting MoonParticleSettings[kMoonRows];
// The moon row carries a body-particle stream: its star's close-up model was made with one.
inline uint8_t BodyParticleFlag[kMoonRows];
// Object numbers of the Sun's moons; entries 12 and 13 keep their start values.
inline int32_t SolarMoonObjects[15] = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};

// 1 = the detailed shadows of the current system must be generated.
inline int32_t ShadowBuildPending = 0;
// The moon row whose data label is drawn, -1 none.
inline int32_t DataLabelMoon = -1;

// Scene units per AU of the Solar System's orbits; the orbital elements are rebuilt after
// every change.
inline double OrbitScale = 4000;
// 0 real, 1 reduced, 2 smallest body and orbit sizes.
inline int16_t OrbitSizeMode = 0;
// The orbit-size keys enlarged the moons' orbits of the shown system; the moon orbit radii
// they saved first (AU, 0 none); a shadow rebuild waits for the system to be left.
inline uint8_t EnlargedMoonOrbits = 0;
inline float MoonSavedOrbitRadius[kMoonRows];
// An orbit-size animation of the Sun's system or of another star's runs: the scene frames it
// draws do not start another.
inline uint8_t OrbitResizeRunning = 0;
inline uint8_t SystemResizeRunning = 0;
// The Sun's catalogue radius before the smallest orbit size shrank it (0: not shrunk yet), and
// whether that step switched eclipse shadows off, so that real size switches them on again.
inline float SolarRadiusBeforeResize = 0;
inline uint8_t ShadowsSuspended = 0;
inline uint8_t ShadowRebuildMarked = 0;
// The System Gallery lays out the current system's bodies side by side.
inline uint8_t SystemGalleryOn = 0;
// The gallery's key latches: G (one latch for switching on and off, so a held G acts once), F2
// to F10 in the Sun's system and F2 to F12 in other stars' systems.
struct GalleryKeyLatchTable {
  uint8_t g = 0;
  uint8_t solar[9] = {};
  uint8_t system[11] = {};
};
inline GalleryKeyLatchTable GalleryKeyLatch;

// The star that owns each planet row.
inline int32_t PlanetHostStar[kPlanetRows];
// The planet or moon row that lists a star as a stellar body of its system (0 none), and the
// moon row linked to the star's close-up model.
inline int32_t StarPlanetRow[kStarCount];
inline int32_t StarMoonRow[kStarCount];
inline int32_t StarBodyLink[kStarCount];

// ---- Orbits and orbit planes ----
// The element set of the body being solved (degrees, scene units, days from J2000.0).
struct OrbitElementSet {
  double perihelionDate, inclination, node, perihelionLongitude, semiMajorAxis, dailyMotion;
  double eccentricity, meanLongitude, meanAnomaly, trueAnomaly, radius, x, y, z;
};
inline OrbitElementSet ElementSet;
// Each body's and moon's scene position (camera at the origin, scene units) once the frame of
// its system has run; the orbit solvers leave a body's offset from its star (a moon's from
// its planet) there until the frame adds the star's position.
inline double PlanetPosX[kPlanetRows], PlanetPosY[kPlanetRows], PlanetPosZ[kPlanetRows];
inline double MoonPosX[kMoonRows], MoonPosY[kMoonRows], MoonPosZ[kMoonRows];
// The day number the system's bodies were last placed at.
inline double SystemPlacedDay = 0;
inline double StarDistanceOfBody[kPlanetRows];
inline double MoonDistanceOfBody[kMoonRows];
// The turn of each star's system about its up axis: 1 - cos and sin of the angle.
struct SystemSpinPair {
  float turnVersine, turnSine;
};
inline SystemSpinPair SystemSpin[kStarCount];
// Euler angles (x, y, z degrees) of the orbit planes, and of the frame of the star last given
// to ComputeOrbitPlanes.
inline float BodyTiltAngles[kPlanetRows][3];
// The three sampled points (x, y, z) of each orbit whose plane gave those angles.
inline double PlanetOrbitPoints[kPlanetRows][3][3];
inline double MoonOrbitPoints[kMoonRows][3][3];
inline float MoonTiltAngles[kMoonRows][3];
inline float SystemOrientation[3];
// A star has at most this many planet rows, the length of the list of its system.
inline constexpr int kSystemPlanetLimit = 20;
// Planet rows of one star from the largest orbit to the smallest; -1 after the last.
inline int32_t SortedPlanets[kSystemPlanetLimit];

// ---- Object numbers of the Solar System scene (from the Sun's first body row) ----
inline int32_t SolarPlanetObject[10];  // 1 to 9: Mercury ... Pluto
inline int32_t EarthAtmosphereObject = 0;
inline int32_t VenusAtmosphereObject = 0;
inline int32_t MarsAtmosphereObject = 0;
inline int32_t MoonAtmosphereObject = 0;
inline int32_t SaturnRingObject = 0;
inline int32_t UranusRingObject = 0;
inline int32_t CometNucleusObject = 0;
inline int32_t CometEnvelopeObject = 0;
inline int32_t AsteroidObjectBase = 0;

// ---- The Solar System scene, set by its loader ----
// 100 divided by the bounding radius of the Earth's object and of the comet's: a radius in
// scene units times the factor gives the scale percent of an object built from that mesh.
inline double BodyMeshFactor = 0;
inline float CometMeshFactor = 0;
// The comet's size percent of this frame, and the frames its stream has been fading in (0 .. 4).
inline float CurrentShownPercent = 100;
inline int32_t CometEmissionRamp = 0;
inline float BeltSegmentSizeSq = 0;  // squared scaled size of one belt segment
// Apparent size (pixels) above which a body takes its high-resolution maps.
inline int32_t MapDetailThreshold = 500;
inline float MoonShellRadius[kMoonRows];  // Titan's haze shell (moon row 8)
// Pole and equator-node directions (unit vectors in the scene's ecliptic frame) of the Sun
// (row 0), its planets (rows 121 to 129) and moons; row 131's pole is the belt's normal.
inline double BodyPole[kPlanetRows][3], BodyNode[kPlanetRows][3];
inline double MoonPole[kMoonRows][3], MoonNode[kMoonRows][3];
// Degrees a moon's mesh is turned about y before its uneven x and z scaling.
inline float MoonPreRotation[kMoonRows];
// The mean outer and inner radius (mesh units) of the Solar System's two ring objects.
inline float SaturnRingRadii[2], UranusRingRadii[2];

// ---- Orbit lines of the shown system ----
// Scene positions placed by the system updates every frame: each star's system centre and
// each planet row's body; orbit lines are drawn around them.
inline double SystemCentre[kStarCount][3];
inline double PlanetWorldPos[kPlanetRows][3];
// Orbit-line sample factor of the short-period rows (0: no line), set by the planet loader.
inline int32_t PlanetOrbitSampleFactor[kPlanetRows];
inline int32_t MoonOrbitSampleFactor[kMoonRows];

// ---- Body tables of the shown system read and written by the magnitude passes ----
// Squared camera distance (scene units) of each row, current before the star passes run.
inline double PlanetDistanceSq[kPlanetRows];
inline double MoonDistanceSq[kMoonRows];
// Squared distance of a planet row from its star.
inline double PlanetStarDistanceSq[kPlanetRows];
inline float PlanetAlbedoRoot[kPlanetRows];  // square root of the albedo
inline float MoonAlbedoRoot[kMoonRows];
// Absolute magnitude of the stellar bodies (kind 50 and above; kind 3 gets 20).
inline float PlanetAbsoluteMagnitude[kPlanetRows];
inline float MoonAbsoluteMagnitude[kMoonRows];
inline float PlanetApparentMagnitude[kPlanetRows];
inline float MoonApparentMagnitude[kMoonRows];
// The point brightness factor (ref - m) / 2.5 x 0.4 the glow routines last gave a stellar body.
inline float PlanetPointIntensity[kPlanetRows];
inline float MoonPointIntensity[kMoonRows];
inline int32_t PlanetScreenX[kPlanetRows], PlanetScreenY[kPlanetRows];
inline int32_t MoonScreenX[kMoonRows], MoonScreenY[kMoonRows];
// The dot product of a body's position with the negated view direction (positive ahead of
// the camera), written by whichever pass projects the body.
inline float PlanetFacing[kPlanetRows];
inline float MoonFacing[kMoonRows];
// The same depth of the row that lists the shown star itself (kind 100), written by the
// star's placement in its system each frame for the occlusion and bloom passes.
inline float PlanetOnScreen[kPlanetRows];
inline float MoonOnScreen[kMoonRows];
// The sphere master's vertex on the equator at +x whose x is a body's radius; -1 until the
// mesh analysis finds it.
inline int32_t EquatorVertex = -1;

// The vertex tables the star-surface oscillation moves a star's mesh by: rest positions, a
// phase per vertex (degrees, not reduced), and the pairs of vertices that lie on one point
// (seams and poles). A pair's first vertex (twin 1) leads: its seamLink names its first pair,
// whose followers are the pairs after it with the same first vertex; a follower's seamLink is
// -1; a vertex without pairs has 0. Made once at start-up; a count of 0 moves nothing.
inline constexpr int kOscillationVertexCapacity = 8192;
struct VertexOscillationTable {
  int32_t count = 0;
  float x[kOscillationVertexCapacity], y[kOscillationVertexCapacity], z[kOscillationVertexCapacity];
  float phase[kOscillationVertexCapacity];
  int32_t seamLink[kOscillationVertexCapacity];
  uint8_t twin[kOscillationVertexCapacity];
  int32_t pairFirst[kOscillationVertexCapacity], pairSecond[kOscillationVertexCapacity];
  int32_t pairCount = 0;
};
// The sphere master 20001 and the close-up star model 20Aa (its mesh in limb 1).
inline VertexOscillationTable OscillationVertices;
inline VertexOscillationTable ModelOscillationVertices;
inline uint8_t PlanetDestroyed[kPlanetRows];
inline uint8_t MoonDestroyed[kMoonRows];

// ---- Shown size of the current body ----
// A body shown at a size percent t is scaled by t / 100 and moved to t / 100 of its
// camera-relative position, so it keeps its apparent size. ShownSizeOn is set whenever a body
// is placed at a percent other than 100 this frame; LargestSizePercent (and its copy
// ShownSizePercent) is the largest percent placed since the last reset. Leaving a system puts
// all back to true size.
inline float ShownSizePercent = 100;
inline uint8_t ShownSizeOn = 0;
inline float LargestSizePercent = 100;
// LargestSizePercent / 100: the factor by which the orbit lines are scaled while bodies are
// shown enlarged.
inline float OrbitLineScale = 1.0f;
// Per row: the percent the body or moon is shown at and whether it is not 100; per star, the
// same for the star of the system (the effective percent PlaceStar applied).
inline float BodyShownSizePercent[kPlanetRows];
inline uint8_t BodyShownEnlarged[kPlanetRows];
inline float MoonShownSizePercent[kMoonRows];
inline uint8_t MoonShownEnlarged[kMoonRows];
inline float StarShownSizePercent[kStarCount];
inline uint8_t StarShownEnlarged[kStarCount];
// The final percent of the last moon placed in another star's system with planet-type
// bodies (0 after any other moon); the star's light is placed by it.
inline float MoonStarPercent = 0;
// Orbit geometry of the shown system's rows (scene units): periapsis a(1 - e^2)/(1 + e),
// apoapsis a(1 + e) and the focus offset a e, all times SceneScale.
inline float OrbitPeriapsis[kPlanetRows];
inline float OrbitApoapsis[kPlanetRows];
inline double OrbitFocalOffset[kPlanetRows];
inline float MoonOrbitPeriapsis[kMoonRows];
inline float MoonOrbitApoapsis[kMoonRows];
inline double MoonOrbitFocalOffset[kMoonRows];
// A moon's size term of its shade, set with its objects and by the orbit-size steps, and this
// frame's shade of its cloud shell (0 to about 115), which a ringed moon's ring follows too.
inline float MoonOrbitShade[kMoonRows];
inline float MoonShadeValue[kMoonRows];
// The ring effect being updated: 4000 + the body's ordinal in its system.
inline int32_t RingEffectNumber = 0;
// How far this frame's re-centring moved the star of the shown system (old minus new).
inline Vector3d SystemShift;
// 10 while the Sun's system is shown, 1 otherwise: the halo of row r is 100000 + 4 (s + r)
// times it.
inline int32_t HaloNumberFactor = 1;
// The camera is inside a body's atmosphere shell this frame. How deep the camera is in that
// shell or in a nebula's core (0 to 1): the far galaxies and the dimmed nebulae follow it.
inline uint8_t InsideAtmosphere = 0;
inline float InsideAtmosphereFactor = 0;
// The level of the colour the screen-colour quad lays over the view; 0 none.
inline float BackgroundColourLevel = 0;
// A body of this frame has placed its eclipse shadows.
inline int32_t SystemShadowsDrawn = 0;
// Fade level of a centre-of-mass marker and its light.
inline int32_t MarkerFade = 0;
// Per row: this frame's shade of the body between periapsis and apoapsis, and its size term.
inline float BodyShadeValue[kPlanetRows];
inline float BodyBaseShade[kPlanetRows];
// A map pack of another star's body that could not be read, so it is reported once: surface,
// atmosphere, lava and halo maps by row.
inline uint8_t MapPackFailed[4][kPlanetRows];
// The same for another system's moons (surface, shell, lava, halo by moon row), and a moon
// row's close-up model pack that could not be read.
inline uint8_t MoonMapPackFailed[4][kMoonRows];
inline uint8_t MoonModelPackFailed[kMoonRows];
// ---- Stellar bodies of the shown system ----
// The current scale of lens-flare ghosts 1 to 14: one table that every stellar body eases, so
// two bodies on screen show ghosts of one size.
inline float FlareElementScales[15];
// Squared distance within which the close-up of a stellar body is built.
inline double ApproachRangeSq = 0;
// The shadow radius of a moon of a system slot (its stellar-body ordinal).
inline float MoonShadowRadius[kMoonRows];
// The offset the heat-haze update advances; its billboards' effects read it.
inline float StarHeatHazeOffset = 0;
// A ring-picture pack (dat12926 to dat12934) that could not be read, so it is reported once,
// and a ring type without a picture, reported once.
inline uint8_t RingPackFailed[9];
inline uint8_t RingTypeFault = 0;
// ---- The Solar System's frame ----
// The spin angle (degrees) last applied to each of the Sun's bodies, moons and shells; the
// System gallery turns them by the same angles.
struct SolarSpinTable {
  double sun = 0;
  double planets[10] = {};  // rows 121 to 130
  double moons[13] = {};
  double earthClouds = 0, venusClouds = 0, titanHaze = 0;
};
inline SolarSpinTable SpinAngles;
// Unit normals of the orbits of the Sun's bodies (by planet row) and moons (by moon row),
// found once from three samples of the frame; the surface effects read them.
inline float PlanetOrbitNormal[kPlanetRows][3];
inline float MoonOrbitNormal[kMoonRows][3];
inline uint8_t SolarPlanesDone = 0;
// The face (local y, its plane's normal) of the caster (a ring object) that last used each
// effect slot.
inline constexpr int kCasterSlots = 100;
struct CasterAxisTable {
  float x[kCasterSlots], y[kCasterSlots], z[kCasterSlots];
};
inline CasterAxisTable CasterAxis;
// The Solar System's key latches, cleared in a frame without keys.
inline uint8_t SolarKeyLatches[13];
// The same latches of another star's system: S, G, then F2 to F12.
inline uint8_t SystemKeyLatch[13];
// The asteroid belt: the distance (AU) its segments are moved out to while the orbits are
// larger than normal, whether they have their ring layout since the last entry, which
// segments were scaled for an enlarged system, and the close-up's step counter.
inline float BeltRadiusAU = 2.3f;
inline uint8_t BeltRingsArranged = 0;
inline uint8_t BeltSegmentScaled[120];
inline int32_t BeltCloseUpSteps = 0;

// The one set of lightning values every storm shares (a storm started while another runs
// takes it over): the spot's offset from the body's centre (scene units), this frame's
// brightness, the spot's direction (degrees), the flash picture's roll and the flashes left to
// change picture.
struct LightningStorm {
  float offset[3];
  int32_t brightness;
  int32_t azimuth, elevation, roll, flashes;
};
inline LightningStorm LightningState;
// Frames left of the storm on each moon of another star's system (0 none).
inline int32_t MoonLightningCountdown[kMoonRows];

// Per star: its planet-type bodies (the planet count of a system in rows 0 to 131, else its
// rows and moons of kind 1 to 49); a system counts as having bodies above 0.
inline int32_t OrdinaryBodyCount[kStarCount];
// The ordinal of a body inside its system: a counter over the rows and moons of a system in
// rows 0 to 131 (the Sun's bodies 0 to 10, its moons 11 to 23); in a system with stellar
// bodies a 1-based count over its stellar bodies, which its moons of kind 1 to 49 share.
inline int32_t PlanetStellarBodyOrdinal[kPlanetRows];
inline int32_t MoonStellarBodyOrdinal[kMoonRows];
// The star Parts number their per-level effects from it (the solar-system loader lowers it).
inline int32_t EffectDetailLevel = 5;
// The asteroid belt: its inner radius, and whether the system update has placed it.
inline float BeltInnerRadius = 2;
inline uint8_t BeltPlaced = 1;
// A group of belt segments is placed near the camera, and that group's centre relative to
// the current origin.
inline uint8_t BeltCloseUpActive = 0;
inline float BeltCloseUpCentre[3] = {};
// A disc body's local x axis (a unit vector), measured when the disc is built: the nearest-body
// test weighs the disc by how edge-on it stands.
inline double BeltAxis[kPlanetRows][3];
// A disc whose radius is not a positive number has been reported.
inline uint8_t DiscRadiusFault = 0;

// A star's or planet's rows reach beyond the tables: cut to them, reported once by the loader.
inline uint8_t BodyRowRangeCut = 0;
