// Planetary systems: loaders and the per-frame system update.
#pragma once
#include <cmath>

void LoadPlanets();
void LoadSolarSystem();
// Steps of LoadPlanets: the sphere master 20001 and the Venus shell 30001, the
// screen-colour quad, the lightning, glow and ring images with the Sun's halos, and the
// vertex tables of the body meshes.
void LoadBodyMasters();
void LoadScreenQuad();
void LoadPlanetImages();
void AnalyseBodyMeshes();
// The scale percent that gives an instance of the sphere master a bounding radius of
// 100 x 109.122718811 x BodyScale scene units (a radius of one solar radius).
float BodyMasterScale();

// ---- The Solar System's objects (LoadSolarSystem and the parts loaded again later) ----
// The plain material of a body object: no specular, alpha mapping 180 percent, no emission.
void ResetBodyMaterial(int object);
void LoadAsteroids();
void LoadComet();
// The halo images of the Sun's planets and moons; images that exist are left as they are.
void LoadPlanetHalos();
// Every Solar System object at its real size and flattening (the loader's Solar System
// scales set), and the rest orientation of the Sun, its planets and moons.
void ScaleSolarBodies();
void ComputeSolarOrientation();
// The rest orientation of every object of the Sun's system, set again before the frame's
// spins (the spins are relative turns).
void ApplySolarBodyTilts();
// Flattens a ring mesh and puts its vertices on its two mean radii.
void RegularizeRingMesh(int object);
// Per-frame update of the system of the star at ItemCursor.
void UpdatePlanetarySystem();
// The start-up's first pass of the Sun's system, run at the Sun's own scale before the
// camera is placed; the scene goes back to the interstellar scale after it.
void RunFirstSolarPass();
void DrawPlanetAsPoint(int row, int ordinal);
void DrawMoonAsPoint(int row, int ordinal);
// A point's pixel halo in the marker surface, only well inside the view.
void PlotPointHalo(int x, int y, int r, int g, int b);
// One complete update of the scene without presenting it.
void UpdateSceneFrame();
// The stellar-wind attraction of the star, its companions and its moon companions (while
// both particle switches are on), and the pass over its bodies: points of light and coronae.
void AttractSystemStellarWind(int star);
void PassSystemBodies(int star);

// ---- Orbits and orbit planes (the star in ItemCursor) ----
// A period the solver can turn into a daily motion (above 0 and finite); a row without one
// stays at its perihelion with its orbit plane's angles 0.
inline bool OrbitMoves(double periodDays) { return periodDays > 0 && std::isfinite(periodDays); }
// The eccentricity the solver uses: held in [0, 0.99] (0 for one that is not a number).
inline double UsableEccentricity(double e) { return e >= 0 ? (e > 0.99 ? 0.99 : e) : 0; }
// ElementSet from a planet or moon row.
void LoadPlanetElements(int row);
void LoadMoonElements(int row);
// The row's position at DayNumber in its star's system frame: PlanetPosX/Y/Z (relative to
// the star) or MoonPosX/Y/Z (relative to the planet), and its distance.
void SolvePlanetOrbit(int row);
// ElementSet's position in its orbit frame at that day (x, y, z, radius and anomalies).
void SolveLoadedElementsAt(double day);
void SolveMoonOrbit(int row);
// A position in the orbit frame of the star in ItemCursor turned into its system frame (left
// as it is when the frame has no usable axis).
void OrientSystemPosition(double& x, double& y, double& z);
void OrientPlanetPosition(int row);
void OrientMoonPosition(int row);
// The turn of the star's frame (SystemSpin), the orbit planes of its bodies and moons
// (BodyTiltAngles, MoonTiltAngles) and SystemOrientation. DayNumber and every
// perihelionDate are left as they were.
void ComputeOrbitPlanes();
// OrbitFocalOffset, OrbitApoapsis and OrbitPeriapsis of a planet row from its orbit radius,
// eccentricity and SceneScale.
void ComputeOrbitGeometry(int row);
// A planet row's size term of its shade (BodyBaseShade) from its orbit radius and its star.
void SetBaseShade(int row);
// MoonOrbitFocalOffset, MoonOrbitApoapsis, MoonOrbitPeriapsis and MoonOrbitShade of a moon row
// from its shown orbit radius and the star of its planet.
void ComputeMoonOrbitGeometry(int moonRow);
// SortedPlanets for the star whose first body row is given.
void SortSystemPlanets(int firstRow);
// ---- Screen size, occlusion and object sizes ----
// Only objects larger than this many pixels hide anything; smaller bodies are points.
inline constexpr float MinimumScreenSize = 3.0f;
// The apparent size in pixels of an object of that size (scene units) at that squared
// distance, at the view's height and field of view.
float ComputeScreenSize(float size, float distanceSq);
// True when no nearer body of the entered system covers the screen point for the asking
// object (kind 0 star, 1 planet-table body, 5 moon-table body, other kinds exclude nothing)
// at that squared camera distance; always true outside every system.
bool IsScreenPointClear(int kind, int index, float distanceSq, int x, int y);
// The object's bounding size and x extent with its scale; 0 for a missing object.
float GetObjectActualSize(int object);
float GetObjectSizeX(int object);
// The radius of a body object: x of its mesh's equator vertex, else its scaled x extent,
// else its scaled size.
float MeasureBodyRadius(int object);


// ---- Another star's system ----
// The objects of one row of the star's system (and of its moons), built when the row's body
// object is missing.
void BuildSystemRow(int star, int row);
// The parts of a frame that later pieces fill: the body's companion objects and effects, the
// centre-of-mass marker, disc bodies, the system's keys and the gallery.
void PlaceBodyEffects(int row);
void PlaceCentreOfMassMarker(int row);
// A disc body (kind 9) of the star in ItemCursor: built in the system's entry step, then
// placed, turned and given its belt every frame in place of the body steps.
void BuildDiscBody(int row);
void UpdateDiscBody(int row);
// The disc's belt step of a frame: the ring layout outside the band of whole AU from the star,
// a burst of rocks ahead of the camera inside it.
void UpdateBeltCloseUp(int row, int inner, int outer);
// The disc object of the star's row turned like the star's own object; while asteroids are
// shown the belt segments take the same rotation order and are laid out inside the disc.
void TurnDiscLikeItsStar(int star, int row);
// The key section of another star's system (S and F2 to F12) and its latches released.
void HandleSystemKeys();
void ClearSystemKeyLatches();
// The camera (or in spaceship mode the ship) sets out for a body of the star: its selection
// number, planet row and 1-based ordinal.
void SendToBody(int object, int star, int row, int ordinal);
// Moves every moon of the planet row, one after the other, towards the radius of the current
// OrbitSizeMode, one whole scene frame a step.
void AnimateOrbitResize(int planetRow);
// The Sun's object built again at its current radius after an orbit-size change.
void CreateCurrentStarObject();
// The System gallery of the star in ItemCursor: its star, planets and moons side by side at
// their true sizes, and its keys (the function keys and G, which switches it off).
void UpdateSystemGallery();
void UpdateBinarySystemGallery();
// The G step of the Sun's and of another star's key section: the gallery switched on.
void HandleSolarGalleryKey();
void HandleSystemGalleryKey();
// The Sun's planet count: 9 while the gallery is on (no comet, no belt), else 10 and the belt
// while asteroids are shown.
void SetSolarPlanetCount();
// Steps of another star's frame the gallery shares: the labels of the star's rows, the moons'
// shown sizes and the size floor.
void QueueSystemLabels(int star);
void EnlargeSystemMoons(int star);
void ApplySystemSizeFloor(int star);
void UpdateSolarSystem();
// Stellar bodies (table 1 a planet row, 2 a moon row), moons of other systems and their parts.
void UpdateStarBody(int row, int object, int table);
void CreateBodyObject(int row, int object, int table);
void CreateMoonObject(int object, int planetRow);
// A moon's companion objects (shell, ring, halo, storm) brought along after the caller has
// placed and spun the moon object (250000 + moon row) of that planet row.
void PlaceMoonParts(int moonObject, int planetRow);
// The ring picture of a ring type (above 5 the picture of type - 5) from its pack into the
// image; a missing or damaged pack is reported once and the image left as it was.
void LoadRingTexture(int ringType, int image);
// The ring of planet row r of the star (100000 + 3 (s + r)) and of moon row m (100000 + 3 m),
// made again from their master, picture and body sizes when the row has a ring type.
void BuildPlanetRing(int star, int row);
void BuildMoonRing(int moonRow);
// While the ring shader has given a ring no loaded effect, the ring keeps the plain look:
// alpha-tested with the shader switch off, blended with it on, and lit by half its star's
// colour from either face.
bool RingDrawnByItsShader(int object);
void DressPlainRing(int object, int star);

// The mesh a body should take by its apparent size: above 500 pixels its detailed mesh (unless
// it has it or keeps its own model), at 500 or less its normal one again (when it has the
// detailed one and takes shader effects or relief).
enum class MeshSwap { Keep, Detailed, Normal };
inline MeshSwap ChooseBodyMesh(float screenSize, bool detailed, bool ownModel, bool noShaderEffects, bool relief) {
  if (screenSize > 500) return !detailed && !ownModel ? MeshSwap::Detailed : MeshSwap::Keep;
  return detailed && (!noShaderEffects || relief) ? MeshSwap::Normal : MeshSwap::Keep;
}

// ---- The Solar System's frame ----
// Turns a ring (kind 1: of a planet row; otherwise of a moon row) round when its face points
// away from its light, and keeps that face (before any turn) in CasterAxis at the slot.
void FaceAwayFromLight(int kind, int object, int row, int slot);
// The orbit normals of the Sun's bodies and moons from three nested frames each; once a run.
void ComputeSolarOrbitPlanes();
// The four atmosphere shells of the Sun's system made again from the sphere master.
void CreateAtmosphereShells();
// Later parts the frame calls: the comet's own update, lightning storms, the keys.
void UpdateSpecialObjects();
void UpdateLightning(int row);
void StopLightning(int row);
void HandleSolarSystemKeys();

// ---- Bodies shown at a size percent (100 puts them back to true size) ----
// A planet row or a moon row of the entered system (the moon's 1-based ordinal among its
// planet's moons): scaled by percent / 100 and moved to percent / 100 of its camera-relative
// position with every object of it. Nothing happens outside the entered system or for a
// percent that is not a number.
void PlacePlanet(int row, float percent);
void PlaceMoon(int moonRow, float percent, int ordinal);
// The star of the entered system, or the star field's close star; a percent above 100
// becomes a hundredth of it in real orbit sizes and 1.1 times it otherwise.
void PlaceStar(int star, float percent);
void ScaleStarParts(int star, float percent, float partFactor);
// Pushes the system away along the line to the nearest body when the camera has come inside
// it, so that the camera stays on its surface (stars: the surface plus the near range).
void KeepCameraOutsideBodies();
// ---- Services of the entered system the near-star objects call ----
// A stellar body's object (100000 + star + row, or 250000 + moon row) with its shell,
// corona, particles, glows and wind.
void RemoveStarBody(int object, int row, int table);
// A moon-table body's object with its images, ring, atmosphere and halo.
void RemovePlanetObjects(int object);
// The fifteen lens-flare elements and marker glow of a stellar body's row (table 1 planet
// row, 2 moon row), and their removal.
void CreateGlowSprites(int row, int table);
// The glow sprites of a body row follow the body (each frame); the object is the body's
// selection number, which the orbital camera's target is compared with.
void UpdateGlowSprites(int row, int object, int table);
// ApproachRangeSq from the radius of a planet-table or a moon-table stellar body.
void ComputeBodyViewRange(int row);
void ComputeMoonViewRange(int row);
void RemoveGlowSprites(int row, int table);

// ---- Services the settings pass calls ----
// Hides or shows every body object of the entered system by its distance threshold.
void UpdateBodyVisibility();
// Hides every shown body of the system in ItemCursor with its halo, whatever its size.
void HideSystemBodies();
// Another star's system entered while the Sun's bodies still stand shown (nothing took them
// down on the way): each is hidden and excluded, its first row too, so the Sun's entry pass
// shows them all again on return. Does nothing once they are hidden.
void HideSunBodiesLeftShown();
// A row whose objects stand shown: its flags say so, so a small body is hidden by the next pass.
void MarkRowShown(int row);
// Shows a freshly built row of another system (its objects copy hidden masters).
void ShowSystemRow(int star, int row);
// Every body of the star's system shown enlarged goes back to 100 percent.
void ResetEnlargedBodies(int star);
void LoadRingModels();
void BuildSystemRings();
void LoadSaturnRings();
void LoadUranusRings();
// The 120 belt segments turned like the disc of that row of the star in ItemCursor, each to its
// place in its ring.
void PlaceAsteroidBelt(int row);
// The names of the Sun's planets and moons and the planet and moon class names in the
// current language, as the planet loader fills them.
void FillSolarBodyNames();
// Every body row's and moon's name split at its parentheses.
void SplitBodyNames();

// Every global of planets/state.h back to its first value (tests call it between cases).
void ResetPlanetsState();
