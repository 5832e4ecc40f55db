// Surface and screen effects.
#pragma once

void UpdateBloomEffects();
void ResizeBloomEffects();
