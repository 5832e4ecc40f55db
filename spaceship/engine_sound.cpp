// The current spaceship's engine sound.
#include <string>

#include "core/services/resource_plan.h"
#include "platform/engine/sound.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

// Only a sound file inside the ship's own folder is taken; a refusal is logged by the resolver.
void LoadShipEngineSound() {
  const std::string path = ResolveShipPath(EngineSoundPath, ShipFileKind::kSound);
  if (!path.empty()) eng::LoadSound(path.c_str(), ShipEngineSound);
}
