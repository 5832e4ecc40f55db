// The head-up display of one ship update in the pilot's seat with every readout: the fade, the
// two cones, the flight panel's gyroscope, bars, readouts, target block and gravity cone, the
// target's, the nearest object's and the Earth's diamonds. Null renderer, the fonts made.
// Budget: 0.5 ms CPU.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/hud.h"
#include "flight/state.h"
#include "media/lib/ship_media.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// Prepares a pilot's seat scene in global state and times DrawShipHud on it. Fixture starts the
// null renderer, makes fonts, camera, head-up display objects and effects, then sets the flight
// values and the three marked bodies. It lays the flight panel out last, once the fonts, view size
// and line height it may depend on are in place. The benchmark checks the panel's stale flag, then
// repeats the draw with unchanged input until it shuts the platform down.
void Fixture() {
  plat::Init({plat::Renderer::Null, 1280, 720, 32});
  Direct3DDevice = eng::GetDirect3DDevice();
  CreateEngineRegisters();
  StartupPhase = 0;
  BuildMessageTexts();
  CreateScreenFont(12, 9, 1);
  CreateScreenFont(1, 12, 0);
  ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
  HudLineHeight = 14;
  CameraFov = 55;
  eng::SetCameraFovCur(55);
  // The float operand matters: 1280 / 720 in integers would give 1 instead of about 1.78.
  eng::SetCameraAspectCur(1280.0f / 720);
  eng::PositionCameraCur(0, 0, 0);
  eng::RotateCameraCur(0, 0, 0);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  eng::MakeObjectBox(ShipObject, 1, 1, 1);
  for (int m = 0; m <= kEarthVector; ++m) {
    const int n = HudObjectNumber(m);
    // Both ends of the number range are cones and the middle ones are flat boxes. Cones up to
    // kTargetCone have size 100, those from kGravityCone on have size 1.
    if (m <= kTargetCone || m >= kGravityCone) {
      eng::MakeObjectCone(n, m <= kTargetCone ? 100.0f : 1.0f);
      // The quarter turn comes before the pivot is fixed, so that it is part of the pivot.
      eng::XRotateObject(n, 90);
      eng::FixObjectPivot(n);
    } else {
      eng::MakeObjectBox(n, 0.3f, 0.1f, 0.05f);
    }
  }
  const std::string effect = media::GaugeRampEffectText();
  // One effect text serves all eight numbers; index 5 is not loaded.
  for (int e : {0, 1, 2, 3, 4, 6, 7, 8})
    eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(effect.data()), effect.size(), HudEffectNumber(e));
  SpaceshipDefinition.HudPlace[0] = {-0.35f, 0, 4.13f};
  SpaceshipDefinition.FuelCapacity = 10;
  CockpitGaugeLength = 0.3f;
  CockpitGaugeInset = 0.05f;
  ShipCameraView = 0;
  ShipHudShown = 1;
  GaugeFade = 0.4f;
  AutopilotOn = 1;
  ShipSpeed = 1234.5;
  ShipVelocity = {1, 2, 3};
  ShipThrust = 0.4;
  ShipFuel = 7;
  ShipYawRate = 1, ShipPitchRate = -2, ShipRollRate = 0.5f;
  ShipGravity[0] = 1e-9f;
  EnteredSystemStar = 0;
  SceneScale = 20;
  SystemScale[0] = 20;
  ShipTargetKind = 99;
  // With y at 0 the target is 500 away, as 300 and 400 are the sides of a right angle. The surface
  // distance of 499 agrees with that, less half the size of 2.
  ShipTarget.x = 300, ShipTarget.z = 400;
  ShipTarget.onScreen = 1, ShipTarget.screenX = 700, ShipTarget.screenY = 300;
  ShipTarget.size = 2, ShipTarget.surfaceDistance = 499;
  std::snprintf(ShipTarget.name, sizeof ShipTarget.name, "%s", "Earth");
  std::snprintf(ShipTarget.typeText, sizeof ShipTarget.typeText, "%s", "Planet");
  NearestObjectOnScreen = 1, NearestObjectScreenX = 500, NearestObjectScreenY = 200;
  // The three marks lie at different points inside the 1280 x 720 view: the target at 700, 300,
  // the nearest object at 500, 200 and this one at 800, 250.
  PlanetFacing[kEarthRow] = 1, PlanetScreenX[kEarthRow] = 800, PlanetScreenY[kEarthRow] = 250;
  LayoutFlightPanel();
}

void PilotViewWithEveryReadout(benchmark::State& state) {
  Fixture();
  // A stale panel skips the measurement, so no time is reported for a display without its flight
  // panel.
  if (HudPanelsStale[kFlightPanelStale]) state.SkipWithError("the panel did not lay out");
  for (auto _ : state) {
    DrawShipHud();
    benchmark::DoNotOptimize(ShipTarget);
  }
  plat::Shutdown();
}
BENCHMARK(PilotViewWithEveryReadout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
