// The current spaceship's engine sound.
#include "core/services/services.h"
#include "platform/engine/sound.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

void LoadShipEngineSound() { eng::LoadSound(DataPath(EngineSoundPath).c_str(), 32); }
