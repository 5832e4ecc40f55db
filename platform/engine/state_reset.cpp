#include "platform/engine/state_reset.h"

#include "platform/engine/bitmaps.h"
#include "platform/engine/camera.h"
#include "platform/engine/display_state.h"
#include "platform/engine/effects.h"
#include "platform/engine/error.h"
#include "platform/engine/frame.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/images.h"
#include "platform/engine/immediate.h"
#include "platform/engine/lights.h"
#include "platform/engine/memblocks.h"
#include "platform/engine/mesh.h"
#include "platform/engine/module_resets.h"
#include "platform/engine/objects.h"
#include "platform/engine/particles.h"
#include "platform/engine/pick_tree.h"
#include "platform/engine/render.h"
#include "platform/engine/render2d.h"
#include "platform/engine/render_objects.h"
#include "platform/engine/render_programs.h"
#include "platform/engine/runtime.h"
#include "platform/engine/sprites.h"
#include "platform/os/state_reset.h"

namespace plat {

void ResetPlatformState() {
  if (Initialised()) Shutdown();
  ResetObjects();
  ResetMeshes();
  ResetImages();
  ResetSprites();
  ResetAudio();
  ResetCameras();
  ResetLights();
  ResetEffects();
  ResetEmitters();
  ResetMemblocks();
  ResetFiles();
  ResetVectorRegisters();
  render::ResetRenderTargets();
  immediate::Clear();
  display::Reset(640, 480, 32);
  ResetInputState();
  ResetInputTaps();
  ResetControllers();
  ResetFrameState();
  test::KeepPresentedWindow(false);
  test::ScriptPointColour(nullptr);
  debug::DrawWholeLayers(false);
  debug::CullBetweenPixelCentres(true);
  debug::UseBuiltinVariants(true);
  debug::UseImmediateVariants(true);
  debug::SwitchEffectTerms(true);
  debug::KeepBackgroundUnderDraws(true);
  debug::SqueezeOnTheCpu(true);
  debug::SqueezeOnlyWhatChanged(true);
  debug::UsePickTrees(true);
  ResetFrameAccount();
  ResetTextState();
  ResetRandom();
  ResetDirect3DDevice();
  eng::ClearErrorNumber();
  ResetOsState();
}

}  // namespace plat
