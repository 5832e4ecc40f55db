// What the atmosphere loaders and updates of the planets share: the resource numbers of body
// n, the three atmosphere spheres, the scattering constants, the light vectors, the camera's
// place in the air and the moon-shadow matrices.
#pragma once
#include "core/services/resource_plan.h"
#include "effects/body_maps.h"

namespace atmosphere {

// ---- Resources of body n ----
inline int SkyShell(int n) { return BodyEffectObjects.Number(6 * n); }           // 85002 + 6 n
inline int InnerSkyShell(int n) { return BodyEffectObjects.Number(6 * n + 2); }  // 85004 + 6 n
inline int GroundImage(int n) { return BodyEffectImages.Number(6 * n); }         // 85002 + 6 n
inline int SpaceImage(int n) { return BodyEffectImages.Number(6 * n + 1); }      // 85003 + 6 n
inline int SkyEffect(int n) { return BodyShaderEffects.Number(6 * n + 1); }      // 42502 + 6 n
inline int InnerSkyEffect(int n) { return BodyShaderEffects.Number(6 * n + 3); } // 42504 + 6 n

// The air's top of a body without an outer layer of its own.
inline constexpr float kThinAirFactor = 1.001254284f;
inline constexpr int kShellEffectPack = 13020;
inline constexpr int kMoonShadowPack = 60024;
inline constexpr int kPlainEffectPack = 60000;
inline constexpr int kMaxShadowMoons = 4;  // the variants with moon shadows stop at four moons

// ---- Loading ----
// VideoMemoryLow with the number of a resource missing after its load.
void NoteMissing(int number);
// For each of the effects 42501 + 6 n on (count of them) that does not exist, in order,
// VideoMemoryLow with its number.
void CheckEffects(int n, int count);
// The moon-shadow picture (image 30019), loaded once for the run.
void LoadMoonShadowImage();
// Sky shell (diameter -2 x outer x skyFactor), ground sphere and inner sky shell (-2 x
// outer x innerSkyFactor), 100 x 100, at (at, at, at); the two shells turned 90 degrees about x and fixed;
// the sky shell scaled to `skyPercent` when above 0; transparency 2 on both shells, the
// ground sphere hidden and excluded.
void MakeSpheres(int n, float inner, float outer, float skyFactor, float at, float skyPercent,
                 float innerSkyFactor = 1);
// The three shell effects of pack 13020 into 42502 to 42504 + 6 n.
void LoadShellEffects(int n);

// ---- Constants ----
// innerRadius (when radii), outerRadius (when radii), samples, oneDivSamples, innerDivOuter,
// outDivOutSubIn, oneSubInnerDivOuter; a zero radius or an outer radius not above the inner
// gives 0 rather than an infinite ratio.
void SetRadiusGroup(int effect, float inner, float outer, bool radii);
float InnerDivOuter(float inner, float outer);
float OuterDivInner(float inner, float outer);
// sin((1 - inner / outer) x 180 degrees) / (1 - inner / outer); 0 for no air.
float NormalToDepth(float inner, float outer);
// The static constants of 42501 to 42504 + 6 n in the load's order: the radius group,
// densities (42501: 0.25 for row 125, else 0.3; 42502 and 42504 then 0.06), particlePower,
// planetPosition, lightDirection (half the light's direction), depthMul, maxSkyAlpha,
// outerDivInner, normalToDepth, scale1 and ambiColor.
void SetScatterConstants(int n, int row, float inner, float outer, float power);
// What follows the radius groups: the shells' densities and depthMul, maxSkyAlpha,
// outerDivInner, normalToDepth, scale1 and ambiColor.
void SetScatterFinish(int n, float inner, float outer);
// Objects and images 85002 to 85004 + 6 n and effects 42501 to 42504 + 6 n deleted.
void DeleteAtmosphereSet(int n);
// The 4-vector (x, y, z, w) under the name.
void SetVector(int effect, const char* name, double x, double y, double z, double w);
// The unit vector from the star towards the planet (0 when they coincide).
struct Direction {
  double x = 0, y = 0, z = 0;
};
Direction LightFromStar(double px, double py, double pz);
// The entered system's star position (zero without one).
Direction StarPosition();

// ---- Per frame ----
// What a true-size update works with: the stored radii, the planet's position, the camera's
// distance d and altitude a, the apparent-size ratio and its k; scaled when the row is not
// drawn enlarged (only its own flag: distant bodies placed reduced earlier in the pass set the
// system's, and would freeze the light of a body shown at true size).
struct TrueSizeFrame {
  float inner = 0, outer = 0;
  double px = 0, py = 0, pz = 0, d = 0, a = 0, ratio = 0, k = 0;
  Direction light;
  bool scaled = false;
};
// The frame of n, with planetPosition and lightDirection set on 42501 to 42504 + 6 n when
// scaled.
TrueSizeFrame BeginTrueSizeUpdate(int n, int row);
// Whether the moon-shadow picture, through the matrix, can darken a point within radius of
// (cx, cy, cz): the matrix keeps two axes and scales them alike, so a ball lands within its
// radius times that scale of its centre's place. A missing matrix or a NaN can.
bool MoonShadowReaches(int matrix, double cx, double cy, double cz, double radius);
// The same for the row's body and layer at scale s, where the catalogue and the body object
// place them. Where it cannot, the matrix is better sent far: the programs then leave the
// shadow's terms out, and it would have darkened nothing.
bool MoonShadowFallsOnPlanet(int matrix, int row, double s);
// The moon-shadow matrices of the row's moons (at most four) on the effect, for a body shown
// at scale s (1 at true size); f(moonRow) the star-position factor of the row. Matrix 999 as
// the last moon left it.
void SetMoonShadows(int effect, int row, double s, double (*f)(int row, int moonRow));
// Position the three spheres at the planet and turn the inner shell and the sky shell to the
// camera.
void PlaceSpheres(int n, double px, double py, double pz);
// The camera inside the air of n: the inner sky shell shown and, with brightness
// compensation, the immersion level from the camera's side of the planet; outside, hidden.
// Returns whether inside.
bool CameraInAir(int n, int row, double altitude, float inner, float outer);
// The same with the immersion's reach given: the level is 2 (1 - altitude / thickness) x reach
// (NaN: the level is left as it is).
bool CameraInAirWithReach(int n, double altitude, float inner, float outer, double reach);
// The near range: lowered close to the ground, back to the normal one once no body holds it.
void AdjustNearRange(double altitude);
// Enlarged by s at altitude a: normalToDepth on 42501 (held at the nearest altitude and
// smallest scale met below the threshold) and scale1 on 42502 + 6 n.
void SetEnlargedDepth(int n, float inner, float outer, double a, double s);

}  // namespace atmosphere
