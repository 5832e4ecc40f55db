// The star textures: every image a near star, its shell, its flames and flares and the
// black hole are textured with, loaded once at start-up by texture quality, solar filter and
// flare settings; and the re-texturing of the entered system when a flare setting changes.
//
// Contents
//   Image lists (class order G, O, A, F, B, K, M)
//   Sources
//   LoadStarTextures, ReloadStarMapsAndDiscs
//   UseFlareStarTextures
//   UsePlainStarTextures
#include <cstdio>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "planets/catalogue.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/os/files.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// ---- Image lists ----

constexpr const char* kSurfaceWords[7] = {"Amarillo", "AZUL", "bw", "BlancoAmarillo", "BLANCOAZUL", "NARANJA", "ROJO"};
constexpr const char* kDiscLetters[7] = {"G", "O", "A", "F", "B", "K", "M"};
constexpr const char* kFlameLetters[7] = {"G", "O", "A", "", "B", "K", "M"};  // class 4 has no letter
constexpr const char* kLensFlareNames[7] = {"l_flare9G_128v12.jpg", "l_flare9O_128v12.jpg", "L_Flare9A_128v12.jpg",
                                            "l_flare9F_128v12.jpg", "l_flare9B_128v12.jpg", "l_flare9K_128v12.jpg",
                                            "l_flare9M_128v12.jpg"};
constexpr const char* kExhaustNames[7] = {"exhaust-g-v12", "BlackHoleex-v12", "exhaust-a-v12", "exhaust-f-v12",
                                          "exhaust-b-v12", "exhaust-k-v12", "exhaust-m-v12"};

std::string SurfaceMapName(int k, bool filter) {
  return std::string("sunmap_") + kSurfaceWords[k] + (filter ? ".jpg" : "_Br.jpg");
}
std::string DiscName(int k, bool flare) { return std::string("SUN") + kDiscLetters[k] + (flare ? "2.jpg" : "1.jpg"); }
std::string FlameName(int set, int k) {
  return std::string(set == 1 ? "llama3" : "llama4") + kFlameLetters[k] + ".jpg";
}
std::string ExhaustName(int k, bool high) { return std::string(kExhaustNames[k]) + (high ? "-2.jpg" : "-lo-2.jpg"); }

// ---- Sources ----

// Pack members go under dat0001\ by their own name.
void PackImage(const std::string& name, int image, int flag) {
  PackLoadImage(("dat0001\\" + name).c_str(), image, flag);
}

void OpenSkippingFirst(const char* pack, const char* first) {
  OpenPack(pack, 1);
  PackSkip(first);
}

// Loose files of the high quality: each missing one is left empty and the first one missing
// reported (one report a load, naming how many were missing).
struct LooseFiles {
  int missing = 0;
  std::string first;
  void Load(const std::string& path, int image, int flag) {
    if (!plat::FileExists(plat::MapPath(path))) {
      if (missing++ == 0) first = path;
      return;
    }
    eng::LoadImageFlag(path.c_str(), image, flag);
  }
  void Report() const {
    if (missing == 0) return;
    ReportDataFault(first + " and " + std::to_string(missing - 1) + " more star pictures are missing: they stay empty.",
                    "Faltan " + first + " y " + std::to_string(missing - 1) +
                        " im\xE1" "genes de estrellas m\xE1s: quedan vac\xED" "as.");
  }
};

// One row per picture set: the start-up's pack (its first member stepped over), the high
// quality's loose folder, and the pack a run-time reload reads at medium and high quality.
enum PictureSet { kMapsFiltered, kMapsBright, kDiscsLowIntensity, kDiscsFlare, kDiscsBrightPlain, kDiscsPlain, kSets };
struct PackSource {
  const char* pack;
  const char* first;
};
struct SetSources {
  PackSource startup;
  const char* folder;
  PackSource reload;
};
constexpr SetSources kSources[kSets] = {
    {{"dat0001\\dat002.orv", "dat0001\\bitmap3.bmp"}, "HI\\", {"dat0001\\dat006.orv", "dat0001\\bitmap11.bmp"}},
    {{"dat0001\\dat003.orv", "dat0001\\bitmap5.bmp"}, "HI\\", {"dat0001\\dat007.orv", "dat0001\\bitmap13.bmp"}},
    {{"dat0001\\dat13002.orv", "dat0001\\bitmap5.bmp"}, "HI-v12-ILOW\\", {"dat0001\\dat13006.orv", "dat0001\\bitmap4.bmp"}},
    {{"dat0001\\dat13003.orv", "dat0001\\bitmap5.bmp"}, "HI-v12\\", {"dat0001\\dat13007.orv", "dat0001\\bitmap4.bmp"}},
    {{"dat0001\\dat13004.orv", "dat0001\\bitmap2.bmp"}, "HI-v12-IHI\\", {"dat0001\\dat13008.orv", "dat0001\\bitmap4.bmp"}},
    {{"dat0001\\dat13005.orv", "dat0001\\bitmap4.bmp"}, "HI-v12\\", {"dat0001\\dat13009.orv", "dat0001\\bitmap4.bmp"}},
};

PictureSet MapSet(bool filter) { return filter ? kMapsFiltered : kMapsBright; }
PictureSet PlainSet(const StarDiscSources& d) {
  return d.lowIntensity ? kDiscsLowIntensity : d.brightPlain ? kDiscsBrightPlain : kDiscsPlain;
}

// The three image sets: the surface maps, the flare discs and the plain discs.
enum ImageSet { kMaps, kFlareDiscs, kPlainDiscs };
constexpr ResourceRange kSetImages[3] = {SurfaceMapImages, StarDiscFlareImages, StarDiscPlainImages};

bool SetLoaded(ImageSet set) {
  for (int k = 1; k <= 7; ++k)
    if (!eng::ImageExists(kSetImages[set].Number(k))) return false;
  return true;
}

// The sets taken from the packs, loaded together once every pack has given its members; each
// set's pack is noted as its source once every picture of it is there.
struct SetBatch {
  PackImageBatch pictures;
  const char* packs[3] = {};
  bool taken[3] = {};

  // The set's seven members from the open pack, or stepped over when `take` is clear.
  void Take(ImageSet set, const char* pack, bool take) {
    for (int k = 0; k < 7; ++k) {
      if (!take) {
        PackSkip("dat0001\\same.bmp");
        continue;
      }
      pictures.Take(1, kSetImages[set].Number(k + 1), set == kMaps ? TextureFlag : 1);
    }
    if (!take) return;
    packs[set] = pack;
    taken[set] = true;
  }
  void Load() {
    pictures.Load();
    for (int set = 0; set < 3; ++set)
      if (taken[set]) StarPictureSources[set] = SetLoaded(ImageSet(set)) ? packs[set] : nullptr;
  }
};

// The surface maps and both disc sets from the start-up's packs or the reload's. Each image is
// loaded over its old picture, which stays where a pack gives none; a reload leaves a set
// whose pack is the one it was read whole from.
void LoadMapsAndDiscsFromPacks(bool filter, bool reload, bool progress) {
  const auto pack = [reload](PictureSet set) {
    return reload ? kSources[set].reload : kSources[set].startup;
  };
  const auto needed = [reload](ImageSet set, const PackSource& p) {
    return !reload || StarPictureSources[set] != p.pack || !SetLoaded(set);
  };
  const auto open = [](const PackSource& p) { OpenSkippingFirst(p.pack, p.first); };
  SetBatch batch;
  const PackSource maps = pack(MapSet(filter));
  if (needed(kMaps, maps)) {
    open(maps);
    batch.Take(kMaps, maps.pack, true);
    eng::CloseFile(1);
  }
  const StarDiscSources d = ChooseStarDiscSources();
  const PackSource flare = pack(d.lowIntensity ? kDiscsLowIntensity : kDiscsFlare), plain = pack(PlainSet(d));
  const bool flareNeeded = needed(kFlareDiscs, flare), plainNeeded = needed(kPlainDiscs, plain);
  if (d.lowIntensity) {
    if (flareNeeded || plainNeeded) {
      open(flare);
      batch.Take(kFlareDiscs, flare.pack, flareNeeded);
      if (plainNeeded) batch.Take(kPlainDiscs, plain.pack, true);
      eng::CloseFile(1);
    }
  } else {
    if (flareNeeded) {
      open(flare);
      batch.Take(kFlareDiscs, flare.pack, true);
      eng::CloseFile(1);
    }
    if (plainNeeded) {
      open(plain);
      batch.Take(kPlainDiscs, plain.pack, true);
      eng::CloseFile(1);
    }
  }
  batch.Load();
  if (progress) ShowLoadingProgress(15);
}

void LoadFromPacks(bool filter) {
  LoadMapsAndDiscsFromPacks(filter, false, true);
  ShowLoadingProgress(30);
  OpenSkippingFirst("dat0001\\dat004.orv", "dat0001\\bitmap7.bmp");
  PackImage("BlackHole5.jpg", BlackHoleImage, TextureFlag);
  for (int k = 0; k < 7; ++k) PackImage(ExhaustName(k, false), BlackHoleExhaustImages.Number(k + 1), TextureFlag);
  eng::CloseFile(1);
}

void LoadFromLooseFiles(bool filter) {
  for (const char*& source : StarPictureSources) source = nullptr;
  LooseFiles files;
  const std::string sun = "media\\NEW IMAGES SUN\\";
  const std::string maps = sun + kSources[MapSet(filter)].folder;
  for (int k = 0; k < 7; ++k) files.Load(maps + SurfaceMapName(k, filter), SurfaceMapImages.Number(k + 1), TextureFlag);
  const StarDiscSources d = ChooseStarDiscSources();
  const std::string flareFolder = sun + kSources[d.lowIntensity ? kDiscsLowIntensity : kDiscsFlare].folder;
  for (int k = 0; k < 7; ++k) files.Load(flareFolder + DiscName(k, true), StarDiscFlareImages.Number(k + 1), 1);
  ShowLoadingProgress(15);
  const std::string plainFolder = sun + kSources[PlainSet(d)].folder;
  for (int k = 0; k < 7; ++k) files.Load(plainFolder + DiscName(k, false), StarDiscPlainImages.Number(k + 1), 1);
  if (d.lowIntensity) ShowLoadingProgress(30);
  files.Load("media\\BlackHole\\BlackHole5.jpg", BlackHoleImage, TextureFlag);
  for (int k = 0; k < 7; ++k)
    files.Load("media\\BlackHole\\" + ExhaustName(k, true), BlackHoleExhaustImages.Number(k + 1), TextureFlag);
  files.Report();
}

void LoadFlamesFlaresAndSingles() {
  ShowLoadingProgress(45);
  OpenSkippingFirst("dat0001\\dat009.orv", "dat0001\\bitmap17.bmp");
  for (int k = 0; k < 7; ++k) PackImage(FlameName(1, k), FlameImages.Number(k + 1), 0);
  ShowLoadingProgress(60);
  for (int k = 0; k < 7; ++k) PackImage(FlameName(2, k), FlameMoreImages.Number(k + 1), 0);
  ShowLoadingProgress(75);
  for (int k = 0; k < 7; ++k) PackImage(kLensFlareNames[k], LensFlareImages.Number(k + 1), TextureFlag);
  ShowLoadingProgress(90);
  PackImage("true_BLUE.jpg", BluePointImage, TextureFlag);
  PackImage("star1.bmp", StarPointImage, TextureFlag);
  PackImage("White_dwarf_light_BLUE.jpg", WhiteDwarfLightImage, TextureFlag);
  PackImage("halo_white_dwarf1.jpg", WhiteDwarfHaloImage, TextureFlag);
  PackImage("blackdot.jpg", BlackDotImage, TextureFlag);
  eng::CloseFile(1);
  ShowLoadingProgress(92);
  ShowLoadingProgress(100);
}

}  // namespace

int ColourClassOf(int colourClass) { return colourClass >= 1 && colourClass <= 7 ? colourClass : 1; }

StarDiscSources ChooseStarDiscSources() {
  StarDiscSources d;
  d.lowIntensity = StarFlaresOn && ComplexFlaresOn && !FlareEffectsOff && !SolarFilterOn;
  d.brightPlain = !d.lowIntensity && !SolarFilterOn && !LensFlareOn;
  return d;
}

// ---- LoadStarTextures ----

void LoadStarTextures() {
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s",
                LanguageFlag == 0 ? "Loading star textures..." : "Cargando texturas de estrellas...");
  ShowLoadingProgress(0);
  if (RecordIs(2, "lotx")) {
    TextureQualityLow = 1;
    if (StartupPhase == 1) LogBootTag("Ltex");
  } else if (RecordIs(2, "metx")) {
    TextureQualityMedium = 1;
    if (StartupPhase == 1) LogBootTag("Mtex");
  } else {
    TextureQualityHigh = 1;
    if (StartupPhase == 1) LogBootTag("Htex");
  }
  SolarFilterOn = RecordIs(5, "artx");
  if (TextureQualityLow || TextureQualityMedium)
    LoadFromPacks(SolarFilterOn);
  else
    LoadFromLooseFiles(SolarFilterOn);
  LoadFlamesFlaresAndSingles();
}

void ReloadStarMapsAndDiscs() {
  SolarFilterOn = RecordIs(5, "artx");
  LoadMapsAndDiscsFromPacks(SolarFilterOn, !TextureQualityLow, false);
}

// ---- UseFlareStarTextures ----

namespace {

// The shell or a stellar body: the disc image by colour class, or the white one under its
// colour effect.
void TextureStarDisc(int object, int whiteImage, int effect, int classBase, int colourClass) {
  if (RealStarColours) {
    eng::TextureObject(object, whiteImage);
    eng::SetObjectEffect(object, effect);
  } else {
    eng::TextureObject(object, classBase + ColourClassOf(colourClass));
  }
}

constexpr int kFlareDiscWhite = StarDiscFlareImages.base + 3;
constexpr int kPlainDiscWhite = StarDiscPlainImages.base + 3;

// A body of kind 1 to 49 other than a disc gets back its own surface image (or the flare-free
// one); the Sun's rows and moons are numbered as the Solar System keeps them.
void TextureOrdinaryBodies(int s, bool ownImages) {
  const RowRange rows = StarRows(s);
  for (int r = rows.first; r < rows.end; ++r) {
    const int kind = PlanetCatalog.kind[r];
    if (kind >= 1 && kind <= 49 && kind != kBeltKind) {
      int object = s == 0 ? SolarHaloObjects.base + 40 * r : HaloBodyObjects.Number(s + r);
      eng::TextureObject(object, ownImages ? object : StarGlowImage);
    }
    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      if (MoonCatalog.kind[m] >= kStellarBodyKind) continue;
      int j = m - moons.first + 1;
      int object = s == 0 ? 100000 + 6 * r + j : MoonHaloObjects.Number(m);
      int image = s == 0 ? 100000 + 60 * r + MoonCatalog.mapNumber[m] : MoonHaloImages.Number(m);
      eng::TextureObject(object, ownImages ? image : StarGlowImage);
    }
  }
}

}  // namespace

int StellarMoonObject(int star, int moonRow) {
  const int p = MoonCatalog.planetRow[moonRow];
  if (p < 0 || p >= kPlanetRows) return 0;
  return 100000 + 6 * (star + p) + (moonRow - PlanetCatalog.firstMoon[p] + 1);
}

void UseFlareStarTextures() {
  const int s = EnteredSystemStar;
  if (s < 0 || s >= kStarCount) return;
  if (LensFlareOn) {
    TextureStarDisc(StarShellObject(s), kFlareDiscWhite, StarColourEffects.Number(s), StarDiscFlareImages.base,
                    StarCatalog.colourClass[s]);
    if (HasStellarBodies[s]) {
      const RowRange rows = StarRows(s);
      for (int r = rows.first; r < rows.end; ++r) {
        if (PlanetCatalog.kind[r] == kStellarBodyKind) {
          CreateGlowSprites(r, 1);
          if (!PlanetWhiteDwarfBody[r])
            TextureStarDisc(HaloBodyObjects.Number(s + r), kFlareDiscWhite,
                            GlowColourEffects.Number(PlanetStellarBodyOrdinal[r]), StarDiscFlareImages.base,
                            PlanetCatalog.colourClass[r]);
        }
        const RowRange moons = MoonRowsOf(r);
        for (int m = moons.first; m < moons.end; ++m) {
          if (MoonCatalog.kind[m] != kStellarBodyKind) continue;
          CreateGlowSprites(m, 2);
          if (!MoonWhiteDwarfBody[m])
            TextureStarDisc(StellarMoonObject(s, m), kFlareDiscWhite,
                            GlowColourEffects.Number(MoonStellarBodyOrdinal[m]), StarDiscFlareImages.base,
                            MoonCatalog.colourClass[m]);
        }
      }
    }
  }
  if (s == kGalacticCentre) CreateGlowSprites(kCataloguePlanetRows, 1);
  if (StarFlaresOn && OrdinaryBodyCount[s] > 0) TextureOrdinaryBodies(s, true);
}

// ---- UsePlainStarTextures ----

void UsePlainStarTextures() {
  const int s = EnteredSystemStar;
  if (s < 0 || s >= kStarCount) return;
  if (!LensFlareOn || FlareEffectsOff) {
    TextureStarDisc(StarShellObject(s), kPlainDiscWhite, StarColourEffects.Number(s), StarDiscPlainImages.base,
                    StarCatalog.colourClass[s]);
    if (HasStellarBodies[s]) {
      const RowRange rows = StarRows(s);
      for (int r = rows.first; r < rows.end; ++r) {
        if (PlanetCatalog.kind[r] == kStellarBodyKind && !PlanetWhiteDwarfBody[r])
          TextureStarDisc(HaloBodyObjects.Number(s + r), kPlainDiscWhite,
                          GlowColourEffects.Number(PlanetStellarBodyOrdinal[r]), StarDiscPlainImages.base,
                          PlanetCatalog.colourClass[r]);
        // Only the stellar moons: an ordinary moon's number belongs to another family.
        const RowRange moons = MoonRowsOf(r);
        for (int m = moons.first; m < moons.end; ++m)
          if (MoonCatalog.kind[m] == kStellarBodyKind && !MoonWhiteDwarfBody[m])
            TextureStarDisc(StellarMoonObject(s, m), kPlainDiscWhite,
                            GlowColourEffects.Number(MoonStellarBodyOrdinal[m]), StarDiscPlainImages.base,
                            MoonCatalog.colourClass[m]);
      }
    }
  }
  if (((!LensFlareOn && !StarFlaresOn) || FlareEffectsOff) && s == kGalacticCentre)
    RemoveGlowSprites(kCataloguePlanetRows, 1);
  if (!(StarFlaresOn && !FlareEffectsOff) && OrdinaryBodyCount[s] > 0) TextureOrdinaryBodies(s, false);
}
