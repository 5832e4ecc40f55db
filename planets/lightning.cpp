// Lightning storms on cloud-covered bodies: a flash picture at a random spot of the cloud deck
// flickers a few times and a spot light at the same place lights the body in step with it.
// One routine for every caller; the Sun's planets reach it through UpdateLightning and
// StopLightning.
#include "planets/lightning.h"

#include <cmath>
#include <numbers>

#include "core/services/resource_plan.h"
#include "planets/planets.h"
#include "platform/engine/lights.h"
#include "platform/engine/timing.h"

using namespace placement;

namespace lightning {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

int RandomFlashImage() { return LightningImages.Number(eng::Random(3)); }

Point Offset() {
  const float* o = LightningState.offset;
  return {o[0], o[1], o[2]};
}

// The picture lies on the cloud deck at the spot, facing out from the centre.
void PlaceFlash(const StormSite& site) {
  const Point spot = site.centre + Offset();
  PositionAt(site.flash, site.centre);
  eng::PointObject(site.flash, float(spot.x), float(spot.y), float(spot.z));
  PositionAt(site.flash, spot);
  eng::RollObjectRight(site.flash, float(LightningState.roll));
}

void AimLight(const StormSite& site) {
  const Point spot = site.centre + Offset() * 1.75;
  eng::PositionLight(site.light, float(spot.x), float(spot.y), float(spot.z));
  eng::PointLight(site.light, float(site.centre.x), float(site.centre.y), float(site.centre.z));
}

void Start(int32_t& countdown, const StormSite& site) {
  LightningStorm& L = LightningState;
  countdown = eng::Random(20) + 30;
  if (eng::LightExists(site.light)) eng::DeleteLight(site.light);
  eng::MakeLight(site.light);
  L.azimuth = eng::Random(360);
  L.elevation = eng::Random(360);
  L.roll = eng::Random(360);
  L.flashes = eng::Random(4) + 1;
  eng::SetSpotLight(site.light, 5, 15);
  const double a = L.azimuth * kDegree, e = L.elevation * kDegree, R = site.spotRadius;
  L.offset[0] = float(std::sin(a) * std::cos(e) * R);
  L.offset[1] = float(std::sin(e) * R);
  L.offset[2] = float(std::cos(a) * std::cos(e) * R);
  AimLight(site);
  eng::SetLightRange(site.light, 2 * GetObjectActualSize(site.body));
  const double Z = site.pictureRadius * BodyScale * 25 * kJupiterRadii;
  const double w = Z / (eng::Random(2) + 6), h = Z / (eng::Random(2) + 6);
  if (eng::ObjectExists(site.flash)) eng::DeleteObject(site.flash);
  eng::MakeObjectPlain2(site.flash, float(w), float(h));
  eng::ScaleObject(site.flash, 100, 100, 100);
  eng::TextureObject(site.flash, RandomFlashImage());
  eng::GhostObjectOn(site.flash);
  eng::DisableObjectZWrite(site.flash);
  PlaceFlash(site);
}

void Flicker(int32_t& countdown, const StormSite& site) {
  LightningStorm& L = LightningState;
  const int b = L.brightness > 175 && L.flashes > 1 ? eng::Random(105) + 100 : eng::Random(155) + 50;
  L.brightness = b;
  if (b > 175) {
    eng::ShowObject(site.flash);
    eng::FadeObjectInt(site.flash, b);
    PlaceFlash(site);
    if (L.flashes > 1) eng::TextureObject(site.flash, RandomFlashImage());
    --L.flashes;
  } else {
    eng::HideObject(site.flash);
    eng::TextureObject(site.flash, RandomFlashImage());
    eng::RollObjectRight(site.flash, float(eng::Random(360)));
  }
  eng::ColorLight(site.light, eng::Rgb(b, b, b));
  AimLight(site);
  if (--countdown > 0) {
    eng::ScaleObject(site.flash, 100, 100, 100);
  } else {
    eng::HideLight(site.light);
    eng::DeleteLight(site.light);
    eng::DeleteObject(site.flash);
  }
}

}  // namespace

void StopStorm(int32_t& countdown, int light, int flash) {
  if (countdown <= 0) return;
  countdown = 0;
  eng::HideLight(light);
  eng::DeleteLight(light);
  eng::DeleteObject(flash);
}

void RunStorm(int32_t& countdown, bool condition, const StormSite& site) {
  if (!condition) {
    StopStorm(countdown, site.light, site.flash);
    return;
  }
  if (countdown > 0)
    Flicker(countdown, site);
  else if (eng::Random(100) > 80)
    Start(countdown, site);
}

}  // namespace lightning

// ---- The Sun's planets (the caller runs it above 300 pixels and stops it otherwise) ----

void UpdateLightning(int row) {
  if (row < 0 || row >= kPlanetRows) return;
  const lightning::StormSite site{BodyLights.Number(row), FlashObjects.Number(row), BodyObjects.Number(row),
                                  BodyObjectRadius[row], PlanetCatalog.radius[row], PlanetPoint(row)};
  lightning::RunStorm(LightningCountdown[row], true, site);
}

void StopLightning(int row) {
  if (row < 0 || row >= kPlanetRows) return;
  lightning::StopStorm(LightningCountdown[row], BodyLights.Number(row), FlashObjects.Number(row));
}
