// The near-star step: the pictures, models and effects a star is drawn with up close. The
// surface maps come from stellarium-data's Sun (the Sun's own for class G, its brightness in
// the black-body colour of the class for the others); the discs, flames, glows, black-hole
// parts and close-up star models are generated. Packs whose loader steps over a first member
// get an empty one; the loose folders of the high texture quality hold the same pictures.
//
// Contents
//   Pictures of one colour class
//   Surface maps (dat002, dat003; twice the size dat006, dat007) and star discs (dat13002 to
//   dat13005; twice the size dat13006 to dat13009)
//   Black hole (dat004, dat05417), flames, flares and points (dat009)
//   Effects (dat13001, dat13000, dat13016, dat13015, dat00706)
//   Lens-flare elements, flames, shells and the wind's masters (dat00705, dat06924, media/flares3,
//   dat06925, dat13049)
//   Corona fire (dat00187 .. dat00193, dat00287 .. dat00293)
//   Close-up star models (dat05438, dat06918, dat0(r + 5418))
//   Loose folders of the high quality
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "media/builder/planet_catalogue.h"
#include "media/builder/steps.h"
#include "media/lib/files.h"
#include "media/lib/media_error.h"
#include "media/lib/nebula_pictures.h"
#include "media/lib/pack_writer.h"
#include "media/lib/pictures.h"
#include "media/lib/solar_models.h"
#include "media/lib/star_models.h"
#include "media/lib/star_pictures.h"
#include "media/lib/x_model.h"

namespace media {

namespace {

// ---- Pictures of one colour class ----

constexpr int kClasses = 7;  // colour classes 1 .. 7 = G, O, A, F, B, K, M
constexpr int kDiscSize = 256;
const char* const kSurfaceWords[kClasses] = {"Amarillo", "AZUL", "bw", "BlancoAmarillo", "BLANCOAZUL", "NARANJA", "ROJO"};
const char* const kLetters[kClasses] = {"G", "O", "A", "F", "B", "K", "M"};
const char* const kFlameLetters[kClasses] = {"G", "O", "A", "", "B", "K", "M"};
const char* const kLensFlares[kClasses] = {"l_flare9G_128v12.jpg", "l_flare9O_128v12.jpg", "L_Flare9A_128v12.jpg",
                                           "l_flare9F_128v12.jpg", "l_flare9B_128v12.jpg", "l_flare9K_128v12.jpg",
                                           "l_flare9M_128v12.jpg"};
const char* const kExhausts[kClasses] = {"exhaust-g-v12", "BlackHoleex-v12", "exhaust-a-v12", "exhaust-f-v12",
                                         "exhaust-b-v12", "exhaust-k-v12", "exhaust-m-v12"};

// Brightness of the disc sources: the bright plain set and the dimmer low-intensity sets.
constexpr double kBrightGain = 1.25, kLowGain = 0.7;
// The surface maps without the solar filter ("_Br") are brighter.
constexpr double kBrightMapGain = 1.3;

struct Named {
  std::string name;
  std::string bytes;
};
using Members = std::vector<Named>;

std::string Png(const Picture& p) { return PngBytes(p); }

Members SurfaceMaps(const Picture& sun, const std::string& sunBytes, bool filter, bool stored = false) {
  Members m;
  const auto bytes = [stored](const Picture& p) { return stored ? StoredPngBytes(p) : Png(p); };
  for (int k = 0; k < kClasses; ++k) {
    std::string name = std::string("sunmap_") + kSurfaceWords[k] + (filter ? ".jpg" : "_Br.jpg");
    if (k == 0 && filter)
      m.push_back({name, sunBytes});
    else if (k == 0)
      m.push_back({name, bytes(TintedSurfaceMap(sun, {255, 255, 255}, kBrightMapGain))});
    else
      m.push_back({name, bytes(TintedSurfaceMap(sun, ColourClassColour(k + 1), filter ? 1.0 : kBrightMapGain))});
  }
  return m;
}

// The flare set (SUN?2, with the soft ring) or the plain set (SUN?1) at a brightness.
// The run-time reload's sets are stored for a fast decode: the reload is a pause in the run.
Members Discs(bool flare, double gain, int size = kDiscSize, bool stored = false) {
  Members m;
  for (int k = 0; k < kClasses; ++k) {
    const Picture p = StarDiscPicture(size, ColourClassColour(k + 1), gain, flare);
    m.push_back({std::string("SUN") + kLetters[k] + (flare ? "2.jpg" : "1.jpg"), stored ? StoredPngBytes(p) : Png(p)});
  }
  return m;
}

Members Exhausts(bool high) {
  Members m;
  for (int k = 0; k < kClasses; ++k)
    m.push_back({std::string(kExhausts[k]) + (high ? "-2.jpg" : "-lo-2.jpg"),
                 Png(ExhaustPicture(high ? 256 : 128, ColourClassColour(k + 1), 700 + uint32_t(k)))});
  return m;
}

void WritePackOf(const BuildContext& c, const char* pack, const std::vector<Members>& parts) {
  PackWriter writer;
  writer.Add("");  // the member the loader steps over
  for (const Members& part : parts)
    for (const Named& n : part) writer.Add(n.bytes);
  WritePack(c.runFolder / "dat0001" / pack, writer);
}

void WriteFolder(const BuildContext& c, const std::string& folder, const Members& members) {
  for (const Named& n : members) WriteFileAtomically(c.runFolder / folder / n.name, n.bytes);
}

// ---- Effects ----

// Scrolls its texture along u by offset_UV a second and lights it by colour x fade, added
// over what lies behind (the flames and the flattened star's shell).
const char kFadeScrollEffect[] =
    "//@effect\n"
    "//@param vec4 colour 1 1 1 0\n"
    "//@param float fade 1\n"
    "//@param float offset_UV 0\n"
    "//@stage 0 wrap linear\n"
    "//@technique main\n"
    "//@pass blend=one,one depthwrite=0 cull=none\n"
    "//@fragment\n"
    "in vec2 fx_TexCoord0;\n"
    "uniform vec4 colour;\n"
    "uniform float fade;\n"
    "uniform float offset_UV;\n"
    "void main() {\n"
    "  vec4 t = texture(fx_Stage0, fx_TexCoord0 + vec2(offset_UV * fx_Time, 0.0));\n"
    "  fx_FragColour = vec4(clamp(t.rgb * colour.rgb * fade, 0.0, 1.0), 1.0);\n"
    "}\n";

// A corona layer's fire in "colour", faded by "fade", added over what lies behind. The fire
// pictures are black beyond half their side (FireRingPicture), so only the plane's middle
// quarter is drawn, with the picture's middle on it: the same picture for a quarter of the
// pixels, which counts when a layer near the star fills the view.
static_assert(kFireExtent == 0.5, "the corona effect draws the middle half of the plane's side");
const char kCoronaFadeEffect[] =
    "//@effect\n"
    "//@param vec4 colour 1 1 1 0\n"
    "//@param float fade 1\n"
    "//@stage 0 wrap linear\n"
    "//@technique main\n"
    "//@pass blend=one,one depthwrite=0 cull=none\n"
    "//@vertex\n"
    "out vec2 fx_TexCoord0;\n"
    "void main() {\n"
    "  fx_TexCoord0 = (fx_Uv0 - 0.5) * 0.5 + 0.5 + fx_UvOffset[0];\n"
    "  gl_Position = fx_WorldViewProjection * vec4(fx_Position.xy * 0.5, fx_Position.z, 1.0);\n"
    "}\n"
    "//@fragment\n"
    "in vec2 fx_TexCoord0;\n"
    "uniform vec4 colour;\n"
    "uniform float fade;\n"
    "void main() {\n"
    "  vec4 t = texture(fx_Stage0, fx_TexCoord0);\n"
    "  fx_FragColour = vec4(clamp(t.rgb * colour.rgb * fade, 0.0, 1.0), 1.0);\n"
    "}\n";

// Draws its texture in "colour" (the halos', shells' and flares' white pictures tinted by a
// star's colour).
const char kStarColourEffect[] =
    "//@effect\n"
    "//@param vec4 colour 1 1 1 0\n"
    "//@stage 0 wrap mip\n"
    "//@technique main\n"
    "//@pass\n"
    "//@fragment\n"
    "in vec2 fx_TexCoord0;\n"
    "uniform vec4 colour;\n"
    "void main() {\n"
    "  vec4 t = texture(fx_Stage0, fx_TexCoord0);\n"
    "  fx_FragColour = vec4(clamp(t.rgb * colour.rgb, 0.0, 1.0), t.a);\n"
    "}\n";

// A star's surface in its own colours: the white surface map tinted by granulationColour, the
// star's colour; darkened towards the limb from centreColour to limbColour (three and two times
// the colour cut at 1, white for most stars: a brightness, not the tint) and by a photosphere's
// limb darkening (0.6 + 0.4 mu); granulated by the grey map of stage 1, which the two animated
// constants move; darker at the equator of a flattened star (eq_dark, its percent, while
// eq_dark_sw is 1). The light is raised by half, so that the disc's middle is as bright as the
// glare about it; too bright a colour is scaled down whole, keeping its hue.
const char kLavaEffect[] =
    "//@effect\n"
    "//@param vec4 colour 0 0 0 0\n"
    "//@param vec4 centreColour 1 1 1 0\n"
    "//@param vec4 limbColour 1 1 1 0\n"
    "//@param vec4 granulationColour 1 1 1 0\n"
    "//@param float eq_dark 100\n"
    "//@param float eq_dark_sw 0\n"
    "//@param float sunRand1 0\n"
    "//@param float sunRand2 0.1144\n"
    "//@stage 0 wrap mip\n"
    "//@stage 1 wrap mip\n"
    "//@technique main\n"
    "//@pass\n"
    "//@fragment\n"
    "in vec2 fx_TexCoord0;\n"
    "in vec3 fx_WorldNormal;\n"
    "in vec3 fx_WorldPosition;\n"
    "uniform vec4 colour, centreColour, limbColour, granulationColour;\n"
    "uniform float eq_dark, eq_dark_sw, sunRand1, sunRand2;\n"
    "void main() {\n"
    "  vec3 n = normalize(fx_WorldNormal);\n"
    "  float mu = clamp(dot(n, normalize(fx_CameraPosition - fx_WorldPosition)), 0.0, 1.0);\n"
    "  vec3 surface = texture(fx_Stage0, fx_TexCoord0).rgb;\n"
    "  float grain = texture(fx_Stage1, fx_TexCoord0 * 3.0 + vec2(sunRand2, sunRand1 * 1000.0)).r;\n"
    "  vec3 limb = mix(limbColour.rgb, centreColour.rgb, pow(mu, 0.6));\n"
    "  float equator = eq_dark_sw > 0.5 ? mix(clamp(eq_dark / 100.0, 0.0, 1.0), 1.0, abs(n.y)) : 1.0;\n"
    "  vec3 c = 1.5 * surface * granulationColour.rgb * limb * (0.6 + 0.4 * mu) * (0.85 + 0.3 * grain) * equator + colour.rgb;\n"
    "  float top = max(c.r, max(c.g, c.b));\n"
    "  fx_FragColour = vec4(top > 1.0 ? c / top : max(c, 0.0), 1.0);\n"
    "}\n";

// The Sun's surface: its map (stage 0) with the grey cells of stage 1 drifting by the two
// animated constants, darkened towards the limb.
const char kSunShader[] =
    "//@effect\n"
    "//@param float sunRand1 0\n"
    "//@param float sunRand2 0.1144\n"
    "//@stage 0 wrap mip\n"
    "//@stage 1 wrap mip\n"
    "//@technique main\n"
    "//@pass\n"
    "//@fragment\n"
    "in vec2 fx_TexCoord0;\n"
    "in vec3 fx_WorldNormal;\n"
    "in vec3 fx_WorldPosition;\n"
    "uniform float sunRand1, sunRand2;\n"
    "void main() {\n"
    "  float mu = clamp(dot(normalize(fx_WorldNormal), normalize(fx_CameraPosition - fx_WorldPosition)), 0.0, 1.0);\n"
    "  vec3 base = texture(fx_Stage0, fx_TexCoord0).rgb;\n"
    "  float cells = texture(fx_Stage1, fx_TexCoord0 * 2.0 + vec2(sunRand2, sunRand1 * 1000.0)).r;\n"
    "  float limb = 1.0 - 0.6 * (1.0 - mu);\n"
    "  fx_FragColour = vec4(clamp(base * (0.85 + 0.3 * cells) * limb, 0.0, 1.0), 1.0);\n"
    "}\n";

// ---- Lens-flare elements, flames and shells ----

// The elements in the loader's order (the catalogue's element table); each name's model and
// picture come once for every time it is listed.
const char* const kFlareElements[15] = {"L_Flare9", "L_Flare2", "L_Flare5", "L_Flare6", "L_Flare7",
                                        "L_Flare8", "L_Flare1", "L_Flare3", "L_Flare4", "L_Flare5",
                                        "L_Flare0", "L_Flare3", "L_Flare5", "L_Flare0", "L_Flare1"};

// A glow as a picture without alpha holds it: its colour fading to black. The instances of the
// flare master that show the star-point picture add their colour whatever its alpha.
Picture GlowOnBlack(int size, Rgb colour, double hardness) {
  Picture p = GlowPicture(size, colour, hardness);
  for (size_t i = 0; i < p.rgba.size(); i += 4)
    for (size_t k = 0; k < 3; ++k) p.rgba[i + k] = uint8_t((p.rgba[i + k] * p.rgba[i + 3] + 127) / 255);
  return p;
}

// The ghosts of the lens: soft discs and thin rings in the colours a lens gives them.
Picture FlareElementPicture(const std::string& name, const Picture& halo) {
  if (name == "L_Flare9") return halo;
  const int k = name.back() - '0';
  static const Rgb kTints[9] = {{90, 140, 255}, {120, 255, 140}, {255, 150, 60},  {200, 120, 255}, {255, 90, 200},
                                {255, 255, 200}, {60, 200, 255}, {255, 200, 90}, {180, 255, 230}};
  const bool ring = k == 0 || k == 3 || k == 6 || k == 8;
  return GhostPicture(128, kTints[k], ring);
}

void WriteFlareElementPack(const BuildContext& c, const Picture& halo) {
  PackWriter w;
  w.Add("");  // music9.wav, stepped over
  // Two-sided squares of side 24: at depth 7 a scale of 1 percent covers about 25 pixels of
  // 768 rows at a field of view of 55 degrees.
  const std::string plane = DirectXModelText(TwoSidedSquareMesh(24), 0);
  for (const char* name : kFlareElements) {
    w.Add(plane);
    w.Add(Png(FlareElementPicture(name, halo)));
  }
  w.Add(Png(FlamePicture(256, {255, 190, 110}, 53, 12)));          // llama3difu.jpg
  w.Add(DirectXModelText(VerticalFlameMesh(), 0));  // LLAMA vertical3.dbo
  w.Add(DirectXModelText(KnotFlameMesh(), 0));      // LLAMA torus knot3.dbo
  WritePack(c.runFolder / "dat0001/dat00705.orv", w);
  // The shells every frame take 90 x 115 (a round star's ring) or 90 x 7500 (the flare plane)
  // times the star unit: a disc of radius 66 and a square of side 2 carry the disc picture's
  // disc over the sphere.
  PackWriter ring;
  ring.Add("");  // media9.png
  ring.Add(DirectXModelText(TwoSidedDiscMesh(66, 96), 0));  // NEW_RING_SUN.dbo
  WritePack(c.runFolder / "dat0001/dat06924.orv", ring);
  WriteFileAtomically(c.runFolder / "Media/flares3/plano.dbo", DirectXModelText(TwoSidedSquareMesh(2), 0));
  // The stellar wind's masters. A sprite is scaled to sizeFactor x R percent: a square of side
  // 100 is then sizeFactor x R across. A streak is scaled by -0.0134 times that: a strip 100 /
  // 0.0134 long is as long as its sprite is wide, and two-sided, since the negative scale
  // turns it over. Its length along y lies along the particle's motion once the loader has
  // turned it by 90 degrees about x.
  PackWriter sprite;
  sprite.Add(DirectXModelText(TwoSidedSquareMesh(100), 0));  // plano.dbo, no member before it
  WritePack(c.runFolder / "dat0001/dat06925.orv", sprite);
  constexpr float kStreakLength = 100 / 0.0134f;
  PackWriter streak;
  streak.Add("");  // media14.png
  streak.Add(DirectXModelText(TwoSidedStripMesh(kStreakLength / 8, kStreakLength), 0));  // bolt8.dbo
  WritePack(c.runFolder / "dat0001/dat13049.orv", streak);
  for (const auto& [pack, text] : {std::pair{"dat13000.orv", kStarColourEffect}, std::pair{"dat13016.orv", kLavaEffect},
                                   std::pair{"dat13015.orv", kCoronaFadeEffect}}) {
    PackWriter e;
    e.Add("");
    e.Add(text);
    WritePack(c.runFolder / "dat0001" / pack, e);
  }
}

// ---- Corona fire ----

// Per colour class five layers of fire, members in layer order with nothing before them: 256
// pixels at the medium texture quality (dat00187 .. dat00193), 512 otherwise (dat00287 ..).
// The ring sits at the star's limb for a layer of the plain growth: the layer's scale carries
// the star unit, 100 over the sphere master's radius of 50, so half the plane spans about 15.4
// of the star's radii.
void WriteCoronaFirePacks(const BuildContext& c) {
  constexpr int kLayers = 5;
  constexpr double kRing = 0.065;
  for (int size : {256, 512})
    for (int k = 0; k < kClasses; ++k) {
      PackWriter w;
      for (int layer = 1; layer <= kLayers; ++layer)
        w.Add(Png(FireRingPicture(size, ColourClassColour(k + 1), 900 + uint32_t(10 * k + layer), 18 + 3 * layer, kRing)));
      char name[32];
      std::snprintf(name, sizeof name, "dat00%d.orv", (size == 256 ? 186 : 286) + k + 1);
      WritePack(c.runFolder / "dat0001" / name, w);
    }
}

// ---- Close-up star models ----

// The star's mesh sits in limb 1, as the engine's star models keep it.
std::string StarModel(float stretch) { return DirectXModelText(DrawnOutStarMesh(50, 48, stretch), 1); }

void WriteStarModels(const BuildContext& c) {
  auto write = [&](int pack, const std::string& member) {
    char name[32];
    std::snprintf(name, sizeof name, "dat0%d.orv", pack);
    PackWriter w;
    w.Add("");
    w.Add(member);
    WritePack(c.runFolder / "dat0001" / name, w);
  };
  write(5438, StarModel(0.6f));  // 20Aa
  write(6918, StarModel(0.8f));  // 124Aa, the contact binary of close kind 4
  if (!c.planets) return;
  const std::vector<MoonRow>& moons = c.planets->moons;
  for (int r = 0; r < int(moons.size()); ++r) {
    // Close kind 4 takes the shared model 124Aa instead.
    auto ownKind = [&](int row) { return moons[size_t(row)].closeKind > 0 && moons[size_t(row)].closeKind != 4; };
    bool nextHasModel = r + 1 < int(moons.size()) && ownKind(r + 1);
    bool ownModel = ownKind(r);
    Check(!(nextHasModel && ownModel), "moon row " + std::to_string(r) + " would need two close-up models");
    // rAa: the star drawn out towards the next row's star; rAb: that companion's own model.
    if (nextHasModel && r != 20) write(r + 5418, StarModel(0.6f));
    if (ownModel) write(r + 5418, StarModel(0.25f));
  }
}

}  // namespace

void WriteNearStarPacks(BuildContext& context) {
  const std::filesystem::path sunFile = context.data.stellariumData / "textures/sun.png";
  WriteStarModels(context);
  WriteCoronaFirePacks(context);
  {
    PackWriter w;
    w.Add("");
    w.Add(kFadeScrollEffect);
    WritePack(context.runFolder / "dat0001/dat13001.orv", w);
  }
  // Flames, lens-flare glows and the small points: generated, the glows from stellarium's halo.
  const std::filesystem::path haloFile = context.data.stellariumData / "textures/halo.png";
  const bool haveHalo = std::filesystem::exists(haloFile);
  Picture halo = haveHalo ? ReadPicture(haloFile) : GlowPicture(128, {255, 255, 255}, 1.0);
  Members flames1, flames2, flares, singles;
  for (int k = 0; k < kClasses; ++k) {
    Rgb colour = ColourClassColour(k + 1);
    flames1.push_back({std::string("llama3") + kFlameLetters[k] + ".jpg", Png(FlamePicture(128, colour, 31, 9))});
    flames2.push_back({std::string("llama4") + kFlameLetters[k] + ".jpg", Png(FlamePicture(128, colour, 47, 14))});
    flares.push_back({kLensFlares[k], Png(TintedGlow(halo, colour))});
  }
  // The panels' box stretches the blue at alpha 25, the markers' wireframes add it: one opaque
  // colour, as a picture without alpha holds it, so that a panel shows as a translucent box.
  singles.push_back({"true_BLUE.jpg", Png(FlatPicture(32, {60, 90, 255}))});
  singles.push_back({"star1.bmp", Png(GlowOnBlack(32, {255, 255, 255}, 2.0))});
  singles.push_back({"White_dwarf_light_BLUE.jpg", Png(GlowPicture(128, {170, 200, 255}, 1.5))});
  singles.push_back({"halo_white_dwarf1.jpg", Png(GhostPicture(128, {170, 200, 255}, true))});
  singles.push_back({"blackdot.jpg", Png(FlatPicture(8, {0, 0, 0}))});
  WritePackOf(context, "dat009.orv", {flames1, flames2, flares, singles});
  WriteFlareElementPack(context, halo);

  // The black hole's pictures and models (dat05417 in the galactic centre's load order).
  const Members blackHole = {{"BlackHole5.jpg", Png(BlackHolePicture(256))}};
  WritePackOf(context, "dat004.orv", {blackHole, Exhausts(false)});
  {
    // Sizes in hundredths of the black hole's radius unit: the disks reach 100.
    ModelMesh disc = RingMesh(12, 100, 96);
    PackWriter w;
    w.Add("");
    w.Add(DirectXModelText(disc, 0));                           // bh-disco-superior1
    w.Add(DirectXModelText(Reversed(disc), 0));                 // bh-disco-inferior1
    w.Add(DirectXModelText(ConeMesh(100, 60, 48), 0));          // bh-ConoCentral1
    w.Add(Png(ConeGradientPicture(64, {255, 200, 140})));       // CONO-BlackHole3-lo.jpg
    w.Add(DirectXModelText(SphereMesh(10, 24, 24), 0));         // bh-centro1
    w.Add(Png(FlatPicture(8, {0, 0, 0})));                      // blackdot.jpg
    w.Add(DirectXModelText(ConeMesh(100, 8, 32), 0));           // bh-exit-1
    w.Add(DirectXModelText(RingMesh(9, 11, 96), 0));            // bh-anillo-central3
    WritePack(context.runFolder / "dat0001/dat05417.orv", w);
  }
  WriteFolder(context, "media/BlackHole", blackHole);
  WriteFolder(context, "media/BlackHole", Exhausts(true));

  if (!std::filesystem::exists(sunFile)) {
    std::printf("orvex_media: %s has no picture of the Sun: the star surface maps are not written\n",
                context.data.stellariumData.string().c_str());
  } else {
    const std::string sunBytes = ReadWholeFile(sunFile);
    const Picture sun = ReadPicture(sunFile);
    const Members filtered = SurfaceMaps(sun, sunBytes, true), bright = SurfaceMaps(sun, sunBytes, false);
    PackWriter shader;
    shader.Add("");  // music11.wav
    shader.Add(kSunShader);
    shader.Add(Png(TintedSurfaceMap(sun, {255, 255, 255}, 1.0)));  // SUNMAPbw11.jpg, the Sun's map in grey
    WritePack(context.runFolder / "dat0001/dat00706.orv", shader);
    WritePackOf(context, "dat002.orv", {filtered});
    WritePackOf(context, "dat003.orv", {bright});
    // The run-time reload at medium and high quality reads the same maps at twice the size.
    const Picture big = Resampled(sun, 2 * sun.width, 2 * sun.height);
    const std::string bigBytes = StoredPngBytes(big);
    WritePackOf(context, "dat006.orv", {SurfaceMaps(big, bigBytes, true, true)});
    WritePackOf(context, "dat007.orv", {SurfaceMaps(big, bigBytes, false, true)});
    WriteFolder(context, "media/NEW IMAGES SUN/HI", filtered);
    WriteFolder(context, "media/NEW IMAGES SUN/HI", bright);
  }
  const Members flareSet = Discs(true, 1.0), plainSet = Discs(false, 1.0), brightPlain = Discs(false, kBrightGain);
  const Members lowFlare = Discs(true, kLowGain), lowPlain = Discs(false, kLowGain);
  WritePackOf(context, "dat13002.orv", {lowFlare, lowPlain});
  WritePackOf(context, "dat13003.orv", {flareSet});
  WritePackOf(context, "dat13004.orv", {brightPlain});
  WritePackOf(context, "dat13005.orv", {plainSet});
  WriteFolder(context, "media/NEW IMAGES SUN/HI-v12", flareSet);
  WriteFolder(context, "media/NEW IMAGES SUN/HI-v12", plainSet);
  WriteFolder(context, "media/NEW IMAGES SUN/HI-v12-ILOW", lowFlare);
  WriteFolder(context, "media/NEW IMAGES SUN/HI-v12-ILOW", lowPlain);
  WriteFolder(context, "media/NEW IMAGES SUN/HI-v12-IHI", brightPlain);
  // The reload's discs at twice the size, in the same four sources.
  constexpr int kReloadSize = 2 * kDiscSize;
  WritePackOf(context, "dat13006.orv",
              {Discs(true, kLowGain, kReloadSize, true), Discs(false, kLowGain, kReloadSize, true)});
  WritePackOf(context, "dat13007.orv", {Discs(true, 1.0, kReloadSize, true)});
  WritePackOf(context, "dat13008.orv", {Discs(false, kBrightGain, kReloadSize, true)});
  WritePackOf(context, "dat13009.orv", {Discs(false, 1.0, kReloadSize, true)});
}

}  // namespace media
