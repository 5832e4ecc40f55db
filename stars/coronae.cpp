// Coronae: flat layers of flickering fire that face the viewer around a star seen close up,
// each fading in, swelling and fading out on its own timer. One family serves the entered (or
// near) star, each member place of the shown multiple star, and the stellar bodies of the
// planet and moon tables; the level change of the settings is eased in by the animate and
// fade operations.
//
// Contents
//   Which corona: numbers, records and the star's columns
//   Load
//   Animate and fade
//   Delete
//   Level change
//   The twelve operations
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/os/menu.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr double kC = 109.12272;
constexpr double kDegToRad = std::numbers::pi / 180.0;

// ---- Which corona: numbers, records and the star's columns ----

struct Corona {
  bool valid = false;
  int star = -1;     // the catalogue star, for a star corona
  int table = 0;     // 0 a star, 1 a planet row, 2 a moon row
  int row = -1;
  int ordinal = 0;   // a companion's stellar-body ordinal
  int slot = -1;     // member slot of the shown multiple star, -1 for the star's own numbers
  int record = 0;
  int firstSlot = 249;  // the layers' particle slots are firstSlot + k
  int colourClass = 1;
  int red = 255, green = 255, blue = 255;
  double radius = 0;     // R
  double nearRadius = 0; // R'
  double distanceSq = 0; // D
  double x = 0, y = 0, z = 0;
  float growth = 0;
};

bool Finite(double v) { return std::isfinite(v); }
double OrZero(double v) { return Finite(v) ? v : 0.0; }

int Layers() {
  const int n = CoronaLayerCount;
  return n < 0 ? 0 : n > kCoronaLayerSlots ? kCoronaLayerSlots : n;
}

int LayerObject(const Corona& c, int k) {
  if (c.table != 0) return CoronaCompanionObject(c.ordinal, k);
  return CoronaLayerObject(c.star, c.slot, k);
}

int LayerEffect(const Corona& c, int k) {
  if (c.table != 0) return CoronaCompanionEffect(c.ordinal, k);
  return c.slot < 0 ? CoronaStarEffect(k) : CoronaMemberEffect(c.slot, k);
}

int FireImage(const Corona& c, int k) { return CoronaFireImage(RealStarColours ? 3 : c.colourClass, k); }

bool ValidPlanetRow(int r) { return r > 0 && r < kCataloguePlanetRows; }
bool ValidMoonRow(int m) { return m > 0 && m < kMoonRows; }

Corona StarCorona(int slot) {
  Corona c;
  const int s = EnteredSystemStar;
  if (s < 0 || s >= kStarCount || slot >= kCompanionListLength) return c;
  const StarColumns& t = StarCatalog;
  c.star = s;
  c.slot = slot < 0 ? -1 : slot;
  c.record = c.slot < 0 ? 0 : CoronaMemberRecord(c.slot);
  c.colourClass = ColourClassOf(t.colourClass[s]);
  c.red = t.colourR[s], c.green = t.colourG[s], c.blue = t.colourB[s];
  c.radius = OrZero(t.radius[s]);
  const int planet = StarPlanetRow[s], moon = StarMoonRow[s];
  c.x = t.x[s], c.y = t.y[s], c.z = t.z[s];
  if (ValidPlanetRow(planet)) {
    c.x = PlanetPosX[planet], c.y = PlanetPosY[planet], c.z = PlanetPosZ[planet];
  } else if (ValidMoonRow(moon)) {
    c.x = MoonPosX[moon], c.y = MoonPosY[moon], c.z = MoonPosZ[moon];
  }
  c.nearRadius = c.radius;
  c.distanceSq = StarDistanceSq[s];
  if (t.variableType[s] > 0) {
    c.nearRadius = VariableStarRadius[s];
    if (ValidPlanetRow(planet))
      c.distanceSq = PlanetDistanceSq[planet];
    else if (ValidMoonRow(moon))
      c.distanceSq = MoonDistanceSq[moon];
  } else if (ValidPlanetRow(planet)) {
    c.nearRadius = PlanetCatalog.radius[planet];
    c.distanceSq = PlanetDistanceSq[planet];
  } else if (ValidMoonRow(moon)) {
    c.nearRadius = MoonCatalog.radius[moon];
    c.distanceSq = MoonDistanceSq[moon];
  }
  const double v = OrZero(t.variableFactor[s]);
  if (std::strncmp(t.spectralType[s], "W", sizeof t.spectralType[s]) == 0)
    c.growth = float(2000 * v + 5 * c.radius + 3500);
  else if (t.variableType[s] == 1 || t.variableType[s] == 5)
    c.growth = float(2000 * v + 5 * c.radius + 2500);
  else
    c.growth = float(2 * c.radius + 1675);
  c.valid = true;
  return c;
}

Corona CompanionCorona(int table, int row) {
  Corona c;
  const bool planet = table == 1;
  if (planet ? (row < 0 || row >= kPlanetRows) : (row < 0 || row >= kMoonRows)) return c;
  const int ordinal = planet ? PlanetStellarBodyOrdinal[row] : MoonStellarBodyOrdinal[row];
  if (ordinal < 1 || ordinal > kCoronaCompanions) return c;
  c.table = table, c.row = row, c.ordinal = ordinal;
  c.record = ordinal;
  c.firstSlot = 249 + 5 * ordinal;
  c.colourClass = ColourClassOf(planet ? PlanetCatalog.colourClass[row] : MoonCatalog.colourClass[row]);
  c.red = planet ? PlanetCatalog.colourR[row] : MoonCatalog.colourR[row];
  c.green = planet ? PlanetCatalog.colourG[row] : MoonCatalog.colourG[row];
  c.blue = planet ? PlanetCatalog.colourB[row] : MoonCatalog.colourB[row];
  c.radius = c.nearRadius = OrZero(planet ? PlanetCatalog.radius[row] : MoonCatalog.radius[row]);
  c.distanceSq = planet ? PlanetDistanceSq[row] : MoonDistanceSq[row];
  c.x = planet ? PlanetPosX[row] : MoonPosX[row];
  c.y = planet ? PlanetPosY[row] : MoonPosY[row];
  c.z = planet ? PlanetPosZ[row] : MoonPosZ[row];
  const bool whiteDwarf = planet ? PlanetWhiteDwarfBody[row] : MoonWhiteDwarfBody[row];
  const double mass = OrZero(planet ? PlanetCatalog.mass[row] : MoonCatalog.mass[row]);
  c.growth = float(whiteDwarf ? 1500 - 1000 * mass : 2 * c.radius + 1675);
  c.valid = true;
  return c;
}

// ---- Load ----

// A fire pack that could not be opened or ended early: its reader has told so; it is not read
// again in the run, and its layers stay untextured.
uint8_t& FirePackFailed(bool medium, int colourClass) { return CoronaFireFailed[(medium ? 0 : 8) + colourClass]; }

void LoadFireImages(const Corona& c, int layers) {
  const bool medium = TextureQualityMedium, low = TextureQualityLow;
  const int cls = RealStarColours ? 3 : c.colourClass;
  uint8_t& failed = FirePackFailed(medium, cls);
  bool missing = false;
  for (int k = 1; k <= layers; ++k) missing = missing || !eng::ImageExists(FireImage(c, k));
  if (!missing || failed) return;
  const std::string pack = "dat0001\\dat00" + std::to_string((medium ? 186 : 286) + cls) + ".orv";
  OpenPack(pack.c_str(), 1);
  for (int k = 1; k <= layers; ++k) {
    const std::string name = "dat0001\\fuego-" + std::to_string(k) + "-glow_512-" + std::to_string(cls) +
                             (medium ? "_m" : "") + (low ? "_l" : "") + ".jpg";
    const int image = FireImage(c, k);
    // An image loaded already still owns its member: step over it, so that the rest take theirs.
    if (eng::ImageExists(image)) {
      PackSkip(name.c_str());
      continue;
    }
    PackLoadImage(name.c_str(), image, TextureFlag);
    if (!eng::ImageExists(image)) failed = 1;
  }
  eng::CloseFile(1);
}

void LoadColourEffect(const Corona& c, int k) {
  const int effect = LayerEffect(c, k);
  if (!eng::EffectExists(effect)) LoadPackEffect("dat0001\\dat13015.orv", "dat0001\\bitmap5.bmp", effect);
  if (!eng::EffectExists(effect)) return;
  const float f = SolarFilterOn ? 0.95f : 1.0f;
  eng::SetVector4(23, c.red / 255.0f * f, c.green / 255.0f * f, c.blue / 255.0f * f, 0);
  eng::SetEffectConstantVector(effect, "colour", 23);
  eng::SetObjectEffect(LayerObject(c, k), effect);
  eng::SetEffectConstantFloat(effect, "fade", 0);
}

// A turn of the layer in its own plane, kept in the pivot: the plane model stands facing -z,
// so the layer faces the camera once pointed, and its own turns are about z.
void Spin(int o, float degrees) {
  eng::ZRotateObject(o, degrees);
  eng::FixObjectPivot(o);
}

void Load(const Corona& c) {
  if (!c.valid || !eng::ObjectExists(CoronaLayerMaster)) return;
  const int layers = Layers();
  LoadFireImages(c, layers);
  for (int k = 1; k <= layers; ++k) {
    const int o = LayerObject(c, k);
    if (eng::ObjectExists(o)) eng::DeleteObject(o);
    eng::InstanceObject(o, CoronaLayerMaster);
    CoronaLayerSizes[c.record][k - 1] = Finite(c.growth) ? c.growth : 0.0f;
    const int image = FireImage(c, k);
    if (eng::ImageExists(image)) eng::TextureObject(o, image);
    if (RealStarColours) LoadColourEffect(c, k);
    eng::SetObjectRenderFlagsFull(o, 1, 1, 1, 1, 0, 0, 0);
    eng::SetObjectCull(o, 1);
    eng::SetObjectLight(o, 1);
    eng::FadeObject(o, 0);
    eng::GhostObjectOn(o);
    eng::DisableObjectZWrite(o);
    eng::HideObject(o);
    CoronaLayerFade[c.record][k - 1] = 0;
    CoronaLayerRates[c.record][k - 1] = -1;
    Spin(o, float(eng::Random(360)));
  }
}

// ---- Animate and fade ----

void SetFade(const Corona& c, int k, int o, double percent) {
  eng::FadeObject(o, float(percent));
  if (RealStarColours) {
    const int effect = LayerEffect(c, k);
    if (eng::EffectExists(effect)) eng::SetEffectConstantFloat(effect, "fade", float(percent / 100));
  }
}

void ScaleLayer(int o, double s) {
  if (!Finite(s)) return;
  eng::ScaleObject(o, float(s), float(s), float(s));
}

// Closeness f = (R' x 115 x B x C)^2 / D + 1; a squared distance of 0 gives 1.
double Closeness(const Corona& c) {
  const double g = c.nearRadius * 115 * BodyScale * kC;
  const double f = c.distanceSq > 0 ? g * g / c.distanceSq + 1 : 1;
  return Finite(f) ? f : 1;
}

// Steps 6 and 7: at the star, pointed at the origin, moved back; behind the star facing the
// camera when close at the highest level. Returns the closeness.
double PlaceLayer(const Corona& c, int k, int o) {
  double* at = CoronaLayerPosition[c.record][k - 1];
  if (Finite(c.x + c.y + c.z)) at[0] = c.x, at[1] = c.y, at[2] = c.z;
  eng::PositionObject(o, float(at[0]), float(at[1]), float(at[2]));
  eng::PointObject(o, 0, 0, 0);
  const double back = c.radius * kC * BodyScale / 1000;
  if (Finite(back)) eng::MoveObject(o, float(-back));
  const double f = Closeness(c);
  if (f > 1 && CoronaEffectLevel == 2) {
    eng::RotateObject(o, CameraAngles[0], CameraAngles[1], CameraAngles[2]);
    eng::TurnObjectLeft(o, 180);
    const double move = -50 * f * c.nearRadius * kC * BodyScale;
    if (Finite(move)) eng::MoveObject(o, float(move));
  }
  return f;
}

int TimeStep() {
  if (TimeMode == 0 || TimeMode == 11) return 1;
  return std::abs(TimeMode + 1) / 2;
}

void Animate(const Corona& c) {
  if (!c.valid) return;
  const int step = TimeStep();
  const double K = SphereUnitScale, B = BodyScale;
  for (int k = 1; k <= Layers(); ++k) {
    const int o = LayerObject(c, k);
    if (!eng::ObjectExists(o)) continue;
    int32_t& timer = CoronaLayerRates[c.record][k - 1];
    int32_t& fade = CoronaLayerFade[c.record][k - 1];
    const double base = 100.0 * CoronaLayerSizes[c.record][k - 1] * c.radius * B;
    timer -= step;
    if (timer < 0) {
      timer = eng::Random(20) + 130 + 25 * k;
      fade = 0;
      SetFade(c, k, o, 0);
      eng::ShowObject(o);
      ScaleLayer(o, base * K);
      Spin(o, float(eng::Random(360)));
    } else if (timer < 100) {
      SetFade(c, k, o, timer);
    } else {
      if (fade < 100) fade += step;
      SetFade(c, k, o, fade);
    }
    const bool even = (c.firstSlot + k) % 2 == 0;
    const double turn = OrZero(DayNumber - PreviousDayNumber) + k / 50.0;
    Spin(o, float(even ? -turn : turn));
    const double f = PlaceLayer(c, k, o);
    const double swell = 1 + std::fabs(std::sin(k * DayNumber * kDegToRad)) / ((timer + 1) / 20.0 + 1.5);
    ScaleLayer(o, base * swell * SolarAtmosphereFade * f * K);
  }
}

void Fade(const Corona& c) {
  if (!c.valid) return;
  for (int k = 1; k <= Layers(); ++k) {
    const int o = LayerObject(c, k);
    if (!eng::ObjectExists(o)) continue;
    int32_t& timer = CoronaLayerRates[c.record][k - 1];
    int32_t& fade = CoronaLayerFade[c.record][k - 1];
    if (timer < 0) {
      eng::HideObject(o);
      continue;
    }
    PlaceLayer(c, k, o);
    timer = (timer < fade ? timer : fade) - 2;
    fade -= 2;
    SetFade(c, k, o, timer < 0 ? 0 : timer);
  }
}

// ---- Delete ----

void Delete(const Corona& c) {
  if (!c.valid) return;
  for (int k = 1; k <= Layers(); ++k) {
    const int image = CoronaFireImage(c.colourClass, k);
    // The real colours' fire images stay loaded.
    if (!(RealStarColours && c.colourClass == 3) && eng::ImageExists(image)) eng::DeleteImage(image);
    const int o = LayerObject(c, k);
    if (eng::ObjectExists(o)) eng::DeleteObject(o);
    const int effect = LayerEffect(c, k);
    if (eng::EffectExists(effect)) eng::DeleteEffect(effect);
  }
}

}  // namespace

// ---- Level change ----

void FinishCoronaLevelChange() {
  if (!CoronaTransitionActive) return;
  float& factor = SolarAtmosphereFade;
  if (CoronaLevelRequestPending) {
    if (std::fabs(factor - 0.7f) > 0.001f) {
      factor = ApproachValue(0.7f, factor, 10);
    } else {
      CoronaEffectLevel = CoronaLevelRequest;
      CoronaLevelRequestPending = 0;
    }
  }
  const int level = CoronaEffectLevel;
  if ((level == 2 || level == 1) && level == CoronaLevelRequest && !CoronaLevelRequestPending) {
    const float goal = level == 2 ? 1.08f : 0.85f;
    if (std::fabs(factor - goal) > 0.0001f) {
      factor = ApproachValue(goal, factor, 10);
    } else {
      factor = goal;
      CoronaTransitionActive = 0;
      for (unsigned item : {40103u, 40104u, 40105u}) win::EnableMenuItem(MainMenu, item, win::MF_ENABLED);
    }
  }
}

int CoronaLayerObject(int star, int slot, int layer) {
  return slot < 0 ? CoronaStarObject(star, layer) : CoronaMemberObject(slot, layer);
}

// ---- The twelve operations ----

void LoadMemberCorona(int slot) { Load(StarCorona(slot)); }
void AnimateMemberCorona(int slot) {
  Animate(StarCorona(slot));
  FinishCoronaLevelChange();
}
void FadeMemberCorona(int slot) {
  Fade(StarCorona(slot));
  FinishCoronaLevelChange();
}
void DeleteMemberCorona(int slot) { Delete(StarCorona(slot)); }

void LoadStarCorona() { LoadMemberCorona(-1); }
void AnimateStarCorona() { AnimateMemberCorona(-1); }
void FadeStarCorona() { FadeMemberCorona(-1); }
void DeleteStarCorona() { DeleteMemberCorona(-1); }

void LoadCompanionCorona(int row) { Load(CompanionCorona(1, row)); }
void AnimateCompanionCorona(int row) {
  Animate(CompanionCorona(1, row));
  FinishCoronaLevelChange();
}
void FadeCompanionCorona(int row) {
  Fade(CompanionCorona(1, row));
  FinishCoronaLevelChange();
}
void DeleteCompanionCorona(int row) { Delete(CompanionCorona(1, row)); }

void LoadMoonCompanionCorona(int row) { Load(CompanionCorona(2, row)); }
void AnimateMoonCompanionCorona(int row) {
  Animate(CompanionCorona(2, row));
  FinishCoronaLevelChange();
}
void FadeMoonCompanionCorona(int row) {
  Fade(CompanionCorona(2, row));
  FinishCoronaLevelChange();
}
void DeleteMoonCompanionCorona(int row) { Delete(CompanionCorona(2, row)); }
