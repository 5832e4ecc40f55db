// Deep-sky catalogues read by the core: positions, unit directions and distances.
#pragma once
#include <cstdint>

inline constexpr int kNebulaCount = 31;
inline constexpr int kClusterCount = 201;
inline constexpr int kGalaxyCount = 6;

// The columns every deep-sky family shares; the size is in light-years.
template <int N, int ConstellationWidth, int NameWidth, typename Size, int TypeWidth>
struct DeepSkyColumns {
  double x[N], y[N], z[N];  // scene position relative to the camera
  double direction[N][3];   // unit direction
  int32_t distance[N];      // light-years
  char constellation[N][ConstellationWidth];
  char name[N][NameWidth];  // Windows-1252, zero-terminated
  // The name before its first "(" and from its last "(" on, split when the name is loaded.
  char nameBase[N][NameWidth];
  char nameNote[N][NameWidth];
  // Nebulae "E", "R", "RE", "P", "S"; clusters "O", "GA", "GB"; galaxies "irregular" or the
  // spiral's type, in the current language.
  char type[N][TypeWidth];
  Size size[N];
};
inline DeepSkyColumns<kNebulaCount, 12, 40, int32_t, 4> NebulaCatalog;
inline DeepSkyColumns<kClusterCount, 20, 40, float, 4> ClusterCatalog;
inline DeepSkyColumns<kGalaxyCount, 12, 50, int32_t, 10> GalaxyCatalog;
// The member stars of each cluster.
inline int32_t ClusterStarCount[kClusterCount];
// The MessageTexts entry of each nebula's and cluster's type word, -1 for a type without one.
inline int32_t NebulaTypeMessage[kNebulaCount];
inline int32_t ClusterTypeMessage[kClusterCount];

// First entry of each cluster in the member-object table (pairs of object and cluster).
inline constexpr int kClusterMemberCapacity = 20000;
inline int32_t ClusterMemberRun[kClusterCount];
inline int32_t ClusterMemberObject[kClusterMemberCapacity];
inline int32_t ClusterMemberCluster[kClusterMemberCapacity];
inline uint8_t ClusterMemberShown[kClusterMemberCapacity];
inline int32_t ClusterMemberCount = 0;
// The nebula whose core holds the camera (its glow fills the background), -1 none; other
// passes use values of their own (the galactic centre 50).
inline int32_t SceneGlowOwner = -1;
// Part objects per near galaxy (3 or 4).
inline int32_t GalaxyPartCount = 3;

// The extent of each object's model as measured when it was loaded; times its working size it
// is the displayed size.
inline float NebulaModelExtent[kNebulaCount];
inline float ClusterModelExtent[kClusterCount];
inline float GalaxyModelExtent[kGalaxyCount];

// ---- Working tables rescaled with the scene on entering and leaving a star's system ----
// Working size: the scale factor that gives each model its true size (scene units).
struct NebulaWorkTable {
  float sizeScale[kNebulaCount];
  float sliceScale[kNebulaCount][10];  // per slice
  float depthFactor[kNebulaCount];     // 2.0 with shaders
  double distanceSq[kNebulaCount];
};
inline NebulaWorkTable NebulaWork;
inline int16_t NebulaSliceCount = 1;  // slices per nebula: objects 300000 + n + 31 k

// ---- Nebulae: the pack's further columns and what the loader derives ----
inline constexpr int kNebulaPackRecords = 30;  // the pack's rows; row 30 is built in
inline constexpr int kNebulaSlicesMax = 10;
struct NebulaDetailTable {
  char colourScheme[kNebulaCount][9];  // kept, never read
  char code[kNebulaCount][8];          // "NGC2070": names the texture members
  int32_t shape[kNebulaCount];         // 1 round, 2 flat, 3 elongated; others get no models
  float startAngleX[kNebulaCount], startAngleY[kNebulaCount], startAngleZ[kNebulaCount];
};
inline NebulaDetailTable NebulaDetail;

// ---- Nebulae: the per-frame pass ----
struct NebulaDrawTable {
  uint8_t built[kNebulaCount];  // the row has its slice objects (a sound row of a shape 1 .. 3)
  float screenSize[kNebulaCount];     // apparent diameter, pixels
  uint8_t textureLevel[kNebulaCount];  // 0 the 256-pixel picture, 1 the sharp one
  float fade[kNebulaCount];            // fade percent of the main object
  bool dofApplied[kNebulaCount];       // the depth-of-field effects carry the even slices
  int32_t wasShown[kNebulaCount];      // kept shown while the camera is within 2 R
  int32_t insideVisited[kNebulaCount]; // the camera's way out of the core is unfinished
  int32_t insideCore[kNebulaCount];    // the camera is within 0.95 R of the centre
  uint8_t shown[kNebulaCount], large[kNebulaCount];  // this pass: visible, above 250 pixels
};
inline NebulaDrawTable NebulaDraw;
// The one nebula holding its sharp picture, -1 none.
inline int32_t HiResNebula = -1;
// Set by this pass's nebula that put the camera inside it; the fog takes that nebula's picture.
inline uint8_t NebulaFogClaimed = 0;
inline int32_t FogNebula = -1;
// Brightness of the halo effect and the depth of field's depth scale, by the device.
inline float NebulaBrightLimit = 0.03f;
inline float NebulaDofDepthScale = 4.0f;
inline float NebulaDofBrightLimit = 0.05f;
// Fade percent of the outermost slice; each further slice one more.
inline float NebulaFadeBase = 0;
// The depth-of-field pack gave no effect: it is not read again this run.
inline uint8_t NebulaDepthSetUnavailable = 0;
// The glare source recorded by the nebula and galactic-centre passes; negative unset.
inline int32_t GlareSource = -1;
inline uint8_t CameraInsideNebula = 0;
// The smoothed red, green and blue (0 to 255) of the screen behind the nebula the camera is
// in; half of it colours the view through the screen-colour quad.
inline float NebulaBackgroundColour[3] = {};

// ---- Far galaxies: points in the catalogue's directions, never moved ----
inline constexpr int kFarGalaxyCount = 16569;
struct FarGalaxyColumns {
  double x[kFarGalaxyCount], y[kFarGalaxyCount], z[kFarGalaxyCount];  // AU, ecliptic axes
  // 0 a white point; each unit takes 10 from red and green and 1 from blue.
  float brightness[kFarGalaxyCount];
};
inline FarGalaxyColumns FarGalaxyCloud;
// The points the pack held whole (a short pack draws only those), and the points the last
// pass considered.
inline int32_t FarGalaxyPointsRead = 0;
inline int32_t FarGalaxyDrawCount = 0;

struct ClusterWorkTable {
  float sizeScale[kClusterCount];
  double distanceSq[kClusterCount];
  // Read by the magnitude pass.
  float fadeBase[kClusterCount];
  float absoluteMagnitude[kClusterCount];
  float apparentMagnitude[kClusterCount];
  float fadeFactor[kClusterCount];
};
inline ClusterWorkTable ClusterWork;

// ---- Star clusters: what the loader derives and the per-frame pass keeps ----
struct ClusterDrawTable {
  uint8_t ownTexture[kClusterCount];  // own picture, own halo effect, halo spheres
  float fade[kClusterCount];          // percent, eased each pass
  float screenSize[kClusterCount];    // apparent diameter, pixels
  uint8_t detailLoaded[kClusterCount];
  // The nebula the cluster stands in (999 none): inside it the immersion does not dim it.
  int32_t hostNebula[kClusterCount];
};
inline ClusterDrawTable ClusterDraw;
// The colour image (0 .. 4) each member object got at load, -1 none: the full-resolution
// colours replace it near by and the load's colour comes back.
inline int8_t ClusterMemberColour[kClusterMemberCapacity];
// Numbers the extra layers during a load and the halo spheres from 999 on.
inline int32_t ClusterObjectCounter = 0;
// 7 with object quality "meob" (two halo spheres), 5 with "loob" (none).
inline int32_t ClusterHaloCount = 0;
inline float ClusterHaloScale = 1.0f;
// The own-texture cluster whose halo spheres this pass showed, -1 none.
inline int32_t NearCluster = -1;
inline uint8_t NearClusterFound = 0;
inline uint8_t ClusterHaloShown = 0;

struct GalaxyWorkTable {
  double sizeScale[kGalaxyCount];
  double distanceSq[kGalaxyCount];
  // Read by the magnitude pass: 2 irregular, 1 spiral.
  int32_t typeCode[kGalaxyCount];
  float fadeBase[kGalaxyCount];
  float absoluteMagnitude[kGalaxyCount];
  float planeNormal[kGalaxyCount][3];
  float apparentMagnitude[kGalaxyCount];
  float fadeFactor[kGalaxyCount];
};
inline GalaxyWorkTable GalaxyWork;
// Step of the outline layers 500000 - 6 j - g (j = 10, 10 + step ... below 101).
inline int32_t GalaxyLayerStep = 20;
// Step 10 or 20 (object quality "meob" or not); outline layers run from 10 below this limit.
inline int32_t GalaxyOutlineLimit = 101;

// ---- Galaxies: what the loader derives and the per-frame pass keeps ----
struct GalaxyDrawTable {
  uint8_t built[kGalaxyCount];  // the row has its objects (a sound row)
  float orientation[kGalaxyCount][3];  // degrees about x, y, z
  float brightLimitScale[kGalaxyCount];
  int32_t colour[kGalaxyCount][3];  // light colour, brightest channel 255
  float screenSize[kGalaxyCount];   // apparent diameter, pixels
  float fade[kGalaxyCount];
  int32_t wasNear[kGalaxyCount];  // the layers were shown by the last pass that measured them
  double brightLimit[kGalaxyCount];
  uint8_t detailLoaded[kGalaxyCount], shown[kGalaxyCount];
  uint8_t visible[kGalaxyCount], big[kGalaxyCount];  // this pass
};
inline GalaxyDrawTable GalaxyDraw = {{}, {}, {}, {}, {}, {}, {}, {1.5, 1.5, 1.5, 1.5, 1.5, 1.5}, {}, {}, {}, {}};
// The row holding its sharp picture, -1 none.
inline int32_t DetailGalaxy = -1;
inline float SideViewFade = 305;
inline double MilkyWayOutlineBright = 0.1, MilkyWayOutlineDim = 0.07;
// Object 500005 wears the annotated picture.
inline uint8_t MilkyWayAnnotated = 0;
// The side view was made again on leaving a system: faded, no longer driven by its effect.
inline uint8_t SideViewRebuilt = 0;
// Triangles of the side view's sphere left out as dark sky.
inline int32_t SideViewTrimmed = 0;
// The side view is left out of the drawing while its effect can add no colour (its ambient
// at or below minus its diffuse).
inline uint8_t SideViewLeftOut = 0;

// The galaxy the camera is nearest to within its fade range, its factor and its flag.
inline int32_t NearGalaxyIndex = -1;
inline float NearGalaxyFactor = 1.0f;
inline uint8_t NearGalaxyFlag = 0;
