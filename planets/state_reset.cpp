// Puts every global of planets/state.h back to its first value.
#include "planets/planets.h"
#include "planets/scene_frame.h"
#include "planets/state.h"
#include "platform/os/state_snapshot.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    PlanetCatalog, MoonCatalog, LowObjectQuality, MediumObjectQuality, SmokePuffCount,
    BodyParticleCount, SphereUnitScale, PlanetClassNames, MoonClassNames, HasStellarBodies,
    StarStellarBodyCount, StarHasCloseModels, StarVariableLevel, StarVariableTarget,
    PlanetApparentSize, MoonApparentSize, PlanetWhiteDwarfBody, MoonWhiteDwarfBody,
    LightningCountdown, BodyObjectRadius, MoonObjectRadius, AtmosphereShellRadius,
    BodyShadowRadius, DetailedBody, DetailedBodyMaps, DetailedMoon, DetailedMoonMaps,
    ForceRadiusScale, MediumMapsAvailable, HighMapsAvailable, BodyShown, MoonShown, BodyGlowFlags,
    MoonGlowFlags, PlanetIntegrity, MoonIntegrity, PlanetRemnantShown, MoonRemnantShown,
    MoonParticleSettings, SolarMoonObjects, ShadowBuildPending, DataLabelMoon, OrbitScale,
    OrbitSizeMode, EnlargedMoonOrbits, MoonSavedOrbitRadius, OrbitResizeRunning, SystemResizeRunning,
    SolarRadiusBeforeResize, ShadowsSuspended, ShadowRebuildMarked, SystemGalleryOn,
    GalleryKeyLatch,
    PlanetHostStar, StarPlanetRow, StarMoonRow, StarBodyLink, ElementSet, PlanetPosX, PlanetPosY,
    PlanetPosZ, MoonPosX, MoonPosY, MoonPosZ, SystemPlacedDay, StarDistanceOfBody, MoonDistanceOfBody, SystemSpin,
    BodyTiltAngles, PlanetOrbitPoints, MoonOrbitPoints, MoonTiltAngles, SystemOrientation,
    SortedPlanets, SolarPlanetObject, EarthAtmosphereObject, VenusAtmosphereObject,
    MarsAtmosphereObject, MoonAtmosphereObject, SaturnRingObject, UranusRingObject,
    CometNucleusObject, CometEnvelopeObject, AsteroidObjectBase, BodyMeshFactor, CometMeshFactor,
    CurrentShownPercent, CometEmissionRamp,
    BeltSegmentSizeSq, MapDetailThreshold, MoonShellRadius, BodyPole, BodyNode, MoonPole, MoonNode,
    MoonPreRotation, SaturnRingRadii, UranusRingRadii, SystemCentre, PlanetWorldPos,
    PlanetOrbitSampleFactor, MoonOrbitSampleFactor, PlanetDistanceSq, MoonDistanceSq,
    PlanetStarDistanceSq, PlanetAlbedoRoot, MoonAlbedoRoot, PlanetAbsoluteMagnitude,
    MoonAbsoluteMagnitude, PlanetApparentMagnitude, MoonApparentMagnitude, PlanetScreenX,
    PlanetScreenY, MoonScreenX, MoonScreenY, PlanetFacing, MoonFacing, PlanetOnScreen, MoonOnScreen,
    BodyParticleFlag, EquatorVertex,
    PlanetDestroyed, MoonDestroyed, ShownSizePercent, ShownSizeOn, LargestSizePercent,
    OrbitLineScale, BodyShownSizePercent, BodyShownEnlarged, MoonShownSizePercent,
    MoonShownEnlarged, StarShownSizePercent, StarShownEnlarged, MoonStarPercent, OrbitPeriapsis,
    OrbitApoapsis, OrbitFocalOffset, MoonOrbitPeriapsis, MoonOrbitApoapsis, MoonOrbitFocalOffset,
    MoonOrbitShade, MoonShadeValue, MoonLightningCountdown, RingEffectNumber,
    LightningState, SystemShift, HaloNumberFactor, InsideAtmosphere, InsideAtmosphereFactor,
    SystemShadowsDrawn, MarkerFade, BodyShadeValue, BodyBaseShade, MapPackFailed, MoonMapPackFailed, MoonModelPackFailed, FlareElementScales, ApproachRangeSq,
    MoonShadowRadius, StarHeatHazeOffset, RingPackFailed, RingTypeFault, SpinAngles,
    PlanetOrbitNormal, MoonOrbitNormal, SolarPlanesDone, CasterAxis, SolarKeyLatches, SystemKeyLatch, BeltRadiusAU,
    BeltRingsArranged, BeltSegmentScaled, BeltCloseUpSteps, OrdinaryBodyCount, PlanetStellarBodyOrdinal, MoonStellarBodyOrdinal,
    EffectDetailLevel, BeltInnerRadius, BeltPlaced, BeltCloseUpActive, BeltCloseUpCentre, BeltAxis, DiscRadiusFault,
    BodyRowRangeCut, PlanetPointIntensity, MoonPointIntensity, OscillationVertices,
    ModelOscillationVertices, BackgroundColourLevel);

}  // namespace

// Puts the globals of the planets back to the values they had at program start, in two steps that
// don't depend on each other's order. The catalogues are among them, so loaded planet and moon
// rows are gone afterwards and the loaders must run again before a row is used. Object numbers
// such as SaturnRingObject go back to 0 as well, while nothing here deletes a scene object
// directly: code that finds its objects through these numbers has to delete them before this call.
void ResetPlanetsState() {
  // Restores saved first values instead of clearing to zero, because many globals don't start at
  // 0: OrbitScale returns to 4000, MapDetailThreshold to 500, and DataLabelMoon to -1, where 0
  // would name moon row 0 as the labelled one. Only what the constructor list of kFirstValues
  // names is covered, so a global added to planets/state.h needs an entry there too.
  kFirstValues.Restore();
  // SceneFrameCalls isn't in the snapshot's list, so it is assigned by itself; without this line,
  // whatever was put into it while the program ran would outlive the reset.
  SceneFrameCalls = RealSceneFrameServices();
}
