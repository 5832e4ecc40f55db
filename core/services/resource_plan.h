// The plan of engine resource numbers: every numbered object, image, sprite, sound, music
// track, light, effect, camera effect, camera, particle emitter and memblock the simulator
// makes, as named ranges with the subsystem that owns them. Numbers are a base plus a
// stride times an index (a star, a catalogue row, a slot); a negative stride counts down.
// Code takes its numbers from here, never from literals. Two ranges of one kind meet only
// where ResourceShares below says why; tests/core/resource_plan_test.cpp holds the plan to it.
//
// Contents
//   1. Ranges and shares (types)
//   2. Bounds of the formulas
//   3. Objects
//   4. Images
//   5. Sprites, sounds, music, lights, cameras, emitters, memblocks
//   6. Effects and camera effects
//   6a. Vector and matrix registers
//   7. The plan as one table
//   8. Numbers of two indices
//   9. Deliberate shares
//   10. Blocks walked whole
#pragma once
#include "core/services/shared_types.h"

// ---------------------------------------------------------------------------------------
// 1. Ranges and shares
// ---------------------------------------------------------------------------------------
enum class ResourceKind : unsigned char {
  // Each kind is a number space of its own, so equal numbers clash only within one kind: 100000 +
  // s + r names both a body's object (BodyObjects) and its surface map (BodyImages). The lists
  // below give the kind as a bare word that the generating macros put after ResourceKind::, so a
  // renamed enumerator must be renamed in every list entry that uses it.
  Object, Image, Sprite, Sound, Music, Light, Effect, CameraEffect, Camera, Emitter, Memblock,
  // The engine keeps 3-vectors, 4-vectors and matrices in registers of their own, so a
  // number may stand for one of each.
  Vector3, Vector4, Matrix
};

// An arithmetic run of numbers, base + stride x i for i from first to last, both ends included. It
// is a plain aggregate filled by position: ORVEX_PLAN_RANGE, ORVEX_PLAN_SINGLE and the blocks of
// section 10 all list the fields in this order, so a field added or moved here must be added or
// moved in all of them. Every function is constexpr, so numbers and overlaps can be worked out at
// compile time.
struct ResourceRange {
  // The macros make this text from the constant's own identifier, so the two cannot drift apart.
  // For a single it is the name without the Range suffix: AnalysisSphereObjectRange carries
  // "AnalysisSphereObject".
  const char* name;
  // Two ranges must be compared by kind before their numbers mean anything to each other; Contains
  // looks at the number alone and does not test this.
  ResourceKind kind;
  // The base need not belong to the range itself. AsteroidOuterRowAObjects has base 45000 but
  // indices -14549 .. -14526, so its numbers are 30451 .. 30474; BlackHoleExhaustImages has base
  // 30008 and starts at index 1, which leaves 30008 to the single BlackHoleImage.
  int base;           // the number index 0 would have
  // Must not be 0, since Contains divides by its magnitude. With a stride above 1 or below -1 the
  // numbers between two steps do not belong to the range, and other ranges may lie there.
  int stride;         // step from one index to the next; negative where numbers count down
  // Both are inclusive, with first not above last even where the stride is negative, because
  // Lowest and Highest choose between them by the sign of the stride alone. Negative indices are
  // allowed, and a single number is written as 0, 0.
  int first, last;    // the indices in use
  // Descriptive text only: none of the functions below reads it, so it does not affect which
  // numbers a range covers.
  const char* owner;  // folder of the subsystem that makes them
  // Usually the formula in the caller's own terms, which may differ from index i.
  // CoronaStarObjects says 100000 - s - k while its base is 99999, so there i = s + k - 1: star 0,
  // layer 1 is index 0.
  const char* holds;

  // Does not check i against first and last: an index outside them gives a number that may belong
  // to another range, so the caller must keep to the bounds. With a negative stride the numbers
  // fall as i grows: FragmentModelObjects gives 519999 for index 0 and 519995 for index 4.
  constexpr int Number(int i) const { return base + stride * i; }
  // The + 1 is there because both ends are in use. AsteroidOuterRowAObjects runs from -14549 to
  // -14526 and so counts 24. The stride plays no part: this is how many numbers are taken, not how
  // wide a span they cover.
  constexpr int Count() const { return last - first + 1; }
  // A range that counts down has its smallest number at its last index. For ShipLimbLightImages
  // (base 549700, stride -1, indices 1 .. 64) this is Number(64) = 549636.
  constexpr int Lowest() const { return Number(stride < 0 ? last : first); }
  // The mirror of Lowest: the last index for a rising range, the first for one that counts down.
  // ShipLimbLightImages ends at Number(1) = 549699, not at its base 549700, since index 0 is not
  // in use.
  constexpr int Highest() const { return Number(stride < 0 ? first : last); }
  // True only for numbers the range really takes, not for the whole span between its ends.
  // MarkerGlowObjects takes 50016, 50034 and so on in steps of 18, so 50020 lies inside its span
  // and is still not contained.
  constexpr bool Contains(int n) const {
    // The two bounds come first, so the difference from Lowest is never negative when the
    // remainder is taken. Measuring from Lowest with the stride's magnitude serves both
    // directions. For RingObjects (base 100000, stride 3), 100006 leaves 6 % 3 = 0 and belongs;
    // 100004 leaves 1 and does not.
    return n >= Lowest() && n <= Highest() && (n - Lowest()) % (stride < 0 ? -stride : stride) == 0;
  }
};

// Ranges of one kind that the plan lets meet, and why: each member meets at least one other.
inline constexpr int kShareMembersMax = 24;
// One agreed overlap with its reason. The members are pointers to the range constants themselves,
// which have static storage, so they stay valid for the whole run and a share follows its ranges
// when their bounds change. The reason is prose: when a range named here changes, the text has to
// be checked again by hand.
struct ResourceShare {
  // A short label for the share, separate from the names of its members; unlike a range's name it
  // is typed by hand.
  const char* name;
  // States the condition that keeps the members from using one number at the same time, such as
  // only one system being shown, or the lifetimes of two objects not meeting. Code that breaks the
  // condition breaks the share, even if no number changes.
  const char* why;
  // Places beyond the listed members are null, so a walk over them must stop at the first null or
  // at kShareMembersMax. The longest list below, ShownSystemBodies, has 18 members; a list of more
  // than 24 does not compile until the maximum is raised. A single is entered through its Range
  // constant, since its plain name is an int.
  const ResourceRange* members[kShareMembersMax];
};

// ---------------------------------------------------------------------------------------
// 2. Bounds of the formulas
// ---------------------------------------------------------------------------------------
inline constexpr int PlanStars = kStarCount;       // stars 0 .. 9132 (9132 the galactic centre)
// A count, 724, so the last row is PlanPlanetRows - 1. The room for growth is small:
// MarkerGlowObjects takes 18 numbers a row and ends at 50016 + 18 x 723 = 63030, while the moon
// flare sets begin at 63100. With 728 rows, row 727 would get 63102, an element of moon row 0.
inline constexpr int PlanPlanetRows = kPlanetRows; // rows 0 .. 722 and the rogue star's row 723
// A count, 595. MoonFlareElementObjects takes 16 numbers a row from 63101 and ends at 72620, below
// MoonMarkerGlowObjects at 72701. 600 rows would just fit, ending at 72700; a 601st would run into
// the marker glows.
inline constexpr int PlanMoonRows = kMoonRows;     // moon rows 0 .. 594, 0 .. 12 the Sun's
// The number of different values of star + row, hence the - 1: 9133 stars and 724 rows give sums 0
// .. 9855, which is 9856 values. A sum does not identify its pair, as star 10 with row 5 and star
// 9 with row 6 both give 15. Ranges built on it therefore hold only for one shown system at a
// time, as the ShownSystemBodies share says.
inline constexpr int PlanStarPlusRow = kStarCount + kPlanetRows - 1;  // star + row runs 0 .. 9855
// Stellar bodies of one system (ordinals 1 .. 5). The planet catalogue keeps a system to five:
// with six, companion 1's corona layers would take the glow colour effects 4990 .. 4994;
// with eight, lava effects the flame effects; with nine, companion 9's heat haze the ship's
// translucent material 63230.
inline constexpr int PlanCompanions = 5;
// Sizes SecondFlareObjects, where each further member has a block of 20 numbers of which 15 are
// used. A count of 1 starts at 55041 and a count of 10 at 55221, so the last element is 55235.
// That is why the range's length is 20 x (10 - 1) + 15 and not 20 x 10.
inline constexpr int PlanCompanionListMembers = 10;  // members of a multiple system of catalogue stars
// Each slot takes five corona numbers, one a layer, both as objects and as effects. Twenty slots
// make 90799 down to 90700 in CoronaMemberObjects and 14201 up to 14300 in CoronaMemberEffects. It
// is a larger bound than PlanCompanionListMembers, and the two are not interchangeable.
inline constexpr int PlanCompanionListSlots = 20;   // places of the shown multiple star's member list
// Used as the highest level and the highest corona layer, not as a count of the levels that occur:
// the flame and fade effects run over indices 3 .. PlanDetailLevels. CoronaStarObjects needs it
// too, as its greatest index is 9132 + 5 - 1 = 9136. The companion and member coronae write their
// five layers as a literal 5, so a change here has to be carried over to them.
inline constexpr int PlanDetailLevels = 5;         // EffectDetailLevel is 3, 4 or 5
// Body n takes six numbers in a row in BodyEffectObjects, BodyEffectImages and BodyShaderEffects,
// so 100 bodies fill 85002 .. 85601 and 42501 .. 43100. The tightest neighbour is RingEffects,
// which ends at 4099 while HaloEffects counts down to 4101: 102 bodies would make them meet.
inline constexpr int PlanBodySlots = 100;          // body numbers n of one shown system
// Limb colour textures count down from 549999 and the normal maps lie LimbCount below them, so the
// lowest number is 550000 - 64 - 64 = 549872. The two ramps of ShipRampImages stand directly under
// it at 549870 and 549871; a 65th limb would take 549870.
inline constexpr int PlanShipLimbs = 64;
// Position lights and lasers stand back to back with six numbers each: objects 550340 .. 550345
// and 550346 .. 550351, effects 63240 .. 63245 and 63246 .. 63251. A seventh engine would give a
// light a laser's number and a laser effect the AsteroidEffect number 63252.
inline constexpr int PlanShipEngines = 6;          // per engine group
// Sizes two ranges at once: the asteroids 525000 .. 525049, and four fragment numbers for each of
// them, 520000 .. 520199. Fragments are the ones that grow fourfold when this is raised.
inline constexpr int PlanAsteroids = 50;           // the asteroid maximum
// SolarRingObjects, SolarHaloObjects and AtmosphereShellObjects begin at this same row, written
// there as a plain 121, so the value and those ranges must be kept equal. Row 121 gives ring
// 100000 + 30 x 121 = 103630 and halo 100000 + 40 x 121 = 104840.
inline constexpr int PlanSolarFirstRow = 121;      // the Sun's first body row
// The last row is 121 + 11 - 1 = 131, where SolarRingObjects and SolarHaloObjects end.
// AtmosphereShellObjects goes on to index 148, past the planets' rows, because 100000 + 20 x 148 =
// 102960 is the number of Titan's haze.
inline constexpr int PlanSolarRows = 11;           // rows 121 .. 131

// ---------------------------------------------------------------------------------------
// 3. Objects
// X(name, kind, base, stride, first index, last index, owner, holds): numbers base + stride x i
// for i from first to last. Singles: X(name, kind, number, owner, holds).
// ---------------------------------------------------------------------------------------
#define ORVEX_OBJECT_RANGES(X)                                                                           \
  X(StarObjects, Object, 1, 1, 0, PlanStars - 1, "stars",                                                \
    "star s + 1: its sphere or close-up model; for 9132 the black hole's upper disc")                    \
  X(SolarPlaceholderObjects, Object, 21, 1, 0, 14, "planets",                                            \
    "start values of SolarMoonObjects; entries 12 and 13 keep 33 and 34")                                \
  X(BlackHoleObjects, Object, 9132, 1, 2, 25, "stars", "the black hole's parts 9132 + 2 .. 9132 + 25")   \
  X(StarBodyMarkerObjects, Object, 10000, 1, 0, PlanStars - 1, "stars",                                  \
    "s + 10000: wireframe sphere of a star that has stellar bodies")                                     \
  X(FlattenedStarObjects, Object, 20004, 1, 0, PlanStars - 1, "stars",                                   \
    "20004 + s: flattened shell of a fast-rotating star (oblateness below 90)")                          \
  X(AsteroidOuterRowAObjects, Object, 45000, 1, -14549, -14526, "planets",                               \
    "AsteroidObjectBase - 14549 + n")                                                                    \
  X(AsteroidOuterRowBObjects, Object, 45000, 1, -7349, -7326, "planets",                                 \
    "AsteroidObjectBase - 7349 + n")                                                                     \
  X(AsteroidOuterRowCObjects, Object, 45000, 1, -149, -126, "planets", "AsteroidObjectBase - 149 + n")   \
  X(AsteroidBeltObjects, Object, 45000, 1, 25, 144, "planets",                                           \
    "AsteroidObjectBase + 24 g + n; base 45000, clear of the corona layers of near stars")               \
  X(FlareElementObjects, Object, 50001, 1, 0, 16 * PlanPlanetRows - 1, "planets",                        \
    "50001 + 16 r + i: lens-flare element i (0 .. 14) of body row r; row 0's set is the masters")        \
  X(FlareTempObjects, Object, 50000, 16, 0, PlanPlanetRows - 1, "planets",                               \
    "50000 + 16 r: copy of element 0 while row r's set is built")                                        \
  X(MarkerGlowObjects, Object, 50016, 18, 0, PlanPlanetRows - 1, "planets",                              \
    "50016 + 18 r: marker glow of body row r; 50016 is the close star's star-point billboard")           \
  X(SecondFlareObjects, Object, 55041, 1, 0, 20 * (PlanCompanionListMembers - 1) + 15 - 1, "stars",      \
    "SecondFlareBase (55021 + 20 x CompanionCount) + i: flare set of a further member")                  \
  X(MoonFlareTempObjects, Object, 63100, 16, 0, PlanMoonRows - 1, "planets",                            \
    "63100 + 16 m: copy of element 0 while moon row m's set is built")                                   \
  X(MoonFlareElementObjects, Object, 63101, 1, 0, 16 * PlanMoonRows - 1, "planets",                      \
    "63101 + 16 m + i: lens-flare element i (0 .. 14) of moon row m")                                    \
  X(MoonMarkerGlowObjects, Object, 72701, 1, 0, PlanMoonRows - 1, "planets",                             \
    "72701 + m: marker glow of moon row m")                                                              \
  X(StarHeatHazeObjects, Object, 75000, 1, 0, 101, "spaceship",                                          \
    "75000/75001 the close star's pair, 75002 + 2 (k - 1) companion k, 75004/75005 the rogue star")      \
  X(ScatteringOccluderObjects, Object, 76000, 1, 0, 49, "effects", "light-scattering occluders")         \
  X(RingOccluderObjects, Object, 76150, 1, 0, 49, "effects", "ring occluders of light scattering")       \
  X(CoronaCompanionObjects, Object, 90861, -1, 0, 5 * PlanCompanions - 1, "stars",                       \
    "90867 - 5 c - k: corona layer k (1 .. 5) of companion c")                                           \
  X(CoronaStarObjects, Object, 99999, -1, 0, PlanStars + PlanDetailLevels - 1 - 1, "stars",              \
    "100000 - s - k: corona layer k (1 .. 5) of star s")                                                 \
  X(CoronaMemberObjects, Object, 90799, -1, 0, 5 * PlanCompanionListSlots - 1, "stars",                  \
    "90800 - 5 m - k: corona layer k (1 .. 5) of the shown multiple star's member slot m")               \
  X(SolarAuxObjects, Object, 99000, 1, 103, 131, "planets",                                              \
    "99000 + r: auxiliary objects of the Sun's rows, and 99103")                                         \
  X(BodyObjects, Object, 100000, 1, 0, PlanStarPlusRow - 1, "planets",                                   \
    "100000 + s + r: body of planet row r of star s; 109855 the rogue star")                             \
  X(CloudShellObjects, Object, 100000, 2, 0, PlanStarPlusRow - 1, "planets",                             \
    "100000 + 2 (s + r): cloud shell of another star's body")                                            \
  X(RingObjects, Object, 100000, 3, 0, PlanStarPlusRow - 1, "planets", "100000 + 3 (s + r): ring")       \
  X(HaloBodyObjects, Object, 100000, 4, 0, PlanStarPlusRow - 1, "planets",                               \
    "100000 + 4 (s + r): halo, corona billboard or gallery object of a body")                            \
  X(FlashObjects, Object, 100000, 5, 0, PlanStarPlusRow - 1, "planets",                                  \
    "(s + r + 20000) x 5: lightning flash picture")                                                      \
  X(BodyParticleObjects, Object, 100000, 1, 0, 7 * PlanStarPlusRow + 157 - 1, "effects",                 \
    "100000 + 7 (s + r) + i and 100007 + 7 (s + r) + i: body particles of close models")                 \
  X(MoonShellObjects, Object, 100000, 2, 13, PlanMoonRows - 1, "planets",                                \
    "100000 + 2 m: cloud shell of another system's moon row m")                                          \
  X(MoonRingObjects, Object, 100000, 3, 13, PlanMoonRows - 1, "planets", "100000 + 3 m: moon ring")      \
  X(MoonHaloObjects, Object, 100000, 6, 13, PlanMoonRows - 1, "planets", "100000 + 6 m: moon halo")      \
  X(MoonFlashObjects, Object, 100000, 5, 13, PlanMoonRows - 1, "planets",                                \
    "100000 + 5 m: lightning flash picture of another system's moon row m")                              \
  X(MoonCoronaObjects, Object, 100001, 1, 0, 6 * PlanStarPlusRow + 20 - 1, "planets",                    \
    "100001 + 6 (s + host) - first moon + m: corona billboard of a moon-table stellar body")             \
  X(SolarMoonExtraObjects, Object, 100727, 1, 0, 67, "planets",                                          \
    "100000 + 6 r + j: halo of moon j of the Sun's planet row r")                                        \
  X(SmokeObjects, Object, 145921, 1, 0, 19, "effects",                                                   \
    "S x 7 + 100770 + i: smoke sprites of row 110 (S 6450)")                                             \
  X(StarParticleObjects, Object, 101447, 1, 0, 2 * PlanStars + 200 - 1, "effects",                       \
    "101446 + 2 H + i: glow particles of the entered star H")                                            \
  X(AtmosphereShellObjects, Object, 100000, 20, 121, 148, "planets",                                     \
    "(r + 5000) x 20: atmosphere shells of the Sun's bodies, 102960 Titan's haze")                       \
  X(SolarRingObjects, Object, 100000, 30, 121, 131, "planets", "(r) x 30 + 100000: the Sun's rings")     \
  X(SolarHaloObjects, Object, 100000, 40, 121, 131, "planets", "(r + 2500) x 40: the Sun's halos")       \
  X(StarShellObjects, Object, 169133, 3, 0, PlanStars - 1, "stars",                                      \
    "169133 + 3 s: StarShellObject of star s")                                                           \
  X(HaloObjects, Object, 160000, 1, 0, 499, "stars", "160000 + slot: the halo pool")                     \
  X(FarBodyObjects, Object, 200000, 1, 0, 32 * PlanPlanetRows - 1, "planets",                            \
    "200000 + 32 r + j: billboard of body row r (j 0) and its moon j, so no moon takes a row's number")  \
  X(MoonObjects, Object, 250000, 1, 0, PlanMoonRows - 1, "planets", "250000 + m: moon row m")            \
  X(BodyEffectObjects, Object, 85002, 1, 0, 6 * PlanBodySlots - 1, "effects",                            \
    "85002 + 6 n .. 85004 + 6 n: sky shell, ground sphere and inner sky shell of body n")                \
  X(NebulaFogObjects, Object, 299996, 1, 0, 3, "deepsky",                                                \
    "299999/299998 moving and 299997/299996 resting fog layers")                                         \
  X(NebulaSliceObjects, Object, 300000, 1, 0, 309, "deepsky", "300000 + n + 31 k: slice k of nebula n")  \
  X(ShadowCasterObjects, Object, 349998, 1, 0, 101, "effects",                                           \
    "349998/349999 ring shadows, 350000 + n casters, soft copies from 350050")                           \
  X(ShadowStripObjects, Object, 350102, 1, 0, 22, "effects",                                             \
    "350102 .. 350124, deleted with the shadows")                                                        \
  X(ShadowStripMoreObjects, Object, 350152, 1, 0, 22, "effects",                                         \
    "350152 .. 350174, deleted with the shadows")                                                        \
  X(ClusterMasterObjects, Object, 399990, 1, 0, 9, "deepsky", "cluster master models, during the load")  \
  X(ClusterObjects, Object, 400000, 1, 0, 200, "deepsky", "400000 + row: main object of a cluster")      \
  X(ClusterLayerObjects, Object, 400202, 1, 0, 1199, "deepsky", "400201 + row + n: extra layers")        \
  X(ClusterHaloObjects, Object, 401402, 1, 0, 9, "deepsky", "401402 + k - 5: halo spheres")              \
  X(GalaxyMasterObjects, Object, 497997, 1, 0, 2, "deepsky", "the Small Magellanic Cloud's masters")     \
  X(GalaxyCloudMasterObjects, Object, 498997, 1, 0, 2, "deepsky",                                        \
    "the Large Magellanic Cloud's masters")                                                              \
  X(GalaxyLayerObjects, Object, 499395, 1, 0, 587, "deepsky", "500000 - 6 k - g: layer k of galaxy g")   \
  X(GalaxySpiralMasterObjects, Object, 499996, 1, 0, 3, "deepsky", "the spiral masters")                 \
  X(GalaxyObjects, Object, 500000, 1, 0, 5, "deepsky", "500000 + g: main object of galaxy g")            \
  X(AsteroidFragmentObjects, Object, 520000, 1, 0, 4 * PlanAsteroids - 1, "flight",                      \
    "520000 + j: fragments")                                                                             \
  X(FragmentModelObjects, Object, 519999, -1, 0, 4, "flight", "519999 - v: fragment model variants")     \
  X(AsteroidObjects, Object, 525000, 1, 0, PlanAsteroids - 1, "flight", "525000 + i: asteroids")         \
  X(RemnantObjects, Object, 534900, 1, 0, 200, "flight", "535000 + slot cone, 535000 - slot flare")      \
  X(ShipEngineObjects, Object, 550001, 1, 0, 233, "spaceship",                                           \
    "engine groups from 550001, 550031 ... 550211: flame, glow, copies and haze shell per engine")       \
  X(ShipGaugeObjects, Object, 550300, 1, 0, 21, "spaceship", "cockpit gauges 550300 .. 550321")          \
  X(ShipSpeedObjects, Object, 550331, 1, 0, 7, "spaceship", "speed and entry shells 550331 .. 550338")   \
  X(ShipPositionLightObjects, Object, 550340, 1, 0, PlanShipEngines - 1, "spaceship",                    \
    "550340 + i: position lights")                                                                       \
  X(ShipLaserObjects, Object, 550346, 1, 0, PlanShipEngines - 1, "spaceship", "550346 + i: laser beams") \
  X(GlowPoolObjects, Object, 750200, 1, 0, 599, "stars",                                                 \
    "750200/750400/750600 + slot: glow pool levels 1 .. 3")                                              \
  X(StarWindObjects, Object, 599998, 1, 0, 5251, "stars",                                                \
    "the close star's wind pools: masters 599998/599999 + 2000 p, sprites and streaks after them")       \
  X(CompanionWindObjects, Object, 605998, 1, 0, 59251, "stars",                                          \
    "companion c's pools: 603998 + 2000 c + 20000 (p - 1) onward, c 1 .. 10")                            \
  X(PlanetGlowObjects, Object, 740000, 1, 0, 3 * PlanPlanetRows - 1, "stars",                            \
    "740000 + 3 r + level - 1: glow sprites of planet row r, a body's or a stellar body's")              \
  X(MoonGlowObjects, Object, 743000, 1, 0, 3 * PlanMoonRows - 1, "stars",                                \
    "743000 + 3 m + level - 1: glow sprites of moon row m, a body's or a stellar body's")                \
  X(LocalSelectorObjects, Object, 800000, 1, 0, 99, "overlay", "800000 + item: local selector icons")

// Single numbers have a list of their own because an entry has five fields and not eight, and so
// needs a different generating macro. A single may fall inside a range of its kind, and then needs
// a share: 999 lies in StarObjects (1 .. 9133) and 109855 in BodyObjects. Each line but the last
// must end in a backslash, and a // comment inside would swallow the entries after it.
#define ORVEX_OBJECT_SINGLES(X)                                                                          \
  X(AnalysisSphereObject, Object, 999, "planets", "scratch sphere and Earth model during the load")      \
  X(SphereMasterObject, Object, 20001, "planets", "the sphere every body and star is instanced from")    \
  X(SunRingMasterObject, Object, 20002, "stars", "the sun ring a round star's shell instances")          \
  X(FlarePlaneObject, Object, 20003, "stars", "the flare plane: shell master and glare plane")           \
  X(HelperConeObject, Object, 20005, "stars", "JetHelperCone, also the belt and disc marker")            \
  X(CameraProxyObject, Object, 20006, "navigation", "the free camera's hidden triangle")                 \
  X(VenusShellMasterObject, Object, 30001, "planets", "the cloud shell master")                          \
  X(SaturnRingMasterObject, Object, 30002, "planets", "Saturn-type ring master")                         \
  X(CoronaLayerMaster, Object, 30006, "planets", "the plane model of halos, coronae and smoke")          \
  X(UranusRingMasterObject, Object, 30007, "planets", "Uranus-type ring master")                         \
  X(FlameObjectA, Object, 77700, "stars", "StarFlameObjects: the first flame model")                     \
  X(FlameObjectB, Object, 77800, "stars", "StarFlameObjects: the second flame model")                    \
  X(RogueStarObject, Object, 109855, "stars", "the rogue star (9132 + 100723)")                          \
  X(ShipObject, Object, 550000, "spaceship", "the ship model")                                           \
  X(ShipCrashShellObject, Object, 550330, "spaceship", "the flame shell of the crash")                   \
  X(FragmentWorkObject, Object, 519900, "flight", "scratch object of asteroid splitting")                \
  X(LocalSelectorBackdropObject, Object, 799999, "overlay", "the local selector's backdrop")             \
  X(BloomQuadObject, Object, 899900, "effects", "the bloom quad")                                        \
  X(ScreenImageQuadObject, Object, 899901, "effects", "the screen-image quad of the bloom")              \
  X(ScreenColourQuadObject, Object, 950000, "planets", "the full-screen colour quad")                    \
  X(ShipLimbMeasureObject, Object, 999998, "spaceship", "one ship limb while it is measured")            \
  X(ShipLimbMoveObject, Object, 999999, "spaceship", "one ship limb while it is moved")                  \
  X(MilkyWaySideViewObject, Object, 500006, "deepsky", "the Milky Way side-view sphere")

// ---------------------------------------------------------------------------------------
// 4. Images
// ---------------------------------------------------------------------------------------
#define ORVEX_IMAGE_RANGES(X)                                                                            \
  X(GuiButtonImages, Image, 19003, 1, 0, 4, "overlay", "on-screen button pictures 19003 .. 19007")       \
  X(LocalSelectorIconImages, Image, 19009, 1, 0, 7, "overlay", "19009 + class: local selector icons")    \
  X(GuiButtonMoreImages, Image, 19017, 1, 0, 12, "overlay", "on-screen button pictures 19017 .. 19029")  \
  X(StarDiscFlareImages, Image, 20000, 1, 1, 7, "stars", "20000 + class: star discs, flare variant")     \
  X(StarDiscPlainImages, Image, 20007, 1, 1, 7, "stars", "20007 + class: star discs, plain variant")     \
  X(FlameImages, Image, 20014, 1, 1, 7, "stars", "20014 + class: flames, first set")                     \
  X(FlameMoreImages, Image, 20021, 1, 1, 7, "stars", "20021 + class: flames, second set")                \
  X(LensFlareImages, Image, 20028, 1, 1, 7, "stars", "20028 + class: lens-flare pictures")               \
  X(SurfaceMapImages, Image, 30000, 1, 1, 7, "stars", "30000 + class: star surface maps")                \
  X(CoronaFireImages, Image, 99994, -1, 0, 5 * 7 - 1, "stars",                                           \
    "(20000 - class) x 5 - k: corona fire image k of a class, class 3's under the real colours")         \
  X(BlackHoleExhaustImages, Image, 30008, 1, 1, 7, "stars", "30008 + class: black-hole exhausts")        \
  X(FlareElementImages, Image, 50001, 1, 0, 14, "stars", "50001 + i: lens-flare element pictures")       \
  X(MoonShellImages, Image, 50000, 2, 13, PlanMoonRows - 1, "planets",                                   \
    "50000 + 2 m: moon shells elsewhere")                                                                \
  X(MoonHaloImages, Image, 50000, 6, 13, PlanMoonRows - 1, "planets",                                    \
    "50000 + 6 m: moon halos elsewhere")                                                                 \
  X(BodyEffectImages, Image, 85002, 1, 0, 6 * PlanBodySlots - 1, "effects",                              \
    "85002 + 6 n .. 85006 + 6 n: normal, night, illumination and specular maps of body n")               \
  X(AsteroidBeltImages, Image, 45000, 24, 1, 5, "planets",                                               \
    "AsteroidObjectBase + 24, + 48, + 72, + 120: belt textures")                                         \
  X(LightningImages, Image, 100001, 1, 0, 3, "planets", "the lightning pictures rayo1 .. rayo4")         \
  X(BodyImages, Image, 100000, 1, 0, PlanStarPlusRow - 1, "planets",                                     \
    "100000 + s + r: surface map of a body, the number of its object")                                   \
  X(CloudShellImages, Image, 100000, 2, 0, PlanStarPlusRow - 1, "planets", "100000 + 2 (s + r)")         \
  X(HaloBodyImages, Image, 100000, 4, 0, PlanStarPlusRow - 1, "planets", "100000 + 4 (s + r)")           \
  X(LavaImages, Image, 100131, 1, 0, 1, "planets", "100131/100132: volcanic surface maps")               \
  X(NightStageImages, Image, 100140, 1, 0, 2, "planets", "100140 .. 100142: stage maps of kind 6")       \
  X(SolarShellImages, Image, 100000, 20, 121, 148, "planets",                                            \
    "the Sun's shell images, 102960 Titan's haze")                                                       \
  X(SolarRingImages, Image, 100000, 30, 126, 127, "planets", "Saturn's and Uranus's rings")              \
  X(SolarHaloImages, Image, 100000, 40, 121, 129, "planets",                                             \
    "100000 + 40 r: halos of the Sun's planets")                                                         \
  X(SolarMoonImages, Image, 107260, 1, 0, 659, "planets",                                                \
    "100000 + 60 r + map: surface maps and halos of the Sun's moons")                                    \
  X(StarParticleImages, Image, 101441, 1, 0, 2 * PlanStars + 5 - 1, "effects",                           \
    "101446 + 2 H - c: the five particle pictures of the entered star H")                                \
  X(SmokeImages, Image, 145915, 1, 0, 4, "effects", "S x 7 + 100770 - n: smoke textures")                \
  X(RingImages, Image, 150018, 1, 0, 10, "planets",                                                      \
    "150018 .. 150028: ring pictures by type and inverted")                                              \
  X(MoonSurfaceImages, Image, 200000, 1, 13, PlanMoonRows - 1, "planets", "200000 + m: moons elsewhere") \
  X(MoonRingImages, Image, 200719, 1, 0, 4, "planets",                                                   \
    "200719 + t (t < 5) or 200714 + t: moon rings, above the moon maps; 200720/1 loaded at start")       \
  X(NebulaImages, Image, 300000, 1, 0, 30, "deepsky", "300000 + n: nebula textures")                     \
  X(ClusterColourImages, Image, 400000, 1, 0, 7, "deepsky",                                              \
    "400000 .. 400004 colours, 400005/6 scratch, 400007 halo")                                           \
  X(ClusterDetailImages, Image, 400010, 10, 0, 3, "deepsky",                                             \
    "400010 .. 400040: full-resolution colours")                                                         \
  X(ClusterOwnImages, Image, 401000, 1, 0, 200, "deepsky",                                               \
    "401000 + row: a cluster's own texture, apart from the shared colour images")                        \
  X(GalaxyImages, Image, 499989, 1, 0, 11, "deepsky", "galaxy and outline textures 499989 .. 500000")    \
  X(AsteroidImages, Image, 549739, 1, 0, 11, "flight", "asteroid textures and normal maps")              \
  X(ShipLimbLightImages, Image, 549700, -1, 1, PlanShipLimbs, "spaceship",                               \
    "549700 - k: limb light maps, below the normal maps, ramps and speed images")                        \
  X(ShipSpeedImages, Image, 549849, 1, 0, 1, "spaceship", "549849 halo flame, 549850 all white")         \
  X(ShipRampImages, Image, 549870, 1, 0, 1, "spaceship", "549870 intake and 549871 exhaust ramps")       \
  X(ShipLimbNormalImages, Image, 549872, 1, 0, 2 * PlanShipLimbs - 1 - 1, "spaceship",                   \
    "550000 - LimbCount - k: limb normal maps")                                                          \
  X(ShipLimbTextureImages, Image, 550000, -1, 1, PlanShipLimbs, "spaceship",                             \
    "550000 - k: limb colour textures")                                                                  \
  X(ShipGaugeImages, Image, 550001, 1, 0, 13, "spaceship", "gauge ramps, glow, flame, crash pictures")   \
  X(ShipMoreImages, Image, 550016, 1, 0, 7, "spaceship",                                                 \
    "550016 speed ramp, 550020 .. 550022 heat haze, 550023 laser")

// Several of these fill the places around the ranges above. 30008 and 30016 stand on either side
// of BlackHoleExhaustImages (30009 .. 30015), so neither that range nor its index 0 is free for
// other use. 550003 lies inside ShipGaugeImages and is allowed by the RemnantFlarePicture share.
// 899900 and 950000 are also the numbers of quad objects, which is no clash since the kinds
// differ.
#define ORVEX_IMAGE_SINGLES(X)                                                                           \
  X(MarkerImage, Image, 1, "core", "the screen-size image under MarkerSurface")                          \
  X(FlameTextureImage, Image, 2, "stars", "llama3difu.jpg, the close star's particle texture")           \
  X(BluePointImage, Image, 19001, "stars", "true_BLUE.jpg")                                              \
  X(StarPointImage, Image, 19002, "stars", "star1.bmp")                                                  \
  X(ColourPickerImage, Image, 19008, "overlay", "the data colour picture")                               \
  X(WhiteDwarfLightImage, Image, 20036, "stars", "White_dwarf_light_BLUE.jpg")                           \
  X(WhiteDwarfHaloImage, Image, 20037, "stars", "halo_white_dwarf1.jpg")                                 \
  X(RingDetailImage, Image, 20038, "effects", "the pebble detail texture of the ring shader")            \
  X(GalacticRingGlowImage, Image, 20039, "effects", "the galactic centre ring's glow gradient")          \
  X(ClusterDetailYellowImage, Image, 399990, "deepsky", "AMARILLA1, the full-resolution yellow")         \
  X(MilkyWayVolumeImage, Image, 20110, "deepsky", "SUNA1.jpg for the galaxy volume masters")             \
  X(StarShaderMapImage, Image, 29000, "stars", "SUNMAPbw11.jpg, the sun shader's second map")            \
  X(BlackHoleImage, Image, 30008, "stars", "BlackHole5.jpg")                                             \
  X(BlackDotImage, Image, 30016, "stars", "blackdot.jpg, the black placeholder")                         \
  X(EarthCloudNormalImage, Image, 30017, "effects", "the Earth's cloud normal map")                      \
  X(EarthCloudNightImage, Image, 30018, "effects", "the Earth's cloud night map")                        \
  X(MoonShadowImage, Image, 30019, "effects", "MoonShadow.dds")                                          \
  X(StarGlowImage, Image, 31002, "planets", "sky1.bmp, the flare-free body texture")                     \
  X(RemnantFlareImage, Image, 550003, "flight", "L_Flare9A_128v12.jpg, a body remnant's flare")          \
  X(ScreenshotImage, Image, 65535, "core", "the screen grabbed for a screenshot")                        \
  X(DiskGlowImage, Image, 100009, "planets", "PROTO2-V12c-GLOW.jpg")                                     \
  X(CometTailImage, Image, 100154, "planets", "the comet's tail picture")                                \
  X(NebulaFogImage, Image, 299999, "deepsky", "the fog texture")                                         \
  X(BloomOutputImage, Image, 899900, "effects", "camera 8's output")                                     \
  X(ScreenColourQuadImage, Image, 950000, "planets", "blackdot.jpg of the colour quad")

// ---------------------------------------------------------------------------------------
// 5. Sprites, sounds, music, lights, cameras, emitters, memblocks
// ---------------------------------------------------------------------------------------
#define ORVEX_OTHER_RANGES(X)                                                                            \
  X(MovePadSprites, Sprite, 11, 1, 0, 7, "overlay", "the move-arrow panel")                              \
  X(DistancePadSprites, Sprite, 21, 1, 0, 7, "overlay", "the distance-arrow panel")                      \
  X(ObjectStepSprites, Sprite, 31, 1, 0, 3, "overlay", "next and previous object, normal and pressed")   \
  X(TargetButtonSprites, Sprite, 41, 1, 0, 3, "overlay", "target and camera buttons")                    \
  X(ObjectStepOffSprites, Sprite, 45, 1, 0, 1, "overlay", "next and previous object, unavailable")       \
  X(PadCentreSprites, Sprite, 47, 1, 0, 1, "overlay", "the centres of the two arrow panels")             \
  X(StarLoopCopySounds, Sound, 20, 1, 0, 6, "core", "20 + n: copies of the star loop")                   \
  X(MusicTracks, Music, 0, 1, 1, 15, "core", "the playlist; 6 the ambient overlay")                      \
  X(SystemLights, Light, 1, 1, 0, PlanStars - 1, "planets", "s + 1: the light of star s's system")       \
  X(StarPointLights, Light, 2, 1, 0, PlanStars + 1 - 1, "stars",                                         \
    "s + 2 and s + 3: point lights at a star")                                                           \
  X(StarBodyMarkerLights, Light, 10000, 1, 0, PlanStars - 1, "stars",                                    \
    "s + 10000: light of a star with bodies")                                                            \
  X(BodyLights, Light, 100000, 1, 0, PlanStarPlusRow - 1, "planets",                                     \
    "100000 + s + r: lightning or centre-of-mass light, a stellar body's light")                         \
  X(MoonLightningLights, Light, 100000, 1, 13, PlanMoonRows - 1, "planets", "100000 + m")                \
  X(MoonBodyLights, Light, 250000, 1, 0, PlanMoonRows - 1, "planets",                                    \
    "250000 + m: a moon-table stellar body's light")                                                     \
  X(CloseStarEmitters, Emitter, 0, 1, 2, 4, "stars", "the close star's particle sets 2, 3, 4")           \
  X(StellarBodyEmitters, Emitter, 0, 1, 0, PlanPlanetRows - 1, "planets",                                \
    "row: a stellar body's particles")                                                                   \
  X(StellarBodyTrailEmitters, Emitter, 10, 1, 0, PlanPlanetRows - 1, "planets",                          \
    "row + 10: its second set")                                                                          \
  X(BlackHoleJetEmitters, Emitter, 9132, 1, 0, 1, "stars", "the black hole's two jets")                  \
  X(MemblockPool, Memblock, 0, 1, 1, 255, "core", "MemblockInUse: image memblocks and mesh shattering")

// This list mixes kinds, so equal numbers side by side are normal: 32 is both the engine's sound
// and its music, which is clear of the playlist's 1 .. 15, and 1 is a sprite, a sound, a camera
// and an emitter. Two entries do meet ranges of their own kind and depend on shares: light 9133 is
// also star 9132's system light, and emitter 1 is also row 1 of StellarBodyEmitters.
#define ORVEX_OTHER_SINGLES(X)                                                                           \
  X(MarkerSprite, Sprite, 1, "core", "sprite 1 shows MarkerImage over the view")                         \
  X(DialogPanelSprite, Sprite, 2, "overlay", "the in-scene dialogs' panel background")                   \
  X(ColourPickerSprite, Sprite, 3, "overlay", "the data colour picture")                                 \
  X(HudPanelSprite, Sprite, 550000, "spaceship", "the panel under the head-up display")                  \
  X(ClickSound, Sound, 1, "core", "the confirmation sound")                                              \
  X(StarLoopSound, Sound, 2, "core", "CloseStarSound: the star loop in 3D")                              \
  X(ShipEngineSound, Sound, 32, "core", "the ship's engine sound (a wav)")                               \
  X(ShipEngineMusic, Music, 32, "core", "the ship's engine sound (any other file)")                      \
  X(DefaultLight, Light, 0, "core", "light 0")                                                           \
  X(BlackHoleLight, Light, 9133, "stars", "the galactic centre's white point light")                     \
  X(NebulaFogLight, Light, 299999, "deepsky", "the fog's point light")                                   \
  X(MainCamera, Camera, 0, "core", "camera 0")                                                           \
  X(HeatHazeCamera, Camera, 1, "spaceship", "renders the scene for the heat haze")                       \
  X(ShipViewCamera, Camera, 5, "flight", "looks from the ship during one call")                          \
  X(BloomCamera, Camera, 8, "effects", "the bloom camera")                                               \
  X(CometTailEmitter, Emitter, 1, "planets", "the comet's particle stream")

// ---------------------------------------------------------------------------------------
// 6. Effects and camera effects
// ---------------------------------------------------------------------------------------
#define ORVEX_EFFECT_RANGES(X)                                                                           \
  X(EffectLevelEffects, Effect, 2, 1, 0, 30, "core", "deleted at an effect-level change; none made")     \
  X(GalaxyHaloEffects, Effect, 50, 1, 0, 5, "deepsky", "50 + g: halo of galaxy g")                       \
  X(ClusterOwnHaloEffects, Effect, 90, 1, 0, 200, "deepsky", "90 + row: an own-texture cluster's halo")  \
  X(NebulaHaloEffects, Effect, 400, 1, 0, 30, "deepsky", "400 + n: nebula halo")                         \
  X(NebulaDepthEffects, Effect, 2000, 1, 0, 309, "deepsky",                                              \
    "2000 + n + 31 k: depth of field of slice k")                                                        \
  X(GalacticRingEffects, Effect, 3950, 1, 0, 9, "effects",                                               \
    "3950 + n: rings in the galactic centre's system")                                                   \
  X(RingEffects, Effect, 4000, 1, -1, PlanBodySlots - 1, "effects", "4000 + n; 3999 the disc")           \
  X(HaloEffects, Effect, 4600, -1, 0, 499, "stars", "4600 - slot: colour of a halo")                     \
  X(CoronaCompanionEffects, Effect, 4994, -1, 0, 5 * PlanCompanions - 1, "stars", "5000 - 5 c - k")      \
  X(GlowColourEffects, Effect, 5000, -1, 1, PlanCompanions, "planets",                                   \
    "5000 - k: colour of stellar body k")                                                                \
  X(StarColourEffects, Effect, 5000, 1, 0, PlanStars - 1, "stars", "5000 + s: colour of star s")         \
  X(CoronaStarEffects, Effect, 14133, 1, 1, PlanDetailLevels, "stars", "14133 + k: corona layer k")      \
  X(CoronaMemberEffects, Effect, 14201, 1, 0, 5 * PlanCompanionListSlots - 1, "stars",                  \
    "14200 + 5 m + k: corona layer k of member slot m")                                                  \
  X(LavaEffects, Effect, 14140, 1, 0, PlanCompanions + 6 - 1, "stars",                                   \
    "14134 + 2 E + j (E 3 .. 5; j 0, member k + 1 or ordinal): surface shader of a star")                \
  X(StarFlameEffects, Effect, 14143, 2, 3, PlanDetailLevels, "stars", "14143 + 2 E: the first flame")    \
  X(StarFlameMoreEffects, Effect, 14144, 2, 3, PlanDetailLevels, "stars",                                \
    "14144 + 2 E: the second flame")                                                                     \
  X(StarFadeEffects, Effect, 14145, 2, 3, PlanDetailLevels, "stars",                                     \
    "14145 + 2 E: the flattened star's fade effect")                                                     \
  X(BodyShaderEffects, Effect, 42501, 1, 0, 6 * PlanBodySlots - 1, "effects",                            \
    "42501 + 6 n .. 42505 + 6 n")                                                                        \
  X(ShipMaterialEffects, Effect, 63000, 1, 0, 5, "spaceship", "63000 .. 63005 ship materials and ramps") \
  X(ShipEngineEffects, Effect, 63006, 1, 0, 192, "spaceship", "engine groups' glow and flame effects")   \
  X(ShipGaugeEffects, Effect, 63200, 1, 0, 9, "spaceship", "gauges 63200 .. 63208, 63209 the crash")     \
  X(ShipSpeedEffects, Effect, 63210, 1, 0, 7, "spaceship", "speed and entry shells, 63217 entry haze")   \
  X(StarHeatHazeEffects, Effect, 63221, 1, 0, PlanCompanions + 1 - 1, "spaceship",                       \
    "63221 + k: heat haze of the close star (0) and companion k")                                        \
  X(ShipPositionLightEffects, Effect, 63240, 1, 0, PlanShipEngines - 1, "spaceship", "63240 + i")        \
  X(ShipLaserEffects, Effect, 63246, 1, 0, PlanShipEngines - 1, "spaceship", "63246 + i")                \
  X(RemnantEffects, Effect, 63255, 1, 0, 1, "flight", "63255 cone, 63256 flare")

// The low numbers sit in the gaps between ranges: 1 below EffectLevelEffects (2 .. 32), 60 to 80
// between the galaxy halos (50 .. 55) and the cluster halos (90 .. 290), 1999 just under
// NebulaDepthEffects. 63220 is directly below StarHeatHazeEffects at 63221. PostProcessEffect is
// listed here but is of kind CameraEffect, so it is not compared with the effects.
#define ORVEX_EFFECT_SINGLES(X)                                                                          \
  X(SunShaderEffect, Effect, 1, "stars", "sunshader.txt")                                                \
  X(GalaxyOutlineEffect, Effect, 60, "deepsky", "spiral outline layers")                                 \
  X(IrregularOutlineEffect, Effect, 70, "deepsky", "irregular outline layers")                           \
  X(MilkyWaySideViewEffect, Effect, 71, "deepsky", "the side view's depth of field")                     \
  X(ClusterHaloEffect, Effect, 80, "deepsky", "the shared cluster halo")                                 \
  X(ScreenColourQuadEffect, Effect, 1999, "planets", "Quad_color.fx")                                    \
  X(BloomQuadEffect, Effect, 61998, "effects", "Quad.fx")                                                \
  X(ShipHeatHazeEffect, Effect, 63220, "spaceship", "heat haze of the exhaust shells")                   \
  X(ShipTranslucentEffect, Effect, 63230, "spaceship", "the translucent ship material")                  \
  X(AsteroidEffect, Effect, 63252, "flight", "the asteroids' material")                                  \
  X(PostProcessEffect, CameraEffect, 61999, "core", "every camera-effect file (the bloom)")

// ---------------------------------------------------------------------------------------
// 6a. Vector and matrix registers: the scratch registers made at start (shared by every
// pass) and the registers a subsystem makes for itself
// ---------------------------------------------------------------------------------------
#define ORVEX_REGISTER_RANGES(X)                                                                         \
  X(ScratchPointVectors, Vector3, 1, 1, 0, 1, "core", "1 projected point, 2 point to project")           \
  X(ScratchVectors, Vector3, 6, 1, 0, 8, "core", "6 .. 14: 8 the negated look vector, 10 rescaling")     \
  X(ScratchVectorsB, Vector3, 20, 1, 0, 2, "core", "20 .. 22")                                           \
  X(ScratchVectorsC, Vector3, 24, 1, 0, 2, "core", "24 .. 26")                                           \
  X(ScratchVectorsD, Vector3, 30, 1, 0, 5, "core", "30 .. 35")                                           \
  X(ShipVectors, Vector3, 64, 1, 0, 1, "core", "64, 65")                                                 \
  X(GalacticCentreVectors, Vector3, 9133, 1, 0, 1, "core", "9133, 9134")                                 \
  X(CameraMatrices, Matrix, 3, 1, 0, 2, "core", "3 projection, 4 view, 5 world of camera 0")             \
  X(WorkMatrices, Matrix, 993, 1, 0, 6, "core", "993 .. 999")                                            \
  X(ShipMatrices, Matrix, 63000, 1, 0, 2, "core", "63000 .. 63002")                                      \
  X(NebulaLightVectors, Vector4, 50, 1, 0, 30, "deepsky", "50 + n: lightPos of nebula n's depth of field")  \
  X(NebulaAmbientVectors, Vector4, 90, 1, 0, 30, "deepsky", "90 + n: mtrlAmbient of nebula n")           \
  X(NebulaDiffuseVectors, Vector4, 130, 1, 0, 30, "deepsky", "130 + n: mtrlDiffuse of nebula n")         \
  X(NebulaWorldViewMatrices, Matrix, 170, 1, 0, 30, "deepsky", "170 + n: world-view (-projection)")      \
  X(NebulaWorldMatrices, Matrix, 210, 1, 0, 30, "deepsky", "210 + n: world of nebula n's slices")        \
  X(NebulaProjectionMatrices, Matrix, 290, 1, 0, 30, "deepsky", "290 + n: projection for nebula n")     \
  X(SideViewVectors, Vector4, 555, 1, 0, 2, "deepsky", "555 lightPos, 556 mtrlAmbient, 557 mtrlDiffuse")   \
  X(SideViewMatrices, Matrix, 558, 1, 0, 7, "deepsky", "558 world-view, 559 world, 560 projection, work")

// 23 falls between ScratchVectorsB (20 .. 22) and ScratchVectorsC (24 .. 26), but those are
// 3-vectors, so it would not clash with them even if they were widened. Only Vector4 ranges matter
// to it, and the nearest, NebulaLightVectors, starts at 50.
#define ORVEX_REGISTER_SINGLES(X) \
  X(ColourVector, Vector4, 23, "core", "every 4-vector effect constant passes through it")

// ---------------------------------------------------------------------------------------
// Names and numbers from the lists above
// ---------------------------------------------------------------------------------------
#define ORVEX_PLAN_RANGE(name, kind, base, stride, first, last, owner, holds)                            \
  inline constexpr ResourceRange name{#name, ResourceKind::kind, base, stride, first, last, owner, holds};
// One entry gives two constants: an int under the plain name, to be passed where a number is
// wanted, and a one-number range under name##Range, for the table and the shares, which need an
// address. With stride 1 and indices 0 .. 0 the range's Lowest and Highest are both the number.
// BloomQuadObject is the int 899900 and BloomQuadObjectRange the range holding it.
#define ORVEX_PLAN_SINGLE(name, kind, number, owner, holds)                                              \
  inline constexpr int name = number;                                                                    \
  inline constexpr ResourceRange name##Range{#name, ResourceKind::kind, number, 1, 0, 0, owner, holds};
// The lists are expanded twice: here into constants, and in section 7 into pointers to those
// constants. An entry added to a list therefore gets its name and its row in the table together
// and cannot be left out of one. These expansions must stand before the table, the functions of
// section 8 and the shares, which all refer to the constants. Being inline, each constant is one
// object across the program, so its address can serve to compare ranges.
ORVEX_OBJECT_RANGES(ORVEX_PLAN_RANGE)
ORVEX_OBJECT_SINGLES(ORVEX_PLAN_SINGLE)
ORVEX_IMAGE_RANGES(ORVEX_PLAN_RANGE)
ORVEX_IMAGE_SINGLES(ORVEX_PLAN_SINGLE)
ORVEX_OTHER_RANGES(ORVEX_PLAN_RANGE)
ORVEX_OTHER_SINGLES(ORVEX_PLAN_SINGLE)
ORVEX_EFFECT_RANGES(ORVEX_PLAN_RANGE)
ORVEX_EFFECT_SINGLES(ORVEX_PLAN_SINGLE)
ORVEX_REGISTER_RANGES(ORVEX_PLAN_RANGE)
ORVEX_REGISTER_SINGLES(ORVEX_PLAN_SINGLE)

// ---------------------------------------------------------------------------------------
// 7. The plan as one table
// ---------------------------------------------------------------------------------------
#define ORVEX_PLAN_RANGE_ENTRY(name, kind, base, stride, first, last, owner, holds) &name,
#define ORVEX_PLAN_SINGLE_ENTRY(name, kind, number, owner, holds) &name##Range,
inline constexpr const ResourceRange* ResourcePlan[] = {
    ORVEX_OBJECT_RANGES(ORVEX_PLAN_RANGE_ENTRY) ORVEX_OBJECT_SINGLES(ORVEX_PLAN_SINGLE_ENTRY)
    ORVEX_IMAGE_RANGES(ORVEX_PLAN_RANGE_ENTRY) ORVEX_IMAGE_SINGLES(ORVEX_PLAN_SINGLE_ENTRY)
    ORVEX_OTHER_RANGES(ORVEX_PLAN_RANGE_ENTRY) ORVEX_OTHER_SINGLES(ORVEX_PLAN_SINGLE_ENTRY)
    ORVEX_EFFECT_RANGES(ORVEX_PLAN_RANGE_ENTRY) ORVEX_EFFECT_SINGLES(ORVEX_PLAN_SINGLE_ENTRY)
    ORVEX_REGISTER_RANGES(ORVEX_PLAN_RANGE_ENTRY) ORVEX_REGISTER_SINGLES(ORVEX_PLAN_SINGLE_ENTRY)};
#undef ORVEX_PLAN_RANGE
#undef ORVEX_PLAN_SINGLE
#undef ORVEX_PLAN_RANGE_ENTRY
#undef ORVEX_PLAN_SINGLE_ENTRY

// ---------------------------------------------------------------------------------------
// 8. Numbers of two indices (each lies in the range named beside it)
// ---------------------------------------------------------------------------------------
// FlareElementObjects: element i (0 .. 14) of body row r; MarkerGlowObjects: row r's marker.
constexpr int FlareElementObject(int row, int element) { return 50001 + 16 * row + element; }
// The step is 18 while flare sets step by 16, so markers fall on element numbers of other rows:
// row 1's marker, 50034, is also FlareElementObject(2, 1). The StellarBodyFlareSets share gives
// the condition under which this does no harm, so a new use must be checked against it. The row is
// not bounds-checked; rows 0 .. 723 give 50016 .. 63030.
constexpr int MarkerGlowObject(int row) { return MarkerGlowObjects.Number(row); }
// The same of a moon row, in a block of their own: a planet row and a moon row of one number
// may both be stellar bodies of the shown system.
constexpr int MoonFlareElementObject(int moonRow, int element) { return 63101 + 16 * moonRow + element; }
// One number a row, 72701 for row 0 to 73295 for row 594. The whole block lies above the last moon
// flare element, 72620, so a moon's marker never falls on a flare number as a planet row's marker
// can.
constexpr int MoonMarkerGlowObject(int moonRow) { return MoonMarkerGlowObjects.Number(moonRow); }
// CoronaStarObjects / CoronaCompanionObjects: layer k (1 .. 5) of star s or companion c.
constexpr int CoronaStarObject(int star, int layer) { return 100000 - star - layer; }
// Ordinals count from 1 and each takes five numbers downwards: companion 1 has 90861 .. 90857,
// companion 2 starts at 90856 and companion 5 ends at 90837. Ordinal 0 must not be passed: with
// layer 4 it gives 90863, which is layer 5 of star 9132 in CoronaStarObjects.
constexpr int CoronaCompanionObject(int ordinal, int layer) { return 90867 - 5 * ordinal - layer; }
// Slots count from 0, unlike the companion ordinals above, while layers still count from 1. Slot 0
// has 90799 .. 90795, slot 1 starts at 90794 and slot 19 ends at 90700. Layer 0 would give 90800
// for slot 0, outside the range, and for a later slot the last layer of the slot before it.
constexpr int CoronaMemberObject(int slot, int layer) { return 90800 - 5 * slot - layer; }
// CoronaStarEffects / CoronaCompanionEffects / CoronaMemberEffects: layer k's colour effect.
constexpr int CoronaStarEffect(int layer) { return 14133 + layer; }
// The same layout as the companion's objects, counted down from 5000: companion 1 has 4994 .. 4990
// and companion 5 ends at 4970. The numbers 4995 .. 4999 just above are the glow colours, 5000 -
// k, so an ordinal of 0 would overwrite those effects.
constexpr int CoronaCompanionEffect(int ordinal, int layer) { return 5000 - 5 * ordinal - layer; }
// Counts up, while the same layers' objects count down, so one number cannot be derived from the
// other by a fixed offset. Slot 0, layer 1 is 14201 and slot 19, layer 5 is 14300.
constexpr int CoronaMemberEffect(int slot, int layer) { return 14200 + 5 * slot + layer; }
// StarParticleObjects / StarParticleImages: particle i (1 .. 150) and picture c (1 .. 5) of the
// cloud about entered star H.
constexpr int StarParticleObject(int star, int particle) { return 101446 + 2 * star + particle; }
// Pictures go down from 101446 + 2H and particles go up from it, so the two formulas share a
// middle that neither uses. Five pictures on a step of two numbers a star means that neighbouring
// stars overlap: 101445 is picture 1 of star 0 and picture 3 of star 1. Only one entered star's
// set can hold these numbers at a time.
constexpr int StarParticleImage(int star, int picture) { return 101446 + 2 * star - picture; }
// CoronaFireImages: fire image k of colour class c.
constexpr int CoronaFireImage(int colourClass, int layer) { return (20000 - colourClass) * 5 - layer; }
// NebulaSliceObjects: slice k of nebula n.
constexpr int NebulaSliceObject(int nebula, int slice) { return 300000 + nebula + 31 * slice; }
// GalaxyLayerObjects: layer k (3 .. 100) of galaxy g.
constexpr int GalaxyLayerObject(int galaxy, int layer) { return 500000 - 6 * layer - galaxy; }
// GlowPoolObjects: level 1 .. 3 of glow slot 0 .. 199.
constexpr int GlowPoolObject(int slot, int level) { return 750000 + 200 * level + slot; }
// Glow sprites of a planet row or a moon row, level 1 .. 3: three numbers a row so that no two
// rows or levels meet, inside the far-glow range that the bloom pass hides and shows. A row
// is either an ordinary body or a stellar body, so both kinds of sprite share the row's.
constexpr int PlanetGlowObject(int row, int level) { return PlanetGlowObjects.Number(3 * row + level - 1); }
// Level runs from 1, hence the - 1, which puts row 0, level 1 on the base 743000. Row 2, level 3
// is 743008 and row 3, level 1 the next number, 743009. A level of 0 or 4 would silently name a
// sprite of the row before or after. The last number is 744784, and the planet rows' block ends at
// 742171, below this one.
constexpr int MoonGlowObject(int moonRow, int level) { return MoonGlowObjects.Number(3 * moonRow + level - 1); }
// FarBodyObjects: point billboard of body row r (moon 0) or of its moon j (1 .. 31).
constexpr int FarBodyObject(int row, int moon) { return 200000 + 32 * row + moon; }
// SmokeObjects: sprite k (1 .. SmokePuffCount) of the smoke cloud of row 110 of star s.
constexpr int SmokePuffObject(int star, int puff) { return 100770 + 7 * star + puff; }
// SolarMoonExtraObjects / MoonCoronaObjects: the halo or glow of moon ordinal j of planet row r
// of star s.
constexpr int MoonOrdinalHaloObject(int star, int row, int ordinal) { return 100000 + 6 * (star + row) + ordinal; }
// A wind pool's objects from its first number, the streak master: the sprite master after it,
// then the sprite of slot i, and the slot's streak four times the pool's particle count N above.
constexpr int WindPoolSpriteMaster(int first) { return first + 1; }
// The + 2 steps over the two masters at first and first + 1, so slot 0 is the first number after
// them. For the close star's pool 0, with first 599998, slot 0 is 600000.
constexpr int WindPoolSprite(int first, int slot) { return first + 2 + slot; }
// Streaks follow the sprites, which have 4 x count slots, so the offset is simply added to the
// slot. With first 599998 and count 100, the last sprite (slot 399) is 600399 and the streak of
// slot 0 is 600400. The slot must stay below 4 x count or sprites run into streaks, and the count
// must be the one the pool was made with, since another count gives the number of a different
// object.
constexpr int WindPoolStreak(int first, int count, int slot) { return WindPoolSprite(first, 4 * count + slot); }
// StarWindObjects: the pools p (0 .. 2) of the close star.
constexpr int StarWindStreakMaster(int pool) { return StarWindObjects.Number(2000 * pool); }
// Pools are 2000 numbers apart, which makes the sprite masters 599999, 601999 and 603999, each
// right after its pool's streak master.
constexpr int StarWindSpriteMaster(int pool) { return WindPoolSpriteMaster(StarWindStreakMaster(pool)); }
// Pool 1 starts at 601998, so its slot 0 is 602000. A pool's block has 2000 numbers, two of them
// masters; slot 1998 of pool 1 would be 603998, the streak master of pool 2. Nothing here checks
// the slot.
constexpr int StarWindSprite(int pool, int slot) { return WindPoolSprite(StarWindStreakMaster(pool), slot); }
// The count is needed besides the slot because the streaks' place depends on how many sprites come
// before them. Pool 2 with count 50 and slot 3 gives 603998 + 2 + 200 + 3 = 604203.
constexpr int StarWindStreak(int pool, int count, int slot) {
  // To stay inside StarWindObjects, which ends at 605249, 4 x count + slot may not pass 1249 in
  // pool 2. A pool 3 would begin at 605998, the first number of the companions' pools.
  return WindPoolStreak(StarWindStreakMaster(pool), count, slot);
}
// CompanionWindObjects: the pools p (0 .. 2) of companion star c (1 .. 10).
constexpr int CompanionWindStreakMaster(int companion, int pool) {
  // Companions come first and pools second: the ten companions' pool 0 blocks fill 20000 numbers
  // before pool 1 begins. Companion 1 has its masters at 605998, 625998 and 645998, companion 10
  // has its first at 623998. An eleventh companion's pool 0 would fall on companion 1's pool 1.
  // The pool counts from 0 here, whereas the p in the range's description counts from 1.
  return CompanionWindObjects.Number(2000 * (companion - 1) + 20000 * pool);
}
// Companions count from 1, pools and slots from 0. Companion 3, pool 1, slot 7: the master is
// 605998 + 4000 + 20000 = 629998, and the sprite 629998 + 2 + 7 = 630007.
constexpr int CompanionWindSprite(int companion, int pool, int slot) {
  // Going through the master keeps the layout inside a pool the same as for the close star. The
  // next block belongs to the next companion's same pool, not to this companion's next pool, so
  // slot 1998 would reach another star's streak master.
  return WindPoolSprite(CompanionWindStreakMaster(companion, pool), slot);
}
// Takes the count for the same reason as StarWindStreak. Companion 2, pool 0, count 50, slot 0
// gives 607998 + 2 + 200 = 608200, right after the last sprite, slot 199, at 608199.
constexpr int CompanionWindStreak(int companion, int pool, int count, int slot) {
  // 2 + 4 x count + slot must stay below 2000 to keep within the companion's block. For companion
  // 10 the block after it is companion 1's next pool, so an overrun there wraps to a different
  // companion and pool at once.
  return WindPoolStreak(CompanionWindStreakMaster(companion, pool), count, slot);
}

// ---------------------------------------------------------------------------------------
// 9. Deliberate shares
// ---------------------------------------------------------------------------------------
// Each share says why its members may hold the same numbers. Where a share rests on the
// catalogue, the planet catalogue the media builder writes keeps to it, and
// tests/planets/built_resource_numbers_test.cpp holds the built catalogue to that.
inline constexpr ResourceShare ResourceShares[] = {
    {"SolarPlaceholders",
     "SolarMoonObjects starts at 21 .. 35 and keeps 33 and 34: objects of stars 20 .. 34, made only "
     "within those stars' object ranges, which never meet the Sun's while its system is shown",
     {&StarObjects, &SolarPlaceholderObjects}},
    {"StartupAnalysisSphere",
     "object 999 lives only inside the planet loader at start-up, before the star field makes "
     "any star object",
     {&StarObjects, &AnalysisSphereObjectRange}},
    {"RoundFirstStars",
     "only a star with oblateness below 90 gets 20004 + s; stars 1 and 2 are round, so the helper "
     "cone 20005 and the camera proxy 20006 never meet a flattened shell",
     {&FlattenedStarObjects, &HelperConeObjectRange, &CameraProxyObjectRange}},
    {"StellarBodyFlareSets",
     "row 0's flare set is the master set, 50000 + 16 r is the unused sixteenth number of row r - 1, "
     "50016 is both row 0's marker glow and the close star's star-point billboard; further marker "
     "glows and a further member's set (55041 ..) meet element numbers of other rows only for "
     "stellar bodies of one shown system in rows 8 r / 9 apart or in rows 278 .. 327, which the "
     "catalogue leaves to ordinary bodies",
     {&FlareElementObjects, &FlareTempObjects, &MarkerGlowObjects, &SecondFlareObjects}},
    {"MoonFlareSets",
     "63100 + 16 m, the copy made while moon row m's set is built, is the unused sixteenth number "
     "of moon row m - 1's elements",
     {&MoonFlareElementObjects, &MoonFlareTempObjects}},
    {"SunAuxAndCoronae",
     "the Sun's auxiliary objects 99103 .. 99131 exist while the Sun's system is shown; corona layers "
     "of stars 864 .. 896 only near those stars",
     {&CoronaStarObjects, &SolarAuxObjects}},
    {"ShownSystemBodies",
     "numbers built from star, planet row and moon row coincide for some combinations and are used "
     "as they stand: only the shown system's bodies and the Sun's exist, and the catalogue keeps "
     "them apart within them",
     {&BodyObjects, &CloudShellObjects, &RingObjects, &HaloBodyObjects, &FlashObjects,
      &BodyParticleObjects, &MoonShellObjects, &MoonRingObjects, &MoonHaloObjects, &MoonFlashObjects,
      &MoonCoronaObjects,
      &SolarMoonExtraObjects, &SmokeObjects, &StarParticleObjects, &AtmosphereShellObjects,
      &SolarRingObjects, &SolarHaloObjects, &RogueStarObjectRange}},
    {"BodyParticlesOfTheLastStars",
     "body particles reach 160000 and 169133 only for star + row above 8548; no star that high has "
     "moons with close models",
     {&BodyParticleObjects, &HaloObjects, &StarShellObjects}},
    {"ShownSystemImages",
     "an image takes the number of the object it textures, so images meet as those objects do; "
     "the fixed images inside (lightning, lava, stage maps, disc glow) stand where the shown "
     "systems have no body",
     {&MoonShellImages, &MoonHaloImages, &LightningImages, &BodyImages, &CloudShellImages,
      &HaloBodyImages, &LavaImages, &NightStageImages, &SolarShellImages, &SolarRingImages,
      &SolarHaloImages, &SolarMoonImages, &StarParticleImages, &DiskGlowImageRange,
      &CometTailImageRange}},
    {"ShipLimbMaps",
     "limb textures take 550000 - k for the LimbCount limbs and normal maps the LimbCount numbers "
     "below them, so for one loaded ship they never meet",
     {&ShipLimbNormalImages, &ShipLimbTextureImages}},
    {"StarLights",
     "the galactic centre's system light is the black hole's light 9133; point lights s + 2, s + 3 "
     "go only to stars outside multiple systems, whose object ranges never meet another star's",
     {&SystemLights, &StarPointLights, &BlackHoleLightRange}},
    {"ShownSystemLights",
     "lightning lights of planets and moons of the shown system, numbered like their bodies",
     {&BodyLights, &MoonLightningLights}},
    {"StellarBodyParticleSets",
     "a stellar body's sets are its row and row + 10: rows 1 .. 4 hold no stellar body and a "
     "system's stellar bodies lie within ten rows",
     {&CloseStarEmitters, &StellarBodyEmitters, &StellarBodyTrailEmitters, &CometTailEmitterRange}},
    {"RemnantFlarePicture",
     "image 550003 is the one flare picture that a body remnant and the ship's flames both show; "
     "whichever needs it first loads it and neither deletes it",
     {&ShipGaugeImages, &RemnantFlareImageRange}},
    {"OneDetailLevel",
     "EffectDetailLevel is set once from the object quality at start-up; within one level the lava, "
     "flame and fade effects of a system of at most five stellar bodies stay apart",
     {&LavaEffects, &StarFlameEffects, &StarFlameMoreEffects, &StarFadeEffects}},
};

// ---------------------------------------------------------------------------------------
// 10. Blocks walked whole
// ---------------------------------------------------------------------------------------
// The ship's objects and effects as hiding, showing and deleting the ship walk them: every
// ship range lies in a block and no other range meets one. The effects of the gap belong to
// other passes (the stars' heat haze, the game); the ship's own translucent material 63230,
// its position lights and lasers stand there too and are not walked.
inline constexpr ResourceRange ShipObjectBlock{"ShipObjectBlock", ResourceKind::Object, 550000, 1, 0, 499,
                                               "spaceship", "the ship and its parts"};
// Covers 63000 .. 63299, and the walk must leave out ShipEffectGap: of the 300 numbers, 63000 ..
// 63220 and 63272 .. 63299 remain, 249 in all. The blocks are written by hand and kept out of
// ResourcePlan, since there they would overlap every ship range they enclose and be taken for
// clashes.
inline constexpr ResourceRange ShipEffectBlock{"ShipEffectBlock", ResourceKind::Effect, 63000, 1, 0, 299,
                                               "spaceship", "the ship's effects, less the gap"};
// Covers 63221 .. 63271, from the close star's heat haze up past the remnant effects 63255 and
// 63256; the ship's own heat haze, 63220, is just outside and so is walked. Another pass's effect
// inside the block must lie in this gap or it would be hidden and deleted with the ship, and a
// ship effect placed in the gap has to be handled by its own code.
inline constexpr ResourceRange ShipEffectGap{"ShipEffectGap", ResourceKind::Effect, 63221, 1, 0, 50, "spaceship",
                                             "other passes' effects inside the ship's block"};
