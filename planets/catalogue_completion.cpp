// Corrections of the loaded catalogues and the Sun's fixed data: names and classes in the
// current language, radii, masses, orbits and moon links of the Sun's bodies and moons.
// Texts are Windows-1252.
//
// Contents
//   Text tables
//   Corrections of loaded rows
//   The Sun's bodies and moons
//   Names in the current language and their split
#include <cstring>

#include "overlay/overlay.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "core/services/state.h"

namespace {

// ---- Text tables ----

struct TwoTexts {
  const char* english;
  const char* spanish;
};
const char* InLanguage(const TwoTexts& t) { return LanguageFlag == 0 ? t.english : t.spanish; }

// Copies the text with its terminating zero into the slot; the rest of the slot keeps its
// bytes. A text longer than the slot is cut so that it still ends inside it.
template <size_t N>
void PutSlotText(char (&slot)[N], const char* text) {
  size_t n = std::strlen(text);
  if (n > N - 1) n = N - 1;
  std::memcpy(slot, text, n);
  slot[n] = 0;
}

// By kind 1 to 22.
const TwoTexts kClassNames[22] = {
    {"Clarified jovian", "Joviano clarificado"},
    {"Clarified jovian", "Joviano clarificado"},
    {"Brown dwarf", "Enana marr\xF3n"},
    {"Jupiter-twin", "Gemelo de J\xFApiter"},
    {"Ammonia cloud jovian", "Joviano de nubes amoniacales"},
    {"Dark hot jupiter", "J\xFApiter caliente oscuro"},
    {"Dark hot jupiter", "J\xFApiter caliente oscuro"},
    {"Hot super-earth", "S\xFAper-tierra caliente"},
    {"Protoplanetary disk", "Disco protoplanetario"},
    {"Sulfurous cloud jovian", "Joviano de nubes sulfurosas"},
    {"Sulfurous cloud jovian", "Joviano de nubes sulfurosas"},
    {"Water cloud jovian", "Joviano de nubes acuosas"},
    {"Water cloud jovian", "Joviano de nubes acuosas"},
    {"Cloudy hot jupiter", "J\xFApiter caliente nuboso"},
    {"Cratered terrestrial", "Terrestre craterizado"},
    {"Overheated terrestrial", "Terrestre sobrecalentado"},
    {"Oceanic terrestrial", "Terrestre oce\xE1nico"},
    {"Desert terrestrial", "Terrestre des\xE9rtico"},
    {"Dwarf", "Enano"},
    {"Comet", "Cometa"},
    {"Asteroid", "Asteroide"},
    {"Gas giant (jovian)", "Gigante gaseoso (joviano)"},
};

// ---- The Sun's bodies and moons ----

constexpr int kFirstSolarRow = 121;
constexpr int kCometRow = 130;
constexpr int kBeltRow = 131;
constexpr int kSolarMoons = 13;

// Rows 121 to 131. Radii in Jupiter radii, masses in Earth masses; -1 keeps what was loaded.
struct SolarBody {
  TwoTexts name;
  int kind, moonCount, firstMoon;
  float radius;
  float mass;  // 0 keeps the loaded mass
};
const SolarBody kSolarBodies[11] = {
    {{"Mercury", "Mercurio"}, 15, -1, -1, 0.034125495f, 0.055184f},
    {{"Venus", "Venus"}, 16, -1, -1, 0.08465003f, 0.814381f},
    {{"Earth", "Tierra"}, 17, 1, 0, 0.089214735f, 1.0f},
    {{"Mars", "Marte"}, 18, 2, 1, 0.047504477f, 0.107358f},
    {{"Jupiter", "J\xFApiter"}, 22, 4, 3, 1.0f, 317.726f},
    {{"Saturn", "Saturno"}, 22, 2, 7, 0.8430034f, 95.1505f},
    {{"Uranus", "Urano"}, 22, 2, 9, 0.35750854f, 14.5318f},
    {{"Neptune", "Neptuno"}, 22, 1, 11, 0.3463884f, 17.0569f},
    {{"Pluto", "Plut\xF3n"}, 19, 1, 12, 0.016715158f, 0.00219064f},
    {{"Halley (1P/Halley)", "Halley (1P/Halley)"}, 20, -1, -1, 0.000104907f, 3.67893e-11f},
    {{"Asteroid belt", "Cintur\xF3n de asteroides"}, 9, -1, -1, 0.5f, 0},
};

// Moon rows 0 to 12: orbit radius AU, period days, radius in Earth radii, mass in Earth masses.
struct SolarMoon {
  TwoTexts name, className;
  float orbitRadius, period, radius, mass;
};
const SolarMoon kSolarMoonTable[kSolarMoons] = {
    {{"Moon", "Luna"}, {"Rocky", "Rocosa"}, 0.00256f, 27.32f, 0.27239916f, 0.0120067f},
    {{"Phobos (Mars I)", "Fobos (Marte I)"}, {"Asteroid", "Asteroide"}, 6.25333e-05f, 0.31875f, 0.001740357f,
     1.80602e-09f},
    {{"Deimos (Mars II)", "Deimos (Marte II)"}, {"Asteroid", "Asteroide"}, 0.0001564f, 1.262f, 0.000972092f,
     3.01003e-10f},
    {{"Io (Jupiter I)", "Io (J\xFApiter I)"}, {"Volcanic", "Volc\xE1nica"}, 0.002812f, 1.769f, 0.28682342f,
     0.0149498f},
    {{"Europa (Jupiter II)", "Europa (J\xFApiter II)"}, {"Aqueous frozen", "Acuosa helada"}, 0.004474f, 3.551f,
     0.24523294f, 0.00802676f},
    {{"Ganymede (Jupiter III)", "Gan\xEDmedes (J\xFApiter III)"}, {"Rocky frozen", "Rocosa helada"}, 0.007136f,
     7.15f, 0.4127222f, 0.0247492f},
    {{"Callisto (Jupiter IV)", "Calisto (J\xFApiter IV)"}, {"Rocky frozen", "Rocosa helada"}, 0.012551333f,
     16.689f, 0.37775904f, 0.0180602f},
    {{"Mimas (Saturn I)", "Mimas (Saturno I)"}, {"Rocky dwarf", "Rocosa enana"}, 0.0012373f, 0.9425f,
     0.032517318f, 0.00031438f},
    {{"Titan (Saturn VI)", "Tit\xE1n (Saturno VI)"}, {"Atmospheric methane", "Metano atmosf\xE9rico"}, 0.008146f,
     15.95f, 0.4037227f, 0.0225752f},
    {{"Titania (Uranus III)", "Titania (Urano III)"}, {"Rocky frozen", "Rocosa helada"}, 0.002908667f, 8.706f,
     0.12368809f, 0.00058361f},
    {{"Oberon (Uranus IV)", "Ober\xF3n (Urano IV)"}, {"Rocky frozen", "Rocosa helada"}, 0.00389f, 13.46f,
     0.1193765f, 0.00050669f},
    {{"Triton (Neptune I)", "Trit\xF3n (Neptuno I)"}, {"Cryo-volcanic", "Crio-volc\xE1nica"}, 0.002365333f, 5.877f,
     0.2120681f, 0.0035786f},
    {{"Charon (Pluto I)", "Caronte (Plut\xF3n I)"}, {"Rocky frozen", "Rocosa helada"}, 0.0001294f, 6.387f,
     0.09485524f, 0.00031773f},
};

// Halley's comet, perihelion 1986 February 9.5 (Julian date 2446480.5).
constexpr float kHalleyPerihelionDate = float(2446480.5 - 2451545.0);

void SetColour(int32_t& r, int32_t& g, int32_t& b, int red, int green, int blue) {
  r = red;
  g = green;
  b = blue;
}

}  // namespace

// ---- Corrections of loaded rows ----

void ApplyPlanetCorrections() {
  PlanetColumns& p = PlanetCatalog;
  PutSlotText(p.name[681], "Proxima Centauri (HIP70890)");
  PutSlotText(p.name[49], "55 Rho Cancri 1 b (HD75732b)");
  PutSlotText(p.name[50], "55 Rho Cancri 1 c (HD75732c)");
  PutSlotText(p.name[51], "55 Rho Cancri 1 d (HD75732d)");
  PutSlotText(p.name[52], "55 Rho Cancri 1 e (HD75732e)");
  // Centres of mass whose period column holds no period: a year per AU.
  for (int r : {688, 693, 694}) p.period[r] = 365 * p.orbitRadius[r];
  p.perihelionArg[502] = 180;
  SetColour(p.colourR[129], p.colourG[129], p.colourB[129], 165, 95, 60);
}

void ApplyMoonColourCorrections() {
  MoonColumns& m = MoonCatalog;
  SetColour(m.colourR[1], m.colourG[1], m.colourB[1], 128, 128, 128);
  SetColour(m.colourR[2], m.colourG[2], m.colourB[2], 128, 128, 128);
  SetColour(m.colourR[7], m.colourG[7], m.colourB[7], 193, 186, 167);
  SetColour(m.colourR[9], m.colourG[9], m.colourB[9], 136, 110, 85);
  SetColour(m.colourR[10], m.colourG[10], m.colourB[10], 145, 120, 105);
  SetColour(m.colourR[12], m.colourG[12], m.colourB[12], 151, 147, 144);
}

void ApplyOrbitAndRingCorrections() {
  PlanetColumns& p = PlanetCatalog;
  p.orbitRadius[60] = 0.1f;
  const int rings[8][2] = {{8, 7}, {22, 4}, {33, 1}, {67, 4}, {88, 9}, {89, 3}, {97, 3}, {115, 2}};
  for (const auto& r : rings) p.ringType[r[0]] = r[1];
  p.kind[kCometRow] = 0;
}

void WriteSolarBodyData() {
  PlanetColumns& p = PlanetCatalog;
  MoonColumns& m = MoonCatalog;
  for (int i = 0; i < kSolarMoons; ++i) {
    m.orbitRadius[i] = kSolarMoonTable[i].orbitRadius;
    m.period[i] = kSolarMoonTable[i].period;
    m.radius[i] = kSolarMoonTable[i].radius;
  }
  for (int i = 0; i < 11; ++i) {
    const SolarBody& b = kSolarBodies[i];
    int r = kFirstSolarRow + i;
    p.radius[r] = b.radius;
    p.kind[r] = b.kind;
    if (b.moonCount >= 0) {
      p.moonCount[r] = b.moonCount;
      p.firstMoon[r] = b.firstMoon;
    }
  }
  p.orbitRadius[kCometRow] = 17.941755f;
  p.period[kCometRow] = 27740;
  p.eccentricity[kCometRow] = 0.9672772f;
  p.inclination[kCometRow] = 162.2422f;
  p.perihelionArg[kCometRow] = 58.86004f;
  p.perihelionDate[kCometRow] = kHalleyPerihelionDate;
  p.ringType[kCometRow] = 0;
  p.orbitRadius[kBeltRow] = 2.5f;
  p.period[kBeltRow] = 365;
  p.eccentricity[kBeltRow] = p.inclination[kBeltRow] = p.perihelionArg[kBeltRow] = 0;
  p.perihelionDate[kBeltRow] = kHalleyPerihelionDate;
  p.ringType[kBeltRow] = 0;
  PutSlotText(p.name[kBeltRow], InLanguage(kSolarBodies[10].name));
}

void WriteSolarBodyMasses() {
  for (int i = 0; i < 11; ++i)
    if (kSolarBodies[i].mass != 0) PlanetCatalog.mass[kFirstSolarRow + i] = kSolarBodies[i].mass;
  for (int i = 0; i < kSolarMoons; ++i) MoonCatalog.mass[i] = kSolarMoonTable[i].mass;
}

// ---- Names in the current language and their split ----

void FillSolarBodyNames() {
  for (int k = 0; k < 22; ++k) PutSlotText(PlanetClassNames[k], InLanguage(kClassNames[k]));
  for (int i = 0; i < kSolarMoons; ++i) {
    PutSlotText(MoonClassNames[i], InLanguage(kSolarMoonTable[i].className));
    PutSlotText(MoonCatalog.name[i], InLanguage(kSolarMoonTable[i].name));
  }
  for (int i = 0; i < 11; ++i) PutSlotText(PlanetCatalog.name[kFirstSolarRow + i], InLanguage(kSolarBodies[i].name));
}

void SplitBodyName(const char* name, char (&shortName)[60], char (&suffix)[60]) {
  shortName[0] = suffix[0] = 0;
  SplitNameAtParenthesis(name, shortName, suffix);
}

void SplitBodyNames() {
  for (int r = 0; r < kCataloguePlanetRows; ++r)
    SplitBodyName(PlanetCatalog.name[r], PlanetCatalog.shortName[r], PlanetCatalog.nameSuffix[r]);
  for (int m = 0; m < kMoonRows; ++m)
    SplitBodyName(MoonCatalog.name[m], MoonCatalog.shortName[m], MoonCatalog.nameSuffix[m]);
}
