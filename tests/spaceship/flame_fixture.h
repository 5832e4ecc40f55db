// A working folder with the flame, speed and heat-haze packs as the builder writes them, and a
// box ship 550000 standing before camera 0, for the engine flames, the speed effects and the
// heat haze.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "media/lib/flame_media.h"
#include "media/lib/pictures.h"
#include "media/lib/ship_media.h"
#include "platform/engine/camera.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "ship_load_fixture.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/temp_workdir.h"

namespace flame_fixture {

using ship_load_fixture::Png;
using ship_load_fixture::WritePack;

// The packs of the flames, the speed effects and the heat haze; dat009 with the glow picture as
// its 18th member.
inline void WriteFlamePacks() {
  WritePack(60080, {"", media::DirectXFramesText(media::FlameFrames())});
  WritePack(60081, {"", media::EngineGlowEffectText(false)});
  WritePack(60082, {"", media::PngBytes(media::FlameStreakPicture())});
  WritePack(60083, {"", media::FlameHaloEffectText(false, false)});
  WritePack(60069, {"", media::FlameScrollEffectText()});
  WritePack(60102, {"", media::PngBytes(media::SpeedOfLightRamp())});
  WritePack(60103, {"", media::PngBytes(media::AllWhiteRamp())});
  WritePack(60104, {"", media::EngineGlowEffectText(true)});
  WritePack(60105, {"", media::FlameHaloEffectText(true, true)});
  WritePack(60106, {"", media::FlameHaloEffectText(false, true)});
  WritePack(60107, {"", media::FlameHaloEffectText(true, false)});
  WritePack(60108, {"", media::HeatHazeEffectText()});
  WritePack(60109, {"", media::PngBytes(media::HeatHazeNormalMap())});
  WritePack(60124, {"", media::PngBytes(media::FlameMaskPicture())});
  WritePack(13015, {"", media::EngineGlowEffectText(false)});
  std::vector<std::string> dat009(17, "");
  dat009.push_back(Png(255, 255, 255));
  std::filesystem::create_directories("dat0001");
  std::ofstream("dat0001/dat009.orv", std::ios::binary) << testing_support::PackOf(dat009);
}

// The float constant of an effect as last set; NaN when it was never set.
inline float Constant(int effect, const char* name) {
  const plat::EffectState* e = plat::Effect(effect);
  if (!e) return std::nanf("");
  auto it = e->values.find(name);
  return it == e->values.end() ? std::nanf("") : it->second.v[0];
}

struct Scale {
  float x, y, z;
};
inline Scale ScaleOf(int object) {
  const plat::ObjectState* o = plat::Object(object);
  return o ? Scale{o->sx, o->sy, o->sz} : Scale{-1, -1, -1};
}

class FlameScene : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 640, 480, 32});
    WriteFlamePacks();
    // A 10-unit box ship facing +z, 50 units before the camera, which looks along +z.
    eng::MakeObjectBox(ShipObject, 2, 2, 10);
    ShipPosition = {0, 0, 50};
    eng::PositionObject(ShipObject, 0, 0, 50);
    ShipSize = 10, ShipSizeX = 2, ShipSizeY = 2;
    SpaceshipDefinitionRecord& d = SpaceshipDefinition;
    d.MainEngineCount = 2;
    d.RetroEngineCount = 1;
    for (int& n : d.AuxEngineCount) n = 0;
    d.MaxEnginePower = 10;
    d.MaxReversePower = 5;
    d.MainFlameSize[0] = d.MainFlameSize[1] = 1;
    d.MainFlamePosition[0] = {0, -1, -5};
    d.MainFlamePosition[1] = {0, 1, -5};
    d.RetroFlameSize[0] = 0.5f;
    d.RetroFlamePosition[0] = {0, 0, 5};
    for (auto& place : d.CameraPlace) place = {0, 0, 0};
    ShipCameraView = 6;
    CameraNearRange = 1;
    CameraFarRange = 100000;
    eng::SetCameraRange(0, 1, 100000);
    RefreshMatrices();
  }
  void TearDown() override { plat::Shutdown(); }
  // Matrices 3, 4 and 5 for camera 0, as the star pass keeps them.
  static void RefreshMatrices() {
    for (int m : {3, 4, 5}) eng::MakeMatrix4(m);
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace flame_fixture
