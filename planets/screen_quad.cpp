// The screen-colour quad: one flat object with the colour effect, drawn over the whole view
// with the effect's "BackgroundColor" added; the passes that wash the view with a colour only
// set that constant. Zero, the quad draws nothing.
#include <cstdint>
#include <vector>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"

void LoadScreenQuad() {
  eng::MakeObjectPlain2(ScreenColourQuadObject, 2, 2);
  OpenPack("dat0001\\dat60118.orv", 16);
  PackSkipFile16();
  std::vector<uint8_t> effect;
  if (TakePackMember(16, effect) && !effect.empty())
    eng::LoadEffectFromMemory(effect.data(), effect.size(), ScreenColourQuadEffect);
  eng::CloseFile(16);
  eng::SetObjectEffect(ScreenColourQuadObject, ScreenColourQuadEffect);
  const float w = float(eng::ScreenWidth()), h = float(eng::ScreenHeight());
  eng::SetVector4(ColourVector, w > 0 ? 1 / w : 0, h > 0 ? 1 / h : 0, 0, 0);
  eng::SetEffectConstantVector(ScreenColourQuadEffect, "InvViewSize", ColourVector);
  eng::SetVector4(ColourVector, 0, 0, 0, 0);
  eng::SetEffectConstantVector(ScreenColourQuadEffect, "BackgroundColor", ColourVector);
  BackgroundColourLevel = 0;
  OpenPack("dat0001\\dat60119.orv", 16);
  PackSkipFile16();
  PackLoadImageFrom("dat0001\\blackdot.jpg", 16, ScreenColourQuadImage, TextureFlag);
  eng::CloseFile(16);
  eng::TextureObjectStage(ScreenColourQuadObject, 0, ScreenColourQuadImage);
  // Never culled and drawn last over the whole view, with its effect.
  if (eng::ObjectExists(ScreenColourQuadObject)) eng::ObjectRecord(ScreenColourQuadObject).screenQuad = 1;
}
