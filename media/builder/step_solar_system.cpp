// The Solar System step: the packs of the start-up body models and images and of the Solar
// System's objects: spheres, shells, ring models and pictures, Phobos, Deimos and Halley's
// comet from stellarium-data's models, the asteroid belt's segments and rock maps, and the
// halos of the Sun's planets and moons. Packs whose loader steps over a first member get an
// empty one.
//
// Contents
//   Sizes and sources
//   Start-up masters (dat13010, dat13050, dat00931, dat00932)
//   Lightning, glow and ring pictures (dat00935, dat00936, dat60116, dat60117, dat12926 to
//   dat12934)
//   Ring maps, haze and glow (dat0013, dat0014) and ring models (dat13011 to dat13014)
//   Moons and comet (dat0011, dat0012, dat0016)
//   Asteroid belt (dat0015)
//   Halos (dat0017 to dat0056)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "media/builder/steps.h"
#include "media/lib/files.h"
#include "media/lib/media_error.h"
#include "media/lib/obj_reader.h"
#include "media/lib/pack_writer.h"
#include "media/lib/pictures.h"
#include "media/lib/solar_models.h"
#include "media/lib/x_model.h"

namespace media {

namespace {

// ---- Sizes and sources ----

// Every body is instanced from a sphere of radius 50 ("sphere units"); its object is scaled
// from there by its radius.
constexpr float kSphereRadius = 50;
// Venus's cloud shell over Venus: 0.953224608 / 0.948834613 Earth radii.
constexpr float kVenusShellRatio = 1.004627f;

// The belt's segments: the loader scales them by 500 percent about the Sun, and the Solar
// System's orbits have 4000 scene units per AU, so a segment's mesh holds 800 units per AU.
// Rocks lie 2.1 to 3.3 AU from the Sun (the main belt), over a 15-degree arc each.
constexpr double kBeltUnitsPerAu = 4000.0 / 5.0;

// The rings' radii when the data does not give them (km; stellarium-data's ssystem_major.ini
// values, which its ring pictures span): Saturn 74510 to 140390 (planet 60268), Uranus
// 26840 to 97700 (planet 25559).
struct RingSpan {
  const char* section;
  double innerKm, outerKm, planetKm;
};
const RingSpan kSaturnRings = {"saturn", 74510, 140390, 60268};
const RingSpan kUranusRings = {"uranus", 26840, 97700, 25559};

struct Sources {
  std::filesystem::path textures, models, ini;
  bool present = false;
};

Sources FindSources(const DataFolders& data) {
  Sources s;
  s.textures = data.stellariumData / "textures";
  s.models = data.stellariumData / "models";
  s.ini = data.stellariumData / "data/ssystem_major.ini";
  s.present = std::filesystem::exists(s.textures / "saturn_rings_radial.png") &&
              std::filesystem::exists(s.models / "m1phobos.obj.gz");
  return s;
}

// The ring span of the ini's section (ring_inner_size, ring_outer_size, radius), in sphere units.
std::pair<float, float> RingRadii(const Sources& s, const RingSpan& span) {
  double inner = span.innerKm, outer = span.outerKm, planet = span.planetKm;
  if (std::filesystem::exists(s.ini)) {
    std::string text = ReadWholeFile(s.ini);
    std::size_t at = text.find("[" + std::string(span.section) + "]");
    std::size_t end = text.find("\n[", at + 1);
    auto value = [&](const char* key, double fallback) {
      std::size_t k = text.find(std::string("\n") + key + "=", at);
      return k == std::string::npos || k > end ? fallback : std::atof(text.c_str() + k + std::strlen(key) + 2);
    };
    if (at != std::string::npos) {
      inner = value("ring_inner_size", inner);
      outer = value("ring_outer_size", outer);
      planet = value("radius", planet);
    }
  }
  return {float(inner / planet * kSphereRadius), float(outer / planet * kSphereRadius)};
}

void Write(const BuildContext& c, const char* pack, const std::vector<std::string>& members) {
  PackWriter writer;
  for (const std::string& m : members) writer.Add(m);
  WritePack(c.runFolder / "dat0001" / pack, writer);
}

std::string Png(const Picture& p) { return PngBytes(p); }
std::string Sphere(float radius, int segments) { return DirectXModelText(SphereMesh(radius, segments, segments), 0); }

// ---- Start-up masters ----

void WriteMasters(const BuildContext& c) {
  Write(c, "dat13010.orv", {Sphere(kSphereRadius, 32)});
  Write(c, "dat13050.orv", {Sphere(kSphereRadius, 64)});
  Write(c, "dat00932.orv", {Sphere(kSphereRadius * kVenusShellRatio, 32)});
  Write(c, "dat00931.orv", {Sphere(kSphereRadius * kVenusShellRatio, 64)});
}

// ---- Lightning, glow and ring pictures ----

struct RingPictures {
  Picture profile[4];      // anillo-planet1 .. 4: Saturn, Uranus, Neptune types and a dusty ring
  Picture ringlets;        // anillo-planet5, served by its packs only
  Picture saturn, uranus;  // the Solar System's ring maps, as RGBA strips
};

// Stellarium's ring pictures hold their colours at half strength (none above 131): the plain
// rings show them at full strength, lit or not.
Picture FullStrength(Picture p) {
  for (size_t i = 0; i < p.rgba.size(); i += 4)
    for (size_t k = 0; k < 3; ++k) p.rgba[i + k] = uint8_t(std::min(255, 2 * int(p.rgba[i + k])));
  return p;
}

// Every ring picture's densest band is opaque: Uranus's and Neptune's thin rings (alpha at most
// a half) would otherwise fall through the plain ring's alpha test.
Picture StellariumRing(const Sources& s, const char* file) {
  return DensestBandOpaque(FullStrength(ReadPicture(s.textures / file, true)));
}

RingPictures MakeRingPictures(const Sources& s) {
  RingPictures r;
  r.profile[0] = StellariumRing(s, "saturn_rings_radial.png");
  r.profile[1] = StellariumRing(s, "uranus_rings.png");
  r.profile[2] = StellariumRing(s, "neptune_rings.png");
  r.profile[3] = DensestBandOpaque(DustyRingProfile(512, 4));
  r.ringlets = DensestBandOpaque(RingletProfile(1024, 5));
  r.saturn = r.profile[0];
  r.uranus = r.profile[1];
  return r;
}

void WriteStartupPictures(const BuildContext& c, const RingPictures& rings) {
  const Rgb diskGlow{255, 214, 170};
  for (int quality = 0; quality < 2; ++quality) {
    int size = quality == 0 ? 128 : 256;
    std::vector<std::string> m = {""};
    for (uint32_t k = 1; k <= 4; ++k) m.push_back(Png(LightningPicture(size, k)));
    m.push_back(Png(GlowPicture(256, diskGlow, 1.5)));
    for (const Picture& p : rings.profile) m.push_back(Png(p));
    Write(c, quality == 0 ? "dat00935.orv" : "dat00936.orv", m);
  }
  std::vector<std::string> inverted;
  for (const Picture& p : rings.profile) inverted.push_back(Png(MirroredAcross(Resampled(p, 1024, 2))));
  inverted.push_back(Png(MirroredAcross(Resampled(rings.saturn, 1024, 2))));
  inverted.push_back(Png(MirroredAcross(Resampled(rings.uranus, 1024, 2))));
  for (int quality = 0; quality < 2; ++quality) {
    std::vector<std::string> m = {""};
    m.insert(m.end(), inverted.begin(), inverted.end());
    for (int t = 0; t < 2; ++t)
      m.push_back(Png(quality == 0 ? rings.profile[t] : Resampled(rings.profile[t], 1024, 2)));
    Write(c, quality == 0 ? "dat60116.orv" : "dat60117.orv", m);
  }
}

// The ring pictures of types 1 to 5 that the start-up images do not hold, one a pack after a
// placeholder: dat12926 .. dat12930 at low texture quality, 512 wide, and dat12930 .. dat12934
// at the others, 1024 wide. dat12930 is both the low type 5 and the other type 1: it holds the
// type-1 picture, which both read.
void WriteRingPacks(const BuildContext& c, const RingPictures& rings) {
  const Picture* pictures[5] = {&rings.profile[0], &rings.profile[1], &rings.profile[2], &rings.profile[3],
                                &rings.ringlets};
  char name[32];
  for (int t = 1; t <= 4; ++t) {
    std::snprintf(name, sizeof name, "dat%05d.orv", 12925 + t);
    Write(c, name, {"", Png(RingProfileAt(*pictures[t - 1], 512))});
  }
  for (int t = 1; t <= 5; ++t) {
    std::snprintf(name, sizeof name, "dat%05d.orv", 12929 + t);
    Write(c, name, {"", Png(RingProfileAt(*pictures[t - 1], 1024))});
  }
}

// ---- Ring maps, haze and glow, ring models ----

void WriteRingMapsAndModels(const BuildContext& c, const Sources& s, const RingPictures& rings) {
  Rgb titan = MeanColour(ReadPicture(s.textures / "titan.png"));
  const Rgb starGlow{255, 250, 235};
  const Picture &saturn = rings.saturn, &uranus = rings.uranus;
  for (int quality = 0; quality < 2; ++quality) {
    int width = quality == 0 ? 512 : 1024;
    Write(c, quality == 0 ? "dat0014.orv" : "dat0013.orv",
          {"", Png(RingProfileAt(saturn, width, 4)), Png(RingProfileAt(uranus, width, 4)),
           Png(HazePicture(width, width / 2, titan)), Png(GlowPicture(width / 4, starGlow, 2))});
  }
  auto [saturnInner, saturnOuter] = RingRadii(s, kSaturnRings);
  auto [uranusInner, uranusOuter] = RingRadii(s, kUranusRings);
  Write(c, "dat13011.orv", {DirectXModelText(RingMesh(saturnInner, saturnOuter, 256), 1)});
  Write(c, "dat13012.orv", {DirectXModelText(RingMesh(saturnInner, saturnOuter, 96), 1)});
  Write(c, "dat13013.orv", {DirectXModelText(RingMesh(uranusInner, uranusOuter, 256), 1)});
  Write(c, "dat13014.orv", {DirectXModelText(RingMesh(uranusInner, uranusOuter, 96), 1)});
}

// ---- Moons and comet ----

// The model centred with a mean radius of 50, kept to at most that many triangles (the
// shape models have up to 31000; a moon a few pixels across needs far fewer, and the engine
// reads every one at start-up).
std::string DataModel(const Sources& s, const char* file, std::size_t maxTriangles) {
  ModelMesh mesh = SimplifiedMesh(ReadObjModel(s.models / file), maxTriangles);
  CentreMesh(mesh, kSphereRadius);
  return DirectXModelText(mesh, 0);
}

// The loader scales the nucleus to 100 units across, its diameter of 15 km; Halley's ion tail
// reached about 20 million km in February 1986. The tail's cone keeps that proportion (and
// its shape, a quarter as wide as long): at the nucleus's scale anything shorter stays below
// a pixel from every view.
constexpr double kNucleusKm = 15, kTailKm = 20e6;
constexpr float kTailLength = float(100 * kTailKm / kNucleusKm);

void WriteMoonsAndComet(const BuildContext& c, const Sources& s) {
  Write(c, "dat0011.orv", {"", DataModel(s, "m2deimos.obj.gz", 6000), DataModel(s, "m1phobos.obj.gz", 6000)});
  Write(c, "dat0012.orv", {"", DataModel(s, "m2deimos.obj.gz", 1500), DataModel(s, "m1phobos.obj.gz", 1500)});
  Write(c, "dat0016.orv", {"", DataModel(s, "1682q1halley_MLfix.obj", 6000), ReadWholeFile(s.textures / "comet.png"),
                           DirectXModelText(ConeMesh(kTailLength, kTailLength / 4, 32), 0), ReadWholeFile(s.textures / "cometTail.png")});
}

// ---- Asteroid belt ----

void WriteBelt(const BuildContext& c) {
  BeltSegmentShape shape{float(2.1 * kBeltUnitsPerAu), float(3.3 * kBeltUnitsPerAu), float(0.08 * kBeltUnitsPerAu),
                         15, 3, 10, 24};
  auto segments = [&](uint32_t stemSeed) {
    std::vector<std::string> s(25);
    for (int n = 1; n <= 24; ++n) s[size_t(n)] = DirectXModelText(BeltSegmentMesh(shape, stemSeed * 100 + uint32_t(n)), 0);
    return s;
  };
  std::vector<std::string> sast = segments(1), last = segments(2), rast = segments(3), bast = segments(5);
  std::vector<std::string> m = {""};
  m.push_back(Png(RockPicture(256, {150, 135, 120}, 4)));
  for (int n = 24; n >= 1; --n) m.push_back(sast[size_t(n)]);
  m.push_back(Png(RockPicture(256, {140, 130, 125}, 3)));
  for (int n = 1; n <= 24; ++n) m.push_back(last[size_t(n)]);
  m.push_back(Png(RockPicture(256, {160, 140, 110}, 24)));
  for (int n = 1; n <= 24; ++n) m.push_back(rast[size_t(n)]);
  for (int n = 1; n <= 24; ++n) m.push_back(sast[size_t(n)]);  // group 4 takes group 1's meshes
  m.push_back(Png(RockPicture(256, {125, 120, 118}, 25)));
  for (int n = 1; n <= 24; ++n) m.push_back(bast[size_t(n)]);
  Check(m.size() == 125, "dat0015 must hold 125 members");
  Write(c, "dat0015.orv", m);
}

// ---- Halos ----

void WriteHalos(const BuildContext& c, const Sources& s) {
  // In the loader's order: the nine planets, then the thirteen moons but Phobos and Deimos.
  const char* maps[20] = {"mercury",  "venus",  "earthmap", "mars",    "jupiter", "saturn", "uranus",
                          "neptune",  "pluto",  "moon",     "io",      "europa",  "ganymede", "callisto",
                          "mimas",    "titan",  "titania",  "oberon",  "triton",  "charon"};
  for (int k = 0; k < 20; ++k) {
    Rgb tint = MeanColour(ReadPicture(s.textures / (std::string(maps[k]) + ".png")));
    char low[32], medium[32];
    std::snprintf(low, sizeof low, "dat%04d.orv", 17 + k);
    std::snprintf(medium, sizeof medium, "dat%04d.orv", 37 + k);
    Write(c, low, {Png(HaloPicture(128, tint))});
    Write(c, medium, {Png(HaloPicture(256, tint))});
  }
}

}  // namespace

void WriteSolarSystemPacks(BuildContext& context) {
  WriteMasters(context);
  WriteBelt(context);
  Sources s = FindSources(context.data);
  if (!s.present) {
    std::printf("orvex_media: %s has no Solar System pictures or models: their packs are not written\n",
                context.data.stellariumData.string().c_str());
    return;
  }
  RingPictures rings = MakeRingPictures(s);
  WriteStartupPictures(context, rings);
  WriteRingPacks(context, rings);
  WriteRingMapsAndModels(context, s, rings);
  WriteMoonsAndComet(context, s);
  WriteHalos(context, s);
}

}  // namespace media
