// A star that leaves its object range: its objects and lights, the black hole of the galactic
// centre, and its planetary system are taken down (the Sun's system is hidden, not deleted,
// since the Solar System is built once at start-up).
//
// Contents
//   Helpers
//   The black hole
//   Another star's system
//   The Sun's system
//   TearDownStarObjects
#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/images.h"
#include "platform/engine/lights.h"
#include "platform/engine/objects.h"
#include "platform/engine/particles.h"
#include "platform/engine/vecmat.h"
#include "spaceship/spaceship.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// ---- Helpers ----

void DeleteIfExists(int object) {
  if (eng::ObjectExists(object)) eng::DeleteObject(object);
}
void DeleteImageIfExists(int image) {
  if (eng::ImageExists(image)) eng::DeleteImage(image);
}
void DeleteLightIfExists(int light) {
  if (eng::LightExists(light)) {
    eng::HideLight(light);
    eng::DeleteLight(light);
  }
}
// For objects that are kept for later use. They stay loaded, so whoever brings them back has to
// include and show them again.
void HideAndExclude(int object) {
  if (!eng::ObjectExists(object)) return;
  eng::HideObject(object);
  eng::ExcludeObject(object);
}
// Chooses the particle amount that TearDownStarObjects restores.
bool MediumOrBetterObjects() { return RecordIs(3, "hiob") || RecordIs(3, "exob") || RecordIs(3, "meob"); }


// Removes a shader when its option is on and the row's flag says it has one. Inner selects the
// other atmosphere removal, which HideSunRow asks for on rows 122 to 124.
void RemoveRowShaders(int row, bool inner) {
  const int ordinal = PlanetStellarBodyOrdinal[row];
  if (AtmosphereShaderOn && PlanetCatalog.hasAtmosphere[row]) {
    if (inner)
      RemoveInnerPlanetAtmosphere(row, ordinal);
    else
      RemovePlanetAtmosphere(row, ordinal);
  }
  if (ReliefShaderOn && PlanetCatalog.hasRelief[row]) RemovePlanetRelief(ordinal, row);
}
// Here j is the moon's place within its planet, counted from 1, while m is its row in the moon
// table.
void RemoveMoonShaders(int m, int j) {
  const int ordinal = MoonStellarBodyOrdinal[m];
  if (ReliefShaderOn && MoonCatalog.hasRelief[m]) RemoveMoonRelief(ordinal, j, m);
  if (AtmosphereShaderOn && MoonCatalog.hasAtmosphere[m]) RemoveMoonAtmosphere(m, ordinal);
}

// The system's lights and, when the detailed shadows were to be made, its shadows.
void TakeDownSystemLight(int i) {
  const int light = SystemLights.Number(i);
  // Without the light the function ends, so the shadows are left alone as well. They are also left
  // alone when no shadow build is pending.
  if (!eng::LightExists(light)) return;
  eng::HideLight(light);
  eng::DeleteLight(light);
  if (ShadowBuildPending != 1) return;
  eng::HideLight(DefaultLight);
  for (int caster : {0, 1, 2, 3, 4, -1, -2}) RemoveBodyShadow(caster);
  HideUranusRingShadows();
  HideSaturnRingShadows();
  if (DetailedShadowsOn) {
    HideUranusRingShadowLayers();
    HideSaturnRingShadowLayers();
  }
  eng::GlobalRenderFlagOff();
}

// The marks of the system's rows read as not built.
void ResetBodyMarks(const RowRange& rows) {
  // Row ranges are half open: end is the first row past the range, so an empty range clears
  // nothing.
  for (int r = rows.first; r < rows.end; ++r) {
    BodyShown[r] = 0;
    for (uint8_t& f : BodyGlowFlags[r]) f = 0;
    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      MoonShown[m] = 0;
      for (uint8_t& f : MoonGlowFlags[m]) f = 0;
    }
  }
}

// Orbit sizes back to the catalogue's after a reduced or enlarged view.
void RestoreOrbitRadii(int r) {
  PlanetCatalog.orbitRadius[r] = PlanetCatalog.catalogueOrbitRadius[r];
  const RowRange moons = MoonRowsOf(r);
  for (int m = moons.first; m < moons.end; ++m) {
    // A moon row keeps its radius when it or the row after it has a close kind, since such
    // neighbours form the pair MakeStarObject works with. The test for the last moon stops the
    // look-ahead from reading the next planet's first moon.
    const bool last = m == moons.end - 1;
    if (MoonCatalog.closeKind[m] >= 1 || (!last && MoonCatalog.closeKind[m + 1] >= 1)) continue;
    // A saved radius of 0 means nothing was saved, and the current value stays.
    if (MoonSavedOrbitRadius[m] > 0) MoonCatalog.orbitRadius[m] = MoonSavedOrbitRadius[m];
  }
  // The orbits have changed, so the shadows are marked for building again.
  if (ShadowRebuildMarked) ShadowRebuildMarked = 0;
  ShadowBuildPending = 1;
}

}  // namespace

// ---- The black hole ----

void DeleteBlackHoleModel(int i) {
  // Offsets follow BlackHolePart. The existence test lets the range run over numbers
  // CreateBlackHoleModel does not fill, such as 23.
  DeleteIfExists(i + 2);
  for (int k = 3; k <= 23; ++k) DeleteIfExists(i + k);
  DeleteIfExists(i + 25);
  DeleteImageIfExists(i + 22);
  // The first emitter stands for the pair: if it exists, both are deleted.
  if (eng::ParticlesExist(BlackHoleJetEmitters.Number(0))) {
    eng::DeleteParticles(BlackHoleJetEmitters.Number(0));
    eng::DeleteParticles(BlackHoleJetEmitters.Number(1));
  }
  // The flag guards the infalling star and its particles and is cleared afterwards, so a second
  // call does not remove them again.
  if (GalacticCentreActive) {
    RemoveInfallingStar(RogueStarObject);
    RemoveStarParticles();
    GalacticCentreActive = 0;
  }
  // Vector 23 is the shared scratch vector, so it is cleared right before it is passed on as the
  // background colour.
  eng::SetVector4(23, 0, 0, 0, 0);
  eng::SetEffectConstantVector(ScreenColourQuadEffect, "BackgroundColor", 23);
  BackgroundGlow = 0;
  SceneGlowLevel = 0;
  DeleteIfExists(HelperConeObject);
  DeleteLightIfExists(BlackHoleLight);
  RingEffectBase = GalacticRingEffects.base;
  RingImageBase = RingDetailImage;
  if (eng::EffectExists(GalacticRingEffects.base)) eng::DeleteEffect(GalacticRingEffects.base);
  DeleteImageIfExists(GalacticRingGlowImage);
}

// ---- Another star's system ----

namespace {

// Chooses by the body's kind what there is to remove, then goes through the row's moons whatever
// that kind was. Object numbers are offset by both the star's index and the row.
void TearDownBodyRow(int i, int r) {
  const int b = BodyObjects.Number(i + r);
  const int kind = PlanetCatalog.kind[r];
  if (kind == kCentreOfMassKind) {
    DeleteIfExists(b);
    DeleteLightIfExists(BodyLights.Number(i + r));
  } else if (kind == kStellarBodyKind) {
    // The last argument tells the tables apart: 1 goes with a planet row, and 2 with a moon row
    // further down. DeleteBodyGlow is called in the same way.
    RemoveStarBody(b, r, 1);
  } else if (kind == kSystemStarKind) {
    DeleteIfExists(b);
  } else if (kind >= 1 && kind <= 49) {
    DeleteIfExists(b);
    // The body's image carries the same number as its object, as do the images of the cloud shell
    // and halo below.
    DeleteImageIfExists(b);
    if (kind != 3 && kind != 4 && kind != kBeltKind) {
      DeleteIfExists(CloudShellObjects.Number(i + r));
      DeleteImageIfExists(CloudShellObjects.Number(i + r));
      DeleteLightIfExists(BodyLights.Number(i + r));
      DeleteIfExists(FlashObjects.Number(i + r));
      LightningCountdown[r] = 0;
    }
    if (PlanetCatalog.ringType[r] > 0) DeleteIfExists(RingObjects.Number(i + r));
    if (PlanetCatalog.haloClass[r] > 0) {
      DeleteIfExists(HaloBodyObjects.Number(i + r));
      DeleteImageIfExists(HaloBodyObjects.Number(i + r));
    }
    if (kind == kBeltKind) {
      DeleteIfExists(HelperConeObject);
      if (AsteroidsOn) {
        // These 120 asteroid objects, 25 to 144 from the base, are hidden rather than deleted, so
        // they can serve another belt.
        for (int n = AsteroidObjectBase + 25; n <= AsteroidObjectBase + 144; ++n) HideAndExclude(n);
        for (const ResourceRange* row : {&AsteroidOuterRowAObjects, &AsteroidOuterRowBObjects, &AsteroidOuterRowCObjects})
          for (int k = row->first; k <= row->last; ++k) HideAndExclude(AsteroidObjectBase + k);
      }
    }
    if (r == 110) RemoveSmokeCloud();
    // Slot 0 of a row's far objects is the body itself; its moons follow from slot 1, which is why
    // 1 is added to their place below.
    DeleteIfExists(FarBodyObject(r, 0));
    DeleteBodyGlow(r, PlanetStellarBodyOrdinal[r], 1);
    RemoveRowShaders(r, false);
  }
  const RowRange moons = MoonRowsOf(r);
  for (int m = moons.first; m < moons.end; ++m) {
    const int object = MoonObjects.Number(m);
    const int moonKind = MoonCatalog.kind[m];
    if (moonKind == kStellarBodyKind) {
      RemoveStarBody(object, m, 2);
    } else if (moonKind == kSystemStarKind) {
      DeleteIfExists(object);
    } else {
      RemovePlanetObjects(object);
      if (MoonLightningCountdown[m] > 0) {  // a storm running as the system goes
        DeleteLightIfExists(MoonLightningLights.Number(m));
        DeleteIfExists(MoonFlashObjects.Number(m));
        MoonLightningCountdown[m] = 0;
      }
      DeleteIfExists(FarBodyObject(r, m - moons.first + 1));
      DeleteBodyGlow(m, m, 2);
      RemoveMoonShaders(m, m - moons.first + 1);
    }
  }
  // Comes after the moons have been removed. It reads the two orbit settings, which
  // TearDownOtherSystem therefore must not clear before the last row.
  if (kind >= 1 && kind <= 49 && (EnlargedMoonOrbits || OrbitSizeMode != 0)) RestoreOrbitRadii(r);
}

void TearDownOtherSystem(int i) {
  const RowRange rows = StarRows(i);
  for (int r = rows.first; r < rows.end; ++r) TearDownBodyRow(i, r);
  // Cleared after the loop because each row checks them to decide whether its orbits need
  // restoring.
  EnlargedMoonOrbits = 0;
  OrbitSizeMode = 0;
  ResetBodyMarks(rows);
}

// ---- The Sun's system ----

void HideSunRow(int r) {
  // Bodies, shells and rings are hidden and kept, while lights, flashes, halos, far moon objects
  // and glows are deleted and have to be made again when the system returns.
  const int kind = PlanetCatalog.kind[r];
  HideAndExclude(BodyObjects.Number(r));
  if (kind >= kFirstShelledKind && kind <= kLastShelledKind) {
    HideAndExclude(AtmosphereShellObjects.Number(r));
    DeleteLightIfExists(BodyLights.Number(r));
    DeleteIfExists(FlashObjects.Number(r));
    LightningCountdown[r] = 0;
  }
  HideAndExclude(SolarRingObjects.Number(r));
  DeleteIfExists(SolarHaloObjects.Number(r));
  const RowRange moons = MoonRowsOf(r);
  for (int m = moons.first; m < moons.end; ++m) {
    const int j = m - moons.first + 1;
    // Far moon objects take six numbers for each row: the second moon of row 120 is 100000 + 720 +
    // 2 = 100722.
    DeleteIfExists(100000 + 6 * r + j);
    RemoveMoonShaders(m, j);
  }
  HideAndExclude(SolarAuxObjects.Number(r));
  // The Earth's row has one more auxiliary object, outside the numbering by row.
  if (r == kEarthRow) HideAndExclude(SolarAuxObjects.Number(103));
  DeleteBodyGlow(r, PlanetStellarBodyOrdinal[r], 1);
  RemoveRowShaders(r, r >= 122 && r <= 124);
}

void HideSolarSystem() {
  // The planet count is set back from the gallery's before the row range is read below.
  if (SystemGalleryOn) {
    SystemGalleryOn = 0;
    SetSolarPlanetCount();
  }
  const RowRange rows = StarRows(0);
  for (int r = rows.first; r < rows.end; ++r) HideSunRow(r);
  if (AsteroidsOn) {
    for (int n = AsteroidObjectBase + 25; n <= AsteroidObjectBase + 144; ++n) eng::HideObject(n);
    DeleteIfExists(HelperConeObject);
  } else {
    DeleteIfExists(SolarMoonObjects[12]);
  }
  // The Sun's moons (entries 0 to 10 and 14); entry 11 is moved out of the way.
  for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14}) {
    // Visibility and existence are tested separately, so a moon that is already hidden is still
    // excluded.
    const int object = SolarMoonObjects[k];
    if (eng::ObjectVisible(object)) eng::HideObject(object);
    if (eng::ObjectExists(object)) eng::ExcludeObject(object);
  }
  eng::PositionObject(SolarMoonObjects[11], 100000, 100000, 100000);
  eng::HideParticles(CometTailEmitter);
  HideAndExclude(CometEnvelopeObject);
  // Holds when the orbits were drawn at a smaller scale. The scale goes back first, because
  // InitOrbitalElements has to work from the restored value.
  if (PreviousSceneScale > OrbitScale) {
    OrbitScale = PreviousSceneScale;
    InitOrbitalElements();
    if (AsteroidsOn) {
      for (int n = AsteroidObjectBase + 25; n <= AsteroidObjectBase + 144; ++n) eng::ScaleObject(n, 500, 500, 500);
      // One segment is measured for the whole belt, since the loop has just given them the same
      // scale. The square is stored: a size of 40 gives 1600.
      float size = eng::ObjectSizeActual(AsteroidObjectBase + 25, 1);
      BeltSegmentSizeSq = size * size;
    }
    if (ShadowRebuildMarked) {
      ShadowRebuildMarked = 0;
      ShadowBuildPending = 1;
    }
    OrbitSizeMode = 0;
  }
  ResetBodyMarks(rows);
}

}  // namespace

// ---- TearDownStarObjects ----

void TearDownStarObjects() {
  // The star is taken from ItemCursor and kept in a local, because the calls below may move the
  // cursor. It is set again before the close-star effects are hidden, and once more at the end for
  // the caller.
  const int i = ItemCursor;
  if (i < 0 || i >= kStarCount) return;
  const StarColumns& c = StarCatalog;
  // Deleted without an existence test, so this expects a star whose object has been made.
  eng::DeleteObject(StarObjects.Number(i));
  if (CoronaEffectLevel > 0) ForEachMemberSlot(i, DeleteMemberCorona);
  // The same limit of 90 as in MakeFlattenedShell. That function makes the two lights under a
  // further condition, hence the tests for existence.
  if (c.oblateness[i] < 90) {
    DeleteIfExists(FlattenedStarObjects.Number(i));
    DeleteLightIfExists(StarPointLights.Number(i));
    DeleteLightIfExists(StarPointLights.Number(i + 1));
    // The ambient level that MakeFlattenedShell may have changed goes back when the entered system
    // has ordinary bodies.
    const int s = EnteredSystemStar;
    if (s >= 0 && s < kStarCount && OrdinaryBodyCount[s] > 0) eng::SetAmbientLight(AmbientLight);
  }
  // Part 2 of the model shows whether the black hole has been built.
  if (i == kGalacticCentre && eng::ObjectExists(i + 2)) DeleteBlackHoleModel(i);
  StarCloseModelFlag[i] = 0;
  if (HasStellarBodies[i]) {
    DeleteIfExists(StarBodyMarkerObjects.Number(i));
    DeleteLightIfExists(StarBodyMarkerLights.Number(i));
  }
  // The mark was set by MakeStarObject when it loaded the particles; clearing it at the end keeps
  // them from being removed twice.
  if (StarBodyParticleMark[i] == 1) {
    const int link = StarBodyLink[i];
    // A link outside the moon table gives host -1, so RemoveBodyParticles receives 0, and
    // BodyParticleFlag is not written.
    const int host = link >= 0 && link < kMoonRows ? MoonCatalog.planetRow[link] : -1;
    BodyParticleFirstSlot = 100;
    if (link >= 0 && link < kMoonRows) BodyParticleFlag[link] = 0;
    RemoveBodyParticles(link, host + 1);
    // Twice the amounts MakeStarObject sets: 100 against 50, or 50 against 25.
    BodyParticleAmount = MediumOrBetterObjects() ? 100 : 50;
    StarBodyParticleMark[i] = 0;
  }
  if (c.planetCount[i] > 0) {
    // Must come before the rows are taken down: it removes shadows depending on
    // ShadowBuildPending, and restoring the orbits can set that flag to 1.
    TakeDownSystemLight(i);
    if (i == 0)
      HideSolarSystem();
    else
      TearDownOtherSystem(i);
    SystemGalleryOn = 0;
  }
  ItemCursor = i;
  if (CloseStarEffectsShown == 1) HideCloseStarEffects();
  if (CloseStarModelsShown == 1) HideCloseStarModels();
  ItemCursor = i;
  if (c.variableType[i] == 3) DeleteIfExists(HelperConeObject);
  if (StarWindActive[0]) DeleteStarWind1();
  if (StarWindActive[1]) DeleteStarWind2();
  if (StarWindActive[2]) DeleteStarWind3();
  if (HeatHazeOn) {
    // Fades out the haze through the effect's constant; the effect itself stays loaded.
    eng::SetEffectConstantFloat(ShipHeatHazeEffect, "Alpha", 0);
    if (HasStellarBodies[i]) ClearBodyHeatHaze();
  }
  ItemCursor = i;
}
