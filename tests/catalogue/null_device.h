// The engine layer without a window, with the device and camera record the line drawing takes
// and an empty list of immediate draws.
#pragma once

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"

namespace testing_support {

inline void StartNullDevice() {
  plat::Init({plat::Renderer::Null});
  CreateEngineRegisters();
  Direct3DDevice = eng::GetDirect3DDevice();
  MainCameraRecord = plat::Camera(0);
  plat::immediate::Clear();
}

}  // namespace testing_support
